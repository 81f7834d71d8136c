total = 0
sub addup(a, b)
  total = total + a - b
end sub
for k = 0 to 49999
  addup(k, 3)
next k
exit mod(total, 256)
