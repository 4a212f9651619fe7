// The class-0x11 effect's per-slot draw: the entry, the variant's draw kind (a case table of
// the overlay's data; kinds on the common effect table and on a loaded model bank) and the
// closing steps, which turn the sprite to the camera, draw its mesh and end with depth writes
// on. All of it is one activation of the entry's frame (class11.h). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class11.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class11;
namespace mm = eboot::model_math;

constexpr u32 DRAW_KIND_VARIANTS = 34;
constexpr u32 GE_DEPTH_MASK_ON = 0xE7000001, GE_DEPTH_MASK_OFF = 0xE7000000;
constexpr u32 ORDER_NONE = 0, ORDER_Y = 2, ORDER_Z = 3;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 MINUS_HALF_PI = std::bit_cast<f32>(0xBFC90FDBu);

u32 sp() { return kit::reg(R_SP); }
u32 slot() { return kit::reg(R_S0); }
u32 o() { return kit::reg(R_S1); }
u32 rec() { return kit::reg(R_S2); }
u32 key() { return psp_load_u8(o() + MANAGED_CLASS11_OWNER_KIND); }
u32 colour_set() { return psp_load_u8(o() + MANAGED_CLASS11_COLOUR_SET); }
s32 flavour() { return kit::as_signed(kit::sext16(psp_load_u16(rec() + CLASS11_RECORD_INDEX))); }
s32 age() { return kit::as_signed(kit::sext16(psp_load_u16(rec() + CLASS11_RECORD_AGE))); }
f32 object_size() { return psp_load_float(o() + MANAGED_OBJECT_SIZE); }
f32 record_size() { return psp_load_float(rec() + CLASS11_RECORD_SIZE_FACTOR); }
bool key_in(std::initializer_list<u32> keys) {
  for (u32 k : keys) {
    if (key() == k) return true;
  }
  return false;
}
// The record's scale times F, three floats (four with ALL).
void scale(f32 f, bool all = false) {
  for (u32 c = 0; c < (all ? 16u : 12u); c += 4) psp_store_float(sp() + DRAW_SCALE + c, psp_load_float(rec() + CLASS11_RECORD_CURVE + c) * f);
}
void scale_copy() {
  for (u32 c = 0; c < 16; c += 4) psp_store_u32(sp() + DRAW_SCALE + c, psp_load_u32(rec() + CLASS11_RECORD_CURVE + c));
}
void negate_scale(u32 c) { psp_store_float(sp() + DRAW_SCALE + 4 * c, psp_load_float(sp() + DRAW_SCALE + 4 * c) * -1.0f); }
void spin() {
  const f32 d = static_cast<f32>(psp_load_u16(rec() + CLASS11_RECORD_SPIN)) * 360.0f / 65536.0f;
  psp_store_float(sp() + DRAW_ANGLES + 8, d / 360.0f * TWO_PI);
}
// The alpha factor as the colour's top byte over RGB.
void alpha_colour(u32 rgb) {
  const f32 x = psp_load_float(rec() + CLASS11_RECORD_SCALAR) * 255.0f;
  const u32 a = x >= 2147483648.0f ? kit::trunc_w(x - 2147483648.0f) | 0x80000000u : kit::trunc_w(x);
  psp_store_u32(sp() + DRAW_COLOUR, (a << 24) | rgb);
}
// 7 + (age / divisor rem 10), in signed arithmetic.
u32 age_mesh(s32 divisor) { return kit::add(7, static_cast<u32>((age() / divisor) % 10)); }

}  // namespace

// The matrix from the frame's scale SCALE_AT and angles, with the translation TRANSLATION and
// the order ORDER. N numbers the call.
#define C11_MATRIX_FROM(N, SCALE_AT, ORDER, TRANSLATION)     \
  reg(R_A0) = (SCALE_AT);                                    \
  reg(R_A1) = sp() + DRAW_ANGLES;                            \
  reg(R_A2) = (TRANSLATION);                                 \
  reg(R_A3) = (ORDER);                                       \
  reg(R_T0) = sp() + DRAW_MATRIX;                            \
  KIT_CALL_NOADDR(N, eboot::transform_matrix_compose)
#define C11_MATRIX(N, ORDER) C11_MATRIX_FROM(N, sp() + DRAW_SCALE, (ORDER), slot() + MANAGED_SLOT_POSITION)

