// The draw list's fills for the lobby's scene states (weighted draws, a draw record, the chosen
// pick list c or d entry, the pair roll, the flagged record) and the lobby check menu's open
// entries. Each fill clears the list first (its loop head is the fill's first inner entry) and
// never writes past the list's 32 entries. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/draw_list.h"
#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/lobby_check_service.h"
#include "game_records/game_sub/lobby_draw_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 PAIR_TRIALS = 3;
constexpr u32 PAIR_ITEM = 774;
constexpr u32 PAIR_OTHER_ITEM = 775;
constexpr u32 PAIR_ITEM_CHANCE = 60;
constexpr u32 PICK_C_SIZE = 16;
constexpr u32 PICK_C_IDS = 8;
constexpr u32 PICK_D_SIZE = 12;
constexpr u32 PICK_D_IDS = 6;
constexpr u32 CHECK_ENTRIES = 10;
constexpr u32 ALL_CLOSED = 1023;
constexpr u32 CONDITION_ENTRY_1 = 95;

}  // namespace

// 0x09c29e40 draw_list_fill_weighted: the base count of the lobby's count source plus a random
// bit, each draw a weighted pick from the candidate list (a draw that picks nothing leaves its
// entry empty). s0 the count, s1 the draw, s2 the draw's number, s3 the candidate; 32-byte
// frame: ra +12, s0..s3 +16..+28. 0x09c29fb8 is a draw, 0x09c29ff0 a candidate, 0x09c2a03c the
// next draw, 0x09c2a04c the return.
constexpr kit::frame_layout DRAW_LIST_FILL_WEIGHTED_FRAME{
    32, {{R_RA, 12}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}}};
KIT_ENTRIES(draw_list_fill_weighted, inner(0x09c29ea0), inner(0x09c29fb8), inner(0x09c29ff0), inner(0x09c2a03c),
            inner(0x09c2a04c));
KIT_BODY(draw_list_fill_weighted) {
  KIT_BEGIN(draw_list_fill_weighted);
  KIT_FRAME_OPEN(DRAW_LIST_FILL_WEIGHTED_FRAME);
  DRAW_LIST_CLEAR_AT(0x09c29ea0);
  reg(R_S0) = psp_load_u32(kit::add(
      WEIGHTED_COUNTS, kit::sll(kit::sext8(psp_load_u8(psp_load_u32(LOBBY_DRAW_COUNT_SOURCE_PTR) + 6)), 2)));  // raw: the byte +6 its global's row names: the lobby object has no table here
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  reg(R_S0) = kit::add(reg(R_S0), reg(R_V0) & 1);
  if (kit::slt(reg(R_S0), 1)) goto leave;
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c29fb8);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    reg(R_S2) = (reg(R_V0) & 0xFFFF) % 100;
    reg(R_S3) = WEIGHTED_CANDIDATES;
    for (;;) {
      KIT_LABEL(0x09c29ff0);
      if (psp_load_u16(reg(R_S3)) == 0) break;
      if (kit::slt(kit::sext16(reg(R_S2)), kit::sext8(psp_load_u8(reg(R_S3) + 2)))) {
        draw_list_put(reg(R_S1), psp_load_u16(reg(R_S3)), kit::sext8(psp_load_u8(reg(R_S3) + 3)));
        break;
      }
      reg(R_S2) = kit::sub(reg(R_S2), kit::sext8(psp_load_u8(reg(R_S3) + 2))) & 0xFFFF;
      reg(R_S3) = kit::add(reg(R_S3), 4);
    }
    KIT_LABEL(0x09c2a03c);
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), reg(R_S0)) || reg(R_S1) == DRAW_LIST_ENTRIES) break;
  }
leave:
  KIT_LABEL(0x09c2a04c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2a068 draw_list_fill_from_record: a0 the LobbyCheckService. The slots of the draw record
// it names move into the list up to the first empty one (the loop at 0x09c2a1d8, a1 the slot);
// the record's kind and row are cleared.
KIT_ENTRIES(draw_list_fill_from_record, inner(0x09c2a0cc), inner(0x09c2a1d8));
KIT_BODY(draw_list_fill_from_record) {
  KIT_BEGIN(draw_list_fill_from_record);
  DRAW_LIST_CLEAR_AT(0x09c2a0cc);
  reg(R_A2) = kit::add(game_state() + GAME_STATE_DRAW_RECORDS,
                       kit::mul(psp_load_u32(reg(R_A0) + LOBBY_CHECK_SERVICE_DRAW_RECORD_INDEX), LOBBY_DRAW_RECORD_SIZE));
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x09c2a1d8);
    if (reg(R_A1) == LOBBY_DRAW_RECORD_SLOTS) break;
    {
      const u32 id_at = kit::add(reg(R_A2) + LOBBY_DRAW_RECORD_SLOT_IDS, kit::sll(reg(R_A1), 1));
      const u32 count_at = kit::add(reg(R_A2) + LOBBY_DRAW_RECORD_SLOT_COUNTS, reg(R_A1));
      if (psp_load_u16(id_at) == 0) break;
      draw_list_put(reg(R_A1), psp_load_u16(id_at), psp_load_u8(count_at));
      psp_store_u16(id_at, 0);
      psp_store_u8(count_at, 0);
    }
    reg(R_A1) = kit::add(reg(R_A1), 1);
  }
  psp_store_u16(reg(R_A2), 0);
  psp_store_u16(reg(R_A2) + LOBBY_DRAW_RECORD_ROW, 0);
  KIT_RETURN();
  KIT_END();
}

