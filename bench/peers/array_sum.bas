dim a(99999)
for k = 0 to 99999
  a(k) = mod(k, 7)
next k
s = 0
for k = 0 to 99999
  s = s + a(k)
next k
exit mod(s, 256)
