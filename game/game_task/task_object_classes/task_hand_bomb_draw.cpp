// TaskHandBomb's drawing: the draw node's callback, which draws one mesh group of the shared
// item model at the node's point, scaled by the bomb's scale and turned to the owner's heading
// (group 55 shows only its first listed material), and the render-list method that queues the
// node into layer 5. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/task_hand_bomb.h"

namespace game::game_task {
namespace {

constexpr u32 FIRST_MATERIAL_GROUP = 55;  // the group that shows only its first listed material
constexpr u32 MODEL_VECTOR = 16;          // a model record's offset vector, given to the world matrix load

// 112 bytes: the matrix +32..+95, s0 the bomb (then the material count) +12, s1 the mesh group
// +16, s2 the draw parameters +20, s3 the shared model +24, ra +28.
constexpr u32 DRAW_FRAME = 112, MATRIX = 32, DRAW_S0 = 12, DRAW_S1 = 16, DRAW_S2 = 20, DRAW_S3 = 24, DRAW_RA = 28;

}  // namespace

// 0x09b86e90 task_hand_bomb_draw: a0 bomb, a1 its draw node. In the current area the world
// matrix scaled by +160, turned by the heading +148 and at the node's point, then the variant's
// mesh group; for group 55 every listed material after the first loses its alpha (0x09b870a0
// is that loop's head: a0 the material index, a1 its number, v0 the list, s0 the count). Any
// other group takes a3 = its low byte at 0x09b870c8; 0x09b870cc draws the group a3, and
// 0x09b870dc is the draw's return.
constexpr kit::frame_layout FRAME_OF_TASK_HAND_BOMB_DRAW{
    DRAW_FRAME, {{R_RA, DRAW_RA}, {R_S3, DRAW_S3}, {R_S2, DRAW_S2}, {R_S1, DRAW_S1}, {R_S0, DRAW_S0}}};
KIT_ENTRIES(task_hand_bomb_draw, inner(0x09b870a0), inner(0x09b870c8), inner(0x09b870cc), inner(0x09b870dc));
KIT_BODY(task_hand_bomb_draw) {
  KIT_BEGIN(task_hand_bomb_draw);
  KIT_FRAME_OPEN(FRAME_OF_TASK_HAND_BOMB_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
  reg(R_S2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
  if (!task_object_in_current_area(reg(R_S0))) goto draw_return;
  {
    const f32 s = psp_load_float(reg(R_S0) + TASK_HAND_BOMB_SCALE);
    const f32 theta = node_forms::turn_radians(psp_load_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y));
    const f32 c = vec::vcos(theta), sn = vec::vsin(theta);
    const u32 node = reg(R_A1);
    const f32 rows[16] = {s * c, 0.0f, -(s * sn), 0.0f, 0.0f, s, 0.0f, 0.0f, s * sn, 0.0f, s * c, 0.0f,
                          psp_load_float(node + TASK_SLOT_POSITION), psp_load_float(node + TASK_SLOT_POSITION + 4),
                          psp_load_float(node + TASK_SLOT_POSITION + 8), 1.0f};
    for (u32 i = 0; i < 16; ++i) psp_store_float(reg(R_SP) + MATRIX + 4 * i, rows[i]);
  }
  reg(R_A0) = kit::add(reg(R_SP), MATRIX);
  reg(R_A1) = kit::add(reg(R_S3), MODEL_VECTOR);
  KIT_CALL_NOADDR(1, eboot::world_matrix_translate_load);
  reg(R_S1) = kit::sext16(psp_load_u16(TASK_HAND_BOMB_DRAW_MESH_GROUPS + 2 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  if (reg(R_S1) != FIRST_MATERIAL_GROUP) goto group_entry;
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = FIRST_MATERIAL_GROUP;
  KIT_CALL_NOADDR(2, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S3));
  reg(R_A1) = FIRST_MATERIAL_GROUP;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, eboot::model_record_halfword18);
  reg(R_A1) = 0;
  if (kit::as_signed(reg(R_S0)) > 0) {
    for (;;) {
      KIT_LABEL(0x09b870a0);  // task_hand_bomb_draw_material_loop
      reg(R_A0) = psp_load_u8(reg(R_V0));
      if (reg(R_A1) != 0) {
        psp_store_u8(psp_load_u32(reg(R_S3) + MODEL_INSTANCE_MATERIALS) + MODEL_MATERIAL_SIZE * reg(R_A0) + MODEL_MATERIAL_ALPHA, 0);
      }
      reg(R_A1) = kit::add(reg(R_A1), 1);
      reg(R_V0) = kit::add(reg(R_V0), 1);
      if (!kit::slt(reg(R_A1), reg(R_S0))) break;
    }
  }
  reg(R_A3) = FIRST_MATERIAL_GROUP;
  goto mesh_group;
group_entry:;
  KIT_LABEL(0x09b870c8);  // task_hand_bomb_draw_group_entry
  reg(R_A3) = reg(R_S1) & 0xFF;
mesh_group:;
  KIT_LABEL(0x09b870cc);  // task_hand_bomb_draw_mesh_group: the group a3
  reg(R_A0) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A1) = 0;
  KIT_CALL(0x09b870d4, eboot::model_draw);  // resumes at the return, 0x09b870dc
draw_return:;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b870f8 task_hand_bomb_queue_node: a0 bomb, a1 flag byte; the node into render layer 5.
TASK_NODE_OBJECT_QUEUE(task_hand_bomb_queue_node, 5)

}  // namespace game::game_task
