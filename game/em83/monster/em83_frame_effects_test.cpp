// The em83 motion-frame effects: every motion's steps at every frame they name, the or-lists, the
// periodic point-31 effect, the speed-scaled frame 2, the action-pair and height conditions, and
// the ground burst of motion 1148 with its three stops.
#include "game/game_task/actor_core/motion_frame_test_fixture.h"

#include "kit_gen/em83.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"
#include "game_records/game_sub/object_manager.h"

namespace {

using namespace motion_frame_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Tests the em83 motion-frame effects by running the routine on one monster in emulated memory and
// comparing what it called, in order. SetUp plants the monster, camera, object manager and file
// cache addresses and swaps each spawner or query for a fake that checks the fixed arguments and
// logs the varying ones. Each test then sets the inputs (motion code, frame, speed, tick, random
// value, slot) and calls effects(), which yields the call log of that run. The window and reached
// queries go to a second log, tests, so a case can pin down which frames were asked about as well
// as what was spawned.
constexpr u32 MONSTER = 0x08C00000, CAMERA = 0x08D90000, OBJECTS = 0x08E00000, CACHE = 0x08DC0000;
// Used three ways: as the monster's kind byte, as the key the slot lookup must receive, and as the
// index of the kind's row in the parameter table.
constexpr u32 KIND = 83;

class Em83FrameEffectsTest : public MotionFrameTest {
 protected:
  // The base SetUp runs first, then the pointers and fakes are put in place. A test that needs
  // another state changes the in_area, slot or fixture values afterwards, since the fakes read
  // them when called.
  void SetUp() override {
    MotionFrameTest::SetUp();
    set_up(em::kit_register_module, MONSTER);
    // The globals hold pointers, so the three addresses are stored at them; the fakes can then
    // tell that the code passed the object itself and not the global's address.
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(FILE_CACHE_PTR, CACHE);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, KIND);
    // The last number is how many arguments reach the log: one gives "hp(1)", two give
    // "cam(52,1)", none gives "p11()".
    log_args(em::em83_set_hp_stage::address, "hp", 1);
    log_args(em::em83_camera_request_at_frame::address, "cam", 2);
    log_args(em::em83_spawn_point11_effect::address, "p11", 0);
    log_task(gt::spawn_task_object_em83::address, "te");
    log_point(gs::spawn_class0d_at_entity_scaled::address, "e0d");
    log_point(gs::spawn_class14_at_entity_point::address, "e14");
    // Only a3 differs between the calls, so it alone is logged: "e14b(20)" at frame 56 and
    // "e14b(26)" at frame 60 of motion 1136. Everything else is checked here for both.
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
      EXPECT_EQ(reg(R_A2), 30u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      // The four words of the vector are compared as raw bits, which is stricter than a float
      // compare: -0.0 would fail.
      for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(psp_load_u32(reg(R_T0) + i), 0u);
      log.push_back("e14b(" + arg(reg(R_A3)) + ")");
    });
    // All arguments are fixed, the offset vector being (0, 10, 200), so the log needs just the
    // bare name.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 200.0f);
      log.push_back("puff");
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), MONSTER);
      // The position is handed over as an address inside the monster, not as a copy elsewhere.
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_POSITION);
      log.push_back("te07(" + arg(reg(R_A3)) + ")");
    });
    fake_fn(eb::record_2752_set_from_actor::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A2), MONSTER);
      log.push_back("camera(" + arg(reg(R_A1)) + ")");
    });
    // Logs the query as well as answering it, so an expected list with "in_area" alone means the
    // question was asked and nothing came after it.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("in_area");
      reg(R_V0) = in_area;
    });
    // The answer is taken from the slot field at call time; its low byte is what the burst reads,
    // with 0xFF meaning no match.
    fake_fn(eb::record_halfword2_match::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), KIND);
      log.push_back("slot");
      reg(R_V0) = slot;
    });
    // Writes (1, 2, 3) through a1. The y of 2 is there to be replaced: the burst tests expect the
    // ground height in its place, while x and z pass through.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 2u);
      psp_store_float(reg(R_A1), 1.0f);
      psp_store_float(reg(R_A1) + 4, 2.0f);
      psp_store_float(reg(R_A1) + 8, 3.0f);
      log.push_back("joint");
    });
    // Both burst spawners take the same argument layout, so one helper fakes them and the name
    // tells them apart in the log.
    burst_fn(gs::managed_object_spawn_effect_a::address, "burst");
    burst_fn(gs::spawn_class21_b::address, "ring");
  }
  // The burst's arguments: a0..t0 as numbers, the three vectors and the stack words.
  void burst_fn(u32 address, const std::string& name) {
    // The name is captured by value because the fake runs long after this call, when the caller's
    // temporary string is gone.
    fake_fn(address, [this, name] {
      // The two table addresses are logged relative to the object manager, so they can be compared
      // directly with the record's field offsets.
      std::string s = name + "(" + arg(reg(R_A0)) + "," + std::to_string(reg(R_A1) - OBJECTS) + "," +
                      std::to_string(reg(R_A2) - OBJECTS) + "," + arg(reg(R_A3)) + "," + arg(reg(R_T0));
      // Three elements of each vector go into the text; the fourth elements of t2 and t3 are kept
      // apart below.
      for (int r : {R_T1, R_T2, R_T3}) {
        s += ",(";
        for (u32 i = 0; i < 12; i += 4) s += (i ? "," : "") + num(psp_load_float(reg(r) + i));
        s += ")";
      }
      // a0 to t3 carry the first eight arguments, so the ninth to eleventh are read from the stack
      // at sp, sp+4 and sp+8.
      burst_stack.push_back({psp_load_u32(reg(R_SP)), psp_load_u32(reg(R_SP) + 4), psp_load_u32(reg(R_SP) + 8)});
      burst_scale_w.push_back(psp_load_float(reg(R_T3) + 12));
      // Kept as a raw word, so the test can demand exact zero bits.
      burst_zero_w.push_back(psp_load_u32(reg(R_T2) + 12));
      log.push_back(s + ")");
    });
  }
  // Runs the routine once for a motion code at a frame and returns that run's calls. As the tests
  // use them, log and tests describe the latest run, whereas the burst vectors below go on growing
  // within a test.
  Log effects(u32 code, f32 at) { return run_at(em::em83_motion_frame_effects::address, code, at); }
  // Sets the whole flag word, so off means no motion flag at all and not just bit 0x20 clear.
  void periodic(bool on) { motion_flags(on ? 0x20 : 0); }

  // By default the monster is in the current area but no slot matches, so motion 1148 gets as far
  // as the slot query and spawns no burst unless a test sets slot.
  u32 in_area = 1, slot = 0xFFFFFFFF;
  std::vector<std::vector<u32>> burst_stack;
  std::vector<f32> burst_scale_w;
  std::vector<u32> burst_zero_w;
};

