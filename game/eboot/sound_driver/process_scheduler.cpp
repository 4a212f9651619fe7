// The process scheduler: its per-frame pass over the four slots (update, and for a finished
// process its destruction, the storage back to the scheduler's heap and the follow-up kind
// started in the same slot), the busy test and the start of a process by kind, whose 14 case
// entries the game's kind table names. Only on the main thread, inside the main loop.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

using namespace short_regs;

constexpr u32 PROCESS_SLOTS = 4;
constexpr u32 PROCESS_FINISHED = 1;
constexpr u32 PROCESS_VT_DESTROY = 8;
constexpr u32 PROCESS_VT_UPDATE = 12;
constexpr u32 KIND_COUNT = 15;
constexpr u32 PROCESS_ALIGNMENT = 16;

// Kind 12, the ScreenFade, is built in its case entry.

u32 slot_word() { return s0() + PROCESS_TABLE_SLOT0 + 4 * s1(); }
u32 virtual_method(u32 object, u32 offset) { return psp_load_u32(psp_load_u32(object) + offset); }

// The object (v0, or 0) into the slot, marked as starting in it.
void slot_fill() {
  psp_store_u32(slot_word(), v0());
  if (v0() == 0) return;
  psp_store_u8(v0() + GAME_PROCESS_SLOT, s1());
  psp_store_u32(v0() + GAME_PROCESS_KIND, s2());
  psp_store_u8(v0() + GAME_PROCESS_RUN_STATE, 2);
  psp_store_u8(v0() + GAME_PROCESS_START_DELAY, 0);
}
void allocation_args(u32 size) {
  a0() = s0() + PROCESS_TABLE_HEAP;
  a1() = size;
  a2() = PROCESS_ALIGNMENT;
}

}  // namespace

