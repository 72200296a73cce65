#!/usr/bin/env bash
# Fails when a C++ file differs from .clang-format or includes a header twice.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
clang-format --dry-run --Werror "${files[@]}"
status=0
for file in "${files[@]}"; do
  twice=$( (grep -E "^#include" "$file" || true) | sort | uniq -d)
  if [ -n "$twice" ]; then
    echo "$file includes twice: $twice" >&2
    status=1
  fi
done
exit $status