// One run of the table: the calls must match in number, order and logged arguments, and an empty
// list means the motion calls nothing at that frame.
struct Case {
  u32 code;
  f32 frame;
  Log expected;
};

// Every motion at a frame none of its windows names, and at each frame it names (the window fake
// passes the tested frame only; the periodic effect is off here).
const Case CASES[] = {
    {1148, 0, {"in_area"}},
    {1148, 100, {"te(14)", "in_area"}},
    {1148, 124, {"te07(20)", "camera(5)", "in_area"}},
    {1148, 122, {"e0d(2,7,6)", "in_area"}},
    {1143, 0, {"hp(1)"}},
    {1143, 44, {"hp(1)", "te(16)"}},
    {1143, 94, {"hp(1)", "te(19)"}},
    {1137, 0, {"puff"}},
    {1136, 0, {"hp(0)"}},
    {1136, 56, {"hp(0)", "e14b(20)"}},
    {1136, 60, {"hp(0)", "e14b(26)"}},
    {1136, 54, {"hp(0)", "te(9)"}},
    {1135, 0, {"hp(0)"}},
    {1134, 0, {"hp(0)"}},
    {1133, 0, {"hp(0)"}},
    {1133, 6, {"hp(0)", "e0d(2,3,7)"}},
    {1133, 10, {"hp(0)", "e0d(2,3,7)"}},
    {1132, 0, {"hp(0)"}},
    {1131, 0, {"hp(0)"}},
    {1130, 0, {"hp(0)"}},
    {1129, 0, {"hp(3)"}},
    {1129, 42, {"hp(3)", "e0d(2,6,4)"}},
    {1128, 0, {"hp(3)"}},
    {1128, 42, {"hp(3)", "e0d(2,6,4)"}},
    {1127, 0, {"hp(0)"}},
    {1127, 50, {"hp(0)", "e14(0,0,0.8)"}},
    {1126, 0, {"hp(3)"}},
    {1124, 0, {"hp(0)"}},
    {1122, 0, {"hp(0)"}},
    {1122, 2, {"hp(0)", "te(10)"}},
    {1122, 24, {"hp(0)", "rnd", "e0d(6,3,8)"}},
    {1122, 42, {"hp(0)", "rnd", "e0d(6,3,8)"}},
    {1122, 62, {"hp(0)", "rnd", "e0d(6,3,8)"}},
    {1122, 82, {"hp(0)", "rnd", "e0d(6,3,8)"}},
    {1122, 10, {"hp(0)", "rnd", "e0d(12,3,8)"}},
    {1122, 32, {"hp(0)", "rnd", "e0d(12,3,8)"}},
    {1122, 52, {"hp(0)", "rnd", "e0d(12,3,8)"}},
    {1122, 74, {"hp(0)", "rnd", "e0d(12,3,8)"}},
    {1121, 0, {"hp(0)"}},
    {1121, 10, {"hp(0)", "e14(0,137,0.7)"}},
    {1120, 0, {"hp(0)"}},
    {1119, 0, {"hp(0)"}},
    {1119, 50, {"hp(0)", "te(11)"}},
    {1119, 2, {"hp(0)"}},
    {1118, 0, {"hp(0)"}},
    {1117, 0, {"hp(0)"}},
    {1116, 0, {"hp(0)"}},
    {1115, 0, {"hp(0)"}},
    {1114, 0, {"hp(0)"}},
    {1113, 0, {"hp(0)"}},
    {1112, 0, {"hp(0)"}},
    {1111, 0, {"hp(0)"}},
    {1107, 0, {"hp(0)"}},
    {1106, 0, {"hp(0)"}},
    {1105, 0, {"hp(0)"}},
    {1104, 0, {"hp(0)"}},
    {1103, 0, {"hp(0)"}},
    {1102, 0, {"hp(0)"}},
    {1101, 0, {"hp(0)"}},
    {1096, 0, {"hp(1)"}},
    {1095, 0, {"hp(1)"}},
    {1095, 10, {"hp(1)", "e14(11,128,1)"}},
    {1076, 0, {"hp(3)"}},
    {1075, 0, {"hp(3)"}},
    {1075, 16, {"hp(3)", "e0d(2,6,4)"}},
    {1075, 66, {"hp(3)", "e0d(2,6,4)"}},
    {1074, 0, {"hp(1)"}},
    {1074, 26, {"hp(1)", "e14(18,129,1)"}},
    {1071, 0, {"hp(3)"}},
    {1070, 0, {"hp(3)"}},
    {1070, 16, {"hp(3)", "e0d(2,6,4)"}},
    {1070, 66, {"hp(3)", "e0d(2,6,4)"}},
    {1069, 0, {"hp(1)"}},
    {1069, 26, {"hp(1)", "e14(18,128,1)"}},
    {1068, 0, {"hp(0)"}},
    {1068, 50, {"hp(0)", "e14(0,0,0.8)"}},
    {1067, 0, {"hp(1)"}},
    {1066, 0, {"hp(1)"}},
    {1064, 0, {"hp(1)"}},
    {1063, 0, {"hp(1)"}},
    {1062, 0, {"hp(3)"}},
    {1061, 0, {}},
    {1061, 24, {"e0d(26,7,1)"}},
    {1060, 0, {"hp(1)"}},
    {1060, 44, {"hp(1)", "e0d(27,7,1)"}},
    {1060, 62, {"hp(1)", "e0d(22,7,1)"}},
    {1060, 80, {"hp(1)", "e14(1,128,0.5)"}},
    {1047, 0, {"hp(1)"}},
    {1047, 66, {"hp(1)", "te(12)"}},
    {1038, 0, {"hp(3)", "puff"}},
    {1038, 148, {"hp(3)", "te(15)", "puff"}},
    {1038, 170, {"hp(3)", "e0d(2,6,4)", "puff", "e0d(2,6,4)"}},
    {1037, 0, {"hp(3)"}},
    {1036, 0, {"hp(3)"}},
    {1036, 50, {"hp(3)", "te(1)"}},
    {1034, 0, {"hp(3)", "puff"}},
    {1031, 0, {"puff"}},
    {1025, 0, {"hp(3)"}},
    {1019, 0, {"hp(1)"}},
    {1019, 2, {"hp(1)", "te(13)"}},
    {1019, 16, {"hp(1)", "p11()"}},
    {1018, 0, {"hp(1)"}},
    {1018, 42, {"hp(1)", "e14(1,0,1)"}},
    {1018, 102, {"hp(1)", "e14(1,0,1)"}},
    {1018, 156, {"hp(1)", "e14(1,0,1)"}},
    {1011, 0, {"hp(1)"}},
    {1010, 0, {"hp(1)"}},
    {1010, 42, {"hp(1)", "te(17)"}},
    {1010, 2, {"hp(1)", "te(18)"}},
    {1010, 74, {"hp(1)", "te(18)"}},
    {1006, 0, {"hp(1)"}},
    {1006, 30, {"hp(1)", "te(7)"}},
    {1006, 2, {"hp(1)", "te(8)"}},
    {1005, 0, {"hp(1)"}},
    {1005, 2, {"hp(1)", "te(5)"}},
    {1005, 30, {"hp(1)", "te(6)"}},
    {1003, 0, {"cam(52,1)", "cam(116,1)", "hp(1)"}},
    {1003, 2, {"cam(52,1)", "cam(116,1)", "te(2)", "hp(1)"}},
    {1003, 50, {"cam(52,1)", "cam(116,1)", "te(3)", "hp(1)"}},
    {1003, 120, {"cam(52,1)", "cam(116,1)", "te(4)", "hp(1)"}},
    {1001, 0, {"hp(3)"}},
};

