// BROWSE: a scrolling grid of records with navigation buttons and a scroll bar; by mode a
// choice of one record (2), row editing with Enter (1), or deletion, a record dialog for
// changes and new records, and a search in the master index's first field (3).
#include <windows.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "db/db_commands.h"
#include "db/record_dialog_window.h"
#include "db/record_dialogs.h"
#include "expr/name_case.h"
#include "gui/dialogs.h"

namespace tandel {

namespace {

// Layout in client pixels: a header line, then rows kRowHeight high, with the navigation and mode
// buttons on one line under the last row.
constexpr int kHeaderY = 2;
constexpr int kFirstRowY = 22;
constexpr int kRowHeight = 21;
constexpr int kCellX = 20;
constexpr int kColumnGap = 3;
constexpr int kScrollBarWidth = 16;
constexpr int kNavigationX = 24;
constexpr int kNavigationStep = 24;
constexpr int kSmallButton = 22;
constexpr int kButtonWidth = 60;
constexpr int kButtonGap = 4;
constexpr int kRecordDialogOffset = 64;
// A bit of the BROWSE mode. When it is set, one scroll-bar move shifts the top by at most one row
// less than a page; the other bits choose mode 0 to 3.
constexpr int32_t kLimitedScrolling = 16;

enum class Navigation { First, PageBack, Back, Forward, PageForward, Last };
// Indexed by Navigation, in the same order; Clicked turns a button's index back into a Navigation.
constexpr std::array<const char*, 6> kNavigationTexts = {"|<", "<<", "<", ">", ">>", ">|"};

// The cells with their gaps plus 48 for the check box column and margins, at least 400, or 520 in
// mode 3, whose button line is longest. Example: two columns of 100 give 48 + 206 = 254, raised to
// 400.
int BrowseWidth(const std::vector<DialogField>& columns, int32_t mode) {
    int width = kCellX + 28;
    for (const DialogField& column : columns) width += column.width + kColumnGap;
    return std::max(width, mode == 3 ? 520 : 400);
}

class BrowseDialog {
public:
    // Any mode whose bits, without 16, fall outside 0..3 becomes mode 0. Example: 18 is mode 2
    // with limited scrolling, and 21 is mode 0 with limited scrolling. Fewer than one row becomes
    // one; the height leaves 78 for the header and the button line.
    BrowseDialog(DatabaseTable& table, const BrowseRequest& request)
        : table_(table),
          request_(request),
          mode_((request.mode & ~kLimitedScrolling) >= 0 && (request.mode & ~kLimitedScrolling) <= 3
                    ? request.mode & ~kLimitedScrolling
                    : 0),
          limited_((request.mode & kLimitedScrolling) != 0),
          rowCount_(std::max(request.rows, 1)),
          window_(request.caption, request.x, request.y, BrowseWidth(request.fields.columns, mode_),
                  kRowHeight * rowCount_ + 78) {}

    // Returns 0 when the window could not be made. After each event database errors are reported,
    // and the first value Handle gives ends the dialog.
    int32_t Run() {
        if (!window_.Handle()) return 0;
        Build();
        Refresh(1);
        ShowWindow(window_.Handle(), SW_SHOWNORMAL);
        while (true) {
            const DialogEvent event = window_.WaitForEvent();
            const std::optional<int32_t> result = Handle(event);
            ReportDatabaseError(false);
            if (result) return *result;
        }
    }

private:
    struct Row {
        HWND box = nullptr;
        std::vector<HWND> cells;
        int32_t record = 0;  // 0: the row shows no record
    };

    // The highest top that still fills every row, never below 1: 10 records and 4 rows give 7,
    // showing records 7 to 10.
    int32_t LastTop() const { return std::max(table_.RecordCount() - rowCount_ + 1, 1); }
    // The result of OK and of closing outside mode 2: 1 once a deletion mark, a stored row or a
    // record dialog changed the table, else 0.
    int32_t Unchanged() const { return changed_ ? 1 : 0; }

