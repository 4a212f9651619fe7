// The em58 monster's placement at the area's fixed spot (group 5): placed at once keeping its
// height, or dropped in a frame later along a movement curve; both then carry the second world
// object along, with the status held at 0 on every frame.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em58/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr f32 SPOT_X = 9674.0f;
constexpr f32 SPOT_Z = 10182.0f;
constexpr u32 SPOT_YAW = 0xC000;
constexpr u32 STANCE_ON_SPOT = 3;
constexpr u32 HELD_COUNTDOWN = 5;
constexpr u32 COLLISION_BIT_0 = 1;
constexpr u32 RELEASE_STEP = 99;
constexpr u32 RELEASED_HIT_POINTS = 13333;
constexpr u32 DROP_IN_STEP_COUNT = 6;
constexpr u32 FOLLOW_MODE = 25;
constexpr f32 GRAVITY = -10.0f;

void place_at_spot(u32 m) {
  psp_store_float(m + GAME_ACTOR_POSITION, SPOT_X);
  psp_store_float(m + GAME_ACTOR_POSITION_Z, SPOT_Z);
  psp_store_u32(m + GAME_ACTOR_YAW, SPOT_YAW);
}

void clear_collision_bit0(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_0);
}

}  // namespace

// Every frame of both actions first: the countdown +698 at 5 and the status 0 (calls N1).
#define EM58_SPOT_HOLD(N)                              \
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HELD_COUNTDOWN); \
  reg(R_A0) = reg(R_S0);                               \
  reg(R_A1) = 0;                                       \
  reg(R_A2) = 0;                                       \
  KIT_CALL_NOADDR(N##1, game_task::actor_set_status);

// 0x09d1f1d0 em58_place_at_spot: a0 = monster; group-5 action 0. Motion 63 on the spot, then the
// second world object carried along; step 99 (set from outside) frees it and hands over to
// (0, 1) with the hit points at 13333. Frame: s0 = monster.
KIT_BODY(em58_place_at_spot) {
  KIT_BEGIN(em58_place_at_spot);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  EM58_SPOT_HOLD(9)
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 63);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    clear_collision_bit(reg(R_S0));
    set_stance(reg(R_S0), STANCE_ON_SPOT);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
    place_at_spot(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em58_second_world_object_create);
      clear_collision_bit0(reg(R_S0));
    }
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, em58_second_world_object_update);
  } else if (step_of(reg(R_S0)) == RELEASE_STEP) {
    set_step(reg(R_S0), 100);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em58_second_world_object_release);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, RELEASED_HIT_POINTS);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, em58_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f308 em58_drop_in_at_spot: a0 = monster; group-5 action 1, through its step table. The
// monster is placed a frame later, moves on movement curve 10 in motion 8 down to the floor,
// lands in motion 9, then motion 63 with the second world object carried along and, when the
// camera's mode allows, a camera request to follow it. 16-byte frame: s0 = monster at +8, ra at
// +12; the step entries 0x09d1f358 to 0x09d1f508 share the tail 0x09d1f510.
constexpr kit::frame_layout EM58_DROP_IN_AT_SPOT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(em58_drop_in_at_spot, inner(0x09d1f358), inner(0x09d1f384), inner(0x09d1f3f4),
            inner(0x09d1f420), inner(0x09d1f480), inner(0x09d1f508), inner(0x09d1f510));
KIT_BODY(em58_drop_in_at_spot) {
  KIT_BEGIN(em58_drop_in_at_spot);
  KIT_FRAME_OPEN(EM58_DROP_IN_AT_SPOT_FRAME);
  reg(R_S0) = reg(R_A0);
  EM58_SPOT_HOLD(9)
  reg(R_V0) = step_of(reg(R_S0));
  if (reg(R_V0) < DROP_IN_STEP_COUNT) KIT_JUMP(psp_load_u32(EM58_DROP_IN_STEPS + 4 * reg(R_V0)));
  goto tail;
  KIT_LABEL(0x09d1f358);  // step 0
  set_step(reg(R_S0), 1);
  set_stance(reg(R_S0), STANCE_AIRBORNE);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::record_sequence_step);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
  goto tail;
  KIT_LABEL(0x09d1f384);  // step 1: placed when the counter runs out
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) > 0) goto tail;
  }
  set_step(reg(R_S0), 2);
  motion_args(reg(R_S0), 8);
  KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 10;
  KIT_CALL_NOADDR(4, em58_select_move_curve);
  place_at_spot(reg(R_S0));
  psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION, 0.0f);
  psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
  psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 8, 0.0f);
  goto tail;
  KIT_LABEL(0x09d1f3f4);  // step 2: the curve while motion 8 plays
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, em58_move_curve_step);
  if (motion_played_out(reg(R_S0))) set_step(reg(R_S0), 3);
  goto tail;
  KIT_LABEL(0x09d1f420);  // step 3: the curve down to the floor
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, em58_move_curve_step);
  if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT))) goto tail;
  set_step(reg(R_S0), 4);
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  set_stance(reg(R_S0), STANCE_ON_SPOT);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 9;
  reg(R_A2) = 10;
  reg(R_A3) = 10;
  KIT_CALL_NOADDR(7, game_task::actor_set_motion);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, eboot::actor_clear_velocity_acceleration);
  goto tail;
  KIT_LABEL(0x09d1f480);  // step 4: after the landing motion
  if (!motion_played_out(reg(R_S0))) goto tail;
  set_step(reg(R_S0), 5);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, em58_second_world_object_create);
  clear_collision_bit0(reg(R_S0));
  motion_args(reg(R_S0), 63);
  KIT_CALL_NOADDR(10, game_task::actor_set_motion);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(11, eboot::camera_mode_check);
  if (kit::as_signed(reg(R_V0)) <= 0) goto tail;
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(12, eboot::camera_effect_reset);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = FOLLOW_MODE;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(13, eboot::camera_request);
  goto tail;
  KIT_LABEL(0x09d1f508);  // step 5: the second world object carried along
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09d1f508, em58_second_world_object_update);
tail:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_SPOT_HOLD

}  // namespace game::em58
