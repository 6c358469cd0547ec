// The association on Windows: the three default values, read back from the registry
// itself. The registrar is pointed at a scratch key, so that a test run never
// changes the user's own association.
#include <gtest/gtest.h>

#include <windows.h>
#include <QRandomGenerator>
#include <QString>
#include <optional>
#include <string>

#include "desktop/FileAssociation.h"

namespace {

// A key of its own under HKEY_CURRENT_USER\Software, removed with all below it.
class ScratchKey {
 public:
  ScratchKey()
      : relative_(QStringLiteral("Software\\vantrel-tests-%1\\Classes")
                      .arg(QRandomGenerator::global()->generate64(), 0, 16)) {}
  ~ScratchKey() {
    const std::wstring top = relative_.section(QLatin1Char('\\'), 0, 1).toStdWString();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, top.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, top.c_str());
  }
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  QString Full() const { return QStringLiteral("HKEY_CURRENT_USER\\") + relative_; }
  // The default value of `subkey`, or nothing when the key or its value is missing.
  std::optional<QString> DefaultValue(const QString& subkey) const {
    const std::wstring key = (relative_ + QLatin1Char('\\') + subkey).toStdWString();
    DWORD type = 0, size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_ANY, &type, nullptr, &size) !=
        ERROR_SUCCESS)
      return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), nullptr, RRF_RT_ANY, &type, value.data(), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
      return std::nullopt;
    return QString::fromWCharArray(value.c_str());
  }

 private:
  QString relative_;
};

}  // namespace

TEST(FileAssociationWindows, WritesTheThreeValuesUnderTheUsersClasses) {
  struct Case {
    QString program, ending, className;
  } const cases[] = {
      {QStringLiteral("C:\\Apps\\vantrel.exe"), QStringLiteral(".FIG"), QStringLiteral("vantrel.exe")},
      {QStringLiteral("C:\\Program Files\\Vantrel, 2\\VANTREL.EXE"), QStringLiteral("FIG"),
       QStringLiteral("VANTREL.EXE")},
      {QStringLiteral("D:\\\u03A9 tools\\vantrel.exe"), QStringLiteral(".FIG"),
       QStringLiteral("vantrel.exe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program.toStdString());
    ScratchKey root;
    ASSERT_TRUE(vantrel::desktop::CreateRegistryRegistrar(root.Full())->Register(c.program, c.ending));
    EXPECT_EQ(root.DefaultValue(QStringLiteral(".FIG")), c.className);
    EXPECT_EQ(root.DefaultValue(c.className + QStringLiteral("\\shell\\open\\command")),
              QLatin1Char('"') + c.program + QStringLiteral("\" \"%1\""));
    EXPECT_EQ(root.DefaultValue(c.className + QStringLiteral("\\DefaultIcon")),
              QLatin1Char('"') + c.program + QStringLiteral("\",0"));
  }
}