TEST_F(Em83FrameEffectsTest, EveryMotionAtEveryFrame) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + num(c.frame));
    EXPECT_EQ(effects(c.code, c.frame), c.expected);
    // The code is kept even for a motion that made no call, such as 1061 at frame 0.
    EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), c.code);
  }
}

// A code the table does not list changes nothing but the kept code; a code already kept is not
// stored again and is read as a signed halfword.
TEST_F(Em83FrameEffectsTest, UnlistedCodeOnlyKept) {
  // The last value is 33916, which is -31620 as a signed halfword, so it must not be taken for
  // 1148 although the low bits agree.
  for (u32 code : {0u, 1000u, 1002u, 1100u, 1149u, 1160u, 0x8000u + 1148u}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(effects(code, 2.0f), Log{});
    // No window is asked about either, so an unlisted code is dropped before any frame test.
    EXPECT_EQ(tests, Log{});
    EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), code);
  }
  // With 1001 already kept there is no change of code, yet its steps must still run.
  psp_store_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION, 1001);
  EXPECT_EQ(effects(1001, 0.0f), Log{"hp(3)"});
}

// The or-lists stop at the first test that passes; a failed test skips only its own step.
TEST_F(Em83FrameEffectsTest, OrListsStopAtFirstPass) {
  // W42 passes, so W62 and W82 of the first list are not asked; the second list is separate and is
  // still tried in full, W10 to W74.
  effects(1122, 42.0f);
  EXPECT_EQ(tests, (Log{"W2", "W24", "W42", "W10", "W32", "W52", "W74"}));
  effects(1018, 102.0f);
  EXPECT_EQ(tests, (Log{"W42", "W102"}));
  effects(1018, 0.0f);
  EXPECT_EQ(tests, (Log{"W42", "W102", "W156"}));
  effects(1133, 6.0f);
  EXPECT_EQ(tests, (Log{"W6"}));
  // The frames of 1003 are three separate steps, so each is tested even though none passes.
  effects(1003, 0.0f);
  EXPECT_EQ(tests, (Log{"W2", "W50", "W120"}));
}

