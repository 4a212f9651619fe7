// skql_host's entry.
#include "app/startup.h"

// Whatever host_main returns becomes the exit status of the process.
int main(int argc, char** argv) { return host_main(argc, argv); }
