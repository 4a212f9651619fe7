// The class-0x0c effect object's common frame and its two single-mesh variants: the start,
// which hands a new object to its variant's head through a table of the overlay's data; the
// release, which returns the variant's slots and kills the object; and the joint mesh and area
// mesh, one coloured mesh of the shared effect model each (head, step, slot draw, queue).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/effect_math.h"
#include "game/game_sub/object_classes_1/class0c_records.h"
#include "game/game_sub/object_classes_1/managed_object_0c.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0c;

constexpr u32 START_CASE_COUNT = 7;
constexpr u32 MESH = 58;
constexpr u32 OWNER_JOINT = 18;
constexpr s32 JOINT_MESH_LIFE = 300, AREA_MESH_LIFE = 5400;
constexpr f32 JOINT_MESH_SCALE = 1.75f;
constexpr u32 JOINT_COLOURS[2][3] = {{226, 237, 209}, {255, 210, 192}};
constexpr u32 MESH_LAYER = 5;

u32 slot_table(u32 object) {
  return (psp_load_u32(object + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT0C_FLAG_SLOTS_A) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
}
void set_flags(u32 object, u32 bits) { psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) | bits); }
void clear_flags(u32 object, u32 bits) {
  psp_store_u32(object + MANAGED_OBJECT_FLAGS, psp_load_u32(object + MANAGED_OBJECT_FLAGS) & ~bits);
}
void slot_follows(u32 object) {
  const u32 slot = psp_load_u32(object + MANAGED_OBJECT_SLOTS);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(object + MANAGED_OBJECT_POSITION + k));
}
// The mesh's matrix: diag(scale) turned about the vertical axis by theta, at (x, y + lift, z).
void store_mesh_matrix(u32 at, u32 object, f32 scale, f32 lift, f32 theta) {
  mm::mat4 m = mm::scale(scale, scale, scale);
  m.at(3, 0) = psp_load_float(object + MANAGED_OBJECT_POSITION);
  m.at(3, 1) = psp_load_float(object + MANAGED_OBJECT_POSITION + 4) + lift;
  m.at(3, 2) = psp_load_float(object + MANAGED_OBJECT_POSITION + 8);
  mm::store(at, mm::rotate3(m, mm::rot_y(theta)));
}

// The colour of the material of index byte *v0 of the model of OBJECT: bytes 0 to 2.
void colour_material(u32 object, u32 r, u32 g, u32 b) {
  const u32 entry = psp_load_u32(psp_load_u32(object + MANAGED_OBJECT_MODEL) + MODEL_INSTANCE_MATERIALS) +
                    MODEL_MATERIAL_SIZE * psp_load_u8(kit::reg(R_V0));
  psp_store_u8(entry, r);
  psp_store_u8(entry + 1, g);
  psp_store_u8(entry + 2, b);
}

}  // namespace

// 0x09c6c030 class0c_start: a0 the object, once before its handlers; the variant's head through
// the table at 0x09cf9c98 (variants 0 to 6), else the object's virtual +36. 16-byte frame: ra +12.
constexpr kit::frame_layout CLASS0C_START_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(class0c_start, inner(0x09c6c064), inner(0x09c6c074), inner(0x09c6c084), inner(0x09c6c094),
            inner(0x09c6c0a4), inner(0x09c6c0b4), inner(0x09c6c0b8), inner(0x09c6c0c4), inner(0x09c6c0c8));
KIT_BODY(class0c_start) {
  KIT_BEGIN(class0c_start);
  KIT_FRAME_OPEN(CLASS0C_START_FRAME);
  {
    const u32 v = psp_load_u8(reg(R_A0) + MANAGED_OBJECT_VARIANT);
    if (v < START_CASE_COUNT) KIT_JUMP(psp_load_u32(CLASS0C_START_START_CASES + 4 * v));
  }
  goto fallback;
  KIT_LABEL(0x09c6c064);  // case a: the joint mesh
  KIT_CALL_NOADDR(1, class0c_joint_mesh_start);
  KIT_FRAME_RELOAD_RA();
  goto epilogue;
  KIT_LABEL(0x09c6c074);  // case b: the billboard
  KIT_CALL_NOADDR(2, class0c_billboard_start);
  goto reload;
  KIT_LABEL(0x09c6c084);  // case c: the area mesh
  KIT_CALL_NOADDR(3, class0c_area_mesh_start);
  goto reload;
  KIT_LABEL(0x09c6c094);  // case d: the drop
  KIT_CALL_NOADDR(4, class0c_drop_head);
  goto reload;
  KIT_LABEL(0x09c6c0a4);  // case e: the puffs
  KIT_CALL_NOADDR(5, class0c_puff_head);
  goto reload;
fallback:
  KIT_LABEL(0x09c6c0b4);  // the default: the class's own start
  reg(R_T9) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_VTABLE);
  KIT_LABEL(0x09c6c0b8);  // t9 the virtual table
  reg(R_T9) = psp_load_u32(reg(R_T9) + MANAGED_OBJECT_VIRTUAL_DEFAULT_START);
  KIT_CALL_TO(0x09c6c0bc, reg(R_T9));
