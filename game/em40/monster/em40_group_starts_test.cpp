// The action start routines by group: the set-ups of groups 0 and 1 and what they commit.
#include "game/em40/monster/em40_test_fixture.h"

#include <bit>

#include "game_records/em40/globals.h"
#include "game_records/game_task/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;


// --- group 0 ---------------------------------------------------------------------------------

TEST_F(ActionStartTest, GroupZeroSetUpByNumber) {
  // One row pairs an action number with the one service its set-up must call; what is the label
  // that service leaves in the log.
  struct Case {
    u32 number;
    u32 service;
    const char* what;
  };
  const Case CASES[] = {
      {40, gt::actor_select_slot_triple::address, "slots"},
      {36, gt::actor_gauge3_raise_threshold::address, "raise3"},
      {34, gt::actor_gauge2_raise_threshold::address, "raise2"},
      {31, gt::actor_gauge1_end::address, "end1"},
      {29, gt::actor_gauge0_end::address, "end0"},
      {28, gt::actor_gauge1_raise_threshold::address, "raise1"},
      {27, gt::actor_gauge1_end::address, "end1"},
      {24, gt::actor_gauge0_raise_threshold::address, "raise0"},
      {23, gt::actor_reset_gauge_block::address, "block"},
      {21, gt::actor_gauge0_end::address, "end0"},
      {20, gt::actor_gauge0_end::address, "end0"},
      {18, gt::actor_reset_gauge_block_b::address, "block b"},
  };
  // Every service is replaced by a logging fake before any number is started. Some rows share an
  // address, such as 31 and 27, and these carry the same label, so registering it twice leaves the
  // expected entry unchanged.
  for (const Case& c : CASES) logged(c.service, c.what);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.number);
    log.clear();
    // Ground and speed start at values other than the expected 0 and 1.0, so the checks below show
    // that each start resets them.
    set_byte(GAME_ACTOR_GROUND, 2);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 0.5f);
    start(em::em40_begin_action_group0::address, c.number, 4);
    // Exactly two entries in this order: the set-up service first, then the commit with the number
    // unaltered.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].what, c.what);
    if (c.number == 40) { EXPECT_EQ(log[0].arg, 10000u); }
    EXPECT_EQ(log[1], change(0, c.number, 4));
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(speed(), 1.0f);
  }
}

TEST_F(ActionStartTest, GroupZeroFlagsAndStatus) {
  set_byte(GAME_ACTOR_COUNTER_1522, 3);
  start(em::em40_begin_action_group0::address, 8, 0);
  EXPECT_EQ(byte(GAME_ACTOR_COUNTER_1522), 0u);
  EXPECT_EQ(log.back(), change(0, 8, 0));
  struct Case {
    u32 number, status, becomes;
  };
  // Number 1 becomes 17 only when the status is exactly 1; 0 and 2 leave it alone. The test for
  // number 1 looks at the low 16 bits, so 0x10001 also becomes 17, while 0x10002 reaches the
  // commit with its upper half intact.
  for (const Case& c : {Case{1, 1, 17}, Case{1, 0, 1}, Case{1, 2, 1}, Case{0x10001, 1, 17}, Case{0x10002, 1, 0x10002}, Case{2, 1, 2}}) {
    log.clear();
    set_byte(GAME_ACTOR_STATUS, c.status);
    start(em::em40_begin_action_group0::address, c.number, 1);
    EXPECT_EQ(log, (std::vector<Call>{change(0, c.becomes, 1)})) << c.number << "/" << c.status;
  }
}

// --- group 1 ---------------------------------------------------------------------------------

class Group1Test : public ActionStartTest {
 protected:
  void SetUp() override {
    ActionStartTest::SetUp();
    // The fake splits each call in two: A1 goes into the shared log, where its order against the
    // commit can be checked, and the float arguments f12 and f13 go into rates.
    fake_fn(gt::actor_approach_begin::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back({"turn rate", guest_regs.r[R_A1]});
      rates.push_back({guest_regs.f[12], guest_regs.f[13]});
    });
    // The ratio is read when the fake runs, so a test can change it between two starts.
    fake_fn(gt::actor_kind_hp_fraction::address, [this] { guest_regs.f[0] = ratio; }, {regs(R_V0)});
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, 1000);  // (1000 mod 120 + 180) / 2 = 110
    // 7 marks an untouched timer: it differs from the 110 that the seed yields, so a later 7
    // proves that nothing was written.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
  }
  // Points the 4-byte table slot of a number at the given entry address, so a test can send any
  // number through any branch. It has to run before start.
  void through(u32 number, u32 entry) { psp_store_u32(EM40_GROUP1_BEGIN_CASES + 4 * number, entry); }
  u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  f32 ratio = 0.5f;
  std::vector<std::pair<f32, f32>> rates;
};

TEST_F(Group1Test, LowHitPointsTurnIntoNumberSix) {
  through(0, 0x09d1ba50);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 99);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 200);
  // An arbitrary value that must come back as the first float of the turn rate call, which shows
  // that it is read from the actor.
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 42.5f);
  // The threshold is 200 x 0.5 = 100, and 99 lies below it, so 0 is committed as 6.
  start(em::em40_begin_action_group1::address, 0, 2);
  EXPECT_EQ(log, (std::vector<Call>{{"turn rate", 6}, change(1, 6, 2)}));
  EXPECT_EQ(rates, (std::vector<std::pair<f32, f32>>{{42.5f, 0.0f}}));
  EXPECT_EQ(timer(), 110u);  // +1290 is 0
}

