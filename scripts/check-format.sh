#!/bin/sh
# Fails when a C++ file of the tree differs from the repository's .clang-format
# (Debian 12's clang-format, installed by install-deps.sh).
set -eu
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
