// TaskPlacedObject's drawing: the render-list method that queues its base node (and, for
// sub-kind 4, its marker nodes), the model drawn at the base node (one mesh group of the shared
// item model, scaled and turned by the sub-kind's variant) and the markers drawn at theirs (sized
// and coloured by curve tables at the marker's time). Only objects of the current area draw.
// Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_task/task_object_classes/task_placed_object.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

using namespace placed_object;

constexpr u32 CASE_COUNT = 8;
constexpr u32 MARKER_SUB_KIND = 4;  // the sub-kind whose markers are queued
constexpr u32 LAYER_UPRIGHT = 5, LAYER_FLAT = 7;
constexpr u32 GROUP_PLAIN = 55, GROUP_SMALL = 116;
constexpr u32 MATRIX = 96;  // the model matrix in the drawing's frame
constexpr u32 KEEP = 0x100;  // an alpha entry that leaves the material as it is

// Size curves of marker kinds 0..2, colour curves of kinds 0 and 1, the mesh group per kind.
constexpr u32 MARKER_SIZES[] = {0x09C02F98, 0x09C02FC0, 0x09C02FE8};
constexpr u32 MARKER_COLOURS[] = {0x09C03010, 0x09C03030};
constexpr u32 MARKER_MATRIX = 32, MARKER_ANGLES = 96, MARKER_SIZE = 112, MARKER_COLOUR = 156;
constexpr u32 FLAT_ORDER = 1, UPRIGHT_ORDER = 2;
constexpr u32 HOLDING = 2;  // the watch state that stretches the upright marker
constexpr u32 GE_OFFSET_U = 0x4A000000, GE_OFFSET_V = 0x4B000000;
constexpr u32 GE_FILTER_NEAREST = 0xC6000000, GE_FILTER_LINEAR = 0xC6000101;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000;
constexpr u32 MINUS_HALF_PI = 0xBFC90FDB;

u32 shared_model() { return kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS); }
u32 shared_draws() { return kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS); }

bool draws(u32 object) {
  return task_object_in_current_area(object) && psp_load_u8(object + TASK_PLACED_OBJECT_DRAW_ENABLE) != 0;
}

// The model matrix: scale s times the turn, translation row left for the common end.
void build_matrix(u32 at, f32 s, const task_angle::M3& turn) {
  task_angle::M3 m{};
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) m.m[i][j] = s * turn.m[i][j];
  }
  task_angle::store_matrix(at, m, 0.0f, 0.0f, 0.0f);
}

f32 angle_of(u32 object, u32 field) { return task_angle::signed_word_radians(psp_load_u32(object + field)); }

// The alpha a variant gives material i: KEEP leaves it.
u32 variant_alpha(u32 variant, u32 i) {
  if (variant == 0) return i == 0 ? KEEP : 0;  // the scale-3.0 and scale-4.5 variants
  if (variant == 1) return i < 2 ? 255 : (i == 2 ? 0 : KEEP);
  return i == 1 ? 0 : (i < 3 ? 255 : KEEP);  // the tilted variant
}

}  // namespace

// The materials of group s0 in the shared model (s2), alphas by VARIANT (0 hidden after the
// first, 1 the scale-2.1 pattern, 2 the tilted pattern). s4 the count; in the loop a0 = the index
// list and t0 = the index. Calls N1, N2; LOOP the loop head's entry.
#define PLACED_MATERIALS(N, VARIANT, LOOP)                                                      \
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S2));                                                \
  kit::reg(R_A1) = kit::reg(R_S0);                                                              \
  KIT_CALL_NOADDR(N##1, eboot::model_record_byte16);                                            \
  kit::reg(R_S4) = kit::reg(R_V0);                                                              \
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S2));                                                \
  kit::reg(R_A1) = kit::reg(R_S0);                                                              \
  kit::reg(R_A2) = 0;                                                                           \
  KIT_CALL_NOADDR(N##2, eboot::model_record_halfword18);                                        \
  kit::reg(R_A0) = kit::reg(R_V0);                                                              \
  kit::reg(R_T0) = 0;                                                                           \
  KIT_LABEL(LOOP);                                                                              \
  while (kit::as_signed(kit::reg(R_T0)) < kit::as_signed(kit::reg(R_S4))) {                     \
    const u32 alpha = variant_alpha((VARIANT), kit::reg(R_T0));                                 \
    const u32 material = kit::add(psp_load_u32(kit::reg(R_S2) + 8),                             \
                                  16 * psp_load_u8(kit::reg(R_A0) + kit::reg(R_T0)));           \
    if (alpha != KEEP) psp_store_u8(material + 3, alpha);                                       \
    kit::reg(R_T0) = kit::add(kit::reg(R_T0), 1);                                               \
  }                                                                                             \
  goto draw_common

// 0x09b82700 task_placed_object_draw_model: a0 object, a1 draw node. The model variant of the
// sub-kind (table 0x09c10308) at the node's point. The mesh group in s0, the draw parameters in s1,
// the shared model in s2, the node in s3, the material count in s4; the matrix at +96.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_DRAW_MODEL{
    192, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(task_placed_object_draw_model, inner(0x09b827a0), inner(0x09b827a4), inner(0x09b82878),
            inner(0x09b828a8), inner(0x09b82980), inner(0x09b829b0), inner(0x09b82a60), inner(0x09b82b48),
            inner(0x09b82b9c), inner(0x09b82da0), inner(0x09b82dec), inner(0x09b82df0), inner(0x09b82e24),
            inner(0x09b82e28));
KIT_BODY(task_placed_object_draw_model) {
  KIT_BEGIN(task_placed_object_draw_model);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_DRAW_MODEL);
  if (!draws(kit::reg(R_A0))) goto draw_return;
  kit::reg(R_S3) = kit::reg(R_A1);
  kit::reg(R_S2) = shared_model();
  kit::reg(R_S1) = shared_draws();
  {
    const u32 sub_kind = psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_KIND);
    kit::reg(R_A1) = kit::reg(R_SP) + MATRIX;
    if (sub_kind >= CASE_COUNT) goto scale3;
    KIT_JUMP(psp_load_u32(MODEL_CASES + 4 * sub_kind));
  }
  KIT_LABEL(0x09b827a0);  // task_placed_object_draw_scale3_entry
  kit::reg(R_A1) = kit::reg(R_SP) + MATRIX;
