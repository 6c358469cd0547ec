/*
 * Builds outlines as move, line, cubic and close segments, from SVG path data or from the
 * measurements of a circle or rectangle. ParsePathData takes commands and numbers from a
 * PathReader and carries the current point, the subpath's start and the last command from one step
 * to the next. Arcs from all the builders pass through AddArc, which turns them into cubics, so
 * code that paints a path needs no arc case. PathBounds works on a finished path, whichever
 * builder made it.
 */
#include "core/canvas/Picture.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace vantrel {
namespace {

// A cursor over path text that it does not own, so the text must outlive the reader. Its tests and
// readers first step over blanks and commas; a failed Number or Flag moves no further than that.
class PathReader {
 public:
  explicit PathReader(std::string_view d) : d_(d) {}

  void SkipSeparators() {
    while (at_ < d_.size() && (std::isspace(static_cast<unsigned char>(d_[at_])) || d_[at_] == ',')) ++at_;
  }
  bool AtEnd() {
    SkipSeparators();
    return at_ >= d_.size();
  }
  bool AtCommand() {
    SkipSeparators();
    // An exponent's letter is not taken for a command.
    return at_ < d_.size() && std::isalpha(static_cast<unsigned char>(d_[at_])) && d_[at_] != 'e' &&
           d_[at_] != 'E';
  }
  // Reads without a bounds check or skipping, so it may be called only right after AtCommand
  // returned true.
  char Command() { return d_[at_++]; }
  // A number as path data writes them: "-.4-1.5" is two numbers.
  bool Number(double& out) {
    SkipSeparators();
    std::size_t end = at_;
    if (end < d_.size() && (d_[end] == '-' || d_[end] == '+')) ++end;
    bool dot = false, digits = false;
    while (end < d_.size()) {
      const char c = d_[end];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits = true;
      } else if (c == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++end;
    }
    // The exponent is taken only when a digit follows it; in "3e" the number is 3 and the letter
    // stays unread.
    if (digits && end < d_.size() && (d_[end] == 'e' || d_[end] == 'E')) {
      std::size_t exp = end + 1;
      if (exp < d_.size() && (d_[exp] == '-' || d_[exp] == '+')) ++exp;
      if (exp < d_.size() && std::isdigit(static_cast<unsigned char>(d_[exp]))) {
        end = exp;
        while (end < d_.size() && std::isdigit(static_cast<unsigned char>(d_[end]))) ++end;
      }
    }
    if (!digits) return false;
    std::size_t from = at_;
    // std::from_chars does not accept a leading plus.
    if (d_[from] == '+') ++from;
    const auto [ptr, ec] = std::from_chars(d_.data() + from, d_.data() + end, out);
    // A value outside a double's range fails here as well, with the cursor still before the
    // number.
    if (ec != std::errc() || ptr != d_.data() + end) return false;
    at_ = end;
    return true;
  }
  // An arc flag: one digit, which may stand right against the next number.
  bool Flag(bool& out) {
    SkipSeparators();
    // Reading a flag as a number would go wrong on packed data: in "01.5" the flag is 0 and the
    // next token starts at the 1.
    if (at_ >= d_.size() || (d_[at_] != '0' && d_[at_] != '1')) return false;
    out = d_[at_++] == '1';
    return true;
  }

