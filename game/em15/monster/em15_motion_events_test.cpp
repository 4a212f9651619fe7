// The em15 motion-frame events: the kept motion code, every code's steps at every frame they name,
// the spans with their tick tests and the repeat flag, the random side, the height test, the
// frame-2 rule, the group, index and kind choices, and the frame the routine keeps.
#include "game/game_task/actor_core/motion_frame_test_fixture.h"

#include "kit_gen/em15.h"

#include "game_records/em15/em15_monster.h"

namespace {

using namespace motion_frame_test;
namespace em = game::em15;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// Runs the em15 motion-frame routine on an emulated actor and compares the calls it makes, in
// order, with expected logs. The fixture replaces the spawn, camera and task functions with fakes
// that append a line to the log, so an expected entry such as "fx14(1,0,1)" is one call with its
// arguments. A test sets kind, group, index, tick, speed or the repeat flag, calls events() with a
// motion code and a frame, then checks the returned log and often the list of frame tests made. In
// that list W marks a crossed test and R a reached test, each followed by its frame. Actor fields
// and flags last until the test changes them, so the order of the setters matters.
constexpr u32 ACTOR = 0x08C00000;

class Em15MotionEventsTest : public MotionFrameTest {
 protected:
  // The base SetUp runs first, then the em15 module is registered with this actor, and only then
  // are the fakes installed and the default kind written. Kind 45 is what the big table relies on;
  // tests that write another kind have to store it themselves before calling events().
  void SetUp() override {
    MotionFrameTest::SetUp();
    set_up(em::kit_register_module, ACTOR);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 45);
    // Carries a bit above the low byte, so a routine that compared the whole register with 1 would
    // miss a positive answer.
    reached_result = 0x101;  // only the low byte answers
    log_task(gt::spawn_task_object_em15::address, "task");
    log_point(gs::spawn_class14_at_entity_point::address, "fx14");
    log_point(gs::spawn_class0d_at_entity_scaled::address, "fx0d");
    log_point(gs::managed_object_spawn_class_d::address, "fx0f");
    // The last number is how many arguments the fake prints: two give "linked0d(27,7)", one gives
    // "fx04(4)" and none gives "point11()".
    log_args(gs::spawn_class0d_linked::address, "linked0d", 2);
    log_args(gs::spawn_class04_on_entity::address, "fx04", 1);
    log_args(em::em15_camera_event_at_frame::address, "camera", 2);
    log_args(em::em15_spawn_class14_point11::address, "point11", 0);
    // Written by hand because the call mixes integer registers with a float in f12, which is
    // printed last. Motion 1047 at frame 58 gives "timed04(3,114,1047,1)".
    fake_fn(gs::spawn_class04_timed_on_entity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("timed04(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + "," +
                    num(guest_regs.f[12]) + ")");
    });
    // The arguments that stay the same are checked here, and only the fifth, in T0, goes into the
    // log. That is the value Motion1110 sees change between 0 and 1.
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(reg(R_A0), TASKS);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), 34u);
      EXPECT_EQ(reg(R_A3), 5u);
      EXPECT_EQ(reg(R_T1), 0u);
      EXPECT_EQ(reg(R_T2), 0u);
      log.push_back("task08(" + arg(reg(R_T0)) + ")");
    });
    // A2 must point at three words holding 0, 10.0 and 140.0. The log records the pointer as an
    // offset from SP, which pins down the stack slot used: +48 for motion 1031 and +32 for 1034.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_u32(reg(R_A2)), 0u);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      log.push_back("phase(+" + std::to_string(reg(R_A2) - reg(R_SP)) + ")");
    });
  }
  // Returns only the calls of this one run. The tests list likewise starts afresh, as the exact
  // comparisons after consecutive calls show.
  Log events(u32 code, f32 at) { return run_at(em::em15_motion_frame_events::address, code, at); }
  // Bit 0x20 of the motion flags switches the repeating effects on; passing false writes the flags
  // as 0.
  void repeat(bool on) { motion_flags(on ? 0x20 : 0); }
};

// One run of the routine: the code and frame go in, and expected must match the whole log, so an
// extra call or a changed order fails as well as a missing one.
struct Case {
  u32 code;
  f32 frame;
  Log expected;
};

