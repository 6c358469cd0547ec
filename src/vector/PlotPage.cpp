/*
 * Builds the HTML page by filling a template from the program's resources with the drawing, a
 * table of figures and the plot's data as JSON. The table and the data are both computed from the
 * same traces, while the SVG arrives finished and only loses its prologue. Each value is made fit
 * for its place before it goes in: text is HTML-escaped, and the JSON is kept from closing its
 * script element. The template is then copied once from start to end, with the markers replaced on
 * the way.
 */
#include "vector/PlotPage.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "core/analysis/AnalysisText.h"
#include "core/model/NumberText.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function and does not
// work inside one.
static void InitPlotResources() { Q_INIT_RESOURCE(plot); }

namespace vantrel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "#rrggbb", in small letters.
QString ColorName(Color c) {
  // int{} makes arg() format a number; each part is two hex digits padded with 0, so (255, 128, 5)
  // gives "#ff8005".
  return QStringLiteral("#%1%2%3")
      .arg(int{c.r}, 2, 16, QLatin1Char('0'))
      .arg(int{c.g}, 2, 16, QLatin1Char('0'))
      .arg(int{c.b}, 2, 16, QLatin1Char('0'));
}

// The drawing without the XML prologue, ready to stand inside the page.
QByteArray InlineSvg(const QByteArray& svg) {
  qsizetype at = svg.indexOf("<svg");
  return at < 0 ? svg : svg.mid(at);
}

QString FiguresTable(const std::vector<PlotTrace>& traces) {
  QString html = QStringLiteral(
      "<table id=\"figures\">\n<thead><tr><th class=\"name\">Pattern</th><th>Maximum</th><th>RMS</th>"
      "<th>Half-power</th><th>&minus;10 dB</th><th>F/B</th><th>F/R</th><th>Circularity</th>"
      "<th>Directivity</th><th class=\"name\">Nulls</th></tr></thead>\n<tbody>\n");
  for (std::size_t i = 0; i < traces.size(); ++i) {
    const PlotTrace& t = traces[i];
    PatternStatistics s = ComputeStatistics(t.field);
    // A pattern that cannot be analysed has no value here, but its maximum and RMS from the
    // statistics are still shown.
    std::optional<PatternAnalysis> a = AnalysePattern(t.field);
    QStringList cells;
    cells << QStringLiteral("%1. %2").arg(i + 1).arg(Q(LegendName(t)))
          << Q(a ? MaximumText(*a) : FixedText(s.maximum, 3)) << Q(FixedText(s.rms, 3));
    if (a) {
      cells << Q(LobeWidthText(a->halfPower)) << Q(LobeWidthText(a->tenDb))
            << Q(RatioDbText(a->frontToBackDb)) << Q(RatioDbText(a->frontToRearDb))
            << Q(RatioDbText(a->circularityDb)) << Q(FixedText(a->directivityDb, 2) + " dB")
            << Q(NullsText(a->nulls));
    } else {
      // Seven cells stand for those of the branch above, so every row keeps the ten columns of the
      // header.
      for (int k = 0; k < 7; ++k) cells << QStringLiteral("n/a");
    }
    html += QStringLiteral("<tr>");
    // The first and last columns hold words and take the header's "name" class. Escaping matters
    // because legend names can hold '<' or '&'.
    for (qsizetype c = 0; c < cells.size(); ++c)
      html +=
          (c == 0 || c == cells.size() - 1 ? QStringLiteral("<td class=\"name\">") : QStringLiteral("<td>")) +
          cells[c].toHtmlEscaped() + QStringLiteral("</td>");
    html += QStringLiteral("</tr>\n");
  }
  return html + QStringLiteral("</tbody>\n</table>");
}

