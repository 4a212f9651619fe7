// The kind-79 class's motion-frame effects and its two ground-effect routines.
#include "game/game_task/resident_family_5/fam5_k79_test_fixture.h"

#include <cmath>

#include "game/game_task/actor_core/actor_vectors.h"

namespace {

using namespace fam5_flight_test;
namespace vec = game::game_task::vec;

// Runs the kind-79 motion-frame effects and the two ground-effect routines against fakes that
// write each joint lookup and spawn to one shared log as text. A test sets the motion code and the
// crossed frames, runs the routine and compares the log, so the order of spawns is checked as well
// as their values. The ground-effect routines are not faked, so the joint lookups and class-0x0d
// spawns in the method's log come through them. Every joint sits at height 500 and the ground at
// 40, which shows which height was used.
class Fam5K79EffectsTest : public Fam5K79Test {
 protected:
  void SetUp() override {
    Fam5K79Test::SetUp();
    fake_fn(eb::model_joint_position_get::address, [this] {
      actor_arg();
      // The joint number goes into x, so a logged position names its joint: joint 7 gives 107,
      // joint 10 gives 110.
      st(reg(R_A1), 100.0f + kit::as_signed(reg(R_A2)));
      st(reg(R_A1) + 4, 500.0f);
      st(reg(R_A1) + 8, 300.0f);
      add("joint " + n(reg(R_A2)));
    });
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      add("0d " + pos(reg(R_A0)) + " " + n(reg(R_A1)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class11_at_position::address, [this] {
      add("11 " + pos(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " +
          f(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      manager_args();
      add("spawn07 " + pos(reg(R_A2)) + " " + n(reg(R_A3)));
    });
    // The ground effects run for real inside the method; in its own tests they are the effects.
    st(ACTOR + 544, 2.0f);
    st(ACTOR + 552, 3.0f);
    st(ACTOR + 716, 40.0f);
    // At speed 1 the speed-scaled frame test stays at frame 2, which the table of motions relies
    // on.
    st(ACTOR + 1200, 1.0f);
  }
  // Rounds to whole units, so small sine and cosine errors in turned offsets do not reach the
  // compared text.
  static std::string pos(u32 p) {
    std::ostringstream o;
    o << "(" << std::lround(ld(p)) << "," << std::lround(ld(p + 4)) << "," << std::lround(ld(p + 8)) << ")";
    return o.str();
  }
  Log effects(u32 motion) {
    set_motion_code(motion);
    return update(gt::fam5_k79_motion_frame_effects::address);
  }
};

TEST_F(Fam5K79EffectsTest, GroundEffectAtAJoint) {
  reg(R_A0) = ACTOR;
  reg(R_A1) = 7;
  reg(R_A2) = 0x114;  // the low byte is the type
  guest_regs.f[12] = 1.5f;
  log.clear();
  call(gt::fam5_k79_ground_effect_at_joint::address);
  EXPECT_EQ(log, (Log{"joint 7", "0d (107,40,300) 20 3"}));  // y the ground's, size 2 * 1.5
  // With no match the routine must leave before the joint lookup, so even the "joint" entry is
  // absent.
  matches = 0;
  log.clear();
  reg(R_A0) = ACTOR;
  call(gt::fam5_k79_ground_effect_at_joint::address);
  EXPECT_EQ(log, Log{});
}

TEST_F(Fam5K79EffectsTest, GroundEffectAtATurnedOffset) {
  const u32 O = 0x08C50000;
  vec::store3(O, {0.0f, 5.0f, 55.0f});
  // A guard word just behind the three floats: it shows a write of a fourth component into the
  // caller's offset.
  psp_store_u32(O + 12, 0x77777777);
  struct Case {
    u32 yaw;
    const char* at;
  };
  // The offset (0,5,55) turns about y from joint 1 at (101,300): a quarter turn moves x to 101 +
  // 55 = 156, a half turn moves z to 300 - 55 = 245. 0x14000 equals 0x4000 because only the low 16
  // bits are the angle. Height is 40 + 5.
  const Case CASES[] = {{0, "(101,45,355)"}, {0x4000, "(156,45,300)"}, {0x14000, "(156,45,300)"}, {0x8000, "(101,45,245)"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(ACTOR + 500, c.yaw);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 1;
    reg(R_A2) = 4;
    reg(R_A3) = O;
    guest_regs.f[12] = 2.0f;
    log.clear();
    call(gt::fam5_k79_ground_effect_at_joint_offset::address);
    EXPECT_EQ(log, (Log{"joint 1", std::string("0d ") + c.at + " 4 4"}));
    EXPECT_EQ(ld(O + 8), 55.0f);  // not changed
    EXPECT_EQ(psp_load_u32(O + 12), 0x77777777u);
  }
  matches = 0;
  log.clear();
  reg(R_A0) = ACTOR;
  reg(R_A3) = O;
  call(gt::fam5_k79_ground_effect_at_joint_offset::address);
  EXPECT_EQ(log, Log{});
}

TEST_F(Fam5K79EffectsTest, EffectsByMotionAndFrame) {
  struct Case {
    u32 motion;
    std::set<f32> frames;
    Log log;
  };
  // Effects do not follow one per crossed frame: the first 1061 row crosses three frames and
  // expects two effects. The last two rows cross frames used by other motions and expect nothing.
  const Case CASES[] = {
      {1007, {8}, {"joint 1", "0d (101,40,300) 20 4"}},
      {1008, {8}, {"joint 1", "0d (101,40,300) 20 4"}},
      {1008, {9}, {}},
      {1013, {2}, {"spawn29 3"}},
      {1014, {2, 20, 70}, {"spawn29 5", "joint 1", "0d (101,40,300) 20 4", "joint 1", "0d (101,40,300) 4 4"}},
      {1021, {24}, {"spawn29 1"}},
      {1024, {8, 42}, {"joint 10", "0d (110,40,300) 20 4", "joint 10", "0d (110,40,300) 4 4"}},
      {1061, {28, 60, 96}, {"joint 1", "0d (101,40,300) 20 4", "joint 1", "0d (101,40,300) 4 4"}},
      {1061, {60}, {"joint 1", "0d (101,40,300) 20 4"}},
      {1066, {48}, {"joint 10", "0d (110,40,300) 4 4"}},
      {1067, {206}, {"joint 10", "0d (110,40,300) 4 4"}},
      {1068, {46, 152, 218}, {"joint 1", "0d (101,40,465) 4 4", "joint 10", "0d (110,40,300) 7 1"}},
      {1068, {16}, {"joint 1", "0d (101,40,465) 4 4"}},
      {1068, {76}, {"joint 1", "0d (101,40,465) 4 4"}},
      {1068, {106}, {"joint 1", "0d (101,40,465) 4 4"}},
      {1068, {132}, {"joint 1", "0d (101,40,465) 4 4"}},
      {1068, {152}, {"joint 1", "0d (101,40,465) 4 4"}},
      {1070, {2, 48}, {"joint 3", "0d (103,40,300) 4 4", "joint 3", "0d (103,40,300) 7 1"}},
      {1069, {2, 4, 8, 24, 48}, {}},
      {1006, {8}, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    crossed = c.frames;
    EXPECT_EQ(effects(c.motion), c.log);
    // The id is stored even for motions without effects, such as 1069.
    EXPECT_EQ(psp_load_u16(ACTOR + 1942), c.motion);
  }
}

TEST_F(Fam5K79EffectsTest, TheFrameTwoTestsFollowTheSpeed) {
  st(ACTOR + 1200, 0.5f);
  crossed = {1.0f};
  EXPECT_EQ(effects(1013), Log{"spawn29 3"});
  EXPECT_EQ(effects(1014), Log{"spawn29 5"});
  EXPECT_EQ(effects(1070), (Log{"joint 3", "0d (103,40,300) 4 4"}));
  crossed = {2.0f};
  EXPECT_EQ(effects(1013), Log{});
  // 100 is 20 times the speed of 5, so a scaled second test would add a joint effect here.
  crossed = {10.0f, 100.0f};
  st(ACTOR + 1200, 5.0f);
  EXPECT_EQ(effects(1014), Log{"spawn29 5"});  // 2 becomes 10; 20 stays 20
  crossed = {20.0f};
  EXPECT_EQ(effects(1014), (Log{"joint 1", "0d (101,40,300) 20 4"}));
}

TEST_F(Fam5K79EffectsTest, TheBurstOfMotion1029) {
  crossed = {4.0f};
  psp_store_u32(ACTOR + 500, 0x4000);  // a quarter turn: the offset points along +x
  // The joint is looked up three times for four spawns; the last two share one position, 165 along
  // +x from x = 101.
  EXPECT_EQ(effects(1029), (Log{"joint 1", "0d (266,40,300) 40 0.4", "joint 1", "0d (266,40,300) 14 0.8", "joint 1",
                                "11 (266,40,300) 16384 10 0 0.4", "spawn07 (266,40,300) 13"}));
  psp_store_u32(ACTOR + 500, 0xC000);
  const Log l = effects(1029);
  EXPECT_EQ(l[5], "11 (-64,40,300) -16384 10 0 0.4");  // the low halfword, signed
  // Either condition alone stops the burst: first the frame is crossed without a match, then there
  // is a match without the frame.
  matches = 0;
  EXPECT_EQ(effects(1029), Log{});
  crossed.clear();
  matches = 1;
  EXPECT_EQ(effects(1029), Log{});
}

TEST_F(Fam5K79EffectsTest, TheMotionIdIsCopiedFirst) {
  // A stale id from another motion; choosing by it would miss the frame-24 effect of 1021.
  psp_store_u16(ACTOR + 1942, 1007);
  crossed = {24.0f};
  EXPECT_EQ(effects(1021), Log{"spawn29 1"});
  psp_store_u16(ACTOR + 1942, 0xFFFF);
  EXPECT_EQ(effects(0xFFFF), Log{});
  EXPECT_EQ(psp_load_u16(ACTOR + 1942), 0xFFFFu);
}

}  // namespace