    // Header labels, then rowCount_ rows whose cells line up under them. Every mode but 0 puts a
    // check box before each row, so row.box stays nullptr in mode 0.
    void Build() {
        int x = kCellX;
        for (const DialogField& column : request_.fields.columns) {
            window_.Add("STATIC", column.label, SS_LEFT, x, kHeaderY, column.width, kRowHeight - 4);
            x += column.width + kColumnGap;
        }
        for (int r = 0; r < rowCount_; ++r) {
            Row row;
            const int y = kFirstRowY + kRowHeight * r;
            if (mode_ != 0) row.box = window_.AddCheckBox(0, y + 3);
            x = kCellX;
            for (const DialogField& column : request_.fields.columns) {
                // Numeric fields are right-aligned here and in the row edit boxes.
                const DWORD align = IsNumericField(table_, column.name) ? SS_RIGHT : SS_LEFT;
                row.cells.push_back(window_.Add("STATIC", "", align | WS_BORDER | SS_NOPREFIX, x, y, column.width,
                                                kRowHeight - 1));
                x += column.width + kColumnGap;
            }
            rows_.push_back(std::move(row));
        }
        scrollBar_ = window_.AddScrollBar(window_.ClientWidth() - kScrollBarWidth, kFirstRowY, kScrollBarWidth,
                                          kRowHeight * rowCount_);
        const int buttonY = kFirstRowY + kRowHeight * rowCount_ + 4;
        for (size_t i = 0; i < kNavigationTexts.size(); ++i) {
            navigation_[i] = window_.AddButton(kNavigationTexts[i], kNavigationX + kNavigationStep * int(i), buttonY,
                                               kSmallButton, kSmallButton);
        }
        BuildModeButtons(buttonY);
    }

    // Buttons are laid out from the right and end where the scroll bar column starts. Search
    // appears only with a master index; buttons a mode lacks stay nullptr, which Enable skips.
    void BuildModeButtons(int y) {
        std::vector<HWND*> order;
        switch (mode_) {
            case 0: order = {&ok_}; break;
            case 1: order = {&delete_, &new_, &ok_}; break;
            case 2: order = {&ok_, &cancel_}; break;
            case 3:
                if (table_.HasMasterIndex()) order.push_back(&search_);
                order.insert(order.end(), {&delete_, &change_, &new_, &ok_});
                break;
        }
        int x = window_.ClientWidth() - kScrollBarWidth - int(order.size()) * (kButtonWidth + kButtonGap);
        for (HWND* button : order) {
            *button = window_.AddButton(ButtonText(button), x, y, kButtonWidth, kSmallButton);
            x += kButtonWidth + kButtonGap;
        }
    }

    // Chooses the text by which member the pointer addresses; any pointer not listed gets the
    // search text.
    const char* ButtonText(const HWND* button) const {
        if (button == &ok_) return "&Ok";
        if (button == &cancel_) return "&Abbruch";
        if (button == &delete_) return "&L\xF6schen";
        if (button == &new_) return "&Neu";
        if (button == &change_) return "&\xC4ndern";
        return "&Suchen";
    }

    static void Enable(HWND control, bool enabled) {
        if (control) EnableWindow(control, enabled);
    }

    // Shows the current record and remembers its number; a deleted record's cells are shown
    // disabled.
    void ShowRecordInRow(Row& row) {
        row.record = table_.CurrentRecord();
        for (size_t c = 0; c < row.cells.size(); ++c) {
            SetWindowTextA(row.cells[c], ShownFieldText(table_, request_.fields.columns[c].name).c_str());
            EnableWindow(row.cells[c], !table_.Deleted());
        }
        Enable(row.box, true);
    }

    static void ClearRow(Row& row) {
        row.record = 0;
        for (HWND cell : row.cells) {
            SetWindowTextA(cell, "");
            EnableWindow(cell, TRUE);
        }
        Enable(row.box, false);
    }

