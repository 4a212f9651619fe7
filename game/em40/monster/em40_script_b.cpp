// The em40 scripted sequence B, action (6, 1): the monster placed at a fixed point, a wait, walks
// toward fixed points (put back once on the way), a few motions in between and a wait for a
// progress flag before the default action. The dispatcher opens a 128-byte frame (s0 = the actor
// +8, ra +12) and jumps through the overlay's step table; the steps and the exit every step
// leaves through are entries of its body.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/em40/monster/em40_forms.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em40/globals.h"

namespace game::em40 {

using kit::reg;
using forms::step_of;
using forms::set_step;

namespace {

constexpr u32 FRAME = 128, S0_SLOT = 8, RA_SLOT = 12;
// The exit reloads ra before the inner entry 0x09d273c0 and s0 after it.
constexpr kit::frame_layout SCRIPT_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
constexpr u32 STEPS = 9;
constexpr u32 HOLD = 5;
constexpr u32 RELEASE_FLAG = 325;
constexpr f32 NEAR = 200.0f;

void set_point(u32 at, f32 x, f32 z) {
  psp_store_float(at, x);
  psp_store_float(at + 4, 0.0f);
  psp_store_float(at + 8, z);
}
// The walk test: the step counter counted down; true once it has run out or the point is within
// 200 in the horizontal plane.
bool arrived(u32 a) {
  const f32 d = forms::horizontal_distance(a);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) <= 0 || d <= NEAR;
}
bool count_out(u32 a) {
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1));
  return kit::as_signed(psp_load_u32(a + GAME_ACTOR_STEP_TIMER)) <= 0;
}
void next_step(u32 a) { set_step(a, kit::add(step_of(a), 1) & 0xFF); }

}  // namespace

// Facing the point: pitch and roll 0, the yaw toward the target point.
#define EM40_FACE_POINT(N)                                                 \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);                          \
  reg(R_A0) = reg(R_S0);                                                   \
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);                    \
  reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);                \
  KIT_CALL_NOADDR(N, game_task::yaw_between_points);                       \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);           \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0)

// 0x09d26f30 em40_script_b: a0 the actor; the hold bytes, then the step's entry. The table's
// words are the addresses of the steps below; every step ends in the exit.
KIT_ENTRIES(em40_script_b, inner(0x09d26f74), inner(0x09d2700c), inner(0x09d27064), inner(0x09d2719c),
            inner(0x09d27254), inner(0x09d272ac), inner(0x09d2734c), inner(0x09d27380), inner(0x09d273bc),
            inner(0x09d273c0));
KIT_BODY(em40_script_b) {
  KIT_BEGIN(em40_script_b);
  KIT_FRAME_OPEN(SCRIPT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, HOLD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HOLD);
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= STEPS) goto exit;
  KIT_JUMP(psp_load_u32(EM40_SCRIPT_B_STEPS + 4 * reg(R_A2)));

  // 0x09d26f74 em40_script_b_step0_place: placed at (11318, 0, 14653) facing the first point, motion 1.
  KIT_LABEL(0x09d26f74);  // em40_script_b_step0_place
  set_step(reg(R_S0), kit::add(reg(R_A2), 1) & 0xFF);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  set_point(reg(R_S0) + GAME_ACTOR_POSITION, 11318.0f, 14653.0f);
  set_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 10130.0f, 13160.0f);
  EM40_FACE_POINT(101);
  KIT_CALL_NOADDR_WITH(102, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  KIT_CALL_NOADDR_WITH(103, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 150);
  goto exit;

  // 0x09d2700c em40_script_b_step1_wait: 150 calls, then motion 3 toward the point.
  KIT_LABEL(0x09d2700c);  // em40_script_b_step1_wait
  if (count_out(reg(R_S0))) {
    next_step(reg(R_S0));
    EM40_FACE_POINT(201);
    KIT_CALL_NOADDR_WITH(202, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 180);
  }
  goto exit;

  // 0x09d27064 em40_script_b_step2_3_walk: on arrival, step 2 takes the next point with motion
  // 104; step 3 puts the monster back at the first point and takes the one after.
  KIT_LABEL(0x09d27064);  // em40_script_b_step2_3_walk
  if (arrived(reg(R_S0))) {
    if (step_of(reg(R_S0)) == 2) {
      set_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 9650.0f, 6990.0f);
      KIT_CALL_NOADDR_WITH(301, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 104, 0, 0);
    } else if (step_of(reg(R_S0)) == 3) {
      set_point(reg(R_S0) + GAME_ACTOR_POSITION, 10130.0f, 13160.0f);
      set_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 10060.0f, 8250.0f);
    }
    next_step(reg(R_S0));
    EM40_FACE_POINT(302);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
  }
  goto exit;

  // 0x09d2719c em40_script_b_step4_walk: on arrival the next point and motion 101.
  KIT_LABEL(0x09d2719c);  // em40_script_b_step4_walk
  if (arrived(reg(R_S0))) {
    next_step(reg(R_S0));
    set_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 9870.0f, 6760.0f);
    KIT_CALL_NOADDR_WITH(401, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
  }
  goto exit;

  // 0x09d27254 em40_script_b_step5_turn: after motion 101, facing the point with motion 3.
  KIT_LABEL(0x09d27254);  // em40_script_b_step5_turn
  if (forms::layer_ended(reg(R_S0), 0)) {
    set_step(reg(R_S0), kit::add(reg(R_A2), 1) & 0xFF);
    EM40_FACE_POINT(501);
    KIT_CALL_NOADDR_WITH(502, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 150);
  }
  goto exit;

  // 0x09d272ac em40_script_b_step6_walk: on arrival motion 51 for 360 calls.
  KIT_LABEL(0x09d272ac);  // em40_script_b_step6_walk
  if (arrived(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(601, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 51, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 360);
  }
  goto exit;

  // 0x09d2734c em40_script_b_step7_wait: 360 calls, then motion 1.
  KIT_LABEL(0x09d2734c);  // em40_script_b_step7_wait
  if (count_out(reg(R_S0))) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(701, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  }
  goto exit;

  // 0x09d27380 em40_script_b_step8_flag_wait: waits for progress flag 325, then the hold bytes
  // cleared and the default action.
  KIT_LABEL(0x09d27380);  // em40_script_b_step8_flag_wait
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = RELEASE_FLAG;
  KIT_CALL_NOADDR(801, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    next_step(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 0);
    KIT_CALL_NOADDR_WITH(802, em40_action_finish_a, ::kit::reg(R_S0));
  }

  // The exit: 0x09d273bc reloads ra, then 0x09d273c0 reloads s0 and closes the frame.
exit:
  KIT_LABEL(0x09d273bc);  // em40_script_b_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d273c0);  // em40_script_b_exit_pop: ra already reloaded
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em40
