#include "cli/CliCommon.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/ops/DocumentOps.h"

namespace vantrel::cli {

QString UsageSummary() {
  return QStringLiteral(
      "Usage: vantrel [FILE]                                   open the viewer\n"
      "       vantrel info   [OPS] FILE [--json]               describe a pattern\n"
      "       vantrel export FORMAT COMPONENT [OPS] FILE -o OUT\n"
      "       vantrel export FORMAT COMPONENT [OPS] FILE... -d DIR\n"
      "       vantrel render [OPS] FILE -o OUT [--zoom Z] [--paper] [--dpi N]\n"
      "OPS, applied in order: --rotate DEG (-359..359), --scale rms|max\n"
      "FORMAT: probe | comstudy | csv | edx   COMPONENT: h | v\n");
}

QString UsageNamesVantrel(const QString& helpText, const QString& executable, const QString& command) {
  // Qt names the program in the usage line as it was started, path and all.
  const QString qtPrefix = QStringLiteral("Usage: ") + executable;
  QString ours = QStringLiteral("Usage: vantrel");
  if (!command.isEmpty()) ours += QLatin1Char(' ') + command;
  if (executable.isEmpty() || !helpText.startsWith(qtPrefix)) return helpText;
  return ours + helpText.mid(qtPrefix.size());
}

bool LoadPatternFile(const QString& path, const std::vector<PatternOp>& ops, LoadedPattern& out,
                     QString& reason) {
  std::string utf8Path = path.toStdString();
  if (KindFromPath(utf8Path) == PatternKind::Other) {
    reason = QStringLiteral("not a pattern file (the name must end in .pat or .fig)");
    return false;
  }
  if (QFileInfo(path).isDir()) {
    reason = QStringLiteral("is a folder, not a pattern file");
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
    return false;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    reason = file.errorString();
    return false;
  }
  out = LoadedPattern{};
  out.outcome = LoadPatternBytes(out.doc, out.list, utf8Path,
                                 std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ApplyPatternOps(out, ops);
  return true;
}

void AddPatternOptions(QCommandLineParser& parser) {
  parser.addOption({QStringLiteral("rotate"),
                    QStringLiteral("Rotate the pattern clockwise by DEG degrees (-359..359)."),
                    QStringLiteral("DEG")});
  parser.addOption({QStringLiteral("scale"),
                    QStringLiteral("Scale each component so its RMS or maximum is 1."),
                    QStringLiteral("rms|max")});
}

bool CollectPatternOps(const QCommandLineParser& parser, const QStringList& arguments,
                       std::vector<PatternOp>& ops, QString& message) {
  // The parser gives each option's values but not how the two options interleave;
  // the order of their names on the command line gives that.
  QStringList rotations = parser.values(QStringLiteral("rotate"));
  QStringList scales = parser.values(QStringLiteral("scale"));
  qsizetype ri = 0, si = 0;
  for (const QString& arg : arguments) {
    if (arg == QLatin1String("--")) break;
    if ((arg == QLatin1String("--rotate") || arg.startsWith(QLatin1String("--rotate="))) &&
        ri < rotations.size())
      ops.push_back({PatternOp::Rotate, rotations[ri++]});
    else if ((arg == QLatin1String("--scale") || arg.startsWith(QLatin1String("--scale="))) &&
             si < scales.size())
      ops.push_back({PatternOp::Scale, scales[si++]});
  }
  for (const PatternOp& op : ops) {
    if (op.kind == PatternOp::Rotate) {
      bool ok = false;
      double deg = op.value.trimmed().toDouble(&ok);
      if (!ok || deg < -359 || deg > 359) {
        message = QStringLiteral("--rotate takes a number from -359 to 359, not '%1'").arg(op.value);
        return false;
      }
    } else if (op.value != QLatin1String("rms") && op.value != QLatin1String("max")) {
      message = QStringLiteral("--scale takes rms or max, not '%1'").arg(op.value);
      return false;
    }
  }
  return true;
}

void ApplyPatternOps(LoadedPattern& pattern, const std::vector<PatternOp>& ops) {
  for (const PatternOp& op : ops) {
    if (op.kind == PatternOp::Rotate)
      RotatePattern(pattern.doc, pattern.list, op.value.trimmed().toStdString());
    else
      ScalePattern(pattern.doc, pattern.list,
                   op.value == QLatin1String("rms") ? ScaleMode::Rms : ScaleMode::Maximum);
  }
}

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const QString& usage) {
  if (!parser.parse(arguments)) return UsageError(parser.errorText(), usage);
  if (parser.isSet(QStringLiteral("help"))) {
    const QString exe =
        QCoreApplication::instance() ? QCoreApplication::arguments().value(0) : QString();
    PrintOut(UsageNamesVantrel(parser.helpText(), exe, arguments.value(0)));
    return 0;
  }
  return std::nullopt;
}

void PrintFileError(const QString& path, const QString& reason) {
  std::fprintf(stderr, "vantrel: %s: %s\n", path.toLocal8Bit().constData(),
               reason.toLocal8Bit().constData());
}

int UsageError(const QString& message, const QString& usage) {
  if (!message.isEmpty()) std::fprintf(stderr, "vantrel: %s\n", message.toLocal8Bit().constData());
  std::fputs(usage.toLocal8Bit().constData(), stderr);
  return 2;
}

void PrintOut(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stdout);
}

}  // namespace vantrel::cli
