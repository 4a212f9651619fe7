// The controller front end: sceCtrlReadBufferPositive with pacing to one read per 16.67 ms on the
// guest clock, the input script of --press, mouse look, gamepad merge and numbered frame
// dumps. The handler runs on the guest thread holding the CPU token; keyboard, mouse and gamepad
// state arrive through atomics (input_state.h, gamepad.h).
#pragma once

#include <cstddef>

#include "host/core/types.h"

constexpr int CTRL_SCRIPT_MAX_ENTRIES = 256;
constexpr u64 CTRL_PACE_PERIOD_NS = 16666667;
// A deadline further behind than this is dropped: a stalled game does not catch up.
constexpr u64 CTRL_PACE_REBASE_NS = 166666670;
// Script bits beyond the PSP buttons.
constexpr u32 CTRL_BIT_DUMP = 0x80000000;
constexpr u32 CTRL_BIT_STICK_UP = 0x40000000;
constexpr u32 CTRL_BIT_STICK_DOWN = 0x20000000;
constexpr u32 CTRL_BIT_STICK_LEFT = 0x10000000;
constexpr u32 CTRL_BIT_STICK_RIGHT = 0x08000000;
// The record count a read writes at most (the game asks for one at a time).
constexpr int CTRL_MAX_RECORDS = 64;

struct ctrl_script_entry {
  u64 first;
  u64 last;
  u32 bits;
};

struct ctrl_script {
  ctrl_script_entry entries[CTRL_SCRIPT_MAX_ENTRIES];
  int count;
};

// The pad record in guest memory.
struct ctrl_pad_record {
  u32 timestamp;
  u32 buttons;
  u8 x;
  u8 y;
  u8 zero[6];
};
static_assert(sizeof(ctrl_pad_record) == 16);

// Parses input script text: true with the entries, false when any entry does not parse.
bool ctrl_parse_script(const char* text, ctrl_script* out);
// The OR of the bits of every entry whose range holds the frame index.
u32 ctrl_script_bits(const ctrl_script& script, u64 frame);

// Mouse look: turns the motion taken from the accumulators into d-pad presses.
struct mouse_look_state {
  s32 rem_x = 0;
  s32 rem_y = 0;
  u64 prev_ms = 0;
  bool has_prev = false;
};
u32 mouse_look_step(mouse_look_state* state, s32 dx, s32 dy, u64 now_ms, int sensitivity);

// Pacing: the next deadline after `previous` (0 = none) at time `now`.
u64 ctrl_pace_deadline(u64 previous, u64 now, u64 period_ns);

// Resets the counter, keeps interval and folder and parses the script: 0, or -1 after printing
// "skql: cannot read the input script" (no script is active then).
int ctrl_configure(const char* script, int dump_interval, const char* frames_folder);
// Registers the sceCtrl functions: the sampling settings (answered) and the paced read.
void ctrl_register();
void ctrl_set_pacing(bool on);
u64 ctrl_read_count();

// The merged pad of one read (steps after pacing, before the record is written); used by the
// handler and by tools that drive the read without guest code.
void ctrl_read_pad(u32* buttons, u8* x, u8* y);

// Firmware handler: a0 record address, a1 count; v0 = records written.
void sceCtrlReadBufferPositive();

// Tests: the pacing period, the park used while pacing for `us` us (null: the kernel's delay) and
// the clock the deadlines are on, in ns (null: virtual time, the guest's clock). Forgets the last
// deadline.
void ctrl_set_pace_period_for_test(u64 period_ns, void (*park)(u64 us), u64 (*clock_ns)() = nullptr);
