// ResidentActorA's small virtual methods (destructor, restart, reset, part blink, motion-frame
// effects and the one-line methods) and the keyframe curves its leaps follow. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_2_3.h"
#include "game_records/eboot/model_material.h"
#include "game_records/game_task/resident_actor_a.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// The part blink: the pattern table by phase and the four patterns.
constexpr u32 BLINK_PATTERN_COUNT = 8;
constexpr u32 BLINK_PERIOD = 98;
constexpr u32 ALWAYS_HIDDEN = 4;
constexpr u32 MOTION_PART = 9;  // shown only during motions 1040 and 1045

// The motion-frame effects' 32-byte frame: the behaviour record at +16.
constexpr u32 EFFECTS_FRAME = 32, EFFECTS_RECORD = 16;

// The leap curves: one word per curve number, 0 for none; keyframes {frame, value}.
constexpr u32 KEYFRAME_SIZE = 8;
constexpr u32 VERTICAL_ENDED = 2, FORWARD_ENDED = 4;
constexpr f32 FALL_LIMIT = -50.0f;
constexpr u32 FORWARD_HELD = 0xF000000Fu;
constexpr u32 LEAP_START_FRAME = 22;

void hide(u32 entry) { psp_store_u8(entry + MODEL_MATERIAL_ALPHA, 0); }

// The slope of the curve between keyframes i - 1 and i, per frame step s.
f32 slope(u32 keyframe, f32 s) {
  const f32 dv = psp_load_float(keyframe + 4) - psp_load_float(keyframe - KEYFRAME_SIZE + 4);
  const f32 df = psp_load_float(keyframe) - psp_load_float(keyframe - KEYFRAME_SIZE);
  return kit::div_s(dv, kit::div_s(df, s));
}

}  // namespace

// 0x09b15238 resident_a_destroy: a0 = object (s0), a1 = delete flag (s1); v0 = the object.
constexpr kit::frame_layout RESIDENT_A_DESTROY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_a_destroy) {
  KIT_ENTER(resident_a_destroy);
  KIT_FRAME_OPEN(RESIDENT_A_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_VTABLE, RESIDENT_A_VTABLE);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, actor_base_destructor);
    if (kit::as_signed(kit::sext16(reg(R_S1))) > 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// 0x09b15298 resident_a_restart: a0 = actor (s0); the reset, then action (0, 1).
constexpr kit::frame_layout RESIDENT_A_RESTART_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_a_restart) {
  KIT_ENTER(resident_a_restart);
  KIT_FRAME_OPEN(RESIDENT_A_RESTART_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_a_reset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, resident::action_change_of(reg(R_S0)));
  KIT_FRAME_RETURN();
}

// 0x09b15d38 resident_a_spawn_class01: a0 = actor, a2 handed on.
KIT_BODY(resident_a_spawn_class01) {
  KIT_ENTER(resident_a_spawn_class01);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
}

// 0x09b15d40 resident_a_update_part_visibility: a0 = actor, a1 = part group. s0 = actor,
// s1 = group, s2 = phase across the lookups; the loop keeps the count in a1, the list byte's
// address in a2, the position in a3 and the drawn entry in t0.
constexpr kit::frame_layout RESIDENT_A_UPDATE_PART_VISIBILITY_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resident_a_update_part_visibility, inner(0x09b15de8), inner(0x09b15e20), inner(0x09b15e4c),
            inner(0x09b15e78), inner(0x09b15ea4), inner(0x09b15ec8), inner(0x09b15ef8));