// Every code at a frame none of its steps names and at each crossed frame, kind 45, group and
// index 0, speed 1.0, repeat flag clear.
const Case CASES[] = {
    {1003, 0, {"camera(52,1)", "camera(116,1)"}},
    {1003, 2, {"camera(52,1)", "camera(116,1)", "task(20)"}},
    {1003, 50, {"camera(52,1)", "camera(116,1)", "task(21)"}},
    {1003, 104, {"camera(52,1)", "camera(116,1)", "task(22)"}},
    {1003, 162, {"camera(52,1)", "camera(116,1)", "task(21)"}},
    {1003, 218, {"camera(52,1)", "camera(116,1)", "task(23)"}},
    {1005, 0, {"camera(60,1)"}},
    {1005, 2, {"camera(60,1)", "task(5)"}},
    {1005, 30, {"camera(60,1)", "task(6)"}},
    {1006, 30, {"camera(60,1)", "task(7)"}},
    {1006, 2, {"camera(60,1)", "task(8)"}},
    {1007, 18, {"task(9)"}},
    {1007, 2, {"task(10)"}},
    {1008, 2, {"task(11)"}},
    {1008, 18, {"task(12)"}},
    {1010, 42, {"task(25)"}},
    {1010, 2, {"task(26)"}},
    {1010, 74, {"task(26)"}},
    {1011, 52, {"fx0d(2,7,5)"}},
    {1011, 104, {"fx0d(2,7,5)"}},
    {1011, 162, {"fx0d(2,7,5)"}},
    {1015, 8, {"fx14(1,0,1)"}},
    {1015, 86, {"fx14(1,0,1)"}},
    {1015, 160, {"fx14(1,0,1)"}},
    {1018, 42, {"fx14(1,0,1)"}},
    {1018, 102, {"fx14(1,0,1)"}},
    {1018, 156, {"fx14(1,0,1)"}},
    {1018, 38, {}},
    {1019, 2, {"task(13)"}},
    {1019, 16, {"point11()"}},
    {1031, 0, {"phase(+48)"}},
    {1034, 0, {"phase(+32)"}},
    {1035, 40, {"task(14)"}},
    {1038, 148, {"task(15)"}},
    {1043, 0, {"camera(44,1)", "camera(73,1)"}},
    {1043, 30, {"camera(44,1)", "camera(73,1)", "task(17)"}},
    {1047, 160, {"task(37)"}},
    {1047, 58, {"timed04(3,114,1047,1)"}},
    {1047, 172, {"fx04(4)"}},
    {1051, 20, {}},
    {1054, 78, {"task(19)", "fx0f(5,4,1)"}},
    {1060, 32, {"linked0d(27,7)"}},
    {1060, 54, {"linked0d(22,7)"}},
    {1061, 24, {"fx0d(26,7,1)"}},
    {1068, 268, {"fx14(0,0,0.9)"}},
    {1069, 0, {"camera(26,2)"}},
    {1069, 26, {"camera(26,2)", "fx14(18,128,1)"}},
    {1074, 26, {"camera(26,2)", "fx14(18,129,1)"}},
    {1078, 8, {"fx14(11,0,1)"}},
    {1079, 48, {"task(16)"}},
    {1079, 106, {"task(16)"}},
    {1079, 174, {"task(16)"}},
    {1084, 42, {"fx14(1,0,1)"}},
    {1084, 60, {"fx14(1,0,1)"}},
    {1084, 80, {"fx14(1,0,1)"}},
    {1090, 50, {"fx14(9,0,1)", "fx14(14,0,1)"}},
    {1090, 102, {"fx14(9,0,1)", "fx14(14,0,1)"}},
    {1095, 10, {"fx14(11,128,1)"}},
    {1096, 20, {}},
    {1104, 110, {"fx0d(2,7,3.5)"}},
    {1105, 66, {"task(3)", "fx0f(5,5,1)"}},
    {1106, 80, {"task(29)"}},
    {1106, 70, {"fx14(2,6,1)"}},
    {1107, 2, {"task(30)"}},
    {1107, 12, {"fx0d(2,7,3.5)"}},
    {1108, 32, {"task(31)"}},
    {1108, 20, {"fx14(2,6,1)"}},
    {1109, 24, {"task(34)"}},
    {1110, 0, {}},
    {1112, 180, {"task(24)"}},
    {1112, 172, {"fx0d(26,3,3)"}},
    {1112, 178, {"fx0d(20,3,3)"}},
    {1113, 16, {"task(39)"}},
    {1113, 130, {"task(40)"}},
    {1113, 66, {}},
    {1114, 2, {"fx04(0)"}},
    {1114, 114, {"task(27)"}},
    {1117, 2, {"task(28)"}},
    {1117, 12, {"fx0d(2,7,3.5)"}},
};

