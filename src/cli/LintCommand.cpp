// `vantrel lint FILE...`: each file checked against its own format's rules, every
// finding printed with its line.
#include <QDir>
#include <cstdio>

#include "cli/CliCommon.h"
#include "cli/Commands.h"
#include "core/formats/FormatTable.h"
#include "core/formats/Interchange.h"
#include "core/formats/Lint.h"
#include "files/PatternFile.h"

namespace vantrel::cli {
namespace {

// Differs from 1, the code for a file that cannot be read, so a script can tell the two apart.
constexpr int kFindings = 3;  // findings are a result, not an error

const char* const kLintUsage = "Usage: vantrel lint [--from FORMAT] FILE...\n";

// Encodes to UTF-8 first, so file names and finding texts go out in one encoding.
void Print(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  WriteOut(bytes);
}

}  // namespace

// Each file is opened, checked and reported before the next one, and a file that fails is noted
// and passed over so that the rest are still checked. The exit code is settled after the last
// file.
int RunLint(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Check pattern files against their format's rules before they are sent: record order, units, "
      "normalisation, names and bytes other readers take otherwise. Prints FILE:LINE: finding; exit 0 "
      "clean, 3 findings, 1 a file that cannot be read."));
  AddHelpOption(parser);
  parser.addOption({QStringLiteral("from"),
                    QStringLiteral("Read the files as FORMAT (%1) whatever their names.")
                        .arg(QString::fromStdString(FormatNameList())),
                    QStringLiteral("FORMAT")});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Pattern files."),
                               QStringLiteral("FILE..."));
  // A value here is an exit code, and the run ends with it.
  if (auto done = ParseCommandLine(parser, arguments, QString::fromUtf8(kLintUsage))) return *done;
  ReadOptions read;
  // Checked before any file is opened, so a misspelt format ends the run before the first finding.
  // Without the option read.from stays empty.
  if (parser.isSet(QStringLiteral("from"))) {
    read.from = FormatFromName(parser.value(QStringLiteral("from")).toStdString());
    if (!read.from)
      return UsageError(
          QStringLiteral("--from takes %1, not '%2'")
              .arg(QString::fromStdString(FormatNameList()), parser.value(QStringLiteral("from"))),
          QString::fromUtf8(kLintUsage));
  }
  const QStringList files = parser.positionalArguments();
  if (files.isEmpty())
    return UsageError(QStringLiteral("no pattern file given"), QString::fromUtf8(kLintUsage));

  // Kept as two flags because one run can have both, and the exit code has to weigh them at the
  // end.
  bool unreadable = false, found = false;
  for (const QString& file : files) {
    // The file and its format as every command finds them; lint then reads it by
    // the format's rules itself.
    const PatternFile opened = OpenPatternFile(file, read);
    if (opened.failure == PatternFile::Failure::File) {
      // Findings may still be waiting in stdout's buffer; flushing them first keeps the error line
      // in its place among them.
      std::fflush(stdout);
      PrintFileError(file, opened.error);
      unreadable = true;
      continue;
    }
    // Any failure other than File ends here, with this message in place of opened.error.
    if (!opened.Ok()) {
      std::fflush(stdout);
      PrintFileError(file,
                     QStringLiteral("not a pattern file (the name must end in %1; --from names the format)")
                         .arg(QString::fromStdString(FormatEndingList())));
      unreadable = true;
      continue;
    }
    // The view does not own its bytes: it points into opened, which lives until the end of this
    // pass of the loop.
    const std::string_view data(opened.bytes.constData(), static_cast<std::size_t>(opened.bytes.size()));
    LintResult result = LintPatternBytes(data, opened.format);
    // A file can be opened and have a format, and still not be readable by that format's rules. It
    // then counts as unreadable, not as a finding.
    if (!result.Readable()) {
      std::fflush(stdout);
      PrintFileError(file, QString::fromStdString(result.error));
      unreadable = true;
      continue;
    }
    const QString shown = QDir::toNativeSeparators(file);
    for (const LintFinding& f : result.findings) {
      found = true;
      // A finding without a positive line number is printed with the file name alone.
      Print(f.line > 0
                ? QStringLiteral("%1:%2: %3\n").arg(shown).arg(f.line).arg(QString::fromStdString(f.text))
                : QStringLiteral("%1: %2\n").arg(shown, QString::fromStdString(f.text)));
    }
  }
  std::fflush(stdout);
  // An unreadable file outranks findings: one file with findings and one that cannot be opened
  // give 1, not 3.
  return unreadable ? 1 : found ? kFindings : 0;
}

}  // namespace vantrel::cli
