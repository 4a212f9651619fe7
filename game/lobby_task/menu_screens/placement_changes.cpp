// The changes of the item-slot conversation (lobby mode 46) to the three placement slots: the item
// under the list cursor placed or applied as a boost, the sparkle over a slot row, and the take log
// that gives back everything taken since the last snapshot. Every piece is taken from the stored
// pouch list first (then the live pouch refreshed) and the rest from the item box. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/item_slots.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/held_item_row.h"
#include "game_records/lobby_task/placement_take_entry.h"
#include "game_records/lobby_task/talk_flow.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SLOTS = 3;
constexpr u32 RESULT_COUNT = 12;
constexpr u32 BOOST_ONE = 67, BOOST_ALL = 68, BOOST_SMALL = 137;
constexpr u32 BOOST_SMALL_PIECES = 5;
constexpr u32 ROW_ALL_FIRST = 3, ROW_ALL_SECOND = 4;
constexpr u32 SPARKLE_ROWS = 5;
constexpr u32 SPARKLE_KIND = 1, SPARKLE_X = 112;
constexpr u32 SPARKLE_COUNTDOWN = 30;
constexpr u32 ANY_BOX_SLOT = 0xFFFF;

u32 slot_at(u32 slot) { return game_state() + GAME_STATE_DRAW_RECORDS + ITEM_SLOT_SIZE * slot; }
// The held-item row under the list cursor.
u32 cursor_row(u32 record) {
  return kit::add(kit::add(record, TALK_FLOW_ROWS),
                  kit::mul(kit::sext8(psp_load_u8(record + TALK_FLOW_LIST_CURSOR)), HELD_ITEM_ROW_SIZE));
}
// A slot's level raised by STEP, capped at the top level.
void raise_level(u32 slot, u32 step) {
  const u32 at = slot_at(slot) + ITEM_SLOT_LEVEL;
  psp_store_u16(at, kit::add(psp_load_u16(at), step));
  if (psp_load_u16(at) >= ITEM_SLOT_MAX_LEVEL + 1) psp_store_u16(at, ITEM_SLOT_MAX_LEVEL);
}

}  // namespace

// s1 = the own player (call N).
#define PLACEMENT_OWN_PLAYER(N)                                                      \
  do {                                                                               \
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                    \
    reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);                 \
    KIT_CALL_NOADDR(N, eboot::player_table_get);                                     \
    reg(R_S1) = reg(R_V0);                                                           \
  } while (0)
