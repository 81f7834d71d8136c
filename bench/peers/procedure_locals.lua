local total = 0
local function addup(a, b)
  local d = a - b
  total = total + d
end
for k = 0, 49999 do addup(k, 3) end
os.exit(total % 256)
