// Family5ActorB's action set 3: the play-once motions, the release, jump, summon, cued-release and
// leap actions, and the set-4 action that turns away from an angle. Each ends through the class's
// end action. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_5/fam5_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family5_actor_b.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {


constexpr u32 LEAP_STEP_COUNT = 6;
constexpr u32 HOVER_MOTION_CODE = 1001;
constexpr f32 NEAR_POINT = 700.0f;

void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
void set_mode(u32 actor, u32 mode) { psp_store_u8(actor + GAME_ACTOR_GROUND, mode); }
f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 floor_of(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }

// The cue k of the action's list into the current cue, unless the list's word is 0.
void load_cue(u32 actor, u32 k) {
  const u32 a = kit::add(psp_load_u32(CUE_LISTS + 4 * psp_load_u8(actor + FAMILY5_ACTOR_B_CUE_LIST)), 8 * k);
  if (a == 0) return;
  psp_store_u16(actor + FAMILY5_ACTOR_B_CUE_FRAME, psp_load_u16(a));
  psp_store_u16(actor + FAMILY5_ACTOR_B_CUE_ARGUMENT, psp_load_u16(a + 2));
  psp_store_float(actor + FAMILY5_ACTOR_B_CUE_VALUE, psp_load_float(a + 4));
}

}  // namespace
}  // namespace game::game_task

// A play-once motion: step 0 starts motion M (after EXTRA), step 1 ends the action with the motion.
// The actor in s0.
constexpr kit::frame_layout F5B_PLAY_ONCE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define F5B_PLAY_ONCE(F_NAME, M, EXTRA)                                                \
  KIT_ENTRIES(F_NAME);                                                                 \
  KIT_BODY(F_NAME) {                                                                   \
    KIT_BEGIN(F_NAME);                                                                 \
    KIT_FRAME_OPEN(F5B_PLAY_ONCE_FRAME);                                               \
    reg(R_S0) = reg(R_A0);                                                             \
    if (family5::step_of(reg(R_S0)) == 0) {                                            \
      set_step(reg(R_S0), 1);                                                          \
      EXTRA;                                                                           \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), M, 0, 0);                   \
    } else if (family5::step_of(reg(R_S0)) == 1 && family5::layer0_ended(reg(R_S0))) { \
      KIT_CALL_NOADDR_WITH(2, family5b_end_action, reg(R_S0));                         \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
    KIT_END();                                                                         \
  }

namespace game::game_task {

// 0x09b541b8 family5b_play_motion_21: a0 actor; motion 21 once, then the end action.
F5B_PLAY_ONCE(family5b_play_motion_21, 21, (void)0)

// 0x09b547b0 family5b_play_motion_14: a0 actor; the frame mark set, motion 14 once, then the end
// action.
F5B_PLAY_ONCE(family5b_play_motion_14, 14, psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1))

