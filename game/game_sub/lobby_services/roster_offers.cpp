// The roster's offers of new members: the unique ids, the progress-tiered draws of each
// offer's fields and rewards, the generation of the five regular offers and the special one,
// and the pending roll tallies. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/unit_template.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/reward_pattern.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The tiered lists of the offer draws in this overlay's data: a table of list addresses and a
// table of their byte counts.
// The first points of each level: the s16 before the level threshold table, indexed by level.
constexpr u32 UNIQUE_IDS = 192;
constexpr u32 CATEGORY_FLAG = 37;
constexpr u32 TOP_CONDITION = 105;
// The unlock bits that allow a special offer, and the two that choose its type list.
constexpr u32 SPECIAL_UNLOCKS = 7;
constexpr u32 SPECIAL_TYPE_A = 2;
constexpr u32 SPECIAL_TYPE_B = 4;
constexpr u32 OFFERS_BYTES = 5 * ROSTER_RECORD_SIZE;
// The roll entries (4 bytes: code, weight set) and the roll weights (per set nine 4-byte rows,
// one per roll level) in this overlay's data.
constexpr u32 ROLL_SET_BYTES = 36;
constexpr u32 ROLL_OUTCOMES = 4;
constexpr u32 ROLLS_PENDING = 1;
constexpr u32 ROLLS_MADE = 2;

u32 unlock_bits() { return psp_load_u32(roster_game_state() + GAME_STATE_SAVE_FLAG_LAST); }
u32 special_offer() { return roster_game_state() + GAME_STATE_SPECIAL_OFFER; }
u32 regular_offer(u32 i) { return kit::add(roster_game_state() + GAME_STATE_OFFERS, kit::mul(i, ROSTER_RECORD_SIZE)); }

// Whether the record at R is in use and holds ID.
bool holds_id(u32 r, u32 id) {
  return psp_load_u8(r + ROSTER_RECORD_STATE) != 0 && psp_load_u8(r + ROSTER_RECORD_NAME_NUMBER) == id;
}

}  // namespace

// 0x09c1ea80 roster_id_in_use: a1 the id (low byte); v0 = 1 when a member or visitor in use
// holds it. The scans at 0x09c1ea94 (members) and 0x09c1ead4 (visitors) keep the record in v1
// and the index in a2; 0x09c1eb14 returns v0.
KIT_ENTRIES(roster_id_in_use, inner(0x09c1ea94), inner(0x09c1ead4), inner(0x09c1eb14));
KIT_BODY(roster_id_in_use) {
  KIT_BEGIN(roster_id_in_use);
  reg(R_A1) = reg(R_A1) & 0xFF;
  reg(R_V1) = roster_member(0);
  reg(R_A2) = 0;
  for (;;) {
    KIT_LABEL(0x09c1ea94);
    if (holds_id(reg(R_V1), reg(R_A1))) goto found;
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);
    if (!kit::slt(reg(R_A2), ROSTER_MEMBERS)) break;
  }
  reg(R_V1) = roster_visitor(0);
  reg(R_A2) = 0;
  for (;;) {
    KIT_LABEL(0x09c1ead4);
    if (holds_id(reg(R_V1), reg(R_A1))) goto found;
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);
    if (!kit::slt(reg(R_A2), ROSTER_VISITORS)) break;
  }
  reg(R_V0) = 0;
  goto out;
found:
  reg(R_V0) = 1;
out:
  KIT_LABEL(0x09c1eb14);
  KIT_RETURN();
  KIT_END();
}

// 0x09c1eb20 roster_id_on_offer: a1 the id (low byte); v0 = 1 when a regular offer in use or
// the special offer in use holds it. The scan at 0x09c1eb38 keeps the record in v1, i in a2.
KIT_ENTRIES(roster_id_on_offer, inner(0x09c1eb38));
KIT_BODY(roster_id_on_offer) {
  KIT_BEGIN(roster_id_on_offer);
  reg(R_A1) = reg(R_A1) & 0xFF;
  reg(R_V1) = regular_offer(0);
  reg(R_A2) = 0;
  for (;;) {
    KIT_LABEL(0x09c1eb38);
    if (holds_id(reg(R_V1), reg(R_A1))) {
      reg(R_V0) = 1;
      KIT_RETURN();
    }
    reg(R_A2) = kit::add(reg(R_A2), 1);
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);
    if (!kit::slt(reg(R_A2), ROSTER_MEMBERS)) break;
  }
  reg(R_V0) = holds_id(special_offer(), reg(R_A1)) ? 1 : 0;
  KIT_RETURN();
  KIT_END();
}

