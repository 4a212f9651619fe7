// The family-3 actor's (ResidentActorC's) action group 3, first half: single and repeated
// motions, the motion that emits a pair of task objects, the counted hold, the relocation after
// motion 57, motion 48 with its branch and the leap with its landing. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/family3_steps.h"

namespace game::game_task {
namespace {

using namespace family3;

constexpr u32 RELOCATION_RANGE = 500;
constexpr f32 LIFT_PER_SIZE = 500.0f;
constexpr f32 LANDING_HEIGHT = 200.0f;

void motion_args(u32 actor, u32 record) {
  reg(R_A0) = actor;
  reg(R_A1) = record;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
void frame_test_args(u32 actor, f32 frame) {
  reg(R_A0) = kit::add(actor, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = frame;
}
bool kind_48_86(u32 actor) { return kind(actor) == 48 || kind(actor) == 86; }
void change_args(u32 actor, u32 group, u32 sub_action, u32 mode) {
  reg(R_A0) = actor;
  reg(R_A1) = group;
  reg(R_A2) = sub_action;
  reg(R_A3) = mode;
}
void hold_fields(u32 a) {
  psp_store_u16(a + GAME_ACTOR_COUNTDOWN_698_, 2);
  psp_store_u8(a + GAME_ACTOR_HIT_LOCKOUT, 2);
  psp_store_u8(a + GAME_ACTOR_FRAME_MARK, 1);
}
// One count down of the step timer; true when it has run out (signed).
bool count_down(u32 a) {
  const u32 left = kit::sub(psp_load_u32(a + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(a + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
// The counts of the repeated motions by their codes; another code leaves the timer as it is.
void set_first_count(u32 a, u32 code) {
  if (code == 0) psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 1);
  else if (code == 1) psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 5);
  else if (code == 2) psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 20);
}
void set_second_count(u32 a, u32 code) {
  if (code == 0) psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 1);
  else if (code == 1) psp_store_u32(a + GAME_ACTOR_STEP_TIMER, 20);
}

}  // namespace

// A single motion of group 3 to its end, then action (0, 1): a0 = actor. KIND_TEST (an
// expression on a0) leaves at once for other kinds.
constexpr kit::frame_layout F3_ONCE_TO_01_FRAME{16, {{R_RA, 12}}};
#define F3_ONCE_TO_01(F, RECORD, KIND_TEST)                    \
  KIT_BODY(F) {                                                \
    KIT_ENTER(F);                                              \
    KIT_FRAME_OPEN(F3_ONCE_TO_01_FRAME);                       \
    if (!(KIND_TEST)) {                                        \
      KIT_CALL_NOADDR(1, family3_enter_action_0_1);            \
    } else if (step_of(reg(R_A0)) == 0) {                      \
      set_step(reg(R_A0), 1);                                  \
      motion_args(reg(R_A0), RECORD);                          \
      KIT_CALL_NOADDR(2, actor_set_motion);                    \
    } else if (step_of(reg(R_A0)) == 1 && layer0_ended(reg(R_A0))) { \
      set_step(reg(R_A0), 2);                                  \
      KIT_CALL_NOADDR(3, family3_enter_action_0_1);            \
    }                                                          \
    KIT_FRAME_RETURN();                                        \
  }

// 0x09b22020 family3_motion_once_42
F3_ONCE_TO_01(family3_motion_once_42, 42, true)
// 0x09b225e8 family3_motion_once_41: kinds 48 and 86 only.
F3_ONCE_TO_01(family3_motion_once_41, 41, kind_48_86(reg(R_A0)))

// 0x09b22a60 family3_motion_once_34: a0 = actor. Motion 34 (kinds 66 and 73 from the kind's
// table) with the hold fields set every frame and cleared at its end; then action (0, 1). The
// stores after a call are made before it (in its delay slot): nothing keeps the actor across.
constexpr kit::frame_layout FAMILY3_MOTION_ONCE_34_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_motion_once_34) {
  KIT_ENTER(family3_motion_once_34);
  KIT_FRAME_OPEN(FAMILY3_MOTION_ONCE_34_FRAME);
  hold_fields(reg(R_A0));
  if (step_of(reg(R_A0)) == 0) {
    set_step(reg(R_A0), 1);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_BYTE_1555, 0);
    motion_args(reg(R_A0), 34);
    if (slow_kind(reg(R_A0))) {
      KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
    } else {
      KIT_CALL_NOADDR(2, actor_set_motion);
    }
  } else if (step_of(reg(R_A0)) == 1 && layer0_ended(reg(R_A0))) {
    set_step(reg(R_A0), 2);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_BYTE_1555, 0);
    psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 0);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_HIT_LOCKOUT, 0);
    psp_store_u8(reg(R_A0) + GAME_ACTOR_FRAME_MARK, 0);
    KIT_CALL_NOADDR(3, family3_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
}

