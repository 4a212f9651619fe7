// Searches of the FieldObjectRegistry's lists: the field effect nearest to a joint, the field
// effect an actor picks in its area, and a field object whose flat radius holds the actor.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_task/drain_rate_row.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/kind_zone_params.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr f32 NO_CHOICE = -1.0f;

u32 registry() { return psp_load_u32(TASK_ACTOR_SLOTS_PTR); }

}  // namespace

// 0x09ad1f78 actor_nearest_field_effect_to_joint: a0 = actor, a1 = joint, a2 = output; v0 = 1 with
// the nearest field effect within the reach radius of the joint in a2, else 0. The actor in s0, the
// joint in s1, the output in s2, the slot in s3; the frame holds the joint's position at +0, the
// best distance at +16; the slot loop 0x09ad1fd0, the exit 0x09ad20bc.
constexpr kit::frame_layout ACTOR_NEAREST_FIELD_EFFECT_TO_JOINT_FRAME{
    48, {{R_RA, 44}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(actor_nearest_field_effect_to_joint, inner(0x09ad1fd0), inner(0x09ad20bc));
KIT_BODY(actor_nearest_field_effect_to_joint) {
  KIT_BEGIN(actor_nearest_field_effect_to_joint);
  KIT_FRAME_OPEN(ACTOR_NEAREST_FIELD_EFFECT_TO_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_V0) = 0;
  if (psp_load_u8(registry() + TASK_ACTOR_SLOTS_EFFECT_COUNT) == 0) goto done;
  psp_store_float(reg(R_SP) + 16, NO_CHOICE);
  reg(R_S3) = 0;
  KIT_LABEL(0x09ad1fd0);
  for (; reg(R_S3) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_S3) = reg(R_S3) + 1) {
    if (psp_load_u32(registry() + TASK_ACTOR_SLOTS_EFFECTS + 4 * reg(R_S3)) == 0) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
    {
      const u32 record = psp_load_u32(registry() + TASK_ACTOR_SLOTS_EFFECTS + 4 * reg(R_S3));
      const f32 d = vec::distance(vec::load3(reg(R_SP)), vec::load3(record));
      if (d > psp_load_float(psp_load_u32(reg(R_S0) + GAME_ACTOR_ZONE_PARAMS) + KIND_ZONE_PARAMS_REACH_RADIUS)) continue;
      const f32 best = psp_load_float(reg(R_SP) + 16);
      if (best == NO_CHOICE || d < best) {
        psp_store_float(reg(R_SP) + 16, d);
        vec::store3(reg(R_S2), vec::load3(record));
      }
    }
  }
  reg(R_V0) = psp_load_float(reg(R_SP) + 16) == NO_CHOICE ? 0 : 1;
done:
  KIT_LABEL(0x09ad20bc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad20e8 actor_pick_field_effect: a0 = actor; v0 = 1 with the nearest field effect of its area
// in reach and not cut off by the collision map chosen (its keys and kind to +1356, +1357, +1396),
// else 0 with the three bytes 0xFF. The actor in s0, the slot in s1, the players present in s2, the
// players away in s3, the record chosen in s4; the frame holds the actor's position at +0, the
// collision test's output at +16.
constexpr kit::frame_layout ACTOR_PICK_FIELD_EFFECT_FRAME{
    64, {{R_RA, 60}, {R_S4, 48}, {R_S3, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(actor_pick_field_effect, inner(0x09ad217c), inner(0x09ad220c), inner(0x09ad22ac), inner(0x09ad22b0));
KIT_BODY(actor_pick_field_effect) {
  KIT_BEGIN(actor_pick_field_effect);
  KIT_FRAME_OPEN(ACTOR_PICK_FIELD_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 row = kit::sext8(psp_load_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                           ACTOR_KIND_PARAMS_REDUCTION_A));
    const u32 level = psp_load_u32(DRAIN_A_RATE_TABLE + kit::mul(DRAIN_RATE_ROW_SIZE, row) + DRAIN_RATE_ROW_PICK_LEVEL);
    if (kit::slt(level, psp_load_u32(reg(R_S0) + GAME_ACTOR_COUNTER_A))) goto fail;
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) != 0) goto fail;
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x09ad217c);
  for (; reg(R_S1) < 4; reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    if (reg(R_V0) == 0) continue;
    reg(R_S2) = reg(R_S2) + 1;
    if ((psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & 1) == 0 ||
        psp_load_u16(reg(R_V0) + MODEL_OBJECT_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) {
      reg(R_S3) = reg(R_S3) + 1;
    }
  }
  if (reg(R_S3) == reg(R_S2)) goto fail;
  // The record loop: t0 the slot, t1 the slot chosen, t2 1 once one is, f2 its distance.
  guest_regs.f[2] = NO_CHOICE;
  reg(R_T2) = 0;
  reg(R_T0) = 0;
  KIT_LABEL(0x09ad220c);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) {
    const u32 record = psp_load_u32(registry() + TASK_ACTOR_SLOTS_EFFECTS + 4 * reg(R_T0));
    if (record == 0 || psp_load_u16(record + TASK_POINT_RECORD_ID) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) continue;
    const f32 d = vec::distance(vec::load3(reg(R_S0) + GAME_ACTOR_POSITION), vec::load3(record));
    if (d > psp_load_float(record + TASK_POINT_RECORD_RANGE)) continue;
    if (guest_regs.f[2] == NO_CHOICE || d < guest_regs.f[2]) {
      guest_regs.f[2] = d;
      reg(R_T1) = reg(R_T0);
      reg(R_T2) = 1;
    }
  }
  if (reg(R_T2) == 0) goto fail;
  reg(R_S4) = psp_load_u32(registry() + TASK_ACTOR_SLOTS_EFFECTS + 4 * reg(R_T1));
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_SP) + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_POSITION + i));
  reg(R_T0) = psp_load_u16(reg(R_S0) + GAME_ACTOR_SEGMENT_MASK);
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 0x02) != 0) {
    reg(R_T0) = (reg(R_T0) | 0x4000) & 0xFFFF;
  }
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(2, game_sub::collision_segment_blocked);
  if ((reg(R_V0) & 0xFF) != 0) goto fail;
  reg(R_V0) = 1;
  goto result;
