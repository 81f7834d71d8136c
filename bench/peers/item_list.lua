local l, k = {}, 0
while k < 100000 do
  k = k + 1
  l[#l + 1] = "ab"
end
local t
k = 0
while k < 100000 do
  t = l[k + 1]
  k = k + 1
end
os.exit(#l - 100000)
