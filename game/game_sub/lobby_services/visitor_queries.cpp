// Small queries over the visitor records: how full they are, how many of visitors 0..2 are in
// use, whether the lobby menu changed anything since it opened, the unlock count of a 64-bit
// set, and the clearing of the visitors' counters. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/lobby_menu_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 VISITORS_SHOWN = 3;
constexpr u32 UNLOCK_BITS = 36;

bool visitor_free(u32 t) { return psp_load_u8(roster_visitor(t) + ROSTER_RECORD_STATE) == 0; }

}  // namespace

// 0x09c27528 visitor_storage_status: v0 = 1 when visitors 3..12 are all in use, 0 when every
// visitor is free, else 2.
KIT_BODY(visitor_storage_status) {
  KIT_ENTER(visitor_storage_status);
  reg(R_V1) = 0;
  for (u32 t = VISITORS_SHOWN; t < ROSTER_VISITORS; ++t) reg(R_V1) = kit::add(reg(R_V1), visitor_free(t) ? 1 : 0);
  if (reg(R_V1) == 0) {
    reg(R_V0) = 1;
  } else if (reg(R_V1) == ROSTER_VISITORS - VISITORS_SHOWN) {
    for (u32 t = 0; t < VISITORS_SHOWN; ++t) reg(R_V1) = kit::add(reg(R_V1), visitor_free(t) ? 1 : 0);
    reg(R_V0) = reg(R_V1) == ROSTER_VISITORS ? 0 : 2;
  } else {
    reg(R_V0) = 2;
  }
  KIT_RETURN();
}

// 0x09c275c8 visitor_count_first3: v0 = the number of visitors 0..2 in use.
KIT_BODY(visitor_count_first3) {
  KIT_ENTER(visitor_count_first3);
  reg(R_V0) = 0;
  for (u32 t = 0; t < VISITORS_SHOWN; ++t) reg(R_V0) = kit::add(reg(R_V0), visitor_free(t) ? 0 : 1);
  KIT_RETURN();
}

// 0x09c25e70 mask_count36: a2 the low word, a3 the high word of a 64-bit set; v0 = how many of
// bits 0..35 are set.
KIT_BODY(mask_count36) {
  KIT_ENTER(mask_count36);
  reg(R_V0) = 0;
  for (u32 n = 0; n < UNLOCK_BITS; ++n) {
    const u32 word = n < 32 ? reg(R_A2) : reg(R_A3);
    if ((kit::srl(word, n) & 1) != 0) reg(R_V0) = kit::add(reg(R_V0), 1);
  }
  KIT_RETURN();
}

// 0x09c27d68 partner_talk_pages_clear: every visitor's counter +16 = 0.
KIT_BODY(partner_talk_pages_clear) {
  KIT_ENTER(partner_talk_pages_clear);
  for (u32 t = 0; t < ROSTER_VISITORS; ++t) psp_store_u16(roster_visitor(t) + ROSTER_RECORD_DRAWN_ID, 0);
  KIT_RETURN();
}

// Compares LENGTH bytes at A and B; a difference answers 1 at once.
#define SNAPSHOT_BYTES_DIFFER(N, A, B, LENGTH)   \
  reg(R_A0) = (A);                               \
  reg(R_A1) = (B);                               \
  reg(R_A2) = (LENGTH);                          \
  KIT_CALL_NOADDR(N, eboot::memcmp);             \
  if (reg(R_V0) != 0) goto differs

// 0x09c27418 lobby_menu_changed: a0 the LobbyMenuRecord; v0 = 1 at the first difference from its
// snapshot: the scene option, the special-sale flag, then per visitor 0..2 its setting byte,
// name and identity; else 0. 16-byte frame: s0 (the record) +4, s1 (i) +8, ra +12.
constexpr kit::frame_layout LOBBY_MENU_CHANGED_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_menu_changed) {
  KIT_BEGIN(lobby_menu_changed);
  KIT_FRAME_OPEN(LOBBY_MENU_CHANGED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_SCENE_SNAPSHOT) != psp_load_u8(roster_game_state() + GAME_STATE_LOOK_VARIANT)) {
    goto differs;
  }
  if (psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_SPECIAL_SALE) != 0) goto differs;
  reg(R_S1) = 0;
  for (;;) {
    if (psp_load_u8(kit::add(reg(R_S0) + LOBBY_MENU_RECORD_SETTING_SNAPSHOT, reg(R_S1))) !=
        psp_load_u8(kit::add(roster_game_state() + GAME_STATE_RECORD_MARKS, reg(R_S1)))) {
      goto differs;
    }
    SNAPSHOT_BYTES_DIFFER(1, roster_visitor(reg(R_S1)) + ROSTER_RECORD_NAME,
                          kit::add(reg(R_S0), kit::mul(reg(R_S1), ROSTER_RECORD_SIZE)) + ROSTER_RECORD_NAME,
                          ROSTER_RECORD_IDENTITY - ROSTER_RECORD_NAME);
    SNAPSHOT_BYTES_DIFFER(2, roster_visitor(reg(R_S1)) + ROSTER_RECORD_IDENTITY,
                          kit::add(reg(R_S0), kit::mul(reg(R_S1), ROSTER_RECORD_SIZE)) + ROSTER_RECORD_IDENTITY,
                          ROSTER_RECORD_SIZE - ROSTER_RECORD_IDENTITY);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) == VISITORS_SHOWN) break;
  }
  reg(R_V0) = 0;
  goto done;
differs:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SNAPSHOT_BYTES_DIFFER

}  // namespace game::game_sub
