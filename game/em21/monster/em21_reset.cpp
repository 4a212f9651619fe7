// The em21 monster's fixed entries and its reset: the starting motion, full hit points from the
// kind table and the defaults of the monster's own record. Reached through the monster's virtual
// table (overlay data). Main thread only, while the em21 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em21.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

constexpr u32 SLOTS = 4;
constexpr u32 STANCE_4 = 4;
constexpr f32 RESET_DEPTH = 670.0f;

// s0 holds the monster across every call of both routines; their 16-byte frames keep ra at +12
// and s0 at +8.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;

// Both routines' frame.
constexpr kit::frame_layout FRAME_LAYOUT{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

u32 work() { return kit::add(reg(R_S0), EM21_MONSTER_WORK); }

}  // namespace

// 0x09d1a1c0 em21_entry_40: no code of its own; runs on into the reset.
KIT_BODY(em21_entry_40) {
  KIT_ENTER(em21_entry_40);
  KIT_TAIL(em21_reset);
}

// 0x09d1a200 em21_reset: a0 = the monster.
KIT_BODY(em21_reset) {
  KIT_BEGIN(em21_reset);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(2, game_task::actor_step_halfword_1394);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(3, game_task::actor_step_halfword_1394);
  psp_store_u16(work() + EM21_WORK_COUNTER, 0);
  psp_store_u8(work() + EM21_WORK_FLAG, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_float(reg(R_S0) + GAME_ACTOR_DEPTH, RESET_DEPTH);
  psp_store_u16(work() + EM21_WORK_HALF_10, 0x4000);
  psp_store_u32(work() + EM21_WORK_WORD_48, 256);
  psp_store_u32(work() + EM21_WORK_WORD_52, 512);
  psp_store_u32(work() + EM21_WORK_WORD_56, 256);
  psp_store_u32(work() + EM21_WORK_WORD_24, 8192);
  psp_store_u32(work() + EM21_WORK_WORD_20, 0);
  for (u32 i = 0; i < 3; ++i) psp_store_u8(work() + EM21_WORK_BYTES_68 + i, 0);
  psp_store_u8(work() + EM21_WORK_MODE, 0);
  for (u32 i = 0; i < SLOTS; ++i) {
    psp_store_u16(work() + EM21_WORK_SLOT_VALUE + 2 * i, 0);
    psp_store_u8(work() + EM21_WORK_SLOT_STATE + 2 * i, 0);
    psp_store_u8(work() + EM21_WORK_SLOT_BYTE2 + 2 * i, 0);
    psp_store_u16(work() + EM21_WORK_SLOT_TURN_X + 4 * i, 0);
    psp_store_u16(work() + EM21_WORK_SLOT_TURN_Y + 4 * i, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a318 em21_reset_stance4: the reset, then stance 4 and action (2, 0) in mode 0.
KIT_BODY(em21_reset_stance4) {
  KIT_BEGIN(em21_reset_stance4);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em21_reset);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, STANCE_4);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a360 em21_reset_entry_1e0: a jump to the reset with the registers unchanged.
KIT_BODY(em21_reset_entry_1e0) {
  KIT_ENTER(em21_reset_entry_1e0);
  KIT_TAIL(em21_reset);
}

}  // namespace game::em21
