/*
 * Runs the partner's derived-value routines on a record in guest memory and compares what they
 * store. Inputs are written at byte offsets from PC, the routine is started with PC in a0, and the
 * results are read back from the same record. The routines' outside calls go to fakes: those for
 * the ratings answer from members that a case sets, and those for the level bonuses also log their
 * calls, so that the order can be checked. The record is kept from one case to the next, so each
 * case rewrites the inputs it depends on.
 */
#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

// The fakes capture this and look at the members when they are called, so a case changes an answer
// by assigning to flagged or mode_clear before the run, without installing a fake again.
class PartnerRatingsTest : public PartnerTest {
 protected:
  void SetUp() override {
    PartnerTest::SetUp();
    fake_skills();
    fake_fn(eb::object_flag_word_test::address, [this] {
      // The partner must still be in a0 here. rating_a_update and rating_b_update reload it from
      // s0, because the skill lookup before this call took a0 for the linked character.
      EXPECT_EQ(kit::reg(R_A0), PC);
      kit::reg(R_V0) = flagged.count(kit::reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::state_flags_035_clear::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      kit::reg(R_V0) = mode_clear;
    });
    // Maximum and current health start equal, a share of 1.0, which is above the 0.4 limit of the
    // low-health bonus. A maximum other than 0 also keeps the division in rating_b_update defined.
    psp_store_u16(PC + 1054, 100);
    psp_store_u16(PC + 740, 100);
  }
  std::set<u32> flagged;
  u32 mode_clear = 0;
};

// One row of inputs and the halfword expected at PC + 1056. The factor has no column because it
// follows from the rating, as 120 gives 1.2.
struct RatingACase {
  f32 base;
  s32 modifier, bonus;
  u32 timer, level, abilities;
  s32 stacks;
  bool skill, both_50, status;
  u32 selector, rating;
};

TEST_F(PartnerRatingsTest, RatingAFromItsSumAndMultiplier) {
  // Most rows change one input from a plain base. The last one combines them: 10 + 1 + 2 is 13,
  // the other bonuses bring it to 193, and 193 x 1.2 = 231.6 is cut to 231. The multiplier comes
  // after the additions, and the floor of 1 after the multiplier, so -50 becomes -60 and then 1.
  const RatingACase cases[] = {
      {100.0f, 0, 0, 0, 0, 0, 0, false, false, true, 4, 120},
      {100.0f, 0, 0, 0, 0, 0, 0, false, false, false, 4, 100},   // status 1 not set
      {100.0f, 0, 0, 0, 0, 0, 0, false, false, true, 1, 110},
      {99.0f, 0, 0, 0, 0, 0, 0, false, false, true, 2, 113},     // 113.85
      {100.0f, 0, 0, 0, 0, 0, 0, false, false, true, 3, 115},    // 100 x 1.15f rounds to 115
      {100.0f, 0, 0, 0, 0, 0, 0, false, false, true, 5, 100},
      {100.9f, 2, -3, 0, 0, 0, 0, false, false, false, 0, 102},  // the bonus ends with its timer: 100 + 2
      {100.9f, 2, -3, 1, 0, 0, 0, false, false, false, 0, 99},
      {10.0f, 0, 0, 0, 5, 0, 0, false, false, false, 0, 30},     // level 5
      {10.0f, 0, 0, 0, 4, 0, 0, false, false, false, 0, 10},
      {10.0f, 0, 0, 0, 0, 0x400000, 0, false, false, false, 0, 30},
      {10.0f, 0, 0, 0, 0, 0x20000000, 0, false, false, false, 0, 40},
      {10.0f, 0, 0, 0, 0, 0x80000000, 3, false, false, false, 0, 40},
      {10.0f, 0, 0, 0, 0, 0x80000000, -1, false, false, false, 0, 1},  // 10 - 10: raised to 1
      {10.0f, 0, 0, 0, 0, 0, 3, false, false, false, 0, 10},     // stacks without the ability
      {10.0f, 0, 0, 0, 0, 0, 0, true, false, false, 0, 50},      // skill 192
      {10.0f, 0, 0, 0, 0, 0, 0, false, true, false, 0, 60},
      {-50.0f, 0, 0, 0, 0, 0, 0, false, false, true, 4, 1},      // below 1 after the multiplier
      {1.0f, 0, 0, 0, 0, 0, 0, false, false, false, 0, 1},
      {10.0f, 1, 2, 5, 5, 0xA0400000, 2, true, true, true, 4, 231},  // (13 + 20 + 20 + 30 + 20 + 40 + 50) x 1.2
  };
  for (const RatingACase& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " rating " << c.rating);
    psp_store_float(PC + 4552, c.base);
    // Negative values are cut to one byte, -3 to 0xFD, and the routine sign-extends them on
    // reading: 100 + 2 - 3 = 99.
    psp_store_u8(PC + 906, static_cast<u32>(c.modifier));
    psp_store_u8(PC + 980, static_cast<u32>(c.bonus));
    psp_store_u16(PC + 982, c.timer);
    psp_store_u32(PC + 4568, c.level);
    psp_store_u32(PC + 4576, c.abilities);
    psp_store_u8(PC + 5581, static_cast<u32>(c.stacks));
    // A row without the skill holds the other rating's skill instead of none, so asking for the
    // wrong number would add a bonus and fail the row. The status masks below are swapped in the
    // same way.
    skills = c.skill ? std::set<u32>{192} : std::set<u32>{193};
    psp_store_u32(PC + 4580, c.both_50 ? 0x1 : 0x2);
    flagged = c.status ? std::set<u32>{2} : std::set<u32>{4};
    psp_store_u8(PC + 1528, c.selector);
    reg(R_A0) = PC;
    run(gt::rating_a_update::address);
    EXPECT_EQ(psp_load_u16(PC + 1056), c.rating);
    EXPECT_EQ(psp_load_float(PC + 896), static_cast<f32>(c.rating) / 100.0f);
    // The bonus byte is cleared only when its timer is already 0. With the timer at 1 it must keep
    // its value, since the routine doesn't count the timer down.
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 980)), c.timer == 0 ? 0 : c.bonus);
  }
}

