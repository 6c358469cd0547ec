#pragma once
// The application identity every command and the viewer set on their Qt
// application object: the settings store and the version text depend on it.
#include <QCoreApplication>

#include "Version.h"
#include "core/model/Branding.h"

namespace vantrel {

inline void SetApplicationIdentity() {
  QCoreApplication::setApplicationName(branding::kProgramName);
  QCoreApplication::setOrganizationName(branding::kProgramName);
  QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
}

}  // namespace vantrel
