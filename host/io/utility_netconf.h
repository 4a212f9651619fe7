// sceUtility's network configuration dialog. No dialog is shown: its status steps through its
// states as the game polls it, and an ad hoc action joins the group through the ad hoc firmware
// (a hook: the two sit side by side). Only the CPU token holder calls in.
#pragma once

#include "host/core/types.h"

struct netconf_group_hooks {
  void (*join)(const u8* name);  // joins the 8-byte group as the adhocctl Connect would
  int (*state)();                // the adhocctl state: 1 while connected to a group
};

// Status 0 and the four dialog functions registered under sceUtility.
void netconf_register(const netconf_group_hooks& hooks);
// The dialog's status (0 none, 1 starting, 2 running, 3 finished, 4 shutting down; tests).
u32 netconf_status();