scale3:
  KIT_LABEL(0x09b827a4);  // task_placed_object_draw_scale3: a1 = the matrix
  build_matrix(kit::reg(R_A1), 3.0f, task_angle::turn_y(angle_of(kit::reg(R_A0), TASK_OBJECT_ANGLE_Y)));
  kit::reg(R_S0) = GROUP_PLAIN;
  PLACED_MATERIALS(1, 0, 0x09b82878);
  KIT_LABEL(0x09b828a8);  // task_placed_object_draw_scale4_5
  build_matrix(kit::reg(R_SP) + MATRIX, 4.5f, task_angle::turn_y(angle_of(kit::reg(R_A0), TASK_OBJECT_ANGLE_Y)));
  kit::reg(R_S0) = GROUP_PLAIN;
  PLACED_MATERIALS(2, 0, 0x09b82980);
  KIT_LABEL(0x09b829b0);  // task_placed_object_draw_group116: materials untouched
  build_matrix(kit::reg(R_SP) + MATRIX, 1.0f, task_angle::turn_y(angle_of(kit::reg(R_A0), TASK_OBJECT_ANGLE_Y)));
  kit::reg(R_S0) = GROUP_SMALL;
  goto draw_common;
  KIT_LABEL(0x09b82a60);  // task_placed_object_draw_scale2_1
  build_matrix(kit::reg(R_SP) + MATRIX, std::bit_cast<f32>(0x40066666u),
               task_angle::turn_y(angle_of(kit::reg(R_A0), TASK_OBJECT_ANGLE_Y)));
  kit::reg(R_S0) = GROUP_PLAIN;
  PLACED_MATERIALS(3, 1, 0x09b82b48);
  KIT_LABEL(0x09b82b9c);  // task_placed_object_draw_tilted: spin, pitch, then yaw
  {
    const u32 object = kit::reg(R_A0);
    const task_angle::M3 turn = task_angle::multiply(
        task_angle::multiply(task_angle::turn_y(angle_of(object, TASK_PLACED_OBJECT_SPIN)),
                             task_angle::turn_x(angle_of(object, TASK_OBJECT_ANGLE_X))),
        task_angle::turn_y(angle_of(object, TASK_OBJECT_ANGLE_Y)));
    build_matrix(kit::reg(R_SP) + MATRIX, 3.0f, turn);
  }
  kit::reg(R_S0) = GROUP_PLAIN;
  PLACED_MATERIALS(4, 2, 0x09b82da0);
