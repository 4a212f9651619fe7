// The partner (visitor) records' advance after a game task: the front partners' growth steps,
// the count of front partners at the top points level, the level-ups and the ability slots'
// countdowns. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/learnt_ability_mask.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 FRONT = 3;
constexpr u32 TOP_LEVEL = 5;
constexpr u32 FULL_BONUS_SETTING = 4;
constexpr u32 GROWTH_ENTRY = 6;
constexpr u32 LEVEL_ENTRY = 6;
constexpr u32 BONUS_CAP = 200;
constexpr u32 EXPERIENCE_CAP = 10000;
constexpr u32 ABILITY_POINTS_CAP = 9999;
constexpr u32 POINTS_CAP = 7000;
constexpr u32 COUNT_CAP = 250;
constexpr u32 LEVEL_UP_MARK = 0x80;
constexpr u32 SLOTS = 3;
constexpr u32 EMPTY_SLOT = 0xFF;


u32 record(u32 i) { return roster_visitor(i); }
bool empty(u32 r) { return psp_load_u8(r + ROSTER_RECORD_STATE) == 0; }
// The points level of signed points P, as the main executable grades them.
u32 points_level(u32 p) {
  const s32 v = kit::as_signed(kit::sext16(p & 0xFFFF));
  return v < 1000 ? 0 : v < 2500 ? 1 : v < 4500 ? 2 : v < 6000 ? 3 : v < 7000 ? 4 : 5;
}
// The signed byte at AT scaled by the multiplier held as bits in s4, truncated.
u32 scaled(u32 at) {
  const f32 m = __builtin_bit_cast(f32, reg(R_S4));
  return kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext8(psp_load_u8(at)))) * m);
}
// Adds the signed CHANGE to bonus byte FIELD (0..200), then cuts bonus byte OTHER so that both add
// up to 200 at most.
void bonus_change(u32 r, u32 field, u32 other, u32 change) {
  if (change == 0) return;
  const u32 sum = kit::add(psp_load_u8(r + field), change);
  u32 stored = kit::slt(sum, 0) ? 0 : sum & 0xFF;
  if (stored > BONUS_CAP) stored = BONUS_CAP;
  psp_store_u8(r + field, stored);
  if (kit::add(stored, psp_load_u8(r + other)) > BONUS_CAP) psp_store_u8(r + other, kit::sub(BONUS_CAP, stored));
}

}  // namespace

