a$ = "apple" : b$ = "apricot" : k = 0 : n = 0
while k < 100000
  k = k + 1
  if a$ < b$ n = n + 1
  if a$ = "apple" n = n + 1
wend
exit mod(n, 256)
