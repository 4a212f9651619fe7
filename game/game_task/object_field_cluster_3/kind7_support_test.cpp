/*
 * Calls each kind-7 support routine at its guest address with the argument registers loaded by
 * hand, then checks the fields it stored, its answer in v0 and the ordered log of the calls it
 * made. The engine functions behind the routines are replaced by fakes whose answers (camera,
 * kind_answer, skills) are set for each case before the run. Fields are reseeded per case because
 * the routines change them in place.
 */
#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

namespace {

using Lines = std::vector<std::string>;

class Kind7SupportTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    fake_fn(eb::camera_heading_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), CAMERA);
      log.push_back("camera");
      kit::reg(R_V0) = camera;
    });
    fake_fn(gs::spawn_class06_at_joint::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("full " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + fnum(guest_regs.f[12]));
    });
    // Both gauge routines stop at their kind test for any other value, so the gauge tests depend
    // on this.
    psp_store_u8(PC + 488, 7);
  }
  void request_with_turn(u32 turn) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = 1;
    reg(R_A2) = 9;
    reg(R_A3) = 4;
    reg(R_T0) = turn;
    run(gt::player_action_request_with_turn::address);
  }
  void gauge_add(u32 amount) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = amount;
    run(gt::player_kind7_gauge_add::address);
  }
  s32 gauge() { return s16_at(PC + 4416); }
  u32 gauge_at_least(u32 threshold) {
    reg(R_A0) = PC;
    reg(R_A1) = threshold;
    run(gt::player_kind7_gauge_at_least::address);
    return reg(R_V0);
  }

  u32 camera = 0;
};

TEST_F(Kind7SupportTest, CameraRelativeTurnStepsOrSnaps) {
  psp_store_u8(GAME_STATE + 0x6ADE4, 1);
  struct Case {
    u32 yaw, stick, camera_heading;
    u32 kind_answer;
    u32 yaw_after, heading_after;
  };
  // The snap test is d + 4096 < 8192 on the unsigned 16-bit difference d, so only d below 4096
  // snaps. With 5000 + 96 against 1000, d is exactly 4096 and a step is taken, which lands on the
  // same 5096. From 65000 to 19464, d wraps to 20000, less than half a turn, so the yaw steps up
  // to 69096 and the heading keeps its low half, 3560.
  const Case cases[] = {
      {1000, 1100, 0, 1, 1100, 1100},                // difference 100: snap
      {1000, 5000, 96, 1, 5096, 5096},               // 4096: one step up
      {1000, 900, 0, 1, 0xFFFFF3E8, 0xF3E8},         // 65436: a step down (1000 - 4096), past the target
      {0, 0x8000, 0, 1, 0xFFFFF000, 0xF000},         // exactly half a turn: down
      {0, 0x7FFF, 0, 1, 4096, 4096},
      {65000, 19464, 0, 1, 69096, 3560},             // the word grows unwrapped
      {1000, 60000, 10000, 1, 4464, 4464},           // the target wraps: 70000 is 4464
      {1000, 1100, 0, 0, 1000, 0x1234},              // no steering input: no turn
      {1000, 1100, 0, 0xFFFFFFFF, 1000, 0x1234},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 500, c.yaw);
    psp_store_u16(PC + 800, 0x1234);
    psp_store_u16(PC + 1180, c.stick);
    camera = c.camera_heading;
    kind_answer = c.kind_answer;
    request_with_turn(0x101);  // only the low byte counts
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after) << c.yaw << " " << c.stick;
    EXPECT_EQ(psp_load_u16(PC + 800), c.heading_after) << c.yaw << " " << c.stick;
    // Only the last line is compared, because a turning case logs the camera read before the
    // request.
    EXPECT_EQ(log.back(), "action 1 9 4");
  }
}

