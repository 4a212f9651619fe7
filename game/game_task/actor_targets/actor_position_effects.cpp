// Gravity against the collision floor, the position hold while no player is near, the slot
// counters' callbacks, the part level effects and the release of a request by area.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/part_level_effect_row.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr u32 PLAYER_KIND_NO_HOLD = 12;

// PartLevelEffectRow: 62 rows of 32 bytes.

u32 params_of(u32 actor) {
  return ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE);
}
// The one-step alias of an area number (0xFFFF, no flag or no alias: itself).
u32 area_alias(u32 area) {
  area &= 0xFFFF;
  if (area == AREA_NONE || psp_load_u16(AREA_SIDE_TABLE + 2 * area) == 0) return area;
  const u32 alias = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  return alias == AREA_NONE ? area : alias;
}

}  // namespace

// 0x09ad4bd0 actor_apply_gravity: a0 = actor. Velocity += acceleration, position += velocity; v0 =
// 1 with the height set to the floor when it is not above it, else 0. The actor in s0.
constexpr kit::frame_layout ACTOR_APPLY_GRAVITY_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_apply_gravity) {
  KIT_BEGIN(actor_apply_gravity);
  KIT_FRAME_OPEN(ACTOR_APPLY_GRAVITY_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY + i,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_VELOCITY + i) + psp_load_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + i));
  }
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION + i,
                    psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION + i) + psp_load_float(reg(R_S0) + GAME_ACTOR_VELOCITY + i));
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_S0) + GAME_ACTOR_POSITION;
  KIT_CALL_NOADDR(1, game_sub::collision_floor_height_below);
  if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <= guest_regs.f[0]) {
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, guest_regs.f[0]);
    reg(R_V0) = 1;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4fc0 actor_status_flag_update: a0 = actor, a1 = action, a2 = argument. The position hold
// (bit 0x80 of +1592, x and z from the held position): in status 1, with no active player of
// another kind than 12 in its area, unless the GameState's switch holds it off in the current area
// or the action pair is (a1, a2). The slot in s3, a2 in s2, a1 in s1, the actor in s0; the player
// loop 0x09ad5030, the exit 0x09ad50cc.
constexpr kit::frame_layout ACTOR_STATUS_FLAG_UPDATE_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_status_flag_update, inner(0x09ad5030), inner(0x09ad50cc));
KIT_BODY(actor_status_flag_update) {
  KIT_BEGIN(actor_status_flag_update);
  KIT_FRAME_OPEN(ACTOR_STATUS_FLAG_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_POSITION_HELD);
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    if (psp_load_u8(state + GAME_STATE_SCENE_RUNNING) != 0 &&
        psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == psp_load_u16(state + GAME_STATE_AREA_ID)) {
      goto out;
    }
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) != 1) goto out;
  reg(R_S3) = 0;
  KIT_LABEL(0x09ad5030);
  for (; reg(R_S3) < 4; reg(R_S3) = reg(R_S3) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    {
      const u32 p = reg(R_V0);
      if (p == 0 || psp_load_u8(p + GAME_ACTOR_KIND_BYTE) == PLAYER_KIND_NO_HOLD ||
          psp_load_u16(p + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
        continue;
      }
      if ((psp_load_u32(p + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) != 0) goto out;
    }
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SET) == (reg(R_S1) & 0xFFFF) &&
      psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER) == (reg(R_S2) & 0xFFFF)) {
    goto out;
  }
  psp_store_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS,
                psp_load_u32(reg(R_S0) + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_POSITION_HELD);
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION, psp_load_float(reg(R_S0) + GAME_ACTOR_FRAME_START));
  psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Z, psp_load_float(reg(R_S0) + GAME_ACTOR_HELD_Z));
