// Family 4's action group 5: taking a resident out of the field and putting it back. Sub-actions
// 0 to 3 play their opening motions, keep the actor's linked world object for a countdown,
// release it, fade the actor out and hand it to sub-action 4, which places it again and picks
// its next action. The step routines run in their dispatcher's 16-byte frame (ra +12, s0 +8)
// with the actor in s0 and leave through its exit. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

using namespace fam4;

constexpr u32 STEP_COUNT = 6;
constexpr u32 OBJECT_TIME_QUERIED = 1350, OBJECT_TIME = 1800;
constexpr u32 FADE_TIME = 150;
constexpr u32 OBJECT_PENDING_BIT = 1;  // in the collision flags +1040
constexpr u32 VISIBLE_BIT = 0x8000;    // in the motion flags +1592
constexpr u32 HOLD_MARK = 10, DOWN_MARK = 5;
constexpr f32 LANDING_HEIGHT = 180.0f;
constexpr u32 FIXED_AREA = 22;
constexpr u32 FIXED_X = 0x45B2D000, FIXED_Y = 0x450FC000, FIXED_Z = 0x45977000;  // 5722, 2300, 4846
constexpr u32 FIXED_YAW = 0x2000;

bool answered_one() { return (reg(R_V0) & 0xFF) == 1; }
void clear_object_pending(u32 actor) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~OBJECT_PENDING_BIT);
}
void set_object_time(u32 actor, bool queried_one) {
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, queried_one ? OBJECT_TIME_QUERIED : OBJECT_TIME);
}
// One pass of the fade-out: the level falls with the countdown from 255 toward 0; at the end the
// actor is hidden and the step moves on.
void fade_out(u32 actor) {
  u32 t = psp_load_u32(actor + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) > 0) {
    t = kit::sub(t, 1);
    psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, t);
  }
  if (kit::as_signed(t) <= 0) {
    psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~VISIBLE_BIT);
    psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, 0);
    next_step(actor);
    return;
  }
  psp_store_u8(actor + GAME_ACTOR_FADE_LEVEL, fade_level(t));
}
void record_args() {
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S0);
}
void status_args() {
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}
// The countdown's end: the object goes and the fade's 150 frames begin.
void countdown_ended_args(u32 actor) {
  next_step(actor);
  reg(R_A0) = actor;
}

}  // namespace

