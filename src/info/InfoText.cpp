/*
 * Reports one loaded pattern as plain text or as JSON. InfoText and InfoJson both begin with the
 * document's WriteClosingCopies, then take statistics of the horizontal and vertical fields and
 * combine them with the header, notes and analysis. The analysis is worked out afresh from the
 * fields wherever it is printed, and an empty result means there is none to show. The JSON helpers
 * all write to the one JsonWriter they are handed, in call order, so a helper called after Key has
 * to write exactly one value. Nothing is kept here between calls.
 */
#include "info/InfoText.h"

#include <optional>
#include <span>

#include "core/analysis/AnalysisText.h"
#include "core/analysis/Composite.h"
#include "core/analysis/ElevationAnalysis.h"
#include "core/analysis/PatternAnalysis.h"
#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"
#include "info/ShownText.h"

namespace vantrel {
namespace {

void StatisticsJson(JsonWriter& w, const PatternStatistics& s) {
  w.StartObject();
  w.Key("maximum");
  w.Number(s.maximum);
  w.Key("maximumAzimuth");
  w.Number(s.maximumAzimuth);
  w.Key("minimum");
  w.Number(s.minimum);
  w.Key("minimumAzimuth");
  w.Number(s.minimumAzimuth);
  w.Key("rms");
  w.Number(s.rms);
  w.EndObject();
}

// The position in the array is the azimuth index, from 0 to kAzimuths - 1, so the values must hold
// at least kAzimuths entries; no size is checked.
template <typename Array>
void Numbers(JsonWriter& w, const Array& values) {
  w.StartArray();
  for (int a = 0; a < kAzimuths; ++a) w.Number(values[static_cast<std::size_t>(a)]);
  w.EndArray();
}

template <typename Array>
void Texts(JsonWriter& w, const Array& values) {
  w.StartArray();
  for (int a = 0; a < kAzimuths; ++a) w.String(values[static_cast<std::size_t>(a)]);
  w.EndArray();
}

// The text form gives every figure to three decimals, as the sheet does; --json keeps
// the full precision.
std::string Figure(double value) { return FixedText(value, 3); }

// The maximum and minimum as runs with their centres, as everywhere but the sheet;
// an absent component keeps the plain figures.
std::string StatisticsLine(const char* name, const PatternStatistics& s, std::span<const double> field) {
  // The RMS comes from the statistics in either case; only the maximum and minimum change form
  // with the analysis.
  std::string out = name;
  out += " RMS " + Figure(s.rms) + ", maximum ";
  if (std::optional<PatternAnalysis> a = AnalysePattern(field))
    return out + MaximumText(*a) + ", minimum " + MinimumText(*a) + "\n";
  return out + Figure(s.maximum) + " at " + std::to_string(s.maximumAzimuth) + "°, minimum " +
         Figure(s.minimum) + " at " + std::to_string(s.minimumAzimuth) + "°\n";
}

// "y" / "n" as the mounting sketch asks them; anything else is no answer.
void Answer(JsonWriter& w, const std::string& text) {
  // Spaces around the letter do not matter: " Y " gives true, while "yes" or an empty text gives
  // null.
  const std::string_view t = TrimSpaces(text);
  if (t == "y" || t == "Y")
    w.Bool(true);
  else if (t == "n" || t == "N")
    w.Bool(false);
  else
    w.Null();
}

// The header by name, for people and scripts: texts as texts, numbers as numbers
// (a header text that is a number, "98.1", " 121"; the text stays in "header"), the
// sketch's answers as true or false; keys in sorted order like the rest.
void FieldsJson(JsonWriter& w, const PatternDocument& doc) {
  const auto& hf = doc.HeaderFields;
  // Both lambdas take an index into the header, one of the field constants, and write the key
  // together with its value.
  auto text = [&](const char* key, int index) {
    w.Key(key);
    w.String(hf[static_cast<std::size_t>(index)]);
  };
  auto number = [&](const char* key, int index) {
    w.Key(key);
    w.Number(WholeTextNumber(hf[static_cast<std::size_t>(index)]));
  };
  w.StartObject();
  text("antennaType", field::AntennaType);
  w.Key("bracketAzimuth");  // the leg that carries the bracket, 0..360
  w.Number(doc.antitext);
  w.Key("bracketFitted");
  Answer(w, hf[field::BracketFitted]);
  text("callSign", field::CallSign);
  text("city", field::City);
  text("comments", field::Comments);
  text("date", field::Date);
  number("faceOrientation", field::FaceOrientation);
  text("figureNumber", field::FigureNumber);
  number("frequencyMHz", field::Frequency);
  w.Key("indexPlate");
  // Only the exact text "1" counts as true; an empty or different text is false, never null as the
  // sketch's answers can be.
  w.Bool(hf[field::IndexPlate] == "1");
  number("legAzimuth", field::LegAzimuth);
  number("legOrientation", field::LegOrientation);
  w.Key("mountKind");
  // Compared as it stands, without the trimming and the capitals that Answer accepts: "l" gives
  // "leg", but "L" or " l" gives null.
  if (hf[field::MountKind] == "l")
    w.String("leg");
  else if (hf[field::MountKind] == "f")
    w.String("face");
  else
    w.Null();
  text("mounting", field::Mounting);
  number("orientation", field::Orientation);
  w.Key("rotated");
  w.Bool(doc.Text3);
  w.Key("rotation");  // degrees clockwise since the file was read
  // A document that holds no rotation reports 0 here, as the text form does.
  w.Number(doc.Textaz.value_or(0));
  w.Key("sketchApplies");
  Answer(w, hf[field::SketchApplies]);
  text("towerType", field::TowerType);
  w.EndObject();
}

// A lobe without a width still passes an empty optional to the writer, so the key written before
// it gets its value.
void Width(JsonWriter& w, const std::optional<LobeWidth>& lobe) {
  w.Number(lobe ? std::optional<double>(lobe->width) : std::nullopt);
}

// Writes the key as well as the value, unlike Width: a run from 40 to 50 under "maximumRun"
// becomes "maximumRun": [40, 50].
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
  // The caller has already written the key, so a component without an analysis must still give a
  // value: null stands for the whole object.
  if (!a) {
    w.Null();
    return;
  }
  w.StartObject();
  w.Key("beamAxis");
  // A constant pattern is equally strong all round, so no direction can be called its axis.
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

std::string InfoText(LoadedPattern& p, std::string_view file) {
  p.doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(p.doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(p.doc.VerticalField);
  // Matched by position to the first nine header fields, so the order here must follow the
  // header's, and the loop's 9 below must change with the number of labels.
  static const char* const kLabels[] = {"City",         "Call sign",  "Figure number",    "Frequency (MHz)",
                                        "Antenna type", "Tower type", "Orientation (°T)", "Date",
                                        "Mounting"};
  // Texts from the file (and its name) reach a terminal: control characters in them
  // are shown as escapes, never sent as they are.
  auto T = [](const std::string& s) { return VisibleBytes(ValidUtf8(s)); };
  std::string out(FormatTitle(p.format));
  out += " pattern: " + VisibleBytes(file) + "\n";
  for (const std::string& n : p.notes) out += "  Note: " + T(n) + "\n";
  for (int i = 0; i < 9; ++i)
    out += std::string("  ") + kLabels[i] + ": " + T(p.doc.HeaderFields[static_cast<std::size_t>(i)]) + "\n";
  const auto& hf = p.doc.HeaderFields;
  out += "  Mounting sketch: " + T(hf[field::SketchApplies]) +
         "  bracket fitted: " + T(hf[field::BracketFitted]) + "  mount: " + T(hf[field::MountKind]) +
         "  bracket azimuth: " + T(OptionalNumberText(p.doc.antitext)) + "\n";
  out += "  Rotation since load: " + T(NumberText(p.doc.Textaz.value_or(0))) + "°\n";
  out += StatisticsLine("Horizontal", h, p.doc.HorizontalField);
  // The name is padded with two spaces to the ten letters of "Horizontal", so the figures of both
  // lines start in the same column.
  out += StatisticsLine("Vertical  ", v, p.doc.VerticalField);
  // One scale serves both components, which is why it takes the two statistics together.
  out += "Plot scale: " + Figure(ComputePlotScale(h, v)) + "\n";
  out += AnalysisTable(p.doc);
  out += T(BuildCommentsText(p.doc)) + "\n";
  return out;
}

// Writes a single object into the caller's writer, so it can stand alone or as an element of
// something larger. Keys are sorted by byte value, capitals first: Text3 and Textaz come before
// analysis. A new key belongs at its sorted place.
void InfoJson(JsonWriter& w, LoadedPattern& p, std::string_view file) {
  p.doc.WriteClosingCopies();
  PatternStatistics h = ComputeStatistics(p.doc.HorizontalField);
  PatternStatistics v = ComputeStatistics(p.doc.VerticalField);
  w.StartObject();
  w.Key("Text3");
  // The same flag as "rotated" under "fields", here as the text "1" or "0" instead of true or
  // false.
  w.String(p.doc.Text3 ? "1" : "0");
  w.Key("Textaz");
  w.String(OptionalNumberText(p.doc.Textaz));
  w.Key("analysis");
  AnalysisJson(w, p.doc);
  w.Key("antitext");
  w.String(OptionalNumberText(p.doc.antitext));
  w.Key("comments");
  // The text BuildCommentsText makes from the document; the header's own comments field is given
  // unchanged under "fields".
  w.String(BuildCommentsText(p.doc));
  // Without cuts the key is left out altogether, so a reader has to test for it, whereas a
  // component without an analysis keeps its key with null.
  if (!p.doc.ElevationCuts.empty()) {
    w.Key("elevation");
    ElevationJson(w, p.doc);
  }
  w.Key("fields");
  FieldsJson(w, p.doc);
  w.Key("file");
  w.String(file);
  w.Key("header");
  w.StartArray();
  // Every header field in its stored order, including those that "fields" gives by name.
  for (const auto& f : p.doc.HeaderFields) w.String(f);
  w.EndArray();
  w.Key("horizontal");
  Numbers(w, p.doc.HorizontalField);
  w.Key("horizontalDb");
  Texts(w, p.doc.HorizontalDb);
  w.Key("kind");
  w.String(FormatTitle(p.format));
  w.Key("notes");
  w.StartArray();
  for (const std::string& n : p.notes) w.String(n);
  w.EndArray();
  w.Key("plotScale");
  w.Number(ComputePlotScale(h, v));
  w.Key("statistics");
  w.StartObject();
  w.Key("horizontal");
  StatisticsJson(w, h);
  w.Key("vertical");
  StatisticsJson(w, v);
  w.EndObject();
  w.Key("vertical");
  Numbers(w, p.doc.VerticalField);
  w.Key("verticalDb");
  Texts(w, p.doc.VerticalDb);
  w.EndObject();
}

std::string InfoJsonText(LoadedPattern& p, std::string_view file, InfoLayout layout) {
  // The writer's flag is true for the Single layout alone.
  JsonWriter w(layout == InfoLayout::Single);
  InfoJson(w, p, file);
  return w.Take();
}

void AnalysisJson(JsonWriter& w, const PatternDocument& doc) {
  w.StartObject();
  w.Key("composite");
  // ComponentJson only looks into the field through a span and is done with it on return, so a
  // composite made just for this call lasts long enough.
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
    // Applies get to the figures when the cut could be analysed and otherwise gives an empty
    // optional, so the keys stay the same for every cut.
    auto maybe = [&](auto get) { return f ? get(*f) : std::optional<double>(); };
    w.StartObject();
    w.Key("azimuth");
    w.Number(c.azimuth);
    w.Key("beamTilt");
    w.Number(maybe([](const ElevationFigures& e) { return std::optional<double>(e.beamTilt); }));
    w.Key("firstNull");
    // Null covers two cases: the cut could not be analysed, or it was analysed and has no first
    // null. The test of f must come first, since an empty result may not be looked into.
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
    // A cut marked neither horizontal nor vertical gets an empty text, not null.
    w.String(c.polarisation == ElevationPolarisation::Horizontal ? "H"
             : c.polarisation == ElevationPolarisation::Vertical ? "V"
                                                                 : "");
    w.EndObject();
  }
  w.EndArray();
}

std::string AnalysisTable(const PatternDocument& doc) {
  std::string out;
  const auto composite = CompositeField(doc);
  // A component without an analysis is still passed on, as an empty optional beside its name;
  // AnalysisTableLines decides how it shows.
  for (const std::string& line : AnalysisTableLines({{"Horizontal", AnalysePattern(doc.HorizontalField)},
                                                     {"Vertical", AnalysePattern(doc.VerticalField)},
                                                     {"Composite", AnalysePattern(composite)}}))
    out += line + '\n';
  for (const std::string& line : ElevationTableLines(doc.ElevationCuts)) out += line + '\n';
  return out;
}

}  // namespace vantrel
