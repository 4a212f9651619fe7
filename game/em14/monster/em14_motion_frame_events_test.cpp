// The em14 motion-frame events: the copy of the motion code, the frame tests (windows, the scaled
// frame 2, ranges, every fourth count), the trail gate, random flags and the motions with their
// own conditions (mode 4, the area id, byte +696, the kind, the action bytes, the joint points).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"

namespace {

namespace em = game::em14;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// Guest addresses the tests pick for the monster and for the objects it reaches. SetUp stores
// three of them in the global pointers, and the fakes compare their arguments with them.
constexpr u32 MONSTER = 0x08C00000, GAME_STATE = 0x08C60000, WORK_AREA = 0x08C70000, MANAGER = 0x08C80000;
// The joint matrix handed back by the actor_joint_plus208 fake; only the motion 1114 test fills
// it.
constexpr u32 MATRIX = 0x08C90000;
// Stack frame size of the function under test. Inside each fake the stack pointer must be
// STACK_TOP - 48, with the saved return address at offset 44.
constexpr u32 FRAME = 48;

// Runs the guest function with its callees replaced by fakes. Each fake checks the call's
// arguments and appends one line to `log`, so a test sets guest memory and the answer fields,
// calls run() and compares the ordered lines. Order matters in these comparisons: two events
// swapped make a test fail.
class Em14MotionFrameEventsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    // Speed 1 leaves the scaled frame 2 at exactly 2, so a test that puts 2.0f in `windows`
    // matches it without further setup.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 1.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0x20);  // the trail gate open
    // Arbitrary markers in f20 and f21. run() checks that both survive the call, since the caller
    // expects these registers to be kept.
    guest_regs.f[20] = 1.25f;
    guest_regs.f[21] = -3.5f;
    // Frame tests answer by the frame: windows in `windows`, ranges by `frame` (the current frame).
    logged(eb::animation_frame_window_test::address, [this](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(r(R_A1), 0u);
      s << "w" << guest_regs.f[12];
      // The match is exact float equality with a member of `windows`, so a test must list the very
      // frame value that the code passes, after any scaling.
      r(R_V0) = windows.count(guest_regs.f[12]) ? 1 : 0;
    }, false, true);
    // A range [a, b) comes from two of these answers: a reached and b not yet. With `frame` 40 and
    // the range [2, 78), 2 answers 1 and 78 answers 0x100, so it is inside; at 78 both answer 1
    // and it is outside.
    logged(eb::animation_frame_reached_test::address, [this](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      s << "r" << guest_regs.f[12];
      r(R_V0) = guest_regs.f[12] <= frame ? 1 : 0x100;  // a byte answer: 0x100 reads as 0
    }, false, true);
    // Takes the manager in a0 and the monster in a1, so the common a0 check is switched off and
    // both are checked here.
    logged(gt::spawn_task_object_em14::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MANAGER);
      EXPECT_EQ(r(R_A1), MONSTER);
      s << "task " << r(R_A2);
    }, false);
    logged(em::em14_motion_frame_camera_event::address, [](std::ostream& s) {
      s << "camera " << r(R_A1) << "," << r(R_A2);
    });
    logged(gs::spawn_class14_at_entity_point::address, [](std::ostream& s) {
      s << "point " << r(R_A1) << "," << r(R_A2) << "," << guest_regs.f[12];
    });
    // The offset is a four-float vector built at the bottom of the caller's stack frame and passed
    // by address in t0. It is read while the call is running, as later code may reuse that stack
    // space.
    logged(gs::spawn_class14_at_entity_point_b::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), 1u);
      EXPECT_EQ(r(R_T0), r(R_SP));
      s << "offset point " << r(R_A2) << "," << r(R_A3) << " (" << psp_load_float(r(R_T0)) << ","
        << psp_load_float(r(R_T0) + 4) << "," << psp_load_float(r(R_T0) + 8) << ","
        << psp_load_float(r(R_T0) + 12) << ") " << guest_regs.f[12];
    });
    logged(gs::spawn_class0d_at_entity_scaled::address, [](std::ostream& s) {
      s << "scaled " << r(R_A1) << "," << r(R_A2) << "," << guest_regs.f[12];
    });
    logged(em::em14_spawn_class14_point11::address, [](std::ostream& s) { s << "point11"; });
    // Successive draws return successive numbers, so a test can predict each random flag from the
    // low bit: starting at 7, the first draw gives 1 and the next, 8, gives 0. The "draw" line
    // also shows when no number was taken.
    logged(eb::random16::address, [this](std::ostream& s) {
      EXPECT_EQ(r(R_A0), WORK_AREA);
      EXPECT_EQ(r(R_A1), 1u);
      s << "draw";
      r(R_V0) = random_value++;
    }, false, true);
    logged(gs::spawn_class0d_at_position::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), r(R_SP));
      s << "0d at (" << psp_load_float(r(R_A0)) << "," << psp_load_float(r(R_A0) + 4) << ","
        << psp_load_float(r(R_A0) + 8) << "," << psp_load_float(r(R_A0) + 12) << ") " << r(R_A1) << ","
        << guest_regs.f[12];
    }, false);
    logged(gt::behaviour_call_by_state_phase::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A2), r(R_SP));
      s << "behaviour " << r(R_A1) << " (" << psp_load_float(r(R_A2)) << "," << psp_load_float(r(R_A2) + 4) << ","
        << psp_load_float(r(R_A2) + 8) << ") " << guest_regs.f[12];
    });
    logged(eb::actor_id666_matches_record::address, [this](std::ostream& s) {
      s << "here?";
      r(R_V0) = here;
    }, true, true);
    // Writes the fixed point (10, 20, 30) into the caller's stack buffer. Tests then recompute the
    // final positions from these three numbers.
    logged(eb::model_joint_position_get::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), r(R_SP));
      s << "joint " << r(R_A2);
      psp_store_float(r(R_A1), 10.0f);
      psp_store_float(r(R_A1) + 4, 20.0f);
      psp_store_float(r(R_A1) + 8, 30.0f);
    });
    // Answers with the address of a matrix in guest memory, which the function then reads for
    // itself.
    logged(eb::actor_joint_plus208::address, [](std::ostream& s) {
      s << "matrix " << r(R_A1);
      r(R_V0) = MATRIX;
    }, true, true);
    logged(gs::spawn_debris_burst::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), r(R_SP));
      s << "debris (" << psp_load_float(r(R_A0)) << "," << psp_load_float(r(R_A0) + 4) << ","
        << psp_load_float(r(R_A0) + 8) << ") " << r(R_A1) << "," << guest_regs.f[12];
    }, false);
    // Five arguments are logged: three in registers, the position through t0 on the stack and a
    // float in f12.
    logged(gs::spawn_class02_on_entity::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_T0), r(R_SP));
      s << "02 " << r(R_A1) << "," << r(R_A2) << "," << r(R_A3) << " (" << psp_load_float(r(R_T0)) << ","
        << psp_load_float(r(R_T0) + 4) << "," << psp_load_float(r(R_T0) + 8) << ") " << guest_regs.f[12];
    });
    logged(gs::spawn_class0d_at_position_if_matched::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + GAME_ACTOR_POSITION);
      s << "0d matched " << r(R_A2) << "," << guest_regs.f[12];
    });
    logged(gs::managed_object_spawn_class_b::address, [](std::ostream& s) { s << "15 " << r(R_A1); });
    logged(gs::spawn_class0f_on_entity::address, [](std::ostream& s) {
      s << "0f " << r(R_A1) << "," << r(R_A2) << "," << guest_regs.f[12];
    });
  }

  static u32& r(int i) { return guest_regs.r[i]; }

  // A fake that checks the frame, logs what WRITE prints; ANSWERS: WRITE sets v0 itself.
  void logged(u32 address, std::function<void(std::ostream&)> write, bool monster_a0 = true, bool answers = false) {
    // The lambda holds `this` and copies of the other parameters, because it runs later, when the
    // guest code calls the address, and logged() has returned by then.
    fake_fn(address, [this, write, monster_a0, answers] {
      if (monster_a0) { EXPECT_EQ(r(R_A0), MONSTER); }
      EXPECT_EQ(r(R_SP), STACK_TOP - FRAME);
      // Confirms that the return address was saved in the frame before the first call and is still
      // intact at each later one.
      EXPECT_EQ(psp_load_u32(r(R_SP) + 44), RETURN_POINT);
      EXPECT_EQ(r(R_S0), MONSTER);
      std::ostringstream s;
      write(s);
      // Clears v0 for callees whose answer is not under test, so a value left by an earlier fake
      // cannot pass for a result.
      if (!answers) r(R_V0) = 0;
      const std::string line = s.str();
      // Frame tests are recognised by their first letter, w or r. A new fake's line must not begin
      // with either, or it would vanish from the log in quiet mode.
      if (!quiet_tests || (line[0] != 'w' && line[0] != 'r')) log.push_back(line);
    });
  }

  // The events fired for MOTION (frame tests not logged unless `quiet_tests` is false).
  Log run(u32 motion) {
    // The id is stored as a halfword, which is why the check after the call masks `motion` to 16
    // bits.
    psp_store_u16(MONSTER + GAME_ACTOR_MOTION_ID, motion);
    // Only the log starts afresh. `windows`, `frame`, `random_value`, the counter and the guest
    // memory carry over from one run to the next within a test.
    log.clear();
    r(R_A0) = MONSTER;
    call(em::em14_motion_frame_events::address);
    EXPECT_EQ(psp_load_u16(MONSTER + EM14_MONSTER_MOTION_CODE), motion & 0xFFFF);
    EXPECT_EQ(guest_regs.f[20], 1.25f);  // kept for the caller
    EXPECT_EQ(guest_regs.f[21], -3.5f);
    return log;
  }
  static void counter(u32 c) { psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, c); }
  // Writes the whole flags word: 0x20 opens the gate and 0 closes it.
  static void trail(bool open) { psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, open ? 0x20 : 0); }

  Log log;
  // Frames at which the window test answers yes. Empty means that no window fires.
  std::set<f32> windows;
  // The default -1 lies below the frames the motions test, so no range is entered until a test
  // sets it.
  f32 frame = -1.0f;
  u32 random_value = 0;
  u32 here = 0;
  bool quiet_tests = true;
};

