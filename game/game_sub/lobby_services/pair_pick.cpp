// The pair-pick dialog's fee, its reset and the sign of the picked pair's outcome. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/pair_outcome.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Fees for 1..5 joined members, s16 each; entry n - 1 at FEES + 2 n.
constexpr u32 FEE_COUNTS = 5;
constexpr u32 CATEGORIES = 7;
constexpr u32 NO_PICK = 0xFFFFFFFFu;

}  // namespace

// 0x09c1bfe8 pair_pick_cost: a1 the number n of joined members; v0 = the fee for 1 <= n <= 5,
// else 0.
KIT_BODY(pair_pick_cost) {
  KIT_ENTER(pair_pick_cost);
  reg(R_V0) = !kit::slt(reg(R_A1), 1) && !kit::slt(FEE_COUNTS, reg(R_A1))
                  ? kit::sext16(psp_load_u16(kit::add(FEES_BY_COUNT, kit::sll(reg(R_A1), 1))))
                  : 0;
  KIT_RETURN();
}

// 0x09c1caf0 pair_pick_reset: a0 the roster. Step, page and cursor 0, no picks, and the group row
// the joined members less one; the choice stays. 16-byte frame: s0 (the roster) +8, ra +12.
constexpr kit::frame_layout PAIR_PICK_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(pair_pick_reset) {
  KIT_BEGIN(pair_pick_reset);
  KIT_FRAME_OPEN(PAIR_PICK_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + LOBBY_ROSTER_PICK_STEP, 0);
  psp_store_u32(reg(R_S0) + LOBBY_ROSTER_PICK_PAGE, 0);
  psp_store_u32(reg(R_S0) + LOBBY_ROSTER_PICK_LINE, 0);
  psp_store_u32(reg(R_S0) + LOBBY_ROSTER_FIRST_PICK, NO_PICK);
  psp_store_u32(reg(R_S0) + LOBBY_ROSTER_SECOND_PICK, NO_PICK);
  KIT_CALL_NOADDR(1, roster_count_state3);
  psp_store_u32(reg(R_S0) + LOBBY_ROSTER_GROUP_ROW, kit::sub(reg(R_V0), 1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1d620 pair_outcome_sign: a0 the roster. The picks' categories a <= b give the pair index
// (7 - i summed over i < a, plus b - a), stored in the roster; v0 = the sign (1, 0, -1) of that
// outcome's first amount. The sum keeps a in a1, i in a2 and the index in v0: eight steps at a
// time at 0x09c1d6a4 while eight remain, then one at a time at 0x09c1d730; 0x09c1d72c,
// 0x09c1d73c, 0x09c1d75c and 0x09c1d760 are its tail.
KIT_ENTRIES(pair_outcome_sign, inner(0x09c1d6a4), inner(0x09c1d72c), inner(0x09c1d730),
            inner(0x09c1d73c), inner(0x09c1d75c), inner(0x09c1d760));
KIT_BODY(pair_outcome_sign) {
  KIT_BEGIN(pair_outcome_sign);
  {
    const u32 row = kit::add(ITEM_CATEGORIES, kit::sll(psp_load_u32(reg(R_A0) + LOBBY_ROSTER_GROUP_ROW), 4));
    const u32 x = psp_load_u8(kit::add(row, psp_load_u32(reg(R_A0) + LOBBY_ROSTER_FIRST_PICK)));
    const u32 y = psp_load_u8(kit::add(row, psp_load_u32(reg(R_A0) + LOBBY_ROSTER_SECOND_PICK)));
    reg(R_A1) = kit::slt(y, x) ? y : x;
    reg(R_A3) = kit::slt(y, x) ? x : y;
  }
  reg(R_A2) = 0;
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x09c1d6a4);
    if (kit::slt(kit::sub(reg(R_A1), reg(R_A2)), 8)) break;
    for (u32 step = 0; step < 8; ++step) {
      reg(R_V0) = kit::add(reg(R_V0), kit::sub(CATEGORIES, reg(R_A2)));
      reg(R_A2) = kit::add(reg(R_A2), 1);
    }
  }
  KIT_LABEL(0x09c1d72c);
  reg(R_V1) = kit::sub(CATEGORIES, reg(R_A2));
  for (;;) {
    KIT_LABEL(0x09c1d730);
    if (!kit::slt(reg(R_A2), reg(R_A1))) break;
    reg(R_V0) = kit::add(reg(R_V0), reg(R_V1));
    reg(R_V1) = kit::sub(reg(R_V1), 1);
    reg(R_A2) = kit::add(reg(R_A2), 1);
  }
  KIT_LABEL(0x09c1d73c);
  reg(R_V0) = kit::add(reg(R_V0), kit::sub(reg(R_A3), reg(R_A1)));
  psp_store_u32(reg(R_A0) + LOBBY_ROSTER_PAIR_INDEX, reg(R_V0));
  reg(R_V1) = kit::sext8(psp_load_u8(kit::add(
      kit::add(PAIR_OUTCOMES, kit::mul(psp_load_u32(reg(R_A0) + LOBBY_ROSTER_GROUP_ROW), PAIR_OUTCOME_ROW_SIZE)),
      kit::mul(reg(R_V0), PAIR_OUTCOME_SIZE)) + PAIR_OUTCOME_AMOUNT_A));
  reg(R_V0) = 1;
  if (!kit::slt(0, reg(R_V1))) {
    KIT_LABEL(0x09c1d75c);
    reg(R_V0) = kit::slt(reg(R_V1), 0) ? 0xFFFFFFFFu : 0;
  }
  KIT_LABEL(0x09c1d760);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
