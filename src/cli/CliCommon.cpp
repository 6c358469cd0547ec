#include "cli/CliCommon.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "cli/FormatOptions.h"
#include "cli/Terminal.h"
#include "core/analysis/AnalysisText.h"
#include "core/formats/FormatTable.h"
#include "core/ops/DocumentOps.h"
#include "files/FileAccess.h"
#include "files/PatternFile.h"
#include "files/SafeWrite.h"
#include "files/SystemError.h"

namespace vantrel::cli {

QString UsageNamesVantrel(const QString& helpText, const QString& executable, const QString& command) {
  // Qt names the program in the usage line as it was started, path and all.
  const QString qtPrefix = QStringLiteral("Usage: ") + executable;
  QString ours = QStringLiteral("Usage: vantrel");
  if (!command.isEmpty()) ours += QLatin1Char(' ') + command;
  if (executable.isEmpty() || !helpText.startsWith(qtPrefix)) return helpText;
  return ours + helpText.mid(qtPrefix.size());
}

bool TiltHasCut(const std::vector<PatternOp>& ops, const PatternDocument& doc, QString& reason) {
  std::string why;
  if (vantrel::TiltHasCut(ops, doc, why)) return true;
  reason = QString::fromStdString(why);
  return false;
}

bool LoadPatternFile(const QString& path, const std::vector<PatternOp>& ops, LoadedPattern& out,
                     QString& reason, const ReadOptions& read, DbTexts texts) {
  QByteArray bytes;
  if (Status file = ReadPatternFileBytes(path, bytes); !file) {
    // A folder is said to be one whatever its name. The path is looked at for that
    // only when it cannot be read, which spares a batch one look per file.
    if (TypeOfPath(path) == PathType::Folder)
      reason = QStringLiteral("is a folder, not a pattern file");
    else if (!InputFormat(path.toStdString(), read).has_value())
      reason = QString::fromStdString(UnknownFormatError());
    else
      reason = file.error;
    return false;
  }
  std::string why;
  if (LoadPatternBytes(path.toStdString(), {bytes.constData(), static_cast<std::size_t>(bytes.size())}, ops,
                       out, why, read, texts))
    return true;
  reason = QString::fromStdString(why);
  return false;
}

void PrintReadNotes(const QString& path, const LoadedPattern& p) {
  if (Quiet()) return;
  if (!p.outcome.damageNote.empty()) {
    std::fflush(stdout);
    PrintFileError(path, QString::fromStdString(p.outcome.damageNote));
  }
  for (const std::string& n : p.notes) {
    std::fflush(stdout);
    PrintFileError(path, QStringLiteral("note: ") + QString::fromStdString(n));
  }
}

std::vector<QString> ReadNoteTexts(const LoadedPattern& p) {
  std::vector<QString> texts;
  if (!p.outcome.damageNote.empty()) texts.push_back(QString::fromStdString(p.outcome.damageNote));
  for (const std::string& n : p.notes) texts.push_back(QString::fromStdString(n));
  return texts;
}

void AddPatternOptions(QCommandLineParser& parser) {
  parser.addOption({QStringLiteral("rotate"),
                    QStringLiteral("Rotate the pattern clockwise by DEG degrees (-359..359)."),
                    QStringLiteral("DEG")});
  parser.addOption({QStringLiteral("scale"),
                    QStringLiteral("Scale each component so its RMS or maximum is 1 (rms, max), or both by "
                                   "the composite maximum (together)."),
                    QStringLiteral("rms|max|together")});
  parser.addOption({QStringLiteral("mechanical-tilt"),
                    QStringLiteral("The antenna tipped down by DEG toward azimuth AZ: the pattern seen at "
                                   "--depression, from the elevation cut."),
                    QStringLiteral("DEG@AZ")});
  parser.addOption({QStringLiteral("depression"),
                    QStringLiteral("The depression, degrees below the horizon, the azimuth pattern is seen "
                                   "at (default 0; -90..90)."),
                    QStringLiteral("DEG")});
}

std::optional<ScaleMode> ScaleModeNamed(const QString& text) {
  const QString name = text.toLower();
  if (name == QLatin1String("rms")) return ScaleMode::Rms;
  if (name == QLatin1String("max")) return ScaleMode::Maximum;
  if (name == QLatin1String("together")) return ScaleMode::Together;
  return std::nullopt;
}

bool CollectPatternOps(const QCommandLineParser& parser, const QStringList& arguments,
                       std::vector<PatternOp>& ops, QString& message) {
  // The parser gives each option's values but not how the two options interleave;
  // the order of their names on the command line gives that.
  QStringList rotations = parser.values(QStringLiteral("rotate"));
  QStringList scales = parser.values(QStringLiteral("scale"));
  QStringList tilts = parser.values(QStringLiteral("mechanical-tilt"));
  double depression = 0;
  if (parser.isSet(QStringLiteral("depression"))) {
    bool ok = false;
    const QString value = parser.value(QStringLiteral("depression"));
    depression = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(depression) || depression < -90 || depression > 90) {
      message = QStringLiteral("--depression takes a number from -90 to 90, not '%1'").arg(value);
      return false;
    }
  }
  bool tilted = false;
  qsizetype ri = 0, si = 0, ti = 0;
  for (const QString& arg : arguments) {
    if (arg == QLatin1String("--")) break;
    if ((arg == QLatin1String("--rotate") || arg.startsWith(QLatin1String("--rotate="))) &&
        ri < rotations.size()) {
      const QString& value = rotations[ri++];
      bool ok = false;
      double deg = value.trimmed().toDouble(&ok);
      // NaN compares false with everything: it must be refused by name, like inf.
      if (!ok || !std::isfinite(deg) || deg < -359 || deg > 359) {
        message = QStringLiteral("--rotate takes a number from -359 to 359, not '%1'").arg(value);
        return false;
      }
      ops.emplace_back(RotateBy{deg});
    } else if ((arg == QLatin1String("--scale") || arg.startsWith(QLatin1String("--scale="))) &&
               si < scales.size()) {
      const QString& value = scales[si++];
      std::optional<ScaleMode> mode = ScaleModeNamed(value);
      if (!mode) {
        message = QStringLiteral("--scale takes rms, max or together, not '%1'").arg(value);
        return false;
      }
      ops.emplace_back(ScaleBy{*mode});
    } else if ((arg == QLatin1String("--mechanical-tilt") ||
                arg.startsWith(QLatin1String("--mechanical-tilt="))) &&
               ti < tilts.size()) {
      const QString& value = tilts[ti++];
      const QStringList parts = value.split(QLatin1Char('@'));
      bool okTilt = false, okAz = false;
      double tilt = parts.value(0).trimmed().toDouble(&okTilt);
      double toward = parts.size() == 2 ? parts[1].trimmed().toDouble(&okAz) : 0;
      if (parts.size() != 2 || !okTilt || !okAz || !std::isfinite(tilt) || !std::isfinite(toward) ||
          tilt < -90 || tilt > 90 || toward < -360 || toward > 360) {
        message = QStringLiteral(
                      "--mechanical-tilt takes DEG@AZ, a tilt from -90 to 90 toward an azimuth from -360 to "
                      "360, not '%1'")
                      .arg(value);
        return false;
      }
      ops.emplace_back(TiltBy{tilt, toward, depression});
      tilted = true;
    }
  }
  // A depression alone: the untilted antenna seen from there.
  if (!tilted && parser.isSet(QStringLiteral("depression"))) ops.emplace_back(TiltBy{0, 0, depression});
  return true;
}

