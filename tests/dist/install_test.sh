#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the whole installation
# elsewhere and runs the installed programs from there: kvplus-cli with its
# companion, the window program with a data file (offscreen), and reads the
# installed manual pages and completion as man and bash-completion find them.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
BUILD=$1
source "$(dirname "$0")/checks.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kv-install-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/cfg" "$tmp/files/sub"
mkdir -m 700 "$tmp/run"

if ! cmake --install "$BUILD" --prefix "$tmp/first" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log" >&2
  echo "cmake --install failed" >&2
  exit 1
fi

# --- The layout of a distribution package.
for f in bin/kvplus bin/kvplus-cli lib/korvell-plus/VLXRUN30.RTS lib/korvell-plus/kvplus-cli-qt \
  share/applications/korvell-plus.desktop share/mime/packages/korvell-plus.xml \
  share/icons/hicolor/scalable/apps/korvell-plus.svg \
  share/metainfo/io.github.korvellplus.KorvellPlus.metainfo.xml \
  share/man/man1/kvplus.1.gz share/man/man1/kvplus-cli.1.gz \
  share/bash-completion/completions/kvplus-cli share/korvell-plus/help/contents.html \
  share/doc/korvell-plus/copyright share/doc/korvell-plus/changelog.gz; do
  expect_file "$tmp/first/$f"
done
# kvplus carries its package: installed as built, never stripped.
cmp -s "$BUILD/bin/kvplus" "$tmp/first/bin/kvplus" || fail "the installed kvplus differs from the built one"
# The menu entry starts the launcher of this installation.
expect_eq "menu entry" "$(grep '^Exec=' "$tmp/first/share/applications/korvell-plus.desktop")" \
  "Exec=$tmp/first/bin/kvplus %f"
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$tmp/first/share/applications/korvell-plus.desktop" 2>&1)
  [ $? -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate: $out"
fi
if command -v appstreamcli >/dev/null; then
  out=$(appstreamcli validate-tree --no-net "$tmp/first" 2>&1) || fail "appstreamcli validate-tree: $out"
fi

# --- Relocated: everything is found from the programs' own place.
mv "$tmp/first" "$tmp/moved"
P=$tmp/moved
# A clean environment: nothing of the build tree on PATH (the sanitizers'
# settings of a sanitized build pass through).
run() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" KVPLUS_CONFIG_DIR="$tmp/cfg" \
    KVPLUS_LOCALE=en_US QT_QPA_PLATFORM=offscreen ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} timeout 120 "$@"
}

out=$(run "$P/bin/kvplus-cli" --help) || fail "kvplus-cli --help ended with $?"
expect_contains "kvplus-cli --help" "$out" "Exit status:"
cli_options=$(help_options <<<"$out")

# A schedule saved and exported; .xls and .pdf come from the companion.
out=$(run "$P/bin/kvplus-cli" schedule --amount 100000 --rate 6 --years 25 --start 2004-01-01 \
  --save "$tmp/loan.kvp" --export "$tmp/loan.csv" --export "$tmp/loan.xls" --export "$tmp/loan.pdf" 2>&1) ||
  fail "kvplus-cli schedule: $out"
expect_eq "rows of the CSV export (opening row and 300 payments)" "$(wc -l <"$tmp/loan.csv" | tr -d ' ')" 301
expect_eq "Excel 97 file" "$(head -c 4 "$tmp/loan.xls" | od -An -tx1 | tr -d ' \n')" d0cf11e0
expect_eq "PDF file" "$(head -c 5 "$tmp/loan.pdf")" "%PDF-"

# The window program opens the data file: launcher, runtime, package, modules.
out=$(run "$P/bin/kvplus" --startup-check "$tmp/loan.kvp" 2>/dev/null) || fail "kvplus --startup-check ended with $?"
expect_contains "kvplus with a data file" "$out" "title: loan.kvp     Korvell Plus"
expect_contains "kvplus with a data file" "$out" "window: formcmc2f"
expect_contains "kvplus with a data file" "$out" "(package)"
kvplus_options=$(run "$P/bin/kvplus" --help | help_options)
[ -n "$kvplus_options" ] || fail "kvplus --help lists no options"

# The launcher took the runtime of this installation: without it, it says so.
mv "$P/lib/korvell-plus/VLXRUN30.RTS" "$tmp/runtime"
out=$(run "$P/bin/kvplus" --startup-check 2>&1)
expect_eq "kvplus without its runtime: status" "$?" 1
expect_contains "kvplus without its runtime" "$out" "Unable to find VlxRun30.RTS."
mv "$tmp/runtime" "$P/lib/korvell-plus/VLXRUN30.RTS"

# --- Manual pages: found by man, free of warnings, every option covered.
for page in kvplus kvplus-cli; do
  expect_eq "man -w $page" "$(MANPATH="$P/share/man" man -w "$page" 2>&1)" "$P/share/man/man1/$page.1.gz"
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$P/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page warns: $warnings"
  text=$(MANWIDTH=80 MANPATH="$P/share/man" man -E UTF-8 "$page" 2>/dev/null)
  for section in NAME SYNOPSIS OPTIONS "EXIT STATUS" FILES; do
    expect_contains "man $page" "$text" "$section"
  done
  expect_contains "man $page: FILES" "$text" "kv.cfg"
  expect_contains "man $page: FILES" "$text" ".kvp"
  source_text=$(zcat "$P/share/man/man1/$page.1.gz" | sed 's/\\-/-/g')
  options=$cli_options
  [ "$page" = kvplus ] && options="$kvplus_options --startup-check"
  for opt in $options; do
    grep -qE -- "(^|[^a-z-])$opt([^a-z-]|$)" <<<"$source_text" || fail "man $page does not cover $opt"
  done
done

# --- Completion, loaded the way bash-completion finds it for this prefix.
if [ -f /usr/share/bash-completion/bash_completion ]; then
  touch "$tmp/files/a.kvp" "$tmp/files/b.csv" "$tmp/files/c.xlsx" "$tmp/files/d.doc"
  offered() {
    (cd "$tmp/files" && XDG_DATA_HOME="$P/share" timeout 60 bash --norc --noprofile -c '
      source /usr/share/bash-completion/bash_completion
      __load_completion kvplus-cli || { echo "completion not found"; exit 1; }
      COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
      fn=$(complete -p kvplus-cli | sed -E "s/.*-F ([^ ]+).*/\1/")
      "$fn" kvplus-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' bash "$@")
  }
  all=$(offered kvplus-cli --)
  for opt in $cli_options; do
    [ "$opt" = --help ] || expect_contains "completion of --" "$all" "$opt "
  done
  expect_eq "completion: command" "$(offered kvplus-cli '')" "calc compare schedule "
  expect_eq "completion: compare" "$(offered kvplus-cli compare a.kvp '')" "a.kvp sub "
  expect_eq "completion: --format" "$(offered kvplus-cli --format '')" "csv json text "
  expect_eq "completion: --freq m" "$(offered kvplus-cli calc --freq m)" "monthly "
  expect_eq "completion: --open" "$(offered kvplus-cli schedule --open '')" "a.kvp sub "
  expect_eq "completion: --export" "$(offered kvplus-cli schedule --export '')" "b.csv c.xlsx sub "
  expect_eq "completion: a value" "$(offered kvplus-cli schedule --lumpsum 2004-01-01 '')" " "
else
  echo "bash-completion is not installed: completion not checked"
fi

finish
