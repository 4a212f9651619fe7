// The fixture of the em14 action-handler tests: every routine a handler calls is a fake that
// checks the monster in a0 and the handler's frame (sp and the saved ra), logs its call with its
// arguments and answers from a table keyed by that log line (0 when absent).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em14/em14_monster.h"
#include "game_records/em14/globals.h"

namespace em14_handler_test {

using Log = std::vector<std::string>;

using monster_test::MONSTER;
constexpr u32 VTABLE = 0x08D10000, CHANGE = 0x08D50000;
constexpr u32 CAMERA = 0x08C50000, GAME_STATE = 0x08C60000;

// Runs a handler against fakes and records what it called and with which arguments. logged()
// builds the fakes, SetUp registers the common ones, run() returns the lines of one call, and a
// test steers the handler's branches through answers. A derived fixture can add its own fakes
// after calling this SetUp.
class Em14HandlerTest : public monster_test::MonsterTestOf<std::string> {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em14::kit_register_module, VTABLE, CHANGE);
    // Handlers reach both objects through these pointer cells; the camera fake below checks that
    // a0 holds CAMERA.
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    namespace em = game::em14;
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    logged(CHANGE, [](std::ostream& s) {
      s << "request " << r(R_A1) << "/" << r(R_A2) << " " << r(R_A3);
    });
    // The two extra arguments appear only when one of them is nonzero, so a plain start reads
    // "motion 69 @1". The step is read from memory during the call, which pins whether the handler
    // stored it first.
    logged(gt::actor_set_motion::address, [](std::ostream& s) {
      s << "motion " << r(R_A1);
      if (r(R_A2) != 0 || r(R_A3) != 0) s << " " << r(R_A2) << "," << r(R_A3);
      s << " @" << step();
    });
    logged(em::em14_enter_action_0_1::address, [](std::ostream& s) { s << "end 0/1 @" << step(); });
    logged(em::em14_enter_action_2_1::address, [](std::ostream& s) { s << "end 2/1 @" << step(); });
    logged(em::em14_enter_action_2_14::address, [](std::ostream& s) {
      s << "end 2/14 " << r(R_A1) << " @" << step();
    });
    logged(em::psp_func_09D26F30::address, [](std::ostream& s) { s << "end 0/1b @" << step(); });
    logged(em::em14_frame60_ready_test::address, [](std::ostream& s) { s << "ready?"; });
    logged(gt::actor_turn_toward_target_smoothed::address, [](std::ostream& s) {
      s << "approach " << r(R_A1) << "," << r(R_A2);
    });
    logged(gt::actor_turn_toward_target::address, [](std::ostream& s) {
      s << "turn " << r(R_A1) << "," << r(R_A2);
    });
    logged(gt::actor_turn_with_motion_b::address, [](std::ostream& s) { s << "turn begin " << r(R_A1); });
    logged(gt::actor_turn_with_motion::address, [](std::ostream& s) { s << "turn step " << r(R_A1); });
    logged(gt::actor_turn_to_target_step::address, [](std::ostream& s) {
      s << "turn to " << r(R_A1) << " " << r(R_A2) << "," << r(R_A3) << "," << r(R_T0);
    });
    logged(eb::actor_flags_clear::address, [](std::ostream& s) { s << "clear flags " << std::hex << r(R_A1); });
    // Points print as offsets, so expectations don't depend on absolute addresses: one in the
    // stack from sp upward as sp+n, any other relative to the monster.
    logged(gt::yaw_between_points::address, [](std::ostream& s) {
      s << "yaw " << r(R_A1) - MONSTER << ",";
      if (r(R_A2) >= r(R_SP) && r(R_A2) < STACK_TOP) {
        s << "sp+" << r(R_A2) - r(R_SP);
      } else {
        s << r(R_A2) - MONSTER;
      }
    });
    logged(em::em14_curve_start::address, [](std::ostream& s) { s << "curve start " << r(R_A1); });
    logged(em::em14_curve_move_step::address, [](std::ostream& s) { s << "curve step"; });
    logged(em::em14_frame_curve_move::address, [](std::ostream& s) { s << "frame curve " << r(R_A1); });
    logged(eb::actor_clear_velocity_acceleration::address, [](std::ostream& s) { s << "stop"; });
    // The triple is read through a1 when the call arrives, so the line shows what the handler had
    // stored by then.
    logged(gt::actor_move_by_velocity::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER);
      EXPECT_EQ(r(R_A1), MONSTER + EM14_MONSTER_MOVE_ANGLES);
      s << "move " << psp_load_u32(r(R_A1)) << "," << psp_load_u32(r(R_A1) + 4) << ","
        << psp_load_u32(r(R_A1) + 8);
    });
    // Stores a fixed first angle for the handler to go on with: a move that follows without
    // another store to it logs 61440 (0xF000) first.
    logged(gt::actor_angle_to_point::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A1), MONSTER + EM14_MONSTER_MOVE_ANGLES);
      s << "pitch " << guest_regs.f[12] << "," << guest_regs.f[13];
      psp_store_u32(r(R_A1), 0xF000);  // the pitch toward the point
    });
    // a0 is the animator here, so the general monster check is switched off and the fake checks a0
    // itself. The frame is part of the line, so a test can answer per frame, as with
    // answers["reached 60"].
    logged(eb::animation_frame_reached_test::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(r(R_A1), 0u);
      s << "reached " << guest_regs.f[12];
    }, false);
    logged(eb::animation_frame_window_test::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(r(R_A1), 0u);
      s << "window " << guest_regs.f[12];
    }, false);
    logged(eb::camera_shake_from_actor::address, [](std::ostream& s) {
      EXPECT_EQ(r(R_A0), CAMERA);
      EXPECT_EQ(r(R_A2), MONSTER);
      s << "camera " << r(R_A1);
    }, false);
    logged(em::em14_sound_at_joint::address, [](std::ostream& s) {
      s << "sound " << r(R_A1) << "," << r(R_A2);
    });
    // The result vector must lie in the handler's own stack frame. Only its third float is
    // written; the first two keep what the stack held.
    logged(gt::actor_root_motion_scaled::address, [this](std::ostream& s) {
      EXPECT_EQ(r(R_A1), r(R_SP) + frame_root_vector);
      psp_store_float(r(R_A1) + 8, root_forward);
      s << "root";
    });
    logged(eb::actor_layer_motion_timer_update::address, [](std::ostream& s) { s << "timer " << r(R_A1); });
  }

  static u32& r(int i) { return guest_regs.r[i]; }
  // Layers lie 64 bytes apart and the flags are a halfword, so layer 1 is at
  // GAME_ACTOR_LAYER_FLAGS + 64.
  static void layer_flags(u32 layer, u32 f) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64 * layer, f); }

  // A fake at ADDRESS that checks the caller's frame (and the monster in a0 when MONSTER_A0),
  // logs what WRITE prints and answers answers[line].
  void logged(u32 address, std::function<void(std::ostream&)> write, bool monster_a0 = true) {
    // WRITE has to run before the lookup because its text is the key; a key must match the full
    // line, including a suffix such as " @1". The frame settings and monster_reg are read at call
    // time, so a test may change them after SetUp.
    fake_logged(address, "", [this, write, monster_a0] {
      if (monster_a0) { EXPECT_EQ(r(R_A0), MONSTER); }
      expect_frame(frame, ra_slot);
      if (monster_reg >= 0) { EXPECT_EQ(r(monster_reg), MONSTER); }
      std::ostringstream s;
      write(s);
      log.push_back(s.str());
      const auto a = answers.find(s.str());
      r(R_V0) = a == answers.end() ? 0 : a->second;
    });
  }

  // Clears the log but not the answers, and the next run goes on from the step the handler stored.
  Log run(u32 f, u32 a1 = 0) {
    log.clear();
    MonsterTestOf::run(f, a1);
    return log;
  }

  std::map<std::string, u32> answers;
  // 16 and 12 fit handlers that open handler_frame(16, ..., 8, 12); for another layout both must
  // be set before run().
  u32 frame = 16;              // the handler's frame size
  u32 ra_slot = 12;            // where it keeps ra
  int monster_reg = R_S0;      // where it keeps the monster across calls (-1: nowhere)
  u32 frame_root_vector = 0;   // where the root-motion vector lies in it
  f32 root_forward = 0.0f;
};

}  // namespace em14_handler_test
