// Index keys: key expressions over a record's fields, key bytes, numeric keys and their order.
#include "db/index_keys.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "db/database_errors.h"
#include "expr/name_case.h"

namespace tandel {

// Trailing blanks are cut and the name is upper cased, so it must equal the stored upper-case name
// exactly. The first match wins.
int32_t FindField(const std::vector<TableField>& fields, std::string_view name) {
    std::string wanted(name.substr(0, name.find_last_not_of(' ') + 1));
    for (char& c : wanted) c = char(std::toupper(uint8_t(c)));
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == wanted) return int32_t(i);
    }
    return -1;
}

std::optional<std::vector<KeyPart>> ParseKeyExpression(const std::vector<TableField>& fields,
                                                       std::string_view expression) {
    std::vector<KeyPart> parts;
    size_t start = 0;
    while (true) {
        const size_t plus = expression.find('+', start);
        // When no '+' remains, npos as the count takes the rest of the expression.
        const std::string part(TrimBlanks(expression.substr(start, plus == std::string_view::npos ? plus : plus - start)));
        const int32_t field = FindField(fields, part);
        if (field >= 0) {
            parts.push_back({field, {}});
        } else if (!part.empty() && part[0] == '"') {
            const size_t close = part.find('"', 1);
            // For `"ABC"` the literal is ABC. Without a closing quote it runs to the end of the
            // part.
            parts.push_back({-1, part.substr(1, close == std::string::npos ? std::string::npos : close - 1)});
        } else {
            SetEngineError(601, std::string(TrimBlanks(expression)) + " (" + part + ")");
            return std::nullopt;
        }
        if (plus == std::string_view::npos) return parts;
        start = plus + 1;
    }
}

// Field bytes are copied from the record as they stand, with no trimming, so a key's length is the
// sum of the field lengths plus the literal lengths.
std::string KeyTextOf(const std::vector<KeyPart>& parts, const std::vector<TableField>& fields,
                      std::string_view record) {
    std::string key;
    for (const KeyPart& part : parts) {
        if (part.field < 0) {
            key += part.literal;
        } else {
            const TableField& field = fields[size_t(part.field)];
            key += record.substr(field.offset, field.length);
        }
    }
    return key;
}

std::optional<double> DecimalTextValue(std::string_view text) {
    size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) return std::nullopt;
    text.remove_prefix(at);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // from_chars rounds correctly but takes no sign of its own and no hexadecimal here.
    if (text.empty() || !(std::isdigit(uint8_t(text[0])) || text[0] == '.')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Example: " -12.5 " is trimmed, the sign is taken off, 12.5 is parsed, and -12.5 is returned.
    return negative ? -value : value;
}

std::string NumericKeyBytes(std::string_view text) {
    const double value = DecimalTextValue(text).value_or(0.0);
    std::string bytes(kNumericKeyLength, '\0');
    // The double's bytes are stored in the machine's own byte order.
    std::memcpy(bytes.data(), &value, kNumericKeyLength);
    return bytes;
}

double NumericKeyValue(std::string_view bytes) {
    double value = 0;
    std::memcpy(&value, bytes.data(), kNumericKeyLength);
    return value;
}

int CompareKeys(std::string_view left, std::string_view right, bool numeric) {
    if (numeric) {
        const double a = NumericKeyValue(left);
        const double b = NumericKeyValue(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    const int order = std::memcmp(left.data(), right.data(), std::min(left.size(), right.size()));
    if (order != 0) return order < 0 ? -1 : 1;
    // When one key is a prefix of the other, the shorter comes first: "AB" sorts before "ABC".
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

}  // namespace tandel
