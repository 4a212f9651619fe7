// The class-0x14 effect's per-slot draw: the part's matrix (turned in the screen plane, facing
// the camera, or turned about the vertical axis), a mesh of the effect model set or of the
// owner's loaded model, its colour and alpha (the area's colour, the part's alpha, or a key
// colour table at the part's time), chosen by the variant's draw case (a table of the overlay's
// data). Every case runs in the head's frame and ends at slot_draw_end. Game thread only.
//
// Registers across the blocks: s0 the object, s1 the slot, s2 the part, s3 the model set, s4
// the texture set, s5 the draw flag, s6 the mesh; f20 the area colour's alpha over 255.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_2/class14.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class14;
namespace mm = eboot::model_math;

constexpr u32 GE_DEPTH_MASK_ON = 0xE7000001, GE_DEPTH_MASK_OFF = 0xE7000000, GE_TEXTURE_U = 0x4A000000;
constexpr u32 GE_TEXTURE_U_QUARTER = 0x4A3E8000;
constexpr u32 ORDER_Y = 2, ORDER_Z = 3;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);

// The draw's frame (192 bytes): the matrix +16, the scale +80, the angles +96, the colour +112,
// s0..s6 +144..+168, f20 +172, f21 +176, ra +180.
constexpr u32 DRAW_FRAME = 192, DRAW_MATRIX = 16, DRAW_SCALE = 80, DRAW_ANGLES = 96, DRAW_COLOUR = 112,
              DRAW_S0 = 144, DRAW_F20 = 172, DRAW_F21 = 176, DRAW_RA = 180;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 slot() { return kit::reg(R_S1); }
u32 part() { return kit::reg(R_S2); }
u32 variant() { return psp_load_u8(o() + MANAGED_OBJECT_VARIANT); }
u32 sub_kind() { return kit::sext8(psp_load_u8(part() + EFFECT_PART_SUB_KIND)); }
u32 source_kind() { return psp_load_u8(o() + MANAGED_CLASS14_SOURCE_KIND); }
f32 part_alpha() { return psp_load_float(part() + EFFECT_PART_ALPHA); }
u32 alpha_p() { return kit::trunc_w(255.0f * part_alpha()) & 0xFF; }
u32 alpha_a() { return kit::trunc_w(255.0f * guest_regs.f[20] * part_alpha()) & 0xFF; }
u32 colour() { return psp_load_u32(sp() + DRAW_COLOUR); }
void set_colour(u32 rgb, u32 a) { psp_store_u32(sp() + DRAW_COLOUR, (rgb & 0xFFFFFF) | (a << 24)); }
f32 theta() { return effect_math::angle_radians(psp_load_u16(part() + EFFECT_PART_ANGLE)); }

// S: the part's axes times its uniform scale (times F), or its axes alone.
void scale(f32 f = 1.0f, bool times_size = true, bool extra = false) {
  const f32 s = psp_load_float(part() + EFFECT_PART_SIZE_FACTOR);
  for (u32 i = 0; i < 4; ++i) {
    f32 v = psp_load_float(part() + EFFECT_PART_SCALE + 4 * i);
    if (times_size) v = v * s;
    if (extra) v = v * f;
    psp_store_float(sp() + DRAW_SCALE + 4 * i, v);
  }
}
void angles(f32 x, f32 y, f32 z) {
  psp_store_float(sp() + DRAW_ANGLES, x);
  psp_store_float(sp() + DRAW_ANGLES + 4, y);
  psp_store_float(sp() + DRAW_ANGLES + 8, z);
}
// Rows 0 to 2 of the matrix turned about the vertical axis by a.
void turn_y(f32 a) {
  const u32 m = sp() + DRAW_MATRIX;
  mm::store(m, mm::rotate3(mm::load(m), mm::rot_y(a)));
}

}  // namespace

