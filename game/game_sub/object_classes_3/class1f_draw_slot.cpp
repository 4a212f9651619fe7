// The actor particle effect's (class 0x1f) per-slot draw: the record the slot names, drawn by
// the case the kind's table picks: billboards facing the camera (or the object's own rows and
// then the camera about them) with the record's colour, some with an atlas cell or with scale
// and colour from key tracks, or the upright piece part. GE depth and texture-offset words
// frame every draw. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_3/actor_particle_effect.h"
#include "game/kit/split_frame_close.h"

namespace game::game_sub {
namespace {

// The frame (144 bytes): s0..s5 +4..+24, ra +28, the matrix +32, the angles +96/+100/+104,
// the scale +112, the colour word +132, scratch +136/+140. In the cases: s3 the object, s2 the
// slot, s1 the object + 96 (its rows), s4 the record, s5 the part, s0 the draw mode.
constexpr u32 FRAME = 144;
constexpr u32 F_MATRIX = 32, F_ANGLES = 96, F_SCALE = 112, F_COLOUR = 132;

constexpr u32 PIECE_PART = 151, MODEL_RECORD_SCALE = 16;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000;

u32 frame(u32 offset) { return reg(R_SP) + offset; }
u32 index() { return psp_load_u8(reg(R_S2) + MANAGED_SLOT_INDEX); }
u32 model() { return psp_load_u32(reg(R_S3) + MANAGED_OBJECT_MODEL); }
u32 textures() { return psp_load_u32(reg(R_S3) + MANAGED_OBJECT_DRAW_RECORD); }
f32 radians(f32 units) { return units * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f; }
f32 record_spin() { return radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + CLASS1F_PARTICLE_SPIN))))); }
void angles(f32 x, f32 y, f32 z) {
  psp_store_float(frame(F_ANGLES), x);
  psp_store_float(frame(F_ANGLES + 4), y);
  psp_store_float(frame(F_ANGLES + 8), z);
}
void set_part_mode(u32 part, u32 mode) {
  reg(R_S5) = part;
  reg(R_S0) = mode;
}
// The object's own rows after the matrix's: M = M x Ro.
void turn_by_object_rows() { camera_facing::turn_by_rows(frame(F_MATRIX), reg(R_S1)); }

}  // namespace

// The matrix of a billboard from the scale at SCALE_PTR and the frame's angles at the slot's
// position; N numbers the call.
#define CLASS1F_COMPOSE_ARGS(SCALE_PTR)                        \
  reg(R_A0) = (SCALE_PTR);                                     \
  reg(R_A1) = frame(F_ANGLES);                                 \
  reg(R_A2) = reg(R_S2) + MANAGED_SLOT_POSITION;               \
  reg(R_A3) = 6;                                               \
  reg(R_T0) = frame(F_MATRIX)
#define CLASS1F_COMPOSE(N, SCALE_PTR)                          \
  CLASS1F_COMPOSE_ARGS(SCALE_PTR);                             \
  KIT_CALL_NOADDR(N, eboot::transform_matrix_compose)
// The same where the call returns to a registered entry: SITE is the call's.
#define CLASS1F_COMPOSE_AT(SITE, SCALE_PTR)                    \
  CLASS1F_COMPOSE_ARGS(SCALE_PTR);                             \
  KIT_CALL(SITE, eboot::transform_matrix_compose)

// The draw itself, depth writes off, with part s5, mode s0 and the frame's colour word.
#define CLASS1F_DRAW(N)                                        \
  ge_emit(GE_DEPTH_WRITES_OFF);                                \
  reg(R_A0) = model();                                         \
  reg(R_A1) = textures();                                      \
  reg(R_A2) = frame(F_MATRIX);                                 \
  reg(R_A3) = reg(R_S5);                                       \
  reg(R_T0) = reg(R_S0);                                       \
  reg(R_T1) = psp_load_u32(frame(F_COLOUR));                   \
  KIT_CALL_NOADDR(N, eboot::model_part_draw_tinted);           \
  goto tail

