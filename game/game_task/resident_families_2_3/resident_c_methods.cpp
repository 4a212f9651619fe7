// ResidentActorC's small methods: destructor, periodic effect, state test, kind set-up and effect
// attachment, the display of its model entries by part state, the pose of joints 6 and 10, the
// transition ratio, and the one-motion actions that return to set 0. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/resident_families_2_3/resident_forms.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_material.h"
#include "game_records/game_task/resident_actor_c.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 STAGE_REARM = 1800;

// The part counters of the damage gauges the class reads: the stage of part 0 and the counts of
// parts 1 and 2 (the gauges' break bytes).

constexpr u32 KIND87_CASE_COUNT = 8;

constexpr u32 JOINT_SIZE = 592;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855
constexpr u32 VCST_2_OVER_PI = 5;

constexpr u32 LAYER0_PLAYING = 1;

bool kind_in(u32 actor, u32 a, u32 b) {
  const u32 k = psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
  return k == a || k == b;
}
bool group_p(u32 actor) { return kind_in(actor, 67, 87); }
bool group_q(u32 actor) { return kind_in(actor, 48, 86); }
bool raised(u32 actor) { return (psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & RESIDENT_ACTOR_C_RAISED) != 0; }
void hide(u32 entry) { psp_store_u8(entry + MODEL_MATERIAL_ALPHA, 0); }

// Cosine and sine of r radians through the VFPU: r in quarter turns, then vrot's [cos, sin].
void cos_sin(f32 r, f32& c, f32& s) {
  psp_vfpu_vcst(0x02, VCST_2_OVER_PI, 1);
  psp_vfpu_write_reg(0x00, std::bit_cast<u32>(r * std::bit_cast<f32>(psp_vfpu_read_reg(0x02))));
  psp_vfpu_vrot(0x01, 0x00, 2, 0 | (1 << 2));
  c = std::bit_cast<f32>(psp_vfpu_read_reg(0x01));
  s = std::bit_cast<f32>(psp_vfpu_read_reg(0x21));
}

}  // namespace

// 0x09b1d1c8 resident_c_destroy
RESIDENT_DESTROY(resident_c_destroy, RESIDENT_C_VTABLE)

// 0x09b1d228 resident_c_periodic_effect: a0 = actor; a class-0x06 effect in front of the actor on
// every 60th count, sized by kind. 0x09b1d300 is an empty method. A kind outside the six the class
// knows gets the larger kinds' effect type and a zero offset and size.
constexpr kit::frame_layout RESIDENT_C_PERIODIC_EFFECT_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(resident_c_periodic_effect, inner(0x09b1d300));
KIT_BODY(resident_c_periodic_effect) {
  KIT_BEGIN(resident_c_periodic_effect);
  if (resident::frame_counter() % 60 != 0) KIT_RETURN();
  KIT_FRAME_OPEN(RESIDENT_C_PERIODIC_EFFECT_FRAME);
  {
    f32 y = 0.0f, z = 0.0f, size = 0.0f;
    if (kind_in(reg(R_A0), 73, 66)) {
      y = 40.0f;
      z = 90.0f;
      size = 1.0f;
    } else if (kind_in(reg(R_A0), 87, 67) || kind_in(reg(R_A0), 86, 48)) {
      y = 50.0f;
      z = 100.0f;
      size = 2.0f;
    }
    reg(R_A3) = kit::add(reg(R_SP), 16);
    psp_store_float(reg(R_A3), 0.0f);
    psp_store_float(reg(R_A3) + 4, y);
    psp_store_float(reg(R_A3) + 8, z);
    guest_regs.f[12] = size;
  }
  reg(R_A1) = 3;
  reg(R_A2) = 31;
  KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  KIT_FRAME_RETURN();

  KIT_LABEL(0x09b1d300);
  KIT_RETURN();
  KIT_END();
}

