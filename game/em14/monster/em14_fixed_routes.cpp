// The em14 fixed-route actions of group 6: the monster put at a fixed place, a set sequence of
// motions, walks with motion 17 toward fixed points until within 200 or out of time, and the
// wait for a progress flag. Each selects its step through its step table; the step entries run
// in the handler's frame (route A 80 bytes, route B 112: s0 the monster +24, ra +28, f20 +16,
// the distance vectors +32 and +48). Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/globals.h"

namespace game::em14 {
namespace {

using namespace steps;
using handler::monster;
using handler::set_state;

constexpr u32 RA_SLOT = 28, S0_SLOT = 24, F20_SLOT = 16, POSITION_COPY = 32, TARGET_COPY = 48;
constexpr u32 STEP_COUNT = 7;
constexpr f32 ARRIVAL = 200.0f;
constexpr u32 MARK = 2;

inline u32 step() { return step_of(monster()); }
inline bool motion_ended() { return !layer_running(monster(), 0); }
inline void raise_step() { set_step(monster(), kit::add(step(), 1)); }

inline void put(u32 field, f32 x, f32 y, f32 z) {
  psp_store_float(monster() + field, x);
  psp_store_float(monster() + field + 4, y);
  psp_store_float(monster() + field + 8, z);
}

// A route's frame of SIZE bytes. The exit reloads ra apart from s0 and f20 (an entry stands
// between them), so it closes in two parts.
consteval kit::frame_layout route_frame(u32 size) {
  return {size, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {kit::float_reg(20), F20_SLOT}}};
}

// What a route does first in its frame: the point block and the scan held at 5.
inline void hold(u32 m) {
  psp_store_u8(m + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  psp_store_u16(m + GAME_ACTOR_SCAN_HOLD, 5);
}

// The horizontal distance to the target point into f20: both points copied to the frame with
// their heights 0, the length of the difference over x, y, z.
inline void target_distance_to_f20() {
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_SP) + POSITION_COPY + i, psp_load_u32(monster() + GAME_ACTOR_POSITION + i));
    psp_store_u32(reg(R_SP) + TARGET_COPY + i, psp_load_u32(monster() + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_float(reg(R_SP) + POSITION_COPY + 4, 0.0f);
  psp_store_float(reg(R_SP) + TARGET_COPY + 4, 0.0f);
  const f32 dx = psp_load_float(reg(R_SP) + TARGET_COPY) - psp_load_float(reg(R_SP) + POSITION_COPY);
  const f32 dy = psp_load_float(reg(R_SP) + TARGET_COPY + 4) - psp_load_float(reg(R_SP) + POSITION_COPY + 4);
  const f32 dz = psp_load_float(reg(R_SP) + TARGET_COPY + 8) - psp_load_float(reg(R_SP) + POSITION_COPY + 8);
  guest_regs.f[20] = std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace
}  // namespace game::em14

// The yaw word set to the low 16 bits of the yaw from the position toward the target point.
#define EM14_FACE_TARGET(N)                                                                                                                                       \
  do {                                                                                                                                                            \
    KIT_CALL_NOADDR_WITH(N, ::game::game_task::yaw_between_points, EM14_M, ::kit::add(EM14_M, GAME_ACTOR_POSITION), ::kit::add(EM14_M, GAME_ACTOR_TARGET_POINT)); \
    psp_store_u32(EM14_M + GAME_ACTOR_YAW, ::kit::reg(R_V0) & 0xFFFF);                                                                                            \
  } while (0)

// The walk test: the distance into f20, the footstep (34 at joint 35) when FOOTSTEPS and the
// timer is a multiple of 8, then the countdown; on time-out or within 200 the step is raised
// and MOTION starts. N numbers calls N0 and N1.
#define EM14_WALK_TEST(N, FOOTSTEPS, MOTION)                                                       \
  do {                                                                                             \
    ::game::em14::target_distance_to_f20();                                                        \
    if ((FOOTSTEPS) && (psp_load_u32(EM14_M + GAME_ACTOR_STEP_TIMER) & 7) == 0) {                  \
      KIT_CALL_NOADDR_WITH(N##0, ::game::em14::em14_sound_at_joint, EM14_M, 34, 35);               \
    }                                                                                              \
    if (::game::em14::steps::count_ran_out(EM14_M) || guest_regs.f[20] <= ::game::em14::ARRIVAL) { \
      ::game::em14::raise_step();                                                                  \
      KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion, EM14_M, MOTION, 0, 0);       \
    }                                                                                              \
  } while (0)

// The motion-end wait of a route step: the step raised and MOTION started.
#define EM14_NEXT_MOTION_AT_END(N, MOTION)                                              \
  if (::game::em14::motion_ended()) {                                                   \
    ::game::em14::raise_step();                                                         \
    KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_set_motion, EM14_M, MOTION, 0, 0); \
  }

namespace game::em14 {

// 0x09d24df8 em14_fixed_route_a: a0 the monster. At (6660, 50, 5737) facing 0x2400: motion 1 for
// 300 frames, motions 51, 111 and 103 (the marks from frame 100), the walk with footsteps
// toward (11000, 50, 8813), motion 1, then action 2/1 once progress flag 333 is set.
KIT_ENTRIES(em14_fixed_route_a, inner(0x09d24e40), inner(0x09d24ea8), inner(0x09d24edc), inner(0x09d24f10),
            inner(0x09d24f44), inner(0x09d24ff0), inner(0x09d250a4), resume(0x09d250d8), inner(0x09d250dc));
KIT_BODY(em14_fixed_route_a) {
  KIT_BEGIN(em14_fixed_route_a);
  KIT_FRAME_OPEN(route_frame(80));
  hold(reg(R_A0));
  if (step_of(reg(R_A0)) >= STEP_COUNT) goto exit;
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = step();
  reg(R_A1) = EM14_ROUTE_A_STEPS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * reg(R_A2))));

  KIT_LABEL(0x09d24e40);  // step 0: placed, motion 1 for 300 frames
  KIT_CALL_NOADDR_WITH(1, game_task::actor_reset_size_percent, monster());
  set_step(monster(), 1);
  set_state(0);
  put(GAME_ACTOR_POSITION, 6660.0f, 50.0f, 5737.0f);
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
  psp_store_u32(monster() + GAME_ACTOR_YAW, 0x2400);
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM14_M, 1, 0, 0);
  handler::set_countdown(300);
  goto exit;

  KIT_LABEL(0x09d24ea8);  // step 1
  if (count_ran_out(monster())) {
    set_step(monster(), 2);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, 51, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d24edc);  // step 2
  EM14_NEXT_MOTION_AT_END(4, 111);
  goto exit;

  KIT_LABEL(0x09d24f10);  // step 3
  EM14_NEXT_MOTION_AT_END(5, 103);
  goto exit;

  KIT_LABEL(0x09d24f44);  // step 4: the marks from frame 100; at the end the walk starts
  EM14_FRAME_TEST(6, animation_frame_reached_test, 100.0f);
  if ((reg(R_V0) & 0xFF) != 0) {
    psp_store_u8(monster() + GAME_ACTOR_SLOPE_HOLD, MARK);
    psp_store_u8(monster() + GAME_ACTOR_ENTRY_REFUSED, MARK);
  }
  if (motion_ended()) {
    set_step(monster(), 5);
    set_state(4);
    put(GAME_ACTOR_TARGET_POINT, 11000.0f, 50.0f, 8813.0f);
    EM14_FACE_TARGET(7);
    handler::set_countdown(300);
    KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, EM14_M, 17, 0, 100);
  }
  goto exit;

  KIT_LABEL(0x09d24ff0);  // step 5
  EM14_WALK_TEST(9, true, 1);
  goto exit;

  KIT_LABEL(0x09d250a4);  // step 6
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 333;
  KIT_CALL_NOADDR(10, eboot::progress_flag_test);
  if (reg(R_V0) == 0) goto exit;
  set_step(monster(), 7);
  reg(R_A0) = monster();
  KIT_CALL(0x09d250d0, em14_enter_action_2_1);  // returns into the exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d250dc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d250f0 em14_fixed_route_b: a0 the monster. At (8492, 50, 5247) facing (6040, 50, 8236):
