#pragma once
// Drawing recordings as JSON lines, without Qt: the one-object-a-line form that
// `vantrel render ... -o x.jsonl` writes (keys in alphabetical order, whole numbers
// without a decimal point, an overflowed coordinate as null), read back into
// DrawOps, and two recordings compared operation by operation.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/canvas/RecordingCanvas.h"

namespace vantrel::testing {

// ---- writing -------------------------------------------------------------

inline std::string JsonNumber(double d) {
  if (!std::isfinite(d)) return "null";
  char buf[64];
  const double a = std::fabs(d);
  auto format =
      (a == 0 || (a >= 1e-4 && a < 1e15)) ? std::chars_format::fixed : std::chars_format::scientific;
  auto r = std::to_chars(buf, buf + sizeof buf, d, format);
  return std::string(buf, r.ptr);
}

inline std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char u[8];
          std::snprintf(u, sizeof u, "\\u%04x", c);
          out += u;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

inline std::string JsonColor(Color c) {
  return "[" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "]";
}

inline std::string DrawOpJsonLine(const DrawOp& op) {
  auto n = JsonNumber;
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  switch (op.kind) {
    case DrawOp::Kind::Point:
      return "{\"color\":" + JsonColor(op.color) + ",\"op\":\"point\",\"width\":" + std::to_string(op.width) +
             ",\"x\":" + n(op.x) + ",\"y\":" + n(op.y) + "}";
    case DrawOp::Kind::Line:
    case DrawOp::Kind::Rect:
      return "{\"color\":" + JsonColor(op.color) + ",\"op\":\"" +
             (op.kind == DrawOp::Kind::Line ? "line" : "rect") + "\",\"width\":" + std::to_string(op.width) +
             ",\"x1\":" + n(op.x) + ",\"x2\":" + n(op.x2) + ",\"y1\":" + n(op.y) + ",\"y2\":" + n(op.y2) +
             "}";
    case DrawOp::Kind::Text:
      return "{\"bold\":" + b(op.font.bold) + ",\"color\":" + JsonColor(op.color) +
             ",\"font\":" + JsonString(op.font.face) + ",\"italic\":" + b(op.font.italic) +
             ",\"op\":\"text\",\"size\":" + n(op.font.sizePt) + ",\"text\":" + JsonString(op.text) +
             ",\"underline\":" + b(op.font.underline) + ",\"x\":" + n(op.x) + ",\"y\":" + n(op.y) + "}";
    case DrawOp::Kind::Image:
      return "{\"h\":" + n(op.h) + ",\"op\":\"image\",\"w\":" + n(op.w) + ",\"x\":" + n(op.x) +
             ",\"y\":" + n(op.y) + "}";
    case DrawOp::Kind::Fill:
      return "{\"color\":" + JsonColor(op.color) + ",\"h\":" + n(op.h) + ",\"op\":\"fill\",\"w\":" + n(op.w) +
             ",\"x\":" + n(op.x) + ",\"y\":" + n(op.y) + "}";
  }
  return {};
}

inline std::string DrawOpsJsonLines(const std::vector<DrawOp>& ops) {
  std::string out;
  for (const DrawOp& op : ops) out += DrawOpJsonLine(op) + "\n";
  return out;
}

// ---- reading -------------------------------------------------------------

// The values one line holds: numbers (null read as infinity), texts, flags and
// the colour triple.
using JsonValue = std::variant<double, std::string, bool, std::vector<double>>;

class JsonLineReader {
 public:
  explicit JsonLineReader(std::string_view s) : s_(s) {}

  // The line's flat object, or nothing with `error` saying where it went wrong.
  std::optional<std::map<std::string, JsonValue>> Object(std::string& error) {
    std::map<std::string, JsonValue> out;
    if (!Eat('{')) return Fail(error, "'{'");
    if (Eat('}')) return out;
    do {
      std::string key;
      if (!String(key)) return Fail(error, "a key");
      if (!Eat(':')) return Fail(error, "':'");
      JsonValue v;
      if (!Value(v)) return Fail(error, "a value");
      out[key] = std::move(v);
    } while (Eat(','));
    if (!Eat('}')) return Fail(error, "'}'");
    if (i_ != s_.size()) return Fail(error, "the end of the line");
    return out;
  }

