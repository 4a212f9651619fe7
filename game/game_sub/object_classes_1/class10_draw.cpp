// The sprite pieces' (class 0x10) drawing: the draw walk's entry queues every shown element
// slot in layer 7, and the slot draw prepares the element's matrix, mesh group, blend mode,
// colour and texture offsets in its kind's body, then turns it to the camera and draws it.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class10.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class10;
namespace mm = eboot::model_math;

constexpr u32 QUEUE_LAYER = 7;
constexpr u32 KIND_UNTURNED = 14;
constexpr u32 ORDER_Z = 3, ORDER_NONE = 0;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000, GE_DEPTH_MASK_ON = 0xE7000001,
              GE_DEPTH_MASK_OFF = 0xE7000000;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 THREE_QUARTER_TURNS = std::bit_cast<f32>(0x4096CBE4u);  // 4.712389 radians

// The slot draw's frame (160 bytes): s0 (slot) +0, s1 (object) +4, s4 (element) +8, s5 (mesh
// group) +12, s6 (blend mode) +16, ra +20; the matrix +32, the scale +96, the angles +112, the
// body's factor +144, V +148, U +152, the colour bytes +156.
constexpr u32 DE_FRAME = 160, DE_MATRIX = 32, DE_SCALE = 96, DE_ANGLES = 112, DE_FACTOR = 144, DE_V = 148,
              DE_U = 152, DE_COLOUR = 156;

u32 sp() { return kit::reg(R_SP); }
u32 object() { return kit::reg(R_S1); }
u32 e() { return kit::reg(R_S4); }
u32 slot_index() { return psp_load_u8(kit::reg(R_S0) + MANAGED_SLOT_INDEX); }
u32 frame16() { return kit::sext16(psp_load_u16(e() + CLASS10_ELEMENT_FRAME)); }
bool variant_1() { return psp_load_u8(object() + MANAGED_CLASS10_VARIANT) == 1; }
void spin_from(f32 h) { psp_store_float(sp() + DE_ANGLES + 8, h * 360.0f / 65536.0f / 360.0f * TWO_PI); }
void spin_element() { spin_from(static_cast<f32>(psp_load_u16(e() + CLASS10_ELEMENT_SPIN))); }
// The base size times F into the scale.
void scale_base(f32 f) {
  for (u32 c = 0; c < 12; c += 4) psp_store_float(sp() + DE_SCALE + c, psp_load_float(e() + CLASS10_ELEMENT_SIZE_VECTOR + c) * f);
}
void texture(f32 u, f32 v) {
  psp_store_float(sp() + DE_U, u);
  psp_store_float(sp() + DE_V, v);
  ge_emit(GE_TEXTURE_U | (psp_load_u32(sp() + DE_U) >> 8));
  ge_emit(GE_TEXTURE_V | (psp_load_u32(sp() + DE_V) >> 8));
}
// A 2 x 2 sheet of eighths by the element's frame: U (f & 1) / 8, V (f >> 1) / 8.
void sheet_of_eighths() {
  const u32 f = frame16();
  texture(static_cast<f32>(kit::as_signed(f & 1)) * 0.125f, static_cast<f32>(kit::as_signed(kit::sra(f, 1))) * 0.125f);
}
void colour_from(u32 entry) {
  for (u32 c = 0; c < 3; ++c) psp_store_u8(sp() + DE_COLOUR + c, psp_load_u8(entry + c));
}
void white() {
  for (u32 c = 0; c < 3; ++c) psp_store_u8(sp() + DE_COLOUR + c, 255);
}

}  // namespace

#define CLASS10_SLOT_WORD(I) (::game::game_sub::class10::element_at(kit::reg(R_S0), (I)) + CLASS10_ELEMENT_SLOT)

// The colour of the creating entity's colour group. N numbers the call.
#define CLASS10_ENTITY_COLOUR(N)                             \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);              \
  reg(R_A1) = psp_load_u8(object() + MANAGED_CLASS10_COLOUR_KIND);           \
  KIT_CALL_NOADDR(N, kind_group);                            \
  colour_from(COLOUR_GROUP_TABLE + 4 * reg(R_V0))

// 0x09c7bf28 class10_draw_element (virtual +16): a0 the object, a1 the slot of one element.
constexpr kit::frame_layout CLASS10_DRAW_ELEMENT_FRAME{
    DE_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S4, 8}, {R_S5, 12}, {R_S6, 16}, {R_RA, 20}}};
KIT_ENTRIES(class10_draw_element, inner(0x09c7bfa8), inner(0x09c7c2b4), inner(0x09c7c4f4), inner(0x09c7c6e0),
            inner(0x09c7c818), inner(0x09c7c958), inner(0x09c7cb10), inner(0x09c7cca0), inner(0x09c7cca4),
            inner(0x09c7cd84));