// 0x09b1d308 resident_c_state_test: a0 = actor; v0 = 1 for a kind-48 or kind-86 actor on the
// ground, not marked, whose part state is below 2. 0x09b1d370 is an empty method.
KIT_ENTRIES(resident_c_state_test, inner(0x09b1d370));
KIT_BODY(resident_c_state_test) {
  KIT_BEGIN(resident_c_state_test);
  reg(R_V0) = group_q(reg(R_A0)) && psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) != 2 &&
                      psp_load_u8(reg(R_A0) + GAME_ACTOR_BYTE_1555) == 0 &&
                      kit::as_signed(kit::sext8(psp_load_u8(reg(R_A0) + GAME_ACTOR_PART_STATE))) < 2
                  ? 1
                  : 0;
  KIT_RETURN();

  KIT_LABEL(0x09b1d370);
  KIT_RETURN();
  KIT_END();
}

// 0x09b1db58 resident_c_kind_setup: a0 = actor (s0); the actor core's kind set-up, then for kinds
// 67 and 87 whose part-0 stage has reached 2 fewer than two times, the countdown re-armed.
constexpr kit::frame_layout RESIDENT_C_KIND_SETUP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_c_kind_setup) {
  KIT_ENTER(resident_c_kind_setup);
  KIT_FRAME_OPEN(RESIDENT_C_KIND_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, actor_kind_setup_virtual_calls);
  if (group_p(reg(R_S0)) && psp_load_u8(part0_stage(reg(R_S0))) >= 2 &&
      psp_load_u8(reg(R_S0) + RESIDENT_ACTOR_C_STAGE_REACHED) < 2) {
    psp_store_u16(reg(R_S0) + GAME_ACTOR_AREA_COUNTDOWN_B, STAGE_REARM);
  }
  KIT_FRAME_RETURN();
}

// 0x09b1dbd0 resident_c_attach_effects: a0 = actor (s0), a2 handed on.
constexpr kit::frame_layout RESIDENT_C_ATTACH_EFFECTS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_c_attach_effects) {
  KIT_ENTER(resident_c_attach_effects);
  KIT_FRAME_OPEN(RESIDENT_C_ATTACH_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_sub::spawn_class01_on_entity);
  if (group_q(reg(R_S0)) || group_p(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_sub::spawn_class1f_on_entity);
  }
  KIT_FRAME_RETURN();
}

// 0x09b1d378 resident_c_part_visibility: a0 = actor, a1 = model record; the kind group's rules.
KIT_BODY(resident_c_part_visibility) {
  KIT_ENTER(resident_c_part_visibility);
  if (group_p(reg(R_A0))) KIT_TAIL(resident_c_parts_kind87);
  if (group_q(reg(R_A0))) KIT_TAIL(resident_c_parts_kind86);
  KIT_RETURN();
}

// The record look-ups of the part displays: s0 = actor, s1 = the record; leaves the count in a1
// and the list's address in a2.
#define RESC_RECORD_LOOKUP()                                   \
  do {                                                         \
    reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA); \
    reg(R_A1) = reg(R_S1);                                     \
    KIT_CALL_NOADDR(1, eboot::model_record_byte16);            \
    psp_store_u32(reg(R_SP), reg(R_V0));                       \
    reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA); \
    reg(R_A1) = reg(R_S1);                                     \
    reg(R_A2) = 0;                                             \
    KIT_CALL_NOADDR(2, eboot::model_record_entry_address);     \
    reg(R_A2) = reg(R_V0);                                     \
    reg(R_A1) = psp_load_u32(reg(R_SP));                       \
  } while (0)

