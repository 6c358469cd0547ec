#pragma once
// A started main window with helpers for the pattern operations: pattern files
// written into a temporary folder, and mouse events given in sheet twips.
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <string>

#include "FigBuilder.h"
#include "ViewerFixture.h"

namespace vantrel::testing {

class OperationsTest : public ViewerTest {
 protected:
  QTemporaryDir dir;

  void SetUp() override {
    ViewerTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    p.dialogs.openAnswers.push_back({});  // the start-up dialog is cancelled
    Start();
  }

  QString Write(const char* name, const std::string& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  void LoadFig(const FigBuilder& fig, const char* name = "t.fig") {
    LoadThroughDialog(Write(name, fig.Bytes()));
  }

  // Pointer positions are handed to the surface in pixels; tests think in twips.
  QPointF Px(double xTwips, double yTwips) const { return QPointF(xTwips, yTwips) / p.desktop.twipsPerPixel; }
  void Mouse(QWidget* target, QEvent::Type type, QPointF twips, Qt::MouseButton button,
             Qt::MouseButtons buttons) {
    const QPointF local = Px(twips.x(), twips.y());
    QMouseEvent ev(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &ev);
  }
  void Move(double x, double y, Qt::MouseButtons buttons = Qt::NoButton) {
    Mouse(Picture1(), QEvent::MouseMove, {x, y}, Qt::NoButton, buttons);
  }
  void Press(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(Picture1(), QEvent::MouseButtonPress, {x, y}, button, button);
  }
  void Release(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(Picture1(), QEvent::MouseButtonRelease, {x, y}, button, Qt::NoButton);
  }

  app::TwipsRect Sheet() const { return State().Twips(Picture1()); }
};

}  // namespace vantrel::testing
