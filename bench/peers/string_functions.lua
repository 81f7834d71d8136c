local function split(s, sep)
  local parts, from = {}, 1
  while true do
    local at = string.find(s, sep, from, true)
    if not at then
      parts[#parts + 1] = string.sub(s, from)
      return parts
    end
    parts[#parts + 1] = string.sub(s, from, at - 1)
    from = at + #sep
  end
end
local k, sum = 0, 0
while k < 20000 do
  k = k + 1
  local r = "rec" .. k .. ";city" .. (k % 7) .. ";" .. (k * 3 % 1000)
  local f = split(r, ";")
  local replaced = string.gsub(r, "c", "CC")
  sum = sum + #f[1] + #f[3] + string.find(f[2], "ty", 1, true) + #replaced + string.find(string.upper(r), "Y", 1, true)
end
os.exit(sum % 256)
