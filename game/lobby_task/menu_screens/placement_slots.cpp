// The queries of the three placement slots in GameState that the item-slot conversation (lobby
// mode 46) fills: which slots are open or filled, which items can be placed or boost a slot, and
// whether an item can be used now (the main executable's item list asks this by its fixed guest
// address). They only read memory; their a0 is not used. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/item_slots.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 SLOTS = 3;
constexpr u32 BOOST_ONE = 67, BOOST_ALL = 68, BOOST_SMALL = 137;
constexpr u32 BOOST_SMALL_PIECES = 5;
constexpr u16 PLACEABLE[] = {93, 163, 164, 167, 171, 185, 186, 187, 190, 194, 195, 196};

u32 slot_at(u32 slot) { return game_state() + GAME_STATE_DRAW_RECORDS + ITEM_SLOT_SIZE * slot; }

}  // namespace

// 0x09a91d10 placement_slot_open: a1 = the slot (low byte); v0 = 1 when the open-slot limit
// (GameState AREA_PROGRESS) reaches it, so slot 0 is always open.
KIT_BODY(placement_slot_open) {
  KIT_ENTER(placement_slot_open);
  reg(R_V0) = psp_load_u8(game_state() + GAME_STATE_AREA_PROGRESS) >= (reg(R_A1) & 0xFF) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a91d38 placement_slot_filled: a1 = the slot (low byte); v0 = 1 when it holds an item.
KIT_BODY(placement_slot_filled) {
  KIT_ENTER(placement_slot_filled);
  reg(R_V0) = psp_load_u16(slot_at(reg(R_A1) & 0xFF) + ITEM_SLOT_ITEM) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09a91d68 placement_item_placeable: a1 = the item (low 16 bits); v0 = 1 for the twelve
// placeable items.
KIT_BODY(placement_item_placeable) {
  KIT_ENTER(placement_item_placeable);
  reg(R_V0) = 0;
  for (const u16 id : PLACEABLE) {
    if ((reg(R_A1) & 0xFFFF) == id) reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x09a91e08 placement_item_boosts: a1 = the item (low 16 bits); v0 = 1 for items 67 and 68, and
// for item 137 while the stored pouch list and the item box hold five pieces together. 16-byte
// frame (ours): s0 the pouch count +8, ra +12.
constexpr kit::frame_layout PLACEMENT_ITEM_BOOSTS_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_item_boosts);
KIT_BODY(placement_item_boosts) {
  KIT_BEGIN(placement_item_boosts);
  if ((reg(R_A1) & 0xFFFF) == BOOST_ONE || (reg(R_A1) & 0xFFFF) == BOOST_ALL) {
    reg(R_V0) = 1;
    KIT_RETURN();
  }
  if ((reg(R_A1) & 0xFFFF) != BOOST_SMALL) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(PLACEMENT_ITEM_BOOSTS_FRAME);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = BOOST_SMALL;
  KIT_CALL_NOADDR(1, eboot::saved_pouch_count);
  reg(R_S0) = kit::sext16(reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = BOOST_SMALL;
  KIT_CALL_NOADDR(2, eboot::item_store_total);
  reg(R_V0) = kit::as_signed(kit::add(reg(R_S0), reg(R_V0))) >= kit::as_signed(BOOST_SMALL_PIECES) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92478 placement_results_pending: v0 = 1 when a slot (open or not) holds an item and its
// first result halfword is set.
KIT_BODY(placement_results_pending) {
  KIT_ENTER(placement_results_pending);
  reg(R_V0) = 0;
  for (u32 slot = 0; slot < SLOTS && reg(R_V0) == 0; ++slot) {
    if (psp_load_u16(slot_at(slot) + ITEM_SLOT_ITEM) != 0 && psp_load_u16(slot_at(slot) + ITEM_SLOT_RESULTS) != 0) {
      reg(R_V0) = 1;
    }
  }
  KIT_RETURN();
}

// Slots 0, 1, 2 in turn, each asked placement_slot_open; v0 = 1 at the first open one that
// QUALIFIES(slot), else 0. s0 holds the slot (calls N).
#define PLACEMENT_ANY_OPEN_SLOT(N, QUALIFIES)                   \
  do {                                                          \
    for (reg(R_S0) = 0; reg(R_S0) < SLOTS; reg(R_S0) = kit::add(reg(R_S0), 1)) { \
      reg(R_A1) = reg(R_S0);                                    \
      KIT_CALL_NOADDR(N, placement_slot_open);                  \
      if (reg(R_V0) == 1 && (QUALIFIES)) break;                 \
    }                                                           \
    reg(R_V0) = reg(R_S0) < SLOTS ? 1 : 0;                      \
  } while (0)

// 0x09a92e68 placement_any_slot_boostable: v0 = 1 when an open slot is below level 2. 16-byte
// frame (ours): s0 the slot +8, ra +12.
constexpr kit::frame_layout PLACEMENT_ANY_SLOT_BOOSTABLE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_any_slot_boostable);
KIT_BODY(placement_any_slot_boostable) {
  KIT_BEGIN(placement_any_slot_boostable);
  KIT_FRAME_OPEN(PLACEMENT_ANY_SLOT_BOOSTABLE_FRAME);
  PLACEMENT_ANY_OPEN_SLOT(1, psp_load_u16(slot_at(reg(R_S0)) + ITEM_SLOT_LEVEL) < ITEM_SLOT_MAX_LEVEL);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92ef8 placement_any_slot_empty: v0 = 1 when an open slot holds no item. 16-byte frame
// (ours): s0 the slot +8, ra +12.
constexpr kit::frame_layout PLACEMENT_ANY_SLOT_EMPTY_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_any_slot_empty);
KIT_BODY(placement_any_slot_empty) {
  KIT_BEGIN(placement_any_slot_empty);
  KIT_FRAME_OPEN(PLACEMENT_ANY_SLOT_EMPTY_FRAME);
  PLACEMENT_ANY_OPEN_SLOT(1, psp_load_u16(slot_at(reg(R_S0)) + ITEM_SLOT_ITEM) == 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a92f88 placement_item_usable: a1 = the item; v0 = 1 when it boosts an open slot that can
// still rise, or, with an open slot empty, when it can be placed. 16-byte frame (ours): s0 the
// item +8, ra +12.
constexpr kit::frame_layout PLACEMENT_ITEM_USABLE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(placement_item_usable);
KIT_BODY(placement_item_usable) {
  KIT_BEGIN(placement_item_usable);
  KIT_FRAME_OPEN(PLACEMENT_ITEM_USABLE_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, placement_any_slot_boostable);
  if (reg(R_V0) == 1) {
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, placement_item_boosts);
    if (reg(R_V0) == 1) goto done;
  }
  KIT_CALL_NOADDR(3, placement_any_slot_empty);
  if (reg(R_V0) != 0) {
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, placement_item_placeable);
    reg(R_V0) = reg(R_V0) == 1 ? 1 : 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
