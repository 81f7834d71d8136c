#!/bin/sh
# Runs a Windows test program with the Wine the test session chose (scripts/wine-session.sh).
exec "${WINE:?run the tests through scripts/test.sh, which sets up Wine}" "$@"
