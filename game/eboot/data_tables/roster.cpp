// GameState's scene reset and 32-pair list, and the roster of 13 RosterRecords: the
// step counter that rolls which growth count rises every ten steps, and the tier flags raised
// from a stored character record.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/sheet_named_entry.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/record_sheet.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PAIR_LIST_PAIRS = 32;
constexpr u32 STATE_FLAGS_BIT4 = 0x10;

constexpr u32 GROWTH_MAX = 99;

constexpr u32 MARK_ID = 42;             // 16 bytes, the first 8 the CharacterId

// Bits of the tier flags: each tier's reached and barred bit.
constexpr u32 TIER_REACHED[5] = {0, 0x02, 0x08, 0x20, 0x80};
constexpr u32 TIER_BARRED[5] = {0, 0x01, 0x04, 0x10, 0x40};

// The tier step on flags f for value v: the highest tier v reaches that is not barred is marked
// unless a higher one already is; marking it clears the lower tiers' reached bits.
u32 tier_step(u32 f, u32 v) {
  u32 tier = v >= 50 ? 4 : v >= 30 ? 3 : v >= 15 ? 2 : v >= 5 ? 1 : 0;
  for (; tier != 0; --tier) {
    if ((f & TIER_BARRED[tier]) != 0) continue;
    u32 higher = 0, lower = 0;
    for (u32 t = tier + 1; t <= 4; ++t) higher |= TIER_REACHED[t];
    for (u32 t = 1; t < tier; ++t) lower |= TIER_REACHED[t];
    if ((f & higher) == 0) f = (f | TIER_REACHED[tier]) & ~lower;
    break;
  }
  return f;
}

bool same_bytes(u32 a, u32 b, u32 n) {
  for (u32 i = 0; i < n; ++i) {
    if (psp_load_u8(a + i) != psp_load_u8(b + i)) return false;
  }
  return true;
}

}  // namespace

