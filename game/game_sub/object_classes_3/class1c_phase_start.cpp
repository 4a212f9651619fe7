// Class 0x1c's phase starts of kind 12 and of kinds 15, 17, 44 and 45: a particle's launch
// values for its new phase (scale, scale mode, angles and their steps, position, speeds). An
// angle step covers D degrees over the phase's duration from the kind's table; the random
// draws come in the order written. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 BY_PHASE_CASE_COUNT = 9;

u32 field(u32 offset) { return reg(R_S1) + offset; }
u32 phase() { return psp_load_u8(field(CLASS1C_PARTICLE_PHASE)); }
f32 size() { return psp_load_float(reg(R_S0) + MANAGED_OBJECT_SIZE); }
f32 scale_all() { return psp_load_float(field(CLASS1C_PARTICLE_SCALE_ALL)); }
f32 duration(u32 table) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(table + 2 * phase())))); }
// D degrees over the phase's duration, per frame, in angle units.
u32 step(f32 degrees, u32 table) { return kit::trunc_w(degrees / duration(table) * 65536.0f / 360.0f + 0.5f); }
// A tilt of BASE plus up to RANGE angle units from the unit draw in f0.
u32 tilt(f32 range, u32 base) { return kit::add(kit::trunc_w(guest_regs.f[0] * range) & 0xFFFF, base); }
void negate_roll_step_on_odd() {
  if ((reg(R_V0) & 1) != 0) psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), kit::neg(psp_load_u16(field(CLASS1C_PARTICLE_ROLL_STEP))));
}
// A halfword step from three draws: -256 to 255.
void small_step(u32 offset) { psp_store_u16(field(offset), kit::sub(reg(R_V0) & 0x1FF, 256)); }

}  // namespace