    // Clamps the top into 1..LastTop(), drops the selection and fills rows from the top-th record
    // forward; once Move fails or reaches the end, the rest are cleared. Example: 10 records, 4
    // rows and position 9 give top 7 and the caption suffix "[7/10]".
    void Refresh(int32_t position) {
        top_ = std::clamp(position, 1, LastTop());
        selected_ = -1;
        Enable(delete_, false);
        Enable(change_, false);
        // An empty table, or a GoToNth that fails, clears every row.
        bool showing = table_.RecordCount() > 0 && table_.GoToNth(top_);
        for (Row& row : rows_) {
            if (row.box) SendMessageA(row.box, BM_SETCHECK, BST_UNCHECKED, 0);
            if (showing) {
                ShowRecordInRow(row);
                showing = table_.Move(TableMove::Next) && !table_.AtEnd();
            } else {
                ClearRow(row);
            }
        }
        SetScrollRange(scrollBar_, SB_CTL, 1, LastTop(), FALSE);
        SetScrollPos(scrollBar_, SB_CTL, top_, TRUE);
        const std::string caption = request_.caption + " [" + std::to_string(top_) + "/" +
                                    std::to_string(table_.RecordCount()) + "]";
        SetWindowTextA(window_.Handle(), caption.c_str());
    }

    // The row's record becomes current, through its position in the order shown.
    bool GoToRow(size_t row) { return table_.GoToNth(top_ + int32_t(row)); }

    std::optional<int32_t> Handle(const DialogEvent& event) {
        switch (event.kind) {
            // Closing in mode 2 chooses no record (0); in other modes it reports whether anything
            // changed.
            case DialogEvent::Kind::Close: return mode_ == 2 ? 0 : Unchanged();
            // Enter outside row editing does nothing.
            case DialogEvent::Kind::Enter: return std::nullopt;
            case DialogEvent::Kind::Scroll: Scrolled(event.position); return std::nullopt;
            case DialogEvent::Kind::Command: return Clicked(event.control);
        }
        return std::nullopt;
    }

    void Scrolled(int32_t position) {
        // One move shifts the top by at most rowCount_-1. Example: top 10 with 5 rows keeps the
        // position within 6..14.
        if (limited_) position = std::clamp(position, top_ - (rowCount_ - 1), top_ + (rowCount_ - 1));
        Refresh(position);
    }

    std::optional<int32_t> Clicked(HWND control) {
        for (size_t i = 0; i < navigation_.size(); ++i) {
            if (control == navigation_[i]) {
                Navigate(Navigation(i));
                return std::nullopt;
            }
        }
        for (size_t r = 0; r < rows_.size(); ++r) {
            if (control == rows_[r].box) return RowBoxClicked(r);
        }
        // In mode 2 OK returns the selected row's record number and waits while no row is
        // selected; other modes return whether anything changed.
        if (control == ok_) {
            if (mode_ != 2) return Unchanged();
            if (selected_ < 0) return std::nullopt;
            return rows_[size_t(selected_)].record;
        }
        if (control == cancel_) return 0;
        // Delete and change act on the record that GoToRow made current when the row was selected.
        if (control == delete_ && selected_ >= 0) ToggleDeletion(rows_[size_t(selected_)]);
        if (control == change_ && selected_ >= 0) ChangeRecord();
        if (control == new_) NewRecord();
        if (control == search_) Search();
        return std::nullopt;
    }

    // A page is one row less than the grid, so the last row of one page is the first of the next.
    // Refresh clamps every target, so Last lands on LastTop().
    void Navigate(Navigation navigation) {
        const int32_t page = rowCount_ - 1;
        switch (navigation) {
            case Navigation::First: return Refresh(1);
            case Navigation::PageBack: return Refresh(top_ - page);
            case Navigation::Back: return Refresh(top_ - 1);
            case Navigation::Forward: return Refresh(top_ + 1);
            case Navigation::PageForward: return Refresh(top_ + page);
            case Navigation::Last: return Refresh(table_.RecordCount());
        }
    }

