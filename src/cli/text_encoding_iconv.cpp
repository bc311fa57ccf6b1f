// The converter over glibc's iconv.

#include <iconv.h>

#include <cerrno>

#include "cli/text_encoding_converter.h"

namespace velmora::detail {
namespace {

const char* IconvName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "GB18030";
}

class IconvConverter : public EncodingConverter {
public:
  explicit IconvConverter(iconv_t descriptor) : descriptor_(descriptor) {}
  ~IconvConverter() override { iconv_close(descriptor_); }
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;

  std::size_t Convert(std::string_view run, std::string& out) override {
    // Resets the shift state so that each run starts fresh, whatever an earlier run that stopped
    // on an error left behind.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    char* in = const_cast<char*>(run.data());  // iconv's signature; it does not write there
    std::size_t inLeft = run.size();
    std::size_t used = out.size();
    // Starts with room for twice the input plus 8 bytes. On E2BIG iconv has already advanced in
    // and inLeft past what it converted, so the loop grows out by twice the unread bytes plus 8
    // and resumes.
    out.resize(used + run.size() * 2 + 8);
    for (;;) {
      char* write = out.data() + used;
      std::size_t outLeft = out.size() - used;
      const std::size_t done = iconv(descriptor_, &in, &inLeft, &write, &outLeft);
      used = out.size() - outLeft;
      if (done != static_cast<std::size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() + inLeft * 2 + 8);
        continue;
      }
      out.resize(used);
      // For any other error, out is cut back to the converted prefix and the offset where iconv
      // stopped is returned.
      return static_cast<std::size_t>(in - run.data());  // EILSEQ or EINVAL
    }
    out.resize(used);
    return std::string_view::npos;
  }

private:
  iconv_t descriptor_;
};

}  // namespace

std::unique_ptr<EncodingConverter> MakeEncodingConverter(TextEncoding from, TextEncoding to) {
  const iconv_t descriptor = iconv_open(IconvName(to), IconvName(from));
  // A pair that iconv does not support gives (iconv_t)-1, which is returned as null.
  if (descriptor == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::make_unique<IconvConverter>(descriptor);
}

}  // namespace velmora::detail
