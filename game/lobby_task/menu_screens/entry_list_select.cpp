// The entry screen's entry list (screen state 6): the cursor through the group's entries, the
// list view, the requirement test with its refusal panel; and the fee payment of the chosen
// entry. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/entry_info.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/current_entry_block.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Button bits of the pad halfword. Several can be set in one frame, so the order of the tests in
// the step decides which one acts.
constexpr u32 PAD_RIGHT = 0x20, PAD_LEFT = 0x80, PAD_CIRCLE = 0x2000, PAD_CROSS = 0x4000, PAD_SQUARE = 0x8000;
// Results handed back in v0; RUNNING means that the caller has to come back next frame.
constexpr u32 CHOSEN = 0, RUNNING = 2, BACKED_OUT = 3;
// Values of the host step byte. REFUSED must stay BROWSING + 1, because a refusal gets there by
// adding one.
constexpr u32 OPENING = 0, BROWSING = 1, REFUSED = 2;
constexpr u32 SOUND_CHOSEN = 0, SOUND_CURSOR = 1, SOUND_BACK = 3, SOUND_ACK = 6, SOUND_PAID = 8;
constexpr u32 VIEWS = 3;
constexpr u32 NOTICE_FLAGS = 2, NOTICE_LINES = 18;

// Sign-extended, so a byte of 0xFF is -1 and matches none of the three steps.
u32 step(u32 screen) { return kit::sext8(psp_load_u8(screen + ENTRY_LIST_MENU_HOST_STEP)); }
u32 cursor(u32 screen) { return kit::sext16(psp_load_u16(screen + ENTRY_LIST_MENU_LIST_CURSOR)); }
// Picks the count by the group the row stands for: group 4 reads the fifth byte of the counts. The
// byte is signed, so a count can go up to 127.
u32 group_count(u32 screen) {
  return kit::sext8(psp_load_u8(kit::add(screen, ENTRY_LIST_MENU_GROUP_COUNTS + psp_load_u8(screen + ENTRY_LIST_MENU_ROW_GROUP))));
}

}  // namespace

