// NSMA WG16.99.050 antenna data files: "KEY:,value" records, then pattern cuts,
// each PATCUT, POLARI, NUPOIN, FSTLST and NUPOIN lines of "angle,value", and
// ENDFIL:,EOF at the end.
#include "core/formats/NsmaFormat.h"

#include <cmath>
#include <optional>

#include "core/formats/Elevation.h"
#include "core/formats/FormatText.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

using namespace formats;

// "ANTMAN:,Maker," -> key ANTMAN, value "Maker". Keys are six letters or digits.
bool SplitRecord(std::string_view t, std::string& key, std::string_view& value) {
  // Six key characters and the colon make seven, so t[6] is read only once the length is known.
  // "ANTMAN:" alone is still a record, with an empty value.
  if (t.size() < 7 || t[6] != ':') return false;
  for (std::size_t i = 0; i < 6; ++i) {
    char c = t[i];
    bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  // A key needs at least one letter. The loop above has already limited the characters to ASCII
  // letters and digits, and letters sort above '9', so one comparison is enough. "123456:" is
  // therefore no record.
  bool letter = false;
  for (std::size_t i = 0; i < 6; ++i) letter = letter || (t[i] > '9');
  if (!letter) return false;
  // Keys are folded to upper case here, so callers can compare them with capital literals only.
  // The value keeps its case and is a view into the caller's text, not a copy.
  key = Upper(t.substr(0, 6));
  value = t.substr(7);
  // Only one leading comma is the separator. A second one stays in the value, while the loop below
  // strips trailing commas and the blanks between them: ",Maker, ," gives "Maker".
  if (!value.empty() && value.front() == ',') value.remove_prefix(1);
  value = Trim(value);
  while (!value.empty() && value.back() == ',') value = Trim(value.substr(0, value.size() - 1));
  return true;
}

// Co-polar in form (both halves alike), so readers that take only co-polar cuts
// take it, yet neither H nor V.
constexpr std::string_view kUnpolarised = "C/C";

// What the data values of the cuts are measured in, as the second half of GUNITS gives it. It
// applies to the whole file, so one value serves all cuts.
enum class DataUnit { Dbr, Dbi, Dbd, Lin };

// Far more cuts than any antenna file holds; the bound keeps a file of tiny cuts
// from costing more memory than its size warrants.
constexpr long kMaxCuts = 10000;

// A cut from its PATCUT record until ReadNsma converts it. Until then the builder's points carry
// the number as written in their field member, in dB or linear, not yet a relative field.
struct OpenCut {
  PatternCut cut;
  CutBuilder builder{"angle"};
  std::string patcut, polari;
  long count = -1;  // NUPOIN, -1 until given
  // Stays empty when the file gives no FSTLST, and closeCut then skips the comparison of end
  // angles.
  std::optional<std::pair<double, double>> firstLast;
  int line = 0;
  // The name of the cut in error messages and in the finished source: "AZ H/H", or "AZ" alone when
  // there was no POLARI.
  std::string Label() const { return patcut + (polari.empty() ? "" : " " + polari); }
};

// The record is kept as written, so case is folded here. A cut without POLARI has an empty string
// and comes out as Other, not Unknown.
CutPolarisation PolarisationOf(const std::string& polari) {
  std::string p = Upper(polari);
  if (p == "H/H") return CutPolarisation::Horizontal;
  if (p == "V/V") return CutPolarisation::Vertical;
  // What we write for a pattern of no one polarisation: a composite, or an
  // elevation cut from a format that does not say.
  if (p == kUnpolarised) return CutPolarisation::Unknown;
  return CutPolarisation::Other;
}

// Decides which checks a cut gets while it is read: azimuth cuts go through CheckAzimuths on
// closing, elevation cuts have each angle tested against -180..180, and other planes get neither.
CutPlane PlaneOf(const std::string& patcut) {
  std::string p = Upper(patcut);
  if (p == "AZ" || p == "H") return CutPlane::Azimuth;
  if (p == "EL" || p == "V") return CutPlane::Elevation;
  return CutPlane::Other;
}

}  // namespace

