// Start-up through the splash window and its timers, the saved zoom, the
// command-line path, and shutdown.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>
#include <optional>

#include "TestSystem.h"
#include "ViewerFixture.h"
#include "app/RunViewer.h"
#include "core/model/NumberText.h"
#include "files/FileAccess.h"
#include "qt/QtPlatform.h"

namespace vantrel::testing {
namespace {

TEST_F(ViewerTest, StartUpRunsSplashTimersThenAsksForAFile) {
  // Created: the splash shows, its first timer runs, the main window waits hidden.
  EXPECT_TRUE(Splash()->isVisible());
  EXPECT_EQ(Splash()->windowTitle(), "Vantrel 2007");
  EXPECT_EQ(SplashPart<QLabel>("VersionLine")->text(), "V2007.11.16    November, 2007");
  EXPECT_TRUE(SplashPart<QTimer>("Timer1")->isActive());
  EXPECT_EQ(SplashPart<QTimer>("Timer1")->interval(), 4);
  EXPECT_EQ(SplashPart<QTimer>("Timer2")->interval(), 100);
  EXPECT_EQ(Part<QTimer>("Timer1")->interval(), 40);
  EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(State().Form().width, 3535);
  EXPECT_TRUE(State().SheetWheel().Installed());

  bool mainShownAtDialog = false, splashGoneAtDialog = false;
  double zoomAtDialog = 0, sine90AtDialog = 0;
  p.dialogs.onOpenDialog = [&] {
    mainShownAtDialog = w->isVisible();
    splashGoneAtDialog = !Splash()->isVisible();
    zoomAtDialog = State().View().ZoomFactor;
    sine90AtDialog = State().View().SineTable[90];
  };
  ASSERT_TRUE(WaitUntil([&] { return !p.dialogs.openRequests.empty(); }));
  EXPECT_TRUE(mainShownAtDialog);
  EXPECT_TRUE(splashGoneAtDialog);
  EXPECT_DOUBLE_EQ(zoomAtDialog, 0.6);
  EXPECT_DOUBLE_EQ(sine90AtDialog, std::sin(90 * (3.14159 / 180)));
  EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
  EXPECT_FALSE(SplashPart<QTimer>("Timer1")->isActive());
  EXPECT_FALSE(SplashPart<QTimer>("Timer2")->isActive());

  // The work area (960 x 550 pixels at 20 twips each) placed both windows.
  EXPECT_EQ(State().Window().workArea.left, 0);
  EXPECT_EQ(State().Window().workArea.top, 0);
  EXPECT_EQ(State().Window().workArea.width, 19200);
  EXPECT_EQ(State().Window().workArea.height, 11000);
  EXPECT_EQ(Splash()->Frame().width, 5220);
  EXPECT_EQ(Splash()->Frame().height, 1965);
  EXPECT_EQ(Splash()->Frame().left, 19200 / 2 - 5220 / 2);
  EXPECT_EQ(Splash()->Frame().top, 11000 / 2 - 1965 / 2.0);

  const OpenFileRequest& r = p.dialogs.openRequests.front();
  EXPECT_EQ(r.title, "Open Kesto Pattern");
  // Every pattern file first, chosen; then our two file kinds and the other
  // makers' formats the viewer reads.
  EXPECT_TRUE(r.filters[0].startsWith("All pattern files (*.fig *.pat ")) << r.filters[0].toStdString();
  EXPECT_EQ(r.filters.mid(1, 2), QStringList({"Kesto Pattern Files (*.pat)", "Kesto Pattern Files (*.fig)"}));
  EXPECT_TRUE(r.filters.contains("MSI Planet Files (*.msi *.pln)"));
  EXPECT_EQ(r.selectedFilter, 0);
  EXPECT_EQ(r.initialFolder, QDir::homePath());
}

// The open dialog starts where the last file was opened, the save dialog where
// the last export was written; both are kept between runs beside the zoom.
TEST_F(ViewerTest, DialogsStartInTheFoldersLastUsedAlsoAfterARestart) {
  QTemporaryDir patterns, saved;
  const QString fig = patterns.filePath("a.fig");
  ASSERT_TRUE(QFile::copy(Example("KVXR-directional.fig"), fig));
  {
    ScriptedPlatform q;
    q.dialogs.openAnswers.push_back(fig);
    app::MainWindow win(q.platform());
    const app::MainWindowTestView state(win);
    state.Splash()->Timer1_Timer();
    state.Splash()->Timer2_Timer();
    win.StartupTimer();
    win.LoadCommand();  // cancelled: the dialog asked in the folder of a.fig
    ASSERT_EQ(q.dialogs.openRequests.size(), 2u);
    EXPECT_EQ(q.dialogs.openRequests[1].initialFolder, patterns.path());

    win.findChild<QAction*>("horz")->trigger();  // cancelled: the dialog's own folder
    q.dialogs.saveAnswers.push_back(saved.filePath("h.txt"));
    win.findChild<QAction*>("horz")->trigger();
    win.findChild<QAction*>("csvh")->trigger();
    ASSERT_EQ(q.dialogs.saveRequests.size(), 3u);
    EXPECT_EQ(q.dialogs.saveRequests[0].initialFolder, QString());
    EXPECT_EQ(q.dialogs.saveRequests[1].initialFolder, QString());
    EXPECT_EQ(q.dialogs.saveRequests[2].initialFolder, saved.path());
    win.close();
    p.settings.values = q.settings.values;
  }
  EXPECT_EQ(p.settings.values.value("Startup/OpenFolder"), patterns.path());
  EXPECT_EQ(p.settings.values.value("Startup/SaveFolder"), saved.path());
  Start();
  ASSERT_EQ(p.dialogs.openRequests.size(), 1u);
  EXPECT_EQ(p.dialogs.openRequests[0].initialFolder, patterns.path());
  LoadThroughDialog(Example("KVXR-directional.fig"));
  Trigger("horz");
  ASSERT_EQ(p.dialogs.saveRequests.size(), 1u);
  EXPECT_EQ(p.dialogs.saveRequests[0].initialFolder, saved.path());
}

TEST_F(ViewerTest, SplashOnAnOffsetWorkAreaUsesHalfTheRightEdgePlusTheLeft) {
  p.desktop.area = {100, 40, 1060, 590, 20, 20};
  Splash()->Timer1_Timer();
  EXPECT_EQ(Splash()->Frame().left, 21200 / 2.0 + 2000 - 5220 / 2.0);
  EXPECT_EQ(Splash()->Frame().top, 11800 / 2.0 + 800 - 1965 / 2.0);
  EXPECT_EQ(State().Form().left, 2000);
  EXPECT_EQ(State().Form().top, 800);
  EXPECT_EQ(State().Window().workArea.width, 19200);
  EXPECT_EQ(State().Window().workArea.height, 11000);
}

TEST_F(ViewerTest, SplashClosedEarlyDoesNotStopTheStartUp) {
  Splash()->close();
  ASSERT_TRUE(WaitUntil([&] { return !p.dialogs.openRequests.empty(); }));
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(Splash()->isVisible());
  EXPECT_EQ(State().Window().workArea.height, 11000);
}

TEST_F(ViewerTest, CancelledFirstDialogLeavesACollapsedWindow) {
  Start();
  ASSERT_EQ(p.dialogs.openRequests.size(), 1u);
  EXPECT_EQ(State().Form().width, 3535);
  EXPECT_EQ(State().Form().height, State().ChromeHeight());
  EXPECT_EQ(State().ClientHeight(), 0);
  EXPECT_GT(State().ChromeHeight(), 0);
  EXPECT_EQ(w->windowTitle(), "");
  for (const char* name : {"Lod", "Nd", "UPG"}) EXPECT_TRUE(Enabled(name)) << name;
  for (const char* name : {"sve", "lst", "Vie", "Prtstp", "Rotate", "scl", "Zom"})
    EXPECT_FALSE(Enabled(name)) << name;
  EXPECT_TRUE(State().Window().Text23.empty());
}

TEST_F(ViewerTest, CommandLinePathIsOpenedExactlyAsGiven) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Omni Mixed Case.Pat");
  ASSERT_TRUE(QFile::copy(Example("omni-KTLN.pat"), path));
  Start(path);
  EXPECT_TRUE(p.dialogs.openRequests.empty());
  EXPECT_EQ(w->windowTitle(), "Pattern File " + path);
  EXPECT_TRUE(State().Window().Text1.empty());
  EXPECT_TRUE(Enabled("Zom"));
  EXPECT_GT(State().Document().HorizontalField[0], 0.9);
}

TEST(CommandLine, ArgumentsAfterTheProgramJoinWithSingleBlanks) {
  EXPECT_EQ(app::CommandLinePath({"vantrel"}), "");
  EXPECT_EQ(app::CommandLinePath({"vantrel", "/data/a.fig"}), "/data/a.fig");
  EXPECT_EQ(app::CommandLinePath({"vantrel", "/data/My", "Site.FIG"}), "/data/My Site.FIG");
}

TEST_F(ViewerTest, PathThatCannotBeOpenedIsReportedAndLeavesTheWindowCollapsed) {
  QTemporaryDir dir;
  // The file layer words a missing file the same way on every system.
  const QString missing = QStringLiteral("No such file or directory");
  const RefusedPath cases[] = {
      {"missing, command line", dir.filePath("Missing.FIG"), true, missing},
      {"missing, dialog", dir.filePath("typed name.pat"), false, missing},
      {"folder", dir.path(), false, "It is a folder, not a pattern file"},
  };
  Start();
  for (const RefusedPath& c : cases) ExpectRefused(c);
}

TEST_F(ViewerTest, ZoomIsReadAtStartAndWrittenAtShutdown) {
  struct Case {
    const char* stored;  // nullptr: nothing saved yet
    double read;
    double afterRedraw;
  };
  const Case cases[] = {{nullptr, 0.6, 0.6}, {"1.25", 1.25, 1.25}, {"abc", 0, 0.4}, {"7", 7, 2.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    ScriptedPlatform q;
    if (c.stored) q.settings.values["Startup/Size"] = c.stored;
    q.dialogs.openAnswers.push_back(Example("KVXR-directional.fig"));
    app::MainWindow win(q.platform());
    const app::MainWindowTestView state(win);
    state.Splash()->Timer1_Timer();
    state.Splash()->Timer2_Timer();
    double readZoom = -1;
    q.dialogs.onOpenDialog = [&] { readZoom = state.View().ZoomFactor; };
    win.StartupTimer();
    EXPECT_DOUBLE_EQ(readZoom, c.read);
    EXPECT_DOUBLE_EQ(state.View().ZoomFactor, c.afterRedraw);
    win.ZoomIn();
    win.close();
    EXPECT_EQ(q.settings.values.value("Startup/Size").toStdString(),
              NumberText(c.afterRedraw / 0.95 > 2.4 ? 2.4 : c.afterRedraw / 0.95));
  }
}

TEST_F(ViewerTest, ShutdownClosesTheOtherWindowsAndRemovesTheWheelHook) {
  Start();
  QWidget association, upgrade;
  w->ListCommand();
  QWidget& list = State().ListWindow();
  State().ArrangeOtherWindows(&association, &upgrade);
  for (QWidget* x : {&association, &upgrade}) x->show();
  ASSERT_TRUE(list.isVisible());
  bool ended = false;
  QObject::connect(w.get(), &app::MainWindow::shutDown, [&] { ended = true; });
  Trigger("Nd");
  EXPECT_TRUE(ended);
  EXPECT_FALSE(w->isVisible());
  for (QWidget* x : {&list, &association, &upgrade}) EXPECT_FALSE(x->isVisible());
  EXPECT_FALSE(State().SheetWheel().Installed());
  EXPECT_EQ(p.settings.values.value("Startup/Size"), "0.6");
}

// The user's saved zoom, moved aside while a test stores its own: on Windows the
// native settings are the registry, which no test folder can stand in for.
class SavedZoomAside {
 public:
  SavedZoomAside() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    old_ = settings.value(kKey);
    settings.remove(kKey);
  }
  ~SavedZoomAside() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kName, kName);
    if (old_.isValid()) {
      settings.setValue(kKey, old_);
    } else {
      settings.remove(kKey);
    }
  }
  SavedZoomAside(const SavedZoomAside&) = delete;
  SavedZoomAside& operator=(const SavedZoomAside&) = delete;

 private:
  static constexpr char kName[] = "Vantrel";
  static constexpr char kKey[] = "Startup/Size";
  QVariant old_;
};

