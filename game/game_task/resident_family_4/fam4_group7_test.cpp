// Group 7: the falls, the spawn pair and the switch.
#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_families_2_3/resident_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
using Events = std::vector<std::string>;

// Runs the group 7 routines frame by frame on a guest actor whose fields are set and read by raw
// byte offset. The guest functions they call are swapped for fakes that write a line to a log, so
// a test checks two things after a step: the actor's fields and the calls made, in order. take()
// hands over the log and empties it, so each comparison covers the steps run since the last one.
// The last test goes through the dispatcher instead of calling a routine directly.
constexpr u32 MANAGER = 0x08E10000;
constexpr u32 CAMERA = 0x08E20000;
constexpr u32 FALL1 = gt::fam4_g7_sub1_fall::address;
constexpr u32 FALL2 = gt::fam4_g7_sub2_fall::address;
constexpr u32 FALL16 = gt::fam4_g7_sub16_fall::address;

class Group7Test : public ResidentTest {
 protected:
  // The default -1 equals neither frame the spawn pair asks for (3 and 52), so the window test
  // answers no until a test sets a frame.
  f32 window_frame = -1.0f;
  bool reached = false;

  void SetUp() override {
    ResidentTest::SetUp();
    // These two pointers come back as first arguments in the log: 8e10000 for spawn26 and 8e20000
    // for camera.
    psp_store_u32(0x09C18FD0, MANAGER);
    psp_store_u32(0x089CBBE4, CAMERA);
    track(gt::family4_finish_action::address, "finish");
    track(eb::actor_clear_velocity_acceleration::address, "clear");
    logged(gt::spawn_task_object_26::address, "spawn26", {R_A0, R_A1, R_A2});
    logged(eb::record_2752_set_from_actor::address, "camera", {R_A0, R_A1, R_A2});
    fake_fn(gt::actor_set_motion_from_kind_table::address, [this] {
      log("kind_motion " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(gt::actor_begin_action::address, [this] {
      // Overwriting the halfword here lets a test prove that the routine puts the earlier value
      // back after this call.
      put16(1342, 0xFFFF);  // the entry reset clears it
      log("begin");
    });
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 1952);
      // Position takes the old speed before the speed takes the acceleration: 100 with speed -30
      // gives 70, and the speed then becomes -34.7.
      putf(516, f_at(516) + f_at(580));
      putf(580, f_at(580) + f_at(596));
      log("move");
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      log("window " + fstr(guest_regs.f[12]));
      reg(R_V0) = guest_regs.f[12] == window_frame ? 1 : 0;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      log("reached " + fstr(guest_regs.f[12]));
      reg(R_V0) = reached ? 1 : 0;
    });
  }
};

TEST_F(Group7Test, FallStartKeepsThePreviousAreaOnlyWhereItMarksTheAction) {
  struct Row {
    u32 routine, kind;
    bool begins;
  };
  // Kind 51 appears under both FALL1 and FALL2 because only the second begins the action; kinds 52
  // and 61 show the case without it for FALL2 and FALL16.
  for (const Row& r : {Row{FALL1, 51, false}, Row{FALL2, 51, true}, Row{FALL2, 84, true}, Row{FALL2, 53, true},
                       Row{FALL16, 89, true}, Row{FALL2, 52, false}, Row{FALL16, 61, false}}) {
    set_step(0);
    put8(488, r.kind);
    put16(1342, 0x1234);
    put32(496, 0x11);
    put32(500, 0x22);
    put8(1216, 0);
    put8(1527, 1);
    step(r.routine);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_EQ(u8_at(1527), 0u);
    EXPECT_EQ(u8_at(640), 2u);
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_FLOAT_EQ(f_at(580), -30.0f);
    EXPECT_FLOAT_EQ(f_at(596), -4.7f);
    // The two words at +496 and +500 are copied to the block at +1952, which the move later
    // receives as its second argument.
    EXPECT_EQ(u32_at(1952), 0x11u);
    EXPECT_EQ(u32_at(1956), 0x22u);
    EXPECT_EQ(u32_at(1960), 0u);
    EXPECT_EQ(u8_at(1216), 2u);
    // In rows that begin the action the fake has written 0xFFFF here, so 0x1234 means it was saved
    // and restored; in the other rows it was left alone.
    EXPECT_EQ(u16_at(1342), 0x1234u);
    Events e{"kind_motion 18 0 0", "clear"};
    if (r.begins) e.push_back("begin");
    EXPECT_EQ(take(), e) << r.kind;
  }
}

TEST_F(Group7Test, FallLandsOnTheGroundWithTheKindsBlend) {
  struct Row {
    u32 kind, blend;
  };
  for (const Row& r : {Row{52, 8}, Row{85, 8}, Row{62, 8}, Row{89, 0}, Row{51, 0}}) {
    set_step(1);
    put8(488, r.kind);
    putf(716, 50.0f);
    putf(516, 100.0f);
    putf(580, -30.0f);
    putf(596, -4.7f);
    put8(640, 2);  // the fall's own mode
    step(FALL1);
    EXPECT_EQ(step_byte(), 1u);
    EXPECT_FLOAT_EQ(f_at(516), 70.0f);
    step(FALL1);  // 70 - 34.7: below the ground
    EXPECT_EQ(step_byte(), 2u);
    EXPECT_FLOAT_EQ(f_at(516), 50.0f);
    EXPECT_EQ(u8_at(640), 0u);
    // The log was not drained between the two frames, so it holds both moves, while the camera and
    // motion calls belong to the landing frame alone.
    EXPECT_EQ(take(), (Events{"move", "move", "camera 8e20000 5 8c00000", "motion 20 " + str(r.blend) + " 0"}));
  }
}

