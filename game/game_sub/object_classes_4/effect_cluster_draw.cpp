// The effect cluster's drawing: the draw walk files every visible element's slot in render layer
// 7, and each filed slot comes back to draw its element: the variant's set-up block (through the
// overlay's code-address tables) picks the orientation mode, blend and rotation order, then the
// element's world matrix is built and one mesh group of the object's model drawn with the
// element's colour. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/object_classes_4/effect_cluster.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

#include <bit>

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 QUEUE_LAYER = 7;
constexpr u32 OWNER_ON_CAMERA_VARIANT = 12;
constexpr u32 SUB_KIND_GROUP_VARIANT = 10;
constexpr u32 GE_U_OFFSET = 0x4A000000;
constexpr u32 GE_V_OFFSET = 0x4B000000;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001;
constexpr u32 GE_DEPTH_WRITES_ON = 0xE7000000;

// Orientation modes: as built, the camera's to-world rotation, its yaw rotation, facing the eye.
constexpr u32 MODE_BUILT = 0, MODE_TO_WORLD = 1, MODE_YAW = 2, MODE_FACE_EYE = 3;

// class29_draw_element's frame (its layout is this body's own): the scale +16, the angles +32,
// the world matrix W +48 (16-byte aligned), the buffer L +112, the area colour word +176; s0..s7
// +180..+208, ra +212. s0 the object, s1 the slot, s2 the element, s3 its type, s4 the mesh
// group, s5 the mode, s6 the blend, s7 the rotation order.
constexpr u32 FRAME = 224;
constexpr u32 F_SCALE = 16;
constexpr u32 F_ANGLES = 32;
constexpr u32 F_W = 48;
constexpr u32 F_L = 112;
constexpr u32 F_AREA_COLOUR = 176;
constexpr u32 F_S0 = 180;
constexpr u32 F_RA = 212;

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
void texture_offset(u32 command, f32 value) { ge_emit(command | (std::bit_cast<u32>(value) >> 8)); }
f32 radians(u32 angle) { return static_cast<f32>(angle) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

// W's rows 0 to 2 in VFPU registers 4 to 6 (matrix 1) and the rows at B in 8 to 10 (matrix 2);
// their product through vmmul.t into matrix 0, its x, y, z stored back into W's rows.
void upper3_product(u32 w, u32 b) {
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(4 + r, w + 16 * r);
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(8 + r, b + 16 * r);
  psp_vfpu_vmmul(0x20, 4, 0x28, 3);
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 3; ++c) psp_vfpu_sv_s(r + 32 * c, w + 16 * r + 4 * c);
}

// The quarter turn about x as the game builds it in VFPU matrix 0 (through a buffer L), then
// the upper 3 x 3 of W times it.
void quarter_turn_product(u32 w, u32 l) {
  psp_vfpu_vmidt(0x20, 4);
  for (u32 c = 0; c < 4; ++c) psp_vfpu_sv_q(c, l + 16 * c);
  psp_vfpu_write_reg(4, 0x3FC90FDB);  // pi / 2
  psp_vfpu_vcst(36, 5, 1);            // 2 / pi
  psp_vfpu_vmul(4, 4, 36, 1);
  psp_vfpu_vidt(0, 4);
  psp_vfpu_vrot(1, 4, 4, 9);
  psp_vfpu_vrot(2, 4, 4, 22);
  psp_vfpu_vidt(3, 4);
  psp_vfpu_vmmov(0x28, 0x20, 4);
  for (u32 r = 0; r < 4; ++r) psp_vfpu_lv_q(4 + r, l + 16 * r);
  psp_vfpu_vmmul(0x28, 4, 0x20, 4);
  for (u32 r = 0; r < 4; ++r) psp_vfpu_sv_q(8 + r, l + 16 * r);
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(4 + r, l + 16 * r);
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(8 + r, w + 16 * r);
  psp_vfpu_vmmul(0x20, 4, 0x28, 3);
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 3; ++c) psp_vfpu_sv_s(r + 32 * c, w + 16 * r + 4 * c);
}

}  // namespace

