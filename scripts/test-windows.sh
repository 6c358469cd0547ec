#!/usr/bin/env bash
# Builds Vantrel for Windows and runs its test programs under Wine: the core's, the
# command line's (which start vantrel.exe) and the viewer's (on the offscreen
# plugin). Prints, per program and in total, how many tests ran, passed, were
# skipped (each with its reason) and failed, then its own time; exits non-zero when
# a test failed or a program did not finish. A program Wine cuts short is run once
# more, and failed tests once more by name; what needed a second run is listed.
#
#   scripts/test-windows.sh [BUILD-WINDOWS OPTIONS...]
#
# The options go to scripts/build-windows.sh as they are (--prefix DIR, --tarball
# FILE, CMake arguments); without them it unpacks the shared toolchain tarball, as
# CI does. Wine runs in a private prefix in a temporary folder, removed at the end.
# VANTREL_WINE_TIMEOUT (seconds, default 900) bounds each program's run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
started=$SECONDS
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
programs=(core_tests cli_tests viewer_tests)
failed_programs=()
total_run=0 total_passed=0 total_skipped=0 total_failed=0

tmp="$(mktemp -d -t vantrel-windows-XXXXXX)"
export WINEPREFIX="$tmp/wine" WINEDEBUG=-all WINEARCH=win64
# No window of Wine's may reach a display: the tests draw offscreen.
unset DISPLAY WAYLAND_DISPLAY || true
finish() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$tmp"
}
trap finish EXIT

build() {
  scripts/build-windows.sh "$@"
}

# The folder of the libraries' DLLs (Qt, libpng, the MinGW runtime): the prefix the
# build was configured with.
library_dlls() {
  local prefix
  prefix="$(sed -n 's/^VANTREL_WINDOWS_PREFIX:[A-Z]*=//p' build-windows/CMakeCache.txt)"
  [[ -d "$prefix/bin" ]] || { echo "test-windows: no DLL folder in '$prefix'" >&2; return 1; }
  export WINEPATH="$prefix/bin"
}

# A fresh prefix, with Liberation Sans in its font folder: Wine ships no fonts the
# program could draw its texts with.
make_prefix() {
  "$wine" wineboot --init >/dev/null 2>&1
  "$wineserver" -w
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
}