// With frame tests logged as well, an empty log proves that these codes do not even ask about a
// frame. 0x8000 + 1003 shows that the code is compared in full, not with its top bit dropped, and
// 999 and 1200 lie outside the handled codes.
TEST_F(Em14MotionFrameEventsTest, MotionsWithoutEventsOnlyCopyTheCode) {
  quiet_tests = false;
  for (u32 code : {1001u, 1012u, 1029u, 1097u, 1113u, 999u, 1200u, 0x8000u + 1003u, 0xFFFFu}) {
    SCOPED_TRACE(code);
    // Seeds the destination with a different value, so the check in run() fails if the copy is not
    // made.
    psp_store_u16(MONSTER + EM14_MONSTER_MOTION_CODE, 7);
    EXPECT_EQ(run(code), Log{});
  }
}

// The three windows are tested independently: a miss or a hit on one does not stop the next. In
// mode 4 the motion is left before the camera events and the frame tests, and motions 1005 and
// 1006 behave alike.
TEST_F(Em14MotionFrameEventsTest, Motion1003ByWindowsUnlessMode4) {
  quiet_tests = false;
  EXPECT_EQ(run(1003), (Log{"camera 52,1", "camera 116,1", "w2", "w50", "w120"}));
  windows = {2.0f, 50.0f, 120.0f};
  EXPECT_EQ(run(1003), (Log{"camera 52,1", "camera 116,1", "w2", "task 2", "w50", "task 3", "w120", "task 4"}));
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  EXPECT_EQ(run(1003), Log{});
  EXPECT_EQ(run(1005), Log{});
  EXPECT_EQ(run(1006), Log{});
}

