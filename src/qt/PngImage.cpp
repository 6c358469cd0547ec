#include "qt/PngImage.h"

#include <png.h>
#include <QBuffer>
#include <QImageWriter>
#include <csetjmp>

namespace vantrel {
namespace {

// Everything the encoder touches between setjmp and a libpng error is plain data,
// so the long jump skips no destructor.
struct Encoding {
  const QImage* image;
  QByteArray* out;
  char reason[200];
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* e = static_cast<Encoding*>(png_get_io_ptr(png));
  e->out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* e = static_cast<Encoding*>(png_get_error_ptr(png));
  qstrncpy(e->reason, message, sizeof e->reason);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

bool EncodeRgb32(Encoding& e) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e, Fail, IgnoreWarning);
  if (!png) {
    qstrncpy(e.reason, "out of memory", sizeof e.reason);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    if (!info) qstrncpy(e.reason, "out of memory", sizeof e.reason);
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const QImage& image = *e.image;
  png_set_write_fn(png, &e, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                 static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // A pixel of Format_RGB32 is the word 0xffRRGGBB: in memory B, G, R, 0xff on a
  // little-endian machine and 0xff, R, G, B on a big-endian one.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
  png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
  for (int y = 0; y < image.height(); ++y)
    png_write_row(png, const_cast<png_bytep>(reinterpret_cast<const unsigned char*>(image.constScanLine(y))));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Status EncodePng(const QImage& image, QByteArray& out) {
  if (image.isNull()) return Status::Failed(QStringLiteral("no image to write"));
  if (image.hasAlphaChannel()) {
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QImageWriter writer(&buffer, "png");
    if (writer.write(image)) return {};
    return Status::Failed(writer.errorString());
  }
  const QImage rgb =
      image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  Encoding e{&rgb, &out, {}};
  const qsizetype start = out.size();
  if (EncodeRgb32(e)) return {};
  out.truncate(start);
  return Status::Failed(QStringLiteral("cannot encode the PNG image: %1").arg(QString::fromUtf8(e.reason)));
}

}  // namespace vantrel