reload:
  KIT_FRAME_RELOAD_RA();
epilogue:
  KIT_LABEL(0x09c6c0c8);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09c6c0d0 class0c_release: a0 the object; the sub-record slots of its variant (1: three,
// 5: five, 6: one) go back, their words stay, and the object is killed. 32-byte frame: s0
// (cursor) +0, s1 (object) +4, s2 (count) +8, s3 (index, s16) +12, ra +16.
constexpr kit::frame_layout CLASS0C_RELEASE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class0c_release, inner(0x09c6c138), inner(0x09c6c168));
KIT_BODY(class0c_release) {
  KIT_BEGIN(class0c_release);
  KIT_FRAME_OPEN(CLASS0C_RELEASE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_S1) + MANAGED_OBJECT0C_SUBS;
  {
    const u32 v = psp_load_u8(reg(R_S1) + MANAGED_OBJECT_VARIANT);
    reg(R_S2) = v == MANAGED_OBJECT0C_VARIANT_MARK ? 3 : v == MANAGED_OBJECT0C_VARIANT_PUFF ? 5 : v == MANAGED_OBJECT0C_VARIANT_PUFF_PAIR ? 1 : 0;
  }
  reg(R_S3) = 0;
  KIT_LABEL(0x09c6c138);  // sub-record s3 at s0
  while (kit::as_signed(kit::sext16(reg(R_S3))) < kit::as_signed(reg(R_S2))) {
    if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT0C_SUB_SLOT) != 0) {
      reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT0C_SUB_SLOT);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(1, managed_slots_free);
    }
    reg(R_S0) += MANAGED_OBJECT0C_SUB_SIZE;
    reg(R_S3) = kit::sext16(kit::add(reg(R_S3), 1));
  }
  KIT_LABEL(0x09c6c168);  // the kill
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A single-mesh head's slot: one base slot into +68 (table by flag bit 2). Without one the
// object is hidden under FAILED; with one it owns the slot, runs STEP_FN once and installs
// STEP, SLOT_DRAW and QUEUE. The object in s0; LOCAL a 12-byte frame slot. N numbers the calls.
#define CLASS0C_SINGLE_SLOT(N, STEP_FN, FAILED, STEP, SLOT_DRAW, QUEUE, LOCAL)                       \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                                    \
  reg(R_A1) = 1;                                                                                   \
  reg(R_A2) = MANAGED_OBJECT0C_CLASS_CODE;                                                                        \
  reg(R_A3) = slot_table(reg(R_S0));                                                               \
  KIT_CALL_NOADDR(N##1, managed_slots_alloc);                                                      \
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));                                      \
  if (reg(R_V0) == 0) {                                                                            \
    clear_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);                                                    \
    MANAGED_STATE_SET(N##2, reg(R_S0), (FAILED), (LOCAL));                                         \
  } else {                                                                                         \
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);                                        \
    reg(R_A0) = reg(R_V0);                                                                         \
    reg(R_A1) = reg(R_S0);                                                                         \
    KIT_CALL_NOADDR(N##3, managed_slot_set_owner);                                                 \
    reg(R_A0) = reg(R_S0);                                                                         \
    KIT_CALL_NOADDR(N##4, STEP_FN);                                                                \
    CLASS0C_INSTALL_RECORDS(N##5, reg(R_S0), (STEP), (SLOT_DRAW), (QUEUE), (LOCAL));              \
  }

// 0x09c6c190 class0c_joint_mesh_start: a0 the object; it stands at its owner's joint 18 on the
// owner's ground, 22.75 up, turned by the owner's yaw and scaled 1.75. 64-byte frame: the
// record copy +0, s0 (object) +48, ra +60.
constexpr kit::frame_layout CLASS0C_JOINT_MESH_START_FRAME{64, {{R_S0, 48}, {R_RA, 60}}};
KIT_ENTRIES(class0c_joint_mesh_start);
KIT_BODY(class0c_joint_mesh_start) {
  KIT_BEGIN(class0c_joint_mesh_start);
  KIT_FRAME_OPEN(CLASS0C_JOINT_MESH_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER);
  reg(R_A1) = reg(R_S0) + MANAGED_OBJECT_POSITION;
  reg(R_A2) = OWNER_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  {
    const u32 o = reg(R_S0), owner = psp_load_u32(o + MANAGED_OBJECT_OWNER);
    psp_store_float(o + MANAGED_OBJECT_POSITION + 4, psp_load_float(owner + GAME_ACTOR_GROUND_HEIGHT));
    psp_store_u16(o + MANAGED_OBJECT0C_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
    psp_store_float(o + MANAGED_OBJECT0C_SCALE, JOINT_MESH_SCALE);
    psp_store_float(o + MANAGED_OBJECT_POSITION + 4,
                    psp_load_float(o + MANAGED_OBJECT_POSITION + 4) + psp_load_float(o + MANAGED_OBJECT0C_SCALE) * 13.0f);
  }
  CLASS0C_SINGLE_SLOT(2, class0c_joint_mesh_step, JOINT_STEP_FAILED, JOINT_STEP, JOINT_SLOT_DRAW, JOINT_QUEUE,
                      reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6d640 class0c_area_mesh_start: a0 the object, where its spawner put it. 64-byte frame:
// the record copy +0, s0 (object) +48, ra +60.
constexpr kit::frame_layout CLASS0C_AREA_MESH_START_FRAME{64, {{R_S0, 48}, {R_RA, 60}}};
KIT_ENTRIES(class0c_area_mesh_start);
KIT_BODY(class0c_area_mesh_start) {
  KIT_BEGIN(class0c_area_mesh_start);
  KIT_FRAME_OPEN(CLASS0C_AREA_MESH_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE, 0);
  CLASS0C_SINGLE_SLOT(1, class0c_area_mesh_step, AREA_STEP_FAILED, AREA_STEP, AREA_SLOT_DRAW, AREA_QUEUE, reg(R_SP));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6c388 class0c_joint_mesh_step: a0 the object; shown for 300 steps (the age counted
// before it grows), then hidden under the end record. 32-byte frame: the record copy +0, s0
// (object) +16, ra +28.
constexpr kit::frame_layout CLASS0C_JOINT_MESH_STEP_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0c_joint_mesh_step);
KIT_BODY(class0c_joint_mesh_step) {
  KIT_BEGIN(class0c_joint_mesh_step);
  KIT_FRAME_OPEN(CLASS0C_JOINT_MESH_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  set_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
  {
    const u32 n = kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE));
    psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE, kit::add(n, 1));
    reg(R_V1) = kit::as_signed(n) < JOINT_MESH_LIFE ? 1 : 0;
  }
  if (reg(R_V1) != 0) {
    slot_follows(reg(R_S0));
  } else {
    clear_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), JOINT_STEP_ENDED, reg(R_SP));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6d7f0 class0c_area_mesh_step: a0 the object; shown for 5,400 steps (the age counted
// after it grows) until the task side marks its point done, then hidden under the end record
// and its point withdrawn from the first table. 32-byte frame: the record copy +0, s0 (object)
// +16, ra +28.
constexpr kit::frame_layout CLASS0C_AREA_MESH_STEP_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(class0c_area_mesh_step);
KIT_BODY(class0c_area_mesh_step) {
  KIT_BEGIN(class0c_area_mesh_step);
  KIT_FRAME_OPEN(CLASS0C_AREA_MESH_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE, kit::add(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE), 1));
  set_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + MANAGED_OBJECT0C_AGE))) <= AREA_MESH_LIFE &&
      psp_load_u8(reg(R_S0) + MANAGED_OBJECT0C_TASK_POINT + TASK_POINT_RECORD_DONE) == 0) {
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT0C_PHASE, 0);
    slot_follows(reg(R_S0));
  } else {
    clear_flags(reg(R_S0), MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, reg(R_S0), AREA_STEP_ENDED, reg(R_SP));
    reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
    reg(R_A1) = reg(R_S0) + MANAGED_OBJECT0C_TASK_POINT;
    KIT_CALL_NOADDR(2, game_task::task_set1_remove);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The mesh's world matrix from the frame's matrix at sp + 0, then its material count into s0 and
// its material-index list into v0. OBJECT a register that survives the calls. N numbers them.
#define CLASS0C_MESH_PREPARE(N, OBJECT)                                                  \
  reg(R_A0) = reg(R_SP);                                                                 \
  reg(R_A1) = psp_load_u32((OBJECT) + MANAGED_OBJECT_MODEL) + MODEL_INSTANCE_SCALE;               \
  KIT_CALL_NOADDR(N##1, eboot::world_matrix_scaled_load);                                \
  reg(R_A0) = psp_load_u32(psp_load_u32((OBJECT) + MANAGED_OBJECT_MODEL) + MODEL_INSTANCE_BLOCK);  \
  reg(R_A1) = MESH;                                                                      \
  KIT_CALL_NOADDR(N##2, eboot::model_record_byte16);                                     \
  reg(R_S0) = reg(R_V0);                                                                 \
  reg(R_A0) = psp_load_u32(psp_load_u32((OBJECT) + MANAGED_OBJECT_MODEL) + MODEL_INSTANCE_BLOCK);  \
  reg(R_A1) = MESH;                                                                      \
  reg(R_A2) = 0;                                                                         \
  KIT_CALL_NOADDR(N##3, eboot::model_part_slot_ptr)

// 0x09c6c440 class0c_joint_mesh_draw (slot draw): a0 the object, a1 its slot (not read); mesh 58
// at the position 30 up, scaled and turned by the unsigned yaw, its first two materials in the
// two fixed colours. 96-byte frame: the matrix +0, s0 (material count) +64, s1 (object) +68, ra
// +76; the colour loop keeps the list cursor in v0, the counter in t4, the material table in
// a0 and the colours in a1 to a3 and t0 to t2.
constexpr kit::frame_layout CLASS0C_JOINT_MESH_DRAW_FRAME{96, {{R_S0, 64}, {R_S1, 68}, {R_RA, 76}}};
KIT_ENTRIES(class0c_joint_mesh_draw, inner(0x09c6c5a0), inner(0x09c6c5f0));
KIT_BODY(class0c_joint_mesh_draw) {
  KIT_BEGIN(class0c_joint_mesh_draw);
  KIT_FRAME_OPEN(CLASS0C_JOINT_MESH_DRAW_FRAME);
  reg(R_S1) = reg(R_A0);
  store_mesh_matrix(reg(R_SP), reg(R_S1), psp_load_float(reg(R_S1) + MANAGED_OBJECT0C_SCALE), 30.0f,
                    effect_math::angle_radians(psp_load_u16(reg(R_S1) + MANAGED_OBJECT0C_YAW)));
  CLASS0C_MESH_PREPARE(1, reg(R_S1));
  reg(R_T4) = 0;
  reg(R_A0) = psp_load_u32(psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL) + MODEL_INSTANCE_MATERIALS);
  reg(R_A1) = JOINT_COLOURS[0][0], reg(R_A2) = JOINT_COLOURS[0][1], reg(R_A3) = JOINT_COLOURS[0][2];
  reg(R_T0) = JOINT_COLOURS[1][0], reg(R_T1) = JOINT_COLOURS[1][1], reg(R_T2) = JOINT_COLOURS[1][2];
  if (kit::as_signed(reg(R_S0)) <= 0) goto draw;
  KIT_LABEL(0x09c6c5a0);  // material t4 of s0, its index at v0
  do {
    {
      const u32 entry = reg(R_A0) + MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_V0));
      if (reg(R_T4) == 0) {
        psp_store_u8(entry, reg(R_A1));
        psp_store_u8(entry + 1, reg(R_A2));
        psp_store_u8(entry + 2, reg(R_A3));
      } else if (reg(R_T4) == 1) {
        psp_store_u8(entry, reg(R_T0));
        psp_store_u8(entry + 1, reg(R_T1));
        psp_store_u8(entry + 2, reg(R_T2));
      }
    }
    reg(R_V0) += 1;
    reg(R_T4) += 1;
  } while (kit::as_signed(reg(R_T4)) < kit::as_signed(reg(R_S0)));
draw:
  KIT_LABEL(0x09c6c5f0);  // the draw, s1 the object
  reg(R_A0) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S1) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = MESH;
  KIT_CALL_NOADDR(2, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c6d8c8 class0c_area_mesh_draw (slot draw): a0 the object, a1 its slot (not read); only in
// the object's own area: mesh 58 at the position, turned by the signed yaw, its first two
// materials in the colours of its type. 128-byte frame: the matrix +0, s0 to s7 +64 to +92, fp
// +96, ra +100; s0 the material count, s1 to s3 and s4, s6, s7 the colours, s5 the object, fp
// the mesh; the colour loop keeps the list cursor in v0 and the counter in a2.
constexpr kit::frame_layout CLASS0C_AREA_MESH_DRAW_FRAME{
    128, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88}, {R_S7, 92}, {R_FP, 96},
         {R_RA, 100}}};
