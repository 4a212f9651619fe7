// The spins and motion-driven turns of action group 1: half-turn spins at a fixed rate until
// layer 0 reaches frame 30, a turn toward the point +1488 with one of five turning motions at a
// rate tied to the motion, and the smoothed turn with motion 11 that sets the flag 0x20000 when
// its closing motion starts.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_targets/actor_turn_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr u32 SPIN_STEP = 2184;             // 32768 / 15: fifteen steps and the last 8 make a half turn
constexpr u32 SPIN_LAST_STEP = 8;
constexpr u32 SPIN_MOTION_POSITIVE = 15;
constexpr u32 SPIN_MOTION_NEGATIVE = 22;
constexpr f32 FRAME_30 = std::bit_cast<f32>(0x41F00000u);
constexpr f32 FRAME_26 = std::bit_cast<f32>(0x41D00000u);
constexpr f32 FRAME_48 = std::bit_cast<f32>(0x42400000u);
constexpr u32 TURNING_KIND = 69;             // the kind with its own quarter-turn motions
constexpr u32 MOTION_TURN_MOTION11 = 11;

// Motion codes of layer 0 that set the rate of the motion-driven turn: a quarter or half turn
// divided by half the frame count F of the turn.
constexpr u32 CODE_SMALL_TURN = 1018;        // F 26, 16384 / 13
constexpr u32 CODE_QUARTER_TURN_A = 1007;    // F 48, 16384 / 24
constexpr u32 CODE_QUARTER_TURN_B = 1008;
constexpr u32 RATE_SMALL_TURN = 16384 / 13;
constexpr u32 RATE_QUARTER_TURN = 16384 / 24;
constexpr u32 RATE_HALF_TURN = 32768 / 15;  // every other code, 1015 and 1022 among them

// The turning motion record for a turn of d (the way to the goal in the positive direction).
u32 turn_record(u32 kind, u32 d) {
  if (kind == TURNING_KIND) {
    if (d <= 0x4000) return 7;
    if (d < 0x8000) return 15;
    if (d < 0xC000) return 22;
    return 8;
  }
  if (d <= 0x3000) return 18;
  if (d < 0x8000) return 15;
  if (d < 0xC000) return 22;
  return 18;
}

// One turn step toward the goal +1124 at rate s; the yaw is kept to 16 bits here.
void turn_toward_goal(u32 actor, u32 s) {
  const u32 goal = psp_load_u32(actor + GAME_ACTOR_TURN_GOAL);
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 d = kit::sub(goal, yaw) & 0xFFFF;
  if ((kit::add(d, s) & 0xFFFF) < 2 * s) {
    psp_store_u32(actor + GAME_ACTOR_YAW, goal);
  } else if (d < HALF_TURN) {
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(yaw, s) & 0xFFFF);
  } else {
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::sub(yaw, s) & 0xFFFF);
  }
}

void add_yaw(u32 actor, u32 amount) {
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor + GAME_ACTOR_YAW), amount));
}

bool gated(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }

}  // namespace

// The spin, told once: motion RECORD; while the gate byte is clear, STEP more yaw on each call
// until layer 0 reaches frame 30, then LAST more; back to action (0, 1) when the motion is over.
// The yaw word is added to whole, not wrapped to 16 bits.
#define SPIN_BODY(F, RECORD, STEP, LAST)                                                                                                 \
  KIT_BODY(F) {                                                                                                                          \
    KIT_BEGIN(F);                                                                                                                        \
    STEP_FRAME_OPEN();                                                                                                                   \
    if (step_of(reg(R_S0)) == 0) {                                                                                                       \
      set_step(reg(R_S0), 1);                                                                                                            \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion_with_layer1, kit::reg(R_S0), RECORD, 0, 0);                                               \
    } else if (step_of(reg(R_S0)) == 1) {                                                                                                \
      if (!gated(reg(R_S0))) {                                                                                                           \
        add_yaw(reg(R_S0), STEP);                                                                                                        \
        guest_regs.f[12] = (FRAME_30); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_reached_test, reg(R_S0) + GAME_ACTOR_ANIMATOR, 0); \
        if (reg(R_V0) != 0) {                                                                                                            \
          advance_step(reg(R_S0));                                                                                                       \
          add_yaw(reg(R_S0), LAST);                                                                                                      \
        }                                                                                                                                \
      }                                                                                                                                  \
    } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {                                                                      \
      set_step(reg(R_S0), 3);                                                                                                            \
      KIT_CALL_NOADDR_WITH(3, actor_enter_action_0_1, kit::reg(R_S0));                                                                   \
    }                                                                                                                                    \
    STEP_FRAME_CLOSE();                                                                                                                  \
    KIT_RETURN();                                                                                                                        \
    KIT_END();                                                                                                                           \
  }

// 0x09adc538 actor_subaction_spin_motion15: a0 = actor (group 1, sub-action 6).
SPIN_BODY(actor_subaction_spin_motion15, SPIN_MOTION_POSITIVE, SPIN_STEP, SPIN_LAST_STEP)
// 0x09adc608 actor_subaction_spin_motion22: a0 = actor (group 1, sub-action 7).
SPIN_BODY(actor_subaction_spin_motion22, SPIN_MOTION_NEGATIVE, kit::neg(SPIN_STEP), kit::neg(SPIN_LAST_STEP))

// 0x09adc868 actor_subaction_turn_to_point_by_motion: a0 = actor (group 1, sub-action 12). Step 0
// takes the yaw toward the point +1488 as the goal and picks the turning motion by the way to it;
// step 1 turns toward the goal at the rate of the motion on layer 0 until that motion reaches its
// frame F, whether or not the goal is reached.
KIT_BODY(actor_subaction_turn_to_point_by_motion) {
  KIT_BEGIN(actor_subaction_turn_to_point_by_motion);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
    reg(R_A2) = reg(R_S0) + GAME_ACTOR_TARGET_POINT;
    KIT_CALL_NOADDR(1, yaw_between_points);
    {
      const u32 goal = reg(R_V0) & 0xFFFF;
      psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, goal);
      const u32 d = kit::sub(goal, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
      reg(R_A1) = turn_record(psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE), d);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, actor_set_motion_with_layer1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!gated(reg(R_S0))) {
      const u32 code = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
      if (code == CODE_SMALL_TURN) {
        turn_toward_goal(reg(R_S0), RATE_SMALL_TURN);
        guest_regs.f[12] = FRAME_26;
      } else if (code == CODE_QUARTER_TURN_A || code == CODE_QUARTER_TURN_B) {
        turn_toward_goal(reg(R_S0), RATE_QUARTER_TURN);
        guest_regs.f[12] = FRAME_48;
      } else {
        turn_toward_goal(reg(R_S0), RATE_HALF_TURN);
        guest_regs.f[12] = FRAME_30;
      }
      reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
      if (reg(R_V0) != 0) advance_step(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2 && motion_over(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(4, actor_enter_action_0_1, kit::reg(R_S0));
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09adcd90 actor_subaction_turn_motion11_flag: a0 = actor (group 1, sub-action 14).
TURN_WITH_CLOSING_BODY(actor_subaction_turn_motion11_flag, MOTION_TURN_MOTION11, true, true)

}  // namespace game::game_task
