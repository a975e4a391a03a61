#pragma once

#include <string>
#include <string_view>

// The platform layer speaks UTF-8; Windows speaks UTF-16.
namespace platform::win32 {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace platform::win32