// Rows run one after another on the same actor without a reset. The camera fake logs each call and
// decides nothing about the frame, so camera entries show up at frame 0 too, ahead of the steps
// tied to a frame.
TEST_F(Em15MotionEventsTest, EveryCodeAtEveryFrame) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + num(c.frame));
    EXPECT_EQ(events(c.code, c.frame), c.expected);
    // The kept code is checked for rows with an empty log too, such as 1018 at 38, because storing
    // it does not depend on a step firing.
    EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_CUE_MOTION), c.code);
  }
}

// A code outside the table only takes +1938; nothing is tested or drawn.
TEST_F(Em15MotionEventsTest, OtherCodesOnlyKept) {
  // 1004 and 1111 are gaps between handled codes, 1118 lies just past the highest and 1000 below
  // the lowest. 0x8000 + 1003 shows that the top bit is not masked off: it neither runs the steps
  // of 1003 nor is lost from the kept halfword. Frame 2 is used because many handled codes have a
  // step there.
  for (u32 code : {1004u, 1118u, 1111u, 1000u, 0u, 0x8000u + 1003u}) {
    EXPECT_EQ(events(code, 2.0f), Log{}) << code;
    EXPECT_EQ(tests, Log{}) << code;
    EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_CUE_MOTION), code);
  }
}

// The frame-2 rule scales crossed tests at 2 only; spans from 2 start at 2.0.
TEST_F(Em15MotionEventsTest, FrameTwoRule) {
  // At speed 1.5 the crossed test for frame 2 asks for 2 * 1.5 = 3, so task(5) fires at 3.0. The
  // test for frame 30 stays at 30, hence W3 and W30.
  speed(1.5f);
  EXPECT_EQ(events(1005, 3.0f), (Log{"camera(60,1)", "task(5)"}));
  EXPECT_EQ(tests, (Log{"W3", "W30"}));
  repeat(true);
  // At 2.0 the span start R2 already holds, although the crossed test still asks for 3. That is
  // why R78 is asked as well.
  events(1005, 2.0f);
  EXPECT_EQ(tests, (Log{"W3", "W30", "R2", "R78"}));
  repeat(false);
  // These codes also have a frame-2 step. At 3.0 each logs something, while at 2.0 only the camera
  // calls remain: two for 1003, one for 1006 and none for the rest.
  for (u32 code : {1003u, 1006u, 1007u, 1008u, 1010u, 1019u, 1107u, 1114u, 1117u}) {
    EXPECT_FALSE(events(code, 3.0f).empty()) << code;
    EXPECT_EQ(events(code, 2.0f).size(), code == 1003 ? 2u : code == 1006 ? 1u : 0u) << code;
  }
  // Back at speed 1.0 the scaled frame is 2 * 1 = 2, so the step fires at 2.0 again.
  speed(1.0f);
  EXPECT_EQ(events(1117, 2.0f), Log{"task(28)"});
}

