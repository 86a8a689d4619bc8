#include "app/cli.h"

#include <cstdio>

namespace purrlox {

int RunMain(int, char**) {
  std::fprintf(stderr, "purrlox: starting\n");
  return 0;
}

}  // namespace purrlox
