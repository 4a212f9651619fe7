// The roster menu's transfer page: choose an action (move into storage, or hand the record to the
// scene), pick the active record (with a warning when the pending order is for it), confirm, and
// the move itself into the first free storage slot.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAD_LEFT_RIGHT = 0xA0, PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_DECIDE = 0, SOUND_BACK = 3, SOUND_REFUSED = 7;
constexpr u32 STORED_SLOTS = 13;
constexpr u32 ONLY_ONE_RECORD = 4;      // refusal bit: nothing to pick from
constexpr u32 STATE_SCENE = 10, STATE_CONFIRM = 20, STATE_EXECUTE = 21;
constexpr u32 ORDER_PLACED = 1;         // GameState OWN_MEMBER_FLAG: the roster order
constexpr u32 NO_TARGET = 0xFFFFFFFF;   // GameState OWN_MEMBER_INDEX: the order's target
constexpr u32 MARKED = 1;               // in RosterRecord MARK_BITS: stored with status bit 0x40
constexpr u32 STORED_MARK = 0x40;
constexpr u32 ACTION_STORE = 0;
constexpr u32 IDENTITY_BYTES = 16;     // RosterRecord IDENTITY

u32 s8_field(u32 field) { return kit::sext8(psp_load_u8(reg(R_S2) + field)); }
u32 u8_field(u32 field) { return psp_load_u8(reg(R_S2) + field); }
void store(u32 field, u32 value) { psp_store_u8(reg(R_S2) + field, value & 0xFF); }
void sound_args(u32 kind) {
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = kind;
}
u32 active_record(u32 index) {
  return kit::add(game_state() + GAME_STATE_ROSTER_RECORDS, kit::mul(index, ROSTER_RECORD_SIZE));
}
u32 stored_record(u32 slot) { return kit::add(game_state() + GAME_STATE_SAVED_RECORDS, kit::mul(slot, ROSTER_RECORD_SIZE)); }
// The active record of the list cursor's position.
u32 chosen_record() {
  return active_record(s8_field(kit::add(ROSTER_MENU_STATE_ORDER_LIST, s8_field(ROSTER_MENU_STATE_LIST_CURSOR))));
}
// The order test before its identity compare: an order placed, the record occupied, a target.
bool order_may_target(u32 record) {
  const u32 gs = game_state();
  return psp_load_u8(gs + GAME_STATE_OWN_MEMBER_FLAG) == ORDER_PLACED && psp_load_u8(record + ROSTER_RECORD_STATE) != 0 &&
         kit::sext8(psp_load_u8(gs + GAME_STATE_OWN_MEMBER_INDEX)) != NO_TARGET;
}
// memcmp's arguments: the identity of the order's target against the record's.
void identity_args(u32 record) {
  reg(R_A0) = active_record(kit::sext8(psp_load_u8(game_state() + GAME_STATE_OWN_MEMBER_INDEX))) + ROSTER_RECORD_IDENTITY;
  reg(R_A1) = record + ROSTER_RECORD_IDENTITY;
  reg(R_A2) = IDENTITY_BYTES;
}
// After a pick or the warning's yes: the store action asks to confirm (no preselected), the scene
// action goes on to the scene.
void after_pick() {
  if (s8_field(ROSTER_MENU_STATE_CHOICE) == ACTION_STORE) {
    store(ROSTER_MENU_STATE_PAGE_STATE, STATE_CONFIRM);
    store(ROSTER_MENU_STATE_YES_NO_CHOICE, 1);
  } else {
    store(ROSTER_MENU_STATE_PAGE_STATE, STATE_SCENE);
  }
}

}  // namespace

// The yes/no choice +10 after the latch of left (yes) and right (no) in s1, the pad bits.
#define TRANSFER_LATCH(N)                                        \
  reg(R_A0) = u8_field(ROSTER_MENU_STATE_YES_NO_CHOICE);         \
  reg(R_A1) = reg(R_S1) & PAD_LEFT_RIGHT;                        \
  KIT_CALL_NOADDR(N, eboot::menu_button_latch_value);            \
  store(ROSTER_MENU_STATE_YES_NO_CHOICE, reg(R_V0))

// 0x09a690e8 roster_page_transfer: a0 the RosterMenuState; page 5 by its page state: 0 the action,
// 1 the record (and the order warning), 10 the scene action, 20 the confirmation, 21 the move into
// storage. The states and tails run in this 16-byte frame: s0 +0, s1 +4 (the pad bits), s2 +8 (the
// state), ra +12.
constexpr kit::frame_layout ROSTER_PAGE_TRANSFER_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_page_transfer, inner(0x09a691a0), inner(0x09a69208), inner(0x09a6924c), inner(0x09a69264),
            inner(0x09a69478), inner(0x09a69490), inner(0x09a6951c), inner(0x09a6955c), inner(0x09a69718),
            inner(0x09a6971c));
