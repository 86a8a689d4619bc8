#include "app/cli.h"

int main(int argc, char** argv) { return purrlox::RunMain(argc, argv); }
