// Family 4's scripted sequences of action group 6: the turning sequence of kinds 52 and 85
// (sub-action 2), the walk to a point of kinds 51 and 84 (sub-action 4), the placed idle of the
// kind-61 actors (sub-actions 5 to 7) and the leap of kinds 53 and 89 (sub-action 9). Each puts
// the actor at fixed points, plays a chain of motions and ends with (0, 1) once its progress flag
// is set. The steps are entries of their sequence's body, reached through its step table, and
// leave through its exit. Main
// thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_4/fam4_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/family4_actor.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace fam4;

// The turning sequence's and the leap's frame: ra +12, s1 (the actor) +8, s0 (its family block at
// +1936) +4. The walk's 64 bytes keep ra at +60 and s0 (the actor) at +56, its vectors below.
constexpr u32 FRAME = 16, RA_SLOT = 12, S1_SLOT = 8, S0_SLOT = 4;
constexpr u32 WALK_FRAME = 64, WALK_RA = 60, WALK_S0 = 56, WALK_HERE = 0, WALK_TARGET = 16;
constexpr u32 PLACED_FRAME = 16, PLACED_RA = 12, PLACED_S0 = 8, PLACED_S1 = 4;
constexpr u32 AREA_MARK = 5;
constexpr u32 VISIBLE_BIT = 0x8000;  // in the motion flags +1592
constexpr u32 FLAG_TURNED = 327, FLAG_PLACED_DONE = 330, FLAG_LEAP_DONE = 342;
constexpr f32 TURN_UNITS = 1638.4f;  // heading units per frame at motion speed 1.0
constexpr f32 WALK_REACH = 100.0f;
constexpr u32 LANDING_SHAKE = 5;

void mark_area(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_AREA_POINT_BLOCK, AREA_MARK);
  psp_store_u16(actor + GAME_ACTOR_SCAN_HOLD, AREA_MARK);
}
void place(u32 actor, f32 x, f32 y, f32 z) {
  psp_store_float(actor + GAME_ACTOR_POSITION, x);
  psp_store_float(actor + GAME_ACTOR_POSITION_Y, y);
  psp_store_float(actor + GAME_ACTOR_POSITION_Z, z);
}
void face(u32 actor, u32 heading) {
  psp_store_u32(actor + GAME_ACTOR_PITCH, 0);
  psp_store_u32(actor + GAME_ACTOR_YAW, heading);
  psp_store_u32(actor + GAME_ACTOR_ROLL, 0);
}
// The four words of the position into the start copy at +528.
void keep_start(u32 actor) {
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(actor + GAME_ACTOR_FRAME_START + i, psp_load_u32(actor + GAME_ACTOR_POSITION + i));
}
void set_visible(u32 actor, bool on) {
  const u32 flags = psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS);
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, on ? flags | VISIBLE_BIT : flags & ~VISIBLE_BIT);
}
void frame_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
void flag_args(u32 flag) {
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = flag;
}
void camera_args(u32 actor) {
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = LANDING_SHAKE;
  reg(R_A2) = actor;
}
void hold_areas(u32 actor) {
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, 2);
}

}  // namespace

// The frame test F (window or reached) of layer 0 at FRAME for the actor in register R.
#define FAM4_FRAME_TEST(n, R, F, FRAME_NUMBER)   \
  do {                                           \
    frame_args(kit::reg(R), (FRAME_NUMBER));     \
    KIT_CALL_NOADDR(n, F);                       \
  } while (0)

// The last step of the turning sequence and of the leap: the wait for the progress flag, then
// (0, 1) (call N, at SITE); it runs on into the sequence's exit EXIT, which reloads ra (the
// call's resume) and, from TAIL_ENTRY, restores s1 and s0.
#define FAM4_FLAG_WAIT_AND_EXIT(N, FLAG, SITE, TAIL_ENTRY, EXIT) \
  flag_args(FLAG);                                               \
  KIT_CALL_NOADDR(N, eboot::progress_flag_test);                 \
  if (reg(R_V0) != 1) goto EXIT;                                 \
  next_step(reg(R_S1));                                          \
  reg(R_A0) = reg(R_S1);                                         \
  KIT_CALL(SITE, family4_finish_action); /* resumes at EXIT */   \
  EXIT:                                                          \
  kit::restore(R_RA, RA_SLOT);                                   \
  KIT_LABEL(TAIL_ENTRY);                                         \
  kit::restore(R_S1, S1_SLOT);                                   \
  kit::restore(R_S0, S0_SLOT);                                   \
  kit::frame_close(FRAME);                                       \
  KIT_RETURN()

