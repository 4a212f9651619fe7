// The em55 motion-frame events: the motion copy and its latch, the blend call, every row's frame
// tests and effects at every listed frame, the two-frame tests, the speed-scaled frame of 1044 and
// 1014, and the forward object of motion 1041.
#include "game/game_task/actor_core/motion_frame_test_fixture.h"

#include <cmath>

#include "kit_gen/em55.h"

#include "game_records/em55/em55_monster.h"

namespace {

using namespace motion_frame_test;
namespace em = game::em55;
namespace eb = game::eboot;
namespace gs = game::game_sub;
namespace gt = game::game_task;

// The fakes that receive the actor in a0 compare it with this address, so a wrong pointer fails
// inside the call that got it.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 55;

// Replaces the guest functions that the frame events call with fakes that write short log entries,
// so a test can compare one call's effects as an ordered list. Arguments that vary by row go into
// the entry; those expected to stay fixed are checked inside the fake.
class Em55MotionEventsTest : public MotionFrameTest {
 protected:
  void SetUp() override {
    MotionFrameTest::SetUp();
    set_up(em::kit_register_module, ACTOR);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    // This size comes back as the third value of the P entries, which is why the table below
    // expects P(0,40,1.5).
    psp_store_float(ACTOR + GAME_ACTOR_SIZE, 1.5f);
    // The blend is counted, not logged, so the expected logs hold row effects alone and a motion
    // without a row can still show that it blended.
    fake_fn(em::em55_blend_1952::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      ++blends;
    });
    // The float argument is 2.0 for the listed rows whatever the actor's size, so it is checked
    // here and left out of the entry.
    fake_fn(em::em55_joint_ground_effect::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 2.0f);
      log.push_back("G(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + arg(reg(R_A3)) + ")");
    });
    log_args(em::em55_joint_ground_extras::address, "X", 1);
    log_task(gt::spawn_task_object_em55::address, "T");
    // Unlike the ground effect, the float is part of this entry, because it follows the actor's
    // size and one test changes that size.
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("P(" + arg(reg(R_A1)) + "," + arg(reg(R_A2)) + "," + num(guest_regs.f[12]) + ")");
    });
    fake_fn(gs::spawn_class1c_on_entity_entry::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back("C(" + arg(reg(R_A1)) + ")");
    });
    // The question is logged as well as answered, so a test can tell "asked and refused" from "not
    // asked", and can see that it comes before the spawn.
    fake_fn(eb::actor_id666_matches_record::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("in_area");
      reg(R_V0) = in_area;
    });
    // The point is passed by address, so its three floats are copied out while the call is
    // running; the tests then need not rely on that guest memory after the return.
    fake_fn(gs::managed_object_spawn_class_c::address, [this] {
      EXPECT_EQ(reg(R_A2), 17u);
      EXPECT_EQ(reg(R_A3), KIND);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      point[0] = psp_load_float(reg(R_A0));
      point[1] = psp_load_float(reg(R_A0) + 4);
      point[2] = psp_load_float(reg(R_A0) + 8);
      forward_yaw = reg(R_A1);
      log.push_back("forward");
    });
  }
  // Runs the events for one motion code with an update that crosses the given frame, and returns
  // the effects. The frame tests made by the same call are left in the fixture's tests log, which
  // the next call replaces.
  Log events(u32 code, f32 at) { return run_at(em::em55_motion_frame_events::address, code, at); }

  // in_area starts nonzero so that the table's row for motion 1041 at frame 204 gets its forward
  // object without extra setup.
  u32 blends = 0, in_area = 1, forward_yaw = 0;
  f32 point[3] = {};
};

// The expected log is compared whole and in order. Motion 1042 shows why: at frame 160 the task
// T(14) comes before the point effect, while at 176 the point effect comes before the ground
// effect.
struct Case {
  u32 code;
  f32 frame;
  Log expected;
};

