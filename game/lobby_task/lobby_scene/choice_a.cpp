// The info menu's choice list A: one of 28 entries for a profile byte of the own character and
// a colour of three channels, with a preview model of the pick that SELECT opens. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/info_menu_common.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/model_memory.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/paged_list.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;
using namespace info_menu;

namespace {

constexpr u32 PAD_LEFT = 0x80;
constexpr u32 PAD_RIGHT = 0x20;
constexpr u32 PAD_DIRECTIONS = 0xF0;
constexpr u32 PAD_WHILE_LOADING = 0x0C06;  // keeps none of the buttons the list reads
// State 0 has no name here: choice_a_init stores it and the first choice_a_update call turns it
// into STATE_LIST without reading the list buttons. From there the list leads to the colour
// editor, the editor to the wait, and the wait back to the list; circle in the list leads to
// STATE_LEFT, which only a new init ends.
constexpr u32 STATE_LIST = 1;
constexpr u32 STATE_COLOUR = 2;
constexpr u32 STATE_WAIT = 3;
constexpr u32 STATE_LEFT = 4;
constexpr u32 TITLE_LIST = 3;
constexpr u32 TITLE_COLOUR = 4;
constexpr u32 TITLE_CONFIRM = 5;
constexpr u32 EDIT_ROWS = 5;     // channels 0..2, the preset row, OK
// Doubles as the number of channel rows: a row below it is used directly as the byte offset into
// the colour word, so the channels have to stay the first rows.
constexpr u32 ROW_PRESET = 3;
constexpr u32 ROW_OK = 4;
constexpr u32 PRESETS = 16;
constexpr u32 BANK_PICK = 1;
constexpr u32 SOUND_PICKED = 131;
constexpr u32 SOUND_CHANNEL = 23;
constexpr u32 BANK_PREVIEW_OPEN = 1;
constexpr u32 SOUND_PREVIEW_OPEN = 145;
constexpr u32 SOUND_PREVIEW_CLOSED = 20;
// The preview runs closed, loading, shown and back to closed, whatever state the menu is in.
// Choice_a_update also reads it to mask the pad while a part loads.
constexpr u32 PREVIEW_CLOSED = 0;
constexpr u32 PREVIEW_LOADING = 1;
constexpr u32 PREVIEW_SHOWN = 2;
constexpr u32 PREVIEW_GROUP = 1;       // the staging slots of player group 1
constexpr u32 PREVIEW_PART = 2;        // part 2 of that group
constexpr u32 DISPLAY_MODEL_SIZE = 4368;
constexpr u32 DISPLAY_MODEL_EXTRA = 16;
constexpr u32 MODEL_KIND = 1;

// Address of a field inside the list record embedded in the menu record. Like rec, it takes no
// record argument, so each body that uses these helpers copies a0 into s0 before the first of
// them.
u32 list(u32 field) { return rec(kit::add(INFO_MENU_STATE_LIST_A, field)); }
u32 model_memory() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 model_heap() { return kit::add(model_memory(), MODEL_MEMORY_HEAP); }
// Reads the model pointer anew at each call; 0 means no model exists. After the pointer is cleared
// the address can no longer be had from here.
u32 preview() { return psp_load_u32(rec(INFO_MENU_STATE_PREVIEW_MODEL)); }
// The object's first word is the address of its function table and slot is a byte offset into it,
// so the object must be non-zero and have its table word set.
u32 virtual_slot(u32 object, u32 slot) { return psp_load_u32(kit::add(psp_load_u32(object), slot)); }
bool loading_mode() { return psp_load_u8(game_state(GAME_STATE_INSTALL_DATA_ON)) != 0; }
void set_state(u32 s) { psp_store_u8(rec(INFO_MENU_STATE_CHOICE_A_STATE), s); }
void set_sub(u32 s) { psp_store_u8(rec(INFO_MENU_STATE_SUB_STATE), s); }
u32 selected() { return psp_load_u16(list(PAGED_LIST_SELECTED)); }
// The list value of the selected entry: entry n is value n - 1; entry 0 keeps the player's.
u32 picked_value(u32 player) {
  // Entry 5 gives value 4. Only entry 0 reads through player, so for the other entries a caller
  // may pass 0.
  return selected() != 0 ? (kit::sub(selected(), 1) & 0xFFFF) : psp_load_u8(kit::add(player, PLAYER_CHARACTER_PART_DEFAULT_VALUE));
}

}  // namespace

