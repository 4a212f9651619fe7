// Class 0x1c's particle phases of kinds 19 and 29: their phase-end steps through the kinds'
// sequence tables (indexed by the launch step MANAGED_OBJECT_BYTE_43) and their phase starts,
// the kind-29 launch of particles 2 to 7, the test that particles 2 onward have ended, and the
// random scatter the particle update shares. Random draws all come from the effects' stream,
// in the order written. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

// Kind 19: next phase (u8, 255 ends) and its start on the level clock (u16), by step.
// Kind 29: the divisor of spin and speed by phase (i16), next phase and start on MANAGED_OBJECT_BYTE_42.
constexpr u32 KIND29_LAUNCH_SOUND = 24;
constexpr u32 KIND19_ROLL_STEP = 91;

u32 field(u32 offset) { return reg(R_S1) + offset; }
f32 size() { return psp_load_float(reg(R_S0) + MANAGED_OBJECT_SIZE); }
// A spin of RATE degrees a frame over the phase's divisor (s2).
u32 spin_step(f32 rate) {
  return kit::trunc_w(rate / static_cast<f32>(kit::as_signed(reg(R_S2))) * 65536.0f / 360.0f + 0.5f);
}
// A pitch of 70 to 121 degrees from a unit draw in f0.
u32 raised_pitch() { return kit::trunc_w((guest_regs.f[0] * 50.0f + 70.0f) * 65536.0f / 360.0f + 0.5f); }
// One axis of the scatter: the draw in f0 times the amount in the frame.
void scatter_axis(u32 offset) {
  psp_store_float(field(offset), psp_load_float(field(offset)) + guest_regs.f[0] * psp_load_float(reg(R_SP) + 8));
}
void negate_roll_step_on_even() {
  if ((reg(R_V0) & 1) == 0) psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), kit::neg(psp_load_u16(field(CLASS1C_PARTICLE_ROLL_STEP))));
}

}  // namespace

// The standard frame of these routines (32 bytes): s0 (object) +0, s1 (particle) +4, s2 +8,
// ra +12, float scratch +16..+27.
constexpr kit::frame_layout CLASS1C_PHASE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x09ca5da0 class1c_particle_next_phase_kind19: a0 object, a1 particle. s2 the step.
KIT_ENTRIES(class1c_particle_next_phase_kind19);
KIT_BODY(class1c_particle_next_phase_kind19) {
  KIT_BEGIN(class1c_particle_next_phase_kind19);
  KIT_FRAME_OPEN(CLASS1C_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43);
  if (psp_load_u8(KIND19_PHASES + reg(R_S2)) == MANAGED_CLASS1C_PHASE_ENDED) {
    psp_store_u8(field(CLASS1C_PARTICLE_PHASE), MANAGED_CLASS1C_PHASE_ENDED);
  } else {
    psp_store_u8(field(CLASS1C_PARTICLE_PHASE), psp_load_u8(KIND19_PHASES + reg(R_S2)));
    psp_store_u16(field(CLASS1C_PARTICLE_TIMER), kit::sub(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_56),
                                                          psp_load_u16(KIND19_STARTS + 2 * reg(R_S2))));
    if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 2) {
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(field(CLASS1C_PARTICLE_YAW),
                    kit::add(kit::add(kit::add(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58)), 0x8000),
                                      (reg(R_S2) & 1) != 0 ? 0 : kit::neg(8192)),
                             reg(R_V0) & 0x1FFF));
    } else if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 1) {
      KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(field(CLASS1C_PARTICLE_YAW),
                    kit::sub(kit::add(kit::add(kit::add(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58)), 0x8000),
                                               kit::mul(kit::sub(reg(R_S2) % 3, 1), 6372)),
                                      reg(R_V0) & 0x1FFF),
                             4096));
    } else {
      psp_store_u16(field(CLASS1C_PARTICLE_YAW), psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58));
    }
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43, kit::add(reg(R_S2), 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca5ee8 class1c_particle_start_kind19: a0 object, a1 particle. The kept y at +16.
KIT_ENTRIES(class1c_particle_start_kind19);
KIT_BODY(class1c_particle_start_kind19) {
  KIT_BEGIN(class1c_particle_start_kind19);
  KIT_FRAME_OPEN(CLASS1C_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_SP) + 16, psp_load_u32(field(CLASS1C_PARTICLE_POSITION + 4)));
  class1c_particle_at_object(reg(R_S1), reg(R_S0));
  if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 0) {
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
    psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size());
    psp_store_u32(field(CLASS1C_PARTICLE_POSITION + 4), psp_load_u32(reg(R_SP) + 16));
  } else if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 1 || psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 2) {
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), KIND19_ROLL_STEP);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u8(field(CLASS1C_PARTICLE_VARIANT), reg(R_V0) & 1);
    if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 1) {
      psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size());
      psp_store_float(field(CLASS1C_PARTICLE_SPEED), size() * 20.0f);
    } else {
      psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size() * 0.5f);
      psp_store_float(field(CLASS1C_PARTICLE_SPEED), psp_load_float(field(CLASS1C_PARTICLE_SCALE_ALL)) * 15.0f);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca6690 class1c_particle_next_phase_kind29: a0 object, a1 particle. A leaf: the step in v1.