// Every row at each frame it lists (an update that crosses that frame only), speed 1.0.
const Case CASES[] = {
    {1059, 414, {"P(0,40,1.5)"}},
    {1058, 62, {"G(22,7,0)"}},
    {1058, 188, {"G(22,7,0)"}},
    {1057, 62, {"G(30,7,0)"}},
    {1057, 188, {"G(30,7,0)"}},
    {1056, 62, {"G(18,7,0)"}},
    {1056, 188, {"G(18,7,0)"}},
    {1055, 62, {"G(26,7,0)"}},
    {1055, 188, {"G(26,7,0)"}},
    {1054, 80, {"G(10,7,0)"}},
    {1054, 126, {"G(6,7,0)"}},
    {1054, 238, {"G(30,7,0)"}},
    {1054, 338, {"G(18,7,0)"}},
    {1052, 116, {"P(0,0,1.5)"}},
    {1052, 90, {"T(25)"}},
    {1050, 122, {"G(22,7,0)"}},
    {1050, 178, {"G(18,7,0)"}},
    {1050, 236, {"G(26,7,0)"}},
    {1050, 288, {"G(30,7,0)"}},
    {1045, 176, {"G(30,7,0)"}},
    {1045, 192, {"G(6,4,0)"}},
    {1045, 270, {"G(22,7,0)"}},
    {1045, 278, {"G(10,4,0)"}},
    {1044, 2, {"C(26)"}},
    {1043, 88, {"G(10,7,0)"}},
    {1043, 148, {"G(22,7,0)"}},
    {1043, 158, {"G(6,7,0)"}},
    {1043, 248, {"G(30,7,0)"}},
    {1043, 380, {"C(25)"}},
    {1042, 82, {"T(12)"}},
    {1042, 146, {"T(13)"}},
    {1042, 160, {"T(14)", "P(2,38,1.5)"}},
    {1042, 166, {"T(15)"}},
    {1042, 242, {"T(16)"}},
    {1042, 334, {"T(17)"}},
    {1042, 96, {"G(26,7,0)", "X(26)"}},
    {1042, 176, {"P(3,39,1.5)", "G(22,7,0)"}},
    {1042, 256, {"G(18,7,0)", "X(18)"}},
    {1042, 346, {"G(30,7,0)", "X(30)"}},
    {1041, 170, {"T(1)"}},
    {1041, 204, {"in_area", "forward"}},
    {1035, 140, {"G(18,7,1)"}},
    {1035, 238, {"G(26,7,1)"}},
    {1035, 340, {"G(22,7,1)"}},
    {1035, 438, {"G(30,7,1)"}},
    {1025, 34, {"G(26,7,0)"}},
    {1025, 86, {"G(22,7,0)"}},
    {1025, 132, {"G(18,7,0)"}},
    {1025, 184, {"G(30,7,0)"}},
    {1024, 126, {"G(6,7,0)"}},
    {1024, 238, {"G(26,7,0)"}},
    {1024, 338, {"G(18,7,0)"}},
    {1022, 94, {"P(0,0,1.5)"}},
    {1022, 50, {"T(24)"}},
    {1020, 74, {"G(18,7,0)"}},
    {1020, 178, {"G(18,7,0)"}},
    {1020, 122, {"G(22,7,0)"}},
    {1020, 236, {"G(26,7,0)"}},
    {1020, 288, {"G(30,7,0)"}},
    {1016, 120, {"T(2)"}},
    {1016, 144, {"P(11,38,1.5)"}},
    {1015, 170, {"G(30,7,0)"}},
    {1015, 198, {"G(6,4,0)"}},
    {1015, 270, {"G(22,7,0)"}},
    {1015, 292, {"G(10,4,0)"}},
    {1014, 2, {"C(26)"}},
    {1013, 88, {"G(10,7,0)"}},
    {1013, 140, {"G(22,7,0)"}},
    {1013, 158, {"G(6,7,0)"}},
    {1013, 240, {"G(30,7,0)"}},
    {1013, 380, {"C(25)"}},
    {1012, 48, {"T(5)"}},
    {1012, 82, {"T(6)"}},
    {1012, 110, {"T(7)"}},
    {1012, 160, {"T(8)"}},
    {1012, 190, {"T(9)"}},
    {1012, 240, {"T(10)"}},
    {1012, 334, {"T(11)"}},
    {1012, 64, {"G(6,7,0)", "X(6)"}},
    {1012, 206, {"G(6,7,0)", "X(6)"}},
    {1012, 96, {"G(26,7,0)", "X(26)"}},
    {1012, 126, {"G(10,7,0)", "X(10)"}},
    {1012, 176, {"G(22,7,0)", "X(22)"}},
    {1012, 256, {"G(18,7,0)", "X(18)"}},
    {1012, 346, {"G(30,7,0)", "X(30)"}},
    {1011, 124, {"T(4)"}},
    {1011, 58, {"G(18,7,0)"}},
    {1011, 160, {"P(11,39,1.5)"}},
    {1010, 124, {"T(3)"}},
    {1010, 58, {"G(26,7,0)"}},
    {1010, 160, {"P(11,38,1.5)"}},
    {1006, 68, {"G(26,7,1)"}},
    {1006, 136, {"G(18,7,1)"}},
    {1006, 210, {"G(30,7,1)"}},
    {1006, 278, {"G(22,7,1)"}},
    {1002, 46, {"G(26,7,3)"}},
    {1002, 148, {"G(22,7,3)"}},
    {1002, 256, {"G(18,7,3)"}},
    {1002, 358, {"G(30,7,3)"}},
    {1031, 46, {"G(26,7,3)"}},
    {1031, 148, {"G(22,7,3)"}},
    {1031, 256, {"G(18,7,3)"}},
    {1031, 358, {"G(30,7,3)"}},
    {1003, 94, {"G(30,7,3)"}},
    {1003, 196, {"G(18,7,3)"}},
    {1003, 304, {"G(22,7,3)"}},
    {1003, 406, {"G(26,7,3)"}},
    {1032, 94, {"G(30,7,3)"}},
    {1032, 196, {"G(18,7,3)"}},
    {1032, 304, {"G(22,7,3)"}},
    {1032, 406, {"G(26,7,3)"}},
    {1004, 38, {"G(26,7,3)"}},
    {1004, 142, {"G(22,7,3)"}},
    {1004, 248, {"G(18,7,3)"}},
    {1004, 352, {"G(30,7,3)"}},
    {1033, 38, {"G(26,7,3)"}},
    {1033, 142, {"G(22,7,3)"}},
    {1033, 248, {"G(18,7,3)"}},
    {1033, 352, {"G(30,7,3)"}},
    {1005, 38, {"G(18,7,3)"}},
    {1005, 142, {"G(30,7,3)"}},
    {1005, 248, {"G(26,7,3)"}},
    {1005, 352, {"G(22,7,3)"}},
    {1034, 38, {"G(18,7,3)"}},
    {1034, 142, {"G(30,7,3)"}},
    {1034, 248, {"G(26,7,3)"}},
    {1034, 352, {"G(22,7,3)"}},
};

