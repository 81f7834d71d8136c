// The open blocks of a source (IF, loops, SELECT, procedures) and the jump targets their lines get.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "program_model.h"

namespace tandel::compiler {

enum class BlockKind { If, While, Repeat, Select, Procedure };

// Each line of a block is added as a record first; the structure then fills in the targets
// of the block's records as the lines they name appear. Operations that find the block
// structure broken return the message to report.
class BlockStructure {
public:
    explicit BlockStructure(std::vector<Record>& records) : records_(records) {}

    // `exitRecord`: the opener's record when its target is the block's closing line
    // (WHILE and the procedure headers: execution continues after it).
    void Open(BlockKind kind, std::string keyword, int sourceLine, std::optional<size_t> exitRecord);
    // IF and IFNOT: their target is the next ELSEIF, ELSE or ENDIF line.
    void OpenIf(std::string keyword, int sourceLine, size_t record);

    // ELSEIF, CASE on program line `line`: the pending branch now names this line, and this
    // record's target names the next branch.
    std::optional<std::string> Branch(BlockKind kind, std::string_view keyword, int32_t line, size_t record);
    // ELSE, OTHERWISE: as Branch, but this record's target names the closing line.
    std::optional<std::string> FinalBranch(BlockKind kind, std::string_view keyword, int32_t line, size_t record);
    // BREAK: the record's target is the closing line of the innermost loop of the procedure.
    std::optional<std::string> Break(size_t record);
    std::optional<std::string> Close(BlockKind kind, std::string_view keyword, int32_t closingLine);

    bool InsideBlock() const { return !blocks_.empty(); }

    struct Unclosed {
        int sourceLine;
        std::string message;
    };
    std::vector<Unclosed> UnclosedBlocks() const;

private:
    struct TargetPatch {
        size_t record;
        bool afterLine;  // continue after the named line instead of running it
    };
    struct OpenBlock {
        BlockKind kind;
        std::string keyword;
        int sourceLine;
        std::optional<size_t> nextBranch;  // IF, ELSEIF, CASE record waiting for the next branch line
        std::vector<TargetPatch> toClosingLine;
        bool finalBranchSeen = false;
    };

    std::optional<std::string> Mismatch(BlockKind kind, std::string_view keyword) const;
    void SetTarget(TargetPatch patch, int32_t line);

    std::vector<Record>& records_;
    std::vector<OpenBlock> blocks_;
};

}  // namespace tandel::compiler
