#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into OUT/<target>/: the texts of the rows of the
# tests that cover the same reader, one file per text, plus the pages kept in fuzz/seeds/.
# Usage: fuzz/seed-corpus.sh OUT
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$1

# Every string literal of a test row after its name: `<< "..."` and `<< QString::fromUtf8("...")`.
row_texts() {
  grep -h 'QTest::newRow(' "$@" \
    | sed 's/QTest::newRow("\([^"\\]\|\\.\)*")//' \
    | grep -o '\(<< *\|fromUtf8(\)"\([^"\\]\|\\.\)*"' \
    | sed 's/^\(<< *\|fromUtf8(\)"//; s/"$//'
}

# seed TARGET CHOICES TEST-FILE...: with CHOICES above 0 the target reads a first byte that
# chooses how it reads the text (separator, locale); every text is written once per choice.
seed() {
  local target=$1 choices=$2
  shift 2
  mkdir -p "$out/$target"
  local text prefix choice
  while IFS= read -r text; do
    for ((choice = 0; choice < (choices > 0 ? choices : 1); choice++)); do
      prefix=""
      [ "$choices" -gt 0 ] && prefix=$(printf '\\x%02x' "$choice")
      # The literal's escapes (\t, \n, \x..) become the characters they stand for.
      printf '%b' "$prefix$text" > "$out/$target/$(printf '%b' "$prefix$text" | sha1sum | cut -c1-40)"
    done
  done < <(row_texts "$@")
}

seed integer 0 "$here/tests/regional/tst_integertext.cpp"
seed decimal 8 "$here/tests/regional/tst_floattext.cpp" "$here/tests/regional/tst_moneytext.cpp"
seed date 4 "$here/tests/regional/tst_datetext.cpp"
seed code39 0 "$here/tests/booklet/tst_code39.cpp"
seed pagelist 0 "$here/tests/booklet/tst_pagelist.cpp"
seed previewboxes 0 "$here/tests/booklet/tst_previewrules.cpp"
for kept in page placement; do
  mkdir -p "$out/$kept"
  cp "$here"/fuzz/seeds/$kept/* "$out/$kept/"
done
