#pragma once
// Texts from a file, or a file's name, as `vantrel info` shows them, in standard C++
// so that the program can print them without its Qt-based module: each gives exactly
// the bytes the module's QString-based helpers give for the same input.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The length of the valid UTF-8 sequence at the start of `s` (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0 when its first byte starts none.
int Utf8SequenceLength(std::string_view s);

// `text` as valid UTF-8: every byte that is not part of a valid sequence becomes
// U+FFFD and a byte order mark at the start is dropped, as QString::fromUtf8 reads it.
std::string ValidUtf8(std::string_view text);

// Control characters (C0, DEL and C1) of the valid sequences in `text` become visible
// escapes: \n, \r, \t or \xHH; every other byte, a file name's invalid ones included,
// stays as it is.
std::string VisibleBytes(std::string_view text);

// `text` less the white space at both ends, white space being what Unicode calls so
// (QChar::isSpace): blanks, tabs, line ends, no-break and the wide spaces.
std::string_view TrimSpaces(std::string_view text);

// The number a header text holds ("98.1", " 121", "-1.5e3") when it holds one and
// nothing else, as QString::toDouble reads it; nothing for any other text, and for
// one out of range.
std::optional<double> WholeTextNumber(std::string_view text);

}  // namespace vantrel