// ---- The turning sequence (s1 = the actor, s0 = its family block, a2 = the step) ----

// 0x09b3e608 fam4_action_turning_sequence_steps: a0 = actor. Sub-action 2 of group 6. Step 0
// (0x09b3e654) puts the actor at its point for 180 frames of motion 1; motion 57 turns it between
// its frames 4 and 26 and runs again from frame 150 at frame 300; motions 85, 52 and 1 follow;
// step 6 (0x09b3e8c4) waits for progress flag 327. Every step ends at the exit: 0x09b3e900
// gt_epilogue_ra_s0s1_16_a reloads ra, 0x09b3e904 gt_epilogue_s0s1_16_a restores s1 and s0.
KIT_ENTRIES(fam4_action_turning_sequence_steps, inner(0x09b3e654), inner(0x09b3e6bc), inner(0x09b3e6f0),
            inner(0x09b3e814), inner(0x09b3e85c), inner(0x09b3e890), inner(0x09b3e8c4), inner(0x09b3e900),
            inner(0x09b3e904));
KIT_BODY(fam4_action_turning_sequence_steps) {
  KIT_BEGIN(fam4_action_turning_sequence_steps);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  mark_area(reg(R_S1));
  reg(R_A2) = step_of(reg(R_S1));
  if (reg(R_A2) >= 7) goto turning_exit;
  KIT_JUMP(psp_load_u32(TURNING_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b3e654);  // step 0
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, actor_reset_size_percent);
  set_step(reg(R_S1), 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  place(reg(R_S1), 12212.0f, 0.0f, 9484.0f);
  face(reg(R_S1), 16384);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S1), 1, 0, 0);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 180);
  psp_store_u8(reg(R_S1) + FAMILY4_ACTOR_WINDOW_MARK, 0);
  goto turning_exit;

  KIT_LABEL(0x09b3e6bc);  // step 1: the wait
  if (kit::as_signed(count_down_1044(reg(R_S1))) <= 0) {
    set_step(reg(R_S1), 2);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S1), 57, 0, 0);
  }
  goto turning_exit;

  KIT_LABEL(0x09b3e6f0);  // step 2: the turn
  FAM4_FRAME_TEST(4, R_S1, eboot::animation_frame_reached_test, 4.0f);
  if (reg(R_V0) != 0) {
    FAM4_FRAME_TEST(5, R_S1, eboot::animation_frame_reached_test, 26.0f);
    if (reg(R_V0) == 0) {
      const u32 turn = kit::trunc_w(psp_load_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED) * TURN_UNITS);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW), turn));
    }
  }
  if (psp_load_u8(reg(R_S1) + FAMILY4_ACTOR_WINDOW_MARK) == 0) {
    FAM4_FRAME_TEST(6, R_S1, eboot::animation_frame_reached_test, 34.0f);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S1) + FAMILY4_ACTOR_WINDOW_MARK, 1);
  }
  FAM4_FRAME_TEST(7, R_S1, eboot::animation_frame_window_test, 300.0f);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S1), 57, 0, 150);
  }
  goto turning_exit;

  KIT_LABEL(0x09b3e814);  // step 3
  FAM4_FRAME_TEST(9, R_S1, eboot::animation_frame_window_test, 250.0f);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(10, actor_set_motion, kit::reg(R_S1), 85, 0, 0);
    psp_store_u8(reg(R_S1) + FAMILY4_ACTOR_WINDOW_MARK, 0);
  }
  goto turning_exit;

  KIT_LABEL(0x09b3e85c);  // step 4
  if (layer_stopped(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A2), 1));
    KIT_CALL_NOADDR_WITH(11, actor_set_motion, kit::reg(R_S1), 52, 0, 0);
  }
  goto turning_exit;

  KIT_LABEL(0x09b3e890);  // step 5
  if (layer_stopped(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A2), 1));
    KIT_CALL_NOADDR_WITH(12, actor_set_motion, kit::reg(R_S1), 1, 0, 0);
  }
  goto turning_exit;

  KIT_LABEL(0x09b3e8c4);  // step 6: the wait for progress flag 327
  FAM4_FLAG_WAIT_AND_EXIT(13, FLAG_TURNED, 0x09b3e8f8, 0x09b3e904, turning_exit);
  KIT_END();
}
// ---- The walk to a point (s0 = the actor, a2 = the step) ----

