// Derived character values: power and rating of the local player's character, the kind
// ratings, the bonus scaling, the equipment stat, threshold and gauge levels, the power with its
// bonus, the equipment attributes and the skill activation from equipment.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace eb = game::eboot;

// Guest addresses spaced 0x100000 apart, so writes at large offsets, such as GAME_STATE + 0x6993D,
// stay inside their own object.
constexpr u32 R = 0x08B00000;
constexpr u32 GAME_STATE = 0x08A00000;
constexpr u32 EQUIP_DATA = 0x08C00000;
constexpr f32 NaN = std::numeric_limits<f32>::quiet_NaN();

// Each test writes fields of one guest character, runs a real function through run() and reads the
// result back from guest memory or V0. The functions it depends on are replaced by fakes that
// answer from the containers below, so a case is set up by filling those and storing bytes.
class CharacterValuesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    // The byte at +40 of the game state and the halfword at +486 of the character must match for
    // the character to count as the local one. Tests that need another character's path store a
    // different number at +486.
    psp_store_u8(GAME_STATE + 40, 2);
    psp_store_u16(R + 486, 2);
    psp_store_u16(R + PLAYER_CHARACTER_HEALTH_MAX, 100);
    psp_store_u16(R + PLAYER_CHARACTER_HEALTH, 100);
    // Both answers are non-zero words, so code that tested the whole register instead of its low
    // byte would see each skill as present.
    fake_logged(eb::player_skill_list_contains::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], R);
      guest_regs.r[R_V0] = skills.count(guest_regs.r[R_A1]) ? 0x101 : 0x100;  // the low byte counts
    });
    // Argument 1 is the skill id, so this list holds the ids in the order they were asked. Tests
    // use it to pin down early exits as well as results.
    skills_asked.bind(call_log, eb::player_skill_list_contains::address, 1);
    fake_fn(eb::player_save_list_contains::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], R);
      guest_regs.r[R_V0] = saved.count(guest_regs.r[R_A1]) ? 1 : 0;
    });
    // This fake reads the real word at +1740 instead of a prepared answer, so tests turn an effect
    // on by storing its bit. One matching bit of the mask is enough for a 1.
    fake_fn(eb::object_flag_word_test::address, [this] {
      guest_regs.r[R_V0] = (psp_load_u32(R + 1740) & guest_regs.r[R_A1]) != 0 ? 1 : 0;
    });
    // The stat kind arrives in A2. A kind absent from the map reads as 0, so tests fill in just
    // the kinds they care about.
    fake_logged(eb::equip_stat_total::address, "", [this] {
      EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
      EXPECT_EQ(guest_regs.r[R_A1], R);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      guest_regs.r[R_V0] = stat[guest_regs.r[R_A2]];
    });
    stat_kinds.bind(call_log, eb::equip_stat_total::address, 2);
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], GAME_STATE);
      guest_regs.r[R_V0] = pouch[guest_regs.r[R_A1]];
    });
    fake_fn(eb::game_flags_plain_test::address, [this] { guest_regs.r[R_V0] = plain; });
  }
  // Sets just A0 to A2, so a float argument placed in f12 beforehand reaches the callee. A
  // function with more arguments has to load its registers by hand, as SlotAdd does.
  u32 run(u32 fn, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = R;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(fn);
    return reg(R_V0);
  }
  static u32 s16(u32 o) { return kit::sext16(psp_load_u16(R + o)); }
  // Ids the two list fakes report as present. Cases overwrite the sets whole, so nothing carries
  // over from the case before.
  std::set<u32> skills, saved;
  std::map<u32, u32> stat, pouch;
  callee_arg_list skills_asked, stat_kinds;
  u32 plain = 0;
};

// --- Power value -----------------------------------------------------------------------------

struct PowerCase {
  const char* name;
  u32 equip;
  std::set<u32> skills;
  u32 level = 0;          // +1528 with the flag bit 0x2 set when not 0
  // Current and maximum health. Both are stored as halfwords, and the current one is read as
  // signed: 0xFFFB counts as -5.
  u32 amount = 100, reference = 100;
  std::set<u32> saved = {};
  u32 want;
};

