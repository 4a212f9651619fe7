// The item-slot conversation (lobby state 46): a lobby character's talk in which the player puts
// held items of fifteen kinds into the three item slots of GameState, one frame at a time through
// a nine-state flow over the talk window, with an undo of everything changed before it ends.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/item_slots.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/held_item_row.h"
#include "game_records/lobby_task/item_slot.h"
#include "game_records/lobby_task/talk_flow.h"

namespace game::lobby_task {
namespace {

constexpr u32 START = 0, FIRST_TIME = 1, OFFER = 2, ITEM_LIST = 3, SLOT_CHOICE = 4, WAIT = 5, QUESTION = 6,
              UNDO_QUESTION = 7, END = 8;
constexpr u32 STATE_COUNT = 9;
constexpr u32 PAGE_FIRST_TIME = 5, PAGE_OFFER = 8, PAGE_QUESTION = 9, PAGE_UNDO = 10, PAGE_BYE = 16,
              PAGE_NOTHING_HELD = 18, PAGE_BUSY = 20;
constexpr u32 MET_BEFORE_FLAG = 98;
constexpr u32 ITEM_KIND_COUNT = 15;
constexpr u32 ITEM_FOR_ALL_SLOTS = 68;
constexpr u32 APPLIED_WAIT = 30;
constexpr u32 MODE_APPLY = 1, MODE_ALL_SLOTS = 2;
constexpr u32 TALK_CONFIRMED = 0, TALK_SECOND = 3;
constexpr u32 ROWS_ON_A_PAGE = 8;
constexpr u32 IDLE_DELAY = 20;

u32 flow() { return reg(R_S1); }
u32 state() { return kit::sext8(psp_load_u8(flow() + TALK_FLOW_STATE)); }
void set_state(u32 s) { psp_store_u8(flow() + TALK_FLOW_STATE, s); }
u32 row_item(u32 f) {
  const u32 row = kit::sext8(psp_load_u8(f + TALK_FLOW_LIST_CURSOR));
  return psp_load_u16(kit::add(f + TALK_FLOW_ROWS, kit::mul(row, HELD_ITEM_ROW_SIZE)) + HELD_ITEM_ROW_ITEM);
}

}  // namespace

// The held-item list of the offered kinds rebuilt, its row count stored (call N).
#define TALK_FLOW_HELD_ITEMS(N)                                              \
  do {                                                                       \
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);                              \
    reg(R_A1) = TALK_FLOW_ITEM_KINDS;                                        \
    reg(R_A2) = ITEM_KIND_COUNT;                                             \
    reg(R_A3) = kit::add(flow(), TALK_FLOW_ROWS);                            \
    KIT_CALL_NOADDR(N, eboot::held_items_list);                              \
    psp_store_u32(flow() + TALK_FLOW_ROW_COUNT, reg(R_V0));                  \
  } while (0)

