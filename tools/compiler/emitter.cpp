// Writes the program file: the header of the chosen form, then the records with their
// jump targets resolved and their lines protected.
#include "emitter.h"

#include <algorithm>

#include "form_encoder.h"
#include "keywords.h"

namespace tandel::compiler {
namespace {

namespace pf = program_file;

void AppendLittleEndian(std::string& bytes, uint32_t value, size_t size) {
    // Low byte first: 0x1234 with size 2 gives bytes 34 12.
    for (size_t i = 0; i < size; ++i) bytes += char(value >> (8 * i));
}

void AppendRecord(std::vector<uint8_t>& file, const std::string& payload) {
    std::string length;
    // Each record is a two-byte little-endian length followed by its payload.
    AppendLittleEndian(length, uint32_t(payload.size()), 2);
    file.insert(file.end(), length.begin(), length.end());
    file.insert(file.end(), payload.begin(), payload.end());
}

pf::Header PatchedHeader(const ParsedProgram& program, const FileSettings& settings) {
    pf::Header header = MakeHeader(settings.form, settings.seed);
    for (const HeaderPatch& patch : program.headerPatches) {
        // Patches overwrite the generated header bytes in list order, so a later patch wins where
        // two overlap.
        std::copy(patch.bytes.begin(), patch.bytes.end(), header.begin() + patch.offset);
    }
    return header;
}

class Emitter {
public:
    Emitter(const ParsedProgram& program, Diagnostics& diagnostics) : program_(program), diagnostics_(diagnostics) {}

    std::vector<uint8_t> Emit(const FileSettings& settings) {
        // Lines are protected with the keys of the patched header, so a patched file
        // the loader still accepts loads to the written lines.
        const pf::Header header = PatchedHeader(program_, settings);
        LineEncoder encoder(header, settings.form);
        std::vector<uint8_t> file(header.begin(), header.end());
        for (const Record& record : program_.records) {
            switch (record.kind) {
                // The target is resolved before encoding, so the encoding covers it, and the
                // length prefix counts the encoded bytes.
                case Record::Kind::Line: AppendRecord(file, encoder.Encode(ResolvedLine(record))); break;
                case Record::Kind::Stored:
                    // Stored bytes are written as given. The encoder decrypts a copy and discards
                    // it, so only its cipher's own state can change.
                    encoder.FollowStored(record.bytes);
                    AppendRecord(file, record.bytes);
                    break;
                // Raw bytes get no length prefix and no encoding.
                case Record::Kind::RawBytes: file.insert(file.end(), record.bytes.begin(), record.bytes.end()); break;
            }
        }
        // Truncation runs last, after the header and every record are written.
        Truncate(file);
        return file;
    }

private:
    std::string ResolvedLine(const Record& record) {
        if (!record.target) return record.bytes;
        // The four-byte target goes after the first byte: bytes 10 41 42 with a target of 7 become
        // 10 07 00 00 00 41 42.
        std::string line = record.bytes.substr(0, 1);
        AppendLittleEndian(line, uint32_t(StoredTarget(*record.target, record.sourceLine)), 4);
        return line + record.bytes.substr(1);
    }

    int32_t StoredTarget(const JumpTarget& target, int sourceLine) {
        // An empty label means the block structure has already set storedValue.
        if (target.label.empty()) return target.storedValue;
        // Labels are looked up by their upper-cased name, so the map must be keyed in upper case.
        const auto found = program_.labels.find(UpperCaseAscii(target.label));
        if (found == program_.labels.end()) {
            Report(diagnostics_, sourceLine, "label '" + target.label + "' is not defined");
            // A missing label is reported and written as 0, so emitting goes on and later errors
            // are still found.
            return 0;
        }
        return int32_t(StoredTargetForLine(found->second.programLine));
    }

    void Truncate(std::vector<uint8_t>& file) {
        const std::optional<ParsedProgram::Truncation>& truncation = program_.truncation;
        if (!truncation) return;
        // Truncation can only shrink the file; a size beyond its end is reported and the file is
        // left whole.
        if (truncation->size > file.size()) {
            Report(diagnostics_, truncation->sourceLine,
                   "cannot truncate to " + std::to_string(truncation->size) + " bytes: the file has only " +
                       std::to_string(file.size()));
            return;
        }
        file.resize(truncation->size);
    }

    const ParsedProgram& program_;
    Diagnostics& diagnostics_;
};

}  // namespace

std::vector<uint8_t> EmitProgramFile(const ParsedProgram& program, const FileSettings& settings,
                                     Diagnostics& diagnostics) {
    return Emitter(program, diagnostics).Emit(settings);
}

}  // namespace tandel::compiler
