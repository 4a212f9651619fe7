// The firmware module sceGe_user: the table of display lists and the game's GE callbacks with
// their FIFO. Lists run to their end, stall address or
// per-run command limit inside the call that enqueues them or moves their stall address.
// Only the CPU token holder calls in; there is no lock.
#pragma once

#include "host/core/types.h"

constexpr int GE_MAX_LISTS = 8;
constexpr int GE_CALL_DEPTH = 8;
constexpr int GE_CALLBACK_SLOTS = 16;
constexpr int GE_CALLBACK_QUEUE = 32;
constexpr u32 GE_FIRST_LIST_ID = 0x80000;

constexpr u32 GE_ERROR_NO_MEMORY = 0x80020190;
constexpr u32 GE_ERROR_UNKNOWN_ID = 0x800201A2;
constexpr u32 GE_ERROR_BAD_SLOT = 0x80000100;

struct ge_call_frame {
  u32 ret;
  u32 offset;
  u32 base;
};

struct ge_list {
  u32 id;
  u32 pc;
  u32 stall;  // 0: none
  u32 base;
  u32 offset;
  u32 in_use;
  u32 done;
  s32 callback_slot;
  ge_call_frame stack[GE_CALL_DEPTH];
  s32 depth;
  u32 last_command;
  u32 start;
  u32 signal_at;  // address of this list's last SIGNAL, the base of an END's relative target
};

struct ge_callback_slot {
  u32 in_use;
  u32 signal_fn;
  u32 signal_arg;
  u32 finish_fn;
  u32 finish_arg;
};

struct ge_callback_event {
  u32 fn;
  u32 a0;
  u32 a1;
  u32 a2;
};

// Clears lists, callbacks, the queue and everything of the command processor.
void ge_init();
// Registers the sceGe_user handlers.
void ge_register();

void ge_queue_callback(u32 fn, u32 a0, u32 a1, u32 a2);
// Runs queued callbacks as guest code, oldest first; does nothing when already running, when the
// queue is empty or when the calling thread has interrupts suspended. The kernel calls this from
// its interrupt service and when interrupts are resumed.
void ge_run_callbacks();
u64 ge_callback_count();
int ge_callback_queued();

// The slot's record when the index is 0-15 and the slot is in use, else null.
const ge_callback_slot* ge_callback_slot_in_use(s32 slot);
// The list record with this id that is in use, else null (tests, diagnostics).
const ge_list* ge_find_list(u32 id);

// Firmware handlers: arguments in a0-a3, result in v0.
void sceGeListEnQueue();
void sceGeListEnQueueHead();
void sceGeListUpdateStallAddr();
void sceGeListSync();
void sceGeDrawSync();
void sceGeSetCallback();
void sceGeUnsetCallback();
void sceGeEdramGetAddr();
void sceGeEdramGetSize();
