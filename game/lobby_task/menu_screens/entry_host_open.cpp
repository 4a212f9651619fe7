// The entry list screen's host-open step: the entry in hand described to the network session (its
// word, its detail block with four fresh random bytes, shared with the members through the main
// executable's seed field) and the wait until the session has taken it. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/model_world/quest_state.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/vitals_record.h"

namespace game::lobby_task {
namespace {

// 48-byte frame: s0 +16, s1 +20, s2 +24 (the menu), ra +28, the HostDetailBlock +40..+47.
constexpr u32 FRAME = 48, S0_SLOT = 16, S1_SLOT = 20, S2_SLOT = 24, RA_SLOT = 28, DETAILS = 40;
constexpr u32 DETAIL_SIZE = 8;
constexpr u32 SHARED_SEED_BYTES = 15, SEED_COUNT = 4;
constexpr u32 SESSION_PAGE = 0x09A10000;  // the session global is formed from it
constexpr u32 START = 0, SUBMIT = 1, WAIT = 2, DISMISS = 3;
constexpr u32 DONE = 0, DISMISSED = 1, RUNNING = 2;
constexpr u32 CROSS = 0x4000;
constexpr u32 OPENED_BANK = 3, OPENED_SOUND = 28;
constexpr u32 DISMISS_SOUND = 6;

u32 sub_state(u32 menu) { return kit::sext8(psp_load_u8(menu + ENTRY_LIST_MENU_HOST_STEP)); }
u32 detail(u32 i) { return kit::add(reg(R_SP), DETAILS + i); }

}  // namespace

// 0x09a8a4e8 entry_host_open_step: a0 = EntryListMenu. By its sub-state +103: 0 on to 1; 1 the
// entry's slot value, word and detail block, the shared seeds, the session's host open (then 2);
// 2 the wait for the idle session, then the opened sound and v0 = 0; 3 cross dismisses (v0 = 1).
// Else v0 = 2. The pad is read on every call. The entries: 0x09a8a658 the seed field's clearing
// loop (a0 the byte index, v1 the byte), 0x09a8a6e0 sub-state 2 (a1 = 3, v0 the session global's
// page), 0x09a8a724 sub-state 3 (v0 the pad), 0x09a8a758 the answer 2, 0x09a8a75c the epilogue.
constexpr kit::frame_layout ENTRY_HOST_OPEN_STEP_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(entry_host_open_step, inner(0x09a8a658), inner(0x09a8a6e0), inner(0x09a8a724), inner(0x09a8a758),
            inner(0x09a8a75c));
KIT_BODY(entry_host_open_step) {
  KIT_BEGIN(entry_host_open_step);
  KIT_FRAME_OPEN(ENTRY_HOST_OPEN_STEP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V0) &= 0xFFFF;
  if (sub_state(reg(R_S2)) == START) {
    psp_store_u8(reg(R_S2) + ENTRY_LIST_MENU_HOST_STEP, SUBMIT);
    goto running;
  }
  if (sub_state(reg(R_S2)) == WAIT) {
    reg(R_A1) = OPENED_BANK;
    reg(R_V0) = SESSION_PAGE;
    goto wait;
  }
  if (sub_state(reg(R_S2)) == DISMISS) goto dismiss;
  if (sub_state(reg(R_S2)) != SUBMIT) goto running;

  // Sub-state 1: the entry described and handed to the session.
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(2, entry_slot_value_load);
  {
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    psp_store_u32(reg(R_S2) + ENTRY_LIST_MENU_ENTRY_WORD,
                  (psp_load_u16(state + GAME_STATE_HOST_VITALS + VITALS_RECORD_VALUE) << 16) | psp_load_u16(reg(R_S2) + ENTRY_LIST_MENU_ENTRY_ID));
    psp_store_u8(detail(6), psp_load_u8(state + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_A));
    psp_store_u8(detail(7), psp_load_u8(state + GAME_STATE_HOST_VITALS + VITALS_RECORD_BYTE_B));
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u16(reg(R_S2) + ENTRY_LIST_MENU_ENTRY_ID);
  KIT_CALL_NOADDR(3, current_entry_block_get);
  psp_store_u8(detail(0), psp_load_u8(reg(R_V0) + QUEST_DEFINITION_LEVEL));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(4, entry_kind_get);
  psp_store_u8(detail(1), reg(R_V0));
  for (reg(R_S0) = 0; reg(R_S0) < SEED_COUNT; reg(R_S0) = kit::add(reg(R_S0), 1)) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, eboot::random16);
    psp_store_u8(detail(2 + reg(R_S0)), reg(R_V0));
  }
  for (u32 k = 0; k < SEED_COUNT; ++k) psp_store_u8(SHARED_SEEDS + k, psp_load_u8(detail(2 + k)));
  reg(R_A0) = SEED_COUNT;
  reg(R_V1) = SHARED_SEEDS + SEED_COUNT;
  KIT_LABEL(0x09a8a658);  // the rest of the seed field cleared
clear:
  psp_store_u8(reg(R_V1), 0);
  reg(R_A0) = kit::add(reg(R_A0), 1);
  reg(R_V1) = kit::add(reg(R_V1), 1);
  if (reg(R_A0) < SHARED_SEED_BYTES) goto clear;
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S2) + ENTRY_LIST_MENU_SELECTOR_TEXT)) != 0 ? reg(R_S2) + ENTRY_LIST_MENU_TEXT : 0;
  reg(R_A2) = kit::sext8(psp_load_u8(reg(R_S2) + ENTRY_LIST_MENU_SELECTOR_INFO)) != 0 ? reg(R_S2) + ENTRY_LIST_MENU_INFO : 0;
  reg(R_A3) = psp_load_u32(reg(R_S2) + ENTRY_LIST_MENU_ENTRY_WORD);
  reg(R_T0) = kit::add(psp_load_u8(reg(R_S2) + ENTRY_LIST_MENU_SELECTOR), 1) & 0xFF;
  reg(R_T1) = detail(0);
  reg(R_T2) = DETAIL_SIZE;
  KIT_CALL_NOADDR(6, eboot::net_host_open);
  psp_store_u8(reg(R_S2) + ENTRY_LIST_MENU_HOST_STEP, kit::add(psp_load_u8(reg(R_S2) + ENTRY_LIST_MENU_HOST_STEP), 1));
  goto running;

wait:
  KIT_LABEL(0x09a8a6e0);  // sub-state 2: a1 = the bank, v0 the page of the session global
  if (psp_load_u32(psp_load_u32(kit::add(reg(R_V0), LOBBY_SESSION_PTR - SESSION_PAGE)) + NET_SESSION_REQUESTS) != 0) {
    goto running;
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A2) = OPENED_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
  KIT_CALL_NOADDR(7, eboot::sound_effect_request);
  reg(R_V0) = DONE;
  goto epilogue;

dismiss:
  KIT_LABEL(0x09a8a724);  // sub-state 3: v0 the pad
  if ((reg(R_V0) & CROSS) == 0) goto running;
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(8, game_sub::text_panel_clear);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = DISMISS_SOUND;
  KIT_CALL_NOADDR(9, lobby_menu_sound);
  reg(R_V0) = DISMISSED;
  goto epilogue;

running:
  KIT_LABEL(0x09a8a758);  // the answer 2
  reg(R_V0) = RUNNING;
epilogue:
  KIT_LABEL(0x09a8a75c);  // the epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
