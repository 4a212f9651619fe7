// The motion-frame callback and the motion-event dispatcher: the code copy and the dispatcher by
// kind, the branch of each code with its preload, the exits, the flag gates and the layer scans
// with their countdown, and motions 1007 to 1012.
#include "game/em75/monster/motion_event_test_fixture.h"

namespace {

using namespace em75_test;
namespace em = game::em75;

class MotionEventDispatchTest : public MotionEventTest {};

TEST_F(MotionEventDispatchTest, CallbackCopiesTheCodeAndPicksTheDispatcher) {
  fake_fn(em::em75_motion_frame_dispatch::address, [this] {
    EXPECT_EQ(guest_regs.r[R_A1], ACTOR + 1936);
    log.push_back({"second", guest_regs.r[R_A0]});
  });
  // Kinds 75 and 81 run this overlay's dispatcher, seen by its exit.
  for (auto [k, second, first] : {std::tuple<u32, bool, u32>{88, true, 0}, {76, true, 0}, {81, false, 1}, {75, false, 1},
                                  {90, false, 0}}) {
    SCOPED_TRACE(k);
    kind(k);
    exits = 0;
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1000 + k);
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, 7);
    EXPECT_EQ(at(em::em75_motion_frame_callback::address, 0), second ? (Log{{"second", ACTOR}}) : Log{});
    EXPECT_EQ(exits, first);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), 1000 + k);
  }
}

TEST_F(MotionEventDispatchTest, CodesWithoutHandlersReturnAtOnce) {
  flags(0x20);
  reg(R_V0) = std::bit_cast<u32>(16.0f);
  crossed = {16.0f};
  for (u32 code : {1004u, 1011u, 1122u, 1105u, 1106u, 1113u, 0u, 0x8000u + 1001u, 0xFFFFu}) {
    SCOPED_TRACE(code);
    countdown(5);
    EXPECT_EQ(update(code), Log{});
    EXPECT_EQ(countdown(), 5u);
  }
  // 1114 reloads ra itself and leaves through the second half of the exit.
  EXPECT_EQ(update(1114), Log{});
}

TEST_F(MotionEventDispatchTest, EachCodeBranchesWithItsPreload) {
  struct Case {
    u32 code, entry;
    int reg;  // the preloaded register, or -1 for v0 holding a frame, -2 for none
    u32 value;
  };
  set_byte(GAME_ACTOR_ACTION_NUMBER, 44);
  const f32 f62 = 62.0f, f124 = 124.0f, f16 = 16.0f;
  for (const Case& c : {Case{1103, em::psp_func_09D391F0::address, -1, std::bit_cast<u32>(f62)},
                        Case{1104, em::psp_func_09D39284::address, -1, std::bit_cast<u32>(f124)},
                        Case{1107, em::psp_func_09D392B8::address, R_A0, 81},
                        Case{1108, em::psp_func_09D39308::address, R_V1, 81},
                        Case{1109, em::psp_func_09D39394::address, R_A0, 81},  // through 0x09D39390
                        Case{1110, em::psp_func_09D39394::address, R_A0, 81},
                        Case{1111, em::psp_func_09D39394::address, R_A0, 81},
                        Case{1112, em::psp_func_09D393E4::address, R_V1, 81},
                        Case{1115, em::psp_func_09D3946C::address, R_A0, 81},
                        Case{1116, em::psp_func_09D394F8::address, R_A0, 81},
                        Case{1117, em::psp_func_09D39584::address, R_A0, 81},
                        Case{1118, em::psp_func_09D39658::address, R_A0, 81},
                        Case{1119, em::psp_func_09D396A8::address, R_A0, 44},
                        Case{1120, em::psp_func_09D3982C::address, R_V1, 81},
                        Case{1121, em::psp_func_09D398B8::address, -1, std::bit_cast<u32>(f16)}}) {
    SCOPED_TRACE(c.code);
    fake_fn(c.entry, [this, c] {
      EXPECT_EQ(guest_regs.r[R_S2], ACTOR);
      if (c.reg == -1) {
        EXPECT_EQ(guest_regs.r[R_V0], c.value);
      } else if (c.reg >= 0) {
        EXPECT_EQ(guest_regs.r[c.reg], c.value);
      }
      log.push_back({"handler", c.code});
      leave(true);  // its jump to the exit
    });
    kind(81);
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, c.code);
    log.clear();
    exits = 0;
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + 1936;
    call(em::em75_motion_event_dispatch::address);
    EXPECT_EQ(log, (Log{{"handler", c.code}}));
    EXPECT_EQ(exits, 1u);
  }
}

