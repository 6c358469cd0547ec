#include "qt/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace vantrel {

void SubstituteMissingArial() {
  const QString arial = QStringLiteral("Arial");
  const QString liberation = QStringLiteral("Liberation Sans");
  if (QFontDatabase::hasFamily(arial) || !QFontDatabase::hasFamily(liberation)) return;
  QFont::insertSubstitution(arial, liberation);
}

}  // namespace vantrel