// 0x09cb2fc0 class29_queue_draw: a0 the object. Every element with a slot that is not hidden is
// filed in render layer 7; variant 12 with sub-variant 1 on the local player's own actor files
// nothing while the camera check answers 1. s0 the object, s1 the element index, s2 the count;
// 32-byte frame: s0 +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout CLASS29_QUEUE_DRAW_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(class29_queue_draw) {
  KIT_BEGIN(class29_queue_draw);
  KIT_FRAME_OPEN(CLASS29_QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = kit::sext16(psp_load_u16(
      kit::add(EFFECT_CLUSTER_COUNTS, kit::sll(psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT), 1))));
  if (psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT) == OWNER_ON_CAMERA_VARIANT &&
      psp_load_u8(reg(R_S0) + MANAGED_CLASS29_SUB_VARIANT) == 1 &&
      psp_load_u16(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER) + GAME_ACTOR_TASK_SLOT) ==
          psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
    KIT_CALL_NOADDR(1, eboot::camera_actor_flags_check);
    if ((reg(R_V0) & 0xFF) == 1) goto done;
  }
  for (reg(R_S1) = 0; kit::slt(reg(R_S1), reg(R_S2)); reg(R_S1) = kit::add(reg(R_S1), 1)) {
    const u32 slot = psp_load_u32(kit::add(reg(R_S0) + MANAGED_CLASS29_ELEMENTS, kit::mul(reg(R_S1), MANAGED_CLASS29_ELEMENT_SIZE)) +
                                  MANAGED_CLASS29_ELEMENT_SLOT);
    if (slot == 0 || (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) != 0) continue;
    reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    reg(R_A1) = QUEUE_LAYER;
    reg(R_A2) = slot;
    reg(R_A3) = slot + MANAGED_SLOT_POSITION;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::draw_list_insert);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb2518 class29_draw_element: a0 the object, a1 one of its slots. The set-up blocks set s5
// (mode), s6 (blend) and s7 (order) and join the common tail 0x09cb2b18; a block whose type
// draws nothing leaves through the exit 0x09cb2f9c without a GE word.
constexpr kit::frame_layout CLASS29_DRAW_ELEMENT_FRAME{
    FRAME, {{R_RA, F_RA}, {R_S7, F_S0 + 28}, {R_S6, F_S0 + 24}, {R_S5, F_S0 + 20}, {R_S4, F_S0 + 16}, {R_S3, F_S0 + 12},
         {R_S2, F_S0 + 8}, {R_S1, F_S0 + 4}, {R_S0, F_S0}}};
KIT_ENTRIES(class29_draw_element, inner(0x09cb25d8), inner(0x09cb2604), inner(0x09cb2608), inner(0x09cb2610),
            inner(0x09cb2618), inner(0x09cb2624), inner(0x09cb2634), inner(0x09cb270c), inner(0x09cb2738),
            inner(0x09cb2740), inner(0x09cb2748), inner(0x09cb275c), inner(0x09cb27b4), inner(0x09cb27ec),
            inner(0x09cb27f4), inner(0x09cb2800), inner(0x09cb2858), inner(0x09cb2980), inner(0x09cb2990),
            inner(0x09cb299c), inner(0x09cb2a58), inner(0x09cb2aec), inner(0x09cb2b14), inner(0x09cb2b18),
            inner(0x09cb2f9c), inner(0x09cb2fa0));
