/*
 * Drives the family-4 per-frame state routines and queries one call at a time on a fake actor,
 * then checks the bytes, registers and logged calls they leave behind. The ramp counter at 2014
 * and its state byte at 2031 are shared: the ramp update writes them, while the limit query and
 * the tint of kinds 52 and 85 read the counter. Bit 0x20 of the word at 1592 steers the ramp and
 * the tint alike. Loops reuse one actor, so a case has to reset whatever an earlier one left.
 * Boundary values sit on both sides of a limit to pin the comparison.
 */
#include <string>
#include <vector>

#include "game/game_task/resident_family_4/family4_test_fixture.h"

namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

using Events = std::vector<std::string>;

class Family4StateTest : public Family4Test {
 protected:
  // Answer of the faked actor_kind_hp_fraction, returned in f0. It puts the tint's health split at
  // half of the value at 1054.
  f32 ratio = 0.5f;
  void SetUp() override {
    Family4Test::SetUp();
    logged(gs::psp_func_09C9BAF0::address, "effect", {R_A0, R_A1}, 0, {12});
    fake_fn(gt::actor_kind_hp_fraction::address, [this] { guest_regs.f[0] = ratio; }, {regs(R_V0)});
  }
  // Bit 31 stays set either way, so a routine that tested the whole word for nonzero instead of
  // bit 0x20 would fail the flag-clear cases.
  void flag(bool on) { put32(1592, on ? 0x80000020u : 0x80000000u); }
  void frames(u32 n, u32 fn) {
    for (u32 i = 0; i < n; ++i) actor_call(fn);
  }
  void tint(u32 r, u32 g, u32 b) {
    put8(2023, r);
    put8(2024, g);
    put8(2025, b);
  }
  std::vector<u32> tint_now() { return {u8_at(2023), u8_at(2024), u8_at(2025)}; }
};

TEST_F(Family4StateTest, RampRisesToTheKindsLimitAndFalls) {
  kind(85);
  flag(true);
  frames(60, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 60u);
  EXPECT_EQ(u8_at(2031), 1u);
  // Reaching the limit and becoming held take separate frames: frame 60 brings the counter to 60
  // with state 1, and frame 61 only changes the state to 2.
  frames(1, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 60u);
  EXPECT_EQ(u8_at(2031), 2u);
  put16(2014, 3);  // held: back to the limit
  frames(1, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 60u);
  // Clearing the flag acts within the same frame: the held state drops to 0 and the counter
  // already loses one.
  flag(false);
  frames(1, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 59u);
  EXPECT_EQ(u8_at(2031), 0u);
  // 70 frames are more than the 59 left, so this also shows that the halfword stops at 0 instead
  // of wrapping to 0xFFFF.
  frames(70, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 0u);
  EXPECT_TRUE(take().empty());
  // Kind 51 stops at 15; an unknown state does nothing.
  kind(51);
  flag(true);
  frames(20, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 15u);
  put8(2031, 3);
  put16(2014, 4);
  frames(1, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 4u);
  // Kinds 52/85 with the flag clear limit at 150 (a held ramp is set to it).
  kind(52);
  // The counter is still 4 from the step before, so the 60 below shows that a held state writes
  // the limit rather than adding one.
  put8(2031, 2);
  flag(true);
  frames(1, gt::family4_ramp_update::address);
  EXPECT_EQ(u16_at(2014), 60u);
}

TEST_F(Family4StateTest, RampEffectOfKinds53And89OncePerRise) {
  for (const u32 k : {53u, 89u, 61u}) {
    kind(k);
    // State and counter go back to zero for each kind. Otherwise the next kind would continue a
    // rise already begun, and the effect belongs to the start of a rise.
    put8(2031, 0);
    put16(2014, 0);
    flag(true);
    frames(3, gt::family4_ramp_update::address);
    EXPECT_EQ(u16_at(2014), 3u);
    const Events expected = k == 61 ? Events{} : Events{"effect 8c00000 18 f12=1"};
    EXPECT_EQ(take(), expected) << k;
  }
}