// The matrix from the frame's scale and angles at TRANSLATION in the order ORDER. N numbers the
// call.
#define C14D_MATRIX(N, ORDER, TRANSLATION)                 \
  do {                                                     \
    reg(R_A0) = sp() + DRAW_SCALE;                         \
    reg(R_A1) = sp() + DRAW_ANGLES;                        \
    reg(R_A2) = (TRANSLATION);                             \
    reg(R_A3) = (ORDER);                                   \
    reg(R_T0) = sp() + DRAW_MATRIX;                        \
    KIT_CALL_NOADDR(N, eboot::transform_matrix_compose);   \
  } while (0)

// The Z-matrix at the slot's point, turned to face the camera.
#define C14D_SPRITE(N)                                     \
  do {                                                     \
    angles(0.0f, 0.0f, theta());                           \
    C14D_MATRIX(N, ORDER_Z, slot() + MANAGED_SLOT_POSITION); \
    camera_facing::face_camera(sp() + DRAW_MATRIX);        \
  } while (0)

// The colour of the key table TABLE at the part's time. N numbers the call.
#define C14D_KEY_COLOUR(N, TABLE)                                      \
  do {                                                                 \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                          \
    reg(R_A1) = (TABLE);                                               \
    reg(R_A2) = kit::sext16(psp_load_u16(part() + EFFECT_PART_COLOUR_TIME));     \
    reg(R_A3) = sp() + DRAW_COLOUR;                                    \
    KIT_CALL_NOADDR(N, eboot::key_lerp_rgba);                          \
  } while (0)

// The mesh MESH drawn in the frame's colour (F = model_part_draw_tinted) or white with the alpha
// (F = model_part_draw_alpha, LAST the alpha), with the draw state's sets and flag. N numbers the
// call.
#define C14D_DRAW(N, F, MESH, LAST)                        \
  do {                                                     \
    reg(R_S6) = (MESH);                                    \
    reg(R_T1) = (LAST);                                    \
    reg(R_A0) = reg(R_S3);                                 \
    reg(R_A1) = reg(R_S4);                                 \
    reg(R_A2) = sp() + DRAW_MATRIX;                        \
    reg(R_A3) = reg(R_S6);                                 \
    reg(R_T0) = reg(R_S5);                                 \
    KIT_CALL_NOADDR(N, eboot::F);                          \
  } while (0)
#define C14D_COLOURED(N, MESH) C14D_DRAW(N, model_part_draw_tinted, MESH, colour())
#define C14D_WHITE(N, MESH, ALPHA) C14D_DRAW(N, model_part_draw_alpha, MESH, ALPHA)

// The owner's loaded model as the sets (h in v0).
#define C14D_OWNER_MODEL()                                                               \
  do {                                                                                   \
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);                                \
    reg(R_S3) = manager + OBJECT_MANAGER_SET2_MODELS + 32 * (reg(R_S6) & 0xFF);          \
    reg(R_S4) = manager + OBJECT_MANAGER_SET2_DRAWS + 16 * (reg(R_S6) & 0xFF);           \
  } while (0)

// 0x09c8ad98 class14_draw_slot (virtual +16): a0 the object, a1 its slot. Depth writes off, the
// area's colour, then the variant's draw case; a variant of 34 or more draws nothing.
KIT_ENTRIES(class14_draw_slot, inner(0x09c8aea0), inner(0x09c8b044), inner(0x09c8b268), inner(0x09c8b3e4),
            inner(0x09c8b52c), inner(0x09c8b698), inner(0x09c8b850), inner(0x09c8b954), inner(0x09c8ba5c),
            inner(0x09c8bba0), inner(0x09c8bfdc), inner(0x09c8c54c), inner(0x09c8c688), inner(0x09c8c788),
            inner(0x09c8c8a4), inner(0x09c8c8e4), inner(0x09c8c8e8));
