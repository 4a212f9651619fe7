// The runtime's own firmware modules, brought up in a fixed order at start-up. Runs on the main
// thread before any guest code.
#pragma once

// Installs the firmware crash report as the report hook, then resets and registers each runtime
// module in order. Game-layer modules register after this (start-up calls them itself).
void psp_hle_init_modules();
