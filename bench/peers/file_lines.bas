sum = 0
open #1, "bench_lines.txt", "w"
for k = 1 to 20000
  print #1 str$(k) + chr$(13)
next k
close #1
open #1, "bench_lines.txt", "r"
while not eof(1)
  line input #1 a$
  sum = mod(sum + val(a$), 251)
wend
close #1
open #1, "bench_bytes.bin", "wb"
for k = 0 to 19999
  poke #1, mod(k, 256)
next k
close #1
open #1, "bench_bytes.bin", "rb"
while not eof(1)
  sum = mod(sum + peek(#1), 251)
wend
close #1
system("rm -f bench_lines.txt bench_bytes.bin")
exit sum