 private:
  std::string_view d_;
  std::size_t at_ = 0;
};

PathSegment Cubic(double x1, double y1, double x2, double y2, double x, double y) {
  return {PathSegment::Kind::Cubic, x1, y1, x2, y2, x, y};
}

// The elliptical arc from (x0, y0) to (x, y) as cubic pieces of at most a quarter turn.
void AddArc(std::vector<PathSegment>& path, double x0, double y0, double rx, double ry, double rotationDeg,
            bool large, bool sweep, double x, double y) {
  // With equal ends the ellipse is not determined, and SVG leaves such an arc out.
  if (x0 == x && y0 == y) return;
  rx = std::abs(rx);
  ry = std::abs(ry);
  if (rx == 0 || ry == 0) {
    path.push_back({PathSegment::Kind::Line, 0, 0, 0, 0, x, y});
    return;
  }
  const double phi = rotationDeg * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  // The ends are taken about their midpoint and turned by -phi, which lays the ellipse's axes
  // along x and y. This is SVG's conversion from end points to a centre.
  const double hx = (x0 - x) / 2, hy = (y0 - y) / 2;
  const double x1p = cosPhi * hx + sinPhi * hy, y1p = -sinPhi * hx + cosPhi * hy;
  // Radii too small for the two ends grow until they just reach.
  const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
  // Ends 10 apart with both radii 3 give lambda 25/9, and the radii grow to 5, half the distance.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  // After the radii have grown, num should be zero but may round to just below it; the max keeps
  // the square root from giving NaN.
  double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Two ellipses of this size pass through both ends, with centres on opposite sides of the chord;
  // the two flags together choose one.
  if (large == sweep) k = -k;
  const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
  const double cx = cosPhi * cxp - sinPhi * cyp + (x0 + x) / 2;
  const double cy = sinPhi * cxp + cosPhi * cyp + (y0 + y) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double start = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  // atan2 gives the shorter way round, so a full turn is added or taken off when that way runs
  // against the sweep flag.
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  // The small allowance stops rounding from adding a piece: a half turn that comes out a hair
  // above pi still makes two.
  const int pieces =
      std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
  const double step = delta / pieces;
  // The handle length for a cubic that follows an arc, about 0.5523 for a quarter turn. It takes
  // the sign of step, so the handles point along the direction of travel.
  const double t = 4.0 / 3 * std::tan(step / 4);
  auto point = [&](double a, double& px, double& py) {
    px = cx + rx * std::cos(a) * cosPhi - ry * std::sin(a) * sinPhi;
    py = cy + rx * std::cos(a) * sinPhi + ry * std::sin(a) * cosPhi;
  };
  auto tangent = [&](double a, double& tx, double& ty) {
    tx = -rx * std::sin(a) * cosPhi - ry * std::cos(a) * sinPhi;
    ty = -rx * std::sin(a) * sinPhi + ry * std::cos(a) * cosPhi;
  };
  for (int i = 0; i < pieces; ++i) {
    const double a0 = start + step * i, a1 = a0 + step;
    double px0, py0, px1, py1, tx0, ty0, tx1, ty1;
    point(a0, px0, py0);
    point(a1, px1, py1);
    tangent(a0, tx0, ty0);
    tangent(a1, tx1, ty1);
    // The last piece ends exactly on the given point, not on a computed one, so the next segment
    // joins without a rounding gap.
    if (i + 1 == pieces) {
      px1 = x;
      py1 = y;
    }
    path.push_back(Cubic(px0 + t * tx0, py0 + t * ty0, px1 - t * tx1, py1 - t * ty1, px1, py1));
  }
}

}  // namespace