 private:
  std::nullopt_t Fail(std::string& error, const char* expected) {
    error = std::string("expected ") + expected + " at column " + std::to_string(i_ + 1);
    return std::nullopt;
  }
  bool Eat(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool Literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool Number(double& d) {
    if (Literal("null")) {
      d = HUGE_VAL;
      return true;
    }
    auto r = std::from_chars(s_.data() + i_, s_.data() + s_.size(), d);
    if (r.ec != std::errc()) return false;
    i_ = static_cast<std::size_t>(r.ptr - s_.data());
    return true;
  }
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= s_.size()) return false;
      char e = s_[i_++];
      switch (e) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {  // only control characters are written this way
          unsigned code = 0;
          auto r = std::from_chars(s_.data() + i_, s_.data() + std::min(i_ + 4, s_.size()), code, 16);
          if (r.ec != std::errc() || code >= 0x80) return false;
          out += static_cast<char>(code);
          i_ += 4;
          break;
        }
        default: out += e;
      }
    }
    return Eat('"');
  }
  bool Value(JsonValue& v) {
    if (i_ >= s_.size()) return false;
    if (s_[i_] == '"') {
      std::string s;
      if (!String(s)) return false;
      v = std::move(s);
      return true;
    }
    if (Literal("true")) {
      v = true;
      return true;
    }
    if (Literal("false")) {
      v = false;
      return true;
    }
    if (Eat('[')) {
      std::vector<double> list;
      double d = 0;
      if (!Eat(']')) {
        do {
          if (!Number(d)) return false;
          list.push_back(d);
        } while (Eat(','));
        if (!Eat(']')) return false;
      }
      v = std::move(list);
      return true;
    }
    double d = 0;
    if (!Number(d)) return false;
    v = d;
    return true;
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

// One line back into the operation it records; nothing, with `error` set, when the
// line is not a recorded operation.
inline std::optional<DrawOp> ParseDrawOpLine(std::string_view line, std::string& error) {
  auto object = JsonLineReader(line).Object(error);
  if (!object) return std::nullopt;
  const auto& o = *object;
  bool ok = true;
  auto num = [&](const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !std::holds_alternative<double>(it->second)) {
      ok = false;
      error += std::string(error.empty() ? "" : ", ") + "no number \"" + key + "\"";
      return 0.0;
    }
    return std::get<double>(it->second);
  };
  auto str = [&](const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !std::holds_alternative<std::string>(it->second)) {
      ok = false;
      error += std::string(error.empty() ? "" : ", ") + "no text \"" + key + "\"";
      return std::string();
    }
    return std::get<std::string>(it->second);
  };
  auto flag = [&](const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !std::holds_alternative<bool>(it->second)) {
      ok = false;
      error += std::string(error.empty() ? "" : ", ") + "no flag \"" + key + "\"";
      return false;
    }
    return std::get<bool>(it->second);
  };
  auto color = [&]() {
    auto it = o.find("color");
    if (it == o.end() || !std::holds_alternative<std::vector<double>>(it->second) ||
        std::get<std::vector<double>>(it->second).size() != 3) {
      ok = false;
      error += std::string(error.empty() ? "" : ", ") + "no colour";
      return Color{};
    }
    const auto& c = std::get<std::vector<double>>(it->second);
    return Color{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                 static_cast<std::uint8_t>(c[2])};
  };

  DrawOp op;
  const std::string kind = str("op");
  if (kind == "point") {
    op.kind = DrawOp::Kind::Point;
    op.x = num("x"), op.y = num("y"), op.color = color();
    op.width = static_cast<DevicePixels>(num("width"));
  } else if (kind == "line" || kind == "rect") {
    op.kind = kind == "line" ? DrawOp::Kind::Line : DrawOp::Kind::Rect;
    op.x = num("x1"), op.y = num("y1"), op.x2 = num("x2"), op.y2 = num("y2");
    op.color = color();
    op.width = static_cast<DevicePixels>(num("width"));
  } else if (kind == "text") {
    op.kind = DrawOp::Kind::Text;
    op.x = num("x"), op.y = num("y"), op.text = str("text"), op.color = color();
    op.font = FontSpec{str("font"), num("size"), flag("bold"), flag("italic"), flag("underline")};
  } else if (kind == "image") {
    op.kind = DrawOp::Kind::Image;
    op.x = num("x"), op.y = num("y"), op.w = num("w"), op.h = num("h");
  } else if (kind == "fill") {
    op.kind = DrawOp::Kind::Fill;
    op.x = num("x"), op.y = num("y"), op.w = num("w"), op.h = num("h"), op.color = color();
  } else {
    error += std::string(error.empty() ? "" : ", ") + "unknown op \"" + kind + "\"";
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return op;
}

// ---- comparing -----------------------------------------------------------

inline const char* KindName(DrawOp::Kind k) {
  switch (k) {
    case DrawOp::Kind::Point: return "point";
    case DrawOp::Kind::Line: return "line";
    case DrawOp::Kind::Rect: return "rect";
    case DrawOp::Kind::Text: return "text";
    case DrawOp::Kind::Image: return "image";
    case DrawOp::Kind::Fill: return "fill";
  }
  return "?";
}

