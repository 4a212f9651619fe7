// ResidentActorX's action group B: its dispatcher, the in-place turn (toward the target point or
// a quarter turn) and the routines that walk a motion while steering toward a target point until
// they are close enough or a timer runs out.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_1_3/resident_actor_x.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {

using action_step::count_down;
using action_step::set_step;
using action_step::step_of;

constexpr u32 TURN_TOLERANCE = 4096;      // 22.5 degrees either way: the turn needs no motion of its own
constexpr u32 MOTION_IN_PLACE = 2;
constexpr u32 MOTION_TURN_DOWN = 5;       // toward decreasing yaw
constexpr u32 MOTION_TURN_UP = 4;
constexpr f32 NEAR = std::bit_cast<f32>(0x43480000u);     // 200.0
constexpr f32 NEARER = std::bit_cast<f32>(0x42C80000u);   // 100.0
constexpr u32 TIMED_BASE = 120;
constexpr u32 TIMED_SPREAD_MASK = 127;
constexpr u32 TIMED_TURN_LIMIT = 128;

void begin_step(u32 actor) {
  set_step(actor, 1);
  psp_store_u8(actor + GAME_ACTOR_GROUND, 0);
}

}  // namespace

// 0x09ae1360 resx_action_turn: a0 = actor, a1 = mode (0 face the target point, else a quarter
// turn). The guest gives no frame layout; 16 bytes: ra at +12, s1 (the mode) at +4, s0 (the
// actor) at +0.
constexpr kit::frame_layout RESX_ACTION_TURN_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resx_action_turn) {
  KIT_BEGIN(resx_action_turn);
  KIT_FRAME_OPEN(RESX_ACTION_TURN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    begin_step(reg(R_S0));
    if (reg(R_S1) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = RESX_TURN_RECORD;
      KIT_CALL_NOADDR(1, actor_turn_motion_start_toward);
    } else {
      psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), QUARTER_TURN));
    }
    reg(R_V1) = kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF;
    if (reg(R_V1) <= TURN_TOLERANCE || reg(R_V1) >= 0x10000 - TURN_TOLERANCE) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAME_ACTOR_FLAG_20000;
      KIT_CALL_NOADDR(2, eboot::actor_flags_set);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), MOTION_IN_PLACE, 0, 0);
    } else if (reg(R_V1) >= HALF_TURN) {
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), MOTION_TURN_DOWN, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), MOTION_TURN_UP, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RESX_TURN_RECORD;
    KIT_CALL_NOADDR(6, actor_turn_with_motion);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = GAME_ACTOR_FLAG_20000;
      KIT_CALL_NOADDR(7, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(8, resx_end_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The approach F: motion (RECORD, 6, 0), then every frame until the target point is nearer than
// DISTANCE or the timer runs out, a 512-unit turn toward the point.
#define RESX_APPROACH_BODY(F, RECORD, DISTANCE)                                                                                                 \
  KIT_BODY(F) {                                                                                                                                 \
    KIT_BEGIN(F);                                                                                                                               \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);                                                                         \
    if (step_of(reg(R_S0)) == 0) {                                                                                                              \
      begin_step(reg(R_S0));                                                                                                                    \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), RECORD, 6, 0);                                                                  \
    } else if (step_of(reg(R_S0)) == 1) {                                                                                                       \
      if (resx::target_distance(reg(R_S0)) < (DISTANCE) || !count_down(reg(R_S0))) {                                                            \
        KIT_CALL_NOADDR_WITH(2, resx_end_action, kit::reg(R_S0));                                                                               \
      } else {                                                                                                                                  \
        KIT_CALL_NOADDR_WITH(3, yaw_between_points, kit::reg(R_S0), kit::reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT); \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);                                                                    \
        resx::turn_step(reg(R_S0), TURN_STEP_LIMIT);                                                                                            \
      }                                                                                                                                         \
    }                                                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                                                          \
    KIT_RETURN();                                                                                                                               \
    KIT_END();                                                                                                                                  \
  }