KIT_BODY(class10_draw_element) {
  KIT_BEGIN(class10_draw_element);
  KIT_FRAME_OPEN(CLASS10_DRAW_ELEMENT_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S4) = element_at(object(), slot_index());
  white();
  reg(R_S6) = 1;
  reg(R_A1) = slot_index();
  reg(R_V1) = kind(object());
  if (reg(R_V1) >= MANAGED_CLASS10_KINDS) goto common;
  KIT_JUMP(psp_load_u32(DRAW_BODIES + 4 * reg(R_V1)));

  KIT_LABEL(0x09c7bfa8);  // sized by the table, coloured by the entity, darkened with age
  ge_emit(GE_DEPTH_MASK_ON);
  spin_element();
  scale_base(psp_load_float(CLASS10_SIZE_TABLE + 4 * (psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_SIZE_INDEX_MASK)) *
             psp_load_float(e() + CLASS10_ELEMENT_SCALE));
  if ((psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_SIZE_INDEX_MASK) == 0) {
    KIT_CALL_NOADDR_WITH(1, vec_scale_by_0_3, object(), sp() + DE_SCALE);
  }
  KIT_CALL_NOADDR_WITH(2, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                       reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
  reg(R_S5) = 97;
  sheet_of_eighths();
  CLASS10_ENTITY_COLOUR(3);
  {
    const s32 age = kit::as_signed(kit::sext16(psp_load_u16(e() + CLASS10_ELEMENT_TIMER)));
    if (age >= 8) {
      const f32 darkness = static_cast<f32>(kit::as_signed(kit::sub(static_cast<u32>(age), 8))) / 8.0f;
      for (u32 c = 0; c < 3; ++c) {
        const u32 v = psp_load_u8(sp() + DE_COLOUR + c);
        const f32 t = darkness * static_cast<f32>(v >> 1);
        const u32 cut = t >= 2147483648.0f ? kit::trunc_w(t - 2147483648.0f) | 0x80000000u : kit::trunc_w(t);
        psp_store_u8(sp() + DE_COLOUR + c, kit::sub(v, cut));
      }
    }
  }
  goto common;

  KIT_LABEL(0x09c7c2b4);  // element 0 turned by the heading, the others by their spin
  if (slot_index() == 0 && (psp_load_u8(object() + MANAGED_CLASS10_FLAGS) & MANAGED_CLASS10_MODE_MASK) == MANAGED_CLASS10_MODE_0) goto leave;
  ge_emit(GE_DEPTH_MASK_ON);
  scale_base(psp_load_float(e() + CLASS10_ELEMENT_SCALE));
  if (!variant_1()) {
    KIT_CALL_NOADDR_WITH(4, vec_scale_by_0_3, object(), sp() + DE_SCALE);
  }
  if (slot_index() == 0) {
    spin_from(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(object() + MANAGED_CLASS10_HEADING)))));
  } else {
    spin_element();
  }
  KIT_CALL_NOADDR_WITH(5, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                       reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
  reg(R_S5) = slot_index() == 0 ? 0 : kit::sext16(kit::add(psp_load_u16(e() + CLASS10_ELEMENT_VARIANT), 32));
  reg(R_S6) = variant_1() ? 2 : 1;
  if (variant_1()) {
    texture(slot_index() == 0 ? 0.125f : 0.25f, 0.0f);
    goto common;
  }
  texture(0.0f, 0.0f);
  CLASS10_ENTITY_COLOUR(6);
  goto common;

  KIT_LABEL(0x09c7c4f4);  // mesh group by the variant
  ge_emit(GE_DEPTH_MASK_ON);
  scale_base(psp_load_float(e() + CLASS10_ELEMENT_SCALE));
  if (!variant_1()) {
    KIT_CALL_NOADDR_WITH(7, vec_scale_by_0_3, object(), sp() + DE_SCALE);
  }
  spin_element();
  KIT_CALL_NOADDR_WITH(8, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                       reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
  reg(R_S5) = psp_load_u16(e() + CLASS10_ELEMENT_VARIANT) == 0 ? 0 : kit::sext16(kit::add(psp_load_u16(e() + CLASS10_ELEMENT_VARIANT), 31));
  reg(R_S6) = variant_1() ? 2 : 1;
  if (variant_1()) {
    texture(psp_load_u16(e() + CLASS10_ELEMENT_VARIANT) == 0 ? 0.125f : 0.25f, 0.0f);
    goto common;
  }
  texture(0.0f, 0.0f);
  CLASS10_ENTITY_COLOUR(9);
  goto common;

  KIT_LABEL(0x09c7c6e0);  // element 0 a textured spinning group, the others group 21
  scale_base(psp_load_float(e() + CLASS10_ELEMENT_SCALE));
  reg(R_S6) = 2;
  if (slot_index() == 0) {
    spin_element();
    KIT_CALL_NOADDR_WITH(10, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                         reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
    reg(R_S5) = kit::sext16(kit::add(psp_load_u16(e() + CLASS10_ELEMENT_VARIANT), 32));
    texture(0.25f, 0.0f);
  } else {
    KIT_CALL_NOADDR_WITH(11, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                         reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_NONE, sp() + DE_MATRIX);
    reg(R_S5) = 21;
  }
  goto common;

  KIT_LABEL(0x09c7c818);  // half size on a 4 x 4 sheet
  scale_base(psp_load_float(e() + CLASS10_ELEMENT_SCALE) * 0.5f);
  spin_element();
  KIT_CALL_NOADDR_WITH(12, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                       reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
  reg(R_S5) = 78;
  reg(R_S6) = 2;
  {
    const u32 f = frame16();
    texture(static_cast<f32>(kit::as_signed(f & 3)) * 0.25f, static_cast<f32>(kit::as_signed(kit::sra(f, 2))) * 0.25f);
  }
  goto common;

  KIT_LABEL(0x09c7c958);  // sized by kind, groups 74, 77 and 79
  ge_emit(GE_DEPTH_MASK_ON);
  {
    const u32 k = kind(object());
    const f32 f = k == 13 ? 0.2f : (k == 12 ? 2.0f : ((k == 9 || k == 17) ? 0.5f : 1.0f));
    psp_store_float(sp() + DE_FACTOR, psp_load_float(e() + CLASS10_ELEMENT_SCALE) * f);
    scale_base(psp_load_float(sp() + DE_FACTOR));
    psp_store_u32(sp() + DE_SCALE + 12, psp_load_u32(e() + CLASS10_ELEMENT_SIZE_VECTOR + 12));
  }
  spin_element();
  KIT_CALL_NOADDR_WITH(13, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                       reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
  if (kind(object()) == 12) {
    reg(R_S5) = 74;
  } else if ((psp_load_u16(e() + CLASS10_ELEMENT_VARIANT) & 1) == 0) {
    reg(R_S5) = 77;
    texture(0.0f, 0.25f);
  } else {
    reg(R_S5) = 79;
    texture(0.0f, 0.0f);
  }
  goto common;

  KIT_LABEL(0x09c7cb10);  // a flat piece laid down: turned three quarters about x
  for (u32 c = 0; c < 12; c += 4) psp_store_u32(sp() + DE_SCALE + c, psp_load_u32(e() + CLASS10_ELEMENT_SCALE));
  spin_element();
  KIT_CALL_NOADDR_WITH(14, eboot::transform_matrix_compose, sp() + DE_SCALE, sp() + DE_ANGLES,
                       reg(R_S0) + MANAGED_SLOT_POSITION, ORDER_Z, sp() + DE_MATRIX);
  {
    const f32 co = mm::cos(THREE_QUARTER_TURNS), si = mm::sin(THREE_QUARTER_TURNS);
    for (u32 r = 0; r < 3; ++r) {
      const u32 row = sp() + DE_MATRIX + 16 * r;
      const f32 y = psp_load_float(row + 4), z = psp_load_float(row + 8);
      psp_store_float(row + 4, co * y - si * z);
      psp_store_float(row + 8, si * y + co * z);
      psp_store_float(row + 12, 0.0f);
    }
  }
  reg(R_S5) = 97;
  colour_from(COLOUR_GROUP_TABLE);
  sheet_of_eighths();

  KIT_LABEL(0x09c7cca0);  // the common draw step
common:
  reg(R_V1) = kind(object());
  KIT_LABEL(0x09c7cca4);
  if (reg(R_V1) != KIND_UNTURNED) camera_facing::face_camera(sp() + DE_MATRIX);
  psp_store_u8(sp() + DE_COLOUR + 3, psp_load_u16(e() + CLASS10_ELEMENT_ALPHA) & 0xFF);
  reg(R_A0) = psp_load_u32(object() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(object() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = sp() + DE_MATRIX;
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = reg(R_S6);
  reg(R_T1) = psp_load_u32(sp() + DE_COLOUR);
  KIT_CALL_NOADDR(15, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_MASK_OFF);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
leave:
  KIT_LABEL(0x09c7cd84);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c7cda8 class10_submit_draw (virtual +20): a0 the object; every element slot the update
// showed goes into layer 7 at its position. 16-byte frame: s0 (object) +0, s1 (index) +4, s2
// (count) +8, ra +12.
KIT_ENTRIES(class10_submit_draw);
KIT_BODY(class10_submit_draw) {
  KIT_BEGIN(class10_submit_draw);
  SLOT_RUN_OPEN_COUNTED(element_count(kit::reg(R_A0)));
  SLOT_RUN_QUEUE_WALK(CLASS10_SLOT_WORD, QUEUE_LAYER);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
