// The em82 monster's set-up: bits 3, 4 and 8 of the part-scaling halfword, its kind's first motion,
// full hit points from the kind's values and its own fields' starting values; one entry also
// enters the base action (0, 1). Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;

constexpr u32 SCALED_PARTS[] = {3, 4, 8};
constexpr u32 FIRST_MOTION = 1;
constexpr u32 HIT_POINTS_VALUE = 0;
constexpr u32 QUARTER_TURN = 16384;
constexpr u32 TILT_DECAY = 256, TURN_RATE = 512, WORD_2016_START = 8192;
constexpr u32 NO_OBJECT = 0xFF;

}  // namespace

// 0x09d1b518 em82_setup_kind_values_entry: runs straight into em82_setup_kind_values.
KIT_BODY(em82_setup_kind_values_entry) {
  KIT_BEGIN(em82_setup_kind_values_entry);
  KIT_TAIL(em82_setup_kind_values);
  KIT_END();
}

// 0x09d1b520 em82_setup_kind_values: a0 the monster. 16-byte frame: s0 (the monster) +4, s1 +8
// (kept for the frame's layout), ra +12.
constexpr kit::frame_layout EM82_SETUP_KIND_VALUES_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em82_setup_kind_values) {
  KIT_BEGIN(em82_setup_kind_values);
  KIT_FRAME_OPEN(EM82_SETUP_KIND_VALUES_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 part : SCALED_PARTS) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = part;
    KIT_CALL_NOADDR(1, game_task::actor_set_bit_1394);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FIRST_MOTION;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u16(reg(R_S0) + EM82_MONSTER_COOLDOWN, 0);
  psp_store_u8(reg(R_S0) + EM82_MONSTER_REACTION_FLAG, 1);
  psp_store_u8(reg(R_S0) + EM82_MONSTER_LINKED_OBJECT, NO_OBJECT);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HIT_POINTS_VALUE;
  KIT_CALL_NOADDR(3, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, QUARTER_TURN);
  psp_store_u32(reg(R_S0) + EM82_MONSTER_TILT_DECAY_X, TILT_DECAY);
  psp_store_u32(reg(R_S0) + EM82_MONSTER_TURN_RATE, TURN_RATE);
  psp_store_u32(reg(R_S0) + EM82_MONSTER_TILT_DECAY_Z, TILT_DECAY);
  psp_store_u32(reg(R_S0) + EM82_MONSTER_WORD_2016, WORD_2016_START);
  psp_store_u32(reg(R_S0) + EM82_MONSTER_WORD_2012, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b4d8 em82_setup_and_enter_base_action: a0 the monster; the set-up, then (0, 1) in mode 0
// through the monster's virtual action change. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout EM82_SETUP_AND_ENTER_BASE_ACTION_FRAME{
    16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em82_setup_and_enter_base_action) {
  KIT_BEGIN(em82_setup_and_enter_base_action);
  KIT_FRAME_OPEN(EM82_SETUP_AND_ENTER_BASE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em82_setup_kind_values);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
