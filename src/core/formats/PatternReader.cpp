#include "core/formats/PatternReader.h"

#include <algorithm>
#include <cctype>

#include "core/model/NumberText.h"

namespace vantrel {

PatternKind KindFromPath(std::string_view path) {
  std::string tail = Utf8Right(path, 3);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (tail == "PAT") return PatternKind::Pat;
  if (tail == "FIG") return PatternKind::Fig;
  return PatternKind::Other;
}

bool ItemReader::Next(std::string_view& item) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
  if (pos_ >= data_.size()) return false;

  auto consumeSeparator = [this] {
    if (pos_ >= data_.size()) return;
    char c = data_[pos_++];
    if (c == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  };
  auto isSeparator = [](char c) { return c == ',' || c == '\r' || c == '\n'; };

  if (data_[pos_] == '"') {
    std::size_t close = data_.find('"', pos_ + 1);
    if (close == std::string_view::npos) {
      item = data_.substr(pos_ + 1);
      pos_ = data_.size();
      return true;
    }
    item = data_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    // Whatever stands between the closing quote and the separator is not part of the item.
    while (pos_ < data_.size() && !isSeparator(data_[pos_])) ++pos_;
    consumeSeparator();
    return true;
  }
  std::size_t start = pos_;
  while (pos_ < data_.size() && !isSeparator(data_[pos_])) ++pos_;
  std::size_t end = pos_;
  while (end > start && isBlank(data_[end - 1])) --end;
  item = data_.substr(start, end - start);
  consumeSeparator();
  return true;
}

namespace {

// True when the item is a number as written by a program: sign, digits with at
// most one point, an optional exponent, blanks anywhere. An empty item is not text
// and counts as 0 without a word.
bool IsNumberItem(std::string_view item) {
  // Read in place, blanks passed over wherever they stand.
  std::size_t i = 0;
  auto peek = [&]() -> char {
    while (i < item.size() && (item[i] == ' ' || item[i] == '\t' || item[i] == '\n' || item[i] == '\r')) ++i;
    return i < item.size() ? item[i] : '\0';
  };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  char c = peek();
  if (c == '\0') return i == item.size();
  if (c == '-' || c == '+') ++i;
  bool digits = false, point = false;
  for (c = peek(); i < item.size(); ++i, c = peek()) {
    if (isDigit(c))
      digits = true;
    else if (c == '.' && !point)
      point = true;
    else
      break;
  }
  if (!digits) return false;
  if (i < item.size() && (c == 'E' || c == 'e')) {
    ++i;
    c = peek();
    if (i < item.size() && (c == '-' || c == '+')) {
      ++i;
      c = peek();
    }
    if (!(i < item.size() && isDigit(c))) return false;
    while (i < item.size() && isDigit(c)) {
      ++i;
      c = peek();
    }
  }
  peek();
  return i == item.size();
}

// What the value reading met on its way, for the damage note.
struct ValueCount {
  int expected = 0;
  int read = 0;
  int numbers = 0;                         // items that are numbers
  std::optional<std::size_t> firstTextAt;  // byte offset of the first item that is not a number
  // An element the file did not reach still holds a value of the pattern before
  // it (a first load, or a fresh document, has only zeros there).
  bool keptPrevious = false;
};

void ReadValues(ItemReader& items, std::array<double, 461>& values, ValueCount& count) {
  std::string_view item;
  count.expected += kAzimuths;
  for (int a = 0; a < kAzimuths; ++a) {
    const std::size_t start = items.Position();
    if (!items.Next(item)) {  // an ended file leaves the rest as it was
      for (int b = a; b < kAzimuths && !count.keptPrevious; ++b)
        count.keptPrevious = values[static_cast<std::size_t>(b)] != 0;
      return;
    }
    ++count.read;
    // Nearly every item is a plain decimal, read in one pass.
    if (std::optional<double> plain = ReadPlainNumber(item)) {
      values[static_cast<std::size_t>(a)] = *plain;
      ++count.numbers;
      continue;
    }
    if (IsNumberItem(item))
      ++count.numbers;
    else if (!count.firstTextAt)
      count.firstTextAt = start;
    values[static_cast<std::size_t>(a)] = ReadNumber(item);
  }
}

std::string DamageNote(std::string_view bytes, const ValueCount& count) {
  std::string note;
  if (count.firstTextAt) {
    // The item starts after its separator; blanks before it stay on its line.
    std::size_t at = *count.firstTextAt;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t')) ++at;
    const auto line = 1 + std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    note = "The file holds text that is not a number at line " + std::to_string(line) + ".";
  }
  if (count.read < count.expected) {
    if (!note.empty()) note += ' ';
    note += "The file ends after " + std::to_string(count.read) + " of its " +
            std::to_string(count.expected) + " values; the rest are " +
            (count.keptPrevious ? "the previous pattern's." : "0.");
  }
  return note;
}

// A NUL byte: no text file holds one, while pictures, archives and programs do.
bool HoldsBinaryBytes(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

struct TrailerItem {
  bool present = false;
  std::string text;
};

TrailerItem ReadTrailerItem(ItemReader& items) {
  TrailerItem t;
  std::string_view raw;
  t.present = items.Next(raw);
  if (t.present) t.text = DecodeWindows1252(raw);
  return t;
}

// "Stored as number text": the value's number text, or an empty text for an
// empty item or an ended file.
std::string NumberTextItem(const TrailerItem& t) {
  if (!t.present || t.text.empty()) return {};
  return NumberText(ReadNumber(t.text));
}

double ItemValue(const TrailerItem& t) { return t.present ? ReadNumber(t.text) : 0.0; }

void ReadFig(PatternDocument& doc, std::string_view bytes, LoadOutcome& out) {
  auto& hf = doc.HeaderFields;
  hf[field::IndexPlate] = "0";
  std::size_t counter = 0;
  std::string current;  // bytes of the field being read
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[pos++]);
    if (c == 3) break;
    if (c == '~') {
      if (counter <= 25) hf[counter] = DecodeWindows1252(current);
      current.clear();
      ++counter;
    } else if (c > 30) {
      current.push_back(static_cast<char>(c));
    }
  }