KIT_BODY(class14_draw_slot) {
  KIT_BEGIN(class14_draw_slot);
  kit::frame_open(DRAW_FRAME);
  kit::save(R_S0, DRAW_S0);
  kit::save(R_S1, DRAW_S0 + 4);
  kit::save(R_S2, DRAW_S0 + 8);
  kit::save(R_S3, DRAW_S0 + 12);
  kit::save(R_S4, DRAW_S0 + 16);
  kit::save(R_S5, DRAW_S0 + 20);
  kit::save(R_S6, DRAW_S0 + 24);
  managed_save_float(20, DRAW_F20);
  managed_save_float(21, DRAW_F21);
  kit::save(R_RA, DRAW_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = part_at(o(), psp_load_u8(slot() + MANAGED_SLOT_INDEX));
  {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_S3) = manager + OBJECT_MANAGER_SET1_MODELS;
    reg(R_S4) = manager + OBJECT_MANAGER_SET1_DRAWS;
  }
  reg(R_S5) = 1;
  ge_emit(GE_DEPTH_MASK_ON);
  reg(R_A1) = sp() + DRAW_COLOUR;
  KIT_CALL_NOADDR(1, table_word_by_state_id);
  guest_regs.f[21] = 255.0f;
  guest_regs.f[20] = static_cast<f32>(colour() >> 24) / guest_regs.f[21];
  if (variant() < MANAGED_CLASS14_VARIANTS) KIT_JUMP(psp_load_u32(CLASS14_DRAW_SLOT_DRAW_CASES + 4 * variant()));
  goto slot_draw_end;

  KIT_LABEL(0x09c8aea0);  // slot_case_sprite_by_variant
  scale();
  C14D_SPRITE(2);
  set_colour(variant() == 12 ? 0xFFFFFF : variant() == 20 ? (84u << 16 | 109u << 8 | 127u) : colour(), alpha_p());
  C14D_COLOURED(3, variant() == 14 ? 35 : 74);
  goto slot_draw_end;

  KIT_LABEL(0x09c8b044);  // slot_case_sprite_turned
  scale();
  angles(0.0f, 0.0f, theta());
  C14D_MATRIX(4, ORDER_Z, slot() + MANAGED_SLOT_POSITION);
  if (variant() == 3 || (psp_load_u32(o() + MANAGED_CLASS14_SPAWN_WORD) & 1) != 0) turn_y(PI);
  camera_facing::face_camera(sp() + DRAW_MATRIX);
  goto sprite_by_sub_kind;

  KIT_LABEL(0x09c8b268);  // slot_case_sprite_two_mesh
  scale(1.0f, false);
  C14D_SPRITE(5);
sprite_by_sub_kind:
  set_colour(colour(), sub_kind() != 0 ? alpha_p() : alpha_a());
  C14D_COLOURED(6, sub_kind() != 0 ? 35 : 74);
  goto slot_draw_end;

  KIT_LABEL(0x09c8b3e4);  // slot_case_mesh85
  scale();
  C14D_SPRITE(7);
  C14D_WHITE(8, 85, alpha_p());
  goto slot_draw_end;

  KIT_LABEL(0x09c8b52c);  // slot_case_mesh93_yawed
  ge_emit(GE_DEPTH_MASK_ON);
  scale();
  angles(0.0f, 0.0f, 0.0f);
  C14D_MATRIX(9, ORDER_Y, o() + MANAGED_OBJECT_POSITION);
  turn_y(theta());
  C14D_WHITE(10, 93, alpha_p());
  goto slot_draw_end;

  KIT_LABEL(0x09c8b698);  // slot_case_white_or_area
  scale();
  C14D_SPRITE(11);
  if (sub_kind() != 0) {
    C14D_WHITE(12, 35, alpha_p());
  } else {
    set_colour(colour(), alpha_a());
    C14D_COLOURED(13, 74);
  }
  goto slot_draw_end;

  KIT_LABEL(0x09c8b850);  // slot_case_mesh42_keyed
  ge_emit(GE_DEPTH_MASK_ON);
  scale();
  angles(0.0f, theta(), 0.0f);
  C14D_MATRIX(14, ORDER_Y, slot() + MANAGED_SLOT_POSITION);
  reg(R_S5) = 2;
  C14D_KEY_COLOUR(15, 0x09CF0BA8);
  C14D_COLOURED(16, 42);
  goto slot_draw_end;

  KIT_LABEL(0x09c8b954);  // slot_case_mesh36_flip
  scale();
  angles(0.0f, sub_kind() == 0 ? PI : 0.0f, 0.0f);
  C14D_MATRIX(17, ORDER_Y, slot() + MANAGED_SLOT_POSITION);
  camera_facing::face_camera(sp() + DRAW_MATRIX);
  C14D_WHITE(18, 36, alpha_p());
  goto slot_draw_end;

  KIT_LABEL(0x09c8ba5c);  // slot_case_sprite_keyed
  scale();
  C14D_SPRITE(19);
  C14D_KEY_COLOUR(20, psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS) == 1 ? 0x09CF1560 : 0x09CF1538);
  C14D_COLOURED(21, 74);
  goto slot_draw_end;

  KIT_LABEL(0x09c8bba0);  // slot_case_by_owner_kind: without an owner nothing to look up
  if (psp_load_u32(o() + MANAGED_OBJECT_OWNER) == 0) {
    kit::restore(R_RA, DRAW_RA);
    goto slot_draw_restore;
  }
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(22, eboot::key_slot_index_get);
  reg(R_S6) = kit::sext8(reg(R_V0));
  if (kit::as_signed(reg(R_S6)) < 0) {
    kit::restore(R_RA, DRAW_RA);
    goto slot_draw_restore;
  }
  scale(0.01f, true, source_kind() == 82 && sub_kind() == 0);
  C14D_SPRITE(23);
  {
    const u32 k = source_kind();
    const bool first = sub_kind() == 0;
    u32 table = 0, mesh = 74;
    bool owner_model = false;
    if (k == 82 || kind_in(k, {78, 40, 6})) {
      owner_model = first;
      mesh = first ? (k == 82 ? 0 : 2) : 74;
      table = first ? 0x09CF17D8 : 0x09CF17F8;
    } else if (k == 22) {
      table = first ? 0x09CF18D8 : 0x09CF18F8;
    } else if (k == 17 || k == 15) {
      mesh = 132;
      reg(R_S5) = 2;
      table = k == 17 ? (first ? 0x09CF1898 : 0x09CF18B8) : (first ? 0x09CF1858 : 0x09CF1878);
    } else if (k == 20) {
      table = first ? 0x09CF1798 : 0x09CF17B8;
    } else if (k == 11 || k == 1) {
      owner_model = first;
      mesh = first ? 2 : 74;
      if (first) {
        reg(R_S5) = 2;
        ge_emit(GE_TEXTURE_U |
                (std::bit_cast<u32>(static_cast<f32>(psp_load_u8(o() + MANAGED_CLASS14_TEXTURE_CELL)) * 0.25f) >> 8));
      }
      table = first ? 0x09CF1758 : 0x09CF1778;
    } else {
      table = first ? 0x09CF1918 : 0x09CF1938;
    }
    if (owner_model) C14D_OWNER_MODEL();
    reg(R_S6) = mesh;
    reg(R_A1) = table;
  }
  C14D_KEY_COLOUR(24, reg(R_A1));
  C14D_COLOURED(25, reg(R_S6));
  goto slot_draw_end;

  KIT_LABEL(0x09c8bfdc);  // slot_case_by_owner_kind_b: without an owner nothing to look up
  if (psp_load_u32(o() + MANAGED_OBJECT_OWNER) == 0) goto slot_draw_return;
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
  KIT_CALL_NOADDR(26, eboot::key_slot_index_get);
  reg(R_S6) = kit::sext8(reg(R_V0));
  if (kit::as_signed(reg(R_S6)) < 0) goto slot_draw_return;
  scale(0.01f, true, source_kind() == 82 && sub_kind() == 0);
  C14D_SPRITE(27);
  {
    const u32 k = source_kind();
    const bool first = sub_kind() == 0;
    u32 table = 0x09CF1AF8, mesh = 74;
    bool owner_model = false, quarter = false;
    if (k == 83) {
      table = 0x09CF1A78;
    } else if (k == 36 || k == 2) {
      owner_model = quarter = first;
      mesh = first ? 2 : 74;
      table = first ? 0x09CF1B18 : 0x09CF1B38;
    } else if (kind_in(k, {71, 44, 26, 43, 14})) {
      table = 0x09CF1AF8;
    } else if (k == 22) {
      const bool cell = psp_load_u8(o() + MANAGED_CLASS14_TEXTURE_CELL) != 0;
      mesh = cell ? 132 : 74;
      table = cell ? 0x09CF1AB8 : 0x09CF1AD8;
    } else if (k == 47 || k == 17) {
      mesh = 132;
      table = 0x09CF1AB8;
    } else if (k == 34 || k == 8) {
      table = 0x09CF1A98;
    } else if (k == 46 || k == 21) {
      table = 0x09CF1A58;
    } else if (k == 45 || k == 15) {
      mesh = 132;
      table = 0x09CF1A38;
    } else if (k == 82) {
      owner_model = first;
      mesh = first ? 0 : 74;
      table = first ? 0x09CF1818 : 0x09CF1838;
    } else if (kind_in(k, {78, 40, 38, 6})) {
      owner_model = first;
      mesh = first ? 2 : 74;
      table = first ? 0x09CF19F8 : 0x09CF1A18;
    } else if (k == 39 || k == 20) {
      table = 0x09CF19D8;
    } else if (kind_in(k, {49, 41, 11, 37, 42, 1})) {
      owner_model = quarter = first;
      mesh = first ? 2 : 74;
      table = first ? 0x09CF1998 : 0x09CF19B8;
    }
    if (mesh == 132 || quarter) reg(R_S5) = 2;
    if (quarter) ge_emit(GE_TEXTURE_U_QUARTER);
    if (owner_model) C14D_OWNER_MODEL();
    reg(R_S6) = mesh;
    reg(R_A1) = table;
  }
  C14D_KEY_COLOUR(28, reg(R_A1));
  C14D_COLOURED(29, reg(R_S6));
  goto slot_draw_end;

  KIT_LABEL(0x09c8c54c);  // slot_case_sprite_flag_keyed
  scale();
  C14D_SPRITE(30);
  C14D_KEY_COLOUR(31, psp_load_u32(FLAG_TABLES + 4 * psp_load_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS)));
  C14D_COLOURED(32, 74);
  goto slot_draw_end;

  KIT_LABEL(0x09c8c688);  // slot_case_mesh42_keyed_b
  ge_emit(GE_DEPTH_MASK_ON);
  reg(R_S5) = 2;
  scale();
  angles(0.0f, theta(), 0.0f);
  C14D_MATRIX(33, ORDER_Y, slot() + MANAGED_SLOT_POSITION);
  C14D_KEY_COLOUR(34, 0x09CF1DE0);
  C14D_COLOURED(35, 42);
  goto slot_draw_end;

  KIT_LABEL(0x09c8c788);  // slot_case_sprite_keyed_b
  scale();
  C14D_SPRITE(36);
  C14D_KEY_COLOUR(37, 0x09CF1E68);
  C14D_COLOURED(38, 74);
  goto slot_draw_end;

  // 0x09c8c8a4 slot_draw_end: the closing words (texture U offset 0, depth writes on), then the
  // draw's return: 0x09c8c8e4 slot_draw_return reloads ra, 0x09c8c8e8 slot_draw_restore restores
  // s0..s6, f20 and f21 and releases the frame. The return is reached through its inner entries,
  // as an entry of the draw's frame.
slot_draw_end:
  KIT_LABEL(0x09c8c8a4);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_DEPTH_MASK_OFF);
  goto slot_draw_return;
slot_draw_return:
  KIT_LABEL(0x09c8c8e4);  // slot_draw_return
  kit::restore(R_RA, DRAW_RA);
slot_draw_restore:
  KIT_LABEL(0x09c8c8e8);  // slot_draw_restore
  kit::restore(R_S0, DRAW_S0);
  kit::restore(R_S1, DRAW_S0 + 4);
  kit::restore(R_S2, DRAW_S0 + 8);
  kit::restore(R_S3, DRAW_S0 + 12);
  kit::restore(R_S4, DRAW_S0 + 16);
  kit::restore(R_S5, DRAW_S0 + 20);
  kit::restore(R_S6, DRAW_S0 + 24);
  managed_restore_float(20, DRAW_F20);
  managed_restore_float(21, DRAW_F21);
  kit::frame_close(DRAW_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
