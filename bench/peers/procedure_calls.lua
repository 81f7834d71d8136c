local total = 0
local function addup(a, b) total = total + a - b end
for k = 0, 49999 do addup(k, 3) end
os.exit(total % 256)
