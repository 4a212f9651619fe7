// The em82 monster's group-2 leaps that land: the turning leap on curve set 2 with its descent, the
// forward and backward leaps on curve set 3, and the leap on curve set 14 with a landing effect.
// Each lands with a camera request and ends once the landing motion has run; every frame ends with
// the floor clamp. 16-byte frames: s2 +0 (the forward and backward leaps), s1 +4, s0 (the monster)
// +8, ra +12. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 RAISED = 2, TURN_RATE = 256, COOLDOWN = 150, SHAKE_KIND = 2;
constexpr f32 TURN_FROM = 50.0f, TURN_UNTIL = 114.0f, CURVE_FROM = 30.0f, EFFECT_CURVE_FROM = 76.0f;
// The leaps' frame: the action frame with s1 at +4 and s2 at +0 kept as well.
constexpr kit::frame_layout LEAP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, 4}, {R_S2, 0}}};
constexpr f32 DESCENT_HEIGHT = 800.0f, DESCENT_FRAMES = 30.0f, START_FALL = -10.0f, LEAP_SPEED = 20.0f;

f32 height() { return psp_load_float(monster() + GAME_ACTOR_POSITION_Y); }
f32 floor_height() { return psp_load_float(monster() + GAME_ACTOR_GROUND_HEIGHT); }
void clamp_to_floor() {
  if (height() < floor_height()) psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
}
void stand() {
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  psp_store_float(monster() + GAME_ACTOR_POSITION_Y, floor_height());
}

}  // namespace
}  // namespace game::em82

#define EM82_LEAP_OPEN(F)       \
  KIT_BEGIN(F);                 \
  KIT_FRAME_OPEN(LEAP_FRAME);   \
  reg(R_S0) = reg(R_A0)
#define EM82_LEAP_CLOSE()       \
  clamp_to_floor();             \
  KIT_FRAME_RETURN();           \
  KIT_END()
// The forward or backward leap on curve set 3 at forward speed SPEED.
#define EM82_STRAIGHT_LEAP(F, SPEED)                                                         \
  KIT_BODY(F) {                                                                              \
    EM82_LEAP_OPEN(F);                                                                       \
    if (step() == 2) {                                                                       \
      if (layer_ended(0)) {                                                                  \
        psp_store_u16(monster() + EM82_MONSTER_COOLDOWN, COOLDOWN);                          \
        EM82_END(1);                                                                         \
      }                                                                                      \
    } else if (step() == 1) {                                                                \
      reg(R_S1) = 0;                                                                         \
      EM82_FRAME_TEST(2, eboot::animation_frame_reached_test, 0, CURVE_FROM);                \
      if (reg(R_V0) != 0) {                                                                  \
        psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);                                 \
        KIT_CALL_NOADDR_WITH(3, em82_curve_set_step, monster());                             \
        reg(R_S1) = reg(R_V0) & 0xFF;                                                        \
      }                                                                                      \
      if (reg(R_S1) != 0 && height() <= floor_height()) {                                    \
        KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);    \
        set_step(2);                                                                         \
        stand();                                                                             \
        KIT_CALL_NOADDR_WITH(5, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), \
                             SHAKE_KIND, monster());                                         \
      }                                                                                      \
    } else if (step() == 0) {                                                                \
      EM82_STANDARD_START(6, 18);                                                            \
      KIT_CALL_NOADDR_WITH(7, em82_curve_set_start, monster(), 3);                           \
      psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, (SPEED));                        \
      psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);                                 \
    }                                                                                        \
    EM82_LEAP_CLOSE();                                                                       \
  }

