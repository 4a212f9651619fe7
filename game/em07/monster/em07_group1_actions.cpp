// The em07 monster's action group 1 (its dispatcher and the approach and turn actions), the empty
// group-2 handler and action (3, 0), which plays motion record 13 once. Each handler is a step
// machine on +469. Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em07 {
namespace {

using steps::layer0_running;
using steps::set_step;
using steps::start;
using steps::step_of;

constexpr u32 FLAG_TURNING = 0x20000;  // in the 64-bit flag set
constexpr u32 APPROACH_TURN = 64;
constexpr u32 AHEAD_LOW = 4552, AHEAD_HIGH = 0xEE39;
constexpr u32 FACING_HALF = 34;
constexpr u32 TURN_STEP = 34;
constexpr u32 HALF_TURN = 0x8000;
constexpr f32 TURN_WINDOW_START = 162.0f, TURN_WINDOW_END = 462.0f;

bool arrived() { return (reg(R_V0) & 0xFF) == 1; }
u32 relative(u32 target, u32 yaw) { return kit::sub(target, yaw) & 0xFFFF; }
bool facing(u32 rel) { return (kit::add(rel, FACING_HALF) & 0xFFFF) < 2 * FACING_HALF; }

}  // namespace

// A 16-byte handler frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout HANDLER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The approach-and-follow actions' 64-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout APPROACH_FOLLOW_FRAME{64, {{R_RA, 12}, {R_S0, 8}}};

// 0x09d1f8b0 em07_group1_dispatch: a0 the monster; the group-1 handler by +665. 16-byte frame, ra
// +12.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_ENTRIES(em07_group1_dispatch);
KIT_BODY(em07_group1_dispatch) {
  KIT_BEGIN(em07_group1_dispatch);
  KIT_FRAME_OPEN(FRAME_16_RA);
  {
    const u32 n = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
    reg(R_A1) = n;
    if (n == 0) {
      KIT_CALL_NOADDR(1, em07_action_approach_3);
    } else if (n == 2) {
      KIT_CALL_NOADDR(2, em07_action_turn_to_point);
    } else if (n == 16) {
      KIT_CALL_NOADDR(3, em07_action_approach_16);
    } else if (n == 18) {
      KIT_CALL_NOADDR(4, em07_action_approach_follow_3);
    } else if (n == 19) {
      KIT_CALL_NOADDR(5, em07_action_approach_follow_2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f950 em07_action_none: the group-2 handler; returns at once.
KIT_BODY(em07_action_none) {
  KIT_ENTER(em07_action_none);
  KIT_RETURN();
}

// 0x09d1f958 em07_action_play_13: a0 the monster; action (3, 0), motion record 13 once.
KIT_ENTRIES(em07_action_play_13);
KIT_BODY(em07_action_play_13) {
  KIT_BEGIN(em07_action_play_13);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 13, 0, 0);
  } else if (step_of(reg(R_S0)) == 1 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(2, em07_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f230 em07_action_approach_3: a0 the monster; action (1, 0): motion record 3 until the
// target distance is covered, then its end with the turning flag held.
KIT_ENTRIES(em07_action_approach_3);
KIT_BODY(em07_action_approach_3) {
  KIT_BEGIN(em07_action_approach_3);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 3, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_approach_step, reg(R_S0), APPROACH_TURN, 0);
    if (arrived()) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, reg(R_S0), FLAG_TURNING);
    }
  } else if (step_of(reg(R_S0)) == 2 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_clear, reg(R_S0), FLAG_TURNING);
    KIT_CALL_NOADDR_WITH(5, em07_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f580 em07_action_approach_16: a0 the monster; action (1, 16): motion record 16 until the
// target distance is covered, then its end.
KIT_ENTRIES(em07_action_approach_16);
KIT_BODY(em07_action_approach_16) {
  KIT_BEGIN(em07_action_approach_16);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 16, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, game_task::actor_approach_step, reg(R_S0), APPROACH_TURN, 0);
    if (arrived()) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2 && !layer0_running(reg(R_S0))) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(3, em07_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The follow handlers: the approach, then the root motion turned by the yaw moves the monster
// until the motion ends. 64-byte frame: s0 (monster) +8, ra +12, the angles +16, the root
// displacement +32.
#define EM07_APPROACH_FOLLOW(F, RECORD, FLAGS)                                                  \
  KIT_ENTRIES(F);                                                                               \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(APPROACH_FOLLOW_FRAME);                                                      \
    reg(R_S0) = reg(R_A0);                                                                      \
    if (step_of(reg(R_S0)) == 0) {                                                              \
      start(reg(R_S0), 1);                                                                      \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), RECORD, 0, 0);       \
    } else if (step_of(reg(R_S0)) == 1) {                                                       \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_approach_step, reg(R_S0), APPROACH_TURN, FLAGS); \
      if (arrived()) set_step(reg(R_S0), 2);                                                    \
    } else if (step_of(reg(R_S0)) == 2) {                                                       \
      reg(R_A0) = reg(R_S0);                                                                    \
      reg(R_A1) = kit::add(reg(R_SP), 32);                                                      \
      KIT_CALL_NOADDR(3, game_task::actor_root_motion_scaled);                                  \
      psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY, psp_load_float(reg(R_SP) + 32));         \
      psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY + 4, psp_load_float(reg(R_SP) + 36));     \
      psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY + 8, -psp_load_float(reg(R_SP) + 40));    \
      psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY_W, 1.0f);                              \
      psp_store_u32(reg(R_SP) + 16, 0);                                                         \
      psp_store_u32(reg(R_SP) + 20, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));                  \
      psp_store_u32(reg(R_SP) + 24, 0);                                                         \
      reg(R_A0) = reg(R_S0);                                                                    \
      reg(R_A1) = kit::add(reg(R_SP), 16);                                                      \
      KIT_CALL_NOADDR(4, game_task::actor_move_by_velocity);                                    \
      if (!layer0_running(reg(R_S0))) {                                                         \
        set_step(reg(R_S0), 3);                                                                 \
        KIT_CALL_NOADDR_WITH(5, em07_end_action, reg(R_S0));                                    \
      }                                                                                         \
    }                                                                                           \
    KIT_FRAME_RETURN();                                                                         \
    KIT_END();                                                                                  \
  }

