// Skill activation from equipment: the points a character's six equipment records give a skill
// group, one activated skill entry, and the rebuild of the six active skills, sorted by rank.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 SKILL_GROUP_SIZE = 7;
constexpr u32 SKILL_GROUP_END = 255;

// The summed records, in order; the record at +1292 comes in through the pair routine.
constexpr u32 SUMMED_RECORDS[] = {1280, 1304, 1316, 1268, 1256};
constexpr u32 SUMMED_RECORD_COUNT = 5;

// The frame of the rebuild: the entry count byte and the three sort arrays.
constexpr u32 FRAME_COUNT = 0;   // u8
constexpr u32 FRAME_KEYS = 4;    // s16[6]
constexpr u32 FRAME_GROUPS = 16; // u8[6]
constexpr u32 FRAME_SKILLS = 24; // u8[6]

u32 frame_key(u32 i) { return kit::sext16(psp_load_u16(reg(R_SP) + FRAME_KEYS + 2 * i)); }
u32 frame_group(u32 i) { return psp_load_u8(reg(R_SP) + FRAME_GROUPS + i); }

// The tier's skill byte offset within a group record for the total p, 0 for none.
u32 tier_of(u32 p) {
  const s32 v = kit::as_signed(p);
  if (v <= -20) return 1;
  if (v <= -15) return 2;
  if (v <= -10) return 3;
  if (v >= 20) return 6;
  if (v >= 15) return 5;
  if (v >= 10) return 4;
  return 0;
}

void exchange(u32 i, u32 j) {
  const u32 sp = reg(R_SP);
  const u32 key = psp_load_u16(sp + FRAME_KEYS + 2 * i), group = frame_group(i);
  const u32 skill = psp_load_u8(sp + FRAME_SKILLS + i);
  psp_store_u16(sp + FRAME_KEYS + 2 * i, psp_load_u16(sp + FRAME_KEYS + 2 * j));
  psp_store_u8(sp + FRAME_GROUPS + i, frame_group(j));
  psp_store_u8(sp + FRAME_SKILLS + i, psp_load_u8(sp + FRAME_SKILLS + j));
  psp_store_u16(sp + FRAME_KEYS + 2 * j, key);
  psp_store_u8(sp + FRAME_GROUPS + j, group);
  psp_store_u8(sp + FRAME_SKILLS + j, skill);
}

}  // namespace

// 0x088d8df4 player_skill_points_total
// Across the calls: s0 the character, s1 the group, s2 the running total, s3 the record index.
constexpr kit::frame_layout PLAYER_SKILL_POINTS_TOTAL_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(player_skill_points_total);
KIT_BODY(player_skill_points_total) {
  KIT_BEGIN(player_skill_points_total);
  KIT_FRAME_OPEN(PLAYER_SKILL_POINTS_TOTAL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  for (reg(R_S3) = 0; reg(R_S3) < SUMMED_RECORD_COUNT; reg(R_S3) += 1) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0) + SUMMED_RECORDS[reg(R_S3)];
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(1, equip_kind_dispatch_d);
    reg(R_S2) = kit::sext8(reg(R_S2) + reg(R_V0));   // every partial sum wraps at 8 bits
  }
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, equip_pair_dispatch);
  reg(R_V0) = kit::sext8(reg(R_S2) + reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d8da4 player_skill_slot_add
KIT_BODY(player_skill_slot_add) {
  KIT_ENTER(player_skill_slot_add);
  const u32 r = reg(R_A0), n = psp_load_u8(reg(R_A2));
  if (n < PLAYER_CHARACTER_SKILL_COUNT) {
    psp_store_u8(r + PLAYER_CHARACTER_SKILL_IDS + n, reg(R_A1) & 0xFF);
    if ((reg(R_A1) & 0xFF) != 0) psp_store_u8(r + PLAYER_CHARACTER_SKILL_GROUPS + n, reg(R_A3) & 0xFF);
    psp_store_u8(r + PLAYER_CHARACTER_SKILL_RANKS + n, reg(R_T0) & 0xFF);
    psp_store_u8(reg(R_A2), n + 1);
  }
  KIT_RETURN();
}

// 0x088d897c player_skill_slots_reset
// s0 the character, s1 the group record, s2 and s3 the sort indices i and j; the count byte and
// the sort arrays are in the frame. 0x088d8a80 is one group, 0x088d8b84 builds the rank keys,
// 0x088d8c08 and 0x088d8c30 are the outer and inner sort loops, 0x088d8ca4 ends an outer pass.
constexpr kit::frame_layout PLAYER_SKILL_SLOTS_RESET_FRAME{
    64, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_RA, 48}}};
