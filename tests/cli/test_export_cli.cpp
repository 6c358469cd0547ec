// `vantrel export` run as a separate process, the way scripts use it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "HostileFiles.h"
#include "TestFiles.h"
#include "cli/CliCommon.h"
#include "core/export/Export.h"

using namespace vantrel;
using vantrel::testing::EntriesOf;
using vantrel::testing::Example;
using vantrel::testing::Native;
using vantrel::testing::ReadAll;
using vantrel::testing::ReasonText;
using vantrel::testing::SystemReason;
using vantrel::testing::WriteFile;

namespace {

struct ProcessRun {
  int exitCode = -1;
  QString out;
  QString err;
};

ProcessRun RunProgram(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.start(program, arguments);
  ProcessRun r;
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "did not finish: " << program.toStdString();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

ProcessRun Vantrel(const QStringList& arguments) {
  return RunProgram(QStringLiteral(VANTREL_EXE), QStringList{"export"} + arguments);
}

// What the viewer's export of the same file, after the same operations, writes.
QByteArray CoreBytes(const QString& input, ExportFormat format, Component component,
                     const std::vector<PatternOp>& ops = {}) {
  cli::LoadedPattern p;
  QString reason;
  EXPECT_TRUE(cli::LoadPatternFile(input, ops, p, reason)) << reason.toStdString();
  WriteResult r = ExportPattern(format, p.doc, component);
  EXPECT_TRUE(r.Ok()) << r.error;
  return QByteArray::fromStdString(r.bytes);
}

// A .PAT file of 360 equal values.
QByteArray ConstantPat(const char* value) {
  QByteArray bytes;
  for (int a = 0; a < 360; ++a) bytes += QByteArray(value) + "\r\n";
  return bytes;
}

}  // namespace

TEST(ExportCli, OutputFileHoldsTheSameBytesAsTheViewersExport) {
  QTemporaryDir dir;
  struct Format {
    const char* name;
    ExportFormat format;
  } formats[] = {{"probe", ExportFormat::ProbeText},
                 {"comstudy", ExportFormat::ComStudy},
                 {"csv", ExportFormat::Spreadsheet},
                 {"edx", ExportFormat::Edx}};
  struct Comp {
    const char* name;
    Component component;
  } components[] = {{"h", Component::Horizontal}, {"vertical", Component::Vertical}};
  for (const char* example : {"KVXR-directional.fig", "omni-KTLN.pat"}) {
    for (const auto& f : formats) {
      for (const auto& c : components) {
        SCOPED_TRACE(std::string(example) + " " + f.name + " " + c.name);
        const QString out = dir.filePath("out.x");
        ProcessRun r = Vantrel({f.name, c.name, Example(example), "-o", out});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(ReadAll(out), CoreBytes(Example(example), f.format, c.component));
      }
    }
  }
  // Operations apply in the order given, before the export.
  const QString out = dir.filePath("ops.csv");
  ProcessRun r = Vantrel({"csv", "h", "--rotate", "90", "--scale", "rms", "--rotate=-45",
                          Example("WQMB-facemount.fig"), "-o", out});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  std::vector<PatternOp> ops{RotateBy{90}, ScaleBy{ScaleMode::Rms}, RotateBy{-45}};
  EXPECT_EQ(ReadAll(out),
            CoreBytes(Example("WQMB-facemount.fig"), ExportFormat::Spreadsheet, Component::Horizontal, ops));
  EXPECT_NE(ReadAll(out),
            CoreBytes(Example("WQMB-facemount.fig"), ExportFormat::Spreadsheet, Component::Horizontal));
}

TEST(ExportCli, DirectoryTakesTheDefaultNameOrTheInputsName) {
  QTemporaryDir dir;
  ProcessRun r = Vantrel({"edx", "v", Example("KVXR-directional.fig"), Example("omni-KTLN.pat"),
                          Example("WQMB-facemount.fig"), "-d", dir.path()});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"KVXR4417-Av.pat", "WQMB5120v.pat", "omni-KTLNv.pat"}));
  EXPECT_EQ(ReadAll(dir.filePath("omni-KTLNv.pat")),
            CoreBytes(Example("omni-KTLN.pat"), ExportFormat::Edx, Component::Vertical));
  EXPECT_EQ(ReadAll(dir.filePath("KVXR4417-Av.pat")),
            CoreBytes(Example("KVXR-directional.fig"), ExportFormat::Edx, Component::Vertical));
}

