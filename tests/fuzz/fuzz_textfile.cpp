// The text reader's conversion: any bytes give ANSI text without NULs, never
// longer than the bytes; without a byte-order mark only the NULs go.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text = bytes;
    fsx::DecodeFileText(text);
    if (text.find('\0') != std::string::npos || text.size() > bytes.size()) std::abort();

    const std::string_view b = bytes;
    const bool utf8 = b.substr(0, 3) == "\xEF\xBB\xBF";
    const bool utf16 = b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF";
    std::string plain = bytes.substr(utf8 ? 3 : 0);
    std::erase(plain, '\0');
    if (!utf8 && !utf16 && text != plain) std::abort();
    // ASCII after a UTF-8 mark is itself.
    if (utf8 && std::all_of(plain.begin(), plain.end(), [](char c) { return c > 0; }) && text != plain) std::abort();
    // Converted text holds no NUL, so converting it again keeps it unless it
    // begins like a mark.
    const std::string_view t = text;
    if (t.substr(0, 2) != "\xFF\xFE" && t.substr(0, 2) != "\xFE\xFF" && t.substr(0, 3) != "\xEF\xBB\xBF") {
        std::string again = text;
        fsx::DecodeFileText(again);
        if (again != text) std::abort();
    }
    return 0;
}
