local sum = 0
local f = assert(io.open("bench_lines.txt", "wb"))
for k = 1, 20000 do f:write(k, "\r\n") end
f:close()
for line in io.lines("bench_lines.txt") do sum = (sum + tonumber(line)) % 251 end
f = assert(io.open("bench_bytes.bin", "w+b"))
for k = 0, 19999 do f:write(string.char(k % 256)) end
f:seek("set", 0)
while true do
  local c = f:read(1)
  if not c then break end
  sum = (sum + c:byte()) % 251
end
f:close()
os.remove("bench_lines.txt")
os.remove("bench_bytes.bin")
os.exit(sum)