// Repeating effects: the flag first, span [A, B) (B asked only when A holds, by the low byte),
// then the tick test, then the draw.
TEST_F(Em15MotionEventsTest, RepeatingEffects) {
  // on is the repeat flag and tick the counter value, both written before the run, so no row
  // inherits them from the one above.
  struct Row {
    u32 code;
    f32 at;
    bool on;
    u32 tick;
    Log expected;
  };
  // Rows sit on span edges: 1007 still fires at 69 but not at 70, and 1015 at 233 but not at 234.
  // Most spans need a tick divisible by 4, yet 1018 at 38 also fires on tick 3 and 1035 from 98 to
  // 101 on ticks 5 and 7. "rnd" marks a draw for the side; entries without it use a fixed side.
  // Crossed steps such as task(14) come before the repeating effect.
  const Row rows[] = {
      {1005, 2, true, 4, {"camera(60,1)", "task(5)", "fx14(26,1,1)"}},
      {1005, 78, true, 4, {"camera(60,1)"}},
      {1005, 40, true, 2, {"camera(60,1)"}},
      {1005, 40, false, 4, {"camera(60,1)"}},
      {1006, 77, true, 0, {"camera(60,1)", "fx14(26,0,1)"}},
      {1007, 2, true, 4, {"task(10)", "fx14(26,1,1)"}},
      {1007, 17, true, 4, {"fx14(26,1,1)"}},
      {1007, 18, true, 4, {"task(9)"}},
      {1007, 20, true, 4, {"fx14(26,0,1)"}},
      {1007, 69, true, 4, {"fx14(26,0,1)"}},
      {1007, 70, true, 4, {}},
      {1007, 30, false, 4, {}},
      {1008, 10, true, 4, {"fx14(26,0,1)"}},
      {1008, 50, true, 4, {"fx14(26,1,1)"}},
      {1015, 70, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1015, 150, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1015, 233, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1015, 234, true, 4, {}},
      {1015, 100, true, 4, {}},
      {1015, 72, true, 3, {}},
      {1018, 38, true, 4, {"fx14(25,5,1)", "fx14(25,4,1)"}},
      {1018, 38, true, 3, {"fx14(25,5,1)", "fx14(25,4,1)"}},
      {1019, 18, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1019, 44, true, 4, {}},
      {1035, 28, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1035, 40, true, 4, {"task(14)", "rnd", "fx14(26,1,1)"}},
      {1035, 63, true, 5, {}},
      {1035, 98, true, 5, {"rnd", "fx14(26,1,1)"}},
      {1035, 101, true, 7, {"rnd", "fx14(26,1,1)"}},
      {1035, 102, true, 4, {}},
      {1035, 100, false, 4, {}},
      {1043, 6, true, 4, {"camera(44,1)", "camera(73,1)", "fx14(26,1,1)"}},
      {1043, 38, true, 4, {"camera(44,1)", "camera(73,1)"}},
      {1051, 10, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1051, 90, true, 4, {}},
      {1051, 122, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1051, 260, true, 4, {}},
      {1051, 296, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1051, 900, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1051, 900, true, 2, {}},
      {1051, 50, false, 4, {}},
      {1054, 86, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1054, 297, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1054, 298, true, 4, {}},
      {1095, 4, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1095, 60, true, 4, {}},
      {1096, 12, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1096, 24, true, 4, {}},
      {1096, 46, true, 4, {"rnd", "fx14(26,1,1)"}},
      {1096, 90, true, 4, {}},
      {1096, 50, false, 4, {}},
  };
  // The low halfword is 0x2345, which is odd, so each row with "rnd" expects 1 as the second fx14
  // argument.
  random_value = 0x12345;  // (r & 0xFFFF) & 1 = 1
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " at " + num(r.at) + " tick " + std::to_string(r.tick));
    repeat(r.on);
    tick(r.tick);
    EXPECT_EQ(events(r.code, r.at), r.expected);
  }
  random_value = 0x10000;  // its low halfword's bit 0 is 0
  // The last row left the flag off, so it has to be set again. Tick 0 counts as a multiple of 4
  // and lets the draw happen.
  repeat(true);
  tick(0);
  EXPECT_EQ(events(1096, 12.0f), (Log{"rnd", "fx14(26,0,1)"}));
}

// Which tests a span makes: one reached test before its start, two inside and after it.
TEST_F(Em15MotionEventsTest, SpanTests) {
  // Without the flag no span would be tested at all and the lists would hold only W entries. At
  // frame 10 the start R18 fails, so R44 is never asked; at 50 both hold, which puts the frame
  // past the span.
  repeat(true);
  events(1019, 10.0f);
  EXPECT_EQ(tests, (Log{"W2", "W16", "R18"}));
  events(1019, 50.0f);
  EXPECT_EQ(tests, (Log{"W2", "W16", "R18", "R44"}));
  // The last span of 1051 has a start at 296 and no end, so 400 asks five tests, not six. At frame
  // 5 each start fails and only the three starts are asked.
  events(1051, 400.0f);
  EXPECT_EQ(tests, (Log{"R10", "R90", "R122", "R260", "R296"}));
  events(1051, 5.0f);
  EXPECT_EQ(tests, (Log{"R10", "R122", "R296"}));
}

