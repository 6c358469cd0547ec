// The real Qt dialogs as the user meets them: the open dialog at first run next to
// the association question (either can be answered first), and boxes asked again
// standing where the first one did.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <map>

#include "ViewerFixture.h"
#include "desktop/AssociationDialog.h"
#include "qt/QtPlatform.h"

namespace vantrel::testing {
namespace {

// Runs `handle` once on each new modal dialog as soon as it is shown.
class ModalAnswerer : public QObject {
 public:
  explicit ModalAnswerer(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last_ || !modal->isVisible()) return;
      last_ = modal;
      handle_(modal);
    });
    timer_.start(10);
  }

 private:
  std::function<void(QWidget*)> handle_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

// Counts the WindowBlocked and WindowUnblocked events each widget receives.
class BlockRecorder : public QObject {
 public:
  std::map<QObject*, int> blocked;  // +1 per WindowBlocked, -1 per WindowUnblocked
  BlockRecorder() { qApp->installEventFilter(this); }
  ~BlockRecorder() override { qApp->removeEventFilter(this); }
  bool IsBlocked(QObject* o) const {
    auto it = blocked.find(o);
    return it != blocked.end() && it->second > 0;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWidgetType()) {
      if (event->type() == QEvent::WindowBlocked) ++blocked[watched];
      if (event->type() == QEvent::WindowUnblocked) --blocked[watched];
    }
    return false;
  }
};

// A click as the window system delivers it: to the widget's window, which drops
// it while a modal dialog blocks that window.
void ClickThroughItsWindow(QWidget* widget) {
  QWidget* top = widget->window();
  QWindow* handle = top->windowHandle();
  ASSERT_NE(handle, nullptr);
  const QPointF at = widget->mapTo(top, QPointF(widget->width() / 2.0, widget->height() / 2.0));
  const QPointF global = top->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(handle, &release);
}

QRect GlobalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The first start from the program's own folder, with the real open dialog.
class FirstRunDialogsTest : public ::testing::Test, public MainWindowParts {
 protected:
  ScriptedPlatform p;
  QtDialogs dialogs;
  QTemporaryDir folder;
  QString oldCurrent = QDir::currentPath();

  void SetUp() override {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QFile f(folder.filePath(program));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    Platform platform = p.platform();
    platform.dialogs = &dialogs;
    w = std::make_unique<app::MainWindow>(platform);
  }
  void TearDown() override {
    if (w) w->close();
    w.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(oldCurrent);
  }
  void Start() {
    Splash()->Timer1_Timer();
    Splash()->Timer2_Timer();
    w->StartupTimer();  // returns once the open dialog is answered
  }
  desktop::AssociationDialog* Question() {
    return qobject_cast<desktop::AssociationDialog*>(State().AssociationDialog());
  }
  bool Marker() { return QFile::exists(folder.filePath("assoc.txt")); }
};

TEST_F(FirstRunDialogsTest, QuestionAnsweredWhileTheOpenDialogIsOpen) {
  BlockRecorder blocks;
  bool seen = false;
  ModalAnswerer answer([&](QWidget* modal) {
    auto* open = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(open, nullptr);
    seen = true;
    desktop::AssociationDialog* question = Question();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(question->isVisible());
    // The open dialog blocks the main window only.
    EXPECT_EQ(open->windowModality(), Qt::WindowModal);
    EXPECT_EQ(open->parentWidget(), w.get());
    EXPECT_TRUE(blocks.IsBlocked(w.get()));
    EXPECT_FALSE(blocks.IsBlocked(question));
    // Neither covers the other's buttons.
    for (QDialogButtonBox* box : open->findChildren<QDialogButtonBox*>())
      EXPECT_FALSE(GlobalRect(box).intersects(question->frameGeometry()));
    for (const char* name : {"Command1", "Command2"})
      EXPECT_FALSE(open->frameGeometry().intersects(GlobalRect(Control<QPushButton>(question, name))))
          << name << " open " << open->frameGeometry().x() << "," << open->frameGeometry().y() << " "
          << open->frameGeometry().width() << "x" << open->frameGeometry().height() << " question "
          << question->frameGeometry().x() << "," << question->frameGeometry().y() << " "
          << question->frameGeometry().width() << "x" << question->frameGeometry().height() << " screen "
          << open->screen()->availableGeometry().width() << "x"
          << open->screen()->availableGeometry().height();
    // A click on the main window goes nowhere; NO in the question is answered.
    ClickThroughItsWindow(Part<QToolButton>("Command8"));
    EXPECT_TRUE(Picture3()->isHidden());
    ClickThroughItsWindow(Control<QPushButton>(question, "Command1"));
    EXPECT_TRUE(Marker());
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(open->isVisible());  // still waiting for its own answer
    open->reject();
  });
  Start();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(Marker());
}

