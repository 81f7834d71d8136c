total = 0
sub addup(a, b)
  local d
  d = a - b
  total = total + d
end sub
for k = 0 to 49999
  addup(k, 3)
next k
exit mod(total, 256)
