// The callback table, its dispatch inside waits and the ThreadManForUser callback calls. Only
// the CPU token holder touches the table.
#include "host/kernel/callbacks.h"

#include <cstdio>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/interrupts.h"
#include "host/kernel/threads.h"

namespace {

constexpr s32 NOTIFY_COUNT_MAX = 0x7FFFFFFF;

struct callback_record {
  u32 uid;
  char name[32];
  u32 handler;
  u32 argument;
  u32 owner;  // uid of the creating thread, 0 when none
  u32 notify_argument;
  s32 notify_count;
  u32 last_result;
  s32 in_use;
};

callback_record s_callbacks[CALLBACK_COUNT];
diag_limit s_missing_handler_report{"tarrow", "callbacks without a recompiled handler", 4};
// One dispatch at a time across all threads: a callback that waits must not see the callbacks
// of the thread that takes the token meanwhile run into its own.
bool s_dispatch_running = false;

// Clears the running mark however the dispatch ends, also when the thread exits in a callback.
struct dispatch_guard {
  dispatch_guard() { s_dispatch_running = true; }
  ~dispatch_guard() { s_dispatch_running = false; }
  dispatch_guard(const dispatch_guard&) = delete;
  dispatch_guard& operator=(const dispatch_guard&) = delete;
};

callback_record* lookup(u32 uid) {
  for (callback_record& c : s_callbacks) {
    if (c.in_use && c.uid == uid) return &c;
  }
  return nullptr;
}

}  // namespace

void callback_reset() {
  for (callback_record& c : s_callbacks) c = {};
  s_missing_handler_report.reset();
  s_dispatch_running = false;
}

int callback_dispatch() {
  if (s_dispatch_running || intr_suspended()) return 0;
  dispatch_guard guard;
  const u32 owner = thread_current_uid();
  int ran = 0;
  for (callback_record& c : s_callbacks) {
    if (ran >= CALLBACK_DISPATCH_LIMIT) break;
    if (!c.in_use || c.notify_count == 0 || c.owner != owner) continue;
    if (!psp_lookup(c.handler)) {
      if (s_missing_handler_report.print_next()) {
        diag_print("kernel", diag_level::warning,
                   "tarrow: callback '%s' (uid %u) points at 0x%08X, which is not a recompiled function -- "
                   "notification dropped\n",
                   c.name, c.uid, c.handler);
      }
      c.notify_count = 0;
      continue;
    }
    const u32 count = static_cast<u32>(c.notify_count);
    const u32 notify_argument = c.notify_argument;
    c.notify_count = 0;
    c.notify_argument = 0;
    // The record may be deleted (and reused) by the handler itself: write the result only to the
    // callback that ran.
    const u32 uid = c.uid;
    const u32 result = host_call_guest(c.handler, count, notify_argument, c.argument);
    if (c.in_use && c.uid == uid) c.last_result = result;
    ++ran;
  }
  return ran;
}

int callback_notify(u32 uid, u32 argument) {
  callback_record* c = lookup(uid);
  if (!c) return -1;
  c->notify_argument = argument;
  if (c->notify_count < NOTIFY_COUNT_MAX) ++c->notify_count;
  // Its owner's waits dispatch it after each park: end the one it may be parked in.
  thread_wake_for_callbacks(thread_find(c->owner));
  return 0;
}

int callback_exists(u32 uid) { return lookup(uid) ? 1 : 0; }

u32 callback_last_result(u32 uid) {
  const callback_record* c = lookup(uid);
  return c ? c->last_result : 0;
}

// ---- ThreadManForUser: callback calls ------------------------------------------------------

namespace {

// int sceKernelCreateCallback(const char* name, void* handler, void* argument) -> uid, or
//   0x80020190 when the table is full
void sceKernelCreateCallback() {
  callback_record* c = nullptr;
  for (callback_record& r : s_callbacks) {
    if (!r.in_use) {
      c = &r;
      break;
    }
  }
  if (!c) return set_v0(KERR_NO_MEMORY);
  *c = {};
  if (arg_ptr(0) != 0) psp_read_string(arg_ptr(0), c->name, sizeof c->name);
  c->handler = arg_u32(1);
  c->argument = arg_u32(2);
  c->owner = thread_current_uid();
  c->in_use = 1;
  c->uid = kernel_next_uid();
  set_v0(c->uid);
}

// int sceKernelDeleteCallback(int uid) -> 0, 0x800201A2 when unknown
void sceKernelDeleteCallback() {
  callback_record* c = lookup(arg_u32(0));
  if (!c) return set_v0(KERR_UNKNOWN_OBJECT);
  *c = {};
  set_v0(0);
}

// int sceKernelNotifyCallback(int uid, int argument) -> 0, 0x800201A2 when unknown
void sceKernelNotifyCallback() { set_v0(callback_notify(arg_u32(0), arg_u32(1)) == 0 ? 0 : KERR_UNKNOWN_OBJECT); }

// int sceKernelCheckCallback() -> 1 when at least one callback ran, else 0
void sceKernelCheckCallback() { set_v0(callback_dispatch() > 0 ? 1 : 0); }

const hle_function CALLBACK_FUNCTIONS[] = {
    {firmware::sceKernelCreateCallback, sceKernelCreateCallback},
    {firmware::sceKernelDeleteCallback, sceKernelDeleteCallback},
    {firmware::sceKernelNotifyCallback, sceKernelNotifyCallback},
    {firmware::sceKernelCheckCallback, sceKernelCheckCallback},
};

}  // namespace

void callbacks_init() {
  thread_set_callback_dispatch(callback_dispatch);
  threadman_add_reset_hook(callback_reset);
  callback_reset();
}

void callbacks_register() {
  hle_register_functions(CALLBACK_FUNCTIONS);
}
