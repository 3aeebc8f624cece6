#include "base/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace text {

namespace {

std::string_view TrimView(std::string_view s, bool left, bool right) {
    std::size_t b = 0, e = s.size();
    if (left)
        while (b < e && s[b] == ' ') ++b;
    if (right)
        while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }


}  // namespace

std::string_view TrimView(std::string_view s) { return TrimView(s, true, true); }
std::string Trim(std::string_view s) { return std::string(TrimView(s, true, true)); }
std::string TrimLeft(std::string_view s) { return std::string(TrimView(s, true, false)); }
std::string TrimRight(std::string_view s) { return std::string(TrimView(s, false, true)); }

double Val(std::string_view s) {
    // Plain digits, the common case, are exact in a double up to 15 of them.
    if (!s.empty() && s.size() <= 15 && std::all_of(s.begin(), s.end(), IsDigit)) {
        double v = 0.0;
        for (char c : s) v = v * 10.0 + (c - '0');
        return v;
    }
    // Collect the number's characters, blanks dropped, then convert once.
    std::string num;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto skip = [&] {
        while (i < n && IsBlank(s[i])) ++i;
    };
    skip();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool digits = false, point = false;
    for (;;) {
        skip();
        if (i >= n) break;
        char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            num += c;
        } else if (c == '.' && !point) {
            point = true;
            num += c;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0.0;
    bool negativeExponent = false;
    skip();
    if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t save = i;
        ++i;
        skip();
        std::string exp = "e";
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            exp += s[i];
            ++i;
        }
        bool expDigits = false;
        for (;;) {
            skip();
            if (i >= n || !IsDigit(s[i])) break;
            expDigits = true;
            exp += s[i];
            ++i;
        }
        if (expDigits)
            num += exp;
        else
            i = save;
    }
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Which way it overflowed: strtod knows; the text holds only digits,
        // one point and an exponent, so the locale does not matter beyond '.'.
        v = std::strtod(num.c_str(), nullptr);
        if (v != 0.0 && !std::isinf(v)) v = negativeExponent ? 0.0 : HUGE_VAL;
    } else if (ec != std::errc()) {
        v = 0.0;
    }
    return negative ? -v : v;
}

namespace {
template <class Int>
bool RoundTo(double v, Int& out) {
    if (std::isnan(v)) return false;
    double r = std::floor(v);
    double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max()))
        return false;
    out = static_cast<Int>(r);
    return true;
}
}  // namespace

bool RoundToInt32(double v, std::int32_t& out) { return RoundTo(v, out); }
bool RoundToInt16(double v, std::int16_t& out) { return RoundTo(v, out); }

std::int32_t ValInt32(std::string_view s, std::int32_t ifOutOfRange) {
    std::int32_t r = 0;
    return RoundToInt32(Val(s), r) ? r : ifOutOfRange;
}

namespace {
template <class Int>
Int Saturated(double v) {
    Int out = 0;
    if (RoundTo(v, out)) return out;
    if (std::isnan(v)) return 0;
    return v > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}
}  // namespace

std::int32_t ToInt32(double v) { return Saturated<std::int32_t>(v); }
std::int16_t ToInt16(double v) { return Saturated<std::int16_t>(v); }

std::int32_t ReadWhole(std::string_view s) { return ToInt32(Val(s)); }

bool ReadFlag(std::string_view s) {
    const double v = Val(s);
    return v != 0 && !std::isnan(v);
}

bool ReadWholeFlag(std::string_view s) { return ReadWhole(s) != 0; }

std::string UCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r) c = UpperChar(c);
    return r;
}

bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperChar(a[i]) != UpperChar(b[i])) return false;
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool IStartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && IEquals(s.substr(0, prefix.size()), prefix);
}

std::size_t InStr(std::size_t start, std::string_view s, std::string_view what) {
    if (start == 0) start = 1;
    if (start > s.size() + 1) return 0;
    std::size_t p = s.find(what, start - 1);
    return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t IInStr(std::size_t start, std::string_view s, std::string_view what) {
    if (start == 0) start = 1;
    if (start > s.size() + 1) return 0;
    if (what.empty()) return start;
    if (what.size() > s.size()) return 0;
    for (std::size_t p = start - 1; p + what.size() <= s.size(); ++p)
        if (IEquals(s.substr(p, what.size()), what)) return p + 1;
    return 0;
}

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string Mid(std::string_view s, std::size_t start, std::size_t length) {
    if (start == 0) start = 1;
    if (start > s.size()) return {};
    return std::string(s.substr(start - 1, length));
}

std::string Right(std::string_view s, std::size_t n) {
    return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string ReplaceFirst(std::string_view s, std::string_view what, std::string_view with) {
    std::size_t p = what.empty() ? std::string_view::npos : s.find(what);
    if (p == std::string_view::npos) return std::string(s);
    std::string r;
    r.reserve(s.size() - what.size() + with.size());
    r.append(s.substr(0, p)).append(with).append(s.substr(p + what.size()));
    return r;
}

std::size_t CountChar(std::string_view data, char c) {
    std::size_t n = 0;
    const char* p = data.data();
    const char* end = p + data.size();
    while (p < end) {
        const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
        if (!hit) break;
        ++n;
        p = static_cast<const char*>(hit) + 1;
    }
    return n;
}

std::vector<std::string> SplitLines(std::string_view data) {
    std::vector<std::string> lines;
    lines.reserve(CountChar(data, '\r') + 1);
    ForEachLine(data, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

}  // namespace text
