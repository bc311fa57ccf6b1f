#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace velmora {

// One buffered output for a whole run: the writers append rows to the buffer, which goes to the
// stream in large blocks. Nothing is written until a block is full or Flush() is called.
class OutputBuffer {
public:
  explicit OutputBuffer(std::ostream& out) : out_(out) { text_.reserve(kBlockSize + 4096); }

  void Append(std::string_view text) { text_.append(text); }
  void Append(char c) { text_.push_back(c); }

  // The pending text, for writers that append to it directly.
  std::string& text() { return text_; }

  // Called after each row: hands a full block to the stream.
  void RowDone() {
    if (text_.size() >= kBlockSize) Flush();
  }

  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

private:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

  std::ostream& out_;
  std::string text_;
};

}  // namespace velmora
