#include "cli/ExposureText.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "core/model/NumberText.h"

namespace vantrel::cli {
namespace {

QString Fixed(double v, int decimals) { return QString::fromStdString(FixedText(v, decimals)); }

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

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
  t += QStringLiteral(
           "  Maximum %1 µW/cm² at %2 m: %3 % of the general-population limit, %4 % of the "
           "occupational (%5)\n\n")
           .arg(Fixed(x.maximum.density, 2), Fixed(x.maximum.distance, 1), Fixed(x.percentGeneral, 1),
                Fixed(x.percentOccupational, 1),
                x.Exceeded() ? QStringLiteral("EXCEEDS the general-population limit")
                             : QStringLiteral("within the general-population limit"));
  t += QStringLiteral("  Distance m  Depression °  F (H)   F (V)   µW/cm²      %general  %occupational\n");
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

QString ExposureCsv(const ExposureRequest& r) {
  QString t = QStringLiteral(
      "distance_m,depression_deg,field_h,field_v,density_uw_cm2,percent_general,percent_occupational\n");
  for (const ExposurePoint& p : r.result.rows)
    t += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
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
  QJsonArray rows;
  for (const ExposurePoint& p : x.rows) rows.append(PointJson(p, x.limits));
  o.insert(QStringLiteral("rows"), rows);
  o.insert(QStringLiteral("maximum"), PointJson(x.maximum, x.limits));
  o.insert(QStringLiteral("exceeded"), x.Exceeded());
  return o;
}

QString ExposureSvg(const ExposureRequest& r, const QString& title) {
  const ExposureResult& x = r.result;
  const double w = 720, h = 420, left = 70, right = 20, top = 40, bottom = 50;
  const double pw = w - left - right, ph = h - top - bottom;
  // A logarithmic density axis in whole decades: the density far from a tilted
  // beam lies decades below the limits and would vanish on a linear one.
  double high = std::max({x.maximum.density, x.limits.occupational, 1e-6});
  double low = high;
  for (const ExposurePoint& p : x.rows)
    if (p.density > 0) low = std::min(low, p.density);
  const double topDecade = std::ceil(std::log10(high * 1.05));
  const double bottomDecade = std::max(std::floor(std::log10(low)), topDecade - 6);
  const int decades = std::max(1, static_cast<int>(topDecade - bottomDecade));
  const double xMax = std::max(r.to, 1e-9);
  auto X = [&](double d) { return left + pw * d / xMax; };
  auto Y = [&](double v) {
    double lv = v > 0 ? std::log10(v) : bottomDecade;
    lv = std::clamp(lv, topDecade - decades, topDecade);
    return top + ph * (topDecade - lv) / decades;
  };
  QString s =
      QStringLiteral(
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\" "
          "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
          "fill=\"white\"/>\n")
          .arg(w)
          .arg(h);
  s += QStringLiteral("<text x=\"%1\" y=\"22\" font-size=\"14\" font-weight=\"bold\">%2</text>\n")
           .arg(left)
           .arg(Escaped(QStringLiteral("Power density 2 m above the ground: ") + title));
  for (int i = 0; i <= decades; ++i) {
    double v = std::pow(10.0, topDecade - i);
    s += QStringLiteral(
             "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"#ddd\"/>\n"
             "<text x=\"%4\" y=\"%5\" text-anchor=\"end\">%6</text>\n")
             .arg(left)
             .arg(Y(v), 0, 'f', 1)
             .arg(left + pw)
             .arg(left - 6)
             .arg(Y(v) + 4, 0, 'f', 1)
             .arg(QString::number(v, 'g', 6));
  }
  for (int i = 0; i <= 5; ++i) {
    double d = xMax * i / 5;
    s += QStringLiteral(
             "<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#ddd\"/>\n"
             "<text x=\"%1\" y=\"%4\" text-anchor=\"middle\">%5</text>\n")
             .arg(X(d), 0, 'f', 1)
             .arg(top)
             .arg(top + ph)
             .arg(top + ph + 16)
             .arg(Fixed(d, d < 10 ? 1 : 0));
  }
  s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" stroke=\"black\"/>\n")
           .arg(left)
           .arg(top)
           .arg(pw)
           .arg(ph);
  s += QStringLiteral(
           "<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">distance from the tower base (m)</text>\n")
           .arg(left + pw / 2)
           .arg(h - 12);
  s += QStringLiteral(
           "<text x=\"16\" y=\"%1\" text-anchor=\"middle\" transform=\"rotate(-90 16 %1)\">"
           "power density (µW/cm²)</text>\n")
           .arg(top + ph / 2);
  QString path;
  for (const ExposurePoint& p : x.rows)
    path += QStringLiteral("%1%2,%3 ")
                .arg(path.isEmpty() ? QStringLiteral("M") : QStringLiteral("L"))
                .arg(X(p.distance), 0, 'f', 2)
                .arg(Y(p.density), 0, 'f', 2);
  s += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#c00000\" stroke-width=\"2\"/>\n")
           .arg(path.trimmed());
  struct Line {
    double value;
    const char* name;
    const char* colour;
  };
  for (const Line& l : {Line{x.limits.general, "general population", "#0050c0"},
                        Line{x.limits.occupational, "occupational", "#008040"}})
    s += QStringLiteral(
             "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" stroke=\"%4\" stroke-dasharray=\"6 4\" "
             "stroke-width=\"1.5\"/>\n<text x=\"%5\" y=\"%6\" text-anchor=\"end\" fill=\"%4\">%7 "
             "limit %8 µW/cm²</text>\n")
             .arg(left)
             .arg(Y(l.value), 0, 'f', 2)
             .arg(left + pw)
             .arg(QLatin1String(l.colour))
             .arg(left + pw - 4)
             .arg(Y(l.value) - 4, 0, 'f', 2)
             .arg(QLatin1String(l.name), Fixed(l.value, 0));
  s += QStringLiteral(
           "<circle cx=\"%1\" cy=\"%2\" r=\"4\" fill=\"#c00000\"/>\n<text x=\"%3\" y=\"%4\">maximum "
           "%5 µW/cm² at %6 m (%7 % of the general-population limit)</text>\n")
           .arg(X(x.maximum.distance), 0, 'f', 2)
           .arg(Y(x.maximum.density), 0, 'f', 2)
           .arg(left + 8)
           .arg(top + 16)
           .arg(Fixed(x.maximum.density, 2), Fixed(x.maximum.distance, 1), Fixed(x.percentGeneral, 1));
  s += QStringLiteral("</svg>\n");
  return s;
}

QString ExposureHtml(const ExposureRequest& r, const QString& title) {
  QString t = QStringLiteral(
                  "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Exposure: "
                  "%1</title></head><body>\n")
                  .arg(Escaped(title));
  t += ExposureSvg(r, title);
  t += QStringLiteral("<pre>%1</pre>\n</body></html>\n").arg(Escaped(ExposureText(r)));
  return t;
}

}  // namespace vantrel::cli