// Works in two stages. The loop gathers cuts with their raw values in done and checks the
// structure; after ENDFIL the values are converted with the unit and gain then known. A failure at
// either stage sets r.error and returns at once, so the source may be partly filled when an error
// is set.
SourceResult ReadNsma(std::string_view bytes) {
  SourceResult r;
  PatternSource& src = r.source;
  src.format = PatternFormat::Adf;
  LineReader lines(bytes);
  std::optional<OpenCut> open;
  std::vector<OpenCut> done;
  DataUnit unit = DataUnit::Dbr;
  std::string gainUnit = "dBi";
  long numcut = -1;
  int frequencies = 0;
  bool ended = false, skipping = false, anyRecord = false;
  int lastLine = 0;
  std::string lowFrequency, highFrequency, patternFrequency;

  // Ends the open cut and moves it to done, or sets r.error and returns false. PATCUT, a second
  // PATFRE and ENDFIL all go through it, so no cut reaches done unchecked. With no cut open it
  // succeeds and does nothing.
  auto closeCut = [&](int atLine) -> bool {
    if (!open) return true;
    OpenCut& c = *open;
    if (c.count < 0) {
      r.error =
          AtLine(atLine, "cut " + c.Label() + " (line " + std::to_string(c.line) + ") has no NUPOIN record");
      return false;
    }
    // Catches a cut with a header but no data at all, and one cut short by ENDFIL; the loop itself
    // reports other records that interrupt the data and lines beyond the count.
    if (static_cast<long>(c.builder.Size()) != c.count) {
      r.error = AtLine(atLine, "cut " + c.Label() + " has " + std::to_string(c.builder.Size()) +
                                   " data lines where NUPOIN says " + std::to_string(c.count));
      return false;
    }
    const auto& pts = c.builder.Cut().points;
    // The comparison is exact, with no tolerance, and order counts. Data from -180 to 179 under
    // FSTLST -180,180 is refused.
    if (c.firstLast && !pts.empty() &&
        (pts.front().angle != c.firstLast->first || pts.back().angle != c.firstLast->second)) {
      r.error = AtLine(atLine, "cut " + c.Label() + " runs from " + NumberText(pts.front().angle) + " to " +
                                   NumberText(pts.back().angle) + " where FSTLST says " +
                                   NumberText(c.firstLast->first) + " to " + NumberText(c.firstLast->second));
      return false;
    }
    if (PlaneOf(c.patcut) == CutPlane::Azimuth && !c.builder.CheckAzimuths(0, atLine, r.error)) return false;
    // c refers to the object inside open, so the move has to come before the reset. The reset
    // leaves no cut open for later lines to add to.
    done.push_back(std::move(c));
    open.reset();
    return true;
  };

  for (TextLine line; lines.NextFilled(line);) {
    std::string_view t = line.text;
    lastLine = line.number;
    // Whatever follows ENDFIL is ignored: the first filled line after it ends the loop without
    // being parsed.
    if (ended) break;
    std::string key;
    std::string_view value;
    if (SplitRecord(t, key, value)) {
      anyRecord = true;
      // Records may stand between PATCUT and the first data line, hence the test for more than 0
      // points. Once data has begun it must run to the full count: a record after 200 of 361 lines
      // is an error. ENDFIL is left to closeCut.
      if (open && open->builder.Size() > 0 && static_cast<long>(open->builder.Size()) < open->count &&
          key != "ENDFIL") {
        r.error = AtLine(line.number,
                         "found the record " + Shown(t) + " after " + std::to_string(open->builder.Size()) +
                             " of " + std::to_string(open->count) + " data lines of cut " + open->Label());
        return r;
      }
      std::string v = DecodeWindows1252(value);
      // ENDFIL is tested before skipping, so the end of the file is still recognised while the
      // cuts of later frequencies are passed over.
      if (key == "ENDFIL") {
        if (!closeCut(line.number)) return r;
        ended = true;
      } else if (skipping) {
        continue;
      } else if (key == "ANTMAN") {
        src.maker = v;
      } else if (key == "MODNUM") {
        // Matching on the first five letters takes numbered records such as DESCR1 and DESCR2.
        // Their texts are joined in file order, so "A" and "B" become "A; B", and empty ones add
        // nothing.
        src.name = v;
      } else if (key.rfind("COMNT", 0) == 0 || key.rfind("DESCR", 0) == 0) {
        if (!v.empty()) src.comment += (src.comment.empty() ? "" : "; ") + v;
      } else if (key == "LOWFRQ") {
        lowFrequency = v;
      } else if (key == "HGHFRQ") {
        highFrequency = v;
      } else if (key == "GUNITS") {
        // The part before the slash is the unit of MDGAIN, the part after it that of the data.
        // "DBD/DBR" means gain in dBd and values in relative dB; a bare "LIN" is taken as the data
        // unit, with the gain in dBi.
        std::string u = Upper(value);
        std::size_t slash = u.find('/');
        std::string gainPart = slash == std::string::npos ? "DBI" : u.substr(0, slash);
        std::string dataPart = slash == std::string::npos ? u : u.substr(slash + 1);
        if (dataPart == "DBR")
          unit = DataUnit::Dbr;
        else if (dataPart == "DBI")
          unit = DataUnit::Dbi;
        else if (dataPart == "DBD")
          unit = DataUnit::Dbd;
        else if (dataPart == "LIN")
          unit = DataUnit::Lin;
        else {
          r.error =
              AtLine(line.number, "GUNITS " + Shown(value) +
                                      " is not one of DBI/DBR, DBD/DBR, DBI/DBI, DBD/DBD, DBI/LIN or LIN");
          return r;
        }
        // Only DBD selects dBd; every other text before the slash counts as dBi.
        gainUnit = gainPart == "DBD" ? "dBd" : "dBi";
      } else if (key == "MDGAIN") {
        double g;
        // An empty or unreadable MDGAIN is no error. The gain stays unset, and absolute values are
        // then measured from the largest one.
        if (!value.empty() && ParseNumber(value, g)) src.gain = g;
      } else if (key == "PATFRE") {
        // The second PATFRE closes the last cut of the first frequency and starts the skipping.
        // Later ones are caught by the skipping branch above, so the note is added once.
        if (++frequencies > 1) {
          if (!closeCut(line.number)) return r;
          src.notes.push_back("the file holds patterns for several frequencies; those of the first (" +
                              patternFrequency + " MHz) were read");
          skipping = true;
          continue;
        }
        patternFrequency = v;
      } else if (key == "NUMCUT") {
        // Only stored here; it can be compared with the cuts found once ENDFIL is reached.
        if (!ParseCount(value, 0, kMaxCuts, numcut)) {
          r.error = AtLine(line.number, "NUMCUT " + Shown(value) + " is not a number of cuts (0 to " +
                                            std::to_string(kMaxCuts) + ")");
          return r;
        }
      } else if (key == "PATCUT") {
        if (!closeCut(line.number)) return r;
        // NUMCUT is optional and checked last, so the number of cuts is bounded here as well,
        // before another is opened.
        if (static_cast<long>(done.size()) >= kMaxCuts) {
          r.error = AtLine(line.number, "more than " + std::to_string(kMaxCuts) + " pattern cuts");
          return r;
        }
        // Builds a fresh cut: no points, no POLARI or FSTLST, and a count of -1 until NUPOIN
        // arrives.
        open.emplace();
        open->patcut = std::string(value);
        open->line = line.number;
      } else if (key == "POLARI" || key == "NUPOIN" || key == "FSTLST") {
        if (!open) {
          r.error = AtLine(line.number, key + " outside a pattern cut (expected PATCUT:, first)");
          return r;
        }
        if (key == "POLARI") {
          open->polari = std::string(value);
        } else if (key == "NUPOIN") {
          // At least 1 point is required, so a cut that passes closeCut is never empty. The later
          // steps rely on that.
          if (!ParseCount(value, 1, static_cast<long>(kMaxPoints), open->count)) {
            r.error = AtLine(line.number, "NUPOIN " + Shown(value) + " is not a number of points (1 to " +
                                              std::to_string(kMaxPoints) + ")");
            return r;
          }
        } else {
          // SplitRecord has already taken off the outer commas, so "FSTLST:,-180,180," still
          // splits into two parts.
          std::vector<std::string_view> parts = SplitFields(value, ',');
          double a = 0, b = 0;
          if (parts.size() != 2 || !ParseNumber(parts[0], a) || !ParseNumber(parts[1], b)) {
            r.error = AtLine(line.number, "expected FSTLST:,first,last angles, found " + Shown(t));
            return r;
          }
          open->firstLast = std::make_pair(a, b);
        }
      }
      // Every other record is descriptive and passed over.
      continue;
    }

    if (skipping) continue;
    // A data line needs both an open cut and its NUPOIN, because the count bounds what may be
    // added. The wording depends on whether any record was seen: a file without one is probably
    // not of this format.
    if (!open || open->count < 0) {
      r.error = AtLine(line.number,
                       Shown(t) + (anyRecord ? " is neither a KEY:,value record nor a data line of a cut "
                                               "(expected PATCUT:, POLARI:, NUPOIN: before the data)"
                                             : " is not an NSMA record (expected REVNUM:,NSMA WG16.99.050)"));
      return r;
    }
    // Tested before the line is added, so the builder never holds more points than NUPOIN allows.
    if (static_cast<long>(open->builder.Size()) >= open->count) {
      r.error = AtLine(line.number, "more data lines in cut " + open->Label() + " than NUPOIN says (" +
                                        std::to_string(open->count) + ")");
      return r;
    }
    // Empty fields at the end are dropped first, so "10,-3.5," counts as two fields. A third
    // filled field is accepted but not read.
    std::vector<std::string_view> parts = SplitFields(t, ',');
    while (!parts.empty() && parts.back().empty()) parts.pop_back();
    std::string where = "point " + std::to_string(open->builder.Size() + 1) + " of cut " + open->Label();
    double angle = 0, v = 0;
    if (parts.size() < 2 || parts.size() > 3) {
      r.error = AtLine(line.number, "expected 'angle,value' (" + where + "), found " + Shown(t));
      return r;
    }
    if (!ParseNumber(parts[0], angle)) {
      r.error = AtLine(line.number, Shown(parts[0]) + " is not an angle (" + where + ")");
      return r;
    }
    if (!ParseNumber(parts[1], v)) {
      r.error = AtLine(line.number, Shown(parts[1]) + " is not a value (" + where + ")");
      return r;
    }
    // Written as a negated "<=" so that a NaN, which fails every comparison, is refused too.
    if (PlaneOf(open->patcut) == CutPlane::Elevation && !(std::fabs(angle) <= 180)) {
      r.error = AtLine(line.number,
                       "elevation " + Shown(parts[0]) + " is outside -180..180 degrees (" + where + ")");
      return r;
    }
    // Values stay as written until the unit of the whole file is known.
    if (!open->builder.Add(angle, v, line.number, r.error)) return r;
  }

  // lastLine is still 0 only when the loop found no filled line.
  if (lastLine == 0) {
    r.error = "empty file: no NSMA records and no pattern";
    return r;
  }
  if (!ended) {
    if (open && open->count >= 0 && static_cast<long>(open->builder.Size()) < open->count)
      r.error = AtLine(lastLine, "the file ends after " + std::to_string(open->builder.Size()) + " of " +
                                     std::to_string(open->count) + " data lines of cut " + open->Label());
    else
      r.error = AtLine(lastLine, "the file ends without ENDFIL:,EOF");
    return r;
  }
  // ENDFIL has closed the open cut by now, so done holds every cut that was read.
  if (done.empty()) {
    r.error = AtLine(lastLine, "no pattern cut (PATCUT:, with its data) before ENDFIL:,EOF");
    return r;
  }
  // A missing NUMCUT (-1) is accepted. With several frequencies the test is dropped, since the
  // cuts of the later ones were skipped and not counted.
  if (numcut >= 0 && numcut != static_cast<long>(done.size()) && frequencies <= 1) {
    r.error = AtLine(lastLine, "NUMCUT says " + std::to_string(numcut) + " cuts; the file has " +
                                   std::to_string(done.size()));
    return r;
  }

  // Absolute gains become field relative to the stated gain, or to the largest value.
  double reference = 0;
  // The reference has to be in the unit of the data, and 0 dBd is 2.15 dBi. With MDGAIN 10 in dBd
  // and data in dBi it becomes 12.15, so a value of 12.15 dBi lies at 0 dB. Relative and linear
  // data need no reference.
  if (unit == DataUnit::Dbi || unit == DataUnit::Dbd) {
    if (src.gain) {
      reference = *src.gain;
      if (unit == DataUnit::Dbi && gainUnit == "dBd") reference += 2.15;
      if (unit == DataUnit::Dbd && gainUnit == "dBi") reference -= 2.15;
    } else {
      // Starts below any real gain, so that files with only negative values work. The maximum is
      // taken over all cuts together, which keeps their levels relative to one another.
      reference = -1e300;
      for (auto& c : done)
        for (const auto& p : c.builder.Cut().points) reference = std::max(reference, p.field);
      src.notes.push_back("no MDGAIN: the values are taken relative to the largest one (" +
                          NumberText(reference) + ")");
    }
  }
  // GUNITS may stand anywhere before ENDFIL, so the values are judged only now.
  for (auto& c : done) {
    // Linear values are kept as they stand, with no scaling to a maximum; only negative ones are
    // refused.
    if (unit == DataUnit::Lin) {
      const auto& points = c.builder.Cut().points;
      for (std::size_t k = 0; k < points.size(); ++k)
        if (points[k].field < 0) {
          r.error = AtLine(c.builder.LineOf(k), "linear value " + NumberText(points[k].field) +
                                                    " is below 0 (point " + std::to_string(k + 1) +
                                                    " of cut " + c.Label() + ")");
          return r;
        }
    } else {
      const auto& points = c.builder.Cut().points;
      for (std::size_t k = 0; k < points.size(); ++k) {
        // This pass only checks. The conversion follows separately because the message shows the
        // value as written and its line: -5 dBi against a reference of 12 is tested as -17 dB.
        double db = unit == DataUnit::Dbr ? points[k].field : points[k].field - reference;
        if (!std::isfinite(FieldFromDb(db))) {
          std::string value = NumberText(points[k].field) + (unit == DataUnit::Dbr ? " dB" : " ") +
                              (unit == DataUnit::Dbi   ? "dBi"
                               : unit == DataUnit::Dbd ? "dBd"
                                                       : "") +
                              (unit == DataUnit::Dbr ? "" : " against MDGAIN " + NumberText(reference));
          r.error = NotFiniteField(c.builder.LineOf(k), value,
                                   "point " + std::to_string(k + 1) + " of cut " + c.Label());
          return r;
        }
      }
    }
    // Take comes after the checks, which still need the points and line numbers held by the
    // builder.
    PatternCut cut = c.builder.Take();
    for (auto& p : cut.points) {
      if (unit == DataUnit::Dbr)
        p.field = FieldFromDb(p.field);
      else if (unit != DataUnit::Lin)
        p.field = FieldFromDb(p.field - reference);
    }
    cut.plane = PlaneOf(c.patcut);
    cut.polarisation = PolarisationOf(c.polari);
    cut.label = c.Label();
    cut.line = c.line;
    src.cuts.push_back(std::move(cut));
  }
  // The unit is passed on only together with a gain; GUNITS alone does not set it.
  if (src.gain) src.gainUnit = gainUnit;
  // PATFRE wins when it has a value. Otherwise the band is used: LOWFRQ 824 with HGHFRQ 896 gives
  // "824-896", and equal limits or a missing upper one give the lower alone. WriteNsma splits the
  // same form at the dash.
  src.frequency = !patternFrequency.empty() ? patternFrequency
                  : lowFrequency == highFrequency || highFrequency.empty()
                      ? lowFrequency
                      : lowFrequency + "-" + highFrequency;
  return r;
}