// v0 = 1 when SLOT is unlocked and empty, else 0 (calls N1, N2).
#define TALK_FLOW_FREE_SLOT(N, SLOT)                                \
  do {                                                              \
    KIT_CALL_NOADDR_WITH(N##1, item_slot_unlocked, flow(), SLOT);   \
    if (reg(R_V0) == 1) {                                           \
      KIT_CALL_NOADDR_WITH(N##2, item_slot_occupied, flow(), SLOT); \
      reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;                           \
    } else {                                                        \
      reg(R_V0) = 0;                                                \
    }                                                               \
  } while (0)

// 0x09a91518 talk_flow_reset: a0 = TalkFlow. State and mode 0.
KIT_BODY(talk_flow_reset) {
  KIT_ENTER(talk_flow_reset);
  psp_store_u8(reg(R_A0) + TALK_FLOW_STATE, 0);
  psp_store_u8(reg(R_A0) + TALK_FLOW_MODE, 0);
  KIT_RETURN();
}

// 0x09a91528 talk_flow_step: a0 = TalkFlow. One frame of the state (the case through the game's
// table; the cases find the partner, the word +756 of the own player, in a1), then the common end
// 0x09a91a90 (a0 = the flow) and 0x09a91a94, which draws the slot panel and list. s0 the lobby
// object, s1 the flow; 16-byte frame: s0 +4, s1 +8, ra +12.
constexpr kit::frame_layout FRAME_OF_TALK_FLOW_STEP{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(talk_flow_step, inner(0x09a9158c), inner(0x09a91650), inner(0x09a91680), inner(0x09a916ec),
            inner(0x09a91924), inner(0x09a919a4), inner(0x09a919c8), inner(0x09a91a20), inner(0x09a91a74),
            resume(0x09a91a90), inner(0x09a91a94));
KIT_BODY(talk_flow_step) {
  KIT_BEGIN(talk_flow_step);
  KIT_FRAME_OPEN(FRAME_OF_TALK_FLOW_STEP);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  // Without an own player (never while the lobby runs) there is no partner to read.
  reg(R_A1) = reg(R_V0) != 0 ? psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_PRESENCE_ACTOR) : 0;
  reg(R_A0) = flow();
  if (state() >= STATE_COUNT) goto draw;
  KIT_JUMP(psp_load_u32(TALK_FLOW_CASES + 4 * state()));

  KIT_LABEL(0x09a9158c);  // state 0: the partner's talk, the held items, the opening page, a snapshot
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, talk_start);
  TALK_FLOW_HELD_ITEMS(3);
  KIT_CALL_NOADDR(4, item_slots_any_busy);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(5, talk_set_page, reg(R_S0), PAGE_BUSY, 0);
    set_state(END);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = MET_BEFORE_FLAG;
    KIT_CALL_NOADDR(6, eboot::progress_flag_test);
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(7, talk_set_page, reg(R_S0), PAGE_OFFER, 0);
      set_state(OFFER);
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = MET_BEFORE_FLAG;
      KIT_CALL_NOADDR(8, eboot::progress_flag_set);
      KIT_CALL_NOADDR_WITH(9, talk_set_page, reg(R_S0), PAGE_FIRST_TIME, 0);
      set_state(FIRST_TIME);
    }
  }
  reg(R_A0) = flow();
  KIT_CALL_NOADDR(10, talk_flow_snapshot);
  goto end;

  KIT_LABEL(0x09a91650);  // state 1: the first-time page, then the offer
  KIT_CALL_NOADDR_WITH(11, talk_update, reg(R_S0), 0);
  if (reg(R_V0) == TALK_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(12, talk_set_page, reg(R_S0), PAGE_OFFER, 0);
    set_state(OFFER);
  }
  goto end;

  KIT_LABEL(0x09a91680);  // state 2: the offer; declined, the end; accepted, the list (or nothing held)
  KIT_CALL_NOADDR_WITH(13, talk_update, reg(R_S0), 0);
  if (reg(R_V0) == TALK_SECOND) {
    KIT_CALL_NOADDR_WITH(14, talk_set_page, reg(R_S0), PAGE_BYE, 0);
    set_state(END);
  } else if (reg(R_V0) == TALK_CONFIRMED) {
    if (kit::as_signed(psp_load_u32(flow() + TALK_FLOW_ROW_COUNT)) > 0) {
      psp_store_u8(flow() + TALK_FLOW_LIST_CURSOR, 0);
      set_state(ITEM_LIST);
    } else {
      KIT_CALL_NOADDR_WITH(15, talk_set_page, reg(R_S0), PAGE_NOTHING_HELD, 0);
      set_state(END);
    }
  }
  goto end;

  KIT_LABEL(0x09a916ec);  // state 3: the item list
  psp_store_u8(flow() + TALK_FLOW_SLOT_CURSOR, 0xFF);
  TALK_FLOW_HELD_ITEMS(16);
  if (psp_load_u32(flow() + TALK_FLOW_ROW_COUNT) == ROWS_ON_A_PAGE &&
      kit::sext8(psp_load_u8(flow() + TALK_FLOW_LIST_CURSOR)) == ROWS_ON_A_PAGE) {
    psp_store_u8(flow() + TALK_FLOW_LIST_CURSOR, 0);
  }
  reg(R_A0) = flow();
  KIT_CALL_NOADDR(17, talk_flow_list_input);
  if (reg(R_V0) == item_slots::INPUT_CANCELLED) {
    if (psp_load_u8(flow() + TALK_FLOW_LOG_COUNT) == 0) {
      KIT_CALL_NOADDR_WITH(18, talk_set_page, reg(R_S0), PAGE_BYE, 0);
      set_state(END);
    } else {
      KIT_CALL_NOADDR_WITH(19, talk_set_page, reg(R_S0), PAGE_QUESTION, 0);
      set_state(QUESTION);
    }
  } else if (reg(R_V0) == item_slots::INPUT_DONE) {
    psp_store_u8(flow() + TALK_FLOW_SLOT_CURSOR, 0);
    reg(R_A0) = flow();
    reg(R_A1) = row_item(flow());
    KIT_CALL_NOADDR(20, item_is_special_kind);
    if (reg(R_V0) == 1) {
      // Placed: the first free slot of the unlocked ones, slot 0 then 1, else 2.
      psp_store_u8(flow() + TALK_FLOW_MODE, item_slots::MODE_PLACE);
      set_state(SLOT_CHOICE);
      TALK_FLOW_FREE_SLOT(21, 0);
      if (reg(R_V0) == 1) {
        psp_store_u8(flow() + TALK_FLOW_SLOT_CURSOR, 0);
      } else {
        TALK_FLOW_FREE_SLOT(23, 1);
        psp_store_u8(flow() + TALK_FLOW_SLOT_CURSOR, reg(R_V0) == 1 ? 1 : 2);
      }
    } else if (row_item(flow()) == ITEM_FOR_ALL_SLOTS) {
      reg(R_A0) = flow();
      KIT_CALL_NOADDR(25, talk_flow_apply_item);
      psp_store_u16(flow() + TALK_FLOW_WAIT, APPLIED_WAIT);
      psp_store_u8(flow() + TALK_FLOW_MODE, MODE_ALL_SLOTS);
      set_state(WAIT);
    } else {
      // Applied: the first unlocked slot below the top level, slot 0 then 1, else 2.
      psp_store_u8(flow() + TALK_FLOW_MODE, MODE_APPLY);
      set_state(SLOT_CHOICE);
      KIT_CALL_NOADDR_WITH(26, item_slot_unlocked, flow(), 0);
      if (reg(R_V0) == 1 && item_slots::level(0) < ITEM_SLOT_MAX_LEVEL) {
        psp_store_u8(flow() + TALK_FLOW_SLOT_CURSOR, 0);
      } else {
        KIT_CALL_NOADDR_WITH(27, item_slot_unlocked, flow(), 1);
        psp_store_u8(flow() + TALK_FLOW_SLOT_CURSOR, reg(R_V0) == 1 && item_slots::level(1) < ITEM_SLOT_MAX_LEVEL ? 1 : 2);
      }
    }
  }
  goto end;

  KIT_LABEL(0x09a91924);  // state 4: the slot choice; the item placed or applied
  reg(R_A0) = flow();
  KIT_CALL_NOADDR(28, slot_choice_input);
  if (reg(R_V0) == item_slots::INPUT_CANCELLED) {
    set_state(ITEM_LIST);
  } else if (reg(R_V0) == item_slots::INPUT_DONE) {
    reg(R_A0) = flow();
    reg(R_A1) = row_item(flow());
    KIT_CALL_NOADDR(29, item_is_special_kind);
    reg(R_A0) = flow();
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR(30, talk_flow_place_item);
      set_state(ITEM_LIST);
    } else {
      KIT_CALL_NOADDR(31, talk_flow_apply_item);
      psp_store_u16(flow() + TALK_FLOW_WAIT, APPLIED_WAIT);
      set_state(WAIT);
    }
  }
  goto end;

  KIT_LABEL(0x09a919a4);  // state 5: the wait after an applied item
  psp_store_u16(flow() + TALK_FLOW_WAIT, kit::sub(psp_load_u16(flow() + TALK_FLOW_WAIT), 1));
  if (kit::as_signed(kit::sext16(psp_load_u16(flow() + TALK_FLOW_WAIT))) < 1) set_state(ITEM_LIST);
  goto end;

  KIT_LABEL(0x09a919c8);  // state 6: keep the changes? The first option ends, the second asks again
  KIT_CALL_NOADDR_WITH(32, talk_update, reg(R_S0), 0);
  if (reg(R_V0) == TALK_SECOND) {
    KIT_CALL_NOADDR_WITH(33, talk_set_page, reg(R_S0), PAGE_UNDO, 0);
    set_state(UNDO_QUESTION);
  } else if (reg(R_V0) == TALK_CONFIRMED) {
    KIT_CALL_NOADDR_WITH(34, talk_set_page, reg(R_S0), PAGE_BYE, 0);
    set_state(END);
  }
  goto end;

  KIT_LABEL(0x09a91a20);  // state 7: undo? The first option takes everything back, the second lists
  KIT_CALL_NOADDR_WITH(35, talk_update, reg(R_S0), 0);
  if (reg(R_V0) == TALK_SECOND) {
    psp_store_u8(flow() + TALK_FLOW_LIST_CURSOR, 0);
    set_state(ITEM_LIST);
  } else if (reg(R_V0) == TALK_CONFIRMED) {
    reg(R_A0) = flow();
    KIT_CALL_NOADDR(36, talk_flow_undo);
    KIT_CALL_NOADDR_WITH(37, talk_set_page, reg(R_S0), PAGE_BYE, 0);
    set_state(END);
  }
  goto end;

  KIT_LABEL(0x09a91a74);  // state 8: the last page, then the lobby idle again
  KIT_CALL_NOADDR_WITH(38, talk_update, reg(R_S0), 0);
  if (reg(R_V0) == TALK_CONFIRMED) {
    reg(R_A0) = flow();
    KIT_CALL(0x09a91a88, lobby_return_to_idle);  // resumes in the common end
  }

end:
  reg(R_A0) = flow();
  KIT_LABEL(0x09a91a94);  // the common end with a0 = the flow
draw:
  KIT_CALL_NOADDR(39, talk_flow_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a91ab0 lobby_return_to_idle: a0 = the record whose first byte is its state. The lobby object
// idle (its busy byte cleared, the end delay 20), the camera's view given back, the state 0. 16-byte
// frame: s0 +8 the record, ra +12.
constexpr kit::frame_layout LOBBY_RETURN_TO_IDLE_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_return_to_idle);
KIT_BODY(lobby_return_to_idle) {
  KIT_BEGIN(lobby_return_to_idle);
  KIT_FRAME_OPEN(LOBBY_RETURN_TO_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 lobby = psp_load_u32(LOBBY_OBJECT_PTR);
    psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 0);
    psp_store_u32(lobby + LOBBY_CONTEXT_MODE, 0);
    psp_store_u16(lobby + LOBBY_CONTEXT_END_DELAY, IDLE_DELAY);
  }
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::camera_shake_request);
  psp_store_u8(reg(R_S0), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
