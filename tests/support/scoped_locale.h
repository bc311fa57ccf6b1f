#pragma once

// ScopedLocale: sets the locale variables that velmora-calc takes its language from (LC_ALL,
// LC_MESSAGES, LANG) for the processes a test starts, and puts them back afterwards; null unsets
// one. Process tests that expect English texts hold one with all three unset, so that they pass
// under a Chinese desktop's locale too. Header only.

#include <cstdlib>
#include <optional>
#include <string>

namespace velmora::testing {

class ScopedLocale {
public:
  ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      if (old != nullptr) saved_[i] = old;
      Set(kNames[i], values[i]);
    }
  }
  ~ScopedLocale() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
  static void Set(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value == nullptr ? "" : value);
#else
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
#endif
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

}  // namespace velmora::testing
