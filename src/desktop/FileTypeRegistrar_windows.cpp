// Windows: the three default values under HKEY_CURRENT_USER\Software\Classes, which
// needs no administrator rights and takes precedence over the machine-wide classes.
#include <QSettings>

#include "desktop/FileAssociation.h"

namespace vantrel::desktop {
namespace {

class RegistryRegistrar final : public FileTypeRegistrar {
 public:
  bool Register(const QString& programPath, const QString& ending) override {
    const QString className = FileClassName(programPath);
    QSettings classes(QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"), QSettings::NativeFormat);
    const QString values[3][2] = {
        {DottedEnding(ending) + QStringLiteral("/."), className},
        {className + QStringLiteral("/shell/open/command/."), OpenCommandValue(programPath)},
        {className + QStringLiteral("/DefaultIcon/."), programPath},
    };
    for (const auto& kv : values) {
      classes.setValue(kv[0], kv[1]);
      classes.sync();
      if (classes.status() != QSettings::NoError) return false;
    }
    return true;
  }
};

}  // namespace

bool IsRegistrableProgram(const QString& programPath) { return HasWindowsProgramEnding(programPath); }

std::unique_ptr<FileTypeRegistrar> CreatePlatformRegistrar() { return std::make_unique<RegistryRegistrar>(); }

}  // namespace vantrel::desktop
