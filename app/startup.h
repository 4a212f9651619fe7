// skql_host's start-up and run end: reads the command line, brings the emulated machine up in its
// fixed order, runs the game's entry as the boot guest thread, waits for the run to end and
// prints the end-of-run report. The game's modules come from whatever the program links
// (game/kit/modules.h): the translated game in skql_host, a fixture module in tests.
#pragma once

// The whole program: returns the exit code of a failed start-up (2 usage, 1 load); a run that
// gets as far as the game's entry ends the process itself.
int host_main(int argc, char** argv);