// ITEM's stored pouch count changed by CHANGE, then the live pouch refreshed (calls N1, N2).
#define PLACEMENT_POUCH_CHANGE(N, ITEM, CHANGE)                                      \
  do {                                                                               \
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);                                      \
    reg(R_A1) = (ITEM);                                                              \
    reg(R_A2) = (CHANGE);                                                            \
    KIT_CALL_NOADDR(N##1, eboot::saved_pouch_add);                                   \
    reg(R_A0) = reg(R_S1);                                                           \
    KIT_CALL_NOADDR(N##2, eboot::pouch_load_copy);                                   \
  } while (0)

// 0x09a91e88 placement_place_item: a0 = the TalkFlow; the cursor's item into the target slot (its
// level kept, its results cleared) and one piece taken. The clearing loop 0x09a91f4c runs with
// v1 = the result index and s2 = the slot. 32-byte frame (ours): s0 the record +12, s1 the own
// player +16, s2 the slot +20, s3 the item +24, ra +28.
constexpr kit::frame_layout PLACEMENT_PLACE_ITEM_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(placement_place_item, inner(0x09a91f4c));
KIT_BODY(placement_place_item) {
  KIT_BEGIN(placement_place_item);
  KIT_FRAME_OPEN(PLACEMENT_PLACE_ITEM_FRAME);
  reg(R_S0) = reg(R_A0);
  PLACEMENT_OWN_PLAYER(1);
  reg(R_S3) = psp_load_u16(cursor_row(reg(R_S0)) + HELD_ITEM_ROW_ITEM);
  reg(R_S2) = slot_at(psp_load_u8(reg(R_S0) + TALK_FLOW_SLOT_CURSOR));
  psp_store_u16(reg(R_S2) + ITEM_SLOT_ITEM, reg(R_S3));
  reg(R_V1) = 0;
  KIT_LABEL(0x09a91f4c);  // the clearing loop, then the take
  for (; reg(R_V1) < RESULT_COUNT; reg(R_V1) = kit::add(reg(R_V1), 1)) {
    psp_store_u16(reg(R_S2) + ITEM_SLOT_RESULTS + 2 * reg(R_V1), 0);
    psp_store_u8(reg(R_S2) + ITEM_SLOT_RESULT_BYTES + reg(R_V1), 0);
  }
  if (psp_load_u16(cursor_row(reg(R_S0)) + HELD_ITEM_ROW_POUCH_COUNT) != 0) {
    PLACEMENT_POUCH_CHANGE(2, reg(R_S3), 0xFFFFFFFF);
    KIT_CALL_NOADDR_WITH(3, placement_log_append, reg(R_S0), reg(R_S3), 1, 0);
  } else {
    KIT_CALL_NOADDR_WITH(4, eboot::item_store_remove, psp_load_u32(ITEM_STORAGE_PTR), reg(R_S3), 1);
    KIT_CALL_NOADDR_WITH(5, placement_log_append, reg(R_S0), reg(R_S3), 0, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92118 placement_boost_item: a0 = the TalkFlow; the cursor's boost item applied (137: +1 on
// the target slot, 5 pieces; 68: +2 on all three slots, 1 piece; 67: +2 on the target slot, 1
// piece; any other: nothing) and its pieces taken by placement_take_items 0x09a92338, which
// works on s0 = the item, s1 = the own player, s2 = the record and s4 = the pieces. The all-slots
// loop 0x09a92228 runs with s3 = the slot, the item-137 branch starts at 0x09a922b4, and
// 0x09a92330 and 0x09a923e0 lead out. 32-byte frame (ours): s0 +8, s1 +12, s2 +16, s3 +20, s4
// +24, ra +28.
constexpr kit::frame_layout PLACEMENT_BOOST_ITEM_FRAME{
    32, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(placement_boost_item, inner(0x09a92228), inner(0x09a922b4), inner(0x09a92330), inner(0x09a92338),
            inner(0x09a923e0));
KIT_BODY(placement_boost_item) {
  KIT_BEGIN(placement_boost_item);
  KIT_FRAME_OPEN(PLACEMENT_BOOST_ITEM_FRAME);
  reg(R_S2) = reg(R_A0);
  PLACEMENT_OWN_PLAYER(1);
  reg(R_S0) = psp_load_u16(cursor_row(reg(R_S2)) + HELD_ITEM_ROW_ITEM);
  if (reg(R_S0) == BOOST_SMALL) goto small;
  if (reg(R_S0) == BOOST_ONE) {
    raise_level(psp_load_u8(reg(R_S2) + TALK_FLOW_SLOT_CURSOR), 2);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2) + TALK_FLOW_SLOT_CURSOR));
    KIT_CALL_NOADDR(2, placement_row_sparkle);
    reg(R_S4) = 1;
    goto take;
  }
  if (reg(R_S0) != BOOST_ALL) goto out;
  reg(R_S3) = 0;
  KIT_LABEL(0x09a92228);  // the all-slots loop
  for (; reg(R_S3) < SLOTS; reg(R_S3) = kit::add(reg(R_S3), 1)) raise_level(reg(R_S3), 2);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = ROW_ALL_FIRST;
  KIT_CALL_NOADDR(3, placement_row_sparkle);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = ROW_ALL_SECOND;
  KIT_CALL_NOADDR(4, placement_row_sparkle);
  reg(R_S4) = 1;
  goto take;

  KIT_LABEL(0x09a922b4);  // item 137
small:
  raise_level(psp_load_u8(reg(R_S2) + TALK_FLOW_SLOT_CURSOR), 1);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2) + TALK_FLOW_SLOT_CURSOR));
  KIT_CALL_NOADDR(5, placement_row_sparkle);
  reg(R_S4) = BOOST_SMALL_PIECES;
  goto take;

  KIT_LABEL(0x09a92330);  // out without a take
  goto out;

  KIT_LABEL(0x09a92338);  // placement_take_items