// A record billboard: the record's size and colour, facing the camera.
#define CLASS1F_RECORD_BILLBOARD(N)                                                  \
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S4) + CLASS1F_PARTICLE_COLOUR));           \
  CLASS1F_COMPOSE(N##1, reg(R_S4) + CLASS1F_PARTICLE_SIZE_VECTOR);                                    \
  camera_facing::face_camera(frame(F_MATRIX));                                       \
  CLASS1F_DRAW(N##2)

// 0x09ca8318 effect1f_draw_slot: a0 object, a1 slot.
KIT_ENTRIES(effect1f_draw_slot, inner(0x09ca838c), inner(0x09ca83dc), inner(0x09ca83e0), resume(0x09ca8400),
            inner(0x09ca8434), inner(0x09ca8498), inner(0x09ca84a0), resume(0x09ca84ec), inner(0x09ca8504),
            resume(0x09ca8548), inner(0x09ca8550), inner(0x09ca8578), inner(0x09ca85c4), inner(0x09ca85dc),
            inner(0x09ca8628), inner(0x09ca862c), inner(0x09ca86a0), inner(0x09ca8710), inner(0x09ca8714),
            resume(0x09ca8728), inner(0x09ca87b8), inner(0x09ca87c0), inner(0x09ca87e0), inner(0x09ca87ec),
            resume(0x09ca8858), resume(0x09ca8868), resume(0x09ca8880), resume(0x09ca8898), resume(0x09ca88ac),
            inner(0x09ca88b4), inner(0x09ca8904), inner(0x09ca892c), inner(0x09ca8944), inner(0x09ca8990),
            inner(0x09ca89dc), inner(0x09ca89e0), inner(0x09ca89f4), inner(0x09ca8a54), inner(0x09ca8a5c),
            resume(0x09ca8aac), inner(0x09ca8aec), inner(0x09ca8af4), resume(0x09ca8afc), inner(0x09ca8b40),
            inner(0x09ca8b44), inner(0x09ca8b8c), inner(0x09ca8bd4), inner(0x09ca8c18), resume(0x09ca8c1c),
            inner(0x09ca8c2c), inner(0x09ca8c40), resume(0x09ca8cd0), inner(0x09ca8cd8), inner(0x09ca8d50),
            inner(0x09ca8de0), inner(0x09ca8e40));
constexpr kit::frame_layout EFFECT1F_DRAW_SLOT_FRAME{FRAME, {
    {R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_BODY(effect1f_draw_slot) {
  KIT_BEGIN(effect1f_draw_slot);
  KIT_FRAME_OPEN(EFFECT1F_DRAW_SLOT_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = reg(R_S3) + ACTOR_PARTICLE_EFFECT_MATRIX;
  reg(R_A2) = index();
  reg(R_S4) = reg(R_S3) + ACTOR_PARTICLE_EFFECT_RECORDS + CLASS1F_PARTICLE_SIZE * reg(R_A2);
  reg(R_S0) = 1;
  reg(R_T0) = psp_load_u8(reg(R_S3) + MANAGED_OBJECT_VARIANT);
  reg(R_V1) = 1;
  if (reg(R_T0) >= ACTOR_PARTICLE_EFFECT_KINDS) goto tail;
  KIT_JUMP(psp_load_u32(CLASS1F_DRAW_SLOT_CASES + 4 * reg(R_T0)));

  KIT_LABEL(0x09ca838c);  // K1: scale and colour from the slot's key tracks
  reg(R_S5) = kit::sext16(psp_load_u16(K1_PARTS + 2 * index()));
  angles(0.0f, index() == 1 ? std::bit_cast<f32>(0x3F0BD997u) : 0.0f, 0.0f);
  KIT_LABEL(0x09ca83dc);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_LABEL(0x09ca83e0);
  reg(R_A1) = psp_load_u32(K1_SCALE_TRACKS + 4 * index());
  reg(R_A2) = frame(F_SCALE);
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S3) + MANAGED_OBJECT_HALF_56))));
  KIT_CALL(0x09ca83f8, eboot::key_lerp_vec3);
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(frame(F_SCALE + k), psp_load_float(frame(F_SCALE + k)) * psp_load_float(reg(R_S3) + ACTOR_PARTICLE_EFFECT_SIZE_COPY));
  }
  KIT_LABEL(0x09ca8434);
  CLASS1F_COMPOSE(12, frame(F_SCALE));
  if (index() != 1) {
    camera_facing::face_camera(frame(F_MATRIX));
    goto k1_colour;
  }
  KIT_LABEL(0x09ca8498);  // slot 1: the object's own rows, then the camera about them
  turn_by_object_rows();
  KIT_LABEL(0x09ca84a0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = frame(F_MATRIX);
  reg(R_A2) = reg(R_S2) + MANAGED_SLOT_POSITION;
  KIT_CALL(0x09ca84e4, eboot::basis_face_camera_scaled);
  k1_colour:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(K1_COLOUR_TRACKS + 4 * index());
  KIT_LABEL(0x09ca8504);
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S3) + MANAGED_OBJECT_HALF_56));
  reg(R_A3) = frame(F_COLOUR);
  KIT_CALL(0x09ca8540, eboot::key_lerp_rgba);
  reg(R_S0) = 2;
  CLASS1F_DRAW(15);

  KIT_LABEL(0x09ca8550);  // K2: the slot's sub-case
  if (index() < 11) KIT_JUMP(psp_load_u32(K2_CASES + 4 * index()));
  reg(R_V1) = psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_FRAME);
  goto k2_body;
  KIT_LABEL(0x09ca8578);
  reg(R_S5) = 74;
  guest_regs.f[3] = 30.0f;
  psp_store_float(frame(F_ANGLES + 8), record_spin());
  goto k2_counter;
  KIT_LABEL(0x09ca85c4);
  set_part_mode(78, 2);
  guest_regs.f[3] = 25.0f;
  psp_store_float(frame(F_ANGLES + 8), 0.0f);
  goto k2_counter;
  KIT_LABEL(0x09ca85dc);
  set_part_mode(94, 2);
  guest_regs.f[3] = 3.0f;
  psp_store_float(frame(F_ANGLES + 8), record_spin());
  KIT_LABEL(0x09ca8628);  // the counter
  k2_counter:
  reg(R_V1) = psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_FRAME);
  KIT_LABEL(0x09ca862c);  // K2's body: v1 the counter, f3 its limit
  k2_body:
  if (static_cast<f32>(reg(R_V1)) > guest_regs.f[3]) goto tail;
  psp_store_float(frame(F_ANGLES), 0.0f);
  psp_store_float(frame(F_ANGLES + 4), 0.0f);
  KIT_LABEL(0x09ca86a0);
  if (index() >= 3 && index() < 11) {
    // A cell of the 4 x 4 atlas.
    const u32 cell = kit::sext8(psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_CELL));
    ge_emit(GE_TEXTURE_U | (std::bit_cast<u32>(static_cast<f32>(kit::as_signed(cell & 3)) * 0.25f) >> 8));
    ge_emit(GE_TEXTURE_V | (std::bit_cast<u32>(0.25f * static_cast<f32>(kit::as_signed(cell) / 4)) >> 8));
  }
  KIT_LABEL(0x09ca8710);
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S4) + CLASS1F_PARTICLE_COLOUR));
  KIT_LABEL(0x09ca8714);
  CLASS1F_COMPOSE_AT(0x09ca8720, reg(R_S4) + CLASS1F_PARTICLE_SIZE_VECTOR);
  camera_facing::face_camera(frame(F_MATRIX));
  KIT_LABEL(0x09ca87b8);
  CLASS1F_DRAW(22);

  KIT_LABEL(0x09ca87c0);  // K3: the upright piece part
  {
    const f32 spin = radians(static_cast<f32>(kit::as_signed(psp_load_u32(reg(R_S3) + ACTOR_PARTICLE_EFFECT_PIECE_SPINS + 4 * index()))));
    const f32 quarter = std::bit_cast<f32>(0x3FC90FDBu);
    if (psp_load_u8(reg(R_S3) + MANAGED_OBJECT_VARIANT) == 3) {
      angles(quarter, 0.0f, spin);
    } else {
      angles(0.0f, quarter, spin);
    }
  }
  KIT_LABEL(0x09ca87e0);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(frame(F_SCALE + k), 1.0f);
  KIT_LABEL(0x09ca87ec);
  CLASS1F_COMPOSE_AT(0x09ca8850, frame(F_SCALE));
  reg(R_A0) = frame(F_MATRIX);
  reg(R_A1) = model() + MODEL_RECORD_SCALE;
  KIT_CALL(0x09ca8860, eboot::world_matrix_scaled_load);
  reg(R_A0) = model();
  reg(R_A1) = PIECE_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL(0x09ca8878, eboot::model_part_color2_set);
  reg(R_A0) = model();
  reg(R_A1) = PIECE_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL(0x09ca8890, eboot::model_part_color_set);
  reg(R_A0) = model();
  reg(R_A1) = 0;
  reg(R_A2) = textures();
  reg(R_A3) = PIECE_PART;
  KIT_CALL(0x09ca88a4, eboot::model_draw);
  goto tail;

  KIT_LABEL(0x09ca88b4);  // K4: the counter's limit, then the slot's sub-case
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_FRAME))) < 0 ||
      kit::as_signed(kit::sext8(psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_FRAME))) >
          kit::as_signed(kit::sext8(psp_load_u8(EMITTER_LIVES + index())))) {
    goto tail;
  }
  if (index() < 8) KIT_JUMP(psp_load_u32(K4_CASES + 4 * index()));
  reg(R_A0) = reg(R_S4) + CLASS1F_PARTICLE_SIZE_VECTOR;
  goto k4_body;
  KIT_LABEL(0x09ca8904);
  angles(std::bit_cast<f32>(0xBDB2B8C3u), std::bit_cast<f32>(0x3F0BD989u), 0.0f);
  set_part_mode(17, 2);
  goto k4_scale;
  KIT_LABEL(0x09ca892c);
  angles(0.0f, 0.0f, 0.0f);
  set_part_mode(81, 2);
  goto k4_scale;
  KIT_LABEL(0x09ca8944);
  angles(0.0f, 0.0f, record_spin());
  reg(R_S5) = 74;
  goto k4_scale;
  KIT_LABEL(0x09ca8990);
  angles(0.0f, 0.0f, record_spin());
  set_part_mode(94, 2);
  KIT_LABEL(0x09ca89dc);  // the record's size
  k4_scale:
  reg(R_A0) = reg(R_S4) + CLASS1F_PARTICLE_SIZE_VECTOR;
  KIT_LABEL(0x09ca89e0);  // K4's body: a0 the scale
  k4_body:
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S4) + CLASS1F_PARTICLE_COLOUR));
  KIT_LABEL(0x09ca89f4);
  CLASS1F_COMPOSE(41, reg(R_A0));
  if (index() != 0) {
    camera_facing::face_camera(frame(F_MATRIX));
    goto k4_draw;
  }
  KIT_LABEL(0x09ca8a54);  // slot 0: the object's own rows, then the camera about them
  turn_by_object_rows();
  KIT_LABEL(0x09ca8a5c);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = frame(F_MATRIX);
  reg(R_A2) = reg(R_S2) + MANAGED_SLOT_POSITION;
  KIT_CALL(0x09ca8aa4, eboot::basis_face_camera_scaled);
  k4_draw:
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S4) + CLASS1F_PARTICLE_COLOUR));
  KIT_LABEL(0x09ca8aec);
  CLASS1F_DRAW(43);

  KIT_LABEL(0x09ca8af4);  // K5: the owner's effect of this area only
  reg(R_A0) = psp_load_u32(reg(R_S3) + MANAGED_OBJECT_OWNER);
  KIT_CALL(0x09ca8af4, eboot::actor_id666_matches_record);
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_FRAME_RELOAD_RA();
    goto exit;
  }
  KIT_LABEL(0x09ca8b40);
  angles(0.0f, 0.0f, record_spin());
  KIT_LABEL(0x09ca8b44);
  reg(R_S5) = index() == 3 ? kit::sext16(psp_load_u16(reg(R_S4) + CLASS1F_PARTICLE_CHOICE)) : 62;
  KIT_LABEL(0x09ca8b8c);
  reg(R_S0) = psp_load_u8(reg(R_S3) + ACTOR_PARTICLE_EFFECT_OWNER_FLAG) == 0 ? 2 : 1;
  KIT_LABEL(0x09ca8bd4);
  psp_store_u32(frame(F_COLOUR), psp_load_u32(reg(R_S4) + CLASS1F_PARTICLE_COLOUR));
  KIT_LABEL(0x09ca8c18);
  CLASS1F_COMPOSE_AT(0x09ca8c14, reg(R_S4) + CLASS1F_PARTICLE_SIZE_VECTOR);
  camera_facing::face_camera(frame(F_MATRIX));
  KIT_LABEL(0x09ca8c2c);
  ge_emit(GE_DEPTH_WRITES_OFF);
  KIT_LABEL(0x09ca8c40);
  reg(R_A0) = model();
  reg(R_A1) = textures();
  reg(R_A2) = frame(F_MATRIX);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = reg(R_S0);
  reg(R_T1) = psp_load_u32(frame(F_COLOUR));
  KIT_CALL(0x09ca8cc8, eboot::model_part_draw_tinted);
  goto tail;

  KIT_LABEL(0x09ca8cd8);  // K6: while the counter runs 0 to 15
  if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_FRAME))) < 0 ||
      kit::as_signed(kit::sext8(psp_load_u8(reg(R_S4) + CLASS1F_PARTICLE_FRAME))) >= 16) {
    goto tail;
  }
  angles(0.0f, 0.0f, record_spin());
  set_part_mode(74, 1);
  KIT_LABEL(0x09ca8d50);
  CLASS1F_RECORD_BILLBOARD(6);

  KIT_LABEL(0x09ca8de0);  // the tail: depth writes and texture offsets back, ra
  tail:
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ca8e40);  // the exit
  exit:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef CLASS1F_COMPOSE_ARGS
#undef CLASS1F_COMPOSE
#undef CLASS1F_COMPOSE_AT
#undef CLASS1F_DRAW
#undef CLASS1F_RECORD_BILLBOARD

}  // namespace game::game_sub
