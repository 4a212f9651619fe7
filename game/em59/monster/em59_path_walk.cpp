// The em59 monster's path walk (action 6/0): placed at a fixed spot of its area, it walks toward
// two fixed way points with its motions, watching the horizontal distance and a step timer, then
// waits for progress flag 341 and ends its action. Its steps are continuations named by the
// overlay's step table, run inside the handler's frame. Main thread only, while em59 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em59/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

// 128-byte frame: ra +12, s0 (the monster) +8; the copies of the position and the way point for
// the distance at +16 and +32 (their slots chosen here).
constexpr u32 FRAME = 128, POSITION_COPY = 16, POINT_COPY = 32;
constexpr u32 STEPS = 7;
constexpr u32 HELD = 5;
constexpr f32 START[3] = {9712.0f, 0.0f, 13303.0f};
constexpr f32 FIRST_POINT[3] = {10091.0f, 0.0f, 7312.0f};
constexpr f32 SECOND_POINT[3] = {10384.0f, 0.0f, 5541.0f};
constexpr u32 WALK_STEPS = 600;
constexpr f32 FIRST_REACH = 200.0f, SECOND_REACH = 1300.0f, LAST_REACH = 2000.0f;
constexpr u32 RECORD_WALK = 2, RECORD_IDLE = 1;
constexpr f32 FLAG_OFF_FRAME = 50.0f;
constexpr u32 PROGRESS_FLAG = 341;

void store3(u32 at, const f32 (&v)[3]) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(at + 4 * i, v[i]);
}

void yaw_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = kit::add(m, GAME_ACTOR_POSITION);
  reg(R_A2) = kit::add(m, GAME_ACTOR_TARGET_POINT);
}

// After yaw_between_points: the monster faces the way point, pitch and roll 0.
void face(u32 m) {
  psp_store_u32(m + GAME_ACTOR_PITCH, 0);
  psp_store_u32(m + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
  psp_store_u32(m + GAME_ACTOR_ROLL, 0);
}

// The timed approach: the timer counted down; true when the step ends (the timer ran out or the
// way point lies within `reach` in the x-z plane, measured on copies at +16 and +32).
bool approach_ends(u32 m, u32 sp, f32 reach) {
  const u32 t = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(sp + POSITION_COPY + i, psp_load_u32(m + GAME_ACTOR_POSITION + i));
    psp_store_u32(sp + POINT_COPY + i, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_float(sp + POSITION_COPY + 4, 0.0f);
  psp_store_float(sp + POINT_COPY + 4, 0.0f);
  return kit::as_signed(t) <= 0 || geometry::points_distance(sp + POSITION_COPY, sp + POINT_COPY) <= reach;
}

void next_step(u32 m) { set_step(m, kit::add(step_of(m), 1) & 0xFF); }

}  // namespace

// 0x09d23308 em59_action_path_walk: a0 the monster. The steps 0x09d2334c to 0x09d23674 are entered
// by the table's word with s0 = the monster and a2 = the step; step 3's test 0x09d234fc runs with
// v1 = the layer-0 flag halfword; all leave through 0x09d236a8 (ra reloaded) and 0x09d236ac.
KIT_ENTRIES(em59_action_path_walk, inner(0x09d2334c), inner(0x09d233ec), inner(0x09d234c4), inner(0x09d234f8),
            inner(0x09d234fc), inner(0x09d2353c), inner(0x09d235d8), inner(0x09d23674), inner(0x09d236a8),
            inner(0x09d236ac));
constexpr kit::frame_layout EM59_ACTION_PATH_WALK_FRAME{FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em59_action_path_walk) {
  KIT_BEGIN(em59_action_path_walk);
  KIT_FRAME_OPEN(EM59_ACTION_PATH_WALK_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, HELD);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HELD);
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) < STEPS) KIT_JUMP(psp_load_u32(EM59_PATH_STEP_TABLE + 4 * reg(R_A2)));
  goto leave_saved;

  KIT_LABEL(0x09d2334c);  // step 0: placed, facing the first way point
  set_step(reg(R_S0), 1);
  set_ground(reg(R_S0), 0);
  clear_collision_bit(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, game_task::actor_set_size_percent);
  store3(reg(R_S0) + GAME_ACTOR_POSITION, START);
  store3(reg(R_S0) + GAME_ACTOR_TARGET_POINT, FIRST_POINT);
  yaw_args(reg(R_S0));
  KIT_CALL_NOADDR(2, game_task::yaw_between_points);
  face(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, em59_mode_flag_on);
  motion_args(reg(R_S0), RECORD_WALK);
  KIT_CALL_NOADDR(4, game_task::actor_set_motion);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WALK_STEPS);
  goto leave;

  KIT_LABEL(0x09d233ec);  // step 1: toward the first way point
  if (!approach_ends(reg(R_S0), reg(R_SP), FIRST_REACH)) goto leave;
  set_step(reg(R_S0), 2);
  store3(reg(R_S0) + GAME_ACTOR_TARGET_POINT, SECOND_POINT);
  yaw_args(reg(R_S0));
  KIT_CALL_NOADDR(5, game_task::yaw_between_points);
  face(reg(R_S0));
  motion_args(reg(R_S0), RECORD_IDLE);
  KIT_CALL_NOADDR(6, game_task::actor_set_motion);
  goto leave;

  KIT_LABEL(0x09d234c4);  // step 2: the mode flag off at frame 50, then step 3's test
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = FLAG_OFF_FRAME;
  KIT_CALL_NOADDR(7, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, em59_mode_flag_off);
    next_step(reg(R_S0));
  }
  reg(R_V1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS);
  goto flag_test;

  KIT_LABEL(0x09d234f8);  // step 3: the layer-0 flags
  reg(R_V1) = psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS);
flag_test:
  KIT_LABEL(0x09d234fc);  // the motion's end: on to the second way point's walk
  if ((reg(R_V1) & ANIM_LAYER_FLAG_ADVANCED) != 0) goto leave;
  next_step(reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WALK_STEPS);
  motion_args(reg(R_S0), RECORD_WALK);
  KIT_CALL_NOADDR(9, game_task::actor_set_motion);
  goto leave;

  KIT_LABEL(0x09d2353c);  // step 4: toward the second way point
  if (!approach_ends(reg(R_S0), reg(R_SP), SECOND_REACH)) goto leave;
  set_step(reg(R_S0), 5);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, WALK_STEPS);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, em59_mode_flag_on);
  goto leave;

  KIT_LABEL(0x09d235d8);  // step 5: nearer still
  if (!approach_ends(reg(R_S0), reg(R_SP), LAST_REACH)) goto leave;
  set_step(reg(R_S0), 6);
  motion_args(reg(R_S0), RECORD_IDLE);
  KIT_CALL_NOADDR(11, game_task::actor_set_motion);
  goto leave;

  KIT_LABEL(0x09d23674);  // step 6: the wait for progress flag 341
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = PROGRESS_FLAG;
  KIT_CALL_NOADDR(12, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    set_step(reg(R_S0), 7);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(13, em59_action_finish);
  }

leave:
  KIT_LABEL(0x09d236a8);
  KIT_FRAME_RELOAD_RA();
leave_saved:
  KIT_LABEL(0x09d236ac);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em59