take:
  // The pieces from the stored pouch list and from the item box, kept in the frame's +0 and +4
  // across the takes.
  {
    const u32 pouch = psp_load_u16(cursor_row(reg(R_S2)) + HELD_ITEM_ROW_POUCH_COUNT);
    u32 from_pouch = 0, from_box = reg(R_S4);
    if (pouch != 0) {
      if (kit::as_signed(pouch) < kit::as_signed(reg(R_S4))) {
        from_pouch = pouch;
        from_box = kit::sub(reg(R_S4), pouch);
      } else {
        from_pouch = reg(R_S4);
        from_box = 0;
      }
    }
    psp_store_u32(reg(R_SP), from_pouch);
    psp_store_u32(reg(R_SP) + 4, from_box);
  }
  if (psp_load_u16(cursor_row(reg(R_S2)) + HELD_ITEM_ROW_POUCH_COUNT) != 0) {
    PLACEMENT_POUCH_CHANGE(6, reg(R_S0), kit::neg(psp_load_u32(reg(R_SP))));
  }
  if (kit::as_signed(kit::sext16(psp_load_u32(reg(R_SP) + 4) & 0xFFFF)) > 0) {
    KIT_CALL_NOADDR_WITH(8, eboot::item_store_remove, psp_load_u32(ITEM_STORAGE_PTR), reg(R_S0),
                         psp_load_u32(reg(R_SP) + 4));
  }
  KIT_CALL_NOADDR_WITH(9, placement_log_append, reg(R_S2), reg(R_S0), psp_load_u32(reg(R_SP)),
                       psp_load_u32(reg(R_SP) + 4));
  KIT_LABEL(0x09a923e0);  // the way out
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92408 placement_row_sparkle: a0 = the TalkFlow, a1 = the row 0..4; the sparkle at x 112 and
// the row's y (from a copy of PLACEMENT_SPARKLE_ROWS in the frame), and the countdown 30. The copy
// loop 0x09a92428 runs with v1 = the index. 32-byte frame (ours): the copy +0, s0 the record +16,
// s1 the row +20, ra +28.
constexpr kit::frame_layout PLACEMENT_ROW_SPARKLE_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(placement_row_sparkle, inner(0x09a92428));
KIT_BODY(placement_row_sparkle) {
  KIT_BEGIN(placement_row_sparkle);
  KIT_FRAME_OPEN(PLACEMENT_ROW_SPARKLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = 0;
  KIT_LABEL(0x09a92428);  // the copy loop, then the sparkle
  for (; reg(R_V1) < SPARKLE_ROWS; reg(R_V1) = kit::add(reg(R_V1), 1)) {
    psp_store_u16(reg(R_SP) + 2 * reg(R_V1), psp_load_u16(PLACEMENT_SPARKLE_ROWS + 2 * reg(R_V1)));
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = SPARKLE_KIND;
  reg(R_A2) = SPARKLE_X;
  reg(R_A3) = kit::sext16(psp_load_u16(kit::add(reg(R_SP), kit::mul(reg(R_S1), 2))));
  KIT_CALL_NOADDR(1, eboot::ui_burst_spawn);
  psp_store_u16(reg(R_S0) + TALK_FLOW_WAIT, SPARKLE_COUNTDOWN);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92c80 placement_snapshot: a0 = the TalkFlow; the slots' items and levels saved, the take log
// emptied. 16-byte frame (ours): s0 the record +8, ra +12.
constexpr kit::frame_layout PLACEMENT_SNAPSHOT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_snapshot);
KIT_BODY(placement_snapshot) {
  KIT_BEGIN(placement_snapshot);
  KIT_FRAME_OPEN(PLACEMENT_SNAPSHOT_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < SLOTS; ++i) {
    psp_store_u16(reg(R_S0) + TALK_FLOW_SNAPSHOT_ITEMS + 2 * i, psp_load_u16(slot_at(i) + ITEM_SLOT_ITEM));
    psp_store_u16(reg(R_S0) + TALK_FLOW_SNAPSHOT_LEVELS + 2 * i, psp_load_u16(slot_at(i) + ITEM_SLOT_LEVEL));
  }
  reg(R_A0) = kit::add(reg(R_S0), TALK_FLOW_LOG);
  reg(R_A1) = 0;
  reg(R_A2) = TALK_FLOW_SNAPSHOT_ITEMS - TALK_FLOW_LOG;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u8(reg(R_S0) + TALK_FLOW_LOG_COUNT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92cf8 placement_log_append: a0 = the TalkFlow, a1 = the item, a2 = the pieces from the
// stored pouch list, a3 = from the item box; one more take-log entry, without a bound test (the
// screen's rules never need more than the nine the log holds).
KIT_BODY(placement_log_append) {
  KIT_ENTER(placement_log_append);
  const u32 n = kit::sext8(psp_load_u8(reg(R_A0) + TALK_FLOW_LOG_COUNT));
  const u32 entry = kit::add(kit::add(reg(R_A0), TALK_FLOW_LOG), kit::mul(n, PLACEMENT_TAKE_ENTRY_SIZE));
  psp_store_u16(entry + PLACEMENT_TAKE_ENTRY_ITEM, reg(R_A1) & 0xFFFF);
  psp_store_u16(entry + PLACEMENT_TAKE_ENTRY_FROM_POUCH, reg(R_A2) & 0xFFFF);
  psp_store_u16(entry + PLACEMENT_TAKE_ENTRY_FROM_BOX, reg(R_A3) & 0xFFFF);
  psp_store_u8(reg(R_A0) + TALK_FLOW_LOG_COUNT, kit::add(n, 1) & 0xFF);
  KIT_RETURN();
}

// 0x09a92d50 placement_undo: a0 = the TalkFlow; every logged piece given back (to the stored pouch
// list, then the live pouch refreshed; to the item box), the slots' items and levels restored from
// the snapshot (0x09a92dfc), and a new snapshot. The give-back loop 0x09a92d98 runs with s2 = the
// entry index. 16-byte frame (ours): s0 the record +0, s1 the own player +4, s2 +8, ra +12.
constexpr kit::frame_layout PLACEMENT_UNDO_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_undo, inner(0x09a92d98), inner(0x09a92dfc));
KIT_BODY(placement_undo) {
  KIT_BEGIN(placement_undo);
  KIT_FRAME_OPEN(PLACEMENT_UNDO_FRAME);
  reg(R_S0) = reg(R_A0);
  PLACEMENT_OWN_PLAYER(1);
  reg(R_S2) = 0;
  KIT_LABEL(0x09a92d98);  // the give-back loop
  while (kit::as_signed(reg(R_S2)) < kit::as_signed(kit::sext8(psp_load_u8(reg(R_S0) + TALK_FLOW_LOG_COUNT)))) {
#define PLACEMENT_UNDO_ENTRY() \
  kit::add(kit::add(reg(R_S0), TALK_FLOW_LOG), kit::mul(reg(R_S2), PLACEMENT_TAKE_ENTRY_SIZE))
    if (psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_ITEM) != 0) {
      if (psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_FROM_POUCH) != 0) {
        PLACEMENT_POUCH_CHANGE(2, psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_ITEM),
                               kit::sext16(psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_FROM_POUCH)));
      }
      if (psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_FROM_BOX) != 0) {
        reg(R_A0) = game_state();
        reg(R_A1) = psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_ITEM);
        reg(R_A2) = psp_load_u16(PLACEMENT_UNDO_ENTRY() + PLACEMENT_TAKE_ENTRY_FROM_BOX);
        reg(R_A3) = ANY_BOX_SLOT;
        KIT_CALL_NOADDR(4, eboot::item_store_put);
      }
    }
#undef PLACEMENT_UNDO_ENTRY
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  KIT_LABEL(0x09a92dfc);  // the slots restored
  for (u32 i = 0; i < SLOTS; ++i) {
    psp_store_u16(slot_at(i) + ITEM_SLOT_ITEM, psp_load_u16(reg(R_S0) + TALK_FLOW_SNAPSHOT_ITEMS + 2 * i));
    psp_store_u16(slot_at(i) + ITEM_SLOT_LEVEL, psp_load_u16(reg(R_S0) + TALK_FLOW_SNAPSHOT_LEVELS + 2 * i));
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, placement_snapshot);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