// motion 1, the walk with footsteps toward (5237, 50, 10800), motion 104 (marks before frame
// 100), motion 111, at (7100, 50, 13545) the walk toward (10000, 50, 9100) on the time left,
// motion 1, then action 0/1 once progress flag 340 is set.
KIT_ENTRIES(em14_fixed_route_b, inner(0x09d25138), inner(0x09d251d0), inner(0x09d2524c), inner(0x09d25300),
            inner(0x09d2537c), inner(0x09d25404), inner(0x09d254a0), resume(0x09d254d4), inner(0x09d254d8));
KIT_BODY(em14_fixed_route_b) {
  KIT_BEGIN(em14_fixed_route_b);
  KIT_FRAME_OPEN(route_frame(112));
  hold(reg(R_A0));
  if (step_of(reg(R_A0)) >= STEP_COUNT) goto exit;
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = step();
  reg(R_A1) = EM14_ROUTE_B_STEPS;
  KIT_JUMP(psp_load_u32(kit::add(reg(R_A1), 4 * reg(R_A2))));

  KIT_LABEL(0x09d25138);  // step 0: placed facing the first point, motion 1
  KIT_CALL_NOADDR_WITH(1, game_task::actor_reset_size_percent, monster());
  set_step(monster(), 1);
  set_state(4);
  put(GAME_ACTOR_POSITION, 8492.0f, 50.0f, 5247.0f);
  put(GAME_ACTOR_TARGET_POINT, 6040.0f, 50.0f, 8236.0f);
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);
  EM14_FACE_TARGET(2);
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0);
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM14_M, 1, 0, 0);
  handler::set_countdown(500);
  goto exit;

  KIT_LABEL(0x09d251d0);  // step 1: at the end the first walk starts
  if (motion_ended()) {
    set_step(monster(), 2);
    set_state(4);
    put(GAME_ACTOR_TARGET_POINT, 5237.0f, 50.0f, 10800.0f);
    EM14_FACE_TARGET(4);
    handler::set_countdown(300);
    KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM14_M, 17, 0, 100);
  }
  goto exit;

  KIT_LABEL(0x09d2524c);  // step 2
  EM14_WALK_TEST(6, true, 104);
  goto exit;

  KIT_LABEL(0x09d25300);  // step 3: motion 104 with the marks before frame 100
  if (!gate_open(monster())) {
    set_state(4);
  } else {
    set_state(0);
    EM14_FRAME_TEST(7, animation_frame_reached_test, 100.0f);
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u8(monster() + GAME_ACTOR_SLOPE_HOLD, MARK);
      psp_store_u8(monster() + GAME_ACTOR_ENTRY_REFUSED, MARK);
    }
  }
  EM14_NEXT_MOTION_AT_END(8, 111);
  goto exit;

  KIT_LABEL(0x09d2537c);  // step 4: at the end the monster is moved for the second walk
  if (motion_ended()) {
    set_step(monster(), 5);
    put(GAME_ACTOR_POSITION, 7100.0f, 50.0f, 13545.0f);
    put(GAME_ACTOR_TARGET_POINT, 10000.0f, 50.0f, 9100.0f);
    EM14_FACE_TARGET(9);
    KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, EM14_M, 17, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d25404);  // step 5
  EM14_WALK_TEST(11, false, 1);
  goto exit;

  KIT_LABEL(0x09d254a0);  // step 6
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 340;
  KIT_CALL_NOADDR(12, eboot::progress_flag_test);
  if (reg(R_V0) == 0) goto exit;
  set_step(monster(), 7);
  reg(R_A0) = monster();
  KIT_CALL(0x09d254cc, em14_enter_action_0_1);  // returns into the exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d254d8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em14
