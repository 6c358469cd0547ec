#!/usr/bin/env bash
# Runs a fixed set of command lines (every command and format, failures included)
# and records, for each, its standard output, standard error, exit code and the
# bytes of every file it wrote. A refactoring that should change no output is
# checked by recording before it and comparing after it:
#
#   scripts/cli-baseline.sh record  BUILD_DIR RECORD_DIR   # before
#   scripts/cli-baseline.sh compare BUILD_DIR RECORD_DIR   # after: exit 1 on any difference
#
# BUILD_DIR holds `vantrel`, `vantrel-cli.so` and `vantrel-gui.so`. PDF creation dates and font
# subset tags are blanked before comparing; nothing else is.
set -euo pipefail

usage() {
  echo "usage: $0 record|compare BUILD_DIR RECORD_DIR" >&2
  exit 2
}
[[ $# -eq 3 ]] || usage
mode=$1
bin=$(cd "$2" && pwd)/vantrel
[[ -x $bin ]] || { echo "$0: no program at $bin" >&2; exit 2; }
case $mode in
  record) mkdir -p "$3"; target=$(cd "$3" && pwd) ;;
  compare) [[ -d $3 ]] || usage; base=$(cd "$3" && pwd); target=$(mktemp -d -t vantrel-baseline-XXXXXX) ;;
  *) usage ;;
esac
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

