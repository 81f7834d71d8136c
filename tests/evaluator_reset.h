// A clean evaluator for a test or a fuzz input: empty variable tables, default settings, and
// errors recorded without a box or an end of the process.
#pragma once

#include "expr/array_tables.h"
#include "expr/expression_plans.h"
#include "expr/expression_settings.h"
#include "expr/operand_facts.h"
#include "expr/operator_stack.h"
#include "expr/result_registers.h"
#include "expr/variable_tables.h"
#include "interp/errors.h"
#include "interp/registers.h"

namespace tandel {

inline void ResetEvaluatorState() {
    gVariables = VariableTables{};
    gArrays = ArrayStores{};
    gExpressionSettings = ExpressionSettings{};
    gOperators.operatorTop = gOperators.operatorFloor = 0;
    gResult = ResultRegisters{};
    gInterpreter.currentToken = 0;
    gErrors.pendingNumber = 0;
    gErrors.pendingText.clear();
    gErrors.errorLevel = -2;  // record problems only: no box, no end of the process
    // What was learnt about places holds for one line table; a test may make another at the
    // same addresses.
    gOperandFacts.Forget();
    ForgetExpressionPlans();
}

}  // namespace tandel
