// The detached part (class 0x09): one mesh group of an entity's model shown as an object of its
// own, made at a joint or at a point, held by (and maybe following) its owner for a while, then
// put on the floor holding an area record until that record is used up. Its spawners, set-up,
// per-frame update and floor placement, and the deleting destructors of classes 0x08 and 0x09.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/detached_part.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/game_sub/kind_linked_object_record.h"

namespace game::game_sub {
namespace {

using namespace detached;
namespace vi = eboot::vfpu_inline;

constexpr f32 FLOOR_PROBE_RAISE = 100.0f;
constexpr u32 KIND_FOLLOW_OWN_POINT = 59, KIND_SHORT_REACH = 76;
constexpr f32 REACH_FOLLOWING = -200.0f, REACH_SHORT = -140.0f;
constexpr u32 FIXED_SELECTOR = 6;

u32 part_byte(u32 offset) { return psp_load_u8(reg(R_S0) + offset); }
u32 owner() { return psp_load_u32(reg(R_S0) + MANAGED_OBJECT_OWNER); }
u32 current_area() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID); }
void set_flags(u32 set, u32 clear) {
  const u32 at = reg(R_S0) + MANAGED_OBJECT_FLAGS;
  psp_store_u32(at, (psp_load_u32(at) & ~clear) | set);
}
f32 yaw_radians(u32 yaw) { return static_cast<f32>(yaw) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
// The height a part lies above the floor, by its owner's kind.
f32 floor_lift(u32 kind) {
  if (kind == 76 || kind == 88) return 82.0f;
  if (kind == 81) return 20.0f;
  if (kind == 75) return 50.0f;
  return 30.0f;
}

}  // namespace

