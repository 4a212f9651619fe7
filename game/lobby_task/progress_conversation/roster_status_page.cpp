// The roster menu's list snapshot (the order list and status bytes taken when the menu opens) and
// its status page: pick an active record, then give it one of two status values.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 ACTIVE_RECORDS = 5;
constexpr u32 PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_DECIDE = 0, SOUND_BACK = 3, SOUND_REFUSED = 7;
constexpr u32 DECIDED = 0, UNDECIDED = 2, BACK = 3;
constexpr u32 REFUSE_BOTH = 3;        // refusal bits 0 and 1: the status lock
constexpr u32 STATUS_CHOICE_0 = 3, STATUS_CHOICE_1 = 2;

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 menu_s8(u32 field) { return kit::sext8(psp_load_u8(reg(R_S0) + field)); }
void store(u32 field, u32 value) { psp_store_u8(reg(R_S0) + field, value & 0xFF); }

}  // namespace

// 0x09a69d30 roster_list_snapshot: a0 the RosterMenuState; the order list and the status snapshot
// of the five active records (0xFF for an empty slot, kept in its place), then the setting copy.
// The loop is an entry of its own with a0, a1 (GameState word + 0x3BC8), a2 (-1), t1 (the index
// byte) and t2 (the index) live.
KIT_ENTRIES(roster_list_snapshot, inner(0x09a69d40));
KIT_BODY(roster_list_snapshot) {
  KIT_BEGIN(roster_list_snapshot);
  reg(R_A1) = GAME_STATE_PTR_UPPER;
  reg(R_A2) = 0xFFFFFFFF;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  KIT_LABEL(0x09a69d40);  // roster_list_snapshot_loop
  for (;;) {
    const u32 record = kit::add(psp_load_u32(kit::sub(reg(R_A1), (GAME_STATE_PTR_UPPER - GAME_STATE_PTR))) + GAME_STATE_ROSTER_RECORDS,
                                kit::mul(reg(R_T2), ROSTER_RECORD_SIZE));
    const u32 status = psp_load_u8(record + ROSTER_RECORD_STATE);
    const u32 slot = kit::add(reg(R_A0), reg(R_T2));
    psp_store_u8(slot + ROSTER_MENU_STATE_STATUS_SNAPSHOT, status != 0 ? status : reg(R_A2) & 0xFF);
    psp_store_u8(slot + ROSTER_MENU_STATE_ORDER_LIST, status != 0 ? reg(R_T1) : reg(R_A2) & 0xFF);
    reg(R_T2) = kit::add(reg(R_T2), 1);
    reg(R_T1) = reg(R_T2) & 0xFF;
    if (!kit::slt(reg(R_T2), ACTIVE_RECORDS)) break;
  }
  psp_store_u8(reg(R_A0) + ROSTER_MENU_STATE_SETTING,
               psp_load_u8(psp_load_u32(kit::sub(reg(R_A1), (GAME_STATE_PTR_UPPER - GAME_STATE_PTR))) + GAME_STATE_ROSTER_SETTING));
  KIT_RETURN();
  KIT_END();
}

// 0x09a68998 roster_page_status: a0 the RosterMenuState; a frame of the status page by its page
// state: 1 the record list, 2 the two status choices. 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout ROSTER_PAGE_STATUS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_page_status) {
  KIT_BEGIN(roster_page_status);
  KIT_FRAME_OPEN(ROSTER_PAGE_STATUS_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 page_state = menu_s8(ROSTER_MENU_STATE_PAGE_STATE);
    if (page_state == 2) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, roster_status_choice_step);
      if (reg(R_V0) == BACK) store(ROSTER_MENU_STATE_PAGE_STATE, kit::sub(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_STATE), 1));
      goto done;
    }
    if (page_state == 0) {
      store(ROSTER_MENU_STATE_PAGE_STATE, 1);
    } else if (page_state != 1) {
      goto done;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, roster_status_list_step);
  if (reg(R_V0) == BACK) {
    store(ROSTER_MENU_STATE_PAGE_FLAG, 0);
    store(ROSTER_MENU_STATE_PAGE_STATE, 0);
  } else if (reg(R_V0) == DECIDED) {
    store(ROSTER_MENU_STATE_CHOICE, 0);
    store(ROSTER_MENU_STATE_PAGE_STATE, kit::add(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_STATE), 1));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a699d0 roster_status_list_step: a0 the RosterMenuState; the record list: v0 = 0 a record
