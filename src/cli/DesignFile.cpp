/*
 * Turns a JSON design file into an azimuth or elevation design, together with the text lines a
 * report prints about it. LoadObject reads and parses the file, a Reader then checks the numbers
 * one by one, and an element that is not the built-in one is loaded last from a pattern file of
 * its own. The first refusal ends the read: its text goes from the Reader into the caller's
 * `error`. Results are written as the read goes along, so after a false return the design and the
 * text may be half filled and must not be used.
 */
#include "cli/DesignFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "cli/CliCommon.h"
#include "core/formats/Elevation.h"
#include "files/FileAccess.h"

namespace vantrel::cli {
namespace {

// 1,048,576 bytes. A file of exactly this size is still accepted, since only a larger one is
// refused.
constexpr qsizetype kMaxDesignBytes = 1 << 20;

// The value as an error message shows it. Strings go through VisibleText and get quotes, numbers
// keep up to 10 significant digits, and arrays and objects are only named, which keeps the message
// to one short line.
QString ValueText(const QJsonValue& v) {
  if (v.isString()) return QLatin1Char('"') + VisibleText(v.toString()) + QLatin1Char('"');
  if (v.isDouble()) return QString::number(v.toDouble(), 'g', 10);
  if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (v.isNull()) return QStringLiteral("null");
  if (v.isArray()) return QStringLiteral("an array");
  return QStringLiteral("an object");
}

// Reads the numbers of a design, each refused with its key, value and reason.
class Reader {
 public:
  // Set by Fail and not cleared by a later success, so a Reader serves one design, whose reading
  // stops at the first refusal.
  QString error;

  // A number within [low, high] (exclusive of low when `open`), or `fallback` when absent.
  bool Number(const QJsonObject& o, const QString& key, double low, double high, bool lowOpen,
              double fallback, double& out, const QString& where, const char* why) {
    QJsonValue v = o.value(key);
    // Only an absent key takes the fallback. An explicit null is a value, goes on to Value() and
    // is refused as not a number. The fallback itself is not checked against the range.
    if (v.isUndefined()) {
      out = fallback;
      return true;
    }
    return Value(v, where, low, high, lowOpen, out, why);
  }

  // Both ends of the range are allowed unless `lowOpen` shuts out the lower one: a spacing in (0,
  // 100] refuses 0 and takes 100. `out` is left alone on a refusal.
  bool Value(const QJsonValue& v, const QString& where, double low, double high, bool lowOpen, double& out,
             const char* why) {
    if (!v.isDouble() || !std::isfinite(v.toDouble())) return Fail(where, v, "not a number");
    double d = v.toDouble();
    if (d < low || d > high || (lowOpen && d == low)) return Fail(where, v, why);
    out = d;
    return true;
  }

