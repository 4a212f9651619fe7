// The item hand-over dialog: the announcement through the UI request ring, the choice between
// the item box, a pouch slot and leaving the item, the slot choice and its confirmation, the
// store into the box; and its drawing from the same MenuContext fields.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/member_pages.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 DIALOG_STATE = 1327;        // u8: 0 to 7
constexpr u32 DIALOG_MENU_SIDE = 1325;    // u8
constexpr u32 DIALOG_LIST_CURSOR = 1405;  // u8
constexpr u32 DIALOG_STORE_DELAY = 1408;  // u8
constexpr u32 DIALOG_CHOICE = 1420;       // u8: 0 item box, 1 pouch, 2 leave
constexpr u32 DIALOG_STATES = 8;
constexpr u32 UI_FLAG_HANDING_OVER = 0x100, UI_FLAG_CHOICE_CLOSED = 0x800;  // of MENU_CONTEXT_UI_FLAGS
// PROMPT_ITEM is a base, not an id: an item's own text is its id plus 24, so item 0x123 (291) asks
// for text 315.
constexpr u32 PROMPT_CHOICE = 20, PROMPT_SLOT = 21, PROMPT_CONFIRM = 22, PROMPT_ITEM = 24;
constexpr u32 BLINK_HALF = 64;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 SOUND_STORED_BANK = 1, SOUND_STORED = 136;
constexpr u32 REQUEST_NONE = 255;
constexpr u32 LOBBY_MESSAGE_STORED = 20;

// Reads s0, so this and the helpers built on it hold only after a body has opened its frame and
// copied a0 into s0.
u32 ctx() { return reg(R_S0); }
u32 ctx_u8(u32 f) { return psp_load_u8(ctx() + f); }
void ctx_set(u32 f, u32 v) { psp_store_u8(ctx() + f, static_cast<u8>(v)); }
u32 item() { return psp_load_u16(ctx() + MENU_CONTEXT_GIVE_ITEM); }
// The count is a signed byte: 0xFF reads as -1 and 127 is the largest it can hold. The comparisons
// below are signed to match.
u32 count() { return kit::sext8(ctx_u8(MENU_CONTEXT_GIVE_COUNT)); }
void prompt(u32 id) { psp_store_u16(ctx() + MENU_CONTEXT_DIALOG_TEXT, static_cast<u16>(id)); }
void flags_and(u32 field, u32 mask) { psp_store_u32(ctx() + field, psp_load_u32(ctx() + field) & mask); }
void flags_or(u32 field, u32 bits) { psp_store_u32(ctx() + field, psp_load_u32(ctx() + field) | bits); }
u32 current_serial() { return psp_load_u8(game_state() + GAME_STATE_OWNER_BYTE); }
}  // namespace

