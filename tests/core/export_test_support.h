#pragma once
// Small helpers the export tests share: pattern fixtures, loading the examples,
// and splitting a file's bytes into its CR LF lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/formats/PatternReader.h"
#include "core/list/ValuesList.h"
#include "core/model/PatternDocument.h"

namespace vantrel::testing {

inline PatternDocument ConstantPattern(double value) {
  PatternDocument doc;
  for (int a = 0; a < kAzimuths; ++a) {
    doc.HorizontalField[static_cast<std::size_t>(a)] = value;
    doc.VerticalField[static_cast<std::size_t>(a)] = value;
  }
  return doc;
}

// `peak` at one azimuth, `rest` everywhere else, both components.
inline PatternDocument OnePeakPattern(int azimuth, double peak = 1.0, double rest = 0.5) {
  PatternDocument doc = ConstantPattern(rest);
  doc.HorizontalField[static_cast<std::size_t>(azimuth)] = peak;
  doc.VerticalField[static_cast<std::size_t>(azimuth)] = peak;
  return doc;
}

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The document after loading a file the way the load command does.
inline PatternDocument LoadExample(const std::string& name) {
  std::string path = std::string(VANTREL_EXAMPLES) + "/" + name;
  std::string bytes = ReadFileBytes(path);
  EXPECT_FALSE(bytes.empty()) << path;
  PatternDocument doc;
  LoadPatternBytes(doc, path, bytes);
  return doc;
}

// The lines of a file whose every line ends in CR LF; a failure names the first
// line that does not.
inline std::vector<std::string> SplitCrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last CR LF: '" << bytes.substr(start) << "'";
      break;
    }
    std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n") != std::string::npos)
      ADD_FAILURE() << "a lone CR or LF in line " << lines.size() + 1;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

}  // namespace vantrel::testing
