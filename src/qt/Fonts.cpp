#include "qt/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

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
    // One list of the installed faces answers both: asking for each family by name
    // has the system's font configuration rewrite the name first, a search as long
    // as the list itself.
    const QStringList families = QFontDatabase::families();
    if (families.contains(arial, Qt::CaseInsensitive) || !families.contains(liberation, Qt::CaseInsensitive))
      return false;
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
