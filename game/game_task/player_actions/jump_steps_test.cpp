// The jump action, run whole from its entry: the set-up with the kind-58 facing scan, the launch,
// the flight and landing, the landed and recovery steps and the return of step 4.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <set>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr u32 OBJECT_LIST = 0x08C3C000;
constexpr u32 TARGETS = 0x08C40000;  // 20 candidate objects, 0x800 apart

class JumpTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x09C121B0, OBJECT_LIST);
    fake_fn(eb::model_joint_position_get::address, [this] {
      log.push_back("joint " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)));
      const u32 out = kit::reg(R_A1);
      jump_sp = kit::reg(R_SP);
      joint_slot = out - kit::reg(R_SP);  // where on the jump's frame the position goes
      const auto it = joints.find(u64{kit::reg(R_A0)} * 64 + kit::reg(R_A2));
      for (u32 i = 0; i < 3; ++i) psp_store_float(out + 4 * i, it == joints.end() ? 0.0f : it->second[i]);
    });
    logged(eb::actor_clear_acceleration::address, "clear_acceleration", {R_A0});
    logged(eb::actor_id666_matches_record::address, "in_area", {R_A0}, [this] {
      EXPECT_EQ(kit::reg(R_V1), 0x09C10000u);  // the scan's loop test leaves its base
      return in_area.count(kit::reg(R_A0)) ? 1u : 0u;
    });
    answers(eb::model_draw_flags::address, "draw_flags", 0x61);
    fake_fn(eb::model_object_velocity_step::address, [this] {
      log.push_back("velocity_step");
      for (u32 i = 0; i < 3; ++i) set_f(576 + 4 * i, f(576 + 4 * i) + f(592 + 4 * i));
      for (u32 i = 0; i < 3; ++i) set_f(512 + 4 * i, f(512 + 4 * i) + f(576 + 4 * i));
    });
    fake_fn(eb::model_object_sound_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)) + " " +
                    num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1) - PC) + " " + num(kit::reg(R_T2)) + " " +
                    num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(gs::player_gear_sound_cue::address, "gear", {R_A1});
    answers(eb::player_save_list_contains::address, "save_list", 0, {R_A1});
  }
  void jump(u32 variant) { tick(gt::player_jump_action::address, variant); }
  // An object of `kind` in slot `slot` with its joint 36 at (x, 3, z), in the character's area
  // unless `area` is false.
  void place(u32 slot, u32 kind, f32 x, f32 z, bool area = true) {
    const u32 object = TARGETS + 0x800 * slot;
    psp_store_u32(OBJECT_LIST + 4640 + 4 * slot, object);
    psp_store_u8(object + 488, kind);
    if (area) in_area.insert(object);
    positions[slot][0] = x;
    positions[slot][1] = 3.0f;
    positions[slot][2] = z;
    joints[u64{object} * 64 + 36] = positions[slot];
  }
  // The log without the scan's area queries and joint reads.
  std::vector<std::string> ends() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("in_area", 0) != 0 && l.rfind("joint", 0) != 0) out.push_back(l);
    }
    return out;
  }

  u32 word(u32 offset) const { return psp_load_u32(jump_sp + offset); }
  f32 fword(u32 offset) const { return psp_load_float(jump_sp + offset); }

  u32 jump_sp = 0;
  u32 joint_slot = 0;
  std::map<u64, const f32*> joints;  // by object * 64 + joint
  std::set<u32> in_area;
  f32 positions[20][3] = {};
};

TEST_F(JumpTest, LaunchAlongTheYawWithoutATarget) {
  struct Case {
    u32 variant, yaw;
    f32 vx, vz;  // 2 x 7 x (sin, cos) of the yaw, backward for variants 0 and 2
  };
  const Case CASES[] = {
      {0, 0x4000, -14.0f, 0.0f}, {1, 0x4000, 14.0f, 0.0f}, {2, 0x4000, -14.0f, 0.0f},
      {1, 0x18000, 0.0f, -14.0f},  // only the low half counts: a half turn
  };
  for (u32 slot = 0; slot < 20; ++slot) place(slot, 57, 0.0f, 0.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 0x100000 + c.yaw);
    psp_store_u32(PC + 500, c.yaw);
    set_step(0);
    jump(c.variant);
    EXPECT_NEAR(f(576), c.vx, 1e-4);
    EXPECT_NEAR(f(584), c.vz, 1e-4);
    EXPECT_EQ(f(580), 20.0f);
    EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
    EXPECT_EQ(only("in_area").size(), c.variant == 2 ? 20u : 0u);  // every slot holds an object of kind 57
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw);
  }
}

