/*
 * Turns the options -o, -d and --format into one checked OutputRequest, and runs a command once
 * per input when the output is a folder. AddOutputOptions has to come before parsing and
 * ChooseOutput after it; RunIntoFolder then uses the request's folder and format to name each
 * target. After a successful choice either the file or the folder is set, not both, with "-"
 * standing for the standard output. Format names and endings are looked up by command, so a format
 * may be accepted for one command and refused for another.
 */
#include "cli/OutputChoice.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "cli/CliCommon.h"
#include "cli/Terminal.h"

namespace vantrel::cli {
namespace {

// The length goes along because a view need not end in a zero byte.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// usual appears only in the help text here; ChooseOutput takes its default from rules.usual, so a
// command has to give both the same format.
void AddOutputOptions(QCommandLineParser& parser, unsigned command, OutputFormat usual, const char* what) {
  const QString names = QString::fromStdString(OutputFormatNames(command));
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    QStringLiteral("Write %1 to OUT (%2), or - for the standard output.")
                        .arg(QString::fromUtf8(what), QString::fromStdString(OutputEndings(command))),
                    QStringLiteral("OUT")});
  parser.addOption({{QStringLiteral("d"), QStringLiteral("directory")},
                    QStringLiteral("Write one output per input into DIR, under the input's name with the "
                                   "format's ending."),
                    QStringLiteral("DIR")});
  parser.addOption({QStringLiteral("format"),
                    QStringLiteral("%1, whatever the ending of OUT (default: from the ending, else %2).")
                        .arg(names, FromView(OutputFormatInfo(usual).name)),
                    QStringLiteral("F")});
}

// Returns an exit code when the command has to stop, and nullopt when it can go on. The request is
// filled step by step, so after an exit code it may be half set and is not to be used.
std::optional<int> ChooseOutput(const QCommandLineParser& parser, const OutputRules& rules,
                                const QString& usage, OutputRequest& request) {
  const bool toFile = parser.isSet(QStringLiteral("output"));
  const bool toFolder = parser.isSet(QStringLiteral("directory"));
  if (toFile && toFolder) return UsageError(QStringLiteral("give either -o OUT or -d DIR"), usage);
  request.file = toFile ? parser.value(QStringLiteral("output")) : QString();
  request.folder = toFolder ? parser.value(QStringLiteral("directory")) : QString();
  // An option can be given with an empty value, which isSet alone would let through.
  if ((toFile && request.file.isEmpty()) || (toFolder && request.folder.isEmpty()))
    return UsageError(QStringLiteral("-o and -d need a path"), usage);
  // With neither option the output goes to the standard output, unless the command requires a
  // place for it.
  if (!toFile && !toFolder) {
    if (rules.required) return UsageError(QStringLiteral("no output given (-o OUT, or -d DIR)"), usage);
    request.file = QStringLiteral("-");
  }
  // Also covers the standard output chosen just above: several inputs need a folder unless the
  // command puts them all into one output.
  if (!toFolder && rules.inputs > 1 && !rules.oneOutputForAll)
    return UsageError(QStringLiteral("-o takes one pattern file; use -d DIR for several"), usage);

  const QString names = QString::fromStdString(OutputFormatNames(rules.command));
  // An explicit --format wins over the file's ending, and the ending wins over the usual format.
  if (parser.isSet(QStringLiteral("format"))) {
    const QString name = parser.value(QStringLiteral("format"));
    std::optional<OutputFormat> named = OutputFormatNamed(name.toStdString(), rules.command);
    if (!named)
      return UsageError(QStringLiteral("--format takes %1, not '%2'").arg(names, VisibleText(name)), usage);
    request.format = *named;
  } else if (!request.file.isEmpty() && !IsStandardOutput(request.file)) {
    // The suffix is whatever follows the last dot, so "plot.v2" has the suffix v2 and is refused
    // unless the command knows that ending, while "plot" passes.
    std::optional<OutputFormat> ending = OutputFormatForPath(request.file.toStdString(), rules.command);
    // A name without an ending takes the usual format; one with another ending
    // would be a picture under a name that says otherwise.
    if (!ending && !QFileInfo(request.file).suffix().isEmpty())
      return UsageError(
          QStringLiteral("the output must end in %1, or --format (%2) be given: '%3'")
              .arg(QString::fromStdString(OutputEndings(rules.command)), names, VisibleText(request.file)),
          usage);
    request.format = ending.value_or(rules.usual);
  } else {
    // A folder and the standard output have no ending to go by.
    request.format = rules.usual;
  }

  const OutputFormatEntry& entry = OutputFormatInfo(request.format);
  // Applies when all three hold: a binary format, the standard output, and a terminal behind it. A
  // pipe or a redirection passes.
  if (IsStandardOutput(request.file) && entry.binary && StdoutIsTerminal())
    return UsageError(
        QStringLiteral("%1 is not written to a terminal: give -o FILE, or redirect the standard output "
                       "(> FILE or | another program)")
            .arg(FromView(entry.title)),
        usage);
  return std::nullopt;
}

// completeBaseName drops only the last suffix, so "site.north.pat" keeps "site.north". No dot is
// added here, so the ending has to bring its own. The input's folder is dropped too, which means
// a/x.pat and b/x.pat get the same target.
QString FolderTarget(const OutputRequest& request, const QString& input) {
  const std::string_view ending = OutputFormatInfo(request.format).ending;
  return QDir(request.folder).filePath(QFileInfo(input).completeBaseName() + FromView(ending));
}

// Calls one for each input whose target is still free and goes on after a failure. A code of 1
// from one means that input failed; other codes are results to pass on.
int RunIntoFolder(const OutputRequest& request, const QStringList& inputs,
                  const std::function<int(qsizetype index, const QString& target)>& one) {
  if (!CheckOutputFolder(request.folder)) return 1;
  QStringList claimed;  // the targets so far, spelt one way
  bool failed = false;
  int highest = 0;
  for (qsizetype i = 0; i < inputs.size(); ++i) {
    const QString target = FolderTarget(request, inputs[i]);
    // Made absolute and cleaned so that two spellings of one path compare equal.
    const QString key = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    int code = 1;
    // Without this check the later input would overwrite the earlier one's output. It is not run
    // and keeps code 1.
    if (const qsizetype earlier = claimed.indexOf(key); earlier >= 0) {
      PrintFileError(inputs[i],
                     QStringLiteral("not written: %1 is already the output of %2 in this run")
                         .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(inputs[earlier])));
    } else {
      code = one(i, target);
    }
    // Added on every pass, even for a refused input, so that an index in claimed is also the index
    // of its input; the message above relies on that.
    claimed << key;
    failed = failed || code == 1;
    highest = std::max(highest, code);
  }
  // A failure outranks higher codes: results of 0, 3 and 1 give 1, while 0 and 3 give 3.
  return failed ? 1 : highest;
}

}  // namespace vantrel::cli
