// The screen sheet drawn through the viewer's entry into a real pixmap.
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "PixelProbe.h"
#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "qt/Fonts.h"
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
  const SheetTarget target = SheetTarget::Screen(1, false);
  PrepareRedraw(doc, view, target);
  SheetControls p = DrawScreenSheetPixmap(pixmap, twipsPerPixel, target, doc, view, surface);

  QImage image = pixmap.toImage();
  // The centre cross at (5800, 6300) twips and the outer ring at azimuth 90.
  EXPECT_TRUE(NavyNear(image, 387, 420));
  EXPECT_TRUE(NavyNear(image, 720, 420));
  // Nothing below the banner line: the lower part of the sheet stays white.
  EXPECT_EQ(image.pixelColor(400, 1100), QColor(Qt::white));

  EXPECT_EQ(p.label1, (TwipsRect{400, 13330, 11000, 1120}));
  EXPECT_EQ(p.label1Text.rfind("Comments: Directional protection", 0), 0u);
  EXPECT_DOUBLE_EQ(p.label1FontPt, 12);
  EXPECT_EQ(p.label2Text, " Web: WWW.KESTO.EXAMPLE");
  EXPECT_DOUBLE_EQ(p.label2FontPt, 7.2);
  EXPECT_DOUBLE_EQ(p.label2.h, 660);
  EXPECT_DOUBLE_EQ(p.image1.y, 180);
  EXPECT_DOUBLE_EQ(p.image1.w, 1080);
  EXPECT_DOUBLE_EQ(p.image1.h, 540);

  // The surface keeps what the last step left: red, pen 2, the statistics font.
  EXPECT_EQ(surface.foreColor, colors::Red);
  EXPECT_EQ(surface.drawWidth, 2);
  EXPECT_DOUBLE_EQ(surface.font.sizePt, 12);
  EXPECT_FALSE(surface.font.italic);
  EXPECT_EQ(view.PlotScale, 1);
}

// Fonts asking for Arial are made by the name of its stand-in where it has one: the
// very pixels a font asking for Arial draws, in each style, characters the face
// lacks (taken from fallback faces) included.
TEST(SheetPixmap, ArialsStandInByNameDrawsWhatArialDraws) {
  auto drawn = [](const QString& family, bool bold, bool italic) {
    QImage image(420, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(family);
    font.setPointSizeF(11.5);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    painter.drawText(QPointF(4, 28),
                     QString::fromUtf8("Kestrel Bay 98.7 \u00B0 \u00AE \u0429\u03A9 \u2713\u2605\u2190"));
    return image;
  };
  for (int style = 0; style < 4; ++style) {
    const bool bold = style & 1, italic = style & 2;
    EXPECT_EQ(drawn(DrawnFamily(QStringLiteral("Arial")), bold, italic),
              drawn(QStringLiteral("Arial"), bold, italic))
        << "bold " << bold << " italic " << italic;
  }
}

}  // namespace
}  // namespace vantrel::testing
