// The em82 monster's small table-A actions: the leap along motion curve 5, the spin, the turns in
// place followed by one motion, and motion 105; the second entry of the action end, the reach test
// that starts motion 45, and the choice of the point farthest from the target. Main thread only,
// while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_task/kind_target_data.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;
namespace vec = game_task::vec;

constexpr u32 TURN_ANGLE = 3640, TURN_SPEED = 3, TURN_RECORD_A = 6, TURN_RECORD_B = 5;
constexpr u32 LEAP_CURVE = 5, RAISED = 2, SPIN_STEP = 512;
constexpr f32 TAKE_OFF_FRAME = 60.0f, SPAWN_DISTANCE = 500.0f, FALL_ACCELERATION = -10.0f;
constexpr u32 NO_TARGET = 255, REACH_MOTION = 45, REACH_CODE = 1045, REACH_BLEND = 10;
constexpr f32 REACH_FRAMES = 30.0f, REACH_MARGIN = 4.5f, NO_LIST_POINT = 1000.0f;
constexpr u32 POINT_COUNT = 4, POINT_SIZE = 12, FAR_KIND = 2;

// The reach test's frame: the target vector +16, s0 (the monster) +36, ra +44. The far-point
// choice's 128 bytes: the target vector +16, the point distances +32, s0 +4, s1 +8, ra +12.
constexpr u32 REACH_FRAME = 48, REACH_VECTOR = 16, REACH_S0 = 36, REACH_RA = 44;
constexpr u32 FAR_FRAME = 128, FAR_VECTOR = 16, FAR_S0 = 4, FAR_S1 = 8, FAR_RA = 12;

f32 height() { return psp_load_float(monster() + GAME_ACTOR_POSITION_Y); }
f32 floor_height() { return psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT); }
void clamp_to_floor() {
  if (height() < floor_height()) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
}
f32 distance_left() { return psp_load_float(monster() + GAME_ACTOR_APPROACH_LEFT); }
// The target's position into the vector at `at`, which starts as the monster's own position (the
// lookup leaves it alone when the slot names nothing).
void start_vector_at_monster(u32 at) {
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(at + k, psp_load_u32(monster() + GAME_ACTOR_POSITION + k));
}

}  // namespace
}  // namespace game::em82

// The target slot's position into the vector at the frame's +OFFSET.
#define EM82_TARGET_POSITION(N, OFFSET)                                    \
  do {                                                                     \
    start_vector_at_monster(kit::add(reg(R_SP), (OFFSET)));                \
    reg(R_A0) = monster();                                                 \
    reg(R_A1) = psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER);         \
    reg(R_A2) = kit::add(reg(R_SP), (OFFSET));                             \
    reg(R_A3) = 0;                                                         \
    KIT_CALL_NOADDR(N, game_task::player_slots_position_scan);             \
  } while (0)
// A turn in place, then motion RECORD (the 106 form): step 1 turns, step 2 waits for layer 0.
#define EM82_FACE_TARGET(F, RECORD)                                                           \
  KIT_BODY(F) {                                                                               \
    KIT_BEGIN(F);                                                                             \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                        \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                      \
    if (step() == 0) {                                                                        \
      set_step(1);                                                                            \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                         \
    }                                                                                         \
    if (step() == 1) {                                                                        \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, monster(), TURN_ANGLE,    \
                           TURN_SPEED, TURN_RECORD_A, TURN_RECORD_B);                         \
      if (reg(R_V0) != 0) {                                                                   \
        set_step(2);                                                                          \
        clear_flag_bit_1();                                                                   \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), RECORD, 0, 0); \
      }                                                                                       \
    } else if (step() == 2 && layer_ended(0)) {                                               \
      clear_flag_bit_1();                                                                     \
      set_step(3);                                                                            \
      KIT_CALL_NOADDR_WITH(3, em82_end_action, monster());                                    \
    }                                                                                         \
    KIT_FRAME_RETURN();                                                                       \
    KIT_END();                                                                                \
  }