// Skills are added to the equipment stat first, then the level factor applies, then the health
// ratio factor, and the result is raised to at least 1.
TEST_F(CharacterValuesTest, PowerValueRules) {
  // Truncation after each factor is visible with 15: level 1 gives 16.5, cut to 16, and skill 164
  // gives 16 x 1.3 = 20.8, cut to 20, where one final cut would give 21. At health 10 with list 21
  // the factor is 1.35 in place of the 1.3, hence 135. A zero maximum makes the ratio an infinity
  // or NaN, and only negative infinity passes the test for 0.4 or less.
  const PowerCase cases[] = {
      {"equipment only", 50, {}, 0, 100, 100, {}, 50},
      {"nothing is at least 1", 0, {}, 0, 100, 100, {}, 1},
      {"negative is raised to 1", 0xFFFFFF00, {}, 0, 100, 100, {}, 1},
      {"first skill only", 50, {78, 76}, 0, 100, 100, {}, 70},
      {"209", 50, {209, 81}, 0, 100, 100, {}, 70},
      {"77", 50, {77}, 0, 100, 100, {}, 65},
      {"81", 50, {81}, 0, 100, 100, {}, 35},
      {"level 1", 15, {}, 1, 100, 100, {}, 16},
      {"level 2", 101, {}, 2, 100, 100, {}, 116},
      {"level 3", 101, {}, 3, 100, 100, {}, 116},
      {"level 4", 101, {}, 4, 100, 100, {}, 121},
      {"level 5", 101, {}, 5, 100, 100, {}, 101},
      {"truncated after each factor", 15, {164}, 1, 40, 100, {}, 20},
      {"164 needs the ratio", 100, {164}, 0, 41, 100, {}, 100},
      {"211", 100, {211}, 0, 4, 10, {}, 130},
      {"165", 100, {165}, 0, 4, 10, {}, 70},
      {"165 not asked with 164", 100, {164, 165}, 0, 50, 100, {}, 100},
      {"low amount with list 21", 100, {164}, 0, 10, 100, {21}, 135},
      {"low amount without list 21", 100, {}, 0, 10, 100, {}, 100},
      {"amount 11 is not low", 100, {}, 0, 11, 100, {21}, 100},
      {"negative truncated toward zero", 0xFFFFFFF1, {}, 1, 100, 100, {}, 1},
      {"zero reference, positive amount", 100, {165}, 0, 5, 0, {}, 100},
      {"zero over zero", 100, {165}, 0, 0, 0, {}, 100},
      {"zero reference, negative amount", 100, {165}, 0, 0xFFFB, 0, {}, 70},
  };
  for (const PowerCase& c : cases) {
    skills = c.skills;
    saved = c.saved;
    stat[0] = c.equip;
    // The level byte counts only while bit 0x2 is set, so level 0 is tested with the bit off.
    psp_store_u32(R + 1740, c.level ? 0x2 : 0);
    psp_store_u8(R + PLAYER_CHARACTER_POWER_LEVEL, c.level);
    psp_store_u16(R + PLAYER_CHARACTER_HEALTH, c.amount);
    psp_store_u16(R + PLAYER_CHARACTER_HEALTH_MAX, c.reference);
    // Bit 0x8 switches the pouch addends off, as the 0x8 case of the next test shows, which keeps
    // these cases to equipment, skills and factors.
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x8);
    run(eb::player_power_update::address);
    EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_POWER), c.want) << c.name;
    // The factor comes from the stored value after truncation and the minimum: 50 gives 0.5.
    EXPECT_EQ(psp_load_float(R + PLAYER_CHARACTER_POWER_FACTOR), static_cast<f32>(c.want) / 100.0f) << c.name;
  }
}

TEST_F(CharacterValuesTest, PowerAddendsPouchAndKind) {
  stat[0] = 50;
  struct Case { u32 flags, p38, p39, a906, a980, kind, k1552, want; };
  // Pouch item 38 adds 6 and item 39 adds 9, so both give 50 + 15 = 65, while a count of -1 adds
  // nothing. The byte at +906 is signed: 0xFD and 0x10 give 50 - 3 + 16 = 63. The last 10 points
  // need kind 7 together with a non-zero halfword at +1552; either one alone leaves 50.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0, 65}, {0, 1, 0, 0, 0, 0, 0, 56}, {0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 50},
      {0x8, 5, 5, 0, 0, 0, 0, 50}, {0x7, 0, 1, 0, 0, 0, 0, 59}, {0, 0, 0, 0xFD, 0x10, 0, 0, 63},
      {0, 0, 0, 0, 0, 7, 1, 60}, {0, 0, 0, 0, 0, 7, 0, 50}, {0, 0, 0, 0, 0, 6, 1, 50},
  };
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    pouch[38] = c.p38;
    pouch[39] = c.p39;
    psp_store_u8(R + 906, c.a906);
    psp_store_u8(R + 980, c.a980);
    psp_store_u8(R + 488, c.kind);
    psp_store_u16(R + 1552, c.k1552);
    run(eb::player_power_update::address);
    EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_POWER), c.want) << c.flags << " " << c.kind;
  }
}

// For a character that is not local the stored power is taken as given and only its factor is
// derived, 250 / 100 = 2.5. The empty call lists prove that neither equipment nor skills were
// consulted, so the prepared stat of 50 must not show up.
TEST_F(CharacterValuesTest, PowerOfAnotherCharacterOnlyRecomputesTheFactor) {
  psp_store_u16(R + 486, 3);
  psp_store_u16(R + PLAYER_CHARACTER_POWER, 250);
  stat[0] = 50;
  run(eb::player_power_update::address);
  EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_POWER), 250u);
  EXPECT_EQ(psp_load_float(R + PLAYER_CHARACTER_POWER_FACTOR), 2.5f);
  EXPECT_TRUE(stat_kinds.empty());
  EXPECT_TRUE(skills_asked.empty());
}

// --- Rating ----------------------------------------------------------------------------------

