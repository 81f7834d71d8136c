// CREATE: field definitions from a definition file, and a new empty table (and memo file).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandel {

struct FieldDefinition {
    std::string name;
    char type = 'C';
    int32_t length = 0;
    int32_t decimals = 0;
};

inline constexpr size_t kMostFields = 1024;
inline constexpr int32_t kLongestRecord = 65535;

// One field a line: name;type;length;decimals. The first bad line sets the engine error
// (801 duplicate name, 802 length, 803 decimals) and gives nothing.
std::optional<std::vector<FieldDefinition>> ParseFieldDefinitions(std::string_view text);
// Reads the definition file (800 when it is missing) and parses it.
std::optional<std::vector<FieldDefinition>> ReadFieldDefinitions(const std::string& fileName);

// Writes the table (".DBF" added without extension) and, with a memo field, its memo file.
bool CreateTable(std::string_view fileName, const std::vector<FieldDefinition>& fields);

}  // namespace tandel