namespace game::em82 {

// 0x09d1fb40 em82_action_leap_turn_land: a0 the monster. Motion 18 on curve set 2, turning toward
// the target from frame 50 to 114 and raised from frame 30; once the curves end within 800 of the
// floor, the descent on motion 11 reaching the floor in 30 frames; on the floor motion 19, the
// camera request and, when it has run, the cool-down and the end.
KIT_BODY(em82_action_leap_turn_land) {
  EM82_LEAP_OPEN(em82_action_leap_turn_land);
  if (step() == 4) {
    if (layer_ended(0)) {
      psp_store_u16(monster() + EM82_MONSTER_COOLDOWN, COOLDOWN);
      EM82_END(1);
    }
  } else if (step() == 3) {
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS, 0);
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 4, psp_load_u32(monster() + GAME_ACTOR_YAW));
    psp_store_u32(monster() + EM82_MONSTER_ANGLE_SLOTS + 8, 0);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), EM82_MONSTER_ANGLE_SLOTS);
    KIT_CALL_NOADDR(2, game_task::actor_move_by_velocity);
    if (height() <= floor_height()) {
      set_step(4);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, ::kit::reg(R_S0), 19, 0, 0);
      stand();
      KIT_CALL_NOADDR_WITH(4, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR),
                           SHAKE_KIND, monster());
    }
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(5, em82_curve_set_step, monster());
    if ((reg(R_V0) & 0xFF) != 0 && height() <= floor_height() + DESCENT_HEIGHT) {
      set_step(3);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, ::kit::reg(R_S0), 11, 0, 0);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(7, eboot::actor_clear_velocity_acceleration);
      const f32 v = (floor_height() - height()) / DESCENT_FRAMES;
      psp_store_float(monster() + GAME_ACTOR_LIFT_A, v < 0.0f || v != v ? v : START_FALL);
    }
  } else if (step() == 1) {
    EM82_FRAME_TEST(8, eboot::animation_frame_reached_test, 0, TURN_FROM);
    if (reg(R_V0) != 0) {
      EM82_FRAME_TEST(9, eboot::animation_frame_reached_test, 0, TURN_UNTIL);
      if (reg(R_V0) == 0) {
        reg(R_A0) = monster();
        reg(R_A1) = psp_load_u16(monster() + EM82_MONSTER_TURN_RATE);
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(10, game_task::actor_turn_toward_target);
      }
    }
    EM82_FRAME_TEST(11, eboot::animation_frame_reached_test, 0, CURVE_FROM);
    if (reg(R_V0) != 0) {
      psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
      KIT_CALL_NOADDR_WITH(12, em82_curve_set_step, monster());
    }
    if (layer_ended(0)) set_step(2);
  } else if (step() == 0) {
    EM82_STANDARD_START(13, 18);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(14, eboot::actor_clear_velocity_acceleration);
    KIT_CALL_NOADDR_WITH(15, em82_curve_set_start, monster(), 2);
    psp_store_u8(monster() + EM82_MONSTER_GROUP2_FLAG, 0);
    psp_store_u32(monster() + EM82_MONSTER_TURN_RATE, TURN_RATE);
  }
  EM82_LEAP_CLOSE();
}

// 0x09d1fde8 em82_action_leap_land_forward and 0x09d1ff68 em82_action_leap_land_backward: a0 the
// monster; motion 18 on curve set 3 at forward speed +20.0 or -20.0, landing on motion 19.
EM82_STRAIGHT_LEAP(em82_action_leap_land_forward, LEAP_SPEED)
EM82_STRAIGHT_LEAP(em82_action_leap_land_backward, -LEAP_SPEED)

// 0x09d20cb0 em82_action_leap_land_effect: a0 the monster. Motion 52 on curve set 14, raised from
// frame 76; landing on motion 57 with the landing effect at point 11 and the camera request.
KIT_BODY(em82_action_leap_land_effect) {
  EM82_LEAP_OPEN(em82_action_leap_land_effect);
  if (step() == 2) {
    if (layer_ended(0)) EM82_END(1);
  } else if (step() == 1) {
    reg(R_S1) = 0;
    EM82_FRAME_TEST(2, eboot::animation_frame_reached_test, 0, EFFECT_CURVE_FROM);
    if (reg(R_V0) != 0) {
      psp_store_u8(monster() + GAME_ACTOR_GROUND, RAISED);
      KIT_CALL_NOADDR_WITH(3, em82_curve_set_step, monster());
      reg(R_S1) = reg(R_V0) & 0xFF;
    }
    if (reg(R_S1) != 0 && height() <= floor_height()) {
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 57, 0, 0);
      set_step(2);
      stand();
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(5, em82_spawn_class14_point11);
      KIT_CALL_NOADDR_WITH(6, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR),
                           SHAKE_KIND, monster());
    }
  } else if (step() == 0) {
    EM82_STANDARD_START(7, 52);
    KIT_CALL_NOADDR_WITH(8, em82_curve_set_start, monster(), 14);
  }
  EM82_LEAP_CLOSE();
}

}  // namespace game::em82
