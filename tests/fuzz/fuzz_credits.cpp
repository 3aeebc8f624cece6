// Credits files: any bytes give the built-in credit first, then credits whose
// lines are within the limits the window relies on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "welcome/credits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    welcome::CCredits credits{welcome::BuiltInCredit()};
    welcome::AddCreditLines(credits, text::SplitLines(bytes));
    if (credits.empty() || credits.size() > welcome::kMaxCreditEntries) std::abort();
    if (credits[0].CreditTitle != welcome::BuiltInCredit().CreditTitle) std::abort();
    for (const auto& c : credits) {
        if (c.CreditTitle.size() >= welcome::kMaxCreditLineLength) std::abort();
        if (c.CreditDetails.size() > welcome::kMaxCreditEntries) std::abort();
        for (const auto& d : c.CreditDetails)
            if (d.size() < 2 || d.size() > welcome::kMaxCreditLineLength || d[0] == '#') std::abort();
    }
    return 0;
}
