// Event flags: a 32-bit word of bits, waited on for all (AND) or any (OR) bits of a pattern,
// optionally clearing the pattern's bits after the match. Only the CPU token holder touches the
// table.
#include "host/kernel/kernel_objects.h"

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/threads.h"

namespace {

struct event_flag_record {
  u32 uid;
  char name[32];
  u32 bits;
  s32 in_use;
};

event_flag_record s_flags[EVENT_FLAG_COUNT];

void event_flag_reset() {
  for (event_flag_record& f : s_flags) f = {};
}

event_flag_record* lookup(u32 uid) {
  for (event_flag_record& f : s_flags) {
    if (f.in_use && f.uid == uid) return &f;
  }
  return nullptr;
}

// An AND wait on pattern 0 matches at once.
bool matches(u32 bits, u32 pattern, u32 mode) {
  return (mode & EVENT_WAIT_OR) ? (bits & pattern) != 0 : (bits & pattern) == pattern;
}

struct event_wait {
  u32 uid;
  u32 pattern;
  u32 mode;
};

u32 pattern_matched(void* context) {
  const event_wait& w = *static_cast<const event_wait*>(context);
  const event_flag_record* f = lookup(w.uid);
  if (!f) return KERR_UNKNOWN_OBJECT;
  return matches(f->bits, w.pattern, w.mode) ? WAIT_MET : WAIT_PENDING;
}

// int sceKernelCreateEventFlag(const char* name, u32 attr, u32 bits, void* option) -> uid, or
//   0x80020190 when the table is full
void sceKernelCreateEventFlag() {
  for (event_flag_record& f : s_flags) {
    if (f.in_use) continue;
    f = {};
    psp_read_string(arg_ptr(0), f.name, sizeof f.name);
    f.bits = arg_u32(2);
    f.uid = kernel_next_uid();
    f.in_use = 1;
    return set_v0(f.uid);
  }
  set_v0(KERR_NO_MEMORY);
}

// int sceKernelDeleteEventFlag(int uid) -> 0, or 0x800201A2
void sceKernelDeleteEventFlag() {
  event_flag_record* f = lookup(arg_u32(0));
  if (!f) return set_v0(KERR_UNKNOWN_OBJECT);
  *f = {};
  set_v0(0);
}

// int sceKernelSetEventFlag(int uid, u32 bits) -> 0, or 0x800201A2
void sceKernelSetEventFlag() {
  event_flag_record* f = lookup(arg_u32(0));
  if (!f) return set_v0(KERR_UNKNOWN_OBJECT);
  f->bits |= arg_u32(1);
  thread_wake_reason(WAIT_EVENT_FLAG);
  set_v0(0);
}

// int sceKernelClearEventFlag(int uid, u32 keep) -> 0, or 0x800201A2; keeps only the given bits
void sceKernelClearEventFlag() {
  event_flag_record* f = lookup(arg_u32(0));
  if (!f) return set_v0(KERR_UNKNOWN_OBJECT);
  f->bits &= arg_u32(1);
  set_v0(0);
}

// int sceKernelWaitEventFlag(int uid, u32 pattern, int mode, u32* result, u32* timeout_us)
//   -> 0, 0x800201A8 on a time-out, or 0x800201A2; the result holds the bits before any clearing
void sceKernelWaitEventFlag() {
  const u32 uid = arg_u32(0);
  const event_flag_record* f = lookup(uid);
  if (!f) return set_v0(KERR_UNKNOWN_OBJECT);
  event_wait wait{uid, arg_u32(1), arg_u32(2)};
  const u32 result_address = arg_ptr(3);
  const u32 r = thread_wait_until(pattern_matched, &wait, kernel_wait_timeout_us(arg_ptr(4)), WAIT_EVENT_FLAG,
                                  "sceKernelWaitEventFlag", f->name);
  // Looked up again: the flag may have been deleted during the wait.
  if (event_flag_record* now = lookup(uid)) {
    if (result_address != 0) psp_store_u32(result_address, now->bits);
    if (r == WAIT_MET && (wait.mode & EVENT_WAIT_CLEAR)) now->bits &= ~wait.pattern;
  }
  set_v0(r);
}

// int sceKernelPollEventFlag(int uid, u32 pattern, int mode, u32* result) -> 0, 0x800201AF
//   without a match, or 0x800201A2
void sceKernelPollEventFlag() {
  event_flag_record* f = lookup(arg_u32(0));
  if (!f) return set_v0(KERR_UNKNOWN_OBJECT);
  const u32 pattern = arg_u32(1);
  const u32 mode = arg_u32(2);
  if (arg_ptr(3) != 0) psp_store_u32(arg_ptr(3), f->bits);
  if (!matches(f->bits, pattern, mode)) return set_v0(KERR_EVENT_FLAG_POLL_FAILED);
  if (mode & EVENT_WAIT_CLEAR) f->bits &= ~pattern;
  set_v0(0);
}

const hle_function EVENT_FLAG_FUNCTIONS[] = {
    {firmware::sceKernelCreateEventFlag, sceKernelCreateEventFlag},
    {firmware::sceKernelDeleteEventFlag, sceKernelDeleteEventFlag},
    {firmware::sceKernelSetEventFlag, sceKernelSetEventFlag},
    {firmware::sceKernelClearEventFlag, sceKernelClearEventFlag},
    {firmware::sceKernelWaitEventFlag, sceKernelWaitEventFlag},
    {firmware::sceKernelPollEventFlag, sceKernelPollEventFlag},
};

}  // namespace

bool event_flag_bits(u32 uid, u32* bits) {
  const event_flag_record* f = lookup(uid);
  if (!f) return false;
  if (bits) *bits = f->bits;
  return true;
}

void event_flag_init() {
  threadman_add_reset_hook(event_flag_reset);
  event_flag_reset();
}

void event_flag_register() {
  hle_register_functions(EVENT_FLAG_FUNCTIONS);
}
