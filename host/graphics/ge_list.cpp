// sceGe_user: display-list table and callbacks. Lists are executed by the command processor
// (ge_cmd.cpp) on the calling guest thread; it hands SIGNAL and FINISH back through the callback
// hook ge_init sets.
#include "host/graphics/ge_list.h"

#include <cstring>

#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle.h"
#include "host/core/hle/hle_args.h"
#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_debug.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/kernel_hooks.h"

namespace {

ge_list s_lists[GE_MAX_LISTS];
u32 s_next_id = GE_FIRST_LIST_ID;
ge_callback_slot s_slots[GE_CALLBACK_SLOTS];
ge_callback_event s_queue[GE_CALLBACK_QUEUE];
int s_queued = 0;
int s_running = 0;
u64 s_callbacks_run = 0;
u32 s_edram_translation = 0x400;

// Clears the running mark however the runner ends, also when the thread exits in a callback:
// a mark left set would keep every later GE callback from running.
struct runner_guard {
  runner_guard() { s_running = 1; }
  ~runner_guard() { s_running = 0; }
  runner_guard(const runner_guard&) = delete;
  runner_guard& operator=(const runner_guard&) = delete;
};

// A list's SIGNAL (behaviours 1 and 2) or FINISH: the function of its slot, when the slot is in
// use, is queued with the command's low 16 bits, the slot's argument and the list's pc.
void list_callback(const ge_list& l, bool finish, u32 code) {
  const ge_callback_slot* s = ge_callback_slot_in_use(l.callback_slot);
  if (s == nullptr) return;
  if (finish) {
    ge_queue_callback(s->finish_fn, code, s->finish_arg, l.pc);
  } else {
    ge_queue_callback(s->signal_fn, code, s->signal_arg, l.pc);
  }
}

ge_list* find_in_use(u32 id) {
  for (ge_list& l : s_lists) {
    if (l.in_use && l.id == id) return &l;
  }
  return nullptr;
}

void enqueue() {
  const u32 address = arg_u32(0);
  const u32 stall = arg_u32(1);
  const s32 slot = arg_s32(2);
  ge_list* l = nullptr;
  for (ge_list& c : s_lists) {
    if (!c.in_use) {
      l = &c;
      break;
    }
  }
  if (l == nullptr) {
    set_v0(GE_ERROR_NO_MEMORY);
    return;
  }
  std::memset(l, 0, sizeof(*l));
  l->id = s_next_id++;
  l->in_use = 1;
  l->pc = l->start = address & ~3u;
  l->stall = stall & ~3u;
  l->callback_slot = slot;
  l->base = g_ge.base;
  const u32 id = l->id;
  ge_run_list(*l);
  set_v0(id);
  ge_run_callbacks();
}

}  // namespace

void ge_init() {
  std::memset(s_lists, 0, sizeof(s_lists));
  s_next_id = GE_FIRST_LIST_ID;
  std::memset(s_slots, 0, sizeof(s_slots));
  s_queued = 0;
  s_running = 0;
  s_callbacks_run = 0;
  ge_flow_reset();
  ge_set_callback_hook(list_callback);
  ge_cmd_init();
}

// int sceGeListEnQueue(void* list, void* stall, int cbid, void* opt) -> list id, or 0x80020190
// when all eight lists are in use
void sceGeListEnQueue() { enqueue(); }

// int sceGeListEnQueueHead(void* list, void* stall, int cbid, void* opt) -> as sceGeListEnQueue;
// lists run to completion at once, so head and tail placement are the same
void sceGeListEnQueueHead() { enqueue(); }

// int sceGeListUpdateStallAddr(int qid, void* stall) -> 0, or 0x800201A2 for an id never given
void sceGeListUpdateStallAddr() {
  const u32 id = arg_u32(0);
  ge_list* l = find_in_use(id);
  if (l == nullptr) {
    set_v0(id >= GE_FIRST_LIST_ID && id < s_next_id ? 0 : GE_ERROR_UNKNOWN_ID);
    ge_run_callbacks();
    return;
  }
  l->stall = arg_u32(1) & ~3u;
  if (!l->done) {
    ge_flow_note(l->pc, l->pc, 'T');
    ge_run_list(*l);
  }
  set_v0(0);
  ge_run_callbacks();
}

// int sceGeListSync(int qid, int mode) -> 0; every list has finished by the time its call returns
void sceGeListSync() {
  ge_run_callbacks();
  set_v0(0);
}

