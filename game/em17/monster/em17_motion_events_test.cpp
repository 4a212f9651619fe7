// The em17 motion-frame events: the common step, every motion's rows at every frame they name, the
// frame lists, the ranges with the tick gate and the trail bit, the kind and height gates, the
// frame-2 rule and the ground mark.
#include "game/game_task/actor_core/motion_frame_test_fixture.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/actor_kind_params.h"
#include "game_records/em17/em17_monster.h"

namespace {

using namespace motion_frame_test;
namespace em = game::em17;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// MONSTER is the address of the actor under test. MAP is only a marker stored behind
// COLLISION_MAP_PTR, so the floor-test fake can check that this very value arrives in a0.
constexpr u32 MONSTER = 0x08C00000, MAP = 0x08DC0000;

// Each callee is replaced by a fake that appends one readable entry to the log, so a test compares
// the calls of one run, with their arguments and order, as a list of strings. Fakes whose
// arguments do not vary check them with EXPECT and log just a name. The frame tests are kept apart
// in tests, where W marks a single-frame test and R one bound of a range.
class Em17MotionEventsTest : public MotionFrameTest {
 protected:
  void SetUp() override {
    MotionFrameTest::SetUp();
    set_up(em::kit_register_module, MONSTER);
    psp_store_u32(COLLISION_MAP_PTR, MAP);
    // Kind 17 is the default for every test; a test that needs another kind overwrites this byte
    // through kind().
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 17);
    // The size matters where a spawn is scaled by it: PlainRanges divides this 1.25 by the kind's
    // reference size and expects 2.5 for a reference of 0.5.
    psp_store_float(MONSTER + GAME_ACTOR_SIZE, 1.25f);
    // The floor test is not logged, because it runs on every call and would add an entry to every
    // expected list. Its arguments are checked here instead, and its result comes from floor_flag.
    fake_fn(gs::collision_floor_flag10_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MAP);
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      reg(R_V0) = floor_flag;
    });
    log_task(gt::spawn_task_object_em17::address, "te");
    // The 2 is the number of arguments printed, as in cam(44,1); linked below uses the same form.
    log_args(em::em17_camera_effect_at_frame::address, "cam", 2);
    log_point(gs::spawn_class14_at_entity_point::address, "e14");
    log_point(gs::spawn_class0d_at_entity_scaled::address, "e0d");
    log_point(gs::managed_object_spawn_class_d::address, "e0f");
    log_args(gs::spawn_class0d_linked::address, "linked", 2);
    // This spawn takes more than the plain e14 one: three values in a1 to a3, a pointer in t0 to
    // four floats, and the scale in f12. All are printed, so 1109 at frame 76 reads
    // e14b(0,30,20,(0,0,0,0),1.5).
    fake_fn(gs::spawn_class14_at_entity_point_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::string s = "e14b(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + ",(";
      // The offset i runs over 16 bytes in steps of 4, one float at a time, with a comma before
      // each but the first.
      for (u32 i = 0; i < 16; i += 4) s += (i ? "," : "") + num(psp_load_float(reg(R_T0) + i));
      log.push_back(s + ")," + num(guest_regs.f[12]) + ")");
    });
    // The state 34, the scale 1.6 and the vector (0, 10, 140) behind a2 are constant for this
    // call, so they are checked here and the log needs only the word phase.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 34u);
      EXPECT_EQ(guest_regs.f[12], 1.6f);
      EXPECT_EQ(psp_load_float(reg(R_A2)), 0.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 4), 10.0f);
      EXPECT_EQ(psp_load_float(reg(R_A2) + 8), 140.0f);
      log.push_back("phase");
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("in_area");
      // The value is returned as it stands, not as a bool, which lets GroundMark try 2 as well as
      // 0 and 1.
      reg(R_V0) = in_area;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 2u);
      // The three coordinates differ so that a mark shows which of them were used: 5 and 7 must
      // reach it as x and z, while 6 must not appear, since y comes from the ground height.
      psp_store_float(reg(R_A1), 5.0f);
      psp_store_float(reg(R_A1) + 4, 6.0f);
      psp_store_float(reg(R_A1) + 8, 7.0f);
      log.push_back("joint");
    });
    // a0 points at three floats, a1 holds the turn and f12 the scale; the position is printed in
    // its own brackets, as in mark((5,-20,7),4660,1).
    fake_fn(gs::spawn_object_at_point_yaw::address, [this] {
      std::string s = "mark((";
      for (u32 i = 0; i < 12; i += 4) s += (i ? "," : "") + num(psp_load_float(reg(R_A0) + i));
      log.push_back(s + ")," + arg(reg(R_A1)) + "," + num(guest_regs.f[12]) + ")");
    });
  }
  // Runs the event function once for a motion code at a frame and returns the entries of that run
  // alone; tests likewise holds the frame tests of the latest run only.
  Log events(u32 code, f32 at) { return run_at(em::em17_motion_frame_events::address, code, at); }
  // Writes the whole flag value: on leaves 0x20 as the single bit set, off clears everything.
  void trail(bool on) { motion_flags(on ? 0x20 : 0); }
  void kind(u32 k) { psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, k); }

  // Both answers default to 1, the value with which the ground mark is made; a test changes them
  // before calling events().
  u32 floor_flag = 1, in_area = 1;
};