KIT_BODY(class29_draw_element) {
  KIT_BEGIN(class29_draw_element);
  KIT_FRAME_OPEN(CLASS29_DRAW_ELEMENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::add(reg(R_S0) + MANAGED_CLASS29_ELEMENTS,
                       kit::mul(psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX), MANAGED_CLASS29_ELEMENT_SIZE));
  reg(R_S3) = psp_load_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_TYPE);
  {
    const u32 variant = psp_load_u8(reg(R_S0) + MANAGED_OBJECT_VARIANT);
    if (variant >= MANAGED_CLASS29_VARIANTS) goto exit;
    if (variant == SUB_KIND_GROUP_VARIANT && reg(R_S3) == 1) {
      reg(R_S4) = psp_load_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SUB_KIND);
    } else {
      reg(R_S4) = kit::sext16(psp_load_u16(kit::add(psp_load_u32(EFFECT_CLUSTER_DRAW_GROUPS + 4 * variant), kit::sll(reg(R_S3), 1))));
    }
    reg(R_S5) = MODE_TO_WORLD;
    reg(R_S6) = 1;
    reg(R_S7) = 0;
    KIT_JUMP(psp_load_u32(SETUP_BLOCKS + 4 * variant));
  }

  KIT_LABEL(0x09cb25d8);
  if (reg(R_S3) >= 6) {
    reg(R_S6) = 2;
    reg(R_S7) = 3;
    goto tail;
  }
  KIT_JUMP(psp_load_u32(kit::add(TYPE_BLOCKS_A, kit::sll(reg(R_S3), 2))));
  KIT_LABEL(0x09cb2604);
  reg(R_S6) = 2;
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb2608);
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb2610);
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb2618);
  reg(R_S7) = 0;
  reg(R_S5) = MODE_BUILT;
  goto tail;
  KIT_LABEL(0x09cb2624);
  reg(R_S6) = 2;
  reg(R_S7) = 7;
  reg(R_S5) = MODE_BUILT;
  goto tail;
  KIT_LABEL(0x09cb2634);
  if (reg(R_S3) == 1) {
    texture_offset(GE_U_OFFSET, 0.75f);
    texture_offset(GE_V_OFFSET, 0.25f);
  }
  reg(R_S7) = 3;
  if (reg(R_S3) == 0 || reg(R_S3) == 1 || reg(R_S3) == 3) reg(R_S6) = 2;
  goto tail;
  KIT_LABEL(0x09cb270c);
  reg(R_S6) = 2;
  if (reg(R_S3) >= 10) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(TYPE_BLOCKS_B, kit::sll(reg(R_S3), 2))));
  KIT_LABEL(0x09cb2738);
  reg(R_S7) = 5;
  goto tail;
  KIT_LABEL(0x09cb2740);
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb2748);
  reg(R_S7) = 4;
  reg(R_S5) = MODE_FACE_EYE;
  goto tail;
  KIT_LABEL(0x09cb275c);
  reg(R_S6) = 2;
  if (reg(R_S3) == 0) {
    reg(R_S7) = 3;
  } else if (reg(R_S3) == 1) {
    reg(R_S7) = 4;
    reg(R_S5) = MODE_FACE_EYE;
  } else if (reg(R_S3) == 2) {
    reg(R_S7) = 7;
    reg(R_S5) = MODE_BUILT;
  } else {
    goto exit;
  }
  goto tail;
  KIT_LABEL(0x09cb27b4);
  reg(R_S6) = 2;
  reg(R_S5) = MODE_BUILT;
  if (reg(R_S3) == 0) {
    reg(R_S7) = 1;
  } else if (reg(R_S3) == 1) {
    reg(R_S7) = 0;
  } else {
    goto exit;
  }
  goto tail;
  KIT_LABEL(0x09cb27ec);
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb27f4);
  reg(R_S7) = 3;
  reg(R_S5) = MODE_TO_WORLD;
  goto tail;
  KIT_LABEL(0x09cb2800);
  reg(R_S6) = 2;
  if (reg(R_S3) <= 1) {
    reg(R_S7) = 5;
  } else if (reg(R_S3) <= 3) {
    reg(R_S7) = 3;
  } else {
    goto exit;
  }
  goto tail;
  KIT_LABEL(0x09cb2858);
  // The area's colour replaces the element's, its alpha scales the element's.
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = stack(F_AREA_COLOUR);
  KIT_CALL_NOADDR(1, table_word_by_state_id);
  for (u32 i = 0; i < 3; ++i)
    psp_store_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_COLOUR + i, psp_load_u8(stack(F_AREA_COLOUR) + i));
  psp_store_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_COLOUR + 3,
               kit::trunc_w(static_cast<f32>(psp_load_u8(stack(F_AREA_COLOUR) + 3)) / 255.0f *
                            static_cast<f32>(psp_load_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_COLOUR + 3))) & 0xFF);
  reg(R_S7) = 3;
  if (reg(R_S3) == 0) {
    reg(R_S5) = MODE_YAW;
  } else if (reg(R_S3) == 1) {
    reg(R_S5) = MODE_TO_WORLD;
  } else if (reg(R_S3) == 2) {
    reg(R_S5) = MODE_BUILT;
  } else {
    goto exit;
  }
  goto tail;
  KIT_LABEL(0x09cb2980);
  reg(R_S6) = 2;
  reg(R_S5) = MODE_TO_WORLD;
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb2990);
  reg(R_S5) = MODE_TO_WORLD;
  reg(R_S7) = 3;
  goto tail;
  KIT_LABEL(0x09cb299c);
  reg(R_S5) = MODE_YAW;
  reg(R_S6) = 2;
  if (reg(R_S3) == 1) {
    const u32 sub = psp_load_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SUB_KIND);
    texture_offset(GE_U_OFFSET, 0.25f * static_cast<f32>(sub & 1));
    texture_offset(GE_V_OFFSET, 0.0625f * static_cast<f32>((sub >> 1) & 1));
  }
  goto tail;
  KIT_LABEL(0x09cb2a58);
  if (reg(R_S3) == 0) {
    reg(R_S6) = 2;
    if (psp_load_u8(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SUB_KIND) == 0) {
      reg(R_S5) = MODE_TO_WORLD;
    } else {
      reg(R_S7) = 1;
      reg(R_S5) = MODE_BUILT;
    }
  } else if (reg(R_S3) == 1) {
    reg(R_S6) = 2;
    reg(R_S5) = MODE_TO_WORLD;
  } else if (reg(R_S3) == 2) {
    reg(R_S6) = 2;
    reg(R_S5) = MODE_BUILT;
  } else if (reg(R_S3) <= 4) {
    reg(R_S5) = MODE_TO_WORLD;
    reg(R_S7) = 3;
  } else {
    goto exit;
  }
  goto tail;
  KIT_LABEL(0x09cb2aec);
  reg(R_S5) = MODE_TO_WORLD;
  reg(R_S7) = 3;
  reg(R_S6) = psp_load_u8(reg(R_S0) + MANAGED_CLASS29_SUB_VARIANT) == 0 ? 2 : 3;

  // The common tail: the world matrix, its orientation, the model draw between the GE words.
