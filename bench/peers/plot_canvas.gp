# The peer of `vantrel plot --db A B -o x.html`: the two relative field patterns on
# one polar chart in dB (30 dB range), titled, with a legend and a grid, written
# by gnuplot's HTML canvas. Call: gnuplot -e "a='A.csv'; b='B.csv'; out='x.html'" plot_canvas.gp
set terminal canvas size 800,800 standalone
set output out
set datafile separator ","
set angles degrees
set polar
set size square
set theta clockwise top
set grid polar 30
set rrange [0:30]
set rtics ("-30" 0, "-20" 10, "-10" 20, "0 dB" 30)
unset xtics
unset ytics
unset border
set title "Relative field, dB"
db(v) = v > 0 ? (20 * log10(v) + 30 > 0 ? 20 * log10(v) + 30 : 0) : 0
plot a using 1:(db($2)) with lines lw 2 title "A", b using 1:(db($2)) with lines lw 2 title "B"
