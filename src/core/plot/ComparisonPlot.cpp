#include "core/plot/ComparisonPlot.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/formats/Elevation.h"
#include "core/model/NumberText.h"
#include "core/plot/PlotFont.h"

namespace vantrel {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Page layout in twips; the page is kPlotPageWidth wide.
constexpr Twips kMargin = 300;
constexpr Twips kTitleBand = 420;
constexpr Twips kLabelBand = 520;  // between the outer ring and the page's plot band
constexpr Twips kLegendGap = 150;
constexpr Twips kLegendLine = 240;
constexpr Twips kLegendEntry = 2 * kLegendLine + 80;
constexpr Twips kSampleLength = 800;
constexpr Twips kLegendTextX = kMargin + kSampleLength + 200;
constexpr Twips kMarkSize = 110;

constexpr double kTitlePt = 14;
constexpr double kLabelPt = 8;
constexpr double kLegendPt = 9;

constexpr Color kGrid{200, 200, 200};
constexpr Color kRim{110, 110, 110};
constexpr Color kLabel{80, 80, 80};
constexpr Color kFigures{60, 60, 60};

// Okabe and Ito's palette for colour-blind readers, yellow left out (too pale on white).
constexpr Color kPalette[] = {{0, 114, 178}, {213, 94, 0},   {0, 158, 115}, {204, 121, 167},
                              {230, 159, 0}, {86, 180, 233}, {0, 0, 0}};
constexpr std::size_t kStyles = std::size(kPalette);

const std::vector<double>& DashPattern(std::size_t i) {
  static const std::vector<double> kDashes[kStyles] = {
      {}, {300, 150}, {60, 120}, {300, 120, 60, 120}, {560, 160}, {160, 110}, {560, 120, 60, 120, 60, 120}};
  return kDashes[i % kStyles];
}

struct Pt {
  double x, y;
};

Pt Polar(const PlotLayout& l, double azimuth, double r) {
  double a = azimuth * kPi / 180;
  return {l.cx + r * std::sin(a), l.cy - r * std::cos(a)};
}

bool Finite(Pt p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Draws a polyline with a dash pattern that runs on across its vertices.
class DashedPen {
 public:
  DashedPen(Canvas& canvas, const std::vector<double>& dashes) : canvas_(canvas), dashes_(dashes) {
    if (!dashes_.empty()) left_ = dashes_[0];
  }
  void Segment(Pt a, Pt b) {
    if (!Finite(a) || !Finite(b)) return;
    if (dashes_.empty()) {
      canvas_.Line(a.x, a.y, b.x, b.y);
      return;
    }
    double len = std::hypot(b.x - a.x, b.y - a.y);
    double pos = 0;
    while (pos < len) {
      double step = std::min(left_, len - pos);
      if (on_) {
        Pt p = Along(a, b, len, pos), q = Along(a, b, len, pos + step);
        canvas_.Line(p.x, p.y, q.x, q.y);
      }
      pos += step;
      left_ -= step;
      if (left_ <= 1e-9) {
        index_ = (index_ + 1) % dashes_.size();
        left_ = dashes_[index_];
        on_ = index_ % 2 == 0;
      }
    }
  }

 private:
  static Pt Along(Pt a, Pt b, double len, double at) {
    double t = len > 0 ? at / len : 0;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  Canvas& canvas_;
  const std::vector<double>& dashes_;
  std::size_t index_ = 0;
  double left_ = 0;
  bool on_ = true;
};

// The text cut at its end, with an ellipsis, until it fits `width`.
std::string Fit(Canvas& canvas, std::string text, Twips width) {
  if (canvas.TextWidth(text) <= width) return text;
  while (!text.empty()) {
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
    if (canvas.TextWidth(text + "…") <= width) return text + "…";
  }
  return text;
}

void Centred(Canvas& canvas, Pt at, const std::string& text) {
  canvas.Text(at.x - canvas.TextWidth(text) / 2, at.y - canvas.TextHeight(text) / 2, text);
}

void Circle(Canvas& canvas, const PlotLayout& l, double r) {
  Pt p = Polar(l, 0, r);
  canvas.MoveTo(p.x, p.y);
  for (int a = 1; a <= 360; ++a) {
    p = Polar(l, a, r);
    canvas.LineTo(p.x, p.y);
  }
}

void Diamond(Canvas& canvas, Pt c) {
  canvas.Line(c.x, c.y - kMarkSize, c.x + kMarkSize, c.y);
  canvas.LineTo(c.x, c.y + kMarkSize);
  canvas.LineTo(c.x - kMarkSize, c.y);
  canvas.LineTo(c.x, c.y - kMarkSize);
}

// Ring values of the linear scale: a step of 0.1, or a coarser round step when
// a very large value would make more than 20 rings.
double LinearStep(double outer) {
  double step = 0.1;
  static const double kFactors[] = {2, 2.5, 2};
  for (int i = 0; outer / step > 20 && i < 400; ++i) step *= kFactors[i % 3];
  return step;
}

double LargestFinite(const std::vector<PlotTrace>& traces) {
  double m = 0;
  for (const PlotTrace& t : traces) {
    if (t.elevation) {
      for (const ElevationPoint& p : t.elevation->points)
        if (std::isfinite(p.field)) m = std::max(m, p.field);
      continue;
    }
    for (double f : t.field)
      if (std::isfinite(f)) m = std::max(m, f);
  }
  return m;
}

// Elevation plot: the frame's x of a depression angle and y of a field value.
double FrameX(const PlotLayout& l, const PlotOptions& o, double depression) {
  return l.frameLeft + l.frameWidth * (depression - o.elevationFrom) / (o.elevationTo - o.elevationFrom);
}
double FrameY(const PlotLayout& l, const PlotOptions& o, double field) {
  Twips r = PlotRadius(l, o, field);
  return std::isnan(r) ? r : l.frameTop + l.frameHeight - std::min(r, l.frameHeight);
}

// Grid lines every 1, 2, 5, 10, 20 or 30 degrees: at most 20 across.
double AngleStep(double span) {
  for (double step : {1.0, 2.0, 5.0, 10.0, 20.0})
    if (span / step <= 20) return step;
  return 30;
}

void DrawElevationGrid(Canvas& canvas, const PlotLayout& l, const PlotOptions& o) {
  canvas.SetDrawWidth(1);
  canvas.SetForeColor(kGrid);
  SetPlotFont(canvas, kLabelPt, false, kLabel);
  double step = AngleStep(o.elevationTo - o.elevationFrom);
  for (double d = std::ceil(o.elevationFrom / step - 1e-9) * step; d <= o.elevationTo + 1e-9; d += step) {
    double x = FrameX(l, o, d);
    canvas.Line(x, l.frameTop, x, l.frameTop + l.frameHeight, kGrid);
    Centred(canvas, {x, l.frameTop + l.frameHeight + 160}, NumberText(d) + "°");
  }
  std::vector<std::pair<double, std::string>> levels;
  if (o.db) {
    for (double db = 0; db > -o.rangeDb - 1e-9; db -= 10)
      levels.emplace_back(l.frameHeight * (db + o.rangeDb) / o.rangeDb, NumberText(db) + " dB");
  } else {
    double vstep = LinearStep(l.outerRing);
    int n = static_cast<int>(std::lround(l.outerRing / vstep));
    for (int k = 0; k <= n; ++k) {
      double v = std::round(k * vstep * 1e9) / 1e9;
      levels.emplace_back(l.frameHeight * v / l.outerRing, vstep < 1 ? FixedText(v, 1) : NumberText(v));
    }
  }
  for (const auto& [h, label] : levels) {
    double y = l.frameTop + l.frameHeight - h;
    canvas.Line(l.frameLeft, y, l.frameLeft + l.frameWidth, y, kGrid);
    canvas.SetForeColor(kLabel);
    canvas.Text(l.frameLeft - 80 - canvas.TextWidth(label), y - canvas.TextHeight(label) / 2, label);
  }
  canvas.SetForeColor(kRim);
  canvas.SetDrawWidth(2);
  canvas.Line(l.frameLeft, l.frameTop, l.frameLeft + l.frameWidth, l.frameTop);
  canvas.LineTo(l.frameLeft + l.frameWidth, l.frameTop + l.frameHeight);
  canvas.LineTo(l.frameLeft, l.frameTop + l.frameHeight);
  canvas.LineTo(l.frameLeft, l.frameTop);
  if (o.elevationFrom <= 0 && o.elevationTo >= 0) {
    double x = FrameX(l, o, 0);
    canvas.SetForeColor(colors::Black);
    canvas.SetDrawWidth(2);
    canvas.Line(x, l.frameTop, x, l.frameTop + l.frameHeight);
    SetPlotFont(canvas, kLabelPt, true, colors::Black);
    canvas.Text(x + 60, l.frameTop + l.frameHeight - 260, "horizon");
  }
  SetPlotFont(canvas, kLabelPt, false, kLabel);
  Centred(canvas, {l.frameLeft + l.frameWidth / 2, l.frameTop + l.frameHeight + 420},
          "depression angle, degrees below the horizon");
}

void DrawElevationTrace(Canvas& canvas, const PlotLayout& l, const PlotOptions& o, const ElevationCut& cut,
                        const TraceStyle& style) {
  canvas.SetForeColor(style.color);
  canvas.SetDrawWidth(3);
  DashedPen pen(canvas, style.dashes);
  // Sampled finely: a line straight in field is curved in dB.
  constexpr int kSamples = 1000;
  std::optional<Pt> previous;
  for (int i = 0; i <= kSamples; ++i) {
    double d = o.elevationFrom + (o.elevationTo - o.elevationFrom) * i / kSamples;
    std::optional<double> v = FieldAtDepression(cut, d);
    if (!v) {
      previous.reset();
      continue;
    }
    Pt p{FrameX(l, o, d), FrameY(l, o, *v)};
    if (previous) pen.Segment(*previous, p);
    previous = p;
  }
}

// The 3D map: azimuth across the frame, depression down it.
constexpr Twips kScaleWidth = 300;   // the colour scale's bar
constexpr Twips kScaleGap = 250;     // between the frame and the bar
constexpr Twips kScaleLabels = 900;  // the bar's labels
const std::vector<double> kCutDash{120, 80};

double MapX(const PlotLayout& l, double azimuth) { return l.frameLeft + l.frameWidth * azimuth / 360; }
double MapY(const PlotLayout& l, const PlotOptions& o, double depression) {
  return l.frameTop + l.frameHeight * (depression - o.elevationFrom) / (o.elevationTo - o.elevationFrom);
}

void DrawMapCells(Canvas& canvas, const PlotLayout& l, const PlotOptions& o, const FieldMap& m) {
  if (m.azimuths == 0) return;
  const double half = m.grid / 2;
  // Neighbouring cells overlap a little, so that no seam of the white page shows
  // between them once the renderer smooths their edges.
  constexpr Twips kOverlap = 12;
  for (std::size_t row = 0; row < m.depressions; ++row) {
    const double d = m.depressionFrom + static_cast<double>(row) * m.grid;
    const double top = std::max(d - half, o.elevationFrom), bottom = std::min(d + half, o.elevationTo);
    if (!(bottom > top)) continue;
    const Twips y0 = MapY(l, o, top), y1 = MapY(l, o, bottom);
    // Runs of one band are one rectangle; column `azimuths` is column 0 again, at 360.
    std::size_t start = 0;
    int band = MapBand(o, m.At(row, 0));
    for (std::size_t c = 1; c <= m.azimuths + 1; ++c) {
      const int next = c <= m.azimuths ? MapBand(o, m.At(row, c % m.azimuths)) : -1;
      if (next == band) continue;
      const double from = std::max(0.0, static_cast<double>(start) * m.grid - half);
      const double to = std::min(360.0, static_cast<double>(c - 1) * m.grid + half);
      const Twips x0 = MapX(l, from), x1 = MapX(l, to);
      canvas.FillRectangle({x0, y0, x1 - x0 + kOverlap, y1 - y0 + kOverlap}, MapBandColor(band));
      start = c;
      band = next;
    }
  }
}

void DrawMapFrame(Canvas& canvas, const PlotLayout& l, const PlotOptions& o, const FieldMap& m) {
  canvas.SetDrawWidth(1);
  SetPlotFont(canvas, kLabelPt, false, kLabel);
  for (int a = 0; a <= 360; a += 30) {
    const double x = MapX(l, a);
    canvas.Line(x, l.frameTop + l.frameHeight, x, l.frameTop + l.frameHeight + 60, kRim);
    Centred(canvas, {x, l.frameTop + l.frameHeight + 200}, std::to_string(a) + "°");
  }
  const double step = AngleStep(2 * (o.elevationTo - o.elevationFrom));
  for (double d = std::ceil(o.elevationFrom / step - 1e-9) * step; d <= o.elevationTo + 1e-9; d += step) {
    const double y = MapY(l, o, d);
    canvas.Line(l.frameLeft - 60, y, l.frameLeft, y, kRim);
    const std::string label = NumberText(d) + "°";
    canvas.SetForeColor(kLabel);
    canvas.Text(l.frameLeft - 100 - canvas.TextWidth(label), y - canvas.TextHeight(label) / 2, label);
  }
  canvas.SetForeColor(kRim);
  canvas.SetDrawWidth(2);
  canvas.Rectangle(l.frameLeft, l.frameTop, l.frameLeft + l.frameWidth, l.frameTop + l.frameHeight);

  // The two cuts the map is built from: the azimuth cut along the elevation
  // cut's maximum, the elevation cut down its azimuth.
  SetPlotFont(canvas, kLabelPt, true, colors::White);
  canvas.SetDrawWidth(2);
  if (m.cutDepression >= o.elevationFrom && m.cutDepression <= o.elevationTo) {
    const double y = MapY(l, o, m.cutDepression);
    DashedPen pen(canvas, kCutDash);
    canvas.SetForeColor(colors::White);
    pen.Segment({l.frameLeft, y}, {l.frameLeft + l.frameWidth, y});
    canvas.SetForeColor(colors::White);
    canvas.Text(l.frameLeft + 80, y - canvas.TextHeight("azimuth cut") - 30, "azimuth cut");
  }
  {
    double a = std::fmod(m.cutAzimuth, 360.0);
    if (a < 0) a += 360;
    const double x = MapX(l, a);
    DashedPen pen(canvas, kCutDash);
    canvas.SetForeColor(colors::White);
    pen.Segment({x, l.frameTop}, {x, l.frameTop + l.frameHeight});
    const std::string label = "elevation cut";
    const Twips w = canvas.TextWidth(label);
    const Twips tx = x + 80 + w > l.frameLeft + l.frameWidth ? x - 80 - w : x + 80;
    canvas.SetForeColor(colors::White);
    canvas.Text(tx, l.frameTop + 60, label);
  }

  SetPlotFont(canvas, kLabelPt, false, kLabel);
  Centred(canvas, {l.frameLeft + l.frameWidth / 2, l.frameTop + l.frameHeight + 480},
          "azimuth, degrees true");
  const std::string side = "depression, degrees below the horizon";
  canvas.Text(kMargin, l.frameTop - canvas.TextHeight(side) - 40, side);

  // The colour scale: the bands bottom (weakest) to top.
  const Twips bx = l.frameLeft + l.frameWidth + kScaleGap;
  const Twips bandHeight = l.frameHeight / kMapBands;
  for (int b = 0; b < kMapBands; ++b) {
    const Twips y = l.frameTop + l.frameHeight - (b + 1) * bandHeight;
    canvas.FillRectangle({bx, y, kScaleWidth, bandHeight + 12}, MapBandColor(b));
  }
  canvas.SetForeColor(kRim);
  canvas.SetDrawWidth(1);
  canvas.Rectangle(bx, l.frameTop, bx + kScaleWidth, l.frameTop + l.frameHeight);
  SetPlotFont(canvas, kLabelPt, false, kLabel);
  for (int b = 0; b <= kMapBands; b += o.db ? 1 : 2) {
    const Twips y = l.frameTop + l.frameHeight - b * bandHeight;
    const double v = o.db ? -o.rangeDb + o.rangeDb * b / kMapBands : static_cast<double>(b) / kMapBands;
    const std::string label = o.db ? NumberText(std::round(v * 10) / 10) + " dB" : FixedText(v, 1);
    canvas.Text(bx + kScaleWidth + 80, y - canvas.TextHeight(label) / 2, label);
  }
}

void DrawGrid(Canvas& canvas, const PlotLayout& l, const PlotOptions& o) {
  canvas.SetDrawWidth(1);
  canvas.SetForeColor(kGrid);
  for (int a = 0; a < 360; a += 30) {
    Pt p = Polar(l, a, l.radius);
    canvas.Line(l.cx, l.cy, p.x, p.y);
  }
  for (int a = 0; a < 360; a += 10) {
    Pt p = Polar(l, a, l.radius), q = Polar(l, a, l.radius + 90);
    canvas.Line(p.x, p.y, q.x, q.y, kRim);
  }

  struct Ring {
    double r;
    std::string label;
  };
  std::vector<Ring> rings;
  if (o.db) {
    for (double db = 0; db > -o.rangeDb + 1e-9; db -= 10)
      rings.push_back({l.radius * (db + o.rangeDb) / o.rangeDb, db == 0 ? "0 dB" : NumberText(db) + " dB"});
  } else {
    double step = LinearStep(l.outerRing);
    int n = static_cast<int>(std::lround(l.outerRing / step));
    for (int k = n; k >= 1; --k) {
      double v = std::round(k * step * 1e9) / 1e9;
      rings.push_back({l.radius * v / l.outerRing, step < 1 ? FixedText(v, 1) : NumberText(v)});
    }
  }
  for (std::size_t i = 0; i < rings.size(); ++i) {
    canvas.SetForeColor(i == 0 ? kRim : kGrid);
    canvas.SetDrawWidth(i == 0 ? 2 : 1);
    Circle(canvas, l, rings[i].r);
  }

  SetPlotFont(canvas, kLabelPt, false, kLabel);
  for (const Ring& ring : rings) canvas.Text(l.cx + 50, l.cy - ring.r + 15, ring.label);
  if (o.db) canvas.Text(l.cx + 50, l.cy + 30, NumberText(-o.rangeDb) + " dB");
  for (int a = 0; a < 360; a += 30)
    Centred(canvas, Polar(l, a, l.radius + kLabelBand / 2), std::to_string(a) + "°");
}

void DrawTrace(Canvas& canvas, const PlotLayout& l, const PlotOptions& o, const PlotTrace& t,
               const TraceStyle& style) {
  canvas.SetForeColor(style.color);
  canvas.SetDrawWidth(3);
  DashedPen pen(canvas, style.dashes);
  Pt previous = Polar(l, 0, PlotRadius(l, o, t.field[0]));
  for (int a = 1; a <= 360; ++a) {
    Pt p = Polar(l, a, PlotRadius(l, o, t.field[static_cast<std::size_t>(a % 360)]));
    pen.Segment(previous, p);
    previous = p;
  }
}

constexpr Color kExcess{200, 0, 0};

std::string MapLegendFigures(const FieldMap& m) {
  return m.method + "   grid " + NumberText(m.grid) + "°   elevation cut at " + NumberText(m.cutAzimuth) +
         "°, its maximum " + FixedText(m.cutDepression, 2) + "° below the horizon";
}

Twips LegendEntry(const PlotOptions& o) { return o.legendFigures ? kLegendEntry : kLegendLine + 40; }

void DrawLegend(Canvas& canvas, const PlotLayout& l, const PlotOptions& o,
                const std::vector<PlotTrace>& traces, const std::optional<LobeWidth>& marked,
                std::size_t excessCount = 0) {
  const Twips textWidth = l.width - kLegendTextX - kMargin;
  Twips y = l.legendTop;
  for (std::size_t i = 0; i < traces.size(); ++i, y += LegendEntry(o)) {
    const PlotTrace& t = traces[i];
    TraceStyle style = StyleFor(i);
    canvas.SetForeColor(style.color);
    canvas.SetDrawWidth(3);
    DashedPen pen(canvas, style.dashes);
    pen.Segment({kMargin, y + kLegendLine / 2}, {kMargin + kSampleLength, y + kLegendLine / 2});

    SetPlotFont(canvas, kLegendPt, true, colors::Black);
    canvas.Text(kLegendTextX, y, Fit(canvas, std::to_string(i + 1) + ". " + LegendName(t), textWidth));
    if (!o.legendFigures) continue;
    SetPlotFont(canvas, kLegendPt, false, kFigures);
    canvas.Text(kLegendTextX, y + kLegendLine,
                Fit(canvas,
                    t.map         ? MapLegendFigures(*t.map)
                    : t.elevation ? ElevationLegendFigures(*t.elevation)
                                  : LegendFigures(ComputeStatistics(t.field), AnalysePattern(t.field)),
                    textWidth));
  }
  if (marked) {
    canvas.SetForeColor(StyleFor(0).color);
    canvas.SetDrawWidth(2);
    Diamond(canvas, {kMargin + kSampleLength / 2, y + kLegendLine / 2});
    SetPlotFont(canvas, kLegendPt, false, kFigures);
    canvas.Text(kLegendTextX, y,
                Fit(canvas,
                    "half-power points of 1: " + FixedText(marked->leftAzimuth, 1) + "° and " +
                        FixedText(marked->rightAzimuth, 1) + "°",
                    textWidth));
    y += kLegendLine;
  }
  if (excessCount > 0 && traces.size() > 1) {
    canvas.SetForeColor(kExcess);
    canvas.SetDrawWidth(2);
    const Twips mid = kMargin + kSampleLength / 2;
    canvas.Line(mid - 200, y + kLegendLine / 2, mid + 200, y + kLegendLine / 2);
    canvas.FillRectangle({mid - 35, y + kLegendLine / 2 - 35, 70, 70}, kExcess);
    SetPlotFont(canvas, kLegendPt, false, kFigures);
    canvas.Text(kLegendTextX, y,
                Fit(canvas,
                    "red: 1 above 2 at " + std::to_string(excessCount) +
                        (excessCount == 1 ? " azimuth" : " azimuths"),
                    textWidth));
  }
}

}  // namespace

TraceStyle StyleFor(std::size_t index) {
  std::size_t colour = index % kStyles;
  std::size_t dash = (colour + index / kStyles) % kStyles;
  return {kPalette[colour], DashPattern(dash)};
}

PlotLayout LayOutComparisonPlot(const std::vector<PlotTrace>& traces, const PlotOptions& options) {
  PlotLayout l;
  l.width = kPlotPageWidth;
  if (options.map3d) {
    l.frameLeft = kMargin + 700;
    l.frameTop = kMargin + kTitleBand + 400;
    l.frameWidth = kPlotPageWidth - l.frameLeft - kMargin - kScaleGap - kScaleWidth - kScaleLabels;
    // Half as tall as wide for the whole sphere, never too flat to read a narrow band.
    l.frameHeight = std::max(3600.0, l.frameWidth / 2 * (options.elevationTo - options.elevationFrom) / 180);
    l.legendTop = l.frameTop + l.frameHeight + 650 + kLegendGap;
    l.height = l.legendTop + static_cast<double>(traces.size()) * kLegendEntry + kMargin;
    return l;
  }
  if (options.elevation) {
    l.frameLeft = kMargin + 900;
    l.frameTop = kMargin + kTitleBand + 200;
    l.frameWidth = kPlotPageWidth - l.frameLeft - kMargin - 200;
    l.frameHeight = 5400;
    l.radius = l.frameHeight;  // the scale's full height
    l.legendTop = l.frameTop + l.frameHeight + 600 + kLegendGap;
    double largest = LargestFinite(traces);
    l.reference = std::max(1.0, largest);
    if (largest > 1) {
      double step = LinearStep(largest);
      l.outerRing = std::ceil(largest / step - 1e-9) * step;
    }
    l.height = l.legendTop + static_cast<double>(traces.size()) * kLegendEntry + kMargin;
    return l;
  }
  l.radius = (kPlotPageWidth - 2 * kMargin - 2 * kLabelBand) / 2;
  l.cx = kPlotPageWidth / 2;
  l.cy = kMargin + kTitleBand + kLabelBand + l.radius;
  l.legendTop = l.cy + l.radius + kLabelBand + kLegendGap;
  double largest = LargestFinite(traces);
  l.reference = std::max(1.0, largest);
  if (largest > 1) {
    double step = LinearStep(largest);
    l.outerRing = std::ceil(largest / step - 1e-9) * step;
  }
  bool marked = false;
  if (!traces.empty())
    if (auto a = AnalysePattern(traces[0].field)) marked = a->halfPower.has_value();
  const bool excess = !options.excess.empty() && traces.size() > 1;
  l.height = l.legendTop + static_cast<double>(traces.size()) * LegendEntry(options) +
             (marked ? kLegendLine : 0) + (excess ? kLegendLine : 0) + kMargin;
  return l;
}

Twips PlotRadius(const PlotLayout& l, const PlotOptions& o, double field) {
  if (std::isnan(field)) return field;
  if (!(field > 0)) return 0;
  if (!o.db) return l.radius * field / l.outerRing;
  double db = 20 * std::log10(field / l.reference);
  return l.radius * std::clamp((db + o.rangeDb) / o.rangeDb, 0.0, 1.0);
}

namespace {

// Where the measured pattern goes past the licensed one: a red tick outside the
// rim and a red dot on the measured trace at every such azimuth. The ticks stay
// within the rim's own tick band, clear of the azimuth labels beyond it.
void DrawExcess(Canvas& canvas, const PlotLayout& l, const PlotOptions& o, const PlotTrace& measured,
                const std::vector<int>& azimuths) {
  canvas.SetForeColor(kExcess);
  canvas.SetDrawWidth(2);
  for (int a : azimuths) {
    Pt p = Polar(l, a, l.radius + 20), q = Polar(l, a, l.radius + 100);
    canvas.Line(p.x, p.y, q.x, q.y);
    Pt on = Polar(l, a, PlotRadius(l, o, measured.field[static_cast<std::size_t>(a)]));
    if (Finite(on)) canvas.FillRectangle({on.x - 35, on.y - 35, 70, 70}, kExcess);
  }
}

}  // namespace

int MapBand(const PlotOptions& o, double field) {
  double v = std::isfinite(field) ? std::clamp(field, 0.0, 1.0) : 0;
  if (o.db) v = v > 0 ? std::max(0.0, 1 + 20 * std::log10(v) / o.rangeDb) : 0;
  return std::min(kMapBands - 1, static_cast<int>(std::floor(v * kMapBands)));
}

Color MapBandColor(int band) {
  // Ten steps of a perceptually even dark-blue-to-yellow ramp that stays readable
  // in grey and to colour-blind readers.
  static constexpr Color kRamp[kMapBands] = {{68, 1, 84},    {72, 40, 120},  {62, 74, 137},  {49, 104, 142},
                                             {38, 130, 142}, {31, 158, 137}, {53, 183, 121}, {109, 205, 89},
                                             {180, 222, 44}, {253, 231, 37}};
  return kRamp[std::clamp(band, 0, kMapBands - 1)];
}

std::string PlotTitle(const PlotOptions& options) {
  if (!options.title.empty()) return options.title;
  if (options.map3d) return options.db ? "Pattern in 3D, dB" : "Pattern in 3D, relative field";
  if (options.elevation) return options.db ? "Elevation pattern, dB" : "Elevation pattern, relative field";
  return options.db ? "Relative field pattern, dB" : "Relative field pattern";
}

std::string LegendName(const PlotTrace& t) {
  std::string name = t.fileName;
  if (!t.station.empty()) name += "  ·  " + t.station;
  if (t.map) return name + "  ·  in 3D from its two cuts";
  if (t.elevation)
    return name + "  ·  elevation " + t.elevation->label +
           (t.elevation->azimuth ? " at " + NumberText(*t.elevation->azimuth) + "°" : "");
  return name + "  ·  " + t.component;
}

std::string ElevationLegendFigures(const ElevationCut& cut) {
  std::optional<ElevationFigures> f = AnalyseElevation(cut);
  if (!f) return "no figures: no value above 0 in front";
  std::string text = "tilt " + FixedText(f->beamTilt, 2) + "°   half-power " +
                     (f->halfPowerBeamwidth ? FixedText(*f->halfPowerBeamwidth, 1) + "°" : "none");
  if (f->firstNull)
    text += "   first null " + FixedText(f->firstNull->depression, 1) + "° fill " +
            FixedText(f->firstNull->fillPercent, 1) + "%";
  if (f->horizonField) text += "   horizon " + FixedText(*f->horizonField, 3);
  return text;
}

std::string LegendFigures(const PatternStatistics& s, const std::optional<PatternAnalysis>& a) {
  if (!a)
    return "max " + FixedText(s.maximum, 3) + "   RMS " + FixedText(s.rms, 3) +
           "   no figures: no value above 1E-09";
  std::string text = "max " + MaximumText(*a) + "   RMS " + FixedText(s.rms, 3);
  return text + "   half-power " + LobeWidthText(a->halfPower) + "   F/B " + RatioDbText(a->frontToBackDb);
}

void DrawComparisonPlot(Canvas& canvas, const std::vector<PlotTrace>& traces, const PlotOptions& options,
                        const PlotLayout& layout) {
  canvas.FillRectangle({0, 0, layout.width, layout.height}, colors::White);
  SetPlotFont(canvas, kTitlePt, true, colors::Black);
  std::string title = Fit(canvas, PlotTitle(options), layout.width - 2 * kMargin);
  canvas.Text((layout.width - canvas.TextWidth(title)) / 2, kMargin, title);

  if (options.map3d) {
    for (const PlotTrace& t : traces)
      if (t.map) {
        DrawMapCells(canvas, layout, options, *t.map);
        DrawMapFrame(canvas, layout, options, *t.map);
        break;
      }
    DrawLegend(canvas, layout, options, traces, std::nullopt);
    return;
  }
  if (options.elevation) {
    DrawElevationGrid(canvas, layout, options);
    for (std::size_t i = traces.size(); i-- > 0;)
      if (traces[i].elevation) DrawElevationTrace(canvas, layout, options, *traces[i].elevation, StyleFor(i));
    DrawLegend(canvas, layout, options, traces, std::nullopt);
    return;
  }
  DrawGrid(canvas, layout, options);
  // The first trace last, so that its line and marks lie on top.
  for (std::size_t i = traces.size(); i-- > 0;) DrawTrace(canvas, layout, options, traces[i], StyleFor(i));

  if (!options.excess.empty() && !traces.empty())
    DrawExcess(canvas, layout, options, traces[0], options.excess);
  std::optional<LobeWidth> marked;
  if (!traces.empty())
    if (auto a = AnalysePattern(traces[0].field); a && a->halfPower) {
      marked = a->halfPower;
      canvas.SetForeColor(StyleFor(0).color);
      canvas.SetDrawWidth(2);
      double r = PlotRadius(layout, options, a->maximum / std::sqrt(2.0));
      Diamond(canvas, Polar(layout, marked->leftAzimuth, r));
      Diamond(canvas, Polar(layout, marked->rightAzimuth, r));
    }
  DrawLegend(canvas, layout, options, traces, marked, options.excess.size());
}

}  // namespace vantrel
