// The motion-frame callback and the motion-event dispatcher: the code copy and the dispatcher by
// kind, the branch of each code with its preload, the codes that leave at once, the flag gates and
// the layer scans with their countdown, and motions 1007 to 1012, each run through the real
// dispatcher and its exit.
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
  // Kinds 75 and 81 run this overlay's dispatcher, seen by motion 1007's task object at frame 16.
  crossed = {16.0f};
  for (auto [k, second, first] : {std::tuple<u32, bool, bool>{88, true, false}, {76, true, false}, {81, false, true},
                                  {75, false, true}, {90, false, false}}) {
    SCOPED_TRACE(k);
    kind(k);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1007);
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, 7);
    Log expected;
    if (second) expected.push_back({"second", ACTOR});
    if (first) expected.push_back({"task_a", 11});
    EXPECT_EQ(at(em::em75_motion_frame_callback::address, 0), expected);
    EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), 1007u);
  }
  // The copy follows +804 whatever the kind.
  kind(90);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1090);
  EXPECT_EQ(at(em::em75_motion_frame_callback::address, 0), Log{});
  EXPECT_EQ(psp_load_u16(ACTOR + EM75_MONSTER_MOTION_CODE), 1090u);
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
  // Each handler of 1103 to 1121 meets its preload first: the frame in v0 is its first frame test,
  // a kind in a0 or v1 lets kind 81's event fire, the action number in a0 gates 1119. The actor
  // in s2 is the one every spawner is handed (the fixture's fakes check a0).
  struct Case {
    u32 code;
    std::set<f32> frames;
    Log events;
  };
  set_byte(GAME_ACTOR_ACTION_NUMBER, 25);
  for (const Case& c : {Case{1103, {62.0f}, {{"task_a", 26}}}, Case{1104, {124.0f}, {{"task_a", 23}}},
                        Case{1107, {44.0f}, {{"c0d_s 3 7 x4", 0}}}, Case{1108, {14.0f}, {{"c0d 11 4 x5", 0}}},
                        Case{1109, {44.0f}, {{"c0d_s 3 7 x4", 0}}}, Case{1110, {44.0f}, {{"c0d_s 3 7 x4", 0}}},
                        Case{1111, {44.0f}, {{"c0d_s 3 7 x4", 0}}}, Case{1112, {14.0f}, {{"c0d 19 4 x5", 0}}},
                        Case{1115, {8.0f}, {{"c14b 0 30 19 x1.5", 0}}}, Case{1116, {8.0f}, {{"c14b 0 30 11 x1.5", 0}}},
                        Case{1117, {28.0f}, {{"c0d 25 0 x5", 0}}}, Case{1118, {16.0f}, {{"c0d_s 3 7 x4.5", 0}}},
                        Case{1119, {52.0f}, {{"c0d 9 0 x3.5", 0}}}, Case{1120, {8.0f}, {{"c0d_s 3 7 x4.5", 0}}},
                        Case{1121, {16.0f}, {{"c0d_s 43 7 x6.6", 0}, {"task_a", 24}}}}) {
    SCOPED_TRACE(c.code);
    crossed = c.frames;
    EXPECT_EQ(update(c.code, 81), c.events);
  }
  // The kind in v1 is the actor's, not what v1 held: kind 75 gets only the events of every kind.
  crossed = {8.0f, 14.0f, 16.0f};
  for (auto [code, events] : {std::pair<u32, Log>{1108, {{"task_a", 21}}}, {1112, {{"task_a", 22}}},
                              {1120, {{"task07", 2}}}}) {
    SCOPED_TRACE(code);
    kind(75);
    psp_store_u16(ACTOR + EM75_MONSTER_MOTION_CODE, code);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = ACTOR + 1936;
    reg(R_V1) = 81;
    call(em::em75_motion_event_dispatch::address);
    EXPECT_EQ(log, events);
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

TEST_F(MotionEventDispatchTest, EachHandlerTestsOnlyItsOwnFrames) {
  // With no frame crossed or reached, each code's handler asks for its own frames in its order
  // (reached tests negated) for kinds 75 and 81, and no more: a handler that did not leave through
  // the exit would run on into the next one's tests. (1020, 1034 and 1037 have their own tests.)
  struct Case {
    u32 code;
    std::vector<f32> kind75, kind81;
  };
  const Case cases[] = {
      {1001, {}, {}},
      {1002, {16.0f}, {16.0f}},
      {1003, {}, {}},
      {1005, {}, {}},
      {1006, {}, {}},
      {1007, {16.0f}, {16.0f}},
      {1008, {16.0f}, {16.0f}},
      {1009, {46.0f, 40.0f}, {46.0f, 8.0f}},
      {1010, {-30.0f, 32.0f}, {-30.0f, 32.0f}},
      {1012, {20.0f, 50.0f}, {}},
      {1013, {20.0f, 50.0f}, {}},
      {1015, {40.0f}, {40.0f}},
      {1017, {50.0f, 73.0f, 99.0f}, {30.0f, 60.0f, 78.0f, 100.0f}},
      {1018, {60.0f}, {60.0f}},
      {1019, {2.0f}, {2.0f}},
      {1021, {28.0f, 60.0f, 100.0f}, {}},
      {1024, {}, {}},
      {1025, {}, {}},
      {1031, {}, {}},
      {1032, {}, {}},
      {1038, {170.0f}, {170.0f}},
      {1040, {60.0f, 76.0f}, {60.0f, 76.0f}},
      {1041, {90.0f, 120.0f, 112.0f}, {90.0f, 120.0f}},
      {1042, {20.0f}, {20.0f}},
      {1043, {114.0f, 138.0f}, {114.0f}},
      {1045, {46.0f, 60.0f}, {46.0f, 60.0f}},
      {1046, {120.0f}, {120.0f}},
      {1047, {34.0f}, {34.0f}},
      {1048, {16.0f}, {}},
      {1051, {238.0f, 284.0f, 150.0f, -108.0f, 114.0f, 238.0f, 284.0f}, {122.0f, 258.0f, -108.0f, 114.0f, 238.0f, 284.0f}},
      {1052, {80.0f}, {80.0f}},
      {1054, {142.0f, 132.0f}, {142.0f, 132.0f}},
      {1057, {20.0f}, {20.0f}},
      {1060, {60.0f}, {60.0f}},
      {1061, {40.0f}, {40.0f}},
      {1062, {0.0f, 18.0f}, {0.0f, 18.0f}},
      {1065, {70.0f}, {68.0f}},
      {1068, {40.0f, 464.0f}, {40.0f, 464.0f}},
      {1069, {46.0f}, {46.0f}},
      {1074, {46.0f}, {46.0f}},
      {1078, {10.0f}, {10.0f}},
      {1080, {-60.0f, -230.0f}, {-60.0f, -230.0f}},
      {1083, {0.0f, 200.0f}, {10.0f, 52.0f, 78.0f, 0.0f, 200.0f}},
      {1090, {28.0f, 80.0f}, {28.0f, 80.0f}},
      {1095, {30.0f}, {30.0f}},
      {1097, {128.0f}, {128.0f}},
      {1100, {}, {28.0f, 36.0f}},
      {1101, {}, {16.0f}},
      {1102, {62.0f, 70.0f, 78.0f}, {62.0f, 70.0f, 78.0f}},
      {1103, {62.0f, 70.0f, 80.0f}, {62.0f, 70.0f, 80.0f}},
      {1104, {124.0f}, {124.0f}},
      {1107, {}, {44.0f}},
      {1108, {8.0f}, {14.0f, 8.0f}},
      {1109, {}, {44.0f}},
      {1110, {}, {44.0f}},
      {1111, {}, {44.0f}},
      {1112, {8.0f}, {14.0f, 8.0f}},
      {1115, {}, {8.0f}},
      {1116, {}, {8.0f}},
      {1117, {}, {28.0f, 36.0f}},
      {1118, {}, {16.0f}},
      {1119, {34.0f}, {32.0f, 52.0f, 34.0f}},
      {1120, {16.0f}, {8.0f, 16.0f}},
      {1121, {16.0f}, {16.0f}},
  };
  flags(0x20);
  set_byte(GAME_ACTOR_ACTION_NUMBER, 25);
  psp_store_float(ACTOR + GAME_ACTOR_MOTION_SPEED, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    countdown(100);
    EXPECT_EQ(update(c.code, 75), Log{});
    EXPECT_EQ(tested, c.kind75);
    EXPECT_EQ(update(c.code, 81), Log{});
    EXPECT_EQ(tested, c.kind81);
  }
}

TEST_F(MotionEventDispatchTest, HandlersLeaveThroughTheExitWhatTheirRegistersHold) {
  // A flag word of 75 (bit 0x20 clear) stays in a0 through 1010 and 1062, which do nothing with
  // it, and motion 1021 of kind 81 makes no call: the next handlers' gates (a0 = kind 75, the
  // flag word's bit 0x20) must not see them.
  flags(75);
  for (u32 code : {1010u, 1062u}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(update(code), Log{});
    EXPECT_TRUE(tested.empty());
  }
  flags(0x20);
  countdown(5);
  EXPECT_EQ(update(1021, 81), Log{});
  EXPECT_EQ(countdown(), 5u);
}

}  // namespace