TEST_F(CharacterValuesTest, RatingRules) {
  struct Case {
    const char* name;
    u32 equip;
    std::set<u32> skills;
    u32 amount, reference, level;
    std::set<u32> saved;
    u32 plain, halving, want;
  };
  // The rating starts from the equipment stat plus 1, so 99 with skill 84 is 99 + 1 + 40. The
  // minimum of 1 applies before the low ratio addend of 60, which is why -50 ends at 61. That
  // addend is itself scaled, 60 x 0.7 = 42 with skill 165 and 60 x 1.5 = 90 with 163 or 211. Level
  // addends follow (15, 20, 30 for levels 1, 2, 4), then the raise by half, 121 to 181, then the
  // halving, 181 to 90.
  const Case cases[] = {
      {"plain", 0, {}, 100, 100, 0, {}, 0, 0, 1},
      {"skill 84", 99, {84}, 100, 100, 0, {}, 0, 0, 140},
      {"first skill only", 99, {83, 84}, 100, 100, 0, {}, 0, 0, 130},
      {"skill 82", 99, {82, 87}, 100, 100, 0, {}, 0, 0, 120},
      {"raised to 1, ratio 0.4", 0xFFFFFFCE, {87}, 4, 10, 0, {}, 0, 0, 61},
      {"ratio with 165", 0, {165}, 4, 10, 0, {}, 0, 0, 43},
      {"ratio with 165 and 163", 0, {165, 163}, 4, 10, 0, {}, 0, 0, 91},
      {"ratio with 211", 0, {211}, 4, 10, 0, {}, 0, 0, 91},
      {"ratio just above", 0, {163}, 41, 100, 0, {}, 0, 0, 1},
      {"level 2", 100, {}, 100, 100, 2, {}, 0, 0, 121},
      {"level 1", 100, {}, 100, 100, 1, {}, 0, 0, 116},
      {"level 4", 100, {}, 100, 100, 4, {}, 0, 0, 131},
      {"level 0", 100, {}, 100, 100, 0, {}, 0, 0, 101},
      {"raised by half", 100, {}, 10, 20, 2, {21}, 0, 0, 181},
      {"amount 11", 100, {}, 11, 20, 2, {21}, 0, 0, 121},
      {"halved", 100, {}, 10, 20, 2, {21}, 1, 1, 90},
      {"halving needs +4366", 100, {}, 10, 20, 2, {21}, 1, 0, 181},
      {"halving needs the plain mode", 100, {}, 10, 20, 2, {21}, 0, 1, 181},
      {"zero reference, negative amount", 0, {}, 0xFFFB, 0, 0, {}, 0, 0, 61},
      {"zero over zero", 0, {}, 0, 0, 0, {}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    skills = c.skills;
    saved = c.saved;
    stat[1] = c.equip;
    plain = c.plain;
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 0x8);
    psp_store_u16(R + PLAYER_CHARACTER_HEALTH, c.amount);
    psp_store_u16(R + PLAYER_CHARACTER_HEALTH_MAX, c.reference);
    // The rating level is gated by bit 0x4, a different bit from the 0x2 that gates the power
    // level.
    psp_store_u32(R + 1740, c.level ? 0x4 : 0);
    psp_store_u8(R + PLAYER_CHARACTER_RATING_LEVEL, c.level);
    // Halving takes a non-zero timer here and a non-zero answer from the plain mode fake; one
    // without the other leaves 181.
    psp_store_u16(R + PLAYER_CHARACTER_STUN_TIMER, c.halving);
    run(eb::player_rating_update::address);
    EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_RATING), c.want) << c.name;
  }
}

TEST_F(CharacterValuesTest, RatingAsksTheSkillRowInOrder) {
  psp_store_u16(R + PLAYER_CHARACTER_HEALTH, 50);   // the ratio 0.5: no ratio skills asked
  run(eb::player_rating_update::address);
  // With no skill held the whole row is walked in ascending order, and a row that kept asking the
  // ratio skills 163, 165 or 211 would lengthen this list.
  EXPECT_EQ(skills_asked, (std::vector<u32>{82, 83, 84, 85, 86, 87}));
}

TEST_F(CharacterValuesTest, RatingPouchAddendsAndFactor) {
  struct Case { u32 flags, p40, p41, a907, a984, want; f32 factor; };
  // The base of 1 is part of each result: both pouch items give 1 + 40, item 41 alone 1 + 24 even
  // with two carried. The factor is half the stored rating, so 41 gives 20.5.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 41, 20.5f}, {0x8, 1, 1, 0, 0, 1, 1.0f}, {0, 0, 2, 0, 0, 25, 12.5f},
      {0, 0, 0, 0xFF, 0xFF, 255, 127.5f}, {0, 0, 0, 2, 0, 3, 1.5f},
  };
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, c.flags);
    pouch[40] = c.p40;
    pouch[41] = c.p41;
    psp_store_u8(R + 907, c.a907);
    psp_store_u8(R + 984, c.a984);
    run(eb::player_rating_update::address);
    EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_RATING), c.want) << c.flags;
    EXPECT_EQ(psp_load_float(R + PLAYER_CHARACTER_RATING_FACTOR), c.factor);
  }
  // A character that is not local keeps its stored rating; the odd pattern would be lost if the
  // update wrote anything.
  psp_store_u16(R + 486, 0);
  psp_store_u16(R + PLAYER_CHARACTER_RATING, 0x4444);
  run(eb::player_rating_update::address);
  EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_RATING), 0x4444u);
}

// --- Kind ratings ----------------------------------------------------------------------------

f32 rating(u32 i) { return psp_load_float(R + 924 + 4 * i); }

