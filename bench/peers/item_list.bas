dim l$(100000)
k = 0 : n = 0
while k < 100000
  k = k + 1
  n = n + 1
  l$(n) = "ab"
wend
k = 0
while k < 100000
  k = k + 1
  t$ = l$(k)
wend
exit n - 100000
