#!/bin/sh
# Installs what the build needs, builds, and starts the program on its embedded
# database (shop folder: $LAUNDRYSHOP_HOME, else ~/.local/share/laundryshop).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
"$here/build.sh"
exec "$here/../build/src/app/laundryshop"