TEST(ExportCli, SecondInputWithTheSameNameIsAnErrorAndTheFirstStays) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("in");
  QDir(dir.path()).mkdir("out");
  // Two .PAT files of the same base name in different folders give the same name.
  const QString first = dir.filePath("in/a.pat"), second = dir.filePath("a.pat");
  WriteFile(first, ConstantPat("0.5"));
  WriteFile(second, ConstantPat("0.25"));
  ProcessRun r =
      Vantrel({"probe", "h", first, second, Example("omni-KTLN.pat"), first, "-d", dir.filePath("out")});
  EXPECT_EQ(r.exitCode, 1);
  QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2) << r.err.toStdString();
  EXPECT_TRUE(lines[0].startsWith("vantrel: " + Native(second) + ": not written: "))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains("already the export of " + Native(first))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("vantrel: " + Native(first) + ": ")) << lines[1].toStdString();
  EXPECT_EQ(EntriesOf(dir.filePath("out")), (QStringList{"ah.txt", "omni-KTLNh.txt"}));
  EXPECT_EQ(ReadAll(dir.filePath("out/ah.txt")),
            CoreBytes(first, ExportFormat::ProbeText, Component::Horizontal));
}

// Past one chunk of a batch, a later input that names an earlier one's target still
// loses it, and what it wrote on the way is gone.
TEST(ExportCli, ALateInputLosesItsTargetAcrossChunks) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("in");
  QDir(dir.path()).mkdir("again");
  QDir(dir.path()).mkdir("out");
  QStringList inputs;
  for (int i = 0; i < 600; ++i) {
    inputs << dir.filePath(QStringLiteral("in/p%1.pat").arg(i));
    WriteFile(inputs.back(), ConstantPat(i == 0 ? "0.5" : "0.25"));
  }
  const QString late = dir.filePath("again/p0.pat");
  WriteFile(late, ConstantPat("0.75"));
  ProcessRun r = Vantrel(QStringList{"probe", "h"} + inputs + QStringList{late, "-d", dir.filePath("out")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "vantrel: " + Native(late) + ": not written: " + Native(dir.filePath("out/p0h.txt")) +
                       " is already the export of " + Native(inputs[0]) + " in this run\n");
  EXPECT_EQ(EntriesOf(dir.filePath("out")).size(), 600);
  EXPECT_EQ(ReadAll(dir.filePath("out/p0h.txt")),
            CoreBytes(inputs[0], ExportFormat::ProbeText, Component::Horizontal));
}

TEST(ExportCli, NeverWritesOverAnInputOfTheRun) {
  QTemporaryDir dir;
  const QString input = dir.filePath("omnih.pat");
  WriteFile(input, ConstantPat("0.5"));
  const QString other = dir.filePath("omni.pat");
  WriteFile(other, ConstantPat("0.25"));
  // omni.pat's EDX export would be named omnih.pat: the other input.
  ProcessRun r = Vantrel({"edx", "h", other, input, "-d", dir.path()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "vantrel: " + Native(input) + ": cannot write: it is an input of this run\n");
  EXPECT_EQ(ReadAll(input), ConstantPat("0.5"));
  r = Vantrel({"probe", "h", input, "-o", input});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(ReadAll(input), ConstantPat("0.5"));
}

TEST(ExportCli, FailedInputsAreReportedAndTheOthersConverted) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("out");
  const QString zeros = dir.filePath("zeros.pat");
  WriteFile(zeros, ConstantPat("0"));
  const QString missing = dir.filePath("missing.fig");
  const QString notPattern = dir.filePath("notes.txt");
  WriteFile(notPattern, "x");
  // The default name of the KVXR export is already a folder in DIR.
  QDir(dir.path()).mkdir("out/KVXR4417-Ah.pat");
  ProcessRun r = Vantrel({"comstudy", "h", zeros, missing, Example("WQMB-facemount.fig"), notPattern,
                          Example("KVXR-directional.fig"), "-d", dir.filePath("out")});
  EXPECT_EQ(r.exitCode, 1);
  QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4) << r.err.toStdString();
  EXPECT_EQ(lines[0], "vantrel: " + Native(zeros) + ": " +
                          QString::fromStdString(UnnormalisableMessage(Component::Horizontal)));
  EXPECT_EQ(lines[1], "vantrel: " + Native(missing) + ": " + ReasonText(SystemReason::NoSuchFile));
  EXPECT_TRUE(lines[2].startsWith("vantrel: " + Native(notPattern) + ": not a pattern file"))
      << lines[2].toStdString();
  EXPECT_EQ(lines[3],
            "vantrel: " + Native(dir.filePath("out/KVXR4417-Ah.pat")) + ": cannot write: it is a folder");
  EXPECT_EQ(EntriesOf(dir.filePath("out")), (QStringList{"KVXR4417-Ah.pat", "WQMB5120h.pat"}));
  EXPECT_EQ(ReadAll(dir.filePath("out/WQMB5120h.pat")),
            CoreBytes(Example("WQMB-facemount.fig"), ExportFormat::ComStudy, Component::Horizontal));
}

