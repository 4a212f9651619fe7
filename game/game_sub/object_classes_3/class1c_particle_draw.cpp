// Class 0x1c's particle draw: one particle of a particle kind, drawn with the part its kind and
// phase name from the common effect model or from the loaded monster pack of the owner's kind.
// The kind's case picks the render mode, the camera turn, the rotation order, the colour (its
// own, faded by the level, or the area's tint) and texture offsets; the shared step builds the
// matrix and draws with depth writes off. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

// The frame (160 bytes): s0 +8, s1..s7 +12..+36, fp +40, ra +44, the angles +48, the scale
// +64, the world matrix +80, the area's colour word +152, the draw colour +156. Across the
// cases: s0 the object, s1 the slot, s2 the particle, s3 the part, s4 the model record, s5 the
// texture record, s6 the render mode, s7 the facing mode, fp the rotation order; f0 the U
// offset of the sub-cases of the area-tinted kind.
constexpr u32 FRAME = 160;
constexpr u32 F_ANGLES = 48, F_SCALE = 64, F_MATRIX = 80, F_AREA_COLOUR = 152, F_COLOUR = 156;

// Game data of the overlay.
constexpr u32 KIND_CASE_COUNT = 46;
constexpr u32 TINTED_PHASE_COUNT = 9;

constexpr u32 PART_FROM_PACK = 0x8000;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000;
// The order the paths that name none hand on: the camera-facing one most cases use.
constexpr u32 ORDER_UNSET = 3;

u32 frame(u32 offset) { return reg(R_SP) + offset; }
u32 phase() { return psp_load_u8(reg(R_S2) + CLASS1C_PARTICLE_PHASE); }
u32 variant() { return psp_load_u8(reg(R_S2) + CLASS1C_PARTICLE_VARIANT); }
u32 timer() { return kit::sext16(psp_load_u16(reg(R_S2) + CLASS1C_PARTICLE_TIMER)); }
u32 level() { return kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_CLASS1C_AGE)); }
f32 as_float(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
void texture_offset(u32 command, f32 offset) { ge_emit(command | kit::srl(std::bit_cast<u32>(offset), 8)); }
// Mode, facing and order of the draw (s6, s7, fp).
void mode(u32 m) { reg(R_S6) = m; }
void facing(u32 f) { reg(R_S7) = f; }
void order(u32 o) { reg(R_FP) = o; }
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

// The area's tint in the frame's word, with its alpha times the particle's: the draw colour.
void blend_area_colour() {
  const f32 a = static_cast<f32>(psp_load_u8(frame(F_AREA_COLOUR + 3))) / 255.0f;
  psp_store_u32(frame(F_COLOUR), psp_load_u32(frame(F_AREA_COLOUR)));
  psp_store_u8(frame(F_COLOUR + 3),
               kit::trunc_w(a * static_cast<f32>(psp_load_u8(reg(R_S2) + CLASS1C_PARTICLE_COLOUR + 3))) & 0xFF);
}

}  // namespace

// The V offset of a case whose product is taken in double precision: f12 holds the single
// value, FACTOR_HI the high word of the double factor (its low word is 0). S1, S2, S3 are the
// three calls' sites.
#define CLASS1C_DOUBLE_V(S1, S2, S3, FACTOR_HI)                  \
  KIT_CALL(S1, eboot::__extendsfdf2);                            \
  reg(R_A0) = reg(R_V0);                                         \
  reg(R_A1) = reg(R_V1);                                         \
  reg(R_A2) = 0;                                                 \
  reg(R_A3) = (FACTOR_HI);                                       \
  KIT_CALL(S2, eboot::__muldf3);                                 \
  reg(R_A0) = reg(R_V0);                                         \
  reg(R_A1) = reg(R_V1);                                         \
  KIT_CALL(S3, eboot::__truncdfsf2)

