// The FORMAT function's two languages: a printf-like placeholder ("%-8.2f") and a picture of
// digits ("#,##0.00;(#,##0.00)"). Both are our own formatters: a program's format text never
// reaches a platform formatter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tandel {

struct NumberSeparators {
    char decimal = '.';
    char thousands = ',';
    // Writes an amount in the user's currency format with `decimals` digits, or with the
    // currency's own number when decimals is negative.
    std::function<std::string(double amount, int decimals)> currency;
};

// The user's separators and currency format.
NumberSeparators UserNumberSeparators();

// The value forms a placeholder may ask for.
struct FormatValue {
    int32_t integer = 0;
    double number = 0.0;
};

// The format text with its one placeholder replaced ("%%" gives '%'). Nothing when it holds
// no placeholder, a second one, or one the formatter does not know (%s, %n, %*, %b ...).
std::optional<std::string> FormatPlaceholder(std::string_view format, const FormatValue& value,
                                             const NumberSeparators& separators);

// The value written through a picture of up to three sections (positive; negative; zero).
std::string FormatPicture(std::string_view picture, double value, const NumberSeparators& separators);

}  // namespace tandel
