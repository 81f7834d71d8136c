sub fib(n)
  if n < 2 return n
  return fib(n - 1) + fib(n - 2)
end sub
exit mod(fib(24), 256)
