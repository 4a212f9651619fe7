// The sprite cluster's (class 0x0f) drawing and end: the draw walk's entry queues the shown
// element slots, the slot draw turns one element into a camera-facing model part by its kind's
// draw form, and the kill and the deleting destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/class0f.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class0f;

constexpr u32 FORM5_ROLES = 7;
constexpr u32 GE_TEXTURE_U = 0x4A000000, GE_TEXTURE_V = 0x4B000000, GE_DEPTH_MASK_ON = 0xE7000001,
              GE_DEPTH_MASK_OFF = 0xE7000000;
constexpr u32 QUEUE_LAYER = 7;
constexpr u32 ORDER_Z = 3;
constexpr u32 KIND_GRADIENT_1 = 1, KIND_RIDING = 5, KIND_MODE_3 = 8;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The slot draw's frame (144 bytes): the scale at +0, the angles at +16, the matrix at +32,
// U +96, V +100, the part +104, the mode +108, the colour +112; s0 (object) +128, s1 (slot)
// +132, s2 (element) +136, ra +140.
constexpr u32 DE_FRAME = 144, DE_SCALE = 0, DE_ANGLES = 16, DE_MATRIX = 32, DE_U = 96, DE_V = 100, DE_PART = 104,
              DE_MODE = 108, DE_COLOUR = 112;

u32 sp() { return kit::reg(R_SP); }
u32 e() { return kit::reg(R_S2); }
u32 role() { return kit::sext16(psp_load_u16(e() + CLASS0F_ELEMENT_INDEX)); }
u32 frame() { return kit::sext16(psp_load_u16(e() + CLASS0F_ELEMENT_FRAME)); }
u32 white() { return 0x00FFFFFFu | (psp_load_u8(e() + CLASS0F_ELEMENT_ALPHA) << 24); }
void set(u32 slot, u32 value) { psp_store_u32(sp() + slot, value); }
void set_f(u32 slot, f32 value) { psp_store_float(sp() + slot, value); }
void piece(u32 part, u32 mode, f32 u, f32 v) {
  set(DE_PART, part);
  set(DE_MODE, mode);
  set_f(DE_U, u);
  set_f(DE_V, v);
}
void emit_u() { ge_emit(GE_TEXTURE_U | (psp_load_u32(sp() + DE_U) >> 8)); }
void emit_v() { ge_emit(GE_TEXTURE_V | (psp_load_u32(sp() + DE_V) >> 8)); }
bool second_column(u32 k) { return k == 3 || k == 8 || k == 9; }

// The kind's element count as a signed word, read from the object in a0.
u32 element_count_word(u32 object) { return table16(CLASS0F_COUNTS, kind(object)); }

}  // namespace

#define CLASS0F_SLOT_WORD(I) (::game::game_sub::class0f::element_at(kit::reg(R_S0), (I)) + CLASS0F_ELEMENT_SLOT)

// 0x09c79660 class0f_draw_element (virtual +16): a0 the object, a1 the slot of one element.
// The kind's draw form picks the model part, texture offsets, blend mode and colour; the
// shared step builds the sprite's matrix at the slot, turns it to the camera and draws the part.
constexpr kit::frame_layout CLASS0F_DRAW_ELEMENT_FRAME{DE_FRAME, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_RA, 140}}};
KIT_ENTRIES(class0f_draw_element, inner(0x09c796f4), inner(0x09c79850), inner(0x09c798f0), inner(0x09c79a64),
            inner(0x09c79c1c), inner(0x09c79c48), inner(0x09c79cc0), inner(0x09c79cc8), inner(0x09c79cd0));
