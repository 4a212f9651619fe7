// Class 0x1c's particle track step and motion switch: an active particle's scale, then its
// colour or alpha, from the overlay's key-track and colour-track tables, each track taken in
// turn through the loop's track indexes; then the kind's motion case. Entries of the particle
// update (class1c_loop.h). Game thread only.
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
u32 timer() { return kit::sext16(psp_load_u16(field(CLASS1C_PARTICLE_TIMER))); }

constexpr u32 CLASS1C_KEY_TRACKS = 0x09CF5750;
constexpr u32 CLASS1C_COLOUR_TRACKS = 0x09CF5978;
constexpr u32 CLASS1C_MOTIONS = 0x09CFAE70;
constexpr u32 CLASS1C_KINDS = 46;
// Kind 25 plays its scale over four frames from the object's level.
constexpr u32 CLASS1C_KIND_CYCLING = 25;

// The next track of the table at TABLE by the index in INDEX, which moves on by one.
u32 take_track(u32 table, int index) {
  const u32 track = psp_load_u32(table + 4 * reg(index));
  reg(index) = kit::sext16(kit::add(reg(index), 1));
  return track;
}

}  // namespace

// 0x09ca10d8 class1c_particle_tracks: the kind into v1, then the step.
KIT_ENTRIES(class1c_particle_tracks);
KIT_BODY(class1c_particle_tracks) {
  KIT_BEGIN(class1c_particle_tracks);
  reg(R_V1) = psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_VARIANT);
  KIT_TAIL(class1c_particle_tracks_b);
  KIT_END();
}

// 0x09ca10dc class1c_particle_tracks_b: v1 the kind.
KIT_ENTRIES(class1c_particle_tracks_b);
KIT_BODY(class1c_particle_tracks_b) {
  KIT_BEGIN(class1c_particle_tracks_b);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(
      reg(R_V1) == CLASS1C_KIND_CYCLING ? (psp_load_u16(reg(OBJECT) + MANAGED_OBJECT_HALF_56) & 3) + 1 : timer()));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = take_track(CLASS1C_KEY_TRACKS, KEY_TRACK);
  reg(R_A2) = field(CLASS1C_PARTICLE_SCALE);
  if (psp_load_u8(field(CLASS1C_PARTICLE_SCALE_MODE)) == 0) {
    KIT_CALL_NOADDR(1, eboot::key_lerp_vec3);
  } else {
    KIT_CALL_NOADDR(2, eboot::key_lerp_vec2);
  }
  if (psp_load_u8(field(CLASS1C_PARTICLE_COLOUR_MODE)) == 1 || psp_load_u8(field(CLASS1C_PARTICLE_COLOUR_MODE)) == 2) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = take_track(CLASS1C_COLOUR_TRACKS, COLOUR_TRACK);
    reg(R_A2) = timer();
    reg(R_A3) = field(CLASS1C_PARTICLE_COLOUR);
    KIT_CALL_NOADDR(3, eboot::key_lerp_rgba);
    if (psp_load_u8(field(CLASS1C_PARTICLE_COLOUR_MODE)) == 2) {
      // The area's tint replaces red, green and blue; the track's alpha stays.
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_SP) + FRAME_AREA_COLOUR;
      KIT_CALL_NOADDR(4, table_word_by_state_id);
      for (u32 k = 0; k < 3; ++k) {
        psp_store_u8(field(CLASS1C_PARTICLE_COLOUR + k), psp_load_u8(reg(R_SP) + FRAME_AREA_COLOUR + k));
      }
    }
  } else if (psp_load_u8(field(CLASS1C_PARTICLE_COLOUR_MODE)) == 0) {
    // White with the alpha track's value.
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = take_track(CLASS1C_KEY_TRACKS, KEY_TRACK);
    reg(R_A2) = reg(R_SP) + FRAME_ALPHA;
    guest_regs.f[12] = static_cast<f32>(kit::as_signed(timer()));
    KIT_CALL_NOADDR(5, eboot::key_lerp_scalar);
    psp_store_u32(field(CLASS1C_PARTICLE_COLOUR),
                  kit::add(kit::mul(kit::trunc_w(255.0f * guest_regs.f[0]) & 0xFF, 0x1000000), 0xFFFFFF));
  }
  KIT_TAIL(class1c_particle_motion);
  KIT_END();
}

// 0x09ca12d8 class1c_particle_motion: the kind into v1, then the switch (0x09ca12dc).
KIT_ENTRIES(class1c_particle_motion, inner(0x09ca12dc));
KIT_BODY(class1c_particle_motion) {
  KIT_BEGIN(class1c_particle_motion);
  reg(R_V1) = psp_load_u8(reg(OBJECT) + MANAGED_OBJECT_VARIANT);
  KIT_LABEL(0x09ca12dc);  // class1c_particle_motion_b: v1 the kind
  if (reg(R_V1) < CLASS1C_KINDS) KIT_JUMP(psp_load_u32(CLASS1C_MOTIONS + 4 * reg(R_V1)));
  reg(R_A0) = psp_load_u16(field(CLASS1C_PARTICLE_PITCH_STEP));
  KIT_TAIL(class1c_particle_finish);
  KIT_END();
}

}  // namespace game::game_sub