// The list draw of tier s0 from LISTS / COUNTS: the signed byte at list + draw mod count.
#define TIER_DRAW(N, LISTS, COUNTS)                                                        \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                                                 \
  reg(R_A1) = 1;                                                                           \
  KIT_CALL_NOADDR(N, eboot::random16);                                                     \
  kit::div(reg(R_V0) & 0xFFFF, kit::sext8(psp_load_u8(kit::add((COUNTS), reg(R_S0)))));    \
  reg(R_V0) = kit::sext8(psp_load_u8(kit::add(psp_load_u32(kit::add((LISTS), kit::sll(reg(R_S0), 2))), guest_regs.hi)))

// Tier TIER (into s0) when progress level LEVEL is reached.
#define TIER_AT_LEVEL(N, LEVEL, TIER)                     \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);      \
  reg(R_A1) = (LEVEL);                                    \
  KIT_CALL_NOADDR(N, record_op_dispatch15);               \
  if ((reg(R_V0) & 0xFF) == 1) {                          \
    reg(R_S0) = (TIER);                                   \
    goto draw;                                            \
  }

// Tier TIER when condition 105 holds.
#define TIER_AT_TOP_CONDITION(N, TIER)                    \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);      \
  reg(R_A1) = TOP_CONDITION;                              \
  KIT_CALL_NOADDR(N, id_condition_checks);                \
  if ((reg(R_V0) & 0xFF) == 1) {                          \
    reg(R_S0) = (TIER);                                   \
    goto draw;                                            \
  }

// Tier 0 while progress flag 37 is clear.
#define TIER_ZERO_WITHOUT_FLAG(N)                         \
  reg(R_A0) = roster_game_state();                        \
  reg(R_A1) = CATEGORY_FLAG;                              \
  KIT_CALL_NOADDR(N, eboot::progress_flag_test);          \
  if ((reg(R_V0) & 0xFF) == 0) {                          \
    reg(R_S0) = 0;                                        \
    goto draw;                                            \
  }

