#include "qt/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace vantrel {

namespace {
bool started = false;
bool arialSubstituted = false;
}  // namespace

bool FontDatabaseStarted() { return started; }

void SubstituteMissingArial() {
  static const bool substituted = [] {
    started = true;
    const QString arial = QStringLiteral("Arial");
    const QString liberation = QStringLiteral("Liberation Sans");
    if (QFontDatabase::hasFamily(arial) || !QFontDatabase::hasFamily(liberation)) return false;
    QFont::insertSubstitution(arial, liberation);
    return true;
  }();
  arialSubstituted = substituted;
}

QString DrawnFamily(const QString& family) {
  if (arialSubstituted && family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Sans");
  return family;
}

}  // namespace vantrel
