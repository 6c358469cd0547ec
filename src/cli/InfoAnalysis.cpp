#include "cli/InfoAnalysis.h"

#include <span>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/Composite.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/analysis/PatternAnalysis.h"

namespace vantrel::cli {
namespace {

void Width(JsonWriter& w, const std::optional<LobeWidth>& lobe) {
  w.Number(lobe ? std::optional<double>(lobe->width) : std::nullopt);
}

void Run(JsonWriter& w, const char* key, const AzimuthRun& run) {
  w.Key(key);
  w.StartArray();
  w.Number(run.from);
  w.Number(run.to);
  w.EndArray();
}

// Keys in sorted order, like every object of the document.
void ComponentJson(JsonWriter& w, std::span<const double> field) {
  std::optional<PatternAnalysis> a = AnalysePattern(field);
  if (!a) {
    w.Null();
    return;
  }
  w.StartObject();
  w.Key("beamAxis");
  if (a->constant)
    w.Null();
  else
    w.Number(a->beamAxis);
  w.Key("beamwidth10dB");
  Width(w, a->tenDb);
  w.Key("circularityDb");
  w.Number(a->circularityDb);
  w.Key("directivityDb");
  w.Number(a->directivityDb);
  w.Key("frontToBackDb");
  w.Number(a->frontToBackDb);
  w.Key("frontToRearDb");
  w.Number(a->frontToRearDb);
  w.Key("halfPowerBeamwidth");
  Width(w, a->halfPower);
  Run(w, "maximumRun", a->maximumRun);
  Run(w, "minimumRun", a->minimumRun);
  w.Key("nulls");
  w.StartArray();
  for (const PatternNull& n : a->nulls) {
    w.StartObject();
    w.Key("azimuth");
    w.Number(n.azimuth);
    w.Key("depthDb");
    w.Number(n.depthDb);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

}  // namespace

void AnalysisJson(JsonWriter& w, const PatternDocument& doc) {
  w.StartObject();
  w.Key("composite");
  ComponentJson(w, CompositeField(doc));
  w.Key("horizontal");
  ComponentJson(w, doc.HorizontalField);
  w.Key("vertical");
  ComponentJson(w, doc.VerticalField);
  w.EndObject();
}

// Keys in sorted order, like every object of the document.
void ElevationJson(JsonWriter& w, const PatternDocument& doc) {
  w.StartArray();
  for (const ElevationCut& c : doc.ElevationCuts) {
    std::optional<ElevationFigures> f = AnalyseElevation(c);
    auto maybe = [&](auto get) { return f ? get(*f) : std::optional<double>(); };
    w.StartObject();
    w.Key("azimuth");
    w.Number(c.azimuth);
    w.Key("beamTilt");
    w.Number(maybe([](const ElevationFigures& e) { return std::optional<double>(e.beamTilt); }));
    w.Key("firstNull");
    if (f && f->firstNull) {
      w.StartObject();
      w.Key("depression");
      w.Number(f->firstNull->depression);
      w.Key("depthDb");
      w.Number(f->firstNull->depthDb);
      w.Key("nullFillPercent");
      w.Number(f->firstNull->fillPercent);
      w.EndObject();
    } else {
      w.Null();
    }
    w.Key("halfPowerBeamwidth");
    w.Number(maybe([](const ElevationFigures& e) { return e.halfPowerBeamwidth; }));
    w.Key("horizonField");
    w.Number(maybe([](const ElevationFigures& e) { return e.horizonField; }));
    w.Key("label");
    w.String(c.label);
    w.Key("maximum");
    w.Number(maybe([](const ElevationFigures& e) { return std::optional<double>(e.maximum); }));
    w.Key("polarisation");
    w.String(c.polarisation == ElevationPolarisation::Horizontal ? "H"
             : c.polarisation == ElevationPolarisation::Vertical ? "V"
                                                                 : "");
    w.EndObject();
  }
  w.EndArray();
}

QString AnalysisTable(const PatternDocument& doc) {
  QString out;
  const auto composite = CompositeField(doc);
  for (const std::string& line : AnalysisTableLines({{"Horizontal", AnalysePattern(doc.HorizontalField)},
                                                     {"Vertical", AnalysePattern(doc.VerticalField)},
                                                     {"Composite", AnalysePattern(composite)}}))
    out += QString::fromStdString(line) + QLatin1Char('\n');
  for (const std::string& line : ElevationTableLines(doc.ElevationCuts))
    out += QString::fromStdString(line) + QLatin1Char('\n');
  return out;
}

}  // namespace vantrel::cli
