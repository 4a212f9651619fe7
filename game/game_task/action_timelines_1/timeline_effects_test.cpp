// The timeline actor's effect step (each motion's rows by kind, frame and action byte, the
// either-frame rows, the frame-2 rule, the countdown holds, the state-phase call and the draw of
// motion 1035), its floor effect at a joint, and the action entries' stores and request.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses of the fake records. ACTOR has 0x80000 bytes before MANAGER, so the actor
// offsets used below, up to +1942, cannot run into another block.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MANAGER = 0x08C80000;
constexpr u32 GAME_STATE = 0x08CA0000;
constexpr u32 WORK_AREA = 0x08CC0000;
// Not 1, so that a missing or doubled scaling by the actor's size changes the logged numbers: a
// floor effect of scale 6 must arrive as 6 * 1.5 = 9.
constexpr f32 SIZE = 1.5f;
constexpr f32 FLOOR = -3.25f;

std::string f(f32 v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

class EffectStepTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The step reaches the manager, the game state and the random work area through these three
    // global pointers; the fakes below check that the manager and the work area arrive as
    // arguments.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_float(ACTOR + 544, SIZE);
    psp_store_float(ACTOR + 716, FLOOR);
    psp_store_float(ACTOR + 1200, 1.0f);
    // Both answers have bit 8 set and differ only in the low byte, so a caller that tested the
    // whole register would take every row as passed. The asked frames are kept in order in
    // `tests`.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      tests.push_back(guest_regs.f[12]);
      reg(R_V0) = frames.count(guest_regs.f[12]) ? 0x101 : 0x100;
    });
    // Unlike the window test, this one stays true once `current` is at or past the asked frame,
    // which is what the countdown holds depend on.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    // "P" lines hold A1, A2 and the scale with SIZE divided out, so "P 11 21 1" means that 1.5 was
    // passed.
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("P " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    f(guest_regs.f[12] / SIZE));
    });
    fake_fn(eb::actor_id666_matches_record::address, [this] { reg(R_V0) = in_area; });
    // X carries the joint number times 10, so the spawn fake can read the joint back from the
    // position alone: joint 11 gives 110. The height 999 is a marker that must be replaced by the
    // actor's floor height before the spawn.
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_float(reg(R_A1), 10.0f * reg(R_A2));
      psp_store_float(reg(R_A1) + 4, 999.0f);
      psp_store_float(reg(R_A1) + 8, -1.0f);
    });
    // "G" lines name the joint, or "actor" when the pointer is the actor's own position at +512.
    // The scale is logged as passed, with the size still in it, unlike in the "P" lines.
    fake_fn(gs::spawn_class0d_at_position_b::address, [this] {
      const f32 x = psp_load_float(reg(R_A0));
      std::string where = reg(R_A0) == ACTOR + 512 ? "actor" : std::to_string(static_cast<int>(x / 10.0f));
      if (reg(R_A0) != ACTOR + 512) {
        EXPECT_EQ(psp_load_float(reg(R_A0) + 4), FLOOR);
        EXPECT_EQ(psp_load_float(reg(R_A0) + 8), -1.0f);
      }
      log.push_back("G " + where + " " + std::to_string(reg(R_A1)) + " " + f(guest_regs.f[12]));
    });
    fake_fn(gt::spawn_task_object_25::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      log.push_back("T " + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::spawn_task_object_07::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), ACTOR);
      EXPECT_EQ(reg(R_A2), ACTOR + 512);
      log.push_back("S " + std::to_string(reg(R_A3)));
    });
    // A2 points to three floats, so "B 31 0 20 80 1.6" reads as A1 = 31, the vector (0, 20, 80)
    // and 1.6 in f12.
    fake_fn(gt::behaviour_call_by_state_phase::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log.push_back("B " + std::to_string(reg(R_A1)) + " " + f(psp_load_float(reg(R_A2))) + " " +
                    f(psp_load_float(reg(R_A2) + 4)) + " " + f(psp_load_float(reg(R_A2) + 8)) + " " +
                    f(guest_regs.f[12]));
    });
    // The draw itself is logged, so a test can tell a draw that led to no effect from no draw at
    // all.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("R");
      reg(R_V0) = draw;
    });
  }
  // One step in motion `motion` for kind `kind`; the countdowns held read back as "H".
  std::vector<std::string> step(u32 motion, u32 kind, std::set<f32> passed, u32 action = 0, u32 sub = 0) {
    log.clear();
    tests.clear();
    frames = std::move(passed);
    psp_store_u16(ACTOR + 804, motion);
    psp_store_u8(ACTOR + 488, kind);
    psp_store_u8(ACTOR + 664, action);
    psp_store_u8(ACTOR + 665, sub);
    // Both countdown bytes start at 0, otherwise a hold left by an earlier step would be read back
    // as one made by this step.
    psp_store_u8(ACTOR + 1397, 0);
    psp_store_u8(ACTOR + 630, 0);
    reg(R_A0) = ACTOR;
    run(gt::timeline_actor_effect_step::address);
    // "H" needs both bytes to be 2 and is added after the run, so it comes last whatever the
    // moment of the hold within the step.
    if (psp_load_u8(ACTOR + 1397) == 2 && psp_load_u8(ACTOR + 630) == 2) log.push_back("H");
    return log;
  }

  std::vector<std::string> log;
  std::vector<f32> tests;
  std::set<f32> frames;
  f32 current = 0.0f;
  u32 draw = 1;
  u32 in_area = 1;
};