// The spawners' first steps: no entity, no object; the object in s0 with the owner's status
// count; the base's init. N numbers the calls.
#define DETACHED_SPAWN_NEW(N)                                                     \
  if (reg(R_S1) == 0) goto done;                                                  \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                   \
  KIT_CALL_NOADDR(N##1, new_managed_class09);                                     \
  if (reg(R_V0) == 0) goto done;                                                  \
  reg(R_S0) = reg(R_V0);                                                          \
  reg(R_A1) = reg(R_S1);                                                          \
  KIT_CALL_NOADDR_WITH(N##2, eboot::placement_find_for_actor, psp_load_u32(PLAY_STATE_PTR)); \
  if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + DETACHED_PART_STATUS, psp_load_u8(reg(R_V0) + PLACEMENT_RECORD_LEFT)); \
  reg(R_A0) = reg(R_S0);                                                          \
  KIT_CALL_NOADDR(N##3, managed_object_init)

// The owner's part joint (as a byte) into +98. N numbers the call.
#define DETACHED_JOINT(N)                                  \
  reg(R_A0) = reg(R_S1);                                   \
  KIT_CALL_NOADDR(N, game_task::actor_kind_anchor_joint);  \
  psp_store_u16(reg(R_S0) + DETACHED_PART_JOINT, reg(R_V0) & 0xFF)

// 0x09c683d8 spawn_class09_at_entity_joint: a0 entity, a1 follow flag, a2 hold time, a3 mesh
// group; a part at the entity's part joint, turned along the joint's third axis. 32-byte
// frame: a1 to a3 at +0 to +8, s0 (part) +16, s1 (entity) +20, ra +28.
constexpr kit::frame_layout SPAWN_CLASS09_AT_ENTITY_JOINT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(spawn_class09_at_entity_joint);
KIT_BODY(spawn_class09_at_entity_joint) {
  KIT_BEGIN(spawn_class09_at_entity_joint);
  KIT_FRAME_OPEN(SPAWN_CLASS09_AT_ENTITY_JOINT_FRAME);
  kit::save(R_A1, 0);
  kit::save(R_A2, 4);
  kit::save(R_A3, 8);
  reg(R_S1) = reg(R_A0);
  DETACHED_SPAWN_NEW(1);
  set_flags(MANAGED_OBJECT_FLAG_CLASS_04, 0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + DETACHED_PART_AREA, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  psp_store_u8(reg(R_S0) + DETACHED_PART_FOLLOW, psp_load_u32(reg(R_SP)));
  psp_store_u16(reg(R_S0) + DETACHED_PART_HOLD, psp_load_u32(reg(R_SP) + 4));
  psp_store_u8(reg(R_S0) + DETACHED_PART_RECORD, DETACHED_PART_NO_RECORD);
  DETACHED_JOINT(2);
  psp_store_u8(reg(R_S0) + DETACHED_PART_GROUP, psp_load_u32(reg(R_SP) + 8));
  KIT_CALL_NOADDR_WITH(3, eboot::actor_joint_plus208, reg(R_S1),
                       kit::sext16(psp_load_u16(reg(R_S0) + DETACHED_PART_JOINT)));
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_V0) + 48 + k));
  KIT_CALL_NOADDR_WITH(4, eboot::actor_joint_plus208, reg(R_S1),
                       kit::sext16(psp_load_u16(reg(R_S0) + DETACHED_PART_JOINT)));
  {
    const u32 j = reg(R_V0);
    const f32 tx = psp_load_float(j + 48), tz = psp_load_float(j + 56);
    const f32 dx = (tx + psp_load_float(j + 32)) - tx;
    const f32 dz = (tz + psp_load_float(j + 40)) - tz;
    const f32 a = vi::atan2(-dz, dx);
    const u32 v = kit::trunc_w(kit::div_s(a * 65536.0f, 6.2831855f) + 0.5f);
    psp_store_u16(reg(R_S0) + DETACHED_PART_YAW, kit::add(v & 0xFFFF, 0x4000));
  }
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c68728 spawn_class09_at_position: a0 entity, a1 area id, a2 the position (3 floats), a3
// angle, t0 follow flag, t1 hold time, t2 mesh group. 48-byte frame: a1 to a3 and t0 to t2 at
// +0 to +20, s0 (part) +32, s1 (entity) +36, ra +44.
constexpr kit::frame_layout SPAWN_CLASS09_AT_POSITION_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(spawn_class09_at_position);
KIT_BODY(spawn_class09_at_position) {
  KIT_BEGIN(spawn_class09_at_position);
  KIT_FRAME_OPEN(SPAWN_CLASS09_AT_POSITION_FRAME);
  kit::save(R_A1, 0);
  kit::save(R_A2, 4);
  kit::save(R_A3, 8);
  kit::save(R_T0, 12);
  kit::save(R_T1, 16);
  kit::save(R_T2, 20);
  reg(R_S1) = reg(R_A0);
  DETACHED_SPAWN_NEW(1);
  set_flags(MANAGED_OBJECT_FLAG_CLASS_04, 0);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(reg(R_S0) + DETACHED_PART_RECORD, DETACHED_PART_NO_RECORD);
  psp_store_u16(reg(R_S0) + DETACHED_PART_AREA, psp_load_u32(reg(R_SP)));
  psp_store_u8(reg(R_S0) + DETACHED_PART_FOLLOW, psp_load_u32(reg(R_SP) + 12));
  psp_store_u16(reg(R_S0) + DETACHED_PART_HOLD, psp_load_u32(reg(R_SP) + 16));
  DETACHED_JOINT(2);
  psp_store_u8(reg(R_S0) + DETACHED_PART_GROUP, psp_load_u32(reg(R_SP) + 20));
  {
    const u32 at = psp_load_u32(reg(R_SP) + 4);
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k, psp_load_u32(at + k));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION_W, 0.0f);
  }
  psp_store_u16(reg(R_S0) + DETACHED_PART_YAW, kit::add(psp_load_u32(reg(R_SP) + 8), 0x4000));
  managed_object_append(reg(R_S0));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c692d8 detached_part_setup: a0 the part; its slot (table A when flag 0x04 is set), then