// Failures every user meets, root included: the old contents stay, no temporary
// file is left behind.
TEST(ExportCli, FailedWriteLeavesTheOldFileIntact) {
  QTemporaryDir dir;
  const QByteArray old("old\r\n");
  WriteFile(dir.filePath("old.txt"), old);
  QDir(dir.path()).mkdir("folder");
  WriteFile(dir.filePath("folder/keep.txt"), old);
  struct Case {
    const char* target;
    QString reason;
  } cases[] = {
      {"folder", "it is a folder"},
      {"old.txt/new.txt", ReasonText(SystemReason::NotAFolder)},
      {"nowhere/new.txt", ReasonText(SystemReason::NoSuchFolder)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    ProcessRun r = Vantrel({"probe", "h", Example("omni-KTLN.pat"), "-o", dir.filePath(c.target)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "vantrel: " + Native(dir.filePath(c.target)) + ": cannot write: " + c.reason + "\n");
  }
  EXPECT_EQ(ReadAll(dir.filePath("old.txt")), old);
  EXPECT_EQ(ReadAll(dir.filePath("folder/keep.txt")), old);
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"folder", "old.txt"}));
  EXPECT_EQ(EntriesOf(dir.filePath("folder")), QStringList{"keep.txt"});
}

// A read-only folder and a read-only file. Permission bits do not stop root, so
// under root the program runs as the unprivileged user "nobody" through setpriv.
TEST(ExportCli, ReadOnlyFolderAndFileRefuseTheWrite) {
  QString program = QStringLiteral(VANTREL_EXE);
  QStringList prefix;
  if (vantrel::testing::RunsAsRoot()) {
    QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty()) GTEST_SKIP() << "running as root without setpriv";
    prefix = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
    program = setpriv;
  }
  QTemporaryDir dir;
  const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
  const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                        QFile::ReadOther | QFile::ExeOther;
  QFile::setPermissions(dir.path(), open | QFile::WriteGroup | QFile::WriteOther);
  const QByteArray old("old\r\n");
  QDir(dir.path()).mkdir("ro");
  WriteFile(dir.filePath("ro/old.txt"), old);  // writable itself: only the folder refuses
  QFile::setPermissions(dir.filePath("ro/old.txt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                        QFile::WriteGroup | QFile::ReadOther |
                                                        QFile::WriteOther);
  QFile::setPermissions(dir.filePath("ro"), readOnly);
  WriteFile(dir.filePath("locked.txt"), old);
  QFile::setPermissions(dir.filePath("locked.txt"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QString input = dir.filePath("omni.pat");
  WriteFile(input, ConstantPat("0.5"));
  QFile::setPermissions(input, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

  // The unprivileged user must reach the folder at all, or the cases prove nothing.
  ProcessRun reach =
      RunProgram(program, prefix + QStringList{"export", "probe", "h", input, "-o", dir.filePath("ok.txt")});
  if (reach.exitCode != 0)
    GTEST_SKIP() << "cannot run the program on the test folder: " << reach.err.toStdString();
  QFile::remove(dir.filePath("ok.txt"));

  struct Case {
    const char* target;
    QString reason;
  };
  std::vector<Case> cases = {{"locked.txt", "the existing file is read-only"}};
  if (vantrel::testing::kReadOnlyFolders) {
    cases.push_back({"ro/old.txt", ReasonText(SystemReason::PermissionDenied)});
    cases.push_back({"ro/new.txt", ReasonText(SystemReason::PermissionDenied)});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    ProcessRun r = RunProgram(
        program, prefix + QStringList{"export", "probe", "h", input, "-o", dir.filePath(c.target)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("vantrel: " + Native(dir.filePath(c.target)) + ": cannot write: "))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
  }
  EXPECT_EQ(ReadAll(dir.filePath("ro/old.txt")), old);
  EXPECT_EQ(ReadAll(dir.filePath("locked.txt")), old);
  EXPECT_EQ(EntriesOf(dir.filePath("ro")), QStringList{"old.txt"});
  EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"locked.txt", "omni.pat", "ro"}));
  QFile::setPermissions(dir.filePath("ro"), open);
  if (!vantrel::testing::kReadOnlyFolders)
    GTEST_SKIP() << "a read-only folder takes new files on Windows (the read-only file was refused)";
}

TEST(ExportCli, UsageErrorsExitWithTwo) {
  QTemporaryDir dir;
  const QString in = Example("omni-KTLN.pat");
  const QString out = dir.filePath("x.txt");
  struct Case {
    const char* name;
    QStringList args;
    const char* message;
  } cases[] = {
      {"nothing", {}, "export needs a format"},
      {"no file", {"probe", "h", "-o", out}, "export needs a format"},
      {"format", {"text", "h", in, "-o", out}, "unknown format 'text'"},
      {"component", {"probe", "x", in, "-o", out}, "unknown component 'x'"},
      {"no target", {"probe", "h", in}, "give either -o OUT or -d DIR"},
      {"both targets", {"probe", "h", in, "-o", out, "-d", dir.path()}, "give either -o OUT or -d DIR"},
      {"-o with two files", {"probe", "h", in, in, "-o", out}, "-o takes exactly one pattern file"},
      {"scale", {"probe", "h", "--scale", "peak", in, "-o", out}, "--scale takes rms, max or together"},
      {"rotate", {"probe", "h", "--rotate", "400", in, "-o", out}, "--rotate takes a number"},
      {"option", {"probe", "h", "--zoom", "2", in, "-o", out}, "unknown option '--zoom'"},
      {"missing value", {"probe", "h", in, "-o"}, "Missing value after '-o'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessRun r = Vantrel(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Usage: vantrel export")) << r.err.toStdString();
  }
  EXPECT_TRUE(EntriesOf(dir.path()).isEmpty());
  ProcessRun help = Vantrel({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("--directory")) << help.out.toStdString();
}

TEST(ExportCli, MissingDirectoryFailsBeforeAnyInput) {
  QTemporaryDir dir;
  const QString target = dir.filePath("none");
  ProcessRun r = Vantrel({"probe", "h", Example("omni-KTLN.pat"), "-d", target});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "vantrel: " + Native(target) + ": cannot write: no such folder\n");
}

