// SOUND and PLAYWAVE: a tone of a given pitch and a wave file through the system's sound.
#include "devices/beep_and_wave_statements.h"

#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "devices/chord_values.h"
#include "expr/evaluator.h"
#include "expr/integer_arguments.h"
#include "expr/result_registers.h"

namespace tandel {
namespace {

// Asynchronous, no default sound, looping, not interrupting: the flags a program may choose.
// The others would make the name a resource or memory address, which a program cannot give.
constexpr UINT kPlayWaveFlags = SND_ASYNC | SND_NODEFAULT | SND_LOOP | SND_NOSTOP;

// Token 227: frequency in Hz, duration in units of 2.6316 ms.
void StmtBeepTone(TParStack& context) {
    int32_t frequency = 0, units = 0;
    if (ReadIntegers(context, {&frequency, &units}, kToLineEnd)) Beep(DWORD(frequency), DWORD(BeepMilliseconds(units)));
}

// Token 156: file name [, flags].
void StmtPlayWave(TParStack& context) {
    const bool withFlags = AnotherArgumentFollows();
    EvaluateExpression(context, withFlags ? ',' : kToLineEnd, EvalMode::FileName);
    if (gResult.failed) return;
    const std::string file = gResult.Text();
    int32_t flags = 0;
    if (withFlags && !ReadIntegers(context, {&flags}, kToLineEnd)) return;
    sndPlaySoundA(file.c_str(), UINT(flags) & kPlayWaveFlags);
}

constexpr StatementBinding kBindings[] = {
    {StatementToken::BeepTone, StmtBeepTone},
    {StatementToken::PlayWave, StmtPlayWave},
};

}  // namespace

std::span<const StatementBinding> BeepAndWaveStatementBindings() { return kBindings; }

}  // namespace tandel
