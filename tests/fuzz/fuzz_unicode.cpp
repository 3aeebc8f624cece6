// Character tables: any bytes, as they are and as the text reader gives
// them, give a table of non-empty entries, and translating any text through
// it never fails.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/modMain.h"
#include "fuzz/reader_input.h"

namespace {

void Check(std::string_view bytes) {
    for (int i = 0; i < 256; ++i) modMain::gUnicodeTable[i] = std::string(1, static_cast<char>(i));
    modMain::ApplyUnicodeTable(bytes);
    std::size_t total = 0;
    for (const auto& entry : modMain::gUnicodeTable) {
        if (entry.empty()) std::abort();
        total += entry.size();
    }
    // Entries may be as long as the input: keep the product bounded.
    std::string_view sample = bytes.substr(0, 4096);
    std::string out = modMain::UnicodeTranslate(sample);
    if (out.size() < sample.size()) std::abort();
    (void)total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckRawAndRead(data, size, Check);
}