TEST_F(Group1Test, HitPointsAtTheThresholdKeepTheNumber) {
  through(0, 0x09d1ba50);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 100);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 200);
  // 100 against a threshold of 100: the comparison is strict, so equality keeps number 0 and its
  // own rates.
  start(em::em40_begin_action_group1::address, 0, 2);
  EXPECT_EQ(log, (std::vector<Call>{{"turn rate", 0}, change(1, 0, 2)}));
  EXPECT_EQ(rates, (std::vector<std::pair<f32, f32>>{{1000.0f, 500.0f}}));
  EXPECT_EQ(timer(), 7u);  // not controlled: no timer
  set_byte(GAME_ACTOR_CONTROLLED, 1);
  start(em::em40_begin_action_group1::address, 0, 2);
  EXPECT_EQ(timer(), 110u);  // +1286 is 0
  // Back to the marker, since the previous start left 110 here; with the request mode at 1 the
  // timer must stay untouched even though the actor is controlled.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_MODE, 1);
  start(em::em40_begin_action_group1::address, 0, 2);
  EXPECT_EQ(timer(), 7u);
}

TEST_F(Group1Test, NegativeHitPointsAndMaximaCompareSigned) {
  through(0, 0x09d1ba50);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 0xFFFF);      // -1
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 0x8000);  // -32768: threshold -16384
  start(em::em40_begin_action_group1::address, 0, 2);
  // -1 is not below -16384, so the number stays 0. Reading only the maximum as unsigned would give
  // a threshold of 16384 and turn it into 6.
  EXPECT_EQ(log.back(), change(1, 0, 2));
  log.clear();
  ratio = 3.0f;  // 30000 x 3 = 90000, kept to a signed halfword: 24464
  // One below the wrapped threshold, 90000 - 65536 = 24464, so the number turns into 6.
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS, 24463);
  psp_store_u16(ACTOR + GAME_ACTOR_HIT_POINTS_MAX, 30000);
  start(em::em40_begin_action_group1::address, 0, 2);
  EXPECT_EQ(log.back(), change(1, 6, 2));
}

TEST_F(Group1Test, EntriesPrepareTurnRateSpeedAndTimer) {
  struct Case {
    u32 entry;
    u32 flags;
    f32 near_, far_, speed;
    bool turn;
  };
  // The bit pattern 0x3FAA3D71 is about 1.33; giving it as bits lets the speed be compared
  // exactly. The last row expects 3.5 because its entry takes the distance from the actor field
  // set below.
  const Case CASES[] = {
      {0x09d1bb00, 2, 1000.0f, 500.0f, 1.0f, true},
      {0x09d1bb50, 0, 700.0f, 500.0f, std::bit_cast<f32>(0x3FAA3D71u), true},
      {0x09d1bbac, 0, 500.0f, 1280.0f, std::bit_cast<f32>(0x3FAA3D71u), true},
      {0x09d1bc08, 6, 3.5f, 0.0f, 1.0f, true},
  };
  psp_store_float(ACTOR + GAME_ACTOR_APPROACH_LEFT, 3.5f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    log.clear();
    rates.clear();
    through(4, c.entry);
    // The log is cleared per entry, not per mode, so it ends with two turn rate and commit pairs.
    // Only mode 0 writes the timer, which is why the marker is stored again on each pass.
    for (u32 mode : {0u, 1u}) {
      psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 7);
      psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, mode);
      set_byte(GAME_ACTOR_GROUND, 2);
      start(em::em40_begin_action_group1::address, 4, 1);
      EXPECT_EQ(timer(), mode == 0 ? 110u : 7u);
      // The speed is reset on every start: the row after a 1.33 entry expects 1.0 again.
      EXPECT_EQ(speed(), c.speed);
      EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    }
    EXPECT_EQ(log, (std::vector<Call>{{"turn rate", c.flags}, change(1, 4, 1), {"turn rate", c.flags}, change(1, 4, 1)}));
    EXPECT_EQ(rates[0], (std::pair<f32, f32>{c.near_, c.far_}));
  }
}

TEST_F(Group1Test, StatusEntryAndPlainCommits) {
  through(2, 0x09d1bae8);
  // With status 1 this entry commits 5 in place of 2; with status 0 the number stays 2.
  set_byte(GAME_ACTOR_STATUS, 1);
  start(em::em40_begin_action_group1::address, 2, 0);
  set_byte(GAME_ACTOR_STATUS, 0);
  start(em::em40_begin_action_group1::address, 2, 0);
  through(3, 0x09d1bc5c);
  start(em::em40_begin_action_group1::address, 3, 0);
  through(3, 0x09d1bc60);
  start(em::em40_begin_action_group1::address, 3, 4);
  // Commits alone: none of these entries makes a turn rate call, and the timer keeps its marker.
  EXPECT_EQ(log, (std::vector<Call>{change(1, 5, 0), change(1, 2, 0), change(1, 3, 0), change(1, 3, 4)}));
  EXPECT_EQ(timer(), 7u);
}

TEST_F(Group1Test, NoChangeForTheEmptyEntryAndNumbersPastTwelve) {
  through(7, 0x09d1bc54);
  // 7 goes through the empty entry, while 13 and 200 lie past the last number, 12. 0x1000D has 13
  // in its low half and must commit nothing either.
  for (u32 n : {7u, 13u, 0x1000Du, 200u}) {
    set_byte(GAME_ACTOR_GROUND, 2);
    psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 3.0f);
    start(em::em40_begin_action_group1::address, n, 0);
    // The ground and speed resets still happen when no action is committed, so they do not depend
    // on the entry taken.
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u) << n;
    EXPECT_EQ(speed(), 1.0f);
  }
  EXPECT_EQ(log, std::vector<Call>{});
}

}  // namespace
