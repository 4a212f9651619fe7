// The ad hoc network firmware over the relay link: sceNet, sceWlanDrv, sceOpenPSID, sceNetAdhoc
// (PDP and PTP sockets, polling), sceNetAdhocctl (groups, peers, scans, handlers and their
// events) and, through a hook, the network configuration dialog of sceUtility. No handler waits
// on a socket: one that must wait parks its guest thread 1 ms at a time and asks the link again.
// Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

// What the firmware needs of the kernel and the utility dialogs; start-up connects it.
struct adhoc_hooks {
  void (*park_1ms)();      // parks the calling guest thread for 1 ms (null: the host sleeps 1 ms)
  u64 (*time_us)();        // the wall clock in us (null: the host's monotonic clock)
  // Calls a guest function with a0-a3 and ra = 0, registers saved around it (null: a direct call).
  u32 (*call_guest)(u32 address, u32 a0, u32 a1, u32 a2, u32 a3);
  void (*register_dialog)();  // registers the network configuration dialog (null: none)
};
void adhoc_set_hooks(const adhoc_hooks& hooks);

// Reads SKQL_TRACE_ADHOC and registers the ad hoc firmware functions, the dialog's among them.
void adhoc_register();
// The interrupt service pass's delivery of queued adhocctl events to the game's handlers.
void adhoc_deliver_events();
// Whether events wait for the next adhoc_deliver_events: queued by the guest's own calls or by
// the relay link, or a lost connection not yet told to a connected group. The link wakes the
// interrupt service for its own as they come (link_set_event_hook).
bool adhoc_events_pending();

// The group side of the configuration dialog: an ad hoc action joins the group `name` (8 bytes)
// as sceNetAdhocctlConnect would, marking adhocctl initialised when it is not; nothing when
// already connected to a group.
void adhocctl_dialog_join(const u8* name);
// 0 disconnected, 1 connected to a group, 2 scanning.
int adhocctl_state();

// Forgets every module state: sockets, groups, handlers, queued events (start-up, tests).
void adhoc_reset();