// 0x09ca53c0 class1c_particle_start_kind12: a0 object, a1 particle. 32-byte frame: f20 (the
// phase's D) +12, s0 (object) +20, s1 (particle) +24, ra +28.
constexpr kit::frame_layout FRAME_OF_CLASS1C_PARTICLE_START_KIND12{32, {
    {kit::float_reg(20), 12}, {R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(class1c_particle_start_kind12, resume(0x09ca5404), inner(0x09ca5418), resume(0x09ca544c),
            inner(0x09ca545c), inner(0x09ca5474), inner(0x09ca5488), inner(0x09ca54bc), inner(0x09ca54cc),
            inner(0x09ca54fc), inner(0x09ca5500), resume(0x09ca555c), inner(0x09ca556c), resume(0x09ca55d4),
            inner(0x09ca55f4));
KIT_BODY(class1c_particle_start_kind12) {
  KIT_BEGIN(class1c_particle_start_kind12);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_PARTICLE_START_KIND12);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (phase() == 1) goto phase1;
  if (phase() != 0) goto phase2;
  psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size());
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  KIT_CALL_WITH(0x09ca53fc, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH), tilt(9102.0f, 12743));  // 70 to about 121 degrees
  guest_regs.f[20] = 60.0f;
  goto roll;
  KIT_LABEL(0x09ca5418);  // phase 1
  phase1:
  psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size());
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  KIT_CALL_WITH(0x09ca5444, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH), tilt(5461.0f, 14564));  // 80 to about 111 degrees
  KIT_LABEL(0x09ca545c);
  class1c_particle_at_object(reg(R_S1), reg(R_S0));
  KIT_LABEL(0x09ca5474);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), psp_load_u16(reg(R_S0) + MANAGED_CLASS1C_ELEVATION));
  guest_regs.f[20] = 600.0f;
  goto roll;
  KIT_LABEL(0x09ca5488);  // phase 2 and any other
  phase2:
  psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size() * 0.75f);
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 1);
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH), 0);
  guest_regs.f[20] = 30.0f;
  KIT_LABEL(0x09ca54bc);
  class1c_particle_at_object(reg(R_S1), reg(R_S0));
  KIT_LABEL(0x09ca54cc);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), kit::add(psp_load_u16(reg(R_S0) + MANAGED_CLASS1C_ELEVATION),
                                                      kit::mul(psp_load_u8(field(CLASS1C_PARTICLE_VARIANT)), 0x4000)));
  psp_store_float(field(CLASS1C_PARTICLE_SPEED), scale_all() * 120.0f);
  KIT_LABEL(0x09ca54fc);  // the roll and its step
  roll:
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_LABEL(0x09ca5500);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL(0x09ca5554, eboot::random16);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
  KIT_LABEL(0x09ca556c);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), step(guest_regs.f[20], KIND12_DURATIONS));
  KIT_CALL_WITH(0x09ca55cc, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  negate_roll_step_on_odd();
  KIT_LABEL(0x09ca55f4);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca58c8 class1c_particle_start_by_phase: a0 object, a1 particle; the phase's case from
// the jump table, phases of 9 and more the last case with scale mode 0. 16-byte frame: s0
// (object) +4, s1 (particle) +8, ra +12.
KIT_ENTRIES(class1c_particle_start_by_phase, inner(0x09ca5934), inner(0x09ca5948), resume(0x09ca595c),
            inner(0x09ca59c0), resume(0x09ca59dc), inner(0x09ca59ec), resume(0x09ca5a00), inner(0x09ca5a1c),
            resume(0x09ca5a30), resume(0x09ca5a44), resume(0x09ca5a58), resume(0x09ca5a6c), resume(0x09ca5a8c),
            resume(0x09ca5aac), resume(0x09ca5ac8), resume(0x09ca5b1c), inner(0x09ca5b44), resume(0x09ca5b58),
            resume(0x09ca5bc8), inner(0x09ca5be8), inner(0x09ca5c10), inner(0x09ca5c14), resume(0x09ca5c20),
            resume(0x09ca5c54), inner(0x09ca5c64), resume(0x09ca5c80), inner(0x09ca5cf0), inner(0x09ca5d0c),
            inner(0x09ca5d10));
constexpr kit::frame_layout FRAME_OF_CLASS1C_PARTICLE_START_BY_PHASE{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(class1c_particle_start_by_phase) {
  KIT_BEGIN(class1c_particle_start_by_phase);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_PARTICLE_START_BY_PHASE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  for (u32 k = 0; k < 12; k += 2) psp_store_u16(field(CLASS1C_PARTICLE_PITCH + k), 0);
  class1c_particle_at_object(reg(R_S1), reg(R_S0));
  if (phase() >= BY_PHASE_CASE_COUNT) {
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
    goto case_tilt;
  }
  KIT_JUMP(psp_load_u32(BY_PHASE_CASES + 4 * phase()));

  KIT_LABEL(0x09ca5934);  // a quarter-turn roll
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 1);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL), 0x4000);
  goto by_phase_exit;

  KIT_LABEL(0x09ca5948);  // a random yaw turning 48 degrees over the phase
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  KIT_CALL_WITH(0x09ca5954, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), reg(R_V0));
  psp_store_u16(field(CLASS1C_PARTICLE_YAW_STEP), step(48.0f, BY_PHASE_DURATIONS));
  goto by_phase_exit;

  KIT_LABEL(0x09ca59c0);  // a quarter-turn roll and a random variant
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 1);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL), 0x4000);
  KIT_CALL_WITH(0x09ca59d4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u8(field(CLASS1C_PARTICLE_VARIANT), reg(R_V0) & 3);
  goto by_phase_exit;

  KIT_LABEL(0x09ca59ec);  // a random yaw and a speed of five scales
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  KIT_CALL_WITH(0x09ca59f8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), reg(R_V0));
  psp_store_float(field(CLASS1C_PARTICLE_SPEED), scale_all() * 5.0f);
  goto by_phase_exit;

  KIT_LABEL(0x09ca5a1c);  // random angles and steps, two speeds
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  KIT_CALL_WITH(0x09ca5a28, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH), reg(R_V0));
  KIT_CALL_WITH(0x09ca5a3c, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), reg(R_V0));
  KIT_CALL_WITH(0x09ca5a50, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
  KIT_CALL_WITH(0x09ca5a64, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  small_step(CLASS1C_PARTICLE_PITCH_STEP);
  KIT_CALL_WITH(0x09ca5a84, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  small_step(CLASS1C_PARTICLE_YAW_STEP);
  KIT_CALL_WITH(0x09ca5aa4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  small_step(CLASS1C_PARTICLE_ROLL_STEP);
  KIT_CALL_WITH(0x09ca5ac0, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
  psp_store_float(field(CLASS1C_PARTICLE_SPEED),
                  (guest_regs.f[0] * 200.0f + 400.0f) / duration(BY_PHASE_DURATIONS) * scale_all());
  KIT_CALL_WITH(0x09ca5b14, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
  psp_store_float(field(CLASS1C_PARTICLE_SPEED_2), scale_all() * (guest_regs.f[0] * 25.0f + 70.0f));
  goto by_phase_exit;

  KIT_LABEL(0x09ca5b44);  // a random roll turning 50 degrees, a heading from the base yaw
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 1);
  KIT_CALL_WITH(0x09ca5b50, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), step(50.0f, BY_PHASE_DURATIONS));
  KIT_CALL_WITH(0x09ca5bc0, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  negate_roll_step_on_odd();
  KIT_LABEL(0x09ca5be8);
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), kit::add(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58)),
                                                      kit::mul(psp_load_u8(field(CLASS1C_PARTICLE_VARIANT)), 0x4000)));
  psp_store_float(field(CLASS1C_PARTICLE_SPEED), scale_all() * 30.0f);
  goto by_phase_exit;

  KIT_LABEL(0x09ca5c10);
  psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  KIT_LABEL(0x09ca5c14);  // a raised tilt and a random roll turning 600 degrees
  case_tilt:
  KIT_CALL_WITH(0x09ca5c18, eboot::random_unit_float, psp_load_u32(GAME_STATE_PTR));
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH), tilt(5461.0f, 14564));
  KIT_CALL_WITH(0x09ca5c4c, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
  KIT_LABEL(0x09ca5c64);
  psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), step(600.0f, BY_PHASE_DURATIONS));
  KIT_CALL_WITH(0x09ca5c78, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  negate_roll_step_on_odd();
  KIT_LABEL(0x09ca5cf0);
  goto by_phase_exit;

  KIT_LABEL(0x09ca5d0c);  // the exit: ra, then s0 and s1
  by_phase_exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ca5d10);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
