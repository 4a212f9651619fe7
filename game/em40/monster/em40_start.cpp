// The em40 overlay's head: its first entry, the two start routines that put the em40 actor into
// its starting state (and, in two special game states, into a fixed place), and the routine that
// attaches the actor's two companion objects. Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em40 {

using kit::reg;

namespace {

// 16-byte frame of the start routines: s0 (the actor) +8, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12;

constexpr u32 PLACEMENT_PLAY_DATA = 10304;  // GameState +0x6AF12 of the placement condition
constexpr u32 PLACEMENT_FLAG = 343;         // progress flag that must be clear
constexpr u32 PLACEMENT_AREA = 119;
constexpr u32 START_A_X = 0x461D0C00, START_A_Y = 0x44820000, START_A_Z = 0x46032C00;  // 10051, 1040, 8395

constexpr u32 START_B_AREA_NUMBER = 9;  // GameState byte +0x6AF10
constexpr u32 START_B_AREA = 90;
constexpr u32 START_B_Y = 0x447C8000;                                          // 1010.0
constexpr u32 START_B_YAW_0 = 0x8A76, START_B_X_0 = 0x463AB39A, START_B_Z_0 = 0x4678CF33;  // 11948.9, 15923.8
constexpr u32 START_B_YAW_1 = 0x4861, START_B_X_1 = 0x4569F333, START_B_Z_1 = 0x46325C00;  // 3743.2, 11415.0

constexpr u32 COMPANION_VALUE = 34;

}  // namespace

// 0x09d1a1c0 psp_func_09D1A1C0: the overlay's first entry (slot +0x40), with no code of its own;
// it runs straight on into em40_start_a.
KIT_BODY(psp_func_09D1A1C0) {
  KIT_ENTER(psp_func_09D1A1C0);
  KIT_TAIL(em40_start_a);
}

// 0x09d1a200 em40_start_a: a0 the actor. The common set-up, the action (0, 1), and under the
// placement condition the fixed place in area 119 (or its counterpart on the other side).
constexpr kit::frame_layout EM40_START_A_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em40_start_a) {
  KIT_BEGIN(em40_start_a);
  KIT_FRAME_OPEN(EM40_START_A_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em40_actor_setup);
  MONSTER_CHANGE_ACTION_NOADDR(2, reg(R_S0), 0, 1, 0);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == PLACEMENT_PLAY_DATA) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = PLACEMENT_FLAG;
    KIT_CALL_NOADDR(3, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, game_task::area_id_remap(PLACEMENT_AREA));
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, START_A_X);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, START_A_Y);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, START_A_Z);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1acb8 em40_attach_objects: a0 the actor. The two companion objects in game_sub's list;
// what the spawners return is not kept.
constexpr kit::frame_layout EM40_ATTACH_OBJECTS_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em40_attach_objects) {
  KIT_BEGIN(em40_attach_objects);
  KIT_FRAME_OPEN(EM40_ATTACH_OBJECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = COMPANION_VALUE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1acf0 em40_start_b: a0 the actor. The common set-up and, in area number 9, one of two fixed
// places in area 90 chosen by +1198; no action is requested.
constexpr kit::frame_layout EM40_START_B_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em40_start_b) {
  KIT_BEGIN(em40_start_b);
  KIT_FRAME_OPEN(EM40_START_B_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em40_actor_setup);
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER) == START_B_AREA_NUMBER) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA, START_B_AREA);
    const bool first = psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT) == 0;
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, first ? START_B_YAW_0 : START_B_YAW_1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, first ? START_B_X_0 : START_B_X_1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, START_B_Y);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, first ? START_B_Z_0 : START_B_Z_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
