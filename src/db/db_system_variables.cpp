// The system variables of the current table (0xA0-0xAC); without a table they read 0 or empty.
#include "db/db_commands.h"
#include "db/table_slots.h"
#include "expr/result_registers.h"

namespace tandel {

namespace {

// Each accessor gets its own instantiation, so every binding is a plain function with no
// arguments. With no current table the value is 0.
template <int32_t (*Value)(const DatabaseTable&)>
void IntegerOfTable() {
    const DatabaseTable* table = CurrentTableOrNull();
    gResult.resultInt = table ? Value(*table) : 0;
}

// The text counterpart gives empty text when there is no current table.
template <std::string (*Value)(const DatabaseTable&)>
void TextOfTable() {
    const DatabaseTable* table = CurrentTableOrNull();
    gResult.Text() = table ? Value(*table) : std::string();
}

int32_t RecordCount(const DatabaseTable& t) { return t.RecordCount(); }
int32_t HeaderLength(const DatabaseTable& t) { return t.HeaderLength(); }
int32_t RecordLength(const DatabaseTable& t) { return t.RecordLength(); }
int32_t CurrentRecord(const DatabaseTable& t) { return t.CurrentRecord(); }
int32_t FieldCount(const DatabaseTable& t) { return int32_t(t.Fields().size()); }
std::string UpdateDate(const DatabaseTable& t) { return t.LastUpdateText(); }
// A field number of 0 means no field has been located yet, so the type reads empty instead of a
// letter.
std::string FieldType(const DatabaseTable& t) { return t.LastField().number ? std::string(1, t.LastField().type) : ""; }
// Decimals, length, number and name all describe the field located by the last field read, not a
// fixed field.
int32_t FieldDecimals(const DatabaseTable& t) { return t.LastField().decimals; }
int32_t FieldLength(const DatabaseTable& t) { return t.LastField().length; }
int32_t FieldNumber(const DatabaseTable& t) { return t.LastField().number; }
std::string FieldName(const DatabaseTable& t) { return t.LastField().name; }
// Flags read as 1 or 0.
int32_t DeletedFlag(const DatabaseTable& t) { return t.Deleted() ? 1 : 0; }
int32_t EndFlag(const DatabaseTable& t) { return t.AtEnd() ? 1 : 0; }

// Each system-variable token is bound to one instantiation, and the token alone decides which
// accessor runs.
constexpr SystemVariableBinding kVariables[] = {
    {SystemVariableToken::DbRecordCount, IntegerOfTable<RecordCount>},
    {SystemVariableToken::DbHeaderLength, IntegerOfTable<HeaderLength>},
    {SystemVariableToken::DbRecordLength, IntegerOfTable<RecordLength>},
    {SystemVariableToken::DbCurrentRecord, IntegerOfTable<CurrentRecord>},
    {SystemVariableToken::DbFieldCount, IntegerOfTable<FieldCount>},
    {SystemVariableToken::DbUpdateDate, TextOfTable<UpdateDate>},
    {SystemVariableToken::DbFieldType, TextOfTable<FieldType>},
    {SystemVariableToken::DbFieldDecimals, IntegerOfTable<FieldDecimals>},
    {SystemVariableToken::DbFieldLength, IntegerOfTable<FieldLength>},
    {SystemVariableToken::DbFieldNumber, IntegerOfTable<FieldNumber>},
    {SystemVariableToken::DbFieldName, TextOfTable<FieldName>},
    {SystemVariableToken::DbDeleted, IntegerOfTable<DeletedFlag>},
    {SystemVariableToken::DbAtEnd, IntegerOfTable<EndFlag>},
};

}  // namespace

std::span<const SystemVariableBinding> DatabaseSystemVariables() { return kVariables; }

}  // namespace tandel