TEST_F(CharacterValuesTest, KindRatingsFromScratch) {
  // Old values of 77 must vanish, since the update starts from zero and does not add to what was
  // there.
  for (u32 i = 0; i < 5; ++i) psp_store_float(R + 924 + 4 * i, 77.0f);
  run(eb::player_kind_ratings_update::address);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rating(i), 0.0f);
  // Rating i takes the i-th of these stat kinds, so the last rating reads kind 13, not 6.
  EXPECT_EQ(stat_kinds, (std::vector<u32>{2, 3, 4, 5, 13}));

  stat = {{2, 10}, {3, 0xFFFFFFF6}, {4, 200}, {5, 0xFFFFFF00}, {13, 50}};
  skills = {103, 102, 107, 98, 101};
  // The effect ids the update walks. Their place in this table does not decide the rating they
  // change: effect 19 goes to rating 4 and effect 20 to rating 3.
  const u32 ids[] = {16, 17, 18, 19, 20};
  for (u32 i = 0; i < 5; ++i) psp_store_u16(0x089B64F0 + 2 * i, ids[i]);
  // An effect has a halfword timer at +1696 + 2 x id and a level byte at +1527 + id. Both must
  // qualify: effect 16 has a level but no timer, effect 17 a timer but a level that adds nothing.
  psp_store_u16(R + 1696 + 2 * 19, 1);   // effect 19 active at level 4
  psp_store_u8(R + 1527 + 19, 4);
  psp_store_u16(R + 1696 + 2 * 20, 5);   // effect 20 active at level 2
  psp_store_u8(R + 1527 + 20, 2);
  psp_store_u16(R + 1696 + 2 * 16, 0);   // effect 16 not active
  psp_store_u8(R + 1527 + 16, 4);
  psp_store_u16(R + 1696 + 2 * 17, 3);   // effect 17 at level 5: nothing
  psp_store_u8(R + 1527 + 17, 5);
  // The shared addends are signed bytes, so 0xFE takes 2 away from rating 1.
  for (u32 i = 0; i < 5; ++i) psp_store_u8(GAME_STATE + 0x6993D + i, i == 1 ? 0xFE : 3);
  run(eb::player_kind_ratings_update::address);
  EXPECT_EQ(rating(0), 10.0f + 10.0f + 10.0f + 3.0f);      // 103 only, then 98
  EXPECT_EQ(rating(1), -10.0f + 10.0f + 10.0f - 2.0f);     // 107
  EXPECT_EQ(rating(2), 100.0f);                            // clamped
  // Rating 3 starts from -256, and its addends are far too small to bring it back above -100, so
  // the clamp decides the value.
  EXPECT_EQ(rating(3), -100.0f);                           // clamped (effect 20 +15 first)
  EXPECT_EQ(rating(4), 50.0f + 10.0f + 20.0f + 3.0f);      // effect 19 at level 4
}

TEST_F(CharacterValuesTest, KindRatingSkillGroups) {
  struct Case { std::set<u32> skills; f32 want[5]; std::vector<u32> asked_first_group; };
  // Within a group the first skill found wins and ends the questions: 103 hides 102, and 212 stops
  // after two. Groups add up, so 96 gives 3 to all five ratings and 116, 120, 112 and 108 each
  // take 5 from one of the last four, leaving -2.
  const Case cases[] = {
      {{103, 102}, {10, 0, 0, 0, 0}, {103}},
      {{212}, {10, 0, 0, 0, 0}, {103, 212}},
      {{102, 105}, {5, 0, 0, 0, 0}, {103, 212, 102}},
      {{104}, {-5, 0, 0, 0, 0}, {103, 212, 102, 105, 104}},
      {{106, 109}, {0, 5, 0, 0, 0}, {103, 212, 102, 105, 104}},
      {{117, 121, 113}, {0, 0, -10, -10, -10}, {103, 212, 102, 105, 104}},
      {{114, 118, 110}, {0, 0, 5, 5, 5}, {103, 212, 102, 105, 104}},
      {{98, 101}, {10, 10, 10, 10, 10}, {103, 212, 102, 105, 104}},
      {{100}, {-5, -5, -5, -5, -5}, {103, 212, 102, 105, 104}},
      {{96, 116, 120, 112, 108}, {3, -2, -2, -2, -2}, {103, 212, 102, 105, 104}},
  };
  for (const Case& c : cases) {
    skills = c.skills;
    // The call log grows across runs, so without this the prefix check would compare against the
    // first case's questions.
    skills_asked.clear();
    for (u32 i = 0; i < 5; ++i) psp_store_float(R + 924 + 4 * i, 0.0f);
    run(eb::player_kind_ratings_skill_adjust::address);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rating(i), c.want[i]) << *c.skills.begin() << " " << i;
    const std::vector<u32> asked = skills_asked;
    // Only the leading questions are compared, because the groups after the first one ask their
    // own skills in the same run.
    const std::vector<u32> first(asked.begin(), asked.begin() + c.asked_first_group.size());
    EXPECT_EQ(first, c.asked_first_group);
  }
}

