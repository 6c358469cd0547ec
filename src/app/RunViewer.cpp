#include "app/RunViewer.h"

#include "app/MainWindow.h"
#include "app/ViewerBranding.h"
#include "qt/QtPlatform.h"

namespace vantrel::app {

QString CommandLinePath(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

int RunViewer(QApplication& app, const QStringList& arguments) {
  app.setWindowIcon(AppIcon());
  MainWindow window(QtPlatform());
  window.SetCommandLine(CommandLinePath(arguments));
  QObject::connect(&window, &MainWindow::shutDown, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  return app.exec();
}

}  // namespace vantrel::app