// 0x09c264a8 partner_front_max_count: v0 = the front records (0..2) at points level 5. s0 the
// record's index, s1 the count; the loop's head is 0x09c264c0. 16-byte frame: s0 +0, s1 +4,
// ra +12.
constexpr kit::frame_layout PARTNER_FRONT_MAX_COUNT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(partner_front_max_count, inner(0x09c264c0));
KIT_BODY(partner_front_max_count) {
  KIT_BEGIN(partner_front_max_count);
  KIT_FRAME_OPEN(PARTNER_FRONT_MAX_COUNT_FRAME);
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c264c0);
    reg(R_A0) = roster_game_state();
    reg(R_A1) = psp_load_u16(record(reg(R_S0)) + ROSTER_RECORD_GROWTH_VALUE);
    KIT_CALL_NOADDR(1, eboot::unit_code_class);
    if (reg(R_V0) == TOP_LEVEL) reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (reg(R_S0) == FRONT) break;
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c25ee8 partner_growth_apply: a0 passed on to the ranking. Each non-empty front record takes
// one growth step of its setting's table, drawn by weight, scaled by 1.0, 2.0, 2.5 or 3.0 by the
// front partners at the top points level; a partner whose points level rises is marked and
// offered to the ranking list. s0 a0, s1 the record's index, s2 the record, s3 the growth entry,
// s4 the multiplier's bits; 32-byte frame: s0..s4 +0..+16, ra +28. The front loop's head is
// 0x09c25f6c, the entry walk 0x09c26014, the step 0x09c26034 and the next record 0x09c2635c.
constexpr kit::frame_layout PARTNER_GROWTH_APPLY_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(partner_growth_apply, inner(0x09c25f6c), inner(0x09c26014), inner(0x09c26034), inner(0x09c2635c));
KIT_BODY(partner_growth_apply) {
  KIT_BEGIN(partner_growth_apply);
  KIT_FRAME_OPEN(PARTNER_GROWTH_APPLY_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, partner_front_max_count);
  {
    const f32 m = reg(R_V0) == 0 ? 1.0f : reg(R_V0) == 1 ? 2.0f : reg(R_V0) == 2 ? 2.5f : 3.0f;
    reg(R_S4) = __builtin_bit_cast(u32, m);
  }
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c25f6c);
    reg(R_S2) = record(reg(R_S1));
    if (!empty(reg(R_S2))) {
      {
        const u32 setting = psp_load_u8(kit::add(roster_game_state() + GAME_STATE_RECORD_MARKS, reg(R_S1)));
        reg(R_S3) = setting == FULL_BONUS_SETTING &&
                            kit::add(psp_load_u8(reg(R_S2) + ROSTER_RECORD_BONUS_A), psp_load_u8(reg(R_S2) + ROSTER_RECORD_BONUS_B)) >= BONUS_CAP
                        ? FULL_BONUS_TABLE
                        : psp_load_u32(kit::add(GROWTH_TABLES, kit::sll(setting, 2)));
      }
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(2, eboot::random16);
      reg(R_V1) = (reg(R_V0) & 0xFFFF) % 100;
      for (;;) {
        KIT_LABEL(0x09c26014);
        if (!(psp_load_u8(reg(R_S3)) < reg(R_V1))) break;
        reg(R_V1) = kit::sub(reg(R_V1), psp_load_u8(reg(R_S3)));
        reg(R_S3) = kit::add(reg(R_S3), GROWTH_ENTRY);
      }
      KIT_LABEL(0x09c26034);
      bonus_change(reg(R_S2), ROSTER_RECORD_BONUS_A, ROSTER_RECORD_BONUS_B, kit::sext8(psp_load_u8(reg(R_S3) + 1)));
      bonus_change(reg(R_S2), ROSTER_RECORD_BONUS_B, ROSTER_RECORD_BONUS_A, kit::sext8(psp_load_u8(reg(R_S3) + 2)));
      {
        const u32 experience = kit::add(psp_load_u16(reg(R_S2) + ROSTER_RECORD_GROWTH), scaled(reg(R_S3) + 3)) & 0xFFFF;
        psp_store_u16(reg(R_S2) + ROSTER_RECORD_GROWTH, experience > EXPERIENCE_CAP ? EXPERIENCE_CAP : experience);
        const u32 ability = kit::add(psp_load_u32(reg(R_S2) + ROSTER_RECORD_VISITOR_POINTS), scaled(reg(R_S3) + 5) & 0xFFFF);
        psp_store_u32(reg(R_S2) + ROSTER_RECORD_VISITOR_POINTS, ability >= 10000 ? ABILITY_POINTS_CAP : ability);
      }
      {
        const u32 points = kit::sext16(psp_load_u16(reg(R_S2) + ROSTER_RECORD_GROWTH_VALUE));
        reg(R_V1) = points_level(points);
        if (kit::slt(points, POINTS_CAP)) {
          const u32 raised = kit::sext16(kit::add(points, scaled(reg(R_S3) + 4)) & 0xFFFF);
          if (!kit::slt(raised, POINTS_CAP)) {
            psp_store_u16(reg(R_S2) + ROSTER_RECORD_GROWTH_VALUE, POINTS_CAP);
            const u32 count = roster_game_state() + GAME_STATE_TOP_POINTS_COUNT;
            if (psp_load_u8(count) < COUNT_CAP) psp_store_u8(count, kit::add(psp_load_u8(count), 1));
          } else {
            psp_store_u16(reg(R_S2) + ROSTER_RECORD_GROWTH_VALUE, raised & 0xFFFF);
          }
        }
      }
      if (points_level(psp_load_u16(reg(R_S2) + ROSTER_RECORD_GROWTH_VALUE)) > reg(R_V1)) {
        psp_store_u8(reg(R_S2) + ROSTER_RECORD_STATE, psp_load_u8(reg(R_S2) + ROSTER_RECORD_STATE) | LEVEL_UP_MARK);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(3, partner_ranking_enter);
      }
    }
    KIT_LABEL(0x09c2635c);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == FRONT) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c26390 partner_level_up: every non-empty record whose experience reached its level's
