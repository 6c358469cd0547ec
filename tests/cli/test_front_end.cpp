// `vantrel` answers --version and a plain `info` itself, without its command-line
// module; every run gives the bytes the module gives (VANTREL_NO_FRONT_END=1 hands the
// module every run): on stdout and stderr, with the same exit code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "HostileFiles.h"
#include "TestFiles.h"

using vantrel::testing::CliResult;
using vantrel::testing::Example;
using vantrel::testing::FromRoot;
using vantrel::testing::ReadAll;
using vantrel::testing::RunVantrel;
using vantrel::testing::WriteFile;

namespace {

QProcessEnvironment ModuleOnly() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VANTREL_NO_FRONT_END"), QStringLiteral("1"));
  return env;
}

QProcessEnvironment FrontEndToo() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("VANTREL_NO_FRONT_END"));
  return env;
}

void ExpectSameAsModule(const QStringList& arguments, const QString& workingDir = {}) {
  const CliResult front = RunVantrel(arguments, workingDir, FrontEndToo());
  const CliResult module = RunVantrel(arguments, workingDir, ModuleOnly());
  const std::string run = arguments.join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(front.exitCode, module.exitCode) << run;
  EXPECT_EQ(front.out, module.out) << run;
  EXPECT_EQ(front.err, module.err) << run;
}

// The examples and the test patterns: files every reader takes, some with notes or
// damage, and some that are no pattern at all.
QStringList PatternFiles() {
  QStringList files;
  for (const QString& folder : {FromRoot(QStringLiteral(VANTREL_EXAMPLES)),
                                FromRoot(QStringLiteral(VANTREL_TEST_DATA "/engineering")),
                                FromRoot(QStringLiteral(VANTREL_TEST_DATA "/golden"))})
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
      if (f.suffix() != QLatin1String("jsonl")) files << f.filePath();
  return files;
}

}  // namespace

TEST(FrontEnd, EveryFileGivesTheModulesBytes) {
  const QStringList files = PatternFiles();
  ASSERT_GT(files.size(), 20);
  ExpectSameAsModule({"--version"});
  ExpectSameAsModule({"-v"});
  for (const QString& file : files) {
    ExpectSameAsModule({"info", file});
    ExpectSameAsModule({"info", "--json", file});
  }
  // Several files: text blocks, JSON lines, --json anywhere among them.
  ExpectSameAsModule(QStringList{"info"} + files);
  ExpectSameAsModule(QStringList{"info", "--json"} + files);
  const QStringList plain = {Example("KVXR-directional.fig"), Example("WQMB-facemount.fig"),
                             Example("omni-KTLN.pat")};
  ExpectSameAsModule(QStringList{"info"} + plain);
  ExpectSameAsModule({"info", plain[0], "--json", plain[1], plain[2], "--json"});
}

// A name as given, relative or with a folder, blanks and letters outside ASCII in it.
TEST(FrontEnd, NamesAreShownAsTheModuleShowsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub dir")));
  const QByteArray bytes = ReadAll(Example("KVXR-directional.fig"));
  WriteFile(dir.filePath(QStringLiteral("sub dir/Vantr\u00e9l \u00c5.fig")), bytes);
  WriteFile(dir.filePath(QStringLiteral("plain.fig")), bytes);
  for (const QString& name :
       {QStringLiteral("plain.fig"), QStringLiteral("./plain.fig"),
        QStringLiteral("sub dir/Vantr\u00e9l \u00c5.fig"), QStringLiteral("sub dir/../plain.fig")}) {
    ExpectSameAsModule({"info", name}, dir.path());
    ExpectSameAsModule({"info", "--json", name}, dir.path());
  }
}