// virtual +32 and the running state; without a slot the state that ends it. 32-byte frame: the
// state record copy +0, s0 (part) +16, ra +28.
constexpr kit::frame_layout FRAME_OF_DETACHED_PART_SETUP{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(detached_part_setup);
KIT_BODY(detached_part_setup) {
  KIT_BEGIN(detached_part_setup);
  KIT_FRAME_OPEN(FRAME_OF_DETACHED_PART_SETUP);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    MANAGED_STATE_SET(2, reg(R_S0), DETACHED_PART_STATE_NO_SLOT, reg(R_SP));
  } else {
    psp_store_u8(reg(R_S0) + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, managed_slot_set_owner);
    psp_store_u16(reg(R_S0) + DETACHED_PART_TIMER, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_A0)) + MANAGED_OBJECT_VT_START_HOOK));
    MANAGED_STATE_SET(5, reg(R_S0), DETACHED_PART_STATE_RUNNING, reg(R_SP));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c69810 detached_part_destruct (virtual +8): a0 object or 0, a1 flag (i16); v0 = a0.
KIT_ENTRIES(detached_part_destruct);
KIT_BODY(detached_part_destruct) {
  KIT_BEGIN(detached_part_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS09_VTABLE);
  KIT_END();
}

// 0x09c68378 particle_effect_destruct (virtual +8): a0 object or 0, a1 flag (i16); v0 = a0.
KIT_ENTRIES(particle_effect_destruct);
KIT_BODY(particle_effect_destruct) {
  KIT_BEGIN(particle_effect_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS08_VTABLE);
  KIT_END();
}

// The held area record's release, when there is one. N numbers the call.
#define DETACHED_RELEASE_RECORD(N)                                    \
  if (part_byte(DETACHED_PART_RECORD) != DETACHED_PART_NO_RECORD) {                            \
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                      \
    reg(R_A1) = part_byte(DETACHED_PART_RECORD);                                 \
    KIT_CALL_NOADDR(N, eboot::area_point_remove);                     \
  }

