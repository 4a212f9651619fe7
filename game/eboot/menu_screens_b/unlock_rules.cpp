// The unlock rules: one long routine that sets an id of the GameState's UnlockBits for every rule
// whose test of counters, flags and records now holds (ids are only ever set), gives the awards
// that follow from them, and then lists the unlock entry table's records whose ids are set in
// the record the unlock list screen passes (the title word list of the title editor).
#include "game/kit/prelude.h"

#include <array>
#include <iterator>

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game/eboot/system_services/notice_banner.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/roster_record.h"

namespace game::eboot {

using kit::reg;

namespace {

// The own RecordSheet at GameState + 0x67758 (s6 from the sheet rules on).
constexpr u32 SHEET_TAG_BYTES = 18;

// The high word of a RosterRecord's UNLOCKED set once all 36 conditions are met (the low word all ones).
constexpr u32 ROSTER_ENTRY_COMPLETE_HIGH = 0xF;

// Game data.
constexpr u32 LADDER_STEPS = 30;
constexpr u32 BESTS = 7;

constexpr u32 UI_REQUEST_AWARD = 7;
constexpr u32 TABLE172_MODE_DONE = 2;
constexpr u32 TABLE172_RECORDS = 172;

// A rule that calls a test: kind, its argument (list, group, index, bit, flag or category), its
// threshold, and the id it sets when the test holds.
enum : u8 { LIST_A, LIST_B, LISTS_ALL, TALLY, PAIR, MASK, FLAG, BOX, MARKERS };
struct Rule {
  u8 kind;
  u8 arg;
  u8 threshold;
  u16 id;
};

// A run of rules of one kind and threshold over a list of arguments, setting ids from `first`.
struct Series {
  u8 kind;
  u8 threshold;
  u16 first;
  const u8* args;
  u32 count;
};
template <u32 N>
constexpr Series series(u8 kind, u8 threshold, u16 first, const u8 (&args)[N], u32 count = N) {
  return {kind, threshold, first, args, count};
}
// A run of tests without a threshold (lists, award bits, flags).
template <u32 N>
constexpr Series series(u8 kind, u16 first, const u8 (&args)[N]) {
  return {kind, 0, first, args, N};
}
template <u32 S>
constexpr u32 rule_count(const Series (&runs)[S]) {
  u32 n = 0;
  for (const Series& s : runs) n += s.count;
  return n;
}
template <u32 N, u32 S>
constexpr std::array<Rule, N> rules(const Series (&runs)[S]) {
  std::array<Rule, N> out{};
  u32 n = 0;
  for (const Series& s : runs) {
    for (u32 i = 0; i < s.count; ++i) out[n++] = {s.kind, s.args[i], s.threshold, static_cast<u16>(s.first + i)};
  }
  return out;
}

constexpr u8 LISTS_0_5[] = {0, 1, 2, 3, 4, 5};
constexpr u8 LISTS_6_8[] = {6, 7, 8};
constexpr u8 LISTS_0_7[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr u8 LISTS_8_10[] = {8, 9, 10};
constexpr u8 NONE[] = {0};
// Counter groups and indices in the order the rules take them.
constexpr u8 GROUPS_24[] = {27, 77, 28, 31, 68, 6, 20, 8, 1, 15, 21, 26, 14, 22, 17, 11, 33, 40, 48, 67, 51, 52, 53, 75};
constexpr u8 GROUPS_5[] = {79, 80, 81, 82, 83};
constexpr u8 GROUPS_7[] = {54, 59, 65, 64, 55, 7, 76};
constexpr u8 GROUPS_6[] = {59, 65, 64, 55, 7, 76};
constexpr u8 GROUPS_58_88[] = {58, 88};
constexpr u8 GROUP_53[] = {53};
constexpr u8 GROUP_54[] = {54};
constexpr u8 GROUP_75[] = {75};
constexpr u8 INDICES_3[] = {2, 36, 71};
constexpr u8 INDEX_71[] = {71};
constexpr u8 BITS_6_7_14_15[] = {6, 7, 14, 15};
constexpr u8 BIT_37[] = {37};
constexpr u8 BITS_11_12_13[] = {11, 12, 13};
constexpr u8 BIT_38[] = {38};
constexpr u8 BITS_19_18[] = {19, 18};
constexpr u8 BIT_20[] = {20};
constexpr u8 BIT_45[] = {45};
constexpr u8 FLAG_200[] = {200};
constexpr u8 FLAG_8[] = {8};
constexpr u8 CATEGORIES_0_10[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr u8 CATEGORIES_11_15[] = {11, 12, 13, 14, 15};

// The first stretch, after the ids set on every call.
constexpr Series FIRST_STRETCH[] = {
    series(LIST_A, 9, LISTS_0_5),            series(LIST_A, 252, LISTS_6_8),
    series(LIST_B, 15, LISTS_0_7),           series(LIST_B, 255, LISTS_8_10),
    series(LISTS_ALL, 258, NONE),            series(TALLY, 20, 23, GROUPS_24),
    series(TALLY, 20, 259, GROUPS_5),        series(TALLY, 10, 47, GROUPS_7),
    series(PAIR, 10, 54, INDICES_3),         series(TALLY, 10, 264, GROUPS_58_88),
    series(TALLY, 30, 57, GROUPS_24),        series(TALLY, 30, 266, GROUPS_5),
    series(TALLY, 15, 81, GROUPS_7),         series(PAIR, 15, 88, INDICES_3, 2),
    series(TALLY, 15, 271, GROUPS_58_88),    series(TALLY, 40, 90, GROUPS_24),
    series(TALLY, 40, 273, GROUPS_5),        series(TALLY, 20, 114, GROUPS_7),
    series(PAIR, 20, 121, INDICES_3, 2),     series(PAIR, 20, 278, INDEX_71),
    series(TALLY, 20, 279, GROUPS_58_88),    series(TALLY, 50, 123, GROUPS_24),
    series(TALLY, 50, 281, GROUPS_5),        series(TALLY, 30, 147, GROUP_54),
    series(TALLY, 40, 148, GROUP_54),        series(TALLY, 50, 149, GROUP_54),
    series(TALLY, 30, 150, GROUPS_6),        series(PAIR, 30, 156, INDICES_3, 2),
    series(PAIR, 15, 158, INDEX_71),         series(PAIR, 30, 286, INDEX_71),
    series(TALLY, 30, 287, GROUPS_58_88),    series(TALLY, 75, 289, GROUPS_24, 22),
};
constexpr auto FIRST_RULES = rules<rule_count(FIRST_STRETCH)>(FIRST_STRETCH);
static_assert(FIRST_RULES.size() == 209);

// The second block up to the byte counters; its first rule, C(53, 75) for id 311, takes the
// GameState from a0 and runs apart.
constexpr Series SECOND_BLOCK[] = {
    series(TALLY, 75, 312, GROUP_75),        series(TALLY, 75, 313, GROUPS_5),
    series(TALLY, 40, 318, GROUPS_6),        series(PAIR, 40, 324, INDICES_3),
    series(TALLY, 40, 327, GROUPS_58_88),    series(TALLY, 100, 329, GROUPS_24),
    series(TALLY, 100, 353, GROUPS_5),       series(TALLY, 50, 358, GROUPS_6),
    series(PAIR, 50, 364, INDICES_3),        series(TALLY, 50, 367, GROUPS_58_88),
    series(TALLY, 60, 369, GROUP_54),        series(TALLY, 70, 370, GROUP_54),
    series(MARKERS, 31, 159, NONE),          series(MASK, 160, BITS_6_7_14_15),
    series(MASK, 371, BIT_37),               series(FLAG, 164, FLAG_200),
};
constexpr auto SECOND_RULES = rules<rule_count(SECOND_BLOCK)>(SECOND_BLOCK);
static_assert(SECOND_RULES.size() == 66);
constexpr u32 FIRST_OF_SECOND_BLOCK = 311;
constexpr u32 FIRST_GROUP_OF_SECOND_BLOCK = 53;
constexpr u32 FIRST_THRESHOLD_OF_SECOND_BLOCK = 75;
static_assert(GROUP_53[0] == FIRST_GROUP_OF_SECOND_BLOCK);

constexpr Series SHEET_AWARD_SERIES[] = {series(MASK, 173, BITS_11_12_13), series(MASK, 379, BIT_38)};
constexpr auto SHEET_AWARD_RULES = rules<rule_count(SHEET_AWARD_SERIES)>(SHEET_AWARD_SERIES);
constexpr Series BOX_SERIES[] = {series(FLAG, 207, FLAG_8), series(BOX, 4, 208, CATEGORIES_0_10)};
constexpr auto BOX_RULES = rules<rule_count(BOX_SERIES)>(BOX_SERIES);
constexpr Series MASK_19_18[] = {series(MASK, 220, BITS_19_18)};
constexpr auto MASK_19_18_RULES = rules<rule_count(MASK_19_18)>(MASK_19_18);
constexpr Series MASK_20[] = {series(MASK, 233, BIT_20)};
constexpr auto MASK_20_RULES = rules<rule_count(MASK_20)>(MASK_20);
constexpr Series MASK_45[] = {series(MASK, 395, BIT_45)};
constexpr auto MASK_45_RULES = rules<rule_count(MASK_45)>(MASK_45);
constexpr Series BOX_3[] = {series(BOX, 3, 406, CATEGORIES_11_15)};
constexpr auto BOX_3_RULES = rules<rule_count(BOX_3)>(BOX_3);
constexpr Series BOX_5[] = {series(BOX, 5, 412, CATEGORIES_11_15)};
constexpr auto BOX_5_RULES = rules<rule_count(BOX_5)>(BOX_5);

// A byte of the GameState at least a threshold (unsigned).
struct ByteRule {
  u32 offset;
  u8 threshold;
  u16 id;
};
// Up to the rule for id 168, which holds the entry 0x08900000.
constexpr ByteRule KIND_COUNTERS_BEFORE[] = {{0x6A53D, 20, 165}, {0x6A53E, 20, 166}, {0x6A53F, 20, 167}};
constexpr ByteRule KIND_COUNTERS_AFTER[] = {
    {0x6A541, 20, 168}, {0x6A540, 20, 169}, {0x6A53C, 20, 170}, {0x6A542, 20, 171}, {0x6A543, 20, 372},
    {0x6A544, 20, 373}, {0x6A545, 20, 374}, {0x6A546, 20, 375}, {0x6A547, 20, 376},
};
constexpr u32 PAIRED_COUNTER_ID = 378;
constexpr u32 KIND_COUNTER_THRESHOLD = 20;

// A bit or a level byte of the GameState's star bytes, in the order the rules take them.
struct StarRule {
  u8 offset;
  u8 bit_or_level;  // a bit mask at +6, else a level
  u16 id;
};
constexpr u32 STAR_BITS = 6;
constexpr StarRule STAR_RULES[] = {{6, 0x1, 222}, {2, 3, 223}, {2, 4, 381}, {6, 0x2, 224}, {3, 3, 225},
                                   {3, 4, 382},   {6, 0x4, 226}, {4, 3, 227}, {5, 3, 228},  {6, 0x8, 229}};

// A bit of the GameState's event word.
struct EventRule {
  u8 bit;
  u16 id;
};
constexpr EventRule EVENT_RULES[] = {{3, 241},  {4, 242},  {5, 243},  {6, 244},  {20, 396}, {21, 397}, {23, 398},
                                     {22, 399}, {18, 400}, {19, 401}, {17, 402}, {16, 403}, {14, 404}, {15, 405}};

// A signed sum or count at least a threshold.
struct AtLeast {
  u32 threshold;
  u16 id;
};
constexpr AtLeast SHEET_COUNT_RULES[] = {{100, 172}, {1000, 377}};
constexpr AtLeast CLEAR_TIME_RULES[] = {{15, 230}, {25, 231}, {35, 232}};
constexpr AtLeast ROSTER_TIER_RULES[] = {{12, 386}, {26, 387}, {39, 388}, {52, 389}, {65, 390}};
constexpr AtLeast BALANCE_RULES[] = {{200000, 238}, {999999, 393}};
constexpr AtLeast PICKUP_RULES[] = {{50, 206}, {100, 380}};
constexpr AtLeast VISIT_RULES[] = {{10, 383}, {50, 384}, {100, 385}};
constexpr u32 ROSTER_OWN_TAG_ID = 391;
constexpr u32 PLAY_TIME_ID = 237, PLAY_TIME_THRESHOLD = 360000;
constexpr u32 BESTS_ID = 234;
constexpr u32 SHEET_TOTAL_ID = 235, SHEET_TOTAL_HIGH_VALUE = 7, SHEET_TOTAL_LOW_VALUE = 0xFFFFFFFF;
constexpr u32 AWARDS_24_ID = 236, AWARDS_48_ID = 392;
constexpr u32 TABLE172_ID = 239;
constexpr u32 MEDAL_BIT0_ID = 240, MEDAL_BIT2_ID = 394;
constexpr u32 LADDER_FIRST_ID = 176;

u32 sheet() { return reg(R_S6); }

// s1 is the address of UnlockBits word 0.
void set_id(u32 id) {
  const u32 word = reg(R_S1) + 4 * (id >> 5);
  psp_store_u32(word, psp_load_u32(word) | (1u << (id & 31)));
}
bool id_set(u32 id) { return (psp_load_u32(reg(R_S1) + 4 * (id >> 5)) >> (id & 31) & 1) != 0; }
bool ids_all_set(u32 first, u32 last) {
  for (u32 id = first; id <= last; ++id) {
    if (!id_set(id)) return false;
  }
  return true;
}

// Whether the test just called for `rule` holds, by the result in v0.
bool rule_holds(const Rule& rule) {
  if (rule.kind == PAIR) return (reg(R_V0) & 0xFFFF) >= rule.threshold;
  if (rule.kind == MARKERS) return !kit::slt(kit::sext8(reg(R_V0) & 0xFF), rule.threshold);
  return reg(R_V0) != 0;
}
void set_if_at_least(u32 value, const AtLeast& rule) {
  if (!kit::slt(value, rule.threshold)) set_id(rule.id);
}

}  // namespace

// Runs the rules of RULES in order; s0 holds the index of the rule across its test's call. The
// tests take the GameState in a0, except the equipment box count, which gets s5 (it reads none);
// the group tally and the box count take the threshold in a2.
#define UNLOCK_RULES(N, RULES)                                                                  \
  for (reg(R_S0) = 0; reg(R_S0) < std::size(RULES); reg(R_S0) = reg(R_S0) + 1) {                \
    reg(R_A0) = RULES[reg(R_S0)].kind == BOX ? reg(R_S5) : game_state();                        \
    reg(R_A1) = RULES[reg(R_S0)].arg;                                                           \
    if (RULES[reg(R_S0)].kind == TALLY || RULES[reg(R_S0)].kind == BOX) {                       \
      reg(R_A2) = RULES[reg(R_S0)].threshold;                                                   \
    }                                                                                           \
    if (RULES[reg(R_S0)].kind == LIST_A) {                                                      \
      KIT_CALL_NOADDR(N##1, flag_list_a_all_set);                                               \
    } else if (RULES[reg(R_S0)].kind == LIST_B) {                                               \
      KIT_CALL_NOADDR(N##2, flag_list_b_all_set);                                               \
    } else if (RULES[reg(R_S0)].kind == LISTS_ALL) {                                            \
      KIT_CALL_NOADDR(N##3, flag_lists_all_set);                                                \
    } else if (RULES[reg(R_S0)].kind == TALLY) {                                                \
      KIT_CALL_NOADDR(N##4, group_tally_at_least);                                              \
    } else if (RULES[reg(R_S0)].kind == PAIR) {                                                 \
      KIT_CALL_NOADDR(N##5, kind_tally_sum);                                                    \
    } else if (RULES[reg(R_S0)].kind == MASK) {                                                 \
      KIT_CALL_NOADDR(N##6, save_mask64_test_bit);                                              \
    } else if (RULES[reg(R_S0)].kind == FLAG) {                                                 \
      KIT_CALL_NOADDR(N##7, progress_flag_test);                                                \
    } else if (RULES[reg(R_S0)].kind == BOX) {                                                  \
      KIT_CALL_NOADDR(N##8, equip_box_count_reaches);                                           \
    } else {                                                                                    \
      KIT_CALL_NOADDR(N##9, sheet_entry_marker_count);                                          \
    }                                                                                           \
    if (rule_holds(RULES[reg(R_S0)])) set_id(RULES[reg(R_S0)].id);                              \
  }

// Gives award BIT of the award mask once: when the bit is clear it is set and announced with a
// UI request (lost when the ring is full; the bit stays set).
#define AWARD_ANNOUNCE(N, BIT)                                 \
  reg(R_A0) = game_state();                                    \
  reg(R_A1) = BIT;                                             \
  KIT_CALL_NOADDR(N##1, save_mask64_test_bit);                 \
  if (reg(R_V0) == 0) {                                        \
    reg(R_A0) = game_state();                                  \
    reg(R_A1) = BIT;                                           \
    KIT_CALL_NOADDR(N##2, save_mask64_set_bit);                \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                \
    reg(R_A1) = UI_REQUEST_AWARD;                              \
    reg(R_A2) = BIT;                                           \
    reg(R_A3) = 0;                                             \
    KIT_CALL_NOADDR(N##3, ui_request_push);                    \
  }

// 0x088fd170 unlock_bits_rebuild: a0 = the unlock list screen's record, which receives the list.
// 48-byte frame: s0-s7 at +12..+40, ra at +44. Through the whole routine s1 = the GameState's
// UnlockBits and s5 = the record; s6 = the own RecordSheet from the sheet rules on. Each stretch
// runs into the next; the entries carry the state their loops keep in registers.
constexpr kit::frame_layout UNLOCK_BITS_REBUILD_FRAME{48, {
    {R_RA, 44}, {R_S7, 40}, {R_S6, 36}, {R_S5, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(unlock_bits_rebuild, inner(0x088ff47c), inner(0x08900000), inner(0x089001d0), inner(0x08900440),
            inner(0x08900ae8), inner(0x08900c24), inner(0x089013c0), inner(0x08901528), inner(0x08901598),
            inner(0x0890159c), inner(0x089015b0), inner(0x089015cc), inner(0x089015d0));
KIT_BODY(unlock_bits_rebuild) {
  KIT_BEGIN(unlock_bits_rebuild);
  KIT_FRAME_OPEN(UNLOCK_BITS_REBUILD_FRAME);
  reg(R_S5) = reg(R_A0);
  // Ids 0..8 and 245..251 are set on every call.
  for (u32 bit = 0; bit <= 8; ++bit) {
    const u32 word = game_state() + GAME_STATE_UNLOCK_BITS;
    psp_store_u32(word, psp_load_u32(word) | (1u << bit));
  }
  for (u32 bit = 21; bit <= 27; ++bit) {
    const u32 word = game_state() + GAME_STATE_UNLOCK_BITS + 4 * 7;
    psp_store_u32(word, psp_load_u32(word) | (1u << bit));
  }
  reg(R_S1) = game_state() + GAME_STATE_UNLOCK_BITS;
  UNLOCK_RULES(1, FIRST_RULES);
  reg(R_A0) = game_state();

  KIT_LABEL(0x088ff47c);  // the second block; a0 = the GameState
  reg(R_A1) = FIRST_GROUP_OF_SECOND_BLOCK;
  reg(R_A2) = FIRST_THRESHOLD_OF_SECOND_BLOCK;
  KIT_CALL_NOADDR(501, group_tally_at_least);
  if (reg(R_V0) != 0) set_id(FIRST_OF_SECOND_BLOCK);
  UNLOCK_RULES(3, SECOND_RULES);
  for (const ByteRule& rule : KIND_COUNTERS_BEFORE) {
    if (psp_load_u8(game_state() + rule.offset) >= rule.threshold) set_id(rule.id);
  }
  // 0x08900000 lies within the guest's rule for id 168; entering there runs that rule whole (a
  // pure test, so running it again changes nothing).
  KIT_LABEL(0x08900000);
  for (const ByteRule& rule : KIND_COUNTERS_AFTER) {
    if (psp_load_u8(game_state() + rule.offset) >= rule.threshold) set_id(rule.id);
  }
  if (psp_load_u8(game_state() + GAME_STATE_PAIR_COUNTER_A) >= KIND_COUNTER_THRESHOLD &&
      psp_load_u8(game_state() + GAME_STATE_PAIR_COUNTER_B) >= KIND_COUNTER_THRESHOLD) {
    set_id(PAIRED_COUNTER_ID);
  }

  KIT_LABEL(0x089001d0);  // the own sheet's rules
  reg(R_S6) = game_state() + GAME_STATE_OWN_PROFILE;
  {
    u32 sum = 0;
    for (u32 j = 0; j < 7; ++j) sum += psp_load_u16(sheet() + RECORD_SHEET_COUNTERS + 2 * j);
    for (const AtLeast& rule : SHEET_COUNT_RULES) set_if_at_least(sum, rule);
  }
  if (ids_all_set(165, 171)) {
    AWARD_ANNOUNCE(4, 23);
  }
  if (ids_all_set(372, 376)) {
    reg(R_A0) = game_state();
    reg(R_A1) = 23;
    KIT_CALL_NOADDR(502, save_mask64_test_bit);
    if (reg(R_V0) != 0) {
      AWARD_ANNOUNCE(6, 47);
    }
  }
  UNLOCK_RULES(7, SHEET_AWARD_RULES);

  // The ladder of the accumulated value: t0 the step, a3 its threshold, a2 = 1, v1 the high half
  // of the GameState word's address.
  reg(R_T0) = 0;
  reg(R_A3) = ACCUMULATED_LADDER;
  reg(R_A2) = 1;
  reg(R_V1) = GAME_STATE_PTR_UPPER;
  for (;;) {
    KIT_LABEL(0x08900440);
    if (reg(R_T0) >= LADDER_STEPS) break;
    const u32 gs = psp_load_u32(reg(R_V1) + (GAME_STATE_PTR - GAME_STATE_PTR_UPPER));
    if (psp_load_u32(gs + GAME_STATE_ACCUMULATED) < psp_load_u32(reg(R_A3))) break;
    const u32 id = LADDER_FIRST_ID + reg(R_T0);
    const u32 word = reg(R_S1) + 4 * (id >> 5);
    psp_store_u32(word, psp_load_u32(word) | kit::sll(reg(R_A2), id & 31));
    reg(R_T0) = reg(R_T0) + 1;
    reg(R_A3) = reg(R_A3) + 4;
  }
  if (id_set(LADDER_FIRST_ID + LADDER_STEPS - 1)) {
    AWARD_ANNOUNCE(8, 40);
  }
  for (const AtLeast& rule : PICKUP_RULES) {
    if (psp_load_u8(game_state() + GAME_STATE_MODE7_CLEARS) >= rule.threshold) set_id(rule.id);
  }
  UNLOCK_RULES(9, BOX_RULES);
  if (ids_all_set(208, 218)) {
    AWARD_ANNOUNCE(10, 22);
    set_id(219);
  }
  UNLOCK_RULES(11, MASK_19_18_RULES);
  for (const StarRule& rule : STAR_RULES) {
    const u32 value = psp_load_u8(game_state() + GAME_STATE_AREA_PROGRESS + rule.offset);
    if (rule.offset == STAR_BITS ? (value & rule.bit_or_level) != 0 : value >= rule.bit_or_level) set_id(rule.id);
  }
  for (const AtLeast& rule : VISIT_RULES) {
    if (psp_load_u8(game_state() + GAME_STATE_FLAGGED_ROLL_COUNTER) >= rule.threshold) set_id(rule.id);
  }
  {
    u32 sum = 0;
    for (u32 j = 0; j < 5; ++j) sum += psp_load_u8(game_state() + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_LEVEL + ROSTER_RECORD_SIZE * j);
    for (const AtLeast& rule : CLEAR_TIME_RULES) set_if_at_least(sum, rule);
  }
  UNLOCK_RULES(12, MASK_20_RULES);

  // The record scan: s2 the record, s4 its offset, s3 the sum of the tiers, s7 the own-tag flag.
  reg(R_S2) = 0;
  reg(R_S4) = 0;
  reg(R_S3) = 0;
  reg(R_S7) = 0;
  for (;;) {
    KIT_LABEL(0x08900ae8);
    if (psp_load_u8(game_state() + GAME_STATE_SAVED_RECORDS + reg(R_S4) + ROSTER_RECORD_STATE) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(game_state() + GAME_STATE_SAVED_RECORDS + reg(R_S4) + ROSTER_RECORD_GROWTH_VALUE);
      KIT_CALL_NOADDR(503, unit_code_class);
      reg(R_S3) = reg(R_S3) + reg(R_V0);
      const u32 record = game_state() + GAME_STATE_SAVED_RECORDS + reg(R_S4);
      if (psp_load_u32(record + ROSTER_RECORD_UNLOCKED) == 0xFFFFFFFF &&
          psp_load_u32(record + ROSTER_RECORD_UNLOCKED + 4) == ROSTER_ENTRY_COMPLETE_HIGH) {
        reg(R_A0) = sheet();
        reg(R_A1) = record + ROSTER_RECORD_NAME;
        reg(R_A2) = SHEET_TAG_BYTES;
        KIT_CALL_NOADDR(504, memcmp);
        if (reg(R_V0) == 0) reg(R_S7) = 1;
      }
    }
    reg(R_S2) = reg(R_S2) + 1;
    reg(R_S4) = reg(R_S4) + ROSTER_RECORD_SIZE;
    if (reg(R_S2) >= ROSTER_ENTRIES) break;
  }
  for (const AtLeast& rule : ROSTER_TIER_RULES) set_if_at_least(reg(R_S3), rule);
  if (reg(R_S7) != 0) set_id(ROSTER_OWN_TAG_ID);

  // The own sheet's bests: a0 the best, a1 how many reach their threshold, a2 the sheet + 4 a0,
  // a3 the threshold.
  reg(R_A0) = 0;
  reg(R_A1) = 0;
  reg(R_A2) = sheet();
  reg(R_A3) = UPPER_THRESHOLDS;
  for (;;) {
    KIT_LABEL(0x08900c24);
    if (psp_load_u32(reg(R_A2) + RECORD_SHEET_ITEM_VALUES) >= psp_load_u32(reg(R_A3))) reg(R_A1) = reg(R_A1) + 1;
    reg(R_A0) = reg(R_A0) + 1;
    reg(R_A2) = reg(R_A2) + 4;
    reg(R_A3) = reg(R_A3) + 4;
    if (reg(R_A0) >= BESTS) break;
  }
  if (!kit::slt(reg(R_A1), BESTS)) set_id(BESTS_ID);
  if (psp_load_u32(sheet() + (RECORD_SHEET_ITEM_SLOTS + 4)) == SHEET_TOTAL_HIGH_VALUE &&
      psp_load_u32(sheet() + RECORD_SHEET_ITEM_SLOTS) == SHEET_TOTAL_LOW_VALUE) {
    set_id(SHEET_TOTAL_ID);
  }
  if ((psp_load_u32(sheet() + RECORD_SHEET_FLAGS) & 0x00FFFFFF) == 0x00FFFFFF) set_id(AWARDS_24_ID);
  if (psp_load_u32(sheet() + (RECORD_SHEET_FLAGS + 4)) == 0x0000FFFF && psp_load_u32(sheet() + RECORD_SHEET_FLAGS) == 0xFFFFFFFF) {
    set_id(AWARDS_48_ID);
  }
  if (psp_load_u32(game_state() + GAME_STATE_PLAY_TIME) >= PLAY_TIME_THRESHOLD) set_id(PLAY_TIME_ID);
  for (const AtLeast& rule : BALANCE_RULES) set_if_at_least(psp_load_u32(game_state() + GAME_STATE_BALANCE), rule);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = TABLE172_MODE_DONE;
  KIT_CALL_NOADDR(505, entry_done_count);
  if ((reg(R_V0) & 0xFFFF) == TABLE172_RECORDS) {
    set_id(TABLE172_ID);
    AWARD_ANNOUNCE(16, 21);
  }
  if ((psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & 0x1) != 0) set_id(MEDAL_BIT0_ID);
  if ((psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & 0x4) != 0) set_id(MEDAL_BIT2_ID);
  UNLOCK_RULES(17, MASK_45_RULES);
  for (const EventRule& rule : EVENT_RULES) {
    if ((psp_load_u32(game_state() + GAME_STATE_SAVE_FLAG_LAST) >> rule.bit & 1) != 0) set_id(rule.id);
  }
  UNLOCK_RULES(18, BOX_3_RULES);
  if (ids_all_set(406, 410)) set_id(411);
  UNLOCK_RULES(19, BOX_5_RULES);
  if (ids_all_set(412, 416)) {
    AWARD_ANNOUNCE(20, 46);
    set_id(417);
  }

  // The list: a0 the table record, v1 its index, a2 the high half of the GameState word's
  // address, t1 = 1.
  psp_store_u16(reg(R_S5) + LOBBY_LIST_WINDOW_TITLE_WORD_COUNT, 0);
  reg(R_A0) = UNLOCK_ENTRY_TABLE;
  reg(R_A2) = GAME_STATE_PTR_UPPER;
  reg(R_V1) = 0;
  reg(R_T1) = 1;
  for (;;) {
    KIT_LABEL(0x089013c0);
    if (reg(R_V1) >= TITLE_WORD_ENTRY_ENTRIES) break;
    const u32 id = psp_load_u16(reg(R_A0) + TITLE_WORD_ENTRY_ID);
    const u32 gs = psp_load_u32(reg(R_A2) + (GAME_STATE_PTR - GAME_STATE_PTR_UPPER));
    if ((psp_load_u32(gs + GAME_STATE_UNLOCK_BITS + 4 * (id >> 5)) & kit::sll(reg(R_T1), id & 31)) != 0) {
      const u32 n = psp_load_u16(reg(R_S5) + LOBBY_LIST_WINDOW_TITLE_WORD_COUNT);
      const u32 entry = reg(R_S5) + LOBBY_LIST_WINDOW_TITLE_WORDS + TITLE_WORD_ENTRY_SIZE * n;
      psp_store_u16(entry + TITLE_WORD_ENTRY_ID, id);
      psp_store_u8(entry + TITLE_WORD_ENTRY_TEXT, psp_load_u8(reg(R_A0) + TITLE_WORD_ENTRY_TEXT));
      psp_store_u8(entry + TITLE_WORD_ENTRY_NUMBER, psp_load_u8(reg(R_A0) + TITLE_WORD_ENTRY_NUMBER));
      psp_store_u16(reg(R_S5) + LOBBY_LIST_WINDOW_TITLE_WORD_COUNT, n + 1);
    }
    reg(R_A0) = reg(R_A0) + TITLE_WORD_ENTRY_SIZE;
    reg(R_V1) = reg(R_V1) + 1;
  }
  // The rest of the list ends it: eight entries a pass while nine or more remain, then one by
  // one. v1 the index, a1 the end marker, a2 the record + 4 v1, at whether entries remain.
  reg(R_V1) = psp_load_u16(reg(R_S5) + LOBBY_LIST_WINDOW_TITLE_WORD_COUNT);
  reg(R_AT) = reg(R_V1) < TITLE_WORD_ENTRY_ENTRIES ? 1 : 0;
  if (reg(R_AT) != 0 && TITLE_WORD_ENTRY_ENTRIES - reg(R_V1) >= 9) {
    reg(R_A1) = TITLE_WORD_ENTRY_NONE;
    reg(R_A2) = reg(R_S5) + TITLE_WORD_ENTRY_SIZE * reg(R_V1);
    do {
      KIT_LABEL(0x08901528);
      for (u32 k = 0; k < 8; ++k)
        psp_store_u16(reg(R_A2) + LOBBY_LIST_WINDOW_TITLE_WORDS + TITLE_WORD_ENTRY_SIZE * k, reg(R_A1));
      reg(R_V1) = reg(R_V1) + 8;
      reg(R_A2) = reg(R_A2) + 8 * TITLE_WORD_ENTRY_SIZE;
    } while (reg(R_V1) < TITLE_WORD_ENTRY_ENTRIES - 8);
    KIT_LABEL(0x08901598);
    reg(R_AT) = reg(R_V1) < TITLE_WORD_ENTRY_ENTRIES ? 1 : 0;
  }
  KIT_LABEL(0x0890159c);
  if (reg(R_AT) != 0) {
    reg(R_A1) = TITLE_WORD_ENTRY_NONE;
    reg(R_A2) = reg(R_S5) + TITLE_WORD_ENTRY_SIZE * reg(R_V1);
    do {
      KIT_LABEL(0x089015b0);
      psp_store_u16(reg(R_A2) + LOBBY_LIST_WINDOW_TITLE_WORDS, reg(R_A1));
      reg(R_V1) = reg(R_V1) + 1;
      reg(R_A2) = reg(R_A2) + TITLE_WORD_ENTRY_SIZE;
    } while (reg(R_V1) < TITLE_WORD_ENTRY_ENTRIES);
  }
  KIT_LABEL(0x089015cc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x089015d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
