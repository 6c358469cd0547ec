// The built program against a full disk, a file size limit, links to its inputs,
// special files and file names that are not UTF-8 (issue 10): every case as a user
// meets it, through the real `vantrel`.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>

#include "HostileFiles.h"
#include "cli/CliCommon.h"
#include "core/export/Export.h"

namespace vantrel::testing {
namespace {

const QByteArray kOld = "old contents that must survive\r\n";

QByteArray CsvOf(const QString& input) {
  cli::LoadedPattern p;
  QString reason;
  EXPECT_TRUE(cli::LoadPatternFile(input, {}, p, reason)) << reason.toStdString();
  return QByteArray::fromStdString(
      ExportPattern(ExportFormat::Spreadsheet, p.doc, Component::Horizontal).bytes);
}

// Lines of ours on stderr (the platform may add notices of its own).
QList<QByteArray> OurLines(const QByteArray& err) {
  QList<QByteArray> lines;
  for (const QByteArray& l : err.split('\n'))
    if (l.startsWith("vantrel")) lines << l;
  return lines;
}

// ---- 1. A failed write is a failure, and the old file stays ----------------

TEST(CliSafety, FileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  if (!kHasFileSizeLimit) GTEST_SKIP() << "no file size limit for a process on Windows";
  QTemporaryDir dir;
  const QString in = Example("KVXR-directional.fig");
  const QString keep = dir.filePath("keep.csv");
  QDir(dir.path()).mkdir("batch");
  WriteFile(dir.filePath("batch/KVXR4417-Ah.csv"), kOld);
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore ? "SIGXFSZ ignored" : "SIGXFSZ at its default");
    WriteFile(keep, kOld);
    CliResult r = RunVantrelWithSizeLimit({"export", "csv", "h", in, "-o", keep}, 4096, ignore);
    EXPECT_EQ(r.exitCode, 1) << r.err.constData();
    EXPECT_EQ(r.err, "vantrel: " + Native(keep).toUtf8() + ": cannot write: File too large\n");
    EXPECT_EQ(ReadAll(keep), kOld);

    // The second facemount input loses its target to the first: that is what it
    // says, whatever became of its own write.
    const QString facemount = Example("WQMB-facemount.fig");
    r = RunVantrelWithSizeLimit({"export", "csv", "h", in, facemount, facemount, "-d", dir.filePath("batch")},
                                4096, ignore);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(OurLines(r.err).size(), 3) << r.err.constData();
    EXPECT_TRUE(r.err.contains("vantrel: " + Native(dir.filePath("batch/KVXR4417-Ah.csv")).toUtf8() +
                               ": cannot write: File too large"))
        << r.err.constData();
    EXPECT_EQ(r.err.count("File too large"), 2) << r.err.constData();
    EXPECT_TRUE(r.err.contains("already the export of " + Native(facemount).toUtf8())) << r.err.constData();
    EXPECT_EQ(ReadAll(dir.filePath("batch/KVXR4417-Ah.csv")), kOld);

    r = RunVantrelWithSizeLimit({"render", in, "-o", dir.filePath("keep.png")}, 4096, ignore);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("vantrel: " + Native(dir.filePath("keep.png")).toUtf8() +
                               ": cannot write: File too large"))
        << r.err.constData();
    EXPECT_FALSE(r.err.contains("Unknown error")) << r.err.constData();
  }
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"batch", "keep.csv"}));
  EXPECT_EQ(EntriesOf(dir.filePath("batch")), QStringList{"KVXR4417-Ah.csv"});
}

