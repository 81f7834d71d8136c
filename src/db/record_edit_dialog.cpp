// EDIT: one record as a form, its values as plain texts or, in mode 1, in edit boxes stored
// with "&Ok".
#include <windows.h>

#include <algorithm>
#include <vector>

#include "db/db_commands.h"
#include "db/record_dialog_window.h"
#include "db/record_dialogs.h"

namespace tandel {

namespace {

// Layout in client pixels: row k starts at y = 16 + 24 * k, labels at x 20 and values at x 120.
constexpr int kRowHeight = 24;
constexpr int kFirstRowY = 16;
constexpr int kLabelX = 20;
constexpr int kValueX = 120;
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 22;

// The widest value box plus 140 for the label column and the margins, but at least 300. Widths 80
// and 200 give 340; no fields or all widths 0 give 300.
int EditDialogWidth(const std::vector<DialogField>& fields) {
    int widest = 0;
    for (const DialogField& field : fields) widest = std::max(widest, int(field.width));
    return std::max(widest + 140, 300);
}

class EditDialog {
public:
    // The window's height is the caption, then 16, then 24 for each field, then 48 for the
    // buttons; three fields give caption + 136. width_ is declared before window_, so it is set
    // before window_ uses it.
    EditDialog(DatabaseTable& table, const EditRequest& request)
        : table_(table),
          request_(request),
          editable_(request.mode == 1),
          width_(EditDialogWidth(request.fields)),
          window_(request.caption, request.x, request.y, width_,
                  GetSystemMetrics(SM_CYCAPTION) + kFirstRowY + kRowHeight * int(request.fields.size()) + 48) {}

    int32_t Run() {
        if (!window_.Handle()) return 0;
        Build();
        // Errors left by reading the fields in Build are reported before the dialog appears.
        ReportDatabaseError(false);
        ShowWindow(window_.Handle(), SW_SHOWNORMAL);
        bool bufferTouched = false;
        while (true) {
            const DialogEvent event = window_.WaitForEvent();
            // In read-only mode nothing counts as Ok, so only Escape, closing or "&Abbruch" ends
            // the dialog.
            const bool ok = editable_ && (event.kind == DialogEvent::Kind::Enter ||
                                          (event.kind == DialogEvent::Kind::Command && event.control == okButton_));
            const bool cancel = event.kind == DialogEvent::Kind::Close ||
                                (event.kind == DialogEvent::Kind::Command && event.control == cancelButton_);
            if (cancel) {
                // A refused value leaves the buffer half edited: it must not reach a later write.
                if (bufferTouched) table_.ReloadRecord();
                ReportDatabaseError(false);
                return 0;
            }
            // Scroll events and clicks on other controls change nothing here.
            if (!ok) continue;
            bufferTouched = true;
            // A refused value, or a failed write, keeps the dialog open so that the user can
            // correct the input; its hint has already been shown.
            const bool written = StoreAll() && table_.WriteRecord(table_.CurrentRecord());
            ReportDatabaseError(false);
            if (written) return 1;
        }
    }

private:
    void Build() {
        const int count = int(request_.fields.size());
        // A group box frames all the rows, from just above the first row to the end of the last.
        window_.Add("BUTTON", "", BS_GROUPBOX, 8, 2, width_ - 24, kFirstRowY + kRowHeight * count);
        for (int k = 0; k < count; ++k) {
            const DialogField& field = request_.fields[size_t(k)];
            const int y = kFirstRowY + kRowHeight * k;
            window_.Add("STATIC", field.label, SS_LEFT, kLabelX, y + 4, 100, kRowHeight - 4);
            // Numeric fields are right-aligned: edit boxes need ES_RIGHT and static texts need
            // SS_RIGHT.
            const DWORD align = IsNumericField(table_, field.name) ? (editable_ ? ES_RIGHT : SS_RIGHT) : 0;
            const std::string value = ShownFieldText(table_, field.name);
            valueBoxes_.push_back(editable_ ? window_.Add("EDIT", value, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | align,
                                                          kValueX, y, field.width, kRowHeight - 2)
                                            : window_.Add("STATIC", value, align, kValueX, y + 4, field.width,
                                                          kRowHeight - 4));
        }
        const int buttonY = kFirstRowY + kRowHeight * count + 14;
        // Only an editable form gets "&Ok" and a default button; "&Abbruch" is always there.
        if (editable_) okButton_ = window_.AddButton("&Ok", width_ - 138, buttonY, kButtonWidth, kButtonHeight);
        cancelButton_ = window_.AddButton("&Abbruch", width_ - 74, buttonY, kButtonWidth, kButtonHeight);
        if (okButton_) window_.SetDefaultButton(okButton_);
        if (!valueBoxes_.empty() && editable_) SetFocus(valueBoxes_.front());
    }

    // Every field is tried, so that each refused one shows its hint.
    bool StoreAll() {
        bool all = true;
        for (size_t k = 0; k < request_.fields.size(); ++k) {
            // The store comes before && all, so it still runs after an earlier failure.
            all = StoreTypedText(table_, request_.fields[k], WindowText(valueBoxes_[k])) && all;
        }
        return all;
    }

    DatabaseTable& table_;
    const EditRequest& request_;
    const bool editable_;
    const int width_;
    // settings_ is declared before window_, so AUTOPAINT and MESSAGEMODE change before the window
    // exists and come back only after it is destroyed.
    const RecordDialogSettings settings_;
    RecordDialogWindow window_;
    std::vector<HWND> valueBoxes_;
    HWND okButton_ = nullptr;
    HWND cancelButton_ = nullptr;
};

}  // namespace

int32_t RunEditDialog(DatabaseTable& table, const EditRequest& request) { return EditDialog(table, request).Run(); }

}  // namespace tandel
