// The standard-C++ text helpers `vantrel info` prints with give, byte for byte, what
// the module's QString-based ones give: over every string of one and two bytes, and
// over many longer strings from the bytes where the two could part.
#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "files/FileAccess.h"
#include "info/ShownText.h"

namespace {

// Builds the inputs in two parts: the 256 one-byte and 65536 two-byte strings, then 200000 random
// ones of 3 to 8 bytes. Zero bytes and malformed UTF-8 are wanted here, so callers must go by the
// string's size and not by a terminator. The empty string is not among them.
std::vector<std::string> Strings() {
  std::vector<std::string> out;
  for (int a = 0; a < 256; ++a) {
    out.emplace_back(1, static_cast<char>(a));
    for (int b = 0; b < 256; ++b) out.push_back({static_cast<char>(a), static_cast<char>(b)});
  }
  // Bytes that start, continue or break sequences, controls, blanks and the wide
  // spaces' pieces.
  const std::vector<unsigned char> alphabet = {0x00, 0x09, 0x0a, 0x0d, 0x1f, ' ',  0x7f, 'a',  'Y',  0x80,
                                               0x81, 0x85, 0x8f, 0x90, 0x9a, 0x9f, 0xa0, 0xa8, 0xaf, 0xbb,
                                               0xbd, 0xbe, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xe2,
                                               0xe3, 0xed, 0xee, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  // A fixed seed, and plain remainders instead of a standard distribution, give the same strings
  // on each run, so a failure can be repeated.
  std::mt19937 random(37);
  for (int n = 0; n < 200000; ++n) {
    std::string s(3 + random() % 6, '\0');
    for (char& c : s) c = static_cast<char>(alphabet[random() % alphabet.size()]);
    out.push_back(s);
  }
  return out;
}

// The explicit length keeps text after a zero byte; malformed sequences become U+FFFD, which is
// what ValidUtf8 has to match.
QString FromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

TEST(ShownText, TextsAreShownAsTheModuleShowsThem) {
  for (const std::string& s : Strings()) {
    const QString q = FromUtf8(s);
    // The repaired text, not the raw bytes, goes into the display and trimming checks below, just
    // as q was already repaired when it was decoded.
    const std::string valid = vantrel::ValidUtf8(s);
    ASSERT_EQ(valid, q.toStdString()) << QByteArray::fromStdString(s).toHex().constData();
    ASSERT_EQ(vantrel::VisibleBytes(valid), vantrel::NativePath(vantrel::cli::VisibleText(q)).toStdString())
        << QByteArray::fromStdString(s).toHex().constData();
    // QString::trimmed also drops spaces beyond ASCII, such as the no-break space C2 A0, so a trim
    // that knows only blanks and tabs fails here.
    ASSERT_EQ(std::string(vantrel::TrimSpaces(valid)), q.trimmed().toStdString())
        << QByteArray::fromStdString(s).toHex().constData();
    // A file name, as the module hands it on: in the system's own bytes.
    const QString path = vantrel::PathFromNative(QByteArray::fromStdString(s));
    // The order differs on the two sides: the left turns the path into bytes and then makes them
    // visible, the right makes the QString visible first.
    ASSERT_EQ(vantrel::VisibleBytes(vantrel::NativePath(path).toStdString()),
              vantrel::NativePath(vantrel::cli::VisibleText(path)).toStdString())
        << QByteArray::fromStdString(s).toHex().constData();
  }
}

TEST(ShownText, HeaderNumbersReadAsTheModuleReadsThem) {
  std::vector<std::string> texts = {"98.1",
                                    " 121",
                                    "-1.5e3",
                                    "+.5",
                                    "5.",
                                    ".",
                                    "-",
                                    "+",
                                    "1e",
                                    "1e+",
                                    "1E-3",
                                    "-0",
                                    "0x1A",
                                    "1,5",
                                    "1 000",
                                    "inf",
                                    "-inf",
                                    "nan",
                                    "NaN",
                                    "1e400",
                                    "-1e400",
                                    "1e-400",
                                    "1e-310",
                                    "4.9e-324",
                                    "2.5e-324",
                                    "\xc2\xa0 7 \xe3\x80\x80",
                                    "\t8\n",
                                    "007",
                                    "1.2.3",
                                    "1e5.5",
                                    "--1",
                                    "+-1",
                                    "\xd9\xa1",
                                    "1\xef\xbc\x90",
                                    "",
                                    "123456789012345678901234567890",
                                    "0.000000000000000000000000001"};
  // Half of the 20 characters are digits, and the doubled point and signs make well-formed and
  // broken numbers both frequent.
  const std::string alphabet = "0123456789..++--eE \t";
  std::mt19937 random(7);
  for (int n = 0; n < 100000; ++n) {
    std::string s(1 + random() % 8, '\0');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    texts.push_back(s);
  }
  for (const std::string& s : texts) {
    bool ok = false;
    // Trimming comes first because the header texts may carry blanks, as " 121" does.
    const double qt = FromUtf8(s).trimmed().toDouble(&ok);
    const std::optional<double> ours = vantrel::WholeTextNumber(s);
    // Qt reads "inf" and "nan" as numbers, so its success flag alone is not enough:
    // WholeTextNumber must give no value for them.
    ASSERT_EQ(ours.has_value(), ok && std::isfinite(qt)) << s;
    if (ours) {
      ASSERT_EQ(*ours, qt) << s;
      // -0 equals 0 in the comparison above, so only the sign bit shows that "-0" kept its minus.
      ASSERT_EQ(std::signbit(*ours), std::signbit(qt)) << s;
    }
  }
}
