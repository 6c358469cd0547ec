// The elevation window: the cut of a file with elevation cuts, drawn as
// `plot FILE:e` draws it, with the figures `info` gives; it follows a new load and
// a rotation, and its items are greyed for a pattern without cuts.
#include <QComboBox>
#include <QTemporaryDir>

#include "CliRunner.h"
#include "ViewerFixture.h"
#include "app/ElevationWindow.h"

namespace vantrel::testing {
namespace {

// An EDX file with elevation slices at azimuths 0 and 90.
QByteArray TwoSlices() {
  QByteArray b = "'Maker 4-bay, H',8.2,1\r\n";
  for (int a = 0; a < 360; a += 5) b += QByteArray::number(a) + (a == 90 ? ", 0.5\r\n" : ", 1\r\n");
  return b +
         "999\r\n2, 5\r\n0\r\n-10, 0.3\r\n-2, 0.8\r\n3, 1\r\n8, 0.4\r\n20, 0.2\r\n"
         "90\r\n-10, 0.2\r\n0, 0.7\r\n5, 1\r\n10, 0.3\r\n20, 0.1\r\n";
}

class ElevationTest : public ViewerTest {
 protected:
  app::ElevationWindow* Window() const { return OwnedWindow<app::ElevationWindow>("elevation"); }
  QString Figures() const { return Window()->findChild<QLabel*>("figures")->text(); }
  QComboBox* Choice() const { return Window()->findChild<QComboBox*>("cutChoice"); }
};

TEST_F(ElevationTest, ShowsTheCutWithTheFiguresInfoGives) {
  Start();
  EXPECT_FALSE(Enabled("Elev"));
  EXPECT_FALSE(Enabled("Pelev"));
  const QString msi = Example("elevation-tilt2.msi");
  LoadThroughDialog(msi);
  ASSERT_TRUE(Enabled("Elev"));
  EXPECT_TRUE(Enabled("Pelev"));
  Trigger("Pelev");
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->windowTitle(), "Elevation: elevation-tilt2.msi");
  EXPECT_TRUE(Choice()->isHidden());  // one cut: nothing to choose

  // Every line of the window's table is a line of `info`'s elevation table.
  const CliResult info = RunVantrel({"info", msi});
  ASSERT_EQ(info.exitCode, 0) << info.err.constData();
  const QStringList lines = Figures().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].contains("1.99°    7.08°    10.00° 21.96 dB     7.98%      0.902 (-0.90 dB)"))
      << lines[2].toStdString();
  for (const QString& line : lines)
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(line + '\n')) << line.toStdString();

  // The plot is the whole plane of that cut, as `plot FILE:e` takes it.
  const auto& traces = Window()->findChild<app::ElevationPlot*>("plot")->Traces();
  ASSERT_EQ(traces.size(), 1u);
  ASSERT_TRUE(traces[0].elevation);
  EXPECT_EQ(traces[0].elevation->label, "VERTICAL");
  EXPECT_EQ(traces[0].fileName, "elevation-tilt2.msi");

  // A pattern without cuts greys the items and closes the window.
  LoadThroughDialog(Example("KVXR-directional.fig"));
  EXPECT_FALSE(Enabled("Elev"));
  EXPECT_FALSE(Enabled("Pelev"));
  EXPECT_FALSE(Window()->isVisible());
}

TEST_F(ElevationTest, SeveralCutsAreChosenAndFollowARotationAndANewLoad) {
  QTemporaryDir dir;
  Start();
  LoadThroughDialog(WriteFile(dir.filePath("slices.pat"), TwoSlices()));
  Trigger("Elev");
  ASSERT_FALSE(Choice()->isHidden());
  ASSERT_EQ(Choice()->count(), 2);
  EXPECT_EQ(Choice()->currentIndex(), 0);  // the cut nearest azimuth 0
  Choice()->setCurrentIndex(1);
  EXPECT_TRUE(Figures().contains("azimuth 90")) << Figures().toStdString();
  EXPECT_TRUE(Figures().contains("-4.00°")) << Figures().toStdString();

  // Turned by 90: the same cut stays chosen, now at azimuth 180.
  p.dialogs.inputAnswers.push_back("90");
  Trigger("Rotate");
  EXPECT_EQ(Choice()->currentIndex(), 1);
  EXPECT_EQ(Choice()->currentText(), "elevation slice at azimuth 90 (azimuth 180°)");
  EXPECT_TRUE(Figures().contains("-4.00°"));

  // A new load shows the new file's main cut.
  LoadThroughDialog(Example("elevation-tilt1.adf"));
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_TRUE(Choice()->isHidden());
  EXPECT_TRUE(Figures().contains("EL H/H")) << Figures().toStdString();
}

}  // namespace
}  // namespace vantrel::testing