  ItemReader items(bytes, pos);
  std::string_view discarded;
  items.Next(discarded);
  ValueCount count;
  ReadValues(items, doc.HorizontalField, count);
  items.Next(discarded);
  ReadValues(items, doc.VerticalField, count);
  out.damageNote = DamageNote(bytes, count);
  out.numbersRead = count.numbers;

  // A value of 0 or below has no dB text of its own; the previous file's stays out.
  RefreshDbTexts(doc, NonPositiveDb::Clear);
  doc.Textaz = 0.0;
  out.windowCaption = PatternCaption(doc);

  std::string comments = DecodeWindows1252(current);
  if (!comments.empty() && comments.back() == '\\') {
    comments.pop_back();
    hf[field::IndexPlate] = "1";
  } else {
    hf[field::IndexPlate] = "0";
  }
  hf[field::Comments] = comments;

  TrailerItem f14 = ReadTrailerItem(items);
  TrailerItem f15 = ReadTrailerItem(items);
  TrailerItem f16 = ReadTrailerItem(items);
  TrailerItem f17 = ReadTrailerItem(items);
  TrailerItem f18 = ReadTrailerItem(items);
  TrailerItem f19 = ReadTrailerItem(items);
  TrailerItem f20 = ReadTrailerItem(items);
  TrailerItem f21 = ReadTrailerItem(items);
  hf[field::SketchApplies] = f14.present ? f14.text : "";
  hf[field::BracketFitted] = f15.present ? f15.text : "";
  hf[field::Trailer16] = NumberTextItem(f16);
  hf[field::MountKind] = f17.present ? f17.text : "";
  hf[field::LegAzimuth] = BlankSignedText(ItemValue(f19));
  hf[field::LegOrientation] = BlankSignedText(ItemValue(f20));
  hf[field::FaceOrientation] = BlankSignedText(ItemValue(f21));

  std::optional<double> bracketItem;
  if (f18.present && !f18.text.empty()) bracketItem = ReadNumber(f18.text);
  BracketItem bracket = ReadBracketItem(bracketItem);
  hf[field::BracketAzimuth] = bracket.field18;
  doc.antitext = bracket.antitext;

  MountKind kind = MountKindOf(doc);
  if (kind == MountKind::Face)
    hf[field::Orientation] = NumberText(ItemValue(f21));
  else if (kind == MountKind::Leg)
    hf[field::Orientation] = NumberText(ItemValue(f20));
}

}  // namespace

std::string NotAPatternReason(const LoadOutcome& outcome) {
  if (outcome.binary) return "not a pattern file: it holds bytes no text file holds";
  if (outcome.numbersRead == 0) return "not a pattern file: no value could be read from it";
  return {};
}

std::string FreshPatternNote(std::string note) {
  const std::string_view viewerEnd = "the rest are the previous pattern's.";
  if (note.ends_with(viewerEnd))
    note.replace(note.size() - viewerEnd.size(), viewerEnd.size(), "the rest are 0.");
  return note;
}

BracketItem ReadBracketItem(const std::optional<double>& item) {
  if (!item) return {BlankSignedText(1), std::nullopt};
  double v = *item;
  double anti = ThroughNumberText(v);
  double kept = anti;
  if (anti < 0) {
    anti += 360;
    kept = ThroughNumberText(anti);
  }
  if (anti > 360) kept = ThroughNumberText(anti - 360);
  double b = v;
  if (b == 0 || b == 120 || b == 240 || b == -120) b += 1;
  return {BlankSignedText(b), kept};
}

LoadOutcome LoadPatternBytes(PatternDocument& doc, std::string_view path, std::string_view bytes) {
  return LoadPatternBytes(doc, KindFromPath(path), path, bytes);
}

LoadOutcome LoadPatternBytes(PatternDocument& doc, PatternKind kind, std::string_view path,
                             std::string_view bytes) {
  LoadOutcome out;
  doc.Text3 = false;
  out.kind = kind;

  if (out.kind == PatternKind::Pat) {
    ItemReader items(bytes);
    ValueCount count;
    ReadValues(items, doc.HorizontalField, count);
    out.damageNote = DamageNote(bytes, count);
    out.numbersRead = count.numbers;
    out.binary = HoldsBinaryBytes(bytes);
    out.windowCaption = "Pattern File " + std::string(path);
    for (int a = 0; a < kAzimuths; ++a) doc.VerticalField[static_cast<std::size_t>(a)] = 1e-9;
    return out;
  }
  if (out.kind == PatternKind::Fig) {
    ReadFig(doc, bytes, out);
    out.binary = HoldsBinaryBytes(bytes);
  }

  out.enablePatternMenus = doc.VerticalField[0] > 0;
  out.commentsCaption = "Comments: " + doc.HeaderFields[field::Comments];
  return out;
}

}  // namespace vantrel