// threshold rises, as often as the table allows, taking the new level's base values; its bit
// goes into the level-up bits. a0 the record's index, a1 the record; the record loop's head is
// 0x09c263ac, the level loop's 0x09c263d4, the next record 0x09c26494.
KIT_ENTRIES(partner_level_up, inner(0x09c263ac), inner(0x09c263d4), inner(0x09c26494));
KIT_BODY(partner_level_up) {
  KIT_BEGIN(partner_level_up);
  reg(R_A0) = 0;
  for (;;) {
    KIT_LABEL(0x09c263ac);
    reg(R_A1) = record(reg(R_A0));
    if (!empty(reg(R_A1))) {
      for (;;) {
        KIT_LABEL(0x09c263d4);
        {
          const u32 entry = kit::add(PARTNER_GROWTH_LEVEL_TABLE, kit::mul(psp_load_u8(reg(R_A1) + ROSTER_RECORD_VISITOR_LEVEL), LEVEL_ENTRY));
          const u32 threshold = psp_load_u16(entry);
          if (threshold == 0 || psp_load_u16(reg(R_A1) + ROSTER_RECORD_GROWTH) < threshold) break;
          psp_store_u8(reg(R_A1) + ROSTER_RECORD_VISITOR_LEVEL, kit::add(psp_load_u8(reg(R_A1) + ROSTER_RECORD_VISITOR_LEVEL), 1));
          const u32 next = kit::add(entry, LEVEL_ENTRY);
          psp_store_float(reg(R_A1) + ROSTER_RECORD_LEVEL_VALUE_A, static_cast<f32>(kit::as_signed(kit::add(psp_load_u8(next + 2), 10))));
          psp_store_float(reg(R_A1) + ROSTER_RECORD_LEVEL_VALUE_B, static_cast<f32>(kit::as_signed(kit::add(psp_load_u8(next + 3), 10))));
          psp_store_u8(reg(R_A1) + ROSTER_RECORD_LEVEL_BYTES, kit::add(psp_load_u8(next + 4), 100) & 0xFF);
          psp_store_u8(reg(R_A1) + ROSTER_RECORD_LEVEL_BYTES + 1, kit::add(psp_load_u8(next + 5), 11) & 0xFF);
          const u32 bits = roster_game_state() + GAME_STATE_RECORD_BITS;
          psp_store_u16(bits, psp_load_u16(bits) | kit::sll(1, reg(R_A0)));
        }
      }
    }
    KIT_LABEL(0x09c26494);
    reg(R_A0) = kit::add(reg(R_A0), 1);
    if (reg(R_A0) == ROSTER_VISITORS) break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09c26530 partner_ability_countdown: every held ability slot of every non-empty record counts
// down; at 0 its ability turns on (in the record's mask and its newly learnt mask) and the slot
// empties. s0 the record's index, s1 the record, s2 the slot; 16-byte frame: s0..s2 +0..+8,
// ra +12. The record loop's head is 0x09c26560, the slot loop's 0x09c26598, the next record
// 0x09c2663c.
constexpr kit::frame_layout PARTNER_ABILITY_COUNTDOWN_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(partner_ability_countdown, inner(0x09c26560), inner(0x09c26598), inner(0x09c2663c));
KIT_BODY(partner_ability_countdown) {
  KIT_BEGIN(partner_ability_countdown);
  KIT_FRAME_OPEN(PARTNER_ABILITY_COUNTDOWN_FRAME);
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x09c26560);
    reg(R_S1) = record(reg(R_S0));
    if (!empty(reg(R_S1))) {
      reg(R_S2) = 0;
      for (;;) {
        KIT_LABEL(0x09c26598);
        {
          const u32 slot = kit::add(reg(R_S1) + ROSTER_RECORD_ORDER_ITEMS, reg(R_S2));
          const u32 countdown = kit::add(reg(R_S1) + ROSTER_RECORD_ORDER_COUNTDOWNS, reg(R_S2));
          if (psp_load_u8(slot) != EMPTY_SLOT) {
            psp_store_u8(countdown, kit::sub(psp_load_u8(countdown), 1) & 0xFF);
            if (psp_load_u8(countdown) == 0) {
              reg(R_A0) = 1;
              reg(R_A1) = 0;
              reg(R_A2) = kit::sext8(psp_load_u8(slot));
              KIT_CALL_NOADDR(1, eboot::u64_shift_left);
              {
                const u32 r = reg(R_S1);
                const u32 learnt = kit::add(roster_game_state() + GAME_STATE_RECORD_PAIRS, kit::sll(reg(R_S0), 3));
                psp_store_u32(r + ROSTER_RECORD_OWNED_ITEMS, psp_load_u32(r + ROSTER_RECORD_OWNED_ITEMS) | reg(R_V0));
                psp_store_u32(r + ROSTER_RECORD_OWNED_ITEMS + 4, psp_load_u32(r + ROSTER_RECORD_OWNED_ITEMS + 4) | reg(R_V1));
                psp_store_u8(kit::add(r + ROSTER_RECORD_ORDER_ITEMS, reg(R_S2)), EMPTY_SLOT);
                psp_store_u32(learnt + LEARNT_ABILITY_MASK_LOW, psp_load_u32(learnt + LEARNT_ABILITY_MASK_LOW) | reg(R_V0));
                psp_store_u32(learnt + LEARNT_ABILITY_MASK_HIGH, psp_load_u32(learnt + LEARNT_ABILITY_MASK_HIGH) | reg(R_V1));
              }
            }
          }
        }
        reg(R_S2) = kit::add(reg(R_S2), 1);
        if (reg(R_S2) == SLOTS) break;
      }
    }
    KIT_LABEL(0x09c2663c);
    reg(R_S0) = kit::add(reg(R_S0), 1);
    if (reg(R_S0) == ROSTER_VISITORS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