// The jittered size is 8.0 + (value & 1023) * 0.0005.
TEST_F(Em83FrameEffectsTest, RandomSize) {
  // Only the low ten bits count: 1023 gives 8 + 0.5115 = 8.5115, 1024 wraps to 0 and gives 8,
  // 0xFFFF masks to 1023 again, and 200 gives 8.1.
  const struct {
    u32 value;
    const char* size;
  } cases[] = {{0, "8"}, {1023, "8.5115"}, {1024, "8"}, {0xFFFF, "8.5115"}, {200, "8.1"}};
  for (const auto& c : cases) {
    random_value = c.value;
    EXPECT_EQ(effects(1122, 82.0f), (Log{"hp(0)", "rnd", std::string("e0d(6,3,") + c.size + ")"})) << c.value;
  }
}

// Frame 2 follows a motion speed other than 1.0; every other frame does not.
TEST_F(Em83FrameEffectsTest, SpeedScaledFrameTwo) {
  // The frame tested becomes 2 times the speed: 1 at speed 0.5 and 3 at speed 1.5.
  speed(0.5f);
  EXPECT_EQ(effects(1019, 1.0f), (Log{"hp(1)", "te(13)"}));
  EXPECT_EQ(tests, (Log{"W1", "W16"}));
  // At half speed the unscaled frame 2 must no longer fire.
  EXPECT_EQ(effects(1019, 2.0f), Log{"hp(1)"});
  EXPECT_EQ(effects(1010, 1.0f), (Log{"hp(1)", "te(18)"}));
  speed(1.5f);
  EXPECT_EQ(effects(1005, 3.0f), (Log{"hp(1)", "te(5)"}));
  EXPECT_EQ(effects(1122, 3.0f), (Log{"hp(0)", "te(10)"}));
  EXPECT_EQ(effects(1006, 3.0f), (Log{"hp(1)", "te(8)"}));
  EXPECT_EQ(effects(1003, 3.0f), (Log{"cam(52,1)", "cam(116,1)", "te(2)", "hp(1)"}));
  // Frame 42 fires at speed 1.5 as it stands; scaled, it would have been 63.
  EXPECT_EQ(effects(1010, 42.0f), (Log{"hp(1)", "te(17)"}));
}