draw_common:
  KIT_LABEL(0x09b82dec);  // task_placed_object_draw_common
  guest_regs.f[2] = psp_load_float(kit::reg(R_S3) + TASK_SLOT_POSITION + 8);
  KIT_LABEL(0x09b82df0);  // task_placed_object_draw_common_z: f2 = the node's z
  psp_store_float(kit::reg(R_SP) + MATRIX + 48, psp_load_float(kit::reg(R_S3) + TASK_SLOT_POSITION));
  psp_store_float(kit::reg(R_SP) + MATRIX + 52, psp_load_float(kit::reg(R_S3) + TASK_SLOT_POSITION + 4));
  psp_store_float(kit::reg(R_SP) + MATRIX + 56, guest_regs.f[2]);
  kit::reg(R_A0) = kit::reg(R_SP) + MATRIX;
  kit::reg(R_A1) = kit::reg(R_S2) + MODEL_INSTANCE_SCALE;
  KIT_CALL_NOADDR(5, eboot::world_matrix_translate_load);
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::model_draw);
draw_return:
  KIT_LABEL(0x09b82e24);  // task_placed_object_draw_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b82e28);  // task_placed_object_draw_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b82e48 task_placed_object_queue_nodes: a0 object, a1 flag byte. Sub-kind 4 queues its shown
// marker nodes (layer 5 for the upright marker, else 7), every object its shown base node (layer
// 5); a flag of 0 hides each queued-for node again. Ends in the base's render-list method. The
// object in s0, the flag in s1, the marker index in s2, the node in s3.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_QUEUE_NODES{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(task_placed_object_queue_nodes, inner(0x09b82e8c), inner(0x09b82f20));
KIT_BODY(task_placed_object_queue_nodes) {
  KIT_BEGIN(task_placed_object_queue_nodes);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_QUEUE_NODES);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFF;
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == MARKER_SUB_KIND ? 0 : TASK_PLACED_OBJECT_MARKER_COUNT;
  KIT_LABEL(0x09b82e8c);  // task_placed_object_queue_nodes_loop
  while (kit::reg(R_S2) < TASK_PLACED_OBJECT_MARKER_COUNT) {
    kit::reg(R_S3) = psp_load_u32(marker(kit::reg(R_S0), kit::reg(R_S2)) + TASK_MARKER_RECORD_NODE);
    if (kit::reg(R_S3) != 0) {
      if ((psp_load_u32(kit::reg(R_S3) + TASK_SLOT_FLAGS) & NODE_HIDDEN) == 0) {
        const u32 kind = psp_load_u16(marker(kit::reg(R_S0), kit::reg(R_S2)) + TASK_MARKER_RECORD_KIND);
        kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
        kit::reg(R_A1) = kit::sext16(kind) == 2 ? LAYER_UPRIGHT : LAYER_FLAT;
        kit::reg(R_A2) = kit::reg(R_S3);
        kit::reg(R_A3) = kit::reg(R_S3) + TASK_SLOT_POSITION;
        kit::reg(R_T0) = 0;
        KIT_CALL_NOADDR(1, eboot::camera_project_point);
      }
      if (kit::reg(R_S1) == 0) {
        psp_store_u32(kit::reg(R_S3) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_S3) + TASK_SLOT_FLAGS) | NODE_HIDDEN);
      }
    }
    kit::reg(R_S2) = kit::add(kit::reg(R_S2), 1);
  }
  kit::reg(R_A2) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  KIT_LABEL(0x09b82f20);  // task_placed_object_queue_base_node: a2 = the base node
  kit::reg(R_S3) = kit::reg(R_A2);
  if (kit::reg(R_S3) != 0 && (psp_load_u32(kit::reg(R_S3) + TASK_SLOT_FLAGS) & NODE_HIDDEN) == 0) {
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
    kit::reg(R_A1) = LAYER_UPRIGHT;
    kit::reg(R_A2) = kit::reg(R_S3);
    kit::reg(R_A3) = kit::reg(R_S3) + TASK_SLOT_POSITION;
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, eboot::camera_project_point);
    if (kit::reg(R_S1) == 0) {
      psp_store_u32(kit::reg(R_S3) + TASK_SLOT_FLAGS, psp_load_u32(kit::reg(R_S3) + TASK_SLOT_FLAGS) | NODE_HIDDEN);
    }
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, task_object_noop);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b82fa0 task_placed_object_draw_marker: a0 object, a1 draw node. The marker of the record the
// node names, while its time is above 0: flat kinds 0 and 1 sized and coloured by their curves
// without depth writes, upright kind 2 sized, turned to its angle and scrolling its texture. The
// object in s0, the node in s1, the record in s2, the kind in s3, the group in s4, the shared model
// in s5.
constexpr kit::frame_layout FRAME_OF_TASK_PLACED_OBJECT_DRAW_MARKER{
    160, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}, {R_RA, 28}}};
