// The ground contact effect that motion code asks for at an actor's joint: the point is put on
// the floor under the joint and gets a splash (two class-0x08 effects and a positioned sound)
// or, failing that, a GroundPuff linked as the newest object of the ObjectManager. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/object_field_cluster_3/ground_puff.h"
#include "game_records/eboot/vec4.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 AREA_TYPE_WATER_A = 10;
constexpr u32 AREA_TYPE_WATER_B = 14;
constexpr f32 FLOOR_REACH = 18.0f;
constexpr f32 RAISE = 5.0f;
constexpr u32 KIND_LARGE = 3;
constexpr f32 LARGE_SCALE = 1.5f;
constexpr f32 SMALL_SCALE = 1.2f;
constexpr f32 LOUD_SIZE = 4.0f;
constexpr u32 SOUND_LARGE_LOUD = 118;
constexpr u32 SOUND_LARGE = 112;
constexpr u32 SOUND_SMALL = 46;

}  // namespace

// 0x09b9f998 actor_ground_effect_at_joint: a0 actor, a1 joint, a2 mode (low byte). For an actor in
// the current area: the point under the joint gets a splash, else a puff. s0 the actor, s1 the
// joint, s2 the mode, s3 the puff; the point P at +16. Modes other than 0 and 1 leave P as the
// frame held it.
constexpr kit::frame_layout ACTOR_GROUND_EFFECT_AT_JOINT_FRAME{
    64, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_RA, 60}}};