// 0x09b54220 family5b_release_action: a0 actor, a1 variant (0-3: task object 17 of kind 4 + v);
// motion 25, then motion 26 releasing at its frame 45 and marked until frame 94. The variant in s1,
// the actor in s0.
constexpr kit::frame_layout FAMILY5B_RELEASE_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(family5b_release_action);
KIT_BODY(family5b_release_action) {
  KIT_BEGIN(family5b_release_action);
  KIT_FRAME_OPEN(FAMILY5B_RELEASE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 25, 2, 0);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 26, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    guest_regs.f[12] = (45.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S0), 3);
      psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_MARKER, 1);
      if (reg(R_S1) < 4) {
        KIT_CALL_NOADDR_WITH(4, spawn_task_object_17, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), kit::add(4, reg(R_S1)));
      }
    }
  } else if (family5::step_of(reg(R_S0)) == 3) {
    guest_regs.f[12] = (94.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S0), 4);
      psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_MARKER, 0);
    }
    if (family5::layer0_ended(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(6, family5b_end_action, reg(R_S0));
    }
  } else if (family5::step_of(reg(R_S0)) == 4 && family5::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, family5b_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b543e8 family5b_leap_action: a0 actor; motions 10 and 22, a leap on motion 27 with task
// object 29 (4) at the take-off, motion 28 on the way down, the landing motion 29, then the end
// action. The step entries run in the 16-byte frame (ra +12, s0 (actor) +8, s1 (actor + 1936) +4)
// with a1 = the step; 0x09b54610 reloads ra and 0x09b54614 returns.
constexpr kit::frame_layout FAMILY5B_LEAP_ACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(family5b_leap_action, inner(0x09b54428), inner(0x09b54448), inner(0x09b5447c), inner(0x09b544ec),
            inner(0x09b54554), inner(0x09b545bc), inner(0x09b54610), inner(0x09b54614));
KIT_BODY(family5b_leap_action) {
  KIT_BEGIN(family5b_leap_action);
  KIT_FRAME_OPEN(FAMILY5B_LEAP_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), FAMILY5_ACTOR_B_BLOCK);
  reg(R_A1) = family5::step_of(reg(R_S0));
  if (reg(R_A1) < LEAP_STEP_COUNT) KIT_JUMP(psp_load_u32(FAMILY5B_SET3_LEAP_STEPS + 4 * reg(R_A1)));
  goto tail;
  KIT_LABEL(0x09b54428);
  set_step(reg(R_S0), kit::add(reg(R_A1), 1));
  KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 10, 0, 0);
  goto tail;
  KIT_LABEL(0x09b54448);
  if (family5::layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 22, 0, 0);
  }
  goto tail;
  KIT_LABEL(0x09b5447c);
  if (family5::layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));
    set_mode(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 27, 0, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::actor_clear_velocity_acceleration);
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 30.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, -2.5f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, 6.0f);
    KIT_CALL_NOADDR_WITH(5, spawn_task_object_29, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 4);
  }
  goto tail;
  KIT_LABEL(0x09b544ec);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
  KIT_CALL_NOADDR(6, actor_move_and_accelerate);
  if (height(reg(R_S0)) < psp_load_float(reg(R_S0) + GAME_ACTOR_FRAME_START + 4) &&
      height(reg(R_S0)) < floor_of(reg(R_S0)) + 160.0f) {
    set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(7, actor_set_motion, reg(R_S0), 28, 0, 0);
  }
  goto tail;
  KIT_LABEL(0x09b54554);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
  KIT_CALL_NOADDR(8, actor_move_and_accelerate);
  if (height(reg(R_S0)) < floor_of(reg(R_S0)) + 80.0f) {
    set_mode(reg(R_S0), 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, floor_of(reg(R_S0)));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, eboot::actor_clear_velocity_acceleration);
    set_step(reg(R_S0), 5);
    KIT_CALL_NOADDR_WITH(10, actor_set_motion, reg(R_S0), 29, 0, 0);
  }
  goto tail;
  KIT_LABEL(0x09b545bc);
  if (family5::layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), kit::add(reg(R_A1), 1));
    set_mode(reg(R_S0), 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, floor_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(11, family5b_end_action, reg(R_S0));
    if (psp_load_u8(reg(R_S0) + FAMILY5_ACTOR_B_READY) == 0 &&
        (psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & 0x20) == 0) {
      psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_READY, 1);
    }
  }
tail:
  KIT_LABEL(0x09b54610);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b54614);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b54628 family5b_jump_action: a0 actor, a1 variant (the launch record); motion 23, the
// take-off at its frame 8 with task object 29 (2), the flight to the floor and the landing motion
// 24, then the end action. The variant in s1, the actor in s0.
constexpr kit::frame_layout FAMILY5B_JUMP_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(family5b_jump_action);
KIT_BODY(family5b_jump_action) {
  KIT_BEGIN(family5b_jump_action);
  KIT_FRAME_OPEN(FAMILY5B_JUMP_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 23, 0, 0);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (8.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S0), 2);
      set_mode(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
      {
        const u32 r = kit::add(LAUNCH_RECORDS, kit::mul(reg(R_S1), 12));
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, psp_load_float(r));
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, psp_load_float(r + 4));
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(r + 8));
      }
      KIT_CALL_NOADDR_WITH(4, spawn_task_object_29, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 2);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(5, actor_move_and_accelerate);
    if (height(reg(R_S0)) <= floor_of(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      set_mode(reg(R_S0), 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, floor_of(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), 24, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 3 && family5::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(7, family5b_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b54820 family5b_summon_action: a0 actor, a1 variant (non-zero: the world object first when
// the actor may emit one); one summon attempt, then 30 frames to the end action. The variant in s1,
// the actor in s0.
constexpr kit::frame_layout FAMILY5B_SUMMON_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(family5b_summon_action);
KIT_BODY(family5b_summon_action) {
  KIT_BEGIN(family5b_summon_action);
  KIT_FRAME_OPEN(FAMILY5B_SUMMON_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != HOVER_MOTION_CODE) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, 0);
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 30);
    goto done;
  }
  if (family5::step_of(reg(R_S0)) == 1) {
    set_step(reg(R_S0), 2);
    if (reg(R_S1) != 0 && kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_POINT_HANDLE)) == 0xFFFFFFFFu &&
        kit::slt(0, kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_POINT_COUNT)))) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2, actor_emit_object_and_sound);
      if (kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_POINT_HANDLE)) != 0xFFFFFFFFu) goto tick;
    }
    F5B_SUMMON(3, reg(R_S0));
  } else if (family5::step_of(reg(R_S0)) != 2) {
    goto done;
  }
