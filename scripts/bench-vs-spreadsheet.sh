#!/usr/bin/env bash
# The weekly 50-year Exact Day #2 schedule (about 2,600 rows) computed twice,
# each as a whole process: by LibreOffice Calc, headless, from a sheet of
# formulas converted to CSV, and by kvplus-cli writing it as CSV. Prints both
# times, both peak memories and the ratios, after checking that every row's
# balance and cumulative interest agree to the cent.
#
#   scripts/bench-vs-spreadsheet.sh [RUNS]      (default 3; the best run counts)
#
# KVPLUS_CLI names the program (default build/bin/kvplus-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
CLI=${KVPLUS_CLI:-build/bin/kvplus-cli}

SOFFICE=$(command -v soffice || command -v libreoffice || true)
if [ -z "$SOFFICE" ]; then
  echo "LibreOffice is not installed (Debian package libreoffice-calc-nogui): nothing to compare."
  exit 0
fi
if [ ! -x "$CLI" ]; then
  echo "$CLI is missing: build it first (cmake --build build --target kvplus-cli)." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing (Debian package time)." >&2
  exit 1
fi

WORK=$(mktemp -d /tmp/kv-vs-sheet-XXXXXX)
trap 'rm -rf "$WORK"' EXIT

# The loan: 100,000 at 6 % a year, weekly payments compounded weekly, 50 years,
# from 1 January 2004, first payment on 8 January 2004.
AMOUNT=100000 RATE=6 YEARS=50
CLI_ARGS=(--locale en_US --format csv schedule --amount "$AMOUNT" --rate "$RATE" --years "$YEARS"
  --freq weekly --compounding payment --method exact2 --start 2004-01-01 --first 2004-01-08)

# ---------------------------------------------------------------- the sheet
# Sheet "Loan" holds the loan and the payment; sheet "Schedule" (the one a CSV
# conversion writes) one row per payment. Exact Day #2: each period's factor
# is (1 + r/(100 X))^(X days / year length) - 1 with X = 365/7, and a period
# that runs into a year of the other length is split at 1 January, the two
# factors A and B giving A + B + AB. The payment is capped to what is owed.
ROWS=$(awk -v y="$YEARS" 'BEGIN { print int(y * 365 / 7) }')
{
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
EOF
  awk -v rows="$ROWS" '
    function cell(f) { printf "<table:table-cell table:formula=\"of:=%s\"/>", f }
    BEGIN {
      # Columns: A payment number, B date, C previous date, D days, E length of
      # the previous date year, F of this date year, G 1 January after the
      # previous date, H factor, I payment, J interest, K principal,
      # L balance, M cumulative interest.
      print "<table:table table:name=\"Schedule\">"
      for (i = 1; i <= rows; i++) {
        p = i - 1
        printf "<table:table-row>"
        cell(i)
        if (i == 1) { cell("[Loan.$B$5]"); cell("[Loan.$B$4]") }
        else { cell("[.B" p "]+7"); cell("[.B" p "]") }
        cell("[.B" i "]-[.C" i "]")
        cell("IF(MOD(YEAR([.C" i "]);4)=0;366;365)")
        cell("IF(MOD(YEAR([.B" i "]);4)=0;366;365)")
        cell("DATE(YEAR([.C" i "])+1;1;1)")
        g = "(1+[Loan.$B$2]/(100*[Loan.$B$3]))"
        whole = g "^([Loan.$B$3]*[.D" i "]/[.E" i "])-1"
        a = "(" g "^([Loan.$B$3]*([.G" i "]-[.C" i "])/[.E" i "])-1)"
        b = "(" g "^([Loan.$B$3]*([.B" i "]-[.G" i "])/[.F" i "])-1)"
        cell("IF([.E" i "]=[.F" i "];" whole ";" a "+" b "+" a "*" b ")")
        if (i == 1) {
          cell("[Loan.$B$7]")
          cell("[.H1]*[Loan.$B$1]")
          cell("[.I1]-[.J1]")
          cell("[Loan.$B$1]-[.K1]")
          cell("[.J1]")
        } else {
          owed = "[.L" p "]*(1+[.H" i "])"
          cell("IF([Loan.$B$7]>=" owed ";ROUND(" owed ";2);[Loan.$B$7])")
          cell("[.H" i "]*[.L" p "]")
          cell("[.I" i "]-[.J" i "]")
          cell("[.L" p "]-[.K" i "]")
          cell("[.M" p "]+[.J" i "]")
        }
        print "</table:table-row>"
      }
      print "</table:table>"
    }'
  # B1 amount, B2 rate, B3 periods a year, B4 start, B5 first payment, B6
  # payments, B7 the payment to the cent (the weekly factor is r / (36500/7)).
  cat <<EOF
<table:table table:name="Loan">
<table:table-row><table:table-cell table:formula="of:=$AMOUNT"/><table:table-cell table:formula="of:=$AMOUNT"/></table:table-row>
<table:table-row><table:table-cell/><table:table-cell table:formula="of:=$RATE"/></table:table-row>
<table:table-row><table:table-cell/><table:table-cell table:formula="of:=365/7"/></table:table-row>
<table:table-row><table:table-cell/><table:table-cell table:formula="of:=DATE(2004;1;1)"/></table:table-row>
<table:table-row><table:table-cell/><table:table-cell table:formula="of:=DATE(2004;1;8)"/></table:table-row>
<table:table-row><table:table-cell/><table:table-cell table:formula="of:=$ROWS"/></table:table-row>
<table:table-row><table:table-cell/><table:table-cell table:formula="of:=ROUND(-PMT([.B2]/(36500/7);[.B6];[.B1]);2)"/></table:table-row>
</table:table>
</office:spreadsheet></office:body></office:document>
EOF
} >"$WORK/schedule.fods"