KIT_ENTRIES(player_skill_slots_reset, inner(0x088d8a80), inner(0x088d8b84), inner(0x088d8c08),
            inner(0x088d8c30), inner(0x088d8ca4));
KIT_BODY(player_skill_slots_reset) {
  KIT_BEGIN(player_skill_slots_reset);
  KIT_FRAME_OPEN(PLAYER_SKILL_SLOTS_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < PLAYER_CHARACTER_SKILL_COUNT; ++i) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_GROUPS + i, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_RANKS + i, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_IDS + i, 0);
  }
  psp_store_u8(reg(R_SP) + FRAME_COUNT, 0);
  reg(R_S1) = SKILL_GROUP_TABLE;
  for (;;) {
    KIT_LABEL(0x088d8a80);  // one group record
    if (psp_load_u8(reg(R_S1)) == SKILL_GROUP_END) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S1));
    KIT_CALL_NOADDR(1, player_skill_points_total);
    {
      const u32 tier = tier_of(reg(R_V0));
      if (tier != 0) {
        reg(R_T0) = reg(R_V0);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u8(reg(R_S1) + tier);
        reg(R_A2) = reg(R_SP) + FRAME_COUNT;
        reg(R_A3) = psp_load_u8(reg(R_S1));
        KIT_CALL_NOADDR(2, player_skill_slot_add);
      }
    }
    reg(R_S1) += SKILL_GROUP_SIZE;
  }
  KIT_LABEL(0x088d8b84);  // the rank keys
  for (u32 i = 0; i < PLAYER_CHARACTER_SKILL_COUNT; ++i) {
    const u32 s = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_IDS + i);
    const u32 p = kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_RANKS + i));
    const bool empty = s == 0 || p == 0;
    const u32 key = empty ? 0 : (kit::as_signed(p) > 0 ? 200 + p : 100 - p);
    psp_store_u16(reg(R_SP) + FRAME_KEYS + 2 * i, key & 0xFFFF);
    psp_store_u8(reg(R_SP) + FRAME_GROUPS + i, empty ? 0 : psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_GROUPS + i));
    psp_store_u8(reg(R_SP) + FRAME_SKILLS + i, empty ? 0 : s);
  }
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x088d8c08);  // one outer pass
    if (reg(R_S2) >= PLAYER_CHARACTER_SKILL_COUNT - 1) break;
    reg(R_S3) = reg(R_S2) + 1;
    for (;;) {
      KIT_LABEL(0x088d8c30);  // one exchange test
      if (reg(R_S3) >= PLAYER_CHARACTER_SKILL_COUNT) break;
      {
        const u32 ki = frame_key(reg(R_S2)), kj = frame_key(reg(R_S3));
        if (kit::slt(ki, kj) || (ki == kj && frame_group(reg(R_S2)) < frame_group(reg(R_S3))))
          exchange(reg(R_S2), reg(R_S3));
      }
      reg(R_S3) += 1;
    }
    KIT_LABEL(0x088d8ca4);  // the end of an outer pass
    reg(R_S2) += 1;
  }
  for (u32 i = 0; i < PLAYER_CHARACTER_SKILL_COUNT; ++i) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_RANKS + i, psp_load_u16(reg(R_SP) + FRAME_KEYS + 2 * i) & 0xFF);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_GROUPS + i, frame_group(i));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SKILL_IDS + i, psp_load_u8(reg(R_SP) + FRAME_SKILLS + i));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
