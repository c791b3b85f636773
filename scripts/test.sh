#!/bin/sh
# Installs what the build needs, builds, and runs every test; fails when one fails.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
"$here/build.sh"
cd "$here/../build"
if ! QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"; then
    # The desktop runs wait on a real window manager and can lose a race with it on a
    # loaded machine: a desktop run that failed runs once more, alone. Any other
    # failure stands.
    failed=$(cut -d: -f2- Testing/Temporary/LastTestsFailed.log)
    if printf '%s\n' "$failed" | grep -qv '^desktop_tests@'; then exit 1; fi
    echo "test.sh: running the failed desktop runs once more" >&2
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --rerun-failed
fi
