// The database error state: the engine's failures, mapped to the numbers the DB sub-commands report.
#include "db/database_errors.h"

#include <algorithm>

namespace tandel {

// The one error state shared by all DB sub-commands; a number of 0 means no error is pending.
DatabaseErrorState gDatabaseError;

namespace {

// SetEngineError cuts the stored detail to this many characters.
constexpr size_t kLongestDetail = 255;

struct MappingRow {
    int32_t engineNumber;
    int32_t mappedNumber;
};

// Several engine numbers can share one reported number: 2, 3 and 800 all report 601. Engine 0 maps
// to 0, meaning no error, and any engine number not listed reports 600.
constexpr MappingRow kMapping[] = {
    {0, 0},     {2, 601},   {3, 601},   {800, 601}, {100, 608}, {501, 608}, {601, 611},
    {602, 612}, {603, 613}, {604, 614}, {605, 615}, {801, 602}, {802, 603}, {803, 604},
    {901, 605}, {902, 606},
};

// Empty text gives "!" and other text gets ": " in front, so "abc" becomes ": abc".
std::string DetailOf(std::string_view text) {
    return text.empty() ? std::string("!") : ": " + std::string(text);
}

const char* StepText(IoStep step) {
    switch (step) {
        case IoStep::Read: return " (Read)";
        case IoStep::Write: return " (Write)";
        case IoStep::Seek: return " (Seek)";
        case IoStep::Reset: return " (Reset)";
    }
    return "";
}

}  // namespace

MappedDatabaseError MapEngineError(int32_t engineNumber, std::string_view text) {
    const auto row = std::find_if(std::begin(kMapping), std::end(kMapping),
                                  [&](const MappingRow& r) { return r.engineNumber == engineNumber; });
    // An unlisted number keeps the engine's number in the detail: engine 5 with text "x" gives 600
    // and "5 : x".
    if (row == std::end(kMapping)) return {600, std::to_string(engineNumber) + " " + DetailOf(text)};
    if (row->mappedNumber == 0) return {0, {}};
    return {row->mappedNumber, DetailOf(text)};
}

void ClearDatabaseError() { gDatabaseError = {}; }

void SetEngineError(int32_t engineNumber, std::string_view text) {
    MappedDatabaseError mapped = MapEngineError(engineNumber, text);
    gDatabaseError.number = mapped.number;
    gDatabaseError.detail = mapped.detail.substr(0, kLongestDetail);
}

bool DatabaseErrorPending() { return gDatabaseError.number != 0; }

void RecordIoFailure(DWORD code, std::string_view fileName, IoStep step) {
    // The first failure wins, so a later I/O failure, such as one during cleanup, never replaces
    // the error already pending.
    if (DatabaseErrorPending()) return;
    SetEngineError(int32_t(code), std::string(fileName) + StepText(step));
}

}  // namespace tandel