  // Returns false every time, so a check can end with `return Fail(...)`. The three texts are
  // filled in with one arg() call, which keeps a "%1" inside the file's own value from being
  // replaced.
  bool Fail(const QString& where, const QJsonValue& v, const char* why) {
    error = QStringLiteral("%1 = %2: %3").arg(where, ValueText(v), QString::fromUtf8(why));
    return false;
  }
};

// `out` is assigned only when every step has passed. The size is checked before parsing, so an
// oversized file never reaches the JSON parser.
bool LoadObject(const QString& path, QJsonObject& out, QString& error) {
  QByteArray bytes;
  if (Status read = ReadPatternFileBytes(path, bytes); !read) {
    error = read.error;
    return false;
  }
  if (bytes.size() > kMaxDesignBytes) {
    error = QStringLiteral("too large for a design file (more than 1 MB)");
    return false;
  }
  QJsonParseError parse{};
  QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
  if (parse.error != QJsonParseError::NoError) {
    error = QStringLiteral("not JSON: %1 at byte %2").arg(parse.errorString()).arg(parse.offset);
    return false;
  }
  // A file can be valid JSON and still hold an array at the top, which has no keys to look up.
  if (!doc.isObject()) {
    error = QStringLiteral("not a design: the file is no JSON object");
    return false;
  }
  out = doc.object();
  return true;
}

// A relative name is taken from the design file's folder, not the working directory:
// "designs/a.json" naming "e.pat" means "designs/e.pat".
QString ElementPath(const QString& design, const QString& element) {
  if (QFileInfo(element).isAbsolute()) return element;
  return QFileInfo(design).dir().filePath(element);
}

// An absent key gives the built-in name, the same text a design may write out itself; the callers
// compare against that text to tell the built-in element from a file.
bool ElementName(const QJsonObject& o, const char* builtIn, QString& out, Reader& r) {
  QJsonValue v = o.value(QStringLiteral("element"));
  if (v.isUndefined()) {
    out = QString::fromLatin1(builtIn);
    return true;
  }
  if (!v.isString() || v.toString().isEmpty())
    return r.Fail(QStringLiteral("element"), v, "not a file name nor the built-in element");
  out = v.toString();
  return true;
}

bool ElementCount(const QJsonValue& v, const QString& key, Reader& r) {
  if (!v.isArray()) return r.Fail(key, v, "not an array");
  qsizetype n = v.toArray().size();
  if (n == 0) return r.Fail(key, v, "no elements");
  // Quotes the count in place of the array, as in "panels = 70: more than 64 elements". The 64 is
  // a literal, so it has to change along with kMaxDesignElements.
  if (n > kMaxDesignElements) return r.Fail(key, QJsonValue(static_cast<double>(n)), "more than 64 elements");
  return true;
}

}  // namespace

// Panels and text rows are appended, not replaced, so the caller has to pass an empty design and
// text. Only the frequency and the panels are required; the other keys have defaults.
bool ReadAzimuthDesign(const QString& path, AzimuthDesign& design, DesignText& text, QString& error) {
  QJsonObject o;
  if (!LoadObject(path, o, error)) return false;
  Reader r;
  text.kind = QStringLiteral("azimuth");
  // Tested here because Number() would accept a missing key and quietly use its fallback of 0,
  // which gives no wavelength.
  if (!o.contains(QStringLiteral("frequencyMHz"))) {
    error = QStringLiteral("frequencyMHz: missing: the wavelength needs the frequency");
    return false;
  }
  if (!r.Number(o, QStringLiteral("frequencyMHz"), 0, 1e6, true, 0, design.frequencyMHz,
                QStringLiteral("frequencyMHz"), "a frequency must be above 0 MHz and at most 1 THz") ||
      !ElementName(o, "cardioid", text.element, r)) {
    error = r.error;
    return false;
  }
  QJsonValue panels = o.value(QStringLiteral("panels"));
  if (!ElementCount(panels, QStringLiteral("panels"), r)) {
    error = r.error;
    return false;
  }
  const QJsonArray list = panels.toArray();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QString at = QStringLiteral("panels[%1]").arg(i);
    if (!list[i].isObject()) {
      r.Fail(at, list[i], "not an object");
      error = r.error;
      return false;
    }
    const QJsonObject p = list[i].toObject();
    Panel panel;
    double powerDb = 0;
    // An empty panel object is valid: azimuth 0, radius 0, field 1, phase 0. The messages count
    // panels from 0 as the JSON does, while the report rows below count from 1.
    if (!r.Number(p, QStringLiteral("azimuth"), -360, 360, false, 0, panel.azimuth, at + ".azimuth",
                  "an azimuth runs from -360 to 360 degrees") ||
        !r.Number(p, QStringLiteral("radius"), 0, 1000, false, 0, panel.radius, at + ".radius",
                  "a distance from the centre is 0 to 1000 m, never negative") ||
        !r.Number(p, QStringLiteral("amplitude"), 0, 1e6, false, 1, panel.amplitude, at + ".amplitude",
                  "a relative field is 0 or above") ||
        !r.Number(p, QStringLiteral("powerDb"), -200, 100, false, 0, powerDb, at + ".powerDb",
                  "a relative power runs from -200 to 100 dB") ||
        !r.Number(p, QStringLiteral("phase"), -1e6, 1e6, false, 0, panel.phase, at + ".phase",
                  "a phase is a number of degrees")) {
      error = r.error;
      return false;
    }
    if (p.contains(QStringLiteral("powerDb"))) {
      // Goes by the keys being present, not by their values, so an amplitude of 1 beside powerDb
      // is refused too.
      if (p.contains(QStringLiteral("amplitude"))) {
        r.Fail(at + ".powerDb", p.value(QStringLiteral("powerDb")), "give amplitude or powerDb, not both");
        error = r.error;
        return false;
      }
      // A field ratio is 10^(dB/20). The amplitude is still its default 1 here, so -20 dB gives
      // 0.1 and -6 dB about 0.501.
      panel.amplitude *= std::pow(10.0, powerDb / 20);
    }
    design.panels.push_back(panel);
    text.rows << QStringLiteral("panel %1: azimuth %2°, radius %3 m, field %4, phase %5°")
                     .arg(i + 1)
                     .arg(panel.azimuth)
                     .arg(panel.radius)
                     .arg(panel.amplitude, 0, 'g', 4)
                     .arg(panel.phase);
  }
  text.summary << QStringLiteral("%1 panels at %2 MHz, element %3")
                      .arg(design.panels.size())
                      .arg(design.frequencyMHz)
                      .arg(text.element);
  // An exact comparison: "Cardioid" or "./cardioid" is taken as a file name. The report text is
  // already complete at this point for either kind of element.
  if (text.element == QLatin1String("cardioid")) {
    design.horizontal = CardioidElement();
    return true;
  }
  LoadedPattern element;
  QString reason;
  const QString file = ElementPath(path, text.element);
  if (!LoadPatternFile(file, {}, element, reason)) {
    error = QStringLiteral("element = \"%1\": %2").arg(VisibleText(text.element), reason);
    return false;
  }
  // One maximum serves both components, which keeps the ratio between them. Peaks of 0.8
  // horizontal and 0.4 vertical become 1 and 0.5.
  double top = 0;
  for (int i = 0; i < kAzimuths; ++i)
    top = std::max({top, element.doc.HorizontalField[static_cast<std::size_t>(i)],
                    element.doc.VerticalField[static_cast<std::size_t>(i)]});
  // Has to come before the divisions by `top` below. The horizontal pattern is required; the
  // vertical one is optional and leaves design.vertical untouched when the file has none.
  if (!(top > 1e-9) || ComponentIsEmpty(element.doc, Component::Horizontal)) {
    error =
        QStringLiteral("element = \"%1\": the file has no horizontal pattern").arg(VisibleText(text.element));
    return false;
  }
  for (std::size_t i = 0; i < kAzimuths; ++i) design.horizontal[i] = element.doc.HorizontalField[i] / top;
  if (!ComponentIsEmpty(element.doc, Component::Vertical)) {
    design.vertical.emplace();
    for (std::size_t i = 0; i < kAzimuths; ++i) (*design.vertical)[i] = element.doc.VerticalField[i] / top;
  }
  return true;
}