TEST_F(JumpTest, LaunchLeavesItsAnglesMatrixAndVectorsInTheFrame) {
  psp_store_u32(PC + 500, 0x34000);  // a quarter turn in the low half
  set_step(0);
  jump(1);
  const f32 yaw = 16384.0f * 9.58738e-5f;
  EXPECT_EQ(word(160), 0u);
  EXPECT_EQ(word(164), 0x34000u);
  EXPECT_EQ(word(168), 0u);
  EXPECT_EQ(word(172), 0u);
  EXPECT_EQ(word(60), 0u);
  for (u32 base : {48u, 216u}) {
    SCOPED_TRACE(base);
    EXPECT_EQ(fword(base), 0.0f);
    EXPECT_NEAR(fword(base + 4), yaw, 1e-5);
    EXPECT_EQ(fword(base + 8), 0.0f);
  }
  // Columns of the turn about the vertical axis: (cos, 0, -sin, 0), (0, 1, 0, 0), (sin, 0, cos, 0),
  // (0, 0, 0, 1).
  const f32 columns[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_NEAR(fword(96 + 4 * i), columns[i], 1e-5) << i;
  }
  EXPECT_EQ(fword(192), 0.0f);
  EXPECT_EQ(fword(196), 0.0f);
  EXPECT_EQ(fword(200), 7.0f);
  EXPECT_EQ(word(204), 0u);
  EXPECT_NEAR(fword(176), 7.0f, 1e-5);
  EXPECT_NEAR(fword(180), 0.0f, 1e-5);
  EXPECT_NEAR(fword(184), 0.0f, 1e-5);
  EXPECT_EQ(word(188), 0u);
  EXPECT_NEAR(f(576), 14.0f, 1e-4);
}

TEST_F(JumpTest, LaunchTowardTheLastTargetTheScanFound) {
  struct Case {
    f32 dy, up;  // target above by dy: up = 2 x max(dy / 50, 15)
  };
  const Case CASES[] = {{300.0f, 30.0f}, {750.0f, 30.0f}, {1000.0f, 40.0f}, {-100.0f, 30.0f}};
  set_f(512, 10.0f);
  set_f(516, 20.0f);
  set_f(520, 30.0f);
  place(19, 58, 110.0f, -20.0f);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.dy);
    positions[19][1] = 20.0f + c.dy;
    set_step(0);
    jump(2);
    EXPECT_EQ(f(576), 2.0f);   // (110 - 10) / 50, not doubled
    EXPECT_EQ(f(584), -1.0f);  // (-20 - 30) / 50
    EXPECT_EQ(f(580), c.up);
    EXPECT_EQ(psp_load_u32(PC + 596), 0xBF3A2E8Cu);
    EXPECT_EQ(fword(176), 2.0f);
    EXPECT_EQ(fword(180), c.up / 2.0f);
    EXPECT_EQ(fword(184), -1.0f);
  }
}

TEST_F(JumpTest, FlightSwitchesToTheFlightMotionOnceTheTakeOffHasRun) {
  struct Case {
    u32 variant, code;
    bool running;
    const char* motion;
  };
  const Case CASES[] = {
      {0, 213, false, "motion 214 0 0"}, {2, 219, false, "motion 214 0 0"}, {1, 213, false, "motion 220 0 0"},
      {0, 213, true, nullptr},           {1, 214, false, nullptr},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant * 1000 + c.code);
    set_step(1);
    psp_store_u16(PC + 804, c.code);
    psp_store_u16(PC + 862, 7);
    motion_running(c.running);
    set_f(516, 500.0f);  // well above the ground: no landing
    jump(c.variant);
    EXPECT_EQ(only("motion"), c.motion ? std::vector<std::string>{c.motion} : std::vector<std::string>{});
    EXPECT_TRUE(has("velocity_step"));
    EXPECT_EQ(psp_load_u16(PC + 862), c.variant == 2 ? 7u : 2u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(JumpTest, LandsOnlyFallingAtTheLandingHeight) {
  struct Case {
    f32 vy, y;  // after the velocity step (no acceleration); ground 100, landing height 163
    bool lands;
  };
  const Case CASES[] = {
      {0.0f, 163.0f, true}, {-5.0f, 90.0f, true},  {1.0f, 50.0f, false},
      {-1.0f, 163.5f, false}, {std::nanf(""), 50.0f, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.y);
    set_step(1);
    psp_store_u16(PC + 804, 214);
    set_f(716, 100.0f);
    set_f(580, c.vy);
    set_f(516, c.y - (std::isnan(c.vy) ? 0.0f : c.vy));
    psp_store_u8(PC + 640, 2);
    psp_store_u16(PC + 862, 9);
    jump(2);
    EXPECT_EQ(step(), c.lands ? 2u : 1u);
    EXPECT_EQ(psp_load_u8(PC + 640), c.lands ? 3u : 2u);
    EXPECT_EQ(psp_load_u16(PC + 862), c.lands ? 2u : 9u);
    if (c.lands) {
      EXPECT_EQ(f(516), 100.0f);
      EXPECT_EQ(log, (std::vector<std::string>{"velocity_step", "draw_flags", "sound 66 0 97 0 512 1 0 0", "gear 2",
                                               "motion 215 0 0"}));
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"velocity_step"});
    }
  }
}

