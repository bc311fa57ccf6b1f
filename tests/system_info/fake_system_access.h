#pragma once

// A scripted SystemAccess for the system information lookup's tests: registry keys and values,
// existing files and the outcome of a program start are set by the test in a FakeSystem, which
// also logs every call in order ("open <key>", "query <value>", "close <key>", "exists <path>",
// "start <path>").

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "system_info/local_text.h"
#include "system_info/system_access.h"

namespace velmora::testing {

struct FakeValue {
  std::uint32_t type = kRegistryString;
  std::string data;
};

struct FakeKey {
  RegistryStatus openStatus = kRegistrySuccess;
  std::map<std::string, FakeValue> values;
};

// A string value as the registry stores it: local 8-bit text with its terminating zero byte.
inline FakeValue StringValue(const std::string& text) {
  std::string data = Local8BitFromUtf8(text);
  data.push_back('\0');
  return {kRegistryString, data};
}

// Whether the local 8-bit code page holds every character of `text`.
inline bool FitsLocal8Bit(const std::string& text) {
  return Utf8FromLocal8Bit(Local8BitFromUtf8(text)) == text;
}

// A path beyond ASCII that the local 8-bit code page can hold: Chinese where it can (UTF-8, or
// the ANSI code page 936 of a Chinese Windows), else a Western European one (1252 and the like).
inline std::string LocalPathSample() {
  const std::string chinese = "D:\\工具\\系统信息.exe";
  return FitsLocal8Bit(chinese) ? chinese : "D:\\Werkzeuge\\Systemübersicht café.exe";
}

using Calls = std::vector<std::string>;

inline Calls operator+(Calls first, const Calls& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline std::string Joined(const Calls& calls) {
  std::string text;
  for (const std::string& call : calls) text += (text.empty() ? "" : " | ") + call;
  return text;
}

struct FakeSystem {
  std::map<std::string, FakeKey> keys;
  std::vector<std::string> files;
  bool startSucceeds = true;
  bool startThrows = false;

  Calls calls;
  // Every buffer handed to QueryValue: its size, and whether it came all zero.
  std::vector<std::size_t> bufferSizes;
  bool buffersZeroed = true;
};

class FakeSystemAccess final : public SystemAccess {
public:
  explicit FakeSystemAccess(FakeSystem& system) : system_(system) {}

  RegistryStatus OpenKey(RegistryRoot root, const std::string& keyName, RegistryKey& key) override {
    system_.calls.push_back("open " + keyName);
    const auto found = system_.keys.find(keyName);
    if (root != RegistryRoot::LocalMachine || found == system_.keys.end()) return kRegistryNotFound;
    if (found->second.openStatus != kRegistrySuccess) return found->second.openStatus;
    opened_.push_back(keyName);
    key = opened_.size();
    return kRegistrySuccess;
  }

  RegistryStatus QueryValue(RegistryKey key, const std::string& valueName, std::uint32_t& type,
                            std::span<std::byte> buffer, std::uint32_t& byteCount) override {
    system_.calls.push_back("query " + valueName);
    system_.bufferSizes.push_back(buffer.size());
    system_.buffersZeroed =
        system_.buffersZeroed &&
        std::all_of(buffer.begin(), buffer.end(), [](std::byte b) { return b == std::byte{0}; });
    if (key == 0 || key > opened_.size())
      throw std::logic_error("query on a key that was never opened");
    const FakeKey& fakeKey = system_.keys.at(opened_[key - 1]);
    const auto found = fakeKey.values.find(valueName);
    if (found == fakeKey.values.end()) return kRegistryNotFound;
    const std::string& data = found->second.data;
    // As RegQueryValueExA: the type and the size needed, and no data when they do not fit.
    type = found->second.type;
    byteCount = static_cast<std::uint32_t>(data.size());
    if (data.size() > buffer.size()) return kRegistryMoreData;
    std::copy_n(reinterpret_cast<const std::byte*>(data.data()), data.size(), buffer.begin());
    return kRegistrySuccess;
  }

  void CloseKey(RegistryKey key) override {
    if (key == 0 || key > opened_.size())
      throw std::logic_error("close of a key that was never opened");
    system_.calls.push_back("close " + opened_[key - 1]);
  }

  bool FileExists(const std::string& path) override {
    system_.calls.push_back("exists " + path);
    return std::find(system_.files.begin(), system_.files.end(), path) != system_.files.end();
  }

  bool StartProgram(const std::string& path) override {
    system_.calls.push_back("start " + path);
    if (system_.startThrows) throw std::runtime_error("process table full");
    // No host starts an empty path.
    return !path.empty() && system_.startSucceeds;
  }

private:
  FakeSystem& system_;
  std::vector<std::string> opened_;  // key names by handle - 1
};

}  // namespace velmora::testing
