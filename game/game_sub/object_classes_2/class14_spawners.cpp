// The class-0x14 effect's five spawners (at an entity's point, at a joint with a side offset, at
// a position), its draw queueing and its destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/class0d_point_steps.h"
#include "game/game_sub/object_classes_2/class14.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class14;

constexpr u32 VARIANT_AT_VECTOR = 30;  // the point-b variant that may have no entity
constexpr u32 SIDE_JOINT_V2 = 8, SIDE_JOINT_V3 = 5;
constexpr f32 SIDE_REACH = 50.0f;
constexpr u32 QUEUE_LAYER = 7;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }

void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

}  // namespace

// The spawners' frame (48 bytes): the point +0, f12 +16, s0 (object) +20, s1..s4 (arguments)
// +24..+36, ra +44.
constexpr u32 SPAWN_FRAME = 48, SPAWN_POINT = 0, SPAWN_SIZE = 16;

constexpr kit::frame_layout C14_SPAWN_FRAME{
    SPAWN_FRAME, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_RA, 44}}};
#define C14_SPAWN_OPEN()                                      \
  KIT_FRAME_OPEN(C14_SPAWN_FRAME);                            \
  psp_store_float(sp() + SPAWN_SIZE, guest_regs.f[12]);       \
  reg(R_S1) = reg(R_A0);                                      \
  reg(R_S2) = reg(R_A1);                                      \
  reg(R_S3) = reg(R_A2);                                      \
  reg(R_S4) = reg(R_A3)

#define C14_SPAWN_CLOSE()                                     \
  done:                                                       \
  KIT_FRAME_RETURN()

// The entity in s1 must be of the current area. N numbers the call.
#define C14_AREA_TEST(N)                                      \
  reg(R_A0) = reg(R_S1);                                      \
  KIT_CALL_NOADDR(N, eboot::actor_id666_matches_record);      \
  if ((reg(R_V0) & 0xFF) == 0) goto done

// The ground effects in place of this one when the code in v0 has any. N numbers the call.
#define C14_GROUND_TEST(N)                                    \
  reg(R_A0) = sp() + SPAWN_POINT;                             \
  reg(R_A1) = kit::sext16(reg(R_V0));                         \
  guest_regs.f[12] = psp_load_float(sp() + SPAWN_SIZE);       \
  KIT_CALL_NOADDR(N, spawn_point_code_effects);               \
  if (reg(R_V0) != 0) goto done

// A new object initialised in s0, or nothing more. N and N + 1 number the calls.
#define C14_CREATE(N, N1)                                     \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);               \
  KIT_CALL_NOADDR(N, new_managed_class14);                    \
  reg(R_S0) = reg(R_V0);                                      \
  if (reg(R_S0) == 0) goto done;                              \
  reg(R_A0) = reg(R_S0);                                      \
  KIT_CALL_NOADDR(N1, managed_object_init)

// The fields every spawner stores.
#define C14_STORE(OWNER, VARIANT_V, SOURCE, FLAGS, HEADING_V, POINT)          \
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, (OWNER));                         \
  copy_quad(o() + MANAGED_OBJECT_POSITION, (POINT));                          \
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, (VARIANT_V));                    \
  psp_store_u8(o() + MANAGED_CLASS14_SOURCE_KIND, (SOURCE));                  \
  psp_store_u8(o() + MANAGED_CLASS14_SPAWN_FLAGS, (FLAGS));                   \
  psp_store_u16(o() + MANAGED_CLASS14_HEADING, (HEADING_V));                  \
  psp_store_float(o() + MANAGED_OBJECT_SIZE, psp_load_float(sp() + SPAWN_SIZE))

// 0x09c8a430 spawn_class14_at_entity_point: a0 entity, a1 point index (the variant), a2 flags,
// f12 size. Nothing for no entity or one of another area, or when the point has ground effects.
KIT_ENTRIES(spawn_class14_at_entity_point);
KIT_BODY(spawn_class14_at_entity_point) {
  KIT_BEGIN(spawn_class14_at_entity_point);
  C14_SPAWN_OPEN();
  if (reg(R_S1) == 0) goto done;
  C14_AREA_TEST(1);
  reg(R_A0) = sp() + SPAWN_POINT;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2) & 0xFF;
  reg(R_A3) = reg(R_S3) & 0xFF;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, entity_point_position_get);
  C14_GROUND_TEST(3);
  C14_CREATE(4, 5);
  C14_STORE(reg(R_S1), reg(R_S2), MANAGED_CLASS14_SOURCE_AT_POINT, reg(R_S3), 0, sp() + SPAWN_POINT);
  managed_object_append(o());
  C14_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c8abe8 spawn_class14_at_entity_point_b: a0 entity (may be 0 for variant 30), a1 word, a2