    std::optional<int32_t> RowBoxClicked(size_t r) {
        Row& row = rows_[r];
        // A click on an empty row only clears its box again.
        if (row.record == 0 || mode_ == 0) {
            SendMessageA(row.box, BM_SETCHECK, BST_UNCHECKED, 0);
            return std::nullopt;
        }
        // Mode 1 edits the row in place. Modes 2 and 3 make it the only checked row and the
        // current record, and enable delete and change where those buttons exist.
        if (mode_ == 1) return EditRow(r);
        for (Row& other : rows_) {
            if (other.box) SendMessageA(other.box, BM_SETCHECK, &other == &row ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        selected_ = int32_t(r);
        GoToRow(r);
        Enable(delete_, true);
        Enable(change_, true);
        return std::nullopt;
    }

    void ToggleDeletion(Row& row) {
        // Flips the current record's deletion mark; if the mark cannot be written, nothing
        // changes.
        if (!table_.MarkDeleted(!table_.Deleted())) return;
        changed_ = true;
        for (HWND cell : row.cells) EnableWindow(cell, !table_.Deleted());
    }

    void ChangeRecord() {
        // Only a dialog that stored (1) counts as a change; the grid is then redrawn at the same
        // top.
        if (RunRecordDialog(request_.fields.record) != 1) return;
        changed_ = true;
        Refresh(top_);
    }

    // The record dialog in mode 1 on the current record; the grid waits disabled meanwhile.
    int32_t RunRecordDialog(const std::vector<DialogField>& fields) {
        EnableWindow(window_.Handle(), FALSE);
        const int32_t stored = RunEditDialog(
            table_, {request_.x + kRecordDialogOffset, request_.y + kRecordDialogOffset, request_.caption, fields, 1});
        EnableWindow(window_.Handle(), TRUE);
        SetForegroundWindow(window_.Handle());
        return stored;
    }

    // A blank record is appended first; in mode 3 the record dialog then fills it. If that dialog
    // does not store, and in other modes, the grid goes to position 1 with a master index and
    // otherwise to the last page, without setting changed_.
    void NewRecord() {
        table_.BlankBuffer();
        if (!table_.WriteRecord(-1)) return;
        if (mode_ == 3 && RunRecordDialog(request_.fields.columns) == 1) {
            changed_ = true;
            return Refresh(top_);
        }
        Refresh(table_.HasMasterIndex() ? 1 : LastTop());
    }

    // Edit boxes over the row's cells until Enter stores them, "&Löschen" deletes or restores
    // the record, or any other click or the closing of the window gives up.
    std::optional<int32_t> EditRow(size_t r) {
        Row& row = rows_[r];
        // A row whose record can no longer be reached is unchecked and left alone.
        if (!GoToRow(r)) {
            SendMessageA(row.box, BM_SETCHECK, BST_UNCHECKED, 0);
            return std::nullopt;
        }
        std::vector<HWND> boxes = OpenRowEditBoxes(row);
        // While the boxes are open, scrolling and new are disabled so the grid under them cannot
        // move; everything is restored afterwards.
        Enable(scrollBar_, false);
        Enable(new_, false);
        Enable(delete_, true);
        // This single event decides: Enter stores, a click on delete flips the mark, and anything
        // else gives the edit up.
        const DialogEvent event = window_.WaitForEvent();
        if (event.kind == DialogEvent::Kind::Enter) StoreRow(row, boxes);
        if (event.kind == DialogEvent::Kind::Command && event.control == delete_) {
            ToggleDeletion(row);
            Refresh(top_);
        }
        for (HWND box : boxes) DestroyWindow(box);
        if (row.box) SendMessageA(row.box, BM_SETCHECK, BST_UNCHECKED, 0);
        Enable(scrollBar_, true);
        Enable(new_, true);
        Enable(delete_, false);
        // Closing the window during an edit also ends the dialog.
        if (event.kind == DialogEvent::Kind::Close) return Unchanged();
        return std::nullopt;
    }

    // Each box covers its cell: the cell's screen rectangle is mapped into the window's client
    // coordinates, and the box is raised above the static cell.
    std::vector<HWND> OpenRowEditBoxes(const Row& row) {
        std::vector<HWND> boxes;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            RECT cell{};
            GetWindowRect(row.cells[c], &cell);
            MapWindowPoints(nullptr, window_.Handle(), reinterpret_cast<POINT*>(&cell), 2);
            const DialogField& column = request_.fields.columns[c];
            const DWORD align = IsNumericField(table_, column.name) ? ES_RIGHT : ES_LEFT;
            boxes.push_back(window_.Add("EDIT", ShownFieldText(table_, column.name),
                                        WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | align, cell.left, cell.top,
                                        cell.right - cell.left, cell.bottom - cell.top));
            SetWindowPos(boxes.back(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        SendMessageA(window_.Handle(), DM_SETDEFID, IDOK, 0);
        if (!boxes.empty()) SetFocus(boxes.front());
        return boxes;
    }

    // Only a record whose every value was stored is written; otherwise the record is read again,
    // so that no half-edited buffer reaches a later write.
    void StoreRow(Row& row, const std::vector<HWND>& boxes) {
        bool all = true;
        for (size_t c = 0; c < boxes.size(); ++c) {
            // `&& all` comes last, so every box is still stored after one fails.
            all = StoreTypedText(table_, request_.fields.columns[c], WindowText(boxes[c])) && all;
        }
        if (all && table_.WriteRecord(table_.CurrentRecord())) {
            changed_ = true;
        } else {
            table_.ReloadRecord();
        }
        // The row shows the stored values, or the ones read again after a failure.
        ShowRecordInRow(row);
    }

    void Search() {
        // The searched field is the master expression up to its first '+', trimmed: "A + B"
        // searches A.
        const std::string field(TrimBlanks(table_.MasterExpression().substr(0, table_.MasterExpression().find('+'))));
        const std::optional<std::string> answer =
            AskInInputBox("Suche nach: " + field, "Suchbegriff oder Anfang des Suchbegriffes:");
        // Cancel or an empty answer leaves the grid as it is.
        if (!answer || answer->empty()) return;
        // Positions count from the top in the order Move walks; with no match the grid goes to
        // position 1.
        int32_t found = 1;
        int32_t position = 1;
        for (bool more = table_.Move(TableMove::Top); more; more = table_.Move(TableMove::Next), ++position) {
            // A case-sensitive prefix test: rfind at 0 only checks whether the shown text starts
            // with the answer.
            if (ShownSearchText(field).rfind(*answer, 0) == 0) {
                found = position;
                break;
            }
        }
        Refresh(found);
    }

    std::string ShownSearchText(const std::string& field) {
        std::string bytes;
        if (!table_.ReadField(field, bytes)) return {};
        // Converted so that the answer typed in the program's text is compared like for like.
        return TableTextToProgram(std::move(bytes));
    }

    DatabaseTable& table_;
    const BrowseRequest& request_;
    const int32_t mode_;
    const bool limited_;
    const int32_t rowCount_;
    const RecordDialogSettings settings_;
    RecordDialogWindow window_;
    std::vector<Row> rows_;
    // Indexed like kNavigationTexts.
    std::array<HWND, 6> navigation_{};
    HWND scrollBar_ = nullptr;
    HWND ok_ = nullptr, cancel_ = nullptr, delete_ = nullptr, new_ = nullptr, change_ = nullptr, search_ = nullptr;
    // The 1-based position, in the shown order, of the record in the first row.
    int32_t top_ = 1;
    int32_t selected_ = -1;  // the selected row, from 0
    bool changed_ = false;
};

}  // namespace

// 0 when the window fails; in mode 2 the chosen record or 0; otherwise 1 if anything changed and 0
// if not.
int32_t RunBrowseDialog(DatabaseTable& table, const BrowseRequest& request) {
    return BrowseDialog(table, request).Run();
}

}  // namespace tandel