// Motion 1119 takes frame 2 (speed-scaled) only in action (2, 34), frame 50 otherwise.
TEST_F(Em83FrameEffectsTest, Motion1119ByActionPair) {
  // The rows change one half of the pair at a time, and {34, 2} swaps them, so a test of only one
  // byte or of the wrong order would fail.
  const struct {
    u32 set, number;
    f32 at;
    bool fires;
  } cases[] = {{2, 34, 2, true},  {2, 34, 50, false}, {2, 33, 50, true}, {3, 34, 50, true},
               {2, 33, 2, false}, {0, 0, 50, true},   {34, 2, 50, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + "," + std::to_string(c.number) + " at " + num(c.at));
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.set);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    EXPECT_EQ(effects(1119, c.at), c.fires ? (Log{"hp(0)", "te(11)"}) : Log{"hp(0)"});
    // The action pair picks which frame to ask about; the other one is not tested at all.
    EXPECT_EQ(tests.size(), 1u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 2);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 34);
  speed(0.5f);
  EXPECT_EQ(effects(1119, 1.0f), (Log{"hp(0)", "te(11)"}));
}

// Motion 1018 spawns only while y is at most 1000 above the height.
TEST_F(Em83FrameEffectsTest, Motion1018HeightLimit) {
  // The limit is the difference and it is inclusive: 1500 over 500 is exactly 1000 and fires, 1501
  // over 500 does not. Being below the height never blocks the spawn.
  const struct {
    f32 y, height;
    bool fires;
  } cases[] = {{0, 0, true}, {1000, 0, true}, {1000.5f, 0, false}, {1500, 500, true}, {1501, 500, false}, {-50, 20, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(num(c.y) + " over " + num(c.height));
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, c.height);
    EXPECT_EQ(effects(1018, 156.0f), c.fires ? (Log{"hp(1)", "e14(1,0,1)"}) : Log{"hp(1)"});
  }
}

