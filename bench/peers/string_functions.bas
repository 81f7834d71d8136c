sub replace$(s$, a$, b$)
  local r$, p
  r$ = ""
  p = instr(s$, a$)
  while p > 0
    r$ = r$ + left$(s$, p - 1) + b$
    s$ = mid$(s$, p + len(a$))
    p = instr(s$, a$)
  wend
  return r$ + s$
end sub
dim f$(3)
k = 0 : sum = 0
while k < 20000
  k = k + 1
  r$ = "rec" + str$(k) + ";city" + str$(mod(k, 7)) + ";" + str$(mod(k * 3, 1000))
  n = split(r$, f$(), ";")
  sum = sum + len(f$(1)) + len(f$(3)) + instr(f$(2), "ty") + len(replace$(r$, "c", "CC")) + instr(upper$(r$), "Y")
wend
exit mod(sum, 256)
