// Class 0x1c's particle phase step: the entry of the particle update that runs each particle's
// timer, its kind's phase-end handler when the phase's time is over, the active test and, on a
// phase's first frame, its kind's phase-start handler, before the track step (class1c_loop.h).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/records/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/class1c_loop.h"

namespace game::game_sub {
namespace {

using namespace class1c_loop;

u32& reg(int r) { return kit::reg(r); }

u32 field(u32 offset) { return reg(PARTICLE) + offset; }
u32 phase() { return psp_load_u8(field(CLASS1C_PARTICLE_PHASE)); }
u32 timer() { return kit::sext16(psp_load_u16(field(CLASS1C_PARTICLE_TIMER))); }
u32 kind() { return psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_VARIANT); }
u32 level() { return kit::sext16(psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_56)); }

void duration_of_phase() {
  if (reg(DURATIONS) != 0) reg(DURATION) = kit::sext16(psp_load_u16(reg(DURATIONS) + 2 * phase()));
}

bool scripted_by_kind(u32 k) { return k == 15 || k == 17 || k == 44 || k == 45; }

// Respawns run from phase 2 while the level is below these.
constexpr u32 RESPAWN_LEVEL = 36, SCATTER_LEVEL = 52;
constexpr f32 RESPAWN_SCATTER = 300.0f, KIND33_SCATTER = 400.0f;
constexpr u32 OWNER_KIND = 488;


// The joint matrix in v0: the particle at its translation plus (OX, OY, OZ) in its frame; the
// facing direction (a row of it, negated for kind 7) into the frame.
void place_on_joint(f32 ox, f32 oy, f32 oz, u32 row, bool negate) {
  const u32 m = reg(R_V0);
  for (u32 k = 0; k < 3; ++k) {
    const f32 offset = ox * psp_load_float(m + 4 * k) + oy * psp_load_float(m + 16 + 4 * k) +
                       oz * psp_load_float(m + 32 + 4 * k);
    psp_store_float(field(CLASS1C_PARTICLE_POSITION + 4 * k), psp_load_float(m + 48 + 4 * k) + offset);
    const f32 d = psp_load_float(m + 16 * row + 4 * k);
    psp_store_float(reg(R_SP) + FRAME_DIRECTION + 4 * k, negate ? -d : d);
  }
  psp_store_u32(field(CLASS1C_PARTICLE_POSITION + 12), psp_load_u32(m + 60));
}
f32 direction(u32 k) { return psp_load_float(reg(R_SP) + FRAME_DIRECTION + 4 * k); }

}  // namespace