# run_program NAME [TAG [GTEST ARGS...]]: runs build-windows/NAME.exe once, its
# results in $tmp/NAME$TAG.xml and its output in $tmp/NAME$TAG.log.
run_program() {
  local name="$1" tag="${2:-}" code=0
  shift $(($# < 2 ? $# : 2))
  local xml
  xml="$("$wine" winepath -w "$tmp/$name$tag.xml" 2>/dev/null)"
  rm -f "$tmp/$name$tag.xml"
  timeout "${VANTREL_WINE_TIMEOUT:-900}" "$wine" "build-windows/$name.exe" --gtest_output="xml:$xml" "$@" \
    >"$tmp/$name$tag.log" 2>&1 || code=$?
  echo "$code" >"$tmp/$name$tag.code"
}

# What a run that stopped short left: the test it was in, and Wine's account of the
# exception (its first lines and the backtrace's frames).
stopped_short() {
  local log="$1"
  tr -d '\r' <"$log" | awk '/^\[ RUN / { t = $NF } /^\[ *(OK|FAILED|SKIPPED) *\]/ { t = "" }
    END { print (t == "" ? "    between tests" : "    in " t) }'
  tr -d '\r' <"$log" | grep -E '^(Unhandled exception|wine: Unhandled)' | head -n 2 | sed 's/^/    /' || true
  tr -d '\r' <"$log" | grep -E '^(=>| *[0-9]+ 0x[0-9a-f]+)' | head -n 16 | sed 's/^/    /' || true
}

# test_program NAME: runs the program; a run Wine cut short is run once more whole,
# and tests that failed are run once more by name. Wine under load now and then fails
# to start a process or takes a program down in its own code; a fault of ours fails
# the second time too. Whatever was run twice is said in the results.
test_program() {
  local name="$1"
  echo "test-windows: == $name"
  run_program "$name"
  if [[ ! -s "$tmp/$name.xml" ]]; then
    {
      echo "test-windows: $name stopped short on its first run (exit code $(cat "$tmp/$name.code"))"
      stopped_short "$tmp/$name.log"
    } >>"$tmp/second-runs"
    cp "$tmp/$name.log" "$tmp/$name.first.log"
    run_program "$name"
    return
  fi
  local failed
  failed="$(results_of "$tmp/$name.xml" | awk -F'\t' '$1 == "failed" { print $2 }' | paste -sd: -)"
  [[ -n "$failed" ]] || return 0
  run_program "$name" .again --gtest_filter="$failed"
}
# The results of one gtest XML file, a line each: STATUS<TAB>Suite.Name<TAB>reason,
# STATUS being passed, skipped or failed.
results_of() {
  awk '
    function decode(s) {
      gsub(/&#x0A;/, " ", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "'\''", s)
      gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&amp;/, "\\&", s)
      return s
    }
    function attribute(line, key,   m) {
      if (match(line, " " key "=\"[^\"]*\"")) {
        m = substr(line, RSTART + length(key) + 3, RLENGTH - length(key) - 4)
        return m
      }
      return ""
    }
    function done() {
      if (test == "") return
      status = failure ? "failed" : (result == "skipped" ? "skipped" : "passed")
      printf "%s\t%s\t%s\n", status, test, status == "skipped" ? reason : ""
      test = ""
    }
    /<testcase / {
      done()
      test = attribute($0, "classname") "." attribute($0, "name")
      result = attribute($0, "result"); failure = 0; reason = ""
      if (attribute($0, "status") != "run") { test = ""; next }
      if ($0 ~ /\/>[[:space:]]*$/) done()
      next
    }
    /<failure / { failure = 1 }
    /<skipped / {
      reason = decode(attribute($0, "message"))
      sub(/^[^ ]*:[0-9]+ /, "", reason)  # the file and line the skip was written on
      sub(/ Google Test trace:.*/, "", reason)  # where inside a loop it was
    }
    /<\/testcase>/ { done() }
  ' "$1"
}

# report NAME: prints the program's counts and skipped tests, adds them to the totals.
report() {
  local name="$1" code run passed skipped failed
  code="$(cat "$tmp/$name.code")"
  if [[ ! -s "$tmp/$name.xml" ]]; then
    echo "test-windows: $name did not finish (exit code $code); where it stopped and its last lines:"
    stopped_short "$tmp/$name.log"
    tail -n 20 "$tmp/$name.log" | sed 's/^/    /'
    failed_programs+=("$name")
    return
  fi
  results_of "$tmp/$name.xml" >"$tmp/$name.results"
  if [[ -s "$tmp/$name.again.xml" ]]; then
    # A test that failed and then passed on its own counts as passed, and is named.
    results_of "$tmp/$name.again.xml" >"$tmp/$name.again.results"
    awk -F'\t' 'NR == FNR { again[$2] = $1; next }
      $1 == "failed" && again[$2] == "passed" { $1 = "passed"; print "test-windows: " $2 \
        " failed on its first run and passed on its second; the first run said:" >"/dev/stderr" }
      { print }' OFS='\t' "$tmp/$name.again.results" "$tmp/$name.results" >"$tmp/$name.merged" 2>"$tmp/$name.notes"
    if [[ -s "$tmp/$name.notes" ]]; then
      cat "$tmp/$name.notes" >>"$tmp/second-runs"
      tr -d '\r' <"$tmp/$name.log" | awk '/^\[ RUN / { buf = "" } { buf = buf $0 "\n" }
        /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { printf "%s", buf }' | sed 's/^/    /' >>"$tmp/second-runs"
    fi
    mv "$tmp/$name.merged" "$tmp/$name.results"
    code="$(cat "$tmp/$name.again.code")"
  elif [[ -e "$tmp/$name.again.code" ]]; then
    echo "test-windows: $name's second run of its failed tests did not finish"
    stopped_short "$tmp/$name.again.log"
    failed_programs+=("$name")
  fi
  run=$(wc -l <"$tmp/$name.results")
  passed=$(grep -c '^passed' "$tmp/$name.results" || true)
  skipped=$(grep -c '^skipped' "$tmp/$name.results" || true)
  failed=$(grep -c '^failed' "$tmp/$name.results" || true)
  printf 'test-windows: %-13s %4d run, %4d passed, %4d skipped, %4d failed\n' \
    "$name" "$run" "$passed" "$skipped" "$failed"
  awk -F'\t' '$1 == "skipped" { printf "    skipped %s: %s\n", $2, $3 }' "$tmp/$name.results"
  awk -F'\t' '$1 == "failed" { printf "    FAILED  %s\n", $2 }' "$tmp/$name.results"
  if ((failed > 0)); then
    local log="$tmp/$name.log"
    [[ -s "$tmp/$name.again.log" ]] && log="$tmp/$name.again.log"
    echo "test-windows: $name's failures in full:"
    tr -d '\r' <"$log" | awk '/^\[ RUN / { buf = "" } { buf = buf $0 "\n" }
      /^\[  FAILED  \] .* \([0-9]+ ms\)$/ { printf "%s", buf }' | sed 's/^/    /'
  fi
  if ((failed > 0 || code != 0)); then failed_programs+=("$name"); fi
  total_run=$((total_run + run)) total_passed=$((total_passed + passed))
  total_skipped=$((total_skipped + skipped)) total_failed=$((total_failed + failed))
}

build "$@"
library_dlls
make_prefix
for name in "${programs[@]}"; do test_program "$name"; done
echo "test-windows: results"
for name in "${programs[@]}"; do report "$name"; done
printf 'test-windows: %-13s %4d run, %4d passed, %4d skipped, %4d failed\n' \
  "total" "$total_run" "$total_passed" "$total_skipped" "$total_failed"
if [[ -s "$tmp/second-runs" ]]; then
  echo "test-windows: run a second time:"
  sed 's/^/  /' "$tmp/second-runs"
fi
echo "test-windows: took $((SECONDS - started)) s"
if ((${#failed_programs[@]})); then
  echo "test-windows: failed: ${failed_programs[*]}" >&2
  exit 1
fi