// 0x09b3ea78 fam4_action_walk_to_point_steps: a0 = actor. Sub-action 4 of group 6. Steps 0 to 7
// (0x09b3eabc ...): the first point for 300 frames of motion 1, motions 59, 1 (190 frames), 10
// and 18, the second point facing the target, motion 20 and the walk with motion 3 until the
// target is within 100.0 or 1200 frames have passed; step 8 (0x09b3edac) waits for progress flag
// 330. Every step ends at the exit: 0x09b3ede8 gt_epilogue_ra_s0_64 reloads ra, 0x09b3edec
// gt_epilogue_s0_64 restores s0.
constexpr kit::frame_layout FAM4_ACTION_WALK_TO_POINT_STEPS_FRAME{
    WALK_FRAME, {{R_RA, WALK_RA}, {R_S0, WALK_S0}}};
KIT_ENTRIES(fam4_action_walk_to_point_steps, inner(0x09b3eabc), inner(0x09b3eb38), inner(0x09b3eb6c),
            inner(0x09b3eba8), inner(0x09b3ebe4), inner(0x09b3ec34), inner(0x09b3ecd4), inner(0x09b3ed10),
            inner(0x09b3edac), inner(0x09b3ede8), inner(0x09b3edec));
KIT_BODY(fam4_action_walk_to_point_steps) {
  KIT_BEGIN(fam4_action_walk_to_point_steps);
  KIT_FRAME_OPEN(FAM4_ACTION_WALK_TO_POINT_STEPS_FRAME);
  reg(R_S0) = reg(R_A0);
  mark_area(reg(R_S0));
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) >= 9) goto walk_exit;
  KIT_JUMP(psp_load_u32(FAM4_GROUP6_SEQUENCES_WALK_STEPS + 4 * reg(R_A2)));

  KIT_LABEL(0x09b3eabc);  // step 0
  KIT_CALL_NOADDR_WITH(1, actor_reset_size_percent, kit::reg(R_S0));
  set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  place(reg(R_S0), 10747.0f, 2468.0f, 8181.0f);
  keep_start(reg(R_S0));
  face(reg(R_S0), 0xFC00);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
  goto walk_exit;

  KIT_LABEL(0x09b3eb38);  // step 1
  if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
    set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 59, 0, 0);
  }
  goto walk_exit;

  KIT_LABEL(0x09b3eb6c);  // step 2
  if (layer_stopped(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A2), 1));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 190);
    KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  }
  goto walk_exit;

  KIT_LABEL(0x09b3eba8);  // step 3
  if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
    next_step(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 2);
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 10, 0, 0);
  }
  goto walk_exit;

  KIT_LABEL(0x09b3ebe4);  // step 4
  FAM4_FRAME_TEST(6, R_S0, eboot::animation_frame_window_test, 26.0f);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S0), 18, 0, 50);
  }
  goto walk_exit;

  KIT_LABEL(0x09b3ec34);  // step 5: the second point, facing the target
  FAM4_FRAME_TEST(9, R_S0, eboot::animation_frame_window_test, 70.0f);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    place(reg(R_S0), 10682.0f, 288.0f, 9620.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT, 10682.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_Y, 288.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_POINT + 8, 12400.0f);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_PITCH, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(10, yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_ROLL, 0);
    KIT_CALL_NOADDR_WITH(11, actor_set_motion, kit::reg(R_S0), 20, 0, 0);
  }
  goto walk_exit;

  KIT_LABEL(0x09b3ecd4);  // step 6
  if (layer_stopped(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A2), 1));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1200);
    KIT_CALL_NOADDR_WITH(12, actor_set_motion, kit::reg(R_S0), 3, 0, 0);
  }
  goto walk_exit;

  KIT_LABEL(0x09b3ed10);  // step 7: the walk, measured in the horizontal plane
  {
    const u32 here = kit::add(reg(R_SP), WALK_HERE);
    const u32 target = kit::add(reg(R_SP), WALK_TARGET);
    for (u32 i = 0; i < 16; i += 4) {
      psp_store_u32(here + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
      psp_store_u32(target + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_TARGET_POINT + i));
    }
    psp_store_float(here + VEC4_Y, 0.0f);
    psp_store_float(target + VEC4_Y, 0.0f);
    const f32 distance = vec::distance(vec::load3(here), vec::load3(target));
    if (kit::as_signed(count_down_1044(reg(R_S0))) > 0 && !(distance <= WALK_REACH)) goto walk_exit;
  }
  next_step(reg(R_S0));
  KIT_CALL_NOADDR_WITH(13, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
  goto walk_exit;

  KIT_LABEL(0x09b3edac);  // step 8: the wait for progress flag 330
  flag_args(FLAG_PLACED_DONE);
  KIT_CALL_NOADDR(14, eboot::progress_flag_test);
  if (reg(R_V0) != 1) goto walk_exit;
  next_step(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09b3ede0, family4_finish_action);  // resumes at gt_epilogue_ra_s0_64
walk_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b3edec);  // gt_epilogue_s0_64
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// ---- The placed idle ----

