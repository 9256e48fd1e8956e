/*
 * Parses the command line and exits with AppRunner::Run's result; a refused parse prints the usage
 * and exits 2, or 0 without an error text.
 */
#include <cstdio>

#include "platform/app/AppRunner.h"

int main(int argc, char** argv) {
  hr::RunOptions options;
  options.engine.headless = false;
  std::string error;
  if (!hr::AppRunner::ParseArgs(argc, argv, options, error)) {
    if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    std::fputs(hr::AppRunner::Usage(), stderr);
    return error.empty() ? 0 : 2;
  }
  return hr::AppRunner::Run(options);
}