// The colour of the key table TABLE at the record's age. N numbers the call.
#define C11_KEY_COLOUR(N, TABLE)                             \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                  \
  reg(R_A1) = (TABLE);                                       \
  reg(R_A2) = static_cast<u32>(age());                       \
  reg(R_A3) = sp() + DRAW_COLOUR;                            \
  KIT_CALL_NOADDR(N, eboot::key_lerp_rgba)

// The loaded model bank of the object's key as tables A and B; without one the record is not
// drawn. N numbers the call.
#define C11_BANK(N)                                                                   \
  do {                                                                                \
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);                                     \
    reg(R_A1) = key();                                                                \
    KIT_CALL_NOADDR(N, eboot::key_slot_index_get);                                    \
    if (kit::sext8(reg(R_V0)) == kit::neg(1)) goto at_09c84a58;                     \
    {                                                                                 \
      const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);                           \
      reg(R_S6) = manager + OBJECT_MANAGER_SET2_MODELS + 32 * (reg(R_V0) & 0xFF);     \
      reg(R_S7) = manager + OBJECT_MANAGER_SET2_DRAWS + 16 * (reg(R_V0) & 0xFF);      \
    }                                                                                 \
  } while (0)

// 0x09c829f0 class11_draw_record (virtual +16 through the slot draw handler): a0 the object,
// a1 one of its slots. Depth writes off, the default tables, then the variant's draw kind; a
// variant without one draws nothing and leaves with depth writes on.
constexpr kit::frame_layout CLASS11_DRAW_RECORD_FRAME{
    DRAW_FRAME, {{R_S0, DRAW_SAVE_S0}, {R_S1, DRAW_SAVE_S1}, {R_S2, DRAW_SAVE_S2}, {R_S3, DRAW_SAVE_S3},
         {R_S4, DRAW_SAVE_S4}, {R_S6, DRAW_SAVE_S6}, {R_S7, DRAW_SAVE_S7}, {R_RA, DRAW_SAVE_RA}}};
KIT_ENTRIES(class11_draw_record, inner(0x09c82aa8), inner(0x09c82c28), inner(0x09c82d80), inner(0x09c82e90),
            inner(0x09c83000), inner(0x09c83100), inner(0x09c83264), inner(0x09c83388), inner(0x09c834f8),
            inner(0x09c83618), inner(0x09c836e4), inner(0x09c83788), inner(0x09c8395c), inner(0x09c83b30),
            inner(0x09c83c84), inner(0x09c83ee4), inner(0x09c83fe8), inner(0x09c84148), inner(0x09c84188),
            inner(0x09c842b8), inner(0x09c843a8), inner(0x09c844ec), inner(0x09c845a8), inner(0x09c84678),
            inner(0x09c846cc), inner(0x09c84720), inner(0x09c847c8), inner(0x09c848b0), inner(0x09c84994),
            inner(0x09c84998), inner(0x09c84a58), inner(0x09c84a5c));
