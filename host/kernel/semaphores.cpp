// Semaphores: a count with an optional maximum, waited on by the count a thread needs. Only the
// CPU token holder touches the table.
#include "host/kernel/kernel_objects.h"

#include <cstdint>

#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/threads.h"

namespace {

struct sema_record {
  u32 uid;
  char name[32];
  s32 count;
  s32 maximum;  // 0 or below: no cap
  s32 in_use;
};

sema_record s_semas[SEMA_COUNT];

void sema_reset() {
  for (sema_record& s : s_semas) s = {};
}

sema_record* lookup(u32 uid) {
  for (sema_record& s : s_semas) {
    if (s.in_use && s.uid == uid) return &s;
  }
  return nullptr;
}

struct sema_wait {
  u32 uid;
  s32 need;
};

u32 count_reached(void* context) {
  const sema_wait& w = *static_cast<const sema_wait*>(context);
  const sema_record* s = lookup(w.uid);
  if (!s) return KERR_UNKNOWN_OBJECT;
  return s->count >= w.need ? WAIT_MET : WAIT_PENDING;
}

// A request for 0 units takes 1, like the firmware.
s32 units(s32 n) { return n < 1 ? 1 : n; }

// int sceKernelCreateSema(const char* name, u32 attr, int initial, int max, void* option)
//   -> uid, or 0x80020190 when the table is full
void sceKernelCreateSema() {
  for (sema_record& s : s_semas) {
    if (s.in_use) continue;
    s = {};
    psp_read_string(arg_ptr(0), s.name, sizeof s.name);
    s.count = arg_s32(2);
    s.maximum = arg_s32(3);
    s.uid = kernel_next_uid();
    s.in_use = 1;
    return set_v0(s.uid);
  }
  set_v0(KERR_NO_MEMORY);
}

// int sceKernelDeleteSema(int uid) -> 0, or 0x800201A2 for an unknown uid
void sceKernelDeleteSema() {
  sema_record* s = lookup(arg_u32(0));
  if (!s) return set_v0(KERR_UNKNOWN_OBJECT);
  *s = {};
  set_v0(0);
}

// int sceKernelSignalSema(int uid, int n) -> 0, or 0x800201A2; the count stops at a positive
//   maximum
void sceKernelSignalSema() {
  sema_record* s = lookup(arg_u32(0));
  if (!s) return set_v0(KERR_UNKNOWN_OBJECT);
  // In 64 bits: a large signal must not wrap the count negative before the cap applies.
  s64 count = static_cast<s64>(s->count) + arg_s32(1);
  if (s->maximum > 0 && count > s->maximum) count = s->maximum;
  if (count > INT32_MAX) count = INT32_MAX;
  if (count < INT32_MIN) count = INT32_MIN;
  s->count = static_cast<s32>(count);
  thread_wake_reason(WAIT_SEMA);
  set_v0(0);
}

// int sceKernelWaitSema(int uid, int n, u32* timeout_us) -> 0, 0x800201A8 on a time-out, or
//   0x800201A2 (also when the semaphore is deleted meanwhile)
void sceKernelWaitSema() {
  const u32 uid = arg_u32(0);
  const sema_record* s = lookup(uid);
  if (!s) return set_v0(KERR_UNKNOWN_OBJECT);
  sema_wait wait{uid, units(arg_s32(1))};
  const u32 r = thread_wait_until(count_reached, &wait, kernel_wait_timeout_us(arg_ptr(2)), WAIT_SEMA,
                                  "sceKernelWaitSema", s->name);
  if (r == WAIT_MET) lookup(uid)->count -= wait.need;
  set_v0(r);
}

// int sceKernelPollSema(int uid, int n) -> 0, 0x800201AD when the count is too low, or 0x800201A2
void sceKernelPollSema() {
  sema_record* s = lookup(arg_u32(0));
  if (!s) return set_v0(KERR_UNKNOWN_OBJECT);
  const s32 need = units(arg_s32(1));
  if (s->count < need) return set_v0(KERR_SEMA_POLL_FAILED);
  s->count -= need;
  set_v0(0);
}

// int sceKernelCancelSema(int uid, int count, int* waiting) -> 0, or 0x800201A2; no thread is
//   queued here, so the number of waiting threads reads 0
void sceKernelCancelSema() {
  sema_record* s = lookup(arg_u32(0));
  if (!s) return set_v0(KERR_UNKNOWN_OBJECT);
  s->count = arg_s32(1);
  if (arg_ptr(2) != 0) psp_store_u32(arg_ptr(2), 0);
  thread_wake_reason(WAIT_SEMA);
  set_v0(0);
}

const hle_function SEMA_FUNCTIONS[] = {
    {firmware::sceKernelCreateSema, sceKernelCreateSema},
    {firmware::sceKernelDeleteSema, sceKernelDeleteSema},
    {firmware::sceKernelSignalSema, sceKernelSignalSema},
    {firmware::sceKernelWaitSema, sceKernelWaitSema},
    {firmware::sceKernelPollSema, sceKernelPollSema},
    {firmware::sceKernelCancelSema, sceKernelCancelSema},
};

}  // namespace

u64 kernel_wait_timeout_us(u32 address) { return address != 0 ? psp_load_u32(address) : 0; }

bool sema_state(u32 uid, s32* count, s32* maximum) {
  const sema_record* s = lookup(uid);
  if (!s) return false;
  if (count) *count = s->count;
  if (maximum) *maximum = s->maximum;
  return true;
}

void sema_init() {
  threadman_add_reset_hook(sema_reset);
  sema_reset();
}

void sema_register() {
  hle_register_functions(SEMA_FUNCTIONS);
}
