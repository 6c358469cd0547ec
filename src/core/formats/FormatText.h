#pragma once
// Small text tools the readers and writers of other makers' formats share: lines
// with their numbers, strict numbers, angle checks and the texts of error lines.
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/PatternSource.h"

namespace vantrel::formats {

struct TextLine {
  int number = 0;         // 1-based
  std::string_view text;  // without its line end
};

// Lines split at LF, CR LF or CR; a UTF-8 byte order mark at the start is dropped.
std::vector<TextLine> SplitLines(std::string_view bytes);

// The same lines one at a time, so that reading a file never holds a list as long
// as its line count (16 MB of empty lines would otherwise take hundreds of MB).
class LineReader {
 public:
  explicit LineReader(std::string_view bytes);
  // The next line, or false at the end of the bytes.
  bool Next(TextLine& line);
  // The next line that is not blank, trimmed of blanks and tabs.
  bool NextFilled(TextLine& line);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// The most points one cut of any format may hold: every reader refuses more, so
// memory and time stay bounded by the input, whatever its shape.
inline constexpr std::size_t kMaxPoints = 100000;
// Blanks and tabs removed at both ends.
std::string_view Trim(std::string_view text);
// Words separated by blanks or tabs.
std::vector<std::string_view> SplitBlanks(std::string_view text);
// Fields separated by `separator`, each trimmed of blanks.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);
std::string Upper(std::string_view text);

// The whole token as a finite number: optional sign, digits with "." as the
// decimal point, optional exponent. Nothing else may follow.
bool ParseNumber(std::string_view token, double& value);
// A count: a whole number within lo..hi, checked before it becomes an integer.
bool ParseCount(std::string_view token, long lo, long hi, long& count);
// The error for a value ("attenuation -7000 dB") whose relative field overflows.
std::string NotFiniteField(int line, std::string_view value, std::string_view where);

// A piece of the file for an error line: at most 40 characters, in quotes.
std::string Shown(std::string_view bytes);
std::string AtLine(int line, std::string_view message);

// dB <-> relative field. A field of 0 or below has no dB value; the writers put
// down kFloorDb for it, the dB text our documents give 1e-9.
inline constexpr double kFloorDb = -180.0;
double FieldFromDb(double db);
double DbFromField(double field);

// Collects the points of one cut in file order and checks each on arrival:
// numbers ascending (or, for cuts that allow it, all descending), no angle twice,
// a finite field, at most kMaxPoints points.
class CutBuilder {
 public:
  enum class Order { Ascending, EitherWay };
  CutBuilder(std::string_view what, Order order = Order::Ascending) : what_(what), order_(order) {}
  // False with an error naming the line when the angle breaks the order.
  bool Add(double angle, double field, int line, std::string& error);
  std::size_t Size() const { return cut_.points.size(); }
  int LineOf(std::size_t point) const { return lines_[point]; }
  // Azimuth cuts: angles within 0..360 or -180..180, one of them 0 (or 360), and
  // when maxStep > 0 no gap above it (the seam included).
  bool CheckAzimuths(double maxStep, int endLine, std::string& error) const;
  PatternCut& Cut() { return cut_; }
  // The cut, its angles ascending.
  PatternCut Take();

 private:
  std::string what_;  // "azimuth", "HORIZONTAL angle", ... for messages
  Order order_;
  bool descending_ = false;
  PatternCut cut_;
  std::vector<int> lines_;
};

// Number text for files: fixed decimals, "." always, "-0.00" written as "0.00".
std::string Fixed(double value, int decimals);
// The same, appended to `out` without a temporary text (the writers' inner loops).
void AppendFixed(std::string& out, double value, int decimals);
void AppendWhole(std::string& out, long long value);
// Whole numbers without decimals, others with three ("%.3f" style): 45, 2.500.
std::string AngleText(double angle);

}  // namespace vantrel::formats
