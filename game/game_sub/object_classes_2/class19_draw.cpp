// The class-0x19 element groups' drawing: the shown element slots into render layer 7 while the
// group runs, and one element drawn by the kind's (and subtype's) case: a part of the manager's
// model, scaled, spun, facing the camera and coloured. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class19.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/kit/split_frame_close.h"

namespace game::game_sub {
namespace {

using namespace class19;

constexpr u32 SUBTYPES = 7;
constexpr u32 GE_TEXTURE_U_OFFSET = 0x4A000000, GE_TEXTURE_V_OFFSET = 0x4B000000;
constexpr u32 QUEUE_LAYER = 7;
constexpr u32 NO_PART = 0xFFFFFFFF;  // a case that names no part: nothing is drawn

// Slot draw frame (144 bytes): the scale +16, the angles +32, the matrix +48, s0 (object) +112,
// s1 (slot) +116, s2 (element) +120, s3 (part) +124, s4 (mode) +128, s5 (colour) +132, s6
// (rotation order) +136, ra +140; the colour curve's word goes to +0.
constexpr u32 SLOT_FRAME = 144, SCALE_AT = 16, ANGLES_AT = 32, MATRIX_AT = 48, CURVE_OUT = 0;

u32 o() { return kit::reg(R_S0); }
u32 e() { return kit::reg(R_S2); }
u32 sp() { return kit::reg(R_SP); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 subtype() { return psp_load_u16(e() + CLASS19_ELEMENT_SUBTYPE); }
void emit_ge(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
// The case's choices: the part, the mode and the rotation order; the colour comes apart.
void choose(u32 part, u32 mode, u32 order) {
  reg(R_S3) = part;
  reg(R_S4) = mode;
  reg(R_S6) = order;
}
void spin() { st(sp() + ANGLES_AT + 8, turn::radians(static_cast<f32>(psp_load_u16(e() + CLASS19_ELEMENT_SPIN)))); }
u32 rgb(u32 r, u32 g, u32 b) { return r | g << 8 | b << 16; }
u32 element_alpha() { return (kit::trunc_w(ld(e() + CLASS19_ELEMENT_ALPHA) * 255.0f) & 0xFF) << 24; }

}  // namespace

// The colour curve at CURVE at the element's age into s5 (N numbers the call).
#define C19_CURVE_COLOUR(N, CURVE)                                         \
  do {                                                                     \
    reg(R_A0) = 0;                                                         \
    reg(R_A1) = (CURVE);                                                   \
    reg(R_A2) = kit::sext16(psp_load_u16(e() + CLASS19_ELEMENT_AGE));              \
    reg(R_A3) = sp() + CURVE_OUT;                                          \
    KIT_CALL_NOADDR(N, eboot::key_lerp_rgba);                              \
    reg(R_S5) = psp_load_u32(sp() + CURVE_OUT);                            \
  } while (0)

// 0x09c98818 class19_draw (virtual +20): a0 object. While the group is in its draw state, every
// element slot held and shown goes into layer 7. 32-byte frame: s0 (object) +0, s1 (element
// index) +4, ra +12, the draw record +16.
constexpr kit::frame_layout CLASS19_DRAW_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class19_draw, inner(0x09c9889c), inner(0x09c988e4), inner(0x09c988e8));
KIT_BODY(class19_draw) {
  KIT_BEGIN(class19_draw);
  KIT_FRAME_OPEN(CLASS19_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  member_pointer_copy(sp() + 16, CLASS19_STATE_DRAW);
  reg(R_A0) = o() + MANAGED_OBJECT_STATE;
  reg(R_A1) = sp() + 16;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) != 0) goto done;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c9889c);  // the loop step: element s1
    if (!(kit::as_signed(reg(R_S1)) < kit::as_signed(element_count(o())))) break;
    {
      const u32 slot = psp_load_u32(o() + MANAGED_CLASS19_ELEMENTS + CLASS19_ELEMENT_SIZE * reg(R_S1) + CLASS19_ELEMENT_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) MANAGED_QUEUE_SLOT(2, QUEUE_LAYER, reg(R_A2));
    reg(R_S1) += 1;
  }
done:
  KIT_LABEL(0x09c988e4);  // the return path
  KIT_FRAME_RESTORE_AFTER_RA();
  KIT_LABEL(0x09c988e8);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c97f48 class19_draw_slot (virtual +16): a0 object, a1 slot. The slot's element drawn by
// the kind's case (part, mode, colour, rotation order, spin), then class19_draw_element.
constexpr kit::frame_layout CLASS19_DRAW_SLOT_FRAME{
    SLOT_FRAME, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_S3, 124}, {R_S4, 128}, {R_S5, 132}, {R_S6, 136},
         {R_RA, 140}}};
