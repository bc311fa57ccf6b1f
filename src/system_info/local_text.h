#pragma once

// Text in the local 8-bit code page, which the registry's string values come in: the ANSI code
// page on Windows; elsewhere UTF-8, the encoding Qt and the desktop take the locale to have.
// On Windows also the UTF-16 text of the wide-character system calls.

#include <string>
#include <string_view>

namespace velmora {

std::string Utf8FromLocal8Bit(std::string_view text);
std::string Local8BitFromUtf8(std::string_view text);

#ifdef _WIN32
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
#endif

}  // namespace velmora
