#include "host/startup_standins.h"

void standin_mpeg_register() {}

void standin_cheats_load(const char*) {}
int standin_widescreen_enabled() { return 0; }
void standin_mods_install() {}

void standin_achievements_start(const char*, const char*) {}
