// The em33 class-0x41 object's drawing: its slot queued in render layer 7 by view depth, and the
// slot's draw: mesh group 84 of the shared model with the object's scale, colour and alpha,
// additively blended, laid flat by a quarter turn about x at the slot's position, between the GE
// state words that turn depth writes and the alpha test off and back. Main thread only, while the
// em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/em33/em33_class41_object.h"
#include "game_records/game_sub/managed_object.h"

namespace game::em33 {
namespace {

using kit::reg;

constexpr u32 DRAW_FRAME = 16, D_RA = 12;
// The slot draw's 96 bytes: the world matrix +16..+79, s0 (the object) +80, s1 (the model) +84,
// ra +92.
constexpr u32 SLOT_FRAME = 96, MATRIX = 16, SD_S0 = 80, SD_S1 = 84, SD_RA = 92;
constexpr u32 QUEUE_LAYER = 7;
constexpr u32 MESH_GROUP = 84, ADDITIVE_MODE = 2;
constexpr u32 DEPTH_WRITES_OFF = 0xE7000001, ALPHA_ABOVE_0 = 0xDBFF0006;
constexpr u32 ALPHA_FROM_HALF = 0xDBFF8007, DEPTH_WRITES_ON = 0xE7000000;
constexpr f32 QUARTER_TURN = 1.5707964f;

u32 object() { return reg(R_S0); }
u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
void emit_ge(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
}
void column(u32 n, f32 x, f32 y, f32 z, f32 w) {
  const f32 v[4] = {x, y, z, w};
  for (u32 i = 0; i < 4; ++i) psp_store_float(frame_at(MATRIX + 16 * n + 4 * i), v[i]);
}
u32 colour(u32 byte) { return psp_load_u8(object() + EM33_CLASS41_OBJECT_COLOUR + byte); }

}  // namespace

// 0x09d208a0 em33_class41_draw: a0 the object. Its slot into layer 7, when it holds one.
// 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_DRAW_FRAME_RA{DRAW_FRAME, {{R_RA, D_RA}}};
KIT_BODY(em33_class41_draw) {
  KIT_BEGIN(em33_class41_draw);
  KIT_FRAME_OPEN(FRAME_DRAW_FRAME_RA);
  if (psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS) != 0) {
    MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20688 em33_class41_slot_draw: a0 the object, a1 its slot.
constexpr kit::frame_layout FRAME_SLOT_FRAME_RA_S0_S1{SLOT_FRAME, {{R_S0, SD_S0}, {R_S1, SD_S1}, {R_RA, SD_RA}}};
KIT_BODY(em33_class41_slot_draw) {
  KIT_BEGIN(em33_class41_slot_draw);
  KIT_FRAME_OPEN(FRAME_SLOT_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(object() + EM33_CLASS41_OBJECT_MODEL_RECORD);
  emit_ge(DEPTH_WRITES_OFF);
  emit_ge(ALPHA_ABOVE_0);
  {
    const f32 s = game_task::vec::vsin(QUARTER_TURN), c = game_task::vec::vcos(QUARTER_TURN);
    const f32 sx = psp_load_float(object() + EM33_CLASS41_OBJECT_SCALE);
    const f32 sy = psp_load_float(object() + EM33_CLASS41_OBJECT_SCALE + 4);
    const f32 sz = psp_load_float(object() + EM33_CLASS41_OBJECT_SCALE + 8);
    column(0, sx * 1.0f, sy * 0.0f, sz * 0.0f, 0.0f);
    column(1, sx * 0.0f, sy * c, sz * s, 0.0f);
    column(2, sx * 0.0f, sy * -s, sz * c, 0.0f);
    column(3, psp_load_float(reg(R_A1) + MANAGED_SLOT_POSITION), psp_load_float(reg(R_A1) + MANAGED_SLOT_POSITION + 4),
           psp_load_float(reg(R_A1) + MANAGED_SLOT_POSITION + 8), 1.0f);
  }
  reg(R_A0) = frame_at(MATRIX);
  reg(R_A1) = kit::add(reg(R_S1), MODEL_INSTANCE_SCALE);
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = MESH_GROUP;
  reg(R_A2) = ADDITIVE_MODE;
  KIT_CALL_NOADDR(2, eboot::model_set_word4);
  KIT_CALL_NOADDR_WITH(3, eboot::model_part_color_set, reg(R_S1), MESH_GROUP, colour(0), colour(1), colour(2));
  KIT_CALL_NOADDR_WITH(4, eboot::model_part_color2_set, reg(R_S1), MESH_GROUP, colour(0), colour(1), colour(2));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = MESH_GROUP;
  reg(R_A2) = colour(3);
  KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(object() + EM33_CLASS41_OBJECT_TEXTURE_SET);
  reg(R_A3) = MESH_GROUP;
  KIT_CALL_NOADDR(6, eboot::model_draw);
  emit_ge(ALPHA_FROM_HALF);
  emit_ge(DEPTH_WRITES_ON);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em33
