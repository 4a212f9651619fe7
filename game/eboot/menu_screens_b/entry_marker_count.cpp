// One count of the unlock rules: the entries of the player's own record sheet that are present
// and carry a first marker of 1 or 2. A scan ends at the first entry without a count.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ENTRY_SIZE = 8;

}  // namespace

// 0x089015f8 sheet_entry_marker_count: v0 = the count, 0 to 31, as a signed byte. A leaf; at the
// loop head 0x08901618 v0 holds the count, a0 the iteration and a1 the entry looked at, which
// stays put once an entry without a count has been met.
KIT_ENTRIES(sheet_entry_marker_count, inner(0x08901618));
KIT_BODY(sheet_entry_marker_count) {
  KIT_BEGIN(sheet_entry_marker_count);
  reg(R_V0) = 0;
  reg(R_A0) = 0;
  reg(R_A1) = psp_load_u32(GAME_STATE_PTR) + (GAME_STATE_OWN_PROFILE + RECORD_SHEET_ENTRY_LIST);
  KIT_LABEL(0x08901618);  // the entry loop
  for (; reg(R_A0) < RECORD_SHEET_ENTRY_LIST_SIZE; reg(R_A0) = reg(R_A0) + 1) {
    if ((psp_load_u16(reg(R_A1) + 2) & 0x3FFF) == 0) continue;
    const u32 marker = (psp_load_u8(reg(R_A1)) >> 1) & 3;
    if (marker == 1 || marker == 2) reg(R_V0) = reg(R_V0) + 1;
    reg(R_A1) = reg(R_A1) + ENTRY_SIZE;
  }
  reg(R_V0) = kit::sext8(reg(R_V0));
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
