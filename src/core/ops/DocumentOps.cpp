#include "core/ops/DocumentOps.h"

#include <cmath>

#include "core/model/NumberText.h"
#include "core/ops/Statistics.h"

namespace vantrel {
namespace {

void SetDb(std::string& target, double value, NonPositiveDb policy) {
  if (auto db = DbText(value)) target = std::move(*db);
  else if (policy == NonPositiveDb::Clear) target.clear();
}

void AppendValueLists(const PatternDocument& doc, ValuesListState& list) {
  list.ClearLists();
  list.List1.reserve(360);
  list.List2.reserve(360);
  for (std::size_t a = 0; a < 360; ++a) {
    list.List1.push_back(doc.VerticalField[a]);
    list.List2.push_back(doc.HorizontalField[a]);
  }
}

// A header angle plus r, brought once into range: above 360 loses 360, below 0
// gains 360, each giving blank-signed text; exactly 360 stays.
std::string TurnHeaderAngle(const std::string& text, double r) {
  double v = ReadNumber(NumberText(ReadNumber(text) + r));
  std::string out = NumberText(v);
  if (v > 360) {
    v -= 360;
    out = BlankSignedText(v);
  }
  if (v < 0) out = BlankSignedText(v + 360);
  return out;
}

// Takes 360 off while above 360, then adds 360 while below 0 (so 720 gives 360).
// Past a billion degrees a step of 360 no longer changes a double, so the
// remainder is taken at once instead of looping for ever on a damaged file's angle.
double WrapIntoCircle(double v) {
  while (v > 360) v = v > 1e9 ? std::fmod(v, 360.0) + 360 : v - 360;
  while (v < 0) v = v < -1e9 ? std::fmod(v, 360.0) : v + 360;
  return v + 0.0;  // no "-0" text
}

}  // namespace

void RefreshDbAndLists(PatternDocument& doc, ValuesListState& list, NonPositiveDb policy) {
  for (std::size_t a = 0; a < 360; ++a) {
    SetDb(doc.VerticalDb[a], doc.VerticalField[a], policy);
    SetDb(doc.HorizontalDb[a], doc.HorizontalField[a], policy);
  }
  AppendValueLists(doc, list);
  list.FillRowsFromDocument(doc);
}

std::string ScalePattern(PatternDocument& doc, ValuesListState& list, ScaleMode mode) {
  PatternStatistics v = ComputeStatistics(doc.VerticalField);
  PatternStatistics h = ComputeStatistics(doc.HorizontalField);
  auto divide = [](std::array<double, 461>& f, const PatternStatistics& s, ScaleMode m) {
    if (!(s.maximum > 0.01)) return;
    double by = m == ScaleMode::Rms ? s.rms : s.maximum;
    for (std::size_t a = 0; a < 360; ++a) f[a] /= by;
  };
  divide(doc.VerticalField, v, mode);
  divide(doc.HorizontalField, h, mode);
  RefreshDbAndLists(doc, list, NonPositiveDb::Clear);
  list.ValuesCentred = true;
  list.Caption = PatternCaption(doc);
  return list.Caption;
}

bool RotationAnswerAccepted(std::string_view answer) {
  double v = ReadNumber(answer);
  return v >= -359 && v <= 359;
}

void RotatePattern(PatternDocument& doc, ValuesListState& list, std::string_view answer) {
  list.ClearLists();
  double r = ReadNumber(answer);
  if (r < 0) r += 360;

  doc.Textaz = NumberText(ReadNumber(doc.Textaz) + r);
  auto& hf = doc.HeaderFields;
  hf[field::Orientation] = TurnHeaderAngle(hf[field::Orientation], r);
  hf[field::BracketAzimuth] = NumberText(ReadNumber(hf[field::BracketAzimuth]) + r);

  double anti = ReadNumber(doc.antitext) + r;
  anti = WrapIntoCircle(anti);
  doc.antitext = NumberText(anti);

  hf[field::BracketAzimuth] = TurnHeaderAngle(hf[field::BracketAzimuth], 0);
  hf[field::LegAzimuth] = TurnHeaderAngle(hf[field::LegAzimuth], r);
  hf[field::LegOrientation] = TurnHeaderAngle(hf[field::LegOrientation], r);
  doc.Text3 = '1';

  // A fractional angle shifts by whole degrees so every azimuth gets exactly one value.
  auto shift = static_cast<std::size_t>(((RoundHalfEven(r) % 360) + 360) % 360);
  std::array<double, 360> vertical{}, horizontal{};
  for (std::size_t a = 0; a < 360; ++a) {
    vertical[(a + shift) % 360] = doc.VerticalField[a];
    horizontal[(a + shift) % 360] = doc.HorizontalField[a];
  }
  std::copy(vertical.begin(), vertical.end(), doc.VerticalField.begin());
  std::copy(horizontal.begin(), horizontal.end(), doc.HorizontalField.begin());

  for (std::size_t a = 0; a < 360; ++a) {
    SetDb(doc.VerticalDb[a], doc.VerticalField[a], NonPositiveDb::Clear);
    SetDb(doc.HorizontalDb[a], doc.HorizontalField[a], NonPositiveDb::Clear);
  }
  AppendValueLists(doc, list);
  if (list.ScrollValue != 0) list.ScrollTo(0);
  for (std::size_t i = 0; i < 10; ++i) {
    ValuesListRow& row = list.Rows[i];
    row.az = BlankSignedText(static_cast<double>(i)) + "°";
    row.h = NumberText(doc.HorizontalField[i]);
    row.v = NumberText(doc.VerticalField[i]);
    row.e = doc.VerticalDb[i];
    row.dbh = doc.HorizontalDb[i];
  }
}

std::string BuildCommentsText(const PatternDocument& doc) {
  const auto& hf = doc.HeaderFields;
  std::string b;
  if (hf[field::MountKind] == "l" && hf[field::SketchApplies] == "y")
    b = hf[field::Comments] + " The antenna is mounted on the " + hf[field::LegAzimuth] + "°" +
        " tower leg. ";
  if (hf[field::MountKind] == "f" && hf[field::SketchApplies] == "y")
    b = hf[field::Comments] + " The antenna is mounted on the " + hf[field::Orientation] + "°" +
        " tower face. ";
  if (hf[field::MountKind] == "l" && hf[field::BracketFitted] == "y")
    b += " The anti-rotation bracket is attached to the " + doc.antitext + "°" + " tower leg. ";
  if (hf[field::SketchApplies] == "n") b = hf[field::Comments];

  std::string caption = "Comments: " + b;
  if (ReadNumber(doc.Textaz) != 0)
    caption += " Pattern rotated " + doc.Textaz + "°" + ". Comments may not include rotation. ";
  if (ReadNumber(doc.Text3) == 1 && ReadNumber(hf[field::IndexPlate]) == 1)
    caption = "Comments: " + b + " This tower has a rotatable index plate. ";
  return caption;
}

}  // namespace vantrel