struct Case {
  u32 code;
  f32 frame;
  // The entries in call order; an empty list means that the run created nothing.
  Log expected;
};

// Every branch at a frame none of its rows names and at each frame a row names, for a kind-17
// actor at speed 1.0 with the trail bit clear.
const Case CASES[] = {
    {1001, 2, {}},
    {1002, 0, {"cam(44,1)", "cam(116,1)"}},
    {1002, 2, {"cam(44,1)", "cam(116,1)", "te(9)"}},
    {1002, 70, {"cam(44,1)", "cam(116,1)", "te(10)"}},
    {1002, 148, {"cam(44,1)", "cam(116,1)", "te(9)"}},
    {1005, 0, {"cam(60,1)"}},
    {1005, 2, {"cam(60,1)", "te(5)"}},
    {1005, 30, {"cam(60,1)", "te(6)"}},
    {1006, 0, {"cam(60,1)"}},
    {1006, 30, {"cam(60,1)", "te(7)"}},
    {1006, 2, {"cam(60,1)", "te(8)"}},
    {1010, 0, {}},
    {1010, 42, {"te(19)"}},
    {1010, 2, {"te(20)"}},
    {1010, 74, {"te(20)"}},
    {1011, 0, {}},
    {1011, 52, {"e0d(2,7,5)"}},
    {1011, 104, {"e0d(2,7,5)"}},
    {1011, 162, {"e0d(2,7,5)"}},
    {1013, 26, {"e0d(1,7,5)"}},
    {1013, 52, {"e0d(1,7,5)"}},
    {1015, 0, {}},
    {1015, 8, {"e14(1,0,1)"}},
    {1015, 86, {"e14(1,0,1)"}},
    {1015, 160, {"e14(1,0,1)"}},
    {1017, 0, {}},
    {1017, 150, {"te(11)"}},
    {1017, 140, {"e14(2,0,1)"}},
    {1017, 214, {"e14(2,0,1)"}},
    {1017, 128, {"e14(3,0,1)"}},
    {1017, 182, {"e14(3,0,1)"}},
    {1018, 98, {"e14(1,0,1)"}},
    {1018, 100, {"e14(1,0,1)"}},
    {1018, 176, {"e14(1,0,1)"}},
    {1018, 234, {"e14(1,0,1)"}},
    {1018, 288, {"e14(1,0,1)"}},
    {1019, 2, {"te(13)"}},
    {1019, 16, {"e14(11,0,1)"}},
    {1034, 0, {"phase"}},
    {1036, 50, {"te(1)"}},
    {1036, 46, {"te(21)"}},
    {1038, 148, {"te(15)"}},
    {1038, 156, {"e14(0,0,1)"}},
    {1042, 30, {"te(28)"}},
    {1043, 0, {"cam(44,1)", "cam(73,1)"}},
    {1043, 30, {"cam(44,1)", "cam(73,1)", "te(16)"}},
    {1044, 10, {}},
    {1052, 72, {"e14(4,0,1)"}},
    {1052, 80, {"e14(1,0,1)"}},
    {1052, 84, {"e14(4,1,1)"}},
    {1054, 102, {"te(17)"}},
    {1054, 110, {"te(18)", "e0f(5,4,1)"}},
    {1060, 48, {"linked(27,6)"}},
    {1061, 30, {"e0d(26,7,1)"}},
    {1065, 20, {"e14(3,128,1)"}},
    {1065, 128, {"e14(3,128,0.6)"}},
    {1065, 164, {"e14(3,128,0.6)"}},
    {1065, 60, {"e14(1,128,1)"}},
    {1068, 268, {"e14(0,0,0.9)"}},
    {1069, 162, {"te(23)"}},
    {1069, 142, {"e14(18,128,1)"}},
    {1069, 148, {"e14(1,128,1)"}},
    {1069, 188, {"e14(1,128,1)"}},
    {1069, 238, {"e14(1,128,1)"}},
    {1069, 282, {"e14(1,128,1)"}},
    {1074, 162, {"te(23)"}},
    {1074, 142, {"e14(18,129,1)"}},
    {1074, 282, {"e14(1,128,1)"}},
    {1073, 0, {"cam(26,2)"}},
    {1073, 28, {"cam(26,2)", "e14(10,128,1)"}},
    {1073, 51, {"cam(26,2)", "e14(10,128,1)"}},
    {1073, 52, {"cam(26,2)"}},
    {1078, 8, {"e14(11,0,1)"}},
    {1084, 42, {"e14(1,0,1)"}},
    {1084, 60, {"e14(1,0,1)"}},
    {1084, 80, {"e14(1,0,1)"}},
    {1090, 50, {"e14(9,0,1)", "e14(14,0,1)"}},
    {1090, 102, {"e14(9,0,1)", "e14(14,0,1)"}},
    {1095, 10, {"e14(11,128,1)"}},
    {1096, 12, {}},
    {1100, 28, {"e14(2,6,1.8)"}},
    {1100, 54, {"e0d(2,3,7)"}},
    {1100, 119, {"e0d(2,3,7)"}},
    {1100, 120, {}},
    {1101, 100, {}},
    {1105, 106, {"te(24)"}},
    {1106, 110, {"te(18)", "e0f(5,14,1)"}},
    {1108, 70, {"te(3)"}},
    {1108, 74, {"e0d(2,19,1.4)", "in_area", "joint", "mark((5,-20,7),4660,1)"}},
    {1108, 14, {"e0d(12,20,8)"}},
    {1108, 32, {"e0d(6,20,8)"}},
    {1109, 68, {"te(2)"}},
    {1109, 76, {"e14b(0,30,20,(0,0,0,0),1.5)"}},
    {1110, 122, {"te(24)"}},
    {1111, 56, {"e0d(44,7,2)"}},
    {1112, 46, {"te(4)"}},
    {1114, 94, {"te(32)"}},
    {1114, 64, {"e14(13,0,1.25)"}},
    {1114, 66, {"e14(21,0,1.25)"}},
    {1116, 198, {"e14(1,0,1)"}},
    {1116, 284, {"e14(1,0,1)"}},
    {1116, 328, {"e14(1,0,1)"}},
    {1116, 368, {"e14(1,0,1)"}},
    {1116, 408, {"e14(1,0,1)"}},
    {1116, 468, {"e14(1,0,1)"}},
    {1116, 200, {}},
    {1120, 22, {}},
    {1121, 8, {}},
    {1122, 0, {"cam(2,5)"}},
    {1122, 2, {"cam(2,5)", "te(30)", "te(33)", "e0d(2,19,1.8)"}},
};