// 0x0885100c game_state_scene_reset: a0 GameState; the scene fields cleared, the play data
// marked present, then the projection and the default render state set up again. 16-byte
// frame, ra +12.
constexpr kit::frame_layout FRAME_OF_GAME_STATE_SCENE_RESET{16, {{R_RA, 12}}};
KIT_BODY(game_state_scene_reset) {
  KIT_BEGIN(game_state_scene_reset);
  KIT_FRAME_OPEN(FRAME_OF_GAME_STATE_SCENE_RESET);
  psp_store_u16(reg(R_A0) + GAME_STATE_FRAME_COUNTER, 0);
  psp_store_u8(reg(R_A0) + GAME_STATE_PLAYER_INDEX, 0);
  psp_store_u8(reg(R_A0) + GAME_STATE_REQUEST_BYTE, 0);
  psp_store_u8(reg(R_A0) + GAME_STATE_SCREEN_FORM, 0);
  psp_store_u16(reg(R_A0) + GAME_STATE_PLAY_DATA, 1);
  psp_store_u32(reg(R_A0) + GAME_STATE_FLAGS, psp_load_u32(reg(R_A0) + GAME_STATE_FLAGS) & 0xFFFFFFFE);
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(1, projection_setup);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, render_state_reset);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x08851078 game_state_pair_list_load: a0 GameState; the pair list cleared, then filled from
// the player object's list (up to its first key 0, at most 32 pairs). 16-byte frame: s0 the
// GameState +0, ra +4. At the clearing loop (0x08851090) v1 is the next 32 bytes to clear and
// v0 the passes left; at the copying loop (0x08851104) v0 is the source pair and a1 the pairs
// copied; 0x0885112c clears the two words after the list.
KIT_ENTRIES(game_state_pair_list_load, inner(0x08851090), inner(0x08851104), inner(0x0885112c));
KIT_BODY(game_state_pair_list_load) {
  KIT_BEGIN(game_state_pair_list_load);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = reg(R_A0) + GAME_STATE_ITEM_LIST;
  reg(R_V0) = 4;
  KIT_LABEL(0x08851090);
  while (reg(R_V0) != 0) {
    for (u32 i = 0; i < 16; ++i) psp_store_u16(reg(R_V1) + 2 * i, 0);
    reg(R_V1) += 32;
    reg(R_V0) -= 1;
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(1, pair_list_source_get);
  if (reg(R_V0) == 0) goto cleared;
  reg(R_A1) = 0;
  KIT_LABEL(0x08851104);
  while (reg(R_A1) < PAIR_LIST_PAIRS && psp_load_u16(reg(R_V0)) != 0) {
    psp_store_u16(reg(R_S0) + GAME_STATE_ITEM_LIST + ITEM_STACK_SIZE * reg(R_A1) + ITEM_STACK_ITEM, psp_load_u16(reg(R_V0)));
    psp_store_u16(reg(R_S0) + GAME_STATE_ITEM_LIST + ITEM_STACK_SIZE * reg(R_A1) + ITEM_STACK_COUNT, psp_load_u16(reg(R_V0) + 2));
    reg(R_V0) += 4;
    reg(R_A1) += 1;
  }
cleared:
  KIT_LABEL(0x0885112c);
  psp_store_u32(reg(R_S0) + GAME_STATE_ITEM_BOX_TAKEN, 0);
  psp_store_u32(reg(R_S0) + GAME_STATE_ITEM_BOX_TAKEN + 4, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08851144 game_state_flags_bit4_test: a0 GameState; v0 = bit 0x10 of its flag word.
KIT_BODY(game_state_flags_bit4_test) {
  KIT_ENTER(game_state_flags_bit4_test);
  reg(R_V0) = (psp_load_u32(reg(R_A0) + GAME_STATE_FLAGS) & STATE_FLAGS_BIT4) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088511b4 roster_entry_count_advance: a1 a RosterEntry; one step, and per ten steps one
// roll of stream 1: below the threshold (84 when +76 < +77, else 16) the first growth count
// rises, else the second, each at most 99. 16-byte frame: s0 the entry +0, ra +4; the rolling
// loop (0x088511e4) tests the step counter.
KIT_ENTRIES(roster_entry_count_advance, inner(0x088511e4));
KIT_BODY(roster_entry_count_advance) {
  KIT_BEGIN(roster_entry_count_advance);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S0) + ROSTER_RECORD_EXCHANGE_COUNTER, psp_load_u16(reg(R_S0) + ROSTER_RECORD_EXCHANGE_COUNTER) + 1);
  KIT_LABEL(0x088511e4);
  while (psp_load_u16(reg(R_S0) + ROSTER_RECORD_EXCHANGE_COUNTER) >= 10) {
    psp_store_u16(reg(R_S0) + ROSTER_RECORD_EXCHANGE_COUNTER, psp_load_u16(reg(R_S0) + ROSTER_RECORD_EXCHANGE_COUNTER) - 10);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(1, random16);
    {
      const u32 threshold = psp_load_u8(reg(R_S0) + ROSTER_RECORD_BONUS_A) < psp_load_u8(reg(R_S0) + ROSTER_RECORD_BONUS_B) ? 84 : 16;
      const u32 growth = reg(R_V0) % 100 < threshold ? ROSTER_RECORD_EXCHANGE_VALUES : ROSTER_RECORD_EXCHANGE_VALUES + 1;
      const u32 count = psp_load_u8(reg(R_S0) + growth);
      if (count < GROWTH_MAX) psp_store_u8(reg(R_S0) + growth, count + 1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885128c roster_tier_flags_update: a0 GameState, a1 stored record n; each in-use mark of
// the record that carries this character's id raises the tier flags of the first in-use
// RosterEntry with the mark's id. 32-byte frame: s0 GameState +0, s1 the mark +4, s2 the marks
// left +8, ra +12. 0x088512dc is the mark loop's head, 0x08851318 the roster search's (v1 the
// RosterEntry, a3 the entries left), 0x0885145c steps to the next mark and 0x08851460 counts it.
constexpr kit::frame_layout ROSTER_TIER_FLAGS_UPDATE_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_tier_flags_update, inner(0x088512dc), inner(0x08851318), inner(0x0885145c),
            inner(0x08851460));
KIT_BODY(roster_tier_flags_update) {
  KIT_BEGIN(roster_tier_flags_update);
  KIT_FRAME_OPEN(ROSTER_TIER_FLAGS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0) + GAME_STATE_SHEETS, kit::mul(RECORD_SHEET_SIZE, reg(R_A1)));
  if (psp_load_u16(reg(R_S1)) == 0) goto done;
  reg(R_S1) += RECORD_SHEET_NAMED_ENTRIES;
  reg(R_S2) = ROSTER_ENTRIES;
  KIT_LABEL(0x088512dc);
  while (reg(R_S2) != 0) {
    if (psp_load_u8(reg(R_S1) + SHEET_NAMED_ENTRY_FLAGS) == 0) goto next_mark;
    reg(R_A0) = reg(R_S0) + GAME_STATE_CHARACTER_ID;
    reg(R_A1) = reg(R_S1) + MARK_ID;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(1, memcmp);
    if (reg(R_V0) != 0) goto next_mark;
    reg(R_V1) = reg(R_S0) + GAME_STATE_SAVED_RECORDS;
    reg(R_A3) = ROSTER_ENTRIES;
    KIT_LABEL(0x08851318);
    for (; reg(R_A3) != 0; reg(R_V1) += ROSTER_RECORD_SIZE, reg(R_A3) -= 1) {
      if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) == 0) continue;
      if (!same_bytes(reg(R_V1) + ROSTER_RECORD_IDENTITY, reg(R_S1) + MARK_ID, 16)) continue;
      psp_store_u16(reg(R_V1) + ROSTER_RECORD_VALUE_32,
                    tier_step(psp_load_u16(reg(R_V1) + ROSTER_RECORD_VALUE_32), psp_load_u8(reg(R_S1) + SHEET_NAMED_ENTRY_TIER_VALUE)));
      break;
    }
  next_mark:
    KIT_LABEL(0x0885145c);
    reg(R_S1) += SHEET_NAMED_ENTRY_SIZE;
    KIT_LABEL(0x08851460);
    reg(R_S2) -= 1;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
