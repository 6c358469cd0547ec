#include "cli/Commands.h"

#include <QFileInfo>
#include <array>

#include "cli/FormatOptions.h"
#include "core/export/Export.h"
#include "core/formats/FormatTable.h"
#include "files/FileAccess.h"

namespace vantrel::cli {
namespace {

constexpr std::array<CommandEntry, 13> kCommands{{
    {"info", "describe patterns: header, figures, notes (text or JSON)", false, &RunInfo},
    {"export", "write a component as probe text, ComStudy, CSV or EDX", false, &RunExport},
    {"render", "draw the pattern sheet or the printed page (PNG, SVG, PDF)", true, nullptr},
    {"plot", "overlay pattern components on one polar plot", false, &RunPlot},
    {"convert", "move patterns between .FIG/.PAT, MSI, NSMA, EDX and CSV", false, &RunConvert},
    {"check", "check directional patterns against 47 CFR 73.316(b)(1) and (b)(2)", false, &RunCheck},
    {"table", "the filing tabulation of a component, with ERP (text or CSV)", false, &RunTable},
    {"compare", "a measured pattern against the licensed one", false, &RunCompare},
    {"report", "one page for a filing: pattern, figures, limits, table (PDF, HTML)", true, nullptr},
    {"lint", "check pattern files against their format's rules before they are sent", false, &RunLint},
    {"synth", "the pattern of a designed antenna: panels round a tower, bays on a mast", false, &RunSynth},
    {"exposure", "RF exposure near the tower (OET Bulletin 65) against 47 CFR 1.1310", true, nullptr},
    {"erp", "the ERP toward a point on the ground, from the azimuth and elevation cuts", false, &RunErp},
}};

}  // namespace

std::span<const CommandEntry> CommandTable() { return kCommands; }

const CommandEntry* FindCommand(std::string_view name) {
  for (const CommandEntry& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

QString CommandNames() {
  QString names;
  for (const CommandEntry& c : kCommands) {
    if (!names.isEmpty()) names += QStringLiteral(", ");
    names += QLatin1String(c.name);
  }
  return names;
}

QString UsageSummary() {
  QString exports;
  for (const FormatEntry& e : PatternFormatTable())
    if (e.writtenBy == WrittenBy::Export)
      exports += (exports.isEmpty() ? QString() : QStringLiteral(" | ")) + FromView(e.name);
  return QStringLiteral(
             "Usage: vantrel [FILE]                                   open the viewer\n"
             "       vantrel info   [OPS] FILE... [--json]            describe patterns\n"
             "       vantrel export FORMAT COMPONENT [OPS] FILE -o OUT|-\n"
             "       vantrel export FORMAT COMPONENT [OPS] FILE... -d DIR\n"
             "       vantrel render [OPS] FILE -o OUT|- [--zoom Z] [--paper] [--dpi N] [--format F]\n"
             "       vantrel render [OPS] FILE... -d DIR [--format F]     one picture per file\n"
             "       vantrel render --paper [OPS] FILE... -o BOOK.pdf   one printed page per file\n"
             "       vantrel plot   [OPS] FILE[:h|:v|:c]... (-o OUT|- | -d DIR) [--format F] [--db [--range "
             "DB]]\n"
             "                      [--title TEXT] [--size PX] [--compare] [--component h|v|c]\n"
             "       vantrel convert [--from F] [--to F] [OPTIONS] [OPS] IN... (-o OUT|- | -d DIR)\n"
             "       vantrel check  [OPS] FILE... [--json] [--max-ratio DB] [--max-change DB]\n"
             "       vantrel table  [OPS] FILE... [--component h|v|c] [--step N] [--erp KW] [--format F]\n"
             "                      [-o OUT|- | -d DIR]\n"
             "       vantrel compare [OPS] MEASURED LICENSED [--component h|v|c] [--json]\n"
             "       vantrel report [OPS] FILE [--erp KW] [--licensed FILE] [--paper-size letter|a4]\n"
             "                      (-o OUT|- | -d DIR) [--format pdf|html]\n"
             "       vantrel lint   [--from F] FILE...                 check files before they are sent\n"
             "       vantrel synth  azimuth|elevation DESIGN.json -o OUT|- [--to FORMAT] [--json]\n"
             "       vantrel exposure FILE --erp-h KW [--erp-v KW] --height M --frequency MHZ "
             "[--worst-case]\n"
             "                      [--reflection R] [--step M] [--to M] [--json] [-o OUT]\n"
             "       vantrel erp [OPS] FILE --erp KW --height M --distance KM [--receive-height M] "
             "[--azimuth DEG]\n"
             "OPS, applied in order: --rotate DEG (-359..359), --scale rms|max|together,\n"
             "     --mechanical-tilt DEG@AZ [--depression DEG] (needs an elevation cut)\n"
             "FORMAT: %1   COMPONENT: h | v (or --component h|v)   OUT -: the standard output\n"
             "--format F: any letter case; else from the ending of OUT, else the command's usual format\n"
             "Exit codes: 0 done, 1 an input or output failed, 2 usage, 3 a check or comparison failed\n")
      .arg(exports);
}

QString TopLevelHelp() {
  QString text = QStringLiteral(
      "Vantrel views the azimuth patterns of broadcast antennas; its commands read, convert and draw "
      "them without a window.\n\n");
  text += UsageSummary();
  text += QStringLiteral("\nCommands:\n");
  for (const CommandEntry& c : kCommands)
    text += QStringLiteral("  %1 %2\n").arg(QLatin1String(c.name), -9).arg(QLatin1String(c.summary));
  text += QStringLiteral(
      "\nOptions:\n"
      "  -h, --help     show this help\n"
      "  -v, --version  show the program's version\n"
      "  -q, --quiet    (every command) say nothing but errors: no notes, no progress\n\n"
      "'vantrel COMMAND --help' (or 'vantrel help COMMAND') describes a command.\n");
  return text;
}

bool LooksLikeCommandWord(const QString& word, const QString& wholeLine) {
  if (word.isEmpty()) return false;
  if (HasFolderSeparator(word)) return false;
  if (!QFileInfo(word).suffix().isEmpty()) return false;
  return TypeOfPath(word) == PathType::Missing && TypeOfPath(wholeLine) == PathType::Missing;
}

}  // namespace vantrel::cli
