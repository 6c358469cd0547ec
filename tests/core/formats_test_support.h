#pragma once
// Reading pattern bytes of any format into a fresh document, for the format tests.
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/formats/Interchange.h"

namespace vantrel::testing {

struct Read {
  PatternDocument doc;
  PatternRead result;
  bool Ok() const { return result.Ok(); }
  bool HasNote(std::string_view part) const {
    for (const std::string& n : result.notes)
      if (n.find(part) != std::string::npos) return true;
    return false;
  }
};

inline Read ReadAs(PatternFormat format, std::string_view bytes, const ReadOptions& options = {},
                   std::string_view path = "x") {
  Read r;
  r.result = ReadPatternBytes(r.doc, path, bytes, format, options);
  return r;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lines "angle value" (MSI), "angle,value" (CSV) and so on for 0..359.
inline std::string Table(const std::function<std::string(int)>& line, int from = 0, int to = 359,
                         int step = 1) {
  std::string out;
  for (int a = from; a <= to; a += step) out += line(a) + "\r\n";
  return out;
}

}  // namespace vantrel::testing
