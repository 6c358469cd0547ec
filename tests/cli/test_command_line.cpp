// The program's command line as a whole: command words it does not know, help, the
// viewer without a display, standard output as "-", the one shape of write failures,
// and the checks of --zoom and --step.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "TestFiles.h"

using namespace vantrel::testing;

namespace {

// Without a display, so that a command line wrongly handed to the viewer fails at once
// instead of opening a window.
QProcessEnvironment NoDisplay() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(name));
  return env;
}

QList<QByteArray> Lines(const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

TEST(CommandLine, UnknownWordsAreRefusedAndHelpIsShown) {
  QTemporaryDir dir;
  const QByteArray commands =
      "(commands: info, export, render, plot, convert, check, table, compare, report, lint, synth, exposure, "
      "erp)";
  struct Case {
    const char* what;
    QStringList args;
    int exitCode;
    QByteArray firstErrLine;  // empty: stderr is empty
    QByteArray outStart;      // what stdout starts with
  };
  const Case cases[] = {
      {"a mistyped command",
       {"infoo", "x.fig"},
       2,
       "vantrel: unknown command 'infoo' (did you mean 'info'?)",
       ""},
      {"another", {"conver", "x.fig"}, 2, "vantrel: unknown command 'conver' (did you mean 'convert'?)", ""},
      {"letters swapped",
       {"rnder", "x.fig"},
       2,
       "vantrel: unknown command 'rnder' (did you mean 'render'?)",
       ""},
      {"nothing near", {"frobnicate"}, 2, "vantrel: unknown command 'frobnicate' " + commands, ""},
      {"help on a mistyped command",
       {"help", "tabel"},
       2,
       "vantrel: unknown command 'tabel' (did you mean 'table'?)",
       ""},
      {"help on help", {"help", "help"}, 0, "", "Usage: vantrel help [COMMAND]"},
      {"help --help", {"help", "--help"}, 0, "", "Usage: vantrel help [COMMAND]"},
      {"a mistyped option",
       {"table", Example("omni-KTLN.pat"), "--compnent", "h"},
       2,
       "vantrel: unknown option '--compnent' (did you mean '--component'?)",
       ""},
      {"a mistyped top-level option",
       {"--verison"},
       2,
       "vantrel: unknown option '--verison' (did you mean '--version'?)",
       ""},
      {"an unknown option", {"--foo"}, 2, "vantrel: unknown option '--foo'", ""},
      {"help", {"help"}, 0, "", "Vantrel views the azimuth patterns"},
      {"help on a command", {"help", "convert"}, 0, "", "Usage: vantrel convert"},
      {"help on a drawing command", {"help", "plot"}, 0, "", "Usage: vantrel plot"},
      {"help on no command", {"help", "nope"}, 2, "vantrel: unknown command 'nope' " + commands, ""},
      {"an option a command lacks",
       {"info", Example("omni-KTLN.pat"), "-o", "x.txt"},
       2,
       "vantrel: unknown option '-o'",
       ""},
      {"a long option a command lacks",
       {"render", Example("omni-KTLN.pat"), "-o", "x.png", "--colour=red"},
       2,
       "vantrel: unknown option '--colour'",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CliResult r = RunVantrel(c.args, dir.path(), NoDisplay());
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.constData();
    if (c.firstErrLine.isEmpty()) {
      EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    } else {
      EXPECT_EQ(Lines(r.err).value(0), c.firstErrLine) << r.err.constData();
    }
    if (c.exitCode == 2) {
      EXPECT_TRUE(Lines(r.err).value(1).startsWith("Usage: vantrel")) << r.err.constData();
    }
    EXPECT_TRUE(r.out.startsWith(c.outStart)) << r.out.constData();
  }
  EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
}

TEST(CommandLine, HelpNamesNoToolkitOptions) {
  CliResult top = RunVantrel({"--help"});
  EXPECT_EQ(top.exitCode, 0);
  EXPECT_TRUE(top.out.contains("--version"));
  EXPECT_TRUE(top.out.contains("'vantrel COMMAND --help'"));
  for (const char* command : {"info", "export", "render", "plot", "convert"})
    EXPECT_TRUE(top.out.contains(QByteArray("\n  ") + command + ' ')) << command;
  for (const char* command : {"info", "export", "render", "plot", "convert"}) {
    SCOPED_TRACE(command);
    CliResult r = RunVantrel({command, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith(QByteArray("Usage: vantrel ") + command)) << r.out.constData();
    EXPECT_FALSE(r.out.contains("help-all")) << r.out.constData();
    EXPECT_FALSE(r.out.contains("Qt")) << r.out.constData();
  }
}

TEST(CommandLine, PathsStillOpenTheViewerAndWithoutDisplayItSaysSo) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows always has a desktop to open the viewer on: there is no missing display to report";
#endif
  QTemporaryDir dir;
  // A path with an ending, with a folder, or existing as it stands: the viewer, which
  // without a display says so in one line.
  WriteFile(dir.filePath("infoo"), ReadAll(Example("omni-KTLN.pat")));
  for (const QStringList& args : {QStringList{Example("omni-KTLN.pat")}, QStringList{"missing.fig"},
                                  QStringList{"sub/infoo"}, QStringList{"infoo"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    CliResult r = RunVantrel(args, dir.path(), NoDisplay());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("vantrel: no display to open the viewer on")) << r.err.constData();
    EXPECT_EQ(Lines(r.err).size(), 1) << r.err.constData();
  }
}

TEST(CommandLine, InfoOfAFolderSaysItIsOne) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("patterns.fig");
  for (const QString& folder : {dir.path(), dir.filePath("patterns.fig")}) {
    CliResult r = RunVantrel({"info", folder});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "vantrel: " + Native(folder).toUtf8() + ": is a folder, not a pattern file\n");
  }
}

TEST(CommandLine, InfoTextGivesThreeDecimalsAndJsonEverything) {
  const QStringList args{"info", "--scale", "rms", Example("KVXR-directional.fig")};
  CliResult text = RunVantrel(args);
  ASSERT_EQ(text.exitCode, 0) << text.err.constData();
  static const QRegularExpression figure(
      QStringLiteral("(RMS|maximum|minimum|Plot scale:) (-?\\d+(\\.\\d+)?(E[-+]\\d+)?)"));
  int seen = 0;
  for (auto it = figure.globalMatch(QString::fromUtf8(text.out)); it.hasNext(); ++seen) {
    const QString number = it.next().captured(2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(number).hasMatch())
        << number.toStdString();
  }
  EXPECT_EQ(seen, 7);  // RMS, maximum and minimum of both components, and the plot scale
  CliResult json = RunVantrel(args + QStringList{"--json"});
  EXPECT_TRUE(QRegularExpression(QStringLiteral("\"maximum\": \\d\\.\\d{6,}"))
                  .match(QString::fromUtf8(json.out))
                  .hasMatch())
      << json.out.constData();
}

TEST(CommandLine, DashIsStandardOutputForEveryOneFileOutput) {
  QTemporaryDir dir;
  const QString in = Example("KVXR-directional.fig");
  struct Case {
    const char* what;
    QStringList toStdout;
    QStringList toFile;  // the same into "file.out"
  };
  const Case cases[] = {
      {"export", {"export", "csv", "h", in, "-o", "-"}, {"export", "csv", "h", in, "-o", "file.out"}},
      {"convert",
       {"convert", "--to", "msi", in, "-o", "-"},
       {"convert", "--to", "msi", in, "-o", "file.out"}},
      {"render",
       {"render", in, "-o", "-", "--format", "jsonl"},
       {"render", in, "-o", "file.out", "--format", "jsonl"}},
      {"plot", {"plot", in, "-o", "-", "--format", "svg"}, {"plot", in, "-o", "file.out", "--format", "svg"}},
      {"booklet", {"render", "--paper", in, in, "-o", "-"}, {"render", "--paper", in, in, "-o", "file.pdf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CliResult out = RunVantrel(c.toStdout, dir.path());
    EXPECT_EQ(out.exitCode, 0) << out.err.constData();
    CliResult file = RunVantrel(c.toFile, dir.path());
    EXPECT_EQ(file.exitCode, 0) << file.err.constData();
    EXPECT_FALSE(out.out.isEmpty());
    // The booklet's PDF carries its date; the others are the same bytes either way.
    if (QByteArray(c.what) != "booklet") {
      EXPECT_EQ(out.out, ReadAll(dir.filePath("file.out")));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("-")));
  }
  // "./-" is a file of that name.
  CliResult named = RunVantrel({"convert", "--to", "csv", in, "-o", "./-"}, dir.path());
  EXPECT_EQ(named.exitCode, 0) << named.err.constData();
  EXPECT_TRUE(named.out.isEmpty());
  EXPECT_TRUE(QFile::exists(dir.filePath("-")));
  // Without a format to write, "-" is a usage error, never a file; where the
  // command has a usual format, it is that.
  CliResult r = RunVantrel({"convert", in, "-o", "-"}, dir.path());
  EXPECT_EQ(r.exitCode, 2) << r.err.constData();
  r = RunVantrel({"plot", in, "-o", "-"}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.out.startsWith("\x89PNG"));
}

TEST(CommandLine, EveryWriteFailureNamesTheOutputOnceFirst) {
  QTemporaryDir dir;
  const QString in = Example("KVXR-directional.fig");
  const QString missing = dir.filePath("no-such-folder");
  // A copy, so that a refusal that failed would cost nothing.
  const QString copy = WriteFile(dir.filePath("in.fig"), ReadAll(in));
  struct Case {
    const char* what;
    QStringList args;
    QString out;
  };
  const Case cases[] = {
      {"export", {"export", "csv", "h", in, "-o", missing + "/x.csv"}, missing + "/x.csv"},
      {"export -d", {"export", "csv", "h", in, "-d", missing}, missing},
      {"convert", {"convert", in, "-o", missing + "/x.msi"}, missing + "/x.msi"},
      {"convert -d", {"convert", "--to", "msi", in, "-d", missing}, missing},
      {"render", {"render", in, "-o", missing + "/x.png"}, missing + "/x.png"},
      {"plot", {"plot", in, "-o", missing + "/x.svg"}, missing + "/x.svg"},
      {"booklet", {"render", "--paper", in, in, "-o", missing + "/x.pdf"}, missing + "/x.pdf"},
      {"an input as output", {"convert", copy, "-o", copy}, copy},
      {"render onto its input", {"render", copy, "-o", copy, "--format", "png"}, copy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CliResult r = RunVantrel(c.args, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(Lines(r.err).size(), 1) << r.err.constData();
    const QByteArray prefix = "vantrel: " + Native(c.out).toUtf8() + ": cannot write: ";
    EXPECT_TRUE(r.err.startsWith(prefix)) << r.err.constData();
    EXPECT_EQ(r.err.count(Native(c.out).toUtf8()), 1) << r.err.constData();
  }
}

TEST(CommandLine, ZoomIsCheckedAndTakesPercent) {
  QTemporaryDir dir;
  const QString in = Example("omni-KTLN.pat");
  for (const char* zoom : {"60", "-1", "0", "1e-9", "1e6", "240", "2.41", "39%", "abc", "nan"}) {
    SCOPED_TRACE(zoom);
    CliResult r = RunVantrel({"render", in, "-o", dir.filePath("z.jsonl"), "--zoom", zoom});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("vantrel: --zoom takes a number from 0.4 to 2.4")) << r.err.constData();
  }
  ASSERT_EQ(RunVantrel({"render", in, "-o", dir.filePath("factor.jsonl"), "--zoom", "0.6"}).exitCode, 0);
  for (const char* zoom : {"60%", "40%", "240%"}) {
    SCOPED_TRACE(zoom);
    CliResult r = RunVantrel({"render", in, "-o", dir.filePath("percent.jsonl"), "--zoom", zoom});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  }
  RunVantrel({"render", in, "-o", dir.filePath("percent.jsonl"), "--zoom", "60%"});
  EXPECT_EQ(ReadAll(dir.filePath("percent.jsonl")), ReadAll(dir.filePath("factor.jsonl")));
}

TEST(CommandLine, ConvertStepIsWholeDegrees) {
  QTemporaryDir dir;
  const QString in = Example("omni-KTLN.pat");
  for (const char* step : {"0.0000001", "1e-300", "0", "0.5", "1.5", "361", "-10", "abc", "inf"}) {
    SCOPED_TRACE(step);
    CliResult r = RunVantrel({"convert", in, "-o", dir.filePath("s.csv"), "--step", step});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith("vantrel: --step takes a whole number of degrees from 1 to 360"))
        << r.err.constData();
    EXPECT_FALSE(QFile::exists(dir.filePath("s.csv")));
  }
  const struct {
    const char* step;
    qsizetype rows;
  } steps[] = {{"1", 360}, {"10", 36}, {"7", 52}, {"360", 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    ASSERT_EQ(RunVantrel({"convert", in, "-o", dir.filePath("s.csv"), "--step", s.step}).exitCode, 0);
    EXPECT_EQ(Lines(ReadAll(dir.filePath("s.csv"))).size(), 1 + s.rows);  // the header row, then the rows
  }
}

TEST(CommandLine, DrawingCommandsWriteNothingButOurLines) {
  // As root from cron: no runtime folder.
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  for (const QStringList& args :
       {QStringList{"render", Example("omni-KTLN.pat"), "-o", dir.filePath("r.png")},
        QStringList{"plot", Example("omni-KTLN.pat"), "-o", dir.filePath("p.png")}}) {
    CliResult r = RunVantrel(args, dir.path(), env);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
  }
}

// Option values in any letter case; -q keeps the notes back and the errors not;
// the reading options apply to the files after them, so a .FIG and an EDX .pat
// are compared in one run.
TEST(CommandLine, ValuesInAnyCaseQuietAndReadingOptionsPerFile) {
  QTemporaryDir dir;
  const QString fig = Example("KVXR-directional.fig");
  for (const auto& [upper, lower] :
       {std::pair<QStringList, QStringList>{{"info", "--scale", "RMS", fig}, {"info", "--scale", "rms", fig}},
        {{"table", "--component", "H", "--format", "CSV", fig},
         {"table", "--component", "h", "--format", "csv", fig}},
        {{"export", "CSV", "H", fig, "-o", "-"}, {"export", "csv", "h", fig, "-o", "-"}}}) {
    SCOPED_TRACE(upper.join(' ').toStdString());
    CliResult a = RunVantrel(upper), b = RunVantrel(lower);
    EXPECT_EQ(a.exitCode, 0) << a.err.constData();
    EXPECT_EQ(a.out, b.out);
  }
  const QString msi = dir.filePath("k.msi");
  CliResult noisy = RunVantrel({"convert", fig, "--to", "msi", "-o", msi});
  EXPECT_EQ(noisy.exitCode, 0);
  EXPECT_TRUE(noisy.err.contains(": note: ")) << noisy.err.constData();
  CliResult quiet = RunVantrel({"convert", "-q", fig, "--to", "msi", "-o", msi});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.constData();
  CliResult error = RunVantrel({"info", "--quiet", dir.filePath("none.fig")});
  EXPECT_EQ(error.exitCode, 1);
  EXPECT_TRUE(error.err.contains("none.fig")) << error.err.constData();

  const QString edx = dir.filePath("licensed.pat");
  ASSERT_EQ(RunVantrel({"convert", fig, "--to", "edx", "-o", edx}).exitCode, 0);
  CliResult compared = RunVantrel({"compare", fig, "--from", "edx", edx});
  EXPECT_TRUE(compared.exitCode == 0 || compared.exitCode == 3) << compared.err.constData();
  EXPECT_TRUE(compared.out.startsWith("Measured: ")) << compared.out.constData();
}

// The commands that write pictures, pages and tables take the same output words:
// -o FILE or -, --format in any case (else the ending, else the usual format), and
// -d DIR for one output per input under the input's name.
TEST(CommandLine, EveryWritingCommandTakesTheSameOutputWords) {
  QTemporaryDir dir;
  const QString a = Example("KVXR-directional.fig"), b = Example("WQMB-facemount.fig");
  const struct {
    const char* command;
    const char* format;  // a text format, so the bytes compare
    const char* ending;
    const char* usualStart;  // what -o - writes without --format
  } cases[] = {{"render", "SVG", ".svg", "\x89PNG"},
               {"plot", "Html", ".html", "\x89PNG"},
               {"report", "HTML", ".html", "%PDF-"},
               {"table", "CSV", ".csv", "Azimuth"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const QString file = dir.filePath(QStringLiteral("one") + c.ending);
    // The report carries the date it was made on; one date makes the bytes compare.
    const QStringList dated =
        QByteArray(c.command) == "report" ? QStringList{"--date", "2027-01-01"} : QStringList{};
    CliResult toFile = RunVantrel(QStringList{c.command, a, "-o", file} + dated);
    ASSERT_EQ(toFile.exitCode, 0) << toFile.err.constData();
    CliResult out = RunVantrel(QStringList{c.command, a, "-o", "-", "--format", c.format} + dated);
    ASSERT_EQ(out.exitCode, 0) << out.err.constData();
    EXPECT_EQ(out.out, ReadAll(file));
    CliResult usual = RunVantrel({c.command, a, "-o", "-"});
    EXPECT_EQ(usual.exitCode, 0) << usual.err.constData();
    EXPECT_TRUE(usual.out.startsWith(c.usualStart)) << usual.out.left(20).constData();

    const QString folder = dir.filePath(c.command);
    ASSERT_TRUE(QDir().mkpath(folder));
    CliResult each = RunVantrel({c.command, a, b, "-d", folder, "--format", c.format});
    EXPECT_EQ(each.exitCode, 0) << each.err.constData();
    EXPECT_EQ(EntriesOf(folder), (QStringList{QStringLiteral("KVXR-directional") + c.ending,
                                              QStringLiteral("WQMB-facemount") + c.ending}));
    // Two inputs to one -o, and a format the command does not write, are usage errors.
    EXPECT_EQ(RunVantrel({c.command, a, "-o", file, "--format", "gif"}).exitCode, 2);
    if (QByteArray(c.command) != "plot") {  // a plot takes every file onto one
      EXPECT_EQ(RunVantrel({c.command, a, b, "-o", file}).exitCode, 2);
    }
    EXPECT_EQ(RunVantrel({c.command, a, "-o", file, "-d", folder}).exitCode, 2);
  }
  // A second input that would give the same name is refused, the first written.
  const QString same = dir.filePath("same");
  ASSERT_TRUE(QDir().mkpath(same));
  CliResult twice = RunVantrel({"render", a, a, "-d", same});
  EXPECT_EQ(twice.exitCode, 1);
  EXPECT_TRUE(twice.err.contains("is already the output of")) << twice.err.constData();
  EXPECT_EQ(EntriesOf(same), QStringList{"KVXR-directional.png"});
  // convert takes --format as --to.
  CliResult convert = RunVantrel({"convert", a, "--format", "MSI", "-o", "-", "-q"});
  EXPECT_EQ(convert.exitCode, 0) << convert.err.constData();
  EXPECT_EQ(convert.out, RunVantrel({"convert", a, "--to", "msi", "-o", "-", "-q"}).out);
  // synth takes --format as --to; exposure chooses its output by --format too.
  CliResult synth =
      RunVantrel({"synth", "azimuth", Example("design-three-panels.json"), "--format", "MSI", "-o", "-"});
  EXPECT_EQ(synth.exitCode, 0) << synth.err.constData();
  EXPECT_TRUE(synth.out.startsWith("NAME ")) << synth.out.left(40).constData();
  CliResult exposure = RunVantrel({"exposure", Example("elevation-worked-example.adf"), "--erp-h", "10",
                                   "--height", "50", "--frequency", "98", "--format", "CSV"});
  EXPECT_TRUE(exposure.out.startsWith("distance_m,")) << exposure.err.constData();
  CliResult exported = RunVantrel({"export", "--format", "csv", "--component", "h", a, "-o", "-"});
  EXPECT_EQ(exported.exitCode, 0) << exported.err.constData();
  EXPECT_EQ(exported.out, RunVantrel({"export", "csv", "h", a, "-o", "-"}).out);
}
