// Linux and other freedesktop systems: a per-user shared-mime-info type for the
// ending, a desktop entry that starts this program, and that entry made the default
// handler. The type is a kind of text/plain, so where another type claims the same
// ending with content magic (xfig drawings start with "#FIG") the content decides and
// each kind of file keeps opening in its own program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "desktop/FileAssociation.h"
#include "desktop/UserIcons.h"
#include "files/SafeWrite.h"

// Resources compiled into a static library are linked in only when referenced.
static void InitDesktopResources() { Q_INIT_RESOURCE(desktop); }

namespace vantrel::desktop {
namespace {

const char* const kDesktopFileName = "vantrel.desktop";

// Whole or not at all: a full disk must never leave an emptied mimeapps.list.
bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  return WriteFileSafely(path, bytes).ok;
}

bool RunTool(const QString& program, const QStringList& arguments) {
  QString exe = QStandardPaths::findExecutable(program);
  if (exe.isEmpty()) return false;
  QProcess p;
  p.start(exe, arguments);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The desktop entry and the file types that packages install, built into the program.
QString PackagedFile(const QString& name) {
  InitDesktopResources();
  QFile file(QStringLiteral(":/desktop/") + name);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The packaged file type of this ending, or the first packaged one turned into it, alone
// in its mime-info element.
QString MimeInfoFor(const QString& type, const QString& suffix) {
  const QString packaged = PackagedFile(QStringLiteral("vantrel-mime.xml"));
  const qsizetype root = packaged.indexOf(QLatin1String("<mime-info"));
  if (root < 0) return {};
  const QString head = packaged.left(packaged.indexOf(QLatin1Char('\n'), root) + 1);
  static const QRegularExpression kTypeElement(
      QStringLiteral("  <mime-type type=\"([^\"]*)\">.*?</mime-type>\n"),
      QRegularExpression::DotMatchesEverythingOption);
  QString element;
  for (const QRegularExpressionMatch& m : kTypeElement.globalMatch(packaged)) {
    if (element.isEmpty() || m.captured(1) == type) element = m.captured(0);
    if (m.captured(1) == type) break;
  }
  if (element.isEmpty()) return {};
  // The values go in literally: a regular-expression replacement would read "\1" in them.
  const auto setValue = [&element](const QString& attribute, const QString& value) {
    const QRegularExpressionMatch m =
        QRegularExpression(attribute + QStringLiteral("=\"([^\"]*)\"")).match(element);
    if (m.hasMatch()) element.replace(m.capturedStart(1), m.capturedLength(1), value.toHtmlEscaped());
  };
  setValue(QStringLiteral("<mime-type type"), type);
  setValue(QStringLiteral("<glob pattern"), QStringLiteral("*.") + suffix);
  return head + element + QStringLiteral("</mime-info>\n");
}

// The packaged desktop entry, starting the program through `exec` and for `type` only.
QString DesktopEntryFor(const QString& exec, const QString& type) {
  QStringList lines = PackagedFile(QStringLiteral("vantrel.desktop")).split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.startsWith(QLatin1String("Exec="))) {
      const qsizetype arguments = line.indexOf(QLatin1Char(' '));
      line = QStringLiteral("Exec=") + exec + (arguments < 0 ? QString() : line.mid(arguments));
    } else if (line.startsWith(QLatin1String("MimeType="))) {
      line = QStringLiteral("MimeType=") + type + QLatin1Char(';');
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Freedesktop's desktop entry rules, in their order: the argument in double
// quotes with ", `, $ and \ escaped by a backslash, "%" doubled for the field codes,
// then the escapes of a string value: \\, \n, \t and \r. Other control characters
// and bytes that are not UTF-8 cannot be written into an entry at all.
bool IsRegistrableProgram(const QString& programPath) {
  QFileInfo info(programPath);
  return info.isFile() && info.isExecutable();
}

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
  QString argument = DesktopExecArgument(programPath);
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
    const QString xml = MimeInfoFor(type, suffix);
    if (xml.isEmpty()) return false;
    const QString mimeDir = dataHome + QStringLiteral("/mime");
    if (!WriteWholeFile(mimeDir + QStringLiteral("/packages/vantrel-%1.xml").arg(suffix), xml.toUtf8()))
      return false;
    if (!RunTool(QStringLiteral("update-mime-database"), {mimeDir})) return false;

    // The command that opens such a file.
    const QString appsDir = dataHome + QStringLiteral("/applications");
    const QString entry = DesktopEntryFor(exec, type);
    if (entry.isEmpty()) return false;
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

std::unique_ptr<FileTypeRegistrar> CreatePlatformRegistrar() { return std::make_unique<XdgRegistrar>(); }

}  // namespace vantrel::desktop
