// The fixture of the action-group tests: the player character of PcLogTest with every neighbour
// the handlers call logged in call order ("name arg ..."; frames and floats in %g form), the
// frame tests answering from the layer-0 frame the test sets, and the camera, task-object
// manager and WorkArea in place.
#pragma once

#include <cstdio>
#include <string>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"

class ActionGroupTest : public PcLogTest {
 protected:
  static constexpr u32 CAMERA = 0x08C48000;
  static constexpr u32 WORK_AREA = 0x08D00000;
  static constexpr u32 TASK_OBJECTS = 0x08C49000;
  static constexpr u32 SOUND_MANAGER = 0x08C4A000;
  static constexpr u32 STALE_V0 = 0xBAD0BAD0;

  void SetUp() override {
    PcLogTest::SetUp();
    namespace gt = game::game_task;
    namespace eb = game::eboot;
    namespace gs = game::game_sub;
    logged(VT_FN + 108 * 0x10, "action", {R_A0, R_A1, R_A2, R_A3});  // with the character
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_OBJECTS);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND_MANAGER);
    logged(eb::byte46_kind_switch::address, "mode", {R_A0, R_A1}, [this] { return mode_answer; });
    logged(eb::camera_view_yaw::address, "camera_yaw", {R_A0}, [this] { return camera_yaw; });
    logged(eb::camera_lock_test::address, "camera_lock", {R_A0}, [this] { return camera_lock; });
    logged(gt::object_kind_dispatch::address, "kind_dispatch", {R_A0, R_A1}, [this] { return kind_answer; });
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      const u32 pc = kit::reg(R_A0);
      log.push_back("motion " + num(kit::reg(R_A1)) + " " + num(kit::sext16(kit::reg(R_A2))) + " " +
                    num(kit::sext16(kit::reg(R_A3))) + other_a0());
      psp_store_u16(pc + PLAYER_CHARACTER_MOTION_ID, kit::reg(R_A1));
    });
    pc_logged(eb::actor_layer_motion_timer_update::address, "timer", {R_A1});
    pc_logged(gt::cx_object_anim_step::address, "anim_step", {R_A1, R_A2, R_A3});
    pc_logged(gt::cx_object_update::address, "update", {R_A1, R_A2, R_A3});
    pc_logged(gt::cx_object_handler_call::address, "handler_call", {R_A1, R_A2, R_A3});
    pc_logged(eb::object_byte1381_vcall::address, "pending_pose", {});
    pc_logged(eb::actor_flags_set::address, "flags_set", {R_A1});
    pc_logged(eb::actor_flags_clear::address, "flags_clear", {R_A1});
    logged(gt::spawn_task_object_01::address, "task_object", {R_A0, R_A1, R_A2, R_A3});
    frame_test(eb::animation_frame_reached_test::address, "reached", [this](f32 f) { return frame >= f; });
    frame_test(eb::animation_frame_window_test::address, "window",
               [this](f32 f) { return frame <= f && f < frame + 2.0f; });
  }

  // " a0=..." when a call's a0 is not the character: every such call passes it.
  static std::string other_a0() { return kit::reg(R_A0) == PC ? "" : " a0=" + num(kit::reg(R_A0)); }
  void pc_logged(u32 address, std::string name, std::initializer_list<int> args) {
    std::vector<int> regs_(args);
    fake_fn(address, [this, name, regs_] {
      std::string line = name;
      for (int r : regs_) line += " " + num(kit::reg(r));
      log.push_back(line + other_a0());
      kit::reg(R_V0) = 0;
    });
  }
  static std::string g(f32 v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
  // A frame test at `address`: logs "name layer frame" and answers from `answer(frame)`.
  void frame_test(u32 address, std::string name, std::function<bool(f32)> answer) {
    fake_fn(address, [this, name, answer] {
      const f32 f = guest_regs.f[12];
      log.push_back(name + " " + num(kit::reg(R_A1)) + " " + g(f));
      kit::reg(R_V0) = answer(f) ? 1 : 0;
    });
  }
  // Runs the routine on the character; v0 starts as a value no answer has, so a path that
  // leaves v0 unset shows.
  void run_pc(u32 address) {
    reg(R_A0) = PC;
    reg(R_V0) = STALE_V0;
    run(address);
  }
  void run_pc(u32 address, u32 a1) {
    reg(R_A1) = a1;
    run_pc(address);
  }
  void set_network(bool on) { psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, on ? 1 : 0); }
  void set_playing(bool on) { psp_store_u16(PC + PLAYER_CHARACTER_LAYER0_FLAGS, on ? 1 : 0); }
  u32 step() { return psp_load_u8(PC + PLAYER_CHARACTER_ACTION_STEP); }

  u32 mode_answer = 0, camera_yaw = 0, camera_lock = 0, kind_answer = 1;
  f32 frame = 0.0f;  // layer 0's frame as the frame tests see it
};
