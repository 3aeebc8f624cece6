// Script files: any bytes, as they are and as the text reader gives them,
// parse into rows and an index that keep their rules.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "model/modScript.h"
#include "fuzz/reader_input.h"

namespace {

void Check(std::string_view bytes) {
    DuzavuzRows rows;
    IndexEntries index;
    const bool fits = modScript::ParseScript(bytes, rows, index);
    if (rows.Count() > modScript::kMaxScriptRows) std::abort();

    CustVars vars;
    vars.Add("groom", "Bob", "groom");
    vars.Add("bride", "#groom#", "bride");
    std::int32_t number = 0, indexSoFar = 0;
    for (const DuzavuzRow& r : rows) {
        ++number;
        if (r.OriginalText.empty() || r.OriginalText != text::Trim(r.OriginalText)) std::abort();
        if (r.Delay < 0 || r.Delay > 30000) std::abort();
        if (r.IsComment != (r.OriginalText[0] == '@' || r.OriginalText[0] == '&')) std::abort();
        if (r.IndexPointer < indexSoFar || r.IndexPointer > indexSoFar + 1) std::abort();
        if (r.IndexPointer != indexSoFar && index.Item(r.IndexPointer).ScriptPointer != number) std::abort();
        indexSoFar = r.IndexPointer;
        std::string expanded = modScript::ExpandText(r.OriginalText, vars);
        if (r.OriginalText.find('#') == std::string::npos && expanded != r.OriginalText) std::abort();
    }
    if (indexSoFar != index.Count()) std::abort();
    if (!fits && rows.Count() != modScript::kMaxScriptRows) std::abort();

    // The number reader and the rounding on the same bytes.
    double v = text::Val(bytes);
    std::int32_t i32 = 0;
    std::int16_t i16 = 0;
    (void)text::RoundToInt32(v, i32);
    (void)text::RoundToInt16(v, i16);
    std::string title;
    (void)modScript::ScriptTitle(std::string(bytes), title);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckRawAndRead(data, size, Check);
}
