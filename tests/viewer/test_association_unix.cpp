// The freedesktop side of the association: the MIME type, the desktop entry, the
// default handler and the icons, in a sandbox of XDG folders.
#include <gtest/gtest.h>

#include "HostileFiles.h"
#include "XdgSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "desktop/FileAssociation.h"

using namespace vantrel::desktop;
using vantrel::testing::ReadAll;
using vantrel::testing::WriteFile;

namespace {

using vantrel::testing::XdgSandbox;

QString Query(const XdgSandbox& box, const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessEnvironment(box.Env());
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(Association, DesktopEntryValues) {
  EXPECT_EQ(MimeTypeForEnding("FIG"), "application/x-vantrel-fig");
  EXPECT_EQ(DesktopExecArgument("/opt/My Apps/vantrel"), "\"/opt/My Apps/vantrel\"");
  EXPECT_EQ(DesktopExecArgument("/x/a\"b$c%d"), "\"/x/a\\\\\"b\\\\$c%%d\"");
  // The string escapes come last: a newline, a tab or a carriage return can never
  // start a line of its own, and a backslash is doubled twice (quoting, then string).
  EXPECT_EQ(DesktopExecArgument("/x/a\nExec=/bin/touch b/v"), "\"/x/a\\nExec=/bin/touch b/v\"");
  EXPECT_EQ(DesktopExecArgument("/x/a\tb\rc/v"), "\"/x/a\\tb\\rc/v\"");
  EXPECT_EQ(DesktopExecArgument("/x/a\\b/v"), "\"/x/a\\\\\\\\b/v\"");
  EXPECT_EQ(DesktopExecArgument("/x/`id`/v"), "\"/x/\\\\`id\\\\`/v\"");
  // What no entry can hold: other control characters, names that are not UTF-8.
  EXPECT_EQ(DesktopExecArgument("/x/a\x01b/v"), "");
  EXPECT_EQ(DesktopExecArgument("/x/a\x7f/v"), "");
  EXPECT_EQ(DesktopExecArgument(QStringLiteral("/x/caf") + QChar(0xDCE9) + "/v"), "");
  EXPECT_EQ(DesktopExecArgument(""), "");
  // A path with "%" is started through the shell: GLib looks the program up before
  // it turns "%%" back into "%".
  EXPECT_EQ(DesktopExecCommand("/x/v"), "\"/x/v\"");
  EXPECT_EQ(DesktopExecCommand("/x/a%b/v"),
            "/bin/sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" \"/x/a%%b/v\"");
}

TEST(Association, RegistersPatternsWithoutTakingDrawings) {
  XdgSandbox box;
  QTemporaryDir programs;
  QString program = programs.filePath("vantrel");
  WriteFile(program, "#!/bin/sh\n", true);
  EXPECT_TRUE(IsRegistrableProgram(program));
  EXPECT_FALSE(IsRegistrableProgram(programs.filePath("missing")));

  auto registrar = CreatePlatformRegistrar();
  ASSERT_TRUE(registrar->Register(program, "FIG"));
  QByteArray entry = ReadAll(box.Path("data/applications/vantrel.desktop"));
  EXPECT_TRUE(entry.contains("Exec=\"" + program.toUtf8() + "\" %f\n")) << entry.constData();
  EXPECT_TRUE(entry.contains("MimeType=application/x-vantrel-fig;"));
  EXPECT_TRUE(ReadAll(box.Path("config/mimeapps.list"))
                  .contains("[Default Applications]\napplication/x-vantrel-fig=vantrel.desktop"));

  // Registering again keeps one default line.
  ASSERT_TRUE(registrar->Register(program, ".FIG"));
  EXPECT_EQ(ReadAll(box.Path("config/mimeapps.list")).count("application/x-vantrel-fig="), 1);

  QString gio = QStandardPaths::findExecutable("gio");
  if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed";
  WriteFile(box.Path("pattern.FIG"), "Town~CALL~1~\x03\r\n1,1,1\r\n");
  WriteFile(box.Path("drawing.fig"), "#FIG 3.2  Produced by a drawing program\nLandscape\n");
  EXPECT_TRUE(Query(box, gio, {"info", "-a", "standard::content-type", box.Path("pattern.FIG")})
                  .contains("application/x-vantrel-fig"));
  EXPECT_TRUE(Query(box, gio, {"info", "-a", "standard::content-type", box.Path("drawing.fig")})
                  .contains("image/x-xfig"));
  QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
  if (!xdgMime.isEmpty()) {
    EXPECT_EQ(Query(box, xdgMime, {"query", "default", "application/x-vantrel-fig"}), "vantrel.desktop");
  }
}

// The first of `names` that a freedesktop icon lookup finds in the hicolor theme of
// `dataHomes` (the user's folder first, then the system's), or an empty text.
QString FirstIconFound(const QStringList& names, const QStringList& dataHomes) {
  for (const QString& name : names) {
    for (const QString& home : dataHomes) {
      QDir theme(home + "/icons/hicolor");
      for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& context : QDir(theme.filePath(size)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
          for (const char* ext : {".svg", ".png"})
            if (QFile::exists(theme.filePath(size + '/' + context + '/' + name + ext))) return name;
    }
  }
  return {};
}

TEST(Association, RegistrationInstallsTheProgramAndFileTypeIcons) {
  XdgSandbox box;
  QTemporaryDir programs;
  QString program = programs.filePath("vantrel");
  WriteFile(program, "#!/bin/sh\n", true);
  ASSERT_TRUE(CreatePlatformRegistrar()->Register(program, "FIG"));
  const QString theme = box.Path("data/icons/hicolor");
  for (const char* file :
       {"scalable/apps/vantrel.svg", "48x48/apps/vantrel.png",
        "scalable/mimetypes/application-x-vantrel-fig.svg", "48x48/mimetypes/application-x-vantrel-fig.png",
        "16x16/mimetypes/application-x-vantrel-fig.png", "256x256/apps/vantrel.png"}) {
    SCOPED_TRACE(file);
    EXPECT_GT(QFileInfo(theme + '/' + file).size(), 0);
  }
  EXPECT_TRUE(ReadAll(theme + "/scalable/apps/vantrel.svg").contains("<svg"));
  // The desktop entry names the icon that is now there.
  EXPECT_TRUE(ReadAll(box.Path("data/applications/vantrel.desktop")).contains("\nIcon=vantrel\n"));

  // A registered file's icon, as a file manager resolves the names gio gives it.
  QString gio = QStandardPaths::findExecutable("gio");
  if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed";
  WriteFile(box.Path("pattern.FIG"), "Town~CALL~1~\x03\r\n1,1,1\r\n");
  QString icons = Query(box, gio, {"info", "-a", "standard::icon", box.Path("pattern.FIG")});
  icons = icons.section("standard::icon:", 1).section('\n', 0, 0).trimmed();
  const QStringList names = icons.split(QStringLiteral(", "), Qt::SkipEmptyParts);
  ASSERT_FALSE(names.isEmpty()) << icons.toStdString();
  EXPECT_EQ(FirstIconFound(names, {box.Path("data"), "/usr/local/share", "/usr/share"}),
            "application-x-vantrel-fig")
      << icons.toStdString();
}

TEST(Association, StopsAtTheFirstFailure) {
  XdgSandbox box;
  // The applications folder cannot be made: the type is written, the entry is not,
  // and the default handler is never touched.
  WriteFile(box.Path("data/applications"), "not a folder");
  auto registrar = CreatePlatformRegistrar();
  EXPECT_FALSE(registrar->Register("/usr/bin/true", "FIG"));
  EXPECT_FALSE(QFile::exists(box.Path("config/mimeapps.list")));
  EXPECT_TRUE(QFile::exists(box.Path("data/mime/packages/vantrel-fig.xml")));
}

// Issue 10: folder names that could break the desktop entry's Exec line, each
// registered, checked by desktop-file-validate and opened through `gio launch`.
TEST(Association, HostileFolderNamesStartTheProgramAndNothingElse) {
  const QString gio = QStandardPaths::findExecutable("gio");
  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  QTemporaryDir root;
  const QString marker = root.filePath("touched");
  const QString names[] = {
      "My Apps",
      "say \"hi\" it's",
      "$HOME and ${PATH} `id` $(id)",
      "100% %f %u %%",
      "back\\slash\\",
      "new\nExec=/bin/touch " + marker + "\nline",
      "tab\there",
      "semi;colon&amp|pipe<in>out~#*?(x)",
  };
  int n = 0;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    XdgSandbox box;
    const QString folder = root.filePath(QString::number(++n) + " " + name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/vantrel";
    const QString record = root.filePath(QString::number(n) + ".args");
    // The program writes each argument and its own path, one per line.
    WriteFile(
        program,
        "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.toUtf8() + "'\n",
        true);
    auto registrar = CreatePlatformRegistrar();
    ASSERT_TRUE(registrar->Register(program, "FIG"));
    const QString entry = box.Path("data/applications/vantrel.desktop");
    QByteArray text = ReadAll(entry);
    EXPECT_EQ(text.count("\nExec="), 1) << text.constData();
    if (!validate.isEmpty()) {
      QProcess v;
      v.start(validate, {entry});
      v.waitForFinished(30000);
      EXPECT_EQ(v.exitCode(), 0) << v.readAllStandardOutput().constData() << text.constData();
    }
    if (gio.isEmpty()) continue;
    const QString pattern = box.Path("site one.fig");
    WriteFile(pattern, "Town~CALL~1~\x03\r\n1,1,1\r\n");
    QProcess launch;
    launch.setProcessEnvironment(box.Env());
    launch.start(gio, {"launch", entry, pattern});
    ASSERT_TRUE(launch.waitForFinished(30000));
    EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().constData();
    for (int i = 0; i < 100 && !QFile::exists(record); ++i) QThread::msleep(100);
    QThread::msleep(100);
    EXPECT_EQ(QString::fromUtf8(ReadAll(record)), program + "\n" + pattern + "\n");
  }
  if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed: entries validated, not launched";
  EXPECT_FALSE(QFile::exists(marker));
}

TEST(Association, AProgramPathNoEntryCanHoldFailsBeforeAnythingIsWritten) {
  XdgSandbox box;
  QTemporaryDir root;
  const QString folder = root.filePath("bell\x07here");
  ASSERT_TRUE(QDir().mkpath(folder));
  WriteFile(folder + "/vantrel", "#!/bin/sh\n", true);
  auto registrar = CreatePlatformRegistrar();
  EXPECT_FALSE(registrar->Register(folder + "/vantrel", "FIG"));
  EXPECT_FALSE(QFile::exists(box.Path("data/applications/vantrel.desktop")));
  EXPECT_FALSE(QFile::exists(box.Path("data/mime/packages/vantrel-fig.xml")));
  EXPECT_FALSE(QFile::exists(box.Path("config/mimeapps.list")));
}

TEST(Association, AFullDiskFailsTheAssociationAndKeepsMimeappsList) {
  vantrel::testing::SmallTmpfs disk;
  if (!disk.Mounted())
    GTEST_SKIP() << "no tmpfs here; SafeWrite.AShortWriteIsAFailureAndTheOldFileStays covers the writer";
  XdgSandbox box;
  qputenv("XDG_CONFIG_HOME", disk.Path("").toUtf8());
  QByteArray list = "[Default Applications]\n";
  for (int i = 0; i < 150; ++i) list += "application/x-other-" + QByteArray::number(i) + "=other.desktop\n";
  WriteFile(disk.Path("mimeapps.list"), list);
  disk.Fill();
  QTemporaryDir programs;
  WriteFile(programs.filePath("vantrel"), "#!/bin/sh\n", true);
  auto registrar = CreatePlatformRegistrar();
  EXPECT_FALSE(registrar->Register(programs.filePath("vantrel"), "FIG"));
  EXPECT_EQ(ReadAll(disk.Path("mimeapps.list")), list);
  EXPECT_EQ(vantrel::testing::EntriesOf(disk.Path("")), (QStringList{".fill", "mimeapps.list"}));
}
