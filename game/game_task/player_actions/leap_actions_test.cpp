// The leaps: the twins' launch, hold, fall, landing, closing window and hand-overs, and the third
// leap's step jumps with their register contract, its set-up and the kind-58 facing scan.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

#include "game/game_task/player_actions/action_group_test_fixture.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

constexpr f32 GROUND = 10.0f;

class LeapTest : public ActionGroupTest {
 protected:
  void SetUp() override {
    ActionGroupTest::SetUp();
    fake_fn(eb::model_joint_position_get::address, [this] {
      log.push_back("joint " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A2)));
      const u32 out = kit::reg(R_A1);
      joint_slot = out - kit::reg(R_SP);  // where on the caller's frame the position goes
      const auto it = joints.find(u64{kit::reg(R_A0)} * 64 + kit::reg(R_A2));
      const f32* p = it == joints.end() ? nullptr : it->second;
      for (u32 i = 0; i < 3; ++i) psp_store_float(out + 4 * i, p ? p[i] : 0.0f);
    });
    logged(eb::actor_clear_acceleration::address, "clear_acceleration", {R_A0});
    // The integration as the main executable does it: velocity += acceleration, position += velocity.
    fake_fn(eb::actor_motion_integrate::address, [] {
      const u32 a = kit::reg(R_A0);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(a + 576 + i, psp_load_float(a + 576 + i) + psp_load_float(a + 592 + i));
        psp_store_float(a + 512 + i, psp_load_float(a + 512 + i) + psp_load_float(a + 576 + i));
      }
    });
    answers(eb::model_draw_flags::address, "draw_flags", 0x41, {R_A0});
    fake_fn(eb::actor_sound_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3)) + " " + num(kit::reg(R_T0)) + " " + num(kit::reg(R_T1)) + " " +
                    num(kit::reg(R_T2)) + " " + num(kit::reg(R_T3)) + " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    logged(gs::psp_func_09C55FA0::address, "gear_cue", {R_A0, R_A1});
    fake_fn(gt::followup_latch_window::address, [this] {
      log.push_back("latch_window " + num(kit::reg(R_A1)) + " " + g(guest_regs.f[12]) + other_a0());
      kit::reg(R_V0) = window_answer;
    });
    logged(gt::psp_func_09A90C20::address, "lock_from_ids", {R_A0});
    psp_store_float(PC + PLAYER_CHARACTER_FLOOR_HEIGHT, GROUND);
  }
  void at_step(u32 s) { psp_store_u8(PC + PLAYER_CHARACTER_ACTION_STEP, s); }
  f32 at(u32 offset) { return psp_load_float(PC + offset); }

  std::map<u64, const f32*> joints;  // by object * 64 + joint
  u32 joint_slot = 0;
  u32 window_answer = 0;
};

struct Twin {
  u32 address;
  std::string launch, follow, landing, close;
  u32 launch_code;
  bool copies_yaw;
  f32 d, gravity;
  u32 handover;
  std::string window;
  u32 end_blend;
};
const Twin TWINS[] = {
    {gt::leap_action_a::address, "motion 205 0 16", "motion 214 0 0", "motion 206 0 0", "motion 207 2 0", 205, false,
     -11.17f, -0.33333334f, 1, "92", 6},
    {gt::leap_action_b::address, "motion 208 0 0", "motion 220 0 0", "motion 209 0 0", "motion 216 0 0", 208, true,
     11.5f, -0.25f, 2, "76", 8},
};

