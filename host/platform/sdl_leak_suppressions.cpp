// What LeakSanitizer should not report in a program that opens SDL: SDL keeps a per-thread error
// buffer it never frees for threads it did not create, and the window's close leaves SDL's video
// (and the D-Bus connection SDL opened beside it) up until the process ends, so their allocations
// are still held at exit. Linked only into programs: a process has one list.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\nleak:libdbus-1\n"; }
