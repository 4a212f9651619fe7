// The em59 fade-out actions and relocation: the held countdown and the status on every call, the
// starts (motion 68, or the drop with motion 64 and its landing), the linked-object start and its
// phase counting only while the record check answers, the fade's opacity and the change to 5/3
// under local control, and the relocation by the record's answer.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
// Runs the fade, drop and relocation handlers one step at a time and compares the calls they make,
// in order, with an expected list. The fixture hooks the functions the handlers call: the hooks
// note a name and an argument, and some also check registers or imitate an effect the handler
// needs next. Between runs a test sets the step, the timer or the answer, so a run can start in
// the middle of an action. An expected list holds the latest run alone.
constexpr u32 FADE = em::em59_action_fade_out::address, DROP = em::em59_action_drop_and_fade_out::address;
constexpr u32 RELOCATE = em::em59_action_relocate::address;
constexpr u32 STATE = 0x08CC0000;

// Takes the left list by value and appends to that copy, so the shared STATUS constant stays as it
// is and can open each expectation.
Log operator+(Log a, const Log& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const Log STATUS = {{"status", 0}};

class Em59FadeRelocateTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, STATE);
    // The checks run inside the call, so they show that the handler has stored the countdown of 5
    // before it asks for the status, and that its frame and saved registers are in place by then.
    logged(gt::actor_set_status::address, "status", [this] {
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_), 5u);
      expect_frame(16, 12);
      expect_saved(8, R_S0);
    });
    logged(em::em59_mode_flag_off::address, "off");
    for (const auto& [address, name] : {std::pair{u32{eb::record_sequence_step::address}, "sequence"},
                                        std::pair{u32{eb::record_kind_mode_check::address}, "check"},
                                        std::pair{u32{eb::record_mode46_value::address}, "mode46"}}) {
      logged_any(address, name, [this] {
        EXPECT_EQ(reg(R_A0), STATE);
        EXPECT_EQ(reg(R_A1), MONSTER);
        reg(R_V0) = answer;
      });
    }
    logged(gt::actor_create_linked_object::address, "create");
    logged(gt::actor_update_linked_object::address, "update");
    logged(gt::actor_release_linked_object::address, "release");
    // Imitates the move, since the landing depends on its result: the height takes the old lift
    // first, then the lift takes the acceleration. From height 100 with lift -50 and acceleration
    // -10, two calls give 50, then -10.
    logged(gt::actor_move_and_accelerate::address, "move", [this] {
      set_fl(GAME_ACTOR_POSITION_Y, fl(GAME_ACTOR_POSITION_Y) + fl(GAME_ACTOR_LIFT_A));
      set_fl(GAME_ACTOR_LIFT_A, fl(GAME_ACTOR_LIFT_A) + fl(GAME_ACTOR_ACCELERATION + 4));
    });
    logged(eb::actor_clear_velocity_acceleration::address, "stop");
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  void set_timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  u32 answer = 1;
};

