/*
 * Runs the motion-frame event routine in guest memory with each function it calls replaced by a
 * fake. The fakes check the fixed arguments and add a short text to a log, so a case compares the
 * whole sequence of calls, order included. Each test sets the monster's fields and then names the
 * frames crossed, or the current frame for the bands; the fake frame tests answer from those
 * values. The closing "U" in the expected logs is the parts update, which shows that the routine
 * ran on to its last call.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em21.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace em = game::em21;
namespace gt = game::game_task;
namespace ge = game::eboot;
namespace gs = game::game_sub;

namespace {

// Four different addresses, so a pointer passed in the wrong argument fails the check in a fake.
constexpr u32 M = 0x08C00000, MANAGER = 0x08D00000, GAME_STATE = 0x08D10000, WORK_AREA = 0x08D20000;
constexpr u32 SEEN = M + EM21_MONSTER_WORK + EM21_WORK_EVENT_MOTION;

class Em21MotionFrameEventsTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  // The fake window test compares these for exact equality with f12, so a case must list the very
  // value the routine passes, such as 3.0 for a scaled frame at speed 1.5.
  std::vector<f32> crossing;  // frames layer 0 crosses in this update
  // Left at 0 it lies below the start of each band, so cases that do not set it get no band
  // events.
  f32 current = 0.0f;         // layer 0's frame for the reached tests
  // Even, so the random bit is 0 unless a test changes it.
  u32 random = 0x1234;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em21::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Speed 1.0 puts the scaled events at frame 2.0, the value the case tables list.
    psp_store_float(M + GAME_ACTOR_MOTION_SPEED, 1.0f);
    fake_fn(ge::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), M + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0;
      for (const f32 f : crossing) {
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
    // A frame counts as reached when it is equal to the current one. That makes a band open on its
    // first frame and closed on its last.
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      reg(R_V0) = guest_regs.f[12] <= current ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(gt::spawn_task_object_em21::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), M);
      add("T" + std::to_string(reg(R_A2)));
    });
    fake_fn(gs::spawn_class0d_at_entity_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      add("D" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + num(guest_regs.f[12]));
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      add("P" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," + num(guest_regs.f[12]));
    });
    fake_fn(em::em21_effect_point11::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      add("P11");
    });
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      EXPECT_EQ(reg(R_A1), 34u);
      // The fake runs while the routine's frame is still open, so sp is the routine's own and the
      // record can be read back at +16.
      EXPECT_EQ(reg(R_A2), reg(R_SP) + 16);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      add("B");
    });
    fake_fn(em::em21_parts_set_mode::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      add("M" + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em21_camera_request_at_frame::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      add("C" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(ge::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Logged so that the cases also show when a number is drawn, and that none is drawn when
      // nothing is spawned.
      add("r");
      reg(R_V0) = random;
    });
    fake_fn(em::em21_parts_update::address, [this] {
      EXPECT_EQ(reg(R_A0), M);
      add("U");
    });
  }
  // %g drops trailing zeros, so 4.0 is logged as "4", and its six significant digits turn 0.8f
  // into "0.8".
  static std::string num(f32 v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  void add(const std::string& s) { log.push_back(s); }
  // Clears the log and sets the crossed frames and the motion id, nothing else. Speed, flags,
  // heights and the counter stay as the test left them, so one test can make several runs on the
  // same setup.
  std::vector<std::string> run(u32 code, std::vector<f32> frames = {}) {
    log.clear();
    crossing = frames;
    psp_store_u16(M + GAME_ACTOR_MOTION_ID, code);
    reg(R_A0) = M;
    call(em::em21_motion_frame_events::address);
    return log;
  }
  using V = std::vector<std::string>;
};

TEST_F(Em21MotionFrameEventsTest, UnlistedCodesOnlyUpdateTheSeenCodeAndTheParts) {
  // Gaps in the table and the codes just outside its ends, 1000 and 1138. Crossed frames are
  // supplied so that an event fired by mistake would show in the log.
  for (const u32 code : {1002u, 1125u, 1138u, 1000u, 0u}) {
    EXPECT_EQ(run(code, {2.0f, 10.0f, 50.0f}), V{"U"});
    EXPECT_EQ(psp_load_u16(SEEN), code);
  }
}

TEST_F(Em21MotionFrameEventsTest, ModeOnlyCodes) {
  const struct {
    u32 code;
    const char* mode;
  } CASES[] = {{1001, "M3"}, {1011, "M1"}, {1025, "M3"}, {1037, "M3"}, {1062, "M3"}, {1063, "M1"}, {1064, "M1"},
               {1066, "M1"}, {1067, "M1"}, {1071, "M3"}, {1076, "M3"}, {1097, "M0"}, {1101, "M0"}, {1107, "M0"},
               {1111, "M0"}, {1118, "M0"}, {1120, "M0"}, {1124, "M0"}, {1126, "M3"}, {1130, "M0"}, {1131, "M0"},
               {1132, "M0"}, {1134, "M0"}, {1135, "M0"}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.code);
    // The outer parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(run(c.code, {2.0f, 10.0f, 50.0f}), (V{c.mode, "U"}));
  }
}

TEST_F(Em21MotionFrameEventsTest, EventsFireAtTheirFrames) {
  const struct {
    u32 code;
    std::vector<f32> frames;
    V want;
  } CASES[] = {
      {1003, {2.0f, 50.0f, 120.0f}, {"C52,1", "C116,1", "T2", "T3", "T4", "M1", "U"}},
      {1003, {}, {"C52,1", "C116,1", "M1", "U"}},
      {1004, {22.0f, 16.0f, 18.0f}, {"M0", "T19", "T20", "D26,3,4", "U"}},
      {1004, {56.0f, 102.0f, 78.0f, 66.0f, 90.0f}, {"M0", "T20", "T21", "D26,3,4", "D20,3,4", "U"}},
      {1010, {42.0f, 2.0f, 74.0f}, {"M1", "T17", "T18", "T18", "U"}},
      {1019, {2.0f, 16.0f}, {"M1", "T13", "P11", "U"}},
      {1031, {}, {"B", "U"}},
      {1034, {}, {"M3", "B", "U"}},
      {1036, {50.0f}, {"M3", "T1", "U"}},
      {1038, {148.0f, 170.0f}, {"M3", "T15", "D2,6,4", "B", "D2,6,4", "U"}},
      {1047, {66.0f}, {"M1", "T25", "U"}},
      {1060, {44.0f, 62.0f, 80.0f}, {"M1", "D27,7,1", "D22,7,1", "P1,128,0.5", "U"}},
      {1061, {24.0f}, {"D26,7,1", "U"}},
      {1068, {50.0f}, {"M0", "P0,0,0.8", "U"}},
      {1069, {26.0f}, {"M1", "P18,128,1", "U"}},
      {1070, {66.0f}, {"M3", "D2,6,4", "U"}},
      {1074, {26.0f}, {"M1", "P18,129,1", "U"}},
      {1075, {16.0f}, {"M3", "D2,6,4", "U"}},
      {1119, {50.0f}, {"M0", "T24", "U"}},
      {1121, {10.0f}, {"M0", "P0,137,0.7", "U"}},
      {1127, {50.0f}, {"M0", "P0,0,0.8", "U"}},
      {1128, {42.0f}, {"M3", "D2,6,4", "U"}},
      {1129, {42.0f}, {"M3", "D2,6,4", "U"}},
      {1133, {6.0f, 10.0f}, {"M0", "D2,3,7", "U"}},
      {1136, {54.0f}, {"M0", "T22", "U"}},
      {1137, {}, {"B", "U"}},
      {1005, {2.0f, 30.0f}, {"M1", "T5", "T6", "U"}},
      {1006, {2.0f, 30.0f}, {"M1", "T7", "T8", "U"}},
      {1043, {30.0f}, {"M1", "T16", "U"}},
      {1095, {10.0f}, {"M1", "P11,128,1", "U"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.code);
    // The expected order is that of the code and not of the frame list: for 1006 with frames 2 and
    // 30, T7 comes before T8 because 30 is tested first.
    EXPECT_EQ(run(c.code, c.frames), c.want);
  }
}

TEST_F(Em21MotionFrameEventsTest, SpeedScalesOnlyThe2sFrames) {
  psp_store_float(M + GAME_ACTOR_MOTION_SPEED, 1.5f);
  EXPECT_EQ(run(1003, {3.0f}), (V{"C52,1", "C116,1", "T2", "M1", "U"}));
  // At speed 1.5 the event has moved to 3.0, so crossing 2.0 no longer makes object 2.
  EXPECT_EQ(run(1003, {2.0f}), (V{"C52,1", "C116,1", "M1", "U"}));
  EXPECT_EQ(run(1122, {3.0f}), (V{"M0", "T23", "U"}));
}

TEST_F(Em21MotionFrameEventsTest, HeightRuleOfMotion1018) {
  psp_store_float(M + GAME_ACTOR_GROUND_HEIGHT, 50.0f);
  psp_store_float(M + GAME_ACTOR_POSITION_Y, 1050.0f);
  // Exactly on the limit, 50 + 1000, which still passes. Frame 102 is the second link of the chain
  // and 156, used next, is the third.
  EXPECT_EQ(run(1018, {102.0f}), (V{"M1", "P1,0,1", "U"}));
  psp_store_float(M + GAME_ACTOR_POSITION_Y, 1051.0f);
  EXPECT_EQ(run(1018, {156.0f}), (V{"M1", "U"}));
}

TEST_F(Em21MotionFrameEventsTest, Motion1108ByTheActionNumber) {
  psp_store_u8(M + GAME_ACTOR_ACTION_NUMBER, 12);
  EXPECT_EQ(run(1108, {10.0f}), (V{"M0", "T26", "U"}));
  psp_store_u8(M + GAME_ACTOR_ACTION_NUMBER, 13);
  // 13 stands for the action numbers other than 12.
  EXPECT_EQ(run(1108, {10.0f}), (V{"M0", "T14", "U"}));
}

TEST_F(Em21MotionFrameEventsTest, BandsFireInsideWithTheFlagOnEveryFourthCounter) {
  // Bit 0x20 alone opens the bands; the last check of this test sets the other low 16 bits without
  // it.
  psp_store_u32(M + GAME_ACTOR_MOTION_FLAGS, 0x20);
  const struct {
    u32 code;
    f32 current;
    u16 counter;
    V want;
  } CASES[] = {
      {1005, 2.0f, 0, {"M1", "P26,1,1", "U"}},
      {1005, 77.0f, 4, {"M1", "P26,1,1", "U"}},
      {1005, 78.0f, 0, {"M1", "U"}},  // not at the band's end
      {1005, 1.0f, 0, {"M1", "U"}},
      {1005, 40.0f, 1, {"M1", "U"}},
      {1006, 40.0f, 8, {"M1", "P26,0,1", "U"}},
      {1043, 6.0f, 0, {"M1", "P26,1,1", "U"}},
      {1095, 30.0f, 0, {"M1", "r", "P26,1,1", "U"}},  // 0x1235 & 1
      {1096, 20.0f, 0, {"M1", "r", "P26,1,1", "U"}},
      {1096, 30.0f, 0, {"M1", "U"}},
      {1096, 60.0f, 0, {"M1", "r", "P26,1,1", "U"}},
      {1096, 90.0f, 0, {"M1", "U"}},
  };
  // Bit 16 is set as well, above the 16 bits the routine keeps, and the low bit is 1, so the
  // random flags come out as 1.
  random = 0x11235;
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.current << " " << c.counter);
    current = c.current;
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c.counter);
    EXPECT_EQ(run(c.code), c.want);
  }
  // 0xFFDF has bit 0x20 clear. Frame 40 and counter 0 would otherwise fire, so the empty result
  // can be put down to the flag.
  psp_store_u32(M + GAME_ACTOR_MOTION_FLAGS, 0xFFDF);
  current = 40.0f;
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 0);
  EXPECT_EQ(run(1005), (V{"M1", "U"}));
}

TEST_F(Em21MotionFrameEventsTest, RandomSizesOfMotion1122) {
  random = 0x103FF;  // 0x3FF: 1023 x 0.0005 + 8
  EXPECT_EQ(run(1122, {24.0f, 10.0f}), (V{"M0", "r", "D6,3," + num(1023.0f * 0.0005f + 8.0f), "r", "D12,3," + num(1023.0f * 0.0005f + 8.0f), "U"}));
  // One above 0x3FF, so the low ten bits are 0 and the size falls back to 8.
  random = 0x400;
  EXPECT_EQ(run(1122, {82.0f}), (V{"M0", "r", "D6,3,8", "U"}));
  // The frames are listed with 74 first, yet point 6 is logged before point 12 because its series
  // is tested first.
  EXPECT_EQ(run(1122, {74.0f, 62.0f}), (V{"M0", "r", "D6,3,8", "r", "D12,3,8", "U"}));
  EXPECT_EQ(run(1122, {}), (V{"M0", "U"}));
}

TEST_F(Em21MotionFrameEventsTest, SeenCodeIsTheOneLookedUp) {
  // The stored code already equals the motion id, so the routine skips its store and must still
  // find the branch for 1036.
  psp_store_u16(SEEN, 1036);
  psp_store_u16(M + GAME_ACTOR_MOTION_ID, 1036);
  log.clear();
  crossing = {50.0f};
  reg(R_A0) = M;
  call(em::em21_motion_frame_events::address);
  EXPECT_EQ(log, (V{"M3", "T1", "U"}));
}

}  // namespace