// The frame asked for is 2 x speed: at 0.5 it is 1 and at 1.5 it is 3. The second run of each case
// puts the unscaled 2 in `windows`, which must fire at speed 1 alone.
TEST_F(Em14MotionFrameEventsTest, Frame2ScalesWithTheMotionSpeed) {
  const struct {
    f32 speed, frame;
  } cases[] = {{1.0f, 2.0f}, {0.5f, 1.0f}, {1.5f, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, c.speed);
    windows = {c.frame};
    EXPECT_EQ(run(1019), (Log{"task 13"}));
    windows = {2.0f};
    EXPECT_EQ(run(1019), c.frame == 2.0f ? Log{"task 13"} : Log{});
  }
}

TEST_F(Em14MotionFrameEventsTest, RangesEveryFourthCountAndTheTrailGate) {
  // Motion 1005: the range [2, 78) every fourth count, behind the trail gate.
  frame = 40.0f;
  // The effect needs a counter divisible by four: 4 passes and 5 does not, while the camera event
  // comes on both.
  counter(4);
  EXPECT_EQ(run(1005), (Log{"camera 60,1", "point 26,1,1"}));
  counter(5);
  EXPECT_EQ(run(1005), (Log{"camera 60,1"}));
  frame = 78.0f;  // b is not inside
  counter(8);
  EXPECT_EQ(run(1005), (Log{"camera 60,1"}));
  frame = 1.0f;
  EXPECT_EQ(run(1005), (Log{"camera 60,1"}));
  // The start of the range is inside it, so frame 2 fires with the counter still at 8.
  frame = 2.0f;
  EXPECT_EQ(run(1006), (Log{"camera 60,1", "point 26,0,1"}));
  trail(false);
  windows = {30.0f};
  EXPECT_EQ(run(1006), (Log{"camera 60,1", "task 7"}));  // before the gate still fires
}

