local a = {}
for k = 0, 99999 do a[k] = k % 7 end
local s = 0
for k = 0, 99999 do s = s + a[k] end
os.exit(s % 256)