TEST_F(CharacterValuesTest, KindRatingAddSharedClampAndEffectTest) {
  struct Case { u32 id; u32 rating; };
  // The id is used as 16 bits, so 0x10013 acts as 19. The order of ratings is not the order of
  // ids: 19 and 20 are swapped.
  for (const Case& c : {Case{16, 0}, Case{17, 1}, Case{18, 2}, Case{19, 4}, Case{20, 3}, Case{0x10013, 4}}) {
    for (u32 i = 0; i < 5; ++i) psp_store_float(R + 924 + 4 * i, 1.0f);
    guest_regs.f[12] = 2.5f;
    run(eb::player_kind_rating_add::address, c.id);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rating(i), i == c.rating ? 3.5f : 1.0f) << c.id;
  }
  // Ids just outside 16 to 20 must leave the five ratings as they were.
  for (u32 id : {15u, 21u, 0xFFFFu, 0u}) {
    for (u32 i = 0; i < 5; ++i) psp_store_float(R + 924 + 4 * i, 1.0f);
    guest_regs.f[12] = 2.5f;
    run(eb::player_kind_rating_add::address, id);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rating(i), 1.0f) << id;
  }
  // NaN fails both comparisons and passes through the clamp unchanged, and a value exactly on the
  // limit stays put.
  const f32 before[5] = {-150.0f, 150.0f, NaN, -100.0f, 99.5f};
  for (u32 i = 0; i < 5; ++i) psp_store_float(R + 924 + 4 * i, before[i]);
  run(eb::player_kind_ratings_clamp::address);
  EXPECT_EQ(rating(0), -100.0f);
  EXPECT_EQ(rating(1), 100.0f);
  EXPECT_TRUE(std::isnan(rating(2)));
  EXPECT_EQ(rating(3), -100.0f);
  EXPECT_EQ(rating(4), 99.5f);

  for (u32 i = 0; i < 5; ++i) psp_store_float(R + 924 + 4 * i, 0.5f);
  // The bytes are sign-extended before being added: 0x80 is -128 and gives -127.5. The results go
  // beyond 100 because this step does not clamp; the full update clamps afterwards.
  const u32 addends[5] = {1, 0xFF, 0x80, 0x7F, 0};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(GAME_STATE + 0x6993D + i, addends[i]);
  run(eb::player_kind_ratings_add_shared::address);
  const f32 want[5] = {1.5f, -0.5f, -127.5f, 127.5f, 0.5f};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rating(i), want[i]);

  struct Timer { u32 id, value, want; };
  // The timer counts as active only when positive as a signed halfword, so 0xFFFF is inactive and
  // 0x7FFF active. The id is cut to 16 bits, which makes 0x10003 read the same entry as 3.
  for (const Timer& t : {Timer{3, 1, 1}, Timer{3, 0, 0}, Timer{3, 0xFFFF, 0}, Timer{0x10003, 0x7FFF, 1}}) {
    psp_store_u16(R + 1696 + 6, t.value);
    EXPECT_EQ(run(eb::object_half_table_test::address, t.id), t.want) << t.value;
  }
  // An id of 0xFFFF is sign-extended to -1 and reads the halfword just before the table; a
  // zero-extended id would read far past it.
  psp_store_u16(R + 1696 - 2, 4);   // id -1
  EXPECT_EQ(run(eb::object_half_table_test::address, 0xFFFF), 1u);
}

// --- Bonuses ---------------------------------------------------------------------------------

TEST_F(CharacterValuesTest, ValueScaleByBonuses) {
  struct Case {
    const char* name;
    u32 flags, value;
    std::set<u32> skills, saved;
    u32 flag_word, local_bonus_byte, other_flags;
    bool local;
    u32 want;
  };
  // Bit 0x1 applies 1.2 for skill 67 and 1.05 for list 9, giving 126. Bit 0x10 applies 1.2 for
  // skill 68 and, if bit 0x2000 of the flag word is set, 1.2 or 1.15. The local character picks
  // between those two by its bonus byte, another character by bit 0x80000 at +1556. Together they
  // give 100 x 1.2 x 1.05 x 1.2 x 1.2 = 181.44, cut to 181. The result is sign-extended from 16
  // bits: 36000 becomes 0xFFFF8CA0.
  const Case cases[] = {
      {"zero", 0x1, 0, {67}, {9}, 0, 0, 0, true, 0},
      {"negative", 0x1, 0xFFFFFFF0, {67}, {9}, 0, 0, 0, true, 0xFFFFFFF0},
      {"no flag bit", 0x8, 100, {67, 68}, {9}, 0x2000, 0, 0, true, 100},
      {"both of the first step", 0x1, 100, {67}, {9}, 0, 0, 0, true, 126},
      {"high flag bits ignored", 0x10008, 100, {67}, {9}, 0, 0, 0, true, 100},
      {"local smaller factor", 0x10, 100, {68}, {}, 0x2000, 1, 0, true, 138},
      {"local larger factor", 0x10, 100, {}, {}, 0x2000, 0, 0, true, 120},
      {"other larger factor", 0x100, 100, {}, {}, 0x2000, 1, 0x80000, false, 120},
      {"other smaller factor", 0x100, 100, {}, {}, 0x2000, 1, 0, false, 115},  // 114.99999 rounds up
      {"wraps", 0x10, 30000, {68}, {}, 0, 0, 0, true, 0xFFFF8CA0},
      {"all four", 0x11, 100, {67, 68}, {9}, 0x2000, 0, 0, true, 181},
  };
  for (const Case& c : cases) {
    skills = c.skills;
    saved = c.saved;
    skills_asked.clear();
    psp_store_u32(R + 1740, c.flag_word);
    psp_store_u8(R + PLAYER_CHARACTER_BONUS_BYTE, c.local_bonus_byte);
    psp_store_u32(R + 1556, c.other_flags);
    psp_store_u16(R + 486, c.local ? 2 : 5);
    EXPECT_EQ(run(eb::player_value_scale_by_bonuses::address, c.flags, c.value), c.want) << c.name;
  }
  skills_asked.clear();
  // A value of zero returns before the first skill question, even though the flag asks for
  // scaling.
  run(eb::player_value_scale_by_bonuses::address, 0x1, 0);
  EXPECT_TRUE(skills_asked.empty());
}

