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
// How long (us of virtual time) the read an END entry reached holds the game before it goes on.
constexpr u64 CTRL_END_HOLD_US = 30'000'000;
// Script bits beyond the PSP buttons.
constexpr u32 CTRL_BIT_DUMP = 0x80000000;
constexpr u32 CTRL_BIT_STICK_UP = 0x40000000;
constexpr u32 CTRL_BIT_STICK_DOWN = 0x20000000;
constexpr u32 CTRL_BIT_STICK_LEFT = 0x10000000;
constexpr u32 CTRL_BIT_STICK_RIGHT = 0x08000000;
// The record count a read writes at most (the game asks for one at a time).
constexpr int CTRL_MAX_RECORDS = 64;

constexpr int CTRL_SCRIPT_MAX_WAITS = 16;
constexpr int CTRL_WAIT_MAX_WORDS = 48;
constexpr int CTRL_WORD_MAX_STEPS = 24;

// A press entry; `segment` is the number of waits before it in the script, its frames count
// reads from the read at which the last of them held (from read 0 in segment 0). `end` ends
// the run at its first frame.
struct ctrl_script_entry {
  u64 first;
  u64 last;
  u32 bits;
  bool end;
  int segment;
};

// A guest word a wait tests: the word at steps[0], each further step adding its offset to the
// word read so far and reading there (SKQL_PEEK's A>OFF form); masked, it must be `value` (or,
// `negated`, must not be).
struct ctrl_wait_word {
  u32 steps[CTRL_WORD_MAX_STEPS];
  int step_count;
  u32 mask;
  u32 value;
  bool negated;
};

// A wait: its words all hold at one read. It is tested from `armed_from` reads after its
// segment's start on (the first read after the segment's presses have all ended), and not before
// the run's read `not_before` (a FRAME@ form's FRAME, counted from the script's start).
struct ctrl_script_wait {
  ctrl_wait_word words[CTRL_WAIT_MAX_WORDS];
  int count;
  u64 armed_from;
  u64 not_before;
};

struct ctrl_script {
  ctrl_script_entry entries[CTRL_SCRIPT_MAX_ENTRIES];
  int count;
  ctrl_script_wait waits[CTRL_SCRIPT_MAX_WAITS];
  int wait_count;
};

// Where a run of a script is: the segment whose presses count and the read it began at.
struct ctrl_script_run {
  int segment = 0;
  u64 origin = 0;
  bool ended = false;
};

// Reads a guest word for a wait: false when the address is no guest memory.
using ctrl_word_reader = bool (*)(u32 address, u32* value);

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
// Whether the word holds what the wait asks (false where a step is no guest address).
bool ctrl_wait_word_holds(const ctrl_wait_word& word, ctrl_word_reader read);
// The script at one read, `frame` counted from 0: first passes each armed wait whose words all
// hold (the next segment begins at this read), then the OR of the bits of the current segment's
// entries whose range holds the read; an END entry there sets run->ended.
u32 ctrl_script_step(const ctrl_script& script, ctrl_script_run* run, u64 frame, ctrl_word_reader read);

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
// Whether the input script reached an END entry (the run is to end); that read holds the game
// (CTRL_END_HOLD_US).
bool ctrl_script_ended();

// The merged pad of one read (steps after pacing, before the record is written); used by the
// handler and by tools that drive the read without guest code.
void ctrl_read_pad(u32* buttons, u8* x, u8* y);

// Firmware handler: a0 record address, a1 count; v0 = records written.
void sceCtrlReadBufferPositive();

// Tests: the pacing period, the park used while pacing for `us` us (null: the kernel's delay) and
// the clock the deadlines are on, in ns (null: virtual time, the guest's clock). Forgets the last
// deadline.
void ctrl_set_pace_period_for_test(u64 period_ns, void (*park)(u64 us), u64 (*clock_ns)() = nullptr);