// 0x09b22090 family3_repeated_motions: a0 = actor (s2), a1 = first count code (s1), a2 = second
// count code (s0). Motion 44 until frame 56 has been reached the first count of times, motion 43
// likewise at frame 106, then motion 80 to its end and action (0, 1).
constexpr kit::frame_layout FAMILY3_REPEATED_MOTIONS_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(family3_repeated_motions) {
  KIT_ENTER(family3_repeated_motions);
  KIT_FRAME_OPEN(FAMILY3_REPEATED_MOTIONS_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  {
    const u32 step = step_of(reg(R_S2));
    if (step == 0) {
      set_step(reg(R_S2), 1);
      motion_args(reg(R_S2), 44);
      KIT_CALL_NOADDR(1, actor_set_motion);
      psp_store_u8(reg(R_S2) + GAME_ACTOR_TURN_STATE, 50);
      set_first_count(reg(R_S2), reg(R_S1) & 0xFF);
    } else if (step == 1) {
      frame_test_args(reg(R_S2), 56.0f);
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if ((reg(R_V0) & 0xFF) != 0 && count_down(reg(R_S2))) {
        set_step(reg(R_S2), 2);
        motion_args(reg(R_S2), 43);
        KIT_CALL_NOADDR(3, actor_set_motion);
        set_second_count(reg(R_S2), reg(R_S0) & 0xFF);
      }
    } else if (step == 2) {
      frame_test_args(reg(R_S2), 106.0f);
      KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
      if ((reg(R_V0) & 0xFF) != 0 && count_down(reg(R_S2))) {
        set_step(reg(R_S2), 3);
        motion_args(reg(R_S2), 80);
        KIT_CALL_NOADDR(5, actor_set_motion);
      }
    } else if (step == 3 && layer0_ended(reg(R_S2))) {
      set_step(reg(R_S2), 4);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(6, family3_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b22240 family3_emit_pair_motion: a0 = actor (s1), a1 = variant (s0). Kinds 73, 86 and 48:
// motion 39 with a task object at its frame 82 and another at 86, then motion 38 to its end and
// action (0, 1).
constexpr kit::frame_layout FAMILY3_EMIT_PAIR_MOTION_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_emit_pair_motion) {
  KIT_ENTER(family3_emit_pair_motion);
  KIT_FRAME_OPEN(FAMILY3_EMIT_PAIR_MOTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!kind_48_86(reg(R_S1)) && kind(reg(R_S1)) != 73) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 1);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    motion_args(reg(R_S1), 39);
    KIT_CALL_NOADDR(2, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S1)) == 1) {
    frame_test_args(reg(R_S1), 82.0f);
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
    if (kind_48_86(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S0) == 0 ? 4 : 17;
      reg(R_A3) = 0;
      reg(R_T0) = 910;
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(4, spawn_task_object_28);
    } else if (kind(reg(R_S1)) == 73) {
      set_step(reg(R_S1), 2);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = 31;
      reg(R_A3) = 22;
      reg(R_T0) = 0;
      reg(R_T1) = 0xF8E5;
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(5, spawn_task_object_08);
    }
    goto done;
  }
  if (step_of(reg(R_S1)) == 2) {
    frame_test_args(reg(R_S1), 86.0f);
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      set_step(reg(R_S1), 3);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = kind_48_86(reg(R_S1)) ? 12 : 32;
      KIT_CALL_NOADDR(7, spawn_task_object_25);
    }
    goto step3;
  }
  if (step_of(reg(R_S1)) == 3) goto step3;
  if (step_of(reg(R_S1)) == 4 && layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), 5);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_FRAME_MARK, 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(8, family3_enter_action_0_1);
  }
  goto done;
