local i, s, f = 0, 0, 0.0
while i < 200000 do
  i = i + 1
  s = s + i % 7
  f = f * 0.5 + 1.25
end
os.exit(s % 256)
