#pragma once
// The plot's HTML page in a real headless Chromium: the page's own scripts run, a
// probe moves the pointer over the plot, and the readout is read back from the DOM.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <utility>
#include <vector>

namespace vantrel::testing {

// Chromium's program, or empty when it is not installed (tests then skip).
inline QString ChromiumProgram() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }

// The DOM of the local file `page` after its scripts ran, or nothing when Chromium
// fails. A fresh profile in `scratchDir`; no network is reached.
inline std::optional<QString> DomAfterScripts(const QString& page, const QString& scratchDir) {
  QProcess browser;
  browser.start(ChromiumProgram(),
                {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + QDir(scratchDir).filePath("chromium-profile"),
                 "--window-size=1400,1600", "--virtual-time-budget=5000", "--dump-dom",
                 QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath()).toString()});
  if (!browser.waitForFinished(90000) || browser.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return QString::fromUtf8(browser.readAllStandardOutput());
}

// A point of the plot: azimuth in degrees and the distance from the centre as a part
// of the plot's radius.
using PlotPoint = std::pair<double, double>;

// The readout's text (blanks folded) after the pointer moved to each point in turn,
// one line per point; an empty list when the page or the probe did not run. The
// readout before any move is the last line.
inline QStringList ReadoutAtPoints(const QString& page, const QString& scratchDir,
                                   const std::vector<PlotPoint>& points) {
  QString list;
  for (const auto& [azimuth, part] : points) list += QStringLiteral("[%1, %2],").arg(azimuth).arg(part);
  const QString probe = QStringLiteral(R"(<script>
window.addEventListener("load", function () {
  var readout = function () { return document.getElementById("readout").innerText.replace(/\s+/g, " "); };
  var lines = [];
  var initial = readout();
  var data = JSON.parse(document.getElementById("plot-data").textContent);
  var svg = document.querySelector(".plot > svg");
  [%1].forEach(function (p) {
    var a = p[0] * Math.PI / 180, r = data.radius * p[1];
    var pt = svg.createSVGPoint();
    pt.x = data.cx + r * Math.sin(a);
    pt.y = data.cy - r * Math.cos(a);
    var s = pt.matrixTransform(svg.getScreenCTM());
    var target = document.elementFromPoint(s.x, s.y);
    target.dispatchEvent(new PointerEvent("pointermove", {clientX: s.x, clientY: s.y, bubbles: true}));
    lines.push(readout());
  });
  lines.push(initial);
  var pre = document.createElement("pre");
  pre.id = "probe";
  pre.textContent = lines.join("\n");
  document.body.appendChild(pre);
});
</script></body>)")
                            .arg(list);
  QFile in(page);
  if (!in.open(QIODevice::ReadOnly)) return {};
  QString html = QString::fromUtf8(in.readAll());
  // The probe goes before the page's last </body>, after the page's own script.
  const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
  if (end < 0) return {};
  html.replace(end, 7, probe);
  const QString probed = QDir(scratchDir).filePath("probed.html");
  QFile out(probed);
  if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0) return {};
  out.close();
  const std::optional<QString> dom = DomAfterScripts(probed, scratchDir);
  if (!dom) return {};
  static const QRegularExpression pre(QStringLiteral("<pre id=\"probe\">([^<]*)</pre>"));
  const QRegularExpressionMatch m = pre.match(*dom);
  if (!m.hasMatch()) return {};
  // The dump writes the text as HTML: back to the characters the page showed.
  QString text = m.captured(1);
  text.replace(QLatin1String("&lt;"), QLatin1String("<"))
      .replace(QLatin1String("&gt;"), QLatin1String(">"))
      .replace(QLatin1String("&quot;"), QLatin1String("\""))
      .replace(QLatin1String("&nbsp;"), QLatin1String(" "))
      .replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text.split(QLatin1Char('\n'));
}

}  // namespace vantrel::testing