TEST_F(Em17MotionEventsTest, EveryBranchAtEveryFrame) {
  // The two halves of the yaw differ, so the mark of 1108 proves which one is used: 0x1234 is
  // 4660, the turn expected there.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xABCD1234);
  // This height must replace the joint's y of 6 in the mark of 1108, hence the -20 in its row.
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -20.0f);
  // The rows run on one actor without a reset between them, so no row may rely on state left by
  // another. Some rows lie on range ends: 1073 still spawns at 51 but not at 52, and 1100 at 119
  // but not at 120.
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + num(c.frame));
    EXPECT_EQ(events(c.code, c.frame), c.expected);
  }
}

// The common step runs on every call: the code copied (unconditionally), the floor flag stored;
// a code without a branch and 1001 create nothing and test nothing.
TEST_F(Em17MotionEventsTest, CommonStep) {
  const struct {
    // 1000 and 1123 lie just outside the codes that have rows. 0x8000 + 1002 must not be taken for
    // 1002, which would log camera and te entries at frame 2. The flag 0x101 must be stored as
    // 0x01, because only its low byte is kept.
    u32 code, flag;
  } cases[] = {{1003, 1}, {1001, 0}, {1000, 1}, {1123, 0}, {0x8000 + 1002, 1}, {1069, 0x101}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Both fields are filled with values that no case expects, so a store that did not happen
    // shows up as a mismatch.
    psp_store_u16(MONSTER + EM17_MONSTER_SEEN_MOTION, 0xFFFF);
    psp_store_u8(MONSTER + EM17_MONSTER_OVER_MARKED_FLOOR, 0x55);
    floor_flag = c.flag;
    const Log got = events(c.code, 2.0f);
    // 1069 has a branch of its own and therefore runs frame tests; it is here only for the two
    // stores.
    if (c.code != 1069) {
      EXPECT_EQ(got, Log{});
      EXPECT_EQ(tests, Log{});
    }
    EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_SEEN_MOTION), c.code);
    EXPECT_EQ(psp_load_u8(MONSTER + EM17_MONSTER_OVER_MARKED_FLOOR), c.flag & 0xFF);
  }
}

