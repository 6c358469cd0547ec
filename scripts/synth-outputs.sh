#!/bin/sh
# Every output of `synth` (files in each format, the printed figures and JSON) and
# of `convert --to csv3d` for a set of designs, into one folder, so two builds can
# be compared byte for byte:
#   scripts/synth-outputs.sh OLD/vantrel /tmp/old && scripts/synth-outputs.sh build/vantrel /tmp/new
#   diff -r /tmp/old /tmp/new
set -eu
exe=$(realpath "$1")
out=$2
examples=$(cd "$(dirname "$0")/../examples" && pwd)
rm -rf "$out"
mkdir -p "$out/designs"
cd "$out"

design() { printf '%s\n' "$2" > "designs/$1.json"; }
# The element files beside the designs, named as the designs name them, so that the
# texts that quote them do not depend on where the checkout is.
for f in panel.msi WQMB-facemount.fig panel-tilt8.ant elevation-tilt1.adf elevation-worked-example.adf; do
  cp "$examples/$f" designs/
done

# Panels round a tower.
cp "$examples/design-three-panels.json" designs/az-three.json
design az-two '{"frequencyMHz": 98.7, "panels": [{"azimuth": 0, "radius": 0.3}, {"azimuth": 180, "radius": 0.3, "phase": 90}]}'
design az-one-off-centre '{"frequencyMHz": 100, "panels": [{"azimuth": 37.5, "radius": 1.3, "amplitude": 0.4, "phase": 25}]}'
design az-uneven '{"frequencyMHz": 88.1, "panels": [{"azimuth": 0, "radius": 0.6}, {"azimuth": 90, "radius": 0.6, "amplitude": 0.5, "phase": 40}, {"azimuth": 180, "radius": 0.6, "phase": -10}, {"azimuth": 271.3, "radius": 0.9, "powerDb": -3}]}'
panels=""
for i in $(seq 0 63); do
  panels="$panels${panels:+, }{\"azimuth\": $(awk "BEGIN{print $i*360/64}"), \"radius\": 1.2, \"phase\": $((i * 7))}"
done
design az-64 "{\"frequencyMHz\": 98.7, \"element\": \"cardioid\", \"panels\": [$panels]}"
panels=""
for i in $(seq 0 31); do
  panels="$panels${panels:+, }{\"azimuth\": $(awk "BEGIN{print ($i*11.25)+0.37}"), \"radius\": $(awk "BEGIN{print 0.2+$i*0.05}"), \"amplitude\": $(awk "BEGIN{print 1-$i*0.02}"), \"phase\": $((i * -13))}"
done
design az-32-file "{\"frequencyMHz\": 107.9, \"element\": \"panel.msi\", \"panels\": [$panels]}"
design az-file-fig "{\"frequencyMHz\": 94.5, \"element\": \"WQMB-facemount.fig\", \"panels\": [{\"azimuth\": 10, \"radius\": 0.4}, {\"azimuth\": 130, \"radius\": 0.4}, {\"azimuth\": 250, \"radius\": 0.4, \"phase\": 30}]}"
design az-file-ant "{\"frequencyMHz\": 101.1, \"element\": \"panel-tilt8.ant\", \"panels\": [{\"azimuth\": 0, \"radius\": 0.5}, {\"azimuth\": 90, \"radius\": 0.5}, {\"azimuth\": 180, \"radius\": 0.5}, {\"azimuth\": 270, \"radius\": 0.5}]}"

# Bays on a mast.
cp "$examples/design-six-bays.json" designs/el-six.json
design el-one '{"bays": 1, "spacing": 1}'
design el-two '{"bays": 2, "spacing": 0.5, "tilt": -1.5}'
design el-eight '{"bays": 8, "spacing": 1}'
design el-64 '{"bays": 64, "spacing": 0.9, "tilt": 0.75}'
design el-12-fill '{"bays": 12, "spacing": 0.95, "tilt": 1.25, "amplitudes": [0.5, 0.6, 0.7, 0.8, 0.9, 1, 1, 1, 1, 1, 1, 1], "phases": [20, 10, 5, 0, 0, 0, 0, 0, 0, 0, -5, -10]}'
design el-16-wide '{"bays": 16, "spacing": 2.5, "tilt": 3}'
design el-4-file "{\"bays\": 4, \"spacing\": 0.8, \"tilt\": 0.5, \"element\": \"elevation-tilt1.adf\"}"
design el-10-file "{\"bays\": 10, \"spacing\": 1.1, \"element\": \"panel.msi\", \"amplitudes\": [1, 1, 1, 1, 1, 0.8, 0.8, 0.8, 0.8, 0.8]}"
design el-6-worked "{\"bays\": 6, \"spacing\": 0.9, \"element\": \"elevation-worked-example.adf\"}"

mkdir -p results
for f in designs/az-*.json; do
  n=$(basename "$f" .json)
  for to in fig pat msi adf edx csv; do
    "$exe" synth azimuth "$f" -o "results/$n.$to.out" --to $to > "results/$n.$to.txt" 2>&1 || echo "exit $?" >> "results/$n.$to.txt"
  done
  "$exe" synth azimuth "$f" -o "results/$n.json.fig" --json > "results/$n.json.txt" 2>&1 || echo "exit $?" >> "results/$n.json.txt"
done
for f in designs/el-*.json; do
  n=$(basename "$f" .json)
  for to in msi adf edx; do
    "$exe" synth elevation "$f" -o "results/$n.$to.out" --to $to > "results/$n.$to.txt" 2>&1 || echo "exit $?" >> "results/$n.$to.txt"
  done
  "$exe" synth elevation "$f" -o "results/$n.json.adf" --json > "results/$n.json.txt" 2>&1 || echo "exit $?" >> "results/$n.json.txt"
done
# The 3D grid of the examples with an elevation cut and of a synthesised one.
cp "$examples/elevation-tilt2.msi" designs/
for f in designs/elevation-tilt2.msi designs/panel.msi results/el-six.msi.out; do
  n=$(basename "$f")
  for grid in 1 0.5 2.5; do
    for method in product cross; do
      "$exe" convert "$f" --from msi --to csv3d --grid $grid --method $method -o "results/$n.$grid.$method.csv" \
        > "results/$n.$grid.$method.txt" 2>&1 || echo "exit $?" >> "results/$n.$grid.$method.txt"
    done
  done
done
# Paths of this folder printed in the results would differ between two runs.
sed -i "s|$out|OUT|g" results/*.txt