namespace {
std::atomic<bool> g_quiet{false};

// Optimal string alignment distance: a swap of two neighbours costs one.
int EditDistance(const QString& a, const QString& b) {
  const qsizetype n = a.size(), m = b.size();
  std::vector<std::vector<int>> d(static_cast<std::size_t>(n + 1),
                                  std::vector<int>(static_cast<std::size_t>(m + 1)));
  auto at = [&d](qsizetype i, qsizetype j) -> int& {
    return d[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  };
  for (qsizetype i = 0; i <= n; ++i) at(i, 0) = static_cast<int>(i);
  for (qsizetype j = 0; j <= m; ++j) at(0, j) = static_cast<int>(j);
  for (qsizetype i = 1; i <= n; ++i)
    for (qsizetype j = 1; j <= m; ++j) {
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  return at(n, m);
}

// The long and short option names a parser's help lists ("--output", "-o").
QStringList OptionNames(const QCommandLineParser& parser) {
  QStringList names;
  for (const QString& line : parser.helpText().split(QLatin1Char('\n'))) {
    const QString t = line.trimmed();
    if (!line.startsWith(QLatin1String("  -")) || t.isEmpty()) continue;
    for (const QString& word : t.section(QLatin1String("  "), 0, 0).split(QLatin1String(", "))) {
      const QString name = word.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('='), 0, 0);
      if (name.startsWith(QLatin1Char('-'))) names << name;
    }
  }
  return names;
}
}  // namespace

bool Quiet() { return g_quiet; }
void SetQuiet(bool quiet) { g_quiet = quiet; }

QString NearestName(const QString& typed, const QStringList& names) {
  const QString word = typed.toLower();
  const qsizetype dashes = word.startsWith(QLatin1String("--")) ? 2
                           : word.startsWith(QLatin1Char('-'))  ? 1
                                                                : 0;
  const qsizetype letters = word.size() - dashes;
  if (letters < 3) return {};  // a letter or two could be a slip for anything
  QString best;
  int bestDistance = 0;
  bool tie = false;
  for (const QString& name : names) {
    const int d = EditDistance(word, name.toLower());
    if (best.isEmpty() || d < bestDistance) {
      best = name;
      bestDistance = d;
      tie = false;
    } else if (d == bestDistance) {
      tie = true;
    }
  }
  // Near enough: one slip in a short word, two in a longer one.
  if (!best.isEmpty() && !tie && bestDistance > 0 && bestDistance <= (letters >= 5 ? 2 : 1)) return best;
  QStringList starting;
  for (const QString& name : names)
    if (name.toLower().startsWith(word)) starting << name;
  return starting.size() == 1 ? starting[0] : QString();
}

QString DidYouMean(const QString& typed, const QStringList& names) {
  const QString nearest = NearestName(typed, names);
  return nearest.isEmpty() ? QString() : QStringLiteral(" (did you mean '%1'?)").arg(nearest);
}

void AddHelpOption(QCommandLineParser& parser) {
  parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
  parser.addOption({{QStringLiteral("q"), QStringLiteral("quiet")},
                    QStringLiteral("Say nothing but errors: no notes, no progress.")});
}

void AddValueOption(QCommandLineParser& parser, const char* name, const char* text, const char* value) {
  parser.addOption({QString::fromLatin1(name), QString::fromUtf8(text), QString::fromLatin1(value)});
}

namespace {
// The first unknown option as it was typed ("-o", "--colour").
QString UnknownOptionAsTyped(const QCommandLineParser& parser, const QStringList& arguments) {
  const QString name = parser.unknownOptionNames().value(0);
  for (const QString& arg : arguments.mid(1)) {
    if (arg == QLatin1String("--")) break;
    if (arg == QLatin1String("--") + name || arg.startsWith(QLatin1String("--") + name + QLatin1Char('=')) ||
        arg == QLatin1Char('-') + name)
      return arg.section(QLatin1Char('='), 0, 0);
  }
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}
}  // namespace

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const QString& usage) {
  if (!parser.parse(arguments)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      const QString typed = UnknownOptionAsTyped(parser, arguments);
      return UsageError(QStringLiteral("unknown option '%1'%2")
                            .arg(VisibleText(typed), DidYouMean(typed, OptionNames(parser))),
                        usage);
    }
    return UsageError(parser.errorText(), usage);
  }
  SetQuiet(parser.isSet(QStringLiteral("quiet")));
  if (parser.isSet(QStringLiteral("help"))) {
    const QString exe = QCoreApplication::instance() ? QCoreApplication::arguments().value(0) : QString();
    PrintOut(UsageNamesVantrel(parser.helpText(), exe, arguments.value(0)));
    return 0;
  }
  return std::nullopt;
}