// The real settings store: a zoom saved by one window is what the next one starts with.
TEST(ViewerSettings, ZoomSurvivesThroughQSettings) {
  QTemporaryDir dir;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  std::optional<SavedZoomAside> aside;
  if (kOnWindows) aside.emplace();
  QtSettingsStore store;
  ScriptedPlatform q;
  Platform platform = q.platform();
  platform.settings = &store;
  {
    q.dialogs.openAnswers.push_back(Example("KVXR-directional.fig"));
    app::MainWindow first(platform);
    app::MainWindowTestView(first).Splash()->Timer1_Timer();
    app::MainWindowTestView(first).Splash()->Timer2_Timer();
    first.StartupTimer();
    EXPECT_DOUBLE_EQ(app::MainWindowTestView(first).View().ZoomFactor, 0.6);
    first.findChild<QAction*>("hunf")->trigger();
    first.close();
  }
  if (kOnWindows) {
    // Text in the registry, as HKEY_CURRENT_USER\Software\Vantrel\Vantrel\Startup "Size".
    QSettings key(QStringLiteral("HKEY_CURRENT_USER\\Software\\Vantrel\\Vantrel\\Startup"),
                  QSettings::NativeFormat);
    EXPECT_EQ(key.value("Size"), QVariant(QStringLiteral("1.5")));
  } else {
    QFile conf(dir.filePath("Vantrel/Vantrel.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    const QByteArray text = conf.readAll();
    EXPECT_TRUE(text.contains("[Startup]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Size=1.5")) << text.toStdString();
  }

  app::MainWindow second(platform);
  app::MainWindowTestView(second).Splash()->Timer1_Timer();
  app::MainWindowTestView(second).Splash()->Timer2_Timer();
  second.StartupTimer();
  EXPECT_DOUBLE_EQ(app::MainWindowTestView(second).View().ZoomFactor, 1.5);
  second.close();
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// The work area comes from the screen: pixels and whole twips per pixel.
TEST(QtDesktopWorkArea, ReadsTheScreenInPixelsAndTwipsPerPixel) {
  QtDesktop desktop;
  const WorkAreaPixels area = desktop.ReadWorkArea();
  EXPECT_GT(area.right - area.left, 0);
  EXPECT_GT(area.bottom - area.top, 0);
  const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
  EXPECT_EQ(area.twipsPerPixelY, std::lround(1440 / dpi));
  EXPECT_DOUBLE_EQ(desktop.TwipsPerPixel(), 1440 / dpi);
}

// Where Qt puts a window's device pixels when the program fits it to `area` in
// twips at `tpp` twips per logical pixel: every logical value rounds, the frame
// margins included, as Qt does at a device pixel ratio of `d`.
QRect NativeFrameOfAFittedWindow(const WorkAreaPixels& area, double tpp, double d, QMargins native) {
  const double left = area.left * area.twipsPerPixelX, top = area.top * area.twipsPerPixelY;
  const double right = area.right * area.twipsPerPixelX, bottom = area.bottom * area.twipsPerPixelY;
  const long x0 = std::lround(left / tpp), y0 = std::lround(top / tpp);
  const long x1 = std::lround(right / tpp), y1 = std::lround(bottom / tpp);
  const long ml = std::lround(native.left() / d), mt = std::lround(native.top() / d);
  const long mr = std::lround(native.right() / d), mb = std::lround(native.bottom() / d);
  const long cx = std::lround((x0 + ml) * d), cy = std::lround((y0 + mt) * d);
  const long cw = std::lround((x1 - x0 - ml - mr) * d), ch = std::lround((y1 - y0 - mt - mb) * d);
  return QRect(QPoint(cx - native.left(), cy - native.top()),
               QPoint(cx + cw + native.right() - 1, cy + ch + native.bottom() - 1));
}

TEST(QtDesktopWorkArea, FittedWindowStaysInsideAtFractionalScaleFactors) {
  struct Case {
    const char* what;
    QRect screen, available;  // device pixels
    double d, dpi;            // device pixel ratio, logical DPI
  } cases[] = {
      {"QT_SCALE_FACTOR=1.5, 1000 high", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, 1.5, 96},
      {"QT_FONT_DPI=110 (ratio 110/96)", {0, 0, 1024, 768}, {0, 0, 1024, 768}, 110.0 / 96, 96},
      {"scale 1.5 under a top panel", {0, 0, 1600, 1000}, {0, 31, 1600, 969}, 1.5, 96},
      {"scale 1.25 beside a left panel", {0, 0, 1366, 768}, {47, 0, 1319, 768}, 1.25, 96},
      {"scale 2, odd sizes", {0, 0, 1601, 1001}, {0, 0, 1601, 1001}, 2, 96},
      {"scale 1, logical DPI 110", {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1, 110},
      {"scale 1, logical DPI 105, left panel", {0, 0, 1024, 768}, {50, 0, 974, 768}, 1, 105},
      {"scale 1, 96 DPI", {0, 0, 1600, 1000}, {0, 0, 1600, 1000}, 1, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Qt's logical rectangles: each value divided by the ratio and rounded.
    auto logical = [&](const QRect& r) {
      return QRect(std::lround(r.x() / c.d), std::lround(r.y() / c.d), std::lround(r.width() / c.d),
                   std::lround(r.height() / c.d));
    };
    const WorkAreaPixels area = WorkAreaInside(logical(c.available), logical(c.screen), c.d, c.dpi, c.dpi);
    EXPECT_EQ(area.twipsPerPixelY, std::lround(1440 / c.dpi));
    const double tpp = 1440 / c.dpi;
    for (QMargins frame : {QMargins(1, 20, 1, 1), QMargins(0, 0, 0, 0), QMargins(3, 27, 3, 5)}) {
      const QRect window = NativeFrameOfAFittedWindow(area, tpp, c.d, frame);
      EXPECT_TRUE(c.available.contains(window))
          << "window " << window.x() << "," << window.y() << " " << window.width() << "x" << window.height()
          << " frame top " << frame.top();
      // Never more than a few device pixels short of the area on any side.
      EXPECT_LE(window.left() - c.available.left(), 4);
      EXPECT_LE(window.top() - c.available.top(), 4);
      EXPECT_LE(c.available.right() - window.right(), 5);
      EXPECT_LE(c.available.bottom() - window.bottom(), 5);
    }
    if (c.d == 1 && c.dpi == 96) {
      EXPECT_EQ(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)), c.available);
    }
  }
}

}  // namespace
}  // namespace vantrel::testing