// 0x09a603a8 choice_a_init: a0 the InfoMenuState; the list at entry 0, the stored colour taken
// up, no preview. s0 the record (+8), ra +12.
constexpr kit::frame_layout CHOICE_A_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Must run before choice_a_update, and again to reopen the choice after it was left, because the
// left state never ends by itself.
KIT_BODY(choice_a_init) {
  KIT_ENTER(choice_a_init);
  KIT_FRAME_OPEN(CHOICE_A_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  // Selection, row and page are cleared before menu_list_input is handed the list, so that it
  // starts from entry 0, and with no buttons.
  psp_store_u16(list(PAGED_LIST_SELECTED), 0);
  psp_store_u8(list(PAGED_LIST_ROW), 0);
  psp_store_u8(list(PAGED_LIST_PAGE), 0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = rec(INFO_MENU_STATE_LIST_A);
  reg(R_A2) = 0;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(1, eboot::menu_list_input);
  set_title(TITLE_LIST);
  set_state(0);
  // A working copy: the editor and the preview use this word, and the character record keeps its
  // own until the edit is accepted.
  psp_store_u32(rec(INFO_MENU_STATE_COLOUR), psp_load_u32(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)));
  psp_store_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN), 0);
  psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_STATE), PREVIEW_CLOSED);
  // Only the pointer is reset. Giving the model's memory back is the work of the circle branch in
  // choice_a_update.
  psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_MODEL), 0);
  KIT_FRAME_RETURN();
}

// 0x09a60c00 colour_channel_step: a1 a channel value (its byte), a2 the step -1, 0 or 1; v0 the
// new value, held within 0..255, with the channel sound when it changed. s0 the value (+24), ra
// +28 of the 32-byte frame (the sound's stack word at +0).
constexpr kit::frame_layout COLOUR_CHANNEL_STEP_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
// Adds the step to the low byte of a1, clamps the signed sum and returns it. 10 with step
// 0xFFFFFFFF gives 9; 0 with the same step gives -1, held at 0; 0x1FF with step 1 counts as 255 +
// 1 and is held at 255. a0 is not read.
KIT_BODY(colour_channel_step) {
  KIT_ENTER(colour_channel_step);
  KIT_FRAME_OPEN(COLOUR_CHANNEL_STEP_FRAME);
  reg(R_S0) = kit::add(reg(R_A1) & 0xFF, reg(R_A2));
  if (kit::slt(reg(R_S0), 0) != 0) reg(R_S0) = 0;
  if (kit::slt(reg(R_S0), 256) == 0) reg(R_S0) = 255;
  // Compared after the clamp, so a push against either end and a step of 0 are both silent. The
  // editor relies on this, as it calls here with step 0 on frames without a direction.
  if (reg(R_S0) != (reg(R_A1) & 0xFF)) {
    // The first eight arguments travel in registers and the ninth on the guest stack, which is why
    // the frame leaves its lowest word free.
    KIT_CALL_NOADDR_WITH(1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), BANK_MENU, SOUND_CHANNEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_V0) = reg(R_S0) & 0xFF;
  KIT_FRAME_RETURN();
}