TEST_F(FirstRunDialogsTest, OpenDialogAnsweredFirstThenTheQuestion) {
  bool seen = false;
  ModalAnswerer answer([&](QWidget* modal) {
    auto* open = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(open, nullptr);
    seen = true;
    open->reject();
  });
  Start();
  ASSERT_TRUE(seen);
  desktop::AssociationDialog* question = Question();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->isVisible());
  EXPECT_FALSE(Marker());
  ClickThroughItsWindow(Control<QPushButton>(question, "Command1"));
  EXPECT_TRUE(Marker());
  EXPECT_FALSE(question->isVisible());
}

TEST(QtDialogsOwner, BoxAskedAgainStandsOverItsOwnerWhateverWindowIsActive) {
  QWidget owner;
  owner.setGeometry(120, 90, 500, 360);
  owner.show();
  QWidget other;
  other.setGeometry(600, 420, 150, 100);
  other.show();
  QtDialogs dialogs;
  dialogs.SetOwner(&owner);
  std::vector<QWidget*> parents;
  std::vector<QPoint> centres;
  ModalAnswerer answer([&](QWidget* modal) {
    parents.push_back(modal->parentWidget());
    centres.push_back(modal->frameGeometry().center());
    auto* box = qobject_cast<QInputDialog*>(modal);
    ASSERT_NE(box, nullptr);
    box->setTextValue(QStringLiteral("400"));
    box->accept();
  });
  for (int ask = 0; ask < 2; ++ask) {
    // Between the asks another window is the active one (as after a box closes,
    // before the window manager gives the main window the focus back).
    other.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(dialogs.InputBox(QStringLiteral("Enter a value from -359 to 359."),
                               QStringLiteral("Pattern Rotation"), QStringLiteral("1")),
              "400");
  }
  ASSERT_EQ(parents.size(), 2u);
  EXPECT_EQ(parents[0], &owner);
  EXPECT_EQ(parents[1], &owner);
  EXPECT_EQ(centres[0], centres[1]);
  EXPECT_LE((centres[0] - owner.frameGeometry().center()).manhattanLength(), 2);
}

TEST(PlaceClearOf, BesideTheOtherWindowOrWithEveryButtonFree) {
  const QRect question(184, 250, 412, 330);  // the association question's frame at 96 DPI
  const QList<QRect> questionButtons = {{384, 522, 81, 25}, {488, 522, 81, 25}};
  struct Case {
    const char* screen;
    QRect area;
    QSize size;
    bool clearOfAll;  // there is room for the dialog beside the question
  } cases[] = {
      {"1600 x 1000", {0, 0, 1600, 1000}, {800, 480}, true},
      {"1280 x 1024", {0, 0, 1280, 1024}, {800, 480}, false},
      {"1024 x 768", {0, 0, 1024, 768}, {800, 480}, false},
      {"1024 x 768, small dialog", {0, 0, 1024, 768}, {420, 300}, true},
      {"800 x 600, shrinks", {0, 0, 800, 600}, {620, 440}, true},
  };
  const QSize minimum(180, 160);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const QRect buttons(c.size.width() - 240, c.size.height() - 40, 220, 30);
    const QPoint preferred = c.area.center() - QPoint(c.size.width() / 2, c.size.height() / 2);
    const QRect placed = PlaceClearOf(c.size, minimum, buttons, question, questionButtons, c.area, preferred);
    EXPECT_TRUE(c.area.contains(placed));
    EXPECT_EQ(!placed.intersects(question), c.clearOfAll);
    const QPoint shift(placed.width() - c.size.width(), placed.height() - c.size.height());
    EXPECT_FALSE(buttons.translated(placed.topLeft() + shift).intersects(question));
    for (const QRect& b : questionButtons) EXPECT_FALSE(placed.intersects(b));
    EXPECT_GE(placed.width(), minimum.width());
    EXPECT_GE(placed.height(), minimum.height());
  }
  // Room where it would stand anyway: it stays there, at full size.
  const QRect placed = PlaceClearOf({400, 300}, minimum, {160, 260, 220, 30}, question, questionButtons,
                                    {0, 0, 1600, 1000}, {900, 100});
  EXPECT_EQ(placed, QRect(900, 100, 400, 300));
}

}  // namespace
}  // namespace vantrel::testing
