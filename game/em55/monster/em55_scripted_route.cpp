// The em55 monster's first scripted walk, action (6, 0): placed at a fixed stage point, it walks
// two legs facing away from each leg's end, turns, holds two motions, releases a task object and
// ends when progress flag 346 is set; on every update an area query may instead move it to a
// fixed place and hand it to action (6, 153). Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/em55/monster/em55_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;
using steps::step;

// 112-byte frame: the point copy +16, the position copy +32, the displacement +80, the distance
// +104; s0 (the monster) +8, ra +12.
constexpr u32 FRAME = 112, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 POINT_COPY = 16, POSITION_COPY = 32, DISPLACEMENT = 80, DISTANCE = 104;
constexpr u32 STEP_COUNT = 6;
constexpr u32 START_TIMER = 150, HOLD_TIMER = 300;
constexpr u32 FACING_FLAG = 0x20000;
constexpr u32 PROGRESS_FLAG = 346;
constexpr u32 RELEASE_VARIANT = 3, RELEASE_ANGLE = 0xE800, RELEASE_YAW_OFFSET = 0x8000;
constexpr f32 RELEASE_FRAME = 4.0f;
constexpr u32 RESET_X = 0x464AE066, RESET_Y = 0xC3856666, RESET_Z = 0x461EBD33;  // 12984.1, -266.8, 10159.3
constexpr u32 RESET_YAW = 28319;
constexpr u32 RESET_SET = 6, RESET_NUMBER = 153, RESET_MODE = 4;
constexpr f32 FIRST_START[3] = {5875.0f, -266.0f, 10253.0f};
constexpr f32 FIRST_TARGET[3] = {7127.0f, -266.0f, 10005.0f};
constexpr f32 SECOND_START[3] = {9907.0f, -266.0f, 9164.0f};
constexpr f32 SECOND_TARGET[3] = {12961.0f, -266.0f, 10152.0f};
constexpr f32 TURN_POINT[3] = {11711.0f, -266.0f, 12920.0f};

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
void next_step(u32 monster) { steps::set_step(monster, kit::add(step(monster), 1)); }

// Facing away from the leg's end: the bearing from the position to the point, turned by half a
// turn; v0 holds the bearing.
void face_away(u32 monster) {
  psp_store_u32(monster + GAME_ACTOR_YAW, kit::add(reg(R_V0) & 0xFFFF, 0x8000) & 0xFFFF);
}

