// Nearby listed actors, placement at the spawn point, the kind's area list for the stage, and
// small actor routines: fixed answers, flag resets, the kind-56 spawn at joint 34 and a
// model's material group byte.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/matrix4.h"

namespace game::game_task {
namespace {

using vec::Vec3;

constexpr u32 AREA_LIST_END = 0xFFFF;

// The creation record of the kind-56 actor (the fields task_create_actor_from_record reads;
// the others are zero).
constexpr u32 CREATE_RECORD_SIZE = 64;

// An area number folded through the alias tables (variant 0).
u32 fold(u32 x) {
  x &= 0xFFFF;
  if (x == AREA_NONE || psp_load_u16(AREA_SIDE_TABLE + 2 * x) == 0) return x;
  const u32 alias = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * x);
  return alias == AREA_NONE ? x : alias;
}

}  // namespace

// 0x09ada1b8 actor_near_listed_actor_test: a0 = actor, a1 = kind, a2 = mode (1 the kind's
// group), f12 = greatest horizontal distance. v0 = 1 when a listed active actor of the kind, in
// the actor's area and not in mode 2, stands within it. The guest gives no frame layout; 32
// bytes: ra at +28, the distance at +16, s3 (the slot) at +12, s2 (the mode) at +8, s1 (the
// kind) at +4, s0 (the actor) at +0; the slot loop 0x09ada1f4.
constexpr kit::frame_layout ACTOR_NEAR_LISTED_ACTOR_TEST_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(actor_near_listed_actor_test, inner(0x09ada1f4));
KIT_BODY(actor_near_listed_actor_test) {
  KIT_BEGIN(actor_near_listed_actor_test);
  KIT_FRAME_OPEN(ACTOR_NEAR_LISTED_ACTOR_TEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_float(reg(R_SP) + 16, guest_regs.f[12]);
  reg(R_S3) = 0;
  KIT_LABEL(0x09ada1f4);
  for (; reg(R_S3) < TASK_ACTOR_SLOTS_COUNT; reg(R_S3) = reg(R_S3) + 1) {
    reg(R_V1) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S3));
    if (reg(R_V1) == 0 || (psp_load_u32(reg(R_V1) + GAME_ACTOR_FLAGS) & GAME_ACTOR_ACTIVE) == 0) continue;
    if (reg(R_S2) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u8(reg(R_V1) + GAME_ACTOR_KIND_BYTE);
      reg(R_A2) = reg(R_S1) & 0xFF;
      KIT_CALL_NOADDR(1, actor_kinds_same_group);
      if (reg(R_V0) == 0) continue;
      reg(R_V1) = psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S3));
    } else if (psp_load_u8(reg(R_V1) + GAME_ACTOR_KIND_BYTE) != (reg(R_S1) & 0xFFFF)) {
      continue;
    }
    {
      const u32 other = reg(R_V1);
      if (psp_load_u16(other + GAME_ACTOR_AREA) != psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) continue;
      if (psp_load_u8(other + GAME_ACTOR_GROUND) == 2) continue;
      Vec3 a = vec::load3(other + GAME_ACTOR_POSITION), b = vec::load3(reg(R_S0) + GAME_ACTOR_POSITION);
      a.y = 0.0f;
      b.y = 0.0f;
      if (vec::distance(a, b) <= psp_load_float(reg(R_SP) + 16)) {
        reg(R_V0) = 1;
        goto out;
      }
    }
  }
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ada340 actor_place_at_spawn: a0 = actor. Runs the spawn set-up again; on stage 9, with
// bit 0x04 of +1592, moves the actor to one of two fixed points of area 90. The guest gives no
// frame layout; 16 bytes: ra at +12, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_PLACE_AT_SPAWN_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_place_at_spawn) {
  KIT_BEGIN(actor_place_at_spawn);
  KIT_FRAME_OPEN(ACTOR_PLACE_AT_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::actor_place_from_spawn_record);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, actor_spawn_setup_forward);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_PLACED));
  {
    const u32 actor = reg(R_S0);
    psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 0);
    if ((psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & GAME_ACTOR_FIXED_PLACEMENT) == 0) goto out;
    const u32 stage_index = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
    u32 stage = psp_load_u16(MAP_VARIANT_TABLE + 2 * stage_index);
    if (stage == 0xFFFF) stage = stage_index;
    if (stage != GAME_ACTOR_FIXED_PLACEMENT_STAGE) goto out;
    const u32 map = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
    const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * map) != 0xFFFF ? 1 : 0;
    u32 area = GAME_ACTOR_FIXED_PLACEMENT_AREA;
    if (variant != psp_load_u16(AREA_SIDE_TABLE + 2 * GAME_ACTOR_FIXED_PLACEMENT_AREA)) {
      const u32 alias = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * GAME_ACTOR_FIXED_PLACEMENT_AREA);
      if (alias != AREA_NONE) area = alias;
    }
    psp_store_u16(actor + GAME_ACTOR_AREA, area);
    const bool first = psp_load_u16(actor + GAME_ACTOR_SIZE_VARIANT) == 0;
    psp_store_u32(actor + GAME_ACTOR_YAW, first ? 0x8A76 : 0x4861);
    psp_store_float(actor + GAME_ACTOR_POSITION, first ? 5776.0f : 6774.0f);
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, 1169.0f);
    psp_store_float(actor + GAME_ACTOR_POSITION_Z, first ? 7178.0f : 14645.0f);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ada4b0 actor_state_block_clear: a0 = actor. The object's state block, then +970. The guest