std::vector<PathSegment> ParsePathData(std::string_view d, double dx, double dy) {
  std::vector<PathSegment> path;
  PathReader in(d);
  double x = 0, y = 0, startX = 0, startY = 0;
  char command = 0;
  while (!in.AtEnd()) {
    // Numbers with no letter before them repeat the last command, which is how "L1 2 3 4" makes
    // two lines. Before the first command or after a close there is nothing to repeat.
    if (in.AtCommand()) {
      command = in.Command();
    } else if (command == 0 || command == 'Z' || command == 'z') {
      break;
    }
    const bool relative = std::islower(static_cast<unsigned char>(command));
    // Relative coordinates count from the point where the command starts. H and V use just one of
    // the two offsets, and the other coordinate stays as it was.
    const double ox = relative ? x : 0, oy = relative ? y : 0;
    double a[7];
    auto numbers = [&](int n) {
      for (int i = 0; i < n; ++i)
        if (!in.Number(a[i])) return false;
      return true;
    };
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M':
        if (!numbers(2)) return path;
        x = ox + a[0];
        y = oy + a[1];
        startX = x;
        startY = y;
        path.push_back({PathSegment::Kind::Move, 0, 0, 0, 0, x, y});
        command = relative ? 'l' : 'L';  // further pairs are lines
        break;
      case 'L':
        if (!numbers(2)) return path;
        x = ox + a[0];
        y = oy + a[1];
        path.push_back({PathSegment::Kind::Line, 0, 0, 0, 0, x, y});
        break;
      case 'H':
        if (!numbers(1)) return path;
        x = ox + a[0];
        path.push_back({PathSegment::Kind::Line, 0, 0, 0, 0, x, y});
        break;
      case 'V':
        if (!numbers(1)) return path;
        y = oy + a[0];
        path.push_back({PathSegment::Kind::Line, 0, 0, 0, 0, x, y});
        break;
      case 'C':
        if (!numbers(6)) return path;
        // All three points are relative to the segment's start, so x and y may change only after
        // this.
        path.push_back(Cubic(ox + a[0], oy + a[1], ox + a[2], oy + a[3], ox + a[4], oy + a[5]));
        x = ox + a[4];
        y = oy + a[5];
        break;
      case 'A': {
        bool large = false, sweep = false;
        if (!numbers(3) || !in.Flag(large) || !in.Flag(sweep) || !in.Number(a[3]) || !in.Number(a[4]))
          return path;
        AddArc(path, x, y, a[0], a[1], a[2], large, sweep, ox + a[3], oy + a[4]);
        x = ox + a[3];
        y = oy + a[4];
        break;
      }
      case 'Z':
        path.push_back({PathSegment::Kind::Close});
        // Closing returns the current point to the subpath's start, from which a relative command
        // after it is measured.
        x = startX;
        y = startY;
        break;
      default: return path;
    }
  }
  if (dx != 0 || dy != 0) {
    for (PathSegment& s : path) {
      s.x1 += dx, s.y1 += dy, s.x2 += dx, s.y2 += dy, s.x += dx, s.y += dy;
    }
  }
  return path;
}

std::vector<PathSegment> CirclePath(double cx, double cy, double r) {
  // Two half turns are needed because one arc back to its own start would draw nothing. Each half
  // becomes two cubics, so a circle has four.
  std::vector<PathSegment> path{{PathSegment::Kind::Move, 0, 0, 0, 0, cx + r, cy}};
  AddArc(path, cx + r, cy, r, r, 0, false, true, cx - r, cy);
  AddArc(path, cx - r, cy, r, r, 0, false, true, cx + r, cy);
  path.push_back({PathSegment::Kind::Close});
  return path;
}

std::vector<PathSegment> RectPath(double x, double y, double w, double h, double radius) {
  // Opposite corners may at most meet: a 100 by 20 box with radius 30 gets 10.
  const double r = std::min({radius, w / 2, h / 2});
  std::vector<PathSegment> path{{PathSegment::Kind::Move, 0, 0, 0, 0, x + r, y}};
  auto line = [&](double px, double py) { path.push_back({PathSegment::Kind::Line, 0, 0, 0, 0, px, py}); };
  auto corner = [&](double fx, double fy, double tx, double ty) {
    // Square corners add no segment; the lines already meet there.
    if (r > 0) AddArc(path, fx, fy, r, r, 0, false, true, tx, ty);
  };
  line(x + w - r, y);
  corner(x + w - r, y, x + w, y + r);
  line(x + w, y + h - r);
  corner(x + w, y + h - r, x + w - r, y + h);
  line(x + r, y + h);
  corner(x + r, y + h, x, y + h - r);
  line(x, y + r);
  corner(x, y + r, x + r, y);
  path.push_back({PathSegment::Kind::Close});
  return path;
}

TwipsRect PathBounds(const std::vector<PathSegment>& path) {
  // Without this flag the box would start from (0, 0) and reach to the origin; an empty path gives
  // an all-zero box.
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  auto take = [&](double px, double py) {
    if (!any) {
      left = right = px;
      top = bottom = py;
      any = true;
      return;
    }
    left = std::min(left, px);
    right = std::max(right, px);
    top = std::min(top, py);
    bottom = std::max(bottom, py);
  };
  for (const PathSegment& s : path) {
    // A close carries no point of its own, and its unused coordinates would pull the box out of
    // place.
    if (s.kind == PathSegment::Kind::Close) continue;
    if (s.kind == PathSegment::Kind::Cubic) {
      // A cubic stays within the hull of its ends and control points, so the box covers the curve
      // but may be larger than it.
      take(s.x1, s.y1);
      take(s.x2, s.y2);
    }
    take(s.x, s.y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace vantrel