// Frame lists stop at the first frame that passes.
TEST_F(Em17MotionEventsTest, FrameListsStopAtFirst) {
  events(1011, 104.0f);
  // 1011 names 52, 104 and 162. The match at 104 ends the list, so W162 is absent.
  EXPECT_EQ(tests, (Log{"W52", "W104"}));
  events(1116, 0.0f);
  // Frame 0 matches nothing, so the list is walked to its end and all six frames appear.
  EXPECT_EQ(tests, (Log{"W198", "W284", "W328", "W368", "W408", "W468"}));
  events(1018, 176.0f);
  // 1018 also names 234 and 288, which are not reached once 176 has passed.
  EXPECT_EQ(tests, (Log{"W98", "W100", "W176"}));
}

// The frame-2 rule: frame tests at 2 follow a speed other than 1.0; ranges from 2 do not.
TEST_F(Em17MotionEventsTest, FrameTwoRule) {
  // The tested frame is 2 times the speed: 4 at speed 2.0 and 3 at speed 1.5. At speed 1.0 it
  // stays 2, which is what the rows of CASES use.
  speed(2.0f);
  EXPECT_EQ(events(1006, 4.0f), (Log{"cam(60,1)", "te(8)"}));
  // Other frames are not scaled: the row at 30 still answers at 30 with speed 2.0.
  EXPECT_EQ(events(1006, 30.0f), (Log{"cam(60,1)", "te(7)"}));
  EXPECT_EQ(events(1006, 2.0f), Log{"cam(60,1)"});
  trail(true);
  // At frame 2 the te(8) row is silent, since it now waits for 4, while the trail range starting
  // at 2 already spawns.
  EXPECT_EQ(events(1006, 2.0f), (Log{"cam(60,1)", "e14(26,0,1)"}));
  // W4 shows the moved frame test, R2 and R78 the unmoved range bounds.
  EXPECT_EQ(tests, (Log{"W30", "W4", "R2", "R78"}));
  speed(1.5f);
  trail(false);
  EXPECT_EQ(events(1002, 3.0f), (Log{"cam(44,1)", "cam(116,1)", "te(9)"}));
  EXPECT_EQ(events(1005, 3.0f), (Log{"cam(60,1)", "te(5)"}));
  EXPECT_EQ(events(1010, 3.0f), Log{"te(20)"});
  EXPECT_EQ(events(1019, 3.0f), Log{"te(13)"});
  EXPECT_EQ(events(1122, 3.0f), (Log{"cam(2,5)", "te(30)", "te(33)", "e0d(2,19,1.8)"}));
  // Frame 2 is no longer the event frame at speed 1.5, so only the camera call, which has no frame
  // test, remains.
  EXPECT_EQ(events(1122, 2.0f), Log{"cam(2,5)"});
}

