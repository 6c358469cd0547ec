#include "cli/InfoAnalysis.h"

#include <QJsonArray>
#include <QJsonObject>
#include <span>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/analysis/PatternAnalysis.h"

namespace vantrel::cli {
namespace {

QJsonValue Maybe(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

QJsonValue Width(const std::optional<LobeWidth>& w) {
  return w ? QJsonValue(w->width) : QJsonValue(QJsonValue::Null);
}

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
                     {"nulls", nulls}};
}

}  // namespace

QJsonValue AnalysisJson(const PatternDocument& doc) {
  return QJsonObject{{"horizontal", ComponentJson(doc.HorizontalField)},
                     {"vertical", ComponentJson(doc.VerticalField)}};
}

QJsonValue ElevationJson(const PatternDocument& doc) {
  QJsonArray cuts;
  for (const ElevationCut& c : doc.ElevationCuts) {
    QJsonObject o{{"label", QString::fromStdString(c.label)},
                  {"azimuth", Maybe(c.azimuth)},
                  {"polarisation", c.polarisation == ElevationPolarisation::Horizontal ? QStringLiteral("H")
                                   : c.polarisation == ElevationPolarisation::Vertical ? QStringLiteral("V")
                                                                                       : QString()}};
    if (std::optional<ElevationFigures> f = AnalyseElevation(c)) {
      o["maximum"] = f->maximum;
      o["beamTilt"] = f->beamTilt;
      o["halfPowerBeamwidth"] = Maybe(f->halfPowerBeamwidth);
      o["firstNull"] = f->firstNull ? QJsonValue(QJsonObject{{"depression", f->firstNull->depression},
                                                             {"depthDb", Maybe(f->firstNull->depthDb)},
                                                             {"nullFillPercent", f->firstNull->fillPercent}})
                                    : QJsonValue(QJsonValue::Null);
      o["horizonField"] = Maybe(f->horizonField);
    } else {
      for (const char* key : {"maximum", "beamTilt", "halfPowerBeamwidth", "firstNull", "horizonField"})
        o[QLatin1String(key)] = QJsonValue(QJsonValue::Null);
    }
    cuts.append(o);
  }
  return cuts;
}

QString AnalysisTable(const PatternDocument& doc) {
  QString out;
  for (const std::string& line :
       AnalysisTableLines(AnalysePattern(doc.HorizontalField), AnalysePattern(doc.VerticalField)))
    out += QString::fromStdString(line) + QLatin1Char('\n');
  for (const std::string& line : ElevationTableLines(doc.ElevationCuts))
    out += QString::fromStdString(line) + QLatin1Char('\n');
  return out;
}

}  // namespace vantrel::cli
