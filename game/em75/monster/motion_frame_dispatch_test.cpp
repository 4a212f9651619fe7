// The em75 motion-frame dispatcher of kinds 88 and 76, run whole: each listed code reaches its
// handler with the preloaded register (seen in the handler's first frame test), the inline frame
// events of the other codes, motion 1043 by kind, and the exit for listed and unlisted codes.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "game/em75/monster/motion_frame_test_fixture.h"

namespace {

using namespace em75_test;

class Em75MotionFrameDispatchTest : public Em75MotionFrameTest {
 protected:
  void SetUp() override {
    Em75MotionFrameTest::SetUp();
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(EM75_MOTION1034_SPOT + 4 * k, 1.0f + k);
      psp_store_float(EM75_MOTION1037_SPOT + 4 * k, 5.0f + k);
    }
    fake_fn(gt::spawn_task_object_em75_a::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("t" + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("d" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A2)) + "x" +
                    std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 30u);
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 176);
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_u32(reg(R_T0) + 4 * k), 0u);
      psp_store_u32(reg(R_T0), 0x1234);  // a later event must zero it again
      log.push_back("b" + std::to_string(reg(R_A1)) + "/" + std::to_string(reg(R_A3)) + "x" +
                    std::to_string(guest_regs.f[12]).substr(0, 3));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back("c14");
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 33u);
      EXPECT_EQ(std::bit_cast<u32>(guest_regs.f[12]), 0x3FCCCCCDu);
      log.push_back("phase@" + std::to_string(reg(R_A2) - reg(R_SP)) + ":" +
                    std::to_string(static_cast<int>(psp_load_float(reg(R_A2)))));
    });
    fake_fn(em::em75_spawn_joint34_effect_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("pair");
    });
  }
  void dispatch(u32 code) { run(code); }
};

// Nothing of a handler passes: the first frame it tests shows the register the dispatcher preloaded
// (the frame in v0, the kind in v1 or the motion flag word in a0 or v1).
TEST_F(Em75MotionFrameDispatchTest, CodesWithHandlersReachThemWithTheirRegister) {
  struct Case {
    u32 code;
    f32 first;  // with kind 88 and the effect bit set
  };
  const Case cases[] = {{1099, 130.0f}, {1094, 162.0f}, {1093, 6.0f},   {1091, 62.0f},  {1090, 40.0f},
                        {1088, 134.0f}, {1085, 120.0f}, {1080, 72.0f},  {1074, 74.0f},  {1072, 104.0f},
                        {1071, 103.0f}, {1069, 70.0f},  {1068, 442.0f}, {1065, 70.0f},  {1061, 78.0f},
                        {1060, 110.0f}, {1056, 108.0f}, {1055, 36.0f},  {1054, 130.0f}, {1051, 252.0f},
                        {1046, 234.0f}};
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xABCD0020);
  fake_fn(eb::actor_id666_matches_record::address, [this] {
    EXPECT_EQ(reg(R_A0), ACTOR);
    reg(R_V0) = 0;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    dispatch(c.code);
    ASSERT_FALSE(tested.empty());
    EXPECT_EQ(tested.front(), c.first);
    EXPECT_TRUE(log.empty());
  }
  // The kind in v1 for 1088; the flag word without bit 0x20 for the flag handlers.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  dispatch(1088);
  EXPECT_EQ(tested, std::vector<f32>{140.0f});
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFDF);
  for (const u32 code : {1080u, 1072u, 1071u}) {
    SCOPED_TRACE(code);
    dispatch(code);
    EXPECT_TRUE(tested.empty());
  }
  dispatch(1054);
  EXPECT_EQ(tested.front(), 40.0f);
  dispatch(1051);
  EXPECT_EQ(tested, std::vector<f32>{84.0f});
}

TEST_F(Em75MotionFrameDispatchTest, UnlistedCodesLeaveAtOnce) {
  for (const u32 code : {1001u, 1005u, 1100u, 0u, 0xFFFFu, 1121u}) {
    SCOPED_TRACE(code);
    dispatch(code);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tested.empty());
  }
}

TEST_F(Em75MotionFrameDispatchTest, InlineEvents) {
  struct Case {
    u32 code;
    std::vector<f32> frames;  // the passing frames
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {1002, {84.0f}, {"pair"}},
      {1003, {74.0f, 138.0f, 216.0f, 98.0f, 164.0f, 238.0f, 148.0f, 78.0f, 142.0f},
       {"t13", "t12", "t13", "t15", "t14", "t15", "pair", "d9/0x6", "d15/0x6"}},
      {1004, {134.0f, 32.0f}, {"pair", "b0/15x1.5"}},
      {1007, {26.0f, 86.0f, 58.0f, 70.0f, 68.0f, 32.0f, 90.0f},
       {"t17", "t16", "t19", "t18", "pair", "d15/0x6", "d9/0x6"}},
      {1008, {26.0f, 86.0f, 16.0f, 60.0f, 68.0f, 32.0f},
       {"t16", "t17", "t18", "t19", "pair", "d9/0x6", "d15/0x6"}},
      {1009, {40.0f, 76.0f}, {"pair", "b1/8x1.5"}},
      {1010, {100.0f, 24.0f, 136.0f}, {"pair", "d21/0x6", "d15/0x6"}},
      {1017, {148.0f, 96.0f, 136.0f, 190.0f}, {"pair", "b1/9x1.5", "d15/0x6", "d9/0x6"}},
      {1034, {}, {"phase@112:1"}},
      {1037, {208.0f}, {"phase@96:5", "pair"}},
      {1038, {158.0f}, {"c14"}},
      {1040, {50.0f, 60.0f, 70.0f, 92.0f}, {"t2", "t25", "d15/0x6", "d9/0x6"}},
      {1041, {56.0f}, {"d2/7x8"}},
      {1042, {50.0f}, {"t7"}},
  };
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    passing = std::set<f32>(c.frames.begin(), c.frames.end());
    dispatch(c.code);
    EXPECT_EQ(log, c.log);
    // Nothing passed: only the fixed-position calls of 1034 and 1037, which make no frame test.
    passing = {};
    dispatch(c.code);
    for (const std::string& entry : log) EXPECT_EQ(entry.rfind("phase@", 0), 0u) << entry;
  }
  // Without the effect bit the flag steps make no test.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  passing = {84.0f};
  dispatch(1002);
  EXPECT_TRUE(tested.empty());
  EXPECT_EQ(log, std::vector<std::string>{});
  passing = {134.0f, 32.0f};
  dispatch(1004);
  EXPECT_EQ(tested, std::vector<f32>{32.0f});
  passing = {};
  dispatch(1037);
  EXPECT_EQ(log, (std::vector<std::string>{"phase@96:5"}));
}

TEST_F(Em75MotionFrameDispatchTest, Motion1043ByKind) {
  passing = {176.0f, 188.0f, 250.0f};
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  dispatch(1043);
  EXPECT_EQ(tested, (std::vector<f32>{176.0f, 188.0f, 250.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "b1/48x2.0", "d48/0x10"}));
  // Kind 88 with bit 0 of +696: only the frame-176 event.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x81);
  dispatch(1043);
  EXPECT_EQ(log, (std::vector<std::string>{"t1"}));
  // Otherwise the seven-frame branch with the size, frames and spacing the dispatcher loads.
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x80);
  passing = {176.0f, 198.0f};
  dispatch(1043);
  EXPECT_EQ(tested, (std::vector<f32>{176.0f, 188.0f, 198.0f, 208.0f, 218.0f, 228.0f, 238.0f, 248.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "b1/48x1.5"}));
}

}  // namespace