// 0x09a609f8 colour_edit_step: a0 the InfoMenuState, a1 the pad bits; v0 0 on OK, 3 on circle,
// else 2. Rows 0..2 step their channel (a tap by one, then with the held button every frame),
// row 3 picks a preset that cross loads. s0 the record (+0), s1 the pad bits (+4), ra +12.
constexpr kit::frame_layout COLOUR_EDIT_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
// One action per call, tried in this order: circle, cross on OK or on the preset row, moving the
// row, then the row's own left and right. Circle wins when both buttons are down. The edits go to
// the working colour only; storing or dropping them is left to choice_a_update.
KIT_BODY(colour_edit_step) {
  KIT_ENTER(colour_edit_step);
  KIT_FRAME_OPEN(COLOUR_EDIT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_EDIT_ROW));
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    reg(R_V0) = FINISHED;
    goto out;
  }
  // On a channel row cross does nothing of its own and the call goes on to the cursor below.
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (reg(R_V1) == ROW_OK) {
      KIT_CALL_NOADDR_WITH(1, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
      reg(R_V0) = 0;
      goto out;
    }
    if (reg(R_V1) == ROW_PRESET) {
      // The presets are words, so preset 5 lies 20 bytes into the table. The whole word is copied,
      // the fourth byte included, though only three bytes have a channel row.
      psp_store_u32(rec(INFO_MENU_STATE_COLOUR),
                    psp_load_u32(kit::add(COLOUR_PRESETS, kit::sll(psp_load_u8(rec(INFO_MENU_STATE_PRESET)), 2))));
      KIT_CALL_NOADDR_WITH(2, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
      // Set after the sound call, which may leave anything in v0; a stray 0 would read as OK to
      // the caller.
      reg(R_V0) = RUNNING;
      goto out;
    }
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = rec(INFO_MENU_STATE_EDIT_ROW);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = EDIT_ROWS;
  KIT_CALL_NOADDR(3, eboot::menu_cursor_input);
  // A non-zero result ends the frame, so that a move to another row never also steps that row's
  // channel.
  if (reg(R_V0) != 0) goto running;
  // Loaded again because the cursor call may have changed both the row and v1.
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_EDIT_ROW));
  if (reg(R_V1) == ROW_PRESET) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = rec(INFO_MENU_STATE_PRESET);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = PRESETS;
    KIT_CALL_NOADDR(4, eboot::menu_context_input_b);
    goto running;
  }
  // The OK row has nothing to step, and the channels stand still while the window is hidden.
  if (reg(R_V1) >= ROW_PRESET || psp_load_u8(rec(INFO_MENU_STATE_HIDDEN)) != 0) goto running;
  reg(R_A2) = 0;  // the step
  // Slow mode follows the latched word: a bit that is latched and also newly pressed is a tap and
  // steps once. A bit latched without being newly pressed is the button's repeat; it steps too and
  // switches to fast mode, where the held word gives a step on every frame.
  if (psp_load_u8(rec(INFO_MENU_STATE_FAST_STEP)) == 0) {
    if ((psp_load_u32(PAD_LATCHED_PTR) & PAD_LEFT) != 0) {
      reg(R_A2) = 0xFFFFFFFFu;
      if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_LEFT) == 0) psp_store_u8(rec(INFO_MENU_STATE_FAST_STEP), 1);
    } else if ((psp_load_u32(PAD_LATCHED_PTR) & PAD_RIGHT) != 0) {
      reg(R_A2) = 1;
      if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_RIGHT) == 0) psp_store_u8(rec(INFO_MENU_STATE_FAST_STEP), 1);
    }
  } else {
    if ((psp_load_u32(PAD_HELD_PTR) & PAD_LEFT) != 0) {
      reg(R_A2) = 0xFFFFFFFFu;
    } else if ((psp_load_u32(PAD_HELD_PTR) & PAD_RIGHT) != 0) {
      reg(R_A2) = 1;
    }
    // Tested after the step was chosen, so releasing one direction while the other is held still
    // steps on this frame and then returns to slow mode.
    if ((psp_load_u32(PAD_RELEASED) & (PAD_LEFT | PAD_RIGHT)) != 0) psp_store_u8(rec(INFO_MENU_STATE_FAST_STEP), 0);
  }
  reg(R_A0) = reg(R_S0);
  // The row is the byte offset: with the colour 0x11223344 row 0 is 0x44 and row 1 is 0x33, the
  // memory being little-endian.
  reg(R_A1) = psp_load_u8(kit::add(rec(INFO_MENU_STATE_COLOUR), reg(R_V1)));
  KIT_CALL_NOADDR(5, colour_channel_step);
  // The row is read from memory again, as v1 need not survive the call.
  psp_store_u8(kit::add(rec(INFO_MENU_STATE_COLOUR), psp_load_u8(rec(INFO_MENU_STATE_EDIT_ROW))), reg(R_V0));
