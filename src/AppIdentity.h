#pragma once
// The application identity every command and the viewer set on their Qt
// application object: the settings store and the version text depend on it.
#include <QCoreApplication>

namespace vantrel {

inline void SetApplicationIdentity() {
  QCoreApplication::setApplicationName("Vantrel");
  QCoreApplication::setOrganizationName("Vantrel");
  QCoreApplication::setApplicationVersion(VANTREL_VERSION);
}

}  // namespace vantrel