TEST_F(Family4StateTest, RampAtLimit) {
  struct Case {
    u32 kind;
    bool on;
    u32 counter, expected;
  };
  // The limit depends on kind and flag: 60 for kind 52 with the flag set, 150 for 52 and 85 with
  // it clear, 15 for the other kinds here. Hence 60 counts as full for kind 52 only while the flag
  // is set. 0x1000F is stored as a halfword, leaving 15, which is at the limit.
  for (const Case& c : {Case{52, true, 60, 1}, Case{52, false, 60, 0}, Case{85, false, 150, 1}, Case{51, false, 15, 1},
                        Case{53, true, 15, 1}, Case{61, true, 14, 0}, Case{51, true, 0x1000F, 1}}) {
    kind(c.kind);
    flag(c.on);
    put16(2014, c.counter);
    actor_call(gt::family4_ramp_at_limit::address);
    EXPECT_EQ(reg(R_V0), c.expected) << c.kind << " " << c.counter;
  }
}

TEST_F(Family4StateTest, TintWalksTowardTheConditionColour) {
  put16(1054, 1000);
  struct Case {
    u32 kind;
    bool on;
    s32 health;
    std::vector<u32> target;
  };
  // With 1000 at 1054 and a fraction of 0.5 the split lies at 500: 501 still gives the first
  // colour, 500 the second. Kind 61 gets the second colour even at 1000, and a set flag gives the
  // red one at health 1000 and at 10.
  const std::vector<Case> cases = {
      {84, false, 1000, {115, 235, 255}}, {51, false, 501, {115, 235, 255}}, {51, false, 500, {205, 145, 195}},
      {84, true, 1000, {255, 100, 90}},   {61, false, 1000, {205, 145, 195}}, {61, true, 10, {255, 100, 90}},
  };
  for (const Case& c : cases) {
    kind(c.kind);
    flag(c.on);
    put16(740, static_cast<u32>(c.health));
    tint(0, 0, 0);
    actor_call(gt::family4_tint_update::address);
    EXPECT_EQ(tint_now(), (std::vector<u32>{12, 12, 12})) << c.kind;
    // The farthest channel has 255 to go. After the first 12 it needs 21 more steps, so 30 are
    // enough, and the surplus ones check that a channel stays on its target.
    for (u32 i = 0; i < 30; ++i) actor_call(gt::family4_tint_update::address);
    EXPECT_EQ(tint_now(), c.target) << c.kind << " " << c.health;
  }
  // A channel within 12 arrives; one further away moves 12 either way.
  kind(84);
  flag(false);
  put16(740, 1000);
  // Against 115, 235, 255: 110 is 5 away and lands on 115, 248 is 13 away and only moves down to
  // 236, and 200 moves up to 212.
  tint(110, 248, 200);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{115, 236, 212}));
  // Kinds 53, 62, 89 keep theirs.
  for (const u32 k : {53u, 62u, 89u}) {
    kind(k);
    tint(1, 2, 3);
    actor_call(gt::family4_tint_update::address);
    EXPECT_EQ(tint_now(), (std::vector<u32>{1, 2, 3}));
  }
}

TEST_F(Family4StateTest, TintOfKinds52And85PulsesAndFollowsTheRamp) {
  kind(52);
  // Flag clear: 6 a step toward 153, 128, 115 (the ramp is never at 150 here).
  flag(false);
  put16(2014, 60);
  tint(140, 140, 140);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{146, 134, 134}));
  // At the limit: a copy.
  put16(2014, 150);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{153, 128, 115}));
  // Flag set at the limit: the pulse target itself (counter 0: s = 0.5; counter 16: s = 1).
  flag(true);
  put16(2014, 60);
  // At s = 0.5 blue is halfway between 10 and 15, and 12.5 is truncated to 12.
  frame(0);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{205, 45, 12}));
  frame(16);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{155, 50, 15}));
  // The opposite end of the pulse, s = 0: red is at its highest, green and blue at their lowest.
  frame(48);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{255, 40, 10}));
  // Below the limit: 12 a step toward the pulse.
  put16(2014, 10);
  frame(16);
  // Toward 155, 50, 15: red falls 12 to 188, green is 10 away and arrives, blue falls 12 to 28.
  tint(200, 40, 40);
  actor_call(gt::family4_tint_update::address);
  EXPECT_EQ(tint_now(), (std::vector<u32>{188, 50, 28}));
}

