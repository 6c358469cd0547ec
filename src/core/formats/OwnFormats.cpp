// Our own .FIG and .PAT files, written so that the reader gives back exactly the
// document they were written from.
#include "core/formats/OwnFormats.h"

#include <charconv>
#include <cmath>

#include "core/formats/FormatText.h"
#include "core/formats/Interchange.h"
#include "core/model/NumberText.h"

namespace vantrel {
namespace {

// The number text when it reads back to the same value, else the shortest text that does.
std::string ExactNumberText(double v) {
  std::string s = NumberText(v);
  // NumberText may round, so its text is kept only if ReadNumber gives the identical double;
  // to_chars without a precision gives the shortest text that round-trips.
  if (ReadNumber(s) == v) return s;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string exact(buf, res.ptr);
  for (char& c : exact)
    if (c == 'e') c = 'E';
  return exact;
}

// Writes only the first kAzimuths elements of the longer array. A line break replaces the comma
// after every eighth value (a = 7, 15, 23); the reader takes either as a separator.
void AppendValues(std::string& text, const std::array<double, 461>& f) {
  for (int a = 0; a < kAzimuths; ++a) {
    text += ExactNumberText(f[static_cast<std::size_t>(a)]);
    text += (a % 8 == 7) ? "\r\n" : ",";
  }
}

// Indexed by header field number, so the order must follow the fields. The names serve the error
// messages, and those of settable fields match SettableHeaderFields.
const char* const kFieldNames[26] = {"city",
                                     "call",
                                     "figure",
                                     "frequency",
                                     "antenna",
                                     "tower",
                                     "orientation",
                                     "date",
                                     "mounting",
                                     "maker",
                                     "index-plate",
                                     "field11",
                                     "field12",
                                     "comments",
                                     "sketch",
                                     "bracket",
                                     "field16",
                                     "mount",
                                     "bracket-azimuth",
                                     "leg-azimuth",
                                     "leg-orientation",
                                     "face-orientation",
                                     "field22",
                                     "field23",
                                     "field24",
                                     "field25"};

// What a .FIG header cannot carry: the separators and anything the reader drops.
bool HeaderSafe(std::string_view text) {
  for (char c : text) {
    // Without the cast, bytes of UTF-8 letters could be negative and fail the test below. The
    // limit mirrors ReadFig, which keeps only codes above 30, ends the header at 3 and splits
    // fields at '~'.
    auto u = static_cast<unsigned char>(c);
    if (c == '~' || u <= 30) return false;
  }
  return true;
}

// A trailer text item, quoted where a bare item would lose something.
bool TrailerText(std::string_view text, std::string& item) {
  // The reader ends a quoted item at the next double quote and knows no escape for one. On false,
  // `item` is left untouched.
  if (text.find('"') != std::string_view::npos) return false;
  // A bare item ends at a comma or line break and loses its outer blanks, so "l, west" has to go
  // out in quotes.
  bool quote = text.find_first_of(",\r\n") != std::string_view::npos ||
               (!text.empty() &&
                (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' || text.back() == '\t'));
  item = quote ? "\"" + std::string(text) + "\"" : std::string(text);
  return true;
}

}  // namespace

std::string EmptyComponentError(Component component) {
  return std::string("the ") + (component == Component::Horizontal ? "horizontal" : "vertical") +
         " component is empty (no value above 0); nothing to write (--component picks the other)";
}

bool ComponentIsEmpty(const PatternDocument& doc, Component component) {
  const auto& f = ComponentField(doc, component);
  // Loading a .PAT file fills the vertical component with 1e-9, so exactly that value must still
  // count as empty.
  for (int a = 0; a < kAzimuths; ++a)
    if (f[static_cast<std::size_t>(a)] > 1e-9) return false;
  return true;
}

// Sets out.error only when it returns false, so a writer can return `out` at once.
bool ComponentWritable(const PatternDocument& doc, Component component, WriteResult& out) {
  if (!ComponentIsEmpty(doc, component)) return true;
  out.error = EmptyComponentError(component);
  return false;
}

std::string PatternTitle(const PatternDocument& doc, std::string_view fallback) {
  const auto& hf = doc.HeaderFields;
  std::string antenna = TrimBlanks(hf[field::AntennaType]);
  if (!antenna.empty()) return antenna;
  // The outer trim removes the joining blank when one part is missing: no call sign and figure
  // "12" gives "12", and two blank parts give an empty text that leads to the fallback.
  std::string station =
      TrimBlanks(TrimBlanks(hf[field::CallSign]) + " " + TrimBlanks(hf[field::FigureNumber]));
  if (!station.empty()) return station;
  return std::string(fallback);
}

// The numbers are the indices SetHeaderField takes. Fields 16 and 22 to 25 are not offered here.
// The list is built on the first call and the reference stays valid afterwards.
const std::vector<HeaderFieldName>& SettableHeaderFields() {
  static const std::vector<HeaderFieldName> names = {
      {"city", 0, "city"},
      {"call", 1, "call sign"},
      {"figure", 2, "figure number"},
      {"frequency", 3, "frequency in MHz"},
      {"antenna", 4, "antenna type (the name other formats carry)"},
      {"tower", 5, "tower type"},
      {"orientation", 6, "antenna orientation, degrees true"},
      {"date", 7, "date"},
      {"mounting", 8, "antenna mounting"},
      {"maker", 9, "antenna maker (kept, not shown on the sheet)"},
      {"index-plate", 10, "1 or 0: rotatable index plate"},
      {"field11", 11, "kept, not shown"},
      {"field12", 12, "kept, not shown"},
      {"comments", 13, "comments"},
      {"sketch", 14, "y or n: draw the mounting sketch"},
      {"bracket", 15, "y or n: anti-rotation bracket fitted"},
      {"mount", 17, "l (tower leg) or f (tower face)"},
      {"bracket-azimuth", 18, "anti-rotation bracket azimuth"},
      {"leg-azimuth", 19, "azimuth of the tower leg"},
      {"leg-orientation", 20, "orientation for a leg mount"},
      {"face-orientation", 21, "orientation for a face mount"},
  };
  return names;
}

// `index` must lie in 0 to 25, since it is used on kFieldNames unchecked. Each refusal comes
// before the first write, so on false the document is unchanged and `error` says why.
bool SetHeaderField(PatternDocument& doc, int index, std::string_view utf8, std::string& error) {
  auto& hf = doc.HeaderFields;
  std::string text(utf8);
  std::string name = kFieldNames[index];
  // Fields 0 to 13 are written to the header, where '~' and control characters have a meaning;
  // later fields have rules of their own below.
  if (index <= 13 && !HeaderSafe(text)) {
    error = name + ": a .FIG header cannot hold '~', line breaks or control characters";
    return false;
  }
  switch (index) {
    case field::IndexPlate:
      if (text != "0" && text != "1") {
        error = "index-plate takes 1 or 0";
        return false;
      }
      hf[10] = text;
      return true;
    case field::Comments:
      if (!text.empty() && text.back() == '\\') {
        error =
            "comments cannot end in '\\': a .FIG file reads that as the index-plate mark (use --set "
            "index-plate=1)";
        return false;
      }
      hf[13] = text;
      return true;
    case field::SketchApplies:
    case field::BracketFitted:
    case field::MountKind: {
      // Used only to test that the text can be written; the field keeps the unquoted text, and
      // WriteFig adds quotes when needed.
      std::string item;
      if (!TrailerText(text, item)) {
        error = name + ": a .FIG trailer item cannot hold a double quote";
        return false;
      }
      hf[static_cast<std::size_t>(index)] = text;
      return true;
    }
    case field::BracketAzimuth: {
      // Goes through the reader's own rule, so field 18 and antitext change together as after a
      // load: "120" gives field 18 as 121 and antitext 120, while a blank text counts as no item
      // and clears antitext.
      std::optional<double> item;
      if (!TrimBlanks(text).empty()) item = ReadNumber(text);
      BracketItem b = ReadBracketItem(item);
      hf[18] = b.field18;
      doc.antitext = b.antitext;
      return true;
    }
    case field::LegAzimuth:
    case field::LegOrientation:
    case field::FaceOrientation:
      // Stored in the same form ReadFig gives these three fields, so a set value and a loaded one
      // look alike.
      hf[static_cast<std::size_t>(index)] = BlankSignedText(ReadNumber(text));
      return true;
    default: hf[static_cast<std::size_t>(index)] = text; return true;
  }
}

// Writes the header fields each closed by '~', the comments closed by byte 3, both value blocks
// and a line of eight trailer items. An error returns before out.bytes is filled; a value that
// will merely read back differently adds a note and the file is still written.
WriteResult WriteFig(const PatternDocument& doc) {
  WriteResult out;
  const auto& hf = doc.HeaderFields;
  bool extended = false;
  for (std::size_t i = 22; i < 26; ++i) extended = extended || !hf[i].empty();
  // The reader takes whatever follows the last '~' as the comments, so both lengths work. The long
  // header is used only when one of fields 22 to 25 has text.
  std::size_t headerFields = extended ? 26 : 13;
  std::string text;
  text.reserve(2 * 360 * 8 + 512);
  for (std::size_t i = 0; i < headerFields; ++i) {
    if (i == field::IndexPlate) {
      text += "0~";  // the reader sets field 10 from the comments
      continue;
    }
    // Fields 13 to 21 stand here only to reach 22 to 25; the reader replaces them.
    std::string value = i >= 13 && i <= 21 ? std::string() : hf[i];
    if (!HeaderSafe(value)) {
      out.error = std::string("header field ") + kFieldNames[i] +
                  " holds '~', a line break or a control character, "
                  "which a .FIG header cannot carry";
      return out;
    }
    text += value + "~";
  }
  std::string comments = hf[field::Comments];
  if (!HeaderSafe(comments)) {
    out.error =
        "the comments hold '~', a line break or a control character, which a .FIG header cannot carry";
    return out;
  }
  // The index plate travels as one backslash after the comments, and the reader removes just one.
  // Comments already ending in a backslash therefore survive when the plate is "1", but would
  // switch it on otherwise and are refused.
  if (hf[field::IndexPlate] == "1") {
    comments += '\\';
  } else if (!comments.empty() && comments.back() == '\\') {
    out.error = "the comments end in '\\', which a .FIG file reads as the index-plate mark";
    return out;
  }
  text += comments;
  // Byte 3 ends the header. The line break after it reads as one empty item, which ReadFig
  // discards before the values.
  text += "\x03\r\n";
  // Only the texts need the code page; the numbers are appended as they are.
  text = EncodeWindows1252(text);
  AppendValues(text, doc.HorizontalField);
  // This extra line break is the item ReadFig discards between the two components; without it the
  // first vertical value would be lost.
  text += "\r\n";
  AppendValues(text, doc.VerticalField);

  // Slot k holds field 14 + k. Slots 0, 1 and 3 are texts; the others are written as numbers or
  // left empty.
  std::string items[8];
  for (auto [slot, index] : {std::pair{0, 14}, std::pair{1, 15}, std::pair{3, 17}}) {
    if (!TrailerText(hf[static_cast<std::size_t>(index)], items[slot])) {
      out.error = std::string("trailer field ") + kFieldNames[index] +
                  " holds a double quote, which a .FIG file cannot carry";
      return out;
    }
  }
  items[2] = hf[field::Trailer16].empty() ? std::string() : NumberText(ReadNumber(hf[field::Trailer16]));
  // The bracket item: the one the reader turns into this field 18 and antitext.
  double x = ReadNumber(hf[field::BracketAzimuth]);
  // Two levels: the outer one is empty while no candidate fits, the inner one is empty when the
  // fitting item is an empty one.
  std::optional<std::optional<double>> chosen;
  // The reader moves 0, 120, 240 and -120 up by 1, so x - 1 is tried before x. Field 18 of 121
  // with antitext 120 came from 120; with antitext 121, x - 1 fails on the antitext and x = 121
  // fits.
  for (std::optional<double> candidate :
       {std::optional<double>(), std::optional<double>(x - 1), std::optional<double>(x)}) {
    BracketItem b = ReadBracketItem(candidate);
    // Compared as the texts they show, so that "-0" and "0" stay apart.
    if (b.field18 == hf[field::BracketAzimuth] &&
        OptionalNumberText(b.antitext) == OptionalNumberText(doc.antitext)) {
      chosen = candidate;
      break;
    }
  }
  // A blank field 18 goes out as an empty item rather than as the number x.
  if (!chosen && TrimBlanks(hf[field::BracketAzimuth]).empty()) chosen = std::optional<double>();
  // No item gives this pair, as with field 18 of 120: 119 stays 119 and 120 becomes 121. The
  // number is written as it stands and the note tells what a reader will make of it.
  if (!chosen) {
    chosen = std::optional<double>(x);
    BracketItem b = ReadBracketItem(x);
    out.notes.push_back("the bracket azimuth reads back as" + b.field18 + " (antitext " +
                        OptionalNumberText(b.antitext) + ")");
  }
  items[4] = *chosen ? NumberText(**chosen) : std::string();
  for (int k = 5; k < 8; ++k) items[k] = NumberText(ReadNumber(hf[14 + static_cast<std::size_t>(k)]));
  std::string trailer;
  for (int k = 0; k < 8; ++k) trailer += (k ? "," : "") + items[k];
  // Encoded on its own, because `text` is already in the code page and must not be converted
  // twice.
  text += EncodeWindows1252(trailer);
  text += "\r\n";

  const MountKind mount = MountKindOf(doc);
  // For a face or leg mount, ReadFig overwrites the header's orientation with trailer field 21 or
  // 20. An orientation of 45 with a face orientation of 90 would come back as 90, which the note
  // reports; -1 means the header's text stays.
  int from = mount == MountKind::Face  ? field::FaceOrientation
             : mount == MountKind::Leg ? field::LegOrientation
                                       : -1;
  if (from >= 0 && hf[field::Orientation] != NumberText(ReadNumber(hf[static_cast<std::size_t>(from)])))
    out.notes.push_back("the orientation reads back as " +
                        NumberText(ReadNumber(hf[static_cast<std::size_t>(from)])) + ", the " +
                        (mount == MountKind::Face ? "face" : "leg") + "-mount orientation of the trailer");
  out.bytes = std::move(text);
  return out;
}

// Writes one value per line with no header, so the file does not say which component it holds: a
// vertical one reads back as the horizontal. An empty component is refused before any text is
// built.
WriteResult WritePat(const PatternDocument& doc, Component component) {
  WriteResult out;
  if (!ComponentWritable(doc, component, out)) return out;
  const auto& f = ComponentField(doc, component);
  std::string text;
  text.reserve(360 * 8);
  for (int a = 0; a < kAzimuths; ++a) text += ExactNumberText(f[static_cast<std::size_t>(a)]) + "\r\n";
  out.bytes = std::move(text);
  return out;
}

}  // namespace vantrel
