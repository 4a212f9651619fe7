// The class-0x12 effect's drawing: the draw operation that queues the shown elements' slots into
// layer 7, and the slot draw whose per-variant handlers (entered through the overlay's variant
// table) set the mesh, matrix, blend and colour of one element before the common finish draws
// it and puts the GE state back. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class12.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000, GE_TEX_OFFSET_U = 0x4A000000,
              GE_TEX_OFFSET_V = 0x4B000000;
constexpr u32 WHITE = 0xFFFFFFFF, PALE_YELLOW = 0xFF7FFFFF;
constexpr u32 BLEND_ALPHA = 1, BLEND_ADD = 2;
constexpr u32 VARIANTS_CAMERA_CHECKED_MASK = (1u << 0) | (1u << 1) | (1u << 5) | (1u << 6);
constexpr u32 QUEUE_LAYER = 7;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 SHRINK_STEP = std::bit_cast<f32>(0x3DCCCCCDu);  // 0.1

// The slot draw's frame (160 bytes; the guest gives no slots, so these are ours): the matrix
// +0, the rotation +64, the scale +80, the colour word +96; s0 (object) +112, s1 (slot) +116,
// s2 (element) +120, s3 (mesh) +124, s4 (blend) +128, ra +140.
constexpr u32 SD_FRAME = 160, SD_MATRIX = 0, SD_ROTATION = 64, SD_SCALE = 80, SD_COLOUR = 96, SD_S0 = 112,
              SD_RA = 140;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S2); }
u32 form() { return kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_FORM)); }
u32 variant() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 param43() { return psp_load_u8(o() + MANAGED_CLASS12_PARAM43); }
// The level as a byte: trunc(level x 255) as an unsigned integer, low 8 bits.
u32 level_byte() {
  const f32 x = psp_load_float(e() + CLASS12_ELEMENT_LEVEL) * 255.0f;
  return (x >= 2147483648.0f ? kit::trunc_w(x - 2147483648.0f) | 0x80000000u : kit::trunc_w(x)) & 0xFF;
}
void set_colour(u32 c) { psp_store_u32(sp() + SD_COLOUR, c); }
void set_scale(f32 f) {
  for (u32 k = 0; k < 3; ++k) psp_store_float(sp() + SD_SCALE + 4 * k, psp_load_float(e() + CLASS12_ELEMENT_SCALE + 4 * k) * f);
}
// The object-facing matrix: the object's matrix turned toward the camera about its z axis
// (done by the caller's call), rows scaled by the scale vector, at the slot.
void object_rows_scaled_at_slot() {
  for (u32 r = 0; r < 3; ++r) {
    const f32 s = psp_load_float(sp() + SD_SCALE + 4 * r);
    for (u32 k = 0; k < 3; ++k) psp_store_float(sp() + SD_MATRIX + 16 * r + 4 * k, psp_load_float(sp() + SD_MATRIX + 16 * r + 4 * k) * s);
  }
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(sp() + SD_MATRIX + 48 + 4 * k, psp_load_float(reg(R_S1) + MANAGED_SLOT_POSITION + 4 * k));
  }
}

}  // namespace

// The camera-facing matrix: the scale, the rotation (0, 0, the element's angle) (or none) and
// the slot's position composed, then rows 0-2 taken through the camera's rows. N numbers it.
#define CLASS12_CAMERA_MATRIX(N, TURNED)                                                          \
  do {                                                                                           \
    psp_store_float(sp() + SD_ROTATION, 0.0f);                                                   \
    psp_store_float(sp() + SD_ROTATION + 4, 0.0f);                                               \
    psp_store_float(sp() + SD_ROTATION + 8,                                                      \
                    (TURNED) ? (((static_cast<f32>(psp_load_u16(e() + CLASS12_ELEMENT_ANGLE)) * 360.0f *       \
                                  std::bit_cast<f32>(0x37800000u)) / 360.0f) * TWO_PI)           \
                             : 0.0f);                                                            \
    reg(R_A0) = sp() + SD_SCALE;                                                                 \
    reg(R_A1) = sp() + SD_ROTATION;                                                              \
    reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;                                               \
    reg(R_A3) = (TURNED) ? 3 : 0;                                                                \
    reg(R_T0) = sp() + SD_MATRIX;                                                                \
    KIT_CALL_NOADDR(N, eboot::transform_matrix_compose);                                         \
    camera_facing::face_camera(sp() + SD_MATRIX);                                                \
  } while (0)

// The object's matrix turned toward the camera, scaled and put at the slot. N numbers it.
#define CLASS12_OBJECT_MATRIX(N)                                                                  \
  do {                                                                                           \
    for (u32 w = 0; w < 64; w += 4) psp_store_u32(sp() + SD_MATRIX + w, psp_load_u32(o() + MANAGED_CLASS12_MATRIX + w)); \
    reg(R_A1) = sp() + SD_MATRIX;                                                                \
    reg(R_A2) = o() + MANAGED_OBJECT_POSITION;                                                   \
    KIT_CALL_NOADDR(N, eboot::basis_face_camera);                                                \
    object_rows_scaled_at_slot();                                                                \
  } while (0)