// variant, a3 flags, t0 a 16-byte vector, f12 size; the size grows by the entity's scale. The
// vector lives in s0 until the object does.
KIT_ENTRIES(spawn_class14_at_entity_point_b);
KIT_BODY(spawn_class14_at_entity_point_b) {
  KIT_BEGIN(spawn_class14_at_entity_point_b);
  C14_SPAWN_OPEN();
  kit::save(R_S5, 40);
  reg(R_S5) = reg(R_T0);
  if ((reg(R_S3) & 0xFF) != VARIANT_AT_VECTOR || reg(R_S1) != 0) {
    if (reg(R_S1) == 0) goto out;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 0) goto out;
  }
  reg(R_A0) = sp() + SPAWN_POINT;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S3) & 0xFF;
  reg(R_A3) = reg(R_S4) & 0xFF;
  reg(R_T0) = reg(R_S5);
  KIT_CALL_NOADDR(2, entity_point_position_get);
  reg(R_A0) = sp() + SPAWN_POINT;
  reg(R_A1) = kit::sext16(reg(R_V0));
  guest_regs.f[12] = psp_load_float(sp() + SPAWN_SIZE);
  KIT_CALL_NOADDR(3, spawn_point_code_effects);
  if (reg(R_V0) != 0) goto out;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(4, new_managed_class14);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto out;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, managed_object_init);
  C14_STORE(reg(R_S1), reg(R_S3), MANAGED_CLASS14_SOURCE_AT_POINT, reg(R_S4), 0, sp() + SPAWN_POINT);
  psp_store_u32(o() + MANAGED_CLASS14_SPAWN_WORD, reg(R_S2));
  copy_quad(o() + MANAGED_CLASS14_SPAWN_VECTOR, reg(R_S5));
  if (reg(R_S1) != 0) {
    psp_store_float(o() + MANAGED_OBJECT_SIZE,
                    psp_load_float(o() + MANAGED_OBJECT_SIZE) * psp_load_float(reg(R_S1) + MODEL_OBJECT_SCALE));
  }
  managed_object_append(o());
out:
  kit::restore(R_S5, 40);
  goto done;
  C14_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c8a668 spawn_class14_at_joint_side: a0 entity, a1 variant (2: joint 8, 3: joint 5), a2
// flags (2: 50 ahead, 3: 50 behind, else in place), f12 size; at the joint's x and z and the
// entity's base height, then snapped to the floor. No caller passes another variant, whose point
// the game leaves unset: nothing is made for one.
KIT_ENTRIES(spawn_class14_at_joint_side);
KIT_BODY(spawn_class14_at_joint_side) {
  KIT_BEGIN(spawn_class14_at_joint_side);
  C14_SPAWN_OPEN();
  if (reg(R_S1) == 0) goto done;
  C14_AREA_TEST(1);
  if ((reg(R_S2) & 0xFF) != 2 && (reg(R_S2) & 0xFF) != 3) goto done;
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = sp() + SPAWN_POINT;
  reg(R_A2) = (reg(R_S2) & 0xFF) == 3 ? SIDE_JOINT_V3 : SIDE_JOINT_V2;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  psp_store_float(sp() + SPAWN_POINT + 4, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
  if ((reg(R_S3) & 0xFF) == 2 || (reg(R_S3) & 0xFF) == 3) {
    f32 d[3];
    class0d_points::yaw_offset(reg(R_S1), 0.0f, 0.0f, (reg(R_S3) & 0xFF) == 2 ? SIDE_REACH : -SIDE_REACH, d);
    psp_store_float(sp() + SPAWN_POINT, psp_load_float(sp() + SPAWN_POINT) + d[0]);
    psp_store_float(sp() + SPAWN_POINT + 8, psp_load_float(sp() + SPAWN_POINT + 8) + d[2]);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = sp() + SPAWN_POINT;
  reg(R_A2) = reg(R_S2) & 0xFF;
  KIT_CALL_NOADDR(3, point_floor_snap);
  C14_GROUND_TEST(4);
  C14_CREATE(5, 6);
  C14_STORE(reg(R_S1), reg(R_S2), MANAGED_CLASS14_SOURCE_JOINT_SIDE, reg(R_S3), 0, sp() + SPAWN_POINT);
  managed_object_append(o());
  C14_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c8aaf8 spawn_class14_at_position: a0 position, a1 variant, a2 flags, f12 size; no owner.
KIT_ENTRIES(spawn_class14_at_position);
KIT_BODY(spawn_class14_at_position) {
  KIT_BEGIN(spawn_class14_at_position);
  C14_SPAWN_OPEN();
  C14_CREATE(1, 2);
  C14_STORE(0, reg(R_S2), MANAGED_CLASS14_SOURCE_POSITION, reg(R_S3), 0, reg(R_S1));
  managed_object_append(o());
  C14_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c8a570 spawn_class14_at_position_heading: a0 position, a1 variant, a2 heading (s16), f12
// size; no owner, flags 0.
KIT_ENTRIES(spawn_class14_at_position_heading);
KIT_BODY(spawn_class14_at_position_heading) {
  KIT_BEGIN(spawn_class14_at_position_heading);
  C14_SPAWN_OPEN();
  C14_CREATE(1, 2);
  C14_STORE(0, reg(R_S2), MANAGED_CLASS14_SOURCE_POSITION, 0, reg(R_S3), reg(R_S1));
  managed_object_append(o());
  C14_SPAWN_CLOSE();
  KIT_END();
}

// 0x09c8c918 class14_draw (virtual +20): a0 object. Each of the ten parts' slots that is not
// hidden goes into layer 7, whatever the variant's part count. 16-byte frame: s0 (object) +0,
// s1 (part index) +4, ra +12.
constexpr kit::frame_layout CLASS14_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class14_draw, inner(0x09c8c930));
KIT_BODY(class14_draw) {
  KIT_BEGIN(class14_draw);
  KIT_FRAME_OPEN(CLASS14_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09c8c930);  // the loop over the parts: s0 object, s1 index
  for (; reg(R_S1) < MANAGED_CLASS14_MAX_PARTS; reg(R_S1) += 1) {
    {
      const u32 slot = psp_load_u32(part_at(o(), reg(R_S1)) + EFFECT_PART_SLOT);
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) != 0) MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, reg(R_A2));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c914e8 class14_destruct (virtual +8): a0 object or 0, a1 flag (s16); v0 the object.
KIT_ENTRIES(class14_destruct);
KIT_BODY(class14_destruct) {
  KIT_BEGIN(class14_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS14_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
