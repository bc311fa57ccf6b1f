// Started by the system information tests on Windows: writes how many arguments it was given
// into "<its own path>.ran", so that a test sees that it ran, and with what.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char**) {
  std::wstring self(32768, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  std::FILE* marker = _wfopen((self + L".ran").c_str(), L"wb");
  if (marker == nullptr) return 1;
  std::fprintf(marker, "%d", argc - 1);
  std::fclose(marker);
  return 0;
}