// The height test: +516 at most +716 + 1000, false for a NaN.
TEST_F(Em15MotionEventsTest, HeightTest) {
  // The limit itself passes: 1500 equals 500 + 1000. 1000.0625 is just over it and is exact in a
  // float, so rounding cannot hide the difference. A NaN on either side must fail, so the
  // condition cannot be rewritten as "not greater than".
  const struct {
    f32 y, ref;
    bool passes;
  } cases[] = {{1000, 0, true}, {1000.0625f, 0, false}, {1500, 500, true}, {-3, 0, true},
               {__builtin_nanf(""), 0, false}, {0, __builtin_nanf(""), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(num(c.y) + " over " + num(c.ref));
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, c.ref);
    // Each call uses a frame where the step is known to fire from the big table, so an empty log
    // can only come from the height. Motion 1079 is the control and fires even with the NaN
    // heights.
    EXPECT_EQ(events(1011, 104.0f), c.passes ? Log{"fx0d(2,7,5)"} : Log{});
    EXPECT_EQ(events(1015, 160.0f), c.passes ? Log{"fx14(1,0,1)"} : Log{});
    EXPECT_EQ(events(1018, 42.0f), c.passes ? Log{"fx14(1,0,1)"} : Log{});
    EXPECT_EQ(events(1090, 50.0f), c.passes ? (Log{"fx14(9,0,1)", "fx14(14,0,1)"}) : Log{});
    EXPECT_EQ(events(1079, 48.0f), Log{"task(16)"});  // no height test
  }
}

// The group, index and kind choices.
TEST_F(Em15MotionEventsTest, Choices) {
  struct Row {
    u32 kind, group, index, code;
    f32 at;
    Log expected;
  };
  // Values are paired with a neighbour to show exact matches: group 3 drops the task of 1003 while
  // 2 keeps it, and group 6 silences 1054 while 5 does not. Index 9 changes the task of 1106 and
  // 1107, but 1112 changes at index 10. Kind 15 has its own step in 1113 at 66 and none at 16 or
  // 130.
  const Row rows[] = {
      {45, 3, 0, 1003, 2, {"camera(52,1)", "camera(116,1)"}},
      {45, 2, 0, 1003, 2, {"camera(52,1)", "camera(116,1)", "task(20)"}},
      {45, 6, 0, 1054, 78, {}},
      {45, 5, 0, 1054, 78, {"task(19)", "fx0f(5,4,1)"}},
      {15, 0, 0, 1105, 66, {"task(2)", "fx0f(5,5,1)"}},
      {16, 0, 0, 1105, 66, {"task(3)", "fx0f(5,5,1)"}},
      {45, 0, 9, 1106, 80, {"task(41)"}},
      {45, 0, 8, 1106, 80, {"task(29)"}},
      {45, 0, 9, 1106, 70, {"fx14(2,6,1)"}},
      {45, 0, 9, 1107, 2, {"task(42)"}},
      {45, 0, 10, 1107, 2, {"task(30)"}},
      {45, 0, 9, 1107, 12, {"fx0d(2,7,3.5)"}},
      {45, 0, 10, 1112, 180, {"task(43)"}},
      {45, 0, 9, 1112, 180, {"task(24)"}},
      {15, 0, 0, 1113, 66, {"task(1)"}},
      {15, 0, 0, 1113, 16, {}},
      {15, 0, 0, 1113, 130, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " at " + num(r.at));
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, r.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, r.group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, r.index);
    EXPECT_EQ(events(r.code, r.at), r.expected);
  }
  // Group 6 removes only the frame-78 steps of 1054. The repeating span still runs, and the tests
  // list holds no W78, so the group is checked before the frame.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, 6);
  repeat(true);
  tick(4);
  EXPECT_EQ(events(1054, 100.0f), (Log{"rnd", "fx14(26,0,1)"}));
  EXPECT_EQ(tests, (Log{"R86", "R298"}));
}

