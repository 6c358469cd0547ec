#pragma once
// JSON written straight into one buffer, in the layout `vantrel info --json` has
// always printed: keys in the order the caller gives them (callers keep them
// sorted), whole numbers as integers, other numbers as the shortest text that
// reads back to the same double in the shorter of plain and exponent form, non-ASCII text as UTF-8, control
// characters as lowercase \u00xx. Indented output uses four spaces a level and
// puts even an empty array or object on two lines; compact output has no spaces.
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The text of `value` as a JSON number ("null" when it is not finite); returns
// its length. `out` holds at least kNumberTextSize characters.
constexpr int kNumberTextSize = 32;
int JsonNumberText(double value, char* out);

// The fewest significant digits that read back to `magnitude` (finite, positive,
// not whole), the nearest such where there is a choice: `digits` (at least 20
// characters) holds them; returns their count and sets `decpt` so that the value is
// 0.digits × 10^decpt.
int ShortestDigits(double magnitude, char* digits, int& decpt);

class JsonWriter {
 public:
  explicit JsonWriter(bool indented);
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();
  void Key(std::string_view key);
  void Number(double value);
  void Number(const std::optional<double>& value);  // null when absent
  void String(std::string_view text);               // UTF-8; invalid bytes become U+FFFD
  void Null();
  void Bool(bool value);

  // The finished document, ending in a line feed.
  std::string Take();

 private:
  // PrettyWriter with two lines for an empty array or object.
  class Indented : public rapidjson::PrettyWriter<rapidjson::StringBuffer> {
   public:
    using PrettyWriter::PrettyWriter;
    void EndArray();
    void EndObject();

   private:
    void CloseOnOwnLine();
  };

  void Raw(const char* text, std::size_t length, rapidjson::Type type);

  bool indented_;
  rapidjson::StringBuffer buffer_;
  rapidjson::Writer<rapidjson::StringBuffer> compact_;
  Indented pretty_;
};

}  // namespace vantrel
