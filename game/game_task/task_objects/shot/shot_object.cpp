// ShotTaskObject: one shot of an actor's ranged weapon (320 bytes, class code 6). Its
// constructor, destructor, initialiser and finish method, and the muzzle point in front of the
// owner's joint from which shots are launched. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_angles.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {


// The muzzle's offset in the joint's frame, before it is turned.
constexpr f32 MUZZLE_X = -10.0f, MUZZLE_Y = -10.0f, MUZZLE_Z = 87.0f;
constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);  // 3.1415927

bool untrailed_kind(u32 kind) { return kind == 12 || kind == 13 || kind == 14; }

void copy_record(u32 to, u32 from) {
  for (u32 i = 0; i < MEMBER_FUNCTION_POINTER_SIZE; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09b6d1b0 shot_construct: a0 object; the base, then table 0x089bd3a0. v0 = a0. The object lives
// in s0.
constexpr kit::frame_layout SHOT_CONSTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_construct);
KIT_BODY(shot_construct) {
  KIT_BEGIN(shot_construct);
  KIT_FRAME_OPEN(SHOT_CONSTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, task_object_construct);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, SHOT_OBJECT_SHOT_TABLE);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6d1e8 shot_destruct: a0 object or 0, a1 flag. The table back; the first draw entry given
// back (its word kept), the second through task_object_release_slot300 once taken; the base
// destructor with 0 and the empty deleting step for a positive flag. v0 = a0. s0 the object, s1 the
// flag.
constexpr kit::frame_layout SHOT_DESTRUCT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(shot_destruct);
KIT_BODY(shot_destruct) {
  KIT_BEGIN(shot_destruct);
  KIT_FRAME_OPEN(SHOT_DESTRUCT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (kit::reg(R_S0) != 0) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, SHOT_OBJECT_SHOT_TABLE);
    if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      KIT_CALL_NOADDR(1, task_slot_free);
    }
    if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY_STAGE) != 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(2, task_object_release_slot300);
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, task_object_destruct);
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(4, task_object_delete);
    }
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6d278 shot_init: a0 object, a1 owner, a2 kind, a3 joint, f12 the value for +284, t0 the
// no-trail flag (kinds 12 to 14 always trail). The owner's fields, the shot's own bytes +240..+319
// cleared, then linked at the head of the manager's list. The object lives in s0, f12 in the frame
// while memset runs.
constexpr kit::frame_layout SHOT_INIT_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_init);
KIT_BODY(shot_init) {
  KIT_BEGIN(shot_init);
  KIT_FRAME_OPEN(SHOT_INIT_FRAME);
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[12]);
  kit::reg(R_S0) = kit::reg(R_A0);
  {
    const u32 owner = kit::reg(R_A1);
    const u32 kind = kit::reg(R_A2) & 0xFF;
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_CLASS_CODE, SHOT_TASK_OBJECT_CODE);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_KIND, kind);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_JOINT, kit::reg(R_A3));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + PLAYER_CHARACTER_PLAYER_INDEX));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + PLAYER_CHARACTER_CATEGORY));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER, owner);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + PLAYER_CHARACTER_YAW));
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_SEED, psp_load_u16(owner + PLAYER_CHARACTER_HALF_802));
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_FLIGHT_PHASE, 0);
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(owner + PLAYER_CHARACTER_AREA));
    psp_store_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_NO_TRAIL, untrailed_kind(kind) ? 0 : kit::reg(R_T0));
  }
  kit::reg(R_A0) = kit::reg(R_S0) + SHOT_TASK_OBJECT_OWN_FIELDS;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = SHOT_TASK_OBJECT_SIZE - SHOT_TASK_OBJECT_OWN_FIELDS;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_float(kit::reg(R_S0) + SHOT_TASK_OBJECT_INIT_VALUE, psp_load_float(kit::reg(R_SP) + 16));
  kit::reg(R_V1) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_HEAD);
  if (kit::reg(R_V0) != 0) {
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_NEXT, kit::reg(R_V0));
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_PREV, 0);
    psp_store_u32(kit::reg(R_V0) + TASK_OBJECT_PREV, kit::reg(R_S0));
  }
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_HEAD, kit::reg(R_S0));
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_TAIL, kit::reg(R_S0));
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_COUNT,
                kit::add(psp_load_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_COUNT), 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6d350 shot_muzzle_point: a0 the out position (3 floats), a1 actor, a2 the out angles (2
// words), a3 joint. The shot leaves along the joint's negative Z axis from a point (-10, -10, 87)
// of the joint's frame turned by that direction's pitch and yaw. s0 the position, s1 the angles.
constexpr kit::frame_layout SHOT_MUZZLE_POINT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(shot_muzzle_point);
KIT_BODY(shot_muzzle_point) {
  KIT_BEGIN(shot_muzzle_point);
  KIT_FRAME_OPEN(SHOT_MUZZLE_POINT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_A0) = kit::reg(R_A1);
  kit::reg(R_A1) = kit::reg(R_A3);
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    const u32 m = kit::reg(R_V0);
    const f32 zx = psp_load_float(m + MATRIX4_ROW_2), zy = psp_load_float(m + MATRIX4_ROW_2 + 4 * 1), zz = psp_load_float(m + MATRIX4_ROW_2 + 4 * 2);
    const f32 pitch = actor_angle::atan2(zy, vec::vsqrt(zx * zx + zz * zz));
    const f32 yaw = actor_angle::atan2(zx, zz) + PI;
    psp_store_u32(kit::reg(R_S1), actor_angle::angle_units(pitch) & 0xFFFF);
    psp_store_u32(kit::reg(R_S1) + 4, actor_angle::angle_units(yaw) & 0xFFFF);
    const f32 sp = vec::vsin(pitch), cp = vec::vcos(pitch), sy = vec::vsin(yaw), cy = vec::vcos(yaw);
    const f32 y1 = MUZZLE_Y * cp - MUZZLE_Z * sp;
    const f32 z1 = MUZZLE_Y * sp + MUZZLE_Z * cp;
    const f32 x2 = MUZZLE_X * cy + z1 * sy;
    const f32 z2 = z1 * cy - MUZZLE_X * sy;
    psp_store_float(kit::reg(R_S0), psp_load_float(m + MATRIX4_ROW_3) + x2);
    psp_store_float(kit::reg(R_S0) + 4, psp_load_float(m + MATRIX4_ROW_3 + 4 * 1) + y1);
    psp_store_float(kit::reg(R_S0) + 8, psp_load_float(m + MATRIX4_ROW_3 + 4 * 2) + z2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6e690 shot_finish: a0 object. The row timer off, the finish state, both draw entries given
// back. The object lives in s0.
constexpr kit::frame_layout SHOT_FINISH_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(shot_finish);
KIT_BODY(shot_finish) {
  KIT_BEGIN(shot_finish);
  KIT_FRAME_OPEN(SHOT_FINISH_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  kit::reg(R_A0) = SHOT_STATE_FINISHED;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (kit::reg(R_V0) != 0) copy_record(kit::reg(R_S0) + TASK_OBJECT_STATE, SHOT_STATE_FINISHED);
  if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(2, task_slot_free);
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  }
  if (psp_load_u8(kit::reg(R_S0) + SHOT_TASK_OBJECT_SECOND_ENTRY_STAGE) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, task_object_release_slot300);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
