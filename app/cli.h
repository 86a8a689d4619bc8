// The command line of the game binary: window mode or the headless script driver.
#pragma once

namespace purrlox {

int RunMain(int argc, char** argv);

}  // namespace purrlox
