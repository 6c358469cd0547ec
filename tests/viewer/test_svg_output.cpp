// The SVG output's Qt side: its texts are measured as the PNG's canvas measures
// them, and the program's pictures are painted from their drawings.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "core/canvas/BrandPictures.h"
#include "qt/BrandImages.h"
#include "qt/QPainterCanvas.h"
#include "qt/VectorOutput.h"

namespace vantrel {
namespace {

// The drawing code places everything after a text by the text's width and height:
// the SVG's measurer answers the very numbers a canvas on a PNG of that dpi answers.
TEST(SvgTextMetrics, AreThePngCanvasMetrics) {
  const FontSpec bold;
  FontSpec plainLarge;
  plainLarge.sizePt = 14;
  plainLarge.bold = false;
  FontSpec italicUnderlined = bold;
  italicUnderlined.italic = true;
  italicUnderlined.underline = true;
  FontSpec otherFace = plainLarge;
  otherFace.face = "Courier New";
  for (double dpi : {96.0, 150.0, 300.0}) {
    SCOPED_TRACE(dpi);
    QImage image(10, 10, QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    CanvasUnits units;
    units.deviceUnitsPerTwip = dpi / 1440;
    QPainterCanvas canvas(painter, units);
    ImageTextMeasurer measurer(dpi);
    for (const FontSpec& font : {bold, plainLarge, italicUnderlined, otherFace}) {
      canvas.State().font = font;
      for (const char* text : {"Figure No: 4417-A", "180\xC2\xB0", "W", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(measurer.Width(font, text), canvas.TextWidth(text));
        EXPECT_EQ(measurer.Height(font), canvas.TextHeight(text));
      }
      EXPECT_GT(measurer.Ascent(font), 0);
      EXPECT_LT(measurer.Ascent(font), measurer.Height(font));
    }
  }
}

// Pictures are drawn, not loaded: every one paints its colours into a pixmap.
TEST(BrandPixmaps, ShowTheirDrawings) {
  auto count = [](const QPixmap& pixmap, QColor color) {
    const QImage image = pixmap.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == color;
    return n;
  };
  const QPixmap logo = LogoPixmap(QSize(200, 100));
  EXPECT_GT(count(logo, QColor(0, 0, 128)), 500) << "the mast and the bar";
  EXPECT_GT(count(logo, QColor(128, 0, 0)), 500) << "the waves and the name";
  EXPECT_GT(count(PicturePixmap(AssociationPicture(), QSize(161, 265), Qt::white), QColor(0x80, 0, 0)), 100);
  EXPECT_GT(count(PicturePixmap(ProgramIconPicture(), QSize(64, 64)), QColor(255, 0, 0)), 50);
  const QIcon open = PictureIcon(*ToolbarIconPicture("open"), {16, 32});
  EXPECT_EQ(open.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

// An icon draws its sizes only when asked, yet gives what an icon holding every
// size drawn beforehand gives: the same pixmaps at every size, screen density,
// mode and state, the same sizes offered and the same actual sizes.
TEST(BrandPixmaps, IconsDrawnWhenAskedMatchIconsDrawnBeforehand) {
  const Picture& picture = *ToolbarIconPicture("print");
  const std::initializer_list<int> sizes{16, 24, 48};
  QIcon full;
  for (int size : sizes) full.addPixmap(PicturePixmap(picture, QSize(size, size)));
  const QIcon drawnWhenAsked = PictureIcon(picture, sizes);
  const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
  for (QIcon::Mode mode : modes)
    for (QIcon::State state : {QIcon::Off, QIcon::On}) {
      EXPECT_EQ(drawnWhenAsked.availableSizes(mode, state), full.availableSizes(mode, state));
      for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(30, 12),
                               QSize(48, 48), QSize(64, 64), QSize(100, 40)}) {
        SCOPED_TRACE(testing::Message()
                     << size.width() << "x" << size.height() << " mode " << mode << " state " << state);
        EXPECT_EQ(drawnWhenAsked.actualSize(size, mode, state), full.actualSize(size, mode, state));
        for (qreal dpr : {1.0, 1.5, 2.0}) {
          const QPixmap a = drawnWhenAsked.pixmap(size, dpr, mode, state);
          const QPixmap b = full.pixmap(size, dpr, mode, state);
          EXPECT_EQ(a.size(), b.size()) << dpr;
          EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << dpr;
          EXPECT_TRUE(a.toImage() == b.toImage()) << dpr;
        }
      }
    }
}

// The installed scalable icon is the packaged SVG file; the PNG sizes beside it are
// drawn from the program's icon picture. Drawn by an SVG reader, the file shows the
// picture the program draws.
TEST(BrandPixmaps, ProgramIconIsThePackagedSvg) {
  const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
  if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (int size : {32, 256}) {
    SCOPED_TRACE(size);
    const QString png = dir.filePath(QStringLiteral("icon.png"));
    QProcess convert;
    convert.start(rsvg, {"-w", QString::number(size), "-h", QString::number(size), "-o", png,
                         QStringLiteral(VANTREL_EXAMPLES "/../packaging/vantrel.svg")});
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().constData();
    const QImage file = QImage(png).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = PicturePixmap(ProgramIconPicture(), QSize(size, size)).toImage();
    ASSERT_EQ(file.size(), drawn.size());
    int differing = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QColor a = file.pixelColor(x, y), b = drawn.pixelColor(x, y);
        differing += std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                               std::abs(a.blue() - b.blue()), std::abs(a.alpha() - b.alpha())}) > 96;
      }
    // Edges smoothed apart weigh more in a small icon; a missing stroke is far more.
    EXPECT_LT(differing, size * size / (size < 64 ? 40 : 100)) << differing << " pixels differ";
  }
}

}  // namespace
}  // namespace vantrel
