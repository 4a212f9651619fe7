/*
 * Steps action_idle_settle through single frames with its callees faked. The fakes add lines to a
 * shared log, so one comparison covers which calls were made, with what arguments and in what
 * order. SetUp leaves an idle character and a small item tally in guest memory; a test then picks
 * the step, flags and player, runs a frame and checks the log and the character's fields. The log
 * is expected to hold the last frame's calls alone, even when one test runs several frames.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>
#include "game_records/eboot/globals.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

constexpr u32 TALLY = 0x08C5A000;
constexpr u32 SOUND_MANAGER = 0x08C5C000;

class IdleSettleTest : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    // The action reaches the tally and the sound manager through pointers held in guest memory, so
    // both words must be set before a frame runs.
    psp_store_u32(0x08A62CB4, TALLY);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    fake_mode();
    fake_fn(eb::balance_add_clamped::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      log.push_back("credit " + num(kit::reg(R_A1)));
    });
    fake_fn(eb::scaled_value_by_record_flags::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TALLY);
      log.push_back("scaled " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)));
      // Doubling makes the returned value differ from the sum passed in, so "total2" shows that
      // the second credit uses v0 and not the unscaled sum.
      kit::reg(R_V0) = 2 * kit::reg(R_A1);
    });
    fake_fn(eb::second_balance_add_clamped::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      log.push_back("total2 " + num(kit::reg(R_A1)));
    });
    fake_fn(eb::item_tally_page_reset::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MENU);
      log.push_back("tally_clear");
    });
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), SOUND_MANAGER);
      // The four register arguments t0 to t3 are ORed into one number, which is 0 only when all of
      // them are 0. The last number is the stacked argument at sp.
      log.push_back("sfx " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0) | kit::reg(R_T1) | kit::reg(R_T2) | kit::reg(R_T3)) + " " +
                    num(psp_load_u32(kit::reg(R_SP))));
    });
    // Motion 1 already runs, so a first frame logs no motion call unless a test changes this id.
    psp_store_u16(PC + 804, 1);
    // Item 5 is worth 100, item 7 30.
    psp_store_u32(ITEM_DATA_TABLE + 24 * 5 + 16, 100);
    psp_store_u32(ITEM_DATA_TABLE + 24 * 7 + 16, 30);
    // The count 0xFFFF is read as -1. The id-0 entry stops the sum although it has a count of 9,
    // and the fourth entry also lies beyond the tally's count of 3.
    tally(3, {{5, 2}, {7, 0xFFFF}, {0, 9}, {5, 9}});
  }
  // Writes the entry count at +36 and 4-byte entries from +40, id first and then count. Entries
  // left by a longer, earlier tally stay in memory, so the count has to exclude them.
  void tally(u32 count, std::initializer_list<std::pair<u16, u16>> entries) {
    psp_store_u32(TALLY + 36, count);
    u32 a = TALLY + 40;
    for (const auto& e : entries) {
      psp_store_u16(a, e.first);
      psp_store_u16(a + 2, e.second);
      a += 4;
    }
  }
  void frame(u32 variant) { tick(gt::action_idle_settle::address, variant); }
};

TEST_F(IdleSettleTest, LaterStepsWaitOrHold) {
  // A later step waits on its flag (the mode rule asked, and holding); step 2 only holds.
  psp_store_u32(PC + 1556, 0x200);
  // A nonzero byte marks the cue as already given, which keeps its calls out of the log.
  psp_store_u8(PC + 470, 1);
  // Step 200 shows that the wait is not tied to step 1: a step other than 0 and 2 takes the same
  // path.
  for (u32 s : {1u, 2u, 3u, 200u}) {
    SCOPED_TRACE(s);
    set_step(s);
    // Cleared on each pass so that the 2 and 5 checked below must come from this frame.
    psp_store_u16(PC + 698, 0);
    psp_store_u16(PC + 862, 0);
    frame(1);
    EXPECT_EQ(log, s == 2 ? Log{} : Log{"mode"});
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
    EXPECT_EQ(psp_load_u16(PC + 862), 5u);
  }
}

TEST_F(IdleSettleTest, HoldOfVariant1IsReadBeforeThePendingCue) {
  // Variant 1's hold is bit 0x200 of +1556 as it stood before the cue's two calls: the calls flip
  // that bit, so a hold read after them picks the other way.
  struct Case {
    u32 flags;  // +1556 on entry
    Log expected;
  };
  const Case CASES[] = {
      {0x200, {"area 4", "sound 6392", "mode"}},          // holding: the mode rule asked, answer 0 waits
      {0x000, {"area 4", "sound 6392", "change 0 6 0"}},  // not holding: the action ends (free action 6)
  };
  fake_sounds();
  fake_fn(gt::cx_object_update::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), PC);
    log.push_back("change " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    kit::reg(R_V0) = 0;
  });
  fake_fn(eb::sound_obj_start::address, [this] {
    EXPECT_EQ(kit::reg(R_A0), SOUND_OBJECT);
    log.push_back("sound " + num(kit::reg(R_A1)));
    psp_store_u32(PC + 1556, psp_load_u32(PC + 1556) ^ 0x200);
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    set_step(1);
    psp_store_u32(PC + 1556, c.flags);
    psp_store_u32(PC + 4380, 0x80);
    psp_store_u8(PC + 470, 0);
    // 7 is neither of the expected results, so both the waiting 5 and the ending 0 prove a write.
    psp_store_u16(PC + 862, 7);
    frame(1);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
    EXPECT_EQ(psp_load_u8(PC + 470), 1u);
    EXPECT_EQ(psp_load_u16(PC + 862), c.flags != 0 ? 5u : 0u);  // 5 from the head, 0 when it ends
    // The faked cx_object_update leaves the step alone, so it stays 1 even when the action ends.
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(IdleSettleTest, FirstFrameOfVariant0MarksItsFlag) {
  for (bool remote : {false, true}) {
    SCOPED_TRACE(remote);
    psp_store_u16(PC + 486, remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    set_step(0);
    psp_store_u16(PC + 804, 3);
    // An unrelated bit is set beforehand: 0x10 | 0x2 gives 0x12, so the flag must be ORed in, not
    // stored over the word.
    psp_store_u32(PC + 1556, 0x10);
    psp_store_u8(PC + 1374, 4);
    psp_store_u8(PC + 470, 6);
    frame(0);
    EXPECT_EQ(log, remote ? (Log{"motion 1 6 0"}) : (Log{"motion 1 6 0", "sfx 0 35 0 0 0"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x12u);
    EXPECT_EQ(psp_load_u8(PC + 1374), 0u);
    // Variant 0 jumps past the clearing of +470, so the 6 survives; variant 1's first frame sets
    // it to 0.
    EXPECT_EQ(psp_load_u8(PC + 470), 6u);
  }
  psp_store_u16(PC + 486, LOCAL_INDEX);
  set_step(0);
  psp_store_u16(PC + 804, 1);  // idle motion 1 already runs: not started again
  frame(0);
  EXPECT_EQ(log, (Log{"sfx 0 35 0 0 0"}));
}

TEST_F(IdleSettleTest, FirstFrameOfVariant1WithoutAPendingCredit) {
  // 0xBF is the low byte with only the pending-credit bit 0x40 missing, so no other bit there may
  // trigger the credit or be cleared.
  psp_store_u32(PC + 4380, 0xBF);
  psp_store_u8(PC + 470, 6);
  frame(1);
  EXPECT_EQ(log, (Log{"sfx 0 35 0 0 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1556), 0u);
  EXPECT_EQ(psp_load_u32(PC + 4380), 0xBFu);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
}

TEST_F(IdleSettleTest, PendingCreditOfAnotherPlayerIsOnlyConsumed) {
  make_remote();
  // 0xC0 is the credit bit 0x40 plus 0x80, and only the first may go. The action sets 0x200 in
  // +1556 before it asks whether the player is local, so a remote character gets that flag without
  // any credit or sound.
  psp_store_u32(PC + 4380, 0xC0);
  psp_store_u8(PC + 470, 6);
  frame(1);
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x80u);
  EXPECT_EQ(psp_load_u32(PC + 1556), 0x200u);
  EXPECT_EQ(psp_load_u8(PC + 470), 0u);
}

// The count is compared as signed: 0xFFFFFFFF is -1, so the loop ends before its first entry and
// the credits are 0, yet the calls are still made.
TEST_F(IdleSettleTest, LocalPlayerCreditsTheTally) {
  const struct {
    u32 count;
    const char* credit;
    const char* scaled;  // the second sum, from the same tally, and twice it credited
    const char* total2;
  } CASES[] = {
      {3, "credit 170", "scaled 170 1", "total2 340"},  // 100 * 2 + 30 * -1, then the id 0 ends the list
      {1, "credit 200", "scaled 200 1", "total2 400"},
      {0, "credit 0", "scaled 0 1", "total2 0"},
      {0xFFFFFFFF, "credit 0", "scaled 0 1", "total2 0"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.count);
    // The previous frame moved the step to 1, and only step 0 reaches the credit.
    set_step(0);
    psp_store_u32(PC + 4380, 0x40);
    psp_store_u32(PC + 1556, 0);
    psp_store_u8(PC + 470, 6);
    psp_store_u32(TALLY + 36, c.count);
    frame(1);
    // The order matters: the tally is summed a second time after the first credit, so its reset
    // has to follow both sums.
    EXPECT_EQ(log, (Log{c.credit, c.scaled, c.total2, "tally_clear", "sfx 0 35 0 0 0"}));
    EXPECT_EQ(psp_load_u32(PC + 4380), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1556), 0x200u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(step(), 1u);
  }
  // The product wraps in 32 bits.
  set_step(0);
  psp_store_u32(PC + 4380, 0x40);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 5 + 16, 0x80000000u);
  // 0x80000000 * 3 is 0x180000000, whose low 32 bits are 0x80000000.
  tally(1, {{5, 3}});
  frame(1);
  EXPECT_EQ(log.front(), "credit 0x80000000");
}

}  // namespace