TEST_F(Group7Test, FallEndsByItsSubAction) {
  for (u32 routine : {FALL1, FALL2}) {
    set_step(2);
    playing(true);
    step(routine);
    EXPECT_TRUE(take().empty());
    playing(false);
    step(routine);
    EXPECT_EQ(take(), Events{"change 2 19 1"});
    // At step 3 the outcome hangs on the byte at +1755: set, the action changes; zero, nothing is
    // called.
    set_step(3);
    put8(1755, 1);
    step(routine);
    EXPECT_EQ(take(), Events{"change 2 19 1"});
    put8(1755, 0);
    set_step(3);
    step(routine);
    EXPECT_TRUE(take().empty());
  }
  struct Row {
    u32 kind, handed;
    bool slots;
  };
  // The three halfwords are rewritten only when the kind is 52 or 85 and +1755 is set; the last
  // two rows each break one condition.
  for (const Row& r : {Row{52, 1, true}, Row{85, 1, true}, Row{52, 0, false}, Row{53, 1, false}}) {
    set_step(2);
    playing(false);
    put8(488, r.kind);
    put8(1755, r.handed);
    put8(1315, 1);
    // The marker 7 differs from both written values, 0 and 2, so an untouched slot cannot pass for
    // a cleared one.
    put16(1284, 7);
    put16(1286, 7);
    put16(1288, 7);
    step(FALL16);
    EXPECT_EQ(u8_at(1315), 0u);
    EXPECT_EQ(u16_at(1286), r.slots ? 2u : 7u);
    EXPECT_EQ(u16_at(1288), r.slots ? 0u : 7u);
    EXPECT_EQ(u16_at(1284), r.slots ? 0u : 7u);
    EXPECT_EQ(take(), Events{"finish"});
    set_step(3);
    step(FALL16);
    EXPECT_TRUE(take().empty());
  }
}

TEST_F(Group7Test, SpawnPairStartsItsObjectsOnTheirFrames) {
  const u32 r = gt::fam4_g7_sub0_spawn_pair::address;
  put8(1527, 1);
  put8(640, 2);
  step(r);
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u16_at(698), 2u);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(u8_at(630), 2u);
  EXPECT_EQ(u8_at(1527), 0u);
  EXPECT_EQ(u8_at(1216), 2u);
  EXPECT_EQ(take(), Events{"motion 4 0 0"});
  put8(1555, 0);
  step(r);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(take(), Events{"motion 22 0 0"});
  putf(1200, 1.5f);
  playing(true);
  put8(1397, 0);
  window_frame = 3.0f;
  step(r);
  EXPECT_EQ(u8_at(1397), 2u);
  EXPECT_EQ(take(), (Events{"window 3", "spawn26 8e10000 8c00000 6", "window 52", "reached 40"}));
  // The hit moves to frame 52, so the object number changes from 6 to 7. With frame 40 also
  // reached, +1397 stays 0 instead of being set to 2.
  window_frame = 52.0f;
  reached = true;
  put8(1397, 0);
  step(r);
  EXPECT_EQ(u8_at(1397), 0u);
  EXPECT_EQ(take(), (Events{"window 3", "window 52", "spawn26 8e10000 8c00000 7", "reached 40"}));
  // The gate: no tests, only the marks; the end still comes when the motion stops.
  put8(190, 1);
  put8(1555, 0);
  playing(false);
  step(r);
  EXPECT_EQ(u8_at(1555), 1u);
  EXPECT_EQ(u8_at(1397), 0u);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(take(), Events{"finish"});
  put8(1216, 0);
  step(r);
  EXPECT_EQ(u8_at(1216), 2u);
  EXPECT_TRUE(take().empty());
}

TEST_F(Group7Test, SwitchServesSubActions0To2And16) {
  // The routines run for real: each is told by what its steps 0 and 2 do for a kind-51 actor.
  struct Row {
    u32 sub;
    Events start, landed;
  };
  // For kind 51 the start log separates sub-action 1 from 2, and the landed log separates 2 from
  // 16, so a swapped routine would show.
  const Row rows[] = {{0, {"motion 4 0 0"}, {"finish"}},
                      {1, {"kind_motion 18 0 0", "clear"}, {"change 2 19 1"}},
                      {2, {"kind_motion 18 0 0", "clear", "begin"}, {"change 2 19 1"}},
                      {16, {"kind_motion 18 0 0", "clear", "begin"}, {"finish"}}};
  put8(488, 51);
  put8(190, 1);  // the spawn pair's gate: no frame tests
  playing(false);
  // Running to 19 also covers the gaps 3 to 15 and 17 to 19, where no row matches and the log must
  // stay empty.
  for (u32 sub = 0; sub < 20; ++sub) {
    put8(665, sub);
    const Row* row = nullptr;
    for (const Row& r : rows) {
      if (r.sub == sub) row = &r;
    }
    set_step(0);
    step(gt::fam4_group7_dispatch::address);
    EXPECT_EQ(take(), row ? row->start : Events{}) << sub;
    set_step(2);
    step(gt::fam4_group7_dispatch::address);
    EXPECT_EQ(take(), row ? row->landed : Events{}) << sub;
  }
}

}  // namespace