// Each motion has two ranges with opposite flags, and the two motions swap them: at frame 10 they
// give 1 and 0, at frame 30 they give 0 and 1. Frame 19 falls in the gap between the ranges.
TEST_F(Em14MotionFrameEventsTest, Motions1007And1008MirrorTheirFlags) {
  counter(0);
  frame = 10.0f;
  EXPECT_EQ(run(1007), (Log{"point 26,1,1"}));
  EXPECT_EQ(run(1008), (Log{"point 26,0,1"}));
  frame = 30.0f;
  EXPECT_EQ(run(1007), (Log{"point 26,0,1"}));
  EXPECT_EQ(run(1008), (Log{"point 26,1,1"}));
  frame = 19.0f;
  EXPECT_EQ(run(1007), Log{});
  windows = {18.0f, 2.0f};
  EXPECT_EQ(run(1007), (Log{"task 9", "task 10"}));
  EXPECT_EQ(run(1008), (Log{"task 11", "task 12"}));
}

TEST_F(Em14MotionFrameEventsTest, WindowListsFireOnce) {
  // 162 is a further candidate, yet the log ends at w104: the list stops at its first hit and
  // gives one effect, not two.
  windows = {104.0f, 162.0f};
  quiet_tests = false;
  EXPECT_EQ(run(1011), (Log{"w52", "w104", "scaled 2,7,5"}));
  windows = {52.0f};
  EXPECT_EQ(run(1013), (Log{"w26", "w52", "scaled 1,7,5"}));
  quiet_tests = true;
  // Motion 1010 does not stop in this way: both frames are hit and the same task is spawned twice.
  windows = {2.0f, 74.0f};
  EXPECT_EQ(run(1010), (Log{"task 26", "task 26"}));
  windows = {42.0f};
  EXPECT_EQ(run(1010), (Log{"task 25"}));
}

// The window effect depends on height above the ground: 1100 - 100 = 1000 still fires, 1000.5 does
// not.
TEST_F(Em14MotionFrameEventsTest, Motion1015HeightTestAndRandomFlags) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1100.0f);
  windows = {86.0f};
  EXPECT_EQ(run(1015), (Log{"point 1,0,1"}));  // exactly 1000 above
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 1100.5f);
  EXPECT_EQ(run(1015), Log{});
  windows = {};
  counter(12);
  // The first draw, 7, is odd and gives flag 1; the second, 8, gives flag 0.
  random_value = 7;
  frame = 150.0f;
  EXPECT_EQ(run(1015), (Log{"draw", "point 26,1,1"}));
  frame = 221.0f;
  EXPECT_EQ(run(1015), (Log{"draw", "point 26,0,1"}));
  // Outside the ranges there is no "draw" either, so the random sequence advances only when an
  // effect is really spawned.
  frame = 100.0f;
  EXPECT_EQ(run(1015), Log{});
}