// 0x08895538 process_scheduler_frame: a0 = the scheduler. s0 the scheduler, s1 the slot, s2 the
// finished process's follow-up kind. 32-byte frame: s0 +16, s1 +20, s2 +24, ra +28. The slot
// loop's head 0x0889555c is an entry; the tables give none of the call sites.
constexpr kit::frame_layout PROCESS_SCHEDULER_FRAME_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(process_scheduler_frame, inner(0x0889555c));
KIT_BODY(process_scheduler_frame) {
  KIT_BEGIN(process_scheduler_frame);
  KIT_FRAME_OPEN(PROCESS_SCHEDULER_FRAME_FRAME);
  s0() = a0();
  s1() = 0;
  for (;;) {
    KIT_LABEL(0x0889555c);
    a0() = psp_load_u32(slot_word());
    if (a0() != 0) {
      if (psp_load_u8(a0() + GAME_PROCESS_RUN_STATE) != PROCESS_FINISHED) {
        KIT_CALL_TO_NOADDR(1, virtual_method(a0(), PROCESS_VT_UPDATE));
      }
      if (psp_load_u8(psp_load_u32(slot_word()) + GAME_PROCESS_RUN_STATE) == PROCESS_FINISHED) {
        s2() = psp_load_u32(psp_load_u32(slot_word()) + GAME_PROCESS_NEXT_KIND);
        a0() = psp_load_u32(slot_word());
        if (a0() != 0) {
          a1() = 1;
          KIT_CALL_TO_NOADDR(2, virtual_method(a0(), PROCESS_VT_DESTROY));
        }
        a0() = s0() + PROCESS_TABLE_HEAP;
        a1() = psp_load_u32(slot_word());
        KIT_CALL_NOADDR(3, heap_free);
        psp_store_u32(slot_word(), 0);
        if (s2() != 0) {
          a0() = s0();
          a1() = s1();
          a2() = s2();
          KIT_CALL_NOADDR(4, process_start);
        }
      }
    }
    s1() = s1() + 1;
    if (s1() >= PROCESS_SLOTS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889560c process_slot_busy: a0 = the scheduler, a1 = slot (low byte); v0 = 1 when the slot
// exists and holds a process.
KIT_BODY(process_slot_busy) {
  KIT_ENTER(process_slot_busy);
  const u32 slot = kit::reg(R_A1) & 0xFF;
  v0() = slot < PROCESS_SLOTS && psp_load_u32(a0() + PROCESS_TABLE_SLOT0 + 4 * slot) != 0 ? 1 : 0;
  KIT_RETURN();
}

// One kind's case entry: no slot 4 or above, storage from the scheduler's heap (the slot stays
// empty without it), placement, the kind's constructor, the slot filled.
#define PROCESS_CASE(ENTRY, SIZE, CONSTRUCT, N) \
  KIT_LABEL(ENTRY);                             \
  if (s1() >= PROCESS_SLOTS) goto exit;         \
  allocation_args(SIZE);                        \
  KIT_CALL_NOADDR(N##1, heap_alloc);            \
  if (v0() == 0) goto exit;                     \
  a0() = SIZE;                                  \
  a1() = v0();                                  \
  KIT_CALL_NOADDR(N##2, placement_new);         \
  if (v0() != 0) {                              \
    a0() = v0();                                \
    KIT_CALL_NOADDR(N##3, CONSTRUCT);           \
  }                                             \
  slot_fill();                                  \
  goto exit

// 0x08895644 process_start: a0 = the scheduler, a1 = slot (low byte), a2 = kind. Nothing happens
// for a busy slot or a kind outside 1..14; the kind's case entry builds the process. s0 the
// scheduler, s1 the slot, s2 the kind, s3 the ScreenFade under construction. 32-byte frame:
// s0 +12, s1 +16, s2 +20, s3 +24, ra +28; 0x08895e84 reloads ra, 0x08895e88 restores the rest.
constexpr kit::frame_layout PROCESS_START_FRAME{32, {
    {R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(process_start, inner(0x088956a8), inner(0x08895730), inner(0x088957b8), inner(0x08895840),
            inner(0x088958c8), inner(0x08895950), inner(0x088959d8), inner(0x08895a60), inner(0x08895ae8),
            inner(0x08895b78), inner(0x08895c00), inner(0x08895c88), inner(0x08895d78), inner(0x08895e00),
            inner(0x08895e84), inner(0x08895e88));
KIT_BODY(process_start) {
  KIT_BEGIN(process_start);
  KIT_FRAME_OPEN(PROCESS_START_FRAME);
  s0() = a0();
  s1() = a1() & 0xFF;
  s2() = a2();
  a1() = s1();
  KIT_CALL_NOADDR(1, process_slot_busy);
  if ((v0() & 0xFF) == 1 || s2() == 0 || s2() >= KIND_COUNT) goto exit;
  KIT_JUMP(psp_load_u32(PROCESS_SCHEDULER_KIND_TABLE + 4 * s2()));

  PROCESS_CASE(0x088956a8, 32, start_process_construct, 1);
  PROCESS_CASE(0x08895730, 48, task_process63_construct, 2);
  PROCESS_CASE(0x088957b8, 36, overlay_pair_loader_construct, 3);
  PROCESS_CASE(0x08895840, 160, fade_load_machine_init, 4);
  PROCESS_CASE(0x088958c8, 36, overlay_load_scene_construct, 5);
  PROCESS_CASE(0x08895950, 60, task_process66_construct, 6);
  PROCESS_CASE(0x088959d8, 100, task_process67_construct, 7);
  PROCESS_CASE(0x08895a60, 104, task_process68_construct, 8);
  PROCESS_CASE(0x08895ae8, 0x129B0, overlay_switch_object_ctor, 9);
  PROCESS_CASE(0x08895b78, 120, overlay_control_create, 10);
  PROCESS_CASE(0x08895c00, 112, task_process71_construct, 11);

  // Kind 12, the ScreenFade: the base table, the class's default callback when it is set, the
  // pointer word, then the class's table.
  KIT_LABEL(0x08895c88);
  if (s1() >= PROCESS_SLOTS) goto exit;
  allocation_args(SCREEN_FADE_SIZE);
  KIT_CALL_NOADDR(121, heap_alloc);
  if (v0() == 0) goto exit;
  a0() = SCREEN_FADE_SIZE;
  a1() = v0();
  KIT_CALL_NOADDR(122, placement_new);
  s3() = v0();
  if (s3() != 0) {
    psp_store_u32(s3(), RESIDENT_MACHINE_VTABLE);
    a0() = SCREEN_FADE_CALLBACK;
    KIT_CALL_NOADDR(123, member_pointer_is_set);
    if ((v0() & 0xFF) == 1) {
      for (u32 i = 0; i < 3; ++i) psp_store_u32(s3() + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(SCREEN_FADE_CALLBACK + 4 * i));
    }
    psp_store_u32(SCREEN_FADE_PTR, s3());
    psp_store_u32(s3(), SCREEN_FADE_VTABLE);
  }
  v0() = s3();
  slot_fill();
  goto exit;

  PROCESS_CASE(0x08895d78, 536, arcade_process_construct, 13);
  PROCESS_CASE(0x08895e00, 32, overlay_load_machine_init, 14);

exit:;
  KIT_LABEL(0x08895e84);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08895e88);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