// The point-31 effect: only with bit 0x20 of the motion flags, inside the reached span, on a tick
// whose two low bits are clear; the random byte is drawn only then.
TEST_F(Em83FrameEffectsTest, PeriodicPoint31) {
  // Lists both the calls and the queries of a run. In tested, W marks a window test and R a
  // reached test, so the rows also fix the order of the conditions.
  struct Row {
    u32 code;
    f32 at;
    bool on;
    u32 tick;
    Log expected;
    Log tested;
  };
  // A span includes its first frame and excludes its last: 1143 fires at 6 and 37 but not at 5 or
  // 38. A failed start skips the end test, so frame 5 logs R6 without R38. The tick is checked
  // after the span, since ticks 9 and 10 still log both, and with the flag off no R test is made.
  // Motion 1096 has two spans, 12 to 24 and 46 to 90; the second is tried only when the first does
  // not hold.
  const Row rows[] = {
      {1143, 6, true, 8, {"hp(1)", "e14(31,1,1)"}, {"W44", "W94", "R6", "R38"}},
      {1143, 37, true, 8, {"hp(1)", "e14(31,1,1)"}, {"W44", "W94", "R6", "R38"}},
      {1143, 38, true, 8, {"hp(1)"}, {"W44", "W94", "R6", "R38"}},
      {1143, 5, true, 8, {"hp(1)"}, {"W44", "W94", "R6"}},
      {1143, 10, true, 9, {"hp(1)"}, {"W44", "W94", "R6", "R38"}},
      {1143, 10, true, 10, {"hp(1)"}, {"W44", "W94", "R6", "R38"}},
      {1143, 10, false, 8, {"hp(1)"}, {"W44", "W94"}},
      {1006, 2, true, 0, {"hp(1)", "te(8)", "e14(31,0,1)"}, {"W30", "W2", "R2", "R78"}},
      {1006, 77, true, 4, {"hp(1)", "e14(31,0,1)"}, {"W30", "W2", "R2", "R78"}},
      {1006, 78, true, 4, {"hp(1)"}, {"W30", "W2", "R2", "R78"}},
      {1005, 30, true, 4, {"hp(1)", "te(6)", "e14(31,1,1)"}, {"W2", "W30", "R2", "R78"}},
      {1005, 1, true, 4, {"hp(1)"}, {"W2", "W30", "R2"}},
      {1005, 40, false, 4, {"hp(1)"}, {"W2", "W30"}},
      {1095, 10, true, 4, {"hp(1)", "e14(11,128,1)", "rnd", "e14(31,1,1)"}, {"W10", "R4", "R60"}},
      {1095, 59, true, 4, {"hp(1)", "rnd", "e14(31,1,1)"}, {"W10", "R4", "R60"}},
      {1095, 60, true, 4, {"hp(1)"}, {"W10", "R4", "R60"}},
      {1095, 3, true, 4, {"hp(1)"}, {"W10", "R4"}},
      {1095, 30, true, 6, {"hp(1)"}, {"W10", "R4", "R60"}},
      {1096, 12, true, 4, {"hp(1)", "rnd", "e14(31,1,1)"}, {"R12", "R24"}},
      {1096, 23, true, 4, {"hp(1)", "rnd", "e14(31,1,1)"}, {"R12", "R24"}},
      {1096, 24, true, 4, {"hp(1)"}, {"R12", "R24", "R46"}},
      {1096, 46, true, 4, {"hp(1)", "rnd", "e14(31,1,1)"}, {"R12", "R24", "R46", "R90"}},
      {1096, 89, true, 4, {"hp(1)", "rnd", "e14(31,1,1)"}, {"R12", "R24", "R46", "R90"}},
      {1096, 90, true, 4, {"hp(1)"}, {"R12", "R24", "R46", "R90"}},
      {1096, 11, true, 4, {"hp(1)"}, {"R12", "R46"}},
      {1096, 50, true, 1, {"hp(1)"}, {"R12", "R24", "R46", "R90"}},
      {1096, 50, false, 4, {"hp(1)"}, {}},
  };
  // 3 & 1 is 1, so 1095 and 1096 log "e14(31,1,1)" after "rnd". Motions 1143, 1005 and 1006 pass a
  // fixed value and draw nothing.
  random_value = 0x3;  // the coin flip keeps the low bit
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " at " + num(r.at) + " tick " + std::to_string(r.tick));
    periodic(r.on);
    tick(r.tick);
    EXPECT_EQ(effects(r.code, r.at), r.expected);
    EXPECT_EQ(tests, r.tested);
  }
  // 0x1FE has its low bit clear, so the flip gives 0 although the value is not zero.
  random_value = 0x1FE;
  periodic(true);
  tick(0);
  EXPECT_EQ(effects(1096, 50.0f), (Log{"hp(1)", "rnd", "e14(31,0,1)"}));
  EXPECT_EQ(effects(1095, 50.0f), (Log{"hp(1)", "rnd", "e14(31,0,1)"}));
}

