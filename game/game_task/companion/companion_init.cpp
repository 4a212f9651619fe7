// The companion's initialisation: bound to its leader, its statistics from the active companion
// record, placed beside the leader; then the second stage clears its counters and trail, resets
// its effects and starts its first motion and action. One guest routine in two stages sharing a
// 160-byte frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }
f32 fl(u32 address) { return psp_load_float(address); }
// Sign-extends the halfword, so 0xFFFF reads as -1 here, while half() returns the same bits as
// 65535.
s32 shalf(u32 address) { return kit::as_signed(kit::sext16(half(address))); }

// Length shared by the two status byte arrays and the status timer array, which the last loop
// clears together.
constexpr u32 EFFECT_COUNT = 21;
constexpr u32 INIT_FRAME = 160;
// Offset along each of the leader's two horizontal axes, so the companion ends up 80 * sqrt(2),
// about 113 units, away.
constexpr f32 BESIDE = 80.0f;

// Maps a signed point total to a level from 0 to 5. Each bound belongs to the higher level: 999
// gives 0, 1000 gives 1, 7000 and above give 5. A negative total gives 0.
u32 level_of(s32 points) {
  if (points < 1000) return 0;
  if (points < 2500) return 1;
  if (points < 4500) return 2;
  if (points < 6000) return 3;
  if (points < 7000) return 4;
  return 5;
}

}  // namespace