// 0x09ca3938 class1c_particle_draw: a0 the object, a1 the slot of the particle to draw.
KIT_ENTRIES(class1c_particle_draw, resume(0x09ca39dc), inner(0x09ca3a74), inner(0x09ca3bac), inner(0x09ca3be0),
            inner(0x09ca3c40), inner(0x09ca3c4c), inner(0x09ca3c80), inner(0x09ca3c94), inner(0x09ca3cb8),
            inner(0x09ca3ce8), inner(0x09ca3d18), resume(0x09ca3d24), inner(0x09ca3e80), resume(0x09ca3e8c),
            inner(0x09ca3fcc), resume(0x09ca3fd8), inner(0x09ca40ac), inner(0x09ca40b8), inner(0x09ca40c4),
            inner(0x09ca40f0), inner(0x09ca411c), inner(0x09ca4128), inner(0x09ca4130), inner(0x09ca4138),
            inner(0x09ca416c), resume(0x09ca4178), inner(0x09ca4250), resume(0x09ca428c), inner(0x09ca43b8),
            inner(0x09ca4430), inner(0x09ca443c), inner(0x09ca4448), inner(0x09ca4458), inner(0x09ca4480),
            inner(0x09ca4484), inner(0x09ca44a0), inner(0x09ca44b4), inner(0x09ca44dc), inner(0x09ca44ec),
            inner(0x09ca4510), inner(0x09ca4570), inner(0x09ca4578), inner(0x09ca4580), inner(0x09ca4588),
            inner(0x09ca45b4), inner(0x09ca45bc), inner(0x09ca45c0), inner(0x09ca45c8), inner(0x09ca45d0),
            inner(0x09ca45d8), inner(0x09ca45e8), inner(0x09ca4634), inner(0x09ca466c), inner(0x09ca4670),
            inner(0x09ca467c), inner(0x09ca4684), inner(0x09ca4688), inner(0x09ca46c0), inner(0x09ca46d8),
            inner(0x09ca4714), inner(0x09ca47b8), inner(0x09ca47c4), inner(0x09ca47fc), inner(0x09ca487c),
            inner(0x09ca4884), inner(0x09ca488c), inner(0x09ca4894), inner(0x09ca48c0), inner(0x09ca48c8),
            inner(0x09ca48d0), inner(0x09ca48dc), inner(0x09ca48e4), inner(0x09ca48ec), inner(0x09ca48fc),
            inner(0x09ca4928), inner(0x09ca492c), inner(0x09ca4934), inner(0x09ca493c), inner(0x09ca4968),
            inner(0x09ca496c), resume(0x09ca498c), resume(0x09ca49a0), resume(0x09ca49ac), inner(0x09ca49e4),
            inner(0x09ca49ec), inner(0x09ca49fc), resume(0x09ca4a24), resume(0x09ca4a38), resume(0x09ca4a44),
            inner(0x09ca4a7c), inner(0x09ca4aa4), inner(0x09ca4ae4), inner(0x09ca4af8), inner(0x09ca4b40),
            inner(0x09ca4b54), inner(0x09ca4b9c), inner(0x09ca4bb0), resume(0x09ca4bf8), inner(0x09ca4c24),
            inner(0x09ca4c74), inner(0x09ca4cc0), inner(0x09ca4cc4), resume(0x09ca4d04), inner(0x09ca4d60),
            inner(0x09ca4d64));
constexpr kit::frame_layout FRAME_OF_CLASS1C_PARTICLE_DRAW{FRAME, {
    {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32}, {R_S7, 36}, {R_FP, 40}, {R_RA, 44}}};