running:
  reg(R_V0) = RUNNING;
out:
  KIT_FRAME_RETURN();
}

// 0x09a60998 display_model_destroy: a0 the DisplayModel (0: v0 0), a1 the flags; v0 the object.
// Its memory goes back to the heap by the caller. s0 the object (+8), s1 the flags (+4), ra +12.
constexpr kit::frame_layout DISPLAY_MODEL_DESTROY_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
// The deletion call depends on the low half of a1 taken as signed: 1 makes it, while 0, 0xFFFF
// (-1) and 0x10000 (low half 0) do not.
KIT_BODY(display_model_destroy) {
  KIT_ENTER(display_model_destroy);
  KIT_FRAME_OPEN(DISPLAY_MODEL_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) != 0) {
    // The table word is put back before the base part is torn down, as a C++ destructor does, so
    // that virtual calls made meanwhile find this type's functions.
    psp_store_u32(reg(R_S0), DISPLAY_MODEL_VTABLE);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, eboot::display_model_base_destroy);
    if (kit::slt(0, kit::sext16(reg(R_S1) & 0xFFFF)) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, eboot::object_delete_noop);
    }
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
}

// 0x09a60c80 choice_a_preview_step: a0 the InfoMenuState, a1 the pad bits. SELECT (or the mode
// byte) opens the preview of the pick: the part is queued for group 1's staging slots, built into
// the DisplayModel once the queue is idle, and coloured every frame with the edited colour. s0
// the record (+16), s1 the pad bits (+20), s2 the model (+24), ra +28 of the 32-byte frame.
constexpr kit::frame_layout CHOICE_A_PREVIEW_STEP_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Call it once per frame from the list and the colour states. Opening ends the call; loading waits
// for the queue and then goes straight on to the first shown frame. The model is allocated on the
// first opening and kept when the preview closes, so a later opening only sets it up again and
// queues the new part.
KIT_BODY(choice_a_preview_step) {
  KIT_ENTER(choice_a_preview_step);
  KIT_FRAME_OPEN(CHOICE_A_PREVIEW_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = psp_load_u32(rec(INFO_MENU_STATE_PREVIEW_STATE));
  if (reg(R_V1) == PREVIEW_CLOSED) {
    // With the mode byte set the preview opens without a button, and so opens again on the call
    // after any close.
    if ((reg(R_S1) & PAD_SELECT) == 0 && !loading_mode()) goto out;
    psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_STATE), PREVIEW_LOADING);
    if (preview() == 0) {
      reg(R_A0) = model_heap();
      reg(R_A1) = DISPLAY_MODEL_SIZE;
      reg(R_A2) = DISPLAY_MODEL_EXTRA;
      KIT_CALL_NOADDR(1, eboot::heap_alloc);
      reg(R_S2) = reg(R_V0);
      if (reg(R_S2) == 0) {
        // No memory for the model: the preview stays closed (no start through address 0).
        psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_STATE), PREVIEW_CLOSED);
        goto out;
      }
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 0;
      reg(R_A2) = DISPLAY_MODEL_SIZE;
      // The order matters: the fill would wipe the table word, so it comes first, and the pointer
      // enters the record only once the table is in place, because the slot call below goes
      // through it.
      KIT_CALL_NOADDR(2, eboot::memset);
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(3, eboot::object_state_block_init);
      psp_store_u32(reg(R_S2), DISPLAY_MODEL_VTABLE);
      psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_MODEL), reg(R_S2));
    }
    reg(R_A0) = preview();
    // Run at each opening, for a reused model too.
    KIT_CALL_TO_NOADDR(4, virtual_slot(reg(R_A0), PLAYER_CHARACTER_VT_FIRST_SETUP));
    // The player is looked up only for entry 0, the one pick whose value comes from a player's
    // record.
    if (selected() == 0) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(5, eboot::player_table_get);
      reg(R_A2) = picked_value(reg(R_V0));
    } else {
      reg(R_A2) = picked_value(0);
    }
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    reg(R_A1) = 1;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(6, char_queue_add_part);
    if (!loading_mode()) {
      KIT_CALL_NOADDR_WITH(7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), BANK_PREVIEW_OPEN, SOUND_PREVIEW_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto out;
  }
  if (reg(R_V1) == PREVIEW_LOADING) {
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    KIT_CALL_NOADDR(8, word_is_nonzero);
    // Still busy: state and model stay as they are and the next frame asks again.
    if (reg(R_V0) == 1) goto out;
    psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_STATE), PREVIEW_SHOWN);
    psp_store_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN), 1);
    reg(R_A0) = model_memory();
    reg(R_A1) = preview();
    // Freed before the build because a reused model may still have the parts of the pick shown
    // before.
    KIT_CALL_NOADDR(9, eboot::model_parts_free);
    reg(R_A0) = model_memory();
    reg(R_A1) = preview();
    reg(R_A2) = PREVIEW_PART;
    KIT_CALL_NOADDR(10, eboot::model_parts_build);
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = 0;
    // Needed for each pick here, since the motion byte comes from this player even when the value
    // comes from the list. Both are read from v0 before another call can replace it.
    KIT_CALL_NOADDR(11, eboot::player_table_get);
    reg(R_A3) = picked_value(reg(R_V0));
    reg(R_T0) = psp_load_u8(kit::add(reg(R_V0), PLAYER_CHARACTER_MOTION_SELECT));
    reg(R_A0) = preview();
    reg(R_A1) = MODEL_KIND;
    reg(R_A2) = PREVIEW_PART;
    reg(R_T1) = 1;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(12, model_params_set);
    reg(R_A0) = preview();
    KIT_CALL_NOADDR(13, model_build_matrix);
    // Lets the block below run on this same frame; the calls above may have overwritten v1.
    reg(R_V1) = PREVIEW_SHOWN;
  }
  if (reg(R_V1) == PREVIEW_SHOWN) {
    reg(R_A0) = preview();
    KIT_CALL_TO_NOADDR(14, virtual_slot(reg(R_A0), MODEL_OBJECT_VT_LIST_OPERATION));
    reg(R_A0) = preview();
    // Taken from the working colour on each frame, so a channel step shows on the model at once.
    reg(R_A1) = psp_load_u32(rec(INFO_MENU_STATE_COLOUR));
    KIT_CALL_NOADDR(15, model_apply_colour);
    if ((reg(R_S1) & PAD_SELECT) != 0 && !loading_mode()) {
      psp_store_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN), 0);
      KIT_CALL_NOADDR_WITH(16, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), BANK_MENU, SOUND_PREVIEW_CLOSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    // The flag is tested apart from SELECT because choice_a_update clears it alone when an edit is
    // accepted; the model then gets this one last frame before the state closes.
    if (psp_load_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN)) == 0) {
      psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_STATE), PREVIEW_CLOSED);
    }
  }