TEST_F(LeapTest, LaunchLiftsToJointTwoAndSetsVelocityAlongTheYaw) {
  static const f32 JOINT2[] = {0.0f, 40.0f, 0.0f};
  joints[u64{PC} * 64 + 2] = JOINT2;
  struct Yaw {
    u32 yaw;
    f32 sin, cos;
  };
  const Yaw YAWS[] = {{0, 0.0f, 1.0f}, {0x4000, 1.0f, 0.0f}, {0xFFFFC000, -1.0f, 0.0f}, {0x18000, 0.0f, -1.0f}};
  for (const Twin& t : TWINS) {
    for (const Yaw& y : YAWS) {
      SCOPED_TRACE(testing::Message() << t.launch << " yaw " << y.yaw);
      log.clear();
      psp_store_u32(PC + PLAYER_CHARACTER_YAW, y.yaw);
      psp_store_u16(PC + PLAYER_CHARACTER_YAW_TARGET, 0x7777);
      psp_store_float(PC + 516, 35.0f);
      psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0xFF);
      psp_store_u8(PC + PLAYER_CHARACTER_SPECIAL_STANCE, 3);
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      psp_store_float(PC + 580, 5.0f);
      at_step(0);
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{t.launch, "joint " + num(PC) + " 2", "anim_step 2 0 1",
                                               "clear_acceleration " + num(PC)}));
      EXPECT_EQ(at(516), 40.0f);
      EXPECT_EQ(joint_slot, 16u);
      EXPECT_NEAR(at(576), 2.0f * t.d * y.sin, 1e-4);
      EXPECT_EQ(at(580), 0.0f);
      EXPECT_NEAR(at(584), 2.0f * t.d * y.cos, 1e-4);
      EXPECT_EQ(at(596), t.gravity);
      EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 16u);
      EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), t.copies_yaw ? y.yaw & 0xFFFF : 0x7777u);
      EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0xEFu);
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_SPECIAL_STANCE), 0u);
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
      EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), 2u);
      EXPECT_EQ(step(), 1u);
    }
    psp_store_float(PC + 516, 41.0f);  // above the joint: kept
    at_step(0);
    run_pc(t.address);
    EXPECT_EQ(at(516), 41.0f);
  }
  // leap_action_a at yaw 0 launches at (0, 0, -22.34).
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0);
  at_step(0);
  run_pc(gt::leap_action_a::address);
  EXPECT_FLOAT_EQ(at(584), -22.34f);
}

TEST_F(LeapTest, HoldsSixteenCallsThenFallsAndLands) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.launch);
    psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0);
    psp_store_float(PC + 516, GROUND + 20.0f);
    at_step(0);
    run_pc(t.address);
    psp_store_float(PC + 596, -50.0f);  // a fast fall: the hold still keeps ground + 63
    set_playing(true);
    for (u32 i = 0; i < 16; ++i) {
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{})) << i;
      EXPECT_EQ(at(516), GROUND + 63.0f) << i;
    }
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_STEP_TIMER), 0u);
    // Rising: no landing.
    psp_store_float(PC + 580, 1.0f);
    psp_store_float(PC + 596, 0.0f);
    psp_store_float(PC + 516, GROUND + 62.0f);
    run_pc(t.address);
    EXPECT_EQ(step(), 1u);
    // Higher than ground + 63 after the move: no landing.
    psp_store_float(PC + 580, 0.0f);
    psp_store_float(PC + 516, GROUND + 63.5f);
    run_pc(t.address);
    EXPECT_EQ(step(), 1u);
    // At ground + 63 with no vertical speed: lands at once on the ground.
    log.clear();
    psp_store_float(PC + 516, GROUND + 63.0f);
    psp_store_u8(PC + PLAYER_CHARACTER_FALL_STATE, 0);
    run_pc(t.address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(at(516), GROUND);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_FALL_STATE), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"draw_flags " + num(PC),
                                             "sound " + num(PC) + " 66 0 65 0 " + num(PC + 512) + " 1 0 0",
                                             "gear_cue " + num(PC) + " 2", t.landing}));
  }
}