KIT_ENTRIES(class1c_particle_next_phase_kind29);
KIT_BODY(class1c_particle_next_phase_kind29) {
  KIT_ENTER(class1c_particle_next_phase_kind29);
  if (psp_load_u8(reg(R_A1) + CLASS1C_PARTICLE_PHASE) == 0) {
    psp_store_u16(reg(R_A1) + CLASS1C_PARTICLE_TIMER, 1);  // phase 0 restarts at once
  } else {
    reg(R_V1) = psp_load_u8(reg(R_A0) + MANAGED_OBJECT_BYTE_43);
    if (psp_load_u8(KIND29_PHASES + reg(R_V1)) == MANAGED_CLASS1C_PHASE_ENDED) {
      psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_PHASE, MANAGED_CLASS1C_PHASE_ENDED);
    } else {
      psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_PHASE, psp_load_u8(KIND29_PHASES + reg(R_V1)));
      psp_store_u16(reg(R_A1) + CLASS1C_PARTICLE_TIMER,
                    kit::sub(psp_load_u8(reg(R_A0) + MANAGED_OBJECT_BYTE_42), psp_load_u16(KIND29_STARTS + 2 * reg(R_V1))));
      psp_store_u8(reg(R_A0) + MANAGED_OBJECT_BYTE_43, kit::add(reg(R_V1), 1));
    }
  }
  KIT_RETURN();
}