KIT_ENTRIES(task_placed_object_draw_marker);
KIT_BODY(task_placed_object_draw_marker) {
  KIT_BEGIN(task_placed_object_draw_marker);
  KIT_FRAME_OPEN(FRAME_OF_TASK_PLACED_OBJECT_DRAW_MARKER);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (!draws(kit::reg(R_S0))) goto marker_return;
  kit::reg(R_S2) = kit::add(marker(kit::reg(R_S0), 0),
                            kit::mul(TASK_MARKER_RECORD_SIZE, psp_load_u32(kit::reg(R_S1) + TASK_SLOT_ROLE)));
  if (kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_TIME))) <= 0) goto marker_return;
  kit::reg(R_S5) = shared_model();
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(kit::reg(R_SP) + MARKER_ANGLES + i, 0);
  kit::reg(R_S3) = kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_KIND));
  if (kit::reg(R_S3) == 0 || kit::reg(R_S3) == 1) {
    kit::reg(R_A1) = MARKER_SIZES[kit::reg(R_S3)];
    kit::reg(R_A2) = kit::reg(R_SP) + MARKER_SIZE;
    guest_regs.f[12] =
        static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_TIME))));
    KIT_CALL_NOADDR(1, eboot::game_data_lookup_entry_c);
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = MARKER_COLOURS[kit::reg(R_S3)];
    kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_CURVE_ENTRY));
    kit::reg(R_A3) = kit::reg(R_SP) + MARKER_COLOUR;
    KIT_CALL_NOADDR(2, eboot::game_data_lookup_entry_b);
    psp_store_u32(kit::reg(R_SP) + MARKER_ANGLES, MINUS_HALF_PI);
    kit::reg(R_A3) = FLAT_ORDER;
  } else if (kit::reg(R_S3) == 2) {
    {
      const f32 time = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_TIME))));
      ge_emit(GE_OFFSET_U);
      ge_emit(GE_OFFSET_V | (std::bit_cast<u32>(0.375f * (time / 40.0f)) >> 8));
      ge_emit(GE_FILTER_NEAREST);
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = MARKER_SIZES[2];
      kit::reg(R_A2) = kit::reg(R_SP) + MARKER_SIZE;
      guest_regs.f[12] = time;
    }
    KIT_CALL_NOADDR(3, eboot::game_data_lookup_entry_a);
    if (psp_load_u8(kit::reg(R_S0) + TASK_PLACED_OBJECT_WATCH_STATE) == HOLDING) {
      psp_store_float(kit::reg(R_SP) + MARKER_SIZE + 4, psp_load_float(kit::reg(R_SP) + MARKER_SIZE + 4) * 3.0f);
    }
    psp_store_float(kit::reg(R_SP) + MARKER_ANGLES + 4,
                    task_angle::word_radians(psp_load_u16(kit::reg(R_S2) + TASK_MARKER_RECORD_ANGLE)));
    kit::reg(R_A3) = UPRIGHT_ORDER;
  } else {
    goto marker_return;
  }
  kit::reg(R_A0) = kit::reg(R_SP) + MARKER_SIZE;
  kit::reg(R_A1) = kit::reg(R_SP) + MARKER_ANGLES;
  kit::reg(R_A2) = kit::reg(R_S1) + TASK_SLOT_POSITION;
  kit::reg(R_T0) = kit::reg(R_SP) + MARKER_MATRIX;
  KIT_CALL_NOADDR(4, eboot::vec3_transform_pair);
  kit::reg(R_S4) = kit::sext16(psp_load_u16(MARKER_GROUPS + 2 * kit::reg(R_S3)));
  if (kit::reg(R_S3) == 2) {
    kit::reg(R_A0) = kit::reg(R_SP) + MARKER_MATRIX;
    kit::reg(R_A1) = kit::reg(R_S5) + MODEL_INSTANCE_SCALE;
    KIT_CALL_NOADDR(5, eboot::world_matrix_translate_load);
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = kit::reg(R_S4);
    kit::reg(R_A2) = 255;
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    KIT_CALL_NOADDR(6, eboot::model_part_color2_set);
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = kit::reg(R_S4);
    kit::reg(R_A2) = 255;
    KIT_CALL_NOADDR(7, eboot::model_part_alpha_set);
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = shared_draws();
    kit::reg(R_A3) = kit::reg(R_S4);
    KIT_CALL_NOADDR(8, eboot::model_draw);
  } else {
    ge_emit(GE_DEPTH_WRITES_OFF);
    kit::reg(R_A0) = kit::reg(R_S5);
    kit::reg(R_A1) = shared_draws();
    kit::reg(R_A2) = kit::reg(R_SP) + MARKER_MATRIX;
    kit::reg(R_A3) = kit::reg(R_S4);
    kit::reg(R_T0) = 2;
    kit::reg(R_T1) = psp_load_u32(kit::reg(R_SP) + MARKER_COLOUR);
    KIT_CALL_NOADDR(9, eboot::model_draw_with_offset);
    ge_emit(GE_DEPTH_WRITES_ON);
  }
  ge_emit(GE_OFFSET_U);
  ge_emit(GE_OFFSET_V);
  ge_emit(GE_FILTER_LINEAR);
marker_return:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
