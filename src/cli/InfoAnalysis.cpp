#include "cli/InfoAnalysis.h"

#include <QJsonArray>
#include <QJsonObject>
#include <span>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/Composite.h"
#include "core/analysis/PatternAnalysis.h"

namespace vantrel::cli {
namespace {

QJsonValue Maybe(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

QJsonValue Width(const std::optional<LobeWidth>& w) {
  return w ? QJsonValue(w->width) : QJsonValue(QJsonValue::Null);
}

QJsonArray Run(const AzimuthRun& run) { return QJsonArray{run.from, run.to}; }

QJsonValue ComponentJson(std::span<const double> field) {
  std::optional<PatternAnalysis> a = AnalysePattern(field);
  if (!a) return QJsonValue(QJsonValue::Null);
  QJsonArray nulls;
  for (const PatternNull& n : a->nulls)
    nulls.append(QJsonObject{{"azimuth", n.azimuth}, {"depthDb", Maybe(n.depthDb)}});
  return QJsonObject{{"halfPowerBeamwidth", Width(a->halfPower)},
                     {"beamwidth10dB", Width(a->tenDb)},
                     {"frontToBackDb", Maybe(a->frontToBackDb)},
                     {"frontToRearDb", Maybe(a->frontToRearDb)},
                     {"circularityDb", Maybe(a->circularityDb)},
                     {"directivityDb", a->directivityDb},
                     {"nulls", nulls},
                     {"beamAxis", a->beamAxis},
                     {"maximumRun", Run(a->maximumRun)},
                     {"minimumRun", Run(a->minimumRun)}};
}

}  // namespace

QJsonValue AnalysisJson(const PatternDocument& doc) {
  const auto composite = CompositeField(doc);
  return QJsonObject{{"horizontal", ComponentJson(doc.HorizontalField)},
                     {"vertical", ComponentJson(doc.VerticalField)},
                     {"composite", ComponentJson(composite)}};
}

QString AnalysisTable(const PatternDocument& doc) {
  QString out;
  const auto composite = CompositeField(doc);
  for (const std::string& line : AnalysisTableLines({{"Horizontal", AnalysePattern(doc.HorizontalField)},
                                                     {"Vertical", AnalysePattern(doc.VerticalField)},
                                                     {"Composite", AnalysePattern(composite)}}))
    out += QString::fromStdString(line) + QLatin1Char('\n');
  return out;
}

}  // namespace vantrel::cli