// 0x09a88528 entry_list_select_step: a0 = the EntryListMenu. One frame of the entry list: v0 = 0
// an entry was chosen (its id in +88 and in the GameState), 3 backed out, else 2. 16-byte frame
// (ours): s0 +0 the screen, s1 +4 the pad, s2 +8 the current entry, then the old cursor, ra +12.
constexpr kit::frame_layout ENTRY_LIST_SELECT_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(entry_list_select_step);
KIT_BODY(entry_list_select_step) {
  KIT_BEGIN(entry_list_select_step);
  KIT_FRAME_OPEN(ENTRY_LIST_SELECT_STEP_FRAME);
  // The screen is kept in a saved register, since the calls below may change a0.
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  // Only the low halfword holds buttons; whatever the call leaves above it is dropped.
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S0) + ENTRY_LIST_MENU_ENTRY_ID);
  // Runs before the step is looked at, so the current entry is fetched on each frame, even one
  // that ends up doing nothing.
  KIT_CALL_NOADDR(2, entry_info_current);
  reg(R_S2) = reg(R_V0);
  // The opening frame makes the entry under the cursor current and leaves at once, so a CROSS
  // already down on that frame chooses nothing.
  if (step(reg(R_S0)) == OPENING) {
    psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_HOST_STEP, BROWSING);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, entry_select);
    goto running;
  }
  // While the refusal panel is up only CROSS acts, and it just closes the panel; the other buttons
  // do not reach the cursor or the view.
  if (step(reg(R_S0)) == REFUSED) {
    if ((reg(R_S1) & PAD_CROSS) != 0) {
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_HOST_STEP, BROWSING);
      reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
      KIT_CALL_NOADDR(4, game_sub::text_panel_clear);
      KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACK);
    }
    goto running;
  }
  if (step(reg(R_S0)) != BROWSING) goto running;

  // CROSS goes before CIRCLE, then the cursor keys, then SQUARE, and one frame carries out one of
  // them.
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S2) + CURRENT_ENTRY_BLOCK_REQUIREMENT);
    // Tells the test whether the id is in the download range: 59999 passes 0 and 60000 passes 1.
    reg(R_A2) = psp_load_u16(reg(R_S2) + CURRENT_ENTRY_BLOCK_ID) >= FIRST_DOWNLOAD_ENTRY ? 1 : 0;
    KIT_CALL_NOADDR(6, entry_requirement_met);
    // Just the value 1 counts as met; another nonzero answer is a refusal.
    if (reg(R_V0) == 1) {
      psp_store_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA, psp_load_u16(reg(R_S2) + CURRENT_ENTRY_BLOCK_ID));
      psp_store_u16(reg(R_S0) + ENTRY_LIST_MENU_ENTRY_ID, psp_load_u16(reg(R_S2) + CURRENT_ENTRY_BLOCK_ID));
      KIT_CALL_NOADDR_WITH(7, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CHOSEN);
      // Set after the sound call, which may leave its own value in v0.
      reg(R_V0) = CHOSEN;
      goto done;
    }
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(ENTRY_REFUSED_NOTICE_ID);
    KIT_CALL_NOADDR(8, lobby_msg_text);
    // The text is moved out of v0 before the panel's other arguments are loaded.
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    reg(R_A1) = NOTICE_FLAGS;
    reg(R_A3) = NOTICE_LINES;
    KIT_CALL_NOADDR(9, game_sub::text_panel_init);
    psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_HOST_STEP, kit::add(step(reg(R_S0)), 1));
    goto running;
  }
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(10, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
    goto done;
  }
  if ((reg(R_S1) & (PAD_RIGHT | PAD_LEFT)) != 0) {
    // From here s2 holds the old cursor; the entry block it pointed at is not needed on this path.
    reg(R_S2) = cursor(reg(R_S0));
    {
      u32 next;
      // RIGHT wins when both are down. With three entries, RIGHT from 2 gives 3, which is not
      // below the count and becomes 0; LEFT from 0 gives -1 and becomes 2.
      if ((reg(R_S1) & PAD_RIGHT) != 0) {
        next = kit::add(reg(R_S2), 1);
        if (kit::slt(next, group_count(reg(R_S0))) == 0) next = 0;
      } else {
        next = kit::sub(reg(R_S2), 1);
        if (kit::slt(next, 0) != 0) next = kit::sub(group_count(reg(R_S0)), 1);
      }
      // Stored before entry_select, so that the selection is made at the new cursor.
      psp_store_u16(reg(R_S0) + ENTRY_LIST_MENU_LIST_CURSOR, next);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11, entry_select);
    // A list of one entry wraps onto itself: the selection is made again but no sound is played.
    if (cursor(reg(R_S0)) != reg(R_S2)) KIT_CALL_NOADDR_WITH(12, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                                                             SOUND_CURSOR);
    goto running;
  }
  if ((reg(R_S1) & PAD_SQUARE) != 0) {
    {
      // The views go 0, 1, 2 and back to 0. The inner braces keep this initialised local out of
      // the way of the earlier gotos, which C++ does not let jump past it in the same scope.
      const u32 view = kit::add(psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_VIEW), 1) & 0xFF;
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_VIEW, view == VIEWS ? 0 : view);
    }
    KIT_CALL_NOADDR_WITH(13, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACK);
  }
running:
  reg(R_V0) = RUNNING;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88ad0 entry_fee_pay: a0 = the EntryListMenu, a1 the id. The current entry's fee taken
// from the funds and held in the GameState (v0 = 0), or v0 = 1 when the funds are short. 16-byte
// frame: ra +12.
constexpr kit::frame_layout ENTRY_FEE_PAY_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(entry_fee_pay);
KIT_BODY(entry_fee_pay) {
  KIT_BEGIN(entry_fee_pay);
  KIT_FRAME_OPEN(ENTRY_FEE_PAY_FRAME);
  // a0 and a1 go through untouched as the arguments of this call.
  KIT_CALL_NOADDR(1, entry_info_current);
  {
    const u32 fee = psp_load_u32(reg(R_V0) + CURRENT_ENTRY_BLOCK_FEE);
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    // Compared as signed words before anything is written, so a refusal leaves the funds and the
    // held fee as they were. Funds equal to the fee are enough.
    if (kit::slt(psp_load_u32(state + GAME_STATE_BALANCE), fee) != 0) {
      reg(R_V0) = 1;
      goto done;
    }
    psp_store_u32(state + GAME_STATE_WORD_1148, fee);
    reg(R_A0) = state;
    // The fee is taken by adding its negative: 5000 with a fee of 1200 becomes 3800.
    reg(R_A1) = kit::neg(fee);
  }
  KIT_CALL_NOADDR(2, eboot::counter_696f0_add_capped);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = SOUND_PAID;
  KIT_CALL_NOADDR(3, lobby_menu_sound);
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
