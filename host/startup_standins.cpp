/*
 * Defines the achievements start call as a no-op ignoring both arguments.
 */
#include "host/startup_standins.h"

void standin_achievements_start(const char*, const char*) {}
