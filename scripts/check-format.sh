#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every C++ file of the tree (tracked, or new and not ignored) follows .clang-format:
# clang-format's dry run with errors names each line that differs and fails. The tree is formatted
# with clang-format 14 (Debian's); another version may disagree on a few lines, so it is preferred.
# Fix a failure with `clang-format -i FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
command -v "$format" >/dev/null 2>&1 || format=clang-format
if ! command -v "$format" >/dev/null 2>&1; then
  echo "error: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
files=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] && files+=("$f")
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "error: the files above differ from .clang-format (run: $format -i FILE)" >&2
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format ($("$format" --version | grep -o 'version [0-9.]*'))"