TEST_F(Em59FadeRelocateTest, FadeOutStartsOnTheGround) {
  set_step(0);
  // Two bits are set so that the start can be seen to clear one and keep the other: 3 becomes 1.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
  run(FADE);
  EXPECT_EQ(log, (STATUS + Log{{"motion", 68}, {"off", 0xDEAD0005}, {"sequence", MONSTER}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(ground(), 3u);
  EXPECT_EQ(collision(), 1u);
}

TEST_F(Em59FadeRelocateTest, DropFallsAndLands) {
  set_step(0);
  set_fl(GAME_ACTOR_LIFT_A, 3.0f);
  psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES, 9);
  psp_store_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8, 9);
  run(DROP);
  EXPECT_EQ(log, (STATUS + Log{{"motion", 64}, {"off", 0xDEAD0005}}));
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -50.0f);
  EXPECT_EQ(fl(GAME_ACTOR_ACCELERATION + 4), -10.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 8), 0u);
  set_step(0);
  // A fall already faster than -50 is kept, while the lift of 3 above was replaced by -50.
  set_fl(GAME_ACTOR_LIFT_A, -80.0f);
  run(DROP);
  EXPECT_EQ(fl(GAME_ACTOR_LIFT_A), -80.0f);
  set_fl(GAME_ACTOR_LIFT_A, -50.0f);
  // The first move ends at 50 with lift -60, above the ground at -5. The second ends at -10, so
  // the handler lands, puts the height back to -5 and goes to step 2.
  set_fl(GAME_ACTOR_POSITION_Y, 100.0f);
  set_fl(GAME_ACTOR_GROUND_HEIGHT, -5.0f);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x4321);
  run(DROP);
  EXPECT_EQ(log, (STATUS + Log{{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM59_MONSTER_MOVE_ANGLES + 4), 0x4321u);
  run(DROP);
  EXPECT_EQ(log, (STATUS + Log{{"move", MONSTER + EM59_MONSTER_MOVE_ANGLES}, {"motion", 65}, {"stop", 0xDEAD0005},
                              {"sequence", MONSTER}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(fl(GAME_ACTOR_POSITION_Y), -5.0f);
  EXPECT_EQ(ground(), 3u);
  set_step(3);
  run(DROP);
  EXPECT_EQ(log, STATUS);
}

TEST_F(Em59FadeRelocateTest, LinkedObjectPhaseThenTheFade) {
  struct Variant {
    u32 address, start_step, phase_step;
  };
  const Variant VARIANTS[] = {{FADE, 1, 2}, {DROP, 2, 4}};
  for (const Variant& v : VARIANTS) {
    SCOPED_TRACE(v.address);
    set_step(v.start_step);
    running(true, 0);
    run(v.address);
    EXPECT_EQ(log, STATUS);
    running(false, 0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x3);
    run(v.address);
    EXPECT_EQ(log, (STATUS + Log{{"create", 0xDEAD0005}}));
    EXPECT_EQ(step(), v.phase_step);
    EXPECT_EQ(timer(), 1800u);
    EXPECT_EQ(collision(), 2u);
    answer = 0;
    run(v.address);
    EXPECT_EQ(log, (STATUS + Log{{"update", 0xDEAD0005}, {"check", MONSTER}}));
    EXPECT_EQ(timer(), 1800u);  // held while the check answers 0
    answer = 1;
    run(v.address);
    EXPECT_EQ(timer(), 1799u);
    set_timer(1);
    run(v.address);
    EXPECT_EQ(log, (STATUS + Log{{"update", 0xDEAD0005}, {"check", MONSTER}, {"release", 0xDEAD0005}}));
    EXPECT_EQ(step(), v.phase_step + 1);
    EXPECT_EQ(timer(), 150u);
    struct Case {
      u32 timer, opacity, timer_after;
      bool ends;
    };
    // The level is 255 times the lowered timer over 150, cut to a whole number: 150 falls to 149
    // and gives 253, 76 gives 127, 2 gives 1. From 1 or 0 the timer ends at 0 and the level keeps
    // the 9 written before the run, so a timer of 0 doesn't wrap.
    const Case CASES[] = {{150, 253, 149, false}, {76, 127, 75, false}, {2, 1, 1, false}, {1, 9, 0, true}, {0, 9, 0, true}};
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.timer);
      for (const bool on : {true, false}) {
        set_timer(c.timer);
        controlled(on);
        psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 9);
        run(v.address);
        EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FADE_LEVEL), c.opacity);
        EXPECT_EQ(timer(), c.timer_after);
        EXPECT_EQ(log, (c.ends && on ? STATUS + Log{{"change5,3", 4}} : STATUS));
      }
    }
  }
}

TEST_F(Em59FadeRelocateTest, RelocationByTheRecordsAnswer) {
  set_step(0);
  answer = 0;
  run(RELOCATE);
  EXPECT_EQ(log, (Log{{"mode46", MONSTER}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 2u);
  // Mode goes back to 1 so that the second run can show it is left alone when the answer isn't 0.
  psp_store_u8(MONSTER + GAME_ACTOR_MODE, 1);
  answer = 5;
  run(RELOCATE);
  EXPECT_EQ(log, (Log{{"mode46", MONSTER}, {"change0,1", 0}}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MODE), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 18529u);
  // Compared as raw bits, so the match is exact: the three words are the floats 3743.2, 1010 and
  // 11415.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION), 0x4569F333u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Y), 0x447C8000u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_POSITION_Z), 0x46325C00u);
  EXPECT_EQ(step(), 0u);
  set_step(1);
  run(RELOCATE);
  EXPECT_TRUE(log.empty());
  run(em::em59_action_empty_e::address);
  EXPECT_TRUE(log.empty());
}

}  // namespace
