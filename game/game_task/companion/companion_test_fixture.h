// A companion in guest memory with its motion and action services faked: each call is logged as
// "motion <code> <blend> <start>" or "action <id>".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/game_task.h"

#include "game/game_task/companion/companion_character.h"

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
      psp_store_u16(COMPANION + game::game_task::COMPANION_MOTION_CODE, reg(R_A1));
      psp_store_u16(COMPANION + game::game_task::COMPANION_LAYER0_FLAGS, 1);
    });
    fake_fn(game::game_task::companion_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), COMPANION);
      log.push_back("action " + std::to_string(reg(R_A1)));
    });
  }

  void run(u32 function) {
    reg(R_A0) = COMPANION;
    call(function);
  }
  u32 phase() const { return psp_load_u8(COMPANION + game::game_task::COMPANION_PHASE); }
  void set_phase(u32 p) { psp_store_u8(COMPANION + game::game_task::COMPANION_PHASE, p); }
  void end_motion() { psp_store_u16(COMPANION + game::game_task::COMPANION_LAYER0_FLAGS, 0); }

  std::vector<std::string> log;
};
