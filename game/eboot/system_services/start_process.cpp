// The kind-1 process (StartProcess) and the game's start-up set-up: random streams seeded from
// the local time, options reset, the keyboard closed, the screen-fade process in slot 2.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 RUNNING = 2;
constexpr u32 FINISHED = 1;
constexpr u32 SUCCESSOR_KIND = 2;
constexpr u32 DATE_TIME_SECONDS = 10;     // u16 in the firmware's date-time record

void copy_words(u32 to, u32 from) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// The vector rule: the default is copied to the frame slot first; only when any of its three
// words is non-zero (a -0.0 counts) does it replace the object's vector. OBJ is the register
// holding the object across the test.
#define START_PROCESS_VECTOR(n, OBJ, DEFAULT, SLOT)                                  \
  copy_words(reg(R_SP) + (SLOT), (DEFAULT));                                         \
  reg(R_A0) = reg(R_SP) + (SLOT);                                                    \
  KIT_CALL_NOADDR(n, vec3_bits_nonzero);                                             \
  if (reg(R_V0) != 0) copy_words(reg(OBJ) + GAME_PROCESS_HANDLER, reg(R_SP) + (SLOT))

// 0x0885a994 start_process_construct: a0 = block (s0); v0 = a0. 32-byte frame: ra +28, s0 +24,
// the candidate vector at +0.
KIT_BODY(start_process_construct) {
  KIT_BEGIN(start_process_construct);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S0, 24);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, RESIDENT_MACHINE_VTABLE);
  START_PROCESS_VECTOR(1, R_S0, VECTOR_CONSTRUCT, 0);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, START_VTABLE);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_START_PROCESS_WORD, 0);
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0885aa20 start_process_destruct: a0 = object or 0 (s0), a1 = flags; v0 = a0. The memory is
// the process table's to free. 16-byte frame, ra +12, s0 +8.
KIT_BODY(start_process_destruct) {
  KIT_BEGIN(start_process_destruct);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, START_VTABLE);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, RESIDENT_MACHINE_VTABLE);
  if (kit::slt(0, kit::sext16(reg(R_A1)))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, noop_call);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x0885aa7c start_process_reset: a0 = object (s0). 32-byte frame: ra +28, s0 +24, vector +0.
KIT_BODY(start_process_reset) {
  KIT_BEGIN(start_process_reset);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S0, 24);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_START_PROCESS_WORD, 0);
  START_PROCESS_VECTOR(1, R_S0, VECTOR_RESET, 0);
  kit::restore(R_S0, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0885aaec start_process_setup: a0 = object (s2). 64-byte frame: the fade's candidate vector
// +0, ours +16, s0 +32 (the fade process), s1 +36 (the process table), s2 +40, ra +44, the
// date-time record +48..+63.
KIT_BODY(start_process_setup) {
  KIT_BEGIN(start_process_setup);
  kit::frame_open(64);
  kit::save(R_RA, 44);
  kit::save(R_S2, 40);
  kit::save(R_S1, 36);
  kit::save(R_S0, 32);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = reg(R_SP) + 48;
  KIT_IMPORT_NOADDR(1, sceRtcGetCurrentClockLocalTime);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_SP) + 48 + DATE_TIME_SECONDS);
  reg(R_A2) = psp_load_u8(reg(R_SP) + 48 + DATE_TIME_SECONDS);
  KIT_CALL_NOADDR(2, random_seed);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, options_reset_defaults);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(4, options_snapshot_copy);
  reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
  KIT_CALL_NOADDR(5, osk_deactivate);

  reg(R_S1) = psp_load_u32(PROCESS_TABLE_PTR);
  reg(R_A0) = reg(R_S1) + PROCESS_TABLE_HEAP;
  reg(R_A1) = SCREEN_FADE_SIZE;
  reg(R_A2) = 16;
  KIT_CALL_NOADDR(6, heap_alloc);
  if (reg(R_V0) != 0) {
    reg(R_A0) = SCREEN_FADE_SIZE;
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(7, placement_new);
    reg(R_S0) = reg(R_V0);
    psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, RESIDENT_MACHINE_VTABLE);
    START_PROCESS_VECTOR(8, R_S0, VECTOR_CONSTRUCT, 0);
    psp_store_u32(SCREEN_FADE_PTR, reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_PROCESS_VTABLE, SCREEN_FADE_VTABLE);
    psp_store_u32(reg(R_S1) + 4 * PROCESS_TABLE_FADE_SLOT, reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_PROCESS_SLOT, PROCESS_TABLE_FADE_SLOT);
    reg(R_V1) = psp_load_u32(reg(R_S1) + 4 * PROCESS_TABLE_FADE_SLOT);  // the rest through the slot word
    psp_store_u32(reg(R_V1) + GAME_PROCESS_KIND, SCREEN_FADE_KIND);
    psp_store_u8(reg(R_V1) + GAME_PROCESS_RUN_STATE, RUNNING);
    psp_store_u8(reg(R_V1) + GAME_PROCESS_START_DELAY, 0);
  }
  psp_store_u32(reg(R_S2) + GAME_PROCESS_START_PROCESS_WORD, 0);
  START_PROCESS_VECTOR(9, R_S2, VECTOR_SETUP, 16);
  kit::restore(R_S0, 32);
  kit::restore(R_S1, 36);
  kit::restore(R_S2, 40);
  kit::restore(R_RA, 44);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

// 0x0885ac8c start_process_finish: a0 = object. The table replaces it by a kind-2 process at its
// next step. Leaf, no frame.
KIT_BODY(start_process_finish) {
  KIT_ENTER(start_process_finish);
  psp_store_u8(reg(R_A0) + GAME_PROCESS_RUN_STATE, FINISHED);
  psp_store_u32(reg(R_A0) + GAME_PROCESS_NEXT_KIND, SUCCESSOR_KIND);
  KIT_RETURN();
}

}  // namespace game::eboot