bool NumberOption(const QCommandLineParser& parser, const QString& name, double low, double high,
                  double& value, QString& message) {
  if (!parser.isSet(name)) return true;
  bool ok = false;
  const QString text = parser.value(name);
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < low || v > high) {
    message =
        QStringLiteral("--%1 takes a number from %2 to %3, not '%4'").arg(name).arg(low).arg(high).arg(text);
    return false;
  }
  value = v;
  return true;
}

QString VisibleText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F);
    if (!control) {
      out += c;
      continue;
    }
    switch (u) {
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default:
        out += QStringLiteral("\\x") +
               QString::number(static_cast<unsigned>(u), 16).rightJustified(2, QLatin1Char('0')).toUpper();
    }
  }
  return out;
}

bool RunInputs::Contains(const QString& target) const {
  std::optional<QByteArray> id = ExistingFileIdentity(target);
  if (!id) return false;
  if (!ids_) {
    ids_.emplace();
    for (const QString& input : inputs_)
      if (std::optional<QByteArray> known = ExistingFileIdentity(input)) ids_->insert(*known);
  }
  return ids_->contains(*id);
}

bool IsStandardOutput(const QString& out) { return out == QLatin1String("-"); }

namespace {
// The writers' errors read "Cannot write <path>: <reason>"; the command line names
// the output once, first, so only the reason is kept.
QString ReasonOnly(const QString& error, const QString& target) {
  const QString prefix = QStringLiteral("Cannot write %1: ").arg(target);
  return error.startsWith(prefix) ? error.mid(prefix.size()) : error;
}
}  // namespace

Status WriteOutputBytes(const QString& out, QByteArrayView bytes) {
  if (IsStandardOutput(out)) {
    Status written = WriteStandardOutput(bytes);
    if (!written) written.error = ReasonOnly(written.error, QStringLiteral("standard output"));
    return written;
  }
  Status written = WriteFileSafely(out, bytes);
  if (!written) written.error = ReasonOnly(written.error, QDir::toNativeSeparators(out));
  return written;
}