KIT_ENTRIES(actor_ground_effect_at_joint);
KIT_BODY(actor_ground_effect_at_joint) {
  KIT_BEGIN(actor_ground_effect_at_joint);
  KIT_FRAME_OPEN(ACTOR_GROUND_EFFECT_AT_JOINT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2) & 0xFF;
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, actor_joint_ground_point);
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = kit::reg(R_V0);
  guest_regs.f[12] = 1.0f;
  KIT_CALL_NOADDR(3, ground_effect_play);
  if ((kit::reg(R_V0) & 0xFF) == 1) goto done;  // the splash replaces the puff
  kit::reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(4, game_sub::managed_class34_create);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S3) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_CALL_NOADDR(5, game_sub::managed_object_init);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(kit::reg(R_S3) + MANAGED_OBJECT_POSITION + i, psp_load_u32(kit::reg(R_SP) + 16 + i));
  }
  psp_store_float(kit::reg(R_S3) + MANAGED_OBJECT_SIZE, 1.0f);
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(6, ground_puff_setup);
  {
    // Linked as the newest object: its older link the old tail, whose newer link it becomes.
    const u32 om = psp_load_u32(OBJECT_MANAGER_PTR);
    const u32 puff = kit::reg(R_S3);
    const u32 tail = psp_load_u32(om + OBJECT_MANAGER_TAIL);
    psp_store_u32(puff + MANAGED_OBJECT_NEXT, 0);
    psp_store_u32(puff + MANAGED_OBJECT_PREV, 0);
    if (tail != 0) {
      psp_store_u32(puff + MANAGED_OBJECT_PREV, tail);
      psp_store_u32(tail + MANAGED_OBJECT_NEXT, puff);
    }
    psp_store_u32(om + OBJECT_MANAGER_TAIL, puff);
    psp_store_u32(om + OBJECT_MANAGER_COUNT, psp_load_u32(om + OBJECT_MANAGER_COUNT) + 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba05d8 ground_point_snap: a0 actor or 0, a1 point, a2 mode. v0 = the mode's effect kind (s16)
// when the point, at the actor's ground height, has a floor at most 18.0 below it (then it stands
// 5.0 above the floor) or lies in an area of type 10 or 14 (then it is raised 5.0); else 0. s0 the
// point, s1 the kind; the floor height at +16.
constexpr kit::frame_layout GROUND_POINT_SNAP_FRAME{32, {{R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(ground_point_snap);
KIT_BODY(ground_point_snap) {
  KIT_BEGIN(ground_point_snap);
  KIT_FRAME_OPEN(GROUND_POINT_SNAP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::sext16(psp_load_u16(EFFECT_KIND_TABLE + 2 * (kit::reg(R_A2) & 0xFF)));
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S1) == 0) goto done;
  if (kit::reg(R_A0) != 0) {
    psp_store_float(kit::reg(R_S0) + VEC4_Y, psp_load_float(kit::reg(R_A0) + GAME_ACTOR_GROUND_HEIGHT));
  }
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_at);
  {
    const u32 point = kit::reg(R_S0);
    const f32 y = psp_load_float(point + VEC4_Y);
    const f32 floor = psp_load_float(kit::reg(R_SP) + 16);
    if (kit::reg(R_V0) != 0 && floor >= y - FLOOR_REACH) {
      psp_store_float(point + VEC4_Y, floor + RAISE);
      kit::reg(R_V0) = kit::reg(R_S1);
      goto done;
    }
    const u32 area = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
    const u32 type = kit::sext8(psp_load_u8(AREA_GROUPS + area));
    if (type == AREA_TYPE_WATER_A || type == AREA_TYPE_WATER_B) {
      psp_store_float(point + VEC4_Y, y + RAISE);
      kit::reg(R_V0) = kit::reg(R_S1);
      goto done;
    }
    kit::reg(R_V0) = 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba06e0 actor_joint_ground_point: a0 point, a1 actor, a2 joint, a3 mode. Modes 0 and 1 read
// the joint's position into the point first; v0 = ground_point_snap's kind. s0 the point, s1 the
// actor, s2 the mode.
constexpr kit::frame_layout ACTOR_JOINT_GROUND_POINT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(actor_joint_ground_point);
KIT_BODY(actor_joint_ground_point) {
  KIT_BEGIN(actor_joint_ground_point);
  KIT_FRAME_OPEN(ACTOR_JOINT_GROUND_POINT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A3) & 0xFF;
  if (kit::reg(R_S2) <= 1) {
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  }
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_S0);
  kit::reg(R_A2) = kit::reg(R_S2);
  KIT_CALL_NOADDR(2, ground_point_snap);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba0758 ground_puff_setup: a0 puff, a1 actor, a2 mode. The puff's mode, the actor's yaw
// and the actor as its maker; its size from the actor's (x 2 in mode 0, x 0.5 in mode 1).
KIT_BODY(ground_puff_setup) {
  KIT_ENTER(ground_puff_setup);
  const u32 puff = kit::reg(R_A0), actor = kit::reg(R_A1), mode = kit::reg(R_A2) & 0xFF;
  psp_store_u8(puff + MANAGED_OBJECT_VARIANT, mode);
  psp_store_u16(puff + MANAGED_CLASS34_YAW, psp_load_u32(actor + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u32(puff + MANAGED_OBJECT_OWNER, actor);
  if (mode == 0) psp_store_float(puff + MANAGED_OBJECT_SIZE, psp_load_float(actor + GAME_ACTOR_SIZE) * 2.0f);
  if (mode == 1) psp_store_float(puff + MANAGED_OBJECT_SIZE, psp_load_float(actor + GAME_ACTOR_SIZE) * 0.5f);
  KIT_RETURN();
}

// 0x09ba07b8 ground_effect_play: a0 point, a1 kind (s16), f12 scale. Kind 0: v0 = 0. Kind 3:
// effects 4 and 5 at 1.5 x scale, sound 118 when that is above 4.0, else 112; any other kind:
// effects 3 and 0 at 1.2 x scale and sound 46; the second effect and the sound 5.0 higher. v0 = 1.
// s0 the point, s1 the kind; the size at +16 (the frame holds the sound's stack words at +0..+8, s0
// +32, s1 +36, ra +44).
constexpr kit::frame_layout GROUND_EFFECT_PLAY_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 44}}};
KIT_ENTRIES(ground_effect_play);
KIT_BODY(ground_effect_play) {
  KIT_BEGIN(ground_effect_play);
  KIT_FRAME_OPEN(GROUND_EFFECT_PLAY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::sext16(kit::reg(R_A1) & 0xFFFF);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S1) == 0) goto done;
  psp_store_float(kit::reg(R_SP) + 16, guest_regs.f[12] * (kit::reg(R_S1) == KIND_LARGE ? LARGE_SCALE : SMALL_SCALE));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1) == KIND_LARGE ? 4 : 3;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + 16);
  KIT_CALL_NOADDR(1, game_sub::spawn_class08_at_position);
  psp_store_float(kit::reg(R_S0) + VEC4_Y, psp_load_float(kit::reg(R_S0) + VEC4_Y) + RAISE);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1) == KIND_LARGE ? 5 : 0;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
  guest_regs.f[12] = psp_load_float(kit::reg(R_SP) + 16);
  KIT_CALL_NOADDR(2, game_sub::spawn_class08_at_position);
  if (kit::reg(R_S1) != KIND_LARGE) {
    KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_SMALL, 0, 96, 13, kit::reg(R_S0), 1, ::kit::stacked(0, 0, 0));
  } else if (psp_load_float(kit::reg(R_SP) + 16) > LOUD_SIZE) {
    KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_LARGE_LOUD, 0, 96, 13, kit::reg(R_S0), 1, ::kit::stacked(0, 0, 0));
  } else {
    KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request_at, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_LARGE, 0, 96, 13, kit::reg(R_S0), 1, ::kit::stacked(0, 0, 0));
  }
  kit::reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
