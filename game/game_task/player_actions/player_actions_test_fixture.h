// The fixture of the player action routines' tests: the logging player-character fixture with
// the neighbours every action calls faked and logged ("motion 210 0 140", "change 4",
// "request 2 30 0", "anim 0 0 1", ...). The motion setter writes the code to +804 as the real
// one does, and the frame test answers from the character's own layer 0 (gate byte, frame).
#pragma once

#include <cstdio>
#include <string>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "kit_gen/game_sub.h"

class PlayerActionTest : public PcLogTest {
 protected:
  static constexpr u32 WORLD = 0x08C30000;      // the world-object manager
  static constexpr u32 MENU = 0x08C32000;       // MenuContext
  static constexpr u32 CAMERA = 0x08C34000;
  static constexpr u32 WORK = 0x08C36000;       // WorkArea
  static constexpr u32 SOUND_OBJECT = 0x08C38000;
  static constexpr u32 LIGHTS = 0x08C3A000;

  void SetUp() override {
    PcLogTest::SetUp();
    namespace eb = game::eboot;
    namespace gt = game::game_task;
    namespace gs = game::game_sub;
    psp_store_u32(0x08A62C7C, WORLD);
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62D90, SOUND_OBJECT);
    psp_store_u32(0x08A62C58, LIGHTS);
    psp_store_u16(GAME_STATE + 28, 1);  // no periodic spawn unless a test asks for one
    psp_store_u16(PC + 188, 1);         // layer 0 running
    fake_fn(eb::actor_layer_motion_code_set::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("motion " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
      psp_store_u16(kit::reg(R_A0) + 804, kit::reg(R_A1));
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      frame_sp = kit::reg(R_SP);
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      const u32 animator = kit::reg(R_A0);
      const f32 f = guest_regs.f[12];
      log.push_back("reached " + fnum(f));
      kit::reg(R_V0) = psp_load_u8(animator + 62) == 0 && f <= psp_load_float(animator + 64 * kit::reg(R_A1) + 16);
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC + 128);
      EXPECT_EQ(kit::reg(R_A1), 0u);
      log.push_back("window " + fnum(guest_regs.f[12]));
      kit::reg(R_V0) = window;
    });
    fake_fn(gt::cx_object_anim_step::address, [this] {
      frame_sp = kit::reg(R_SP);
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("anim " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " + num(kit::reg(R_A3)));
    });
    pc_logged(gt::cx_object_update::address, "change", {R_A2});
    pc_logged(gt::cx_object_handler_call::address, "request", {R_A1, R_A2, R_A3});
    pc_logged(gt::cx_object_set_800::address, "set_800", {});
    logged(gt::object_kind_dispatch::address, "kind_dispatch", {}, [this] { return kind_answer; });
    pc_logged(eb::actor_layer_motion_timer_update::address, "timer_update", {R_A1});
    pc_logged(eb::actor_flags_set::address, "flags_set", {R_A1});
    pc_logged(eb::actor_flags_clear::address, "flags_clear", {R_A1});
    fake_fn(gs::spawn_class1b_on_entity::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), PC);
      frame_sp = kit::reg(R_SP);
      log.push_back("spawn1b " + num(kit::reg(R_A0)));
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), WORK);
      log.push_back("random " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = drawn;
    });
    fake_skills();
  }

  // A logged fake of a routine that takes the character in a0.
  void pc_logged(u32 address, std::string name, std::initializer_list<int> args) {
    std::vector<int> regs_(args);
    fake_fn(address, [this, name, regs_] {
      EXPECT_EQ(kit::reg(R_A0), PC) << name;
      std::string line = name;
      for (int r : regs_) line += " " + num(kit::reg(r));
      log.push_back(line);
      kit::reg(R_V0) = 0;
    });
  }
  static std::string fnum(f32 f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
  }
  // One frame of the action routine at `address` with a0 = the character, a1 = `a1`.
  void tick(u32 address, u32 a1 = 0) {
    log.clear();
    reg(R_A0) = PC;
    reg(R_A1) = a1;
    run(address);
  }
  u32 step() const { return psp_load_u8(PC + 469); }
  void set_step(u32 s) { psp_store_u8(PC + 469, s); }
  void motion_running(bool on) { psp_store_u16(PC + 188, on ? 1 : 0); }
  void at_frame(f32 frame) { psp_store_float(PC + 144, frame); }
  f32 f(u32 offset) const { return psp_load_float(PC + offset); }
  void set_f(u32 offset, f32 v) { psp_store_float(PC + offset, v); }
  // The log lines that start with `prefix`.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }

  // A float of the routine's frame, as the last of the fakes above saw its sp.
  f32 frame_float(u32 offset) const { return psp_load_float(frame_sp + offset); }

  u32 window = 0, drawn = 1, kind_answer = 0;
  u32 frame_sp = 0;
};