KIT_BODY(class1c_particle_draw) {
  KIT_BEGIN(class1c_particle_draw);
  KIT_FRAME_OPEN(FRAME_OF_CLASS1C_PARTICLE_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_S0) + MANAGED_CLASS1C_RECORDS + CLASS1C_PARTICLE_SIZE * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX);
  reg(R_V1) = psp_load_u16(psp_load_u32(PART_TABLES + 4 * psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT)) + 2 * phase());
  reg(R_S3) = reg(R_V1) & 0x7FFF;
  mode(1);
  facing(1);
  order(ORDER_UNSET);
  if ((reg(R_V1) & PART_FROM_PACK) == 0) {
    reg(R_S4) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;
    reg(R_S5) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS;
    goto colour;
  }
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MANAGED_CLASS1C_OWNER_KIND);
  KIT_CALL(0x09ca39d4, eboot::key_slot_index_get);
  if (reg(R_V0) == 0xFFFFFFFF) {  // no loaded pack of the owner's kind: nothing is drawn
    KIT_FRAME_RELOAD_RA();
    goto leave;
  }
  reg(R_S4) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET2_MODELS + 32 * reg(R_V0);
  reg(R_S5) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET2_DRAWS + 16 * reg(R_V0);
  colour:
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S2) + CLASS1C_PARTICLE_COLOUR));
  reg(R_V0) = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT);
  if (reg(R_V0) >= KIND_CASE_COUNT) goto draw;
  KIT_JUMP(psp_load_u32(CLASS1C_PARTICLE_DRAW_KIND_CASES + 4 * reg(R_V0)));

  KIT_LABEL(0x09ca3a74);  // phase 4 as it is; an atlas, a scroll or a flat order in phases 1 to 3
  if (phase() == 4) {
    order(3);
    goto draw;
  }
  mode(2);
  if (phase() == 3) {
    texture_offset(GE_TEXTURE_U, as_float(kit::sra(timer(), 1) & 3) * 0.25f);
    texture_offset(GE_TEXTURE_V, as_float(kit::sra(timer(), 3)) * 0.25f);
    order(3);
  } else if (phase() == 2) {
    facing(0);
    order(6);
    texture_offset(GE_TEXTURE_V, as_float(timer() & 0x7F) / 128.0f);
  } else if (phase() == 1) {
    order(0);
  } else {
    order(3);
  }
  goto draw;

  KIT_LABEL(0x09ca3bac);
  mode(2);
  if (phase() - 1 < 2) {
    order(3);
  } else {
    facing(0);
    order(6);
  }
  goto draw;

  KIT_LABEL(0x09ca3be0);  // a V scroll by the level
  mode(2);
  facing(0);
  order(7);
  texture_offset(GE_TEXTURE_V, as_float(level() & 31) / 32.0f);
  goto draw;

  KIT_LABEL(0x09ca3c40);
  mode(2);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca3c4c);
  if (phase() != 0) {
    order(3);
    goto draw;
  }
  facing(0);
  order(2);
  goto draw;

  KIT_LABEL(0x09ca3c80);
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_BYTE_42) == 0) mode(2);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca3c94);
  if (phase() != 0) {
    order(3);
    goto draw;
  }
  facing(0);
  order(7);
  goto draw;

  KIT_LABEL(0x09ca3cb8);
  if (phase() - 1 < 2) mode(2);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca3ce8);
  if (phase() == 0 || phase() == 2) {
    mode(2);
    facing(0);
    order(7);
  }
  goto draw;

  KIT_LABEL(0x09ca3d18);  // the area's tint after phase 0
  KIT_CALL_WITH(0x09ca3d1c, table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), frame(F_AREA_COLOUR));
  if (phase() == 0) {
    mode(2);
    facing(0);
    order(7);
    goto draw;
  }
  blend_area_colour();
  if (phase() == 1) {
    facing(0);
    order(7);
  } else {
    order(3);
  }
  goto draw;

  KIT_LABEL(0x09ca3e80);  // the area's tint, facing the second camera turn
  KIT_CALL_WITH(0x09ca3e84, table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), frame(F_AREA_COLOUR));
  blend_area_colour();
  facing(2);
  if (phase() == 1) {
    order(0);
    texture_offset(GE_TEXTURE_U, as_float(variant() & 3) * 0.125f);
  } else {
    order(3);
  }
  goto draw;

  KIT_LABEL(0x09ca3fcc);  // the area's tint, then the phase's sub-case and its U offset
  KIT_CALL_WITH(0x09ca3fd0, table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), frame(F_AREA_COLOUR));
  blend_area_colour();
  guest_regs.f[0] = 0.0f;
  if (phase() < TINTED_PHASE_COUNT) KIT_JUMP(psp_load_u32(TINTED_PHASE_CASES + 4 * phase()));
  goto tinted_last;
  KIT_LABEL(0x09ca40ac);
  facing(2);
  order(3);
  goto tinted_offset;
  KIT_LABEL(0x09ca40b8);
  facing(0);
  order(2);
  goto tinted_offset;
  KIT_LABEL(0x09ca40c4);
  facing(2);
  order(0);
  guest_regs.f[0] = as_float(variant() & 3) * 0.125f;
  goto tinted_offset;
  KIT_LABEL(0x09ca40f0);
  facing(0);
  order(6);
  guest_regs.f[0] = as_float(variant() & 3) * 0.125f;
  goto tinted_offset;
  KIT_LABEL(0x09ca411c);
  facing(0);
  order(6);
  goto tinted_offset;
  KIT_LABEL(0x09ca4128);
  order(3);
  goto tinted_offset;
  KIT_LABEL(0x09ca4130);  // also phases 9 and above
  tinted_last:
  facing(0);
  order(7);
  KIT_LABEL(0x09ca4138);  // f0 the sub-case's U offset
  tinted_offset:
  texture_offset(GE_TEXTURE_U, guest_regs.f[0]);
  goto draw;

  KIT_LABEL(0x09ca416c);
  KIT_CALL_WITH(0x09ca4170, table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), frame(F_AREA_COLOUR));
  blend_area_colour();
  if (phase() == 1) {
    facing(1);
    order(3);
  } else if (phase() == 0) {
    facing(0);
    order(2);
  }
  goto draw;

  KIT_LABEL(0x09ca4250);  // phase 0 tinted; phases 1 and 2 with their cell; later ones not drawn
  if (phase() == 0) {
    KIT_CALL_WITH(0x09ca4284, table_word_by_state_id, psp_load_u32(OBJECT_MANAGER_PTR), frame(F_AREA_COLOUR));
    blend_area_colour();
    facing(0);
    order(2);
    goto draw;
  }
  if (phase() - 1 >= 2) goto reload_ra;
  facing(1);
  order(3);
  if (variant() != 0) {
    texture_offset(GE_TEXTURE_U, 0.5f);
    texture_offset(GE_TEXTURE_V, 0.75f);
  }
  goto draw;

  KIT_LABEL(0x09ca43b8);
  facing(1);
  order(3);
  if (variant() != 0) {
    texture_offset(GE_TEXTURE_U, 0.5f);
    texture_offset(GE_TEXTURE_V, 0.75f);
  }
  goto draw;

  KIT_LABEL(0x09ca4430);
  facing(1);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca443c);
  facing(0);
  order(2);
  goto draw;

  KIT_LABEL(0x09ca4448);
  mode(2);
  facing(0);
  order(2);
  goto draw;

  KIT_LABEL(0x09ca4458);  // the alpha by the level (a tenth per count up to 10)
  if (kit::as_signed(level()) >= 10) goto level_full;
  guest_regs.f[0] = as_float(level()) / 10.0f;
  goto level_colour;
  KIT_LABEL(0x09ca4480);
  level_full:
  guest_regs.f[0] = 1.0f;
  KIT_LABEL(0x09ca4484);  // f0 the factor
  level_colour:
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S2) + CLASS1C_PARTICLE_COLOUR));
  KIT_LABEL(0x09ca44a0);
  psp_store_u8(frame(F_COLOUR + 3),
               kit::trunc_w(static_cast<f32>(psp_load_u8(reg(R_S2) + CLASS1C_PARTICLE_COLOUR + 3)) * guest_regs.f[0]) &
                   0xFF);
  KIT_LABEL(0x09ca44b4);
  if (phase() == 1) goto level_phase1;
  if (phase() != 0) goto reload_ra;
  KIT_LABEL(0x09ca44dc);
  mode(2);
  facing(0);
  KIT_LABEL(0x09ca44ec);
  order(7);
  guest_regs.f[0] = 1.0f - as_float(level() & 0xFF) / 256.0f;
  KIT_LABEL(0x09ca4510);
  texture_offset(GE_TEXTURE_U, guest_regs.f[0]);
  goto draw;
  KIT_LABEL(0x09ca4570);
  level_phase1:
  mode(2);
  KIT_LABEL(0x09ca4578);
  facing(1);
  KIT_LABEL(0x09ca4580);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca4588);
  if (phase() == 0) goto flat_phase0;
  if (phase() - 1 >= 2) goto reload_ra;
  KIT_LABEL(0x09ca45b4);
  mode(2);
  KIT_LABEL(0x09ca45bc);
  facing(0);
  KIT_LABEL(0x09ca45c0);
  order(7);
  goto draw;
  KIT_LABEL(0x09ca45c8);
  flat_phase0:
  mode(2);
  facing(1);
  KIT_LABEL(0x09ca45d0);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca45d8);
  mode(2);
  facing(1);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca45e8);  // a cell for a particle that is fading
  facing(1);
  order(3);
  if (psp_load_u8(reg(R_S2) + CLASS1C_PARTICLE_COLOUR + 3) != 255) texture_offset(GE_TEXTURE_U, 0.75f);
  goto draw;

  KIT_LABEL(0x09ca4634);  // phases 0 and 1 flat, 2 facing, later ones stepped down the V axis
  if (phase() < 2) goto stepped_flat;
  if (phase() == 2) goto stepped_facing;
  KIT_LABEL(0x09ca466c);
  mode(2);
  KIT_LABEL(0x09ca4670);
  facing(0);
  order(4);
  KIT_LABEL(0x09ca467c);
  guest_regs.f[0] = as_float(phase());
  KIT_LABEL(0x09ca4684);
  guest_regs.f[1] = as_float(kit::sext16(psp_load_u16(STEPPED_PHASE_DIVISORS + 2 * phase())));
  KIT_LABEL(0x09ca4688);
  texture_offset(GE_TEXTURE_V, guest_regs.f[0] / guest_regs.f[1]);
  goto draw;
  KIT_LABEL(0x09ca46c0);
  stepped_facing:
  facing(1);
  order(3);
  goto draw;
  KIT_LABEL(0x09ca46d8);
  stepped_flat:
  mode(2);
  facing(0);
  order(7);
  goto draw;

  KIT_LABEL(0x09ca4714);  // a cell of the 4 x 4 atlas from phase 4 on
  mode(2);
  order(3);
  if (phase() >= 4) {
    texture_offset(GE_TEXTURE_U, as_float(variant() & 3) * 0.25f);
    texture_offset(GE_TEXTURE_V, as_float(kit::sra(variant(), 2)) * 0.25f);
  }
  goto draw;

  KIT_LABEL(0x09ca47b8);
  facing(1);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca47c4);  // phase 0 scrolls an eighth over the period; phase 4 on is not drawn
  if (phase() == 0) goto scroll_phase0;
  if (phase() == 1) goto scroll_phase1;
  if (phase() == 2) goto scroll_phase2;
  if (phase() != 3) goto reload_ra;
  facing(2);
  goto draw;
  KIT_LABEL(0x09ca47fc);
  scroll_phase0:
  facing(0);
  order(2);
  if (kit::as_signed(timer()) < 1) goto draw;
  texture_offset(GE_TEXTURE_V, 0.125f * as_float(kit::sub(timer(), 1)) /
                                   as_float(kit::sub(kit::sext16(psp_load_u16(SCROLL_PERIOD)), 1)));
  goto draw;
  KIT_LABEL(0x09ca487c);
  scroll_phase1:
  facing(0);
  KIT_LABEL(0x09ca4884);
  order(2);
  goto draw;
  KIT_LABEL(0x09ca488c);
  scroll_phase2:
  facing(1);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca4894);
  if (phase() == 0) goto three_phase0;
  if (phase() == 1) goto three_phase1;
  if (phase() != 2) goto reload_ra;
  KIT_LABEL(0x09ca48c0);
  mode(2);
  KIT_LABEL(0x09ca48c8);
  three_phase0:
  facing(1);
  KIT_LABEL(0x09ca48d0);
  order(3);
  goto draw;
  KIT_LABEL(0x09ca48dc);
  three_phase1:
  facing(0);
  order(7);
  goto draw;

  KIT_LABEL(0x09ca48e4);
  facing(2);
  goto draw;

  KIT_LABEL(0x09ca48ec);
  mode(2);
  facing(0);
  order(7);
  goto draw;

  KIT_LABEL(0x09ca48fc);
  mode(2);
  if (phase() == 0) goto two_phase0;
  if (phase() - 1 >= 2) goto reload_ra;
  KIT_LABEL(0x09ca4928);
  facing(0);
  KIT_LABEL(0x09ca492c);
  order(4);
  goto draw;
  KIT_LABEL(0x09ca4934);
  two_phase0:
  facing(1);
  goto draw;

  KIT_LABEL(0x09ca493c);  // phases 1 and 2 scroll by the timer over 30 frames
  mode(2);
  if (phase() == 0) goto timed_phase0;
  if (phase() - 1 >= 2) goto reload_ra;
  KIT_LABEL(0x09ca4968);
  facing(0);
  KIT_LABEL(0x09ca496c);
  order(7);
  guest_regs.f[12] = as_float(timer()) / 30.0f;
  CLASS1C_DOUBLE_V(0x09ca4984, 0x09ca4998, 0x09ca49a4, 0x3FC80000u);  // x 0.1875
  texture_offset(GE_TEXTURE_V, guest_regs.f[0]);
  goto draw;
  KIT_LABEL(0x09ca49e4);
  timed_phase0:
  facing(1);
  goto draw;

  KIT_LABEL(0x09ca49ec);
  mode(2);
  facing(1);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca49fc);  // a V scroll of a quarter per eight timer counts
  mode(2);
  facing(0);
  order(6);
  guest_regs.f[12] = as_float(timer()) * 0.125f;
  CLASS1C_DOUBLE_V(0x09ca4a1c, 0x09ca4a30, 0x09ca4a3c, 0x3FD00000u);  // x 0.25
  texture_offset(GE_TEXTURE_V, guest_regs.f[0]);
  goto draw;

  KIT_LABEL(0x09ca4a7c);
  mode(1);
  order(3);
  goto draw;

  KIT_LABEL(0x09ca4aa4);  // the shared draw step
  draw:
  for (u32 k = 0; k < 8; k += 4) {
    psp_store_float(frame(F_SCALE + k), psp_load_float(reg(R_S2) + CLASS1C_PARTICLE_SCALE + k) *
                                            psp_load_float(reg(R_S2) + CLASS1C_PARTICLE_SCALE_ALL));
  }
  KIT_LABEL(0x09ca4ae4);
  psp_store_float(frame(F_SCALE + 8), psp_load_float(reg(R_S2) + CLASS1C_PARTICLE_SCALE + 8) *
                                          psp_load_float(reg(R_S2) + CLASS1C_PARTICLE_SCALE_ALL));
  KIT_LABEL(0x09ca4af8);
  psp_store_float(frame(F_ANGLES), radians(static_cast<f32>(psp_load_u16(reg(R_S2) + CLASS1C_PARTICLE_PITCH))));
  KIT_LABEL(0x09ca4b40);
  guest_regs.f[0] = radians(static_cast<f32>(psp_load_u16(reg(R_S2) + CLASS1C_PARTICLE_YAW)));
  KIT_LABEL(0x09ca4b54);  // f0 the yaw
  psp_store_float(frame(F_ANGLES + 4), guest_regs.f[0]);
  KIT_LABEL(0x09ca4b9c);
  psp_store_float(frame(F_ANGLES + 8), radians(static_cast<f32>(psp_load_u16(reg(R_S2) + CLASS1C_PARTICLE_ROLL))));
  KIT_LABEL(0x09ca4bb0);
  reg(R_A0) = frame(F_SCALE);
  reg(R_A1) = frame(F_ANGLES);
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = reg(R_FP);
  reg(R_T0) = frame(F_MATRIX);
  KIT_CALL(0x09ca4bf0, eboot::transform_matrix_compose);
  if ((reg(R_S7) & 0xFF) == 2) goto second_turn;
  if ((reg(R_S7) & 0xFF) != 1) goto depth_off;
  KIT_LABEL(0x09ca4c24);
  reg(R_V0) = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  goto turn;
  KIT_LABEL(0x09ca4c74);
  second_turn:
  reg(R_V0) = psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX;
  KIT_LABEL(0x09ca4cc0);  // v0 the camera's rows
  turn:
  camera_facing::turn_by_rows(frame(F_MATRIX), reg(R_V0));
  KIT_LABEL(0x09ca4cc4);
  depth_off:
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = frame(F_MATRIX);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S6);
  reg(R_T1) = psp_load_u32(frame(F_COLOUR));
  KIT_CALL(0x09ca4cfc, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  KIT_LABEL(0x09ca4d60);
  reload_ra:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ca4d64);
  leave:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef CLASS1C_DOUBLE_V

}  // namespace game::game_sub