TEST_F(Kind7SupportTest, StickBitsStepTheHeadingOutsideCameraMode) {
  struct Case {
    u32 mode, turn, held, heading_after;
  };
  // Each step is 0x1000 on the heading alone; the yaw keeps its 77. The right bit is tested first,
  // so 0xA00000, with both bits held, gives 0x2234. Mode 2 takes this path too, but 0x100000 is
  // neither stick bit. A turn flag of 2 or 0 skips the turn and still makes the request.
  const Case cases[] = {
      {0, 1, 0x800000, 0x2234}, {0, 1, 0x200000, 0x0234}, {0, 1, 0xA00000, 0x2234}, {2, 1, 0x100000, 0x1234},
      {0, 1, 0xFFFF000, 0x2234}, {0, 2, 0x800000, 0x1234}, {0, 0, 0x800000, 0x1234},
  };
  for (const Case& c : cases) {
    psp_store_u8(GAME_STATE + 0x6ADE4, c.mode);
    psp_store_u32(PC + 500, 77);
    psp_store_u16(PC + 800, 0x1234);
    psp_store_u32(PC + 1152, c.held);
    request_with_turn(c.turn);
    EXPECT_EQ(psp_load_u16(PC + 800), c.heading_after) << c.held;
    EXPECT_EQ(psp_load_u32(PC + 500), 77u);
    EXPECT_EQ(log, Lines{"action 1 9 4"});
  }
  psp_store_u8(GAME_STATE + 0x6ADE4, 0);
  psp_store_u16(PC + 800, 0xF000);
  psp_store_u32(PC + 1152, 0x800000);
  request_with_turn(1);
  EXPECT_EQ(psp_load_u16(PC + 800), 0u);  // 16-bit wrap
}

TEST_F(Kind7SupportTest, FlaggedRequests) {
  psp_store_u32(PC + 4380, 0x1);
  tick(gt::player_request_action_19_flagged::address);
  EXPECT_EQ(log, (Lines{"reset_4372", "action 1 19 4"}));
  EXPECT_EQ(psp_load_u32(PC + 4380), 0x801u);
  struct Case {
    u32 kind;
    u32 gauge;
    u32 action;
  };
  // 15 is the first gauge value that gives action 30. Kind 6 gets 31 even at 100, since the
  // threshold test answers 0 for other kinds.
  const Case cases[] = {{7, 15, 30}, {7, 14, 31}, {7, 100, 30}, {6, 100, 31}};
  for (const Case& c : cases) {
    psp_store_u8(PC + 488, c.kind);
    psp_store_u16(PC + 4416, c.gauge);
    psp_store_u32(PC + 4380, 0);
    tick(gt::player_request_action_30_or_31_flagged::address);
    EXPECT_EQ(log, (Lines{"reset_4372", "action 1 " + std::to_string(c.action) + " 4"})) << c.gauge;
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x800u);
  }
}

TEST_F(Kind7SupportTest, GaugeChangesScaledAndKeptIn0To100) {
  struct Case {
    u32 skill;
    s32 before, amount, after;
  };
  // The change is scaled and truncated before it is added, and the sum is clamped afterwards. With
  // skill 215, 30 becomes 36, so 90 rises to 126 and is cut to 100; -10 becomes -12, which takes
  // 50 to 38. Unscaled, 10 - 25 is -15 and is raised to 0.
  const Case cases[] = {
      {0, 50, 10, 60},     {0, 10, -25, 0},    {216, 50, -25, 30},  // -25 x 0.8 = -20
      {216, 50, -1, 50},                                           // -0.8 truncates to 0
      {215, 50, -10, 38},  {215, 50, 10, 62},  {215, 90, 30, 100}, {0, 99, 0, 99}, {0, 0, -1, 0},
      {0, 50, 0x10000, 50},  // the 32-bit amount's low half is 0, bit 15 clear
  };
  for (const Case& c : cases) {
    skills = c.skill != 0 ? std::set<u32>{c.skill} : std::set<u32>{};
    psp_store_u16(PC + 4416, static_cast<u32>(c.before));
    // A nonzero hold keeps the full-gauge effect from starting and shows whether the hold was
    // rewritten: it stays 5 unless the gauge reaches 100.
    psp_store_u16(PC + 1552, 5);
    gauge_add(static_cast<u32>(c.amount));
    EXPECT_EQ(gauge(), c.after) << c.skill << " " << c.before << " " << c.amount;
    EXPECT_EQ(psp_load_u16(PC + 1552), c.after == 100 ? 900u : 5u);
  }
}