TEST_F(Em14MotionFrameEventsTest, Motion1017ByModeAndAction) {
  // In mode 4 the effect needs the monster's area to equal the current one and a counter not
  // divisible by four, the reverse of the usual rule: 1, 2 and 3 fire, 0 and 4 do not. The
  // position takes x and z from the monster, y from the reference height and 1 as the fourth
  // component.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
  psp_store_u16(MONSTER + GAME_ACTOR_AREA, 12);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 12);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 1.5f);
  psp_store_float(MONSTER + GAME_ACTOR_REFERENCE_HEIGHT, -2.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 7.0f);
  windows = {106.0f};
  for (u32 c : {0u, 1u, 2u, 3u, 4u}) {
    counter(c);
    EXPECT_EQ(run(1017), c % 4 == 0 ? Log{} : Log{"0d at (1.5,-2,7,1) 20,20"}) << c;
  }
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 13);
  counter(1);
  EXPECT_EQ(run(1017), Log{});
  // Outside mode 4 the area is not compared: it still differs here and the events come. Action 3
  // selects task 34, the other four listed actions task 14.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 0);
  for (u32 a : {2u, 4u, 15u, 17u, 3u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, a);
    // The point's flag is 2 plus the low bit of the draw, so 1 gives 3. The counter is then left
    // at 2, which gives flag 2 in the run at window 132.
    random_value = 1;
    EXPECT_EQ(run(1017), (Log{a == 3 ? "task 34" : "task 14", "draw", "point 25,3,1"})) << a;
  }
  windows = {132.0f};
  EXPECT_EQ(run(1017), (Log{"point 3,0,1", "draw", "point 25,2,1"}));
}

TEST_F(Em14MotionFrameEventsTest, Motion1018FiresEveryCallInItsLongRange) {
  frame = 200.0f;
  // Count 3 is not a fourth count, yet both calls at frame 200 fire, with draws 0 and 1. At frame
  // 30 the same count gives nothing and count 4 is needed.
  counter(3);
  EXPECT_EQ(run(1018), (Log{"draw", "point 26,0,1"}));
  EXPECT_EQ(run(1018), (Log{"draw", "point 26,1,1"}));
  frame = 30.0f;
  EXPECT_EQ(run(1018), Log{});
  counter(4);
  EXPECT_EQ(run(1018), (Log{"draw", "point 26,0,1"}));
}

TEST_F(Em14MotionFrameEventsTest, Motion1019GatedEffects) {
  windows = {16.0f, 14.0f};
  EXPECT_EQ(run(1019), (Log{"point11", "point 25,2,1", "point 25,3,1"}));
  windows = {};
  frame = 20.0f;
  counter(4);
  EXPECT_EQ(run(1019), (Log{"draw", "point 26,0,1"}));  // the random bit alone: 0
  counter(5);
  EXPECT_EQ(run(1019), Log{});
  windows = {16.0f, 14.0f};
  // With the gate closed the two point effects disappear, but point11 stays because it is spawned
  // ahead of the gate.
  trail(false);
  EXPECT_EQ(run(1019), (Log{"point11"}));
}

// No window is set and `frame` is still -1, so the behaviour call depends on the motion code
// alone.
TEST_F(Em14MotionFrameEventsTest, BehaviourMotionsOnEveryCall) {
  for (u32 motion : {1031u, 1034u}) {
    EXPECT_EQ(run(motion), (Log{"behaviour 34 (0,10,140) 1.6"}));
  }
}