TEST_F(JumpTest, AfterTheLandingTurnAroundRequestOrEnd) {
  struct Case {
    u32 health, index;
    bool running;
    u32 step;
    std::vector<std::string> log;
  };
  const Case CASES[] = {
      {5, LOCAL_INDEX, true, 2, {}},
      {5, LOCAL_INDEX + 1, false, 3, {"motion 216 0 0"}},
      {0, LOCAL_INDEX, false, 2, {"request 3 2 0"}},
      {0x8000, LOCAL_INDEX, false, 2, {"request 3 2 0"}},  // negative as a signed halfword
      {0, LOCAL_INDEX + 1, false, 4, {"flags_set 0x20000"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step * 100 + c.health);
    set_step(2);
    psp_store_u16(PC + 740, c.health);
    psp_store_u16(PC + 486, c.index);
    psp_store_u32(PC + 500, 0x1C000);
    psp_store_u16(PC + 800, 0x1234);
    motion_running(c.running);
    jump(0);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u32(PC + 500), c.step == 3 ? 0x4000u : 0x1C000u);  // (0xC000 + 0x8000) & 0xFFFF
    EXPECT_EQ(psp_load_u16(PC + 800), c.step == 3 ? 0x4000u : 0x1234u);
    EXPECT_EQ(psp_load_u16(PC + 862), 2u);
  }
}

TEST_F(JumpTest, RecoveryKeepsTheWindowWhileTheMotionRunsThenChangesToAction8) {
  for (u32 s : {3u, 5u, 0xFFu}) {
    SCOPED_TRACE(s);
    set_step(s);
    motion_running(true);
    at_frame(60.0f);
    psp_store_u8(PC + 470, 1);   // the window check's flag: the trigger test at 76 - 20 runs
    psp_store_u16(PC + 1088, 0);
    psp_store_u16(PC + 862, 0);
    jump(0);
    EXPECT_EQ(psp_load_u16(PC + 862), 2u);
    EXPECT_EQ(psp_load_u8(PC + 470), 1u);
    EXPECT_EQ(only("reached"), std::vector<std::string>{"reached 56"});
    psp_store_u16(PC + 1088, 50);  // the window closed: the check answers 0
    jump(0);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    motion_running(false);
    jump(0);
    EXPECT_EQ(log, (std::vector<std::string>{"change 8", "save_list 34", "save_list 35"}));
    EXPECT_EQ(psp_load_u16(PC + 862), 6u);
  }
}

TEST_F(JumpTest, Step4OnlyReturns) {
  set_step(4);
  motion_running(false);
  psp_store_u16(PC + 862, 77);
  jump(0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(psp_load_u16(PC + 862), 77u);
}

TEST_F(JumpTest, SetUpPlaysTheVariantsMotionAndLiftsToJointTwo) {
  static const f32 JOINT2[] = {0.0f, 50.0f, 0.0f};
  joints[u64{PC} * 64 + 2] = JOINT2;
  struct Case {
    u32 variant;
    const char* motion;
    u32 lock;
  };
  const Case CASES[] = {{0, "motion 213 0 0", 2}, {1, "motion 219 0 0", 2}, {2, "motion 213 0 0", 10},
                        {3, "motion 219 0 0", 2}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    set_f(516, 20.0f);
    psp_store_u32(PC + 1040, 0x1F);
    psp_store_u8(PC + 668, 1);
    psp_store_u8(PC + 470, 1);
    psp_store_u16(PC + 862, 7);
    set_step(0);
    jump(c.variant);
    EXPECT_EQ(ends(), (std::vector<std::string>{c.motion, "anim 2 0 1", "clear_acceleration " + num(PC)}));
    EXPECT_EQ(only("joint"), std::vector<std::string>{"joint " + num(PC) + " 2"});
    EXPECT_EQ(joint_slot, 192u);
    EXPECT_EQ(f(516), 50.0f);
    EXPECT_EQ(psp_load_u16(PC + 862), c.lock);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x0Fu);
    EXPECT_EQ(psp_load_u8(PC + 668), 0u);
    EXPECT_EQ(psp_load_u8(PC + 470), 0u);
    EXPECT_EQ(step(), 1u);
  }
  // A joint below the character leaves its height.
  static const f32 LOW[] = {0.0f, 5.0f, 0.0f};
  joints[u64{PC} * 64 + 2] = LOW;
  set_f(516, 20.0f);
  set_step(0);
  jump(1);
  EXPECT_EQ(f(516), 20.0f);
}

