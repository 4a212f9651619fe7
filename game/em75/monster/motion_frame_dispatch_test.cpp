// The em75 motion-frame dispatcher of kinds 88 and 76: the jump to each code's handler with its
// preloaded register, the inline frame events of the other codes, motion 1043 by kind, and the
// exits for listed and unlisted codes.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000, TASKS = 0x08C10000;

class Em75MotionFrameDispatchTest : public GuestTest {
 protected:
  // The exit's work: s0, s1 and f20 to f25 back from the frame, the frame released, and with
  // `reload` ra from +60.
  void close_dispatch_frame(bool reload) {
    const u32 sp = reg(R_SP);
    if (reload) reg(R_RA) = psp_load_u32(sp + 60);
    reg(R_S1) = psp_load_u32(sp + 56);
    reg(R_S0) = psp_load_u32(sp + 52);
    for (int f = 20; f <= 25; ++f) guest_regs.f[f] = psp_load_float(sp + 28 + 4 * static_cast<u32>(f - 20));
    reg(R_SP) = sp + 368;
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
    for (u32 k = 0; k < 4; ++k) {
      psp_store_float(EM75_MOTION1034_SPOT + 4 * k, 1.0f + k);
      psp_store_float(EM75_MOTION1037_SPOT + 4 * k, 5.0f + k);
    }
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = passing.count(guest_regs.f[12]) ? 1 : 0;
    });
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
    fake_fn(em::em75_motion_frame_dispatch_exit::address, [this] {
      log.push_back("exit");
      close_dispatch_frame(true);
    });
    fake_fn(em::em75_motion_frame_dispatch_exit_b::address, [this] {
      log.push_back("exit_b");
      EXPECT_EQ(reg(R_RA), RETURN_POINT);
      close_dispatch_frame(false);
    });
  }
  void dispatch(u32 code) {
    log.clear();
    tested.clear();
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, code);
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + EM75_MONSTER_ACTION_WORK;
    call(em::em75_motion_frame_dispatch::address);
  }
  std::vector<std::string> log;
  std::vector<f32> tested;
  std::set<f32> passing;
};