KIT_ENTRIES(class0c_area_mesh_draw, inner(0x09c6da80), inner(0x09c6dad0), inner(0x09c6dae8));
KIT_BODY(class0c_area_mesh_draw) {
  KIT_BEGIN(class0c_area_mesh_draw);
  KIT_FRAME_OPEN(CLASS0C_AREA_MESH_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  if (psp_load_u16(reg(R_S5) + MANAGED_OBJECT0C_OWNER_ID) != psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    goto done;
  }
  {
    const u32 type = psp_load_u8(reg(R_S5) + MANAGED_OBJECT0C_STYLE);
    const u32 first = AREA_FIRST_COLOURS + 4 * type, second = AREA_SECOND_COLOURS + 4 * type;
    reg(R_S1) = psp_load_u8(first), reg(R_S2) = psp_load_u8(first + 1), reg(R_S3) = psp_load_u8(first + 2);
    reg(R_S4) = psp_load_u8(second), reg(R_S6) = psp_load_u8(second + 1), reg(R_S7) = psp_load_u8(second + 2);
  }
  store_mesh_matrix(reg(R_SP), reg(R_S5), 1.0f, 0.0f, effect_math::signed_angle_radians(psp_load_u16(reg(R_S5) + MANAGED_OBJECT0C_YAW)));
  reg(R_FP) = MESH;
  CLASS0C_MESH_PREPARE(1, reg(R_S5));
  reg(R_A2) = 0;
  if (kit::as_signed(reg(R_S0)) <= 0) goto draw;
  KIT_LABEL(0x09c6da80);  // material a2 of s0, its index at v0
  do {
    if (reg(R_A2) == 0) {
      colour_material(reg(R_S5), reg(R_S1), reg(R_S2), reg(R_S3));
    } else if (reg(R_A2) == 1) {
      colour_material(reg(R_S5), reg(R_S4), reg(R_S6), reg(R_S7));
    }
    reg(R_V0) += 1;
    reg(R_A2) += 1;
  } while (kit::as_signed(reg(R_A2)) < kit::as_signed(reg(R_S0)));
draw:
  KIT_LABEL(0x09c6dad0);  // the draw: s5 the object, fp the mesh
  reg(R_A0) = psp_load_u32(reg(R_S5) + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(reg(R_S5) + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = reg(R_FP);
  KIT_CALL(0x09c6dae0, eboot::model_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The single-mesh queue: a0 the object; its base slot into layer 5 at the slot's position; v0
// the queue's answer.
#define CLASS0C_MESH_QUEUE()                                                   \
  reg(R_A2) = psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS);                  \
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);                                 \
  reg(R_A1) = MESH_LAYER;                                                      \
  reg(R_A3) = reg(R_A2) + MANAGED_SLOT_POSITION;                               \
  reg(R_T0) = 0;                                                               \
  KIT_TAIL(eboot::draw_list_insert)

// 0x09c6c618 class0c_joint_mesh_queue: a0 the object.
KIT_ENTRIES(class0c_joint_mesh_queue);
KIT_BODY(class0c_joint_mesh_queue) {
  KIT_BEGIN(class0c_joint_mesh_queue);
  CLASS0C_MESH_QUEUE();
  KIT_END();
}

// 0x09c6db18 class0c_area_mesh_queue: a0 the object.
KIT_ENTRIES(class0c_area_mesh_queue);
KIT_BODY(class0c_area_mesh_queue) {
  KIT_BEGIN(class0c_area_mesh_queue);
  CLASS0C_MESH_QUEUE();
  KIT_END();
}

}  // namespace game::game_sub