// 0x09c693f8 detached_part_update: a0 the part. Ends it when its owner's status says so or on
// an outside request; a held part follows its owner and drops at the end of its hold time,
// getting an area record; a lying one keeps its record's place until the record is used up.
// 48-byte frame: the state record copy +0, the request point +16, s0 (part) +32, ra +44.
constexpr kit::frame_layout FRAME_OF_DETACHED_PART_UPDATE{48, {{R_S0, 32}, {R_RA, 44}}};
KIT_ENTRIES(detached_part_update);
KIT_BODY(detached_part_update) {
  KIT_BEGIN(detached_part_update);
  KIT_FRAME_OPEN(FRAME_OF_DETACHED_PART_UPDATE);
  reg(R_S0) = reg(R_A0);
  set_flags(MANAGED_OBJECT_FLAG_DRAWN, 0);
  reg(R_A1) = owner();
  KIT_CALL_NOADDR_WITH(1, eboot::placement_find_for_actor, psp_load_u32(PLAY_STATE_PTR));
  if (reg(R_V0) != 0 &&
      kit::as_signed(kit::sext8(psp_load_u8(reg(R_V0) + PLACEMENT_RECORD_LEFT))) < kit::as_signed(kit::sext8(part_byte(DETACHED_PART_STATUS))) &&
      kit::sext16(psp_load_u16(reg(R_V0) + PLACEMENT_RECORD_STATE)) == PLACEMENT_RECORD_STATE_ACTIVE) {
    set_flags(0, MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(2, reg(R_S0), STATE_OWNER_DONE, reg(R_SP));
    DETACHED_RELEASE_RECORD(3)
    goto done;
  }
  if ((psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    set_flags(0, MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(4, reg(R_S0), STATE_END_REQUEST, reg(R_SP));
    DETACHED_RELEASE_RECORD(5)
    goto done;
  }
  if (part_byte(DETACHED_PART_STATE) == DETACHED_PART_STATE_HELD) {
    psp_store_u16(reg(R_S0) + DETACHED_PART_TIMER, kit::add(psp_load_u16(reg(R_S0) + DETACHED_PART_TIMER), 2));
    if (part_byte(DETACHED_PART_FOLLOW) == 1) {
      for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k, psp_load_u32(owner() + GAME_ACTOR_POSITION + k));
      psp_store_u16(reg(R_S0) + DETACHED_PART_YAW, psp_load_u32(owner() + GAME_ACTOR_YAW));
    }
    if (static_cast<s32>(psp_load_u16(reg(R_S0) + DETACHED_PART_HOLD)) < kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + DETACHED_PART_TIMER)))) {
      if (part_byte(DETACHED_PART_FOLLOW) == 0) {
        KIT_CALL_NOADDR_WITH(6, eboot::actor_joint_plus208, owner(),
                             kit::sext16(psp_load_u16(reg(R_S0) + DETACHED_PART_JOINT)));
        for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_V0) + 48 + k));
      }
      KIT_CALL_NOADDR_WITH(7, detached_part_place_on_floor, reg(R_S0));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, detached_part_area_request);
      if (reg(R_V0) == 0xFFFFFFFF) {
        psp_store_u8(reg(R_S0) + DETACHED_PART_RECORD, DETACHED_PART_NO_RECORD);
        psp_store_u8(reg(R_S0) + DETACHED_PART_STATE, DETACHED_PART_STATE_SPENT);
      } else {
        psp_store_u8(reg(R_S0) + DETACHED_PART_RECORD, reg(R_V0));
        psp_store_u8(reg(R_S0) + DETACHED_PART_STATE, DETACHED_PART_STATE_LYING);
      }
    }
  } else if (part_byte(DETACHED_PART_STATE) == DETACHED_PART_STATE_LYING) {
    KIT_CALL_NOADDR_WITH(9, detached_part_place_on_floor, reg(R_S0));
    if (part_byte(DETACHED_PART_RECORD) == DETACHED_PART_NO_RECORD) {
      psp_store_u8(reg(R_S0) + DETACHED_PART_STATE, DETACHED_PART_STATE_SPENT);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP) + 16;
      KIT_CALL_NOADDR(10, detached_part_request_point);
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = part_byte(DETACHED_PART_RECORD);
      reg(R_A2) = reg(R_SP) + 16;
      KIT_CALL_NOADDR(11, eboot::area_point_set_position);
      reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
      reg(R_A1) = part_byte(DETACHED_PART_RECORD);
      KIT_CALL_NOADDR(12, eboot::area_manager_get);
      if (reg(R_V0) == 0) {
        psp_store_u8(reg(R_S0) + DETACHED_PART_STATE, DETACHED_PART_STATE_SPENT);
        reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
        reg(R_A1) = part_byte(DETACHED_PART_RECORD);
        KIT_CALL_NOADDR(13, eboot::area_point_remove);
        psp_store_u8(reg(R_S0) + DETACHED_PART_RECORD, DETACHED_PART_NO_RECORD);
      }
    }
  } else if (part_byte(DETACHED_PART_STATE) == DETACHED_PART_STATE_SPENT) {
    KIT_CALL_NOADDR_WITH(14, detached_part_place_on_floor, reg(R_S0));
  }
  {
    const u32 slot = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS);
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c69708 detached_part_place_on_floor: a0 the part; in its own area, its y becomes the floor
// under a point 100.0 above it, plus a lift by the owner's kind. 32-byte frame: the probe point
// +0, s0 (part) +16, ra +28.
constexpr kit::frame_layout FRAME_OF_DETACHED_PART_PLACE_ON_FLOOR{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(detached_part_place_on_floor);
KIT_BODY(detached_part_place_on_floor) {
  KIT_BEGIN(detached_part_place_on_floor);
  KIT_FRAME_OPEN(FRAME_OF_DETACHED_PART_PLACE_ON_FLOOR);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + DETACHED_PART_AREA) != current_area()) goto done;
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_POSITION + k));
  psp_store_float(reg(R_SP) + 4, psp_load_float(reg(R_SP) + 4) + FLOOR_PROBE_RAISE);
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, collision_floor_height_below);
  psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4, guest_regs.f[0] + floor_lift(psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE)));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c68fe8 detached_part_area_request: a0 the part; v0 the index of the area record made for