// gives no frame layout; 16 bytes: ra at +12, s0 (the actor) at +0.
constexpr kit::frame_layout ACTOR_STATE_BLOCK_CLEAR_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(actor_state_block_clear) {
  KIT_BEGIN(actor_state_block_clear);
  KIT_FRAME_OPEN(ACTOR_STATE_BLOCK_CLEAR_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::object_state_block_clear);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_LAST_HIT_TYPE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ada188 actor_returns_zero_a
KIT_BODY(actor_returns_zero_a) {
  KIT_ENTER(actor_returns_zero_a);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09ada190 actor_returns_one_a
KIT_BODY(actor_returns_one_a) {
  KIT_ENTER(actor_returns_one_a);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09ada198 actor_returns_one_b
KIT_BODY(actor_returns_one_b) {
  KIT_ENTER(actor_returns_one_b);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09ada1a0 actor_returns_one_c
KIT_BODY(actor_returns_one_c) {
  KIT_ENTER(actor_returns_one_c);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09ada1a8 actor_returns_one_d
KIT_BODY(actor_returns_one_d) {
  KIT_ENTER(actor_returns_one_d);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09ada1b0 actor_returns_zero_b
KIT_BODY(actor_returns_zero_b) {
  KIT_ENTER(actor_returns_zero_b);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09ada4d8 actor_area_listed_for_kind: a0 = actor. v0 = 1 when the kind has no area list for
// the stage, or when a listed area folds to the actor's and the actor counts (+658 non-zero
// without bit 0x8000, or outside the current area). A leaf: the list walk keeps the element
// pointer in t0 and the folded area in t1, the result in v0; the loop 0x09ada588 and the exit
// 0x09ada6a8.
KIT_ENTRIES(actor_area_listed_for_kind, inner(0x09ada588), inner(0x09ada6a8));
KIT_BODY(actor_area_listed_for_kind) {
  KIT_BEGIN(actor_area_listed_for_kind);
  reg(R_V0) = 1;
  {
    const u32 actor = reg(R_A0);
    const u32 table = psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) +
                                   ACTOR_KIND_PARAMS_STAGE_AREAS);
    if (table == 0) goto finish;
    reg(R_T0) = psp_load_u32(table + 4 * psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER));
    if (reg(R_T0) == 0) goto finish;
    reg(R_V0) = 0;
    if (psp_load_u16(reg(R_T0)) == AREA_LIST_END) goto finish;
    reg(R_T1) = fold(psp_load_u16(actor + GAME_ACTOR_AREA));
  }
  KIT_LABEL(0x09ada588);
  for (; psp_load_u16(reg(R_T0)) != AREA_LIST_END; reg(R_T0) = reg(R_T0) + 2) {
    if (fold(psp_load_u16(reg(R_T0))) != reg(R_T1)) continue;
    const u32 actor = reg(R_A0);
    const u32 hold = psp_load_u16(actor + GAME_ACTOR_CONTACT_CODE);
    if ((hold != 0 && (hold & 0x8000) == 0) ||
        psp_load_u16(actor + GAME_ACTOR_AREA) != psp_load_u16(game_state() + GAME_STATE_AREA_ID)) {
      reg(R_V0) = 1;
    }
  }
  KIT_LABEL(0x09ada6a8);
finish:
  KIT_RETURN();
  KIT_END();
}

// 0x09ada6b0 actor_kind_pair_status_test: a0 = actor, a1 = other object. v0 = 1 when the other
// is of kind 12, the actor of kind 21 or 46 and in status 0.
KIT_BODY(actor_kind_pair_status_test) {
  KIT_ENTER(actor_kind_pair_status_test);
  const u32 kind = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
  reg(R_V0) = psp_load_u8(reg(R_A1) + GAME_ACTOR_KIND_BYTE) == 12 && (kind == 21 || kind == 46) &&
                      psp_load_u8(reg(R_A0) + GAME_ACTOR_STATUS) == 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09ada700 actor_action_flags_reset: a0 = actor. Bit 0x8000 of +1592 set, +1397 and +630
// cleared, the kind speed entry (bit 0x20, +1388) stopped.
KIT_BODY(actor_action_flags_reset) {
  KIT_ENTER(actor_action_flags_reset);
  const u32 actor = reg(R_A0);
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) | GAME_ACTOR_FLAGS_RESET);
  psp_store_u8(actor + GAME_ACTOR_SLOPE_HOLD, 0);
  psp_store_u8(actor + GAME_ACTOR_ENTRY_REFUSED, 0);
  psp_store_u32(actor + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(actor + GAME_ACTOR_MOTION_FLAGS) & ~GAME_ACTOR_SPEED_ENTRY);
  psp_store_u16(actor + GAME_ACTOR_SPEED_COUNT, 0);
  KIT_RETURN();
}

// 0x09ada730 actor_spawn_kind56_at_joint34: a0 = actor in the current area. Creates a kind-56
// actor at (0, -600, 600) in the frame of joint 34, with the actor's yaw. The guest gives no
// frame layout; 80 bytes: ra at +76, s1 (the new actor) at +68, s0 (the actor) at +64, the
// creation record at +0.
constexpr kit::frame_layout ACTOR_SPAWN_KIND56_AT_JOINT34_FRAME{80, {{R_RA, 76}, {R_S1, 68}, {R_S0, 64}}};
KIT_BODY(actor_spawn_kind56_at_joint34) {
  KIT_BEGIN(actor_spawn_kind56_at_joint34);
  if (psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA) != psp_load_u16(game_state() + GAME_STATE_AREA_ID)) KIT_RETURN();
  KIT_FRAME_OPEN(ACTOR_SPAWN_KIND56_AT_JOINT34_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 record = reg(R_SP);
    for (u32 i = 0; i < CREATE_RECORD_SIZE; i += 4) psp_store_u32(record + i, 0);
    psp_store_u16(record + PLACEMENT_RECORD_KIND, 56);
    psp_store_u16(record + PLACEMENT_RECORD_HALF_2, 1);
    psp_store_u8(record + PLACEMENT_RECORD_RANK_ROW, psp_load_u8(reg(R_S0) + GAME_ACTOR_RANK_ROW));
    psp_store_u8(record + PLACEMENT_RECORD_BYTE_6, 1);
    psp_store_u16(record + PLACEMENT_RECORD_SERIAL, 0xFFFF);
    psp_store_u16(record + PLACEMENT_RECORD_SIZE_PERCENT, 100);
    psp_store_u16(record + PLACEMENT_RECORD_HP, 0xFFFF);
  }
  reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(1, task_create_actor_from_record);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 34;
    KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
    {
      const u32 m = reg(R_V0);
      f32 out[3];
      for (u32 i = 0; i < 3; ++i) {
        out[i] = 0.0f * psp_load_float(m + 4 * i) + -600.0f * psp_load_float(m + MATRIX4_ROW_1 + 4 * i) +
                 600.0f * psp_load_float(m + MATRIX4_ROW_2 + 4 * i) + psp_load_float(m + MATRIX4_ROW_3 + 4 * i);
      }
      vec::store3(reg(R_S1) + GAME_ACTOR_POSITION, {out[0], out[1], out[2]});
      psp_store_u32(reg(R_S1) + GAME_ACTOR_PITCH, 0);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_ROLL, 0);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09adafd0 actor_spawn_class01_default: a0 = actor, a2 passed on. The class-0x01 spawner with
// its byte argument 0.
KIT_BODY(actor_spawn_class01_default) {
  KIT_BEGIN(actor_spawn_class01_default);
  reg(R_A1) = 0;
  KIT_TAIL(game_sub::spawn_class01_on_entity);
  KIT_END();
}

// 0x09adafd8 object_material_group_set_byte3: a0 = object, a1 = material group (s16). Byte +560
// of the object into byte +3 of every material entry the group lists. The guest gives no frame
// layout; 32 bytes: ra at +28, s3 (the index) at +12, s2 (the list) at +8, s1 (the count) at +4,
// s0 (the object) at +0; the loops and exit 0x09adb050, 0x09adb120, 0x09adb124, 0x09adb12c,
// 0x09adb154 and 0x09adb158.
constexpr kit::frame_layout OBJECT_MATERIAL_GROUP_SET_BYTE3_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(object_material_group_set_byte3, inner(0x09adb050), inner(0x09adb120), inner(0x09adb124),
            inner(0x09adb12c), inner(0x09adb154), inner(0x09adb158));
KIT_BODY(object_material_group_set_byte3) {
  KIT_BEGIN(object_material_group_set_byte3);
  KIT_FRAME_OPEN(OBJECT_MATERIAL_GROUP_SET_BYTE3_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = kit::sext16(reg(R_A1));  // the group until the list is known
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S1) = reg(R_V0) & 0xFF;
  KIT_LABEL(0x09adb050);  // the group's list
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);
  reg(R_S2) = reg(R_V0);
  KIT_LABEL(0x09adb120);  // the count test
  if (reg(R_S1) == 0) goto done;
  KIT_LABEL(0x09adb124);  // the walk's start
  reg(R_S3) = 0;
  KIT_LABEL(0x09adb12c);  // the entry loop's body
entry_loop:
  {
    const u32 j = psp_load_u8(reg(R_S2) + reg(R_S3));
    psp_store_u8(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES) + MODEL_MATERIAL_SIZE * j + MODEL_MATERIAL_ALPHA,
                 psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
  }
  reg(R_S3) = reg(R_S3) + 1;
  KIT_LABEL(0x09adb154);  // the loop test
  if (reg(R_S3) < reg(R_S1)) goto entry_loop;
  KIT_LABEL(0x09adb158);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
