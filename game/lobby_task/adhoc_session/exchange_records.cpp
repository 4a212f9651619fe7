// The lobby exchange screen's record queries: whether the money counter covers a price, and
// whether the screen's second command (the placed view) may be chosen.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/member_list_menu.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 EXCHANGE_FLAG = 37, ROSTER_FLAG = 93;
// The thirteen member records of the roster, 112 bytes each, present when byte +0 is not 0.
constexpr u32 ROSTER_RECORDS = 13, MEMBER_RECORD_BYTES = 112;

}  // namespace

// 0x09af0c78 counter_696f0_at_least
KIT_BODY(counter_696f0_at_least) {
  KIT_ENTER(counter_696f0_at_least);
  const u32 balance = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_BALANCE);
  reg(R_V0) = balance >= reg(R_A1) ? 1 : 0;  // compared unsigned
  KIT_RETURN();
}

// 0x09af1668 exchange_available
KIT_BODY(exchange_available) {
  KIT_BEGIN(exchange_available);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = EXCHANGE_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_V0) = 0;
    goto leave;
  }
  if (psp_load_u8(reg(R_S0) + MEMBER_LIST_MENU_SOURCE) != 0) {
    reg(R_V0) = 1;
    goto leave;
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = ROSTER_FLAG;
  KIT_CALL_NOADDR(2, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 1;
    goto leave;
  }
  {
    const u32 roster = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS;
    u32 present = 0;
    for (u32 k = 0; k < ROSTER_RECORDS; ++k) {
      if (psp_load_u8(roster + MEMBER_RECORD_BYTES * k) != 0) present = kit::add(present, 1);
    }
    reg(R_V0) = present != 0 ? 1 : 0;
  }
leave:
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
