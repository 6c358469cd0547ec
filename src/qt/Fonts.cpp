#include "qt/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace vantrel {

namespace {
bool started = false;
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
  (void)substituted;
}

}  // namespace vantrel