TEST_F(LeapTest, FollowOnMotionOnlyWhileTheLaunchMotionIsOnLayerZero) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.launch);
    at_step(1);
    psp_store_u32(PC + PLAYER_CHARACTER_STEP_TIMER, 5);
    set_playing(false);
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, t.launch_code);
    log.clear();
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{t.follow}));
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, t.launch_code + 1);
    log.clear();
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
    psp_store_u16(PC + PLAYER_CHARACTER_MOTION_ID, t.launch_code);
    set_playing(true);
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(LeapTest, LandingStepClosesOrHandsOverOrWaits) {
  for (const Twin& t : TWINS) {
    SCOPED_TRACE(t.launch);
    set_playing(true);
    at_step(2);
    log.clear();
    run_pc(t.address);
    EXPECT_TRUE(log.empty());
    set_playing(false);
    psp_store_u16(PC + PLAYER_CHARACTER_HEALTH, 1);
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{t.close}));
    EXPECT_EQ(step(), 3u);
    for (u32 health : {0u, 0x8000u}) {
      at_step(2);
      log.clear();
      psp_store_u16(PC + PLAYER_CHARACTER_HEALTH, health);
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"handler_call 3 " + std::to_string(t.handover) + " 0"}));
      EXPECT_EQ(step(), 2u);
    }
    make_remote();
    log.clear();
    run_pc(t.address);
    EXPECT_EQ(log, (std::vector<std::string>{"flags_set 0x20000"}));
    EXPECT_EQ(step(), 4u);
    log.clear();
    run_pc(t.address);  // step 4 waits
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), 2u);
    psp_store_u16(PC + 486, LOCAL_INDEX);
  }
}

TEST_F(LeapTest, ClosingMotionKeepsTheWindowLatchThenEnds) {
  for (const Twin& t : TWINS) {
    for (u32 s : {3u, 5u, 0xFFu}) {
      SCOPED_TRACE(testing::Message() << t.launch << " step " << s);
      at_step(s);
      set_playing(true);
      psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 7);
      window_answer = 0x100;  // the byte of the answer is kept
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"latch_window 1 " + t.window}));
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
      window_answer = 1;
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"latch_window 0 " + t.window}));
      EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 1u);
      set_playing(false);
      log.clear();
      run_pc(t.address);
      EXPECT_EQ(log, (std::vector<std::string>{"update 0 " + std::to_string(t.end_blend) + " 0",
                                               "lock_from_ids " + num(PC)}));
    }
  }
}

constexpr u32 OBJECT_LIST = 0x08C38000;
constexpr u32 TARGETS = 0x08C39000;  // 20 candidate objects, 0x800 apart

class LeapCTest : public LeapTest {
 protected:
  void SetUp() override {
    LeapTest::SetUp();
    psp_store_u32(0x09C121B0, OBJECT_LIST);
    logged(eb::actor_id666_matches_record::address, "in_area", {R_A0},
           [this] { return in_area.count(kit::reg(R_A0)) ? 1u : 0u; });
    // The continuations: the scan test loops over the slots, the others note the contract and,
    // as the third leap's return entry does, release its 240-byte frame.
    const std::pair<u32, const char*> continuations[] = {
        {gt::psp_func_09A8E928::address, "launch"}, {gt::psp_func_09A8EB64::address, "air"},
        {gt::psp_func_09A8ECA4::address, "landed"}, {gt::psp_func_09A8ED3C::address, "recover_entry"},
        {gt::psp_func_09A8ED40::address, "recover"}, {gt::psp_func_09A8ED90::address, "return"}};
    for (const auto& [address, name] : continuations) {
      const std::string line = name;
      fake_fn(address, [this, line] { leave(line); });
    }
    fake_fn(gt::psp_func_09A8E91C::address, [this] {
      if (kit::as_signed(kit::reg(R_S1)) < scan_limit) {
        ++scans;
        psp_dispatch(gt::leap_action_c_face_target::address);
      } else {
        leave("scan_end");
      }
    });
  }
  void leave(const std::string& name) {
    const u32 sp = kit::reg(R_SP);
    log.push_back(name + " t0=" + num(kit::reg(R_T0)) + " a1=" + num(kit::reg(R_A1)) + " a2=" + num(kit::reg(R_A2)) +
                  " v0=" + num(kit::reg(R_V0)) + " s2=" + num(kit::reg(R_S2)) + " s3=" + num(kit::reg(R_S3)) +
                  " s4=" + num(kit::reg(R_S4)) + " ra=" + num(psp_load_u32(sp + 44)));
    target_seen = {psp_load_float(sp + 80), psp_load_float(sp + 88)};
    for (u32 i = 0; i < 3; ++i) direction_seen[i] = psp_load_float(sp + 64 + 4 * i);
    for (u32 i = 0; i < 3; ++i) angle_seen[i] = psp_load_float(sp + 228 + 4 * i);
    kit::restore(R_RA, 44);
    for (int r = 0; r < 5; ++r) kit::restore(R_S0 + r, 24 + 4 * r);
    kit::frame_close(240);
  }
  void place(u32 slot, u32 kind, f32 x, f32 z, bool area = true) {
    const u32 object = TARGETS + 0x800 * slot;
    psp_store_u32(OBJECT_LIST + 4640 + 4 * slot, object);
    psp_store_u8(object + PLAYER_CHARACTER_KIND, kind);
    if (area) in_area.insert(object);
    positions[slot][0] = x;
    positions[slot][1] = 3.0f;
    positions[slot][2] = z;
    joints[u64{object} * 64 + 36] = positions[slot];
  }
  void leap(u32 variant) {
    log.clear();
    at_step(0);
    run_pc(gt::leap_action_c::address, variant);
  }
  std::vector<std::string> ends() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("in_area", 0) != 0 && l.rfind("joint", 0) != 0) out.push_back(l);
    }
    return out;
  }

  std::set<u32> in_area;
  f32 positions[20][3] = {};
  u32 scans = 0;
  s32 scan_limit = 20;  // the loop test's bound; above 20 it probes past the list
  std::pair<f32, f32> target_seen;
  f32 direction_seen[3] = {}, angle_seen[3] = {};  // the frame's +64 and +228 groups
};

