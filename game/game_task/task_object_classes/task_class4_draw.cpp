// TaskClass4's drawing: the render-list method that queues the draw node into the object's
// render layer, the node's callback that draws one mesh group chosen by variant and area
// (variant 0 turned along its velocity), and the class's square root and arc tangent.
// Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/task_class4.h"

namespace game::game_task {
namespace {

constexpr u32 MODEL_VECTOR = 16;  // a model record's offset vector, given to the world matrix load
constexpr u32 NO_GROUP = 0xFFFFFFFF;
struct AreaGroup {
  u32 area, group;
};
constexpr AreaGroup SHOT_GROUPS[] = {{182, 2}, {178, 2}, {180, 4}, {176, 4}, {25, 13}, {78, 4}, {12, 4}};
constexpr AreaGroup BLAST_GROUPS[] = {{81, 3}, {80, 24}, {28, 24}, {77, 3}, {30, 2}, {11, 2}};
constexpr u32 MANAGER_GROUP = 133;
constexpr u32 ZONE_GROUP = 4, ZONE_NEAR_GROUP = 7, ZONE_NEAR_A = 109, ZONE_NEAR_B = 100;
constexpr f32 ZONE_WIDTH = std::bit_cast<f32>(0x3FD9999Au);  // 1.7

// 128 bytes: the matrix +16..+79, the yaw and pitch words +80 and +84, s0 the shot +88, s1 the
// node +92, s2 the model +96, s3 its draw parameters +100, s4 the group +104, ra +108.
constexpr u32 FRAME = 128, MATRIX = 16, YAW_WORD = 80, PITCH_WORD = 84;
constexpr u32 S_SLOTS[] = {88, 92, 96, 100, 104};
constexpr u32 RA_SLOT = 108;

template <size_t N>
u32 group_of(const AreaGroup (&table)[N], u32 area) {
  for (const auto& g : table) {
    if (g.area == area) return g.group;
  }
  return NO_GROUP;
}

// The frame's matrix: the diagonal (x, y, z, 1), no translation yet.
void store_scale(f32 x, f32 y, f32 z) {
  const f32 rows[16] = {x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1.0f};
  for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_SP) + MATRIX + 4 * i, rows[i]);
}

// The upper three rows of the frame's matrix times the 3x3 rotation R (rows).
void turn_rows(const f32 (&r)[3][3]) {
  const u32 m = reg(R_SP) + MATRIX;
  for (u32 i = 0; i < 3; ++i) {
    f32 row[3];
    for (u32 j = 0; j < 3; ++j) {
      row[j] = psp_load_float(m + 16 * i) * r[0][j] + psp_load_float(m + 16 * i + 4) * r[1][j] +
               psp_load_float(m + 16 * i + 8) * r[2][j];
    }
    for (u32 j = 0; j < 3; ++j) psp_store_float(m + 16 * i + 4 * j, row[j]);
  }
}

f32 word_radians(u32 w) { return static_cast<f32>(w) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

}  // namespace

// 0x09b8a170 task_class_4_queue_draw_node: a0 shot, a1 keep byte; the node into the shot's
// render layer +224.
TASK_NODE_OBJECT_QUEUE(task_class_4_queue_draw_node, psp_load_u8(kit::reg(R_S0) + TASK_CLASS4_RENDER_LAYER))

