#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Events = std::vector<std::string>;

class Family3Test : public ResidentTest {
 protected:
  void fake_handlers(const std::vector<u32>& handlers) {
    for (u32 h : handlers) {
      fake_fn(h, [this, h] {
        EXPECT_EQ(reg(R_A0), ACTOR);
        log(hex(h) + " " + hex(reg(R_A1)));
      });
    }
  }
  Events run_with(u32 address, u32 a1 = 0xA1A1) {
    events.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    run(address);
    return take();
  }
};

TEST_F(Family3Test, EnterAction01AndTheIdentityMatrix) {
  fake_fn(CHANGE, [this] { log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3))); });
  for (auto [before, after] : {std::pair{0x2u, 0x1u}, std::pair{0xFFFFFFFFu, 0xFFFFFFFDu}}) {
    put32(1040, before);
    put32(1200, 0);
    put8(640, 2);
    put8(1205, 0);
    EXPECT_EQ(run_with(gt::family3_enter_action_0_1::address), (Events{"change 0 1 0"}));
    EXPECT_EQ(u32_at(1040), after);
    EXPECT_EQ(f_at(1200), 1.0f);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u8_at(1205), 1u);
  }
  constexpr u32 M = 0x08D90000;
  for (u32 i = 0; i < 24; ++i) psp_store_u32(M - 16 + 4 * i, 0x55555555);
  reg(R_A0) = M;
  run(0x09b217d8);
  for (u32 r = 0; r < 4; ++r) {
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(psp_load_float(M + 16 * r + 4 * c), r == c ? 1.0f : 0.0f) << r << c;
  }
  EXPECT_EQ(psp_load_u32(M - 4), 0x55555555u);
  EXPECT_EQ(psp_load_u32(M + 64), 0x55555555u);
}

TEST_F(Family3Test, Group7Sequence) {
  fake_fn(CHANGE, [this] {  // the class's change, reached through the return to (0, 1)
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    log("enter");
  });
  const u32 a = gt::family3_group7_motion_sequence::address;
  set_step(0);
  EXPECT_EQ(run_with(a), (Events{"motion 35 0 0"}));
  EXPECT_EQ(step_byte(), 1u);
  playing(true);
  EXPECT_TRUE(run_with(a).empty());
  playing(false);
  EXPECT_EQ(run_with(a), (Events{"motion 34 0 0"}));
  EXPECT_EQ(step_byte(), 2u);
  playing(true);
  EXPECT_TRUE(run_with(a).empty());
  playing(false);
  EXPECT_EQ(run_with(a), (Events{"enter"}));
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_TRUE(run_with(a).empty());
}

TEST_F(Family3Test, Group0SingleMotions) {
  fake_fn(CHANGE, [this] {  // the class's change, reached through the return to (0, 1)
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    log("enter");
  });
  struct Member {
    u32 address, seed;
    const char* motion;
    bool grounds;
  };
  for (const Member m : {Member{gt::family3_motion_once_53_54::address, 0x0001, "motion 53 0 0", true},
                         Member{gt::family3_motion_once_53_54::address, 0xFFFE, "motion 54 0 0", true},
                         Member{gt::family3_motion_once_6::address, 0, "motion 6 0 0", false},
                         Member{gt::family3_motion_once_52::address, 0, "motion 52 0 0", false}}) {
    SCOPED_TRACE(m.motion);
    put16(802, m.seed);
    put8(640, 2);
    put32(1040, 3);
    set_step(0);
    EXPECT_EQ(run_with(m.address), (Events{m.motion}));
    EXPECT_EQ(u8_at(640), m.grounds ? 0u : 2u);
    EXPECT_EQ(u32_at(1040), m.grounds ? 1u : 3u);
    playing(true);
    EXPECT_TRUE(run_with(m.address).empty());
    playing(false);
    put8(1315, 4);
    EXPECT_EQ(run_with(m.address), (Events{"enter"}));
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_EQ(u8_at(1315), m.address == gt::family3_motion_once_52::address ? 0u : 4u);
    EXPECT_TRUE(run_with(m.address).empty());
  }
}

TEST_F(Family3Test, Group0TurnAndTimedMotions) {
  fake_fn(CHANGE, [this] {  // the class's change, reached through the return to (0, 1)
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), 1u);
    log("enter");
  });
  u32 yaw_answer = 0;
  fake_fn(gt::yaw_between_points::address, [&] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    EXPECT_EQ(reg(R_A1), ACTOR + 512);
    EXPECT_EQ(reg(R_A2), ACTOR + 1488);
    reg(R_V0) = yaw_answer;
  });
  struct Turn {
    u32 yaw, answer;
    const char* motion;
    u32 target;
  };
  for (const Turn t : {Turn{0x1000, 0x1000, "motion 7 0 0", 0x1000}, Turn{0x1000, 0x9000, "motion 7 0 0", 0x9000},
                       Turn{0x1000, 0x9001, "motion 8 0 0", 0x9001}, Turn{0x21000, 0xFFFF0FFF, "motion 8 0 0", 0x0FFF}}) {
    SCOPED_TRACE(t.answer);
    put32(500, t.yaw);
    yaw_answer = t.answer;
    set_step(0);
    EXPECT_EQ(run_with(gt::family3_turn_motion_7_8::address), (Events{t.motion}));
    EXPECT_EQ(u32_at(1124), t.target);
    EXPECT_EQ(u32_at(500), t.yaw);
  }
  playing(false);
  EXPECT_EQ(run_with(gt::family3_turn_motion_7_8::address), (Events{"enter"}));
  EXPECT_EQ(step_byte(), 2u);
  for (auto [address, motion] : {std::pair<u32, const char*>{gt::family3_timed_motion_1::address, "motion 1 0 0"},
                                 {gt::family3_timed_motion_51::address, "motion 51 0 0"}}) {
    SCOPED_TRACE(motion);
    put8(640, 2);
    put32(1040, 2);
    set_step(0);
    EXPECT_EQ(run_with(address), (Events{motion}));
    EXPECT_EQ(u32_at(1044), 30u);
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(1040), 0u);
    u32 calls = 0;
    while (step_byte() == 1 && calls < 40) {
      run_with(address);
      ++calls;
    }
    EXPECT_EQ(calls, 30u);
    EXPECT_EQ(u32_at(1044), 0u);
    set_step(1);
    put32(1044, 0xFFFFFFFF);
    EXPECT_EQ(run_with(address), (Events{"enter"}));
    EXPECT_EQ(u32_at(1044), 0xFFFFFFFEu);
    EXPECT_TRUE(run_with(address).empty());
  }
}

}  // namespace