// 0x09b1d3e0 resident_c_parts_kind86: a0 = actor (s0), a1 = record (s1). The loop keeps the count
// in a1, the list byte in a2, the position in a3 and the entry in t0 (16-byte frame, the count at
// +0 across the look-ups).
constexpr kit::frame_layout RESIDENT_C_PARTS_KIND86_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_c_parts_kind86, inner(0x09b1d43c), inner(0x09b1d55c));
KIT_BODY(resident_c_parts_kind86) {
  KIT_BEGIN(resident_c_parts_kind86);
  KIT_FRAME_OPEN(RESIDENT_C_PARTS_KIND86_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  RESC_RECORD_LOOKUP();
  if (kit::as_signed(reg(R_A1)) < 1) goto done;
  reg(R_A3) = 0;

loop:
  KIT_LABEL(0x09b1d43c);  // resident_c_parts_kind86_loop
  reg(R_T0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_A2)));
  psp_store_u8(reg(R_T0) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
  {
    const u32 i = reg(R_A3);
    if (reg(R_S1) == 5) {
      const s32 state = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_PART_STATE)));
      if ((i == 1 && state > 0) || (i == 2 && state <= 0) || (i == 3 && state >= 2) || (i == 4 && state < 2)) {
        hide(reg(R_T0));
      }
    } else if (reg(R_S1) == 0) {
      const u32 a = psp_load_u8(part2_count(reg(R_S0))), b = psp_load_u8(part1_count(reg(R_S0)));
      if ((i == 1 && a >= 2) || (i == 2 && b >= 2) || (i == 3 && a < 2) || (i == 4 && b < 2)) hide(reg(R_T0));
    }
  }
  reg(R_A3) = kit::add(reg(R_A3), 1);
  reg(R_A2) = kit::add(reg(R_A2), 1);
  if (kit::as_signed(reg(R_A3)) < kit::as_signed(reg(R_A1))) goto loop;

done:
  KIT_LABEL(0x09b1d55c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b1d578 resident_c_parts_kind87: a0 = actor (s0), a1 = record (s1). The loop keeps the count
// in a1, the list byte in a2, the position in a3, the entry in t0 and the value the shared tests
// compare in v1 (the copied display value on entry to a case).
constexpr kit::frame_layout RESIDENT_C_PARTS_KIND87_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(resident_c_parts_kind87, inner(0x09b1d5d0), inner(0x09b1d618), inner(0x09b1d640), inner(0x09b1d660),
            inner(0x09b1d664), inner(0x09b1d674), inner(0x09b1d678), inner(0x09b1d688), inner(0x09b1d69c),
            inner(0x09b1d6b0), inner(0x09b1d6d4), inner(0x09b1d6d8), inner(0x09b1d6e4));
KIT_BODY(resident_c_parts_kind87) {
  KIT_BEGIN(resident_c_parts_kind87);
  KIT_FRAME_OPEN(RESIDENT_C_PARTS_KIND87_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  RESC_RECORD_LOOKUP();
  if (kit::as_signed(reg(R_A1)) < 1) goto done;
  reg(R_A3) = 0;

loop:
  KIT_LABEL(0x09b1d5d0);  // resident_c_parts_kind87_loop
  reg(R_T0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_A2)));
  reg(R_V1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL);
  psp_store_u8(reg(R_T0) + MODEL_MATERIAL_ALPHA, reg(R_V1));
  if (reg(R_S1) == 3) goto record3;
  if (reg(R_S1) != 0 || reg(R_A3) >= KIND87_CASE_COUNT) goto next;
  KIT_JUMP(psp_load_u32(KIND87_CASES + 4 * reg(R_A3)));

  KIT_LABEL(0x09b1d618);  // hidden in the raised mode; then part 2 at position 1, part 1 elsewhere
  if (raised(reg(R_S0))) hide(reg(R_T0));
  if (reg(R_A3) == 1) {
    reg(R_V1) = psp_load_u8(part2_count(reg(R_S0)));
    goto above_a;
  }
  reg(R_V1) = psp_load_u8(part1_count(reg(R_S0)));
  goto above_b;

  KIT_LABEL(0x09b1d640);  // hidden outside the raised mode; then part 2 at position 0, part 1 elsewhere
  if (!raised(reg(R_S0))) hide(reg(R_T0));
  if (reg(R_A3) == 0) {
    reg(R_V1) = psp_load_u8(part2_count(reg(R_S0)));
    goto above_a;
  }
  reg(R_V1) = psp_load_u8(part1_count(reg(R_S0)));
  goto above_b;

  KIT_LABEL(0x09b1d660);
  reg(R_V1) = psp_load_u8(part2_count(reg(R_S0)));

above_a:
  KIT_LABEL(0x09b1d664);  // hidden when the value in v1 is above 0
  if (kit::as_signed(reg(R_V1)) > 0) hide(reg(R_T0));
  goto next;

  KIT_LABEL(0x09b1d674);
  reg(R_V1) = psp_load_u8(part1_count(reg(R_S0)));

above_b:
  KIT_LABEL(0x09b1d678);
  if (kit::as_signed(reg(R_V1)) > 0) hide(reg(R_T0));
  goto next;

  KIT_LABEL(0x09b1d688);
  if (psp_load_u8(part2_count(reg(R_S0))) == 0) hide(reg(R_T0));
  goto next;

  KIT_LABEL(0x09b1d69c);
  if (psp_load_u8(part1_count(reg(R_S0))) == 0) hide(reg(R_T0));
  goto next;

record3:
  KIT_LABEL(0x09b1d6b0);  // resident_c_parts_kind87_record3: only the variant's entry, before stage 2
  if (kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SIZE_VARIANT)) == reg(R_A3) &&
      psp_load_u8(part0_stage(reg(R_S0))) < 2) {
    goto next;
  }

  KIT_LABEL(0x09b1d6d4);  // the entry hidden
  hide(reg(R_T0));

