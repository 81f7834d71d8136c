a = 0 : c = 0
while a < 400
  a = a + 1
  b = 0
  while b < 400
    b = b + 1
    c = c + 1
  wend
wend
exit mod(c, 256)
