#pragma once
// Helpers for tests that draw on the recording canvas: a document with known
// values, the ops of one kind, and texts found by content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas/RecordingCanvas.h"
#include "core/draw/SheetDrawing.h"
#include "core/model/PatternDocument.h"

namespace vantrel::testing {

inline PatternDocument SheetDoc(const std::function<double(int)>& horizontal,
                                const std::function<double(int)>& vertical) {
  PatternDocument doc;
  for (int a = 0; a < 360; ++a) {
    doc.HorizontalField[static_cast<std::size_t>(a)] = horizontal(a);
    doc.VerticalField[static_cast<std::size_t>(a)] = vertical(a);
  }
  doc.HeaderFields = {"Kestrel Bay, OR",
                      "KVXR",
                      "4417-A",
                      "98.7",
                      "KFM-4DA",
                      "Guyed",
                      "35",
                      "03/14/2007",
                      "Leg mount",
                      "",
                      "0",
                      "",
                      "",
                      "Remarks",
                      "n",
                      "n",
                      "",
                      "l",
                      " 121",
                      " 0",
                      " 35",
                      " 0"};
  doc.Textaz = 0.0;
  doc.Text3 = false;
  return doc;
}

inline ViewState SheetView(double zoom) {
  ViewState view;
  view.ZoomFactor = zoom;
  FillSineCosineTables(view);
  return view;
}

// The screen sheet at the view's zoom, through the prepare step and the draw.
inline SheetControls DrawScreen(RecordingCanvas& canvas, PatternDocument& doc, ViewState& view) {
  const SheetTarget target = SheetTarget::Screen(view.ZoomFactor, false);
  PrepareRedraw(doc, view, target);
  return DrawSheet(canvas, doc, view, target);
}

// The printed page on US Letter, through the prepare step and the draw.
inline void DrawPaper(RecordingCanvas& canvas, PatternDocument& doc, ViewState& view,
                      const std::string& comments) {
  const SheetTarget target = SheetTarget::Paper(kLetterPrintable, comments);
  PrepareRedraw(doc, view, target);
  DrawSheet(canvas, doc, view, target);
}

inline std::vector<DrawOp> OpsOf(const std::vector<DrawOp>& ops, DrawOp::Kind kind) {
  std::vector<DrawOp> out;
  std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
               [kind](const DrawOp& op) { return op.kind == kind; });
  return out;
}

inline std::ptrdiff_t IndexOfText(const std::vector<DrawOp>& ops, const std::string& text) {
  for (std::size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == DrawOp::Kind::Text && ops[i].text == text) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

inline const DrawOp& TextOp(const std::vector<DrawOp>& ops, const std::string& text) {
  std::ptrdiff_t i = IndexOfText(ops, text);
  if (i < 0) {
    ADD_FAILURE() << "no text \"" << text << "\"";
    static const DrawOp kNone;
    return kNone;
  }
  return ops[static_cast<std::size_t>(i)];
}

// Coordinates reach the canvas in single precision.
constexpr double kSingleTolerance = 4e-3;

inline double Distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace vantrel::testing