// The trail ranges: tested only with the trail bit, after the frame rows; A reached and B not, on
// a fourth tick; the random flag drawn just before the spawn.
TEST_F(Em17MotionEventsTest, TrailRanges) {
  struct Row {
    u32 code;
    f32 at;
    bool on;
    u32 tick;
    Log expected;
  };
  // Pairs of rows pin the half-open ranges: 1005 spawns at 77 and not at 78. Ticks 0, 4 and 8 pass
  // the gate, while 2, 3, 5 and 6 do not. Rows without rnd, such as those of 1005, 1006 and 1044,
  // have a fixed flag. 1106 at 110 shows the order: frame-row spawns first, then the random draw
  // and the trail.
  const Row rows[] = {
      {1005, 2, true, 4, {"cam(60,1)", "te(5)", "e14(26,1,1)"}},
      {1005, 77, true, 4, {"cam(60,1)", "e14(26,1,1)"}},
      {1005, 78, true, 4, {"cam(60,1)"}},
      {1005, 40, true, 5, {"cam(60,1)"}},
      {1005, 40, false, 4, {"cam(60,1)"}},
      {1006, 40, true, 0, {"cam(60,1)", "e14(26,0,1)"}},
      {1015, 70, true, 4, {"rnd", "e14(26,1,1)"}},
      {1015, 84, true, 4, {}},
      {1015, 146, true, 4, {"rnd", "e14(26,1,1)"}},
      {1015, 233, true, 4, {"rnd", "e14(26,1,1)"}},
      {1015, 234, true, 4, {}},
      {1015, 150, true, 2, {}},
      {1015, 150, false, 4, {}},
      {1017, 8, true, 4, {"rnd", "e14(26,1,1)"}},
      {1017, 128, true, 4, {"e14(3,0,1)"}},
      {1017, 115, true, 4, {"rnd", "e14(26,1,1)"}},
      {1017, 116, true, 4, {}},
      {1018, 14, true, 4, {"rnd", "e14(26,1,1)"}},
      {1018, 86, true, 4, {}},
      {1018, 100, false, 4, {"e14(1,0,1)"}},
      {1019, 18, true, 4, {"rnd", "e14(26,1,1)"}},
      {1019, 16, true, 4, {"e14(11,0,1)"}},
      {1019, 43, true, 4, {"rnd", "e14(26,1,1)"}},
      {1019, 20, false, 4, {}},
      {1044, 6, true, 4, {"e14(26,1,1)"}},
      {1044, 37, true, 8, {"e14(26,1,1)"}},
      {1044, 38, true, 4, {}},
      {1044, 20, false, 4, {}},
      {1044, 20, true, 3, {}},
      {1095, 10, true, 4, {"e14(11,128,1)", "rnd", "e14(26,1,1)"}},
      {1095, 60, true, 4, {}},
      {1095, 4, false, 4, {}},
      {1096, 12, true, 4, {"rnd", "e14(26,1,1)"}},
      {1096, 24, true, 4, {}},
      {1096, 46, true, 4, {"rnd", "e14(26,1,1)"}},
      {1096, 89, true, 4, {"rnd", "e14(26,1,1)"}},
      {1096, 90, true, 4, {}},
      {1096, 50, true, 6, {}},
      {1101, 58, true, 4, {"rnd", "e14(26,1,1)"}},
      {1101, 270, true, 4, {}},
      {1101, 410, true, 4, {"rnd", "e14(26,1,1)"}},
      {1101, 440, true, 4, {}},
      {1101, 100, false, 4, {}},
      {1106, 64, true, 4, {"rnd", "e14(26,1,1)"}},
      {1106, 110, true, 4, {"te(18)", "e0f(5,14,1)", "rnd", "e14(26,1,1)"}},
      {1106, 468, true, 4, {}},
      {1106, 110, false, 4, {"te(18)", "e0f(5,14,1)"}},
  };
  // Bit 0 is set, so every row that draws a random value expects 1 as the second argument of e14.
  random_value = 0xFFFF;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " at " + num(r.at) + " tick " + std::to_string(r.tick));
    trail(r.on);
    tick(r.tick);
    EXPECT_EQ(events(r.code, r.at), r.expected);
  }
  // The value is nonzero but has bit 0 clear, and the flag must be 0; a plain nonzero test would
  // give 1.
  random_value = 0x2;
  trail(true);
  tick(0);
  EXPECT_EQ(events(1096, 50.0f), (Log{"rnd", "e14(26,0,1)"}));
}

