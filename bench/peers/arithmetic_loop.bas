i = 0 : s = 0 : f = 0
while i < 200000
  i = i + 1
  s = s + mod(i, 7)
  f = f * 0.5 + 1.25
wend
exit mod(s, 256)