// 0x09b89a78 task_class_4_draw_model: a0 shot, a1 its draw node. In the current area the
// variant's mesh group for the area (variant 0 from the area model at (2, 2, 1) turned along its
// velocity; 1 the manager model's group 133; 4 and 6 the area model) at the node's point.
// Variant 7 names a group but no model and draws nothing, as the other variants.
constexpr kit::frame_layout TASK_CLASS_4_DRAW_MODEL_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S0, 88}, {R_S1, 92}, {R_S2, 96}, {R_S3, 100}, {R_S4, 104}}};
KIT_ENTRIES(task_class_4_draw_model);
KIT_BODY(task_class_4_draw_model) {
  KIT_BEGIN(task_class_4_draw_model);
  KIT_FRAME_OPEN(TASK_CLASS_4_DRAW_MODEL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = NO_GROUP;
  if (task_object_in_current_area(reg(R_S0))) {
    const u32 area = psp_load_u16(reg(R_S0) + TASK_OBJECT_AREA_ID);
    const u32 z = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
    reg(R_S2) = kit::add(z, AREA_OBJECT_SECOND_MODEL);
    reg(R_S3) = kit::add(z, AREA_OBJECT_DRAW_RECORD);
    {
      const u32 v = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
      if (v == 0) {
        reg(R_S4) = group_of(SHOT_GROUPS, area);
        store_scale(2.0f, 2.0f, 1.0f);
      } else if (v == 1) {
        reg(R_S2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
        reg(R_S3) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
        reg(R_S4) = MANAGER_GROUP;
        store_scale(1.0f, 1.0f, 1.0f);
      } else if (v == 4) {
        reg(R_S4) = group_of(BLAST_GROUPS, area);
        store_scale(1.0f, 1.0f, 1.0f);
      } else if (v == 6) {
        reg(R_S4) = area == ZONE_NEAR_A || area == ZONE_NEAR_B ? ZONE_NEAR_GROUP : ZONE_GROUP;
        store_scale(ZONE_WIDTH, 1.0f, ZONE_WIDTH);
      }
    }
  }
  if (reg(R_S4) != NO_GROUP) {
    if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == 0) {
      guest_regs.f[12] = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY);
      guest_regs.f[13] = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
      KIT_CALL_NOADDR(1, float_atan2);
      psp_store_u32(reg(R_SP) + YAW_WORD, actor_angle::angle_units(guest_regs.f[0]) & 0xFFFF);
      {
        const f32 vx = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY), vz = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 8);
        guest_regs.f[12] = vz * vz + vx * vx;
      }
      KIT_CALL_NOADDR(2, float_sqrt);
      guest_regs.f[13] = guest_regs.f[0];
      guest_regs.f[12] = psp_load_float(reg(R_S0) + TASK_OBJECT_VELOCITY + 4);
      KIT_CALL_NOADDR(3, float_atan2);
      psp_store_u32(reg(R_SP) + PITCH_WORD, actor_angle::angle_units(-guest_regs.f[0]) & 0xFFFF);
      {
        const f32 p = word_radians(psp_load_u32(reg(R_SP) + PITCH_WORD));
        const f32 pc = vec::vcos(p), ps = vec::vsin(p);
        const f32 rx[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, pc, ps}, {0.0f, -ps, pc}};
        turn_rows(rx);
        const f32 q = word_radians(psp_load_u32(reg(R_SP) + YAW_WORD));
        const f32 qc = vec::vcos(q), qs = vec::vsin(q);
        const f32 ry[3][3] = {{qc, 0.0f, -qs}, {0.0f, 1.0f, 0.0f}, {qs, 0.0f, qc}};
        turn_rows(ry);
      }
    }
    task_object_copy_words(reg(R_SP) + MATRIX + 48, reg(R_S1) + TASK_SLOT_POSITION, 3);
    reg(R_A0) = kit::add(reg(R_SP), MATRIX);
    reg(R_A1) = kit::add(reg(R_S2), MODEL_VECTOR);
    KIT_CALL_NOADDR(4, eboot::world_matrix_translate_load);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S4) & 0xFF;
    KIT_CALL_NOADDR(5, eboot::model_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b89fd8 float_sqrt: f12 x; f0 = the VFPU square root of x.
TASK_NODE_VFPU_SQRT(float_sqrt)

// 0x09b8a000 float_atan2: f12 y, f13 x; f0 = atan2(y, x) in radians on the VFPU.
TASK_NODE_VFPU_ATAN2(float_atan2)

}  // namespace game::game_task