TEST_F(CharacterValuesTest, EquipStatThresholdPowerAndGauge) {
  struct Stat { u32 grade; std::set<u32> skills; u32 want; };
  psp_store_u16(R + 1258, 12);
  // The result is 150 + 50 x grade, and skills move the grade by one step: 29 or 209 up, 30 down
  // but not below 0. Skill 29 takes priority over 30, so grade 3 with both gives 350. Grade 7 with
  // skill 29 gives 450, less than the 500 without it.
  for (const Stat& c : {Stat{7, {}, 500}, Stat{7, {29}, 450}, Stat{5, {209}, 450}, Stat{4, {29}, 400},
                        Stat{0, {30}, 150}, Stat{3, {30}, 250}, Stat{3, {29, 30}, 350}, Stat{0, {}, 150}}) {
    skills = c.skills;
    psp_store_u8(EQUIP_KIND5_TABLE + 24 * 12 + 9, c.grade);
    run(eb::player_stat_from_equip::address);
    EXPECT_EQ(psp_load_u16(R + PLAYER_CHARACTER_GAUGE_MAX), c.want) << c.grade;
  }

  u32 class_asked = 0;
  fake_fn(eb::equip_class_byte::address, [&] {
    EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
    class_asked = guest_regs.r[R_A1];
    guest_regs.r[R_V0] = 3;
  });
  constexpr u32 TABLE = 0x08C10000;
  // The class answer 3 selects the fourth pointer, at +12. The record byte +8 then selects the
  // row: row 2 of seven halfwords starts 2 x 14 = 28 bytes into the table.
  psp_store_u32(0x0897923C + 12, TABLE);
  psp_store_u8(EQUIP_KIND5_TABLE + 24 * 12 + 8, 2);
  const u32 row[7] = {10, 20, 30, 5, 40, 50, 60};
  for (u32 i = 0; i < 7; ++i) psp_store_u16(TABLE + 28 + 2 * i, row[i]);
  psp_store_u8(R + 1257, 5);
  struct Level { u32 value, want; };
  // The walk stops at the first threshold not below the value, though a later one (5) is.
  for (const Level& c : {Level{10, 0}, Level{11, 1}, Level{25, 2}, Level{31, 4}, Level{1000, 7}, Level{0xFFFF, 0}}) {
    EXPECT_EQ(run(eb::equip_threshold_level::address, c.value), c.want) << c.value;
  }
  EXPECT_EQ(class_asked, R + 1256);
  // Only kind 5 equipment has these thresholds; with kind 6 the same value gives 0 instead of 7.
  psp_store_u8(R + 1257, 6);
  EXPECT_EQ(run(eb::equip_threshold_level::address, 1000), 0u);

  struct Power { u32 power, state; std::set<u32> saved; u32 want; };
  // The 1.05 factor needs a non-zero state byte and list 36. In single precision 100 x 1.05 lands
  // just under 105 and is cut to 104, while 1000 rounds to exactly 1050. The stored power is
  // unsigned and the result keeps 16 bits: 65535 gives 68811, which wraps to 0x0CCB.
  for (const Power& c : {Power{100, 1, {36}, 104}, Power{1000, 1, {36}, 1050}, Power{100, 0, {36}, 100},
                         Power{100, 1, {}, 100}, Power{0xFFFF, 1, {36}, 0x0CCB}}) {
    saved = c.saved;
    psp_store_u16(R + PLAYER_CHARACTER_POWER, c.power);
    psp_store_u8(R + 1523, c.state);
    EXPECT_EQ(run(eb::player_power_get::address), c.want) << c.power;
  }

  struct Gauge { u32 value, want; };
  // The level is the timer divided by 30, capped at 3. The division truncates toward zero, so -29
  // gives 0, but -30 gives -1, which the cap turns into 3.
  for (const Gauge& c : {Gauge{0, 0}, Gauge{29, 0}, Gauge{30, 1}, Gauge{59, 1}, Gauge{60, 2}, Gauge{89, 2},
                         Gauge{90, 3}, Gauge{0x7FFF, 3}, Gauge{0xFFE3, 0}, Gauge{0xFFE2, 3}}) {
    psp_store_u16(R + 486, 2);
    psp_store_u8(R + PLAYER_CHARACTER_NET_1550, 9);
    psp_store_u16(R + PLAYER_CHARACTER_KIND_TIMER, c.value);
    EXPECT_EQ(run(eb::player_level1650_get::address), c.want) << c.value;
    EXPECT_EQ(psp_load_u8(R + PLAYER_CHARACTER_NET_1550), c.want);
    // For another character the stored level is returned without looking at the timer, so a stored
    // 7 comes back above the cap of 3.
    psp_store_u16(R + 486, 4);
    EXPECT_EQ(run(eb::player_level1650_get::address), c.want);   // the stored level
    psp_store_u8(R + PLAYER_CHARACTER_NET_1550, 7);
    EXPECT_EQ(run(eb::player_level1650_get::address), 7u);
  }
}

// --- Equipment attributes --------------------------------------------------------------------