// A pick list entry's ids (up to COUNT, from the entry at SOURCE) move into the list with a count
// of 1 each, up to the first id 0; LABEL is the loop's head (a1 the id).
#define DRAW_LIST_FROM_IDS(LABEL, SOURCE, COUNT)                        \
  reg(R_A2) = (SOURCE);                                                 \
  reg(R_A1) = 0;                                                        \
  for (;;) {                                                            \
    KIT_LABEL(LABEL);                                                   \
    if (reg(R_A1) == (COUNT)) break;                                    \
    reg(R_A3) = kit::add(reg(R_A2), kit::sll(reg(R_A1), 1));            \
    if (psp_load_u16(reg(R_A3)) == 0) break;                            \
    draw_list_put(reg(R_A1), psp_load_u16(reg(R_A3)), 1);                         \
    psp_store_u16(reg(R_A3), 0);                                        \
    reg(R_A1) = kit::add(reg(R_A1), 1);                                 \
  }

// 0x09c2a248 draw_list_fill_from_pick_c: the chosen pick list c entry's ids.
KIT_ENTRIES(draw_list_fill_from_pick_c, inner(0x09c2a2a8), inner(0x09c2a3b4));
KIT_BODY(draw_list_fill_from_pick_c) {
  KIT_BEGIN(draw_list_fill_from_pick_c);
  DRAW_LIST_CLEAR_AT(0x09c2a2a8);
  DRAW_LIST_FROM_IDS(0x09c2a3b4,
                     kit::add(game_state() + GAME_STATE_PICK_LIST_C,
                              kit::mul(kit::sub(psp_load_u8(game_state() + GAME_STATE_PICK_C_CHOICE), 1), PICK_C_SIZE)),
                     PICK_C_IDS);
  KIT_RETURN();
  KIT_END();
}

// 0x09c2a410 draw_list_fill_from_pick_d: the chosen pick list d entry's ids.
KIT_ENTRIES(draw_list_fill_from_pick_d, inner(0x09c2a470), inner(0x09c2a584));
KIT_BODY(draw_list_fill_from_pick_d) {
  KIT_BEGIN(draw_list_fill_from_pick_d);
  DRAW_LIST_CLEAR_AT(0x09c2a470);
  DRAW_LIST_FROM_IDS(0x09c2a584,
                     kit::add(game_state() + GAME_STATE_PICK_LIST_D,
                              kit::mul(kit::sub(psp_load_u8(game_state() + GAME_STATE_PICK_D_CHOICE), 1), PICK_D_SIZE)),
                     PICK_D_IDS);
  KIT_RETURN();
  KIT_END();
}

