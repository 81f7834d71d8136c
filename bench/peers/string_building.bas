t$ = "" : k = 0
while k < 20000
  k = k + 1
  t$ = t$ + "ab"
wend
exit 0
