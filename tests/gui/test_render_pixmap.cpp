// The screen sheet drawn through the viewer's entry into a real pixmap.
#include <gtest/gtest.h>
#include <QFile>
#include <QPixmap>

#include "PixelProbe.h"
#include "core/formats/PatternReader.h"
#include "core/model/ValuesList.h"
#include "qt/SheetPixmap.h"

namespace vantrel::testing {
namespace {

PatternDocument LoadExample(const char* name) {
  QFile f(QStringLiteral(VANTREL_EXAMPLES "/") + QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bytes = f.readAll();
  PatternDocument doc;
  LoadPatternBytes(doc, name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return doc;
}

TEST(SheetPixmap, DrawsTheSheetAndPlacesTheControls) {
  PatternDocument doc = LoadExample("KVXR-directional.fig");
  ViewState view;
  view.ZoomFactor = 1;
  FillSineCosineTables(view);
  const double twipsPerPixel = 15;
  QPixmap pixmap(840, 1147);
  pixmap.fill(Qt::white);
  CanvasState surface;
  SheetPlacements p = DrawScreenSheetPixmap(pixmap, twipsPerPixel, doc, view, surface);

  QImage image = pixmap.toImage();
  // The centre cross at (5800, 6300) twips and the outer ring at azimuth 90.
  EXPECT_TRUE(NavyNear(image, 387, 420));
  EXPECT_TRUE(NavyNear(image, 720, 420));
  // Nothing below the banner line: the lower part of the sheet stays white.
  EXPECT_EQ(image.pixelColor(400, 1100), QColor(Qt::white));

  EXPECT_EQ(p.label1, QRectF(400, 13330, 11000, 1120));
  EXPECT_TRUE(p.label1Text.startsWith(QStringLiteral("Comments: Directional protection")));
  EXPECT_DOUBLE_EQ(p.label1FontPt, 12);
  EXPECT_EQ(p.label2Text, QStringLiteral(" Web: WWW.KESTO.EXAMPLE"));
  EXPECT_DOUBLE_EQ(p.label2FontPt, 7.2);
  EXPECT_DOUBLE_EQ(p.label2.height(), 660);
  EXPECT_DOUBLE_EQ(p.image1.top(), 180);
  EXPECT_DOUBLE_EQ(p.image1.width(), 1080);
  EXPECT_DOUBLE_EQ(p.image1.height(), 540);

  // The surface keeps what the last step left: red, pen 2, the statistics font.
  EXPECT_EQ(surface.foreColor, colors::Red);
  EXPECT_EQ(surface.drawWidth, 2);
  EXPECT_DOUBLE_EQ(surface.font.sizePt, 12);
  EXPECT_FALSE(surface.font.italic);
  EXPECT_EQ(view.PlotScale, 1);
}

}  // namespace
}  // namespace vantrel::testing
