// CarriedTaskObject's drawing: one part of the first model of game_sub's ObjectManager, at the
// object's TaskSlot position, scaled uniformly by the object's scale and turned about the
// vertical by its yaw word; part 55 first keeps only the first mesh of its list on. No Part
// gives the guest frame: it opens 96 bytes (the world matrix at +0, s0 the object +64, s1 the
// slot +68, s2 the part +72, s3 the mesh count +76, s4 the mesh list +80, s5 the mesh index +84,
// ra +92), and the mesh loop keeps its values in s3 to s5. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/carried_placed_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_angles.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/carried_task_object.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

constexpr u32 LISTED_PART = 55;         // the part whose mesh list keeps its first mesh alone
constexpr u32 MODEL_SCALE = 16;         // in the model record: the per-axis scale

constexpr u32 DRAW_FRAME = 96;
constexpr u32 DRAW_MATRIX = 0;
constexpr u32 DRAW_S0 = 64, DRAW_S1 = 68, DRAW_S2 = 72, DRAW_S3 = 76, DRAW_S4 = 80, DRAW_S5 = 84, DRAW_RA = 92;

u32 object_manager() { return psp_load_u32(OBJECT_MANAGER_PTR); }

// out = r x in, rows of three: a turn applied to the matrix's axes in place.
void turn(f32 (&m)[3][3], const f32 (&r)[3][3]) {
  f32 t[3][3];
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) t[i][j] = r[i][0] * m[0][j] + r[i][1] * m[1][j] + r[i][2] * m[2][j];
  }
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) m[i][j] = t[i][j];
  }
}

// The world matrix at `at`: the scaled identity turned about x by 0, y by the yaw, z by 0, and
// row 3 the slot's position.
void build_matrix(u32 at, u32 object, u32 slot) {
  const f32 s = psp_load_float(object + CARRIED_TASK_OBJECT_SCALE);
  f32 m[3][3] = {{s, 0, 0}, {0, s, 0}, {0, 0, s}};
  const f32 theta = task_angle::signed_word_radians(psp_load_u32(object + TASK_OBJECT_ANGLE_Y));
  const f32 sx = vec::vsin(0.0f), cx = vec::vcos(0.0f);
  const f32 sy = vec::vsin(theta), cy = vec::vcos(theta);
  turn(m, {{1.0f, 0.0f, 0.0f}, {0.0f, cx, sx}, {0.0f, -sx, cx}});
  turn(m, {{cy, 0.0f, -sy}, {0.0f, 1.0f, 0.0f}, {sy, 0.0f, cy}});
  turn(m, {{cx, sx, 0.0f}, {-sx, cx, 0.0f}, {0.0f, 0.0f, 1.0f}});
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(at + MATRIX4_ROW_SIZE * i + 4 * j, m[i][j]);
    psp_store_float(at + MATRIX4_ROW_SIZE * i + 4 * 3, 0.0f);
  }
  for (u32 j = 0; j < 3; ++j) psp_store_float(at + MATRIX4_ROW_3 + 4 * j, psp_load_float(slot + TASK_SLOT_POSITION + 4 * j));
  psp_store_float(at + MATRIX4_ROW_3 + 4 * 3, 1.0f);
}

}  // namespace

// 0x09b9d758 carried_object_draw: a0 object, a1 its TaskSlot. Nothing outside the current area;
// otherwise the world matrix, the part of the object's kind (part 55: every listed mesh but the
// first switched off) and the model draw.
constexpr kit::frame_layout CARRIED_OBJECT_DRAW_FRAME{
    DRAW_FRAME, {{R_S0, DRAW_S0}, {R_S1, DRAW_S1}, {R_S2, DRAW_S2}, {R_S3, DRAW_S3}, {R_S4, DRAW_S4}, {R_S5, DRAW_S5},
         {R_RA, DRAW_RA}}};
KIT_ENTRIES(carried_object_draw, inner(0x09b9d968), inner(0x09b9d990), inner(0x09b9d994), resume(0x09b9d9a4));
KIT_BODY(carried_object_draw) {
  KIT_BEGIN(carried_object_draw);
  KIT_FRAME_OPEN(CARRIED_OBJECT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (!task_object_in_current_area(reg(R_S0))) goto done;
  build_matrix(kit::add(reg(R_SP), DRAW_MATRIX), reg(R_S0), reg(R_S1));
  reg(R_A0) = kit::add(reg(R_SP), DRAW_MATRIX);
  reg(R_A1) = kit::add(object_manager(), OBJECT_MANAGER_SET1_MODELS + MODEL_SCALE);
  KIT_CALL_NOADDR(1, eboot::world_matrix_scale_load);
  reg(R_S2) = kit::sext16(psp_load_u16(CARRIED_OBJECT_DRAW_PART_TABLE + 2 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  if (reg(R_S2) == LISTED_PART) {
    reg(R_A0) = psp_load_u32(object_manager() + OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = LISTED_PART;
    KIT_CALL_NOADDR(2, eboot::model_record_byte16);
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(object_manager() + OBJECT_MANAGER_SET1_MODELS);
    reg(R_A1) = LISTED_PART;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, eboot::model_group_list_address);
    reg(R_S4) = reg(R_V0);
    reg(R_S5) = 0;
    if (reg(R_S5) < reg(R_S3)) {
      do {
        KIT_LABEL(0x09b9d968);  // the mesh loop, i in s5
        {
          const u32 mesh = psp_load_u8(kit::add(reg(R_S4), reg(R_S5)));
          const u32 entry = kit::add(psp_load_u32(object_manager() + OBJECT_MANAGER_SET1_MODELS + MODEL_INSTANCE_MATERIALS),
                                     kit::mul(MODEL_MATERIAL_SIZE, mesh));
          if (reg(R_S5) > 0) psp_store_u8(entry + MODEL_MATERIAL_ALPHA, 0);
        }
        reg(R_S5) = kit::add(reg(R_S5), 1);
      } while (reg(R_S5) < reg(R_S3));
    }
  }
  // After the loop and the model draw: no step of the draw lies between the two entries.
  KIT_LABEL(0x09b9d990, 0x09b9d994);
  reg(R_A0) = kit::add(object_manager(), OBJECT_MANAGER_SET1_MODELS);
  reg(R_A1) = 0;
  reg(R_A2) = kit::add(object_manager(), OBJECT_MANAGER_SET1_DRAWS);
  reg(R_A3) = reg(R_S2) & 0xFF;
  KIT_CALL(0x09b9d99c, eboot::model_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
