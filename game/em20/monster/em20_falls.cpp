// The em20 drop and fall actions of group 4: the drop at -50 or faster until frame 14 of its
// motion, and the two falls under -10 acceleration that land on the floor and recover before the
// finish with its follow-up (one of them turned by the monster's yaw). Each runs in a 16-byte
// frame (s0 the actor +0, s1 its work block +4, ra +12). Main thread only, while em20 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 AIRBORNE = 2;
constexpr f32 DROP_SPEED = -50.0f, FALL_ACCELERATION = -10.0f;

inline u32 actor() { return kit::reg(R_S0); }
// The handlers' frame: ra, s1 (the work block) and s0 (the actor).
constexpr kit::frame_layout FRAME_LAYOUT{FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
void take_actor() {
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::add(kit::reg(R_A0), WORK_BLOCK);
}
// The vertical velocity at -50 or faster (a NaN stays).
void clamp_downward() {
  if (psp_load_float(actor() + GAME_ACTOR_LIFT_A) > DROP_SPEED) {
    psp_store_float(actor() + GAME_ACTOR_LIFT_A, DROP_SPEED);
  }
}
void begin_airborne() {
  set_step(actor(), 1);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, AIRBORNE);
  forms::clear_flag_bit_1(actor());
}
u32 move_angles() { return kit::add(kit::reg(R_S0), EM20_MONSTER_MOVE_ANGLES); }

}  // namespace

// 0x09d25da8 em20_drop_until_frame_14: a0 the actor. Motion 77 falling at -50 or faster on the
// move record it has; at frame 14 the vertical speed stopped and (2, 15).
KIT_BODY(em20_drop_until_frame_14) {
  KIT_BEGIN(em20_drop_until_frame_14);
  KIT_FRAME_OPEN(FRAME_LAYOUT);
  take_actor();
  if (step_of(actor()) == 0) {
    begin_airborne();
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);
    clamp_downward();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, ::kit::reg(R_S0));
  } else if (step_of(actor()) == 1) {
    EM20_FRAME_TEST(3, animation_frame_window_test, 0, 14.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::em20::em20_enter_action_2_14_or_15, ::kit::reg(R_S0), 1);
      psp_store_float(actor() + GAME_ACTOR_LIFT_A, 0.0f);
    }
    KIT_CALL_NOADDR_WITH(5, game_task::actor_move_by_velocity, ::kit::reg(R_S0), move_angles());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A fall: motion 77 under -10 acceleration (FACING: the horizontal acceleration zeroed and the
// fall turned by the yaw, the gauge-event byte 2 on every call); at the floor motion 78, then 71,
// then the finish with its follow-up.
#define EM20_FALL_ACTION(F, FACING)                                                                              \
  KIT_BODY(F) {                                                                                                  \
    KIT_BEGIN(F);                                                                                                \
    KIT_FRAME_OPEN(FRAME_LAYOUT);                                                                                \
    take_actor();                                                                                                \
    if (FACING) psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 2);                                               \
    if (step_of(actor()) == 0) {                                                                                 \
      begin_airborne();                                                                                          \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, ::kit::reg(R_S0));                                  \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 77, 0, 0);                  \
      clamp_downward();                                                                                          \
      if (FACING) psp_store_float(actor() + GAME_ACTOR_ACCELERATION, 0.0f);                                      \
      psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 4, FALL_ACCELERATION);                                 \
      if (FACING) psp_store_float(actor() + GAME_ACTOR_ACCELERATION + 8, 0.0f);                                  \
      psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES, 0);                                                      \
      psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 8, 0);                                                  \
    } else if (step_of(actor()) == 1) {                                                                          \
      if (FACING) psp_store_u32(actor() + EM20_MONSTER_MOVE_ANGLES + 4, psp_load_u32(actor() + GAME_ACTOR_YAW)); \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_move_and_accelerate, ::kit::reg(R_S0), move_angles());            \
      if (forms::height(actor()) <= forms::floor_height(actor())) {                                              \
        set_step(actor(), 2);                                                                                    \
        psp_store_float(actor() + GAME_ACTOR_POSITION_Y, forms::floor_height(actor()));                          \
        psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);                                                            \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 78, 0, 0);                \
        KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));                     \
      }                                                                                                          \
    } else if (step_of(actor()) == 2) {                                                                          \
      if (forms::layer_ended(actor(), 0)) {                                                                      \
        set_step(actor(), 3);                                                                                    \
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 71, 0, 0);                \
      }                                                                                                          \
    } else if (step_of(actor()) == 3 && forms::layer_ended(actor(), 0)) {                                        \
      set_step(actor(), 4);                                                                                      \
      KIT_CALL_NOADDR_WITH(7, em20_action_finish_random_followup, ::kit::reg(R_S0));                             \
      KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));                       \
    }                                                                                                            \
    KIT_FRAME_RETURN();                                                                                          \
    KIT_END();                                                                                                   \
  }

// 0x09d25e98 em20_fall_and_land: a0 the actor; on the move record's own heading.
EM20_FALL_ACTION(em20_fall_and_land, false)
// 0x09d26010 em20_fall_and_land_facing: a0 the actor; turned by its yaw.
EM20_FALL_ACTION(em20_fall_and_land_facing, true)

}  // namespace game::em20
