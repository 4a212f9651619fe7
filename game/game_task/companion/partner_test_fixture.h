// The fixture of the partner's tests: the player character's logging fixture with a linked
// character at LINKED, a WorkArea at WORK_AREA, random16 answering `draw` (logged as
// "random <work area> <stream>") and an empty actor list at ACTOR_LIST (slot() fills it).
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

class PartnerTest : public PcLogTest {
 protected:
  static constexpr u32 LINKED = 0x08C20000;
  static constexpr u32 WORK_AREA = 0x08D00000;
  static constexpr u32 ACTOR_LIST = 0x08C48000;
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(PC + 4628, LINKED);
    psp_store_u32(0x09C121B0, ACTOR_LIST);
    psp_store_u32(0x08A631A0, WORK_AREA);
    logged(game::eboot::random16::address, "random", {R_A0, R_A1}, [this] { return draw; });
  }
  // Enters a piece that runs in its owner's frame of `frame` bytes, with the owner's saves of
  // `saved` (register, slot) and of ra (slot `ra_slot`, the boundary's 0) in place, and checks that
  // the piece restores them, releases the frame and returns to the owner's caller.
  void enter_piece(u32 address, u32 frame, u32 ra_slot, std::initializer_list<std::pair<int, u32>> saved) {
    const u32 sp = STACK_TOP - frame;
    std::vector<std::pair<int, u32>> kept;
    for (const auto& [r, slot] : saved) {
      const u32 value = 0x5A000000 + static_cast<u32>(r);
      psp_store_u32(sp + slot, value);
      kept.emplace_back(r, value);
    }
    psp_store_u32(sp + ra_slot, 0);
    reg(R_SP) = sp;
    reg(R_RA) = 0xDEADBEEF;  // the owner's ra register is spent: only the saved slot counts
    psp_call_guest(address);
    EXPECT_EQ(reg(R_SP), STACK_TOP) << "the owner's frame is not released";
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "ra is not reloaded from the owner's slot";
    for (const auto& [r, value] : kept) {
      EXPECT_EQ(reg(r), value) << "register " << r << " not restored";
    }
  }
  // Actor slot i of the actor list (0 empties it).
  static void slot(u32 i, u32 actor) { psp_store_u32(ACTOR_LIST + 0x1220 + 4 * i, actor); }
  u32 draw = 0;
};