// 0x09c2a5e0 draw_list_fill_pair_roll: three chance trials (in 32ths) give the count; entry 0 is
// item 774, each further one 774 or (40 in 100) 775. s0 the count, s1 the trial or entry;
// 16-byte frame: s0 +0, s1 +4, ra +12. 0x09c2a724 is the count's test, 0x09c2a770 an entry,
// 0x09c2a804 the return.
constexpr kit::frame_layout DRAW_LIST_FILL_PAIR_ROLL_FRAME{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}}};
KIT_ENTRIES(draw_list_fill_pair_roll, inner(0x09c2a648), inner(0x09c2a724), inner(0x09c2a770), inner(0x09c2a804));
KIT_BODY(draw_list_fill_pair_roll) {
  KIT_BEGIN(draw_list_fill_pair_roll);
  KIT_FRAME_OPEN(DRAW_LIST_FILL_PAIR_ROLL_FRAME);
  DRAW_LIST_CLEAR_AT(0x09c2a648);
  reg(R_S0) = 0;
  for (reg(R_S1) = 0; reg(R_S1) < PAIR_TRIALS; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    if (kit::slt(reg(R_V0) & 0x1F, kit::sext8(psp_load_u8(kit::add(PAIR_CHANCES, reg(R_S1)))))) reg(R_S0) = kit::add(reg(R_S0), 1);
  }
  KIT_LABEL(0x09c2a724);
  if (kit::slt(reg(R_S0), 1)) goto leave;
  draw_list_put(0, PAIR_ITEM, 1);
  reg(R_S1) = 1;
  for (;;) {
    KIT_LABEL(0x09c2a770);
    if (!kit::slt(reg(R_S1), reg(R_S0))) break;
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    draw_list_put(reg(R_S1), (reg(R_V0) & 0xFFFF) % 100 < PAIR_ITEM_CHANCE ? PAIR_ITEM : PAIR_OTHER_ITEM, 1);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
leave:
  KIT_LABEL(0x09c2a804);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2a828 draw_list_fill_from_flagged: the flagged draw record's slots (the loop at
// 0x09c2a980, a1 the slot) up to the first empty one, their counts signed.
KIT_ENTRIES(draw_list_fill_from_flagged, inner(0x09c2a888), inner(0x09c2a980));
KIT_BODY(draw_list_fill_from_flagged) {
  KIT_BEGIN(draw_list_fill_from_flagged);
  DRAW_LIST_CLEAR_AT(0x09c2a888);
  reg(R_A2) = game_state() + GAME_STATE_FLAGGED_DRAW_RECORD;
  reg(R_A1) = 0;
  for (;;) {
    KIT_LABEL(0x09c2a980);
    if (reg(R_A1) == FLAGGED_DRAW_RECORD_SLOTS) break;
    {
      const u32 id_at = kit::add(reg(R_A2) + FLAGGED_DRAW_RECORD_SLOT_IDS, kit::sll(reg(R_A1), 1));
      const u32 count_at = kit::add(reg(R_A2) + FLAGGED_DRAW_RECORD_SLOT_COUNTS, reg(R_A1));
      if (psp_load_u16(id_at) == 0) break;
      draw_list_put(reg(R_A1), psp_load_u16(id_at), kit::sext8(psp_load_u8(count_at)));
      psp_store_u16(id_at, 0);
      psp_store_u8(count_at, 0);
    }
    reg(R_A1) = kit::add(reg(R_A1), 1);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09c2a9e8 check_menu_flags_update: a0 the LobbyCheckService; v0 = its open entries (built at
// +12: entry 0 always, entry 1 by condition 95, entries 2..9 by the pick block) less the closed
// ones; with every entry closed v0 = 0 and +12 stays. 16-byte frame: s0 (the service) +8, ra +12.
constexpr kit::frame_layout CHECK_MENU_FLAGS_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(check_menu_flags_update) {
  KIT_BEGIN(check_menu_flags_update);
  KIT_FRAME_OPEN(CHECK_MENU_FLAGS_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = 0;
  if (psp_load_u16(game_state() + GAME_STATE_CHECK_MENU_CLOSED) != ALL_CLOSED) {
    psp_store_u16(reg(R_S0) + LOBBY_CHECK_SERVICE_OPEN_ENTRIES, 1);
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    reg(R_A1) = CONDITION_ENTRY_1;
    KIT_CALL_NOADDR(1, id_condition_checks);
    {
      const u32 gs = game_state();
      const u32 flags = psp_load_u8(gs + GAME_STATE_AREA_VARIANT_FLAGS);
      const u32 bound = psp_load_u8(gs + GAME_STATE_AREA_VARIANT_LEVEL);
      const bool open[CHECK_ENTRIES - 1] = {(reg(R_V0) & 0xFF) == 1,
                                            (flags & 0x08) != 0,
                                            bound != 0,
                                            bound >= 3,
                                            (flags & 0x02) != 0,
                                            (flags & 0x04) != 0,
                                            (flags & 0x01) != 0,
                                            psp_load_u8(gs + GAME_STATE_PICK_D_CHOICE) != 0,
                                            psp_load_u8(gs + GAME_STATE_PICK_C_CHOICE) != 0};
      for (u32 e = 1; e < CHECK_ENTRIES; ++e)
        if (open[e - 1])
          psp_store_u16(reg(R_S0) + LOBBY_CHECK_SERVICE_OPEN_ENTRIES,
                        psp_load_u16(reg(R_S0) + LOBBY_CHECK_SERVICE_OPEN_ENTRIES) | (1u << e));
      reg(R_V0) = psp_load_u16(reg(R_S0) + LOBBY_CHECK_SERVICE_OPEN_ENTRIES) &
                  ~psp_load_u16(gs + GAME_STATE_CHECK_MENU_CLOSED) & 0xFFFF;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c2ab58 check_menu_first_open: a0 the LobbyCheckService; v0 = the first open entry that is
// not closed (0..9), or -1. The bit test at 0x09c2ab94 keeps the entry in v0 and the bits in
// v1; 0x09c2abc0 answers -1.
KIT_ENTRIES(check_menu_first_open, inner(0x09c2ab94), inner(0x09c2abc0));
KIT_BODY(check_menu_first_open) {
  KIT_BEGIN(check_menu_first_open);
  reg(R_V1) = psp_load_u16(reg(R_A0) + LOBBY_CHECK_SERVICE_OPEN_ENTRIES) &
              ~psp_load_u16(game_state() + GAME_STATE_CHECK_MENU_CLOSED) & 0xFFFF;
  if (reg(R_V1) != 0) {
    reg(R_V0) = 0;
    for (;;) {
      KIT_LABEL(0x09c2ab94);
      if ((kit::srl(reg(R_V1), reg(R_V0)) & 1) != 0) KIT_RETURN();
      reg(R_V0) = kit::add(reg(R_V0), 1);
      if (reg(R_V0) == CHECK_ENTRIES) break;
    }
  }
  KIT_LABEL(0x09c2abc0);
  reg(R_V0) = 0xFFFFFFFFu;
  KIT_RETURN();
  KIT_END();
}

#undef DRAW_LIST_FROM_IDS

}  // namespace game::game_sub
