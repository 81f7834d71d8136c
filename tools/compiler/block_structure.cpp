// The open blocks of a source (IF, loops, SELECT, procedures) and the jump targets their lines get.
#include "block_structure.h"

namespace tandel::compiler {
namespace {

// Names the kind of block in "X without Y" and "second X in one Y" messages.
std::string_view BlockName(BlockKind kind) {
    switch (kind) {
        case BlockKind::If: return "IF";
        case BlockKind::While: return "WHILE";
        case BlockKind::Repeat: return "REPEAT";
        case BlockKind::Select: return "SELECT";
        case BlockKind::Procedure: return "procedure";
    }
    return "";
}

// Tells the user which keyword would close the block, in messages for unclosed and mismatched
// blocks.
std::string_view ClosingKeywords(BlockKind kind) {
    switch (kind) {
        case BlockKind::If: return "ENDIF";
        case BlockKind::While: return "ENDWHILE or WEND";
        case BlockKind::Repeat: return "UNTIL";
        case BlockKind::Select: return "ENDSELECT";
        case BlockKind::Procedure: return "ENDPROC";
    }
    return "";
}

// Any kind other than If reads as OTHERWISE, the final branch of a SELECT.
std::string_view FinalBranchKeyword(BlockKind kind) { return kind == BlockKind::If ? "ELSE" : "OTHERWISE"; }

}  // namespace

void BlockStructure::Open(BlockKind kind, std::string keyword, int sourceLine, std::optional<size_t> exitRecord) {
    // Blocks form a stack, and the innermost open block is always back().
    OpenBlock& block = blocks_.emplace_back(OpenBlock{kind, std::move(keyword), sourceLine, std::nullopt, {}});
    // afterLine is true, so the opener continues after the closing line: for example, a WHILE
    // whose test fails skips its whole body.
    if (exitRecord) block.toClosingLine.push_back({*exitRecord, true});
}

void BlockStructure::OpenIf(std::string keyword, int sourceLine, size_t record) {
    Open(BlockKind::If, std::move(keyword), sourceLine, std::nullopt);
    // The IF record waits here until the next ELSEIF, ELSE or closing line names its target.
    blocks_.back().nextBranch = record;
}

std::optional<std::string> BlockStructure::Branch(BlockKind kind, std::string_view keyword, int32_t line,
                                                  size_t record) {
    // Mismatch has already checked that the stack is not empty and that the innermost block is of
    // this kind, so back() below is valid.
    if (std::optional<std::string> problem = Mismatch(kind, keyword)) return problem;
    OpenBlock& block = blocks_.back();
    // A branch that follows ELSE or OTHERWISE in the same block is refused.
    if (block.finalBranchSeen) return std::string(keyword) + " after " + std::string(FinalBranchKeyword(kind));
    if (block.nextBranch) SetTarget({*block.nextBranch, false}, line);
    block.nextBranch = record;
    return std::nullopt;
}

std::optional<std::string> BlockStructure::FinalBranch(BlockKind kind, std::string_view keyword, int32_t line,
                                                       size_t record) {
    if (std::optional<std::string> problem = Mismatch(kind, keyword)) return problem;
    OpenBlock& block = blocks_.back();
    if (block.finalBranchSeen) return "second " + std::string(keyword) + " in one " + std::string(BlockName(kind));
    if (block.nextBranch) SetTarget({*block.nextBranch, false}, line);
    // The final branch has no test, so no record waits for a later branch line.
    block.nextBranch.reset();
    // This record jumps to the closing line itself (afterLine false); it runs when the previous
    // branch finishes.
    block.toClosingLine.push_back({record, false});
    block.finalBranchSeen = true;
    return std::nullopt;
}

std::optional<std::string> BlockStructure::Break(size_t record) {
    // Walks from the innermost block outward and stops at a procedure, so a BREAK never leaves its
    // procedure. IF and SELECT blocks passed on the way are skipped.
    for (auto block = blocks_.rbegin(); block != blocks_.rend() && block->kind != BlockKind::Procedure; ++block) {
        if (block->kind == BlockKind::While || block->kind == BlockKind::Repeat) {
            // afterLine is true, so execution continues after the loop's closing line.
            block->toClosingLine.push_back({record, true});
            return std::nullopt;
        }
    }
    return std::string("BREAK outside a loop");
}

std::optional<std::string> BlockStructure::Close(BlockKind kind, std::string_view keyword, int32_t closingLine) {
    if (std::optional<std::string> problem = Mismatch(kind, keyword)) return problem;
    const OpenBlock& block = blocks_.back();
    // A branch still waiting, such as an IF with no ELSE, has its failed test land on the closing
    // line.
    if (block.nextBranch) SetTarget({*block.nextBranch, false}, closingLine);
    // The targets are set while `block` is still valid, because pop_back below destroys it.
    for (const TargetPatch& patch : block.toClosingLine) SetTarget(patch, closingLine);
    blocks_.pop_back();
    return std::nullopt;
}

std::vector<BlockStructure::Unclosed> BlockStructure::UnclosedBlocks() const {
    std::vector<Unclosed> unclosed;
    // Messages come out from the outermost block to the innermost, in the order the blocks were
    // opened.
    for (const OpenBlock& block : blocks_) {
        unclosed.push_back({block.sourceLine, block.keyword + " is never closed (" +
                                                  std::string(ClosingKeywords(block.kind)) + " missing)"});
    }
    return unclosed;
}

std::optional<std::string> BlockStructure::Mismatch(BlockKind kind, std::string_view keyword) const {
    if (blocks_.empty()) return std::string(keyword) + " without " + std::string(BlockName(kind));
    const OpenBlock& block = blocks_.back();
    if (block.kind == kind) return std::nullopt;
    return std::string(keyword) + " inside the " + block.keyword + " of line " + std::to_string(block.sourceLine) +
           " (" + std::string(ClosingKeywords(block.kind)) + " expected first)";
}

void BlockStructure::SetTarget(TargetPatch patch, int32_t line) {
    // The record must carry a target. afterLine stores the program line as it is; otherwise
    // StoredTargetForLine converts the line first.
    records_[patch.record].target->storedValue = patch.afterLine ? line : int32_t(StoredTargetForLine(line));
}

}  // namespace tandel::compiler
