/*
 * Runs the update at f5a_update against faked callees and checks which of them it calls and in
 * what order. SetUp fills the guest jump tables and replaces the callees with fakes that log their
 * names and, where a case needs it, check the actor argument or return a value the test has
 * chosen. Each case then writes actor fields by byte offset, calls go() and compares the returned
 * events with the expected list. The actor's memory is shared by all runs of one test, so a case
 * has to reset the fields it depends on.
 */
#include "game/game_task/resident_families_2_3/resident_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

constexpr u32 ARMS[5] = {0x09b503e8, 0x09b50254, 0x09b502ac, 0x09b50340, 0x09b503e0};

class F5aUpdateTest : public ResidentTest {
 protected:
  u32 outcome = 0;
  u32 flag = 0;

  void SetUp() override {
    ResidentTest::SetUp();
    for (u32 i = 0; i < 5; ++i) psp_store_u32(VITALS_ARMS + 4 * i, ARMS[i]);
    for (u32 s = 0; s < 8; ++s) psp_store_u32(COUNTDOWN_ARMS + 4 * s, s == 2 ? 0x09b50434 : 0x09b50454);
    // The eight arms lie 16 bytes apart, so slot 3 holds 0x09b504ec + 48 = 0x09b5051c.
    for (u32 s = 0; s < 8; ++s) psp_store_u32(RUN_ARMS + 4 * s, 0x09b504ec + 16 * s);
    track(gt::actor_status_tick::address, "tick");
    fake_fn(gt::actor_update_vitals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("vitals");
      reg(R_V0) = outcome;
    });
    // This fake logs nothing, so the flag query never shows up in an expected list.
    fake_fn(gt::f5a_flag_test_944::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = flag;
    });
    fake_fn(gt::f5a_joint2_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("sound " + str(reg(R_A1)));
    });
    track(gt::actor_gauge3_raise_threshold::address, "gauge3");
    track(gt::actor_countdown_1912_tick::address, "pending");
    track(gt::actor_clear_bytes_975_1555::address, "clear975");
    track(gt::f5a_hover_bob_steer::address, "steer");
    track(gt::f5a_hover_bob_step::address, "bob");
    const std::vector<std::pair<u32, std::string>> sets = {
        {gt::f5a_ground_set_routine::address, "set0"}, {gt::f5a_quiet_set_routine::address, "set1"},
        {gt::f5a_set2_routine::address, "set2"},       {gt::f5a_set3_routine::address, "set3"},
        {gt::f5a_set4_routine::address, "set4"},       {gt::f5a_set5_routine::address, "set5"},
        {gt::f5a_set6_routine::address, "set6"},       {gt::f5a_set7_routine::address, "set7"}};
    for (auto [address, name] : sets) track(address, name);
    // Applies the requested pair as well as logging it, so that the rest of the same update sees
    // the new set.
    fake_fn(CHANGE, [this] {
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
      pair(reg(R_A1), reg(R_A2));
    });
  }
  Events go() {
    events.clear();
    reg(R_A0) = ACTOR;
    run(gt::f5a_update::address);
    return take();
  }
  // Appends the part of the order that every case shares; a reaction or forced change must come
  // before "pending".
  static Events with_tail(Events head, const std::string& set) {
    for (const char* e : {"pending", "clear975"}) head.push_back(e);
    head.push_back(set);
    head.push_back("steer");
    head.push_back("bob");
    return head;
  }
};