TEST(CliSafety, FullFileSystemFailsEveryWriterAndKeepsTheOldFiles) {
  SmallTmpfs disk;
  if (!disk.Mounted())
    GTEST_SKIP() << kNoSmallTmpfs
                 << (kHasFileSizeLimit ? "; FileSizeLimitFailsTheWriteAndKeepsTheOldFile covers the program"
                                       : "");
  const QString in = Example("KVXR-directional.fig");
  QStringList kept = {"keep.csv", "KVXR4417-Ah.csv", "keep.png", "keep.svg", "keep.pdf", "keep.jsonl"};
  for (const QString& name : kept) WriteFile(disk.Path(name), kOld);
  disk.Fill();

  CliResult r = RunVantrel({"export", "csv", "h", in, "-o", disk.Path("keep.csv")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "vantrel: " + Native(disk.Path("keep.csv")).toUtf8() +
                       ": cannot write: No space left on device\n");
  r = RunVantrel({"export", "csv", "h", in, "-d", disk.Path("")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(": No space left on device")) << r.err.constData();
  for (const char* out : {"keep.png", "keep.svg", "keep.pdf", "keep.jsonl"}) {
    SCOPED_TRACE(out);
    r = RunVantrel({"render", in, "-o", disk.Path(out)});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(OurLines(r.err).size(), 1) << r.err.constData();
    EXPECT_EQ(OurLines(r.err)[0],
              "vantrel: " + Native(disk.Path(out)).toUtf8() + ": cannot write: No space left on device");
  }
  for (const QString& name : kept) EXPECT_EQ(ReadAll(disk.Path(name)), kOld) << name.toStdString();
  // Nothing half-written is left behind.
  QStringList expected = kept + QStringList{".fill"};
  expected.sort();
  QStringList entries = EntriesOf(disk.Path(""));
  entries.sort();
  EXPECT_EQ(entries, expected);
}

// Standard output that takes nothing fails every command, the help and the
// version included, with one line; the command's own result comes second.
TEST(CliSafety, AFullStandardOutputFailsEveryCommand) {
#ifdef _WIN32
  GTEST_SKIP() << "no /dev/full on Windows";
#else
  const QString in = Example("KVXR-directional.fig");
  const QStringList runs[] = {{"info", in},
                              {"info", "--json", in, in},
                              {"check", in},
                              {"compare", in, in},
                              {"table", in},
                              {"export", "csv", "h", in, "-o", "-"},
                              {"convert", in, "--to", "msi", "-o", "-"},
                              {"render", in, "-o", "-", "--format", "svg"},
                              {"plot", in, "-o", "-", "--format", "svg"},
                              {"help"},
                              {"help", "info"},
                              {"info", "--help"},
                              {"--help"},
                              {"--version"}};
  for (const QStringList& run : runs) {
    SCOPED_TRACE(run.join(' ').toStdString());
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(VANTREL_EXE), run);
    ASSERT_TRUE(p.waitForFinished(180000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(OurLines(p.readAllStandardError()),
              QList<QByteArray>{"vantrel: standard output: cannot write: No space left on device"});
  }
#endif
}

// ---- 2. Inputs are known by what they are, not how they are spelt -----------

TEST(CliSafety, AnInputReachedThroughALinkIsNeverWrittenOver) {
  QTemporaryDir dir;
  if (!CanMakeSymbolicLinks(dir.path())) GTEST_SKIP() << kNoSymbolicLinks;
  const QString in = dir.filePath("in.fig");
  QFile::copy(Example("KVXR-directional.fig"), in);
  const QByteArray original = ReadAll(in);
  ASSERT_TRUE(MakeSymbolicLink("in.fig", dir.filePath("link.fig")));
  ASSERT_TRUE(MakeSymbolicLink(".", dir.filePath("self")));
  ASSERT_TRUE(MakeSymbolicLink("in.fig", dir.filePath("out.png")));
  ASSERT_TRUE(MakeSymbolicLink("in.fig", dir.filePath("book.pdf")));
  ASSERT_TRUE(MakeHardLink(in, dir.filePath("hard.fig")));
  // A folder that is a link to the input's folder, and an input named as the
  // export of another input into it would be (KVXR's EDX export is KVXR4417-Ah.pat).
  ASSERT_TRUE(MakeSymbolicLink(dir.path(), dir.filePath("alias")));
  const QString named = dir.filePath("KVXR4417-Ah.pat");
  QFile::copy(Example("omni-KTLN.pat"), named);
  const QByteArray namedBytes = ReadAll(named);

  struct Case {
    const char* what;
    QStringList args;
    QString target;  // as given
  } cases[] = {
      {"-o a link to the input", {"export", "csv", "h", "in.fig", "-o", "link.fig"}, "link.fig"},
      {"-o through self -> .", {"export", "csv", "h", "in.fig", "-o", "self/in.fig"}, "self/in.fig"},
      {"the input given as a link", {"export", "csv", "h", "link.fig", "-o", "in.fig"}, "in.fig"},
      {"a hard link", {"export", "csv", "h", "in.fig", "-o", "hard.fig"}, "hard.fig"},
      {"render onto a link to its input", {"render", "in.fig", "-o", "out.png"}, "out.png"},
      {"render through self -> .",
       {"render", "in.fig", "-o", "self/in.fig", "--format", "png"},
       "self/in.fig"},
      {"batch into a linked folder",
       {"export", "edx", "h", "in.fig", "KVXR4417-Ah.pat", "-d", "alias"},
       "alias/KVXR4417-Ah.pat"},
      {"convert onto a link to its input", {"convert", "in.fig", "-o", "link.fig"}, "link.fig"},
      {"convert through self -> .", {"convert", "link.fig", "-o", "self/in.fig"}, "self/in.fig"},
      {"plot onto a link to its input", {"plot", "in.fig", "in.fig:v", "-o", "out.png"}, "out.png"},
      {"booklet onto a link to an input",
       {"render", "--paper", "hard.fig", "in.fig", "-o", "book.pdf"},
       "book.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CliResult r = RunVantrel(c.args, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(OurLines(r.err).size(), 1) << r.err.constData();
    EXPECT_EQ(OurLines(r.err)[0],
              "vantrel: " + Native(c.target).toUtf8() + ": cannot write: it is an input of this run");
    EXPECT_EQ(ReadAll(in), original);
    EXPECT_EQ(ReadAll(named), namedBytes);
  }
  EXPECT_TRUE(QFileInfo(dir.filePath("link.fig")).isSymLink());
  EXPECT_TRUE(QFileInfo(dir.filePath("out.png")).isSymLink());
  // Only the batch's other input was exported (under its own name, beside it).
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"KVXR4417-Ah.pat", "KVXR4417-Ahh.pat", "alias", "book.pdf",
                                                "hard.fig", "in.fig", "link.fig", "out.png", "self"}));
}

TEST(CliSafety, ALinkToAnotherFileIsFollowedAndStays) {
  QTemporaryDir dir;
  if (!CanMakeSymbolicLinks(dir.path())) GTEST_SKIP() << kNoSymbolicLinks;
  WriteFile(dir.filePath("real.csv"), kOld);
  ASSERT_TRUE(MakeSymbolicLink("real.csv", dir.filePath("link.csv")));
  CliResult r = RunVantrel({"export", "csv", "h", Example("omni-KTLN.pat"), "-o", "link.csv"}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(QFileInfo(dir.filePath("link.csv")).isSymLink());
  EXPECT_EQ(ReadAll(dir.filePath("real.csv")), CsvOf(Example("omni-KTLN.pat")));
}

// ---- 3. Special files as inputs and targets ----------------------------------

TEST(CliSafety, DevicesAndPipesAsInputsAreRefusedAndTheBatchGoesOn) {
  if (!kHasSpecialFiles) GTEST_SKIP() << "no named pipes or device nodes in a folder on Windows";
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("out");
  ASSERT_TRUE(MakeSymbolicLink("/dev/zero", dir.filePath("zero.pat")));
  ASSERT_TRUE(MakeFifo(dir.filePath("fifo.fig")));
  QFile::copy(Example("omni-KTLN.pat"), dir.filePath("good.pat"));
  CliResult r =
      RunVantrel({"export", "csv", "h", "zero.pat", "fifo.fig", "good.pat", "-d", "out"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "vantrel: zero.pat: It is not a regular file but a character device\n"
            "vantrel: fifo.fig: It is not a regular file but a named pipe\n");
  EXPECT_EQ(EntriesOf(dir.filePath("out")), QStringList{"goodh.csv"});
  EXPECT_EQ(ReadAll(dir.filePath("out/goodh.csv")), CsvOf(Example("omni-KTLN.pat")));

  for (const char* command : {"info", "render"}) {
    SCOPED_TRACE(command);
    QStringList args{command, "fifo.fig"};
    if (QLatin1String(command) == QLatin1String("render"))
      args << "-o"
           << "x.png";
    r = RunVantrel(args, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(OurLines(r.err),
              QList<QByteArray>{"vantrel: fifo.fig: It is not a regular file but a named pipe"});
    args[1] = "zero.pat";
    r = RunVantrel(args, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(OurLines(r.err),
              QList<QByteArray>{"vantrel: zero.pat: It is not a regular file but a character device"});
  }
}

TEST(CliSafety, AnInputOverSixteenMegabytesIsRefused) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big.pat");
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));  // sparse: no disk used
  }
  CliResult r = RunVantrel({"info", big});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "vantrel: " + Native(big).toUtf8() +
                       ": It is too large to be a pattern file (more than 16 MB)\n");
}

