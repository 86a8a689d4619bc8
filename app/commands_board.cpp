// Driver commands that act on the board (spots and cats).
#include "app/commands.h"

namespace purrlox {

void RegisterBoardCommands() {}

}  // namespace purrlox
