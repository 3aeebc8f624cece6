// Variables files: any bytes, as they are and as the text reader gives them,
// give a collection that holds groom and bride first and whose names are
// unique; expansion of the same bytes never fails.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "doubles/doubles.h"
#include "model/modScript.h"
#include "fuzz/reader_input.h"

namespace {

void Check(std::string_view bytes) {
    doubles::FakeServices fakes;
    CustVars vars;
    vars.Add("groom", "", "groom");
    vars.Add("bride", "", "bride");
    std::vector<modScript::Notice> notices;
    (void)modScript::ParseCustomVariables(bytes, vars, notices);
    if (vars.Item(1)->VarName != "groom" || vars.Item(2)->VarName != "bride") std::abort();
    for (const CustVar& v : vars) {
        if (v.VarValue.find('#') != std::string::npos) std::abort();
        if (vars.Item(v.VarName) != &v) std::abort();
    }
    std::string expanded = modScript::ExpandText(bytes, vars);
    (void)expanded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckRawAndRead(data, size, Check);
}