// Ranges without the trail bit (1073, 1100, 1105) run whatever the motion flags, on fourth ticks;
// the two ranges of 1105 are separate rows with the kind-relative size.
TEST_F(Em17MotionEventsTest, PlainRanges) {
  // The reference size sits in the parameter record of kind 17, found by record size times kind.
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 17 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 0.5f);
  // The expected lists are the same in both passes, which proves that the trail bit plays no part
  // here.
  for (bool on : {false, true}) {
    trail(on);
    tick(12);
    EXPECT_EQ(events(1073, 40.0f), (Log{"cam(26,2)", "e14(10,128,1)"}));
    EXPECT_EQ(events(1100, 60.0f), Log{"e0d(2,3,7)"});
    EXPECT_EQ(events(1105, 64.0f), Log{"e14(26,0,2.5)"});  // 1.25 / 0.5
    // At 64 the first range has begun and not ended, so it spawns. The second range is still
    // examined, but stops at its start of 208 without testing its end.
    EXPECT_EQ(tests, (Log{"W106", "R64", "R88", "R208"}));
    EXPECT_EQ(events(1105, 87.0f), Log{"e14(26,0,2.5)"});
    EXPECT_EQ(events(1105, 100.0f), Log{});
    // The tests match those at frame 64 although nothing spawns: 100 lies past 88, the end of the
    // first range, and before 208.
    EXPECT_EQ(tests, (Log{"W106", "R64", "R88", "R208"}));
    EXPECT_EQ(events(1105, 208.0f), Log{"e14(26,1,2.5)"});
    // Only when 208 has been reached is the end of the second range, 268, tested too.
    EXPECT_EQ(tests, (Log{"W106", "R64", "R88", "R208", "R268"}));
    EXPECT_EQ(events(1105, 268.0f), Log{});
    // 13 is not a multiple of 4, so the spawns stop, but the camera call of 1073 goes on because
    // it is outside the tick gate.
    tick(13);
    EXPECT_EQ(events(1073, 40.0f), Log{"cam(26,2)"});
    EXPECT_EQ(events(1100, 60.0f), Log{});
    EXPECT_EQ(events(1105, 230.0f), Log{});
  }
  // With the reference equal to the actor's size the scale is 1.25 / 1.25 = 1.
  psp_store_float(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 17 + ACTOR_KIND_PARAMS_REFERENCE_SIZE, 1.25f);
  tick(12);
  EXPECT_EQ(events(1105, 230.0f), Log{"e14(26,1,1)"});
}