TEST_F(Family4StateTest, PeriodicEffectByVariant) {
  std::vector<f32> seen;
  fake_fn(gt::behaviour_call_by_state_phase::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    log("phase " + str(reg(R_A1)) + " " + fstr(guest_regs.f[12]));
    // The vector is read through a2 during the call, so the test sees the values the callee would
    // find there.
    seen = {psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 4), psp_load_float(reg(R_A2) + 8)};
  });
  // 0x101 behaves like 1, so the upper bits of the variant argument must not take part in the
  // choice, while 2 falls in with 0.
  for (const auto& [variant, id, y, z] : std::vector<std::tuple<u32, u32, f32, f32>>{
           {1, 1, -30.0f, 100.0f}, {0, 18, -55.0f, 50.0f}, {2, 18, -55.0f, 50.0f}, {0x101, 1, -30.0f, 100.0f}}) {
    actor_call(gt::family4_emit_periodic_effect::address, variant);
    EXPECT_EQ(take(), Events{"phase " + str(id) + " 1.6"});
    EXPECT_EQ(seen, (std::vector<f32>{0.0f, y, z}));
  }
}

TEST_F(Family4StateTest, HoldListAndHeldFlag) {
  struct Case {
    u32 set, number, held, expected;
  };
  // Set 0 and set 4 have their own number lists. In set 1 the byte at 1555 decides, and it must be
  // exactly 1: 2 is refused. 24 and 34 are the neighbours just outside set 4's run of 25 to 33.
  std::vector<Case> cases = {{0, 19, 0, 1}, {0, 36, 0, 1}, {0, 44, 0, 1}, {0, 45, 0, 1}, {0, 20, 0, 0},
                             {4, 24, 0, 0}, {4, 25, 0, 1}, {4, 33, 0, 1}, {4, 34, 0, 0}, {1, 19, 0, 0},
                             {1, 19, 1, 1}, {1, 19, 2, 0}, {4, 4, 0, 0}, {4, 12, 0, 0}, {4, 13, 0, 0}};
  for (u32 n : {5u, 6u, 9u, 10u, 11u, 14u, 15u, 26u, 27u, 28u, 29u, 30u, 31u, 32u}) cases.push_back({4, n, 0, 1});
  for (const Case& c : cases) {
    pair(c.set, c.number);
    put8(1555, c.held);
    actor_call(gt::family4_action_in_hold_list::address);
    EXPECT_EQ(reg(R_V0), c.expected) << c.set << " " << c.number << " " << c.held;
  }
  // Unlike the hold list, this query takes any nonzero byte as set.
  for (const auto& [held, expected] : std::vector<std::pair<u32, u32>>{{0, 0}, {1, 1}, {2, 1}, {255, 1}}) {
    put8(1555, held);
    actor_call(gt::family4_flag_1555_is_set::address);
    EXPECT_EQ(reg(R_V0), expected);
  }
}