// The ground burst at frame 120: the kind's slot picks the second model set's entries, the scale
// is the size over the kind's reference size, the position joint 2 on the height (18 higher for
// the second object).
TEST_F(Em83FrameEffectsTest, GroundBurst) {
  // The reference size of 2 is written into row 83 of the table. The sizes 4, 6, 8, 10 then scale
  // to 2, 3, 4, 5, the last being the w element checked further down.
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 2.0f);
  const f32 size[4] = {4.0f, 6.0f, 8.0f, 10.0f};
  for (u32 i = 0; i < 4; ++i) psp_store_float(MONSTER + GAME_ACTOR_SIZE + 4 * i, size[i]);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 40.0f);
  // Slot 2 moves the model entry by 64 and the draw entry by 32, so the strides are 32 and 16
  // bytes. The ring takes the first entries of set 1 whatever the slot.
  slot = 2;
  // The y is the ground height 40 in place of the joint's 2; the ring's is 40 + 18 = 58.
  const std::string vectors = ",(1,40,3),(0,0,0),(2,3,4))";
  const std::string ring = ",(1,58,3),(0,0,0),(2,3,4))";
  EXPECT_EQ(effects(1148, 120.0f),
            (Log{"in_area", "slot", "joint",
                 "burst(4108," + std::to_string(OBJECT_MANAGER_SET2_MODELS + 64) + "," +
                     std::to_string(OBJECT_MANAGER_SET2_DRAWS + 32) + ",21,8" + vectors,
                 "ring(4108," + std::to_string(OBJECT_MANAGER_SET1_MODELS) + "," +
                     std::to_string(OBJECT_MANAGER_SET1_DRAWS) + ",42,10" + ring}));
  // Frame 120 is asked about last, after the other steps of the motion.
  EXPECT_EQ(tests, (Log{"W100", "W124", "W122", "W120"}));
  // An assert, because the lines below index both entries and must not run if a spawn is absent.
  ASSERT_EQ(burst_stack.size(), 2u);
  EXPECT_EQ(burst_stack[0], (std::vector<u32>{EM83_BURST_RECORD_A, EM83_BURST_RECORD_B, EM83_BURST_RECORD_C}));
  EXPECT_EQ(burst_stack[1][0], EM83_RING_RECORD_A);
  EXPECT_EQ(burst_stack[1][1], EM83_RING_RECORD_B);
  EXPECT_EQ(burst_scale_w[0], 5.0f);  // all four size elements are scaled
  EXPECT_EQ(burst_zero_w[0], 0u);

  slot = 0x100;  // the low byte 0 is slot 0
  effects(1148, 120.0f);
  // Entry 3 is the burst, after "in_area", "slot" and "joint". With slot 0 both offsets are the
  // bare table starts.
  EXPECT_EQ(log[3], "burst(4108," + std::to_string(OBJECT_MANAGER_SET2_MODELS) + "," +
                        std::to_string(OBJECT_MANAGER_SET2_DRAWS) + ",21,8" + vectors);
}