// The height gate (y at most 1000 above the floor height) of 1015 and 1018 row 1 and of 1090.
TEST_F(Em17MotionEventsTest, HeightGate) {
  const struct {
    f32 y, floor;
    // The limit is inclusive and relative: 1000 over 0 and 1200 over 200 pass, 1000.25 over 0 and
    // 1300 over 200 fail. An actor below the floor, at -10, passes as well.
    bool passes;
  } cases[] = {{1000, 0, true}, {1000.25f, 0, false}, {-10, 0, true}, {1200, 200, true}, {1300, 200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(num(c.y) + " over " + num(c.floor));
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, c.floor);
    EXPECT_EQ(events(1015, 86.0f), c.passes ? Log{"e14(1,0,1)"} : Log{});
    EXPECT_EQ(events(1018, 98.0f), c.passes ? Log{"e14(1,0,1)"} : Log{});
    EXPECT_EQ(events(1018, 234.0f), Log{"e14(1,0,1)"});  // row 2 has no gate
    EXPECT_EQ(events(1090, 102.0f), c.passes ? (Log{"e14(9,0,1)", "e14(14,0,1)"}) : Log{});
  }
  // The floor height is still 200 from the last case, so the actor is 4800 above it. The trail of
  // 1015 spawns all the same: the gate covers its frame row, not its ranges.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5000.0f);
  trail(true);
  tick(4);
  EXPECT_EQ(events(1015, 72.0f), (Log{"rnd", "e14(26,0,1)"}));
}

// The kind gates: 17 and 47 against the others, 22 for 1120/1121, and 1054's three subtypes.
TEST_F(Em17MotionEventsTest, KindGates) {
  struct Row {
    u32 kind, code;
    f32 at;
    Log expected;
  };
  // Kind 47 shares the results of 17 in most of these motions, but not in 1054, where 17, 22 and
  // 47 have a te number each and kind 5 has none, while e0f is made for all four. In 1120 kind 47
  // makes nothing.
  const Row rows[] = {
      {47, 1017, 150, {"te(11)"}},    {22, 1017, 150, {"te(27)"}},   {5, 1017, 150, {"te(27)"}},
      {47, 1036, 50, {"te(1)"}},      {22, 1036, 50, {"te(25)"}},    {16, 1036, 50, {"te(25)"}},
      {47, 1069, 162, {"te(23)"}},    {22, 1074, 162, {"te(29)"}},   {5, 1069, 162, {"te(29)"}},
      {47, 1109, 68, {"te(2)"}},      {22, 1109, 68, {"te(26)"}},    {18, 1109, 68, {"te(26)"}},
      {47, 1110, 122, {"te(24)"}},    {22, 1110, 122, {}},           {5, 1110, 122, {}},
      {47, 1111, 56, {"e0d(44,7,2)"}}, {22, 1111, 56, {}},           {5, 1111, 56, {}},
      {47, 1054, 110, {"te(37)", "e0f(5,4,1)"}},
      {22, 1054, 110, {"te(36)", "e0f(5,4,1)"}},
      {17, 1054, 110, {"te(18)", "e0f(5,4,1)"}},
      {5, 1054, 110, {"e0f(5,4,1)"}},
      {22, 1120, 22, {"e14(2,0,1.5)"}},
      {22, 1120, 82, {"e14(3,0,1.5)"}},
      {22, 1120, 102, {"e0d(2,19,1)"}},
      {22, 1120, 170, {"e14(11,128,0.8)"}},
      {47, 1120, 22, {}},
      {22, 1121, 206, {"e14(11,128,0.5)"}},
      {23, 1121, 206, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.kind) + " " + std::to_string(r.code) + " at " + num(r.at));
    kind(r.kind);
    EXPECT_EQ(events(r.code, r.at), r.expected);
  }
  // The kind test of 1110, 1111, 1120 and 1121 comes before any frame test.
  kind(5);
  // Kind 5 fails the gate of all four motions. An empty tests list shows that the call left before
  // the frame was looked at, even for 1121, which has a row at frame 8.
  for (u32 code : {1110u, 1111u, 1120u, 1121u}) {
    events(code, 8.0f);
    EXPECT_EQ(tests, Log{}) << code;
  }
}

