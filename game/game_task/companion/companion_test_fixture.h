// A companion in guest memory with its motion and action services faked: each call is logged as
// "motion <code> <blend> <start>" or "action <id>".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

class CompanionTest : public GuestTest {
 protected:
  static constexpr u32 COMPANION = 0x08C20000;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_task::kit_register_module);
    fake_fn(game::game_task::companion_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("motion " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
      psp_store_u16(COMPANION + PLAYER_CHARACTER_MOTION_ID, reg(R_A1));
      if (motion_starts_running) psp_store_u16(COMPANION + PLAYER_CHARACTER_LAYER0_FLAGS, 1);
    });
    fake_fn(game::game_task::companion_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("action " + std::to_string(reg(R_A1)));
    });
  }

  // The stack around sp is filled with a pattern, so a return address saved and reloaded at
  // different slots comes back wrong (also a slot that reaches past the frame's top).
  void run(u32 function) {
    for (u32 a = STACK_TOP - 1024; a < STACK_TOP + 16; a += 4) psp_store_u32(a, 0xA5A5A5A5);
    reg(R_A0) = COMPANION;
    call(function);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the return address is not restored";
  }
  u32 phase() const { return psp_load_u8(COMPANION + COMPANION_CHARACTER_ACTION_PHASE); }
  void set_phase(u32 p) { psp_store_u8(COMPANION + COMPANION_CHARACTER_ACTION_PHASE, p); }
  void end_motion() { psp_store_u16(COMPANION + PLAYER_CHARACTER_LAYER0_FLAGS, 0); }

  std::vector<std::string> log;
  bool motion_starts_running = true;  // the faked motion start sets bit 0 of the layer-0 flags
};