TEST_F(MotionEventDispatchTest, FlagGateAndScanA) {
  // 1002: the type-11 task object at frame 16 whatever the flags; no scan without bit 0x20.
  flags(0);
  countdown(7);
  crossed = {16.0f};
  EXPECT_EQ(update(1002), (Log{{"task_a", 11}}));
  EXPECT_EQ(countdown(), 7u);
  crossed = {};
  // 1001 and 1003 with the bit: the countdown runs without code 1225 anywhere.
  flags(0x20);
  for (u32 code : {1001u, 1003u, 1025u}) {
    countdown(5);
    EXPECT_EQ(update(code), Log{});
    EXPECT_EQ(countdown(), 4u) << code;
  }
  // At 0 it restarts from 10 + random mod 30 with the mode-0 effect.
  countdown(1);
  random = 0x12345;  // the low 16 bits 0x2345 = 9029; 9029 mod 30 = 29
  EXPECT_EQ(update(1001), (Log{{"effect", 0}}));
  EXPECT_EQ(countdown(), 39u);  // 29 + 10
  countdown(0);
  EXPECT_EQ(update(1001), Log{});
  EXPECT_EQ(countdown(), 0xFFFFu);
  flags(0xFFFFFFDF);
  EXPECT_EQ(update(1025), Log{});
}

TEST_F(MotionEventDispatchTest, ScanFindsCode1225OnAnyLayer) {
  flags(0x20);
  for (u32 layer = 0; layer < 4; ++layer) {
    SCOPED_TRACE(layer);
    for (u32 i = 0; i < 4; ++i) psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2 * i, i == layer ? 1225 : 1001);
    countdown(9);
    crossed = {70.0f};
    EXPECT_EQ(update(1001), (Log{{"effect", 1}}));
    EXPECT_EQ(countdown(), 8u);
    crossed = {128.0f};
    EXPECT_EQ(update(1001), (Log{{"effect", 1}}));
    crossed = {};
    EXPECT_EQ(update(1001), Log{});
    EXPECT_EQ(countdown(), 6u);
  }
  // Two layers with the code: one effect.
  for (u32 i = 0; i < 4; ++i) psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 2 * i, 1225);
  crossed = {70.0f, 128.0f};
  EXPECT_EQ(update(1001), (Log{{"effect", 1}}));
}

TEST_F(MotionEventDispatchTest, ScanBAndItsRestartRange) {
  for (u32 code : {1005u, 1006u, 1024u}) {
    SCOPED_TRACE(code);
    flags(0);
    countdown(3);
    EXPECT_EQ(update(code), Log{});
    EXPECT_EQ(countdown(), 3u);
    flags(0x20);
    countdown(1);
    random = 34;  // 34 mod 35 + 15
    EXPECT_EQ(update(code), (Log{{"effect", 0}}));
    EXPECT_EQ(countdown(), 49u);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 6, 1225);
    crossed = {128.0f};
    EXPECT_EQ(update(code), (Log{{"effect", 1}}));
    EXPECT_EQ(countdown(), 48u);
    crossed = {};
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID + 6, 0);
  }
}

TEST_F(MotionEventDispatchTest, Motions1007To1012) {
  crossed = {16.0f};
  EXPECT_EQ(update(1007), (Log{{"task_a", 11}}));
  EXPECT_EQ(update(1008), (Log{{"task_a", 12}}));
  crossed = {};
  EXPECT_EQ(update(1007), Log{});
  // 1009: the gated effect, then by kind.
  crossed = {46.0f, 40.0f, 8.0f};
  flags(0x20);
  EXPECT_EQ(update(1009, 75), (Log{{"effect", 1}, {"c14b 1 30 9 x1.5", 0}}));
  EXPECT_EQ(update(1009, 81), (Log{{"effect", 1}, {"c0d 19 0 x4.5", 0}}));
  EXPECT_EQ(update(1009, 76), (Log{{"effect", 1}}));
  flags(0);
  EXPECT_EQ(update(1009, 75), (Log{{"c14b 1 30 9 x1.5", 0}}));
  flags(0x20);
  crossed = {46.0f};
  EXPECT_EQ(update(1009, 75), (Log{{"effect", 1}}));
  EXPECT_EQ(update(1009, 81), (Log{{"effect", 1}}));
  // 1010: the countdown only in [30, 80), the frame-32 effect anyway.
  flags(0x20);
  crossed = {32.0f};
  for (auto [r, moves] : {std::pair<std::set<f32>, bool>{{}, false}, {{30.0f}, true}, {{30.0f, 80.0f}, false}}) {
    reached = r;
    countdown(5);
    EXPECT_EQ(update(1010), (Log{{"effect", 1}}));
    EXPECT_EQ(countdown(), moves ? 4u : 5u);
  }
  reached = {30.0f};
  crossed = {};
  countdown(1);
  random = 25;  // 25 mod 20 + 10
  EXPECT_EQ(update(1010), (Log{{"effect", 0}}));
  EXPECT_EQ(countdown(), 15u);
  flags(0);
  countdown(1);
  crossed = {32.0f};
  EXPECT_EQ(update(1010), Log{});
  EXPECT_EQ(countdown(), 1u);
  // 1012: kind 75 only.
  crossed = {20.0f, 50.0f};
  EXPECT_EQ(update(1012, 75), (Log{{"c14b 1 30 11 x1.5", 0}, {"c14b 1 30 25 x1.5", 0}}));
  EXPECT_EQ(update(1012, 81), Log{});
}

}  // namespace