bool LooksLikeNsma(std::string_view bytes) {
  // The revision record first, or a pattern cut's record anywhere.
  LineReader lines(bytes);
  TextLine line;
  // The step clears first even after a continue, so REVNUM counts only on the first filled line.
  // Data lines are no records and are passed over in the search for PATCUT.
  for (bool first = true; lines.NextFilled(line); first = false) {
    std::string key;
    std::string_view value;
    if (!SplitRecord(line.text, key, value)) continue;
    if ((first && key == "REVNUM") || key == "PATCUT") return true;
  }
  return false;
}

// Chooses the azimuth components and elevation cuts first, because NUMCUT stands ahead of them and
// must give their number. The records then go out in the order ReadNsma expects.
WriteResult WriteNsma(const PatternDocument& doc, const WriteOptions& options) {
  WriteResult out;
  std::vector<Component> components;
  for (Component c : {Component::Horizontal, Component::Vertical}) {
    if (options.component && *options.component != c) continue;
    // An empty component is an error only if the caller asked for that one; otherwise it is left
    // out with a note.
    if (ComponentIsEmpty(doc, c)) {
      if (options.component) {
        out.error = EmptyComponentError(c);
        return out;
      }
      out.notes.push_back(std::string(c == Component::Horizontal ? "horizontal" : "vertical") +
                          " component empty: no " + (c == Component::Horizontal ? "H/H" : "V/V") +
                          " cut written");
      continue;
    }
    components.push_back(c);
  }
  // A file of elevation cuts alone goes back out as one.
  if (components.empty() && doc.ElevationCuts.empty()) {
    out.error = "both components are empty (no value above 0); nothing to write";
    return out;
  }
  const PatternSource* src = options.source;
  // One EL cut a polarisation the document knows (or one with none), each the
  // whole vertical plane the document has.
  std::vector<ElevationCut> elevation;
  // Counts the document's cuts that went into the output, for the note below. A label changed by
  // WholePlane counts as two cuts used, an unchanged one as one.
  std::size_t used = 0;
  for (ElevationPolarisation p : {ElevationPolarisation::Horizontal, ElevationPolarisation::Vertical})
    if (std::optional<std::size_t> i = MainElevationCut(doc.ElevationCuts, p)) {
      elevation.push_back(WholePlane(doc.ElevationCuts, *i));
      used += elevation.back().label == doc.ElevationCuts[*i].label ? 1 : 2;
    }
  // A cut without polarisation is considered only when neither H nor V gave one, so C/C never
  // stands beside an H/H or V/V elevation cut.
  if (elevation.empty())
    if (std::optional<std::size_t> i = MainElevationCut(doc.ElevationCuts, ElevationPolarisation::Unknown)) {
      elevation.push_back(WholePlane(doc.ElevationCuts, *i));
      used += elevation.back().label == doc.ElevationCuts[*i].label ? 1 : 2;
    }
  if (doc.ElevationCuts.size() > used)
    out.notes.push_back(std::to_string(doc.ElevationCuts.size() - used) +
                        " elevation cut(s) left out: one EL cut a polarisation is written");

  const auto& hf = doc.HeaderFields;
  std::string text;
  // Room for two azimuth cuts and the header. It only saves reallocation; the text grows further
  // when elevation cuts follow.
  text.reserve(2 * 360 * 12 + 1024);
  bool replaced = false;
  // Writes one record on one line. Line breaks inside a value become blanks, since a comment of
  // several lines would otherwise spill into lines that are no records. PlainAscii reports
  // replaced characters through the shared flag.
  auto record = [&text, &replaced](std::string_view key, std::string_view value) {
    text += key;
    text += ":,";
    for (char c : PlainAscii(value, replaced)) text.push_back(c == '\r' || c == '\n' ? ' ' : c);
    text += "\r\n";
  };
  std::string frequency = TrimBlanks(hf[field::Frequency]);
  std::string low = frequency, high = frequency;
  // A dash in first place is a sign, not a range. "824-896" gives 824 and 896; without a dash both
  // limits are the same text.
  if (std::size_t dash = frequency.find('-'); dash != std::string::npos && dash > 0) {
    low = TrimBlanks(frequency.substr(0, dash));
    high = TrimBlanks(frequency.substr(dash + 1));
  }
  double number;
  // Text that is no number is written as an empty value rather than passed on. The parsed number
  // itself is not needed here.
  if (!ParseNumber(low, number)) low.clear();
  if (!ParseNumber(high, number)) high.clear();
  std::string patfre =
      low.empty() || high.empty() ? low : NumberText((ReadNumber(low) + ReadNumber(high)) / 2);

  record("REVNUM", "NSMA WG16.99.050");
  record("REVDAT", "19990520");
  record("ANTMAN", TrimBlanks(hf[9]));
  record("MODNUM", PatternTitle(doc, options.fallbackName));
  if (!TrimBlanks(hf[field::Comments]).empty()) record("DESCR1", hf[field::Comments]);
  record("LOWFRQ", low);
  record("HGHFRQ", high);
  // The data is relative dB in both branches; only the unit of MDGAIN changes. The source is
  // optional, hence the null test.
  if (src && src->gain) {
    record("GUNITS", src->gainUnit == "dBd" ? "DBD/DBR" : "DBI/DBR");
    record("MDGAIN", NumberText(*src->gain));
  } else {
    record("GUNITS", "DBD/DBR");
    record("MDGAIN", "0");
    out.notes.push_back(
        "gain unknown: MDGAIN written as 0 dBd (the pattern is relative to the licensed ERP)");
  }
  record("NOFREQ", "1");
  // The middle of the band, 860 for 824-896, or the frequency itself when there is only one.
  record("PATFRE", patfre);
  // ReadNsma refuses a file whose NUMCUT differs from its cuts, so this must match the PATCUT
  // blocks the two loops below write.
  record("NUMCUT", std::to_string(components.size() + elevation.size()));
  for (Component c : components) {
    const auto& f = ComponentField(doc, c);
    record("PATCUT", "AZ");
    record("POLARI", options.composite ? kUnpolarised : c == Component::Horizontal ? "H/H" : "V/V");
    record("NUPOIN", "361");
    record("FSTLST", "-180,180");
    for (int a = -180; a <= 180; ++a) {
      // Maps -180..180 onto the array's 0..359: -180 and 180 both read index 180, and -1 reads
      // 359. The first and last lines therefore carry the same value, and the 361 points close the
      // circle.
      double v = f[static_cast<std::size_t>((a + 360) % 360)];
      AppendWhole(text, a);
      text += ',';
      AppendFixed(text, DbFromField(v), 2);
      text += "\r\n";
    }
  }
  for (const ElevationCut& c : elevation) {
    // Elevation angles, above the horizon positive, at the whole degrees the cut covers.
    bool closed = ElevationCutClosed(c);
    // Elevation is the negative of depression, so the last point gives the lowest angle.
    // Depressions from -10.5 to 20.3 cover elevations -20.3 to 10.5 and are written from -20 to
    // 10. The 1e-9 keeps a whole degree that rounding left a hair short, such as 19.9999999999.
    int first = closed ? -180 : static_cast<int>(std::ceil(-c.points.back().depression - 1e-9));
    int last = closed ? 180 : static_cast<int>(std::floor(-c.points.front().depression + 1e-9));
    // A depression of 10.4 alone gives first -10 and last -11, which would make NUPOIN 0, a count
    // ReadNsma refuses. Rounding to -10 leaves one point.
    if (first > last) {  // a single point between two whole degrees
      first = last = static_cast<int>(std::lround(-c.points.front().depression));
    }
    record("PATCUT", "EL");
    // Every cut has its POLARI record: readers take the four records in order.
    record("POLARI", c.polarisation == ElevationPolarisation::Horizontal ? "H/H"
                     : c.polarisation == ElevationPolarisation::Vertical ? "V/V"
                                                                         : kUnpolarised);
    // Both ends are included: -180 to 180 makes 361 points, -20 to 10 makes 31.
    record("NUPOIN", std::to_string(last - first + 1));
    record("FSTLST", std::to_string(first) + "," + std::to_string(last));
    bool held = false;
    for (int e = first; e <= last; ++e) {
      AppendWhole(text, e);
      text += ',';
      AppendFixed(text, DbFromField(FieldAtDepressionOrEnd(c, DepressionFromElevation(e), held)), 2);
      text += "\r\n";
    }
  }
  record("ENDFIL", "EOF");
  // Tested after the last record, since any of them may have set the flag; one note covers them
  // all.
  if (replaced) out.notes.emplace_back(kAsciiNote);
  out.bytes = std::move(text);
  return out;
}

}  // namespace vantrel
