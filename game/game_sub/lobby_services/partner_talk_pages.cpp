// The partner talk pages' small queries: the stored profile a partner belongs to, and whether a
// front partner already holds a page. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/game_sub/lobby_services/roster_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 KEY_BYTES = 8;
constexpr u32 FRONT = 3;

u32 sheet(u32 i) { return kit::add(roster_game_state() + GAME_STATE_SHEETS, kit::mul(i, RECORD_SHEET_SIZE)); }

}  // namespace

// 0x09c28958 profile_find_by_key: a1 a partner record; v0 = the first stored profile (0..95)
// whose key is the partner's (its identity's first 8 bytes), else 0. s0 the partner, s1 the
// profile's index; 16-byte frame: s0 +0, s1 +4, ra +12.
KIT_BODY(profile_find_by_key) {
  KIT_BEGIN(profile_find_by_key);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A1);
  for (reg(R_S1) = 0; reg(R_S1) < RECORD_SHEET_ENTRIES; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = sheet(reg(R_S1)) + RECORD_SHEET_KEY;
    reg(R_A1) = reg(R_S0) + ROSTER_RECORD_IDENTITY;
    reg(R_A2) = KEY_BYTES;
    KIT_CALL_NOADDR(1, eboot::memcmp);
    if (reg(R_V0) == 0) break;
  }
  reg(R_V0) = reg(R_S1) < RECORD_SHEET_ENTRIES ? sheet(reg(R_S1)) : 0;
  kit::restore(R_RA, 12);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x09c289f0 partner_talk_page_in_use: a1 a page; v0 = 1 when a non-empty front partner (0..2)
// holds it, else 0.
KIT_BODY(partner_talk_page_in_use) {
  KIT_ENTER(partner_talk_page_in_use);
  reg(R_V0) = 0;
  for (u32 i = 0; i < FRONT; ++i) {
    const u32 r = roster_visitor(i);
    if (psp_load_u8(r + ROSTER_RECORD_STATE) != 0 && psp_load_u16(r + ROSTER_RECORD_DRAWN_ID) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