// The object's start once the opening motion has stopped: the step moves on, the linked object
// is made and the object time set (1350 frames when the query answers 1, else 1800).
#define FAM4_OBJECT_START(N)                                                \
  do {                                                                      \
    if (!layer_stopped(reg(R_S0))) break;                                   \
    next_step(reg(R_S0));                                                   \
    KIT_CALL_NOADDR_WITH(N##0, actor_create_linked_object, kit::reg(R_S0)); \
    clear_object_pending(reg(R_S0));                                        \
    KIT_CALL_TO_NOADDR_WITH(N##1, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));                                                       \
    set_object_time(reg(R_S0), answered_one());                             \
  } while (0)
// The same with the object made last.
#define FAM4_OBJECT_START_LATE(N)                                           \
  do {                                                                      \
    if (!layer_stopped(reg(R_S0))) break;                                   \
    next_step(reg(R_S0));                                                   \
    clear_object_pending(reg(R_S0));                                        \
    KIT_CALL_TO_NOADDR_WITH(N##0, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));                                                       \
    set_object_time(reg(R_S0), answered_one());                             \
    KIT_CALL_NOADDR_WITH(N##1, actor_create_linked_object, kit::reg(R_S0)); \
  } while (0)
// The object time counts while the query answers non-zero or the record's mode check passes;
// at its end the object is released and the fade time set.
#define FAM4_OBJECT_COUNT_A(N)                                                  \
  do {                                                                          \
    KIT_CALL_TO_NOADDR_WITH(N##0, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));                                                           \
    if ((reg(R_V0) & 0xFF) == 0) {                                              \
      record_args();                                                            \
      KIT_CALL_NOADDR(N##1, eboot::record_kind_mode_check);                     \
      if (reg(R_V0) == 0) break;                                                \
    }                                                                           \
    if (kit::as_signed(count_down_1044(reg(R_S0))) > 0) break;                  \
    countdown_ended_args(reg(R_S0));                                            \
    KIT_CALL_NOADDR(N##2, actor_release_linked_object);                         \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_TIME);                \
  } while (0)
#define FAM4_HAND_OVER(N) \
  if (handed_over(reg(R_S0))) MONSTER_CHANGE_ACTION_NOADDR(N, kit::reg(R_S0), 5, 4, 4)

// 0x09b3d328 fam4_action_linked_object_steps: a0 = actor. Sub-action 0: motion 68 (and motion 71
// unless the query answers 1), the linked object's hold, the fade-out, then (5, 4). The status is
// reset on every pass.
// The steps are entries of this body, reached through its step table; all leave through its exit.
KIT_ENTRIES(fam4_action_linked_object_steps, inner(0x09b3d370), inner(0x09b3d3dc), inner(0x09b3d414),
            inner(0x09b3d480), inner(0x09b3d534), inner(0x09b3d5d4), inner(0x09b3d5fc));
KIT_BODY(fam4_action_linked_object_steps) {
  KIT_BEGIN(fam4_action_linked_object_steps);
  open_step_frame();
  status_args();
  KIT_CALL_NOADDR(1, actor_set_status);
  reg(R_A1) = step_of(reg(R_S0));
  if (reg(R_A1) >= STEP_COUNT) goto steps_exit;
  KIT_JUMP(psp_load_u32(FAM4_GROUP5_LINKED_STEPS + 4 * reg(R_A1)));

  // 0x09b3d370 fam4_linked_object_step0_m68: motion 68; step 2 at once when the query answers 1.
  KIT_LABEL(0x09b3d370);  // fam4_linked_object_step0_m68
  KIT_CALL_TO_NOADDR_WITH(101, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  set_step(reg(R_S0), answered_one() ? 2 : 1);
  record_args();
  KIT_CALL_NOADDR(102, eboot::record_sequence_step);
  KIT_CALL_NOADDR_WITH(103, actor_reset_motion_speed, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(104, actor_set_motion, kit::reg(R_S0), 68, 0, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 3);
  goto steps_exit;

  // 0x09b3d3dc fam4_linked_object_step1_m71: motion 71 once motion 68 has stopped.
  KIT_LABEL(0x09b3d3dc);  // fam4_linked_object_step1_m71
  if (layer_stopped(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(201, actor_set_motion, kit::reg(R_S0), 71, 0, 0);
  }
  goto steps_exit;

  // 0x09b3d414 fam4_linked_object_step2_create: the object's start, the object made last.
  KIT_LABEL(0x09b3d414);  // fam4_linked_object_step2_create
  FAM4_OBJECT_START_LATE(301);
  goto steps_exit;

  // 0x09b3d480 fam4_linked_object_step3_hold: the object's hold. While the query answers 1 the
  // object is updated a second time and its end (a result of 0 or less) ends the hold at once.
  KIT_LABEL(0x09b3d480);  // fam4_linked_object_step3_hold
  KIT_CALL_NOADDR_WITH(401, actor_update_linked_object, kit::reg(R_S0));
  KIT_CALL_TO_NOADDR_WITH(402, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  if (answered_one()) {
    KIT_CALL_NOADDR_WITH(403, actor_update_linked_object, kit::reg(R_S0));
    if (kit::as_signed(reg(R_V0)) > 0 && kit::as_signed(count_down_1044(reg(R_S0))) > 0) goto steps_exit;
  } else {
    record_args();
    KIT_CALL_NOADDR(404, eboot::record_kind_mode_check);
    if (reg(R_V0) == 0 || kit::as_signed(count_down_1044(reg(R_S0))) > 0) goto steps_exit;
  }
  set_step(reg(R_S0), 4);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_TIME);
  KIT_CALL_NOADDR_WITH(405, actor_release_linked_object, kit::reg(R_S0));
  goto steps_exit;

  // 0x09b3d534 fam4_linked_object_step4_fade: the fade-out.
  KIT_LABEL(0x09b3d534);  // fam4_linked_object_step4_fade
  fade_out(reg(R_S0));
  goto steps_exit;

  // 0x09b3d5d4 fam4_linked_object_step5_leave: the hand-over to (5, 4); runs on into the exit.
  KIT_LABEL(0x09b3d5d4);  // fam4_linked_object_step5_leave
  if (!handed_over(reg(R_S0))) goto steps_exit;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 5;
  reg(R_A2) = 4;
  reg(R_A3) = 4;
  KIT_CALL_TO(0x09b3d5f4, change_action_of(reg(R_S0)));  // resumes at gt_epilogue_ra_s0_16
steps_exit:
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3d610 fam4_g5_sub1_wait_fade: a0 = actor. Sub-action 1: motion 75, the linked object's
// countdown, the fade-out, then (5, 4); the status is reset on every pass.
KIT_BODY(fam4_g5_sub1_wait_fade) {
  KIT_BEGIN(fam4_g5_sub1_wait_fade);
  open_step_frame();
  status_args();
  KIT_CALL_NOADDR(1, actor_set_status);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 3);
    record_args();
    KIT_CALL_NOADDR(3, eboot::record_sequence_step);
    KIT_CALL_NOADDR_WITH(4, actor_reset_motion_speed, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_MARK);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_MARK);
    FAM4_OBJECT_START(5);
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(6, actor_update_linked_object, kit::reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SPECIAL_DOWN, DOWN_MARK);
    FAM4_OBJECT_COUNT_A(7);
  } else if (step_of(reg(R_S0)) == 3) {
    fade_out(reg(R_S0));
  } else if (step_of(reg(R_S0)) == 4) {
    FAM4_HAND_OVER(8);
  }
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3d868 fam4_g5_sub2_steps: a0 = actor. Sub-action 2: motion 22, motion 75 from frame 14,
// then the closing steps. a2 = the step for the step routines.
// The steps are entries of this body, reached through its step table; all leave through its exit.
KIT_ENTRIES(fam4_g5_sub2_steps, inner(0x09b3d8a0), inner(0x09b3d8fc), inner(0x09b3d95c), inner(0x09b3d9c0),
            inner(0x09b3da2c), inner(0x09b3dacc), inner(0x09b3daf0), inner(0x09b3daf4));
KIT_BODY(fam4_g5_sub2_steps) {
  KIT_BEGIN(fam4_g5_sub2_steps);
  open_step_frame();
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= STEP_COUNT) goto sub2_exit;
  KIT_JUMP(psp_load_u32(SUB2_STEPS + 4 * reg(R_A2)));

  // 0x09b3d8a0 fam4_g5_sub2_step0: motion 22 with the down marks.
  KIT_LABEL(0x09b3d8a0);  // fam4_g5_sub2_step0
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, DOWN_MARK);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
  KIT_CALL_NOADDR_WITH(101, actor_begin_action, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(102, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
  record_args();
  KIT_CALL_NOADDR(103, eboot::record_sequence_step);
  KIT_CALL_NOADDR_WITH(104, actor_reset_motion_speed, kit::reg(R_S0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  goto sub2_exit;

  // 0x09b3d8fc fam4_g5_sub2_step1: motion 75 from frame 14 of motion 22; the gate renews the marks.
  KIT_LABEL(0x09b3d8fc);  // fam4_g5_sub2_step1
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, DOWN_MARK);
  }
  reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 14.0f;
  KIT_CALL_NOADDR(201, eboot::animation_frame_window_test);
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    KIT_CALL_NOADDR_WITH(202, actor_set_motion, kit::reg(R_S0), 75, 0, 0);
    next_step(reg(R_S0));
  }
  goto sub2_exit;

  // 0x09b3d95c fam4_g5_sub2_step2: the object's start.
  KIT_LABEL(0x09b3d95c);  // fam4_g5_sub2_step2
  FAM4_OBJECT_START(301);
  goto sub2_exit;

  // 0x09b3d9c0 fam4_g5_sub2_step3: the object's countdown.
  KIT_LABEL(0x09b3d9c0);  // fam4_g5_sub2_step3
  KIT_CALL_NOADDR_WITH(401, actor_update_linked_object, kit::reg(R_S0));
  FAM4_OBJECT_COUNT_A(402);
  goto sub2_exit;

  // 0x09b3da2c fam4_g5_sub2_step4: the fade-out.
  KIT_LABEL(0x09b3da2c);  // fam4_g5_sub2_step4
  fade_out(reg(R_S0));
  goto sub2_exit;

  // 0x09b3dacc fam4_g5_sub2_step5: the hand-over to (5, 4); runs on into the exit, which reloads ra
  // (0x09b3daf0) and releases the frame (0x09b3daf4).
  KIT_LABEL(0x09b3dacc);  // fam4_g5_sub2_step5
  if (!handed_over(reg(R_S0))) goto sub2_exit;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 5;
  reg(R_A2) = 4;
  reg(R_A3) = 4;
  KIT_CALL_TO(0x09b3dae8, change_action_of(reg(R_S0)));  // resumes at fam4_g5_sub2_exit
sub2_exit:
  kit::restore(R_RA, STEP_RA);
  KIT_LABEL(0x09b3daf4);  // fam4_g5_sub2_exit_tail
  kit::restore(R_S0, STEP_S0);
  kit::frame_close(STEP_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09b3db00 fam4_g5_sub3_steps: a0 = actor. Sub-action 3: the fall with motion 66, the landing
// with motion 67, then the closing steps. a2 = the step for the step routines.
// The steps are entries of this body, reached through its step table; all leave through its exit.
KIT_ENTRIES(fam4_g5_sub3_steps, inner(0x09b3db38), inner(0x09b3db90), inner(0x09b3dbfc), inner(0x09b3dc68),
            inner(0x09b3dd20), inner(0x09b3ddc0), inner(0x09b3dde4), inner(0x09b3dde8));
KIT_BODY(fam4_g5_sub3_steps) {
  KIT_BEGIN(fam4_g5_sub3_steps);
  open_step_frame();
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= STEP_COUNT) goto sub3_exit;
  KIT_JUMP(psp_load_u32(SUB3_STEPS + 4 * reg(R_A2)));

  // 0x09b3db38 fam4_g5_sub3_step0: motion 66 along the family's movement curve.
  KIT_LABEL(0x09b3db38);  // fam4_g5_sub3_step0
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_TURNING, 0);
  KIT_CALL_NOADDR_WITH(101, actor_begin_action, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(102, actor_set_motion, kit::reg(R_S0), 66, 0, 0);
  record_args();
  KIT_CALL_NOADDR(103, eboot::record_sequence_step);
  KIT_CALL_NOADDR_WITH(104, actor_reset_motion_speed, kit::reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(105, family4_curve_motion_start);
  goto sub3_exit;

  // 0x09b3db90 fam4_g5_sub3_step1: the fall; within 180.0 of the ground the actor is put on it.
  KIT_LABEL(0x09b3db90);  // fam4_g5_sub3_step1
  KIT_CALL_NOADDR_WITH(201, family4_curve_motion_update, kit::reg(R_S0));
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=
      psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT) + LANDING_HEIGHT) {
    next_step(reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 3);
    KIT_CALL_NOADDR_WITH(202, actor_set_motion, kit::reg(R_S0), 67, 0, 0);
    KIT_CALL_NOADDR_WITH(203, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
  }
  goto sub3_exit;

  // 0x09b3dbfc fam4_g5_sub3_step2: the object's start, the object made last.
  KIT_LABEL(0x09b3dbfc);  // fam4_g5_sub3_step2
  FAM4_OBJECT_START_LATE(301);
  goto sub3_exit;

  // 0x09b3dc68 fam4_g5_sub3_step3: the object's countdown. While the query answers 1 the object's
  // end (an update result of 0 or less) ends it at once; otherwise the record's mode check gates it.
  KIT_LABEL(0x09b3dc68);  // fam4_g5_sub3_step3
  KIT_CALL_TO_NOADDR_WITH(401, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  if (answered_one()) {
    KIT_CALL_NOADDR_WITH(402, actor_update_linked_object, kit::reg(R_S0));
    if (kit::as_signed(reg(R_V0)) > 0 && kit::as_signed(count_down_1044(reg(R_S0))) > 0) goto sub3_exit;
  } else {
    KIT_CALL_NOADDR_WITH(403, actor_update_linked_object, kit::reg(R_S0));
    record_args();
    KIT_CALL_NOADDR(404, eboot::record_kind_mode_check);
    if (reg(R_V0) == 0 || kit::as_signed(count_down_1044(reg(R_S0))) > 0) goto sub3_exit;
  }
  next_step(reg(R_S0));
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, FADE_TIME);
  KIT_CALL_NOADDR_WITH(405, actor_release_linked_object, kit::reg(R_S0));
  goto sub3_exit;

  // 0x09b3dd20 fam4_g5_sub3_step4: the fade-out.
  KIT_LABEL(0x09b3dd20);  // fam4_g5_sub3_step4
  fade_out(reg(R_S0));
  goto sub3_exit;

  // 0x09b3ddc0 fam4_g5_sub3_step5: the hand-over to (5, 4); runs on into the exit (0x09b3dde4) and
  // its tail (0x09b3dde8).
  KIT_LABEL(0x09b3ddc0);  // fam4_g5_sub3_step5
  if (!handed_over(reg(R_S0))) goto sub3_exit;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 5;
  reg(R_A2) = 4;
  reg(R_A3) = 4;
  KIT_CALL_TO(0x09b3dddc, change_action_of(reg(R_S0)));  // resumes at fam4_g5_sub3_exit
sub3_exit:
  kit::restore(R_RA, STEP_RA);
  KIT_LABEL(0x09b3dde8);  // fam4_g5_sub3_exit_tail
  kit::restore(R_S0, STEP_S0);
  kit::frame_close(STEP_FRAME);
  KIT_RETURN();
  KIT_END();
}

#undef FAM4_OBJECT_START
#undef FAM4_OBJECT_START_LATE
#undef FAM4_OBJECT_COUNT_A
#undef FAM4_HAND_OVER

// 0x09b3ddf8 fam4_g5_sub4_relocate: a0 = actor. Sub-action 4, step 0 only: once the actor's record
// allows it, puts the actor back (by the query, its kind and the area) and changes its action.
KIT_BODY(fam4_g5_sub4_relocate) {
  KIT_BEGIN(fam4_g5_sub4_relocate);
  open_step_frame();
  if (step_of(reg(R_S0)) != 0) goto leave;
  record_args();
  KIT_CALL_NOADDR(1, eboot::record_mode46_value);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_MODE, 2);
    goto leave;
  }
  KIT_CALL_TO_NOADDR_WITH(2, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  if (answered_one()) {
    if (kind_of(reg(R_S0)) == 61 && psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT) == 1) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion_from_kind_table, kit::reg(R_S0), 4, 0, 0);
      MONSTER_CHANGE_ACTION_NOADDR(4, kit::reg(R_S0), 0, 24, 0);
    } else {
      MONSTER_CHANGE_ACTION_NOADDR(5, kit::reg(R_S0), 0, 1, 0);
    }
    goto leave;
  }
  {
    const u32 selector = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
    u32 area = psp_load_u16(MAP_VARIANT_TABLE + 2 * selector);
    if (area == 0xFFFF) area = selector;
    reg(R_V0) = area;  // kept in v0 past the branch
  }
  if ((reg(R_V0) & 0xFFFF) != FIXED_AREA) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,
                    psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
    KIT_CALL_NOADDR_WITH(6, actor_set_motion_from_kind_table, kit::reg(R_S0), 18, 0, 0);
    MONSTER_CHANGE_ACTION_NOADDR(7, kit::reg(R_S0), 2, 9, 0);
  } else if (kind_of(reg(R_S0)) == 51 || kind_of(reg(R_S0)) == 84) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
    KIT_CALL_NOADDR_WITH(8, actor_set_motion_from_kind_table, kit::reg(R_S0), 4, 0, 0);
    MONSTER_CHANGE_ACTION_NOADDR(9, kit::reg(R_S0), 7, 0, 0);
  } else {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION, FIXED_X);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Y, FIXED_Y);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_POSITION_Z, FIXED_Z);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, FIXED_YAW);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
    KIT_CALL_NOADDR_WITH(10, actor_set_motion_from_kind_table, kit::reg(R_S0), 18, 0, 0);
    MONSTER_CHANGE_ACTION_NOADDR(11, kit::reg(R_S0), 7, 1, 0);
  }
leave:
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

// 0x09b3e040 actor_sub_action_dispatch_5: a0 = actor. Group 5's switch: the hold marks on every
// frame, then the sub-action's routine (0 to 4; others run nothing).
KIT_BODY(actor_sub_action_dispatch_5) {
  KIT_BEGIN(actor_sub_action_dispatch_5);
  open_step_frame();
  KIT_CALL_TO_NOADDR_WITH(1, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + GAME_ACTOR_VT_CONTROL_QUERY), kit::reg(R_S0));
  if (answered_one()) psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, HOLD_MARK);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, HOLD_MARK);
  reg(R_A0) = reg(R_S0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 0) {
    KIT_CALL_NOADDR(2, fam4_action_linked_object_steps);
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 1) {
    KIT_CALL_NOADDR(3, fam4_g5_sub1_wait_fade);
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 2) {
    KIT_CALL_NOADDR(4, fam4_g5_sub2_steps);
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 3) {
    KIT_CALL_NOADDR(5, fam4_g5_sub3_steps);
  } else if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == 4) {
    KIT_CALL_NOADDR(6, fam4_g5_sub4_relocate);
  }
  close_step_frame();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