// Each case makes two calls with the same motion: one at the listed frame, which must give exactly
// the expected effects, and one at a frame that must give none.
TEST_F(Em55MotionEventsTest, EveryRowAtEveryFrame) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::to_string(c.code) + " at " + num(c.frame));
    EXPECT_EQ(events(c.code, c.frame), c.expected);
    // The copy is read as a halfword after a call that fired effects, so a row that fires must not
    // keep the motion code from being stored.
    EXPECT_EQ(psp_load_u16(ACTOR + EM55_MONSTER_MOTION_SEEN), c.code);
    // Frame 1 lies below the lowest frame in the table, which is 2 for motions 1044 and 1014, so
    // the log must be empty whichever row is chosen.
    EXPECT_EQ(events(c.code, 1.0f), Log{});  // a frame no row lists
  }
  // The counter is not reset between cases, so the two calls per case add up to twice the table's
  // length. A blend skipped on a call with effects, or on one without, would lower the sum.
  EXPECT_EQ(blends, 2 * (sizeof CASES / sizeof CASES[0]));
}

// The number of frame tests each row makes on every call: 112 over the 30 rows, the shared rows
// counted once.
TEST_F(Em55MotionEventsTest, FrameTestsPerRow) {
  size_t total = 0;
  // Motions 1031 to 1034 are left out here because they share the rows of 1002 to 1005, and
  // counting them would add those tests twice.
  for (u32 code : {1059u, 1058u, 1057u, 1056u, 1055u, 1054u, 1052u, 1050u, 1045u, 1044u, 1043u, 1042u, 1041u, 1035u,
                   1025u, 1024u, 1022u, 1020u, 1016u, 1015u, 1014u, 1013u, 1012u, 1011u, 1010u, 1006u, 1002u, 1003u,
                   1004u, 1005u}) {
    // No row lists frame 0, so no test succeeds. A two-frame test then has to ask for its second
    // frame too, which makes the log show the full number of tests a row can make.
    events(code, 0.0f);
    total += tests.size();
  }
  EXPECT_EQ(total, 112u);
  for (u32 pair : {1031u, 1032u, 1033u, 1034u}) {
    // Subtracting 29 gives the motion that shares the row: 1031 pairs with 1002 and 1034 with
    // 1005. The first log is copied because the second call replaces it.
    events(pair - 29, 0.0f);
    const Log first = tests;
    events(pair, 0.0f);
    EXPECT_EQ(tests, first) << pair;
  }
}

