// The fixture of the lobby roster's tests: a GameState with its roster block, the LobbyRoster at
// its static address behind its global, and random numbers answered from a queue (every draw
// checked for the WorkArea and stream 1).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/eboot/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/roster_slot.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

class RosterTest : public LineLogTest {
 protected:
  static constexpr u32 GAME_STATE = 0x08B00000;
  static constexpr u32 ROSTER = 0x09CFB7B0;
  static constexpr u32 WORK_AREA = 0x08C00000;

  void SetUp() override {
    LineLogTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    fake_fn(game::eboot::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ++draws;
      if (randoms.empty()) {
        ADD_FAILURE() << "a random number no test expected";
        reg(R_V0) = 0;
        return;
      }
      reg(R_V0) = randoms.front();
      randoms.pop_front();
    });
  }

  // Guest address of member record I, visitor record I and slot K.
  static u32 member(u32 i) { return GAME_STATE + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i; }
  static u32 visitor(u32 i) { return GAME_STATE + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * i; }
  static u32 slot(u32 k) { return ROSTER + LOBBY_ROSTER_SLOTS + ROSTER_SLOT_SIZE * k; }

  // Member states 0..4 as given (the rest of each record untouched).
  static void member_states(const std::vector<u32>& states) {
    for (u32 i = 0; i < states.size(); ++i) psp_store_u8(member(i) + ROSTER_RECORD_STATE, states[i]);
  }
  static void mode(u32 m) { psp_store_u32(GAME_STATE + GAME_STATE_ROSTER_MODE, m); }

  // Runs F with a0 = the roster and a1, a2 as given.
  void run(u32 address, u32 a1 = 0, u32 a2 = 0) {
    reg(R_A0) = ROSTER;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    call(address);
  }

  std::deque<u32> randoms;
  u32 draws = 0;
};
