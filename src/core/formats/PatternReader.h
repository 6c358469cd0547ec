#pragma once
// Reading .PAT and .FIG pattern files into the document, as the load command does.
#include <optional>
#include <string>
#include <string_view>

#include "core/model/PatternDocument.h"

namespace vantrel {

// Pattern files are a few kilobytes; anything larger than this is not one.
inline constexpr long long kMaxPatternFileBytes = 16 * 1024 * 1024;

enum class PatternKind { Pat, Fig, Other };

// The file kind from the last three characters of the path, in upper case.
PatternKind KindFromPath(std::string_view path);

// What a load did that the window has to show.
struct LoadOutcome {
  PatternKind kind = PatternKind::Other;
  // The main window's caption after the load; empty means "leave it as it is".
  std::string windowCaption;
  // The common end was reached with VerticalField[0] > 0 (another maker's file:
  // it brought a component): View, List, Save, Print, Rotate and Scale become
  // enabled (never disabled again).
  bool enablePatternMenus = false;
  // The comments box caption set before the redraw ("Comments: " + field 13);
  // empty for a .PAT load, which leaves the box alone.
  std::string commentsCaption;
  // What the lenient reading passed over, in a sentence or two for the user: the
  // first item that is not a number and where the values ran out. Empty when the
  // file reads whole (a missing trailer is no damage: older files end there).
  std::string damageNote;
  // Read from another maker's format rather than our .FIG or .PAT: the window
  // enables its commands by the components the file brought.
  bool otherMakersFormat = false;
  // Items read as numbers among the values, and whether the file holds a byte no
  // text file holds (NUL: a picture, an archive): the viewer reads any file, the
  // command line takes only what could be a pattern.
  int numbersRead = 0;
  bool binary = false;
};

// Everything the load command does to the document once the file is open: Text3
// back to "not rotated", then the .PAT / .FIG / other-ending reading with all of
// its failure rules. `bytes` is the whole file. The values list is not touched:
// ShowLoadedPattern (ValuesList.h) derives it from the document afterwards.
LoadOutcome LoadPatternBytes(PatternDocument& doc, std::string_view path, std::string_view bytes);
// The same for a file whose kind is known already (given by the user, not its
// name); `path` only names the file in a .PAT file's window caption.
LoadOutcome LoadPatternBytes(PatternDocument& doc, PatternKind kind, std::string_view path,
                             std::string_view bytes);

// Why a .FIG or .PAT read into `outcome` is no pattern to the command line ("not a
// pattern file: ..."): no value could be read from it, or it holds a NUL byte;
// empty when it may be one. The viewer reads every file.
std::string NotAPatternReason(const LoadOutcome& outcome);
// The damage note as the command line says it: every pattern there is read into a
// fresh one, so what the file lacks is 0, not the previous pattern's.
std::string FreshPatternNote(std::string note);

// Field 18 and antitext from the trailer's bracket item (none: empty or missing).
// The sketch keeps the bracket off the legs drawn at 0, 120 and 240, so field 18
// moves 1 degree off them; antitext is the item brought once into 0..360.
struct BracketItem {
  std::string field18;
  std::optional<double> antitext;
};
BracketItem ReadBracketItem(const std::optional<double>& item);

// The items of the comma-separated part of a file, in the order Input # reads them.
class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes, std::size_t pos = 0) : data_(bytes), pos_(pos) {}
  // The next item's raw text (quotes removed, a view into the file's bytes), or false
  // when the file has ended.
  bool Next(std::string_view& item);
  bool AtEnd() const { return pos_ >= data_.size(); }
  std::size_t Position() const { return pos_; }

 private:
  std::string_view data_;
  std::size_t pos_;
};

}  // namespace vantrel