step3:
  if (layer0_ended(reg(R_S1))) {
    set_step(reg(R_S1), 4);
    motion_args(reg(R_S1), 38);
    KIT_CALL_NOADDR(9, actor_set_motion);
  }
done:
  KIT_FRAME_RETURN();
}

// 0x09b22498 family3_counted_hold: a0 = actor (s1), a1 = variant (s0). Kinds 48 and 86: motion 40
// held 360 frames (180 for variant 1), then (3, 5) in mode 1, asked again while decided.
constexpr kit::frame_layout FAMILY3_COUNTED_HOLD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(family3_counted_hold) {
  KIT_ENTER(family3_counted_hold);
  KIT_FRAME_OPEN(FAMILY3_COUNTED_HOLD_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  if (!kind_48_86(reg(R_S1))) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  psp_store_u8(reg(R_S1) + GAME_ACTOR_BYTE_1588, 10);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_PART_LEVEL_FLAG,
               psp_load_u8(part1_count(reg(R_S1))) < 2 || psp_load_u8(part2_count(reg(R_S1))) < 2
                   ? 1
                   : 2);
  if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    motion_args(reg(R_S1), 40);
    KIT_CALL_NOADDR(2, actor_set_motion);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, reg(R_S0) == 0 ? 360 : 180);
    goto done;
  }
  if (step_of(reg(R_S1)) == 1) {
    if (!count_down(reg(R_S1))) goto done;
    set_step(reg(R_S1), 2);
  } else if (step_of(reg(R_S1)) != 2 || psp_load_u8(reg(R_S1) + GAME_ACTOR_CONTROLLED) == 0) {
    goto done;
  }
  change_args(reg(R_S1), 3, 5, 1);
  KIT_CALL_TO_NOADDR(3, resident::action_change_of(reg(R_S1)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b22680 family3_relocate_after_motion: a0 = actor (s0). Motion 57 to its end; then kinds 87,
// 67, 86 and 48 move 0..499 units (the action's random value) the way they face, and every kind
// asks for (3, 17) in mode 1, again while decided. Frame: angle words +16, radians +32, matrix
// +48, offset vector +112, turned vector +128.
constexpr kit::frame_layout FAMILY3_RELOCATE_AFTER_MOTION_FRAME{144, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_relocate_after_motion) {
  KIT_ENTER(family3_relocate_after_motion);
  KIT_FRAME_OPEN(FAMILY3_RELOCATE_AFTER_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_fields(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    motion_args(reg(R_S0), 57);
    KIT_CALL_NOADDR(1, actor_set_motion);
    goto done;
  }
  if (step_of(reg(R_S0)) == 1) {
    if (!layer0_ended(reg(R_S0))) goto done;
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
    if (kind(reg(R_S0)) == 87 || kind(reg(R_S0)) == 67 || kind_48_86(reg(R_S0))) {
      psp_store_u32(reg(R_SP) + 16, 0);
      psp_store_u32(reg(R_SP) + 20, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
      psp_store_u32(reg(R_SP) + 24, 0);
      reg(R_A0) = kit::add(reg(R_SP), 32);
      reg(R_A1) = kit::add(reg(R_SP), 16);
      KIT_CALL_NOADDR(2, angles16_to_radians);
      reg(R_A0) = kit::add(reg(R_SP), 48);
      KIT_CALL_NOADDR(3, psp_func_09B217D8);
      reg(R_A0) = kit::add(reg(R_SP), 48);
      reg(R_A1) = reg(R_A0);
      guest_regs.f[12] = psp_load_float(reg(R_SP) + 36);
      KIT_CALL_NOADDR(4, matrix_rotate_y);
      reg(R_A0) = kit::add(reg(R_SP), 48);
      reg(R_A1) = reg(R_A0);
      guest_regs.f[12] = psp_load_float(reg(R_SP) + 32);
      KIT_CALL_NOADDR(5, matrix_rotate_x);
      reg(R_A0) = kit::add(reg(R_SP), 48);
      reg(R_A1) = reg(R_A0);
      guest_regs.f[12] = psp_load_float(reg(R_SP) + 40);
      KIT_CALL_NOADDR(6, matrix_rotate_z);
      {
        const u32 sp = reg(R_SP);
        kit::div(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED), RELOCATION_RANGE);
        vec::store3(sp + 112, {0.0f, 0.0f, static_cast<f32>(kit::as_signed(guest_regs.hi))});
        const vec::Vec3 offset = vec::load3(sp + 112);
        for (u32 c = 0; c < 3; ++c) {
          psp_store_float(sp + 128 + 4 * c, psp_load_float(sp + 48 + 4 * c) * offset.x +
                                                psp_load_float(sp + 64 + 4 * c) * offset.y +
                                                psp_load_float(sp + 80 + 4 * c) * offset.z);
        }
        psp_store_u32(sp + 140, psp_load_u32(sp + 124));
        const u32 a = reg(R_S0);
        psp_store_float(a + GAME_ACTOR_POSITION, psp_load_float(a + GAME_ACTOR_POSITION) + psp_load_float(sp + 128));
        psp_store_float(a + GAME_ACTOR_POSITION_Z, psp_load_float(a + GAME_ACTOR_POSITION_Z) + psp_load_float(sp + 136));
      }
    }
  } else if (step_of(reg(R_S0)) == 2 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
  } else {
    goto done;
  }
  change_args(reg(R_S0), 3, 17, 1);
  KIT_CALL_TO_NOADDR(7, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b22880 family3_motion48_then_branch: a0 = actor (s0), a1 = variant. Motion 48 (other kinds
// than 67 and 87 with a task object); variant 0 then (3, 9) in mode 1, at its end for 67 and 87
// and from its frame 46 for the others; variant 1 action (2, 3) at its end. The variant decides
// the branch before any call.
constexpr kit::frame_layout FAMILY3_MOTION48_THEN_BRANCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(family3_motion48_then_branch) {
  KIT_ENTER(family3_motion48_then_branch);
  KIT_FRAME_OPEN(FAMILY3_MOTION48_THEN_BRANCH_FRAME);
  reg(R_S0) = reg(R_A0);
  hold_fields(reg(R_S0));
  {
    const bool own_kind = kind(reg(R_S0)) == 67 || kind(reg(R_S0)) == 87;
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      set_step(reg(R_S0), 1);
      motion_args(reg(R_S0), 48);
      KIT_CALL_NOADDR(1, actor_set_motion);
      if (!(kind(reg(R_S0)) == 67 || kind(reg(R_S0)) == 87)) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 10;
        KIT_CALL_NOADDR(2, spawn_task_object_25);
      }
      psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_BYTE_1555, 0);
      goto done;
    }
    if (step == 2) {
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) == 0) goto done;
      goto ask_3_9;
    }
    if (step != 1) goto done;
    if (reg(R_A1) != 0) {
      if (!layer0_ended(reg(R_S0))) goto done;
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, entity_enter_action_2_3);
      goto done;
    }
    if (own_kind) {
      if (!layer0_ended(reg(R_S0))) goto done;
      set_step(reg(R_S0), 2);
      goto ask_3_9;
    }
  }
  frame_test_args(reg(R_S0), 46.0f);
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  set_step(reg(R_S0), 2);
ask_3_9:
  change_args(reg(R_S0), 3, 9, 1);
  KIT_CALL_TO_NOADDR(5, resident::action_change_of(reg(R_S0)));
done:
  KIT_FRAME_RETURN();
}

