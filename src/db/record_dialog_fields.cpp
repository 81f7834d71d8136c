// The fields a record dialog shows: the field list's triples, the texts shown for a field and
// the store of a typed value, as PUT does it.
#include "db/record_dialog_fields.h"

#include <cstdlib>

#include "db/db_commands.h"
#include "db/field_values.h"
#include "expr/date_texts.h"
#include "expr/name_case.h"
#include "interp/errors.h"

namespace tandel {

namespace {

// The hint number raised through RaiseNote, with the field's label, when FieldValueToStore refuses
// a typed value.
constexpr int32_t kInvalidInput = 617;

// Empty parts between two separators are kept, but a trailing separator adds no empty last part:
// "a;;b" gives "a", "" and "b", "a;b;" gives "a" and "b", and an empty text gives no parts.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1) {
        parts.emplace_back(text.substr(start, end - start));
    }
    if (start < text.size()) parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

std::vector<DialogField> ParseDialogFields(std::string_view list) {
    const std::vector<std::string> parts = SplitAt(list, ';');
    std::vector<DialogField> fields;
    // Each field takes three parts. An incomplete last triple still makes a field:
    // "NAME;Name;80;AGE" gives two fields, the second with an empty label and width 0. Parts
    // beyond the hundredth field are ignored.
    for (size_t at = 0; at < parts.size() && fields.size() < kMostDialogFields; at += 3) {
        DialogField field;
        // Only the name is trimmed; the label keeps its blanks as written.
        field.name = std::string(TrimBlanks(parts[at]));
        if (at + 1 < parts.size()) field.label = parts[at + 1];
        // atoi reads a leading number and gives 0 when there is none, so "80px" counts as 80 and
        // "wide" as 0.
        if (at + 2 < parts.size()) field.width = std::atoi(parts[at + 2].c_str());
        fields.push_back(std::move(field));
    }
    return fields;
}

BrowseFieldLists SplitBrowseFieldLists(std::string_view list) {
    const size_t bar = list.find('|');
    if (bar == std::string_view::npos) {
        std::vector<DialogField> fields = ParseDialogFields(list);
        // Without a bar, the columns and the record dialog get the same parsed fields.
        return {fields, fields};
    }
    // Only the first '|' splits the list; everything after it goes to the record dialog's part.
    return {ParseDialogFields(list.substr(0, bar)), ParseDialogFields(list.substr(bar + 1))};
}

std::string ShownFieldText(DatabaseTable& table, const std::string& name) {
    std::string bytes;
    if (!table.ReadField(name, bytes)) return {};
    std::string text(TrimBlanks(TableTextToProgram(std::move(bytes))));
    // Only a non-empty date field is converted; when DateOfCompact cannot read the text, the
    // stored form is shown unchanged.
    if (table.LastField().type != 'D' || text.empty()) return text;
    return DateOfCompact(text, UserShortDateOrder()).value_or(text);
}

bool IsNumericField(const DatabaseTable& table, const std::string& name) {
    const int32_t index = FindField(table.Fields(), name);
    // FindField gives a negative index for a name the table lacks, which counts as not numeric.
    return index >= 0 && table.Fields()[size_t(index)].type == 'N';
}

bool StoreTypedText(DatabaseTable& table, const DialogField& field, std::string_view typed) {
    std::string bytes;
    if (!table.ReadField(field.name, bytes, true)) return false;
    // ReadField has just set LastField, whose number counts from 1, so its entry in Fields() is at
    // number - 1.
    const TableField& tableField = table.Fields()[size_t(table.LastField().number - 1)];
    std::string text(TrimBlanks(typed));
    // A date is turned back into its stored form only when typed; text it cannot read goes on as
    // typed, for FieldValueToStore to judge.
    if (tableField.type == 'D' && !text.empty()) text = CompactOfDate(text, UserShortDateOrder()).value_or(text);
    if (tableField.type == 'L' && text.empty()) text.push_back('F');
    const auto stored = FieldValueToStore(tableField, ProgramTextToTable(std::move(text)));
    if (!stored) {
        RaiseNote(kInvalidInput, field.label);
        return false;
    }
    table.StoreIntoLastField(*stored);
    return true;
}

}  // namespace tandel