KIT_BODY(roster_page_transfer) {
  KIT_BEGIN(roster_page_transfer);
  KIT_FRAME_OPEN(ROSTER_PAGE_TRANSFER_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  reg(R_A1) = s8_field(ROSTER_MENU_STATE_PAGE_STATE);
  reg(R_A2) = reg(R_S1);
  if (reg(R_A1) == STATE_EXECUTE) goto execute;
  if (reg(R_A1) == STATE_CONFIRM) {
    reg(R_V1) = reg(R_S1);
    reg(R_A0) = STATE_EXECUTE;
    goto confirm;
  }
  if (reg(R_A1) == STATE_SCENE) {
    reg(R_V0) = 1;
    goto scene;
  }
  if (reg(R_A1) == 1) {
    reg(R_V0) = u8_field(ROSTER_MENU_STATE_WARNING_MODE);
    goto pick;
  }
  if (reg(R_A1) != 0) goto exit;
  // The action.
  if (reg(R_S1) & PAD_CIRCLE) {
    store(ROSTER_MENU_STATE_PAGE_FLAG, 0);
    store(ROSTER_MENU_STATE_PAGE_STATE, 0);
    sound_args(SOUND_BACK);
    KIT_CALL_NOADDR(2, lobby_menu_sound);
    goto exit;
  }
  if ((reg(R_S1) & PAD_CROSS) == 0) {
    reg(R_V0) = GAME_STATE_PTR_UPPER;
    goto choice_cursor;
  }
  if (s8_field(ROSTER_MENU_STATE_CHOICE) != ACTION_STORE) goto choice_accept;
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  reg(R_V1) = 0;

  KIT_LABEL(0x09a691a0);  // roster_transfer_slot_scan: a0 the GameState, a1 = v1 the slot
  for (;;) {
    const u32 slot = kit::add(reg(R_A0) + GAME_STATE_SAVED_RECORDS, kit::mul(reg(R_A1), ROSTER_RECORD_SIZE));
    if (psp_load_u8(slot + ROSTER_RECORD_STATE) == 0) goto choice_accept;
    reg(R_V1) = kit::add(reg(R_A1), 1);
    reg(R_A1) = reg(R_V1);
    if (!kit::slt(reg(R_V1), STORED_SLOTS)) break;
  }
  sound_args(SOUND_REFUSED);  // the storage is full
  KIT_CALL_NOADDR(3, lobby_menu_sound);
  goto exit;

  KIT_LABEL(0x09a69208);  // roster_transfer_choice_accept
choice_accept:
  sound_args(SOUND_DECIDE);
  KIT_CALL_NOADDR(4, lobby_menu_sound);
  store(ROSTER_MENU_STATE_PAGE_STATE, kit::add(u8_field(ROSTER_MENU_STATE_PAGE_STATE), 1));
  store(ROSTER_MENU_STATE_LIST_CURSOR, 0);
  store(ROSTER_MENU_STATE_REFUSAL_BITS, 0);
  if (u8_field(ROSTER_MENU_STATE_RECORD_COUNT) == 1) {
    store(ROSTER_MENU_STATE_REFUSAL_BITS, u8_field(ROSTER_MENU_STATE_REFUSAL_BITS) | ONLY_ONE_RECORD);
  }
  goto exit;

  KIT_LABEL(0x09a6924c);  // roster_transfer_choice_cursor: v0 the MenuContext word + 0x4414, a2 the pad
choice_cursor:
  reg(R_A0) = psp_load_u32(kit::sub(reg(R_V0), GAME_STATE_PTR_UPPER - MENU_CONTEXT_PTR));
  reg(R_A1) = kit::add(reg(R_S2), ROSTER_MENU_STATE_CHOICE);
  reg(R_A3) = 2;
  KIT_CALL_NOADDR(5, eboot::menu_cursor_input);
  goto exit;

  KIT_LABEL(0x09a69264);  // roster_transfer_pick_step: v0 the warning mode, a1 the page state, a2 the pad
pick:
  if (reg(R_V0) != 0) goto warning;
  if (reg(R_A2) & PAD_CIRCLE) {
    store(ROSTER_MENU_STATE_PAGE_STATE, kit::sub(reg(R_A1), 1));
    goto sound_back;
  }
  if ((reg(R_A2) & PAD_CROSS) == 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(reg(R_S2), ROSTER_MENU_STATE_LIST_CURSOR);
    reg(R_A3) = u8_field(ROSTER_MENU_STATE_RECORD_COUNT);
    KIT_CALL_NOADDR(6, eboot::menu_cursor_input);
    goto exit;
  }
  if (u8_field(ROSTER_MENU_STATE_REFUSAL_BITS) & ONLY_ONE_RECORD) {
    sound_args(SOUND_REFUSED);
    KIT_CALL_NOADDR(7, lobby_menu_sound);
    goto exit;
  }
  sound_args(SOUND_DECIDE);
  KIT_CALL_NOADDR(8, lobby_menu_sound);
  if (order_may_target(chosen_record())) {
    identity_args(chosen_record());
    KIT_CALL_NOADDR(9, eboot::memcmp);
    if (reg(R_V0) == 0) {  // the pending order is for this record: warn first, no preselected
      store(ROSTER_MENU_STATE_WARNING_MODE, 1);
      store(ROSTER_MENU_STATE_YES_NO_CHOICE, 1);
      goto exit;
    }
  }
  after_pick();
  goto exit;
warning:
  if ((reg(R_A2) & PAD_CIRCLE) || ((reg(R_A2) & PAD_CROSS) && u8_field(ROSTER_MENU_STATE_YES_NO_CHOICE) != 0)) {
    sound_args(SOUND_BACK);
    KIT_CALL_NOADDR(10, lobby_menu_sound);
    store(ROSTER_MENU_STATE_WARNING_MODE, 0);
    goto exit;
  }
  if (reg(R_A2) & PAD_CROSS) {
    sound_args(SOUND_DECIDE);
    KIT_CALL_NOADDR(11, lobby_menu_sound);
    after_pick();
    store(ROSTER_MENU_STATE_WARNING_MODE, 0);
  }
  TRANSFER_LATCH(12);
  goto exit;
sound_back:
  sound_args(SOUND_BACK);
  KIT_CALL_NOADDR(21, lobby_menu_sound);
  goto exit;

  KIT_LABEL(0x09a69478);  // roster_transfer_scene_step: v0 = 1
scene:
  store(ROSTER_MENU_STATE_PENDING_APPLY, reg(R_V0));
  reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);  // the SceneController
  KIT_CALL_NOADDR(13, ctl_request_10);
  store(ROSTER_MENU_STATE_MENU_STATE, 0);  // the menu opens again
  goto exit;

  KIT_LABEL(0x09a69490);  // roster_transfer_confirm_step: v1 the pad, a0 = 21
confirm:
  if (reg(R_V1) & PAD_CIRCLE) {
    store(ROSTER_MENU_STATE_PAGE_STATE, 1);
    goto sound_back;
  }
  if (reg(R_V1) & PAD_CROSS) {
    if (u8_field(ROSTER_MENU_STATE_YES_NO_CHOICE) == 0) {
      store(ROSTER_MENU_STATE_PAGE_STATE, reg(R_A0));
      sound_args(SOUND_DECIDE);
    } else {
      store(ROSTER_MENU_STATE_PAGE_STATE, 1);
      sound_args(SOUND_BACK);
    }
    KIT_CALL_NOADDR(14, lobby_menu_sound);
  }
  TRANSFER_LATCH(15);  // a left or right with the cross still moves the choice
  goto exit;

  KIT_LABEL(0x09a6951c);  // roster_transfer_execute
execute:
  store(ROSTER_MENU_STATE_PENDING_APPLY, 1);
  reg(R_A0) = game_state();
  reg(R_A1) = chosen_record();
  reg(R_A2) = 0;
  reg(R_V1) = 0;
  KIT_LABEL(0x09a6955c);  // roster_transfer_store_scan: a0 the GameState, a1 the record, a2 the slot byte, v1 the slot
  while (psp_load_u8(kit::add(reg(R_A0) + GAME_STATE_SAVED_RECORDS, kit::mul(reg(R_V1), ROSTER_RECORD_SIZE))) != 0) {
    reg(R_V1) = kit::add(reg(R_V1), 1);
    reg(R_A2) = reg(R_V1) & 0xFF;
    if (!kit::slt(reg(R_V1), STORED_SLOTS)) {
      reg(R_V1) = 0xFFFFFFFF;  // none free: the copy refuses slot 0xFF
      reg(R_A2) = 0xFF;
      break;
    }
  }
  reg(R_S0) = reg(R_A1);  // the record and its slot live in s0 and s1 across the copy
  reg(R_S1) = reg(R_V1);
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(16, roster_record_store_copy);
  if (reg(R_V0) != 0) {
    const u32 slot = stored_record(reg(R_S1));
    const u32 mark = (psp_load_u8(reg(R_S0) + ROSTER_RECORD_MARK_BITS) & MARKED) ? STORED_MARK : 0;
    psp_store_u8(slot + ROSTER_RECORD_STATE, psp_load_u8(slot + ROSTER_RECORD_STATE) | mark);
  }
  if (order_may_target(reg(R_S0))) {
    identity_args(reg(R_S0));
    KIT_CALL_NOADDR(17, eboot::memcmp);
    if (reg(R_V0) == 0) {  // a placed order for the stored record is cancelled
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(18, eboot::entry_select_state_reset);
    }
  }
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(19, eboot::entry_select_drop_on_key);  // a ready order loses its target
  reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(20, ctl_request_10000_20000);
  goto exit;

  KIT_LABEL(0x09a69718);  // roster_transfer_exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6971c);  // roster_transfer_exit_restore
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef TRANSFER_LATCH

}  // namespace game::lobby_task
