k = 0 : s = 0
while k < 100000
  k = k + 1
  switch mod(k, 5)
  case 0: s = s + 1 : break
  case 1: s = s + 2 : break
  case 2: s = s + 3 : break
  case 3: s = s + 4 : break
  default: s = s + 5
  end switch
wend
exit mod(s, 256)