// The leg's length: the position and the point copied to the frame with y = 0, the length of
// their difference into +1900.
void leg_length(u32 monster) {
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(frame_at(POSITION_COPY + i), psp_load_float(monster + GAME_ACTOR_POSITION + i));
    psp_store_float(frame_at(POINT_COPY + i), psp_load_float(monster + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_float(frame_at(POSITION_COPY + 4), 0.0f);
  psp_store_float(frame_at(POINT_COPY + 4), 0.0f);
  const f32 dx = psp_load_float(frame_at(POSITION_COPY)) - psp_load_float(frame_at(POINT_COPY));
  const f32 dy = psp_load_float(frame_at(POSITION_COPY + 4)) - psp_load_float(frame_at(POINT_COPY + 4));
  const f32 dz = psp_load_float(frame_at(POSITION_COPY + 8)) - psp_load_float(frame_at(POINT_COPY + 8));
  psp_store_float(frame_at(DISTANCE), game_task::vec::fsqrt(dx * dx + dy * dy + dz * dz));
  psp_store_float(monster + GAME_ACTOR_APPROACH_LEFT, psp_load_float(frame_at(DISTANCE)));
}

// Walking facing away: the distance left grows by the displacement's z (which is negative); true
// when the leg is over (an ordered compare: NaN never ends it).
bool leg_over(u32 monster) {
  const f32 left = psp_load_float(monster + GAME_ACTOR_APPROACH_LEFT) + psp_load_float(frame_at(DISPLACEMENT + 8));
  psp_store_float(monster + GAME_ACTOR_APPROACH_LEFT, left);
  return left <= 0.0f;
}

}  // namespace

// 0x09d1d600 em55_scripted_route: action (6, 0), a0 the monster. The step's case comes from the
// overlay's six-word table (a1 = the step); every case but the last one's end runs the area tail.
KIT_ENTRIES(em55_scripted_route, inner(0x09d1d644), inner(0x09d1d724), inner(0x09d1d80c), inner(0x09d1d878),
            inner(0x09d1d8d0), inner(0x09d1d904), inner(0x09d1d97c), inner(0x09d1d980), resume(0x09d1d9f4),
            inner(0x09d1d9f8));
constexpr kit::frame_layout EM55_SCRIPTED_ROUTE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em55_scripted_route) {
  KIT_BEGIN(em55_scripted_route);
  KIT_FRAME_OPEN(EM55_SCRIPTED_ROUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  steps::hold(reg(R_S0));
  reg(R_A1) = step(reg(R_S0));
  if (reg(R_A1) >= STEP_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(EM55_ROUTE_CASES + 4 * reg(R_A1)));

  KIT_LABEL(0x09d1d644);  // em55_route_case_start: placed at the first leg's start
  steps::set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 1);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, reg(R_S0), 3, 0, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, START_TIMER);
  steps::put_point(reg(R_S0) + GAME_ACTOR_POSITION, FIRST_START);
  steps::put_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, FIRST_TARGET);
  KIT_CALL_NOADDR_WITH(2, game_task::yaw_between_points, reg(R_S0),
                       kit::add(reg(R_S0), GAME_ACTOR_POSITION),
                       kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
  face_away(reg(R_S0));
  leg_length(reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  goto tail;

  KIT_LABEL(0x09d1d724);  // the first leg; at its end the second leg's start
  KIT_CALL_NOADDR_WITH(3, game_task::actor_apply_model_scale, reg(R_S0), frame_at(DISPLACEMENT));
  if (leg_over(reg(R_S0))) {
    next_step(reg(R_S0));
    steps::put_point(reg(R_S0) + GAME_ACTOR_POSITION, SECOND_START);
    steps::put_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, SECOND_TARGET);
    KIT_CALL_NOADDR_WITH(4, game_task::yaw_between_points, reg(R_S0),
                         kit::add(reg(R_S0), GAME_ACTOR_POSITION),
                         kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT));
    face_away(reg(R_S0));
    leg_length(reg(R_S0));
  }
  goto tail;

  KIT_LABEL(0x09d1d80c);  // the second leg; at its end the turn away from the turn point
  KIT_CALL_NOADDR_WITH(5, game_task::actor_apply_model_scale, reg(R_S0), frame_at(DISPLACEMENT));
  if (leg_over(reg(R_S0))) {
    next_step(reg(R_S0));
    steps::put_point(reg(R_S0) + GAME_ACTOR_TARGET_POINT, TURN_POINT);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EM55_TURN_TABLE_B;
    KIT_CALL_NOADDR(6, game_task::actor_turn_motion_start_away);
  }
  goto tail;

  KIT_LABEL(0x09d1d878);  // the turn; then motion 13 for 300 updates
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = EM55_TURN_TABLE_B;
  KIT_CALL_NOADDR(7, game_task::actor_turn_with_motion);
  if ((reg(R_V0) & 0xFF) == 1) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FACING_FLAG;
    KIT_CALL_NOADDR(8, eboot::actor_flags_clear);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, HOLD_TIMER);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, reg(R_S0), 13, 0, 0);
  }
  goto tail;

  KIT_LABEL(0x09d1d8d0);  // em55_route_case_countdown: below 0, motion 14
  {
    const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) >= 0) goto tail;
  }
  next_step(reg(R_S0));
  KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, reg(R_S0), 14, 0, 0);
  goto tail;

  KIT_LABEL(0x09d1d904);  // em55_route_case_release: the task object at frame 4, the end at flag 346
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = RELEASE_FRAME;
  KIT_CALL_NOADDR(11, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = RELEASE_VARIANT;
    reg(R_A3) = 0;
    reg(R_T0) = RELEASE_ANGLE;
    reg(R_T1) = RELEASE_YAW_OFFSET;
    KIT_CALL_NOADDR(12, game_task::spawn_task_object_28);
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = PROGRESS_FLAG;
  KIT_CALL_NOADDR(13, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    next_step(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, em55_return_to_rest);
    KIT_FRAME_RELOAD_RA();
    goto leave;
  }

tail:
  KIT_LABEL(0x09d1d97c);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09d1d980);  // em55_route_tail: the area query may move the monster away
  KIT_CALL_NOADDR(15, game_task::actor_step_area_query);
  if ((reg(R_V0) & 0xFF) == 1) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, RESET_X);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, RESET_Y);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, RESET_Z);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, RESET_YAW);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(16, game_task::actor_set_motion_from_kind_table);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = RESET_SET;
    reg(R_A2) = RESET_NUMBER;
    reg(R_A3) = RESET_MODE;
    KIT_CALL_TO(0x09d1d9ec, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x09d1d9f8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em55