// A motion without a row makes no test; the copy, the latch and the blend still run; the latch
// is cleared only when the copy is renewed.
TEST_F(Em55MotionEventsTest, MotionCopyAndLatch) {
  // The last code is 1002 with bit 15 set, and the frame used below, 46, is one that motion 1002
  // lists. If the high bit were dropped when choosing the row, G(26,7,3) would appear in the log.
  for (u32 code : {1001u, 1053u, 1060u, 1036u, 0x8000u + 1002u}) {
    SCOPED_TRACE(code);
    psp_store_u8(ACTOR + EM55_MONSTER_FRAME_EVENT_LATCH, 9);
    blends = 0;
    EXPECT_EQ(events(code, 46.0f), Log{});
    EXPECT_EQ(tests, Log{});
    EXPECT_EQ(blends, 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM55_MONSTER_MOTION_SEEN), code);
    EXPECT_EQ(psp_load_u8(ACTOR + EM55_MONSTER_FRAME_EVENT_LATCH), 0u);
    psp_store_u8(ACTOR + EM55_MONSTER_FRAME_EVENT_LATCH, 9);
    events(code, 46.0f);
    // The second call repeats the motion, so for the ordinary codes the copy is not renewed and
    // the 9 stays. The code with bit 15 set counts as changed again, although the stored halfword
    // reads back equal to it, so its latch is cleared on both calls.
    EXPECT_EQ(psp_load_u8(ACTOR + EM55_MONSTER_FRAME_EVENT_LATCH), code < 0x8000 ? 9u : 0u);
  }
  // From 1042 to 1012: the latch cleared and row 1012 tested at once.
  events(1042, 0.0f);
  // The latch is set after 1042 has been copied, so only the change of motion in the next call can
  // clear it.
  psp_store_u8(ACTOR + EM55_MONSTER_FRAME_EVENT_LATCH, 1);
  // Both motions list frame 160, which shows the row used: 1042 would give T(14) and P(2,38,1.5),
  // and a row tested one update late would give nothing.
  EXPECT_EQ(events(1012, 160.0f), Log{"T(8)"});
  EXPECT_EQ(psp_load_u8(ACTOR + EM55_MONSTER_FRAME_EVENT_LATCH), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + EM55_MONSTER_MOTION_SEEN), 1012u);
}

// The two-frame tests ask the second frame only when the first is not crossed.
TEST_F(Em55MotionEventsTest, TwoFrameTests) {
  // Frames 62 and 188 lead to the same effect, so once 62 is crossed the second question is
  // skipped and one test is logged.
  events(1058, 62.0f);
  EXPECT_EQ(tests, Log{"W62"});
  events(1058, 188.0f);
  EXPECT_EQ(tests, (Log{"W62", "W188"}));
  // Frames 74 and 178 form the pair here. 74 is crossed, so 178 is missing from the log, while the
  // row's other three frames are still asked.
  events(1020, 74.0f);
  EXPECT_EQ(tests, (Log{"W74", "W122", "W236", "W288"}));
  // Crossing the second frame of the pair makes the row ask everything: 7 + 2 + 5 = 14. Crossing
  // 64 instead would leave 13.
  events(1012, 206.0f);
  EXPECT_EQ(tests.size(), 14u);  // 7 task frames, 64 then 206, then five more
  EXPECT_EQ(tests[7], "W64");
  EXPECT_EQ(tests[8], "W206");
}