TEST_F(Family4StateTest, FadedAlpha) {
  struct Case {
    u32 set, number;
    f32 height;
    u32 alpha, expected;
  };
  // In set 2, numbers 8 and 9 fade between heights 2000 and 3500: at 2750 the factor is 1 -
  // 750/1500 = 0.5, and 255 * 0.5 = 127.5 is cut to 127. Number 11 gives 0 at any height tried,
  // even 0, while number 10 and set 1 keep the stored alpha.
  const std::vector<Case> cases = {
      {2, 8, 2750.0f, 255, 127},  {2, 9, 1999.0f, 255, 255}, {2, 9, 2000.0f, 255, 255}, {2, 8, 3499.0f, 150, 0},
      {2, 8, 3500.0f, 255, 0},    {2, 11, 0.0f, 255, 0},     {1, 8, 2750.0f, 255, 255}, {2, 10, 9000.0f, 200, 200},
      {2, 8, 3200.0f, 100, 19},  // 1 - 1200/1500 rounds below 0.2
  };
  for (const Case& c : cases) {
    pair(c.set, c.number);
    // Height is the difference between 516 and 716. The base of 100 makes a routine that used 516
    // alone miss the expected values.
    putf(516, c.height + 100.0f);
    putf(716, 100.0f);
    put8(560, c.alpha);
    actor_call(gt::family4_faded_alpha::address);
    EXPECT_EQ(reg(R_V0), c.expected) << c.set << " " << c.number << " " << c.height;
  }
}

TEST_F(Family4StateTest, Motion1057Window) {
  f32 current = 0;
  fake_fn(ge::animation_frame_reached_test::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR + 128);
    EXPECT_EQ(reg(R_A1), 0u);
    log("reached " + fstr(guest_regs.f[12]));
    reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
  });
  struct Case {
    u32 set, number, mark, motion;
    f32 frame;
    u32 expected;
    size_t tests;
  };
  // For set 6, number 2 the byte at 2030 decides without a frame test. Otherwise motion 1057
  // counts from frame 36 up to but not including 382. At 35.9 the first test fails and the second
  // is skipped, which the count of 1 shows. 0x1057 catches a motion number written in hex by
  // mistake.
  const std::vector<Case> cases = {
      {6, 2, 1, 1057, 100.0f, 1, 0}, {6, 2, 0, 1057, 100.0f, 2, 0}, {6, 3, 0, 1056, 100.0f, 0, 0},
      {1, 2, 0, 1057, 381.9f, 1, 2}, {1, 2, 0, 1057, 382.0f, 0, 2}, {1, 2, 0, 1057, 35.9f, 0, 1},
      {1, 2, 0, 1057, 36.0f, 1, 2},  {5, 2, 0, 0x1057, 100.0f, 0, 0},
  };
  for (const Case& c : cases) {
    pair(c.set, c.number);
    put8(2030, c.mark);
    put16(804, c.motion);
    current = c.frame;
    actor_call(gt::family4_motion_1057_window::address);
    EXPECT_EQ(reg(R_V0), c.expected) << c.set << " " << c.frame;
    EXPECT_EQ(take().size(), c.tests);
  }
}

TEST_F(Family4StateTest, HeldStateCanEnd) {
  u32 here = 1;
  fake_fn(ge::actor_id666_matches_record::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = here;
  });
  struct Case {
    u32 here, held, answer, expected;
    Events events;
  };
  // All three conditions must hold: the record matches, the byte at 1555 is exactly 1, and the
  // state test answers no. The empty event lists show that the state test is not asked once an
  // earlier condition fails. Only the low byte of its answer counts, so 0x100 is still a no.
  const std::vector<Case> cases = {
      {0, 1, 0, 0, {}}, {1, 2, 0, 0, {}}, {1, 0, 0, 0, {}}, {1, 1, 0, 1, {"state_test 1"}},
      {1, 1, 0x100, 1, {"state_test 1"}}, {1, 1, 1, 0, {"state_test 1"}},
  };
  for (const Case& c : cases) {
    here = c.here;
    put8(1555, c.held);
    state_answer = c.answer;
    actor_call(gt::family4_held_state_can_end::address);
    EXPECT_EQ(reg(R_V0), c.expected);
    EXPECT_EQ(take(), c.events);
  }
}

}  // namespace
