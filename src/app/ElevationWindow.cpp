/*
 * Shows one elevation cut at a time: a drop-down to pick it, the plot, and a table of its figures.
 * ShowPattern copies what it needs from the document, refills the drop-down and ends in ShowCut,
 * which a pick by the user reaches directly. ShowCut hands a single trace to the plot widget,
 * which lays the page out once and only scales it when painting.
 */
#include "app/ElevationWindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/analysis/ElevationAnalysis.h"
#include "core/formats/Elevation.h"
#include "core/model/NumberText.h"
#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"

namespace vantrel::app {
namespace {

// Pen widths are pixels of the plot at its nominal 800 pixel width, as in the
// pictures `vantrel plot` writes.
constexpr double kTwipsPerPenUnit = kPlotPageWidth / 800;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// How the choice of cut names a cut: its label, and the azimuth it is taken at.
QString CutName(const ElevationCut& cut) {
  QString name = Text(cut.label);
  if (cut.azimuth) name += QStringLiteral(" (azimuth %1°)").arg(Text(NumberText(*cut.azimuth)));
  return name;
}

}  // namespace

ElevationPlot::ElevationPlot(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("plot"));
  setAutoFillBackground(false);
  setMinimumSize(400, 260);
}

// The layout is made from the stored members, so both are assigned first. Painting reuses it at
// any widget size.
void ElevationPlot::SetPlot(std::vector<PlotTrace> traces, const PlotOptions& options) {
  traces_ = std::move(traces);
  options_ = options;
  layout_ = LayOutComparisonPlot(traces_, options_);
  update();
}

void ElevationPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // Without traces the widget stays white; the size test keeps a zero out of the divisions below.
  if (traces_.empty() || layout_.width <= 0 || layout_.height <= 0) return;
  // The whole page in the widget, as large as it goes, centred.
  const double scale = std::min(width() / layout_.width, height() / layout_.height);
  // A page of 8000 by 4000 units in a widget of 800 by 500 gives ratios 0.1 and 0.125; the smaller
  // wins, the drawing is 800 by 400, and it starts 50 pixels down.
  painter.translate((width() - layout_.width * scale) / 2, (height() - layout_.height * scale) / 2);
  CanvasUnits units;
  units.deviceUnitsPerTwip = scale;
  units.twipsPerPenUnit = kTwipsPerPenUnit;
  units.antialias = true;
  QPainterCanvas canvas(painter, units);
  DrawComparisonPlot(canvas, traces_, options_, layout_);
}

ElevationWindow::ElevationWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("elevation"));
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* column = new QVBoxLayout(this);
  cutChoice = new QComboBox(this);
  cutChoice->setObjectName(QStringLiteral("cutChoice"));
  cutChoice->setAccessibleName(QStringLiteral("Elevation cut"));
  plot = new ElevationPlot(this);
  figures = new QLabel(this);
  figures->setObjectName(QStringLiteral("figures"));
  figures->setTextFormat(Qt::PlainText);
  figures->setTextInteractionFlags(Qt::TextSelectableByMouse);
  figures->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  column->addWidget(cutChoice);
  column->addWidget(plot, 1);
  column->addWidget(figures);
  connect(cutChoice, &QComboBox::currentIndexChanged, this, [this](int index) { ShowCut(index); });
  resize(820, 640);
}

void ElevationWindow::ShowPattern(const PatternDocument& doc, const QString& caption, const QString& fileName,
                                  bool keepChoice) {
  const int kept = cutChoice->currentIndex();
  cuts_ = doc.ElevationCuts;
  fileName_ = PrintableText(fileName).toStdString();
  station_ = PrintableText(Text(TrimBlanks(TrimBlanks(doc.HeaderFields[field::CallSign]) + " " +
                                           TrimBlanks(doc.HeaderFields[field::FigureNumber]))))
                 .toStdString();
  setWindowTitle(QStringLiteral("Elevation: ") + caption);
  int index = 0;
  // A kept index counts only while the new list reaches it: index 3 with two cuts falls through to
  // the main cut. With no cuts at all, ShowCut takes the index as out of range and empties plot
  // and table.
  if (keepChoice && kept >= 0 && kept < static_cast<int>(cuts_.size()))
    index = kept;
  else if (std::optional<std::size_t> main = MainElevationCut(cuts_, ElevationPolarisation::Unknown))
    index = static_cast<int>(*main);
  {
    // Clearing and refilling change the current index and would run ShowCut on the way. With the
    // signals held back, ShowCut is called once below, even when the index comes out unchanged.
    const QSignalBlocker quiet(cutChoice);
    cutChoice->clear();
    for (const ElevationCut& cut : cuts_) cutChoice->addItem(CutName(cut));
    cutChoice->setCurrentIndex(index);
  }
  // One cut needs no choice.
  cutChoice->setVisible(cuts_.size() > 1);
  ShowCut(index);
}

void ElevationWindow::ShowCut(int index) {
  if (index < 0 || index >= static_cast<int>(cuts_.size())) {
    plot->SetPlot({}, {});
    figures->clear();
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  PlotTrace trace;
  // The whole list goes in with the index here, while the table below is made from the chosen cut
  // alone.
  trace.elevation = WholePlane(cuts_, i);
  trace.fileName = fileName_;
  trace.station = station_;
  PlotOptions options;
  options.elevation = true;
  plot->SetPlot({std::move(trace)}, options);
  QString table;
  for (const std::string& line : ElevationTableLines({cuts_[i]}))
    table += (table.isEmpty() ? QString() : QStringLiteral("\n")) + Text(line);
  figures->setText(table);
}

}  // namespace vantrel::app