# ---------------------------------------------------------------- timing
# Wall time of each run in milliseconds (the best of RUNS counts), and the
# peak resident memory of one more run under GNU time. LibreOffice gets a
# profile of its own, made by a first run that is not counted.
PROFILE="file://$WORK/profile"
lo_run() {
  rm -f "$WORK/schedule.csv"
  "$SOFFICE" "-env:UserInstallation=$PROFILE" --headless --norestore \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false' \
    --outdir "$WORK" "$WORK/schedule.fods" >/dev/null 2>&1
}
cli_run() { "$CLI" "${CLI_ARGS[@]}" >"$WORK/cli.csv"; }

measure() {  # prints the best wall time (ms) and the peak memory (KB)
  local run=$1 best="" t0 t1 ms
  for _ in $(seq "$RUNS"); do
    t0=$(date +%s%N)
    "$run"
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  /usr/bin/time -f '%M' -o "$WORK/peak" bash -c "$(declare -f lo_run cli_run); $(declare -p SOFFICE PROFILE WORK CLI CLI_ARGS); $run"
  awk -v us="$best" -v kb="$(tail -n 1 "$WORK/peak")" 'BEGIN { printf "%.1f %.1f\n", us / 1000, kb / 1024 }'
}

lo_run  # makes the profile
read -r LO_T LO_M < <(measure lo_run)
read -r CLI_T CLI_M < <(measure cli_run)
if [ ! -s "$WORK/schedule.csv" ]; then
  echo "LibreOffice wrote no CSV." >&2
  exit 1
fi

# ---------------------------------------------------------------- the same figures
# kvplus-cli rounds its amounts to the cent; the sheet keeps every digit. A row
# agrees when both its balance and cumulative interest are within half a cent.
awk -F, '
  NR == FNR { if (FNR > 1) { bal[FNR - 1] = $8; cum[FNR - 1] = $9; n = FNR - 1 } next }
  FNR <= n {
    if ((d = $12 - bal[FNR]) < 0) d = -d
    if ((e = $13 - cum[FNR]) < 0) e = -e
    if (d > 0.005 + 1e-9 || e > 0.005 + 1e-9) { printf "row %d differs: balance %s against %s, interest %s against %s\n", FNR, bal[FNR], $12, cum[FNR], $13; bad = 1; exit 1 }
    last = FNR; lastBal = $12; lastCum = $13
  }
  FNR > n && $9 + 0 != 0 { printf "the sheet pays on beyond row %d\n", n; bad = 1; exit 1 }
  END {
    if (bad) exit 1
    if (last != n) { printf "the sheet has %d rows, kvplus-cli %d\n", last, n; exit 1 }
    printf "Both give %d rows; final balance %.2f, total interest %.2f (kvplus-cli: %s, %s).\n", n, lastBal, lastCum, bal[n], cum[n]
  }' "$WORK/cli.csv" "$WORK/schedule.csv"

echo
echo "Weekly 50-year Exact Day #2 schedule, whole processes, best of $RUNS runs, $(nproc) cores:"
printf '  %-26s %10s ms  %8s MB peak\n' "LibreOffice Calc headless" "$LO_T" "$LO_M"
printf '  %-26s %10s ms  %8s MB peak\n' "kvplus-cli" "$CLI_T" "$CLI_M"
awk -v a="$LO_T" -v b="$CLI_T" -v c="$LO_M" -v d="$CLI_M" 'BEGIN {
  printf "  LibreOffice takes %.0f times the time and %.0f times the memory.\n", a / b, c / d }'
