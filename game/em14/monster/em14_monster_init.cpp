// The em14 monster's slot entries and initialisation. Main thread only, while em14 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"

namespace game::em14 {
namespace {

constexpr u32 START_YAW = 0x8000;           // a half turn
constexpr f32 START_SPACING = 1500.0f;      // per slot index
constexpr f32 START_X = 5000.0f;
constexpr u32 START_Z_BITS = 0x460CA000u;   // 9000.0
constexpr u32 DEPTH_BITS = 0x447A0000u;     // 1000.0
constexpr u32 LOCAL_MODE_AFTER_INIT = 4;
constexpr u32 QUARTER_TURN = 0x4000;

}  // namespace

// 0x09d1a200 em14_clear_ramp_latch: a0 the object; only the ramp latch is cleared. (The slot's
// +0x40 entry, 0x09d1a1c0, has no code of its own before this.)
KIT_BODY(em14_clear_ramp_latch) {
  KIT_ENTER(em14_clear_ramp_latch);
  psp_store_u8(reg(R_A0) + EM14_MONSTER_RAMP_LATCH, 0);
  KIT_RETURN();
}

// 0x09d1a208 em14_init: a0 the monster. 16-byte frame: s0 (the monster) +8, ra +12; the
// monster lives in s0 across every call.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em14_init) {
  KIT_BEGIN(em14_init);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_task::actor_set_bit_1394);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(2, game_task::actor_set_bit_1394);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(3, game_task::actor_set_bit_1394);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA) == 0) {
    // The default start: slots spaced along x, facing back down the arena.
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, START_YAW);
    const f32 slot = static_cast<f32>(psp_load_u8(reg(R_S0) + GAME_ACTOR_SLOT_INDEX));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, slot * START_SPACING + START_X);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, START_Z_BITS);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, LOCAL_MODE_AFTER_INIT);
  psp_store_u16(reg(R_S0) + EM14_MONSTER_COUNTDOWN, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_u16(reg(R_S0) + EM14_MONSTER_TURN_YAW, QUARTER_TURN);
  psp_store_u32(reg(R_S0) + EM14_MONSTER_WORD_2016, 256);
  psp_store_u32(reg(R_S0) + EM14_MONSTER_WORD_2020, 512);
  psp_store_u32(reg(R_S0) + EM14_MONSTER_WORD_2024, 256);
  psp_store_u32(reg(R_S0) + EM14_MONSTER_WORD_1968, 0x2000);
  psp_store_u32(reg(R_S0) + EM14_MONSTER_WORD_1964, 0);
  psp_store_u8(reg(R_S0) + EM14_MONSTER_RAMP, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_DEPTH, DEPTH_BITS);
  if (kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1458, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a368 em14_init_enter_action_2_1: a0 the monster; em14_init, then action 2/1 in mode 0
// through the virtual change-action slot. 16-byte frame: s0 (the monster) +8, ra +12. The entry
// at 0x09d1a3b0 that follows is the slot's +0x230 entry: a jump to em14_init with the caller's ra.
KIT_ENTRIES(em14_init_enter_action_2_1, inner(0x09d1a3b0));
KIT_BODY(em14_init_enter_action_2_1) {
  KIT_BEGIN(em14_init_enter_action_2_1);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em14_init);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_LABEL(0x09d1a3b0);
  KIT_TAIL(em14_init);
  KIT_END();
}

}  // namespace game::em14