work=$(mktemp -d -t vantrel-cli-set-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/config" "$work/data" "$work/home"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" HOME="$work/home" LC_ALL=C.UTF-8 TZ=UTC
unset DISPLAY WAYLAND_DISPLAY || true

# Inputs: the examples, the open-licensed MSI file, golden EDX/CSV exports and
# damaged or unusual files made here.
cd "$work"
mkdir in out
cp "$repo"/examples/* in/
cp "$repo"/../shared/fixtures/third-party/simulated_05T.msi in/panel.msi 2>/dev/null ||
  cp "$repo"/tests/data/golden/KVXR4417-Ah.txt in/panel.msi
cp "$repo"/tests/data/golden/WQMB5120h.edx.pat in/edx-h.pat
cp "$repo"/tests/data/golden/WQMB5120v.csv in/table.csv
head -c 700 in/KVXR-directional.fig >in/short.fig
head -c 300 in/omni-KTLN.pat >in/short.pat
: >in/empty.fig
printf '\x00\x01\x02garbage\xff\xfe~~~\x03\x03' >in/binary.fig
printf 'azimuth;level\n0;1,0\n90;0,5\n180;0,25\n270;0,5\n' >in/semicolon.csv
printf 'az,a,b\n0,1,0.5\n120,0.7,1\n240,0.4,0.2\n' >in/columns.csv
printf 'not,a\npattern,file\n' >in/bad.csv
printf 'NAME x\nHORIZONTAL 360\n0 zero\n' >in/bad.msi
mkdir in/folder
ln -s KVXR-directional.fig in/link.fig

K=in/KVXR-directional.fig
W=in/WQMB-facemount.fig
O=in/omni-KTLN.pat

cases=(
  # info
  "info $K" "info $W" "info $O" "info --json $K" "info --json $W" "info --json $O"
  "info $K $W $O" "info --json $K $W $O" "info --rotate 90 $K" "info --rotate -359 --json $W"
  "info --rotate 359 $O" "info --scale rms $K" "info --scale max --json $K"
  "info --rotate 90 --scale max $W --json" "info --scale rms --rotate 45 --scale max --rotate -10 $K"
  "info --rotate 37 --scale rms --json $K" "info --rotate 0 $K" "info --rotate 1.5 $K"
  "info --rotate 360 $K" "info --rotate -360 $K" "info --rotate abc $K" "info --scale mean $K"
  "info --scale $K" "info" "info in/missing.fig" "info $K in/missing.fig $W" "info in/folder"
  "info in/short.fig" "info --json in/short.fig" "info in/short.pat" "info in/empty.fig"
  "info in/binary.fig" "info --json in/binary.fig" "info in/link.fig" "info in/panel.msi"
  "info --json in/panel.msi" "info --from edx in/edx-h.pat" "info --from edx --as v in/edx-h.pat"
  "info in/table.csv" "info --json in/semicolon.csv" "info --column b in/columns.csv"
  "info --column 3 --values db in/columns.csv" "info in/bad.csv" "info in/bad.msi"
  "info --from nope $K" "info --bogus $K" "info --scale rms --json in/panel.msi"
  # export
  "export probe h $K -o out/a.txt" "export probe v $K -o out/a.txt" "export comstudy h $K -o out/a.pat"
  "export comstudy v $W -o out/a.pat" "export csv h $K -o out/a.csv" "export csv v $W -o out/a.csv"
  "export edx h $K -o out/a.pat" "export edx v $O -o out/a.pat" "export probe h $K -o -"
  "export csv v $O -o -" "export edx h --rotate 90 $K -o -" "export comstudy h --scale rms $W -o -"
  "export probe h --rotate -45 --scale max $K -o -" "export csv h $K $W $O -d out"
  "export edx v $K $W -d out" "export probe h $K in/missing.fig -d out" "export comstudy v $O -d out"
  "export probe x $K -o out/a.txt" "export nope h $K -o out/a.txt" "export probe h $K"
  "export probe h -o out/a.txt" "export probe h $K $W -o out/a.txt" "export probe h in/missing.fig -o out/a.txt"
  "export probe h in/short.fig -o -" "export edx h in/binary.fig -o -" "export comstudy v in/empty.fig -o -"
  "export probe h $K -o out/nodir/a.txt" "export probe h $K -o $K" "export probe h $K -d out/nodir"
  "export csv h in/panel.msi -o -" "export edx h --from edx in/edx-h.pat -o -" "export probe h in/table.csv -o -"
  "export csv h --rotate 400 $K -o -" "export csv h --scale none $K -o -"
  # render
  "render $K -o out/s.png" "render $W -o out/s.png" "render $O -o out/s.png" "render $K -o out/s.svg"
  "render $K -o out/s.pdf" "render $K -o out/s.jsonl" "render --paper $K -o out/s.png"
  "render --paper $W -o out/s.svg" "render --paper $O -o out/s.pdf" "render --paper $K -o out/s.jsonl"
  "render --zoom 0.6 $K -o out/s.jsonl" "render --zoom 2.4 $W -o out/s.jsonl" "render --zoom 0.1 $K -o out/s.jsonl"
  "render --zoom 9 $O -o out/s.png" "render --zoom 1.3 --dpi 48 $K -o out/s.png" "render --dpi 150 $W -o out/s.svg"
  "render --dpi 300 --paper $K -o out/s.png" "render --rotate 37 --scale rms $K -o out/s.jsonl"
  "render --rotate 37 --scale rms --paper $K -o out/s.jsonl" "render --scale max --zoom 2 $W -o out/s.pdf"
  "render --rotate -90 $O -o out/s.svg" "render $K -o out/s.bin --format png" "render $K -o - --format jsonl"
  "render --paper $K -o - --format svg" "render $K -o out/s.bmp" "render $K -o -" "render $K"
  "render $K --format gif -o out/s.png" "render --zoom x $K -o out/s.png" "render --dpi 0 $K -o out/s.png"
  "render --dpi -5 $K -o out/s.png" "render in/missing.fig -o out/s.png" "render in/short.fig -o out/s.jsonl"
  "render in/binary.fig -o out/s.jsonl" "render --paper in/empty.fig -o out/s.jsonl"
  "render in/panel.msi -o out/s.jsonl" "render --from edx in/edx-h.pat --paper -o out/s.jsonl"
  "render $K $W -o out/s.png" "render --paper $K $W $O -o out/book.pdf"
  "render --paper $K in/missing.fig $W -o out/book.pdf" "render --paper --rotate 90 $K $W -o out/book.pdf"
  "render --paper $K $W -o out/book.png" "render --paper in/folder in/short.fig -o out/book.pdf"
  "render $K -o out/nodir/s.png" "render --dpi 100000 --zoom 2.4 $K -o out/s.png" "render in/folder -o out/s.png"
  # plot
  "plot $K -o out/p.png" "plot $K -o out/p.svg" "plot $K -o out/p.pdf" "plot $K -o out/p.html"
  "plot --db $K $W -o out/p.svg" "plot --db $K $W $W:v $O -o out/p.html" "plot --db --range 20 $K -o out/p.svg"
  "plot --title Compare --size 400 $K $O -o out/p.png" "plot --scale rms $K $W:v -o out/p.svg"
  "plot --rotate 90 $K:h $K:v -o out/p.html" "plot $K:x -o out/p.svg" "plot $K -o out/p.txt" "plot -o out/p.svg"
  "plot $K" "plot --range 20 $K -o out/p.svg" "plot --db --range -3 $K -o out/p.svg" "plot --size 0 $K -o out/p.png"
  "plot --size big $K -o out/p.png" "plot in/missing.fig $K -o out/p.svg" "plot in/short.fig -o out/p.svg"
  "plot in/panel.msi in/table.csv -o out/p.svg" "plot in/binary.fig -o out/p.svg" "plot $K -o out/nodir/p.svg"
  # convert
  "convert $K -o out/c.msi" "convert $K -o out/c.pln" "convert $K -o out/c.adf" "convert --to edx $K -o out/c.pat"
  "convert --step 10 $K -o out/c.csv" "convert $K -o out/c.csv" "convert $W -o out/c.fig" "convert $O -o out/c.fig"
  "convert $K -o out/c.pat" "convert --component v $W -o out/c.pat" "convert --component v $W -o out/c.msi"
  "convert --component h $W -o out/c.adf" "convert --normalise $K -o out/c.csv" "convert --rotate 90 --scale rms $K -o out/c.fig"
  "convert in/panel.msi -o out/c.fig" "convert in/panel.msi --set call=KABC --set city=Kestrel -o out/c.fig"
  "convert in/panel.msi -o out/c.adf" "convert in/panel.msi -o out/c.csv" "convert --to edx in/panel.msi -o out/c.pat"
  "convert --from edx in/edx-h.pat -o out/c.fig" "convert --from edx --as v in/edx-h.pat -o out/c.fig"
  "convert --from edx in/edx-h.pat -o out/c.msi" "convert in/table.csv -o out/c.fig" "convert in/semicolon.csv -o out/c.fig"
  "convert --column b in/columns.csv -o out/c.csv" "convert --column 3 --values attenuation in/columns.csv -o out/c.csv"
  "convert --from csv --values db --column 3 --to fig in/columns.csv -o out/c.fig"
  "convert $K $W $O -d out" "convert --to msi $K $W -d out" "convert --to csv $K in/missing.fig -d out"
  "convert $K -o out/c.xyz" "convert --to nope $K -o out/c.fig" "convert --from nope $K -o out/c.fig"
  "convert --set nope=1 $K -o out/c.fig" "convert --set call $K -o out/c.fig" "convert --step 0 $K -o out/c.csv"
  "convert --step 7 $K -o out/c.csv" "convert --column 9 in/columns.csv -o out/c.fig" "convert --values x in/table.csv -o out/c.fig"
  "convert in/bad.csv -o out/c.fig" "convert in/bad.msi -o out/c.fig" "convert in/short.fig -o out/c.msi"
  "convert in/binary.fig -o out/c.adf" "convert $K" "convert $K -o $K" "convert $K -o out/nodir/c.fig"
  "convert --component x $K -o out/c.pat" "convert --as q in/panel.msi -o out/c.fig" "convert in/folder -o out/c.fig"
  "convert $K $W -o out/c.fig"
  # program-wide
  "--version" "--help" "export" "info --help" "export --help" "render --help" "plot --help"
)

# PDF creation dates and the tags of embedded font subsets differ from run to run.
pdf_steady='s#/CreationDate \([^)]*\)#/CreationDate ()#g; s#/[A-Z]{6}\+#/AAAAAA+#g'

run_case() {
  local n=$1 args=$2 dir
  dir=$(printf '%s/%03d' "$target" "$n")
  mkdir -p "$dir"
  printf '%s\n' "$args" >"$dir/command"
  local rc=0
  # shellcheck disable=SC2086  # the case's words are split on purpose
  timeout 120 "$bin" $args >"$dir/stdout" 2>"$dir/stderr" </dev/null || rc=$?
  echo "$rc" >"$dir/rc"
  if [[ -n $(ls -A out) ]]; then
    mv out "$dir/files"
    mkdir out
    find "$dir/files" -name '*.pdf' -exec perl -0777 -pi -e "$pdf_steady" {} +
  fi
  perl -0777 -pi -e "$pdf_steady" "$dir/stdout"
}

n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  run_case "$n" "$c"
done
echo "$n command lines recorded in $target"

if [[ $mode == compare ]]; then
  diff -rq "$base" "$target" >"$work/diff" || true
  # Qt writes a PDF's embedded font subsets in an order that varies from run to
  # run: such PDFs count as the same when every page renders to the same pixels.
  differences=0
  while read -r line; do
    if [[ $line =~ ^Files\ (.*\.pdf)\ and\ (.*\.pdf)\ differ$ ]]; then
      a=${BASH_REMATCH[1]} b=${BASH_REMATCH[2]}
      pdftoppm -r 40 -png "$a" "$work/pa" && pdftoppm -r 40 -png "$b" "$work/pb"
      same=1
      for page in "$work"/pa*.png; do cmp -s "$page" "$work/pb${page#"$work"/pa}" || same=0; done
      [[ $(ls "$work"/pa*.png | wc -l) == $(ls "$work"/pb*.png | wc -l) ]] || same=0
      rm -f "$work"/pa*.png "$work"/pb*.png
      ((same)) && { echo "same pages (font subset bytes differ): ${a#"$base"/}"; continue; }
    fi
    echo "$line"
    differences=$((differences + 1))
  done <"$work/diff"
  if ((differences == 0)); then
    echo "no difference from $base"
    rm -rf "$target"
  else
    echo "$differences differences from $base (new recording kept in $target)"
    exit 1
  fi
fi
