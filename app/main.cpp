#include <csignal>

#include "app/cli.h"

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A closed terminal or log reader makes writes to it fail; it must not end the game.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  return purrlox::RunMain(argc, argv);
}
