// Linux and other freedesktop systems: a per-user shared-mime-info type for the
// ending, a desktop entry that starts this program, and that entry made the default
// handler. The type is a kind of text/plain, so where another type claims the same
// ending with content magic (xfig drawings start with "#FIG") the content decides and
// each kind of file keeps opening in its own program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include "desktop/FileAssociation.h"
#include "desktop/UserIcons.h"

namespace vantrel::desktop {
namespace {

const char* const kDesktopFileName = "vantrel.desktop";

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes);
  return file.commit();
}

bool RunTool(const QString& program, const QStringList& arguments) {
  QString exe = QStandardPaths::findExecutable(program);
  if (exe.isEmpty()) return false;
  QProcess p;
  p.start(exe, arguments);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString XmlEscape(QString s) {
  return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

}  // namespace

// The Exec key's quoting: the argument in double quotes with ", `, $ and \ escaped,
// "%" doubled, then the desktop file's own escaping of backslashes.
QString DesktopExecArgument(const QString& programPath) {
  QString quoted;
  for (QChar c : programPath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted = '"' + quoted.replace('%', "%%") + '"';
  return quoted.replace('\\', "\\\\");
}

QString MimeTypeForEnding(const QString& ending) {
  return QStringLiteral("application/x-vantrel-") + DottedEnding(ending).section('.', -1).toLower();
}

namespace {

class XdgRegistrar final : public FileTypeRegistrar {
 public:
  bool Register(const QString& programPath, const QString& ending) override {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (dataHome.isEmpty() || configHome.isEmpty()) return false;
    const QString type = MimeTypeForEnding(ending);
    const QString suffix = DottedEnding(ending).section('.', -1).toLower();

    // The file type for the ending.
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"%1\">\n"
        "    <comment>Kesto antenna pattern</comment>\n"
        "    <sub-class-of type=\"text/plain\"/>\n"
        "    <glob pattern=\"*.%2\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n").arg(type, XmlEscape(suffix));
    const QString mimeDir = dataHome + QStringLiteral("/mime");
    if (!WriteWholeFile(mimeDir + QStringLiteral("/packages/vantrel-%1.xml").arg(suffix), xml.toUtf8()))
      return false;
    if (!RunTool(QStringLiteral("update-mime-database"), {mimeDir})) return false;

    // The command that opens such a file.
    const QString appsDir = dataHome + QStringLiteral("/applications");
    QString entry = QStringLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Vantrel\n"
        "GenericName=Antenna Pattern Viewer\n"
        "Comment=View, print and export antenna azimuth patterns\n"
        "Exec=%1 %f\n"
        "Icon=vantrel\n"
        "Terminal=false\n"
        "Categories=Science;Engineering;\n"
        "MimeType=%2;\n").arg(DesktopExecArgument(programPath), type);
    if (!WriteWholeFile(appsDir + '/' + kDesktopFileName, entry.toUtf8())) return false;
    RunTool(QStringLiteral("update-desktop-database"), {appsDir});  // a cache only
    // The program's icon and the pattern files' icon; files open without them.
    InstallUserIcons(dataHome, type);

    // That command as the default for the type.
    return SetDefaultApplication(configHome + QStringLiteral("/mimeapps.list"), type);
  }

 private:
  static bool SetDefaultApplication(const QString& listPath, const QString& type) {
    QStringList lines;
    QFile existing(listPath);
    if (existing.exists()) {
      if (!existing.open(QIODevice::ReadOnly)) return false;
      lines = QString::fromUtf8(existing.readAll()).split('\n');
      if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    const QString header = QStringLiteral("[Default Applications]");
    const QString line = type + '=' + kDesktopFileName;
    qsizetype section = lines.indexOf(header);
    if (section < 0) {
      if (!lines.isEmpty()) lines << QString();
      lines << header << line;
    } else {
      qsizetype i = section + 1;
      bool replaced = false;
      for (; i < lines.size() && !lines[i].startsWith('['); ++i) {
        if (lines[i].section('=', 0, 0).trimmed() == type) {
          lines[i] = line;
          replaced = true;
        }
      }
      if (!replaced) lines.insert(section + 1, line);
    }
    return WriteWholeFile(listPath, (lines.join('\n') + '\n').toUtf8());
  }
};

}  // namespace

std::unique_ptr<FileTypeRegistrar> CreatePlatformRegistrar() {
  return std::make_unique<XdgRegistrar>();
}

}  // namespace vantrel::desktop
