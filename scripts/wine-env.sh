# Sourced by the build and test scripts: which Wine to use and how to call it.
# Expects TANDEL_BUILD_DIR (the CMake build directory, which holds the private prefix).
: "${TANDEL_BUILD_DIR:?}"
tandel_wow64_wine="${TANDEL_WINE_PREFIX:-/opt/tandel-wine}/bin/wine"
if [ -x "$tandel_wow64_wine" ]; then
    export WINE="$tandel_wow64_wine"
    export WINESERVER="${TANDEL_WINE_PREFIX:-/opt/tandel-wine}/bin/wineserver"
    export WINEARCH=win64
else
    export WINE=/usr/bin/wine
    export WINESERVER=/usr/bin/wineserver
    export WINEARCH=win32
fi
export WINEPREFIX="$TANDEL_BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export LANG=en_US.UTF-8
unset tandel_wow64_wine
