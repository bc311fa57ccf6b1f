// velmora-calc: runs the velmora calculators over CSV tables; everything is in RunCli.

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_main.h"
#include "cli/platform_io.h"

int main(int argc, char** argv) {
  velmora::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = velmora::ProgramArguments(argc, argv);
  const std::vector<std::string_view> args(arguments.begin(), arguments.end());
  return velmora::RunCli(args, std::cin, std::cout, std::cerr);
}
