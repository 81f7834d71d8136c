// Transcript writing and the text conversions it needs.
#include "transcript.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>

namespace tandel::testdriver {

// Code page identifier passed to MultiByteToWideChar for Windows-1252 bytes.
constexpr UINT kWindows1252 = 1252;

// Works in two passes: the first call measures the output size and the second fills the buffer.
// Empty input returns at once without calling the API.
std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

// Converts through UTF-16: Windows-1252 to wide characters, then wide characters to UTF-8, with
// the same two-pass sizing as above.
std::string Utf8FromWindows1252(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(kWindows1252, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring wide(size_t(size), L'\0');
    MultiByteToWideChar(kWindows1252, 0, bytes.data(), int(bytes.size()), wide.data(), size);
    return Utf8FromWide(wide);
}

// Works byte by byte. Bytes from 0x20 upward, including the bytes of UTF-8 multibyte sequences,
// pass through unchanged. For example, byte 0x1B becomes the four characters \x1B.
std::string EscapeControlCharacters(std::string_view utf8) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        switch (byte) {
            // Doubling the backslash keeps escapes unambiguous, so UnescapeControlCharacters can
            // reverse every output of this function.
            case '\\': escaped += "\\\\"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            default:
                if (byte < 0x20) {
                    escaped += "\\x";
                    escaped += kHexDigits[byte >> 4];
                    escaped += kHexDigits[byte & 0xF];
                } else {
                    escaped += character;
                }
        }
    }
    return escaped;
}

namespace {

// Accepts both upper- and lower-case digits, although EscapeControlCharacters writes only upper
// case.
std::optional<char> HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return char(digit - '0');
    if (digit >= 'A' && digit <= 'F') return char(digit - 'A' + 10);
    if (digit >= 'a' && digit <= 'f') return char(digit - 'a' + 10);
    return std::nullopt;
}

}  // namespace

// Returns nullopt for a trailing backslash, an unknown escape letter, or \x not followed by two
// hex digits. Otherwise "a\x41" becomes "aA". \x accepts any byte value, not only those below
// 0x20.
std::optional<std::string> UnescapeControlCharacters(std::string_view escaped) {
    std::string text;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            text += escaped[i];
            continue;
        }
        if (++i == escaped.size()) return std::nullopt;
        switch (escaped[i]) {
            case '\\': text += '\\'; break;
            case 'r': text += '\r'; break;
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'x': {
                // Both digits at i + 1 and i + 2 must lie inside the text.
                if (i + 2 >= escaped.size()) return std::nullopt;
                const auto high = HexDigitValue(escaped[i + 1]), low = HexDigitValue(escaped[i + 2]);
                if (!high || !low) return std::nullopt;
                text += char(*high * 16 + *low);
                i += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return text;
}

Transcript::Transcript(const std::string& path) {
    if (path.empty()) {
        // Binary mode: the transcript's lines end in "\n" alone on every platform.
        _setmode(_fileno(stdout), _O_BINARY);
        file_ = stdout;
    } else {
        // The path is converted to UTF-16 so UTF-8 file names work. If opening fails, file_ stays
        // nullptr and IsOpen reports false.
        file_ = _wfopen(WideFromUtf8(path).c_str(), L"wb");
        ownsFile_ = true;
    }
}

Transcript::~Transcript() {
    // Closes only a file this object opened itself; standard output is left open.
    if (ownsFile_ && file_) fclose(file_);
}

void Transcript::DebugOutput(std::string_view text) {
    WriteLine("debug: " + EscapeControlCharacters(text));
}

void Transcript::MessageBoxShown(std::string_view caption, std::string_view text, std::string_view icon,
                                 std::string_view buttons, std::string_view answer) {
    WriteLine("box: [" + EscapeControlCharacters(caption) + "] [" + EscapeControlCharacters(text) + "] icon=" +
              std::string(icon) + " buttons=" + std::string(buttons) + " -> " + std::string(answer));
}

void Transcript::FileDialogShown(std::string_view kind, std::string_view title, std::string_view answer) {
    WriteLine("dialog: " + std::string(kind) + " [" + EscapeControlCharacters(title) + "] -> " +
              EscapeControlCharacters(answer));
}

void Transcript::ReadyDialogShown(std::string_view kind, std::string_view title,
                                  const std::vector<std::string>& details, std::string_view answer) {
    std::string line = "dialog: " + std::string(kind) + " [" + EscapeControlCharacters(title) + "]";
    for (const std::string& detail : details) line += " [" + EscapeControlCharacters(detail) + "]";
    WriteLine(line + " -> " + std::string(answer));
}

void Transcript::UnknownDialogShown(std::string_view title) {
    WriteLine("dialog: unknown [" + EscapeControlCharacters(title) + "]");
}

void Transcript::Crash(DWORD exceptionCode) {
    char code[16];
    // Prints the code as eight upper-case hex digits, so 0x1234 becomes 00001234.
    snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(exceptionCode));
    WriteLine(std::string("crash: ") + code);
}

void Transcript::MessageSent(UINT message, std::optional<LRESULT> result) {
    // The result is cut to a signed 32-bit value, so an answer of -1 prints as -1 rather than as a
    // large unsigned number.
    const std::string answer = result ? std::to_string(static_cast<int32_t>(*result)) : "no answer";
    WriteLine("sent: " + std::to_string(message) + " -> " + answer);
}

void Transcript::PictureCompared(std::string_view name, std::string_view outcome) {
    WriteLine("picture: " + std::string(name) + " -> " + std::string(outcome));
}

void Transcript::PopupAnswered(int item) {
    // An item of 0 writes "popup: dismissed"; any other item writes its number.
    WriteLine(item ? "popup: " + std::to_string(item) : std::string("popup: dismissed"));
}

void Transcript::ControlRead(std::string_view description) {
    WriteLine("control: " + EscapeControlCharacters(description));
}

void Transcript::Timeout() { WriteLine("timeout"); }

void Transcript::Killed() { WriteLine("killed"); }

// Signed, as the program's END value was.
void Transcript::Exit(DWORD exitCode) { WriteLine("exit: " + std::to_string(static_cast<int32_t>(exitCode))); }

// Each line ends in a single '\n'. Lines are written as given, so callers escape their texts
// first.
void Transcript::WriteLine(std::string_view line) {
    fwrite(line.data(), 1, line.size(), file_);
    fputc('\n', file_);
    // A killed or hung run still leaves every line seen so far.
    fflush(file_);
}

}  // namespace tandel::testdriver