bool ReadElevationDesign(const QString& path, ElevationDesign& design, DesignText& text, QString& error) {
  QJsonObject o;
  if (!LoadObject(path, o, error)) return false;
  Reader r;
  text.kind = QStringLiteral("elevation");
  double bays = 0;
  QJsonValue count = o.value(QStringLiteral("bays"));
  if (count.isUndefined()) {
    error = QStringLiteral("bays: missing: the number of bays");
    return false;
  }
  // `bays` is read as a double so that 4.5 can be told from 4: it passes the range and then
  // differs from its floor. Fail() returns false, so `!r.Fail(...)` both records the message and
  // makes the whole condition true.
  if (!r.Value(count, QStringLiteral("bays"), 1, kMaxDesignElements, false, bays,
               "the bays are a whole number from 1 to 64") ||
      (bays != std::floor(bays) && !r.Fail(QStringLiteral("bays"), count, "not a whole number of bays")) ||
      !r.Number(o, QStringLiteral("spacing"), 0, 100, true, 1, design.spacing, QStringLiteral("spacing"),
                "a spacing is above 0 and at most 100 wavelengths") ||
      !r.Number(o, QStringLiteral("tilt"), -90, 90, false, 0, design.tilt, QStringLiteral("tilt"),
                "a tilt runs from -90 to 90 degrees") ||
      !ElementName(o, "cosine", text.element, r)) {
    if (error.isEmpty()) error = r.error;
    return false;
  }
  const auto n = static_cast<qsizetype>(bays);
  // Every bay starts from Bay{}, whose values stand when "amplitudes" or "phases" is left out.
  design.bays.assign(static_cast<std::size_t>(n), Bay{});
  for (const char* key : {"amplitudes", "phases"}) {
    const QString name = QString::fromLatin1(key);
    QJsonValue v = o.value(name);
    if (v.isUndefined()) continue;
    if (!v.isArray()) {
      r.Fail(name, v, "not an array");
      error = r.error;
      return false;
    }
    const QJsonArray a = v.toArray();
    // A short list is refused instead of padded: 4 bays with 3 amplitudes do not say which bay
    // lacks one.
    if (a.size() != n) {
      error = QStringLiteral("%1: %2 values: one a bay is %3").arg(name).arg(a.size()).arg(n);
      return false;
    }
    const bool amplitude = name == QLatin1String("amplitudes");
    for (qsizetype i = 0; i < n; ++i) {
      Bay& bay = design.bays[static_cast<std::size_t>(i)];
      const QString at = QStringLiteral("%1[%2]").arg(name).arg(i);
      if (!(amplitude ? r.Value(a[i], at, 0, 1e6, false, bay.amplitude, "a relative field is 0 or above")
                      : r.Value(a[i], at, -1e6, 1e6, false, bay.phase, "a phase is a number of degrees"))) {
        error = r.error;
        return false;
      }
    }
  }
  text.summary << QStringLiteral("%1 bays %2 wavelengths apart, beam tilt %3°, element %4")
                      .arg(n)
                      .arg(design.spacing)
                      .arg(design.tilt)
                      .arg(text.element);
  // Bays are numbered from 0 at the bottom, matching their places in the "amplitudes" and "phases"
  // arrays, unlike the panel rows.
  for (std::size_t i = 0; i < design.bays.size(); ++i)
    text.rows << QStringLiteral("bay %1%2: field %3, phase %4°")
                     .arg(i)
                     .arg(i == 0 ? QStringLiteral(" (bottom)") : QString())
                     .arg(design.bays[i].amplitude, 0, 'g', 4)
                     .arg(design.bays[i].phase);
  if (text.element == QLatin1String("cosine")) return true;
  LoadedPattern element;
  QString reason;
  if (!LoadPatternFile(ElementPath(path, text.element), {}, element, reason)) {
    error = QStringLiteral("element = \"%1\": %2").arg(VisibleText(text.element), reason);
    return false;
  }
  std::optional<std::size_t> main =
      MainElevationCut(element.doc.ElevationCuts, ElevationPolarisation::Unknown);
  if (!main) {
    error = QStringLiteral("element = \"%1\": the file has no elevation cut").arg(VisibleText(text.element));
    return false;
  }
  // The cut is taken over with its values as loaded; no scaling to a maximum happens here, unlike
  // the azimuth element.
  design.element = element.doc.ElevationCuts[*main];
  return true;
}

// The file is read twice, here to find the kind and again by the chosen reader. "bays" decides,
// even when "panels" is there too; a file with neither goes to the azimuth reader and gets its
// errors. The design is thrown away, but every check on it still counts.
bool ReadDesignText(const QString& path, DesignText& text, QString& error) {
  QJsonObject o;
  if (!LoadObject(path, o, error)) return false;
  if (o.contains(QStringLiteral("bays"))) {
    ElevationDesign d;
    return ReadElevationDesign(path, d, text, error);
  }
  AzimuthDesign d;
  return ReadAzimuthDesign(path, d, text, error);
}

}  // namespace vantrel::cli