TEST_F(JumpTest, ScanFacesAwayFromTheLastKind58ObjectOfTheArea) {
  set_f(512, 100.0f);
  set_f(520, 100.0f);
  psp_store_u32(PC + 500, 0x1234);
  psp_store_u16(PC + 800, 0);
  // No qualifying object: wrong kind, another area, empty slots; the launch goes along the yaw.
  place(2, 57, 0.0f, 0.0f);
  place(5, 58, 0.0f, 0.0f, false);
  set_step(0);
  jump(2);
  EXPECT_EQ(only("in_area"), (std::vector<std::string>{"in_area " + num(TARGETS + 0x800 * 2),
                                                       "in_area " + num(TARGETS + 0x800 * 5)}));
  EXPECT_EQ(psp_load_u32(PC + 500), 0x1234u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0u);
  EXPECT_EQ(f(580), 20.0f);  // along the yaw: 20 up
  EXPECT_EQ(reg(R_V1), 0u);  // the loop test's result, left by the launch
  // Two at slots 3 and 11: the later one sets the yaw; the character's +z points away from it.
  place(3, 58, 100.0f, 200.0f);   // along +z of the character: away is -z
  place(11, 58, 200.0f, 100.0f);  // along +x: away is -x, yaw 0xC000
  set_step(0);
  jump(2);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x4000u + 0x8000u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0xC000u);
  EXPECT_EQ(joint_slot, 80u);
  EXPECT_EQ(fword(80), 200.0f);
  EXPECT_EQ(fword(88), 100.0f);
  EXPECT_EQ(f(576), 2.0f);  // toward the target: (200 - 100) / 50
  EXPECT_FLOAT_EQ(fword(64), -1.0f);  // the unit direction away from the target
  EXPECT_EQ(fword(68), 0.0f);
  EXPECT_EQ(fword(72), 0.0f);
  EXPECT_FLOAT_EQ(fword(228), std::bit_cast<f32>(0x40490FDBu));  // pi, from atan2(-0, -1)
  EXPECT_FLOAT_EQ(fword(232), -1.0f);                           // its x operand
  EXPECT_EQ(fword(236), 0.0f);                                  // its y operand
  // Slot 11 taken out: slot 3's object, straight along +z, gives yaw 0x8000 (0x4000 + 0x4000).
  psp_store_u32(OBJECT_LIST + 4640 + 44, 0);
  set_step(0);
  jump(2);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x8000u);
  EXPECT_EQ(fword(64), 0.0f);
  EXPECT_FLOAT_EQ(fword(72), -1.0f);
  EXPECT_FLOAT_EQ(fword(236), 1.0f);
  // An object right above the character: the zero direction gives 0x4000.
  place(3, 58, 100.0f, 100.0f);
  set_step(0);
  jump(2);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x4000u);
  EXPECT_EQ(psp_load_u16(PC + 800), 0x4000u);
  // Along -z of the character: 0x10001, the sum kept whole in +500.
  place(3, 58, 100.0f, 0.0f);
  set_step(0);
  jump(2);
  EXPECT_EQ(psp_load_u32(PC + 500), 0x10001u);
  EXPECT_EQ(psp_load_u16(PC + 800), 1u);
  // Slot 0 is scanned too.
  psp_store_u32(OBJECT_LIST + 4640 + 12, 0);
  place(0, 58, 200.0f, 100.0f);
  set_step(0);
  jump(2);
  EXPECT_EQ(psp_load_u32(PC + 500), 0xC000u);
}

}  // namespace
