#pragma once
// Builds pattern file bytes for tests: a header, both components and a trailer.
#include <array>
#include <functional>
#include <string>

#include "core/model/NumberText.h"

namespace vantrel::testing {

inline std::string ValueLines(const std::function<double(int)>& f) {
  std::string out;
  for (int a = 0; a < 360; ++a) {
    out += NumberText(f(a));
    out += (a % 10 == 9) ? "\r\n" : ",";
  }
  return out;
}

struct FigBuilder {
  std::string header = "City~CALL~77~98.1~Ant~Tower~10~01/02/2007~Leg~9~X~11~12~";
  std::string comments = "Remarks";
  std::function<double(int)> horizontal = [](int a) { return 0.5 + a / 1000.0; };
  std::function<double(int)> vertical = [](int a) { return 0.25 + a / 2000.0; };
  std::string trailer = "y,y,2,l,120,0,35,45\r\n";

  std::string Bytes() const {
    return header + comments + "\x03\r\n" + ValueLines(horizontal) + "\r\n" + ValueLines(vertical) + trailer;
  }
};

inline std::string PatBytes(const std::function<double(int)>& f) {
  std::string out;
  for (int a = 0; a < 360; ++a) out += NumberText(f(a)) + "\r\n";
  return out;
}

}  // namespace vantrel::testing