// Here the factor has its own column: it is half the rating but at least 1.0, so it can't always
// be had by halving, as a rating of 1 shows.
struct RatingBCase {
  f32 base;
  s32 modifier, bonus;
  u32 timer, level, abilities;
  s32 health, max;
  bool skill, both_50, status;
  u32 selector, stun, mode_clear;
  u32 rating;
  f32 factor;
};

TEST_F(PartnerRatingsTest, RatingBFromItsSumMultiplierAndStun) {
  // Order matters in these rows. The sum is multiplied first, the stored rating is then halved by
  // a shift if stunned, and the factor is taken last: 10 becomes 5 and the factor 2.5. The
  // low-health limit includes 0.4 itself, so health 40 of 100 gains 60 and 41 gains nothing.
  const RatingBCase cases[] = {
      {1.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 0, 0, 1, 1.0f},  // 0.5 raised to 1
      {3.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 0, 0, 3, 1.5f},
      {10.0f, 0, 0, 0, 0, 0, 40, 100, false, false, false, 0, 0, 0, 70, 35.0f},  // low health
      {10.0f, 0, 0, 0, 0, 0, 41, 100, false, false, false, 0, 0, 0, 10, 5.0f},
      {10.0f, 0, 0, 0, 0, 0, 0, 100, false, false, false, 0, 0, 0, 10, 5.0f},   // health 0 never
      {10.0f, 0, 0, 0, 0, 0, 1, 100, false, false, false, 0, 0, 0, 70, 35.0f},
      {10.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 1, 1, 5, 2.5f},  // stunned, halved
      {10.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 1, 0, 10, 5.0f},
      {10.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 0, 1, 10, 5.0f},
      {11.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 0xFFFF, 1, 11, 5.5f},  // -1 is not stunned
      {-2.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 0, 0, 65534, 32767.0f},
      {-2.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 0, 1, 1, 32767, 16383.5f},  // unsigned shift
      {100.0f, 0, 0, 0, 0, 0, 100, 100, false, false, true, 1, 0, 0, 115, 57.5f},  // 100 x 1.15f
      {100.0f, 0, 0, 0, 0, 0, 100, 100, false, false, true, 2, 0, 0, 120, 60.0f},
      {100.0f, 0, 0, 0, 0, 0, 100, 100, false, false, true, 3, 0, 0, 120, 60.0f},
      {100.0f, 0, 0, 0, 0, 0, 100, 100, false, false, true, 4, 0, 0, 130, 65.0f},
      {100.0f, 0, 0, 0, 0, 0, 100, 100, false, false, true, 0, 0, 0, 100, 50.0f},
      {100.0f, 0, 0, 0, 0, 0, 100, 100, false, false, false, 4, 0, 0, 100, 50.0f},
      {10.0f, 3, 4, 1, 5, 0x800000, 100, 100, true, true, false, 0, 0, 0, 177, 88.5f},  // 10+20+7+30+60+50
      {10.0f, 3, 4, 0, 0, 0, 100, 100, false, false, false, 0, 0, 0, 13, 6.5f},  // the bonus ended
  };
  for (const RatingBCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "base " << c.base << " rating " << c.rating);
    psp_store_float(PC + 4556, c.base);
    psp_store_u8(PC + 907, static_cast<u32>(c.modifier));
    psp_store_u8(PC + 984, static_cast<u32>(c.bonus));
    psp_store_u16(PC + 986, c.timer);
    psp_store_u32(PC + 4568, c.level);
    psp_store_u32(PC + 4576, c.abilities);
    // Replaces the full health from SetUp, so a low-health row can't affect the rows after it.
    psp_store_u16(PC + 740, static_cast<u32>(c.health));
    psp_store_u16(PC + 1054, static_cast<u32>(c.max));
    skills = c.skill ? std::set<u32>{193} : std::set<u32>{192};
    psp_store_u32(PC + 4580, c.both_50 ? 0x1 : 0x2);
    flagged = c.status ? std::set<u32>{4} : std::set<u32>{2};
    psp_store_u8(PC + 1529, c.selector);
    // Halving needs this timer to be at least 1 as a signed halfword and the state call to answer
    // 1. 0xFFFF reads as -1 and leaves 11 as it is.
    psp_store_u16(PC + 4366, c.stun);
    mode_clear = c.mode_clear;
    reg(R_A0) = PC;
    run(gt::rating_b_update::address);
    EXPECT_EQ(psp_load_u16(PC + 1058), c.rating);
    EXPECT_EQ(psp_load_float(PC + 900), c.factor);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(PC + 984)), c.timer == 0 ? 0 : c.bonus);
  }
}