using Log = std::vector<std::string>;

// The wanted logs follow the order in which the step makes its calls, not the order of the frame
// numbers. The two 1084 rows pass different frame pairs, {88, 54} and {38, 14}, and want the same
// two effects, which covers the either-frame rows.
TEST_F(EffectStepTest, RowsByMotionKindAndFrame) {
  const struct { u32 motion, kind; std::set<f32> frames; u32 action, sub; Log want; } rows[] = {
      {1010, 67, {112, 98}, 0, 0, {"P 11 21 1"}},
      {1010, 48, {112, 98}, 0, 0, {"P 19 21 1"}},
      {1011, 87, {8, 190}, 0, 0, {"G 1 40 4.5", "S 5", "S 6", "G 6 4 9", "G 10 4 9"}},
      {1011, 86, {8, 190}, 0, 0, {"G 1 40 4.5", "S 5", "S 6"}},
      {1017, 48, {22}, 0, 0, {"P 19 21 1"}},
      {1019, 86, {14, 22}, 0, 0, {"T 13", "P 2 35 1"}},
      {1019, 67, {14}, 0, 0, {"T 23"}},
      {1019, 73, {14}, 0, 0, {"T 4"}},
      {1019, 50, {14, 22}, 0, 0, {"P 2 35 1"}},
      {1021, 48, {14, 20}, 0, 0, {"T 15", "P 2 35 1"}},
      {1021, 87, {14}, 0, 0, {"T 21"}},
      {1021, 66, {14}, 0, 0, {"T 6"}},
      {1023, 86, {14, 20}, 0, 0, {"T 16", "P 3 36 1"}},
      {1023, 67, {14}, 0, 0, {"T 22"}},
      {1023, 73, {14}, 0, 0, {"T 7"}},
      {1025, 48, {14, 22}, 0, 0, {"T 14", "P 3 36 1"}},
      {1025, 87, {14}, 0, 0, {"T 24"}},
      {1025, 66, {14}, 0, 0, {"T 5"}},
      {1031, 48, {}, 0, 0, {"B 31 0 20 80 1.6"}},
      {1040, 67, {72, 66}, 0, 0, {"P 2 35 1", "T 25"}},
      {1040, 48, {72, 66}, 0, 0, {}},
      {1041, 87, {72, 66}, 0, 0, {"P 3 36 1", "T 26"}},
      {1042, 67, {44, 48, 56}, 0, 0, {"T 17", "P 2 22 1", "P 3 23 1"}},
      {1042, 48, {44, 48, 56}, 0, 0, {"T 1"}},
      {1042, 87, {44}, 0, 0, {"T 17"}},
      {1043, 48, {18, 32}, 0, 6, {"T 38", "G 11 7 9"}},
      {1043, 86, {18}, 0, 5, {"T 3"}},
      {1043, 67, {18}, 0, 6, {"T 39"}},
      {1043, 87, {18}, 0, 0, {"T 18"}},
      {1043, 66, {18}, 0, 6, {"T 2"}},
      {1043, 50, {18}, 0, 6, {}},
      {1047, 48, {76, 84}, 0, 0, {"T 30", "P 3 36 1"}},
      {1047, 48, {76}, 0, 0, {"T 30"}},
      {1049, 48, {76, 84}, 0, 0, {"T 31", "P 2 35 1"}},
      {1050, 67, {50}, 0, 0, {"P 11 37 0.5"}},
      {1050, 48, {50}, 0, 0, {}},
      {1063, 48, {28}, 0, 0, {"G 11 7 9"}},
      {1067, 48, {2}, 0, 0, {"P 11 21 1"}},
      {1068, 48, {158}, 0, 0, {"P 0 0 0.9"}},
      {1069, 48, {66}, 0, 0, {"G 12 7 9"}},
      {1071, 48, {28}, 0, 0, {"G 12 7 9"}},
      {1074, 66, {122}, 0, 0, {"G 12 7 9"}},
      {1074, 67, {122}, 0, 0, {}},
      {1084, 48, {88, 54}, 0, 0, {"G 11 7 9", "T 36"}},
      {1084, 48, {38, 14}, 0, 0, {"G 11 7 9", "T 36"}},
      {1085, 48, {30, 66, 80}, 0, 0, {"T 37", "G 1 40 4.5", "S 5"}},
      {1061, 48, {2, 14, 22, 28}, 0, 0, {}},
      {1086, 48, {2, 14, 22, 28}, 0, 0, {}},
  };
  // Past every frame asked for, so a hold that applies before some frame cannot add an "H" to
  // these rows.
  current = 1000.0f;
  for (const auto& r : rows) {
    EXPECT_EQ(step(r.motion, r.kind, r.frames, r.action, r.sub), r.want) << r.motion << " kind " << r.kind;
    // The motion id must be stored at +1942 even for motions without effects, such as 1061 and
    // 1086.
    EXPECT_EQ(psp_load_u16(ACTOR + 1942), r.motion);
  }
}