// 0x09ae1490 resx_action_approach_point_a: a0 = actor.
RESX_APPROACH_BODY(resx_action_approach_point_a, 2, NEAR)
// 0x09ae15d0 resx_action_approach_point_b: a0 = actor.
RESX_APPROACH_BODY(resx_action_approach_point_b, 3, NEARER)
// 0x09ae1710 resx_action_approach_point_c: a0 = actor.
RESX_APPROACH_BODY(resx_action_approach_point_c, 8, NEAR)

// 0x09ae1850 resx_action_approach_point_fixed: a0 = actor. Faces the target point once at the
// start; afterwards the turn only undoes what else turned the actor.
KIT_BODY(resx_action_approach_point_fixed) {
  KIT_BEGIN(resx_action_approach_point_fixed);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION_IN_PLACE, 0, 0);
    KIT_CALL_NOADDR_WITH(2, yaw_between_points, kit::reg(R_S0), kit::reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + GAME_ACTOR_TARGET_POINT);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  } else if (step_of(reg(R_S0)) == 1) {
    if (resx::target_distance(reg(R_S0)) < NEAR || !count_down(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, actor_begin_action, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, resx_end_action, kit::reg(R_S0));
    } else {
      resx::turn_step(reg(R_S0), TURN_STEP_LIMIT);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae19a0 resx_action_head_for_point_timed: a0 = actor. Steers toward the set-up position
// (+1936) for 120 to 247 frames; an actor whose +1755 is 0 never ends it by itself.
KIT_BODY(resx_action_head_for_point_timed) {
  KIT_BEGIN(resx_action_head_for_point_timed);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  TIMED_BASE + (psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & TIMED_SPREAD_MASK));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION_IN_PLACE, 6, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) > 0) count_down(reg(R_S0));
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 &&
        kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) < 1) {
      KIT_CALL_NOADDR_WITH(2, resx_end_action, kit::reg(R_S0));
    } else {
      KIT_CALL_NOADDR_WITH(3, yaw_between_points, kit::reg(R_S0), kit::reg(R_S0) + GAME_ACTOR_POSITION, reg(R_S0) + RESIDENT_ACTOR_X_HOME);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
      resx::turn_step(reg(R_S0), TIMED_TURN_LIMIT);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ae1ac8 resx_group_b_dispatch: a0 = actor. The sub-action's case block (through
// RESX_GROUP_B_CASES) runs one routine and leaves through the common return 0x09ae1b64, into
// which the last block runs. 16 bytes: ra at +12.
constexpr kit::frame_layout RESX_GROUP_B_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(resx_group_b_dispatch, inner(0x09ae1afc), inner(0x09ae1b0c), inner(0x09ae1b1c), inner(0x09ae1b2c),
            inner(0x09ae1b3c), inner(0x09ae1b4c), inner(0x09ae1b5c), inner(0x09ae1b64));
KIT_BODY(resx_group_b_dispatch) {
  KIT_BEGIN(resx_group_b_dispatch);
  KIT_FRAME_OPEN(RESX_GROUP_B_DISPATCH_FRAME);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_V0) >= RESX_GROUP_B_CASE_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(RESX_GROUP_B_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09ae1afc);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, resx_action_turn);
  goto leave;
  KIT_LABEL(0x09ae1b0c);
  KIT_CALL_NOADDR(2, resx_action_approach_point_a);
  goto leave;
  KIT_LABEL(0x09ae1b1c);
  KIT_CALL_NOADDR(3, resx_action_approach_point_b);
  goto leave;
  KIT_LABEL(0x09ae1b2c);
  KIT_CALL_NOADDR(4, resx_action_approach_point_c);
  goto leave;
  KIT_LABEL(0x09ae1b3c);
  KIT_CALL_NOADDR(5, resx_action_approach_point_fixed);
  goto leave;
  KIT_LABEL(0x09ae1b4c);
  KIT_CALL_NOADDR(6, resx_action_head_for_point_timed);
  goto leave;
  KIT_LABEL(0x09ae1b5c);
  reg(R_A1) = 1;
  KIT_CALL(0x09ae1b5c, resx_action_turn);  // returns into the common return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
