// The fields a record dialog shows: the field list's triples, the texts shown for a field and
// the store of a typed value, as PUT does it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/table_file.h"

namespace tandel {

inline constexpr size_t kMostDialogFields = 100;

struct DialogField {
    std::string name;
    std::string label;
    int32_t width = 0;  // pixels; a width that is not a number counts as 0
};

// "name;label;width;" triples, at most 100.
std::vector<DialogField> ParseDialogFields(std::string_view list);

// BROWSE's list: the columns before a '|', the record dialog's fields after it; without '|'
// both are the whole list.
struct BrowseFieldLists {
    std::vector<DialogField> columns;
    std::vector<DialogField> record;
};
BrowseFieldLists SplitBrowseFieldLists(std::string_view list);

// The buffer's field as a dialog shows it: trimmed, in the program's character set, a date in
// the user's order. Empty (and the database error set) for a field the table lacks.
std::string ShownFieldText(DatabaseTable& table, const std::string& name);

// Whether the field is numeric, so that its box or cell is right-aligned.
bool IsNumericField(const DatabaseTable& table, const std::string& name);

// Stores a typed text into the buffer as PUT does (a date converted back from the user's
// order, an empty logical as "F"); a refused value shows hint 617 with the field's label.
bool StoreTypedText(DatabaseTable& table, const DialogField& field, std::string_view typed);

}  // namespace tandel
