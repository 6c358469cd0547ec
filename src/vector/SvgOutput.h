#pragma once
// SVG pictures written with QtCore only: texts are measured from the face's own
// metrics, and only what its table lacks goes to the measurer the caller gives.
#include <QIODevice>
#include <QString>
#include <functional>

#include "core/canvas/SvgCanvas.h"
#include "files/Status.h"

namespace vantrel {

// `text` with its control characters (C0, DEL and C1) turned into blanks: file names
// and titles bound for SVG, PDF metadata or an HTML page, where such characters make
// the file invalid or show as nothing.
QString PrintableText(const QString& text);

// The SVG picture of `page` that `draw` draws on an SVG canvas, into `out`. Texts
// the face's table cannot measure (another face, a size out of its range, a
// character it lacks) are measured by `other`. Our name is its description.
Status WriteSvg(QIODevice& out, SvgPage page, TextMeasurer& other, const std::function<void(Canvas&)>& draw);

}  // namespace vantrel
