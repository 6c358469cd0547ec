#pragma once
// Points the per-user XDG data and config folders at a temporary place for one test.
#include <QByteArray>
#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace vantrel::testing {

class XdgSandbox {
 public:
  XdgSandbox() : oldData_(qgetenv("XDG_DATA_HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    QDir().mkpath(Path("data"));
    QDir().mkpath(Path("config"));
    qputenv("XDG_DATA_HOME", Path("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
  }
  ~XdgSandbox() {
    qputenv("XDG_DATA_HOME", oldData_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
  }
  XdgSandbox(const XdgSandbox&) = delete;
  XdgSandbox& operator=(const XdgSandbox&) = delete;

  QString Path(const QString& rel) const { return dir_.filePath(rel); }
  // The environment for a helper program that should see the same folders.
  QProcessEnvironment Env() const {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", Path("data"));
    env.insert("XDG_CONFIG_HOME", Path("config"));
    return env;
  }

 private:
  QTemporaryDir dir_;
  QByteArray oldData_, oldConfig_;
};

}  // namespace vantrel::testing
