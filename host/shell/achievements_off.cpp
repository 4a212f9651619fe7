// The achievements client of a build without rcheevos (the Windows build): nothing is started and
// nothing is printed, as without an account; SKQL_RA_USER and SKQL_RA_TOKEN are not read.
#include "host/shell/achievements.h"

void achievements_start(const char*, const char*) {}
void achievements_frame() {}
u32 achievements_read_memory(u32, u8*, u32) { return 0; }
void achievements_set_server(const char*, const char*) {}
void achievements_set_hooks(const achievements_hooks&) {}
void achievements_set_network(const platform::http_timeouts&, int) {}
bool achievements_wait_idle(int) { return true; }
int achievements_active_count() { return 0; }
void achievements_reset() {}