TEST_F(F5aUpdateTest, VitalsArms) {
  // As a signed halfword this is -1; a zero here would force a change in the set 2 cases.
  put16(1942, 0xFFFF);  // the countdown off
  struct Case {
    u32 outcome, set, number, ground, flag;
    Events reaction;
    bool clears;
  } const cases[] = {
      {0, 2, 3, 2, 1, {}, false},
      {0x100, 2, 3, 2, 1, {}, false},  // the low byte selects
      {19, 2, 3, 2, 1, {}, false},
      {1, 2, 3, 2, 0, {"change 5 0 2"}, true},
      {1, 2, 3, 2, 1, {"change 5 0 2", "sound 4"}, true},
      {1, 5, 2, 2, 1, {}, true},
      {2, 2, 3, 2, 1, {"change 5 0 2", "sound 4"}, true},
      {2, 2, 3, 2, 0, {"change 4 1 2", "sound 5"}, true},
      {2, 4, 1, 2, 0, {}, true},
      {3, 2, 3, 2, 1, {"change 5 0 2", "sound 4"}, true},
      {3, 2, 3, 2, 0, {"change 4 0 2", "sound 5"}, true},
      {3, 0, 1, 0, 0, {"change 4 3 2", "sound 5"}, true},
      {4, 2, 3, 2, 0, {"gauge3"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(str(c.outcome) + " " + str(c.set) + "/" + str(c.number));
    outcome = c.outcome;
    flag = c.flag;
    pair(c.set, c.number);
    put8(640, c.ground);
    // The 9 is a marker: outcomes 1 to 3 must zero it even when no change is requested, as for set
    // 5 with number 2.
    put8(1205, 9);
    put8(1207, 0);
    putf(1200, 3.0f);
    Events want = {"tick", "vitals"};
    for (const auto& e : c.reaction) want.push_back(e);
    Events got = go();
    // Read after the run because a change moves the actor: outcome 2 with flag 0 starts in set 2
    // but must run set4.
    const std::string set = "set" + str(u8_at(664));
    EXPECT_EQ(got, with_tail(want, set));
    EXPECT_EQ(u8_at(1205), c.clears ? 0u : 9u);
    EXPECT_EQ(f_at(1200), 1.0f);
  }
}

TEST_F(F5aUpdateTest, CountdownAndSecondRun) {
  outcome = 0;
  pair(2, 3);
  // With set 2, 5 counts to 4, while 1 reaches 0 and forces the change. A countdown already at 0
  // stays there and forces it too, but not in set 1. Values with the top bit set, such as 0x8000,
  // are left untouched.
  struct Case {
    u32 countdown, set, after;
    bool forced;
  } const cases[] = {
      {5, 2, 4, false}, {1, 2, 0, true}, {0, 2, 0, true}, {0, 1, 0, false}, {0xFFFF, 2, 0xFFFF, false}, {0x8000, 2, 0x8000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    pair(c.set, 3);
    put16(1942, c.countdown);
    put8(1205, 9);
    put8(1207, 0);
    Events want = {"tick", "vitals"};
    if (c.forced) want.push_back("change 5 0 2");
    const Events got = go();
    EXPECT_EQ(got, with_tail(want, "set" + str(u8_at(664))));
    EXPECT_EQ(u16_at(1942), c.after);
    EXPECT_EQ(u8_at(1205), c.forced ? 0u : 9u);
  }
  // A change in the frame runs the set routine twice; set 8 or more runs none.
  put16(1942, 0xFFFF);
  pair(3, 0);
  // This nonzero byte brings about the second run, and the update must clear it.
  put8(1207, 1);
  put8(1994, 2);
  put8(1996, 1);
  EXPECT_EQ(go(), (Events{"tick", "vitals", "pending", "clear975", "set3", "set3", "steer", "bob"}));
  EXPECT_EQ(u8_at(1207), 0u);
  EXPECT_EQ(u8_at(1994), 0u);
  EXPECT_EQ(u8_at(1996), 0u);
  pair(8, 0);
  put8(1996, 1);
  EXPECT_EQ(go(), (Events{"tick", "vitals", "pending", "clear975", "steer", "bob"}));
  // The byte is cleared even when no set routine ran.
  EXPECT_EQ(u8_at(1996), 0u);
  for (u32 s = 0; s < 8; ++s) {
    pair(s, 0);
    EXPECT_EQ(go(), with_tail({"tick", "vitals"}, "set" + str(s)));
  }
}

}  // namespace
