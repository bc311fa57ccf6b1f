#pragma once

// A scripted SystemAccess for the About dialog's tests: registry keys and values, existing files
// and the outcome of a program start are set by the test in a FakeSystem, which also logs every
// call in order ("open <key>", "query <value>", "close <key>", "exists <path>", "start <path>").

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "shell/about/system_access.h"

namespace velmora::testing {

struct FakeValue {
  std::uint32_t type = kRegistryString;
  QByteArray data;
};

struct FakeKey {
  RegistryStatus openStatus = kRegistrySuccess;
  std::map<QString, FakeValue> values;
};

// A string value as the registry stores it, with its terminating zero byte.
inline FakeValue StringValue(const QString& text) {
  QByteArray data = text.toLocal8Bit();
  data.append('\0');
  return {kRegistryString, data};
}

struct FakeSystem {
  std::map<QString, FakeKey> keys;
  QStringList files;
  bool startSucceeds = true;
  bool startThrows = false;

  QStringList calls;
  // Every buffer handed to QueryValue: its size, and whether it came all zero.
  std::vector<std::size_t> bufferSizes;
  bool buffersZeroed = true;
};

class FakeSystemAccess final : public SystemAccess {
public:
  explicit FakeSystemAccess(FakeSystem& system) : system_(system) {}

  RegistryStatus OpenKey(RegistryRoot root, const QString& keyName, RegistryKey& key) override {
    system_.calls << QStringLiteral("open ") + keyName;
    const auto found = system_.keys.find(keyName);
    if (root != RegistryRoot::LocalMachine || found == system_.keys.end()) return kRegistryNotFound;
    if (found->second.openStatus != kRegistrySuccess) return found->second.openStatus;
    opened_.push_back(keyName);
    key = opened_.size();
    return kRegistrySuccess;
  }

  RegistryStatus QueryValue(RegistryKey key, const QString& valueName, std::uint32_t& type,
                            std::span<std::byte> buffer, std::uint32_t& byteCount) override {
    system_.calls << QStringLiteral("query ") + valueName;
    system_.bufferSizes.push_back(buffer.size());
    system_.buffersZeroed =
        system_.buffersZeroed &&
        std::all_of(buffer.begin(), buffer.end(), [](std::byte b) { return b == std::byte{0}; });
    if (key == 0 || key > opened_.size())
      throw std::logic_error("query on a key that was never opened");
    const FakeKey& fakeKey = system_.keys.at(opened_[key - 1]);
    const auto found = fakeKey.values.find(valueName);
    if (found == fakeKey.values.end()) return kRegistryNotFound;
    const QByteArray& data = found->second.data;
    // As RegQueryValueExA: the type and the size needed, and no data when they do not fit.
    type = found->second.type;
    byteCount = static_cast<std::uint32_t>(data.size());
    if (static_cast<std::size_t>(data.size()) > buffer.size()) return kRegistryMoreData;
    std::copy_n(reinterpret_cast<const std::byte*>(data.constData()), data.size(), buffer.begin());
    return kRegistrySuccess;
  }

  void CloseKey(RegistryKey key) override {
    if (key == 0 || key > opened_.size())
      throw std::logic_error("close of a key that was never opened");
    system_.calls << QStringLiteral("close ") + opened_[key - 1];
  }

  bool FileExists(const QString& path) override {
    system_.calls << QStringLiteral("exists ") + path;
    return system_.files.contains(path);
  }

  bool StartProgram(const QString& path) override {
    system_.calls << QStringLiteral("start ") + path;
    if (system_.startThrows) throw std::runtime_error("process table full");
    // No host starts an empty path.
    return !path.isEmpty() && system_.startSucceeds;
  }

private:
  FakeSystem& system_;
  std::vector<QString> opened_;  // key names by handle - 1
};

}  // namespace velmora::testing