KIT_BODY(class11_draw_record) {
  KIT_BEGIN(class11_draw_record);
  KIT_FRAME_OPEN(CLASS11_DRAW_RECORD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = record_at(o(), psp_load_u8(slot() + MANAGED_SLOT_INDEX));
  reg(R_S4) = 1;
  {
    const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_S6) = manager + OBJECT_MANAGER_SET1_MODELS;
    reg(R_S7) = manager + OBJECT_MANAGER_SET1_DRAWS;
  }
  reg(R_A3) = 1;
  ge_emit(GE_DEPTH_MASK_ON);
  if (variant(o()) < DRAW_KIND_VARIANTS) KIT_JUMP(psp_load_u32(DRAW_KINDS + 4 * variant(o())));
  goto at_09c84a58;

  // 0x09c82aa8 model_bank: draw kinds 1 and 2, on the model bank of the object's key.
  KIT_LABEL(0x09c82aa8);
  C11_BANK(10001);
  reg(R_S4) = 2;
  reg(R_S3) = key_in({53, 89}) ? 3 : (key() == 22 ? 10 : 4);
  spin();
  scale(object_size());
  C11_MATRIX(10002, ORDER_Z);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;
  KIT_LABEL(0x09c82c28);  // kind 2: mesh 2 at the record's own size, orange
  C11_BANK(10003);
  reg(R_S4) = 2;
  reg(R_S3) = 2;
  spin();
  scale(record_size());
  C11_MATRIX(10004, ORDER_Z);
  alpha_colour(0x2E90F4);
  goto class11_draw_record_end;

  // 0x09c82d80 class11_draw_step_flagged_group: draw kinds 3 (mesh 66 or 80 by the flavour), 4
  // (the flavour's key colour, on the bank for flavour 0) and 5 (mesh 74, dark).
  KIT_LABEL(0x09c82d80);
  reg(R_S4) = 2;
  reg(R_S3) = flavour() == 0 ? 66 : 80;
  spin();
  scale(object_size());
  C11_MATRIX(20001, ORDER_Z);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;
  KIT_LABEL(0x09c82e90);  // kind 4
  if (flavour() != 0) {
    reg(R_S3) = 72;
    reg(R_S4) = 1;
    C11_KEY_COLOUR(20002, 0x09CEC928);
  } else {
    C11_BANK(20003);
    reg(R_S3) = 2;
    reg(R_S4) = 2;
    C11_KEY_COLOUR(20004, key_in({2, 36, 71}) ? 0x09CEC950 : 0x09CEC908);
  }
  spin();
  scale(record_size(), true);
  C11_MATRIX(20005, ORDER_Z);
  goto class11_draw_record_end;
  KIT_LABEL(0x09c83000);  // kind 5
  reg(R_S3) = 74;
  scale(record_size());
  spin();
  C11_MATRIX(20006, ORDER_Z);
  alpha_colour(0x111111);
  goto class11_draw_record_end;

  // 0x09c83100 class11_draw_step_colour_curve: draw kinds 6 (mesh 74 coloured by the variant)
  // and 7 (bank mesh 5, 13 or 8, unturned).
  KIT_LABEL(0x09c83100);
  reg(R_S3) = 74;
  scale(record_size());
  spin();
  C11_MATRIX(30001, ORDER_Z);
  if (variant(o()) == 0) {
    alpha_colour(0x333333);
  } else if (variant(o()) == 5) {
    if (colour_set() == 0) {
      C11_KEY_COLOUR(30002, 0x09CECA10);
    } else if (colour_set() == 1) {
      C11_KEY_COLOUR(30003, 0x09CECA30);
    }
  } else {
    C11_KEY_COLOUR(30004, 0x09CED0C8);
  }
  goto class11_draw_record_end;
  KIT_LABEL(0x09c83264);  // kind 7
  C11_BANK(30005);
  reg(R_S3) = key_in({53, 89}) ? 5 : (key() == 22 ? 13 : 8);
  reg(R_S4) = 2;
  scale(record_size());
  C11_MATRIX(30006, ORDER_NONE);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;

  // 0x09c83388 class11_draw_step_loaded_model_b: draw kinds 8 to 21.
  KIT_LABEL(0x09c83388);
  C11_BANK(40001);  // kind 8
  reg(R_S3) = key() == 22 ? 9 : 2;
  reg(R_S4) = 2;
  scale(record_size());
  spin();
  C11_MATRIX(40002, ORDER_Z);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c834f8);  // kind 9: mesh 59 for record 0, else 81
  reg(R_S3) = psp_load_u8(slot() + MANAGED_SLOT_INDEX) == 0 ? 59 : 81;
  reg(R_S4) = 2;
  scale(object_size() * 5.0f);
  spin();
  C11_MATRIX(40003, ORDER_Z);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c83618);  // kind 10: 2.0 above the object
  reg(R_S3) = 42;
  reg(R_S4) = 2;
  scale(object_size());
  psp_store_float(sp() + DRAW_POINT, psp_load_float(o() + MANAGED_OBJECT_POSITION));
  psp_store_float(sp() + DRAW_POINT + 4, psp_load_float(o() + MANAGED_OBJECT_POSITION + 4) + 2.0f);
  psp_store_float(sp() + DRAW_POINT + 8, psp_load_float(o() + MANAGED_OBJECT_POSITION + 8));
  C11_MATRIX_FROM(40004, sp() + DRAW_SCALE, ORDER_NONE, sp() + DRAW_POINT);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c836e4);  // kind 11
  reg(R_S3) = 35;
  scale(record_size());
  C11_MATRIX(40005, ORDER_NONE);
  alpha_colour(0x111111);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c83788);  // kind 12: bank mesh 4, bright for the keys 21 and 46
  C11_BANK(40006);
  reg(R_S3) = 4;
  if (key_in({21, 46})) reg(R_S4) = 2;
  scale(object_size());
  spin();
  C11_MATRIX(40007, ORDER_Z);
  alpha_colour(key_in({21, 46}) ? 0xFFFFFF : 0x8AB6D8);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c8395c);  // kind 13: the bank mesh of the flavour
  C11_BANK(40008);
  reg(R_S3) = psp_load_u16(rec() + CLASS11_RECORD_INDEX);
  if (key_in({21, 46})) reg(R_S4) = 2;
  scale(record_size());
  spin();
  C11_MATRIX(40009, ORDER_Z);
  alpha_colour(key_in({21, 46}) ? 0xFFFFFF : 0x8AB6D8);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c83b30);  // kind 14
  C11_BANK(40010);
  reg(R_S3) = 0;
  scale(record_size());
  spin();
  C11_MATRIX(40011, ORDER_Z);
  alpha_colour(0x97D1F8);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c83c84);  // kind 15: odd flavours turned half about y
  C11_BANK(40012);
  spin();
  scale(record_size());
  C11_MATRIX(40013, ORDER_Z);
  if (flavour() == 0) {
    reg(R_S3) = 3;
    if (colour_set() == 0) {
      C11_KEY_COLOUR(40014, 0x09CED008);
    } else if (colour_set() == 1) {
      C11_KEY_COLOUR(40015, 0x09CED028);
    }
    goto class11_draw_record_end;
  }
  reg(R_S3) = kit::add(4, static_cast<u32>(flavour() % 3)) & 0xFFFF;
  if ((flavour() & 1) != 0) {
    const f32 co = mm::cos(PI), si = mm::sin(PI);
    const u32 m = sp() + DRAW_MATRIX;
    for (u32 c = 0; c < 12; c += 4) {
      const f32 r0 = psp_load_float(m + c), r2 = psp_load_float(m + 32 + c);
      psp_store_float(m + c, co * r0 - si * r2);
      psp_store_float(m + 32 + c, si * r0 + co * r2);
    }
  }
  if (key_in({20, 39})) {
    if (colour_set() == 0) {
      C11_KEY_COLOUR(40016, 0x09CED048);
    } else if (colour_set() == 1) {
      C11_KEY_COLOUR(40017, 0x09CED090);
    }
  } else {
    C11_KEY_COLOUR(40018, 0x09CED070);
  }
  goto class11_draw_record_end;

  KIT_LABEL(0x09c83ee4);  // kind 16
  reg(R_S3) = 81;
  reg(R_S4) = 2;
  scale(object_size());
  spin();
  C11_MATRIX(40019, ORDER_Z);
  alpha_colour(0xFFFFFF);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c83fe8);  // kind 17
  C11_BANK(40020);
  reg(R_S3) = 0;
  scale(record_size());
  spin();
  C11_MATRIX(40021, ORDER_Z);
  if (key_in({20, 39})) {
    if (colour_set() == 0) {
      C11_KEY_COLOUR(40022, 0x09CED160);
    } else if (colour_set() == 1) {
      C11_KEY_COLOUR(40023, 0x09CED190);
    }
  } else {
    C11_KEY_COLOUR(40024, 0x09CED178);
  }
  goto class11_draw_record_end;

  KIT_LABEL(0x09c84148);  // kind 18: the record's scale as it is, unturned
  reg(R_S3) = 84;
  C11_MATRIX_FROM(40025, rec() + CLASS11_RECORD_CURVE, ORDER_NONE, slot() + MANAGED_SLOT_POSITION);
  C11_KEY_COLOUR(40026, 0x09CED2C8);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c84188);  // kind 19: a mesh of ten by the age in pairs of frames
  C11_BANK(40027);
  reg(R_S3) = age_mesh(2) & 0xFFFF;
  reg(R_S4) = 2;
  scale(record_size());
  spin();
  C11_MATRIX(40028, ORDER_Z);
  C11_KEY_COLOUR(40029, 0x09CED1A8);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c842b8);  // kind 20
  C11_BANK(40030);
  reg(R_S3) = 6;
  scale_copy();
  spin();
  C11_MATRIX(40031, ORDER_Z);
  C11_KEY_COLOUR(40032, 0x09CED2C8);
  goto class11_draw_record_end;

  KIT_LABEL(0x09c843a8);  // kind 21: a mesh of ten by the age in threes, odd flavours mirrored
  C11_BANK(40033);
  reg(R_S3) = age_mesh(3) & 0xFFFF;
  reg(R_S4) = 2;
  scale_copy();
  if ((flavour() & 1) != 0) negate_scale(1);
  spin();
  C11_MATRIX(40034, ORDER_Z);
  C11_KEY_COLOUR(40035, 0x09CED210);
  goto class11_draw_record_end;

  // 0x09c844ec class11_draw_step_group79_sized: draw kinds 22 (mesh 79 sized), 23 (bank mesh 5
  // turned about y by the record's angle) and 24/25 (mesh 84 laid down a quarter turn about x).
  KIT_LABEL(0x09c844ec);
  reg(R_S3) = 79;
  scale(record_size(), true);
  spin();
  C11_MATRIX(50001, ORDER_Z);
  C11_KEY_COLOUR(50002, 0x09CED1C8);
  reg(R_S4) = 1;
  goto class11_draw_record_end;
  KIT_LABEL(0x09c845a8);  // kind 23
  C11_BANK(50003);
  reg(R_S3) = 5;
  reg(R_S4) = 2;
  scale_copy();
  psp_store_float(sp() + DRAW_ANGLES + 4, static_cast<f32>(psp_load_u16(rec() + CLASS11_RECORD_ANGLE)));
  C11_MATRIX(50004, ORDER_Y);
  C11_KEY_COLOUR(50005, 0x09CED280);
  goto class11_draw_record_end;
  KIT_LABEL(0x09c84678);  // kind 24
  goto laid_down;
  KIT_LABEL(0x09c846cc);  // kind 25, the same steps