// Motion 1111 skips its event while bit 0 of +696 is set (the bit tested before the frame).
TEST_F(Em17MotionEventsTest, Motion1111FinalMark) {
  // These values all have bit 0 set, alone or with others.
  for (u32 marks : {1u, 3u, 0xFFu}) {
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, marks);
    EXPECT_EQ(events(1111, 56.0f), Log{}) << marks;
    EXPECT_EQ(tests, Log{});
  }
  // Every bit but bit 0 is set and the event runs, so the other marks do not block it.
  psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 0xFE);
  EXPECT_EQ(events(1111, 56.0f), Log{"e0d(44,7,2)"});
}

// Motion 1122's frame-2 row by the action number.
TEST_F(Em17MotionEventsTest, Motion1122ByActionNumber) {
  // Action number 2 leaves out te(33) and lowers the e0d scale from 1.8 to 1.4; te(30) is made
  // either way.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 2);
  EXPECT_EQ(events(1122, 2.0f), (Log{"cam(2,5)", "te(30)", "e0d(2,19,1.4)"}));
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 3);
  EXPECT_EQ(events(1122, 2.0f), (Log{"cam(2,5)", "te(30)", "te(33)", "e0d(2,19,1.8)"}));
}

// The ground mark: only for an actor of the current area, at joint 2's x and z on the floor
// height, turned by the yaw's low halfword, scale 1.0.
TEST_F(Em17MotionEventsTest, GroundMark) {
  // 1121 has events for kind 22 only, so the default 17 would make no mark.
  kind(22);
  // The low halfword is 0xFFFF and must arrive as 65535: neither sign-extended to -1 nor joined by
  // the 1 above it.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x0001FFFF);
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 33.5f);
  EXPECT_EQ(events(1121, 8.0f), (Log{"e0d(2,19,1)", "in_area", "joint", "mark((5,33.5,7),65535,1)"}));
  in_area = 0;
  // The area test comes before the joint is read, so a refusal leaves neither joint nor mark in
  // the log, while the e0d spawn ahead of it stays.
  EXPECT_EQ(events(1121, 8.0f), (Log{"e0d(2,19,1)", "in_area"}));
  // A nonzero answer is not enough: 2 is refused just like 0. This run uses 1108, which makes its
  // mark under the same condition.
  in_area = 2;
  EXPECT_EQ(events(1108, 74.0f), (Log{"e0d(2,19,1.4)", "in_area"}));
}

// Motion 1034 hands the phase burst over on every call, whatever the frame.
TEST_F(Em17MotionEventsTest, PhaseBurstEveryCall) {
  // The frames include a negative one, and the empty tests list confirms that no frame test is
  // made.
  for (f32 at : {-1.0f, 0.0f, 45.0f}) {
    EXPECT_EQ(events(1034, at), Log{"phase"});
    EXPECT_EQ(tests, Log{});
  }
}

}  // namespace
