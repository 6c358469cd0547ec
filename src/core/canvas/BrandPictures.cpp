/*
 * Builds vector pictures (logo, association picture, program icon, toolbar icons) in code, as
 * lists of filled paths, stroked paths and text. Small helpers turn path strings and shapes into
 * picture items, and one builder per picture arranges those items from back to front. The
 * functions at the end keep the results in function-local statics, so a picture is built at the
 * first request for it and later calls hand out the same object. The lookups by name return a
 * pointer to such an object, or null for a name they don't hold.
 */
#include "core/canvas/BrandPictures.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/model/Branding.h"

namespace vantrel {
namespace {

// Splits 0xRRGGBB into its bytes: 0xdfe7f5 gives 0xdf, 0xe7, 0xf5. The cast of the top part drops
// anything above 24 bits.
constexpr Color Hex(unsigned rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>((rgb >> 8) & 0xff),
          static_cast<std::uint8_t>(rgb & 0xff)};
}

// The builders fill this by position, as in {navy, 2.5}, so the order of the fields matters; to
// give dashes, the cap and join before them must be written out too.
struct Stroke {
  Color color;
  double width = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  std::vector<double> dashes = {};
};

PictureItem Filled(std::vector<PathSegment> path, Color fill) {
  PictureItem item;
  item.path = std::move(path);
  item.fill = fill;
  return item;
}

// With a fill, one item carries both the area and its outline; without one, the inside stays open
// and what lies behind shows through.
PictureItem Stroked(std::vector<PathSegment> path, const Stroke& s,
                    std::optional<Color> fill = std::nullopt) {
  PictureItem item;
  item.path = std::move(path);
  item.fill = fill;
  item.stroke = s.color;
  item.strokeWidth = s.width;
  item.cap = s.cap;
  item.join = s.join;
  item.dashes = s.dashes;
  return item;
}

// Text takes its colour from the fill, not from a stroke.
PictureItem Text(double x, double y, std::string text, double size, Color color, bool italic) {
  PictureItem item;
  item.text = std::move(text);
  item.x = x;
  item.y = y;
  item.fontFace = "Arial";
  item.fontSize = size;
  item.bold = true;
  item.italic = italic;
  item.fill = color;
  return item;
}

std::vector<PathSegment> Line(double x1, double y1, double x2, double y2) {
  // The end point sits in the last two fields; the four before it stay 0 for a move or a straight
  // line.
  return {{PathSegment::Kind::Move, 0, 0, 0, 0, x1, y1}, {PathSegment::Kind::Line, 0, 0, 0, 0, x2, y2}};
}

Picture Logo() {
  constexpr Color navy = Hex(0x000080), maroon = Hex(0x800000);
  Picture p{200, 100, {}};
  auto& items = p.items;
  items.push_back(Filled(RectPath(0, 0, 200, 100), Hex(0xffffff)));
  // The lattice mast.
  const Stroke mast{navy, 3.4, LineCap::Round, LineJoin::Round};
  items.push_back(Stroked(ParsePathData("M26 92 L40 26 L54 92"), mast));
  // The ends of the bars are worked out from the legs: at y = 74 the left leg is at 40 - 14 x
  // 48/66, about 30. Moving a leg means moving these and the diagonals below.
  items.push_back(Stroked(ParsePathData("M30 74 L50 74 M33 58 L47 58 M36 42 L44 42"),
                          {navy, 2.4, LineCap::Round, LineJoin::Round}));
  items.push_back(
      Stroked(ParsePathData("M30 74 L47 58 L33 58 L44 42"), {navy, 1.6, LineCap::Round, LineJoin::Round}));
  // Its top, sending out waves.
  items.push_back(Filled(CirclePath(40, 20, 5), maroon));
  // Arcs of radius 14 and 22 round the mast top at (40, 20), each spanning 45 degrees either side
  // of the horizontal: 14 x cos 45 is 9.9, hence 49.9 and 10.1. The left pair mirrors x about 40,
  // so its sweep flag is 0 instead of 1.
  for (const char* wave : {"M49.9 10.1 A14 14 0 0 1 49.9 29.9", "M55.6 4.4 A22 22 0 0 1 55.6 35.6",
                           "M30.1 10.1 A14 14 0 0 0 30.1 29.9", "M24.4 4.4 A22 22 0 0 0 24.4 35.6"})
    items.push_back(Stroked(ParsePathData(wave), {maroon, 3.2, LineCap::Round}));
  // Upper-cases a copy, ASCII letters only and without regard to the locale; other bytes stay as
  // they are.
  std::string name = branding::kMakerName;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  items.push_back(Text(66, 70, name, 36, maroon, true));
  // The two rules have a fixed width of 126 and don't follow the length of the name above them.
  items.push_back(Filled(RectPath(66, 80, 126, 5), navy));
  items.push_back(Filled(RectPath(66, 88, 126, 2), maroon));
  return p;
}

Picture Association() {
  constexpr Color navy = Hex(0x000080), red = Hex(0xc00000), maroon = Hex(0x800000), white = Hex(0xffffff);
  Picture p{161, 265, {}};
  auto& items = p.items;
  PictureItem sky = Filled(RectPath(0, 0, 161, 265), Hex(0xdfe7f5));
  sky.fillBottom = white;
  items.push_back(sky);
  // The file: a sheet with a folded corner and a polar plot.
  constexpr double fx = 22, fy = 22;
  // Path strings for the sheet are in its own coordinates and shifted by fx, fy; the circles,
  // lines and text below have no such shift and add it themselves.
  items.push_back(Stroked(ParsePathData("M0 0 H84 L108 24 V136 H0 Z", fx, fy), {navy, 2.5}, white));
  items.push_back(Stroked(ParsePathData("M84 0 V24 H108", fx, fy), {navy, 2}, Hex(0xe8ecf7)));
  const Stroke grid{navy, 0.9};
  for (double r : {38, 25, 12}) items.push_back(Stroked(CirclePath(fx + 54, fy + 76, r), grid));
  // The axes run 40 either way from the plot's centre, 2 beyond the outer circle of 38.
  items.push_back(Stroked(Line(fx + 54, fy + 36, fx + 54, fy + 116), grid));
  items.push_back(Stroked(Line(fx + 14, fy + 76, fx + 94, fy + 76), grid));
  items.push_back(Stroked(
      ParsePathData("M54 40 C72 42 86 56 82 74 C78 92 64 100 54 94 C44 100 30 92 26 74 C22 56 36 42 54 40 Z",
                    fx, fy),
      {red, 2.5}));
  items.push_back(Text(fx + 8, fy + 130, ".FIG", 13, navy, false));
  // The arrow into the viewer.
  items.push_back(Stroked(ParsePathData("M80 168 V196"), {maroon, 6, LineCap::Round}));
  // The head starts at y = 190, above the shaft's end at 196, so that it covers the shaft's round
  // cap.
  items.push_back(Filled(ParsePathData("M66 190 L80 208 L94 190 Z"), maroon));
  // The viewer: a window with the sheet on it.
  constexpr double wx = 28, wy = 214;
  items.push_back(Stroked(RectPath(wx, wy, 104, 40, 4), {navy, 2.5}, white));
  items.push_back(Filled(RectPath(wx, wy, 104, 10, 4), navy));
  items.push_back(Stroked(CirclePath(wx + 52, wy + 26, 10), {navy, 1}));
  items.push_back(Stroked(
      ParsePathData("M52 16 C58 17 62 22 61 27 C60 32 56 34 52 32 C48 34 44 32 43 27 C42 22 46 17 52 16 Z",
                    wx, wy),
      {red, 1.6}));
  return p;
}

Picture ProgramIcon() {
  constexpr Color navy = Hex(0x000080);
  Picture p{64, 64, {}};
  auto& items = p.items;
  items.push_back(Stroked(RectPath(2, 2, 60, 60, 8), {navy, 2}, Hex(0xffffff)));
  for (double r : {26, 17, 8}) items.push_back(Stroked(CirclePath(32, 32, r), {navy, 1}));
  items.push_back(Stroked(Line(32, 6, 32, 58), {navy, 1}));
  items.push_back(Stroked(Line(6, 32, 58, 32), {navy, 1}));
  items.push_back(Stroked(
      ParsePathData("M32 7 C46 9 55 20 52 33 C49 45 38 48 32 44 C26 48 15 45 12 33 C9 20 18 9 32 7 Z"),
      {Hex(0xff0000), 2.5}));
  items.push_back(Stroked(
      ParsePathData("M32 16 C40 17 45 24 43 32 C41 38 36 39 32 37 C28 39 23 38 21 32 C19 24 24 17 32 16 Z"),
      {Hex(0x000000), 1.5, LineCap::Butt, LineJoin::Miter, {3, 2}}));
  return p;
}

constexpr Color kIconNavy = Hex(0x1f3a5f);

// The elements of an initializer_list are const, so the items are copied into the picture, not
// moved.
Picture Icon(std::initializer_list<PictureItem> items) { return {24, 24, items}; }

Picture OpenIcon() {
  const Stroke edge{Hex(0x8a6414), 1, LineCap::Butt, LineJoin::Round};
  return Icon({Stroked(ParsePathData("M2.5 5.5h6l2 2h9v2H6.5l-4 10z"), edge, Hex(0xe8b64c)),
               Stroked(ParsePathData("M2.5 19.5l4-10h16l-4 10z"), edge, Hex(0xf6d27a))});
}

Picture ZoomIcon(bool in) {
  // The handle comes before the lens, whose fill then hides the handle's round end where it meets
  // the rim.
  Picture p = Icon({Stroked(ParsePathData("M15 15l6.5 6.5"), {Hex(0x4a4a4a), 3.2, LineCap::Round}),
                    Stroked(CirclePath(10, 10, 7), {kIconNavy, 1.8}, Hex(0xeaf3fc))});
  p.items.push_back(
      Stroked(ParsePathData(in ? "M6.5 10h7M10 6.5v7" : "M6.5 10h7"), {kIconNavy, 2.2, LineCap::Round}));
  return p;
}

Picture PowerCursorIcon() {
  return Icon(
      {Stroked(CirclePath(11, 13, 7), {kIconNavy, 1.4}),
       Stroked(ParsePathData("M11 3.5v5M11 17.5v5M1.5 13h5M15.5 13h5"), {kIconNavy, 1.6, LineCap::Round}),
       Stroked(ParsePathData("M18.5 1.5l-3.2 5h2.6l-1.6 4.5 4.6-6h-2.8l1.8-3.5z"),
               {Hex(0x700070), 0.6, LineCap::Butt, LineJoin::Round}, Hex(0xc000c0))});
}

Picture RotateIcon() {
  // The path strings use the compact SVG number form, where "1.5.6" reads as 1.5 then .6 and a
  // minus sign also separates.
  return Icon({Stroked(ParsePathData("M12 12c-3-1-6.5-4.5-4-7.5 2-2.2 5-1 5.5 1.5.6 2.8-.4 5-1.5 6z"),
                       {Hex(0xc00000), 1.3, LineCap::Butt, LineJoin::Round}, Hex(0xf3b0b0)),
               Stroked(ParsePathData("M20.2 13.5a8.4 8.4 0 1 1-3.1-8.2"), {kIconNavy, 1.8, LineCap::Round}),
               Filled(ParsePathData("M14.4 3.1l4.6 1.6-1.9 4.4z"), kIconNavy)});
}

// All three bars stand on y = 21 (12 + 9, 8 + 13, 4.5 + 16.5), and the tallest just reaches the
// dashed line at 4.5.
Picture ScaleIcon() {
  const Stroke edge{kIconNavy, 1};
  return Icon({Stroked(ParsePathData("M2.5 4.5h19"),
                       {Hex(0xc00000), 1.6, LineCap::Butt, LineJoin::Miter, {2.5, 1.5}}),
               Stroked(RectPath(3.5, 12, 4, 9), edge, Hex(0x9dbbe0)),
               Stroked(RectPath(10, 8, 4, 13), edge, Hex(0x9dbbe0)),
               Stroked(RectPath(16.5, 4.5, 4, 16.5), edge, Hex(0x4f7fbf))});
}

Picture ListIcon() {
  return Icon({Stroked(RectPath(2.5, 3.5, 19, 17, 1), {kIconNavy, 1.2}, Hex(0xffffff)),
               Filled(RectPath(2.5, 3.5, 19, 4), kIconNavy),
               Stroked(ParsePathData("M2.5 11.5h19M2.5 15.5h19M8.5 7.5v13M15 7.5v13"), {Hex(0x7f95b3), 1})});
}

Picture PrintIcon() {
  const Stroke paper{Hex(0x4a4a4a), 1.1, LineCap::Butt, LineJoin::Round};
  return Icon({Stroked(ParsePathData("M6.5 9.5v-7h8l3 3v4"), paper, Hex(0xffffff)),
               Stroked(RectPath(2.5, 9.5, 19, 8, 1.5), {Hex(0x3b4656), 1.1}, Hex(0x8b9aae)),
               Stroked(RectPath(6.5, 15, 11, 6.5), {Hex(0x4a4a4a), 1.1}, Hex(0xffffff)),
               Stroked(ParsePathData("M8.5 17.5h7M8.5 19.5h5"), {Hex(0x9a9a9a), 0.9}),
               Filled(CirclePath(18.5, 12, 1), Hex(0x5fd35f))});
}

Picture RefreshIcon() {
  constexpr Color green = Hex(0x2e7d32);
  // The second arc and arrowhead are the first pair turned by 180 degrees about (12, 12): (19.5,
  // 10) becomes (4.5, 14). A change to one pair needs the same turn applied to the other.
  return Icon({Stroked(ParsePathData("M19.5 10A8 8 0 0 0 5.2 7.2"), {green, 2, LineCap::Round}),
               Stroked(ParsePathData("M4.5 14a8 8 0 0 0 14.3 2.8"), {green, 2, LineCap::Round}),
               Filled(ParsePathData("M3 3.5v5.5h5.5z"), green),
               Filled(ParsePathData("M21 20.5V15h-5.5z"), green)});
}

}  // namespace

const Picture& LogoPicture() {
  static const Picture picture = Logo();
  return picture;
}

const Picture& AssociationPicture() {
  static const Picture picture = Association();
  return picture;
}

const Picture& ProgramIconPicture() {
  static const Picture picture = ProgramIcon();
  return picture;
}

const Picture* NamedPicture(std::string_view name) {
  return name == branding::kLogoImage ? &LogoPicture() : nullptr;
}

const Picture* ToolbarIconPicture(std::string_view name) {
  // The first call builds all the icons, whichever name is asked for.
  static const std::pair<std::string_view, Picture> icons[] = {
      {"open", OpenIcon()},        {"zoom-out", ZoomIcon(false)},
      {"zoom-in", ZoomIcon(true)}, {"power-cursor", PowerCursorIcon()},
      {"rotate", RotateIcon()},    {"scale", ScaleIcon()},
      {"list", ListIcon()},        {"print", PrintIcon()},
      {"refresh", RefreshIcon()},
  };
  // The loop must bind by reference: the returned pointer then points into the static array and
  // stays valid, where a copy would be gone on return.
  for (const auto& [n, picture] : icons)
    if (n == name) return &picture;
  return nullptr;
}

}  // namespace vantrel