TEST_F(Em75MotionFrameDispatchTest, CodesWithHandlersJumpWithTheirRegister) {
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0xABCD0020);
  struct Case {
    u32 code, handler;
    int reg;  // the preloaded register
    u32 value;
  };
  const u32 flags = 0xABCD0020;
  const Case cases[] = {
      {1099, em::em75_motion_1099_frames::address, -1, 0},
      {1094, em::em75_motion_1094_frames::address, R_V0, std::bit_cast<u32>(162.0f)},
      {1093, em::em75_motion_1093_frames::address, R_V0, std::bit_cast<u32>(6.0f)},
      {1091, em::em75_motion_1091_frames::address, R_V0, std::bit_cast<u32>(62.0f)},
      {1090, em::em75_motion_1090_frames::address, R_V0, std::bit_cast<u32>(40.0f)},
      {1088, em::em75_motion_1088_frames::address, R_V1, 88},
      {1085, em::em75_motion_1085_frames::address, R_V0, std::bit_cast<u32>(120.0f)},
      {1080, em::em75_motion_1080_frames::address, R_A0, flags},
      {1074, em::em75_motion_1074_frames::address, R_V0, std::bit_cast<u32>(74.0f)},
      {1072, em::em75_motion_1072_frames::address, R_A0, flags},
      {1071, em::em75_motion_1071_frames::address, R_A0, flags},
      {1069, em::em75_motion_1069_frames::address, R_V0, std::bit_cast<u32>(70.0f)},
      {1068, em::em75_motion_1068_frames::address, R_V0, std::bit_cast<u32>(442.0f)},
      {1065, em::em75_motion_1065_frames::address, R_V0, std::bit_cast<u32>(70.0f)},
      {1061, em::em75_motion_1061_frames::address, R_V0, std::bit_cast<u32>(78.0f)},
      {1060, em::em75_motion_1060_frames::address, R_V0, std::bit_cast<u32>(110.0f)},
      {1056, em::em75_motion_1056_frames::address, R_V0, std::bit_cast<u32>(108.0f)},
      {1055, em::em75_motion_1055_frames::address, R_V0, std::bit_cast<u32>(36.0f)},
      {1054, em::em75_motion_1054_frames::address, R_V1, flags},
      {1051, em::em75_motion_1051_frames::address, R_V1, flags},
      {1046, em::em75_motion_1046_frames::address, R_V0, std::bit_cast<u32>(234.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    u32 seen = 0;
    fake_fn(c.handler, [this, &c, &seen] {
      EXPECT_EQ(reg(R_S1), ACTOR);
      EXPECT_EQ(reg(R_A1), c.code);
      if (c.reg >= 0) {
        EXPECT_EQ(reg(c.reg), c.value);
      }
      ++seen;
      close_dispatch_frame(true);
    });
    dispatch(c.code);
    EXPECT_EQ(seen, 1u);
    EXPECT_TRUE(tested.empty());
  }
}

TEST_F(Em75MotionFrameDispatchTest, UnlistedCodesLeaveAtOnce) {
  for (const u32 code : {1001u, 1005u, 1100u, 0u, 0xFFFFu, 1121u}) {
    SCOPED_TRACE(code);
    dispatch(code);
    EXPECT_EQ(log, std::vector<std::string>{"exit_b"});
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
      {1002, {84.0f}, {"pair", "exit"}},
      {1003, {74.0f, 138.0f, 216.0f, 98.0f, 164.0f, 238.0f, 148.0f, 78.0f, 142.0f},
       {"t13", "t12", "t13", "t15", "t14", "t15", "pair", "d9/0x6", "d15/0x6", "exit"}},
      {1004, {134.0f, 32.0f}, {"pair", "b0/15x1.5", "exit"}},
      {1007, {26.0f, 86.0f, 58.0f, 70.0f, 68.0f, 32.0f, 90.0f},
       {"t17", "t16", "t19", "t18", "pair", "d15/0x6", "d9/0x6", "exit"}},
      {1008, {26.0f, 86.0f, 16.0f, 60.0f, 68.0f, 32.0f},
       {"t16", "t17", "t18", "t19", "pair", "d9/0x6", "d15/0x6", "exit"}},
      {1009, {40.0f, 76.0f}, {"pair", "b1/8x1.5", "exit"}},
      {1010, {100.0f, 24.0f, 136.0f}, {"pair", "d21/0x6", "d15/0x6", "exit"}},
      {1017, {148.0f, 96.0f, 136.0f, 190.0f}, {"pair", "b1/9x1.5", "d15/0x6", "d9/0x6", "exit"}},
      {1034, {}, {"phase@112:1", "exit"}},
      {1037, {208.0f}, {"phase@96:5", "pair", "exit"}},
      {1038, {158.0f}, {"c14", "exit"}},
      {1040, {50.0f, 60.0f, 70.0f, 92.0f}, {"t2", "t25", "d15/0x6", "d9/0x6", "exit"}},
      {1041, {56.0f}, {"d2/7x8", "exit"}},
      {1042, {50.0f}, {"t7", "exit"}},
  };
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    passing = std::set<f32>(c.frames.begin(), c.frames.end());
    dispatch(c.code);
    EXPECT_EQ(log, c.log);
    passing = {};
    dispatch(c.code);
    EXPECT_EQ(log.back(), "exit");
  }
  // Without the effect bit the flag steps make no test.
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  passing = {84.0f};
  dispatch(1002);
  EXPECT_TRUE(tested.empty());
  EXPECT_EQ(log, std::vector<std::string>{"exit"});
  passing = {134.0f, 32.0f};
  dispatch(1004);
  EXPECT_EQ(tested, std::vector<f32>{32.0f});
  passing = {};
  dispatch(1037);
  EXPECT_EQ(log, (std::vector<std::string>{"phase@96:5", "exit"}));
}

TEST_F(Em75MotionFrameDispatchTest, Motion1043ByKind) {
  passing = {176.0f, 188.0f, 250.0f};
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 76);
  dispatch(1043);
  EXPECT_EQ(tested, (std::vector<f32>{176.0f, 188.0f, 250.0f}));
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "b1/48x2.0", "d48/0x10", "exit"}));
  // Kind 88 with bit 0 of +696: only the frame-176 event.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 88);
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x81);
  dispatch(1043);
  EXPECT_EQ(log, (std::vector<std::string>{"t1", "exit"}));
  // Otherwise the seven-frame branch with its registers.
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0x80);
  u32 seen = 0;
  fake_fn(em::em75_motion_1043_frames::address, [this, &seen] {
    EXPECT_EQ(reg(R_S0), 0u);
    EXPECT_EQ(guest_regs.f[20], 1.5f);
    EXPECT_EQ(guest_regs.f[21], 0.0f);
    EXPECT_EQ(guest_regs.f[22], 2.0f);
    EXPECT_EQ(guest_regs.f[23], 1.0f);
    EXPECT_EQ(guest_regs.f[24], 188.0f);
    EXPECT_EQ(guest_regs.f[25], 10.0f);
    EXPECT_EQ(reg(R_V0), std::bit_cast<u32>(1.5f));
    ++seen;
    close_dispatch_frame(true);
  });
  passing = {};
  dispatch(1043);
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(tested, std::vector<f32>{176.0f});
}

}  // namespace