// The burst stops when the monster is not in the current area, when frame 120's window answer is
// not exactly 1, or when no slot matches the kind.
TEST_F(Em83FrameEffectsTest, GroundBurstStops) {
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 1.0f);
  // A valid slot, so that the first three runs can only be stopped by the area or window answer.
  slot = 1;
  in_area = 0;
  EXPECT_EQ(effects(1148, 120.0f), Log{"in_area"});
  // W120 is absent: the area answer is looked at before the window is asked.
  EXPECT_EQ(tests, (Log{"W100", "W124", "W122"}));
  // Any answer other than 1 counts as outside the area, even a nonzero one.
  in_area = 2;
  EXPECT_EQ(effects(1148, 120.0f), Log{"in_area"});
  in_area = 1;
  // Now W120 is asked and answers 2, which stops the burst before the slot lookup.
  window_result = 2;
  EXPECT_EQ(effects(1148, 120.0f), Log{"in_area"});
  EXPECT_EQ(tests, (Log{"W100", "W124", "W122", "W120"}));
  window_result = 1;
  // Only the low byte decides, so 0x12FF is no match just like 0xFF. The query itself is still
  // logged, but the joint is not read.
  for (u32 none : {0xFFFFFFFFu, 0xFFu, 0x12FFu}) {
    slot = none;
    EXPECT_EQ(effects(1148, 120.0f), (Log{"in_area", "slot"})) << none;
  }
  slot = 0x7F;  // any other byte is a slot
  // Five entries are the full run: area, slot, joint, burst and ring.
  EXPECT_EQ(effects(1148, 120.0f).size(), 5u);
}

// A new layer-0 code replaces the kept one before the steps run.
TEST_F(Em83FrameEffectsTest, KeptCodeFollowsLayerZero) {
  // Were the steps chosen from the old code 1003, the log would start with its two "cam" calls
  // instead of "hp(3)".
  psp_store_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION, 1003);
  EXPECT_EQ(effects(1038, 170.0f), (Log{"hp(3)", "e0d(2,6,4)", "puff", "e0d(2,6,4)"}));
  EXPECT_EQ(psp_load_u16(MONSTER + EM83_MONSTER_EFFECT_MOTION), 1038u);
}

}  // namespace