namespace game::em82 {

// 0x09d22db0 em82_leap_action: a0 the monster. Turns to the target, takes off at frame 60 of
// motion 40 along motion curve 5, travels until the leap distance +1900 is used up, falls at -10.0
// a frame, lands on motion 41 and ends; the class-0x14 spawner runs in the last 500 of the leap and
// the fall. Every call ends with the floor clamp.
KIT_BODY(em82_leap_action) {
  KIT_BEGIN(em82_leap_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    const u32 sub = psp_load_u8(monster() + GAME_ACTOR_ACTION_SUBSTEP);
    if (sub == 0) {
      psp_store_u8(monster() + GAME_ACTOR_ACTION_SUBSTEP, 1);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
    }
    if (sub == 0 || sub == 1) {
      KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, monster(), TURN_ANGLE,
                           TURN_SPEED, TURN_RECORD_A, TURN_RECORD_B);
      if (reg(R_V0) != 0) {
        clear_flag_bit_1();
        set_step(1);
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 40, 0, 0);
        reg(R_A0) = monster();
        reg(R_A1) = LEAP_CURVE;
        KIT_CALL_NOADDR(3, em82_curve_set_start);
      }
    }
  } else if (step() == 1) {
    EM82_FRAME_TEST(4, eboot::animation_frame_reached_test, 0, TAKE_OFF_FRAME);
    if (reg(R_V0) != 0) {
      psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
      KIT_CALL_NOADDR_WITH(5, em82_curve_motion_step, monster());
      set_step(2);
    }
  } else if (step() == 2) {
    psp_store_float(monster() + GAME_ACTOR_APPROACH_LEFT, distance_left() - psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED));
    KIT_CALL_NOADDR_WITH(6, em82_curve_motion_step, monster());
    if (distance_left() <= 0.0f) {
      set_step(3);
      psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);
    }
    if (distance_left() <= SPAWN_DISTANCE) KIT_CALL_NOADDR_WITH(
        7, em82_spawn_class14_point10_every5, monster());
  } else if (step() == 3) {
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS);
    KIT_CALL_NOADDR(8, game_task::actor_move_and_accelerate);
    if (distance_left() <= SPAWN_DISTANCE) KIT_CALL_NOADDR_WITH(
        9, em82_spawn_class14_point10_every5, monster());
    if (height() <= floor_height()) {
      set_step(4);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
      psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
      KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, ::kit::reg(R_S0), 41, 0, 0);
    }
  } else if (step() == 4 && layer_ended(0)) {
    set_step(5);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(11, em82_action_done_alias);
  }
  clamp_to_floor();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24328 em82_spin_action: a0 the monster. Motion 42 twice, waiting on layer 1, the yaw word