// Names that are not UTF-8, or begin with a byte order mark, are the module's to show.
TEST(FrontEnd, NamesOfOtherBytesGiveTheModulesBytes) {
  if (!vantrel::testing::kFileNamesAreBytes)
    GTEST_SKIP() << "file names on Windows are UTF-16: none is outside UTF-8";
  QTemporaryDir dir;
  QFile::copy(Example("omni-KTLN.pat"), dir.filePath(QStringLiteral("src.pat")));
  const CliResult r = vantrel::testing::RunShell(
      QStringLiteral("set -e; for n in \"$(printf 'caf\\351.pat')\" \"$(printf '\\357\\273\\277b.pat')\"; do "
                     "cp src.pat \"$n\"; for j in '' --json; do "
                     "'%1' info $j \"$n\" >a.out 2>a.err || echo $? >>a.err; "
                     "VANTREL_NO_FRONT_END=1 '%1' info $j \"$n\" >b.out 2>b.err || echo $? >>b.err; "
                     "cmp a.out b.out; cmp a.err b.err; done; rm \"$n\"; done")
          .arg(QStringLiteral(VANTREL_EXE)),
      dir.path());
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
}

// What the front end leaves to the module: options, a missing file, a folder, a damaged
// file, a file with a note, no file at all, a file that is no pattern among good ones.
TEST(FrontEnd, RunsItLeavesGiveTheModulesBytes) {
  QTemporaryDir dir;
  const QString good = Example("KVXR-directional.fig");
  const QString damaged = WriteFile(dir.filePath(QStringLiteral("short.fig")), ReadAll(good).left(700));
  // Values below 0 are read as given, with a note.
  const QString noted = WriteFile(dir.filePath(QStringLiteral("negative.pat")),
                                  QByteArray("-0.5\r\n") + QByteArray("1\r\n").repeated(460));
  const QList<QStringList> runs = {
      {"info", "--rotate", "90", good},
      {"info", "--scale", "rms", "--json", good},
      {"info", "-q", damaged},
      {"info", "--help"},
      {"info"},
      {"info", "--json"},
      {"info", "--bogus", good},
      {"info", "-", good},
      {"info", "--", good},
      {"info", ""},
      {"info", dir.filePath(QStringLiteral("missing.fig"))},
      {"info", good, dir.filePath(QStringLiteral("missing.fig")), good},
      {"info", dir.path()},
      {"info", damaged},
      {"info", "--json", damaged},
      {"info", noted},
      {"info", "--json", good, noted},
      {"info", good, Example("design-six-bays.json")},
      {"--version", "extra"},
      {"--help"},
      {"nonsense"},
  };
  for (const QStringList& run : runs) ExpectSameAsModule(run);
}

// The front end's runs need nothing but the program file: beside it there is no module
// here, and only a run left to the module says it cannot load one.
TEST(FrontEnd, PlainRunsNeedNoModule) {
  QTemporaryDir dir;
  const QString program = dir.filePath(QFileInfo(QStringLiteral(VANTREL_EXE)).fileName());
  ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_EXE), program));
  const QStringList files = {Example("KVXR-directional.fig"), Example("WQMB-facemount.fig"),
                             Example("omni-KTLN.pat")};
  for (const QStringList& arguments :
       {QStringList{"--version"}, QStringList{"info"} + files, QStringList{"info", "--json"} + files,
        QStringList{"info", "--json", files[0]}}) {
    QProcess p;
    p.setProcessEnvironment(FrontEndToo());
    p.start(program, arguments);
    ASSERT_TRUE(p.waitForFinished(180000));
    const CliResult expected = RunVantrel(arguments, {}, ModuleOnly());
    EXPECT_EQ(p.exitCode(), 0) << arguments.join(' ').toStdString();
    EXPECT_EQ(p.readAllStandardOutput(), expected.out);
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
  }
  QProcess p;
  p.setProcessEnvironment(FrontEndToo());
  p.start(program, {QStringLiteral("info"), QStringLiteral("--rotate"), QStringLiteral("90"), files[0]});
  ASSERT_TRUE(p.waitForFinished(180000));
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(p.readAllStandardError().startsWith("vantrel: cannot load the command-line module: "));
}