TEST(CliSafety, PipesAndDevicesAsTargetsAreRefused) {
  if (!kHasSpecialFiles) GTEST_SKIP() << "no named pipes or device nodes in a folder on Windows";
  QTemporaryDir dir;
  ASSERT_TRUE(MakeFifo(dir.filePath("pipe.csv")));
  ASSERT_TRUE(MakeFifo(dir.filePath("pipe.png")));
  const bool device = RunsAsRoot() && MakeNullDevice(dir.filePath("null.csv"));
  const QString in = Example("omni-KTLN.pat");
  CliResult r = RunVantrel({"export", "csv", "h", in, "-o", dir.filePath("pipe.csv")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "vantrel: " + Native(dir.filePath("pipe.csv")).toUtf8() +
                       ": cannot write: it is not a regular file but a named pipe\n");
  EXPECT_TRUE(IsFifo(dir.filePath("pipe.csv")));
  r = RunVantrel({"render", in, "-o", dir.filePath("pipe.png")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("it is not a regular file but a named pipe")) << r.err.constData();
  EXPECT_TRUE(IsFifo(dir.filePath("pipe.png")));
  if (device) {
    r = RunVantrel({"export", "csv", "h", in, "-o", dir.filePath("null.csv")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("it is not a regular file but a character device")) << r.err.constData();
    EXPECT_TRUE(IsCharDevice(dir.filePath("null.csv")));
  }
}

TEST(CliSafety, DashWritesToStandardOutput) {
  QTemporaryDir dir;
  const QString in = Example("omni-KTLN.pat");
  CliResult r = RunVantrel({"export", "csv", "h", in, "-o", "-"}, dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_EQ(r.out, CsvOf(in));
  for (const char* format : {"png", "svg", "pdf", "jsonl"}) {
    SCOPED_TRACE(format);
    CliResult toOut = RunVantrel({"render", in, "-o", "-", "--format", format}, dir.path());
    EXPECT_EQ(toOut.exitCode, 0) << toOut.err.constData();
    const QString file = dir.filePath(QStringLiteral("sheet.") + format);
    CliResult toFile = RunVantrel({"render", in, "-o", file}, dir.path());
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err.constData();
    if (QLatin1String(format) == QLatin1String("png")) {
      EXPECT_EQ(QImage::fromData(toOut.out), QImage(file));
    } else if (QLatin1String(format) != QLatin1String("pdf")) {
      EXPECT_EQ(toOut.out, ReadAll(file));
    } else {
      EXPECT_TRUE(toOut.out.startsWith("%PDF-"));
    }
  }
  // --format decides over the ending; standard output takes the usual format, PNG.
  r = RunVantrel({"render", in, "-o", dir.filePath("plain.txt"), "--format", "jsonl"});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(ReadAll(dir.filePath("plain.txt")).startsWith("{"));
  r = RunVantrel({"render", in, "-o", "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(r.out.startsWith("\x89PNG"));
  r = RunVantrel({"render", in, "-o", "-", "--format", "gif"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_TRUE(r.err.contains("--format takes png, svg, pdf or jsonl")) << r.err.constData();
  EXPECT_FALSE(QFile::exists(dir.filePath("-")));
}

// ---- 5. Smaller faults ----------------------------------------------------------

TEST(CliSafety, ControlCharactersInInfoAreShownAsEscapes) {
  QTemporaryDir dir;
  QByteArray fig = "Town~CALL~FIG-1~100~Ant~Tower~0~01/01/2007~Top~~~~~Plain comments\x03\r\n";
  for (int c = 0; c < 2; ++c) {
    for (int a = 0; a < 360; ++a) fig += QByteArray("0.5") + (a % 8 == 7 ? "\r\n" : ",");
    if (c == 0) fig += "\r\n";
  }
  fig += "\x1b]0;title\x07y,n\x1b[2J,0,\x1b[31ml,0,0,0,0\r\n";
  WriteFile(dir.filePath("ctl.fig"), fig);
  CliResult r = RunVantrel({"info", dir.filePath("ctl.fig")});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_FALSE(r.out.contains('\x1b'));
  EXPECT_FALSE(r.out.contains('\x07'));
  EXPECT_TRUE(
      r.out.contains("Mounting sketch: \\x1B]0;title\\x07y  bracket fitted: n\\x1B[2J  mount: \\x1B[31ml"))
      << r.out.constData();
  // JSON escapes them already, and keeps the text as it is.
  CliResult json = RunVantrel({"info", dir.filePath("ctl.fig"), "--json"});
  EXPECT_TRUE(json.out.contains("\\u001b[2J")) << json.out.left(300).constData();
}

TEST(CliSafety, FileNamesThatAreNotUtf8AreOpenedAsTheyAre) {
  if (!kFileNamesAreBytes) GTEST_SKIP() << "file names on Windows are UTF-16: none is outside UTF-8";
  QTemporaryDir dir;
  QFile::copy(Example("omni-KTLN.pat"), dir.filePath("src.pat"));
  // Latin-1 names: "caf\351.pat", a folder "d\377" and an output "o\376.csv".
  CliResult r = RunShell(
      QStringLiteral(
          "set -e; n=$(printf 'caf\\351.pat'); d=$(printf 'd\\377'); cp src.pat \"$n\"; mkdir \"$d\"; "
          "'%1' info \"$n\" > info.txt; "
          "'%1' export csv h \"$n\" -o \"$d/$(printf 'o\\376.csv')\"; "
          "'%1' export csv h \"$n\" -d \"$d\"; "
          "'%1' render \"$n\" -o \"$d/$(printf 'r\\376.jsonl')\"; "
          "'%1' info \"$(printf 'gone\\351.pat')\" 2> err.txt || true")
          .arg(QStringLiteral(VANTREL_EXE)),
      dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_TRUE(ReadAll(dir.filePath("info.txt")).startsWith("PAT pattern: caf\xe9.pat\n"));
  for (const QByteArray& n : QByteArrayList{"o\xfe.csv", "caf\xe9h.csv", "r\xfe.jsonl"}) {
    struct stat st {};
    EXPECT_EQ(::stat((QFile::encodeName(dir.path()) + "/d\xff/" + n).constData(), &st), 0) << n.constData();
  }
  EXPECT_EQ(ReadAll(dir.filePath("err.txt")), "vantrel: gone\xe9.pat: No such file or directory\n");
}

TEST(CliSafety, RotateNanIsAUsageError) {
  const QString in = Example("omni-KTLN.pat");
  const QList<QStringList> runs = {
      {"info", "--rotate", "nan", in},
      {"export", "csv", "h", "--rotate", "NaN", in, "-o", "-"},
      {"render", "--rotate=nan", in, "-o", "-", "--format", "jsonl"},
  };
  for (const QStringList& args : runs) {
    SCOPED_TRACE(args.join(' ').toStdString());
    CliResult r = RunVantrel(args);
    EXPECT_EQ(r.exitCode, 2) << r.err.constData();
    EXPECT_TRUE(r.err.contains("--rotate takes a number from -359 to 359, not '")) << r.err.constData();
    EXPECT_TRUE(r.out.isEmpty());
  }
}

TEST(CliSafety, StatisticsOfHugeValuesStayFinite) {
  QTemporaryDir dir;
  QByteArray pat;
  for (int a = 0; a < 360; ++a) pat += a % 2 ? "1e308\r\n" : "1e999\r\n";
  WriteFile(dir.filePath("huge.pat"), pat);
  CliResult r = RunVantrel({"info", "--scale", "rms", dir.filePath("huge.pat"), "--json"});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  // Scaled by a finite RMS the values are of the order of 1, not all 0.
  EXPECT_TRUE(r.out.contains("\"rms\": 0.99999")) << r.out.left(600).constData();
  r = RunVantrel({"info", dir.filePath("huge.pat"), "--json"});
  const double rms = QJsonDocument::fromJson(r.out)["statistics"]["horizontal"]["rms"].toDouble(-1);
  EXPECT_TRUE(std::isfinite(rms) && rms > 1e307) << rms;
}

}  // namespace
}  // namespace vantrel::testing