TEST_F(LeapCTest, LaterStepsJumpWithTheirRegisters) {
  struct Case {
    u32 step;
    const char* line;
    u32 lock;
  };
  const Case CASES[] = {
      {1, "air t0=4 a1=3 a2=2 v0=1", 9},      {2, "landed t0=4 a1=3 a2=2 v0=", 2},
      {3, "recover t0=4 a1=3 a2=", 9},       {4, "return t0=4 a1=7", 9},
      {5, "recover_entry t0=4 a1=3 a2=2 v0=1", 9}, {0xFF, "recover_entry t0=4 a1=3 a2=2 v0=1", 9},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.step);
    log.clear();
    at_step(c.step);
    psp_store_u16(PC + PLAYER_CHARACTER_HALF_862, 9);
    run_pc(gt::leap_action_c::address, 7);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind(c.line, 0), 0u) << log[0];
    EXPECT_NE(log[0].find(" s3=7 s4=" + num(PC) + " ra=0"), std::string::npos) << log[0];
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), c.lock);
    EXPECT_EQ(step(), c.step);
  }
  at_step(3);
  run_pc(gt::leap_action_c::address, 7);
  EXPECT_NE(log.back().find("v0=2"), std::string::npos);
}

TEST_F(LeapCTest, SetUpPlaysTheVariantsMotionAndLaunchesOrScans) {
  static const f32 JOINT2[] = {0.0f, 50.0f, 0.0f};
  joints[u64{PC} * 64 + 2] = JOINT2;
  struct Case {
    u32 variant;
    const char* motion;
    u32 lock;
    const char* next;
  };
  const Case CASES[] = {{0, "motion 213 0 0", 2, "launch"}, {1, "motion 219 0 0", 2, "launch"},
                        {2, "motion 213 0 0", 10, "scan_end"}, {3, "motion 219 0 0", 2, "launch"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.variant);
    psp_store_float(PC + 516, 20.0f);
    psp_store_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS, 0x1F);
    psp_store_u8(PC + PLAYER_CHARACTER_SPECIAL_STANCE, 1);
    psp_store_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    leap(c.variant);
    const std::vector<std::string> got = ends();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], c.motion);
    EXPECT_EQ(got[1], "anim_step 2 0 1");
    EXPECT_EQ(got[2], "clear_acceleration " + num(PC));
    EXPECT_EQ(got[3].rfind(std::string(c.next) + " ", 0), 0u) << got[3];
    EXPECT_NE(got[3].find(" s2=0 s3=" + std::to_string(c.variant) + " "), std::string::npos) << got[3];
    EXPECT_TRUE(has("joint " + num(PC) + " 2"));
    EXPECT_EQ(joint_slot, 192u);
    EXPECT_EQ(at(516), 50.0f);
    EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_HALF_862), c.lock);
    EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_ACTION_FLAGS), 0x0Fu);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_SPECIAL_STANCE), 0u);
    EXPECT_EQ(psp_load_u8(PC + PLAYER_CHARACTER_ACTION_BYTE_470), 0u);
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(LeapCTest, ScanFacesAwayFromTheLastKind58ObjectOfTheArea) {
  psp_store_float(PC + 512, 100.0f);
  psp_store_float(PC + 520, 100.0f);
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x1234);
  // No qualifying object: wrong kind, another area, an empty slot.
  place(2, 57, 0.0f, 0.0f);
  place(5, 58, 0.0f, 0.0f, false);
  leap(2);
  EXPECT_EQ(scans, 20u);
  EXPECT_FALSE(has("in_area 0"));  // empty slots are skipped before the area test
  EXPECT_NE(log.back().find(" s2=0 "), std::string::npos) << log.back();
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x1234u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0u);
  // Two at slots 3 and 11: the later one sets the yaw; the character's +z points away from it.
  place(3, 58, 100.0f, 200.0f);  // along +z of the character: away is -z
  place(11, 58, 200.0f, 100.0f);  // along +x: away is -x, yaw 0xC000
  leap(2);
  EXPECT_NE(log.back().find(" s2=1 "), std::string::npos) << log.back();
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x4000u + 0x8000u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0xC000u);
  EXPECT_EQ(target_seen, (std::pair<f32, f32>{200.0f, 100.0f}));
  EXPECT_EQ(joint_slot, 80u);
  EXPECT_FLOAT_EQ(direction_seen[0], -1.0f);  // the unit direction away from the target
  EXPECT_EQ(direction_seen[1], 0.0f);
  EXPECT_EQ(direction_seen[2], 0.0f);
  EXPECT_FLOAT_EQ(angle_seen[0], std::bit_cast<f32>(0x40490FDBu));  // pi, from atan2(-0, -1)
  EXPECT_FLOAT_EQ(angle_seen[1], -1.0f);                           // its x operand
  EXPECT_EQ(angle_seen[2], 0.0f);                                  // its y operand
  // Slot 11 taken out: slot 3's object, straight along +z, gives yaw 0x8000 (0x4000 + 0x4000).
  psp_store_u32(OBJECT_LIST + 4640 + 44, 0);
  leap(2);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x8000u);
  EXPECT_EQ(direction_seen[0], 0.0f);
  EXPECT_FLOAT_EQ(direction_seen[2], -1.0f);
  EXPECT_FLOAT_EQ(angle_seen[2], 1.0f);
  // An object right above the character: the zero direction gives 0x4000.
  place(3, 58, 100.0f, 100.0f);
  leap(2);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x4000u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 0x4000u);
  // Toward -x of the character (away is +x): atan2 of (-0, 1) is 0, the yaw 0x4000; along -z: 0x10001.
  place(3, 58, 0.0f, 100.0f);
  leap(2);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x4000u);
  place(3, 58, 100.0f, 0.0f);
  leap(2);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x10001u);
  EXPECT_EQ(psp_load_u16(PC + PLAYER_CHARACTER_YAW_TARGET), 1u);
}

TEST_F(LeapCTest, ScanTakesSlotZeroAndNothingPastTheTwentiethSlot) {
  psp_store_float(PC + 512, 100.0f);
  psp_store_float(PC + 520, 100.0f);
  place(0, 58, 200.0f, 100.0f);  // along +x: the yaw 0xC000
  leap(2);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0xC000u);
  // A slot 20 (the word after the list) is never looked at, even when the loop reaches it.
  psp_store_u32(OBJECT_LIST + 4640, 0);
  psp_store_u32(PC + PLAYER_CHARACTER_YAW, 0x1234);
  const u32 beyond = TARGETS + 0x800 * 19;
  psp_store_u32(OBJECT_LIST + 4640 + 80, beyond);
  psp_store_u8(beyond + PLAYER_CHARACTER_KIND, 58);
  in_area.insert(beyond);
  scan_limit = 21;
  leap(2);
  EXPECT_EQ(scans, 20u + 21);
  EXPECT_EQ(psp_load_u32(PC + PLAYER_CHARACTER_YAW), 0x1234u);
  EXPECT_NE(log.back().find(" s2=0 "), std::string::npos) << log.back();
}

}  // namespace
