// The bytes a fuzz target gets, checked as they are and as the text reader
// hands them to the program's readers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fs.h"

template <class Check>
int CheckRawAndRead(const std::uint8_t* data, std::size_t size, Check check) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    check(std::string_view(bytes));
    fsx::DecodeFileText(bytes);
    check(std::string_view(bytes));
    return 0;
}
