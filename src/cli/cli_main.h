#pragma once

// RunCli: the whole of velmora-calc behind main(): parses the arguments, reads the input at
// once, runs RunBatch into standard output or into a temporary file that is renamed over
// OUTPUT on success, and reports errors on `err`. Returns the exit status (0, 1 or 2).

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace velmora {

int RunCli(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
           std::ostream& err);

}  // namespace velmora
