// The companion's initialisation: bound to its leader, its statistics from the active companion
// record, placed beside the leader; then the second stage clears its counters and trail, resets
// its effects and starts its first motion and action. One guest routine in two stages sharing a
// 160-byte frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/records/game_state.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }
u32 word(u32 address) { return psp_load_u32(address); }
u32 half(u32 address) { return psp_load_u16(address); }
u32 byte(u32 address) { return psp_load_u8(address); }
f32 fl(u32 address) { return psp_load_float(address); }
s32 shalf(u32 address) { return kit::as_signed(kit::sext16(half(address))); }

constexpr u32 AREA_HOLDER_AREA_INDEX = 648;        // u16 index of the area placement record

// Companion record fields.
constexpr u32 REC_STAT_A = 22, REC_STAT_C = 24, REC_STAT_D = 28, REC_STAT_B = 38, REC_HIT_POINTS = 40;
constexpr u32 REC_STAT_E = 41, REC_LEVEL_POINTS = 42, REC_KIND = 44, REC_ABILITIES = 52, REC_ABILITIES_HI = 56;
constexpr u32 REC_BEHAVIOUR = 75, REC_STAT_C_BYTE = 76, REC_STAT_D_BYTE = 77;

// Companion fields set here.
constexpr u32 C_WORD_448 = 448;
constexpr u32 C_FLOAT_1200 = 1200, C_FLOAT_1232 = 1232, C_BYTE_1678 = 1678;
constexpr u32 C_STAT_A = 4544, C_STAT_B = 4548, C_STAT_C = 4552, C_STAT_D = 4556, C_STAT_E = 4564;
constexpr u32 C_LEVEL = 4568, C_ABILITIES_HI = 4580, C_BEHAVIOUR = 4585;
constexpr u32 C_PART_GROUP_FLAGS = 767;
constexpr u32 C_COUNTERS = 5046;                    // s16 x 9: the watch counter and the cooldowns
constexpr u32 C_REQUEST_33 = 5064, C_ITEM_USE_BLOCK = 5068, C_LEADER_ACTION = 5069;
constexpr u32 C_LEADER_POSITION = 5072, C_LEADER_AREA = 5088;
constexpr u32 C_TRAIL = 5104, C_TRAIL_AREAS = 5520, C_TRAIL_COUNT = 5572, TRAIL_POINTS = 26;
constexpr u32 C_CHANCE_29_PENDING = 5576, C_CHANCE_29_MARK = 5577, C_BYTES_5579 = 5579;
constexpr u32 C_TRAIL_MARK = 5587, C_IDLE_BLOCK = 5588;
constexpr u32 EFFECT_COUNT = 21;

