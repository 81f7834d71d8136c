local k, s = 0, 0
while k < 100000 do
  k = k + 1
  local v = k % 5
  if v == 0 then s = s + 1
  elseif v == 1 then s = s + 2
  elseif v == 2 then s = s + 3
  elseif v == 3 then s = s + 4
  else s = s + 5 end
end
os.exit(s % 256)