TEST_F(EffectStepTest, Motion1034ByKindAndAction) {
  current = 0.0f;
  // Frame 20 misses, 92 then gives the floor effect and 16 gives "T 8". Frames 2 and 84 are passed
  // too but must have no result for this kind.
  EXPECT_EQ(step(1034, 66, {92, 16, 2, 84}), (Log{"G 12 7 9", "T 8", "H"}));
  EXPECT_EQ(tests, (std::vector<f32>{20, 92, 16}));  // the common tail never runs for 66 and 73
  current = 120.0f;
  EXPECT_EQ(step(1034, 73, {20}), (Log{"G 12 7 9"}));
  // With action byte 7 the floor effect "G 12 7 9" is absent although 2 and 84 are passed; the
  // next call, with action 3 and the same two frames, has it.
  EXPECT_EQ(step(1034, 67, {18, 22, 110, 128, 2, 84}, 7), (Log{"T 19", "T 20", "T 28", "T 29", "P 11 24 1"}));
  EXPECT_EQ(step(1034, 87, {2, 84}, 3), (Log{"G 12 7 9", "P 11 24 1"}));
  EXPECT_EQ(step(1034, 87, {128}, 7), (Log{"T 29"}));
  EXPECT_EQ(step(1034, 48, {2, 84, 18}, 0), (Log{"G 12 7 9", "P 11 24 1"}));
}

// The asked frame is twice the speed at +1200: speed 1.5 asks for frame 3. Motion 1067 asks for
// one frame only, so `tests` holds a single value.
TEST_F(EffectStepTest, FrameTwoFollowsTheMotionSpeed) {
  const struct { f32 speed, frame; } rows[] = {{1.0f, 2.0f}, {1.5f, 3.0f}, {0.5f, 1.0f}};
  for (const auto& r : rows) {
    psp_store_float(ACTOR + 1200, r.speed);
    step(1067, 48, {});
    EXPECT_EQ(tests, (std::vector<f32>{r.frame})) << r.speed;
  }
}

TEST_F(EffectStepTest, CountdownHolds) {
  // 1048: before frame 16 and from frame 66 on.
  const struct { f32 current; bool held; } rows[] = {{15.0f, true}, {16.0f, false}, {65.0f, false}, {66.0f, true}};
  // At 15 frame 16 is not reached yet, so the hold applies; at 16 and 65 it does not; at 66 it
  // applies again. The values sit on both sides of each limit.
  for (const auto& r : rows) {
    current = r.current;
    const Log log = step(1048, 48, {});
    EXPECT_EQ(!log.empty() && log.back() == "H", r.held) << r.current;
  }
  current = 0.0f;
  EXPECT_EQ(step(1048, 67, {14, 18, 22}), (Log{"G 11 7 9", "T 19", "T 20", "H"}));
  // 1057: from frame 130 on.
  current = 129.0f;
  EXPECT_EQ(step(1057, 48, {34, 64}), (Log{"G 11 7 9", "P 11 21 1"}));
  current = 130.0f;
  EXPECT_EQ(step(1057, 48, {}), (Log{"H"}));
}