next:
  KIT_LABEL(0x09b1d6d8);
  reg(R_A3) = kit::add(reg(R_A3), 1);
  reg(R_A2) = kit::add(reg(R_A2), 1);
  if (kit::as_signed(reg(R_A3)) < kit::as_signed(reg(R_A1))) goto loop;

done:
  KIT_LABEL(0x09b1d6e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b1dfb0 resident_c_transition_ratio: a0 = actor; f0 = the transition countdown over 5 in
// the raised mode, times 0.125 outside it; v0 = the divisor's (or factor's) bits, v1 the count.
KIT_BODY(resident_c_transition_ratio) {
  KIT_ENTER(resident_c_transition_ratio);
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_A0) + RESIDENT_ACTOR_C_TRANSITION));
  {
    const f32 count = static_cast<f32>(kit::as_signed(reg(R_V1)));
    if (raised(reg(R_A0))) {
      reg(R_V0) = std::bit_cast<u32>(5.0f);
      guest_regs.f[0] = kit::div_s(count, 5.0f);
    } else {
      reg(R_V0) = std::bit_cast<u32>(0.125f);
      guest_regs.f[0] = count * 0.125f;
    }
  }
  KIT_RETURN();
}

// 0x09b1d700 resident_c_joint_pose: a0 = actor (s0). Kinds 67 and 87 fold joints 6 and 10 by the
// transition ratio: scale and a turn about X of up to 170 degrees. The scale and angle wait in the
// frame (+16: x, y, z, angle) across the calls.
constexpr kit::frame_layout RESIDENT_C_JOINT_POSE_FRAME{48, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(resident_c_joint_pose) {
  KIT_ENTER(resident_c_joint_pose);
  if (!group_p(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(RESIDENT_C_JOINT_POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, resident_c_transition_ratio);
  {
    const f32 t = guest_regs.f[0];
    const u32 slots = kit::add(reg(R_SP), 16);
    if (raised(reg(R_S0))) {
      psp_store_float(slots, 1.0f - 0.1f * t);
      psp_store_float(slots + 4, 1.0f - 0.15f * t);
      psp_store_float(slots + 8, 1.0f - 0.25f * t);
      psp_store_float(slots + 12, t * 170.0f / 360.0f * TWO_PI);
    } else {
      psp_store_float(slots, 0.9f + 0.1f * t);
      psp_store_float(slots + 4, 0.85f + 0.15f * t);
      psp_store_float(slots + 8, 0.75f + 0.25f * t);
      psp_store_float(slots + 12, (170.0f - t * 170.0f) / 360.0f * TWO_PI);
    }
  }
  for (u32 n = 0; n < 2; ++n) {
    reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), JOINT_SIZE * (n == 0 ? 6 : 10));
    guest_regs.f[12] = psp_load_float(reg(R_SP) + 16);
    guest_regs.f[13] = psp_load_float(reg(R_SP) + 20);
    guest_regs.f[14] = psp_load_float(reg(R_SP) + 24);
    KIT_CALL_NOADDR(2, eboot::model_joint_set_scale);
  }
  for (u32 n = 0; n < 2; ++n) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = n == 0 ? 6 : 10;
    KIT_CALL_NOADDR(3, eboot::model_joint_at);
    {
      f32 c, s;
      cos_sin(psp_load_float(reg(R_SP) + 28), c, s);
      const f32 axes[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}};
      for (u32 row = 0; row < 3; ++row) {
        for (u32 col = 0; col < 3; ++col) {
          psp_store_float(reg(R_V0) + MODEL_JOINT_SLOT0 + 16 * row + 4 * col, axes[row][col]);
        }
      }
    }
  }
  KIT_FRAME_RETURN();
}