// 0x09a74148 companion_init: a0 = companion. The first stage (leader, record statistics, level
// parameters, placement beside the leader), then at 0x09a746d8 the second (companion_init_tail:
// s0 = the companion, a0 = 0, a1 = the value 1) in the same 160-byte frame (s0 at +8, ra at
// +12). The second stage's loops start at 0x09a747cc (the trail), 0x09a7492c (its area ids) and
// 0x09a749ac (the effect entries), with a0 = the index and v1 = the row base. Without an active
// companion record or a leader the routine stops after the base fields instead of reading them
// at address 0.
constexpr kit::frame_layout COMPANION_INIT_FRAME{INIT_FRAME, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(companion_init, inner(0x09a746d8), inner(0x09a747cc), inner(0x09a7492c), inner(0x09a749ac));
KIT_BODY(companion_init) {
  KIT_BEGIN(companion_init);
  KIT_FRAME_OPEN(COMPANION_INIT_FRAME);
  // s0 carries the companion through the whole routine; the argument registers are loaded again
  // before each call because they do not survive one.
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_model_state_init);
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + GAME_ACTOR_WORLD_LIST, 2);
    psp_store_u8(c + PLAYER_CHARACTER_KIND, COMPANION_CHARACTER_KIND);
    psp_store_u8(c + PLAYER_CHARACTER_BYTE_1678, 255);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_GROUP, 0);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_NUMBER, 0);
    // Copied from the fields zeroed just above, so the previous and the current action both start
    // as group 0, number 0.
    psp_store_u8(c + PLAYER_CHARACTER_PREVIOUS_SET, byte(c + PLAYER_CHARACTER_ACTION_GROUP));
    psp_store_u8(c + PLAYER_CHARACTER_PREVIOUS_NUMBER, byte(c + PLAYER_CHARACTER_ACTION_NUMBER));
    psp_store_u8(c + PLAYER_CHARACTER_FALL_STATE, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACTION_FLAGS, word(c + PLAYER_CHARACTER_ACTION_FLAGS) | 0x1);
  }
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  // Stored before the check below, so a failed lookup leaves 0 in the leader field.
  psp_store_u32(reg(R_S0) + COMPANION_CHARACTER_LEADER, reg(R_V0));
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::roster_first_flagged);
  // Either gap skips the second stage as well: counters, trail, effects and the first action are
  // then left untouched.
  if (reg(R_V0) == 0 || word(reg(R_S0) + COMPANION_CHARACTER_LEADER) == 0) goto leave;
  {
    // The record is taken out of v0 here because the next call reuses that register.
    const u32 c = reg(R_S0), rec = reg(R_V0);
    psp_store_u8(c + COMPANION_CHARACTER_RECORD_STAT_A, byte(rec + ROSTER_RECORD_VISITOR_LEVEL));
    psp_store_u32(c + COMPANION_CHARACTER_RECORD_STAT_B, half(rec + ROSTER_RECORD_GROWTH));
    psp_store_float(c + COMPANION_CHARACTER_RATING_A_BASE, static_cast<f32>(byte(rec + ROSTER_RECORD_BONUS_A)) + fl(rec + ROSTER_RECORD_LEVEL_VALUE_A));
    psp_store_float(c + COMPANION_CHARACTER_RATING_B_BASE, static_cast<f32>(byte(rec + ROSTER_RECORD_BONUS_B)) + fl(rec + ROSTER_RECORD_LEVEL_VALUE_B));
    psp_store_float(c + COMPANION_CHARACTER_MOTION_SPEED_FACTOR, 1.0f);
    psp_store_u8(c + COMPANION_CHARACTER_IMMUNITY_CHANCE, byte(rec + ROSTER_RECORD_LEVEL_BYTES + 1));
    // The value is read as signed, so 0x8000 and above count as negative and give level 0.
    psp_store_u32(c + COMPANION_CHARACTER_LEVEL, level_of(shalf(rec + ROSTER_RECORD_GROWTH_VALUE)));
    psp_store_u8(c + COMPANION_CHARACTER_RECORD_KIND, byte(rec + ROSTER_RECORD_VALUE_44));
    // A row is 8 bytes: three signed indices into separate halfword tables, then a chance used
    // directly. Row 3, for example, starts at +24 and has its chance at +30.
    const u32 entry = BEHAVIOUR_TABLE + 8 * byte(rec + ROSTER_RECORD_VALUES_74 + 1);
    const u32 e0 = kit::sext16(half(entry)), e1 = kit::sext16(half(entry + 2)), e2 = kit::sext16(half(entry + 4));
    // Index -1 bypasses the table and stores 0xFF, which the idle decision takes as a case of its
    // own, without a chance draw. The next two indices have no such case and must be valid for
    // their tables.
    psp_store_u8(c + COMPANION_CHARACTER_BEHAVIOUR_PARAMS, e0 == 0xFFFFFFFF ? 0xFF : half(kit::add(BEHAVIOUR_VALUES_0, kit::mul(2, e0))) & 0xFF);
    psp_store_u8(c + COMPANION_CHARACTER_HIT_POINT_PERCENT, half(kit::add(BEHAVIOUR_VALUES_1, kit::mul(2, e1))) & 0xFF);
    psp_store_u8(c + COMPANION_CHARACTER_MARKED_FIRST_CHANCE, half(kit::add(BEHAVIOUR_VALUES_2, kit::mul(2, e2))) & 0xFF);
    psp_store_u8(c + COMPANION_CHARACTER_ENGAGE_CHANCE, half(entry + 6) & 0xFF);
    psp_store_u8(c + COMPANION_CHARACTER_LOOK_VARIANT, byte(word(GAME_STATE_PTR) + GAME_STATE_LOOK_VARIANT));
    psp_store_u32(c + COMPANION_CHARACTER_ABILITY_FLAGS, 0);
    psp_store_u32(c + COMPANION_CHARACTER_ABILITY_FLAGS_HI, 0);
    psp_store_u32(c + COMPANION_CHARACTER_ABILITY_FLAGS, word(rec + ROSTER_RECORD_OWNED_ITEMS));
    psp_store_u32(c + COMPANION_CHARACTER_ABILITY_FLAGS_HI, word(rec + ROSTER_RECORD_OWNED_ITEMS + 4));
    // The record's item bits serve directly as ability flags. The tests in this routine look at
    // the low word; the high word is just stored.
    const u32 abilities = word(c + COMPANION_CHARACTER_ABILITY_FLAGS);
    // The sum is cut to a byte, so the largest chance that takes the bonus without wrapping is
    // 235.
    if ((abilities & COMPANION_CHARACTER_ABILITY_IMMUNITY_PLUS_20) != 0) psp_store_u8(c + COMPANION_CHARACTER_IMMUNITY_CHANCE, kit::add(byte(c + COMPANION_CHARACTER_IMMUNITY_CHANCE), 20) & 0xFF);
    if ((abilities & COMPANION_CHARACTER_ABILITY_SPEED_X125) != 0) psp_store_float(c + COMPANION_CHARACTER_MOTION_SPEED_FACTOR, 1.0f * 1.25f);
    // The two health abilities can both apply, in this order, with the fraction dropped after each
    // step: 105 becomes 126, then 94.5 is stored as 94. The other order would give 78, then 93.
    psp_store_u16(c + PLAYER_CHARACTER_HEALTH_MAX, byte(rec + ROSTER_RECORD_LEVEL_BYTES));
    if ((abilities & COMPANION_CHARACTER_ABILITY_HEALTH_X120) != 0) {
      psp_store_u16(c + PLAYER_CHARACTER_HEALTH_MAX,
                    kit::trunc_w(static_cast<f32>(shalf(c + PLAYER_CHARACTER_HEALTH_MAX)) * 1.2f) & 0xFFFF);
    }
    if ((abilities & COMPANION_CHARACTER_ABILITY_HEALTH_X075) != 0) {
      psp_store_u16(c + PLAYER_CHARACTER_HEALTH_MAX,
                    kit::trunc_w(static_cast<f32>(shalf(c + PLAYER_CHARACTER_HEALTH_MAX)) * 0.75f) & 0xFFFF);
    }
    // Must follow the ability adjustments: the companion starts at full health, and its base
    // maximum already includes them.
    psp_store_u16(c + PLAYER_CHARACTER_HEALTH, half(c + PLAYER_CHARACTER_HEALTH_MAX));
    psp_store_u16(c + PLAYER_CHARACTER_BASE_HEALTH_MAX, half(c + PLAYER_CHARACTER_HEALTH_MAX));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, player_profile_apply);
  reg(R_A0) = reg(R_S0);
  // Placement records are 16 bytes each, indexed by the current area number.
  reg(R_A1) = START_PLACEMENTS + 16 * half(word(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
  KIT_CALL_NOADDR(5, eboot::object_place_from_record);
  {
    const u32 c = reg(R_S0), leader = word(c + COMPANION_CHARACTER_LEADER);
    psp_store_u16(c + PLAYER_CHARACTER_AREA, half(leader + PLAYER_CHARACTER_AREA));
    // The yaw is read back after the placement call, so the target equals the companion's own
    // facing and not the leader's.
    psp_store_u16(c + PLAYER_CHARACTER_YAW_TARGET, word(c + PLAYER_CHARACTER_YAW) & 0xFFFF);
    const f32 theta = static_cast<f32>(word(leader + PLAYER_CHARACTER_YAW) & 0xFFFF) * vec::ANGLE_UNIT;
    const f32 s = vec::vsin(theta), co = vec::vcos(theta);
    // Turns the offset (80, 80) by the leader's yaw. With sine 0 and cosine 1 it is dx 80, dz 80;
    // with sine 1 and cosine 0 it is dx 80, dz -80. These coordinates replace the ones from the
    // placement record.
    const f32 dx = BESIDE * co + BESIDE * s, dz = BESIDE * co - BESIDE * s;
    psp_store_float(c + PLAYER_CHARACTER_POSITION_QUAD, fl(leader + PLAYER_CHARACTER_POSITION_QUAD) + dx);
    psp_store_float(c + PLAYER_CHARACTER_Y, fl(leader + PLAYER_CHARACTER_Y));
    psp_store_float(c + PLAYER_CHARACTER_Z, fl(leader + PLAYER_CHARACTER_Z) + dz);
    psp_store_float(c + GAME_ACTOR_MOTION_SPEED, 30.0f);
    psp_store_float(c + GAME_ACTOR_CURSOR_EVENT20, 30.0f);
  }
  // Sets up what the second stage expects on entry, so falling through and entering at its label
  // behave alike.
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  reg(R_V0) = reg(R_S0);

  // The second stage: the byte value in a1.
  KIT_LABEL(0x09a746d8);
  // a1 is the value 1 for this and the enable bytes below; no call may come between, or the
  // register could change.
  for (u32 i = 0; i < 32; ++i) psp_store_u8(reg(R_S0) + GAME_ACTOR_PART_DRAWN + i, reg(R_A1));
  {
    const u32 c = reg(R_S0);
    // Clears nine consecutive halfwords, beginning with the leader watch counter.
    for (u32 i = 0; i < 18; i += 2) psp_store_u16(c + COMPANION_CHARACTER_LEADER_WATCH_COUNTER + i, 0);
    psp_store_u8(c + COMPANION_CHARACTER_ITEM_USE_BLOCK, 0);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(c + COMPANION_CHARACTER_HEALTH_ZERO + i, 0);
    // While this is positive the idle decision stops before its later checks, so a new companion
    // does not reach them at once.
    psp_store_u16(c + COMPANION_CHARACTER_IDLE_BLOCK_TIMER, 30);
    psp_store_u16(c + PLAYER_CHARACTER_ROLL_COUNTDOWN, 0);
    psp_store_u32(c + PLAYER_CHARACTER_QUEST_FLAGS, word(c + PLAYER_CHARACTER_QUEST_FLAGS) & ~0x200u);
    // Together with the line above this clears bits 0x200 and 0x400 and keeps the rest of the
    // word.
    psp_store_u32(c + PLAYER_CHARACTER_QUEST_FLAGS, word(c + PLAYER_CHARACTER_QUEST_FLAGS) & ~0x600u);
    psp_store_u8(c + COMPANION_CHARACTER_GROUND_SNAP_ENABLED, reg(R_A1));
    psp_store_u8(c + COMPANION_CHARACTER_REQUEST_33, 0);
    psp_store_u8(c + COMPANION_CHARACTER_MOTION_FRAME_SPAWNS_ENABLED, reg(R_A1));
    psp_store_u8(c + COMPANION_CHARACTER_COLLISION_ENABLED, reg(R_A1));
    psp_store_u8(c + COMPANION_CHARACTER_CHANCE_29_PENDING, 0);
    psp_store_u8(c + COMPANION_CHARACTER_CHANCE_29_MARK, 0);
    const u32 leader = word(c + COMPANION_CHARACTER_LEADER);
    psp_store_u8(c + COMPANION_CHARACTER_LEADER_LAST_ACTION, byte(leader + PLAYER_CHARACTER_ACTION_NUMBER));
    // Copies all four words of the position as raw bits. The trail loop below reads this copy, so
    // it has to be filled first.
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + COMPANION_CHARACTER_LEADER_LAST_POSITION + i, word(leader + PLAYER_CHARACTER_POSITION_QUAD + i));
    psp_store_u16(c + COMPANION_CHARACTER_LEADER_LAST_AREA_ID, half(leader + PLAYER_CHARACTER_AREA));
  }
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  do {
    // The loop can be entered here directly, so its index and row base live in a0 and v1 rather
    // than in C++ locals. The row base starts at the companion itself and the field offset is
    // added on each access.
    KIT_LABEL(0x09a747cc);
    // Every trail point starts at the leader's present position, so no slot holds stale
    // coordinates even though the count below is 0.
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_V1) + COMPANION_CHARACTER_TRAIL_POINTS + i, word(reg(R_S0) + COMPANION_CHARACTER_LEADER_LAST_POSITION + i));
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), 16);
  } while (kit::slt(reg(R_A0), COMPANION_CHARACTER_TRAIL_CAPACITY));
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  do {
    KIT_LABEL(0x09a7492c);
    psp_store_u16(reg(R_V1) + COMPANION_CHARACTER_TRAIL_AREA_IDS, 0);
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), 2);
  } while (kit::slt(reg(R_A0), COMPANION_CHARACTER_TRAIL_CAPACITY));
  psp_store_u32(reg(R_S0) + COMPANION_CHARACTER_TRAIL_COUNT, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, pc_status_timers_clear);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 7;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  // The float argument travels in f12, apart from the integer arguments.
  guest_regs.f[12] = 0.7f;
  KIT_CALL_NOADDR(7, game_sub::spawn_class06_at_joint);
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  do {
    KIT_LABEL(0x09a749ac);
    psp_store_u8(reg(R_V1) + PLAYER_CHARACTER_STATUS_BYTES_A, 0);
    // The timers are halfwords, so their address is built from the index; v1 steps by one byte and
    // fits just the two byte arrays. Entry 20, the last, has its timer at +40.
    psp_store_u16(kit::add(reg(R_S0), kit::mul(2, reg(R_A0))) + PLAYER_CHARACTER_STATUS_TIMERS, 0);
    psp_store_u8(reg(R_V1) + PLAYER_CHARACTER_STATUS_BYTES_B, 0);
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (kit::slt(reg(R_A0), EFFECT_COUNT));
  // Without the ability the field is not written here.
  if ((word(reg(R_S0) + COMPANION_CHARACTER_ABILITY_FLAGS) & COMPANION_CHARACTER_ABILITY_CHANCE_FOLLOW_ROLL) != 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FOLLOW_B, 300);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1001;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, companion_motion_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = COMPANION_ACTION_FOLLOW;
  KIT_CALL_NOADDR(9, companion_set_action);
  // Written after the action is set, so the mark is 0 whatever that call left in it.
  psp_store_u8(reg(R_S0) + COMPANION_CHARACTER_TRAIL_MARK, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10, game_sub::spawn_class01_on_entity);
  reg(R_A0) = reg(R_S0);
  // Indirect call: the companion's first word points to a table, and the function address at byte
  // 64 of it is called with the companion in a0. That first word must be valid by now.
  KIT_CALL_TO_NOADDR(11, word(word(reg(R_S0)) + 64));
// Both the early exit and the normal end pass through here, so the saved s0 and ra are restored on
// either path.
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