out:
  KIT_FRAME_RETURN();
}

// 0x09a60418 choice_a_update: a0 the InfoMenuState; v0 2 while choice A runs, 3 once it is left.
// State 1 the list, 2 the colour editor and its confirmation, 3 the rebuild's wait and done
// prompt. s0 the record (+20), s1 the pad bits (+24), ra +28 of the 32-byte frame.
constexpr kit::frame_layout CHOICE_A_UPDATE_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// Takes the pad, handles the hide toggle, then runs one state. The list and colour states finish
// through the preview step, except when a button changes the state from the list; the wait state
// does not touch the preview.
KIT_BODY(choice_a_update) {
  KIT_ENTER(choice_a_update);
  KIT_FRAME_OPEN(CHOICE_A_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0);
  INFO_MENU_HIDE_TOGGLE(9);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_CHOICE_A_STATE));
  if (reg(R_V1) == 0) {
    set_state(STATE_LIST);
    goto leave;
  }
  // Returns past the exit below, so the draw flags stay untouched, and gives the same answer on
  // each later call.
  if (reg(R_V1) == STATE_LEFT) {
    reg(R_V0) = FINISHED;
    goto release;
  }
  // Keeps the pick and the state from changing while its part is still loading. With the mode byte
  // set the pad is left whole, as the preview then opens by itself.
  if ((reg(R_V1) == STATE_LIST || reg(R_V1) == STATE_COLOUR) && !loading_mode() &&
      psp_load_u32(rec(INFO_MENU_STATE_PREVIEW_STATE)) == PREVIEW_LOADING) {
    reg(R_S1) &= PAD_WHILE_LOADING;
  }
  if (reg(R_V1) == STATE_LIST) {
    if ((reg(R_S1) & PAD_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, info_menu::lobby(), SOUND_BACK);
      // Parts first, then the object, then its memory, and the pointer last, because preview()
      // reads it for each of these calls.
      if (preview() != 0) {
        reg(R_A0) = model_memory();
        reg(R_A1) = preview();
        KIT_CALL_NOADDR(4, eboot::model_parts_free);
        reg(R_A0) = preview();
        reg(R_A1) = 1;
        KIT_CALL_TO_NOADDR(5, virtual_slot(reg(R_A0), MODEL_OBJECT_VT_DESTROY));
        reg(R_A0) = model_heap();
        reg(R_A1) = preview();
        KIT_CALL_NOADDR(6, eboot::heap_free);
        psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_MODEL), 0);
      }
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      // The staging group is released whether or not a model was ever made.
      reg(R_A1) = PREVIEW_GROUP;
      KIT_CALL_NOADDR(7, eboot::player_parts_release);
      set_state(STATE_LEFT);
      goto leave;
    }
    if ((reg(R_S1) & PAD_CROSS) != 0) {
      set_state(STATE_COLOUR);
      set_sub(0);
      psp_store_u8(rec(INFO_MENU_STATE_EDIT_ROW), 0);
      psp_store_u8(rec(INFO_MENU_STATE_PRESET), 0);
      // Drops what an earlier visit left in the working colour.
      psp_store_u32(rec(INFO_MENU_STATE_COLOUR), psp_load_u32(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)));
      set_title(TITLE_COLOUR);
      KIT_CALL_NOADDR_WITH(8, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
      goto leave;
    }
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = rec(INFO_MENU_STATE_LIST_A);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(9, eboot::menu_list_input);
    // The button alone decides, even if the selection did not move. Dropping the pending requests
    // keeps the old pick's part from loading further. The preview step still follows on this
    // frame, so with the mode byte set it reopens at once for the new pick.
    if ((reg(R_S1) & PAD_DIRECTIONS) != 0) {  // another pick: the preview closes
      psp_store_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN), 0);
      psp_store_u32(rec(INFO_MENU_STATE_PREVIEW_STATE), PREVIEW_CLOSED);
      reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
      KIT_CALL_NOADDR(10, char_queue_drop_pending);
    }
    goto preview_step;
  }
  if (reg(R_V1) == STATE_COLOUR) {
    reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_STATE));
    if (reg(R_V1) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(11, colour_edit_step);
      if (reg(R_V0) == 0) {
        set_sub(1);
        psp_store_u8(rec(INFO_MENU_STATE_CHOICE), 0);
        set_title(TITLE_CONFIRM);
        set_draw(DRAW_TITLE | DRAW_CHOICE);
        KIT_CALL_NOADDR_WITH(12, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
      } else if (reg(R_V0) == FINISHED) {
        set_state(STATE_LIST);
        // Circle discards the edits by taking the stored colour again.
        psp_store_u32(rec(INFO_MENU_STATE_COLOUR), psp_load_u32(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)));
        set_title(TITLE_LIST);
        set_draw(DRAW_TITLE);
        KIT_CALL_NOADDR_WITH(13, lobby_menu_sound, info_menu::lobby(), SOUND_BACK);
      }
    } else if (reg(R_V1) == 1) {
      // Stays at -1 when no decision was made. Circle means decline wherever the cursor stands;
      // cross takes the cursor's value, 0 to accept and 1 to decline.
      reg(R_V1) = 0xFFFFFFFFu;  // the choice
      if ((reg(R_S1) & PAD_CIRCLE) != 0) {
        reg(R_V1) = 1;
      } else if ((reg(R_S1) & PAD_CROSS) != 0) {
        reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_CHOICE));
      }
      if (reg(R_V1) == 0) {
        reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
        reg(R_A1) = psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX));
        KIT_CALL_NOADDR(14, eboot::player_table_get);
        reg(R_V1) = 0;  // changed
        // Entry 5 stores value 4 in both the character record and the player. Entry 0 keeps the
        // present value and writes nothing. Another entry counts as a change even if its value is
        // already stored. v0 holds the player until both writes are done, so no call may come
        // between.
        if (selected() != 0) {
          psp_store_u8(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A), kit::sub(selected(), 1) & 0xFF);
          psp_store_u8(kit::add(reg(R_V0), PLAYER_CHARACTER_PART_DEFAULT_VALUE), kit::sub(selected(), 1) & 0xFF);
          reg(R_V1) = 1;
        }
        if (psp_load_u32(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR)) != psp_load_u32(rec(INFO_MENU_STATE_COLOUR))) {
          psp_store_u32(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR), psp_load_u32(rec(INFO_MENU_STATE_COLOUR)));
          psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_TINT_COLOUR), psp_load_u32(rec(INFO_MENU_STATE_COLOUR)));
          reg(R_V1) = 1;
        }
        // One rebuild covers value and colour; with neither changed nothing is queued and the wait
        // ends at its first check.
        if (reg(R_V1) != 0) {
          reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
          KIT_CALL_NOADDR(15, char_queue_add_rebuild);
        }
        psp_store_u8(rec(INFO_MENU_STATE_PREVIEW_SHOWN), 0);
        set_state(STATE_WAIT);
        set_sub(0);
        set_title(TITLE_WAITING);
        set_draw(DRAW_TITLE);
        KIT_CALL_NOADDR_WITH(16, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), BANK_PICK, SOUND_PICKED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else if (reg(R_V1) == 1) {
        // Back to the editor with the edited colour and the row kept, so another cross is OK
        // again.
        set_sub(0);
        set_title(TITLE_COLOUR);
        set_draw(DRAW_TITLE);
        KIT_CALL_NOADDR_WITH(17, lobby_menu_sound, info_menu::lobby(), SOUND_BACK);
      } else {
        // The two-way cursor moves only on frames without a decision.
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = rec(INFO_MENU_STATE_CHOICE);
        reg(R_A2) = reg(R_S1);
        reg(R_A3) = 2;
        KIT_CALL_NOADDR(18, eboot::menu_context_input_b);
      }
    }
    goto preview_step;
  }
  if (reg(R_V1) == STATE_WAIT) {
    reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_STATE));
    if (reg(R_V1) == 0) {
      reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
      KIT_CALL_NOADDR(19, word_is_nonzero);
      if (reg(R_V0) == 1) goto leave;
      set_sub(1);
      set_title(TITLE_DONE);
      set_draw(DRAW_TITLE | DRAW_PROMPT);
      // Lets the prompt below read this frame's buttons already.
      reg(R_V1) = 1;
    }
    if (reg(R_V1) == 1) {
      set_draw(draw_flags() | DRAW_PROMPT);
      if ((reg(R_S1) & PAD_CROSS) != 0) {
        set_state(STATE_LIST);
        set_title(TITLE_LIST);
        set_draw(DRAW_TITLE);
        KIT_CALL_NOADDR_WITH(20, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
      }
    }
  }
  goto leave;
preview_step:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(21, choice_a_preview_step);
leave:
  // The states set the title bit as if the window were visible, so it is taken out last; the other
  // bits stay, 3 becoming 2.
  if (hidden()) set_draw(draw_flags() & ~DRAW_TITLE);
  reg(R_V0) = RUNNING;
release:
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
