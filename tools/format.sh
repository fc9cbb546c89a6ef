#!/usr/bin/env bash
# Formats the project's C++ sources by .clang-format, in place; with --check,
# changes nothing and fails, naming each place, where a file is not formatted.
# The formatter is Debian's clang-format-14 (CLANG_FORMAT names another):
# other versions format some constructs differently.
#   tools/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format="${CLANG_FORMAT:-clang-format-14}"
# The tracked files; in a copy without git, every source outside the build
# folders. Generated sources live in the build folders only.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.h' '*.cpp')
else
  mapfile -d '' files < <(find . \( -name 'build*' -o -name '.git' \) -prune -o \
                                 -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
fi
[ ${#files[@]} -gt 0 ] || { echo "format.sh: no sources found" >&2; exit 1; }
case "${1:-}" in
  --check) exec "$clang_format" --dry-run -Werror "${files[@]}" ;;
  "") exec "$clang_format" -i "${files[@]}" ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac
