#include "desktop/FileAssociation.h"

#include <QDir>
#include <QFile>

#include "files/SafeWrite.h"

namespace vantrel::desktop {

QString FileClassName(const QString& programPath) {
  qsizetype cut =
      std::max(programPath.lastIndexOf(QLatin1Char('\\')), programPath.lastIndexOf(QLatin1Char('/')));
  QString name = programPath.mid(cut + 1).trimmed();
  if (name.endsWith(QChar(0))) name.chop(1);
  return name;
}

QString DottedEnding(const QString& ending) {
  return ending.contains(QLatin1Char('.')) ? ending : QLatin1Char('.') + ending;
}

QString OpenCommandValue(const QString& programPath) {
  return QLatin1Char('"') + programPath + QStringLiteral("\" \"%1\"");
}

bool HasWindowsProgramEnding(const QString& programPath) {
  QString tail = programPath.right(3).toLower();
  return tail == QLatin1String("exe") || tail == QLatin1String("com");
}

bool WriteAssociationMarker(const QString& folder) {
  return WriteFileSafely(QDir(folder).filePath(QLatin1String(kMarkerFileName)),
                         QByteArray(kMarkerLine) + "\r\n")
      .ok;
}

bool ShouldOfferAssociation(const QString& currentDir, const QString& programFileName) {
  QDir dir(currentDir.trimmed());
  QFile program(dir.filePath(programFileName));
  if (!program.open(QIODevice::ReadOnly)) return false;
  program.close();
  QFile marker(dir.filePath(QLatin1String(kMarkerFileName)));
  if (marker.open(QIODevice::ReadOnly)) return false;
  return true;
}

}  // namespace vantrel::desktop