KIT_BODY(resident_a_update_part_visibility) {
  KIT_BEGIN(resident_a_update_part_visibility);
  KIT_FRAME_OPEN(RESIDENT_A_UPDATE_PART_VISIBILITY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_A_BLINK_HOLD) != 0
                  ? 0
                  : kit::sext16(resident::frame_counter() % BLINK_PERIOD);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  reg(R_S1) = reg(R_V0);  // the count, until the loop takes it in a1
  KIT_CALL_NOADDR(2, eboot::model_record_entry_address);
  reg(R_A2) = reg(R_V0);
  reg(R_A1) = reg(R_S1);
  if (reg(R_A1) == 0) goto exit;
  reg(R_A3) = 0;

loop:
  KIT_LABEL(0x09b15de8);  // one entry: the fade level, position 4 hidden, then the pattern
  reg(R_T0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES),
                       MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_A2)));
  psp_store_u8(reg(R_T0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
  if (reg(R_A3) == ALWAYS_HIDDEN) hide(reg(R_T0));
  if (reg(R_S2) >= BLINK_PATTERN_COUNT) goto pattern_default;
  KIT_JUMP(psp_load_u32(BLINK_PATTERNS + 4 * reg(R_S2)));

  KIT_LABEL(0x09b15e20);
  if (reg(R_A3) == 0 || reg(R_A3) == 1 || reg(R_A3) == 3) hide(reg(R_T0));
  goto motion_part;

  KIT_LABEL(0x09b15e4c);
  if (reg(R_A3) == 0 || reg(R_A3) == 2 || reg(R_A3) == 3) hide(reg(R_T0));
  goto motion_part;

  KIT_LABEL(0x09b15e78);
  if (reg(R_A3) == 0 || reg(R_A3) == 1 || reg(R_A3) == 2) hide(reg(R_T0));
  goto motion_part;

pattern_default:
  KIT_LABEL(0x09b15ea4);
  if (reg(R_A3) == 1 || reg(R_A3) == 2 || reg(R_A3) == 3) hide(reg(R_T0));

motion_part:
  KIT_LABEL(0x09b15ec8);  // position 9 is shown only during motions 1040 and 1045; the next entry
  if (reg(R_A3) == MOTION_PART) {
    const u32 m = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (m != 1040 && m != 1045) hide(reg(R_T0));
  }
  reg(R_A3) = kit::add(reg(R_A3), 1);
  reg(R_A2) = kit::add(reg(R_A2), 1);
  if (reg(R_A3) < reg(R_A1)) goto loop;

exit:
  KIT_LABEL(0x09b15ef8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b15f10 resident_a_motion_frame_effects: a0 = actor (s0).
constexpr kit::frame_layout RESIDENT_A_MOTION_FRAME_EFFECTS_FRAME{EFFECTS_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_a_motion_frame_effects) {
  KIT_ENTER(resident_a_motion_frame_effects);
  KIT_FRAME_OPEN(RESIDENT_A_MOTION_FRAME_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 m = psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID);
    if (kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_A_MOTION_COPY)) != m) {
      psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_A_MOTION_COPY, m);
    }
  }
  {
    const u32 code = kit::sext16(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_A_MOTION_COPY));
    if (code == 1044) {
      const u32 record = kit::add(reg(R_SP), EFFECTS_RECORD);
      psp_store_u32(record, 0);
      psp_store_float(record + 4, 10.0f);
      psp_store_float(record + 8, 40.0f);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 15;
      reg(R_A2) = record;
      guest_regs.f[12] = 1.0f;
      KIT_CALL_NOADDR(1, behaviour_call_by_state_phase);
    } else if (code == 1023) {
      guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(2, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = 2;
        KIT_CALL_NOADDR(3, spawn_task_object_18);
      }
      guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class0d_linked, reg(R_S0), 27, 0);
    } else if (code == 1010 || code == 1009) {
      guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class0d_linked, reg(R_S0), 1, 0);
    } else if (code == 1008) {
      guest_regs.f[12] = (12.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(9, game_sub::spawn_class0d_linked, reg(R_S0), 1, 0);
    } else if (code == 1004) {
      guest_regs.f[12] = (20.0f); KIT_CALL_NOADDR_WITH(10, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(11, game_sub::spawn_class0d_linked, reg(R_S0), 1, 0);
    } else if (code == 1003) {
      guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_window_test, kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR), 0);
      if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(13, game_sub::spawn_class0d_linked, reg(R_S0), 1, 0);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09b167e8 resident_a_kind_setup: every register as it came.
KIT_BODY(resident_a_kind_setup) {
  KIT_ENTER(resident_a_kind_setup);
  KIT_TAIL(actor_kind_setup_virtual_calls);
}

// 0x09b167f0 resident_a_reset: a0 = actor (s0); the idle motion, full hit points, a decision
// request, then the class's method at virtual slot +244. 0x09b16868 jumps to the start.
constexpr kit::frame_layout RESIDENT_A_RESET_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_a_reset, inner(0x09b16868));
KIT_BODY(resident_a_reset) {
  KIT_BEGIN(resident_a_reset);
  KIT_FRAME_OPEN(RESIDENT_A_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_A_SIGNAL_ENTERED, 0);
  psp_store_u8(reg(R_S0) + RESIDENT_ACTOR_A_BLINK_HOLD, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_OPERATION));
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09b16868);
  KIT_TAIL(resident_a_reset);
  KIT_END();
}