// taken (the refusal bits set from the status lock), 3 back, 2 else. 16-byte frame: s0 +8, ra +12.
constexpr kit::frame_layout ROSTER_STATUS_LIST_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_status_list_step) {
  KIT_BEGIN(roster_status_list_step);
  KIT_FRAME_OPEN(ROSTER_STATUS_LIST_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V0) &= 0xFFFF;
  if (reg(R_V0) & PAD_CROSS) {
    store(ROSTER_MENU_STATE_REFUSAL_BITS, 0);
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(2, game_sub::roster_suppress_get);  // the status lock
    if ((reg(R_V0) & 0xFF) == 1) {
      store(ROSTER_MENU_STATE_REFUSAL_BITS, psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_REFUSAL_BITS) | REFUSE_BOTH);
    }
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_DECIDE;
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    reg(R_V0) = DECIDED;
  } else if (reg(R_V0) & PAD_CIRCLE) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(4, lobby_menu_sound);
    reg(R_V0) = BACK;
  } else {
    reg(R_A0) = lobby();
    reg(R_A1) = menu_s8(ROSTER_MENU_STATE_LIST_CURSOR);
    reg(R_A2) = psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_RECORD_COUNT);
    KIT_CALL_NOADDR(5, cursor_step_wrap);
    store(ROSTER_MENU_STATE_LIST_CURSOR, reg(R_V0));
    reg(R_V0) = UNDECIDED;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a69a88 roster_status_choice_step: a0 the RosterMenuState; the two status choices of the
// chosen record: cross writes choice 0's status 3 or choice 1's status 2 unless refused (v0 = 3,
// the page state lowered), circle backs out (v0 = 3), else v0 = 2. 16-byte frame: s0 +8, ra +12.
constexpr kit::frame_layout ROSTER_STATUS_CHOICE_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_status_choice_step) {
  KIT_BEGIN(roster_status_choice_step);
  KIT_FRAME_OPEN(ROSTER_STATUS_CHOICE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V0) &= 0xFFFF;
  reg(R_A0) = lobby();
  if (reg(R_V0) & PAD_CROSS) {
    const u32 index = menu_s8(kit::add(ROSTER_MENU_STATE_ORDER_LIST, menu_s8(ROSTER_MENU_STATE_LIST_CURSOR)));
    const u32 record = kit::add(game_state() + GAME_STATE_ROSTER_RECORDS, kit::mul(index, ROSTER_RECORD_SIZE));
    const u32 choice = menu_s8(ROSTER_MENU_STATE_CHOICE);
    const u32 refusals = psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_REFUSAL_BITS);
    if (choice > 1) {
      reg(R_V0) = UNDECIDED;
      goto done;
    }
    if (refusals & (1u << choice)) {
      reg(R_A1) = SOUND_REFUSED;
      KIT_CALL_NOADDR(2, lobby_menu_sound);
      reg(R_V0) = UNDECIDED;
      goto done;
    }
    psp_store_u8(record + ROSTER_RECORD_STATE, choice == 0 ? STATUS_CHOICE_0 : STATUS_CHOICE_1);
    store(ROSTER_MENU_STATE_PAGE_STATE, kit::sub(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_STATE), 1));
    reg(R_A1) = SOUND_DECIDE;
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    reg(R_V0) = BACK;
  } else if (reg(R_V0) & PAD_CIRCLE) {
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(4, lobby_menu_sound);
    reg(R_V0) = BACK;
  } else {
    reg(R_A1) = menu_s8(ROSTER_MENU_STATE_CHOICE);
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(5, cursor_step_wrap);
    store(ROSTER_MENU_STATE_CHOICE, reg(R_V0));
    reg(R_V0) = UNDECIDED;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