constexpr u32 COMPANION_KIND = 12;
constexpr u32 ABILITY_STAT_E = 0x40, ABILITY_FAST = 0x200, ABILITY_TOUGH = 0x200000, ABILITY_FRAIL = 0x40000000;
constexpr u32 ABILITY_TIMED = 0x08000000;
constexpr u32 INIT_FRAME = 160;
constexpr f32 BESIDE = 80.0f;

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
KIT_ENTRIES(companion_init, inner(0x09a746d8), inner(0x09a747cc), inner(0x09a7492c), inner(0x09a749ac));
KIT_BODY(companion_init) {
  KIT_BEGIN(companion_init);
  kit::frame_open(INIT_FRAME);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::actor_model_state_init);
  {
    const u32 c = reg(R_S0);
    psp_store_u32(c + C_WORD_448, 2);
    psp_store_u8(c + PLAYER_CHARACTER_KIND, COMPANION_KIND);
    psp_store_u8(c + C_BYTE_1678, 255);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_GROUP, 0);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_NUMBER, 0);
    psp_store_u8(c + PLAYER_CHARACTER_PREVIOUS_SET, byte(c + PLAYER_CHARACTER_ACTION_GROUP));
    psp_store_u8(c + PLAYER_CHARACTER_PREVIOUS_SET + 1, byte(c + PLAYER_CHARACTER_ACTION_NUMBER));
    psp_store_u8(c + PLAYER_CHARACTER_FALL_STATE, 0);
    psp_store_u32(c + PLAYER_CHARACTER_ACTION_FLAGS, word(c + PLAYER_CHARACTER_ACTION_FLAGS) | 0x1);
  }
  reg(R_A0) = word(PLAYER_MANAGER_PTR);
  reg(R_A1) = byte(word(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  psp_store_u32(reg(R_S0) + PARTNER_LINKED, reg(R_V0));
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::roster_first_flagged);
  if (reg(R_V0) == 0 || word(reg(R_S0) + PARTNER_LINKED) == 0) goto leave;
  {
    const u32 c = reg(R_S0), rec = reg(R_V0);
    psp_store_u8(c + C_STAT_A, byte(rec + REC_STAT_A));
    psp_store_u32(c + C_STAT_B, half(rec + REC_STAT_B));
    psp_store_float(c + C_STAT_C, static_cast<f32>(byte(rec + REC_STAT_C_BYTE)) + fl(rec + REC_STAT_C));
    psp_store_float(c + C_STAT_D, static_cast<f32>(byte(rec + REC_STAT_D_BYTE)) + fl(rec + REC_STAT_D));
    psp_store_float(c + PARTNER_SPEED_FACTOR, 1.0f);
    psp_store_u8(c + C_STAT_E, byte(rec + REC_STAT_E));
    psp_store_u32(c + C_LEVEL, level_of(shalf(rec + REC_LEVEL_POINTS)));
    psp_store_u8(c + COMPANION_TASK_VARIANT, byte(rec + REC_KIND));
    const u32 entry = BEHAVIOUR_TABLE + 8 * byte(rec + REC_BEHAVIOUR);
    const u32 e0 = kit::sext16(half(entry)), e1 = kit::sext16(half(entry + 2)), e2 = kit::sext16(half(entry + 4));
    psp_store_u8(c + C_BEHAVIOUR, e0 == 0xFFFFFFFF ? 0xFF : half(kit::add(BEHAVIOUR_VALUES_0, kit::mul(2, e0))) & 0xFF);
    psp_store_u8(c + C_BEHAVIOUR + 1, half(kit::add(BEHAVIOUR_VALUES_1, kit::mul(2, e1))) & 0xFF);
    psp_store_u8(c + C_BEHAVIOUR + 2, half(kit::add(BEHAVIOUR_VALUES_2, kit::mul(2, e2))) & 0xFF);
    psp_store_u8(c + C_BEHAVIOUR + 3, half(entry + 6) & 0xFF);
    psp_store_u8(c + PLAYER_CHARACTER_SOUND_VARIANT, byte(word(GAME_STATE_PTR) + GAME_STATE_LOOK_VARIANT));
    psp_store_u32(c + PARTNER_ABILITIES, 0);
    psp_store_u32(c + C_ABILITIES_HI, 0);
    psp_store_u32(c + PARTNER_ABILITIES, word(rec + REC_ABILITIES));
    psp_store_u32(c + C_ABILITIES_HI, word(rec + REC_ABILITIES_HI));
    const u32 abilities = word(c + PARTNER_ABILITIES);
    if ((abilities & ABILITY_STAT_E) != 0) psp_store_u8(c + C_STAT_E, kit::add(byte(c + C_STAT_E), 20) & 0xFF);
    if ((abilities & ABILITY_FAST) != 0) psp_store_float(c + PARTNER_SPEED_FACTOR, 1.0f * 1.25f);
    psp_store_u16(c + PLAYER_CHARACTER_HEALTH_MAX, byte(rec + REC_HIT_POINTS));
    if ((abilities & ABILITY_TOUGH) != 0) {
      psp_store_u16(c + PLAYER_CHARACTER_HEALTH_MAX,
                    kit::trunc_w(static_cast<f32>(shalf(c + PLAYER_CHARACTER_HEALTH_MAX)) * 1.2f) & 0xFFFF);
    }
    if ((abilities & ABILITY_FRAIL) != 0) {
      psp_store_u16(c + PLAYER_CHARACTER_HEALTH_MAX,
                    kit::trunc_w(static_cast<f32>(shalf(c + PLAYER_CHARACTER_HEALTH_MAX)) * 0.75f) & 0xFFFF);
    }
    psp_store_u16(c + PLAYER_CHARACTER_HEALTH, half(c + PLAYER_CHARACTER_HEALTH_MAX));
    psp_store_u16(c + PLAYER_CHARACTER_BASE_HEALTH_MAX, half(c + PLAYER_CHARACTER_HEALTH_MAX));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, player_profile_apply);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = START_PLACEMENTS + 16 * half(word(AREA_MANAGER_PTR) + AREA_HOLDER_AREA_INDEX);
  KIT_CALL_NOADDR(5, eboot::object_place_from_record);
  {
    const u32 c = reg(R_S0), leader = word(c + PARTNER_LINKED);
    psp_store_u16(c + PLAYER_CHARACTER_AREA, half(leader + PLAYER_CHARACTER_AREA));
    psp_store_u16(c + PLAYER_CHARACTER_YAW_TARGET, word(c + PLAYER_CHARACTER_YAW) & 0xFFFF);
    const f32 theta = static_cast<f32>(word(leader + PLAYER_CHARACTER_YAW) & 0xFFFF) * vec::ANGLE_UNIT;
    const f32 s = vec::vsin(theta), co = vec::vcos(theta);
    const f32 dx = BESIDE * co + BESIDE * s, dz = BESIDE * co - BESIDE * s;
    psp_store_float(c + PLAYER_CHARACTER_POSITION_QUAD, fl(leader + PLAYER_CHARACTER_POSITION_QUAD) + dx);
    psp_store_float(c + PLAYER_CHARACTER_Y, fl(leader + PLAYER_CHARACTER_Y));
    psp_store_float(c + PLAYER_CHARACTER_Z, fl(leader + PLAYER_CHARACTER_Z) + dz);
    psp_store_float(c + C_FLOAT_1200, 30.0f);
    psp_store_float(c + C_FLOAT_1232, 30.0f);
  }
  reg(R_A0) = 0;
  reg(R_A1) = 1;
  reg(R_V0) = reg(R_S0);

  // The second stage: the byte value in a1.
  KIT_LABEL(0x09a746d8);
  for (u32 i = 0; i < 32; ++i) psp_store_u8(reg(R_S0) + C_PART_GROUP_FLAGS + i, reg(R_A1));
  {
    const u32 c = reg(R_S0);
    for (u32 i = 0; i < 18; i += 2) psp_store_u16(c + C_COUNTERS + i, 0);
    psp_store_u8(c + C_ITEM_USE_BLOCK, 0);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(c + C_BYTES_5579 + i, 0);
    psp_store_u16(c + C_IDLE_BLOCK, 30);
    psp_store_u16(c + PLAYER_CHARACTER_ROLL_COUNTDOWN, 0);
    psp_store_u32(c + PLAYER_CHARACTER_QUEST_FLAGS, word(c + PLAYER_CHARACTER_QUEST_FLAGS) & ~0x200u);
    psp_store_u32(c + PLAYER_CHARACTER_QUEST_FLAGS, word(c + PLAYER_CHARACTER_QUEST_FLAGS) & ~0x600u);
    psp_store_u8(c + PARTNER_KEEP_ON_FLOOR, reg(R_A1));
    psp_store_u8(c + C_REQUEST_33, 0);
    psp_store_u8(c + COMPANION_RISEN, reg(R_A1));
    psp_store_u8(c + PARTNER_COLLISION_ON, reg(R_A1));
    psp_store_u8(c + C_CHANCE_29_PENDING, 0);
    psp_store_u8(c + C_CHANCE_29_MARK, 0);
    const u32 leader = word(c + PARTNER_LINKED);
    psp_store_u8(c + C_LEADER_ACTION, byte(leader + PLAYER_CHARACTER_ACTION_NUMBER));
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(c + C_LEADER_POSITION + i, word(leader + PLAYER_CHARACTER_POSITION_QUAD + i));
    psp_store_u16(c + C_LEADER_AREA, half(leader + PLAYER_CHARACTER_AREA));
  }
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  do {
    KIT_LABEL(0x09a747cc);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_V1) + C_TRAIL + i, word(reg(R_S0) + C_LEADER_POSITION + i));
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), 16);
  } while (kit::slt(reg(R_A0), TRAIL_POINTS));
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  do {
    KIT_LABEL(0x09a7492c);
    psp_store_u16(reg(R_V1) + C_TRAIL_AREAS, 0);
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), 2);
  } while (kit::slt(reg(R_A0), TRAIL_POINTS));
  psp_store_u32(reg(R_S0) + C_TRAIL_COUNT, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AILMENT_TICK_TIMER, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STUN_TIMER, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, pc_status_timers_clear);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 7;
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  guest_regs.f[12] = 0.7f;
  KIT_CALL_NOADDR(7, game_sub::spawn_class06_at_joint);
  reg(R_A0) = 0;
  reg(R_V1) = reg(R_S0);
  do {
    KIT_LABEL(0x09a749ac);
    psp_store_u8(reg(R_V1) + PLAYER_CHARACTER_STATUS_BYTES_A, 0);
    psp_store_u16(kit::add(reg(R_S0), kit::mul(2, reg(R_A0))) + PLAYER_CHARACTER_STATUS_TIMERS, 0);
    psp_store_u8(reg(R_V1) + PLAYER_CHARACTER_STATUS_BYTES_B, 0);
    reg(R_A0) = kit::add(reg(R_A0), 1);
    reg(R_V1) = kit::add(reg(R_V1), 1);
  } while (kit::slt(reg(R_A0), EFFECT_COUNT));
  if ((word(reg(R_S0) + PARTNER_ABILITIES) & ABILITY_TIMED) != 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_FOLLOW_B, 300);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1001;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, companion_motion_start);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = COMPANION_ACTION_FOLLOW;
  KIT_CALL_NOADDR(9, companion_set_action);
  psp_store_u8(reg(R_S0) + C_TRAIL_MARK, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10, game_sub::spawn_class01_on_entity);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(11, word(word(reg(R_S0)) + 64));
leave:
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(INIT_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