// 0x09ca60a8 class1c_particle_start_kind29: a0 object, a1 particle. s2 the phase's divisor;
// the offset's x, y, z at +16, +20, +24.
KIT_ENTRIES(class1c_particle_start_kind29);
KIT_BODY(class1c_particle_start_kind29) {
  KIT_BEGIN(class1c_particle_start_kind29);
  KIT_FRAME_OPEN(CLASS1C_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(psp_load_u16(STEPPED_PHASE_DIVISORS + 2 * psp_load_u8(field(CLASS1C_PARTICLE_PHASE))));
  for (u32 k = 0; k < 12; k += 2) psp_store_u16(field(CLASS1C_PARTICLE_PITCH + k), 0);
  psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), size());
  if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_PITCH), reg(R_V0));
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_YAW), reg(R_V0));
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), spin_step(16.0f));
    KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    negate_roll_step_on_even();
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
  } else if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(5, eboot::random_unit_float);
    psp_store_u16(field(CLASS1C_PARTICLE_PITCH), raised_pitch());
    psp_store_u16(field(CLASS1C_PARTICLE_YAW), psp_load_u16(reg(R_S0) + MANAGED_CLASS1C_ELEVATION));
    KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), spin_step(60.0f));
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    negate_roll_step_on_even();
  } else if (psp_load_u8(field(CLASS1C_PARTICLE_PHASE)) == 2) {
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 1);
    KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
    psp_store_u16(field(CLASS1C_PARTICLE_ROLL_STEP), spin_step(10.0f));
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    negate_roll_step_on_even();
    class1c_particle_at_object(reg(R_S1), reg(R_S0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(10, eboot::random_signed_float);
    psp_store_float(reg(R_SP) + 16, guest_regs.f[0] * 300.0f * psp_load_float(field(CLASS1C_PARTICLE_SCALE_ALL)));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(11, eboot::random_signed_float);
    psp_store_float(reg(R_SP) + 20, guest_regs.f[0] * 150.0f * psp_load_float(field(CLASS1C_PARTICLE_SCALE_ALL)));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(12, eboot::random_signed_float);
    psp_store_float(reg(R_SP) + 24, guest_regs.f[0] * 400.0f * psp_load_float(field(CLASS1C_PARTICLE_SCALE_ALL)));
    {
      const f32 a = static_cast<f32>(psp_load_u16(reg(R_S0) + MANAGED_CLASS1C_ELEVATION)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
      const f32 c = eboot::model_math::cos(a), s = eboot::model_math::sin(a);
      const f32 dx = psp_load_float(reg(R_SP) + 16), dy = psp_load_float(reg(R_SP) + 20), dz = psp_load_float(reg(R_SP) + 24);
      psp_store_float(field(CLASS1C_PARTICLE_POSITION), psp_load_float(field(CLASS1C_PARTICLE_POSITION)) + (c * dx + s * dz));
      psp_store_float(field(CLASS1C_PARTICLE_POSITION + 4), psp_load_float(field(CLASS1C_PARTICLE_POSITION + 4)) + dy);
      psp_store_float(field(CLASS1C_PARTICLE_POSITION + 8), psp_load_float(field(CLASS1C_PARTICLE_POSITION + 8)) + (c * dz - s * dx));
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(13, eboot::random_unit_float);
    psp_store_float(field(CLASS1C_PARTICLE_SPEED),
                    (guest_regs.f[0] * 100.0f + 100.0f) / static_cast<f32>(kit::as_signed(reg(R_S2))));
    // Every second phase-2 start of the object plays the launch sound; +58 counts them.
    if ((psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58) & 1) == 0) {
      reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
      KIT_CALL_NOADDR(14, eboot::model_draw_flags);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
      reg(R_A1) = KIND29_LAUNCH_SOUND;
      reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE)));
      reg(R_T0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
      reg(R_T1) = field(CLASS1C_PARTICLE_POSITION);
      reg(R_T2) = 3;
      KIT_CALL_NOADDR(15, game_task::actor_request_sound);
    }
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT_HALF_58), 1));
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(16, eboot::random_unit_float);
    psp_store_u16(field(CLASS1C_PARTICLE_PITCH), raised_pitch());
    KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(field(CLASS1C_PARTICLE_YAW), reg(R_V0));
    KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);  // a draw that changes nothing
    psp_store_u8(field(CLASS1C_PARTICLE_SCALE_MODE), 0);
    psp_store_float(field(CLASS1C_PARTICLE_SCALE_ALL), psp_load_float(field(CLASS1C_PARTICLE_SCALE_ALL)) * 1.3f);
    class1c_particle_at_object(reg(R_S1), reg(R_S0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(19, eboot::random_unit_float);
    psp_store_float(field(CLASS1C_PARTICLE_SPEED),
                    (guest_regs.f[0] * 100.0f + 200.0f) / static_cast<f32>(kit::as_signed(reg(R_S2))));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca6708 class1c_particles_launch_kind29: a0 object; particles 2 to 7 from step 2.
// The standard frame; s1 the particle index.
KIT_ENTRIES(class1c_particles_launch_kind29, inner(0x09ca672c));
KIT_BODY(class1c_particles_launch_kind29) {
  KIT_BEGIN(class1c_particles_launch_kind29);
  KIT_FRAME_OPEN(CLASS1C_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43, 2);
  reg(R_S1) = 2;
  KIT_LABEL(0x09ca672c);  // particle s1
  launch_loop:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + MANAGED_CLASS1C_RECORDS + CLASS1C_PARTICLE_SIZE * reg(R_S1);
  KIT_CALL_NOADDR(1, class1c_particle_next_phase_kind29);
  reg(R_S1) += 1;
  if (reg(R_S1) < 8) goto launch_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca6768 class1c_particles_ended_from2: a0 object; v0 = 1 when particles 2 to the kind's
// count have all ended (or there are none past 1). A leaf: the index in v1, the count in a1.
KIT_ENTRIES(class1c_particles_ended_from2, inner(0x09ca6794), inner(0x09ca67b8), inner(0x09ca67bc));
KIT_BODY(class1c_particles_ended_from2) {
  KIT_BEGIN(class1c_particles_ended_from2);
  reg(R_A1) = kit::sext16(psp_load_u16(CLASS1C_RECORD_COUNTS + 2 * psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT)));
  reg(R_V1) = 2;
  if (kit::as_signed(reg(R_A1)) < 3) goto ended;
  KIT_LABEL(0x09ca6794);  // particle v1
  from2_loop:
  if (psp_load_u8(reg(R_A0) + MANAGED_CLASS1C_RECORDS + CLASS1C_PARTICLE_SIZE * reg(R_V1)) != MANAGED_CLASS1C_PHASE_ENDED) {
    reg(R_V0) = 0;
    goto from2_return;
  }
  reg(R_V1) += 1;
  if (kit::as_signed(reg(R_V1)) < kit::as_signed(reg(R_A1))) goto from2_loop;
  KIT_LABEL(0x09ca67b8);  // the answer 1
  ended:
  reg(R_V0) = 1;
  KIT_LABEL(0x09ca67bc);  // the return
  from2_return:
  KIT_RETURN();
  KIT_END();
}

// 0x09ca6868 class1c_particle_scatter: a1 particle, f12 amount (a0 not read); x, y, z each
// move by their own signed draw times the amount. 16-byte frame: s1 (particle) +4, the amount
// +8, ra +12.
constexpr kit::frame_layout FRAME_OF_CLASS1C_PARTICLE_SCATTER{16, {{R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class1c_particle_scatter);
KIT_BODY(class1c_particle_scatter) {
  KIT_BEGIN(class1c_particle_scatter);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_PARTICLE_SCATTER);
  managed_save_float(12, 8);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::random_signed_float);
  scatter_axis(CLASS1C_PARTICLE_POSITION);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::random_signed_float);
  scatter_axis(CLASS1C_PARTICLE_POSITION + 4);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::random_signed_float);
  scatter_axis(CLASS1C_PARTICLE_POSITION + 8);
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::game_sub