// Long batches count their progress on a terminal, and only there.
TEST(ExportCli, ProgressLineOnlyOnATerminal) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("out");
  QStringList inputs;
  for (int i = 0; i < 201; ++i) {
    inputs << dir.filePath(QStringLiteral("p%1.pat").arg(i));
    WriteFile(inputs.back(), ConstantPat("0.5"));
  }
  ProcessRun piped = Vantrel(QStringList{"csv", "h"} + inputs + QStringList{"-d", dir.filePath("out")});
  EXPECT_EQ(piped.exitCode, 0);
  EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString();
  EXPECT_EQ(EntriesOf(dir.filePath("out")).size(), 201);

  // script(1) gives the program a terminal; its output is that terminal's.
  QString script = QStandardPaths::findExecutable("script");
  if (script.isEmpty()) GTEST_SKIP() << "no script(1) to provide a terminal";
  QStringList command{QStringLiteral(VANTREL_EXE), "export", "csv", "h", "-d", dir.filePath("out")};
  command += inputs;
  command << dir.filePath("missing.pat");
  for (QString& part : command) part = "'" + part + "'";
  ProcessRun tty = RunProgram(script, {"-qec", command.join(' '), "/dev/null"});
  EXPECT_EQ(tty.exitCode, 1);
  EXPECT_TRUE(
      tty.out.contains("vantrel: " + Native(dir.filePath("missing.pat")) + ": No such file or directory"))
      << tty.out.toStdString();
  EXPECT_TRUE(tty.out.contains("vantrel: exported 201 of 202 files, 1 failed\r\n")) << tty.out.toStdString();
}

// --component names the component as everywhere else, beside or in place of the
// component word; the two must agree, and the composite is convert's.
TEST(ExportCli, ComponentOptionStandsForTheWord) {
  const QString in = Example("KVXR-directional.fig");
  const QByteArray word = vantrel::testing::RunVantrel({"export", "csv", "v", in, "-o", "-"}).out;
  ASSERT_FALSE(word.isEmpty());
  for (const QStringList& args : {QStringList{"export", "csv", "--component", "v", in, "-o", "-"},
                                  QStringList{"export", "csv", "v", in, "--component", "V", "-o", "-"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    auto r = vantrel::testing::RunVantrel(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_EQ(r.out, word);
  }
  for (const QStringList& args : {QStringList{"export", "csv", "h", in, "--component", "v", "-o", "-"},
                                  QStringList{"export", "csv", "--component", "c", in, "-o", "-"},
                                  QStringList{"export", "csv", "--component", "x", in, "-o", "-"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    auto r = vantrel::testing::RunVantrel(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty());
  }
}
