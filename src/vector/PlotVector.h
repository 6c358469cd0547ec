#pragma once
// The comparison plot's picture, and its SVG and HTML outputs, with QtCore only.
// The PNG and PDF outputs draw the same picture with Qt's painter (qt/PlotRender.h).
#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas/SvgCanvas.h"
#include "core/plot/ComparisonPlot.h"
#include "files/Status.h"

namespace vantrel {

enum class PlotFormat { Png, Svg, Pdf, Html };

// The format an output path asks for, by its ending (any letter case).
std::optional<PlotFormat> PlotFormatForPath(const QString& path);

inline constexpr int kMinPlotSize = 200;
inline constexpr int kMaxPlotSize = 8000;

inline constexpr double kScreenDpi = 96;

// A drawing on the canvas written as one picture at the screen's 96 pixels per inch:
// `widthPx` pixels across a page `pageWidth` twips wide, `px` in all.
struct CanvasPicture {
  int widthPx = 0;
  Twips pageWidth = 1;
  QSize px;
  std::string title;
  QString tooLarge;  // why a PNG cannot be had at this size
  std::function<void(Canvas&)> draw;
};

// Pen widths are pixels of the plot at its nominal 800 pixel width.
inline constexpr double kPlotTwipsPerPenUnit = kPlotPageWidth / 800;

// The picture as SVG; `other` measures the texts the face's table cannot.
Status WriteSvgPicture(const CanvasPicture& picture, TextMeasurer& other, QByteArray& out);

// The plot of `traces` `widthPx` pixels wide (the height follows the legend), its
// names and title made printable once for the drawing, the legend, the page and
// its data.
class PlotPicture {
 public:
  PlotPicture(const std::vector<PlotTrace>& traces, const PlotOptions& options, int widthPx);
  PlotPicture(const PlotPicture&) = delete;
  PlotPicture& operator=(const PlotPicture&) = delete;

  const CanvasPicture& Picture() const { return picture_; }
  // The SVG drawing, or the HTML page round it; `other` as for WriteSvgPicture.
  Status WriteVector(PlotFormat format, TextMeasurer& other, QByteArray& out) const;

 private:
  std::vector<PlotTrace> traces_;
  PlotOptions options_;
  PlotLayout layout_;
  int widthPx_;
  CanvasPicture picture_;
};

}  // namespace vantrel