// 0x09b3edf8 fam4_action_placed_m51_m52_steps: a0 = actor, a1 = variant (low byte; 1 and 2 pick
// the second and third point, any other the first). Motion 4 at the point for the variant's time,
// motions 22, 51 and 52, then 51 and 52 in turn until progress flag 330 is set; then (0, 1).
constexpr kit::frame_layout FAM4_ACTION_PLACED_M51_M52_STEPS_FRAME{
    PLACED_FRAME, {{R_RA, PLACED_RA}, {R_S0, PLACED_S0}, {R_S1, PLACED_S1}}};
KIT_BODY(fam4_action_placed_m51_m52_steps) {
  KIT_BEGIN(fam4_action_placed_m51_m52_steps);
  KIT_FRAME_OPEN(FAM4_ACTION_PLACED_M51_M52_STEPS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  mark_area(reg(R_S0));
  reg(R_A2) = step_of(reg(R_S0));
  if (reg(R_A2) == 0) {
    KIT_CALL_NOADDR_WITH(1, actor_reset_size_percent, kit::reg(R_S0));
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 4, 0, 0);
    if (reg(R_S1) == 1) {
      place(reg(R_S0), 10000.0f, 288.0f, 10380.0f);
      face(reg(R_S0), 0x1400);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 480);
    } else if (reg(R_S1) == 2) {
      place(reg(R_S0), 9900.0f, 288.0f, 11819.0f);
      face(reg(R_S0), 0x2000);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 510);
    } else {
      place(reg(R_S0), 11000.0f, 288.0f, 11500.0f);
      face(reg(R_S0), 0x1000);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 440);
    }
  } else if (reg(R_A2) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
    if (kit::as_signed(count_down_1044(reg(R_S0))) <= 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 22, 0, 0);
    }
  } else if (reg(R_A2) == 2) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(reg(R_A2), 1));
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 51, 0, 0);
    }
  } else if (reg(R_A2) == 3) {
    if (layer_stopped(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(reg(R_A2), 1));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 52, 0, 0);
    }
  } else if (reg(R_A2) == 4) {
    if (layer_stopped(reg(R_S0))) {
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER) != 0) {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 0);
        KIT_CALL_NOADDR_WITH(6, actor_set_motion, kit::reg(R_S0), 52, 0, 0);
      } else {
        psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER, 1);
        KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S0), 51, 0, 0);
      }
    }
    flag_args(FLAG_PLACED_DONE);
    KIT_CALL_NOADDR(8, eboot::progress_flag_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 5);
      KIT_CALL_NOADDR_WITH(9, family4_finish_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// ---- The leap (s1 = the actor, s0 = its family block, a3 = the step, a1 = 5) ----

// 0x09b3f160 fam4_action_leap_steps: a0 = actor. Sub-action 9 of group 6. Steps 0 to 8
// (0x09b3f1ac ...): 300 frames of motion 1 at the first point, the 45-frame leap along the
// heading, the second point with motions 20, 51, 52, 88 and 59, and 47 frames at motion speed 0;
// step 9 (0x09b3f528) waits for progress flag 342. Every step ends at the exit: 0x09b3f564
// gt_epilogue_ra_s0s1_16_b reloads ra, 0x09b3f568 gt_epilogue_s0s1_16_b restores s1 and s0.
KIT_ENTRIES(fam4_action_leap_steps, inner(0x09b3f1ac), inner(0x09b3f244), inner(0x09b3f2e4), inner(0x09b3f3b4),
            inner(0x09b3f3e8), inner(0x09b3f430), inner(0x09b3f474), inner(0x09b3f4cc), inner(0x09b3f504),
            inner(0x09b3f528), inner(0x09b3f564), inner(0x09b3f568));
KIT_BODY(fam4_action_leap_steps) {
  KIT_BEGIN(fam4_action_leap_steps);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), FAMILY4_ACTOR_FAMILY_BLOCK);
  reg(R_A1) = AREA_MARK;
  mark_area(reg(R_S1));
  reg(R_A3) = step_of(reg(R_S1));
  if (reg(R_A3) >= 10) goto leap_exit;
  KIT_JUMP(psp_load_u32(FAM4_GROUP6_SEQUENCES_LEAP_STEPS + 4 * reg(R_A3)));

  KIT_LABEL(0x09b3f1ac);  // step 0
  set_visible(reg(R_S1), false);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(1, actor_reset_size_percent);
  set_step(reg(R_S1), 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_TURNING, 0);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  place(reg(R_S1), 7700.0f, 60.0f, 7800.0f);
  keep_start(reg(R_S1));
  face(reg(R_S1), 10923);
  KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S1), 1, 0, 0);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 300);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
  goto leap_exit;

  KIT_LABEL(0x09b3f244);  // step 1: the wait, then the leap's start
  hold_areas(reg(R_S1));
  if (kit::as_signed(count_down_1044(reg(R_S1))) <= 0) {
    set_visible(reg(R_S1), true);
    camera_args(reg(R_S1));
    KIT_CALL_NOADDR(4, eboot::record_2752_set_from_actor);
    set_step(reg(R_S1), 2);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);
    KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S1), 17, 0, 48);
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, 105.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 30.0f);
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION_Y, -6.4f);
    psp_store_u32(reg(R_S1) + FAMILY4_ACTOR_MOVE_ANGLES, psp_load_u32(reg(R_S1) + GAME_ACTOR_PITCH));
    psp_store_u32(reg(R_S1) + FAMILY4_ACTOR_MOVE_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S1) + FAMILY4_ACTOR_MOVE_ROLL, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 44);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, 0);
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f2e4);  // step 2: the leap
  hold_areas(reg(R_S1));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S1), FAMILY4_ACTOR_MOVE_ANGLES);
  KIT_CALL_NOADDR(6, actor_move_and_accelerate);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP) == 0 && psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) <= 0.0f) {
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, kit::reg(R_S1), 18, 0, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP), 1));
  }
  if (kit::as_signed(count_down_1044(reg(R_S1))) < 0) {
    next_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    place(reg(R_S1), 9600.0f, 0.0f, 8500.0f);
    face(reg(R_S1), 16384);
    KIT_CALL_NOADDR_WITH(8, actor_set_motion, kit::reg(R_S1), 20, 0, 0);
    camera_args(reg(R_S1));
    KIT_CALL_NOADDR(9, eboot::record_2752_set_from_actor);
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f3b4);  // step 3
  if (layer_stopped(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A3), 1));
    KIT_CALL_NOADDR_WITH(10, actor_set_motion, kit::reg(R_S1), 51, 0, 0);
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f3e8);  // step 4
  if (layer_stopped(reg(R_S1))) {
    set_step(reg(R_S1), kit::add(reg(R_A3), 1));
    KIT_CALL_NOADDR_WITH(11, actor_set_motion, kit::reg(R_S1), 52, 0, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HP_BRACKET));
    KIT_CALL_NOADDR(12, actor_add_damage_points);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(13, actor_start_kind_speed_entry);
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f430);  // step 5
  FAM4_FRAME_TEST(14, R_S1, eboot::animation_frame_window_test, 92.0f);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(15, actor_set_motion, kit::reg(R_S1), 88, 16, 0);
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f474);  // step 6
  FAM4_FRAME_TEST(16, R_S1, eboot::animation_frame_window_test, 177.0f);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(17, actor_set_motion, kit::reg(R_S1), 59, 0, 0);
    camera_args(reg(R_S1));
    KIT_CALL_NOADDR(18, eboot::record_2752_set_from_actor);
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f4cc);  // step 7
  FAM4_FRAME_TEST(19, R_S1, eboot::animation_frame_window_test, 130.0f);
  if (reg(R_V0) != 0) {
    psp_store_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, 0.0f);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 46);
    next_step(reg(R_S1));
  }
  goto leap_exit;

  KIT_LABEL(0x09b3f504);  // step 8
  psp_store_float(reg(R_S1) + GAME_ACTOR_MOTION_SPEED, 0.0f);
  if (kit::as_signed(count_down_1044(reg(R_S1))) < 0) next_step(reg(R_S1));
  goto leap_exit;

  KIT_LABEL(0x09b3f528);  // step 9: the wait for progress flag 342
  FAM4_FLAG_WAIT_AND_EXIT(20, FLAG_LEAP_DONE, 0x09b3f55c, 0x09b3f568, leap_exit);
  KIT_END();
}

#undef FAM4_FLAG_WAIT_AND_EXIT
#undef FAM4_FRAME_TEST

}  // namespace game::game_task