TEST_F(EffectStepTest, Motion1035DrawsOnlyForKinds66And73OnTheStatePhase) {
  // 0x100 allows the draw and 0x101, set further down, does not, so a nonzero value in the high
  // byte must not block it.
  psp_store_u16(GAME_STATE + 28, 0x100);
  draw = 5;
  // A draw of 5 spawns the effect at the actor's own position, while the 4 below spawns nothing.
  // The hold is made in both cases.
  EXPECT_EQ(step(1035, 66, {}), (Log{"R", "G actor 4 12", "H"}));
  draw = 4;
  EXPECT_EQ(step(1035, 73, {}), (Log{"R", "H"}));
  EXPECT_EQ(step(1035, 48, {}), (Log{"H"}));
  psp_store_u16(GAME_STATE + 28, 0x101);
  draw = 5;
  // No "R" here: the phase is checked before the draw, so a blocked step does not call the random
  // routine.
  EXPECT_EQ(step(1035, 66, {}), (Log{"H"}));
}

TEST_F(EffectStepTest, FloorEffectOnlyInTheCurrentArea) {
  in_area = 0;
  EXPECT_EQ(step(1063, 48, {28}), (Log{}));
  // An answer of 2 must count as yes just like the default 1, so the result is tested for nonzero
  // and not compared with 1.
  in_area = 2;
  EXPECT_EQ(step(1063, 48, {28}), (Log{"G 11 7 9"}));
}

TEST_F(EffectStepTest, FloorEffectCalledDirectly) {
  reg(R_A0) = ACTOR;
  reg(R_A1) = 3;
  reg(R_A2) = 0x1FF;  // the low byte goes to the spawn
  // The routine multiplies by the size itself: 2 * 1.5 = 3 goes in and 3 * 1.5 = 4.5 must reach
  // the spawn.
  guest_regs.f[12] = 2.0f * SIZE;
  log.clear();
  run(0x09b27860);
  EXPECT_EQ(log, (Log{"G 3 255 4.5"}));
}

TEST_F(EffectStepTest, ActionEntriesStoreThenRequest) {
  constexpr u32 VTABLE = 0x08D10000;
  constexpr u32 REQUEST = 0x08D20000;
  psp_store_u32(ACTOR, VTABLE);
  psp_store_u32(VTABLE + 136, REQUEST);
  std::vector<u32> seen;
  // The request is found through the actor's table at +136. Its 0x77 must still be in V0 when the
  // entry returns.
  fake_fn(REQUEST, [&seen, this] {
    seen = {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)};
    reg(R_V0) = 0x77;
  });
  // A `state` of -1 means that the byte at +640 must keep its earlier 9, and an `extra` of 0 means
  // that the entry sets neither of the two extra bytes.
  const struct { u32 entry, action, sub; int state; u32 extra, value; } rows[] = {
      {gt::entity_enter_action_0_2::address, 0, 2, 0, 0, 0},
      {gt::entity_enter_action_2_3::address, 2, 3, -1, 1555, 1},
      {gt::entity_enter_action_2_5::address, 2, 5, 2, 1321, 5},
  };
  for (const auto& r : rows) {
    for (u32 flags : {0x6u, 0x0u}) {
      psp_store_u8(ACTOR + 640, 9);
      psp_store_u8(ACTOR + 1205, 0);
      psp_store_u8(ACTOR + 1555, 0);
      psp_store_u8(ACTOR + 1321, 0);
      psp_store_float(ACTOR + 1200, 0.25f);
      psp_store_u32(ACTOR + 1040, flags);
      reg(R_A0) = ACTOR;
      run(r.entry);
      EXPECT_EQ(seen, (std::vector<u32>{ACTOR, r.action, r.sub, 0}));
      EXPECT_EQ(reg(R_V0), 0x77u);
      EXPECT_EQ(psp_load_float(ACTOR + 1200), 1.0f);
      EXPECT_EQ(psp_load_u8(ACTOR + 640), r.state < 0 ? 9u : static_cast<u32>(r.state));
      // Bit 1 is cleared, bit 0 is set and bit 2 is kept: 6 (110) becomes 5 (101), and 0 becomes
      // 1.
      EXPECT_EQ(psp_load_u32(ACTOR + 1040), flags == 6 ? 5u : 1u);
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
      if (r.extra) { EXPECT_EQ(psp_load_u8(ACTOR + r.extra), r.value); }
      // The sum also catches a write to the wrong byte: for the last row +1321 gives 5, so +1555
      // must still be 0.
      EXPECT_EQ(psp_load_u8(ACTOR + 1555) + psp_load_u8(ACTOR + 1321), r.value);
    }
  }
}

}  // namespace