TEST_F(CharacterValuesTest, EquipmentAttributes) {
  // The function jumps through address tables in guest memory, which start out empty in a test.
  // They must hold the addresses of its own branches before the first call.
  const u32 cases_at[9] = {0x088da498, 0x088da4b8, 0x088da4d8, 0x088da4f8, 0x088da518,
                           0x088da544, 0x088da570, 0x088da59c, 0x088da5bc};
  for (u32 i = 0; i < 9; ++i) psp_store_u32(0x08932478 + 4 * i, cases_at[i]);
  // The second table is indexed by gauge level and has seven entries; level 7 falls outside and
  // adds nothing.
  const u32 bonus_at[7] = {0x088da6e0, 0x088da6ec, 0x088da6f4, 0x088da6e0, 0x088da6ec, 0x088da6f4, 0x088da6e0};
  for (u32 i = 0; i < 7; ++i) psp_store_u32(0x0893245C + 4 * i, bonus_at[i]);
  psp_store_u16(R + 1258, 4);
  const u32 k5 = EQUIP_KIND5_TABLE + 24 * 4, k6 = EQUIP_KIND6_TABLE + 28 * 4;
  // Kind 6: first kind 2, value 30; kind 5: first kind 4 value 7, second kind 1 value 9.
  psp_store_u8(k6 + 17, 2);
  psp_store_u8(k6 + 18, 30);
  psp_store_u8(k6 + 13, 0xEC);  // -20
  psp_store_u8(k5 + 14, 4);
  psp_store_u8(k5 + 15, 7);
  psp_store_u8(k5 + 16, 1);
  psp_store_u8(k5 + 17, 9);
  psp_store_u8(k5 + 13, 0xEC);
  struct Case { u32 kind, n; std::set<u32> skills; u32 level; u32 want; };
  // The requested number differs from the stored kind: stored kind 2 answers to 1, kind 4 to 3 and
  // kind 1 to 4. Only its low byte counts. Scaled values are truncated: 7 x 1.2 gives 8 and 9 x
  // 1.2 gives 10. For number 8, skill 34 lifts -20 to 10, and on kind 5 gauge levels 0 and 1 then
  // add 5 and 10. Skill 37 takes 15 away, and the resulting -35 gets no gauge addition.
  const Case cases[] = {
      {6, 1, {}, 0, 30}, {6, 1, {68}, 0, 36},          // flag 0x20 scales through skill 68
      {6, 0, {68}, 0, 0}, {6, 0x101, {68}, 0, 36}, {6, 4, {67}, 0, 0}, {6, 5, {}, 0, 0}, {6, 6, {}, 0, 0},
      {5, 3, {68}, 0, 8}, {5, 7, {}, 0, 0}, {5, 4, {67}, 0, 10}, {5, 4, {68}, 0, 9}, {5, 5, {67}, 0, 0},
      {6, 9, {68}, 0, 0}, {6, 0xFF, {}, 0, 0},
      {6, 8, {34}, 0, 10}, {5, 8, {34}, 0, 15}, {5, 8, {34}, 1, 20}, {5, 8, {34}, 2, 10}, {5, 8, {34}, 7, 10}, {5, 8, {34, 67}, 7, 10},
      {6, 8, {}, 0, 0xFFFFFFEC}, {5, 8, {37}, 1, 0xFFFFFFDD}, {6, 8, {35, 32}, 0, 0xFFFFFFF6},
  };
  for (const Case& c : cases) {
    skills = c.skills;
    psp_store_u8(R + 1257, c.kind);
    psp_store_u8(R + PLAYER_CHARACTER_GAUGE_LEVEL, c.level);
    EXPECT_EQ(run(eb::player_equip_attribute_get::address, c.n), c.want) << c.kind << " " << c.n;
  }
  // A positive base shows that skill 37 subtracts a fixed amount: 15 - 15 = 0.
  psp_store_u8(k6 + 13, 15);
  skills = {37};
  psp_store_u8(R + 1257, 6);
  EXPECT_EQ(run(eb::player_equip_attribute_get::address, 8), 0u);
}

// --- Skill activation ------------------------------------------------------------------------

class SkillSlotsTest : public CharacterValuesTest {
 protected:
  void SetUp() override {
    // The base must run first, since it registers the module and the fakes that the ones below
    // extend.
    CharacterValuesTest::SetUp();
    fake_fn(eb::equip_kind_dispatch_d::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], EQUIP_DATA);
      // Kept as offsets from the character, so the expected list reads as field positions.
      records.push_back(guest_regs.r[R_A1] - R);
      guest_regs.r[R_V0] = kit::sext8(per_record);
    });
    fake_fn(eb::equip_pair_dispatch::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], R);
      guest_regs.r[R_V0] = kit::sext8(points[guest_regs.r[R_A2]]);
    });
  }
  // A group entry is seven bytes, the id and then six skills from the lowest points tier to the
  // highest. Id 255 ends the table, so each test writes one after its last group.
  static void group(u32 i, u32 id, std::vector<u32> tiers) {
    const u32 g = 0x089B7B60 + 7 * i;
    psp_store_u8(g, id);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(g + 1 + k, tiers[k]);
  }
  static std::vector<u32> bytes(u32 o) {
    std::vector<u32> out;
    for (u32 i = 0; i < 6; ++i) out.push_back(psp_load_u8(R + o + i));
    return out;
  }
  // Points each equipment record contributes to whichever group is asked, as a signed byte.
  u32 per_record = 0;
  std::map<u32, u32> points;
  std::vector<u32> records;
};

TEST_F(SkillSlotsTest, PointsTotalWrapsAtEightBits) {
  per_record = 0;
  points[3] = 7;
  EXPECT_EQ(run(eb::player_skill_points_total::address, 3), 7u);
  // Five equipment records are summed in this order, and the pair lookup adds its own points on
  // top.
  EXPECT_EQ(records, (std::vector<u32>{1280, 1304, 1316, 1268, 1256}));
  per_record = 100;
  points[3] = 0;
  EXPECT_EQ(run(eb::player_skill_points_total::address, 3), 0xFFFFFFF4u);  // 500 wraps to -12
  per_record = 0xF0;
  points[3] = 0x10;
  EXPECT_EQ(run(eb::player_skill_points_total::address, 3), 0xFFFFFFC0u);  // 5 x -16 + 16
}