QByteArray PlotData(const std::vector<PlotTrace>& traces, const PlotOptions& options,
                    const PlotLayout& layout, int widthPx) {
  // 800 pixels across 16000 twips give 0.05, so a centre at 8000 twips lands at 400. The data then
  // shares the drawing's coordinates.
  const double px = widthPx / layout.width;  // SVG user units (pixels) per twip
  QJsonArray list;
  for (std::size_t i = 0; i < traces.size(); ++i) {
    QJsonArray field;
    for (double f : traces[i].field) field.append(f);
    list.append(QJsonObject{
        {"name", Q(LegendName(traces[i]))}, {"color", ColorName(StyleFor(i).color)}, {"field", field}});
  }
  QJsonObject o{{"cx", layout.cx * px},          {"cy", layout.cy * px},
                {"radius", layout.radius * px},  {"db", options.db},
                {"rangeDb", options.rangeDb},    {"reference", layout.reference},
                {"outerRing", layout.outerRing}, {"traces", list}};
  QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
  // Inside a script element "</" would end it early and "<!--" would swallow the page's
  // own script; outside strings the JSON holds no "<" at all.
  return json.replace("<", "\\u003c");
}

}  // namespace

QByteArray PlotPageHtml(const std::vector<PlotTrace>& traces, const PlotOptions& options,
                        const PlotLayout& layout, int widthPx, const QByteArray& svg, HtmlPageKind kind) {
  InitPlotResources();
  QFile file(QStringLiteral(":/plot/page.html"));
  file.open(QIODevice::ReadOnly);
  const QString page = QString::fromUtf8(file.readAll());

  // With a reference of exactly 1 the decibels are those of the field itself; otherwise the note
  // names the field that counts as 0 dB.
  QString dbNote = layout.reference == 1
                       ? QStringLiteral("dB: 20&middot;log<sub>10</sub> of the relative field.")
                       : QStringLiteral("dB: relative to the largest field plotted, %1.")
                             .arg(Q(NumberText(layout.reference)).toHtmlEscaped());
  // TITLE, HEADING and DBNOTE are escaped where they hold text; SVG, TABLE and DATA go in as they
  // are, being markup or JSON already.
  const QHash<QString, QString> values{
      {QStringLiteral("TITLE"), Q(PlotTitle(options)).toHtmlEscaped()},
      {QStringLiteral("WIDTH"), QString::number(widthPx)},
      {QStringLiteral("KIND"), kind == HtmlPageKind::Page ? QStringLiteral("page") : QStringLiteral("plot")},
      {QStringLiteral("HEADING"),
       kind == HtmlPageKind::Page
           ? QString()
           : QStringLiteral("<h1>") + Q(PlotTitle(options)).toHtmlEscaped() + QStringLiteral("</h1>")},
      {QStringLiteral("SVG"), QString::fromUtf8(InlineSvg(svg))},
      {QStringLiteral("DBNOTE"), dbNote},
      {QStringLiteral("TABLE"), FiguresTable(traces)},
      {QStringLiteral("DATA"), QString::fromUtf8(PlotData(traces, options, layout, widthPx))},
  };
  // One pass over the template, so that nothing substituted is scanned again: each
  // @NAME@ (capitals only) is a marker, and the scan goes on after its second '@'.
  QString out;
  // Start of the template text not yet copied to `out`; it moves only when a marker is replaced.
  qsizetype last = 0;
  for (qsizetype at = page.indexOf(QLatin1Char('@')); at >= 0;) {
    qsizetype end = at + 1;
    while (end < page.size() && page[end] >= QLatin1Char('A') && page[end] <= QLatin1Char('Z')) ++end;
    // Not a marker, as in "@media". The search resumes right after this '@', so in "@@TITLE@" the
    // second one still opens a marker.
    if (end == at + 1 || end == page.size() || page[end] != QLatin1Char('@')) {
      at = page.indexOf(QLatin1Char('@'), at + 1);
      continue;
    }
    // An unknown name is no error: `last` stays put, and the marker is copied as ordinary text
    // with the next piece.
    if (auto value = values.constFind(page.mid(at + 1, end - at - 1)); value != values.constEnd()) {
      out += QStringView(page).mid(last, at - last);
      out += *value;
      last = end + 1;
    }
    at = page.indexOf(QLatin1Char('@'), end + 1);
  }
  // Copies what follows the last marker, or the whole template if none was replaced.
  out += QStringView(page).mid(last);
  return out.toUtf8();
}

}  // namespace vantrel
