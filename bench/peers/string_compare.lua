local a, b, k, n = "apple", "apricot", 0, 0
while k < 100000 do
  k = k + 1
  if a < b then n = n + 1 end
  if a == "apple" then n = n + 1 end
end
os.exit(n % 256)
