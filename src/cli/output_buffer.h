#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace velmora {

// One buffered output for a whole run: the writers put rows into a block of memory, which goes
// to the stream whenever it fills and at Flush(). Writers ask for room first (Reserve) and then
// copy into it without further checks, which keeps the many small cells of a row cheap.
class OutputBuffer {
public:
  explicit OutputBuffer(std::ostream& out) : out_(out) { block_.resize(kBlockSize); }

  // Room for `count` more bytes at Cursor(); flushes or grows the block as needed.
  void Reserve(std::size_t count) {
    if (size_ + count <= block_.size()) return;
    Flush();
    if (count > block_.size()) block_.resize(count);
  }
  char* Cursor() { return block_.data() + size_; }
  void Advance(std::size_t count) { size_ += count; }

  void Append(std::string_view text) {
    Reserve(text.size());
    if (!text.empty()) std::memcpy(Cursor(), text.data(), text.size());
    size_ += text.size();
  }
  void Append(char c) {
    Reserve(1);
    block_[size_++] = c;
  }

  void Flush() {
    out_.write(block_.data(), static_cast<std::streamsize>(size_));
    size_ = 0;
  }

private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  std::ostream& out_;
  std::string block_;  // used as raw memory: only the first size_ bytes count
  std::size_t size_ = 0;
};

}  // namespace velmora