tick:
  if (family5::count_down(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(4, family5b_end_action, reg(R_S0));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b549e0 family5b_cued_release_action: a0 actor, a1 variant (the turn budget: a quarter, a
// third or five twelfths of a turn); motion 71 turning toward the action point and releasing task
// object 37 at its cue list's frames, then motions 72 and 73 and the end action. The variant in s1,
// the actor in s0.
constexpr kit::frame_layout FAMILY5B_CUED_RELEASE_ACTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(family5b_cued_release_action);
KIT_BODY(family5b_cued_release_action) {
  KIT_BEGIN(family5b_cued_release_action);
  KIT_FRAME_OPEN(FAMILY5B_CUED_RELEASE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 71, 0, 0);
    {
      const u32 a = reg(R_S0);
      const f32 d = vec::distance(vec::load3(a + GAME_ACTOR_POSITION), vec::load3(a + GAME_ACTOR_TARGET_POINT));
      const u32 bit = psp_load_u16(a + GAME_ACTOR_ACTION_SEED) & 1;
      psp_store_u8(a + FAMILY5_ACTOR_B_CUE_LIST, d <= NEAR_POINT ? bit : bit + 2);
      psp_store_u8(a + FAMILY5_ACTOR_B_CUE_INDEX, 0);
      load_cue(a, 0);
      if (reg(R_S1) == 0) {
        psp_store_u16(a + FAMILY5_ACTOR_B_TURN_BUDGET, 0x4000);
      } else if (reg(R_S1) == 1) {
        psp_store_u16(a + FAMILY5_ACTOR_B_TURN_BUDGET, 0x5555);
      } else if (reg(R_S1) == 2) {
        psp_store_u16(a + FAMILY5_ACTOR_B_TURN_BUDGET, 0x6AAB);
      }
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, yaw_between_points);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_GOAL, reg(R_V0) & 0xFFFF);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) == 0) {
      const u32 a = reg(R_S0);
      u32 limit = kit::trunc_w(static_cast<f32>(psp_load_u16(a + FAMILY5_ACTOR_B_TURN_BUDGET)) / 25.0f *
                               psp_load_float(a + GAME_ACTOR_MOTION_SPEED));
      const u32 t = psp_load_u32(a + GAME_ACTOR_TURN_GOAL) & 0xFFFF;
      psp_store_u32(a + GAME_ACTOR_TURN_GOAL, t);
      const u32 yaw = psp_load_u32(a + GAME_ACTOR_YAW);
      const u32 d = kit::sub(t, yaw) & 0xFFFF;
      const u32 m = d < 0x8000 ? d : kit::neg(d) & 0xFFFF;
      if (m < limit) limit = m;
      psp_store_u32(a + GAME_ACTOR_YAW, d < 0x8000 ? kit::add(yaw, limit) : kit::sub(yaw, limit));
    }
    {
      f32 frame = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_B_CUE_FRAME))));
      const f32 speed = psp_load_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED);
      if (!(speed == 1.0f) && frame == 2.0f) frame = frame * speed;
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = frame;
    }
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 0;
      reg(R_A3) = psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_B_CUE_ARGUMENT);
      guest_regs.f[12] = psp_load_float(reg(R_S0) + FAMILY5_ACTOR_B_CUE_VALUE);
      KIT_CALL_NOADDR(5, spawn_task_object_37);
      psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_CUE_INDEX, kit::add(psp_load_u8(reg(R_S0) + FAMILY5_ACTOR_B_CUE_INDEX), 1));
      load_cue(reg(R_S0), psp_load_u8(reg(R_S0) + FAMILY5_ACTOR_B_CUE_INDEX));
    }
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(6, actor_set_motion, reg(R_S0), 72, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) != 0 && (psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & 0x20) == 0) {
      psp_store_u8(reg(R_S0) + FAMILY5_ACTOR_B_READY, 0);
    }
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(8, actor_set_motion, reg(R_S0), 73, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 3 && family5::layer0_ended(reg(R_S0))) {
    set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(9, family5b_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b54f08 family5b_face_back_motion_60: a0 actor; motion 60 facing half a turn away from the
// angle +864, then the end action. The actor in s0.
constexpr kit::frame_layout FAMILY5B_FACE_BACK_MOTION_60_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(family5b_face_back_motion_60);
KIT_BODY(family5b_face_back_motion_60) {
  KIT_BEGIN(family5b_face_back_motion_60);
  KIT_FRAME_OPEN(FAMILY5B_FACE_BACK_MOTION_60_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 60, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u16(reg(R_S0) + GAME_ACTOR_THROW_ANGLE), 0x8000));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, actor_begin_action);
  } else if (family5::step_of(reg(R_S0)) == 1 && family5::layer0_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, family5b_end_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