// 0x09b22b30 family3_leap: a0 = actor (s2), a1 = rise code (s1), a2 = mode (s0). Kinds 48 and 86:
// motion 10, the take-off at its frame 76 (motion 17), the lift at frame 22, the flight under the
// velocity and the landing (motion 11) once less than 200 above the ground; one task object on
// the way; then action (0, 1).
constexpr kit::frame_layout FAMILY3_LEAP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(family3_leap) {
  KIT_ENTER(family3_leap);
  KIT_FRAME_OPEN(FAMILY3_LEAP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (!kind_48_86(reg(R_S2))) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, family3_enter_action_0_1);
    goto done;
  }
  if (step_of(reg(R_S2)) == 0) {
    set_step(reg(R_S2), 1);
    psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    motion_args(reg(R_S2), 10);
    KIT_CALL_NOADDR(2, actor_set_motion);
    if (reg(R_S0) == 0) {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
    }
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
    goto done;
  }
  if (step_of(reg(R_S2)) == 1) {
    frame_test_args(reg(R_S2), 76.0f);
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
    set_step(reg(R_S2), 2);
    motion_args(reg(R_S2), 17);
    KIT_CALL_NOADDR(5, actor_set_motion);
    psp_store_float(reg(R_S2) + GAME_ACTOR_ACCELERATION_Y, reg(R_S0) == 0 ? -10.0f : -8.0f);
    if (reg(R_S1) == 0) psp_store_float(reg(R_S2) + GAME_ACTOR_LIFT_A, 120.0f);
    else if (reg(R_S1) == 1) psp_store_float(reg(R_S2) + GAME_ACTOR_LIFT_A, 140.0f);
    else if (reg(R_S1) == 2) psp_store_float(reg(R_S2) + GAME_ACTOR_LIFT_A, 160.0f);
    goto done;
  }
  if (step_of(reg(R_S2)) == 2) {
    frame_test_args(reg(R_S2), 22.0f);
    KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 2);
    psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Y) +
                                                           psp_load_float(reg(R_S2) + GAME_ACTOR_SIZE) * LIFT_PER_SIZE);
    set_step(reg(R_S2), kit::add(step_of(reg(R_S2)), 1));
    goto flight;
  }
  if (step_of(reg(R_S2)) == 3) goto flight;
  if (step_of(reg(R_S2)) == 4 && layer0_ended(reg(R_S2))) {
    set_step(reg(R_S2), 5);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(7, family3_enter_action_0_1);
  }
  goto done;
