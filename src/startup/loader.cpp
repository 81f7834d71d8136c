// Reads a compiled program's header and line records into the line table.
#include "startup/loader.h"

#include <algorithm>
#include <memory>

#include "interp/statement_tokens.h"
#include "startup/program_file.h"

namespace tandel {
namespace {

namespace pf = program_file;

constexpr int32_t kNotAProgram = 905;
constexpr int32_t kWrongVersion = 916;
constexpr int32_t kDamagedFile = 906;
constexpr int32_t kLineTooLong = 902;
constexpr int32_t kSecondSubclassProc = 152;
constexpr int32_t kSecondErrorProc = 153;
constexpr const char* kLineFailureCaption = "V E L M O R A";

// Read compares the remaining bytes with count, and position_ never passes the size, so a huge
// count cannot wrap the check.
class RecordReader {
public:
    explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool AtEnd() const { return position_ >= bytes_.size(); }
    size_t Position() const { return position_; }

    bool Read(size_t count, std::span<const uint8_t>& out) {
        if (bytes_.size() - position_ < count) return false;
        out = bytes_.subspan(position_, count);
        position_ += count;
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};

// Decoding order: per-byte XOR for the F form, then the CFB stream for the G form, then
// ScrambleLine for both protected forms; LoadProgram sets only the field its form needs.
struct Decoder {
    uint8_t perByteKey = 0;
    bool scrambled = false;
    std::unique_ptr<CfbStream> cipher;

    void Decode(std::string& line) {
        for (char& c : line) c = char(uint8_t(c) ^ perByteKey);
        if (cipher) cipher->Decrypt({reinterpret_cast<uint8_t*>(line.data()), line.size()});
        // Scrambled lines pass through ScrambleLine here and once more before they are stored, so
        // ExamineLine and the end test see the line between those two passes.
        if (scrambled && !line.empty()) pf::ScrambleLine(line);
    }
};

// A fatal result leaves bytesConsumed and line at their defaults.
LoadResult Fatal(int32_t message, std::string caption) {
    LoadResult result;
    result.outcome = LoadResult::Outcome::FatalMessage;
    result.message = message;
    result.caption = std::move(caption);
    return result;
}

// Looks at the decoded line's first bytes: strips a leading 21 and records the
// ERRORPROC and SUBCLASSPROC lines. Returns an error number for a second one.
int32_t ExamineLine(std::string& line, int32_t index, Program& program) {
    // The line is taken by reference, so stripping the lead byte also changes the line that gets
    // stored.
    if (line.empty()) return 0;
    if (uint8_t(line[0]) == pf::kStrippedLeadByte) line.erase(0, 1);
    if (line.empty()) return 0;
    const uint8_t token = uint8_t(line[0]);
    int32_t error = 0;
    if (token == TokenByte(StatementToken::ErrorProcHeader)) {
        // A second header still records its own index and the error is returned; the loader stores
        // that line and then stops.
        if (program.errorProcLine) error = kSecondErrorProc;
        program.errorProcLine = index;
    } else if (token == TokenByte(StatementToken::SubclassProcHeader)) {
        if (program.subclassProcLine) error = kSecondSubclassProc;
        program.subclassProcLine = index;
    }
    return error;
}

}  // namespace

// The header buffer is filled even from a short file, zero-padded, so a caption can be built from
// the bytes present.
LoadResult LoadProgram(std::span<const uint8_t> bytes, Program& program) {
    pf::Header header{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
    if (bytes.size() < header.size()) return Fatal(kNotAProgram, pf::HeaderCaption(header));

    pf::Form form = pf::Form::Plain;
    switch (pf::CheckHeader(header, form)) {
        case pf::HeaderVerdict::NotAProgram: return Fatal(kNotAProgram, pf::HeaderCaption(header));
        case pf::HeaderVerdict::WrongVersion: return Fatal(kWrongVersion, pf::HeaderCaption(header));
        case pf::HeaderVerdict::Accepted: break;
    }

    Decoder decoder;
    // Both F- and G-protected forms are scrambled; only the plain form is not.
    decoder.scrambled = form != pf::Form::Plain;
    if (form == pf::Form::FProtected) decoder.perByteKey = pf::PerByteKey(header);
    if (form == pf::Form::GProtected) decoder.cipher = pf::MakeFileCipher(header);
    program.scrambled = decoder.scrambled;

    RecordReader reader(bytes.subspan(header.size()));
    LoadResult result;
    while (!reader.AtEnd()) {
        // The slot is added before its record is read, so an index always equals the line's
        // position; a failed read then returns with that empty slot still in program.lines.
        const int32_t index = int32_t(program.lines.size());
        program.lines.emplace_back();
        std::span<const uint8_t> length, payload;
        // The length is two bytes, little-endian: 0x10 0x01 gives a 272-byte payload.
        if (!reader.Read(2, length) || !reader.Read(size_t(length[0] | length[1] << 8), payload))
            return Fatal(kDamagedFile, kLineFailureCaption);
        if (payload.size() > pf::kMaxLineLength) return Fatal(kLineTooLong, kLineFailureCaption);

        std::string line(payload.begin(), payload.end());
        decoder.Decode(line);
        const int32_t error = ExamineLine(line, index, program);
        // Tested after the lead byte is stripped and before the line is scrambled again for
        // storage.
        const bool endLine = !line.empty() && uint8_t(line[0]) == TokenByte(StatementToken::EndLine);
        if (decoder.scrambled && !line.empty()) pf::ScrambleLine(line);
        program.lines.back() = std::move(line);
        if (error) {
            result.outcome = LoadResult::Outcome::RaiseError;
            result.message = error;
            result.line = index;
            break;
        }
        // Loading stops at the end line; anything after it is left unread, and bytesConsumed shows
        // where it stopped.
        if (endLine) break;
    }
    // Counts the header as well as every record read, the last one included.
    result.bytesConsumed = header.size() + reader.Position();
    if (decoder.cipher) decoder.cipher->Wipe();
    return result;
}

}  // namespace tandel