// The frame of a tiered draw: 16 bytes, s0 (the tier) +8, ra +12.
constexpr kit::frame_layout TIER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09c1ebb0 offer_draw_type: a1 the special flag; v0 = the offer's type from tier 6 (unlock
// bit 4), 5 (bit 2) or 4 for the special offer, else 3, 2, 1 by levels 6, 5, 2, else 0.
KIT_BODY(offer_draw_type) {
  KIT_BEGIN(offer_draw_type);
  KIT_FRAME_OPEN(TIER_FRAME);
  if (reg(R_A1) != 0) {
    reg(R_S0) = (unlock_bits() & SPECIAL_TYPE_B) != 0 ? 6 : (unlock_bits() & SPECIAL_TYPE_A) != 0 ? 5 : 4;
    goto draw;
  }
  TIER_AT_LEVEL(1, 6, 3)
  TIER_AT_LEVEL(2, 5, 2)
  TIER_AT_LEVEL(3, 2, 1)
  reg(R_S0) = 0;
draw:
  TIER_DRAW(4, TYPE_LISTS, TYPE_COUNTS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The category and preset draws share their tiers: 5 for the special offer; else 0 while flag
// 37 is clear, then 4 by level 8 or condition 105, 3 by level 6, 2 by level 5, else 1.
#define CATEGORY_TIERED_DRAW(F, LISTS, COUNTS)  \
  KIT_BODY(F) {                                 \
    KIT_BEGIN(F);                               \
    KIT_FRAME_OPEN(TIER_FRAME);                 \
    if (reg(R_A1) != 0) {                       \
      reg(R_S0) = 5;                            \
      goto draw;                                \
    }                                           \
    TIER_ZERO_WITHOUT_FLAG(1)                   \
    TIER_AT_LEVEL(2, 8, 4)                      \
    TIER_AT_TOP_CONDITION(3, 4)                 \
    TIER_AT_LEVEL(4, 6, 3)                      \
    TIER_AT_LEVEL(5, 5, 2)                      \
    reg(R_S0) = 1;                              \
  draw:                                         \
    TIER_DRAW(6, LISTS, COUNTS);                \
    KIT_FRAME_RETURN();                         \
    KIT_END();                                  \
  }

// 0x09c1edb8 offer_draw_category: a1 the special flag; v0 = the offer's category.
CATEGORY_TIERED_DRAW(offer_draw_category, CATEGORY_LISTS, CATEGORY_COUNTS)
// 0x09c1eee0 offer_draw_reward_preset: a1 the special flag; v0 = a reward preset number.
CATEGORY_TIERED_DRAW(offer_draw_reward_preset, PRESET_LISTS, PRESET_COUNTS)

#undef CATEGORY_TIERED_DRAW

// 0x09c1f008 offer_draw_reward_pattern: a1 the special flag; v0 = a reward pattern number from
// tier 6 for the special offer; else 0 while flag 37 is clear, then 5 by level 11, 4 by level 8
// or condition 105, 3 by level 6, 2 by level 5, else 1.
KIT_BODY(offer_draw_reward_pattern) {
  KIT_BEGIN(offer_draw_reward_pattern);
  KIT_FRAME_OPEN(TIER_FRAME);
  if (reg(R_A1) != 0) {
    reg(R_S0) = 6;
    goto draw;
  }
  TIER_ZERO_WITHOUT_FLAG(1)
  TIER_AT_LEVEL(2, 11, 5)
  TIER_AT_LEVEL(3, 8, 4)
  TIER_AT_TOP_CONDITION(4, 4)
  TIER_AT_LEVEL(5, 6, 3)
  TIER_AT_LEVEL(6, 5, 2)
  reg(R_S0) = 1;
draw:
  TIER_DRAW(7, PATTERN_LISTS, PATTERN_COUNTS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ecc0 offer_draw_level: v0 = the offer's first level: 2 or 3 by level 8 or condition
// 105, 1..3 by level 5, else 1 or 2; one draw after the tests. Frame as the tiered draws, s0
// holding the band (2: from 2 by two, 1: from 1 by three, 0: from 1 by two).
KIT_BODY(offer_draw_level) {
  KIT_BEGIN(offer_draw_level);
  KIT_FRAME_OPEN(TIER_FRAME);
  TIER_AT_LEVEL(1, 8, 2)
  TIER_AT_TOP_CONDITION(2, 2)
  TIER_AT_LEVEL(3, 5, 1)
  reg(R_S0) = 0;
draw:
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, eboot::random16);
  reg(R_V0) = reg(R_V0) & 0xFFFF;
  if (reg(R_S0) == 2) {
    reg(R_V0) = kit::add(2, reg(R_V0) & 1);
  } else if (reg(R_S0) == 1) {
    reg(R_V0) = kit::add(1, reg(R_V0) % 3);
  } else {
    reg(R_V0) = kit::add(1, reg(R_V0) & 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TIER_DRAW
#undef TIER_AT_LEVEL
#undef TIER_AT_TOP_CONDITION
#undef TIER_ZERO_WITHOUT_FLAG
#undef TIER_FRAME_OPEN
#undef TIER_FRAME_CLOSE

// 0x09c1f260 offer_reward_taken: a1 the record, a2 the reward id (low byte), a3 the slots n;
// v0 = 1 when one of the first n reward ids (read signed) equals the id. The comparison at
// 0x09c1f270 keeps k in v1; 0x09c1f290 answers 0, 0x09c1f294 returns.
KIT_ENTRIES(offer_reward_taken, inner(0x09c1f270), inner(0x09c1f290), inner(0x09c1f294));
KIT_BODY(offer_reward_taken) {
  KIT_BEGIN(offer_reward_taken);
  reg(R_A2) = reg(R_A2) & 0xFF;
  if (kit::slt(reg(R_A3), 1)) goto none;
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1f270);
    if (kit::sext8(psp_load_u8(kit::add(reg(R_A1) + ROSTER_RECORD_REWARD_IDS, reg(R_V1)))) == reg(R_A2)) {
      reg(R_V0) = 1;
      goto out;
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (!kit::slt(reg(R_V1), reg(R_A3))) break;
  }
none:
  KIT_LABEL(0x09c1f290);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x09c1f294);
  KIT_RETURN();
  KIT_END();
}

// 0x09c1f158 offer_fill_rewards: a1 the record, a2 the reward pattern (low byte, signed). Slot
// k draws a reward id from the list the pattern names for it, again while an earlier slot holds
// that id, and takes the pattern's weight row k. 32-byte frame: s0 (the record) +0, s1 (the
// pattern entry) +4, s2 (k) +8, s3 (the id) +12, ra +20; 0x09c1f1a4 starts a slot, 0x09c1f1c0
// is one draw.
constexpr kit::frame_layout OFFER_FILL_REWARDS_FRAME{32, {{R_RA, 20}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(offer_fill_rewards, inner(0x09c1f1a4), inner(0x09c1f1c0));
KIT_BODY(offer_fill_rewards) {
  KIT_BEGIN(offer_fill_rewards);
  KIT_FRAME_OPEN(OFFER_FILL_REWARDS_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = kit::add(REWARD_PATTERNS, kit::mul(kit::sext8(reg(R_A2) & 0xFF), REWARD_PATTERN_SIZE));
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c1f1a4);
    for (;;) {
      KIT_LABEL(0x09c1f1c0);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(1, eboot::random16);
      {
        const u32 list = kit::sext8(psp_load_u8(kit::add(reg(R_S1) + REWARD_PATTERN_LISTS, reg(R_S2))));
        kit::div(reg(R_V0) & 0xFFFF, psp_load_u8(kit::add(REWARD_COUNTS, list)));
        reg(R_S3) = psp_load_u8(kit::add(psp_load_u32(kit::add(REWARD_LISTS, kit::sll(list, 2))), guest_regs.hi));
      }
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S3);
      reg(R_A3) = reg(R_S2);
      KIT_CALL_NOADDR(2, offer_reward_taken);
      if ((reg(R_V0) & 0xFF) != 1) break;
    }
    psp_store_u8(kit::add(reg(R_S0) + ROSTER_RECORD_REWARD_IDS, reg(R_S2)), reg(R_S3));
    psp_store_u8(kit::add(reg(R_S0) + ROSTER_RECORD_WEIGHT_ROWS, reg(R_S2)),
                 psp_load_u8(kit::add(reg(R_S1), kit::add(REWARD_PATTERN_WEIGHT_ROWS, reg(R_S2)))));
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (!kit::slt(reg(R_S2), REWARD_PATTERN_SLOTS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e9f8 offer_draw_unique_id: a0 the special flag; v0 = an id 0..191 that no member,
// visitor in use or offer in use holds, drawn again until one is free. 16-byte frame: s0 (the
// flag) +4, s1 (the id) +8, ra +12; 0x09c1ea0c is the draw's head.
constexpr kit::frame_layout OFFER_DRAW_UNIQUE_ID_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(offer_draw_unique_id, inner(0x09c1ea0c));
KIT_BODY(offer_draw_unique_id) {
  KIT_BEGIN(offer_draw_unique_id);
  KIT_FRAME_OPEN(OFFER_DRAW_UNIQUE_ID_FRAME);
  reg(R_S0) = reg(R_A0);
  for (;;) {
    KIT_LABEL(0x09c1ea0c);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    reg(R_S1) = (reg(R_V0) & 0xFFFF) % UNIQUE_IDS;
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, roster_id_in_use);
    if ((reg(R_V0) & 0xFF) == 1) continue;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, roster_id_on_offer);
    if ((reg(R_V0) & 0xFF) != 1) break;
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e8c8 offer_generate: a0 the roster, a1 the record, a2 the special flag. Draws the id,
// type, level (with its first points) and category, marks the record in use with its flag, then
// takes a reward pattern (three draws in four) or a preset's six bytes, and completes the record.
// 16-byte frame: s0 (the roster) +0, s1 (the record) +4, s2 (the flag) +8, ra +12.
constexpr kit::frame_layout OFFER_GENERATE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(offer_generate) {
  KIT_BEGIN(offer_generate);
  KIT_FRAME_OPEN(OFFER_GENERATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, offer_draw_unique_id);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_NAME_NUMBER, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(reg(R_S2) & 0xFF);
  KIT_CALL_NOADDR(2, offer_draw_type);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_TYPE, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, offer_draw_level);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_LEVEL, reg(R_V0) & 0xFF);
  psp_store_u16(reg(R_S1) + ROSTER_RECORD_POINTS,
                psp_load_u16(kit::add(LEVEL_FIRST_POINTS, kit::sll(kit::sext8(reg(R_V0) & 0xFF), 1))));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(reg(R_S2) & 0xFF);
  KIT_CALL_NOADDR(4, offer_draw_category);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_CATEGORY, reg(R_V0) & 0xFF);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_STATE, 1);
  psp_store_u8(reg(R_S1) + ROSTER_RECORD_JOIN_FLAG, reg(R_S2) & 0xFF);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(5, eboot::random16);
  if ((reg(R_V0) & 3) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(6, offer_draw_reward_pattern);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_V0);
    KIT_CALL_NOADDR(7, offer_fill_rewards);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(reg(R_S2) & 0xFF);
    KIT_CALL_NOADDR(8, offer_draw_reward_preset);
    reg(R_A1) = kit::sext8(reg(R_V0) & 0xFF);
    reg(R_A0) = roster_game_state();
    KIT_CALL_NOADDR(9, eboot::unit_template_get);
    for (u32 k = 0; k < REWARD_PATTERN_SLOTS; ++k) {
      psp_store_u8(reg(R_S1) + ROSTER_RECORD_REWARD_IDS + k, psp_load_u8(reg(R_V0) + UNIT_TEMPLATE_REWARD_IDS + k));
      psp_store_u8(reg(R_S1) + ROSTER_RECORD_WEIGHT_ROWS + k, psp_load_u8(reg(R_V0) + UNIT_TEMPLATE_WEIGHT_ROWS + k));
    }
  }
  reg(R_A0) = roster_game_state();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(10, eboot::unit_record_init);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e7a0 offers_regenerate: a0 the roster; the five regular offers are cleared, then each
// generated. 16-byte frame: s0 (the roster) +4, s1 (i) +8, ra +12; 0x09c1e7e0 is the loop's head.
constexpr kit::frame_layout OFFERS_REGENERATE_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(offers_regenerate, inner(0x09c1e7e0));
KIT_BODY(offers_regenerate) {
  KIT_BEGIN(offers_regenerate);
  KIT_FRAME_OPEN(OFFERS_REGENERATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = regular_offer(0);
  reg(R_A1) = 0;
  reg(R_A2) = OFFERS_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1e7e0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = regular_offer(reg(R_S1));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, offer_generate);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e820 special_offer_generate: a0 the roster; with one of unlock bits 0..2 set the special
// offer is cleared and generated, else it stays. 16-byte frame: s0 (the roster) +8, ra +12.
constexpr kit::frame_layout SPECIAL_OFFER_GENERATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(special_offer_generate) {
  KIT_BEGIN(special_offer_generate);
  KIT_FRAME_OPEN(SPECIAL_OFFER_GENERATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((unlock_bits() & SPECIAL_UNLOCKS) != 0) {
    reg(R_A0) = special_offer();
    reg(R_A1) = 0;
    reg(R_A2) = ROSTER_RECORD_SIZE;
    KIT_CALL_NOADDR(1, eboot::memset);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = special_offer();
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, offer_generate);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f498 roster_roll_tallies: with rolls pending (own-member flag 1) the roll count's draws
// of 0..99 are counted into the four tallies by the weights of the roll entry's set at the roll
// level (what the three weights leave counts as outcome 3), the flag becomes 2 and v0 = 1;
// otherwise v0 = 0 and nothing changes. 16-byte frame: s0 (the weight row) +0, s1 (the rolls
// left) +4, s2 (the draw) +8, ra +12. 0x09c1f534 starts one roll, 0x09c1f560 walks the weights
// (k in v1), 0x09c1f5a4 ends the rolls and 0x09c1f5c0 is the common return.
constexpr kit::frame_layout ROSTER_ROLL_TALLIES_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_roll_tallies, inner(0x09c1f534), inner(0x09c1f560), inner(0x09c1f5a4),
            inner(0x09c1f5c0));
KIT_BODY(roster_roll_tallies) {
  KIT_BEGIN(roster_roll_tallies);
  KIT_FRAME_OPEN(ROSTER_ROLL_TALLIES_FRAME);
  reg(R_V0) = 0;
  if (psp_load_u8(roster_game_state() + GAME_STATE_OWN_MEMBER_FLAG) != ROLLS_PENDING) goto out;
  {
    const u32 entry = kit::add(ROSTER_ORDER_ENTRIES, kit::sll(psp_load_u8(roster_game_state() + GAME_STATE_ROLL_ENTRY), 2));
    const u32 level = psp_load_u8(roster_game_state() + GAME_STATE_ROLL_LEVEL);
    reg(R_S0) = kit::add(kit::add(ROLL_WEIGHTS, kit::mul(ROLL_SET_BYTES, psp_load_u8(entry + 1))),
                         kit::sll(kit::sub(level, 1), 2));
  }
  for (u32 k = 0; k < ROLL_OUTCOMES; ++k) psp_store_u8(roster_game_state() + GAME_STATE_ROLL_TALLIES + k, 0);
  reg(R_S1) = psp_load_u8(roster_game_state() + GAME_STATE_ROLL_COUNT);
  if (reg(R_S1) == 0) goto rolled;
  for (;;) {
    KIT_LABEL(0x09c1f534);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, eboot::random16);
    reg(R_S2) = (reg(R_V0) & 0xFFFF) % 100;
    reg(R_V1) = 0;
    for (;;) {
      KIT_LABEL(0x09c1f560);
      if (reg(R_S2) < psp_load_u8(kit::add(reg(R_S0), reg(R_V1)))) break;
      reg(R_S2) = kit::sub(reg(R_S2), psp_load_u8(kit::add(reg(R_S0), reg(R_V1)))) & 0xFF;
      reg(R_V1) = kit::add(reg(R_V1), 1);
      if (reg(R_V1) == ROLL_OUTCOMES - 1) break;
    }
    {
      const u32 tally = kit::add(roster_game_state() + GAME_STATE_ROLL_TALLIES, reg(R_V1));
      psp_store_u8(tally, kit::add(psp_load_u8(tally), 1) & 0xFF);
    }
    reg(R_S1) = kit::sub(reg(R_S1), 1);
    if (reg(R_S1) == 0) break;
  }
rolled:
  KIT_LABEL(0x09c1f5a4);
  psp_store_u8(roster_game_state() + GAME_STATE_OWN_MEMBER_FLAG, ROLLS_MADE);
  reg(R_V0) = 1;
out:
  KIT_LABEL(0x09c1f5c0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f5d8 roster_roll_code: v0 = the code of the current roll entry (sign-extended) while
// rolls are pending, else -1.
KIT_BODY(roster_roll_code) {
  KIT_ENTER(roster_roll_code);
  reg(R_V0) = psp_load_u8(roster_game_state() + GAME_STATE_OWN_MEMBER_FLAG) == ROLLS_PENDING
                  ? kit::sext8(psp_load_u8(kit::add(ROSTER_ORDER_ENTRIES, kit::sll(psp_load_u8(roster_game_state() + GAME_STATE_ROLL_ENTRY), 2))))
                  : 0xFFFFFFFFu;
  KIT_RETURN();
}

}  // namespace game::game_sub