// int sceGeDrawSync(int mode) -> 0
void sceGeDrawSync() { sceGeListSync(); }

// int sceGeSetCallback(PspGeCallbackData* cb) -> slot 0-15, or 0x80020190 when all are in use
void sceGeSetCallback() {
  const u32 record = arg_ptr(0);
  for (int i = 0; i < GE_CALLBACK_SLOTS; ++i) {
    ge_callback_slot& s = s_slots[i];
    if (s.in_use) continue;
    s.in_use = 1;
    s.signal_fn = psp_load_u32(record);
    s.signal_arg = psp_load_u32(record + 4);
    s.finish_fn = psp_load_u32(record + 8);
    s.finish_arg = psp_load_u32(record + 12);
    set_v0(static_cast<u32>(i));
    return;
  }
  set_v0(GE_ERROR_NO_MEMORY);
}

// int sceGeUnsetCallback(int cbid) -> 0, or 0x80000100 for a slot above 15
void sceGeUnsetCallback() {
  const u32 slot = arg_u32(0);
  if (slot >= GE_CALLBACK_SLOTS) {
    set_v0(GE_ERROR_BAD_SLOT);
    return;
  }
  s_slots[slot].in_use = 0;
  set_v0(0);
}

// void* sceGeEdramGetAddr() -> start of VRAM
void sceGeEdramGetAddr() { set_v0(0x04000000); }

// unsigned int sceGeEdramGetSize() -> 2 MB
void sceGeEdramGetSize() { set_v0(0x00200000); }

// int sceGeEdramSetAddrTranslation(int value) -> the previous value
void sceGeEdramSetAddrTranslation() {
  const u32 previous = s_edram_translation;
  s_edram_translation = arg_u32(0);
  set_v0(previous);
}

void ge_queue_callback(u32 fn, u32 a0, u32 a1, u32 a2) {
  if (fn == 0) return;
  if (s_queued >= GE_CALLBACK_QUEUE) {
    diag_print("graphics", diag_level::warning, "tarrow: GE callback queue full, dropping 0x%08X\n", fn);
    return;
  }
  s_queue[s_queued++] = {fn, a0, a1, a2};
}

void ge_run_callbacks() {
  if (s_running || s_queued == 0 || graphics_kernel().intr_suspended()) return;
  runner_guard guard;
  while (s_queued > 0) {
    const ge_callback_event e = s_queue[0];
    --s_queued;
    std::memmove(s_queue, s_queue + 1, sizeof(s_queue[0]) * static_cast<unsigned>(s_queued));
    if (psp_lookup(e.fn) == nullptr) {
      diag_print("graphics", diag_level::warning, "tarrow: GE callback 0x%08X is not a recompiled function\n", e.fn);
      continue;
    }
    const guest_register_file saved = guest_regs;
    guest_regs.r[R_RA] = 0;
    guest_regs.r[R_A0] = e.a0;
    guest_regs.r[R_A1] = e.a1;
    guest_regs.r[R_A2] = e.a2;
    psp_call_guest(e.fn);
    guest_regs = saved;
    ++s_callbacks_run;
  }
}

u64 ge_callback_count() { return s_callbacks_run; }
int ge_callback_queued() { return s_queued; }

const ge_callback_slot* ge_callback_slot_in_use(s32 slot) {
  if (slot < 0 || slot >= GE_CALLBACK_SLOTS || !s_slots[slot].in_use) return nullptr;
  return &s_slots[slot];
}

const ge_list* ge_find_list(u32 id) { return find_in_use(id); }

void ge_register() {
  static const hle_function TABLE[] = {
      {firmware::sceGeListEnQueue, sceGeListEnQueue},
      {firmware::sceGeListEnQueueHead, sceGeListEnQueueHead},
      {firmware::sceGeListUpdateStallAddr, sceGeListUpdateStallAddr},
      {firmware::sceGeListSync, sceGeListSync},
      {firmware::sceGeDrawSync, sceGeDrawSync},
      {firmware::sceGeBreak, hle_return_zero},
      {firmware::sceGeContinue, hle_return_zero},
      {firmware::sceGeSetCallback, sceGeSetCallback},
      {firmware::sceGeUnsetCallback, sceGeUnsetCallback},
      {firmware::sceGeEdramGetAddr, sceGeEdramGetAddr},
      {firmware::sceGeEdramGetSize, sceGeEdramGetSize},
      {firmware::sceGeEdramSetAddrTranslation, sceGeEdramSetAddrTranslation},
  };
  hle_register_functions(TABLE);
}