out:
  KIT_LABEL(0x09ad50cc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4b58 actor_slot_counter_callbacks: a0 = actor. The virtual method +232 (a1 = i) for each
// slot counter +952 + 2i above 0. The slot in s1, the actor in s0; the slot loop 0x09ad4b78.
constexpr kit::frame_layout ACTOR_SLOT_COUNTER_CALLBACKS_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_slot_counter_callbacks, inner(0x09ad4b78));
KIT_BODY(actor_slot_counter_callbacks) {
  KIT_BEGIN(actor_slot_counter_callbacks);
  KIT_FRAME_OPEN(ACTOR_SLOT_COUNTER_CALLBACKS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad4b78);
  for (; kit::slt(reg(R_S1), 8); reg(R_S1) = kit::sext8(reg(R_S1) + 1)) {
    if (!kit::slt(0, kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_SLOT_COUNTERS + 2 * reg(R_S1))))) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_SLOT_COUNTER));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4bc8 psp_func_09AD4BC8: returns at once.
KIT_BODY(psp_func_09AD4BC8) {
  KIT_ENTER(psp_func_09AD4BC8);
  KIT_RETURN();
}

// 0x09ad4940 actor_part_level_effects: a0 = actor, a1 = mask of parts 0-7. For each part of the
// mask the first row of the part level table for the actor's kind class, the part and its level: an
// effect object at the row's point on its joint, its condition bit and its flag. The actor in s0,
// the mask in s1, the part in s2, the row in s3; the frame holds the joint matrix at +0, the point
// at +64; the part loop 0x09ad49a0, the row scan 0x09ad49cc, the next part 0x09ad4b08, the exit
// 0x09ad4b24.
constexpr kit::frame_layout ACTOR_PART_LEVEL_EFFECTS_FRAME{
    112, {{R_RA, 108}, {R_S3, 92}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
KIT_ENTRIES(actor_part_level_effects, inner(0x09ad49a0), inner(0x09ad49cc), inner(0x09ad4b08), inner(0x09ad4b24));
KIT_BODY(actor_part_level_effects) {
  KIT_BEGIN(actor_part_level_effects);
  KIT_FRAME_OPEN(ACTOR_PART_LEVEL_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto out;
  reg(R_S2) = 0;
  KIT_LABEL(0x09ad49a0);
  while (reg(R_S2) < 8) {
    if ((reg(R_S1) & 0xFF & kit::sll(1, reg(R_S2))) != 0) {
      reg(R_S3) = PART_LEVEL_ROWS;
      KIT_LABEL(0x09ad49cc);
      for (; reg(R_S3) < PART_LEVEL_ROWS + PART_LEVEL_EFFECT_ROW_SIZE * PART_LEVEL_EFFECT_ROW_COUNT; reg(R_S3) = reg(R_S3) + PART_LEVEL_EFFECT_ROW_SIZE) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE);
        reg(R_A2) = psp_load_u8(reg(R_S3) + PART_LEVEL_EFFECT_ROW_KIND);
        KIT_CALL_NOADDR(2, actor_kinds_same_group);
        if (reg(R_V0) == 0 || psp_load_u8(reg(R_S3) + PART_LEVEL_EFFECT_ROW_PART) != reg(R_S2) ||
            psp_load_u8(reg(R_S3) + PART_LEVEL_EFFECT_ROW_LEVEL) !=
                psp_load_u8(reg(R_S0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * reg(R_S2) + ACTOR_DAMAGE_GAUGE_BREAKS)) {
          continue;
        }
        if (psp_load_u16(reg(R_S3) + PART_LEVEL_EFFECT_ROW_JOINT) != 0xFFFF) {
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(3, eboot::actor_id666_matches_record);
          if (reg(R_V0) == 1) {
            reg(R_A0) = reg(R_S0);
            reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S3) + PART_LEVEL_EFFECT_ROW_JOINT));
            KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
            for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_SP) + i, psp_load_u32(reg(R_V0) + i));
            {
              const Vec3 p = vec::load3(reg(R_S3) + PART_LEVEL_EFFECT_ROW_POINT);
              const u32 m = reg(R_SP);
              for (u32 j = 0; j < 3; ++j) {
                psp_store_float(reg(R_SP) + 64 + 4 * j,
                                p.x * psp_load_float(m + 4 * j) + p.y * psp_load_float(m + MATRIX4_ROW_1 + 4 * j) +
                                    p.z * psp_load_float(m + MATRIX4_ROW_2 + 4 * j) + psp_load_float(m + MATRIX4_ROW_3 + 4 * j));
              }
              psp_store_float(reg(R_SP) + 76, 0.0f);
            }
            reg(R_A0) = reg(R_S0);
            reg(R_A1) = 0;
            reg(R_A2) = 10;
            reg(R_A3) = 0;
            reg(R_T0) = reg(R_SP) + 64;
            guest_regs.f[12] = 1.0f;
            KIT_CALL_NOADDR(5, game_sub::spawn_class02_on_entity);
          }
        }
        if (psp_load_u16(reg(R_S3) + PART_LEVEL_EFFECT_ROW_CONDITION) != 0xFFFF) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = psp_load_u16(reg(R_S3) + PART_LEVEL_EFFECT_ROW_CONDITION);
          KIT_CALL_NOADDR(6, actor_update_1908);
        }
        if (psp_load_u8(reg(R_S3) + PART_LEVEL_EFFECT_ROW_FLAG) == 1) psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_LEVEL_FLAG, 1);
        break;
      }
    }
    KIT_LABEL(0x09ad4b08);
    reg(R_S2) = reg(R_S2) + 1;
  }
