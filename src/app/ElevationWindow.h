#pragma once
// The elevation window: a cut of the loaded pattern's vertical plane drawn as
// `vantrel plot FILE:e` draws it, the figures `vantrel info` gives for it, and a
// choice of cut when the file brought several. The main window shows it again
// after every load, rotation and scaling.
#include <QWidget>
#include <optional>
#include <vector>

#include "core/model/PatternDocument.h"
#include "core/plot/ComparisonPlot.h"

class QComboBox;
class QLabel;

namespace vantrel::app {

// The plot itself, scaled to the widget and centred in it.
class ElevationPlot : public QWidget {
  Q_OBJECT
 public:
  explicit ElevationPlot(QWidget* parent = nullptr);
  void SetPlot(std::vector<PlotTrace> traces, const PlotOptions& options);
  const std::vector<PlotTrace>& Traces() const { return traces_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<PlotTrace> traces_;
  PlotOptions options_;
  PlotLayout layout_;
};

class ElevationWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ElevationWindow(QWidget* parent = nullptr);

  // The cuts of `doc` under `caption`, the file named `fileName` in the legend.
  // `keepChoice` keeps the cut chosen (the same pattern turned or scaled); else
  // the cut nearest azimuth 0 is shown.
  void ShowPattern(const PatternDocument& doc, const QString& caption, const QString& fileName,
                   bool keepChoice);

 private:
  void ShowCut(int index);

  std::vector<ElevationCut> cuts_;
  std::string fileName_, station_;
  QComboBox* cutChoice = nullptr;
  ElevationPlot* plot = nullptr;
  QLabel* figures = nullptr;
};

}  // namespace vantrel::app
