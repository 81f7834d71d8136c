// The standard dialog buttons: their ids, their names in transcripts and scripts, pressing them.
#include "dialog_buttons.h"

#include <algorithm>
#include <cctype>

namespace tandel::testdriver {
namespace {

struct NamedButton {
    int id;
    const char* name;
};

// The names are what transcripts print and what scripts match, without regard to case.
constexpr NamedButton kButtons[] = {
    {IDOK, "OK"},       {IDCANCEL, "Cancel"}, {IDABORT, "Abort"},       {IDRETRY, "Retry"},
    {IDIGNORE, "Ignore"}, {IDYES, "Yes"},     {IDNO, "No"},             {IDCLOSE, "Close"},
    {IDHELP, "Help"},   {IDTRYAGAIN, "TryAgain"}, {IDCONTINUE, "Continue"},
};

struct ButtonSet {
    // The order must stay ascending by id value, because ButtonSetName compares it with a sorted
    // copy using ==. IDCANCEL (2) comes before IDYES (6) and IDNO (7).
    std::vector<int> ids;  // sorted
    const char* name;
};

const ButtonSet kMessageBoxStyles[] = {
    {{IDOK}, "OK"},
    {{IDOK, IDCANCEL}, "OKCancel"},
    {{IDABORT, IDRETRY, IDIGNORE}, "AbortRetryIgnore"},
    {{IDCANCEL, IDYES, IDNO}, "YesNoCancel"},
    {{IDYES, IDNO}, "YesNo"},
    {{IDCANCEL, IDRETRY}, "RetryCancel"},
    {{IDCANCEL, IDTRYAGAIN, IDCONTINUE}, "CancelTryContinue"},
};

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
    // This four-iterator std::equal also demands equal lengths, so "OK" does not match "OKCancel".
    // Casting to unsigned char keeps std::tolower defined for bytes above 127.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::string ButtonName(int id) {
    for (const auto& button : kButtons)
        if (button.id == id) return button.name;
    // Ids missing from the table show as '#' and the number, for example #42.
    return std::string("#").append(std::to_string(id));
}

std::optional<int> ButtonIdByName(std::string_view name) {
    for (const auto& button : kButtons)
        if (EqualIgnoringCase(button.name, name)) return button.id;
    return std::nullopt;
}

std::string ButtonSetName(const std::vector<int>& ids) {
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // Sorting makes the match independent of order: {IDNO, IDYES} gives "YesNo".
    for (const auto& style : kMessageBoxStyles)
        if (style.ids == sorted) return style.name;
    std::string joined;
    // Without a matching style, names are joined in the given, unsorted order: {IDOK, IDHELP}
    // gives "OK+Help". An empty list gives "".
    for (const int id : ids) {
        if (!joined.empty()) joined += '+';
        joined += ButtonName(id);
    }
    return joined;
}

void PressButton(HWND dialog, int id) {
    // Posting returns without waiting for the dialog to handle the click. The lParam is the
    // button's handle, or null when the dialog has no control with that id.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace tandel::testdriver
