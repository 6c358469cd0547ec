// The sheet's title and banner line read whole at every zoom: probed on the
// rendered image (at screen and double density) and on the viewer's sheet with
// its comments box over it.
#include <gtest/gtest.h>
#include <QFontMetricsF>
#include <QImage>
#include <QRegion>

#include "PixelProbe.h"
#include "ViewerFixture.h"
#include "core/formats/PatternReader.h"
#include "core/sheet/SheetGeometry.h"
#include "qt/SheetRender.h"

namespace vantrel::testing {
namespace {

// What a probe needs of one picture of the sheet.
struct SheetPicture {
  QImage image;
  double zoom = 1;
  double dpi = 96;  // pixels per inch: twips x dpi / 1440 is a pixel position

  int Px(double twips) const { return static_cast<int>(twips * dpi / 1440); }
  // The cap height in pixels of a bold italic Arial line of `points` points.
  double CapHeight(double points) const {
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setItalic(true);
    font.setPointSizeF(points * dpi / 72);  // as pixels at 72 per inch
    font.setHintingPreference(QFont::PreferNoHinting);
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(2835);  // 72 per inch
    probe.setDotsPerMeterY(2835);
    return QFontMetricsF(font, &probe).capHeight();
  }
};

// The banner line at the foot: its letters under the comments box's width (left
// of the link) are navy ink below the comments text. Their ink must be at least
// as tall as a capital of the line's font, whatever covers the sheet there.
void ExpectBannerWhole(const SheetPicture& p) {
  const double z = p.zoom;
  const TwipsRect box = CommentsBox(z);
  const QRect band(QPoint(p.Px(box.x), p.Px(box.y + 0.75 * box.h)),
                   QPoint(p.Px(4000 * z), p.image.height() - 1));
  const QRect ink = InkBounds(p.image, band, IsNavyInk);
  ASSERT_FALSE(ink.isEmpty()) << "no banner line at all";
  EXPECT_GE(ink.height(), p.CapHeight(6 * 1.2 * z) - 1)
      << "banner ink rows " << ink.top() << ".." << ink.bottom() << " below the comments box ending at row "
      << p.Px(box.y + box.h);
}

// The title at the top: its maroon letters and rule end inside the sheet, clear
// of the right edge, so that the last letter is not cut.
void ExpectTitleInside(const SheetPicture& p) {
  const QRect band(0, 0, p.image.width(), p.Px(200 + 1200 * p.zoom));
  const QRect ink = InkBounds(p.image, band, IsMaroonInk);
  ASSERT_FALSE(ink.isEmpty()) << "no title at all";
  EXPECT_LE(ink.right(), p.image.width() - 3) << "the title runs to the sheet's right edge";
}

PatternDocument LoadExample(const char* name) {
  const QByteArray bytes = ReadAll(Example(name));
  EXPECT_FALSE(bytes.isEmpty()) << name;
  PatternDocument doc;
  LoadPatternBytes(doc, name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  return doc;
}

TEST(SheetLabelPixels, RenderedTitleAndBannerAreWhole) {
  struct Case {
    double zoom, dpi;
  } cases[] = {{0.4, 96}, {0.4, 192}, {0.5, 96}, {0.6, 96}, {0.6, 144}, {0.6, 192}, {1, 96}, {2.4, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " at " << c.dpi << " dpi");
    PatternDocument doc = LoadExample("KVXR-directional.fig");
    ViewState view;
    RenderOptions options;
    options.zoom = c.zoom;
    options.dpi = c.dpi;
    const SheetPicture picture{RenderSheetImage(doc, view, options), c.zoom, c.dpi};
    ASSERT_FALSE(picture.image.isNull());
    ExpectBannerWhole(picture);
    ExpectTitleInside(picture);
  }
}

// The viewer at a screen density: 15 twips a pixel is 96 dpi, 7.5 twice that.
class SheetLabelViewer : public ViewerTest, public ::testing::WithParamInterface<double> {
 protected:
  void SetUp() override {
    p.desktop.twipsPerPixel = GetParam();
    ViewerTest::SetUp();
  }
};

TEST_P(SheetLabelViewer, TitleAndBannerAreWholeUnderTheSheetsLabels) {
  Start(Example("KVXR-directional.fig"));
  for (double zoom : {0.4, 0.6, 1.0}) {
    SCOPED_TRACE(::testing::Message() << "zoom " << zoom);
    // The zoom-out command from just above the zoom redraws at that zoom.
    State().ArrangeView().ZoomFactor = zoom / 0.95;
    Trigger("zmo");
    ASSERT_NEAR(State().View().ZoomFactor, zoom, 1e-9);
    // The surface with its child labels, as the window shows it.
    const SheetPicture picture{Picture1()->grab().toImage(), zoom, 1440 / GetParam()};
    ExpectBannerWhole(picture);
    ExpectTitleInside(picture);
  }
}

// The labels on the sheet cut the surface into parts that are painted one by one:
// wherever no label lies, the surface shows its image, pixel for pixel.
TEST_P(SheetLabelViewer, TheSurfaceShowsItsImageAroundTheLabels) {
  Start(Example("KVXR-directional.fig"));
  const QImage shown = Picture1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage image = Picture1()->Image().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), image.size());
  QRegion labels;
  for (const QWidget* child : Picture1()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible()) labels += child->geometry();
  ASSERT_FALSE(labels.isEmpty());
  int differing = 0, compared = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (labels.contains(QPoint(x, y))) continue;
      ++compared;
      differing += shown.pixel(x, y) != image.pixel(x, y);
    }
  EXPECT_GT(compared, image.width() * image.height() / 2);
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Densities, SheetLabelViewer, ::testing::Values(15.0, 7.5));

}  // namespace
}  // namespace vantrel::testing
