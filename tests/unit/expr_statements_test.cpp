// The operand statements of the interpreter: raising an error, ERRORLEVEL and FASTMODE,
// the log-file line and END without a value.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "expr_fixture.h"
#include "interp/statement_dispatch.h"

namespace tandel {
namespace {

// Calls statement handlers straight from the dispatch table. TearDown clears fast mode, the stop
// flag and the log path, because they are global and would carry into later tests.
class OperandStatements : public ExprTest {
protected:
    void TearDown() override {
        gInterpreter.fastMode = false;
        gInterpreter.stop = false;
        gErrors.logFile.clear();
    }

    // The line rest is set first because the handler reads its operands from there, using the
    // fixture's parameter stack.
    void Run(StatementToken token, std::string_view rest) {
        SetLineRest(rest);
        Statements()[TokenByte(token)](context_);
    }
};

TEST_F(OperandStatements, RaiseErrorTakesANumberAndAText) {
    Run(StatementToken::RaiseError, "7+1,\"boom\")");
    EXPECT_EQ(gErrors.pendingNumber, 8);
    EXPECT_EQ(gErrors.pendingText, "boom");
}

// -2 turns fast mode on and -1 turns it off, and in both cases the value is kept as the error
// level.
TEST_F(OperandStatements, MinusTwoSwitchesFastModeOnAndKeepsTheErrorLevel) {
    Run(StatementToken::ErrorLevel, "-2");
    EXPECT_TRUE(gInterpreter.fastMode);
    EXPECT_EQ(gErrors.errorLevel, -2);
    Run(StatementToken::ErrorLevel, "-1");
    EXPECT_FALSE(gInterpreter.fastMode);
    EXPECT_EQ(gErrors.errorLevel, -1);
}

// With no log file the operand is never read, so the rest stays as given and no error is raised.
TEST_F(OperandStatements, TheLogLineIsNotEvaluatedWithoutALogFile) {
    Run(StatementToken::LogLine, "Q%");
    EXPECT_EQ(gErrors.pendingNumber, 0);
    EXPECT_EQ(LineRest(), "Q%");
}

TEST_F(OperandStatements, TheLogLineIsAppendedAsItIs) {
    gErrors.logFile = ::testing::TempDir() + "expr_log_line.txt";
    std::remove(gErrors.logFile.c_str());
    Run(StatementToken::LogLine, "\"a\\tb\"");
    Run(StatementToken::LogLine, "\"c\"");
    // Read in binary so the CR LF line ends and the tab decoded from the string's \t escape show
    // exactly as written.
    std::ifstream log(gErrors.logFile, std::ios::binary);
    std::stringstream content;
    content << log.rdbuf();
    EXPECT_EQ(content.str(), "a\tb\r\nc\r\n");
}

TEST_F(OperandStatements, EndWithoutAValueOnlyStopsTheLoops) {
    gInterpreter.exitCode = 5;
    Run(StatementToken::End, " ");
    EXPECT_TRUE(gInterpreter.stop);
    EXPECT_EQ(gInterpreter.exitCode, 0);
}

}  // namespace
}  // namespace tandel
