#!/usr/bin/env python3
# Writes src/startup/blowfish_tables.inc: the initial Blowfish words are the
# fractional hex digits of pi, computed here with Machin's formula.
import pathlib

def arctan_inv(x, one):
    total = term = one // x
    x2 = x*x; n = 1; sign = -1
    while term:
        term //= x2
        total += sign * (term // (2*n+1))
        sign = -sign; n += 1
    return total
words = 18 + 1024
bits = words*32 + 64
one = 1 << bits
pi = 4*(4*arctan_inv(5, one) - arctan_inv(239, one))
frac = pi - (3 << bits)
frac >>= 64
vals = [(frac >> (32*(words-1-i))) & 0xffffffff for i in range(words)]
def emit(name, arr, f):
    f.write(f"{name} = {{\n")
    for i in range(0, len(arr), 6):
        f.write("    " + ", ".join(f"0x{v:08X}" for v in arr[i:i+6]) + ",\n")
    f.write("}")
out = pathlib.Path(__file__).resolve().parent.parent / "src/startup/blowfish_tables.inc"
with open(out, "w") as f:
    f.write("// Blowfish's published initial values: the fractional hex digits of pi,\n// 18 P-array words followed by the four S-boxes.\n\n")
    emit("constexpr std::array<uint32_t, 18> kInitialPArray", vals[:18], f); f.write(";\n\n")
    f.write("constexpr std::array<std::array<uint32_t, 256>, 4> kInitialSBoxes = {{\n")
    for b in range(4):
        arr = vals[18+256*b:18+256*(b+1)]
        f.write("  {{\n")
        for i in range(0, 256, 6):
            f.write("    " + ", ".join(f"0x{v:08X}" for v in arr[i:i+6]) + ",\n")
        f.write("  }},\n")
    f.write("}};\n")
