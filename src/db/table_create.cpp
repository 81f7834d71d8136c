// CREATE: field definitions from a definition file, and a new empty table (and memo file).
#include "db/table_create.h"

#include <algorithm>
#include <cctype>

#include "db/database_errors.h"
#include "db/index_keys.h"
#include "db/little_endian.h"
#include "db/table_file.h"
#include "expr/name_case.h"
#include "system/file_bytes.h"

namespace tandel {

namespace {

constexpr size_t kLongestFieldName = 10;

// Only ASCII letters change; bytes from 0x80 up stay as they are.
std::string UpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return text;
}

std::optional<int32_t> SmallNumber(std::string_view text) {
    const std::string digits(TrimBlanks(text));
    // At most six digits keeps std::stoi from overflowing. Signs and inner blanks are refused.
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

// Empty parts are kept: "a;;b" gives three parts and a trailing separator gives a final empty
// part. So there is always at least one part.
std::vector<std::string> SplitAt(std::string_view line, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        parts.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

char FieldType(std::string_view text) {
    const std::string type(TrimBlanks(text));
    // An empty or unknown type letter falls back to 'C'.
    const char letter = type.empty() ? 'C' : char(std::toupper(uint8_t(type[0])));
    return std::string_view("CDLMN").find(letter) == std::string_view::npos ? 'C' : letter;
}

// Length and decimals of one definition; false with the engine error set.
bool SizeField(FieldDefinition& field, const std::vector<std::string>& parts) {
    switch (field.type) {
        // Date, logical and memo fields get fixed lengths; any length or decimals column is
        // ignored.
        case 'D': field.length = 8; return true;
        case 'L': field.length = 1; return true;
        case 'M': field.length = 10; return true;
        default: break;
    }
    // A missing length column reads as empty and fails with 802.
    const auto length = SmallNumber(parts.size() > 2 ? parts[2] : std::string());
    // Lengths from 256 on are refused rather than taken modulo 256.
    if (!length || *length < 1 || *length > 255) {
        SetEngineError(802, field.name);
        return false;
    }
    field.length = *length;
    if (field.type != 'N') return true;
    const auto decimals = SmallNumber(parts.size() > 3 ? parts[3] : std::string());
    // Decimals may equal the length. Length 5 with decimals 6 fails with 803.
    if (!decimals || *decimals > field.length) {
        SetEngineError(803, field.name);
        return false;
    }
    field.decimals = *decimals;
    return true;
}

std::string Descriptor(const FieldDefinition& field) {
    // Each descriptor is 32 zero bytes. The name takes at most 10, so byte 10 always stays 0 after
    // it. The type goes at 11, the length at 16 and the decimals at 17.
    std::string descriptor(32, '\0');
    const std::string name = UpperAscii(field.name).substr(0, kLongestFieldName);
    descriptor.replace(0, name.size(), name);
    descriptor[11] = char(std::toupper(uint8_t(field.type)));
    descriptor[16] = char(field.length);
    descriptor[17] = char(field.decimals);
    return descriptor;
}

}  // namespace

std::optional<std::vector<FieldDefinition>> ParseFieldDefinitions(std::string_view text) {
    std::vector<FieldDefinition> fields;
    for (std::string line : SplitAt(text, '\n')) {
        // Lines ending in CR LF are handled like those ending in LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (TrimBlanks(line).empty()) continue;
        const std::vector<std::string> parts = SplitAt(line, ';');
        FieldDefinition field;
        // The name is uppercased and cut to ten characters before the duplicate check. So "Name"
        // and "NAME", or two names that differ only after the tenth character, are duplicates.
        field.name = UpperAscii(std::string(TrimBlanks(parts[0]))).substr(0, kLongestFieldName);
        field.type = FieldType(parts.size() > 1 ? parts[1] : std::string());
        const bool duplicate = std::any_of(fields.begin(), fields.end(),
                                           [&](const FieldDefinition& earlier) { return earlier.name == field.name; });
        if (duplicate) {
            SetEngineError(801, field.name);
            return std::nullopt;
        }
        // A duplicate is reported before a bad length on the same line.
        if (!SizeField(field, parts)) return std::nullopt;
        fields.push_back(field);
    }
    return fields;
}

std::optional<std::vector<FieldDefinition>> ReadFieldDefinitions(const std::string& fileName) {
    const auto bytes = ReadFileFrom(fileName, 0);
    if (!bytes) {
        SetEngineError(800, fileName);
        return std::nullopt;
    }
    return ParseFieldDefinitions(std::string(bytes->begin(), bytes->end()));
}

bool CreateTable(std::string_view fileName, const std::vector<FieldDefinition>& fields) {
    // Starts at 1 for the deletion-flag byte at the front of every record.
    int32_t recordLength = 1;
    for (const FieldDefinition& field : fields) recordLength += field.length;
    // Header and record lengths are 16-bit numbers in the file.
    if (fields.empty() || fields.size() > kMostFields || recordLength > kLongestRecord) {
        SetEngineError(802, std::to_string(fields.size()) + " / " + std::to_string(recordLength));
        return false;
    }
    const bool withMemo = std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f.type == 'M'; });
    const TableDate today = TodaysTableDate();
    std::string bytes(32, '\0');
    bytes[0] = char(withMemo ? kTableWithMemos : kPlainTable);
    // The year is stored as years since 1900, modulo 256.
    bytes[1] = char((today.year - 1900) % 256);
    bytes[2] = char(today.month);
    bytes[3] = char(today.day);
    // The header is 32 bytes, plus 32 per field, plus the terminator byte. Three fields give 129.
    PutUint16(bytes, 8, uint16_t(32 * fields.size() + 33));
    PutUint16(bytes, 10, uint16_t(recordLength));
    for (const FieldDefinition& field : fields) bytes += Descriptor(field);
    bytes += '\x0D';
    // The terminator closes the descriptors; the end marker follows at once because there are no
    // records yet.
    bytes += kTableEnd;
    const std::string tableName = WithDefaultExtension(fileName, ".DBF");
    DatabaseFile file(kTableReadBuffer);
    if (!file.CreateNew(tableName) || !file.WriteAt(0, bytes)) return false;
    // If the memo file cannot be made, the table file has already been written and stays on disk.
    return !withMemo || CreateMemoFile(MemoFileNameOf(tableName));
}

}  // namespace tandel