namespace {
// The first failed write to the standard output through the C stream (its errno),
// and whether a command has said the standard output failed.
std::atomic<int> g_outputErrno{0};
std::atomic<bool> g_outputFailureSaid{false};

void KeepOutputErrno(int error) {
  int none = 0;
  g_outputErrno.compare_exchange_strong(none, error != 0 ? error : EIO);
}
}  // namespace

void PrintWriteError(const QString& out, const QString& reason) {
  if (IsStandardOutput(out)) g_outputFailureSaid = true;
  PrintFileError(IsStandardOutput(out) ? QStringLiteral("standard output") : QDir::toNativeSeparators(out),
                 QStringLiteral("cannot write: ") + reason);
}

bool CheckOutputFolder(const QString& dir) {
  const PathType type = TypeOfPath(dir);
  if (type == PathType::Folder) return true;
  PrintWriteError(
      dir, type == PathType::Missing ? QStringLiteral("no such folder") : QStringLiteral("not a folder"));
  return false;
}

QString InputRefusalReason() { return QStringLiteral("it is an input of this run"); }

bool WriteOutputFile(const QString& out, const QStringList& inputs, QByteArrayView bytes) {
  if (!IsStandardOutput(out) && RunInputs(inputs).Contains(out)) {
    PrintWriteError(out, InputRefusalReason());
    return false;
  }
  if (Status written = WriteOutputBytes(out, bytes); !written) {
    PrintWriteError(out, written.error);
    return false;
  }
  return true;
}

StreamedOutput::StreamedOutput() = default;
StreamedOutput::~StreamedOutput() = default;

bool StreamedOutput::Open(const QString& out, const QStringList& inputs) {
  out_ = out;
  if (IsStandardOutput(out)) {
    std::fflush(stdout);
    if (standardOutput_.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered)) return true;
    PrintWriteError(out, standardOutput_.errorString());
    return false;
  }
  if (RunInputs(inputs).Contains(out)) {
    PrintWriteError(out, InputRefusalReason());
    return false;
  }
  file_ = std::make_unique<SafeFileWriter>();
  const Status opened = file_->Open(out);
  if (opened) return true;
  file_.reset();
  PrintWriteError(out, ReasonOnly(opened.error, QDir::toNativeSeparators(out)));
  return false;
}

QIODevice& StreamedOutput::Device() {
  if (file_) return *file_;
  return standardOutput_;
}

bool StreamedOutput::Commit() {
  if (!file_) {
    if (standardOutput_.error() == QFileDevice::NoError && standardOutput_.flush()) return true;
    PrintWriteError(out_, standardOutput_.errorString());
    return false;
  }
  const Status done = file_->Commit();
  file_.reset();
  if (!done) PrintWriteError(out_, ReasonOnly(done.error, QDir::toNativeSeparators(out_)));
  return done.ok;
}

void StreamedOutput::Fail(const QString& reason) {
  Abandon();
  PrintWriteError(out_, reason);
}

void StreamedOutput::Abandon() { file_.reset(); }

void PrintFileError(const QString& path, const QString& reason) {
  // Control characters in a name or a reason are shown, never sent to the terminal;
  // every file is named with the system's separators, inputs and outputs alike.
  QByteArray line = "vantrel: " + TerminalBytes(VisibleText(QDir::toNativeSeparators(path))) + ": " +
                    TerminalBytes(VisibleText(reason)) + "\n";
  std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

int UsageError(const QString& message, const QString& usage) {
  if (!message.isEmpty()) std::fprintf(stderr, "vantrel: %s\n", message.toLocal8Bit().constData());
  std::fputs(usage.toLocal8Bit().constData(), stderr);
  return 2;
}

void PrintOut(const QString& text) {
  WriteOut(NativePath(text));  // UTF-8, and a file name's own bytes
}

void WriteOut(QByteArrayView bytes) {
  if (bytes.isEmpty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
      static_cast<std::size_t>(bytes.size()))
    KeepOutputErrno(errno);
}

int FinishStandardOutput(int code) {
  errno = 0;
  if (std::fflush(stdout) != 0) KeepOutputErrno(errno);
  if (std::ferror(stdout)) KeepOutputErrno(0);
  const int error = g_outputErrno.exchange(0);
  if (error == 0) return code;
  // Said once: the gui module and the command-line module each end their run here.
  std::clearerr(stdout);
  if (!g_outputFailureSaid.exchange(true)) PrintWriteError(QStringLiteral("-"), StreamErrorText(error));
  return 1;
}

}  // namespace vantrel::cli
