// What the stage set-ups with frames of their own share: the words they pass on the stack, the
// zero vectors they build in their frames through the VFPU, and the layouts of the frames that
// keep ra and s0 at slots of their own. Used inside namespace game::<stage>. Guest thread
// with the CPU token.
#pragma once

#include "game/stages/common/stage_methods.h"
#include "game_records/eboot/area_object.h"

// The three stack words of a creator that takes more than eight arguments, at sp+0, sp+4, sp+8.
inline void stage_stack_words(u32 first, u32 second, u32 third) {
  psp_store_u32(kit::reg(R_SP) + 0, first);
  psp_store_u32(kit::reg(R_SP) + 4, second);
  psp_store_u32(kit::reg(R_SP) + 8, third);
}

// A zero vector made in the frame: four zero words at sp+WORDS, loaded into VFPU column 0 from
// the last word to the first and stored as one quad at sp+VECTOR. The column keeps the zeros.
inline void stage_zero_vector(u32 words, u32 vector) {
  const u32 sp = kit::reg(R_SP);
  for (u32 k = 0; k < 4; ++k) psp_store_u32(sp + words + 4 * k, 0);
  for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, sp + words + 12 - 4 * k);  // column 0, row k
  psp_vfpu_sv_q(0x00, sp + vector);
}

// The zero vector the vector loops make anew on each pass: f20 (0.0) stored at sp+WORDS+4 ..
// +12 (the word at sp+WORDS already holds it), the four words loaded into VFPU column 0 from the
// last to the first and stored as one quad at sp+VECTOR.
inline void stage_f20_zero_vector(u32 words, u32 vector) {
  const u32 sp = kit::reg(R_SP);
  for (u32 k = 4; k < 16; k += 4) psp_store_float(sp + words + k, guest_regs.f[20]);
  for (u32 k = 0; k < 4; ++k) psp_vfpu_lv_s(0x20 * k, sp + words + 12 - 4 * k);  // column 0, row k
  psp_vfpu_sv_q(0x00, sp + vector);
}

// A zero vector written at sp+VECTOR by the VFPU's zero (vzero.q of column 0, then one quad store).
inline void stage_vzero_vector(u32 vector) {
  constexpr u32 VZERO = 3;
  psp_vfpu_vunary(VZERO, 0x00, 0x00, 4);
  psp_vfpu_sv_q(0x00, kit::reg(R_SP) + vector);
}

// The current area's descriptor getter (slot +40 of the manager's current object, a0 set to that
// object), for the creations tagged with the descriptor's halfword +38.
inline u32 stage_current_descriptor_getter() {
  kit::reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  return psp_load_u32(psp_load_u32(kit::reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR);
}

// A kind-33 creation tagged with the descriptor the getter left in v0: a1 = FLAGS, a2 = its signed
// halfword +38, a3 = POSITION, t0 = the vector at sp+VECTOR.
inline void stage_tagged_arguments(u32 flags, u32 position, u32 vector) {
  stage_area_arguments(flags, kit::sext16(psp_load_u16(kit::reg(R_V0) + STAGE_DESCRIPTOR_POINT_EFFECT)), position,
                       kit::add(kit::reg(R_SP), vector));
}

// The set-ups' frames (ra and the object in s0, kept at slots of their own); each set-up sets
// s0 = a0 after the open, and most close after AreaObject's init on the object.
inline constexpr kit::frame_layout SETUP_FRAME16{16, {{R_RA, 12}, {R_S0, 8}}};
inline constexpr kit::frame_layout SETUP_FRAME32{32, {{R_RA, 28}, {R_S0, 24}}};
inline constexpr kit::frame_layout SETUP_FRAME32_LOW_SLOTS{32, {{R_RA, 12}, {R_S0, 8}}};
inline constexpr kit::frame_layout SETUP_FRAME64{64, {{R_RA, 28}, {R_S0, 24}}};

// The loop set-ups' frames: ra, s1 and s0 (the object in one, the loop's counter in the other),
// and f20 where the set-up keeps it.
inline constexpr kit::frame_layout SETUP_LOOP_FRAME16{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
inline constexpr kit::frame_layout SETUP_LOOP_FRAME64_F20{
    64, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
inline constexpr kit::frame_layout SETUP_LOOP_FRAME80_F20{
    80, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}, {kit::float_reg(20), 12}}};
// f20 written into a frame word (a vector's word, not a save).
inline void stage_f20_store(u32 slot) { psp_store_float(kit::reg(R_SP) + slot, guest_regs.f[20]); }
