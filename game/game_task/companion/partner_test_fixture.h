// The fixture of the partner's tests: the player character's logging fixture with a linked
// character at LINKED, a WorkArea at WORK_AREA and random16 answering `draw` (logged as
// "random <work area> <stream>").
#pragma once

#include "game/game_task/object_fields/pc_log_fixture.h"

class PartnerTest : public PcLogTest {
 protected:
  static constexpr u32 LINKED = 0x08C20000;
  static constexpr u32 WORK_AREA = 0x08D00000;
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(PC + 4628, LINKED);
    psp_store_u32(0x08A631A0, WORK_AREA);
    logged(game::eboot::random16::address, "random", {R_A0, R_A1}, [this] { return draw; });
  }
  u32 draw = 0;
};
