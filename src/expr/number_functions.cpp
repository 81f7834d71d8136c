// The number and bit functions: arithmetic, rounding, ranges, random numbers, bits, words,
// single-precision bits and colour components.
#include "expr/number_functions.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "expr/conversions.h"
#include "expr/function_arguments.h"
#include "expr/integer_arguments.h"
#include "expr/random_numbers.h"
#include "expr/result_registers.h"
#include "expr/runtime_settings.h"
#include "gui/function_results.h"

namespace tandel {
namespace {

// Error code given to FailEvaluation when a result is not a finite number.
constexpr int32_t kInvalidValue = 200;
constexpr double kPi = 3.141592653589793;

// Infinite and undefined results (Ln 0, Sqrt -1, Exp 1000) are refused: their integer form
// would be meaningless.
void GiveFinite(bool& handled, double value) {
    // NaN and both infinities stop here, and handled is left as it was, so no result is reported
    // for the call.
    if (!std::isfinite(value)) return void(FailEvaluation(kInvalidValue));
    GiveFloatResult(value);
    handled = true;
}

// Each computation becomes its own instantiation, so the binding table gets a separate plain
// function per token and no entry needs state of its own.
template <double (*Compute)(double)>
void UnaryFunction(const TParStack& context, bool& handled) {
    double x = 0.0;
    // A failed argument read returns before handled is set, the same way every handler in this
    // file does.
    if (!ReadNumber(context, x)) return;
    GiveFinite(handled, Compute(x));
}

double Absolute(double x) { return std::fabs(x); }
double Cosine(double x) { return std::cos(x); }
double Sine(double x) { return std::sin(x); }
double ArcTangent(double x) { return std::atan(x); }
double Exponential(double x) { return std::exp(x); }
double Square(double x) { return x * x; }
double SquareRoot(double x) { return std::sqrt(x); }
// A negative argument gives NaN, which GiveFinite refuses; log of 0 is minus infinity and is
// refused the same way.
double NaturalLog(double x) { return x < 0 ? NAN : std::log(x); }
// Base 10 is reached by dividing natural logs, so the quotient carries the rounding of both logs.
double DecimalLog(double x) { return x < 0 ? NAN : std::log(x) / std::log(10.0); }
// Only an exactly zero cosine is turned into NaN; any other quotient, however large, goes on to
// GiveFinite.
double Tangent(double x) { return std::cos(x) == 0 ? NAN : std::sin(x) / std::cos(x); }
double Cotangent(double x) { return std::sin(x) == 0 ? NAN : std::cos(x) / std::sin(x); }

void FuncPi(const TParStack&, bool& handled) { GiveFinite(handled, kPi); }

// Token 172: the truncated integer as a long integer.
void FuncInt(const TParStack& context, bool& handled) {
    double x = 0.0;
    if (!ReadNumber(context, x)) return;
    GiveLongResult(IntegerOfDouble(x));
    handled = true;
}

// Token 99: halves away from zero.
void FuncRound(const TParStack& context, bool& handled) {
    double x = 0.0;
    int32_t decimals = 0;
    if (!ReadNumber(context, x) || !ReadInteger(context, decimals)) return;
    // Negative decimals give a scale below 1, so rounding happens to the left of the point.
    const double scale = std::pow(10.0, decimals);
    double rounded = x;
    // Adding or subtracting a half before truncating moves ties away from zero: 2.5 gives
    // trunc(3.0) = 3 and -2.5 gives trunc(-3.0) = -3; zero keeps rounded = x.
    if (x > 0) rounded = std::trunc(x * scale + 0.5) / scale;
    if (x < 0) rounded = std::trunc(x * scale - 0.5) / scale;
    GiveFinite(handled, rounded);
}

// Token 72: equal after rounding to n decimals, ties to even.
void FuncEqualAt(const TParStack& context, bool& handled) {
    double a = 0.0;
    double b = 0.0;
    int32_t decimals = 0;
    if (!ReadNumber(context, a) || !ReadNumber(context, b) || !ReadInteger(context, decimals)) return;
    const double scale = std::pow(10.0, decimals);
    // In the default rounding mode nearbyint sends halves to the even neighbour: with 0 decimals
    // 1.5 and 2.5 both become 2, so the result is 1.
    GiveIntegerResult(std::nearbyint(a * scale) == std::nearbyint(b * scale) ? 1 : 0);
    handled = true;
}

// Token 143.
void FuncClamp(const TParStack& context, bool& handled) {
    double x = 0.0;
    double low = 0.0;
    double high = 0.0;
    if (!ReadNumber(context, x) || !ReadNumber(context, low) || !ReadNumber(context, high)) return;
    // Low is tested before high, so when low > high a value below low still gives low.
    GiveFinite(handled, x < low ? low : (x > high ? high : x));
}

// Token 144: up to three value, lower, upper triples.
void FuncInRange(const TParStack& context, bool& handled) {
    bool inside = true;
    // The first triple is always read; the second and third only when ArgumentFollows reports more
    // arguments.
    for (int triple = 0; triple < 3 && (triple == 0 || ArgumentFollows()); ++triple) {
        double x = 0.0;
        double low = 0.0;
        double high = 0.0;
        if (!ReadNumber(context, x) || !ReadNumber(context, low) || !ReadNumber(context, high)) return;
        // Reading goes on after a triple fails, so every given argument is consumed; the result is
        // 1 only when all triples hold.
        inside = inside && x >= low && x <= high;
    }
    GiveIntegerResult(inside ? 1 : 0);
    handled = true;
}

// Token 173: with n a long integer 0 <= r < n, without one a float 0 <= r < 1.
void FuncRandom(const TParStack& context, bool& handled) {
    const bool bounded = ArgumentFollows();
    int32_t n = 0;
    if (bounded && !ReadInteger(context, n)) return;
    // The seed advances on every call and is stored back in gSettings.randSeed, so successive
    // calls continue one sequence and Randomize restarts it.
    const uint32_t seed = NextSeed(uint32_t(gSettings.randSeed));
    gSettings.randSeed = int32_t(seed);
    if (bounded) {
        GiveLongResult(int32_t(ScaledSeed(seed, uint32_t(n))));
    } else {
        GiveFloatResult(SeedFraction(seed));
    }
    handled = true;
}

// Statement 188: a seed nobody can predict.
void StmtRandomize(TParStack&) {
    LARGE_INTEGER counter;
    // The low 32 bits of the performance counter; when QueryPerformanceCounter fails, the tick
    // count is used instead.
    gSettings.randSeed = QueryPerformanceCounter(&counter) ? int32_t(counter.LowPart) : int32_t(GetTickCount());
}

// Token 162.
void FuncNot(const TParStack& context, bool& handled) {
    int32_t value = 0;
    if (!ReadInteger(context, value)) return;
    // Any nonzero value gives 0 and zero gives 1: Not 5 is 0, Not 0 is 1.
    GiveLongResult(value == 0 ? 1 : 0);
    handled = true;
}

// Token 69: the integer is the result, the float its value.
void FuncXor(const TParStack& context, bool& handled) {
    int32_t a = 0;
    int32_t b = 0;
    if (!ReadInteger(context, a) || !ReadInteger(context, b)) return;
    // Computed on the two integers and handed out as a float: 6 Xor 3 gives 5.0.
    GiveFloatResult(double(a ^ b));
    handled = true;
}

// Only the low five bits of the bit number count: bit 33 selects bit 1 and -1 selects bit 31.
uint32_t BitMask(int32_t bit) { return 1u << (uint32_t(bit) & 31u); }

void FuncTestBit(const TParStack& context, bool& handled) {
    int32_t value = 0;
    int32_t bit = 0;
    if (!ReadIntegers(context, {&value, &bit}, ')')) return;
    GiveIntegerResult((uint32_t(value) & BitMask(bit)) ? 1 : 0);
    handled = true;
}

void FuncSetBit(const TParStack& context, bool& handled) {
    int32_t value = 0;
    int32_t bit = 0;
    int32_t set = 0;
    if (!ReadIntegers(context, {&value, &bit, &set}, ')')) return;
    const uint32_t mask = BitMask(bit);
    // A positive third argument sets the bit, zero or a negative one clears it: value 5, bit 0,
    // set 0 gives 4.
    GiveIntegerResult(int32_t(set > 0 ? uint32_t(value) | mask : uint32_t(value) & ~mask));
    handled = true;
}

void FuncHiWord(const TParStack& context, bool& handled) {
    int32_t value = 0;
    if (!ReadInteger(context, value)) return;
    // The shift works on the unsigned form, so -1 gives 65535 and not -1.
    GiveIntegerResult(int32_t(uint32_t(value) >> 16));
    handled = true;
}

void FuncLoWord(const TParStack& context, bool& handled) {
    int32_t value = 0;
    if (!ReadInteger(context, value)) return;
    // 0x12345678 gives 0x5678.
    GiveIntegerResult(int32_t(uint32_t(value) & 0xFFFFu));
    handled = true;
}

void FuncMakeLong(const TParStack& context, bool& handled) {
    int32_t low = 0;
    int32_t high = 0;
    if (!ReadIntegers(context, {&low, &high}, ')')) return;
    // The low word is masked to 16 bits before the high word is joined: high 1 and low -1 give
    // 0x1FFFF = 131071.
    GiveIntegerResult(int32_t((uint32_t(high) << 16) | (uint32_t(low) & 0xFFFFu)));
    handled = true;
}

// Token 21: the bits of a single, as DLLs and file formats hand them over.
void FuncFromSingle(const TParStack& context, bool& handled) {
    int32_t bits = 0;
    if (!ReadInteger(context, bits)) return;
    // The 32 bits are reinterpreted as a float, not converted as a number, and then widened to
    // double.
    GiveFloatResult(double(std::bit_cast<float>(bits)));
    handled = true;
}

void FuncToSingle(const TParStack& context, bool& handled) {
    double x = 0.0;
    if (!ReadNumber(context, x)) return;
    // The double is narrowed to float first, so digits beyond single precision are lost before the
    // bits are taken.
    GiveIntegerResult(std::bit_cast<int32_t>(float(x)));
    handled = true;
}

// Token 174: each channel is limited to its largest value, 255 or, for 15-bit colours, 31.
void FuncRGB(const TParStack& context, bool& handled) {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    if (!ReadIntegers(context, {&red, &green, &blue}, ')')) return;
    // True colour uses 8-bit channels at shifts 0, 8 and 16; otherwise 5-bit channels sit at
    // shifts 0, 5 and 10.
    const int32_t top = gSettings.trueColor ? 255 : 31;
    const int32_t shift = gSettings.trueColor ? 8 : 5;
    // True colour (0, 0, 255) gives 255 << 16 = 16711680; in 15-bit mode (31, 31, 31) gives 31 +
    // 992 + 31744 = 32767.
    GiveIntegerResult(std::min(red, top) + (std::min(green, top) << shift) + (std::min(blue, top) << (2 * shift)));
    handled = true;
}

// 15-bit colours keep the formulas programs were written against, odd as they are.
int32_t RedOf(int32_t c) {
    if (gSettings.trueColor) return c & 0xFF;
    // In 15-bit mode the value is taken mod 32 and lowered by one when above 1: 31 gives 30.
    const int32_t red = c % 32;
    return red > 1 ? red - 1 : red;
}
// In 15-bit mode the colour is divided by 1024: 32767 gives 31.
int32_t GreenOf(int32_t c) { return gSettings.trueColor ? (c >> 8) & 0xFF : c / 1024; }
int32_t BlueOf(int32_t c) {
    if (gSettings.trueColor) return (c >> 16) & 0xFF;
    const int32_t rest = c % 1024;
    // 32767 % 1024 = 1023 and 1023 / 32 = 31; because 1023 >= 64, the result is 30.
    return rest >= 64 ? rest / 32 - 1 : rest / 32;
}

// The same pattern as UnaryFunction, for the integer colour components.
template <int32_t (*Component)(int32_t)>
void ColourComponent(const TParStack& context, bool& handled) {
    int32_t colour = 0;
    if (!ReadInteger(context, colour)) return;
    GiveIntegerResult(Component(colour));
    handled = true;
}

// Pairs each function token with its handler; NumberFunctionBindings hands the table out as a
// span.
constexpr FunctionBinding kBindings[] = {
    {FunctionToken::Abs, UnaryFunction<Absolute>},
    {FunctionToken::Cos, UnaryFunction<Cosine>},
    {FunctionToken::Sin, UnaryFunction<Sine>},
    {FunctionToken::Tan, UnaryFunction<Tangent>},
    {FunctionToken::Cot, UnaryFunction<Cotangent>},
    {FunctionToken::ArcTan, UnaryFunction<ArcTangent>},
    {FunctionToken::Exp, UnaryFunction<Exponential>},
    {FunctionToken::Ln, UnaryFunction<NaturalLog>},
    {FunctionToken::Log10, UnaryFunction<DecimalLog>},
    {FunctionToken::Sqr, UnaryFunction<Square>},
    {FunctionToken::Sqrt, UnaryFunction<SquareRoot>},
    {FunctionToken::Pi, FuncPi},
    {FunctionToken::Int, FuncInt},
    {FunctionToken::Round, FuncRound},
    {FunctionToken::EqualAt, FuncEqualAt},
    {FunctionToken::Clamp, FuncClamp},
    {FunctionToken::InRange, FuncInRange},
    {FunctionToken::Random, FuncRandom},
    {FunctionToken::Not, FuncNot},
    {FunctionToken::Xor, FuncXor},
    {FunctionToken::TestBit, FuncTestBit},
    {FunctionToken::SetBit, FuncSetBit},
    {FunctionToken::HiWord, FuncHiWord},
    {FunctionToken::LoWord, FuncLoWord},
    {FunctionToken::MakeLong, FuncMakeLong},
    {FunctionToken::FromSingle, FuncFromSingle},
    {FunctionToken::ToSingle, FuncToSingle},
    {FunctionToken::ColourOfChannels, FuncRGB},
    {FunctionToken::GetRed, ColourComponent<RedOf>},
    {FunctionToken::GetGreen, ColourComponent<GreenOf>},
    {FunctionToken::GetBlue, ColourComponent<BlueOf>},
};

// Randomize is the only statement this file binds.
constexpr StatementBinding kStatementBindings[] = {
    {StatementToken::Randomize, StmtRandomize},
};

}  // namespace

std::span<const FunctionBinding> NumberFunctionBindings() { return kBindings; }
std::span<const StatementBinding> NumberStatementBindings() { return kStatementBindings; }

}  // namespace tandel