// Where operation i sits, for a reader of a failure: its kind and how far it
// follows the last text before it ("line 12 after text \"0.20\"").
inline std::string WhereInRecording(const std::vector<DrawOp>& ops, std::size_t i) {
  std::ostringstream s;
  s << "operation " << i + 1 << " (" << KindName(ops[i].kind);
  if (ops[i].kind == DrawOp::Kind::Text) return s.str() + " " + JsonString(ops[i].text) + ")";
  for (std::size_t j = i; j-- > 0;) {
    if (ops[j].kind == DrawOp::Kind::Text) {
      s << ", " << i - j << " after text \"" << ops[j].text << "\"";
      break;
    }
    if (j == 0) s << ", " << i << " after the start";
  }
  s << ")";
  return s.str();
}

// How `drawn` differs from `recorded` field by field; empty when it does not.
inline std::string DrawOpDifference(const DrawOp& recorded, const DrawOp& drawn) {
  std::ostringstream s;
  auto field = [&](const char* name, auto want, auto got) {
    s << (s.tellp() > 0 ? "; " : "") << name << " is " << got << ", recorded " << want;
  };
  auto number = [&](const char* name, double want, double got) {
    // Exactly: the drawing is the same arithmetic every time, and a change far
    // below a twip still says the code draws differently.
    if (got != want) field(name, JsonNumber(want), JsonNumber(got));
  };
  if (recorded.kind != drawn.kind) {
    field("the kind", KindName(recorded.kind), KindName(drawn.kind));
    return s.str();
  }
  const bool corners = drawn.kind == DrawOp::Kind::Line || drawn.kind == DrawOp::Kind::Rect;
  const bool box = drawn.kind == DrawOp::Kind::Image || drawn.kind == DrawOp::Kind::Fill;
  number(corners ? "x1" : "x", recorded.x, drawn.x);
  number(corners ? "y1" : "y", recorded.y, drawn.y);
  if (corners) number("x2", recorded.x2, drawn.x2), number("y2", recorded.y2, drawn.y2);
  if (box) number("w", recorded.w, drawn.w), number("h", recorded.h, drawn.h);
  if (drawn.kind != DrawOp::Kind::Image && !(recorded.color == drawn.color))
    field("the colour", JsonColor(recorded.color), JsonColor(drawn.color));
  if ((drawn.kind == DrawOp::Kind::Point || corners) && recorded.width != drawn.width)
    field("the pen width", recorded.width, drawn.width);
  if (drawn.kind == DrawOp::Kind::Text) {
    if (recorded.text != drawn.text) field("the text", JsonString(recorded.text), JsonString(drawn.text));
    if (recorded.font.face != drawn.font.face) field("the font", recorded.font.face, drawn.font.face);
    number("the size", recorded.font.sizePt, drawn.font.sizePt);
    if (recorded.font.bold != drawn.font.bold) field("bold", recorded.font.bold, drawn.font.bold);
    if (recorded.font.italic != drawn.font.italic) field("italic", recorded.font.italic, drawn.font.italic);
    if (recorded.font.underline != drawn.font.underline)
      field("underline", recorded.font.underline, drawn.font.underline);
  }
  return s.str();
}

// Every difference between a recording and a new drawing, one message each, the
// first `limit` of them; a drawing longer or shorter than the recording says so.
inline std::vector<std::string> CompareRecordings(const std::vector<DrawOp>& recorded,
                                                  const std::vector<DrawOp>& drawn, std::size_t limit = 5) {
  std::vector<std::string> out;
  const std::size_t common = std::min(recorded.size(), drawn.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < common; ++i) {
    std::string d = DrawOpDifference(recorded[i], drawn[i]);
    if (d.empty()) continue;
    if (++differing <= limit)
      out.push_back(WhereInRecording(recorded, i) + ": " + d + "\n    recorded " +
                    DrawOpJsonLine(recorded[i]) + "\n    drawn    " + DrawOpJsonLine(drawn[i]));
  }
  if (differing > limit)
    out.push_back("... and " + std::to_string(differing - limit) + " more operations differ");
  if (recorded.size() != drawn.size())
    out.push_back("drew " + std::to_string(drawn.size()) + " operations, the recording has " +
                  std::to_string(recorded.size()) +
                  (drawn.size() > common ? "; the first extra one: " + DrawOpJsonLine(drawn[common])
                                         : "; the first missing one: " + DrawOpJsonLine(recorded[common])));
  return out;
}

}  // namespace vantrel::testing
