# Sourced by the test and run scripts: which Wine to use and how to call it.
# Expects TANDEL_BUILD_DIR (the CMake build directory, which holds the private prefix).
: "${TANDEL_BUILD_DIR:?}"
export WINE=/usr/bin/wine
export WINESERVER=/usr/bin/wineserver
export WINEARCH=win32
export WINEPREFIX="$TANDEL_BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export LANG=en_US.UTF-8