out:
  KIT_LABEL(0x09ad4b24);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad4c80 actor_request_release_by_area: a0 = actor. The pending request of the kind's group
// code is dropped (+1350, +1348, +1349, +1341 cleared) for a kind without an area list, or in
// status 1 once the actor's area (aliased) is on the list. The list loop 0x09ad4d34 runs on t0
// (the entry) and t1 (the actor's area aliased); the release 0x09ad4e40, the exit 0x09ad4e4c.
KIT_ENTRIES(actor_request_release_by_area, inner(0x09ad4d34), inner(0x09ad4e40), inner(0x09ad4e4c));
KIT_BODY(actor_request_release_by_area) {
  KIT_BEGIN(actor_request_release_by_area);
  {
    const u32 actor = reg(R_A0);
    if (psp_load_u8(actor + GAME_ACTOR_REQUEST_PENDING) != 1) goto out;
    const u32 group = ACTOR_KIND_GROUPS +
                      kit::mul(ACTOR_KIND_GROUP_SIZE, kit::sext8(psp_load_u8(params_of(actor) + ACTOR_KIND_PARAMS_KIND_GROUP)));
    if (psp_load_u8(actor + GAME_ACTOR_REQUEST_CODE) != psp_load_u8(group + ACTOR_KIND_GROUP_LOW_HEALTH_CODE)) goto out;
    reg(R_T0) = psp_load_u32(params_of(actor) + ACTOR_KIND_PARAMS_AREA_LIST);
    if (reg(R_T0) == 0) goto release;
    if (psp_load_u8(actor + GAME_ACTOR_STATUS) != 1) goto out;
    if (psp_load_u16(reg(R_T0)) == 0xFFFF) goto out;
    reg(R_T1) = area_alias(psp_load_u16(actor + GAME_ACTOR_AREA));
  }
  KIT_LABEL(0x09ad4d34);
  for (; psp_load_u16(reg(R_T0)) != 0xFFFF; reg(R_T0) = reg(R_T0) + 2) {
    if (area_alias(psp_load_u16(reg(R_T0))) == reg(R_T1)) goto release;
  }
  goto out;
release:
  KIT_LABEL(0x09ad4e40);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_LOW_HEALTH, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_REQUEST_PENDING, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_REQUEST_CODE, 0);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_REQUEST_PRIORITY, 0);
out:
  KIT_LABEL(0x09ad4e4c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