laid_down:
  reg(R_S3) = 84;
  reg(R_S4) = 2;
  scale_copy();
  psp_store_float(sp() + DRAW_ANGLES, MINUS_HALF_PI);
  C11_MATRIX(50006, reg(R_A3));  // the order code the entry left
  C11_KEY_COLOUR(50007, 0x09CED258);
  goto class11_draw_record_end;

  // 0x09c84720 class11_draw_step_group79: draw kinds 26 (mesh 79 as scaled by the curve) and
  // 27/28 (bank meshes 2 or 3 by the flavour, mirrored across for flavour bit 2, unturned), and
  // the per-slot draw's closing steps that every draw kind continues in.
  KIT_LABEL(0x09c84720);
  reg(R_S3) = 79;
  scale_copy();
  spin();
  C11_MATRIX(60001, ORDER_Z);
  C11_KEY_COLOUR(60002, 0x09CED230);
  goto class11_draw_record_end;
  KIT_LABEL(0x09c847c8);  // kind 27
  C11_BANK(60003);
  reg(R_S3) = kit::add(2, static_cast<u32>(flavour()) & 1);
  reg(R_S4) = 2;
  scale(record_size());
  if ((static_cast<u32>(flavour()) & 2) != 0) negate_scale(0);
  C11_MATRIX(60004, ORDER_NONE);
  C11_KEY_COLOUR(60005, 0x09CED2A0);
  goto class11_draw_record_end;
  KIT_LABEL(0x09c848b0);  // kind 28
  C11_BANK(60006);
  reg(R_S3) = kit::add(2, static_cast<u32>(flavour()) & 1);
  reg(R_S4) = 2;
  scale(record_size());
  if ((static_cast<u32>(flavour()) & 2) != 0) negate_scale(0);
  C11_MATRIX(60007, ORDER_NONE);
  C11_KEY_COLOUR(60008, 0x09CED1E8);

class11_draw_record_end:
  KIT_LABEL(0x09c84994);  // class11_draw_record_end: the closing steps, the variant reloaded
  reg(R_V1) = variant(o());
  KIT_LABEL(0x09c84998);  // the closing steps with the variant in v1
  {
    const u32 v = reg(R_V1);
    if (v != 10 && v != 27 && v != 28 && v != 31) camera_facing::face_camera(sp() + DRAW_MATRIX);
  }
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = reg(R_S7);
  reg(R_A2) = sp() + DRAW_MATRIX;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = psp_load_u32(sp() + DRAW_COLOUR);
  KIT_CALL(0x09c84a50, eboot::model_part_draw_tinted);  // returns to 0x09c84a58: depth writes on
at_09c84a58:;
  ge_emit(GE_DEPTH_MASK_OFF);
  KIT_LABEL(0x09c84a5c);  // the frame of class11_draw_record released
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
