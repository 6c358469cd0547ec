/*
 * Turns a computed exposure request into a one-line summary, a readable table, CSV, JSON or an
 * HTML page. The functions only read the request, so its result must be filled in before any of
 * them but the summary is called. The text opens with the summary, and the page holds the text
 * below the plot, so a change of wording in either also reaches the page. Percentages are worked
 * out from a point's density and the limits while writing, except for the maximum in the text,
 * whose percentages come ready in the result.
 */
#include "cli/ExposureText.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "core/model/NumberText.h"

namespace vantrel::cli {
namespace {

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedText(v, decimals)); }

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// Serves both the rows and the maximum, so the two carry the same keys. Numbers go in unrounded,
// unlike in the text and the CSV. A density of 50 against a general limit of 200 gives
// percentGeneral 25.
QJsonObject PointJson(const ExposurePoint& p, const ExposureLimits& limits) {
  QJsonObject o;
  o.insert(QStringLiteral("distance"), p.distance);
  o.insert(QStringLiteral("depression"), p.depression);
  o.insert(QStringLiteral("fieldH"), p.fieldH);
  o.insert(QStringLiteral("fieldV"), p.fieldV);
  o.insert(QStringLiteral("density"), p.density);
  o.insert(QStringLiteral("percentGeneral"), 100 * p.density / limits.general);
  o.insert(QStringLiteral("percentOccupational"), 100 * p.density / limits.occupational);
  return o;
}

}  // namespace

// Reads the inputs and not the result. The numbers take arg's default form, at most six
// significant digits without padding zeros, so 98.5 stays 98.5.
QString ExposureSummary(const ExposureRequest& r) {
  return QStringLiteral("ERP %1 kW H + %2 kW V, centre of radiation %3 m, %4 MHz, reflection factor %5, %6")
      .arg(r.input.erpHorizontalKw)
      .arg(r.input.erpVerticalKw)
      .arg(r.input.heightM)
      .arg(r.frequencyMHz)
      .arg(r.input.reflection)
      .arg(r.worstCase ? QStringLiteral("F = 1 (worst case)") : QStringLiteral("F from the elevation cut"));
}

QString ExposureText(const ExposureRequest& r) {
  const ExposureResult& x = r.result;
  QString t =
      QStringLiteral("Exposure 2 m above the ground (FCC OET Bulletin 65)\n  %1\n").arg(ExposureSummary(r));
  t += QStringLiteral("  Limits (47 CFR 1.1310): general population %1 µW/cm², occupational %2 µW/cm²\n")
           .arg(Fixed(x.limits.general, 1), Fixed(x.limits.occupational, 1));
  // The verdict in brackets comes from Exceeded(), not from the percentage rounded here to one
  // decimal.
  t += QStringLiteral(
           "  Maximum %1 µW/cm² at %2 m: %3 % of the general-population limit, %4 % of the "
           "occupational (%5)\n\n")
           .arg(Fixed(x.maximum.density, 2), Fixed(x.maximum.distance, 1), Fixed(x.percentGeneral, 1),
                Fixed(x.percentOccupational, 1),
                x.Exceeded() ? QStringLiteral("EXCEEDS the general-population limit")
                             : QStringLiteral("within the general-population limit"));
  // The headings are padded to the widths given to arg below (10, 12, 6, 6, 10, 8 and 13) with two
  // spaces between, so a width and its heading have to change together. This string does not go
  // through arg, so its percent signs stay as written.
  t += QStringLiteral("  Distance m  Depression °  F (H)   F (V)   µW/cm²      %general  %occupational\n");
  // arg pads on the left, which lines the digits up on the right. A value longer than its width is
  // not cut but pushes the rest of its row along.
  for (const ExposurePoint& p : x.rows)
    t += QStringLiteral("  %1  %2  %3  %4  %5  %6  %7\n")
             .arg(Fixed(p.distance, 1), 10)
             .arg(Fixed(p.depression, 2), 12)
             .arg(Fixed(p.fieldH, 4), 6)
             .arg(Fixed(p.fieldV, 4), 6)
             .arg(Fixed(p.density, 2), 10)
             .arg(Fixed(100 * p.density / x.limits.general, 1), 8)
             .arg(Fixed(100 * p.density / x.limits.occupational, 1), 13);
  return t;
}

// Holds the rows alone, without limits or maximum, and with more decimals than the text:
// depression has four here and two there. A result without rows gives just the header line.
QString ExposureCsv(const ExposureRequest& r) {
  QString t = QStringLiteral(
      "distance_m,depression_deg,field_h,field_v,density_uw_cm2,percent_general,percent_occupational\r\n");
  for (const ExposurePoint& p : r.result.rows)
    t += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\r\n")
             .arg(Fixed(p.distance, 2), Fixed(p.depression, 4), Fixed(p.fieldH, 5), Fixed(p.fieldV, 5),
                  Fixed(p.density, 4), Fixed(100 * p.density / r.result.limits.general, 3),
                  Fixed(100 * p.density / r.result.limits.occupational, 3));
  return t;
}

QJsonObject ExposureJson(const ExposureRequest& r) {
  const ExposureResult& x = r.result;
  QJsonObject o;
  o.insert(QStringLiteral("frequency"), r.frequencyMHz);
  o.insert(QStringLiteral("erpH"), r.input.erpHorizontalKw);
  o.insert(QStringLiteral("erpV"), r.input.erpVerticalKw);
  o.insert(QStringLiteral("height"), r.input.heightM);
  o.insert(QStringLiteral("reflection"), r.input.reflection);
  o.insert(QStringLiteral("worstCase"), r.worstCase);
  o.insert(QStringLiteral("limitGeneral"), x.limits.general);
  o.insert(QStringLiteral("limitOccupational"), x.limits.occupational);
  // With no rows the key is still written, holding an empty array.
  QJsonArray rows;
  for (const ExposurePoint& p : x.rows) rows.append(PointJson(p, x.limits));
  o.insert(QStringLiteral("rows"), rows);
  o.insert(QStringLiteral("maximum"), PointJson(x.maximum, x.limits));
  o.insert(QStringLiteral("exceeded"), x.Exceeded());
  return o;
}

// The title and the text are escaped, but svg goes in as markup, so it has to be a complete SVG
// document in UTF-8.
QString ExposureHtml(const ExposureRequest& r, const QString& title, const QByteArray& svg) {
  QString t = QStringLiteral(
                  "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Exposure: "
                  "%1</title></head><body>\n")
                  .arg(Escaped(title));
  // The SVG document's own prolog has no place inside the page.
  QString picture = QString::fromUtf8(svg);
  // Cuts up to and including the declaration's two closing characters, hence the + 2. A picture
  // without a declaration goes in whole.
  if (picture.startsWith(QLatin1String("<?xml")))
    picture = picture.mid(picture.indexOf(QLatin1String("?>")) + 2);
  t += picture;
  t += QStringLiteral("<pre>%1</pre>\n</body></html>\n").arg(Escaped(ExposureText(r)));
  return t;
}

}  // namespace vantrel::cli
