// The gallery's list step: fade-in, the list input and paging, the variant choice, leaving with
// or without a save-data procedure, opening an entry (the movie step or the scene hand-off to
// task 11), then every frame the list screen. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/gallery.h"

#include "game/gallery/task/gallery_common.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/gallery/gallery_scene_args.h"
#include "game_records/gallery/gallery_scene_flag.h"

namespace game::gallery {

using kit::reg;

namespace {

// The step's frame: the ninth sound argument at +0, the step reference local at +4, s0 (task)
// +32, s1 (row, loop counter) +36, s2 (GameState, row format) +40, s3 (entry record) +44, ra +48.
constexpr u32 FRAME = 64, ARG8 = 0, LOCAL = 4, SAVE_S0 = 32, SAVE_S1 = 36, SAVE_S2 = 40, SAVE_S3 = 44,
              SAVE_RA = 48;

// Bits of the pad words. BUTTON_SIDES is left and right together, 0x80 | 0x20.
constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080,
              BUTTON_SIDES = 0x00A0, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
// The page length as a signed step, since the top and the cursor may go below zero before
// list_range corrects them.
constexpr s32 PAGE = 8, PAGE_BACK = -8;
// The same 8 as PAGE, unsigned for the comparison with the row register. The two have to stay
// equal, or the rows drawn and the paging would disagree.
constexpr u32 ROWS = 8;
// An entry with this number can be selected but not opened.
constexpr u32 NO_ENTRY = 0xFFFF;
// The list goes to the variant choice or straight to STATE_OPEN. Leaving goes through STATE_LEAVE,
// or through STATE_SAVE and STATE_SAVED when something has to be saved. Steps 0 and 1, the
// fade-in, are written as plain numbers.
constexpr u32 STATE_LIST = 2, STATE_VARIANT = 3, STATE_LEAVE = 4, STATE_SAVE = 5, STATE_SAVED = 6, STATE_OPEN = 30;
constexpr u32 NEXT_LIST = 3, NEXT_SCENE = 11;
// The save procedure's screen goes out on layer 12, above the list's 9 and the variant window's
// 10.
constexpr u32 SAVE_MODE = 4, SAVE_LAYER = 12, SAVE_TEXT_LAYER = 3;
constexpr u32 LIST_LAYER = 9;

// Sounds as (bank, id).
constexpr u32 SOUND_MOVE = 23, SOUND_VARIANT = 19, SOUND_CHOOSE = 115, SOUND_BACK = 20;

// The first PlayerRecord that the hand-off sets up: its five look bytes from LOOKS, the
// colour word, the first equipment record and the five {equipment record 1 + i, colours i}.
constexpr u32 HAND_OFF_BYTE_COUNT = 5, HAND_OFF_SLOT_COUNT = 5;

u32 registry() { return psp_load_u32(RESOURCE_REGISTRY_PTR); }
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }
u32 savedata() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }

