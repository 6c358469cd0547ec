// Windows: the three default values under HKEY_CURRENT_USER\Software\Classes, which
// needs no administrator rights and takes precedence over the machine-wide classes.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>
#include <QSettings>

#include "desktop/FileAssociation.h"

namespace vantrel::desktop {
namespace {

class RegistryRegistrar final : public FileTypeRegistrar {
 public:
  explicit RegistryRegistrar(QString classesKey) : classesKey_(std::move(classesKey)) {}

  bool Register(const QString& programPath, const QString& ending) override {
    const QString className = FileClassName(programPath);
    QSettings classes(classesKey_, QSettings::NativeFormat);
    // "." names a key's default value.
    const QString values[3][2] = {
        {DottedEnding(ending) + QStringLiteral("/."), className},
        {className + QStringLiteral("/shell/open/command/."), OpenCommandValue(programPath)},
        {className + QStringLiteral("/DefaultIcon/."), DefaultIconValue(programPath)},
    };
    for (const auto& kv : values) {
      classes.setValue(kv[0], kv[1]);
      classes.sync();
      if (classes.status() != QSettings::NoError) return false;
    }
    // Explorer keeps the associations it has read until it is told they changed.
    ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
  }

 private:
  QString classesKey_;
};

}  // namespace

QString DefaultIconValue(const QString& programPath) {
  // Quoted, so that a comma in a folder's name cannot be taken for the index.
  return QLatin1Char('"') + programPath + QStringLiteral("\",0");
}

bool IsRegistrableProgram(const QString& programPath) { return HasWindowsProgramEnding(programPath); }

std::unique_ptr<FileTypeRegistrar> CreateRegistryRegistrar(const QString& classesKey) {
  return std::make_unique<RegistryRegistrar>(classesKey);
}

std::unique_ptr<FileTypeRegistrar> CreatePlatformRegistrar() {
  return CreateRegistryRegistrar(QLatin1String(kUserClassesKey));
}

}  // namespace vantrel::desktop