KIT_BODY(class0f_draw_element) {
  KIT_BEGIN(class0f_draw_element);
  KIT_FRAME_OPEN(CLASS0F_DRAW_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = element_at(reg(R_S0), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  {
    const f32 scale = psp_load_float(e() + CLASS0F_ELEMENT_SCALE);
    for (u32 k = 0; k < 16; k += 4) set_f(DE_SCALE + k, psp_load_float(e() + CLASS0F_ELEMENT_SIZE_VECTOR + k) * scale);
    const f32 spin = static_cast<f32>(psp_load_u16(e() + CLASS0F_ELEMENT_SPIN)) * 360.0f * (1.0f / 65536.0f) / 360.0f * TWO_PI;
    set_f(DE_ANGLES, 0.0f);
    set_f(DE_ANGLES + 4, 0.0f);
    set_f(DE_ANGLES + 8, spin);
    set_f(DE_ANGLES + 12, 0.0f);
    piece(0, 1, 0.0f, 0.0f);
    set(DE_COLOUR, 0);
  }
  if (kind(reg(R_S0)) < MANAGED_CLASS0F_KINDS) KIT_JUMP(psp_load_u32(DRAW_FORMS + 4 * kind(reg(R_S0))));
  goto draw;

  KIT_LABEL(0x09c796f4);  // form 1: white pieces, an animated frame on a 4 x 4 sheet
  if (role() == 0) {
    const u32 f = kit::sub(frame(), 1);
    piece(54, 2, static_cast<f32>(kit::as_signed(f & 3)) * 0.25f, static_cast<f32>(kit::as_signed(kit::sra(f, 2))) * 0.25f);
  } else if (role() == 1) {
    piece(66, 2, 0.0f, 0.75f);
  } else if (role() == 2) {
    piece(94, 1, 0.0f, 0.75f);
  }
  emit_u();
  emit_v();
  set(DE_COLOUR, white());
  goto draw;

  KIT_LABEL(0x09c79850);  // form 2: one piece coloured by a gradient
  set(DE_PART, 72);
  set(DE_MODE, 1);
  KIT_CALL_NOADDR_WITH(1, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR),
                       kind(reg(R_S0)) == KIND_GRADIENT_1 ? GRADIENT_KIND1 : GRADIENT_OTHER, frame(),
                       sp() + DE_COLOUR);
  goto draw;

  KIT_LABEL(0x09c798f0);  // form 3: depth writes masked
  if (role() == 0) {
    piece(frame(), 1, 0.5f, std::bit_cast<f32>(0x3DFDF3B6u));
    set(DE_COLOUR, 0xFFFFFFFFu);
  } else if (role() == 1) {
    piece(kit::sext16(kit::add(frame(), 27)), 1, 0.5f, std::bit_cast<f32>(0x3B83126Fu));
    set(DE_COLOUR, 0xFFFFFFFFu);
  } else {
    piece(94, 1, 0.75f, 0.75f);
    KIT_CALL_NOADDR_WITH(2, eboot::key_lerp_rgba, psp_load_u32(GAME_STATE_PTR), GRADIENT_FORM3, frame(),
                         sp() + DE_COLOUR);
  }
  ge_emit(GE_DEPTH_MASK_ON);
  emit_u();
  emit_v();
  goto draw;

  KIT_LABEL(0x09c79a64);  // form 4: two pieces, depth writes masked
  {
    const u32 mode = kind(reg(R_S0)) == KIND_MODE_3 ? 3 : 2;
    const bool second = second_column(kind(reg(R_S0)));
    const f32 f = static_cast<f32>(kit::as_signed(frame()));
    if (role() == 0) {
      piece(66, mode, second ? 0.25f : 0.0f, 0.75f);
    } else {
      piece(75, mode, second ? 0.0f : 0.0625f, second ? f * 0.046875f : 0.5f + f * 0.046875f);
    }
  }
  ge_emit(GE_DEPTH_MASK_ON);
  emit_u();
  emit_v();
  set(DE_COLOUR, white());
  goto draw;

  KIT_LABEL(0x09c79c1c);  // form 5: the part by the element's role
  set(DE_MODE, 1);
  set(DE_COLOUR, white());
  if (role() < FORM5_ROLES) KIT_JUMP(psp_load_u32(FORM5_PARTS + 4 * role()));
  goto draw;
  KIT_LABEL(0x09c79cc0);
  set(DE_PART, 64);
  goto draw;
  KIT_LABEL(0x09c79cc8);
  set(DE_PART, 88);
  goto draw;
  KIT_LABEL(0x09c79cd0);
  set(DE_PART, 35);
  goto draw;

  KIT_LABEL(0x09c79c48);  // form 6: nothing for kind 5
  if (kind(reg(R_S0)) == KIND_RIDING) goto done;
  piece(0, 2, 0.125f, 0.0f);
  emit_u();
  emit_v();
  set(DE_COLOUR, white());

draw:
  reg(R_A0) = sp() + DE_SCALE;
  reg(R_A1) = sp() + DE_ANGLES;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = ORDER_Z;
  reg(R_T0) = sp() + DE_MATRIX;
  KIT_CALL_NOADDR(3, eboot::transform_matrix_compose);
  camera_facing::face_camera(sp() + DE_MATRIX);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = sp() + DE_MATRIX;
  reg(R_A3) = psp_load_u32(sp() + DE_PART);
  reg(R_T0) = psp_load_u32(sp() + DE_MODE);
  reg(R_T1) = psp_load_u32(sp() + DE_COLOUR);
  KIT_CALL_NOADDR(4, eboot::model_part_draw_tinted);
  ge_emit(GE_TEXTURE_U);
  ge_emit(GE_TEXTURE_V);
  ge_emit(GE_DEPTH_MASK_OFF);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c79e50 class0f_draw (virtual +20): a0 the object; every element slot the update showed
// goes into layer 7 at its position, except the own effect of kinds 2, 8 and 9 with variant 1
// while the camera follows its owner. 16-byte frame: s0 (object) +0, s1 (index) +4, s2
// (count) +8, ra +12.
KIT_ENTRIES(class0f_draw);
KIT_BODY(class0f_draw) {
  KIT_BEGIN(class0f_draw);
  SLOT_RUN_OPEN_COUNTED(element_count_word(kit::reg(R_A0)));
  {
    const u32 k = kind(reg(R_S0));
    const u32 owner = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    reg(R_V1) = (k == 2 || k == 8 || k == 9) && psp_load_u8(reg(R_S0) + MANAGED_CLASS0F_VARIANT) == 1 &&
                psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) == psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    reg(R_A1) = owner;
  }
  if (reg(R_V1) != 0) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    KIT_CALL_NOADDR(3, eboot::camera_actor_flags_check);
    if ((reg(R_V0) & 0xFF) == 1) goto done;
  }
  SLOT_RUN_QUEUE_WALK(CLASS0F_SLOT_WORD, QUEUE_LAYER);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c7ace8 class0f_kill: a0 the object; every element's slot goes back to the manager (the
// elements keep the addresses) and the object is killed. 16-byte frame: s0 (object) +0, s1
// (index) +4, s2 (count) +8, ra +12.
KIT_ENTRIES(class0f_kill);
KIT_BODY(class0f_kill) {
  KIT_BEGIN(class0f_kill);
  SLOT_RUN_RELEASE_COUNTED(element_count_word(kit::reg(R_A0)), CLASS0F_SLOT_WORD);
  KIT_END();
}

// 0x09c7b528 class0f_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class0f_destroy);
KIT_BODY(class0f_destroy) {
  KIT_BEGIN(class0f_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS0F_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