// gaining 512 a call (unmasked) while it plays; then the end.
KIT_BODY(em82_spin_action) {
  KIT_BEGIN(em82_spin_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 42);
    reg(R_A0) = monster();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  } else if (step() == 1 || step() == 2) {
    psp_store_u32(monster() + GAME_ACTOR_YAW, kit::add(psp_load_u32(monster() + GAME_ACTOR_YAW), SPIN_STEP));
    if (layer_ended(1)) {
      if (step() == 1) {
        set_step(2);
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), 42, 0, 0);
      } else {
        set_step(3);
        reg(R_A0) = monster();
        KIT_CALL_NOADDR(4, em82_action_done_alias);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25060 em82_face_target_motion_106: a0 the monster. A turn in place to the target, motion 106.
EM82_FACE_TARGET(em82_face_target_motion_106, 106)

// 0x09d25388 em82_face_target_motion_105: a0 the monster, a1 the skip-turn flag (kept in s1).
// As motion 106's with motion 105; with the flag 1 the motion starts whatever the turn returned.
constexpr kit::frame_layout EM82_FACE_TARGET_MOTION_105_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, 4}}};
KIT_BODY(em82_face_target_motion_105) {
  KIT_BEGIN(em82_face_target_motion_105);
  KIT_FRAME_OPEN(EM82_FACE_TARGET_MOTION_105_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  }
  if (step() == 1) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, monster(), TURN_ANGLE, TURN_SPEED,
                         TURN_RECORD_A, TURN_RECORD_B);
    if (reg(R_V0) != 0 || reg(R_S1) == 1) {
      set_step(2);
      clear_flag_bit_1();
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 105, 0, 0);
    }
  } else if (step() == 2 && layer_ended(0)) {
    clear_flag_bit_1();
    set_step(3);
    KIT_CALL_NOADDR_WITH(3, em82_end_action, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d24fb0 em82_face_target_motion_102: a0 the monster. The turn in place from step 0, then
// posture 0 and motion 102; the end once layer 0 has stopped.
KIT_BODY(em82_face_target_motion_102) {
  KIT_BEGIN(em82_face_target_motion_102);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    KIT_CALL_NOADDR_WITH(1, game_task::actor_turn_to_target_step, monster(), TURN_ANGLE, TURN_SPEED,
                         TURN_RECORD_A, TURN_RECORD_B);
    if (reg(R_V0) != 0) EM82_STANDARD_START(2, 102);
  } else if (step() == 1 && layer_ended(0)) {
    set_step(2);
    KIT_CALL_NOADDR_WITH(3, em82_end_action, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d255f8 em82_motion_105_action: a0 the monster. Motion 105 at once; the end once it stopped.
KIT_BODY(em82_motion_105_action) {
  KIT_BEGIN(em82_motion_105_action);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 105);
  } else if (step() == 1 && layer_ended(0)) {
    clear_flag_bit_1();
    set_step(2);
    KIT_CALL_NOADDR_WITH(2, em82_end_action, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25690 em82_action_done_alias: a0 the monster; on into em82_end_action at once.
KIT_BODY(em82_action_done_alias) {
  KIT_BEGIN(em82_action_done_alias);
  KIT_TAIL(em82_end_action);
  KIT_END();
}

// 0x09d25698 em82_reach_target_check: a0 the monster; v0 = 1 when motion 45 plays on layer 0 or
// starts now: the target within the forward speed's 30 frames (plus 4.5), in three dimensions.
constexpr kit::frame_layout EM82_REACH_TARGET_CHECK_FRAME{
    REACH_FRAME, {{R_RA, REACH_RA}, {R_S0, REACH_S0}}};
KIT_BODY(em82_reach_target_check) {
  KIT_BEGIN(em82_reach_target_check);
  KIT_FRAME_OPEN(EM82_REACH_TARGET_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER) != NO_TARGET) {
    EM82_TARGET_POSITION(1, REACH_VECTOR);
    const f32 d = vec::distance(vec::load3(monster() + GAME_ACTOR_POSITION), vec::load3(reg(R_SP) + REACH_VECTOR));
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) == REACH_CODE) {
      reg(R_V0) = 1;
    } else if (d <= psp_load_float(monster() + GAME_ACTOR_FORWARD_SPEED) * REACH_FRAMES + REACH_MARGIN) {
      reg(R_A0) = monster();
      reg(R_A1) = REACH_MOTION;
      reg(R_A2) = REACH_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
      reg(R_V0) = 1;
    } else {
      reg(R_V0) = 0;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d25ae8 em82_pick_far_point: a0 the monster. 128-byte frame. Of the four points the id's list
// gives, the one horizontally farthest from the target becomes the destination and slot triple
// (k, 2, 2); no list: (1000, 0, 1000); no target: (2, 6) in mode 1. 0x09d25bb8 is the head of the
// loop over the points (the index in s1), 0x09d25cf0 the return (ra reloaded) and 0x09d25cf4
// em82_epilogue_s0s1_128 the release.
KIT_ENTRIES(em82_pick_far_point, inner(0x09d25bb8), inner(0x09d25cf0), inner(0x09d25cf4));
constexpr kit::frame_layout EM82_PICK_FAR_POINT_FRAME{FAR_FRAME, {{R_RA, FAR_RA}, {R_S1, FAR_S1}, {R_S0, FAR_S0}}};
KIT_BODY(em82_pick_far_point) {
  KIT_BEGIN(em82_pick_far_point);
  KIT_FRAME_OPEN(EM82_PICK_FAR_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(monster() + GAME_ACTOR_TARGET_PLAYER) == NO_TARGET) {
    MONSTER_CHANGE_ACTION_NOADDR(1, ::kit::reg(R_S0), 2, 6, 1);
    goto done;
  }
  reg(R_A0) = monster();
  reg(R_A1) = psp_load_u32(kit::add(psp_load_u32(kit::add(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TABLE_SET,
                                                          kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(monster() + GAME_ACTOR_KIND_BYTE)))),
                                    KIND_TARGET_DATA_ROUTE_TABLE));
  KIT_CALL_NOADDR(2, game_task::actor_id_switch);
  if (reg(R_V0) == 0) {
    psp_store_float(monster() + GAME_ACTOR_TARGET_POINT, NO_LIST_POINT);
    psp_store_float(monster() + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
    psp_store_float(monster() + GAME_ACTOR_TARGET_POINT + 8, NO_LIST_POINT);
    goto done;
  }
  psp_store_u32(reg(R_SP) + FAR_VECTOR + 12, reg(R_V0));  // the list, kept across the lookup
  EM82_TARGET_POSITION(3, FAR_VECTOR);
  reg(R_S1) = 0;
  KIT_LABEL(0x09d25bb8);
  for (; reg(R_S1) < POINT_COUNT; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    const u32 p = kit::add(psp_load_u32(reg(R_SP) + FAR_VECTOR + 12), kit::mul(POINT_SIZE, reg(R_S1)));
    vec::Vec3 a = vec::load3(p), t = vec::load3(reg(R_SP) + FAR_VECTOR);
    a.y = 0.0f;
    t.y = 0.0f;
    psp_store_float(kit::add(reg(R_SP), 32 + 4 * reg(R_S1)), vec::distance(a, t));
  }
  {
    u32 k = 0;
    f32 best = psp_load_float(reg(R_SP) + 32);
    for (u32 i = 1; i < POINT_COUNT; ++i) {
      const f32 d = psp_load_float(reg(R_SP) + 32 + 4 * i);
      if (best < d) {
        best = d;
        k = i;
      }
    }
    psp_store_u16(monster() + GAME_ACTOR_REQUEST_INDEX, k);
    psp_store_u16(monster() + GAME_ACTOR_REQUEST_MODE, FAR_KIND);
    psp_store_u16(monster() + GAME_ACTOR_REQUEST_PARAM, FAR_KIND);
    psp_store_u16(monster() + GAME_ACTOR_CURRENT_MODE, psp_load_u16(monster() + GAME_ACTOR_REQUEST_MODE));
    psp_store_u16(monster() + GAME_ACTOR_CURRENT_PARAM, psp_load_u16(monster() + GAME_ACTOR_REQUEST_PARAM));
    psp_store_u16(monster() + GAME_ACTOR_CURRENT_INDEX, psp_load_u16(monster() + GAME_ACTOR_REQUEST_INDEX));
    const u32 point = kit::add(psp_load_u32(reg(R_SP) + FAR_VECTOR + 12), kit::mul(POINT_SIZE, k));
    for (u32 w = 0; w < 12; w += 4) psp_store_u32(monster() + GAME_ACTOR_TARGET_POINT + w, psp_load_u32(point + w));
  }
done:
  KIT_LABEL(0x09d25cf0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d25cf4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