// Motions 1044 and 1014 test frame 2.0 x the motion speed.
TEST_F(Em55MotionEventsTest, SpeedScaledFrame) {
  // At speed 1.5 the tested frame is 3.0 and at 0.5 it is 1.0. Checking the logged test as well as
  // the effect shows that the frame itself is scaled.
  for (f32 s : {1.0f, 1.5f, 0.5f, 2.0f}) {
    speed(s);
    EXPECT_EQ(events(1044, 2.0f * s), Log{"C(26)"}) << s;
    EXPECT_EQ(tests, Log{"W" + num(2.0f * s)});
    EXPECT_EQ(events(1014, 2.0f * s), Log{"C(26)"}) << s;
  }
  speed(1.5f);
  // At speed 1.5 the row waits for frame 3.0, so crossing 2.0 does nothing.
  EXPECT_EQ(events(1044, 2.0f), Log{});
  // Motion 1043 spawns the same kind of effect at a fixed frame: 380 still works at speed 1.5,
  // where a scaled frame would be 570.
  EXPECT_EQ(events(1043, 380.0f), Log{"C(25)"});
}

// The class-0x14 effects take the actor's first size float.
TEST_F(Em55MotionEventsTest, PointEffectSize) {
  psp_store_float(ACTOR + GAME_ACTOR_SIZE, 0.75f);
  // The second size float gets a value of its own, so reading the wrong one would print 9 in the
  // entry.
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 9.0f);
  EXPECT_EQ(events(1016, 144.0f), Log{"P(11,38,0.75)"});
  EXPECT_EQ(events(1059, 414.0f), Log{"P(0,40,0.75)"});
}

// The forward object: 1100 x the third size float ahead along the yaw, on the ground height,
// with the yaw's low halfword (the whole word, signed, turns it: 0x18000 is 1.5 turns); nothing for an actor outside the current area.
TEST_F(Em55MotionEventsTest, ForwardObject) {
  // A full turn is 65536 yaw units, with x following the sine and z the cosine. Yaw 16384 is a
  // quarter turn and gives x = 1100; yaw 8192 at size 2 gives 2200 x 0.7071 = 1555.635 on both
  // axes.
  const struct {
    u32 yaw;
    f32 size, x, z;
  } cases[] = {{16384, 1.0f, 1100, 0}, {0, 1.0f, 0, 1100}, {0xFFFFC000, 1.0f, -1100, 0},
               {32768, 0.5f, 0, -550}, {0x00018000, 1.0f, 0, -1100}, {8192, 2.0f, 1555.635f, 1555.635f}};
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 12.5f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yaw);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, c.size);
    EXPECT_EQ(events(1041, 204.0f), (Log{"in_area", "forward"}));
    EXPECT_NEAR(point[0], c.x, 0.01);
    // The height is compared exactly because it is taken over unchanged, while x and z go through
    // sine and cosine and need a tolerance.
    EXPECT_EQ(point[1], 12.5f);
    EXPECT_NEAR(point[2], c.z, 0.01);
    // The spawn gets the low halfword even where the full word set the direction: 0xFFFFC000
    // arrives as 0xC000 and 0x18000 as 0x8000.
    EXPECT_EQ(forward_yaw, c.yaw & 0xFFFF);
  }
  // The point is the actor's position moved ahead.
  psp_store_float(ACTOR + GAME_ACTOR_POSITION, 100.0f);
  psp_store_float(ACTOR + GAME_ACTOR_POSITION + 8, -40.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 16384);
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 8, 1.0f);
  events(1041, 204.0f);
  // A quarter turn moves the point along x alone: 100 + 1100 = 1200, and z stays at -40.
  EXPECT_NEAR(point[0], 1200.0f, 0.01);
  EXPECT_NEAR(point[2], -40.0f, 0.01);
  in_area = 0;
  EXPECT_EQ(events(1041, 204.0f), Log{"in_area"});
  // Any nonzero answer has to count as inside, so 2 must work as 1 does.
  in_area = 2;
  EXPECT_EQ(events(1041, 204.0f), (Log{"in_area", "forward"}));
}

}  // namespace