KIT_ENTRIES(class19_draw_slot, inner(0x09c97fe0), inner(0x09c98014), inner(0x09c98020), inner(0x09c98038),
            inner(0x09c98050), inner(0x09c980c8), inner(0x09c9812c), inner(0x09c981a0), inner(0x09c981cc),
            inner(0x09c98300), inner(0x09c983b0), inner(0x09c984e4), inner(0x09c985ac), inner(0x09c985d8),
            inner(0x09c985e0), inner(0x09c985e8), inner(0x09c985ec), inner(0x09c986b0), inner(0x09c98724),
            inner(0x09c98734), inner(0x09c98738));
KIT_BODY(class19_draw_slot) {
  KIT_BEGIN(class19_draw_slot);
  KIT_FRAME_OPEN(CLASS19_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = o() + MANAGED_CLASS19_ELEMENTS + CLASS19_ELEMENT_SIZE * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX);
  for (u32 k = 0; k < 12; k += 4) st(sp() + SCALE_AT + k, ld(e() + CLASS19_ELEMENT_SCALE + k) * ld(e() + CLASS19_ELEMENT_FACTOR));
  // The class writes only the third angle; the other two (and the third where a case does not
  // spin) are 0 here rather than whatever the stack held.
  for (u32 k = 0; k < 16; k += 4) st(sp() + ANGLES_AT + k, 0.0f);
  choose(NO_PART, 1, 0);
  reg(R_S5) = 0xFFFFFFFF;
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) < MANAGED_CLASS19_KINDS) KIT_JUMP(psp_load_u32(CLASS19_DRAW_DRAW_CASES + 4 * psp_load_u8(o() + MANAGED_OBJECT_VARIANT)));
  goto element;

  KIT_LABEL(0x09c97fe0);  // sparks, by subtype
  reg(R_S5) = rgb(255, 255, 255);
  if (subtype() < SUBTYPES) KIT_JUMP(psp_load_u32(SPARK_CASES + 4 * subtype()));
  goto spark_colour;
  KIT_LABEL(0x09c98014);
  choose(128, 1, 0);
  goto spark_colour;
  KIT_LABEL(0x09c98020);
  choose(65, 2, 0);
  reg(R_S5) = rgb(255, 234, 148);
  goto spark_colour;
  KIT_LABEL(0x09c98038);
  choose(122, 2, 3);
  reg(R_S5) = rgb(255, 124, 118);
  goto spark_colour;
  KIT_LABEL(0x09c98050);
  choose(74, 2, 3);
  spin();
  reg(R_S5) = rgb(255, 57, 118);
  goto spark_colour;
  KIT_LABEL(0x09c980c8);
  choose(128, 1, 3);
  spin();
