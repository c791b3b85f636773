#!/bin/sh
# Installs what the build needs, builds the program alone (not the tests), and starts
# it on its embedded database (shop folder: $LAUNDRYSHOP_HOME, else
# ~/.local/share/laundryshop). It opens a window, so it needs a desktop session.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
"$here/build.sh" laundryshop
exec "$here/../build/src/app/laundryshop"