// 0x09d1f640 em07_action_approach_follow_3: a0 the monster; action (1, 18), motion record 3.
EM07_APPROACH_FOLLOW(em07_action_approach_follow_3, 3, 0)

// 0x09d1f778 em07_action_approach_follow_2: a0 the monster; action (1, 19), motion record 2,
// the distance lowered by the root's absolute forward motion.
EM07_APPROACH_FOLLOW(em07_action_approach_follow_2, 2, 4)

// The turn motion for rel: record 3 with the turning flag when ahead, else 4 (toward increasing
// yaw) or 5; `clear_first` drops the flag before a not-ahead restart.
#define EM07_CHOOSE_TURN(N, rel_reg, clear_first)                                                                        \
  do {                                                                                                                   \
    if (reg(rel_reg) < AHEAD_LOW || reg(rel_reg) >= AHEAD_HIGH) {                                                        \
      KIT_CALL_NOADDR_WITH(N##1, eboot::actor_flags_set, reg(R_S0), FLAG_TURNING);                                       \
      KIT_CALL_NOADDR_WITH(N##2, game_task::actor_set_motion, kit::reg(R_S0), 3, 0, 0);                                  \
    } else {                                                                                                             \
      if (clear_first) KIT_CALL_NOADDR_WITH(N##3, eboot::actor_flags_clear, reg(R_S0), FLAG_TURNING);                    \
      KIT_CALL_NOADDR_WITH(N##4, game_task::actor_set_motion, kit::reg(R_S0), reg(rel_reg) < HALF_TURN ? 4u : 5u, 0, 0); \
    }                                                                                                                    \
  } while (0)

// 0x09d1f310 em07_action_turn_to_point: a0 the monster; action (1, 2): turns on the spot toward
// the target point, 34 a frame inside frames 162 to 462 of each turn motion. 16-byte frame: s0
// (monster) +4, s1 (rel) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(em07_action_turn_to_point);
KIT_BODY(em07_action_turn_to_point) {
  KIT_BEGIN(em07_action_turn_to_point);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start(reg(R_S0), 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(1, game_task::yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
    reg(R_S1) = relative(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    EM07_CHOOSE_TURN(2, R_S1, false);
    goto done;
  }
  if (step_of(reg(R_S0)) != 1 || psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
  reg(R_S1) = relative(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET), psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW));
  if (layer0_running(reg(R_S0))) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = TURN_WINDOW_START;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) goto done;
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = TURN_WINDOW_END;
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) goto done;
    if (facing(reg(R_S1))) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET));
    } else if (reg(R_S1) < HALF_TURN) {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_STEP) & 0xFFFF);
    } else {
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_STEP) & 0xFFFF);
    }
    goto done;
  }
  if (facing(reg(R_S1))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_clear, reg(R_S0), FLAG_TURNING);
    KIT_CALL_NOADDR_WITH(6, em07_end_action, reg(R_S0));
  } else {
    EM07_CHOOSE_TURN(7, R_S1, true);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
