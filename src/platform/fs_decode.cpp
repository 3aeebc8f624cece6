// The bytes of a text file as the program's ANSI text (code page 1252). Plain
// code, no system conversion, so Windows and Linux read every file alike.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs.h"

namespace fsx {
namespace {

constexpr char kUnmappable = '?';

// Code page 1252 at 0x80-0x9F; 0 where the code page has no character. The
// five holes (0x81, 0x8D, 0x8F, 0x90, 0x9D) read back as the C1 controls of
// the same number, as the system's own conversion does.
constexpr std::array<char16_t, 32> k1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// One code point onto the text; NUL is dropped like every NUL byte.
void Put(char32_t cp, std::string& out) {
    if (cp == 0) return;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out += static_cast<char>(cp);
        return;
    }
    for (std::size_t i = 0; i < k1252High.size(); ++i) {
        if (k1252High[i] == cp) {
            out += static_cast<char>(0x80 + i);
            return;
        }
    }
    out += kUnmappable;
}

// Strict UTF-8: an over-long form, a surrogate, a value above U+10FFFF or a
// cut sequence gives one "?" per byte that cannot start a character, so a
// disguised "/" or NUL never gets through.
void DecodeUtf8(std::string_view s, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            Put(b, out);
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0, min = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        std::size_t k = 1;
        for (; k < len && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        if (len == 0 || k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += kUnmappable;
            ++i;
            continue;
        }
        Put(cp, out);
        i += len;
    }
}

void DecodeUtf16(std::string_view s, bool bigEndian, std::string& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t units = s.size() / 2;
    auto unit = [&](std::size_t k) -> char32_t {
        const unsigned char a = p[2 * k], b = p[2 * k + 1];
        return bigEndian ? (char32_t{a} << 8) | b : (char32_t{b} << 8) | a;
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            ++k;  // a pair: a character beyond the code page either way
            out += kUnmappable;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += kUnmappable;
        } else {
            Put(u, out);
        }
    }
    if (s.size() % 2 != 0) out += kUnmappable;  // half a character at the end
}

}  // namespace

void DecodeFileText(std::string& data) {
    const std::string_view bytes = data;
    std::string out;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        out.reserve(bytes.size());
        DecodeUtf8(bytes.substr(3), out);
    } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        out.reserve(bytes.size() / 2);
        DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE', out);
    } else {
        // ANSI, as it has always been read: only the NULs go.
        std::erase(data, '\0');
        return;
    }
    data.swap(out);
}

}  // namespace fsx
