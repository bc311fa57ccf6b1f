// The design file reader on any bytes: it never crashes or hangs, and whatever design it accepts
// is written and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "shell/document/design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const velmora::DesignReadResult read =
      velmora::ParseDesign(QByteArrayView(data, static_cast<qsizetype>(size)));
  if (!read.design) {
    if (read.problem.isEmpty()) std::abort();
    return 0;
  }
  const velmora::DesignReadResult again =
      velmora::ParseDesign(velmora::SerializeDesign(*read.design, read.openFile));
  if (!again.design || *again.design != *read.design || again.openFile != read.openFile)
    std::abort();
  return 0;
}
