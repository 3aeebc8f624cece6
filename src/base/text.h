// The text rules the whole program shares: stripping, lenient number reading,
// rounding and saturating whole numbers, ANSI (code page 1252) upper case and line splitting.
// Text is ANSI, one byte per character, in std::string. Use these; do not write
// a second trim, number reader or upper-case function elsewhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// Removes spaces at both ends; tabs and every other character stay.
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Reads the number that begins the text: blanks, tabs and line feeds anywhere
// are ignored; an optional sign, digits, a decimal point and an exponent
// (E or D, optional sign) are taken; reading stops at the first character that
// cannot continue the number. No digits give 0. Huge values give +-infinity.
double Val(std::string_view s);

// Nearest whole number, halves to the even neighbour. False (out unchanged)
// when the result lies outside the target's range or v is not a number.
bool RoundToInt32(double v, std::int32_t& out);
bool RoundToInt16(double v, std::int16_t& out);

// Val, rounded to 32 bits; ifOutOfRange when it does not fit.
std::int32_t ValInt32(std::string_view s, std::int32_t ifOutOfRange);

// Rounded, halves to even, saturated into 32 or 16 bits (not a number: 0).
std::int32_t ToInt32(double v);
std::int16_t ToInt16(double v);
// The number that begins the text as a whole number, halves to even;
// values beyond the 32-bit range saturate, a text without a number is 0.
std::int32_t ReadWhole(std::string_view s);
// A flag: on when the number read is not 0 (0.4 is on).
bool ReadFlag(std::string_view s);
// A flag read as a whole number: on when it is not 0 (0.4 and 0.5 are off).
bool ReadWholeFlag(std::string_view s);

namespace detail {
constexpr std::array<unsigned char, 256> MakeUpper() {
    std::array<unsigned char, 256> map{};
    for (int i = 0; i < 256; ++i) map[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<unsigned char>(c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) map[c] = static_cast<unsigned char>(c - 32);
    map[0x9A] = 0x8A;
    map[0x9C] = 0x8C;
    map[0x9E] = 0x8E;
    map[0xFF] = 0x9F;
    return map;
}
inline constexpr std::array<unsigned char, 256> kUpper = MakeUpper();
}  // namespace detail

// Upper case of one ANSI character / a text in code page 1252: a-z, the
// Latin-1 letters 0xE0-0xFE but 0xF7, and 0x9A, 0x9C, 0x9E, 0xFF.
inline char UpperChar(char c) { return static_cast<char>(detail::kUpper[static_cast<unsigned char>(c)]); }
std::string UCase(std::string_view s);

// Equal without regard to case (through UpperChar).
bool IEquals(std::string_view a, std::string_view b);

bool StartsWith(std::string_view s, std::string_view prefix);
bool IStartsWith(std::string_view s, std::string_view prefix);

// 1-based positions like the classic InStr: the first occurrence of `what` at
// or after position `start` (1-based); 0 when none. An empty `what` gives
// `start` when start <= length + 1. IInStr ignores case.
std::size_t InStr(std::size_t start, std::string_view s, std::string_view what);
inline std::size_t InStr(std::string_view s, std::string_view what) { return InStr(1, s, what); }
std::size_t IInStr(std::size_t start, std::string_view s, std::string_view what);
inline std::size_t IInStr(std::string_view s, std::string_view what) { return IInStr(1, s, what); }

// Classic Left / Mid (1-based start) / Right, clamped to the text.
std::string Left(std::string_view s, std::size_t n);
std::string Mid(std::string_view s, std::size_t start, std::size_t length = std::string_view::npos);
std::string Right(std::string_view s, std::size_t n);

// Replaces the first occurrence of `what` (not empty) by `with`.
std::string ReplaceFirst(std::string_view s, std::string_view what, std::string_view with);

// CR LF or a lone CR end a line; a lone LF does not (it stays in the line).
// A last line without a line end counts; data ending in a line end has no
// empty line after it. Empty data gives no lines.
std::vector<std::string> SplitLines(std::string_view data);

// Number of occurrences of c in data (a quick upper bound for line counts).
std::size_t CountChar(std::string_view data, char c);

// The same lines, visited in order without copies: f(std::string_view line).
template <class F>
void ForEachLine(std::string_view data, F&& f) {
    std::size_t start = 0;
    const std::size_t n = data.size();
    while (start < n) {
        std::size_t cr = data.find('\r', start);
        if (cr == std::string_view::npos) {
            f(data.substr(start));
            return;
        }
        f(data.substr(start, cr - start));
        start = cr + 1;
        if (start < n && data[start] == '\n') ++start;
    }
}

}  // namespace text
