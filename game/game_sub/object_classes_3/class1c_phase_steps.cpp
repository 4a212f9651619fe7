// Class 0x1c's phase steps: a particle that ends a phase takes the next entry of its kind's
// step script (a phase, 255 ends it, and a start delay), counted by the object's launch step
// (MANAGED_OBJECT_BYTE_43). Kind 12 times its script from MANAGED_OBJECT_BYTE_42, kinds 15, 17,
// 44 and 45 from the level MANAGED_OBJECT_HALF_56. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// The particles the kind-12 restart hands the script's first entries to.
constexpr u32 CLASS1C_RESTART_PARTICLES = 7;

u32 launch_step(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_BYTE_43); }

}  // namespace

// 0x09ca5310 class1c_particle_next_phase: a0 object (kind 12), a1 particle. A leaf: the step
// in v1, the phase in v0.
KIT_ENTRIES(class1c_particle_next_phase, inner(0x09ca5338), inner(0x09ca537c), inner(0x09ca5384),
            inner(0x09ca5388), inner(0x09ca538c), inner(0x09ca53b8));
KIT_BODY(class1c_particle_next_phase) {
  KIT_BEGIN(class1c_particle_next_phase);
  reg(R_V1) = launch_step(reg(R_A0));
  reg(R_V0) = psp_load_u8(CLASS1C_KIND12_PHASES + reg(R_V1));
  if (reg(R_V0) == MANAGED_CLASS1C_PHASE_ENDED) {
    psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_PHASE, MANAGED_CLASS1C_PHASE_ENDED);
    goto next_return;
  }
  KIT_LABEL(0x09ca5338);  // the script's phase
  psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_PHASE, reg(R_V0));
  if (reg(R_V0) != 2) goto next_timer;
  if (reg(R_V1) == 10) goto variant_1;
  if (reg(R_V1) == 11) goto variant_2;
  if (reg(R_V1) == 12) goto variant_3;
  psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_VARIANT, 0);
  goto next_timer;
  KIT_LABEL(0x09ca537c);  // phase 2 at step 10
  variant_1:
  psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_VARIANT, 1);
  goto next_timer;
  KIT_LABEL(0x09ca5384);  // at step 11
  variant_2:
  psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_VARIANT, 2);
  goto next_timer;
  KIT_LABEL(0x09ca5388);  // at step 12
  variant_3:
  psp_store_u8(reg(R_A1) + CLASS1C_PARTICLE_VARIANT, 3);
  KIT_LABEL(0x09ca538c);  // the delay and the next step
  next_timer:
  psp_store_u16(reg(R_A1) + CLASS1C_PARTICLE_TIMER,
                kit::sub(psp_load_u8(reg(R_A0) + MANAGED_OBJECT_BYTE_42),
                         psp_load_u16(CLASS1C_KIND12_DELAYS + 2 * reg(R_V1))));
  psp_store_u8(reg(R_A0) + MANAGED_OBJECT_BYTE_43, kit::add(reg(R_V1), 1));
  KIT_LABEL(0x09ca53b8);  // the return
  next_return:
  KIT_RETURN();
  KIT_END();
}

// 0x09ca5660 class1c_particles_restart: a0 object; the kind-12 script from its first step for
// the first seven particles. 16-byte frame: s0 (object) +0, s1 (index) +4, s2 (particle) +8,
// ra +12.
constexpr kit::frame_layout CLASS1C_PARTICLES_RESTART_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class1c_particles_restart, inner(0x09ca5684), resume(0x09ca5690));
KIT_BODY(class1c_particles_restart) {
  KIT_BEGIN(class1c_particles_restart);
  KIT_FRAME_OPEN(CLASS1C_PARTICLES_RESTART_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_43, 0);
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_S0) + MANAGED_CLASS1C_RECORDS;
  KIT_LABEL(0x09ca5684);  // particle s1
  restart_loop:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL(0x09ca5688, class1c_particle_next_phase);
  reg(R_S1) += 1;
  reg(R_S2) += CLASS1C_PARTICLE_SIZE;
  if (reg(R_S1) < CLASS1C_RESTART_PARTICLES) goto restart_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// The variant of a phase-4 or phase-6 entry by its step: FIRST gives 1, FIRST + 1 gives 2,
// FIRST + 2 gives 3, any other step 0; each case is its own entry.
#define CLASS1C_STEP_VARIANT(FIRST, E3, E2, E1, E0, N)                                     \
  if (launch_step(reg(R_S1)) == (FIRST) + 2) goto variant3_##N;                            \
  if (launch_step(reg(R_S1)) == (FIRST) + 1) goto variant2_##N;                            \
  if (launch_step(reg(R_S1)) == (FIRST)) goto variant1_##N;                                \
  goto variant0_##N;                                                                       \
  KIT_LABEL(E3);                                                                           \
  variant3_##N:                                                                            \
  psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_VARIANT, 3);                                   \
  goto by_kind_timer;                                                                      \
  KIT_LABEL(E2);                                                                           \
  variant2_##N:                                                                            \
  psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_VARIANT, 2);                                   \
  goto by_kind_timer;                                                                      \
  KIT_LABEL(E1);                                                                           \
  variant1_##N:                                                                            \
  psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_VARIANT, 1);                                   \
  goto by_kind_timer;                                                                      \
  KIT_LABEL(E0);                                                                           \
  variant0_##N:                                                                            \
  psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_VARIANT, 0);                                   \
  goto by_kind_timer