// Loads all nine arguments of a sound request. The ninth goes to the stack at sp + 0, so the
// step's frame must be open. The call has to follow at once, because the argument registers do not
// outlive another call.
void sound_args(u32 bank, u32 id) {
  psp_store_u32(reg(R_SP) + ARG8, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = bank;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
}

// The closing fade's arguments. The states entered after it wait on fade_finished before they free
// or hand over anything.
void fade_close_args() {
  reg(R_A0) = fade_object();
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = FADE_CLOSE;
}

// Marks the task in s0 as ended and names the kind that follows. It does not leave the step, so
// the caller still has to jump to the return path.
void end_task(u32 next_kind) {
  psp_store_u8(reg(R_S0) + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_NEXT_KIND, next_kind);
}

// Compares flag words 2 and 3, 64 bits in all, with the copy kept in the GameState. A difference
// in either word is enough to ask for a save.
bool seen_changed() {
  const u32 gs = game_state();
  return psp_load_u32(gs + GAME_STATE_FLAG_WORDS + 8) != psp_load_u32(gs + GAME_STATE_GALLERY_SEEN_COPY) ||
         psp_load_u32(gs + GAME_STATE_FLAG_WORDS + 12) != psp_load_u32(gs + GAME_STATE_GALLERY_SEEN_COPY + 4);
}

// After a list move: the cursor into the list, then the page about it; `row` is the cursor's row
// on the screen before the move. True when the cursor moved.
bool list_range(s32 old, s32 row) {
  // Works on values that move_by may have pushed out of range, and writes both back before
  // returning. The cursor is limited first, because the page rules below then either follow it or
  // replace it.
  const s32 count = task_byte(GALLERY_TASK_COUNT);
  s32 cursor = task_byte(GALLERY_TASK_CURSOR), top = task_byte(GALLERY_TASK_TOP);
  const s32 last = kit::as_signed(kit::sub(static_cast<u32>(count), 1));
  // The highest top that still fills a page, for example 12 for 20 entries. It is zero or negative
  // for 8 entries or fewer.
  const s32 last_top = kit::as_signed(kit::sub(static_cast<u32>(count), static_cast<u32>(PAGE)));
  if (cursor < 0) {
    cursor = 0;
  } else if (cursor > last) {
    cursor = last;
  }
  if (top < 0) {
    top = 0;
    // Paging past the start keeps the row on the screen. From top 4 and cursor 6, a page back
    // gives -4 and -2. The cursor was limited to 0 above, but the old row 2 replaces that.
    cursor = row;
  } else if (count > PAGE && last_top < top) {
    top = last_top;
    // The same at the end: with 20 entries, top 8 and cursor 10, a page forward gives 16 and 18.
    // The top becomes 12 and the cursor 12 + 2 = 14.
    cursor = kit::as_signed(kit::add(static_cast<u32>(last_top), static_cast<u32>(row)));
  } else if (cursor < top) {
    // A single step up past the first row scrolls the page by one.
    top = cursor;
  } else if (top < kit::as_signed(kit::sub(static_cast<u32>(cursor), 7))) {
    // A single step down past the last row does too: cursor 8 with top 0 gives top 1, which puts
    // the cursor on the eighth row.
    top = kit::as_signed(kit::sub(static_cast<u32>(cursor), 7));
  }
  set_task_byte(GALLERY_TASK_CURSOR, cursor);
  set_task_byte(GALLERY_TASK_TOP, top);
  // Compares the cursor as it reads back from its signed byte. A page move that ends on the same
  // entry counts as no move, so it makes no sound.
  return kit::as_signed(kit::sext8(static_cast<u32>(cursor) & 0xFF)) != old;
}

// Adds without any limit: 0 - 8 is stored as -8. list_range has to run in the same step, before
// the list is read for drawing.
void move_by(u32 field, s32 delta) {
  set_task_byte(field, kit::as_signed(kit::add(static_cast<u32>(task_byte(field)), static_cast<u32>(delta))));
}

// Cuts a computed screen coordinate to the 16 bits that are passed on.
u32 halfword(u32 v) { return v & 0xFFFF; }

}  // namespace

// 0x09a5f500 gallery_step_list
constexpr kit::frame_layout GALLERY_STEP_LIST_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S1}, {R_S2, SAVE_S2}, {R_S3, SAVE_S3}}};
// The inner addresses are the KIT_LABEL points in the body. What has to live past such a label is
// kept in s0 to s3, not in C++ locals.
KIT_ENTRIES(gallery_step_list, inner(0x09a5fde0), inner(0x09a5fe1c), inner(0x09a5ffa8), inner(0x09a6002c),
            inner(0x09a60194), inner(0x09a60198));