// 0x09c87638 class12_slot_draw: a0 the object, a1 one of its element slots. The object stays in
// s0, the slot in s1, the element in s2; a handler leaves the mesh in s3 and the blend mode in
// s4. A variant without a handler, or a form that its handler does not list, draws nothing.
constexpr kit::frame_layout CLASS12_SLOT_DRAW_FRAME{SD_FRAME, {
    {R_S0, SD_S0}, {R_S1, SD_S0 + 4}, {R_S2, SD_S0 + 8}, {R_S3, SD_S0 + 12}, {R_S4, SD_S0 + 16}, {R_RA, SD_RA}}};
KIT_ENTRIES(class12_slot_draw, inner(0x09c8769c), inner(0x09c87840), inner(0x09c87b2c), inner(0x09c87d7c),
            inner(0x09c881fc), inner(0x09c88390), inner(0x09c88544), inner(0x09c88660), inner(0x09c886d8),
            inner(0x09c886dc));
KIT_BODY(class12_slot_draw) {
  KIT_BEGIN(class12_slot_draw);
  KIT_FRAME_OPEN(CLASS12_SLOT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = o() + MANAGED_CLASS12_ELEMENTS + CLASS12_ELEMENT_SIZE * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX);
  reg(R_S4) = BLEND_ALPHA;
  if (variant() < MANAGED_CLASS12_VARIANTS) KIT_JUMP(psp_load_u32(DRAW_HANDLERS + 4 * variant()));
  goto leave;

  KIT_LABEL(0x09c8769c);  // the billboard: white, additive, facing the camera or the object
  if (form() != 0 && form() != 1) goto leave;
  ge_emit(GE_DEPTH_WRITES_OFF);
  set_scale(1.0f);
  reg(R_S4) = BLEND_ADD;
  set_colour(WHITE);
  if (form() == 0) {
    reg(R_S3) = 16;
    CLASS12_CAMERA_MATRIX(1, false);
  } else {
    reg(R_S3) = kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_TIMER)) == 4 ? 18 : 17;
    CLASS12_OBJECT_MATRIX(2);
  }
  goto finish;

  KIT_LABEL(0x09c87840);  // the sheet: form 0 a cell of a 4 x 4 texture sheet, others plain
  if (form() == 0) {
    if (variant() == 1 && param43() == 1) goto leave;
    const u32 cell = kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_SHEET));
    const f32 u = static_cast<f32>(kit::as_signed(cell & 3)) * 0.25f;
    const f32 v = 0.25f * static_cast<f32>(kit::as_signed(cell) / 4);
    ge_emit(GE_TEX_OFFSET_U | kit::srl(std::bit_cast<u32>(u), 8));
    ge_emit(GE_TEX_OFFSET_V | kit::srl(std::bit_cast<u32>(v), 8));
    ge_emit(GE_DEPTH_WRITES_OFF);
    reg(R_S3) = 78;
    reg(R_S4) = BLEND_ADD;
    {
      const u32 l = level_byte();
      set_colour(l | (l << 8) | (l << 16) | (l << 24));
    }
  } else {
    ge_emit(GE_DEPTH_WRITES_OFF);
    reg(R_S3) = 20;
    reg(R_S4) = BLEND_ALPHA;
    set_colour(0x00FFFFFFu | (level_byte() << 24));
  }
  set_scale(1.0f);
  CLASS12_CAMERA_MATRIX(3, true);
  goto finish;

  KIT_LABEL(0x09c87b2c);  // grey by the level
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S3) = 20;
  reg(R_S4) = BLEND_ALPHA;
  set_scale(variant() == 12 ? 2.0f : 1.0f);
  {
    const u32 l = level_byte();
    set_colour(l | (l << 8) | (l << 16) | (l << 24));
  }
  CLASS12_CAMERA_MATRIX(4, true);
  goto finish;

  KIT_LABEL(0x09c87d7c);  // tinted by a track of the form's table, three times the size
  if (kit::as_signed(form()) < 0 || kit::as_signed(form()) > 4) goto leave;
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_S4) = BLEND_ADD;
  set_scale(3.0f);
  {
    const u32 tracks = psp_load_u32(PAIR_TRACK_TABLES + 4 * form());
    if (tracks == 0) {
      set_colour(WHITE);
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                           psp_load_u32(tracks + 4 * param43()),
                           kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_TIMER)), sp() + SD_COLOUR);
    }
  }
  if (form() <= 1) {
    reg(R_S3) = 121;
    CLASS12_OBJECT_MATRIX(6);
  } else {
    reg(R_S3) = form() == 2 ? 66 : (form() == 3 ? 64 : 35);
    CLASS12_CAMERA_MATRIX(7, true);
  }
  goto finish;

  KIT_LABEL(0x09c881fc);  // tinted by the parameter's track
  reg(R_S3) = 72;
  {
    const u32 p = param43();
    reg(R_S4) = (p == 0 || p == 5 || p == 6 || p == 7 || p == 9 || p == 10 || p == 11 || p == 12) ? BLEND_ADD : BLEND_ALPHA;
  }
  set_scale(3.0f);
  KIT_CALL_NOADDR_WITH(8, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                       psp_load_u32(PARAM_TRACKS + 4 * param43()),
                       kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_TIMER)), sp() + SD_COLOUR);
  CLASS12_CAMERA_MATRIX(9, true);
  goto finish;

  KIT_LABEL(0x09c88390);  // form 0 a pale glow (when param96 asks), later forms shrinking
  if (form() == 0) {
    if (psp_load_u8(o() + MANAGED_CLASS12_PARAM96) == 0) goto leave;
    reg(R_S3) = 64;
    reg(R_S4) = BLEND_ADD;
    set_scale(4.0f);
    set_colour(PALE_YELLOW);
  } else {
    reg(R_S3) = 72;
    reg(R_S4) = BLEND_ALPHA;
    set_scale((1.0f - static_cast<f32>(kit::as_signed(kit::sub(form(), 1))) * SHRINK_STEP) * 2.0f);
    KIT_CALL_NOADDR_WITH(10, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                         psp_load_u32(SHRINK_TRACKS + 4 * param43()),
                         kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_TIMER)), sp() + SD_COLOUR);
  }
  CLASS12_CAMERA_MATRIX(11, true);
  goto finish;

  KIT_LABEL(0x09c88544);  // tinted by the form's own track
  if (kit::as_signed(form()) < 0 || kit::as_signed(form()) > 2) goto leave;
  reg(R_S3) = form() == 0 ? 64 : (form() == 1 ? 88 : 122);
  reg(R_S4) = BLEND_ADD;
  set_scale(1.0f);
  KIT_CALL_NOADDR_WITH(12, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                       psp_load_u32(ELEMENT_TRACKS + 4 * form()),
                       kit::sext16(psp_load_u16(e() + CLASS12_ELEMENT_TIMER)), sp() + SD_COLOUR);
  CLASS12_CAMERA_MATRIX(13, true);

  KIT_LABEL(0x09c88660);  // the finish: the mesh drawn, depth writes and texture offsets back