flight:
  if (reg(R_S0) == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = kit::add(reg(R_S2), GAME_ACTOR_PITCH);
    KIT_CALL_NOADDR(8, actor_move_and_accelerate);
  } else {
    const u32 a = reg(R_S2);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(a + GAME_ACTOR_POSITION + i,
                      psp_load_float(a + GAME_ACTOR_POSITION + i) + psp_load_float(a + GAME_ACTOR_VELOCITY + i));
    }
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_float(a + GAME_ACTOR_VELOCITY + i,
                      psp_load_float(a + GAME_ACTOR_VELOCITY + i) + psp_load_float(a + GAME_ACTOR_ACCELERATION + i));
    }
  }
  if (!(psp_load_float(reg(R_S2) + GAME_ACTOR_POSITION_Y) <
        psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT) + LANDING_HEIGHT)) {
    frame_test_args(reg(R_S2), 154.0f);
    KIT_CALL_NOADDR(9, eboot::animation_frame_window_test);
    if ((reg(R_V0) & 0xFF) == 0 || psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP) != 0) goto done;
  } else {
    set_step(reg(R_S2), kit::add(step_of(reg(R_S2)), 1));
    psp_store_float(reg(R_S2) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S2) + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
    motion_args(reg(R_S2), 11);
    KIT_CALL_NOADDR(10, actor_set_motion);
    if (psp_load_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP) != 0) goto done;
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_ACTION_SUBSTEP, 1);
  reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S0) == 0 ? 11 : 34;
  KIT_CALL_NOADDR(11, spawn_task_object_25);
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