TEST_F(PartnerRatingsTest, LevelBonusFloatsFromActiveStatusLevels) {
  const u32 ids[5] = {16, 17, 18, 19, 20};
  for (u32 i = 0; i < 5; ++i) psp_store_u16(0x09BB7648 + 2 * i, ids[i]);
  // Values other than 0 show that the routine itself clears the five floats before adding.
  for (u32 i = 0; i < 5; ++i) psp_store_float(PC + 924 + 4 * i, 77.0f);
  const u32 levels[5] = {1, 2, 3, 4, 5};  // 20 at level 5 adds nothing
  const bool active[5] = {true, true, false, true, true};
  // Of the five ids, 16 gets 10, 17 gets 15 and 19 gets 20. 18 is inactive, so its level isn't
  // used, and 20 is active but its level lies outside 1 to 4.
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u8(PC + 1527 + ids[i], levels[i]);
    psp_store_u16(PC + 1696 + 2 * ids[i], active[i] ? 9 : 0);
  }
  // The calls in call_log as the test reads them.
  auto calls = [this] {
    std::vector<std::string> out;
    for (const guest_call& c : call_log) {
      // Arguments are printed unsigned, so an id of -1 appears as 4294967295.
      if (c.name == "test") out.push_back("test " + std::to_string(c.arg(1)));
      if (c.name == "add")
        out.push_back("add " + std::to_string(c.arg(1)) + " " + std::to_string(static_cast<int>(c.f[0])));
      if (c.name == "clamp") out.push_back("clamp " + std::to_string(c.arg(0) == PC));
    }
    return out;
  };
  // Stands in for the activity test by reading the id's halfword as signed and answering 1 only
  // above 0.
  fake_logged(eb::object_half_table_test::address, "test", [&] {
    kit::reg(R_V0) = static_cast<s16>(psp_load_u16(PC + 1696 + 2 * kit::reg(R_A1))) > 0 ? 1 : 0;
  });
  fake_logged(eb::player_kind_rating_add::address, "add", [&] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    // The fake adds nothing, so the floats must still be 0 at each call, not just at the first.
    for (u32 i = 0; i < 5; ++i) {
      EXPECT_EQ(psp_load_float(PC + 924 + 4 * i), 0.0f) << "cleared first";
    }
  });
  fake_logged(eb::player_kind_ratings_clamp::address, "clamp");
  reg(R_A0) = PC;
  run(gt::level_bonus_floats_rebuild::address);
  // Tests and adds alternate by id, and the clamp comes once, after the loop.
  EXPECT_EQ(calls(), (std::vector<std::string>{"test 16", "add 16 10", "test 17", "add 17 15", "test 18", "test 19",
                                             "add 19 20", "test 20", "clamp 1"}));
  // The ids come from the table, as signed halfwords.
  call_log.clear();
  // Id -1 moves both lookups to just before their tables, at PC + 1694 and PC + 1526. Level 3
  // there gives 15, which shows that the sign is kept in the index and in a1.
  psp_store_u16(0x09BB7648, 0xFFFF);
  psp_store_u16(PC + 1696 - 2, 3);
  psp_store_u8(PC + 1527 - 1, 3);
  reg(R_A0) = PC;
  run(gt::level_bonus_floats_rebuild::address);
  EXPECT_EQ(calls().front(), "test 4294967295");
  EXPECT_EQ(calls()[1], "add 4294967295 15");
}

TEST_F(PartnerRatingsTest, ScaledExtents) {
  psp_store_float(0x09BBB3A4, 0.25f);
  psp_store_float(PC + 544, 8.0f);
  // The float between the two sizes is large, so a routine that read it by mistake would give 25
  // instead of 2 or -1.5.
  psp_store_float(PC + 548, 100.0f);
  psp_store_float(PC + 552, -6.0f);
  constexpr u32 OUT = 0x08C4F000;
  reg(R_A0) = PC;
  reg(R_A1) = OUT;
  reg(R_A2) = OUT + 8;
  run(gt::scaled_extent_pair_get::address);
  EXPECT_EQ(psp_load_float(OUT), 2.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), -1.5f);
  // The outputs are 8 bytes apart, and the word between them must stay untouched.
  EXPECT_EQ(psp_load_u32(OUT + 4), 0u);
}

}  // namespace
