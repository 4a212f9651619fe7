// The fixture of the quest-state tests: the main executable registered, a QuestState, GameState
// and WorkArea in place behind their pointer words, and small helpers to call a routine.
#pragma once

#include <gtest/gtest.h>

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

class QuestStateTest : public GuestTest {
 protected:
  static constexpr u32 QS = 0x08A00000;
  static constexpr u32 GS = 0x08B00000;
  static constexpr u32 WA = 0x08C00000;
  static constexpr u32 ACTOR = 0x08D00000;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    for (u32 i = 4; i <= 512; i += 4) psp_store_u32(STACK_TOP - i, 0xDEAD0000 + i);  // stale stack
    psp_store_u32(PLAY_STATE_PTR, QS);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(WORK_AREA_PTR, WA);
  }

  u32 run(u32 address, u32 a0, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = a0;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "the caller's return address was not restored";
    return reg(R_V0);
  }

  // random16 faked with a fixed sequence of results (the last one repeats).
  void fake_random(std::vector<u32> values) {
    random_values_ = std::move(values);
    random_next_ = 0;
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WA);
      EXPECT_EQ(reg(R_A1), 0u);
      const size_t i = std::min(random_next_, random_values_.size() - 1);
      ++random_next_;
      reg(R_V0) = random_values_[i];
    });
  }

  std::vector<u32> random_values_;
  size_t random_next_ = 0;
};
