// The launcher executable's entry: everything happens in launcher_main.
#include "launcher/ui/shell.h"

int main(int argc, char** argv) { return launcher::launcher_main(argc, argv); }
