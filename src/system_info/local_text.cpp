/*
 * Converts text between UTF-8, UTF-16 and the local 8-bit code page. On Windows every conversion
 * passes through UTF-16 using the Win32 calls. Elsewhere the local encoding is taken to be UTF-8,
 * so the bytes are copied unchanged.
 */
#include "system_info/local_text.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace velmora {

#ifdef _WIN32

namespace {

std::wstring WideFrom(unsigned codePage, std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call has no output buffer and only measures the length; the second call fills a
  // string of exactly that size.
  const int count = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), count);
  return wide;
}

std::string WideTo(unsigned codePage, std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  // The same two-pass pattern as WideFrom, here measuring the length of the multibyte output.
  const int count =
      WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), count, nullptr, nullptr);
  return text;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) { return WideFrom(CP_UTF8, text); }
std::string Utf8FromWide(std::wstring_view text) { return WideTo(CP_UTF8, text); }
std::string Utf8FromLocal8Bit(std::string_view text) {
  // Local bytes reach UTF-8 by way of UTF-16: first ANSI to wide, then wide to UTF-8.
  return WideTo(CP_UTF8, WideFrom(CP_ACP, text));
}
std::string Local8BitFromUtf8(std::string_view text) {
  return WideTo(CP_ACP, WideFrom(CP_UTF8, text));
}

#else

std::string Utf8FromLocal8Bit(std::string_view text) { return std::string(text); }
std::string Local8BitFromUtf8(std::string_view text) { return std::string(text); }

#endif

}  // namespace velmora