spark_colour:
  KIT_LABEL(0x09c9812c);  // the sparks' alpha from the element
  reg(R_S5) = (reg(R_S5) & 0xFFFFFF) | element_alpha();
  goto element;

  KIT_LABEL(0x09c981a0);
  choose(74, 1, 0);
  C19_CURVE_COLOUR(1, CLASS19_DRAW_CURVE_A);
  goto element;

  KIT_LABEL(0x09c981cc);  // the colour set of +43
  choose(72, 1, 3);
  spin();
  {
    const u32 set = CLASS19_DRAW_COLOUR_SETS + 4 * psp_load_u8(o() + MANAGED_CLASS19_COLOUR_SET);
    const u32 alpha = kit::trunc_w(ld(e() + CLASS19_ELEMENT_ALPHA) * static_cast<f32>(psp_load_u8(set + 3))) & 0xFF;
    reg(R_S5) = rgb(psp_load_u8(set), psp_load_u8(set + 1), psp_load_u8(set + 2)) | alpha << 24;
  }
  goto element;

  KIT_LABEL(0x09c98300);
  choose(subtype() == 0 ? 37 : 64, 2, 3);
  spin();
  if (subtype() == 0) {
    reg(R_S5) = 0xFF7FFFFF;
    goto element;
  }
  C19_CURVE_COLOUR(2, CURVE_B);
  goto element;

  KIT_LABEL(0x09c983b0);
  choose(subtype() <= 1 ? 64 : 35, subtype() == 0 ? 0 : 1, 3);
  spin();
  // A subtype past 1 gets white: the game sets no colour for it.
  reg(R_S5) = subtype() == 0 ? rgb(255, 223, 191) : subtype() == 1 ? rgb(255, 223, 63) : rgb(255, 255, 255);
  reg(R_S5) |= element_alpha();
  goto element;

  KIT_LABEL(0x09c984e4);  // the sprite cell of +41, in the colour curve +42 chooses
  choose(129, 1, 0);
  {
    const u32 k = psp_load_u8(o() + MANAGED_CLASS19_CELL);
    emit_ge(GE_TEXTURE_U_OFFSET | kit::srl(std::bit_cast<u32>(static_cast<f32>(k >> 1) * 0.0625f), 8));
    emit_ge(GE_TEXTURE_V_OFFSET | kit::srl(std::bit_cast<u32>(static_cast<f32>(k & 1) * 0.0625f), 8));
  }
  C19_CURVE_COLOUR(3, psp_load_u32(CELL_CURVES + 4 * psp_load_u8(o() + MANAGED_CLASS19_CURVE_CHOICE)));
  goto element;

  KIT_LABEL(0x09c985ac);  // glows, by subtype
  choose(88, 2, 3);
  spin();
  if (subtype() < SUBTYPES) KIT_JUMP(psp_load_u32(GLOW_CASES + 4 * subtype()));
  goto glow_colour;
  KIT_LABEL(0x09c985d8);
  reg(R_S3) = 64;
  goto glow_colour;
  KIT_LABEL(0x09c985e0);
  reg(R_S3) = 37;
  goto glow_colour;
  KIT_LABEL(0x09c985e8);
  reg(R_S3) = 88;
glow_colour:
  KIT_LABEL(0x09c985ec);
  reg(R_S5) = rgb(0x7F, 0xDF, 0xFF) | element_alpha();
  goto element;

  KIT_LABEL(0x09c986b0);
  choose(37, 2, 3);
  spin();
  reg(R_S5) = 0xFFFFFFFF;
  goto element;

  KIT_LABEL(0x09c98724);
  choose(23, 1, 0);
  reg(R_S5) = 0xFFFFFFFF;

element:
  KIT_LABEL(0x09c98734);  // the rotation order into a3
  reg(R_A3) = reg(R_S6);
  KIT_LABEL(0x09c98738);  // class19_draw_element: the matrix, facing the camera, and the part
  // A kind past the table, or sparks of subtype 7, name no part: the game would draw with
  // whatever its registers held; nothing is drawn.
  if (reg(R_S3) == NO_PART) goto done;
  reg(R_A0) = sp() + SCALE_AT;
  reg(R_A1) = sp() + ANGLES_AT;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_T0) = sp() + MATRIX_AT;
  KIT_CALL_NOADDR(4, eboot::transform_matrix_compose);
  camera_facing::face_camera(sp() + MATRIX_AT);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = sp() + MATRIX_AT;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = reg(R_S5);
  KIT_CALL_NOADDR(5, eboot::model_part_draw_tinted);
  emit_ge(GE_TEXTURE_U_OFFSET);
  emit_ge(GE_TEXTURE_V_OFFSET);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
