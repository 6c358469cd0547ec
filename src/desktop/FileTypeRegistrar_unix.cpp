// Linux and other freedesktop systems: a per-user shared-mime-info type for the
// ending, a desktop entry that starts this program, and that entry made the default
// handler. The type is a kind of text/plain, so where another type claims the same
// ending with content magic (xfig drawings start with "#FIG") the content decides and
// each kind of file keeps opening in its own program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "desktop/FileAssociation.h"
#include "desktop/UserIcons.h"
#include "qt/SafeWrite.h"

namespace vantrel::desktop {
namespace {

const char* const kDesktopFileName = "vantrel.desktop";

// Whole or not at all: a full disk must never leave an emptied mimeapps.list.
bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  return WriteFileSafely(path, bytes, nullptr);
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

// The Desktop Entry Specification's rules, in its order: the argument in double
// quotes with ", `, $ and \ escaped by a backslash, "%" doubled for the field codes,
// then the escapes of a string value: \\, \n, \t and \r. Other control characters
// and bytes that are not UTF-8 cannot be written into an entry at all.
QString DesktopExecArgument(const QString& programPath) {
  if (programPath.isEmpty() || !QStringView(programPath).isValidUtf16()) return {};
  QString quoted = QStringLiteral("\"");
  for (QChar c : programPath) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F) return {};
    if (u == '"' || u == '`' || u == '$' || u == '\\') quoted += QLatin1Char('\\');
    if (u == '%') quoted += QLatin1Char('%');
    quoted += c;
  }
  quoted += QLatin1Char('"');
  QString value;
  for (QChar c : quoted) {
    switch (c.unicode()) {
      case '\\': value += QLatin1String("\\\\"); break;
      case '\n': value += QLatin1String("\\n"); break;
      case '\t': value += QLatin1String("\\t"); break;
      case '\r': value += QLatin1String("\\r"); break;
      default: value += c;
    }
  }
  return value;
}

QString DesktopExecCommand(const QString& programPath) {
  const QString argument = DesktopExecArgument(programPath);
  if (argument.isEmpty() || !programPath.contains(QLatin1Char('%'))) return argument;
  // GLib looks the program of Exec up before it turns "%%" back into "%", so it
  // would never find this one; as an argument of the shell the path is expanded
  // first and then started. The value is a string value: its backslashes doubled.
  return QStringLiteral("/bin/sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" ") + argument;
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
    // A program path that no desktop entry can hold safely fails the association
    // before anything is written.
    const QString exec = DesktopExecCommand(programPath);
    if (exec.isEmpty()) return false;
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
        "MimeType=%2;\n").arg(exec, type);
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