// 0x09ca56c0 class1c_particle_next_phase_by_kind: a0 object (kind 15, 17, 44 or 45), a1
// particle; a phase-4 or phase-6 entry becomes 5 or 7 on an odd draw. 16-byte frame: s0
// (particle) +0, s1 (object) +4, s2 (the kind's delay script) +8, ra +12; the phase script in
// t0 until its entry is read.
constexpr kit::frame_layout FRAME_OF_CLASS1C_PARTICLE_NEXT_PHASE_BY_KIND{16, {
    {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class1c_particle_next_phase_by_kind, inner(0x09ca5714), inner(0x09ca5724), inner(0x09ca5734),
            inner(0x09ca5744), inner(0x09ca5758), inner(0x09ca5760), inner(0x09ca5780), inner(0x09ca57a4),
            inner(0x09ca57b0), resume(0x09ca57d0), inner(0x09ca5800), inner(0x09ca5808), inner(0x09ca5810),
            inner(0x09ca5818), inner(0x09ca5824), resume(0x09ca5844), inner(0x09ca5874), inner(0x09ca587c),
            inner(0x09ca5884), inner(0x09ca5888), inner(0x09ca588c), inner(0x09ca58b0), inner(0x09ca58b4));
KIT_BODY(class1c_particle_next_phase_by_kind) {
  KIT_BEGIN(class1c_particle_next_phase_by_kind);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_PARTICLE_NEXT_PHASE_BY_KIND);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  if (psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT) == 45) goto kind45;
  if (psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT) == 44) goto kind44;
  if (psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT) == 17) goto kind17;
  if (psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT) == 15) goto kind15;
  goto no_script;
  KIT_LABEL(0x09ca5714);
  kind45:
  reg(R_T0) = CLASS1C_KIND45_PHASES;
  reg(R_S2) = CLASS1C_KIND45_DELAYS;
  goto scripted;
  KIT_LABEL(0x09ca5724);
  kind44:
  reg(R_T0) = CLASS1C_KIND44_PHASES;
  reg(R_S2) = CLASS1C_KIND44_DELAYS;
  goto scripted;
  KIT_LABEL(0x09ca5734);
  kind17:
  reg(R_T0) = CLASS1C_KIND17_PHASES;
  reg(R_S2) = CLASS1C_KIND17_DELAYS;
  goto scripted;
  KIT_LABEL(0x09ca5744);
  kind15:
  reg(R_T0) = CLASS1C_KIND15_PHASES;
  reg(R_S2) = CLASS1C_KIND15_DELAYS;
  goto scripted;
  KIT_LABEL(0x09ca5758);  // a kind without a script: nothing changes
  no_script:
  goto by_kind_return;
  KIT_LABEL(0x09ca5760);  // the script's entry at the launch step
  scripted:
  reg(R_V0) = psp_load_u8(reg(R_T0) + launch_step(reg(R_S1)));
  if (reg(R_V0) != MANAGED_CLASS1C_PHASE_ENDED) goto phase_set;
  KIT_LABEL(0x09ca5780);  // the script's end: the particle ends, the step stays
  psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_PHASE, MANAGED_CLASS1C_PHASE_ENDED);
  goto by_kind_return;
  KIT_LABEL(0x09ca57a4);
  phase_set:
  psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_PHASE, reg(R_V0));
  if (reg(R_V0) != 4) goto phase6_test;
  KIT_LABEL(0x09ca57b0);  // phase 4: 5 on an odd draw
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL(0x09ca57c8, eboot::random16);
  if ((reg(R_V0) & 1) != 0) psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_PHASE, 5);
  CLASS1C_STEP_VARIANT(5, 0x09ca5800, 0x09ca5808, 0x09ca5810, 0x09ca5818, 4);
  KIT_LABEL(0x09ca5824);  // phase 6: 7 on an odd draw
  phase6_test:
  if (psp_load_u8(reg(R_S0) + CLASS1C_PARTICLE_PHASE) != 6) goto by_kind_timer;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = EFFECT_RANDOM_STREAM;
  KIT_CALL(0x09ca583c, eboot::random16);
  if ((reg(R_V0) & 1) != 0) psp_store_u8(reg(R_S0) + CLASS1C_PARTICLE_PHASE, 7);
  CLASS1C_STEP_VARIANT(9, 0x09ca5874, 0x09ca587c, 0x09ca5884, 0x09ca5888, 6);
  KIT_LABEL(0x09ca588c);  // the delay from the level and the next step
  by_kind_timer:
  psp_store_u16(reg(R_S0) + CLASS1C_PARTICLE_TIMER,
                kit::sub(psp_load_u16(reg(R_S1) + MANAGED_OBJECT_HALF_56),
                         psp_load_u16(reg(R_S2) + 2 * launch_step(reg(R_S1)))));
  psp_store_u8(reg(R_S1) + MANAGED_OBJECT_BYTE_43, kit::add(launch_step(reg(R_S1)), 1));
  KIT_LABEL(0x09ca58b0);  // the return
  by_kind_return:
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09ca58b4);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

#undef CLASS1C_STEP_VARIANT

}  // namespace game::game_sub