// A one-motion action of ResidentActorC: MOTION to its end, then ENDING (statements, a0 = the
// actor). Only ra is kept in the 16-byte frame.
constexpr kit::frame_layout RESC_ONE_MOTION_FRAME{16, {{R_RA, 12}}};
#define RESC_ONE_MOTION(F, MOTION, ENDING)                                              \
  KIT_BODY(F) {                                                                        \
    KIT_ENTER(F);                                                                      \
    KIT_FRAME_OPEN(RESC_ONE_MOTION_FRAME);                                             \
    if (psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES) == 0) {                        \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 1);                             \
      reg(R_A1) = (MOTION);                                                            \
      reg(R_A2) = 0;                                                                   \
      reg(R_A3) = 0;                                                                   \
      KIT_CALL_NOADDR(1, actor_set_motion);                                            \
    } else if (psp_load_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES) == 1 &&                 \
               (psp_load_u16(reg(R_A0) + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) == 0) { \
      psp_store_u8(reg(R_A0) + GAME_ACTOR_STATE_BYTES, 2);                             \
      ENDING;                                                                          \
    }                                                                                  \
    KIT_FRAME_RETURN();                                                                \
  }

// 0x09b1f2a8 resident_c_motion_1_then_idle
RESC_ONE_MOTION(resident_c_motion_1_then_idle, 1, KIT_CALL_NOADDR(2, psp_func_09B27728))
// 0x09b1f310 resident_c_motion_51_then_idle
RESC_ONE_MOTION(resident_c_motion_51_then_idle, 51, KIT_CALL_NOADDR(2, psp_func_09B27728))
// 0x09b1f4a0 resident_c_motion_52_then_action_0_2
RESC_ONE_MOTION(resident_c_motion_52_then_action_0_2, 52, KIT_CALL_NOADDR(2, entity_enter_action_0_2))

// 0x09b1f380 resident_c_recover_then_idle: a0 = actor (s0), a1 = grant flag (s1). Motion 55, then
// with the grant 5 % of the maximum hit points and a full gauge, the emission of kinds 48 and 86,
// and action (0, 1). A kind-73 actor enters (0, 1) first on every call.
constexpr kit::frame_layout RESIDENT_C_RECOVER_THEN_IDLE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(resident_c_recover_then_idle) {
  KIT_ENTER(resident_c_recover_then_idle);
  KIT_FRAME_OPEN(RESIDENT_C_RECOVER_THEN_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == 73) KIT_CALL_NOADDR(1, psp_func_09B27728);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(2, actor_set_byte_975);
  {
    const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 55;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(3, actor_set_motion);
      goto done;
    }
    if (step != 1 || (psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & LAYER0_PLAYING) != 0) goto done;
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);
  if (reg(R_S1) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::trunc_w(
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) * 0.05f);
    KIT_CALL_NOADDR(4, actor_add_hp_clamped);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A_LIMIT);
    KIT_CALL_NOADDR(5, actor_add_clamped_1172);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, actor_clear_bytes_1324_1352);
  }
  if (group_q(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(7, actor_emit_object_and_sound);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, psp_func_09B27728);
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
