#pragma once
// The number <-> text conversions every part of the program shares. None of them
// depends on the process locale: "." is always the decimal point.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// General short form, exactly C's "%.15G": "0.5", "1E-09", "1E+15", "123.456".
std::string NumberText(double value);

// Reads the number at the start of a text. Blanks, tabs and line feeds are skipped
// wherever they stand (" 1 2" reads 12); "." is the decimal point; an exponent
// ("1E-09") may follow; the first character that cannot continue the number ends
// it; a text without a leading number reads 0. Overflow saturates to +/-max double.
double ReadNumber(std::string_view text);
// The value of a plain decimal text (optional sign, at most 15 digits, at most one
// point: "0.915", "-12", "3."), exactly what ReadNumber gives; none for any other
// text, which ReadNumber then has to read.
std::optional<double> ReadPlainNumber(std::string_view text);

// The value the number text of `value` reads back as. A number the program shows
// as number text (the rotation so far, the bracket azimuth) is stored through
// this, so each step rounds to the 15 digits its text shows.
double ThroughNumberText(double value);
// The number text of a value, or an empty text for none.
std::string OptionalNumberText(const std::optional<double>& value);

// Number text without the 0 before the point for magnitudes below 1, preceded by
// a blank when not negative and by "-" when negative: " 10", " .5", "-.25", " 1E-09".
std::string BlankSignedText(double value);

// Fixed formats, rounding the value's shortest decimal form half away from zero.
// FixedText(v, 3) is "0.000", FixedText(v, 2) "0.00", FixedText(v, 6) "0.000000".
std::string FixedText(double value, int decimals);
// FixedText(value, decimals) at the end of `out`.
void AppendFixedText(std::string& out, double value, int decimals);
// The fixed text of a finite value with 0..6 decimals when it can be told quickly:
// away from a half, rounding the binary value and rounding its shortest decimal
// form give the same digits, and "-0.00" is written "0.00". Writes to `out` (room
// for 48) and returns the end, or nullptr for the rare value the quick way cannot
// settle.
char* QuickFixedChars(double value, int decimals, char* out);
// "#.###": digits before the point only for magnitudes of 1 and more, the point
// always, up to three decimals with trailing zeros dropped: 1 -> "1.", 0.70711 -> ".707".
std::string HashFormatText(double value);
// "##0": a whole number without leading zeros, rounded half away from zero.
std::string WholeNumberText(double value);

// Conversion of a number to a whole number: halves go to the even neighbour
// (62.5 -> 62, 63.5 -> 64). Saturates at the int64 range; NaN gives 0.
std::int64_t RoundHalfEven(double value);

// 20 * log10(value) in the "0.000" form ("-6.021"); nothing for 0 or below.
std::optional<std::string> DbText(double value);
// `target` becomes DbText(value), keeping its storage; false, and `target` left as
// it was, for 0 or below.
bool AssignDbText(std::string& target, double value);

// Pattern and export files are Windows-1252 bytes; inside the program text is UTF-8.
std::string DecodeWindows1252(std::string_view bytes);
// Characters Windows-1252 cannot hold become "?".
std::string EncodeWindows1252(std::string_view utf8);

// Number of characters (code points) in a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);
// The last n characters of a UTF-8 text (the whole text when it is shorter).
std::string Utf8Right(std::string_view utf8, std::size_t n);
// Blanks removed at both ends (the "trim" of the call sign and figure number).
std::string TrimBlanks(std::string_view text);

}  // namespace vantrel