TEST_F(Kind7SupportTest, FullGaugeHoldsAndStartsTheEffectOnce) {
  struct Case {
    bool remote;
    u32 hold;
    Lines expected;
  };
  // The effect needs both a local character and a hold of 0. The hold is read before 900 is
  // stored; in the other order the effect would never start. In every case the hold goes back to
  // 900, even from 30.
  const Case cases[] = {
      {false, 0, {"full 0 2 10 0 4"}},
      {false, 30, {}},
      {true, 0, {}},
  };
  for (const Case& c : cases) {
    psp_store_u16(PC + 486, c.remote ? LOCAL_INDEX + 1 : LOCAL_INDEX);
    psp_store_u16(PC + 4416, 100);
    psp_store_u16(PC + 1552, c.hold);
    gauge_add(0);  // a gain of 0 at 100 takes the full branch
    EXPECT_EQ(log, c.expected) << c.remote << " " << c.hold;
    EXPECT_EQ(gauge(), 100);
    EXPECT_EQ(psp_load_u16(PC + 1552), 900u);
  }
}

TEST_F(Kind7SupportTest, OtherKindsHaveNoGauge) {
  psp_store_u8(PC + 488, 6);
  psp_store_u16(PC + 4416, 50);
  gauge_add(30);
  EXPECT_EQ(log, Lines{});
  EXPECT_EQ(gauge(), 50);
  EXPECT_EQ(gauge_at_least(0), 0u);
  EXPECT_EQ(gauge_at_least(0xFFFFFFFF), 0u);
  psp_store_u8(PC + 488, 7);
  struct Case {
    u32 threshold, answer;
  };
  // Only the low 16 bits count, and they are signed: 0x10032 is 50, while 0xFFFF is -1 and 0x8000
  // is -32768, which a gauge of 50 has reached.
  const Case cases[] = {{50, 1}, {51, 0}, {49, 1}, {0x10032, 1}, {0xFFFF, 1}, {0x8000, 1}};
  for (const Case& c : cases) EXPECT_EQ(gauge_at_least(c.threshold), c.answer) << c.threshold;
}

TEST_F(Kind7SupportTest, ContactReactsOncePerContact) {
  // The restarted motion answers something; the hit-stop still reports 0.
  fake_fn(game::eboot::actor_layer_motion_code_set::address, [this] {
    log.push_back("motion " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    kit::reg(R_V0) = 0x77;
  });
  struct Case {
    u32 contact, handled, reaction;
    f32 frame;
    u32 answer;
    Lines expected;
    u32 handled_after, rewound;
  };
  // Reactions 2 and 3 restart the motion two frames back, truncated toward zero: 12.9 gives 10,
  // and 1.5 gives -0.5, which becomes 0. Reactions 0 and 4 do nothing but still mark the contact
  // as handled, because +1044 is written before the reaction is looked at.
  const Case cases[] = {
      {0, 0, 1, 10.0f, 0, {}, 0, 0},
      {1, 1, 1, 10.0f, 0, {}, 1, 0},
      {1, 0, 1, 10.0f, 1, {"action 1 3 0"}, 1, 0},
      {1, 0, 2, 12.9f, 0, {"motion 1401 0 10"}, 1, 2},
      {1, 0, 3, 1.5f, 0, {"motion 1401 0 0"}, 1, 2},
      {1, 0, 0, 10.0f, 0, {}, 1, 0},
      {1, 0, 4, 10.0f, 0, {}, 1, 0},
  };
  for (const Case& c : cases) {
    psp_store_u8(PC + 829, c.contact);
    psp_store_u32(PC + 1044, c.handled);
    psp_store_u8(PC + 919, c.reaction);
    // These two bytes start nonzero because only the recoil clears them, before it requests action
    // 3.
    psp_store_u8(PC + 828, 5);
    psp_store_u8(PC + 918, 6);
    psp_store_u8(PC + 1130, 0);
    psp_store_u16(PC + 804, 1401);
    at_frame(c.frame);
    reg(R_V0) = 0x5A5A;  // the answer is written on every path
    tick(gt::player_attack_contact_react::address);
    EXPECT_EQ(reg(R_V0), c.answer) << c.reaction;
    EXPECT_EQ(log, c.expected) << c.reaction;
    EXPECT_EQ(psp_load_u32(PC + 1044), c.handled_after);
    EXPECT_EQ(psp_load_u8(PC + 1130), c.rewound);
    EXPECT_EQ(psp_load_u8(PC + 828), c.answer == 1 ? 0u : 5u);
    EXPECT_EQ(psp_load_u8(PC + 918), c.answer == 1 ? 0u : 6u);
    EXPECT_EQ(psp_load_u8(PC + 829), c.contact);  // never cleared here
  }
}

}  // namespace