// Runs once a frame. One branch handles the current step, then control falls through to the list
// screen. A new step's own work therefore starts in the next frame, while its look, such as the
// variant window, shows at once. The two paths that end the task jump past the drawing.
KIT_BODY(gallery_step_list) {
  KIT_BEGIN(gallery_step_list);
  KIT_FRAME_OPEN(GALLERY_STEP_LIST_FRAME);
  // The task stays in s0 for the whole step, since a0 is reused for every call. end_task relies on
  // it.
  reg(R_S0) = reg(R_A0);
  if (task_step() == 0) {
    reg(R_A0) = fade_object();
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = FADE_OPEN;
    KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
    set_task_step(1);
  } else if (task_step() == 1) {
    if (fade_finished()) set_task_step(STATE_LIST);
  } else if (task_step() == STATE_LIST) {
    // s1 = the cursor before the move, s3 = its row on the screen.
    reg(R_S1) = static_cast<u32>(task_byte(GALLERY_TASK_CURSOR));
    // The row before the move, cut to a signed byte like the stored fields. list_range needs it to
    // keep the row when a page move hits an end.
    reg(R_S3) = kit::sext8(kit::sub(reg(R_S1), static_cast<u32>(task_byte(GALLERY_TASK_TOP))) & 0xFF);
    // The repeat word drives movement, the pressed word choosing and leaving, so a held cross or
    // circle does not act again.
    const u32 repeat = psp_load_u32(PAD_LATCHED_PTR), pressed = psp_load_u32(PAD_PRESSED_WORD);
    // With 8 entries or fewer left and right do nothing, and the frame goes on to test cross and
    // circle.
    const bool paged = task_byte(GALLERY_TASK_COUNT) > PAGE;
    // One direction is used per frame, in the order up, down, left, right. A movement also keeps
    // cross and circle from being looked at in that frame.
    if ((repeat & BUTTON_UP) != 0) {
      move_by(GALLERY_TASK_CURSOR, -1);
    } else if ((repeat & BUTTON_DOWN) != 0) {
      move_by(GALLERY_TASK_CURSOR, 1);
    } else if ((repeat & BUTTON_LEFT) != 0 && paged) {
      // Top and cursor move by the same amount, so the selected row stays where it is on the
      // screen unless an end is reached.
      move_by(GALLERY_TASK_TOP, PAGE_BACK);
      move_by(GALLERY_TASK_CURSOR, PAGE_BACK);
    } else if ((repeat & BUTTON_RIGHT) != 0 && paged) {
      move_by(GALLERY_TASK_TOP, PAGE);
      move_by(GALLERY_TASK_CURSOR, PAGE);
    } else {
      bool chosen = false;
      // The unlock test is made on a press alone. For a locked entry `chosen` stays false, and a
      // circle pressed in the same frame still counts.
      if ((pressed & BUTTON_CROSS) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = selected_entry();
        KIT_CALL_NOADDR(2, gallery_entry_unlocked);
        chosen = reg(R_V0) == 1;
      }
      if (chosen) {
        reg(R_S2) = entry_record(selected_entry());
        // An unlocked entry without a number does nothing, not even a sound. Circle is skipped in
        // that frame too, as the choice has already been taken.
        if (psp_load_u16(reg(R_S2) + GALLERY_ENTRY_NUMBER) != NO_ENTRY) {
          // Cleared before both ways on, because STATE_OPEN reads the variant even for entries
          // that offer no choice.
          set_task_byte(GALLERY_TASK_VARIANT, 0);
          // A second value other than 0 means there are two variants to pick from. Otherwise the
          // entry opens at once.
          if (psp_load_u16(reg(R_S2) + GALLERY_ENTRY_VALUE_1) != 0) {
            set_task_step(STATE_VARIANT);
            sound_args(0, SOUND_VARIANT);
            KIT_CALL_NOADDR(3, eboot::sound_effect_request);
          } else {
            fade_close_args();
            KIT_CALL_NOADDR(4, eboot::screen_fade_start_black);
            set_task_step(STATE_OPEN);
            sound_args(1, SOUND_CHOOSE);
            KIT_CALL_NOADDR(5, eboot::sound_effect_request);
          }
        }
      } else if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CIRCLE) != 0) {
        // The seen words are compared first, and the settings are compared only if those are
        // equal. Either difference leads to the save.
        bool save = seen_changed();
        if (!save) {
          reg(R_A0) = game_state();
          reg(R_A1) = 2;
          KIT_CALL_NOADDR(6, eboot::settings_snapshot_matches);
          // A result of 0 means that the settings no longer match their snapshot.
          save = reg(R_V0) == 0;
        }
        if (save) {
          // The seen entries or the settings changed: save before task 3.
          reg(R_A0) = savedata();
          // No fade is started on this path: the screen has to stay visible for the save
          // procedure, and STATE_SAVE starts the fade once that is over.
          reg(R_A1) = SAVE_MODE;
          reg(R_A2) = 0;
          KIT_CALL_NOADDR(7, eboot::resource_block_setup);
          set_task_step(STATE_SAVE);
        } else {
          fade_close_args();
          KIT_CALL_NOADDR(8, eboot::screen_fade_start_black);
          set_task_step(STATE_LEAVE);
        }
        sound_args(0, SOUND_BACK);
        KIT_CALL_NOADDR(9, eboot::sound_effect_request);
      }
    }
    // Whatever was done, the cursor and the page are brought into range.
    if (list_range(kit::as_signed(kit::sext8(reg(R_S1) & 0xFF)), kit::as_signed(reg(R_S3)))) {
      // Reached when the cursor really changed. After a choice, or a press against either end of
      // the list, the cursor equals the old one kept in s1 and this sound is left out.
      sound_args(0, SOUND_MOVE);
      KIT_CALL_NOADDR(10, eboot::sound_effect_request);
    }
  } else if (task_step() == STATE_VARIANT) {
    if ((psp_load_u32(PAD_LATCHED_PTR) & BUTTON_SIDES) != 0) {
      // With two variants left and right do the same thing: the XOR flips 0 to 1 and 1 to 0.
      set_task_byte(GALLERY_TASK_VARIANT, task_byte(GALLERY_TASK_VARIANT) ^ 1);
      sound_args(0, SOUND_MOVE);
      KIT_CALL_NOADDR(11, eboot::sound_effect_request);
    } else if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
      fade_close_args();
      KIT_CALL_NOADDR(12, eboot::screen_fade_start_black);
      set_task_step(STATE_OPEN);
      sound_args(1, SOUND_CHOOSE);
      KIT_CALL_NOADDR(13, eboot::sound_effect_request);
    } else if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CIRCLE) != 0) {
      // The variant byte may keep its value here, as the next choice in the list clears it.
      set_task_step(STATE_LIST);
      sound_args(0, SOUND_BACK);
      KIT_CALL_NOADDR(14, eboot::sound_effect_request);
    }
  } else if (task_step() == STATE_SAVE) {
    // The layer has to be set before the 2D state is emitted, so that the save procedure's drawing
    // goes out on it. The list screen below sets its own layer again in the same frame.
    psp_store_u8(menu() + MENU_CONTEXT_DRAW_LAYER, SAVE_LAYER);
    reg(R_A0) = text_system();
    reg(R_A1) = SAVE_TEXT_LAYER;
    KIT_CALL_NOADDR(15, eboot::text_set_layer);
    reg(R_A0) = menu();
    KIT_CALL_NOADDR(16, eboot::ui_emit_2d_state);
    reg(R_A0) = savedata();
    KIT_CALL_NOADDR(17, eboot::settings_save_update);
    // Results 1 and 2 both end the procedure. With anything else the step stays and asks again in
    // the next frame.
    if (reg(R_V0) == 1 || reg(R_V0) == 2) {
      reg(R_A0) = savedata();
      // Releases what resource_block_setup prepared when circle was pressed. The fade to black
      // follows, and STATE_SAVED waits for it.
      KIT_CALL_NOADDR(18, eboot::resource_free_by_block);
      set_task_step(STATE_SAVED);
      fade_close_args();
      KIT_CALL_NOADDR(19, eboot::screen_fade_start_black);
    }
  } else if (task_step() == STATE_LEAVE || task_step() == STATE_SAVED) {
    // Until the fade is over the list screen goes on being drawn underneath it.
    if (fade_finished()) {
      if (task_step() == STATE_SAVED) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        // Applied after a save alone. The byte is sign-extended, so 0xFF reaches the call as -1.
        reg(R_A1) = kit::sext8(psp_load_u8(game_state() + GAME_STATE_SOUND_MODE));
        KIT_CALL_NOADDR(20, eboot::sound_mode_set);
      }
      reg(R_A0) = registry();
      reg(R_A1) = PACK_BLOCK;
      // The thumbnails come from this pack, so nothing may draw the list once it is freed. That is
      // why the branch ends in a jump.
      KIT_CALL_NOADDR(21, eboot::res_registry_free_id);
      end_task(NEXT_LIST);
      // Cleared on the way to task 3. The scene hand-off leaves this byte as it is.
      psp_store_u8(game_state() + GAME_STATE_GALLERY_VISIT, 0);
      KIT_JUMP(0x09a60194);  // nothing drawn in the frame that leaves
    }
  } else if (task_step() == STATE_OPEN) {
    if (fade_finished()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = selected_entry();
      // Done once the screen is black and before the kind is looked at, so movies and scenes are
      // both marked as seen.
      KIT_CALL_NOADDR(22, gallery_entry_mark_seen);
      reg(R_S3) = entry_record(selected_entry());
      if (psp_load_u8(reg(R_S3) + GALLERY_ENTRY_KIND) != 0) {
        // Replaces the task's step and then falls through, so the list screen is drawn once more
        // in this frame.
        GALLERY_STEP_SWITCH(23, LOCAL, GALLERY_STEP_MOVIE_REF);
      } else {
        // The scene hand-off to task 11, through the GameState; nothing drawn in its frame.
        reg(R_A0) = fe_state();
        // The list screen draws its images from this state. After this call the branch has to
        // reach the return path without drawing.
        KIT_CALL_NOADDR(24, demo_sub::fe_res_free);
        reg(R_A0) = registry();
        reg(R_A1) = PACK_BLOCK;
        KIT_CALL_NOADDR(25, eboot::res_registry_free_id);
        end_task(NEXT_SCENE);
        reg(R_S2) = game_state();
        {
          // The entry's number is the index into both scene tables, the arguments and the flags.
          const u32 scene = psp_load_u16(reg(R_S3) + GALLERY_ENTRY_NUMBER);
          const u32 variant = static_cast<u32>(task_byte(GALLERY_TASK_VARIANT));
          const u32 flags = GALLERY_SCENE_FLAGS + GALLERY_SCENE_FLAG_SIZE * scene;
          // Each variant has a 32-bit word, of which the low half is kept: 0xABCD1234 becomes
          // 0x1234.
          psp_store_u16(reg(R_S2) + GAME_STATE_PLAY_DATA,
                        psp_load_u32(GALLERY_SCENE_ARGS + GALLERY_SCENE_ARGS_SIZE * scene + GALLERY_SCENE_ARGS_VARIANTS +
                                     4 * variant) & 0xFFFF);
          psp_store_u16(reg(R_S2) + GAME_STATE_FORCED_AREA,
                        psp_load_u16(reg(R_S3) + ((variant & 1) == 0 ? GALLERY_ENTRY_VALUE_0 : GALLERY_ENTRY_VALUE_1)));
          // The 16-bit value is sign-extended, so 0xFFF0 is stored as 0xFFFFFFF0, or -16.
          psp_store_u32(reg(R_S2) + GAME_STATE_COUNTDOWN, kit::sext16(psp_load_u16(flags + GALLERY_SCENE_FLAG_VALUE)));
          psp_store_u32(reg(R_S2) + GAME_STATE_WORD_1148, 0);
          psp_store_u8(reg(R_S2) + GAME_STATE_SCENE_RUNNING, 1);
          // Kept in s1 because both the test and the clearing below need it after a call.
          reg(R_S1) = kit::sext16(psp_load_u16(flags + GALLERY_SCENE_FLAG_FLAG));  // the scene's flag
        }
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(26, eboot::progress_flag_test);
        // Records the flag's old state, 1 if it was clear. The test has to come before
        // progress_flag_clear, after which the old state is lost.
        psp_store_u8(reg(R_S2) + GAME_STATE_GALLERY_FLAG_WAS_CLEAR, reg(R_V0) == 0 ? 1 : 0);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(27, eboot::progress_flag_clear);
        reg(R_A0) = reg(R_S2);
        reg(R_A1) = psp_load_u16(ENTRY_NAME_TEXT_IDS + 2 * psp_load_u8(reg(R_S3) + GALLERY_ENTRY_SCENE_NAME));
        KIT_CALL_NOADDR(28, eboot::game_data_table0_record);
        // The source is moved out of v0 before anything else. The text is then copied into the
        // GameState.
        reg(R_A1) = reg(R_V0);
        reg(R_A0) = reg(R_S2) + GAME_STATE_POSTED_RECORD;
        KIT_CALL_NOADDR(29, eboot::strcpy);
        // Packs the place in the list into one halfword, the top in the high byte: top 8 and
        // cursor 10 give 0x080A.
        psp_store_u16(reg(R_S2) + GAME_STATE_GALLERY_POSITION,
                      kit::add(kit::sll(static_cast<u32>(task_byte(GALLERY_TASK_TOP)), 8),
                               static_cast<u32>(task_byte(GALLERY_TASK_CURSOR))) & 0xFFFF);
        psp_store_u8(reg(R_S2) + GAME_STATE_PLAYER_RECORDS, 1);
        for (u32 i = 0; i < HAND_OFF_BYTE_COUNT; ++i)
          psp_store_u8(reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_LOOKS + i, 0);
        reg(R_A0) = reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_PROFILE_COLOUR;
        reg(R_A1) = 0;
        reg(R_A2) = 4;
        KIT_CALL_NOADDR(30, eboot::memset);
        reg(R_A0) = reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT;
        reg(R_A1) = 0;
        reg(R_A2) = 12;
        KIT_CALL_NOADDR(31, eboot::memset);
        reg(R_S1) = 0;
        KIT_LABEL(0x09a5fde0);  // the clearing loop: s1 = slot, s2 = GameState
        while (reg(R_S1) < HAND_OFF_SLOT_COUNT) {
          // The index starts at 1 because equipment record 0 was cleared just before the loop.
          // Slots 0 to 4 therefore clear records 1 to 5.
          reg(R_A0) = reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT +
                      PLAYER_RECORD_EQUIPMENT_SIZE * (1 + reg(R_S1));
          reg(R_A1) = 0;
          reg(R_A2) = 12;
          KIT_CALL_NOADDR(32, eboot::memset);
          reg(R_A0) = reg(R_S2) + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_COLOURS + 4 * reg(R_S1);
          reg(R_A1) = 0;
          reg(R_A2) = 4;
          KIT_CALL_NOADDR(33, eboot::memset);
          reg(R_S1) = kit::add(reg(R_S1), 1);
        }
        // The images and the pack are gone by now, so the list screen has to be skipped.
        KIT_JUMP(0x09a60194);
      }
    }
  }

  KIT_LABEL(0x09a5fe1c);  // the list screen
  reg(R_A0) = fe_state();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(40, demo_sub::fe_draw_image_a);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(41, demo_sub::fe_draw_image_b);
  reg(R_A0) = fe_state();
  reg(R_A1) = 5;
  KIT_CALL_NOADDR(42, demo_sub::fe_draw_lang_image);
  // Set anew every frame before the 2D state goes out, since the save step and the variant window
  // both change the layer.
  psp_store_u8(menu() + MENU_CONTEXT_DRAW_LAYER, LIST_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(43, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(44, eboot::ui_emit_2d_state);
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(45, eboot::text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(46, eboot::text_set_attr_302);
  reg(R_A0) = menu();
  reg(R_A1) = 4;
  reg(R_A2) = 56;
  reg(R_A3) = 192;
  reg(R_T0) = 208;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(47, eboot::ui_text_box_draw_set158);
  reg(R_A0) = menu();
  reg(R_A1) = 196;
  reg(R_A2) = 164;
  reg(R_A3) = 280;
  reg(R_T0) = 80;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(48, eboot::ui_text_box_draw_set64);
  // The text's address comes back in v0 and must be moved to a2 before the remaining arguments are
  // loaded.
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(GALLERY_FOOTER_TEXT_ID);
  KIT_CALL_NOADDR(49, eboot::game_data_table0_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = 476;
  reg(R_A1) = 248;
  reg(R_A3) = 14;
  KIT_CALL_NOADDR(50, eboot::text_printf_width_offset);
  {
    // The bar under the selected row; grey while the variant is chosen.
    const bool variant = task_step() == STATE_VARIANT;
    // The row on the page, not in the list. Its bar starts at (row + 4) * 20, two pixels above the
    // row's text at 82 + 20 * row. Cursor 4 with top 2 is row 2, at 120.
    const u32 row = kit::sub(static_cast<u32>(task_byte(GALLERY_TASK_CURSOR)), static_cast<u32>(task_byte(GALLERY_TASK_TOP)));
    reg(R_A0) = menu();
    reg(R_A1) = 10;
    reg(R_A2) = halfword(kit::mul(kit::add(row, 4), 20));
    reg(R_A3) = 182;
    reg(R_T0) = 16;
    reg(R_T1) = variant ? 128 : 0;
    reg(R_T2) = 128;
    reg(R_T3) = variant ? 128 : 0;
  }
  KIT_CALL_NOADDR(51, eboot::ui_glow_bar_pulse_draw);
  reg(R_S1) = 0;
  // Enters the loop at its test, so a list without entries draws no row.
  goto row_test;
  KIT_LABEL(0x09a5ffa8);  // one row: s1 = its number on the page
row:
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(GALLERY_ROW_FORMAT_TEXT_ID);
  KIT_CALL_NOADDR(52, eboot::game_data_table0_record);
  // The format has to move to s2, as the lookup of the title overwrites v0.
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = game_state();
  // The list position is turned into an entry number, then into its record, whose title byte picks
  // the text id.
  reg(R_A1) = psp_load_u16(
      ENTRY_NAME_TEXT_IDS +
      2 * psp_load_u8(entry_record(list_entry(kit::as_signed(kit::add(static_cast<u32>(task_byte(GALLERY_TASK_TOP)), reg(R_S1))))) + GALLERY_ENTRY_TITLE));
  KIT_CALL_NOADDR(53, eboot::game_data_table0_record);
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = 10;
  reg(R_A2) = halfword(kit::add(82, kit::mul(20, reg(R_S1))));
  reg(R_A3) = reg(R_S2);
  // The printed number is the position in the list counted from 1, not the entry's own number.
  reg(R_T0) = kit::add(kit::add(static_cast<u32>(task_byte(GALLERY_TASK_TOP)), reg(R_S1)), 1);
  KIT_CALL_NOADDR(54, eboot::text_printf);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  KIT_LABEL(0x09a6002c);  // the row loop's test, then the rest of the screen
row_test:
  // Ends after 8 rows or at the end of the list, whichever comes first: 20 entries with top 16
  // give 4 rows.
  if (reg(R_S1) < ROWS &&
      kit::as_signed(kit::add(static_cast<u32>(task_byte(GALLERY_TASK_TOP)), reg(R_S1))) < task_byte(GALLERY_TASK_COUNT))
    goto row;
  if (task_byte(GALLERY_TASK_TOP) > 0) {
    reg(R_A0) = menu();
    reg(R_A1) = 98;
    reg(R_A2) = 64;
    reg(R_A3) = 0;
    reg(R_T0) = 192;
    reg(R_T1) = 64;
    reg(R_T2) = 157;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(55, eboot::ui_sprite_draw_rgb_flip);  // more rows above
  }
  // With 9 entries the marker shows at top 0, as 8 < 9, and not at top 1, as 9 is not below 9.
  if (kit::as_signed(kit::add(static_cast<u32>(task_byte(GALLERY_TASK_TOP)), ROWS)) < task_byte(GALLERY_TASK_COUNT)) {
    reg(R_A0) = menu();
    reg(R_A1) = 98;
    reg(R_A2) = 242;
    reg(R_A3) = 0;
    reg(R_T0) = 192;
    reg(R_T1) = 64;
    reg(R_T2) = 157;
    reg(R_T3) = 2;
    KIT_CALL_NOADDR(56, eboot::ui_sprite_draw_rgb_flip);  // more rows below, upside down
  }
  // Read anew, because s3 holds something else in some of the branches above, such as the old row.
  reg(R_S3) = entry_record(selected_entry());
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(57, eboot::text_set_attr_351);
  reg(R_A0) = game_state();
  // The description uses the same title byte as the name, in a table of its own.
  reg(R_A1) = psp_load_u16(GALLERY_DESCRIPTION_TEXT_IDS + 2 * psp_load_u8(reg(R_S3) + GALLERY_ENTRY_TITLE));
  KIT_CALL_NOADDR(58, eboot::game_data_table0_record);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = 204;
  reg(R_A2) = 174;
  KIT_CALL_NOADDR(59, eboot::text_printf_layout);
  reg(R_A0) = menu();
  reg(R_A1) = 1;
  // Switched on for the thumbnail and off again after it, so that later drawing is not affected.
  KIT_CALL_NOADDR(60, eboot::ge_texfilter_emit);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 272;
  reg(R_A2) = 60;
  reg(R_A3) = 128;
  reg(R_T0) = 96;
  reg(R_T1) = psp_load_u8(reg(R_S3) + GALLERY_ENTRY_ATLAS);
  reg(R_T2) = psp_load_u8(reg(R_S3) + GALLERY_ENTRY_CELL);
  KIT_CALL_NOADDR(61, gallery_thumb_draw);
  reg(R_A0) = menu();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(62, eboot::ge_texfilter_emit);
  // Comes last, as the window moves the menu to its own layer and nothing of the list may follow
  // on that one.
  if (task_step() == STATE_VARIANT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 168;
    reg(R_A2) = 122;
    reg(R_A3) = 112;
    reg(R_T0) = 32;
    KIT_CALL_NOADDR(63, gallery_variant_popup_draw);
  }
  KIT_LABEL(0x09a60194);  // the return path
  // Both ways of ending the task land here, past all drawing, with the frame still open so that ra
  // and s0 to s3 can be restored.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a60198);  // the epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::gallery