// 0x09b16c60 resident_a_answer_zero
KIT_BODY(resident_a_answer_zero) {
  KIT_ENTER(resident_a_answer_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09b16bd0 resident_a_leap_setup: a0 = actor, a1 = curve number. Curves 0 and 2 drive both
// speeds, 1 and 3 the vertical one; the leap starts at frame 22 of its curves.
KIT_BODY(resident_a_leap_setup) {
  KIT_ENTER(resident_a_leap_setup);
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_STATE, 0);
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_VERTICAL, 0);
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_FORWARD, 0);
  psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_CURVE, reg(R_A1));
  {
    const u32 k = psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_CURVE);
    if (k <= 3) {
      psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_VERTICAL, 1);
      if (k == 0 || k == 2) psp_store_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_FORWARD, 1);
      psp_store_u16(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_FRAME, LEAP_START_FRAME);
    }
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09b16c68 resident_a_leap_curve_y: a0 = actor; v0 = 2 once the vertical curve has ended.
// The keyframe search keeps the keyframe's address in a1 and the leap frame in f0.
KIT_ENTRIES(resident_a_leap_curve_y, inner(0x09b16cdc), inner(0x09b16d78));
KIT_BODY(resident_a_leap_curve_y) {
  KIT_BEGIN(resident_a_leap_curve_y);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(RESIDENT_A_METHODS_VERTICAL_CURVES + 4 * psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_CURVE));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] =
      static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_FRAME))));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, psp_load_float(reg(R_A1) + 4));
    goto done;
  }
  reg(R_A1) = kit::add(reg(R_A1), KEYFRAME_SIZE);

loop:
  KIT_LABEL(0x09b16cdc);
  {
    const f32 f = psp_load_float(reg(R_A1));
    if (f == 0.0f) {
      const f32 v = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
      if (v > FALL_LIMIT) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, v - 1.0f);
      reg(R_V0) = VERTICAL_ENDED;
      goto done;
    }
    if (!(guest_regs.f[0] > f)) {
      psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A,
                      slope(reg(R_A1), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
      goto done;
    }
  }
  reg(R_A1) = kit::add(reg(R_A1), KEYFRAME_SIZE);
  goto loop;

done:
  KIT_LABEL(0x09b16d78);
  KIT_RETURN();
  KIT_END();
}

// 0x09b16d80 resident_a_leap_curve_z: a0 = actor; v0 = 4 once the forward curve has ended. The
// search keeps the keyframe's address in a1 and the leap frame in f0; the status bits of the
// actor core hold the forward speed at 0.
KIT_ENTRIES(resident_a_leap_curve_z, inner(0x09b16df4), inner(0x09b16e68), inner(0x09b16e84));
KIT_BODY(resident_a_leap_curve_z) {
  KIT_BEGIN(resident_a_leap_curve_z);
  reg(R_V0) = 0;
  reg(R_A1) = psp_load_u32(RESIDENT_A_METHODS_FORWARD_CURVES + 4 * psp_load_u8(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_CURVE));
  if (reg(R_A1) == 0) goto done;
  guest_regs.f[0] =
      static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_A_LEAP_FRAME))));
  if (guest_regs.f[0] == 0.0f || guest_regs.f[0] == 1.0f) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, psp_load_float(reg(R_A1) + 4));
    goto held;
  }
  reg(R_A1) = kit::add(reg(R_A1), KEYFRAME_SIZE);

loop:
  KIT_LABEL(0x09b16df4);
  {
    const f32 f = psp_load_float(reg(R_A1));
    if (f == 0.0f) {
      reg(R_V0) = FORWARD_ENDED;
      goto held;
    }
    if (!(guest_regs.f[0] > f)) {
      psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED,
                      slope(reg(R_A1), psp_load_float(reg(R_A0) + GAME_ACTOR_LAYER0_STEP)));
      goto held;
    }
  }
  reg(R_A1) = kit::add(reg(R_A1), KEYFRAME_SIZE);
  goto loop;

held:
  KIT_LABEL(0x09b16e68);
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_LIFTED) & FORWARD_HELD) != 0) {
    psp_store_u32(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, 0);
  }

done:
  KIT_LABEL(0x09b16e84);
  KIT_RETURN();
  KIT_END();
}

// 0x09b16e90 resident_a_leap_step: a0 = actor (s0); v0 = the ended bits of the curves (s1).
constexpr kit::frame_layout RESIDENT_A_LEAP_STEP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(resident_a_leap_step) {
  KIT_ENTER(resident_a_leap_step);
  KIT_FRAME_OPEN(RESIDENT_A_LEAP_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_A_LEAP_VERTICAL) != 0) {
    KIT_CALL_NOADDR(1, resident_a_leap_curve_y);
    reg(R_S1) = reg(R_S1) | reg(R_V0);
  }
  if (psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_A_LEAP_FORWARD) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, resident_a_leap_curve_z);
    reg(R_S1) = reg(R_S1) | reg(R_V0);
  }
  psp_store_u16(reg(R_S0) + RESIDENT_ACTOR_A_LEAP_FRAME,
                kit::add(psp_load_u16(reg(R_S0) + RESIDENT_ACTOR_A_LEAP_FRAME),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))));
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 2) {
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(reg(R_S0) + RESIDENT_ACTOR_A_MOVE_ROLL, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), RESIDENT_ACTOR_A_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1) & 0xFF;
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
