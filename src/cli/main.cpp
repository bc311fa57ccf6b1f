// velmora-calc: runs the velmora calculators over CSV tables; everything is in RunCli.

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_main.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return velmora::RunCli(args, std::cin, std::cout, std::cerr);
}