// The facing of a joint placement, from the direction in the frame: the yaw from its x and z,
// the pitch from its y over its level length, tilted by 0xF000. N numbers the calls.
#define CLASS1C_FACE_DIRECTION(N)                                                                   \
  guest_regs.f[12] = direction(0);                                                                  \
  guest_regs.f[13] = direction(2);                                                                  \
  KIT_CALL_NOADDR(N##1, atan2f_vfpu);                                                               \
  psp_store_u16(field(CLASS1C_PARTICLE_YAW), kit::trunc_w(guest_regs.f[0] * 65536.0f / 6.2831855f + 0.5f)); \
  guest_regs.f[12] = direction(0) * direction(0) + direction(2) * direction(2);                     \
  KIT_CALL_NOADDR(N##2, sqrtf_vfpu);                                                                \
  guest_regs.f[12] = direction(1);                                                                  \
  guest_regs.f[13] = guest_regs.f[0];                                                               \
  KIT_CALL_NOADDR(N##3, atan2f_vfpu);                                                               \
  psp_store_u16(field(CLASS1C_PARTICLE_PITCH),                                                      \
                kit::add(kit::trunc_w(0.5f - guest_regs.f[0] * 65536.0f / 6.2831855f) & 0xFFFF, 0xF000))

// 0x09ca09d8 class1c_particle_step: the working state of the loop for one particle.
KIT_ENTRIES(class1c_particle_step);
KIT_BODY(class1c_particle_step) {
  KIT_BEGIN(class1c_particle_step);
  duration_of_phase();
  psp_store_u16(field(CLASS1C_PARTICLE_TIMER), kit::add(timer(), 1));
  if (kit::as_signed(timer()) > kit::as_signed(reg(DURATION))) {
    // The phase's time is over.
    if (kind() == 12 || scripted_by_kind(kind()) || kind() == 19 || kind() == 29) {
      reg(R_A0) = reg(OBJECT);
      reg(R_A1) = reg(PARTICLE);
      if (kind() == 12) {
        KIT_CALL_NOADDR(1, class1c_particle_next_phase);
      } else if (kind() == 19) {
        KIT_CALL_NOADDR(2, class1c_particle_next_phase_kind19);
      } else if (kind() == 29) {
        KIT_CALL_NOADDR(3, class1c_particle_next_phase_kind29);
      } else {
        KIT_CALL_NOADDR(4, class1c_particle_next_phase_by_kind);
      }
      // An ended particle is done for this frame; its tracks are not counted.
      if (phase() == CLASS1C_PHASE_ENDED) KIT_TAIL(class1c_particle_next);
      duration_of_phase();
    } else if (kind() == 25) {
      psp_store_u16(field(CLASS1C_PARTICLE_TIMER), 1);
    } else if ((kind() == 9 || kind() == 43) && phase() == 2 && kit::as_signed(level()) < kit::as_signed(RESPAWN_LEVEL)) {
      psp_store_u16(field(CLASS1C_PARTICLE_TIMER), kind() == 9 ? 0xFFFF : 2);
      class1c_particle_at_object(reg(PARTICLE), reg(OBJECT));
      reg(R_A0) = reg(OBJECT);
      reg(R_A1) = reg(PARTICLE);
      guest_regs.f[12] = RESPAWN_SCATTER;
      KIT_CALL_NOADDR(5, class1c_particle_scatter);
    } else if (kind() == 33 && phase() == 2 && kit::as_signed(level()) < kit::as_signed(SCATTER_LEVEL)) {
      psp_store_u16(field(CLASS1C_PARTICLE_TIMER), 1);
      MANAGED_RANDOM(6);
      psp_store_u16(field(CLASS1C_PARTICLE_ROLL), reg(R_V0));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      KIT_CALL_NOADDR(7, eboot::random_signed_float);
      psp_store_float(field(CLASS1C_PARTICLE_POSITION),
                      psp_load_float(reg(OBJECT) + MANAGED_OBJECT_POSITION) + KIND33_SCATTER * guest_regs.f[0]);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      KIT_CALL_NOADDR(8, eboot::random_signed_float);
      psp_store_float(field(CLASS1C_PARTICLE_POSITION + 8),
                      psp_load_float(reg(OBJECT) + MANAGED_OBJECT_POSITION + 8) + KIND33_SCATTER * guest_regs.f[0]);
    }
  }
  if (!(kit::as_signed(timer()) > 0 && kit::as_signed(timer()) <= kit::as_signed(reg(DURATION)))) {
    // Not active this frame: its tracks are counted as used, its slot stays hidden.
    if (psp_load_u8(field(CLASS1C_PARTICLE_COLOUR_MODE)) != 0) {
      reg(COLOUR_TRACK) = kit::sext16(kit::add(reg(COLOUR_TRACK), 1));
      reg(KEY_TRACK) = kit::sext16(kit::add(reg(KEY_TRACK), 1));
    } else {
      reg(KEY_TRACK) = kit::sext16(kit::add(reg(KEY_TRACK), 2));
    }
    KIT_TAIL(class1c_particle_next);
  }
  if (timer() == 1) {
    // The phase's first frame.
    reg(R_A0) = reg(OBJECT);
    reg(R_A1) = reg(PARTICLE);
    if (kind() == 12) {
      KIT_CALL_NOADDR(9, class1c_particle_start_kind12);
    } else if (scripted_by_kind(kind())) {
      KIT_CALL_NOADDR(10, class1c_particle_start_by_phase);
    } else if (kind() == 19) {
      KIT_CALL_NOADDR(11, class1c_particle_start_kind19);
    } else if (kind() == 29) {
      KIT_CALL_NOADDR(12, class1c_particle_start_kind29);
    } else if (kind() == 34) {
      reg(R_A0) = reg(OWNER);
      reg(R_A1) = 14;
      KIT_CALL_NOADDR(13, eboot::actor_joint_plus208);
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(field(CLASS1C_PARTICLE_POSITION + k), psp_load_u32(reg(R_V0) + 48 + k));
    } else if (kind() == 7) {
      reg(R_A0) = reg(OWNER);
      reg(R_A1) = 18;
      KIT_CALL_NOADDR(14, eboot::actor_joint_plus208);
      place_on_joint(0.0f, -70.0f, 42.0f, 1, true);
      CLASS1C_FACE_DIRECTION(15);
    } else if (kind() == 13) {
      reg(R_A0) = reg(OWNER);
      reg(R_A1) = psp_load_u8(reg(OWNER) + OWNER_KIND) == 68 ? 11 : psp_load_u8(reg(OWNER) + OWNER_KIND) == 59 ? 41 : 39;
      KIT_CALL_NOADDR(16, eboot::actor_joint_plus208);
      if (psp_load_u8(reg(OWNER) + OWNER_KIND) == 68) {
        place_on_joint(0.0f, -10.0f, 20.0f, 2, false);
      } else if (psp_load_u8(reg(OWNER) + OWNER_KIND) == 59) {
        place_on_joint(0.0f, 0.0f, 30.0f, 2, false);
      } else {
        place_on_joint(0.0f, 0.0f, 100.0f, 2, false);
      }
      CLASS1C_FACE_DIRECTION(17);
    }
  }
  KIT_TAIL(class1c_particle_tracks);
  KIT_END();
}

#undef CLASS1C_FACE_DIRECTION

}  // namespace game::game_sub
