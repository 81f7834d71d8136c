local t, k = "", 0
while k < 20000 do
  k = k + 1
  t = t .. "ab"
end
os.exit(0)
