// The ends of the player character's moves: the 3-unit step along the facing, the follow-up
// action chosen from the stick direction and the buttons, and the gauge cost that the skills
// and the save list change. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_2/player_requests.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

// The step's frame (the guest gives no slots): the rotation's columns at +0, the local vector
// at +64.
constexpr u32 STEP_FRAME = 80;
constexpr u32 STEP_MATRIX = 0;
constexpr u32 STEP_LOCAL = 64;
constexpr f32 STEP_LENGTH = 3.0f;

// The direction request's frame: ra at 12, s2 (the action chosen) at 8, s1 (the caller-pays
// flag) at 4, s0 (the character) at 0.
constexpr u32 DIRECTION_FRAME = 16;
constexpr u32 DIRECTION_RA = 12;
constexpr u32 DIRECTION_S2 = 8;
constexpr u32 DIRECTION_S1 = 4;
constexpr u32 DIRECTION_S0 = 0;

// The gauge cost's frame: ra at 12, s1 (the row's cost with the save-list entry) at 8, s0 (the
// character) at 4, s2 (the row's cost without it) at 0.
constexpr u32 COST_FRAME = 16;
constexpr u32 COST_RA = 12;
constexpr u32 COST_S1 = 8;
constexpr u32 COST_S0 = 4;
constexpr u32 COST_S2 = 0;

constexpr u32 STICK_DIRECTION_A = 0x100000;
constexpr u32 STICK_DIRECTION_B = 0x400000;
constexpr u32 DIRECTION_FLAGS = 12;
constexpr u32 ACTION_CROSS = 48;

constexpr u32 SKILL_COST_LOW = 168;
constexpr u32 SKILL_COST_HIGH = 169;
constexpr u32 SAVE_LIST_COST_HALVED = 39;

// The held-R variant: R held, and the flagged stance does not forbid it.
bool held_r_variant(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 &&
         (psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0;
}

}  // namespace

// 0x09aa9810 player_step_along_facing: x and z 3.0 along the facing (a1's low half non-zero) or
// against it, through the turn (0, facing, 0) of the local vector (0, 0, d).
constexpr kit::frame_layout PLAYER_STEP_ALONG_FACING_FRAME{STEP_FRAME, {}};
KIT_BODY(player_step_along_facing) {
  KIT_ENTER(player_step_along_facing);
  KIT_FRAME_OPEN(PLAYER_STEP_ALONG_FACING_FRAME);
  {
    const u32 pc = reg(R_A0);
    const f32 d = (reg(R_A1) & 0xFFFF) != 0 ? -STEP_LENGTH * -1.0f : -STEP_LENGTH;
    const f32 theta =
        static_cast<f32>(static_cast<s32>(psp_load_u32(pc + PLAYER_CHARACTER_YAW) & 0xFFFF)) * player_action::ANGLE_UNIT;
    player_action::yaw_rotation_store(reg(R_SP) + STEP_MATRIX, theta);
    f32 turned[3];
    player_action::turned_forward(reg(R_SP) + STEP_MATRIX, reg(R_SP) + STEP_LOCAL, d, turned);
    psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + turned[0]);
    psp_store_float(pc + PLAYER_CHARACTER_Z, psp_load_float(pc + PLAYER_CHARACTER_Z) + turned[2]);
  }
  KIT_FRAME_RETURN();
}

// 0x09aa99b0 player_direction_action_request: a stick direction of one pair chooses (0, 40)
// or (0, 41), with R held (0, 119) or (0, 120) and the gauge cost unless the caller pays it
// (a1); no direction: cross pressed asks for (0, 48) directly.
constexpr kit::frame_layout PLAYER_DIRECTION_ACTION_REQUEST_FRAME{
    DIRECTION_FRAME, {{R_RA, DIRECTION_RA}, {R_S2, DIRECTION_S2}, {R_S1, DIRECTION_S1}, {R_S0, DIRECTION_S0}}};
KIT_ENTRIES(player_direction_action_request);
KIT_BODY(player_direction_action_request) {
  KIT_BEGIN(player_direction_action_request);
  KIT_FRAME_OPEN(PLAYER_DIRECTION_ACTION_REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_HELD);
  if ((reg(R_V1) & (STICK_DIRECTION_A | STICK_DIRECTION_B)) == 0) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & PLAYER_CHARACTER_PAD_CROSS) != 0) {
      request_args(reg(R_S0), 0, ACTION_CROSS, 0);
      KIT_CALL_TO_NOADDR(1, plain_request_target(reg(R_S0)));
    }
    goto leave;
  }
  // The action of the direction (the first pair wins): 40 or 41, with R held 119 or 120.
  if (!held_r_variant(reg(R_S0))) {
    reg(R_S2) = (reg(R_V1) & STICK_DIRECTION_A) != 0 ? 40 : 41;
  } else {
    reg(R_S2) = (reg(R_V1) & STICK_DIRECTION_A) != 0 ? 119 : 120;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if (reg(R_V0) != 0) goto leave;
  request_args(reg(R_S0), 0, reg(R_S2), DIRECTION_FLAGS);
  KIT_CALL_NOADDR(3, cx_object_handler_call);
  if (reg(R_S2) >= 119 && (reg(R_S1) & 0xFFFF) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, player_gauge_drain_by_skills);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa9ba8 player_gauge_drain_by_skills: the gauge change -15, -18 with skill 169 or -8 with
// skill 168 (168 tested first), about halved (-8, -9, -4) with save-list entry 39.
constexpr kit::frame_layout PLAYER_GAUGE_DRAIN_BY_SKILLS_FRAME{
    COST_FRAME, {{R_RA, COST_RA}, {R_S1, COST_S1}, {R_S0, COST_S0}, {R_S2, COST_S2}}};
KIT_ENTRIES(player_gauge_drain_by_skills);
KIT_BODY(player_gauge_drain_by_skills) {
  KIT_BEGIN(player_gauge_drain_by_skills);
  KIT_FRAME_OPEN(PLAYER_GAUGE_DRAIN_BY_SKILLS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SKILL_COST_LOW;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_S2) = kit::neg(8);
    reg(R_S1) = kit::neg(4);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SKILL_COST_HIGH;
    KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_S2) = kit::neg(18);
      reg(R_S1) = kit::neg(9);
    } else {
      reg(R_S2) = kit::neg(15);
      reg(R_S1) = kit::neg(8);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVE_LIST_COST_HALVED;
  KIT_CALL_NOADDR(3, eboot::player_save_list_contains);
  reg(R_A1) = (reg(R_V0) & 0xFF) == 1 ? reg(R_S1) : reg(R_S2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, cx_counter_step_fps);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