fail:
  KIT_LABEL(0x09ad22ac);
  reg(R_V0) = 0;
result:
  KIT_LABEL(0x09ad22b0);  // v0 1: s4 the record chosen
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KEY_1, psp_load_u8(reg(R_S4) + TASK_POINT_RECORD_PLAYER));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KEY_2, psp_load_u8(reg(R_S4) + TASK_POINT_RECORD_SERIAL));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KIND, psp_load_u8(reg(R_S4) + TASK_POINT_RECORD_STYLE));
  } else {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KEY_1, 0xFF);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KEY_2, 0xFF);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_EFFECT_KIND, 0xFF);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad24a0 actor_in_field_object_flat_reach: a0 = actor; v0 = 1 when a field object of its
// area with flag 0x02 holds the actor within its radius in the x-z plane (only in modes 0 and 1
// and below request priority 128). The slot loop 0x09ad24cc runs on t0 (the slot).
KIT_ENTRIES(actor_in_field_object_flat_reach, inner(0x09ad24cc));
KIT_BODY(actor_in_field_object_flat_reach) {
  KIT_BEGIN(actor_in_field_object_flat_reach);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ad24cc);
  for (; reg(R_T0) < TASK_ACTOR_SLOTS_LIST_SLOTS; reg(R_T0) = reg(R_T0) + 1) {
    const u32 actor = reg(R_A0);
    const u32 object = psp_load_u32(registry() + TASK_ACTOR_SLOTS_OBJECTS_A + 4 * reg(R_T0));
    if (object == 0 || psp_load_u16(object + TASK_POINT_RECORD_ID) != psp_load_u16(actor + GAME_ACTOR_AREA)) continue;
    if ((psp_load_u8(object + TASK_POINT_RECORD_STYLE) & TASK_POINT_RECORD_FLAT_REACH) == 0) continue;
    if (psp_load_u8(actor + GAME_ACTOR_GROUND) > 1 || psp_load_u8(actor + GAME_ACTOR_REQUEST_PRIORITY) >= 128) continue;
    Vec3 a = vec::load3(actor + GAME_ACTOR_POSITION);
    Vec3 b = vec::load3(object);
    a.y = 0.0f;
    b.y = 0.0f;
    if (vec::distance(a, b) <= psp_load_float(object + TASK_POINT_RECORD_RANGE)) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x09ad2590 psp_func_09AD2590: returns at once.
KIT_BODY(psp_func_09AD2590) {
  KIT_ENTER(psp_func_09AD2590);
  KIT_RETURN();
}

}  // namespace game::game_task
