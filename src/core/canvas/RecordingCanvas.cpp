#include "core/canvas/RecordingCanvas.h"

#include "core/model/NumberText.h"

namespace vantrel {

Twips RecordingCanvas::TextWidth(std::string_view utf8) {
  return static_cast<double>(Utf8Length(utf8)) * kWidthPerCharPerPoint * state_.font.sizePt;
}

Twips RecordingCanvas::TextHeight(std::string_view) { return kHeightPerPoint * state_.font.sizePt; }

void RecordingCanvas::Image(const TwipsRect& r, std::string_view imageName) {
  DrawOp op;
  op.kind = DrawOp::Kind::Image;
  op.x = r.x;
  op.y = r.y;
  op.w = r.w;
  op.h = r.h;
  op.text = std::string(imageName);
  ops_.push_back(std::move(op));
}

void RecordingCanvas::FillRectangle(const TwipsRect& r, Color c) {
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.x = r.x;
  op.y = r.y;
  op.w = r.w;
  op.h = r.h;
  op.color = c;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::DrawPoint(Twips x, Twips y, Color c) {
  DrawOp op;
  op.kind = DrawOp::Kind::Point;
  op.x = x;
  op.y = y;
  op.color = c;
  op.width = state_.drawWidth;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::RecordCorners(DrawOp::Kind kind, Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  DrawOp op;
  op.kind = kind;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.color = c;
  op.width = state_.drawWidth;
  ops_.push_back(std::move(op));
}

void RecordingCanvas::DrawLine(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  RecordCorners(DrawOp::Kind::Line, x1, y1, x2, y2, c);
}

void RecordingCanvas::DrawRectangle(Twips x1, Twips y1, Twips x2, Twips y2, Color c) {
  RecordCorners(DrawOp::Kind::Rect, x1, y1, x2, y2, c);
}

void RecordingCanvas::DrawText(Twips x, Twips y, std::string_view utf8) {
  DrawOp op;
  op.kind = DrawOp::Kind::Text;
  op.x = x;
  op.y = y;
  op.text = std::string(utf8);
  op.font = state_.font;
  op.color = state_.foreColor;
  ops_.push_back(std::move(op));
}

}  // namespace vantrel