// Motion 1110: from frame 200 on, every sixteenth tick, task08 with V 0 for kind 15 or index 1.
TEST_F(Em15MotionEventsTest, Motion1110) {
  // Counters 32, 16 and 0 are multiples of 16 and fire, while 8 and 17 do not. Frame 199 fails
  // even with counter 32, and 200 is included. A null expected means an empty log. The repeat flag
  // is not set here, so these calls do not need it.
  const struct {
    u32 kind, index, counter;
    f32 at;
    const char* expected;
  } cases[] = {{15, 5, 32, 200, "task08(0)"}, {45, 1, 16, 250, "task08(0)"}, {45, 2, 0, 300, "task08(1)"},
               {45, 2, 8, 300, nullptr},      {45, 2, 32, 199, nullptr},     {15, 1, 17, 300, nullptr}};
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, c.index);
    tick(c.counter);
    EXPECT_EQ(events(1110, c.at), c.expected ? Log{c.expected} : Log{}) << c.counter;
  }
}

// Motion 1113: the kind's steps, then for every kind the repeating effects at size 1.0 (f20),
// the last span without a tick test; class 0x04 point 9 every fifth tick in [120, 180).
TEST_F(Em15MotionEventsTest, Motion1113) {
  repeat(true);
  random_value = 1;
  // Both kinds must give the same repeating effects. Tick 3 fails the multiple-of-4 test, yet
  // frame 103 still fires because its span has none; by 106 that span is over.
  for (u32 kind : {15u, 45u}) {
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    tick(4);
    EXPECT_EQ(events(1113, 40.0f), (Log{"rnd", "fx14(26,1,1)"})) << kind;
    tick(3);
    EXPECT_EQ(events(1113, 103.0f), (Log{"rnd", "fx14(26,1,1)"})) << kind;
    EXPECT_EQ(events(1113, 106.0f), Log{}) << kind;
    EXPECT_EQ(events(1113, 72.0f), Log{}) << kind;
  }
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 45);
  // 25 is a multiple of 5 but not of 4, so only the fx04 call can appear. Frames 120 and 179 are
  // inside the span and 180 is out.
  tick(25);
  EXPECT_EQ(events(1113, 120.0f), Log{"fx04(9)"});
  EXPECT_EQ(events(1113, 179.0f), Log{"fx04(9)"});
  EXPECT_EQ(events(1113, 180.0f), Log{});
  tick(26);
  EXPECT_EQ(events(1113, 150.0f), Log{});
  // Read as a signed halfword this would be -1, which is not a multiple of 5, so the counter has
  // to be treated as unsigned.
  tick(0xFFFF);  // 65535 is a multiple of 5
  EXPECT_EQ(events(1113, 150.0f), Log{"fx04(9)"});
  repeat(false);
  // Tick 0 passes both the 4 and the 5 test, so the empty log at 40 comes from the cleared flag.
  // The crossed step at 16 does not depend on that flag.
  tick(0);
  EXPECT_EQ(events(1113, 40.0f), Log{});
  EXPECT_EQ(events(1113, 16.0f), Log{"task(39)"});
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 15);
  EXPECT_EQ(events(1113, 150.0f), Log{});
}

// A code whose steps are done leaves f20 as it found it (the fixture checks it), and the kept
// code is stored only when it changes.
TEST_F(Em15MotionEventsTest, KeptCodeStoredOnChange) {
  // The kept code already equals the one being run, and task(39) still fires: an unchanged code
  // must not skip the steps.
  psp_store_u16(ACTOR + EM15_MONSTER_CUE_MOTION, 1113);
  EXPECT_EQ(events(1113, 16.0f), Log{"task(39)"});
  // Now the kept code differs, so the run has to replace 1003 with 1117 and still carry out the
  // step at frame 12.
  psp_store_u16(ACTOR + EM15_MONSTER_CUE_MOTION, 1003);
  EXPECT_EQ(events(1117, 12.0f), Log{"fx0d(2,7,3.5)"});
  EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_CUE_MOTION), 1117u);
}

}  // namespace
