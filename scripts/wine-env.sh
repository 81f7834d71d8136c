# Sourced by the test and run scripts: which Wine to use and how to call it.
# Expects TANDEL_BUILD_DIR (the CMake build directory, which holds the private prefixes).
#
# A test run has several Wine slots, each with its own prefix, wineserver and display, so that
# cases run side by side without sharing a debug-output reader or the foreground window.
# ctest hands each end-to-end case its slot (tests/CMakeLists.txt, the resource "wine");
# scripts/wine-session.sh starts the slots and lists their displays in TANDEL_SLOT_DISPLAYS.
: "${TANDEL_BUILD_DIR:?}"

# The prefix of slot N; slot 0's is the one every other script uses.
slot_prefix() {
    if (($1 == 0)); then printf '%s' "$TANDEL_BUILD_DIR/wineprefix"; else printf '%s' "$TANDEL_BUILD_DIR/wineprefix-$1"; fi
}

tandel_slot=0
if [[ ${CTEST_RESOURCE_GROUP_0_WINE:-} =~ id:([0-9]+) ]]; then
    tandel_slot=${BASH_REMATCH[1]}
    read -r -a tandel_slot_displays <<<"${TANDEL_SLOT_DISPLAYS:-}"
    [[ -n ${tandel_slot_displays[tandel_slot]:-} ]] && export DISPLAY=${tandel_slot_displays[tandel_slot]}
fi

export WINE=/usr/bin/wine
export WINESERVER=/usr/bin/wineserver
export WINEARCH=win32
WINEPREFIX="$(slot_prefix "$tandel_slot")"
export WINEPREFIX
export WINEDEBUG=-all
export LANG=en_US.UTF-8
# Mesa keeps its compiled shaders in the build tree, not in the home folder; a warm cache
# shortens an OpenGL program's first frame.
export MESA_SHADER_CACHE_DIR=$TANDEL_BUILD_DIR/mesa-shader-cache
