// A clean evaluator for each test: empty variable tables, default settings, silent errors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../evaluator_reset.h"
#include "expr/evaluator.h"
#include "expr/expression_settings.h"
#include "expr/operator_stack.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/par_stack.h"
#include "interp/registers.h"

namespace tandel {

class ExprTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEvaluatorState(); }

    // Evaluates `text` as the line rest; the text stays alive in the fixture while viewed.
    bool Evaluate(std::string_view text, char delimiter = kToLineEnd, EvalMode mode = EvalMode::AnyType) {
        SetLineRest(text);
        return EvaluateExpression(context_, delimiter, mode);
    }

    void SetLineRest(std::string_view text) {
        line_ = std::string(text);  // a move: GCC 12 warns falsely on assigning a view in place
        gInterpreter.lineRest = line_;
    }

    std::string_view LineRest() const { return gInterpreter.lineRest; }

    TParStack context_;

private:
    std::string line_;
};

}  // namespace tandel
