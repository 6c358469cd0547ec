// The floor the viewer's start is measured against: the least a Qt Widgets program
// does to put a main window with a menu bar on the screen. It shows the window and
// ends as soon as its first paint has gone out, as the viewer does for the
// benchmark once its first sheet is painted (VANTREL_EXIT_AFTER_FIRST_SHEET).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cstdlib>

namespace {

class Surface : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    // Ended from the event loop, once the painted window has been flushed.
    if (!ending_) QTimer::singleShot(0, [] { std::_Exit(0); });
    ending_ = true;
  }

 private:
  bool ending_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&End"), &app, &QCoreApplication::quit);
  window.setCentralWidget(new Surface);
  window.resize(420, 490);
  window.show();
  return app.exec();
}
