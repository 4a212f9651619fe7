// The fixture of the later action routines' and the drawing routines' tests: the player
// character's fixture with the main executable's frame tests answering from the character's
// layer 0 as they do (the gate byte +190, the current frame +144), a log of the calls made and
// a call recorder for the neighbours that only need to be seen.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

class PlayerActionsBTest : public PcTest {
 protected:
  static constexpr u32 ANIMATOR = PC + 128;

  void SetUp() override {
    PcTest::SetUp();
    // The caller's words just above the stack top: a register restored from a slot off by a
    // byte reads them.
    for (u32 a = STACK_TOP; a < STACK_TOP + 16; a += 4) psp_store_u32(a, CALLER_WORD);
  }

  // animation_frame_reached_test: 1 when the gate byte is 0 and f12 <= the current frame.
  void fake_frame_reached() {
    fake_fn(game::eboot::animation_frame_reached_test::address, [] {
      const u32 animator = kit::reg(R_A0);
      const f32 frame = guest_regs.f[12];
      kit::reg(R_V0) = psp_load_u8(animator + 62) == 0 &&
                               frame <= psp_load_float(animator + 64 * kit::reg(R_A1) + 16)
                           ? 1
                           : 0;
    });
  }
  void set_frame(f32 frame) { psp_store_float(PC + 144, frame); }

  // A neighbour that only logs its name with a0..a3.
  void logged(u32 address, const std::string& name) {
    fake_fn(address, [this, name] {
      log.push_back(name + "(" + hex(kit::reg(R_A0)) + "," + hex(kit::reg(R_A1)) + "," + hex(kit::reg(R_A2)) +
                    "," + hex(kit::reg(R_A3)) + ")");
    });
  }
  static std::string hex(u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    return text;
  }

  std::vector<std::string> log;
};