// it (its owner kind's count, at its request point), or -1. 64-byte frame: the request +0, the
// point +32, s0 (part) +48, ra +60.
constexpr kit::frame_layout FRAME_OF_DETACHED_PART_AREA_REQUEST{64, {{R_S0, 48}, {R_RA, 60}}};
KIT_ENTRIES(detached_part_area_request);
KIT_BODY(detached_part_area_request) {
  KIT_BEGIN(detached_part_area_request);
  KIT_FRAME_OPEN(FRAME_OF_DETACHED_PART_AREA_REQUEST);
  reg(R_S0) = reg(R_A0);
  {
    const u32 world = psp_load_u32(PLAY_STATE_PTR);
    const u32 kind_record = KIND_LINKED_RECORDS + kit::mul(KIND_LINKED_OBJECT_RECORD_SIZE, kit::sub(psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE), 1));
    const u32 selector = (psp_load_u32(world + QUEST_CONTEXT_FLAGS) & QUEST_CONTEXT_VARIANT_6) != 0
                             ? FIXED_SELECTOR
                             : psp_load_u8(psp_load_u32(world + QUEST_CONTEXT_HEADER) + QUEST_DATA_MODE);
    const u32 r = reg(R_SP);
    psp_store_float(r + AREA_REQUEST_RADIUS, 200.0f);
    psp_store_u16(r + AREA_REQUEST_KIND, psp_load_u16(kind_record + 14 + 2 * selector));
    psp_store_u16(r + AREA_REQUEST_COUNT, psp_load_u8(kind_record + 43));
    psp_store_u16(r + AREA_REQUEST_HALF_20, 2);
    psp_store_u16(r + AREA_REQUEST_AREA, psp_load_u16(reg(R_S0) + DETACHED_PART_AREA));
    psp_store_u8(r + AREA_REQUEST_BYTE_26, 1);
    psp_store_u16(r + AREA_REQUEST_HALF_28, 0);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(1, detached_part_request_point);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(2, eboot::area_point_add);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c690a8 detached_part_request_point: a0 the part, a1 the point out (vec4): the part's
// position, or a point 200.0 back along its yaw (following parts, but an owner of kind 59) or
// 140.0 back (owners of kind 76).
KIT_BODY(detached_part_request_point) {
  KIT_ENTER(detached_part_request_point);
  const u32 part = reg(R_A0), out = reg(R_A1);
  const u32 kind = psp_load_u8(psp_load_u32(part + MANAGED_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(out + k, psp_load_u32(part + MANAGED_OBJECT_POSITION + k));
  f32 d = 0.0f;
  bool moved = true;
  if (psp_load_u8(part + DETACHED_PART_FOLLOW) == 1 && kind != KIND_FOLLOW_OWN_POINT) {
    d = REACH_FOLLOWING;
  } else if (kind == KIND_SHORT_REACH) {
    d = REACH_SHORT;
  } else {
    moved = false;
  }
  if (moved) {
    const f32 theta = yaw_radians(psp_load_u16(part + DETACHED_PART_YAW));
    const f32 c = eboot::pulse::vfpu_trig(eboot::pulse::VCOS, theta), s = eboot::pulse::vfpu_trig(eboot::pulse::VSIN, theta);
    psp_store_float(out, psp_load_float(out) + (0.0f * c + d * s));
    psp_store_float(out + 8, psp_load_float(out + 8) + (d * c - 0.0f * s));
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
