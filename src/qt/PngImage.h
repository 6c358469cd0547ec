#pragma once
// PNG output of the drawings. The sheets are lines, text and flat colours on
// white, so rows go unfiltered through zlib's fastest level: several times faster
// than the adaptive filtering of the general-purpose image writer, and the file
// comes out no larger.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "files/Status.h"

namespace vantrel {

// Appends `image` as an 8-bit RGB PNG (with its resolution) to `out`. Images with
// an alpha channel keep it through Qt's own writer. Fails with the reason.
Status EncodePng(const QImage& image, QByteArray& out);

}  // namespace vantrel
