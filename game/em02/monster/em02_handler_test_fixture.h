// The fixture of the em02 closing and scripted action tests: every routine the handlers call is
// a fake that checks the handler's frame (sp, the saved ra, the monster in its register), logs
// its call with its arguments and answers from a table keyed by that log line (0 when absent).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace em02_handler_test {

using Log = std::vector<std::string>;

using monster_test::MONSTER;
// CHANGE is a guest code address: SetUp puts a fake on it that logs its calls as "request" lines.
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
// SetUp stores these addresses in the global pointers, and the fakes compare them with the
// arguments, which shows that a handler went through the right pointer.
constexpr u32 CAMERA = 0x08C50000, GAME_STATE = 0x08C60000, STATUS = 0x08C70000, MANAGER = 0x08C80000;

// A test sets up registers, monster fields and answers, calls run() on one handler and compares
// the returned lines. The order of the lines is the order of the calls, so the log checks sequence
// as well as arguments.
class Em02HandlerTest : public monster_test::MonsterTestOf<std::string> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, CHANGE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAY_STATE_PTR, STATUS);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    namespace em = game::em02;
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    logged(CHANGE, [](std::ostream& s) { s << "request " << r(R_A1) << "/" << r(R_A2) << " " << r(R_A3); });
    // a2 and a3 are printed only when one of them is nonzero: "motion 5 @1" against "motion 5 0,3
    // @1". step() is read during the call, so the line shows the step in force at that moment.
    logged(gt::actor_set_motion::address, [](std::ostream& s) {
      s << "motion " << r(R_A1);
      if (r(R_A2) != 0 || r(R_A3) != 0) s << " " << r(R_A2) << "," << r(R_A3);
      s << " @" << step();
    });
    logged(gt::actor_set_motion_from_kind_table::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A2), 0u);
      EXPECT_EQ(r(R_A3), 0u);
      s << "kind motion " << r(R_A1) << " @" << step();
    });
    logged(gt::actor_set_status::address, [](std::ostream& s) { s << "status " << r(R_A1) << "," << r(R_A2); });
    // The final false drops the a0 check in logged(), since a0 is another object here and the
    // monster comes in a1.
    logged(eb::record_sequence_step::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), STATUS);
      EXPECT_EQ(r(R_A1), MONSTER);
      s << "sequence";
    }, false);
    // The frame prints in the stream's default form, so 30.0 gives "window 30", and that text is
    // the key to use in answers.
    logged(eb::animation_frame_window_test::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(r(R_A1), 0u);
      s << "window " << guest_regs.f[12];
    }, false);
    logged(eb::animation_frame_reached_test::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(r(R_A1), 0u);
      s << "reached " << guest_regs.f[12];
    }, false);
    logged(eb::camera_shake_from_actor::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), CAMERA);
      EXPECT_EQ(r(R_A2), MONSTER);
      s << "camera " << r(R_A1);
    }, false);
    logged(eb::progress_flag_test::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), GAME_STATE);
      s << "flag " << r(R_A1);
    }, false);
    logged(gt::actor_move_and_accelerate::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      s << "move";
    });
    // Prints the three angle words as they stand in memory at the call, so changes made by the
    // handler or an earlier fake show up.
    logged(gt::actor_move_by_velocity::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER);
      EXPECT_EQ(r(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      s << "move " << psp_load_u32(r(R_A1)) << "," << psp_load_u32(r(R_A1) + 4) << "," << psp_load_u32(r(R_A1) + 8);
    });
    logged(eb::actor_clear_velocity_acceleration::address, [](std::ostream& s) { s << "stop"; });
    logged(em::em02_joint_objects_create::address, [](std::ostream& s) { s << "objects"; });
    logged(em::em02_joint_objects_update::address, [](std::ostream& s) { s << "follow"; });
    logged(em::em02_joint_objects_release::address, [](std::ostream& s) { s << "release"; });
    logged(em::em02_action_finish::address, [](std::ostream& s) { s << "end 0/1 @" << step(); });
    logged(em::em02_substate_set::address, [](std::ostream& s) { s << "programme " << r(R_A1); });
    logged(em::em02_substate_update::address, [](std::ostream& s) { s << "programme step"; });
    logged(em::em02_table_step::address, [](std::ostream& s) { s << "curve " << r(R_A1); });
    logged(em::em02_spawn_joint_effect::address, [](std::ostream& s) { s << "joint effect " << r(R_A1) << "," << r(R_A2); });
    logged(em::em02_spawn_task_effect_a::address, [](std::ostream& s) { s << "task effect " << r(R_A1) << "," << r(R_A2); });
    logged(gt::yaw_between_points::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(r(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      s << "yaw";
    });
    logged(gt::actor_turn_toward_target::address, [](std::ostream& s) { s << "turn " << r(R_A1) << "," << r(R_A2); });
    // Also writes 0xF000 to the first move angle. A later "move" line then starts with 61440
    // unless the handler has changed the word in between.
    logged(gt::actor_angle_to_point::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      s << "pitch " << guest_regs.f[12] << "," << guest_regs.f[13];
      psp_store_u32(r(R_A1), 0xF000);
    });
    logged(gt::actor_step_area_query::address, [](std::ostream& s) { s << "area?"; });
    // Logs a2, a3, t0 and t1. The kind 71 call in em02_spawn_task_object_angled, with angle 100
    // and offset 200, has the form "spawn 13,0,100,200".
    logged(gt::spawn_task_object_28::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MANAGER);
      EXPECT_EQ(r(R_A1), MONSTER);
      s << "spawn " << r(R_A2) << "," << r(R_A3) << "," << r(R_T0) << "," << r(R_T1);
    }, false);
  }

  // A reference to the live register, so fakes can also write through it. It is static because the
  // capture-free lambdas in SetUp use it.
  static u32& r(int i) { return guest_regs.r[i]; }
  static void layer0(u32 f) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, f); }
  // Stores a vector as three consecutive floats at field, field + 4 and field + 8.
  static void put(u32 field, f32 x, f32 y, f32 z) {
    psp_store_float(MONSTER + field, x);
    psp_store_float(MONSTER + field + 4, y);
    psp_store_float(MONSTER + field + 8, z);
  }

  // Installs one fake. write adds the routine's own checks and its log line; pass monster_a0 as
  // false when a0 is not the monster.
  void logged(u32 address, std::function<void(std::ostream&)> write, bool monster_a0 = true) {
    fake_logged(address, "", [this, write, monster_a0] {
      if (monster_a0) { EXPECT_EQ(r(R_A0), MONSTER); }
      // frame and monster_reg are read at call time, so a test can set them after SetUp to suit
      // its handler. The 12 stays fixed.
      expect_frame(frame, 12);
      EXPECT_EQ(r(monster_reg), MONSTER);
      std::ostringstream s;
      write(s);
      log.push_back(s.str());
      // The whole line is the key, including any "@" step, so an answer for "reached 30" does not
      // apply to "reached 31".
      const auto a = answers.find(s.str());
      r(R_V0) = a == answers.end() ? 0 : a->second;
    });
  }

  // The handler keeps whatever a1 the test left.
  Log run(u32 f) {
    // Only the log is cleared; answers stay in force for the next run. The log is returned by
    // value, so a test can keep it across runs.
    log.clear();
    MonsterTestOf::run(f, r(R_A1));
    return log;
  }

  // Values for v0 by exact log line. A missing line answers 0, so a test lists just the calls that
  // must return something else.
  std::map<std::string, u32> answers;
  // Expected size of the handler's stack frame in bytes.
  u32 frame = 16;
  // Number of the saved register in which the handler keeps the monster.
  int monster_reg = R_S0;
};

}  // namespace em02_handler_test
