// The player character's profile: the block of thresholds and amounts written from its profile
// class at set-up, its level, and the two readers other routines take from it. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/object_fields/player_net_common.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

using kit::reg;

namespace {

constexpr u32 PROFILE_FRAME = 16;
constexpr u32 PROFILE_RA = 4;
constexpr u32 PROFILE_S0 = 0;

constexpr u32 PROFILE_COLUMNS = 5;  // classes 0 to 3, then one column for classes 4 and 5
constexpr u32 PROFILE_LAST_CLASS = 5;

// The byte fields of the block (+4594, +4595 and the word +4596 apart), one column per class.
struct ProfileRow {
  u32 offset;
  u8 values[PROFILE_COLUMNS];
};
constexpr ProfileRow PROFILE_BYTES[] = {
    {4592, {50, 35, 15, 5, 1}},     {4593, {50, 35, 15, 5, 1}},     {4600, {10, 50, 70, 80, 100}},
    {4601, {40, 20, 5, 0, 0}},      {4602, {30, 50, 90, 95, 100}},  {4603, {25, 60, 80, 90, 100}},
    {4604, {0, 0, 100, 100, 100}},  {4605, {25, 60, 85, 95, 100}},  {4606, {3, 10, 20, 25, 30}},
    {4607, {3, 10, 40, 50, 60}},    {4608, {4, 8, 14, 18, 22}},     {4609, {4, 8, 20, 24, 28}},
    {4610, {2, 4, 8, 12, 16}},      {4611, {2, 4, 16, 24, 32}},     {4612, {2, 4, 8, 10, 12}},
    {4613, {2, 4, 8, 10, 12}},      {4614, {25, 60, 85, 95, 100}},  {4615, {5, 8, 10, 12, 15}},
    {4616, {4, 5, 7, 8, 9}},        {4617, {2, 5, 10, 15, 20}},     {4618, {15, 30, 60, 70, 80}},
};
constexpr u32 PROFILE_WORDS[PROFILE_COLUMNS] = {500, 375, 250, 125, 0};

// The level from +1056, with the gauge level written beside it.
constexpr u32 LEVEL_1_FROM = 151;
constexpr u32 LEVEL_2_FROM = 301;
constexpr u32 GAUGE_LEVEL_BASE = 2;

constexpr u32 PAIR_FULL = 100;
constexpr u32 LEVEL_ROW_FIRST = 5;   // the row base of +4584 = 1
constexpr u32 LEVEL_ROW_SECOND = 8;  // of any other value
constexpr u32 LEVEL_ROW_BIAS = 5;
constexpr u32 CHANCE_FLAG = 0x1000000;  // in COMPANION_CHARACTER_ABILITY_FLAGS

}  // namespace

// 0x09a87f28 player_profile_apply
constexpr kit::frame_layout PLAYER_PROFILE_APPLY_FRAME{PROFILE_FRAME, {{R_RA, PROFILE_RA}, {R_S0, PROFILE_S0}}};
KIT_ENTRIES(player_profile_apply);
KIT_BODY(player_profile_apply) {
  KIT_BEGIN(player_profile_apply);
  KIT_FRAME_OPEN(PLAYER_PROFILE_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 pc = reg(R_S0);
    const u32 profile = psp_load_u32(pc + COMPANION_CHARACTER_LEVEL);
    if (profile <= PROFILE_LAST_CLASS) {
      const u32 column = profile < PROFILE_COLUMNS ? profile : PROFILE_COLUMNS - 1;
      for (const ProfileRow& row : PROFILE_BYTES) psp_store_u8(pc + row.offset, row.values[column]);
      psp_store_u32(pc + COMPANION_CHARACTER_FOLLOW_DISTANCE, PROFILE_WORDS[column]);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_A));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_B));
  {
    const u32 pc = reg(R_S0);
    const u32 power = psp_load_u16(pc + PLAYER_CHARACTER_POWER);
    const u32 level = power < LEVEL_1_FROM ? 0 : power < LEVEL_2_FROM ? 1 : 2;
    psp_store_u8(pc + COMPANION_CHARACTER_EXTRA_PART_OFFSET, level);
    psp_store_u8(pc + PLAYER_CHARACTER_GAUGE_LEVEL, GAUGE_LEVEL_BASE + level);
    const bool first = psp_load_u8(pc + COMPANION_CHARACTER_RECORD_KIND) == 1;
    psp_store_u8(pc + PLAYER_CHARACTER_PROFILE_PAIR, first ? PAIR_FULL : 0);
    psp_store_u8(pc + PLAYER_CHARACTER_SECOND_PERCENT, first ? 0 : PAIR_FULL);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a882d0 player_flagged_byte4617_get
KIT_BODY(player_flagged_byte4617_get) {
  KIT_ENTER(player_flagged_byte4617_get);
  const u32 pc = reg(R_A0);
  reg(R_V0) = (psp_load_u32(pc + COMPANION_CHARACTER_ABILITY_FLAGS) & CHANCE_FLAG) != 0 ? kit::sext8(psp_load_u8(pc + COMPANION_CHARACTER_PROFILE_CHANCE)) : 0;
  KIT_RETURN();
}

// 0x09a88308 player_profile_level_get: the row of eight sound ids the level picks, 0..5.
KIT_BODY(player_profile_level_get) {
  KIT_ENTER(player_profile_level_get);
  const u32 pc = reg(R_A0);
  const u32 base = psp_load_u8(pc + COMPANION_CHARACTER_RECORD_KIND) == 1 ? LEVEL_ROW_FIRST : LEVEL_ROW_SECOND;
  // wraps: a level byte below -3 gives a negative row, as the guest's does
  reg(R_V0) = kit::sext16(kit::sub(kit::add(base, kit::sext8(psp_load_u8(pc + COMPANION_CHARACTER_EXTRA_PART_OFFSET))), LEVEL_ROW_BIAS));
  KIT_RETURN();
}

}  // namespace game::game_task
