local a, c = 0, 0
while a < 400 do
  a = a + 1
  local b = 0
  while b < 400 do
    b = b + 1
    c = c + 1
  end
end
os.exit(c % 256)
