#!/bin/bash
# Runs a Windows test program with the Wine of its test slot (scripts/wine-env.sh).
: "${TANDEL_BUILD_DIR:?run the tests through scripts/test.sh, which sets up Wine}"
# shellcheck source=../scripts/wine-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/wine-env.sh"
exec "$WINE" "$@"
