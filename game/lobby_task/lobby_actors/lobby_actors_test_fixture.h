// The fixture of the lobby actors' tests: the lobby task module registered, a GameState, a
// WorkArea and a LobbyContext in place, and two characters (the local player's and another).
#pragma once

#include "game/kit/guest_test.h"
#include "host/core/game_hooks.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

class LobbyActorsTest : public GuestTest {
 protected:
  static constexpr u32 LOCAL = 0x08C00000;    // player index 1, the local player
  static constexpr u32 OTHER = 0x08C02000;    // player index 0
  static constexpr u32 GAME_STATE = 0x08D00000;
  static constexpr u32 WORK_AREA = 0x08E00000;
  static constexpr u32 LOBBY = 0x08A00000;
  static constexpr u32 VTABLE = 0x08B00000;
  static constexpr u32 VT_REQUEST = 0x08B10000;  // the fake behind virtual slot 27

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u32(0x08A631A0, WORK_AREA);
    psp_store_u32(0x09B22D70, LOBBY);
    psp_store_u8(GAME_STATE + 40, 1);
    psp_store_u16(LOCAL + 486, 1);
    psp_store_u16(OTHER + 486, 0);
    psp_store_u32(LOCAL, VTABLE);
    psp_store_u32(OTHER, VTABLE);
    psp_store_u32(VTABLE + 108, VT_REQUEST);
  }
  void run(u32 address) {
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra not restored by 0x" << std::hex << address;
  }
  static f32 f(u32 address) { return psp_load_float(address); }
};
