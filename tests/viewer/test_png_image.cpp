// The PNG encoder of the drawings: what is decoded again is the image drawn.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include "qt/PngImage.h"

namespace vantrel {
namespace {

// Every pixel different from its neighbours, so that a swapped channel, a shifted
// row or a dropped column shows.
QImage Noise(int width, int height, QImage::Format format) {
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     qRgba((x * 37 + y * 11) & 0xff, (x * 5 + y * 91) & 0xff, (x * 13 ^ y * 7) & 0xff,
                           format == QImage::Format_ARGB32 ? (x * 3 + y) & 0xff : 0xff));
  return image;
}

QImage Decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  return reader.read();
}

TEST(PngImage, DecodesToThePixelsThatWereDrawn) {
  struct Case {
    int width, height;
    QImage::Format format;
  } cases[] = {{1, 1, QImage::Format_RGB32},
               {3, 2, QImage::Format_RGB32},
               {840, 37, QImage::Format_RGB32},
               {5, 7, QImage::Format_RGB888},
               {6, 4, QImage::Format_ARGB32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " format " << c.format);
    QImage image = Noise(c.width, c.height, c.format);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(7559);
    QByteArray bytes;
    const vantrel::Status encoded = EncodePng(image, bytes);
    ASSERT_TRUE(encoded.ok) << encoded.error.toStdString();
    QImage back = Decode(bytes);
    ASSERT_FALSE(back.isNull());
    const QImage::Format compareAs =
        c.format == QImage::Format_ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    EXPECT_EQ(back.convertToFormat(compareAs), image.convertToFormat(compareAs));
    EXPECT_EQ(back.dotsPerMeterX(), 3780);
    EXPECT_EQ(back.dotsPerMeterY(), 7559);
  }
}

TEST(PngImage, AnEmptyImageIsAFailureWithAReason) {
  QByteArray bytes("kept");
  const vantrel::Status encoded = EncodePng(QImage(), bytes);
  EXPECT_FALSE(encoded.ok);
  EXPECT_FALSE(encoded.error.isEmpty());
  EXPECT_EQ(bytes, QByteArray("kept"));
}

}  // namespace
}  // namespace vantrel