// The expected lines follow the order in which the code makes its tests, not the order of the
// frames. `frame` stays at -1, so no ranged effect mixes in; motion 1073 has no window set and
// shows its camera event by itself.
TEST_F(Em14MotionFrameEventsTest, SimpleTaskAndPointMotions) {
  const struct {
    u32 motion;
    std::set<f32> windows;
    Log expected;
  } cases[] = {
      {1036, {50.0f, 46.0f}, {"task 1", "task 31"}},
      {1038, {148.0f, 156.0f}, {"task 15", "point 0,0,1"}},
      {1042, {30.0f}, {"camera 44,1", "camera 73,1", "task 17"}},
      {1116, {30.0f}, {"camera 44,1", "camera 73,1", "task 37"}},
      {1054, {102.0f}, {"task 18"}},
      {1060, {44.0f, 62.0f, 80.0f}, {"scaled 27,7,1", "scaled 22,7,1", "point 1,128,0.6"}},
      {1061, {24.0f}, {"scaled 26,7,1"}},
      {1065, {20.0f, 164.0f, 60.0f}, {"point 3,128,1", "point 3,128,0.6", "point 1,128,1"}},
      {1068, {268.0f}, {"point 0,0,0.9"}},
      {1069, {26.0f}, {"camera 26,2", "point 18,128,1"}},
      {1074, {26.0f}, {"camera 26,2", "point 18,129,1"}},
      {1073, {}, {"camera 26,2"}},
      {1078, {8.0f}, {"point 11,0,1"}},
      {1100, {10.0f, 18.0f, 22.0f}, {"task 22", "point 2,6,1.8", "point 25,2,1", "point 25,3,1"}},
      {1107, {50.0f, 10.0f, 44.0f}, {"task 16", "scaled 26,7,1", "scaled 20,3,5"}},
      {1109, {54.0f, 52.0f, 56.0f}, {"task 30", "scaled 26,3,2", "scaled 20,3,2", "scaled 20,3,2"}},
      {1115, {68.0f}, {"15 2"}},
      {1103, {2.0f, 20.0f, 82.0f, 104.0f, 22.0f, 184.0f, 180.0f},
       {"camera 104,4", "task 32", "point 2,0,1.2", "point 3,0,1.2", "point 1,0,1", "scaled 9,3,5", "scaled 41,3,6",
        "scaled 42,19,0.7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    windows = c.windows;
    EXPECT_EQ(run(c.motion), c.expected);
  }
}

TEST_F(Em14MotionFrameEventsTest, RangedEffectsOfTheLaterMotions) {
  // Count 8 is a fourth count, so the frame alone decides whether the ranged effects fire.
  counter(8);
  const struct {
    u32 motion;
    f32 frame;
    Log expected;
  } cases[] = {
      {1073, 30.0f, {"camera 26,2", "point 10,128,1"}},
      {1096, 50.0f, {"draw", "point 26,0,1"}},
      {1100, 50.0f, {"scaled 2,3,7"}},
      {1100, 80.0f, {"draw", "point 26,0,1"}},
      {1103, 45.0f, {"camera 104,4", "scaled 15,3,5"}},
      {1104, 170.0f, {"camera 2,5", "draw", "point 26,0,1"}},
      {1107, 140.0f, {"draw", "point 26,0,1"}},
      {1116, 10.0f, {"camera 44,1", "camera 73,1", "point 26,0,1"}},
      {1051, 300.0f, {"draw", "point 26,0,1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    frame = c.frame;
    // Restarting the draws makes each random flag 0, whatever the earlier rows used up. Rows
    // without "draw", such as 1116, have a fixed flag.
    random_value = 0;
    EXPECT_EQ(run(c.motion), c.expected);
  }
  // Out of its ranges on a fourth count, or in them on another count: nothing.
  frame = 30.0f;
  EXPECT_EQ(run(1096), Log{});
  frame = 50.0f;
  counter(9);
  EXPECT_EQ(run(1096), Log{});
  counter(8);
  trail(false);
  EXPECT_EQ(run(1096), Log{});
}

TEST_F(Em14MotionFrameEventsTest, Byte696SkipsMarkedEffects) {
  // With 2.0 stored here, motion 1051's offset is expected to have -600 as its third component.
  psp_store_float(MONSTER + GAME_ACTOR_SIZE + 8, 2.0f);
  windows = {104.0f};
  EXPECT_EQ(run(1051), (Log{"offset point 30,44 (0,0,-600,0) 1.5"}));
  windows = {46.0f, 94.0f, 54.0f, 104.0f};
  EXPECT_EQ(run(1108), (Log{"task 20", "task 29", "scaled 43,7,4", "scaled 43,7,6"}));
  // A nonzero byte removes the two scaled effects of 1108 but leaves its tasks. Motions 1051 and
  // 1103 lose their effects at the tested frames, and 1103 keeps its camera event.
  psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, 1);
  EXPECT_EQ(run(1108), (Log{"task 20", "task 29"}));
  windows = {104.0f};
  EXPECT_EQ(run(1051), Log{});
  windows = {180.0f};
  EXPECT_EQ(run(1103), (Log{"camera 104,4"}));
}

TEST_F(Em14MotionFrameEventsTest, GroundPointObjectsForTheCurrentArea) {
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, -4.0f);
  // The burst receives just the low halfword of this word: 0x12345 becomes 0x2345, which is 9029.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x12345);
  windows = {12.0f};
  // The record check is asked after the scaled effect, and its no stops the debris alone.
  EXPECT_EQ(run(1105), (Log{"camera 12,3", "scaled 2,19,1.4", "here?"}));
  here = 1;
  // The debris point keeps the joint's x and z but takes the ground height for y: (10, 20, 30)
  // becomes (10, -4, 30).
  EXPECT_EQ(run(1105), (Log{"camera 12,3", "scaled 2,19,1.4", "here?", "joint 2", "debris (10,-4,30) 9029,1"}));
  EXPECT_EQ(run(1104), (Log{"camera 2,5", "scaled 34,19,1.4", "here?", "joint 34", "debris (10,-4,30) 9029,1"}));
}

TEST_F(Em14MotionFrameEventsTest, Motion1110And1111ByTheirBytes) {
  windows = {70.0f, 73.0f, 66.0f};
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 35);
  EXPECT_EQ(run(1110), (Log{"task 35", "task 36", "task 8", "offset point 30,28 (0,0,0,0) 1"}));
  // Action 34 brings task 37 where action 35 brought task 36; task 35 comes with both.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 34);
  windows = {70.0f};
  EXPECT_EQ(run(1110), (Log{"task 35", "task 37"}));
  windows = {112.0f};
  // Kinds 43 with set 0 and 44 with set 6 give task 38, and kind 14 with set 0 gives task 19. The
  // last two rows match no pair and spawn no task, but the 0f effect comes in each case.
  const struct {
    u32 kind, set;
    Log expected;
  } cases[] = {{43, 0, {"task 38", "0f 5,6,1"}}, {44, 6, {"task 38", "0f 5,6,1"}}, {14, 0, {"task 19", "0f 5,6,1"}},
               {26, 6, {"0f 5,6,1"}},          {7, 0, {"0f 5,6,1"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, c.set);
    EXPECT_EQ(run(1111), c.expected);
  }
  windows = {};
  EXPECT_EQ(run(1111), Log{});
}

TEST_F(Em14MotionFrameEventsTest, Motion1114JointPointAndEvery32ndCount) {
  // Rows 0 to 2 of the joint's matrix: the axes.
  const f32 rows[3][4] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f, 0.0f}};
  // Rows are 16 bytes apart, four floats each. Row 1 points along +z and row 2 along -y, so a
  // mix-up of rows or columns would change the expected point.
  for (u32 i = 0; i < 3; ++i) {
    for (u32 k = 0; k < 4; ++k) psp_store_float(MATRIX + 16 * i + 4 * k, rows[i][k]);
  }
  windows = {2.0f};
  // 33 is not a multiple of 32, so the periodic "15 2" spawn stays out of this log; 64 below is
  // one and lets it in.
  counter(33);
  // (10, 20, 30) + 30 x row 1 + 100 x row 2 = (10, 20 - 100, 30 + 30)
  EXPECT_EQ(run(1114), (Log{"camera 4,3", "camera 104,0", "joint 39", "matrix 39", "02 0,9,0 (10,-80,60) 1",
                            "02 0,9,1 (10,-80,60) 1", "0d matched 34,10"}));
  // Without the window the joint and its matrix are not read at all, which leaves the periodic
  // spawn on its own after the camera events.
  windows = {};
  counter(64);
  EXPECT_EQ(run(1114), (Log{"camera 4,3", "camera 104,0", "15 2"}));
}

}  // namespace