// 0x0883e928 item_receive_dialog_step: a1 the pad; one frame of the state +1327 through the
// game's table; v0 = 1 while the dialog runs on, 0 when idle, after the announcement's push and
// at the end. Frame 32: the sound's stack word at +0, s0 +16, s1 +20, ra +24; s0 = the context,
// s1 = the pad.
constexpr kit::frame_layout ITEM_RECEIVE_DIALOG_STEP_FRAME{32, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
// The dispatch jumps to addresses read from guest memory, so the labels of the body are listed
// here by address. This list and the KIT_LABEL lines must stay in step.
KIT_ENTRIES(item_receive_dialog_step, inner(0x0883e968), inner(0x0883e988), inner(0x0883ea2c), inner(0x0883ea78),
            inner(0x0883eccc), inner(0x0883ee54), inner(0x0883ef88), inner(0x0883efe0), inner(0x0883f078),
            inner(0x0883f07c), inner(0x0883f0b8));
KIT_BODY(item_receive_dialog_step) {
  KIT_BEGIN(item_receive_dialog_step);
  KIT_FRAME_OPEN(ITEM_RECEIVE_DIALOG_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = ctx_u8(DIALOG_STATE);
  // A state of 8 or above has no table entry. It takes no input, but the countdown still runs and
  // the call returns 1.
  if (reg(R_V0) >= DIALOG_STATES) goto tail;
  KIT_JUMP(psp_load_u32(DIALOG_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x0883e968);  // 0: idle
  // The test stops the hold at 0; without it the u16 would wrap to 65535.
  if (psp_load_u16(ctx() + MENU_CONTEXT_LOCK_HOLD) != 0) {
    psp_store_u16(ctx() + MENU_CONTEXT_LOCK_HOLD, static_cast<u16>(psp_load_u16(ctx() + MENU_CONTEXT_LOCK_HOLD) - 1));
  }
  reg(R_V0) = 0;
  goto done;

  KIT_LABEL(0x0883e988);  // 1: announce the item, then wait for the request to be taken up
  // Starting from a serial of 255 this state takes at least two frames. The first pushes the
  // request and returns 0; later ones return 1 and either move to state 2 or stay while the
  // request is pending.
  if (ctx_u8(MENU_CONTEXT_NOTICE_SERIAL) == REQUEST_NONE) {
    reg(R_A0) = ctx();
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = kit::sext16(item());
    KIT_CALL_NOADDR(1, ui_request_push);
    ctx_set(MENU_CONTEXT_NOTICE_SERIAL, reg(R_V0));  // 255 from a full ring: pushed again
    ctx_set(MENU_CONTEXT_DIALOG_TIMER, 0xFF);
    reg(R_V0) = 0;
    goto done;
  }
  // A current request starts the countdown at 4, and the tail takes it down to 0, the value at
  // which the draw shows the announcement. A request neither current nor pending starts at 0,
  // which the next frame's tail turns into 255 unless the serial has become current by then.
  if (ctx_u8(MENU_CONTEXT_NOTICE_SERIAL) == current_serial()) {
    ctx_set(DIALOG_STATE, 2);
    ctx_set(MENU_CONTEXT_DIALOG_TIMER, 4);
    flags_or(MENU_CONTEXT_UI_FLAGS, UI_FLAG_HANDING_OVER);
  } else {
    reg(R_A0) = ctx();
    reg(R_A1) = ctx_u8(MENU_CONTEXT_NOTICE_SERIAL);
    KIT_CALL_NOADDR(2, ui_request_pending);
    if (reg(R_V0) == 0) {
      ctx_set(DIALOG_STATE, 2);
      ctx_set(MENU_CONTEXT_DIALOG_TIMER, 0);
      flags_or(MENU_CONTEXT_UI_FLAGS, UI_FLAG_HANDING_OVER);
    }
  }
  reg(R_V0) = 1;
  goto done;

  KIT_LABEL(0x0883ea2c);  // 2: the box's room picks the first choice; on into 3
  ctx_set(MENU_CONTEXT_DIALOG_BLINK, 0);
  KIT_CALL_NOADDR_WITH(3, game_state_pair_12168_check, psp_load_u32(ITEM_STORAGE_PTR), item());
  // The comparison's result is the choice itself: room 2 for a count of 3 gives 1, the pouch; room
  // 3 gives 0, the item box.
  ctx_set(DIALOG_CHOICE, kit::slt(reg(R_V0), count()));
  flags_and(MENU_CONTEXT_UI_FLAGS, ~UI_FLAG_CHOICE_CLOSED);
  // No jump follows, so state 3 runs in this call with the same pad, and a button down on this
  // frame already acts on the choice just picked.
  ctx_set(DIALOG_STATE, 3);

  KIT_LABEL(0x0883ea78);  // 3: the choice, the prompt blinking every 64 frames
  // The mask wraps the counter from 127 to 0. Values 0 to 63 show the choice text and 64 to 127
  // the item's own. Staying below 128 also keeps the sign extension in the test from making it
  // negative.
  ctx_set(MENU_CONTEXT_DIALOG_BLINK, kit::add(ctx_u8(MENU_CONTEXT_DIALOG_BLINK), 1) & 0x7F);
  prompt(kit::as_signed(kit::sext8(ctx_u8(MENU_CONTEXT_DIALOG_BLINK))) < static_cast<s32>(BLINK_HALF)
             ? PROMPT_CHOICE
             : kit::add(item(), PROMPT_ITEM));
  reg(R_A0) = ctx();
  reg(R_A1) = ctx() + MENU_CONTEXT_POUCH_CURSOR;
  // Up and down are masked off because they move the choice below.
  reg(R_A2) = reg(R_S1) & (PAD_RIGHT | PAD_LEFT);
  reg(R_A3) = POUCH_SLOTS;
  KIT_CALL_NOADDR(4, menu_grid_cursor_input);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (ctx_u8(DIALOG_CHOICE) == 0) {
      // The room is asked for again at the press instead of being remembered from state 2. A
      // refusal leaves the state at 3, so another line can still be picked.
      KIT_CALL_NOADDR_WITH(5, game_state_pair_12168_check, psp_load_u32(ITEM_STORAGE_PTR), item());
      if (kit::slt(reg(R_V0), count())) {
        KIT_CALL_NOADDR_WITH(6, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        ctx_set(DIALOG_STATE, 7);
        // The ninth argument goes on the stack at sp+0 and has to be written before the call; the
        // other sound calls pass it as kit::stacked(0).
        psp_store_u32(reg(R_SP), 0);
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = SOUND_STORED_BANK;
        reg(R_A2) = SOUND_STORED;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        reg(R_T2) = 0;
        reg(R_T3) = 0;
        KIT_CALL_NOADDR(7, sound_effect_request);
        // State 7 decrements this before testing it, so the start must not be 0: that would wrap
        // to 255 and put the store off by 256 frames.
        ctx_set(DIALOG_STORE_DELAY, 6);
      }
    } else if (ctx_u8(DIALOG_CHOICE) == 1) {
      prompt(PROMPT_SLOT);
      ctx_set(MENU_CONTEXT_DIALOG_DETAIL, 0);
      ctx_set(DIALOG_STATE, 4);
      KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (ctx_u8(DIALOG_CHOICE) == 2) {
      ctx_set(DIALOG_STATE, 6);
      KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_UP) != 0) {
    ctx_set(DIALOG_CHOICE, ctx_u8(DIALOG_CHOICE) == 0 ? 2 : ctx_u8(DIALOG_CHOICE) - 1);
    KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_DOWN) != 0) {
    ctx_set(DIALOG_CHOICE, ctx_u8(DIALOG_CHOICE) + 1 == 3 ? 0 : ctx_u8(DIALOG_CHOICE) + 1);
    KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  KIT_LABEL(0x0883eccc);  // 4: the pouch slot to replace, with the slot's details on square
  // With the details on, circle or square closes them. Circle is then removed from s1, which the
  // rest of the state tests; otherwise the same press would also take the circle branch and go
  // back to state 3.
  if (ctx_u8(MENU_CONTEXT_DIALOG_DETAIL) != 0) {
    if ((reg(R_S1) & (PAD_CIRCLE | PAD_SQUARE)) != 0) {
      ctx_set(MENU_CONTEXT_DIALOG_DETAIL, 0);
      KIT_CALL_NOADDR_WITH(12, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    reg(R_S1) &= ~PAD_CIRCLE;  // circle only turns the details off
  } else if ((reg(R_S1) & PAD_SQUARE) != 0) {
    ctx_set(MENU_CONTEXT_DIALOG_DETAIL, 1);
    KIT_CALL_NOADDR_WITH(13, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DETAIL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_A0) = ctx();
  reg(R_A1) = ctx() + MENU_CONTEXT_POUCH_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = POUCH_SLOTS;
  KIT_CALL_NOADDR(14, menu_grid_cursor_input);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    prompt(PROMPT_CONFIRM);
    ctx_set(MENU_CONTEXT_DIALOG_DETAIL, 0);
    // Selector 1 is the no line, so a cross pressed again without moving returns to the slot
    // choice instead of replacing anything.
    ctx_set(MENU_CONTEXT_SELECTOR, 1);
    ctx_set(DIALOG_STATE, 5);
    KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    prompt(PROMPT_CHOICE);
    ctx_set(MENU_CONTEXT_DIALOG_BLINK, 0);
    ctx_set(DIALOG_STATE, 3);
    KIT_CALL_NOADDR_WITH(16, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if (ctx_u8(MENU_CONTEXT_DIALOG_DETAIL) == 0) {
    prompt(PROMPT_SLOT);
  } else {
    reg(R_A0) = ctx();
    reg(R_A1) = ctx_u8(MENU_CONTEXT_POUCH_CURSOR);
    KIT_CALL_NOADDR(17, pouch_slot_item_get);
    prompt(kit::add(reg(R_V0), PROMPT_ITEM));
  }
  goto tail;

  KIT_LABEL(0x0883ee54);  // 5: yes gives the item in place of the slot
  prompt(PROMPT_CONFIRM);
  reg(R_A0) = ctx();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = PAD_UP | PAD_DOWN;
  KIT_CALL_NOADDR(18, menu_button_latch);
  // Yes is selector 0 alone. Cross on another value, and circle on either line, take the branch
  // below.
  if ((reg(R_S1) & PAD_CROSS) != 0 && ctx_u8(MENU_CONTEXT_SELECTOR) == 0) {
    // item_give_local is told the player, item and count but no slot, so the slot under the cursor
    // goes through player_skill_refresh first. The save copy comes after the give, and only with
    // bit 0 of the game state flags set.
    reg(R_A0) = psp_load_u32(ctx() + MENU_CONTEXT_PLAYER);
    reg(R_A1) = ctx_u8(MENU_CONTEXT_POUCH_CURSOR);
    KIT_CALL_NOADDR(19, player_skill_refresh);
    reg(R_A0) = psp_load_u32(ctx() + MENU_CONTEXT_PLAYER);
    reg(R_A1) = item();
    reg(R_A2) = count();
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(20, item_give_local);
    if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
      reg(R_A0) = psp_load_u32(ctx() + MENU_CONTEXT_PLAYER);
      KIT_CALL_NOADDR(21, pouch_save_copy);
    }
    ctx_set(DIALOG_STATE, 6);
    KIT_CALL_NOADDR_WITH(22, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    ctx_set(DIALOG_STATE, 4);
    KIT_CALL_NOADDR_WITH(23, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

end:
  // Entered through the table for state 6 and by goto from state 7. The item id is cleared here,
  // so anything that needs item() has to run before.
  KIT_LABEL(0x0883ef88);  // 6: the end
  ctx_set(DIALOG_STATE, 0);
  psp_store_u16(ctx() + MENU_CONTEXT_GIVE_ITEM, 0);
  // With the menu side set and the list cursor at 0, the handing-over flag stays as it is and the
  // page-opened flag is set. In the other cases both are cleared.
  if (ctx_u8(DIALOG_MENU_SIDE) != 0 && ctx_u8(DIALOG_LIST_CURSOR) == 0) {
    flags_or(MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_PAGE_OPENED);
  } else {
    flags_and(MENU_CONTEXT_UI_FLAGS, ~UI_FLAG_HANDING_OVER);
    flags_and(MENU_CONTEXT_MENU_FLAGS, ~MENU_FLAG_PAGE_OPENED);
  }
  reg(R_V0) = 0;
  goto done;

  KIT_LABEL(0x0883efe0);  // 7: the store into the box on the sixth frame
  // From 6 the counter goes 5, 4, 3, 2, 1, 0: five frames leave through the tail with 1, and the
  // sixth stores the item and returns 0.
  ctx_set(DIALOG_STORE_DELAY, ctx_u8(DIALOG_STORE_DELAY) - 1);
  if (ctx_u8(DIALOG_STORE_DELAY) != 0) goto tail;
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = LOBBY_MESSAGE_STORED;
  KIT_CALL_NOADDR(24, lobby_task::lobby_post_msg);
  reg(R_A0) = game_state();
  reg(R_A1) = item();
  reg(R_A2) = count();
  reg(R_A3) = 0xFFFF;
  KIT_CALL_NOADDR(25, data_record_process);
  goto end;

tail:
  KIT_LABEL(0x0883f078);  // the countdown tail
  // Read as signed, 255 is -1, a countdown that is off. A running one drops to 0 and rests there
  // while its request is current. Once the serial differs, 255 overwrites the value just stored,
  // and the draw goes back to the item line.
  reg(R_V1) = kit::sext8(ctx_u8(MENU_CONTEXT_DIALOG_TIMER));
  KIT_LABEL(0x0883f07c);  // v1 = the countdown
  if (kit::as_signed(reg(R_V1)) >= 0) {
    if (kit::as_signed(reg(R_V1)) > 0) ctx_set(MENU_CONTEXT_DIALOG_TIMER, kit::sub(reg(R_V1), 1));
    if (ctx_u8(MENU_CONTEXT_NOTICE_SERIAL) != current_serial()) ctx_set(MENU_CONTEXT_DIALOG_TIMER, 0xFF);
  }
  reg(R_V0) = 1;
done:
  // States that set v0 themselves jump here, which also skips the countdown for that frame.
  KIT_LABEL(0x0883f0b8);  // v0 as the state left it
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883e4b8 item_receive_dialog_draw: the dialog of states 3 to 6: the pouch line, the item
// line (the announcement while the countdown is 0), the prompt, and by state the destination
// window, the slot-detail hint or the yes/no row. Frame 192: the destination layout's copy at
// +16, the announcement's at +40, the window box at +64, the text buffer at +104, s0 +168 ..
// s2 +176, ra +180; s0 = the context, s1 = the state, s2 = a text.
namespace {
// Each 20-byte layout copy fits in the 24 bytes before the next area, the box has 40 bytes, and
// the text buffer has the 64 bytes up to the saved s0 at +168.
constexpr u32 DRAW_FRAME = 192, D_LAYOUT = 16, D_NOTICE = 40, D_BOX = 64, D_BUFFER = 104;
constexpr u32 LAYOUT_SIZE = 20;
constexpr u32 CHARACTER_NOTICE_BIT = 0x1;  // of PLAYER_CHARACTER_MAIN_FLAGS, cleared under the notice
// The target is an offset from sp, so the frame must be open. The announcement's copy is edited
// afterwards, which leaves the source layout as it was.
void copy_layout(u32 from, u32 to) {
  for (u32 k = 0; k < LAYOUT_SIZE; k += 4) psp_store_u32(reg(R_SP) + to + k, psp_load_u32(from + k));
}
u32 box_s16(u32 off) { return kit::sext16(psp_load_u16(reg(R_SP) + D_BOX + off)); }
}  // namespace

constexpr kit::frame_layout ITEM_RECEIVE_DIALOG_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, 180}, {R_S2, 176}, {R_S1, 172}, {R_S0, 168}}};
KIT_BODY(item_receive_dialog_draw) {
  KIT_ENTER(item_receive_dialog_draw);
  KIT_FRAME_OPEN(ITEM_RECEIVE_DIALOG_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  copy_layout(DESTINATION_LAYOUT, D_LAYOUT);
  reg(R_S1) = ctx_u8(DIALOG_STATE);
  if (reg(R_S1) < 3 || reg(R_S1) == 7) goto out;
  reg(R_A0) = ctx();
  reg(R_A1) = ctx_u8(MENU_CONTEXT_POUCH_CURSOR);
  reg(R_A2) = psp_load_u32(POUCH_LINE_MODES + 4 * reg(R_S1));
  reg(R_A3) = 16;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, menu_pouch_line_draw);

  // Exactly 0 shows the announcement; a countdown still running, or off at 255, shows the item
  // line.
  if (kit::sext8(ctx_u8(MENU_CONTEXT_DIALOG_TIMER)) == 0) {
    // The announcement, its box centred on x = 240 around the text.
    copy_layout(ITEM_RECEIVE_DIALOG_NOTICE_LAYOUT, D_NOTICE);
    KIT_CALL_NOADDR_WITH(2, game_data_table0_record, game_state(), psp_load_u16(TEXT_NOTICE));
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, text_string_width);
    {
      const u32 l = reg(R_SP) + D_NOTICE;
      // e / 2 is the text's width on screen and e / 4 the half to step back from the centre. The
      // box takes that width plus 32, rounded down to a multiple of 16. A string width of 25 with
      // factor 12 gives e = 300: text x 240 - 75 = 165, box width 16 * (182 / 16) = 176, box x 240
      // - 88 = 152.
      const u32 e = kit::mul(reg(R_V0), psp_load_u8(l + 8));
      const u32 width = kit::mul(16, static_cast<u32>(kit::as_signed(kit::add(static_cast<u32>(kit::as_signed(e) / 2), 32)) / 16));
      psp_store_u16(l + 12, static_cast<u16>(kit::sub(240, static_cast<u32>(kit::as_signed(e) / 4))));
      psp_store_u16(l + 4, static_cast<u16>(width));
      psp_store_u16(l + 0, static_cast<u16>(kit::sub(240, static_cast<u32>(kit::as_signed(kit::sext16(width & 0xFFFF)) / 2))));
    }
    KIT_CALL_NOADDR_WITH(4, ui_text_line_draw, ctx(), reg(R_SP) + D_NOTICE, reg(R_S2), 255);
    {
      const u32 ch = psp_load_u32(ctx() + MENU_CONTEXT_PLAYER);
      // The draw changes game data here: each frame that shows the announcement clears this bit
      // again.
      psp_store_u32(ch + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(ch + PLAYER_CHARACTER_MAIN_FLAGS) & ~CHARACTER_NOTICE_BIT);
    }
  } else if (kit::as_signed(count()) < 2) {
    reg(R_A0) = game_state();
    reg(R_A1) = item();
    KIT_CALL_NOADDR(5, game_data_table1_record);
    KIT_CALL_NOADDR_WITH(6, ui_text_line_draw, ctx(), NAME_LAYOUT, reg(R_V0), 255);
  } else {
    KIT_CALL_NOADDR_WITH(7, game_data_table0_record, game_state(), psp_load_u16(TEXT_NAME_COUNT));
    // Kept in s2 because the name lookup below also returns in v0.
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = game_state();
    reg(R_A1) = item();
    KIT_CALL_NOADDR(8, game_data_table1_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + D_BUFFER;
    reg(R_A1) = reg(R_S2);
    reg(R_A3) = count();
    KIT_CALL_NOADDR(9, sprintf);
    KIT_CALL_NOADDR_WITH(10, ui_text_line_draw, ctx(), NAME_COUNT_LAYOUT, reg(R_SP) + D_BUFFER, 255);
  }
  reg(R_A0) = ctx();
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u16(ctx() + MENU_CONTEXT_DIALOG_TEXT);
  reg(R_A3) = 0xFFFFFFFF;
  KIT_CALL_NOADDR(11, menu_prompt_box_draw);

  // The yes/no row takes the place of the destination window. State 6 drops out at the next test
  // with only the lines drawn so far.
  if (reg(R_S1) == 5) {
    reg(R_A0) = ctx();
    reg(R_A1) = YES_NO_LAYOUT;
    reg(R_A2) = 0;
    reg(R_A3) = ctx_u8(MENU_CONTEXT_SELECTOR);
    reg(R_T0) = 255;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(12, ui_layout_window_draw);
    goto out;
  }
  if (reg(R_S1) != 3 && reg(R_S1) != 4) goto out;
  if (reg(R_S1) == 4 && ctx_u8(MENU_CONTEXT_DIALOG_DETAIL) == 0) {
    reg(R_A0) = ctx();
    reg(R_A1) = 270;
    reg(R_A2) = 80;
    reg(R_A3) = SPRITE_LOBBY_PROMPT_ICON;
    KIT_CALL_NOADDR(13, ui_sprite_draw);
    KIT_CALL_NOADDR_WITH(14, game_data_table0_record, game_state(), psp_load_u16(BOX_TITLE_ID));
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = 288;
    reg(R_A2) = 82;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(15, text_printf_attr);
  }
  // The destination window; its first line dimmed when the box cannot take the whole count.
  reg(R_A0) = reg(R_SP) + D_BOX;
  reg(R_A1) = reg(R_SP) + D_LAYOUT;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(16, ui_layout_copy_offset);
  // This has to come between the copy that fills the box and the draw that reads it.
  psp_store_u32(reg(R_SP) + D_BOX + UI_LIST_PANEL_COLOUR, psp_load_u32(WINDOW_WORDS + 4 * reg(R_S1)));
  reg(R_A0) = ctx();
  reg(R_A1) = reg(R_SP) + D_BOX;
  reg(R_A2) = 0;
  reg(R_A3) = ctx_u8(DIALOG_CHOICE);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(17, ui_window_draw_by_kind);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(LOBBY_TEXT_LINE_BOX);
  KIT_CALL_NOADDR(18, lobby_task::lobby_msg_text);
  // Kept in s2 across the room check, whose result arrives in v0 too.
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = item();
  KIT_CALL_NOADDR(19, game_state_pair_12168_check);
  {
    const u32 attr = kit::slt(reg(R_V0), count()) ? TEXT_ATTR_UNAVAILABLE : 0;
    reg(R_V0) = reg(R_S2);
    // The lines stand in the order of choices 0, 1 and 2. With a first line at 100 and a pitch of
    // 18 they fall at 100, 118 and 136. They are printed after the window so that they lie on top
    // of it.
    KIT_CALL_NOADDR_WITH(20, text_printf_attr, text_system(), box_s16(UI_LIST_PANEL_TEXT_X), kit::add(box_s16(UI_LIST_PANEL_FIRST_LINE), kit::mul(0, box_s16(UI_LIST_PANEL_LINE_PITCH))), attr, reg(R_V0));
  }
  KIT_CALL_NOADDR_WITH(21, game_data_table0_record, game_state(), psp_load_u16(TEXT_LINE_POUCH));
  KIT_CALL_NOADDR_WITH(22, text_printf_attr, text_system(), box_s16(UI_LIST_PANEL_TEXT_X), kit::add(box_s16(UI_LIST_PANEL_FIRST_LINE), kit::mul(1, box_s16(UI_LIST_PANEL_LINE_PITCH))), 0, reg(R_V0));
  KIT_CALL_NOADDR_WITH(23, game_data_table0_record, game_state(), psp_load_u16(TEXT_LINE_LEAVE));
  KIT_CALL_NOADDR_WITH(24, text_printf_attr, text_system(), box_s16(UI_LIST_PANEL_TEXT_X), kit::add(box_s16(UI_LIST_PANEL_FIRST_LINE), kit::mul(2, box_s16(UI_LIST_PANEL_LINE_PITCH))), 0, reg(R_V0));
out:
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