TEST_F(SkillSlotsTest, SlotAdd) {
  constexpr u32 COUNT = 0x08C20000;
  // A marker that survives only if an empty skill leaves the group byte alone.
  psp_store_u8(R + 1588 + 2, 0x77);
  struct Case { u32 n, skill, group, points; u32 want_n; };
  // Arguments are cut to their low bytes, so 0x105 stores skill 5. Skill 0 still advances the
  // count and stores its points, and a count of 6 means full: nothing is written and the count
  // stays.
  for (const Case& c : {Case{0, 0x105, 0x209, 0x1FE, 1}, Case{2, 0x100, 9, 4, 3}, Case{6, 5, 9, 4, 6}}) {
    psp_store_u8(COUNT, c.n);
    reg(R_A0) = R;
    reg(R_A1) = c.skill;
    reg(R_A2) = COUNT;
    reg(R_A3) = c.group;
    reg(R_T0) = c.points;
    call(eb::player_skill_slot_add::address);
    EXPECT_EQ(psp_load_u8(COUNT), c.want_n);
  }
  EXPECT_EQ(bytes(1654), (std::vector<u32>{5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(bytes(1588), (std::vector<u32>{9, 0, 0x77, 0, 0, 0}));   // skill 0 keeps the group byte
  EXPECT_EQ(bytes(1594), (std::vector<u32>{0xFE, 0, 4, 0, 0, 0}));
}

TEST_F(SkillSlotsTest, ResetPicksTiersAndSortsByRank) {
  group(0, 1, {11, 12, 13, 14, 15, 16});
  group(1, 2, {21, 22, 23, 24, 25, 26});
  group(2, 3, {31, 32, 33, 34, 35, 36});
  group(3, 4, {41, 42, 43, 44, 45, 46});
  group(4, 5, {51, 0, 53, 54, 55, 56});
  group(5, 6, {61, 62, 63, 64, 65, 66});
  group(6, 7, {71, 72, 73, 74, 75, 76});
  group(7, 255, {0, 0, 0, 0, 0, 0});
  // Signed bytes again: 0xEC is -20 and 0xF0 is -16. Group 5 reaches its second tier with -16, but
  // that tier holds skill 0, so it yields an empty entry.
  points = {{1, 10}, {2, 0xEC}, {3, 60}, {4, 9}, {5, 0xF0}, {6, 55}, {7, 15}};
  // Stale bytes in the three arrays must be gone afterwards, including in the unused last slot.
  for (u32 o : {1588u, 1594u, 1654u}) for (u32 i = 0; i < 6; ++i) psp_store_u8(R + o + i, 0x99);
  run(eb::player_skill_slots_reset::address);
  // Entries in table order: 14 (10), 21 (-20), 36 (60), group 4 none (9), skill 0 of group 5
  // (-16), 66 (55), 75 (15); sorted by the keys 260, 255, 215, 210, 120 with the empty entry
  // last, its group byte left 0.
  EXPECT_EQ(bytes(1654), (std::vector<u32>{36, 66, 75, 14, 21, 0}));
  EXPECT_EQ(bytes(1588), (std::vector<u32>{3, 6, 7, 1, 2, 0}));
  // The keys are 200 + points for positive totals and 100 plus the size of negative ones, so -20
  // gives 120. Sorting uses the full key, but only its low byte is stored: 60 points give 260,
  // kept as 4, yet that entry stays first.
  EXPECT_EQ(bytes(1594), (std::vector<u32>{4, 255, 215, 210, 120, 0}));
}

TEST_F(SkillSlotsTest, ResetKeepsSixAndBreaksTiesByGroup) {
  // Seven groups qualify for six slots. With 12 points each lands in the fourth tier, and group 16
  // with skill 106 comes last and is dropped.
  for (u32 i = 0; i < 7; ++i) group(i, 10 + i, {0, 0, 0, 100 + i, 0, 0});
  group(7, 255, {0, 0, 0, 0, 0, 0});
  for (u32 i = 0; i < 7; ++i) points[10 + i] = 12;
  run(eb::player_skill_slots_reset::address);
  // Equal keys are ordered by group id, highest first, which reverses the table order.
  EXPECT_EQ(bytes(1654), (std::vector<u32>{105, 104, 103, 102, 101, 100}));
  EXPECT_EQ(bytes(1588), (std::vector<u32>{15, 14, 13, 12, 11, 10}));
  EXPECT_EQ(bytes(1594), std::vector<u32>(6, 212));

  // An end marker in the first entry leaves no groups, so the slots filled by the previous run
  // must be cleared.
  group(0, 255, {0, 0, 0, 0, 0, 0});
  run(eb::player_skill_slots_reset::address);
  for (u32 o : {1588u, 1594u, 1654u}) EXPECT_EQ(bytes(o), std::vector<u32>(6, 0));
}

TEST_F(SkillSlotsTest, TierBoundaries) {
  struct Case { u32 p; u32 skill; };
  // The tiers by signed points: -20 and below, -19 to -15, -14 to -10, then none from -9 to 9,
  // then 10 to 14, 15 to 19, and 20 and above. 0x7F and 0x80 are the extremes, 127 and -128.
  for (const Case& c : {Case{0xEC, 1}, Case{0xED, 2}, Case{0xF1, 2}, Case{0xF2, 3}, Case{0xF6, 3}, Case{0xF7, 0},
                        Case{9, 0}, Case{10, 4}, Case{14, 4}, Case{15, 5}, Case{19, 5}, Case{20, 6}, Case{0x7F, 6},
                        Case{0x80, 1}}) {
    group(0, 1, {1, 2, 3, 4, 5, 6});
    group(1, 255, {0, 0, 0, 0, 0, 0});
    points[1] = c.p;
    run(eb::player_skill_slots_reset::address);
    EXPECT_EQ(psp_load_u8(R + 1654), c.skill) << c.p;
  }
}

}  // namespace