finish:
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = sp() + SD_MATRIX;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = psp_load_u32(sp() + SD_COLOUR);
  KIT_CALL_NOADDR(14, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_TEX_OFFSET_U);
  ge_emit(GE_TEX_OFFSET_V);
  KIT_LABEL(0x09c886d8);  // the return address back
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c886dc);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09c886f8 class12_draw: a0 the object. Variants 0, 1, 5 and 6 of the local player's owner
// skip the frame when the camera says so; then every shown element's slot goes into layer 7,
// but variant 10's form-1 elements while GameState bit 0 of +0x6AF14 is set. 32-byte frame
// (ours): s0 (object) +0, s1 (element) +4, s2 (index) +8, s3 (count) +12, ra +28.
constexpr kit::frame_layout CLASS12_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 28}}};
KIT_ENTRIES(class12_draw, inner(0x09c887a0), inner(0x09c8882c), inner(0x09c88830));
KIT_BODY(class12_draw) {
  KIT_BEGIN(class12_draw);
  KIT_FRAME_OPEN(CLASS12_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::sext16(psp_load_u16(CLASS12_ELEMENT_COUNTS + 2 * variant()));
  if (kit::as_signed(reg(R_S3)) > kit::as_signed(MANAGED_CLASS12_MAX_ELEMENTS)) reg(R_S3) = MANAGED_CLASS12_MAX_ELEMENTS;
  if (variant() < 32 && ((VARIANTS_CAMERA_CHECKED_MASK >> variant()) & 1) != 0 &&
      psp_load_u32(o() + MANAGED_OBJECT_OWNER) != 0 &&
      psp_load_u16(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_TASK_SLOT) ==
          psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    KIT_CALL_NOADDR(1, eboot::camera_actor_flags_check);
    if (reg(R_V0) == 1) goto leave;
  }
  reg(R_S2) = 0;
  reg(R_S1) = o() + MANAGED_CLASS12_ELEMENTS;
  if (kit::as_signed(reg(R_S3)) < 1) goto leave;
  KIT_LABEL(0x09c887a0);  // the element loop
element:
  if (!(variant() == 10 && psp_load_u16(reg(R_S1) + CLASS12_ELEMENT_FORM) == 1 &&
        (psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0)) {
    const u32 slot = psp_load_u32(reg(R_S1) + CLASS12_ELEMENT_SLOT);
    if (slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
      MANAGED_QUEUE_SLOT(2, QUEUE_LAYER, slot);
    }
  }
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 1));
  reg(R_S1) = kit::add(reg(R_S1), CLASS12_ELEMENT_SIZE);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto element;
  KIT_LABEL(0x09c8882c);  // the return address back
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c88830);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