tail:
  KIT_LABEL(0x09cb2b14, 0x09cb2b18);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(stack(F_SCALE + 4 * i),
                    reg(R_S5) == MODE_FACE_EYE
                        ? 1.0f
                        : psp_load_float(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SCALE + 4 * i) * psp_load_float(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR));
  }
  psp_store_float(stack(F_ANGLES), radians(psp_load_u16(reg(R_S2) + MANAGED_CLASS29_ELEMENT_PITCH)));
  psp_store_float(stack(F_ANGLES + 4), radians(psp_load_u16(reg(R_S2) + MANAGED_CLASS29_ELEMENT_YAW)));
  psp_store_float(stack(F_ANGLES + 8), radians(psp_load_u16(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SPIN)));
  reg(R_A0) = stack(F_SCALE);
  reg(R_A1) = stack(F_ANGLES);
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = reg(R_S7);
  reg(R_T0) = stack(F_W);
  KIT_CALL_NOADDR(2, eboot::transform_matrix_compose);
  if (reg(R_S5) == MODE_TO_WORLD) {
    upper3_product(stack(F_W), psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD);
  } else if (reg(R_S5) == MODE_YAW) {
    upper3_product(stack(F_W), psp_load_u32(CAMERA_PTR) + CAMERA_YAW_MATRIX);
  } else if (reg(R_S5) == MODE_FACE_EYE) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = stack(F_W);
    reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
    KIT_CALL_NOADDR(3, eboot::basis_face_camera);
    quarter_turn_product(stack(F_W), stack(F_L));
    const f32 size = psp_load_float(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SIZE_FACTOR);
    for (u32 r = 0; r < 3; ++r) {
      const f32 k = psp_load_float(reg(R_S2) + MANAGED_CLASS29_ELEMENT_SCALE + 4 * r) * size;
      for (u32 c = 0; c < 3; ++c) {
        const u32 at = stack(F_W + 16 * r + 4 * c);
        psp_store_float(at, psp_load_float(at) * k);
      }
    }
  }
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = stack(F_W);
  reg(R_A3) = reg(R_S4);
  reg(R_T0) = reg(R_S6);
  reg(R_T1) = psp_load_u32(reg(R_S2) + MANAGED_CLASS29_ELEMENT_COLOUR);
  KIT_CALL_NOADDR(4, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_U_OFFSET);
  ge_emit(GE_V_OFFSET);

exit:
  KIT_LABEL(0x09cb2f9c, 0x09cb2fa0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
