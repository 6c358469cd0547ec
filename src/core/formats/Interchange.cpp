#include "core/formats/Interchange.h"

#include <cmath>

#include "core/formats/Elevation.h"
#include "core/formats/FormatTable.h"
#include "core/formats/FormatText.h"
#include "core/formats/Resample.h"
#include "core/model/NumberText.h"
#include "core/ops/DocumentOps.h"

namespace vantrel {
namespace {

const char* ComponentWord(Component c) { return c == Component::Horizontal ? "horizontal" : "vertical"; }

// A text from another format as a .FIG header field can carry it.
std::string HeaderText(std::string_view text, const char* what, std::vector<std::string>& notes) {
  // However many characters change, the text adds one note at most; a text that passes through
  // unchanged adds none.
  std::string out;
  bool changed = false;
  for (char c : text) {
    // Without the cast, a byte above 127 would be negative where char is signed, pass the test
    // against 30 and be turned into a blank.
    auto u = static_cast<unsigned char>(c);
    if (c == '~') {
      out.push_back('-');
      changed = true;
    } else if (u <= 30) {
      out.push_back(' ');
      changed = true;
    } else {
      out.push_back(c);
    }
  }
  // Only backslashes at the end go: "A\B\\" becomes "A\B", and a text of nothing but backslashes
  // comes out empty.
  while (!out.empty() && out.back() == '\\') {
    out.pop_back();
    changed = true;
  }
  if (changed)
    notes.push_back(std::string("the ") + what +
                    " held characters a .FIG header cannot carry; they were replaced");
  return out;
}

std::string FrequencyText(const std::string& text) {
  std::string t = TrimBlanks(text);
  std::string upper = formats::Upper(t);
  // The upper-case copy serves only the comparison; the cut is made on the text as written, so
  // "98.1 MHz" gives "98.1". The length must be above 3, so a bare "MHz" stays as it is.
  if (upper.size() > 3 && upper.compare(upper.size() - 3, 3, "MHZ") == 0)
    t = TrimBlanks(t.substr(0, t.size() - 3));
  return t;
}

std::string CutList(const std::vector<const PatternCut*>& cuts) {
  std::string s;
  for (const PatternCut* c : cuts) s += (s.empty() ? "" : ", ") + c->label;
  return s;
}

// An elevation cut of the file in our convention: depression angles. Counted
// from the zenith, an MSI angle of 90 is the horizon in front and 180 straight down.
ElevationCut DocumentCut(const PatternSource& source, const PatternCut& c, ElevationZero zero) {
  std::vector<ElevationPoint> points;
  points.reserve(c.points.size());
  const double shift = zero == ElevationZero::Zenith ? 90 : 0;
  for (const PatternPoint& p : c.points)
    points.push_back({source.format == PatternFormat::Msi ? DepressionFromMsi(p.angle - shift)
                                                          : DepressionFromElevation(p.angle),
                      p.field});
  ElevationCut cut = MakeElevationCut(c.label, std::move(points));
  if (source.format == PatternFormat::Edx) cut.azimuth = c.sliceAzimuth;
  cut.polarisation = c.polarisation == CutPolarisation::Horizontal ? ElevationPolarisation::Horizontal
                     : c.polarisation == CutPolarisation::Vertical ? ElevationPolarisation::Vertical
                                                                   : ElevationPolarisation::Unknown;
  return cut;
}

// The file's angle of the cut's maximum when it lies within 10 degrees of
// straight up or down (MSI 270 or 90), where no broadcast antenna points its beam.
std::optional<double> MaximumNearVertical(const std::vector<PatternPoint>& points) {
  std::size_t top = 0, end = 0;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].field > points[top].field)
      top = end = i;
    else if (points[i].field == points[top].field && end + 1 == i)
      end = i;
  if (points.empty()) return std::nullopt;
  // The middle of a run of equal highest values.
  const double angle = (points[top].angle + points[end].angle) / 2;
  if (std::fabs(std::fabs(DepressionFromMsi(angle)) - 90) <= 10) return angle;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> PlaceOnDocument(const PatternSource& source, std::optional<Component> as,
                                         PatternDocument& doc, std::string& error, ElevationZero zero) {
  std::vector<std::string> notes;
  std::vector<const PatternCut*> azimuth, elevation, other;
  for (const PatternCut& c : source.cuts) {
    if (c.plane == CutPlane::Azimuth)
      azimuth.push_back(&c);
    else if (c.plane == CutPlane::Elevation)
      elevation.push_back(&c);
    else
      other.push_back(&c);
  }
  const PatternCut* horizontal = nullptr;
  const PatternCut* vertical = nullptr;
  if (azimuth.empty() && elevation.empty()) {
    error = "no azimuth pattern in the file";
    return notes;
  }
  if (azimuth.empty()) {
    if (as) {
      error = "--as needs a file with one azimuth pattern; this one has only elevation cuts (" +
              CutList(elevation) + ")";
      return notes;
    }
    notes.push_back("no azimuth pattern in the file: only its elevation cuts (" + CutList(elevation) +
                    ") are read");
  } else if (as) {
    if (azimuth.size() != 1) {
      error = "--as needs a file with one azimuth pattern; this one has " + std::to_string(azimuth.size()) +
              " (" + CutList(azimuth) + ")";
      return notes;
    }
    (*as == Component::Horizontal ? horizontal : vertical) = azimuth[0];
    if (azimuth[0]->polarisation != CutPolarisation::Unknown)
      notes.push_back("the " + azimuth[0]->label + " cut is the " + ComponentWord(*as) + " component (--as)");
  } else if (source.format == PatternFormat::Adf) {
    for (const PatternCut* c : azimuth) {
      const PatternCut*& slot = c->polarisation == CutPolarisation::Horizontal ? horizontal
                                : c->polarisation == CutPolarisation::Vertical ? vertical
                                                                               : horizontal;
      if (c->polarisation == CutPolarisation::Other) {
        notes.push_back("cut " + c->label + " passed over: only H/H and V/V azimuth cuts are components");
      } else if (slot) {
        notes.push_back("cut " + c->label + " (line " + std::to_string(c->line) +
                        ") passed over: an earlier " + slot->label + " cut is used");
      } else {
        slot = c;
      }
    }
    if (!horizontal && !vertical) {
      error = "no H/H or V/V azimuth cut (found " + CutList(azimuth) +
              "); --as h or --as v takes a single other cut";
      return notes;
    }
  } else {
    horizontal = azimuth[0];
    for (std::size_t i = 1; i < azimuth.size(); ++i)
      notes.push_back("cut " + azimuth[i]->label + " passed over");
  }
  for (const PatternCut* c : elevation)
    notes.push_back(
        "elevation cut " + c->label + " (" + std::to_string(c->points.size()) +
        " points) is not a component: the vertical component is the vertically polarised azimuth pattern");
  for (const PatternCut* c : other)
    notes.push_back("cut " + c->label + " passed over: neither an azimuth nor an elevation cut");

  doc = PatternDocument{};
  for (const PatternCut* c : elevation)
    if (!c->points.empty()) {
      doc.ElevationCuts.push_back(DocumentCut(source, *c, zero));
      if (source.format == PatternFormat::Msi && zero == ElevationZero::Horizon)
        if (std::optional<double> at = MaximumNearVertical(c->points))
          notes.push_back(c->label + ": the maximum lies at " + NumberText(*at) +
                          " in the file, within 10 degrees of straight up or down; the file may count from "
                          "the zenith (--elevation-from zenith reads it so)");
    }
  for (Component c : {Component::Horizontal, Component::Vertical}) {
    const PatternCut* cut = c == Component::Horizontal ? horizontal : vertical;
    auto& f = c == Component::Horizontal ? doc.HorizontalField : doc.VerticalField;
    if (!cut) {
      notes.push_back(std::string(ComponentWord(c)) + " component empty (all 0): the file has no " +
                      (c == Component::Horizontal ? "horizontally" : "vertically") +
                      " polarised azimuth pattern");
      continue;
    }
    WholeDegrees w = ResampleToWholeDegrees(cut->points);
    for (std::size_t a = 0; a < 360; ++a) f[a] = w.field[a];
    if (w.resampled)
      notes.push_back(std::string(ComponentWord(c)) + " component resampled onto whole degrees from " +
                      w.how + " (linear in field)");
    if (!w.note.empty()) notes.push_back(std::string(ComponentWord(c)) + " component: " + w.note);
  }

  auto& hf = doc.HeaderFields;
  hf[field::AntennaType] = HeaderText(source.name, "name", notes);
  hf[9] = HeaderText(source.maker, "maker", notes);
  hf[field::Frequency] = HeaderText(FrequencyText(source.frequency), "frequency", notes);
  hf[field::Comments] = HeaderText(source.comment, "comment", notes);
  // The rest reads as a .FIG file without a mounting trailer would give it, but
  // for the sketch question: answered "n" (no mounting is known), so the sheet and
  // `info` show the comments, and a .FIG written from here carries the answer.
  hf[field::SketchApplies] = "n";
  hf[field::IndexPlate] = "0";
  hf[field::BracketAzimuth] = BlankSignedText(1);
  hf[field::LegAzimuth] = hf[field::LegOrientation] = hf[field::FaceOrientation] = BlankSignedText(0);
  doc.Textaz = 0.0;
  doc.Text3 = false;
  if (source.gain)
    notes.push_back(
        "gain " + NumberText(*source.gain) + " " + source.gainUnit +
        " (no .FIG field holds it; it is carried only by a conversion straight into MSI, NSMA or EDX)");
  for (const std::string& n : source.notes) notes.push_back(n);
  RefreshDbTexts(doc, NonPositiveDb::KeepPrevious);
  return notes;
}

std::optional<PatternFormat> InputFormat(std::string_view path, const ReadOptions& options) {
  // An explicit choice wins over any ending, so a file with a misleading name can still be read.
  if (options.from) return options.from;
  // Our own files keep the viewer's rule: the last three characters of the name.
  switch (KindFromPath(path)) {
    case PatternKind::Fig: return PatternFormat::Fig;
    case PatternKind::Pat: return PatternFormat::Pat;
    case PatternKind::Other: break;
  }
  // Reached only for names that are neither .FIG nor .PAT; the result may be empty, and the caller
  // has to deal with an unknown ending.
  return FormatFromPath(path);
}

std::optional<PatternFormat> FileFormat(std::string_view path, std::string_view bytes,
                                        const ReadOptions& options) {
  std::optional<PatternFormat> byName = InputFormat(path, options);
  if (options.from) return byName;
  // A format that shares another's ending (EDX files end in .pat as ours do) takes
  // the file when its content shows it.
  if (byName)
    for (const FormatEntry& e : PatternFormatTable())
      if (e.sharesEndingOf == byName && e.supportsFile && e.supportsFile(bytes)) return e.format;
  if (byName) return byName;
  for (const FormatEntry& e : PatternFormatTable())
    if (e.supportsFile && e.supportsFile(bytes)) return e.format;
  return std::nullopt;
}

PatternRead ReadPatternBytes(PatternDocument& doc, std::string_view path, std::string_view bytes,
                             PatternFormat format, const ReadOptions& options) {
  PatternRead read = FormatEntryOf(format).read(doc, path, bytes, options);
  // Set here after the reader returns, so the result carries the format asked for whatever the
  // reader left in it.
  read.format = format;
  return read;
}

PatternRead ReadPattern(PatternDocument& doc, std::string_view path, std::string_view bytes,
                        const ReadOptions& options) {
  // The content decides where the name does not: an EDX .pat, a table in a .txt.
  std::optional<PatternFormat> format = FileFormat(path, bytes, options);
  if (!format) {
    PatternRead read;
    read.formatKnown = false;
    read.error = UnknownFormatError();
    return read;
  }
  return ReadPatternBytes(doc, path, bytes, *format, options);
}

std::string UnknownFormatError() {
  return "not a pattern file (the name must end in " + FormatEndingList() +
         "; --from names the format of others)";
}

namespace {

WriteResult WriteInFormat(PatternFormat format, const PatternDocument& doc, const WriteOptions& options) {
  return FormatEntryOf(format).write(doc, options);
}

}  // namespace

WriteResult WritePattern(PatternFormat format, const PatternDocument& doc, const WriteOptions& options) {
  const FormatEntry& entry = FormatEntryOf(format);
  WriteResult out = WriteInFormat(format, doc, options);
  if (out.Ok() && !entry.elevationCuts && !doc.ElevationCuts.empty())
    out.notes.push_back("the elevation cut cannot be kept: " + std::string(entry.aFile) +
                        " holds azimuth patterns only");
  return out;
}

}  // namespace vantrel
