// The character edit screen's phase: every frame the camera matrices, then its step through the
// step table. One guest routine in a 96-byte frame with s2 the task, s1 the CharacterSave and s0
// the CharacterSummary: its steps, the menu's action handlers, the questions, the notice, the
// commit and the release are inner entries of it, reached through the game's step and action
// tables, and end in its common end, which redraws the screen and releases the frame (the commit,
// the flag question and the release draw themselves or not at all and join it after the redraw).
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

#include "game/edit_task/character_edit/edit_common.h"
#include "game/kit/split_frame_close.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The phase's frame: the ninth sound argument at +0, s0 +0x10, s1 +0x14, s2 +0x18, ra +0x1C, the
// request local at +0x20.
constexpr u32 FRAME = 96, ARG8 = 0, SAVE_S0 = 0x10, SAVE_S1 = 0x14, SAVE_S2 = 0x18, SAVE_RA = 0x1C, LOCAL = 0x20;
constexpr u32 STEPS = 11, ACTIONS = 7;
constexpr u32 SOUND_OPEN = 36;
constexpr u32 STEP_MENU = 2, STEP_COLOUR = 3, STEP_CREATE = 4, STEP_FLAG_QUESTION = 5, STEP_RELEASE = 6,
              STEP_NOTICE_A = 7, STEP_NOTICE_B = 8, STEP_BACK = 9, STEP_COMMIT = 10;
constexpr u32 OSK_KIND = 2, NAME_CHARS = 9, NAME_BYTES = 18;
constexpr u32 NAME_ENTRY_MODE = 1;  // the mode whose character keeps its name
constexpr u32 NEW_SOUND_GROUP = 1, NEW_SOUND = 115, NEW_SOUND_T1 = 1;
constexpr u32 BACK_SOUND_GROUP = 1, BACK_SOUND = 2;
constexpr u32 ANSWER_CLEARED = 1, ANSWER_SET = 2;
constexpr u32 FLAG_NONE_EQUIPPED = 2, FLAG_CREATED = 44, FLAG_IMPORTED = 99, FLAG_FIRST = 0;
constexpr u32 FLAG_START = 235, FLAG_EVENTS = 203, FLAG_LEVEL_7 = 239, FLAG_LEVEL_8 = 238;
constexpr u32 MARKED_ITEM_A = 832, MARKED_ITEM_B = 833;
constexpr u32 SCREEN_DATA_ENTRY = 7;

// The CharacterSave (s1) is the GameState from its CHARACTER field on.
constexpr u32 SAVE_APPEARANCE = GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS - GAME_STATE_CHARACTER;    // 5 bytes
constexpr u32 SAVE_COLOUR = GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR - GAME_STATE_CHARACTER;
constexpr u32 SAVE_EQUIPPED = GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT - GAME_STATE_CHARACTER;  // 6 x 12 bytes
constexpr u32 SAVE_COLOURS = GAME_STATE_LOCAL_COLOURS - GAME_STATE_CHARACTER;     // 20 bytes
// The CharacterSummary (s0) is the GameState's first PlayerRecord.
constexpr u32 APPEARANCE_BYTES = 5, COLOUR_BYTES = 20, EQUIPPED_ENTRIES = 6, ENTRY_BYTES = 12;

u32 task_step() { return psp_load_u32(reg(R_S2) + EDIT_TASK_STEP); }
void set_task_step(u32 v) { psp_store_u32(reg(R_S2) + EDIT_TASK_STEP, v); }
u32 choice() { return psp_load_u8(reg(R_S2) + EDIT_TASK_CHOICE); }
u32 memory_object() { return psp_load_u32(MEMORY_OBJECT_PTR); }
u32 level() { return psp_load_u16(game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROGRESS_LEVEL); }

// One 12-byte equipment entry, field by field: two bytes, two halfwords, three halfwords.
void copy_entry(u32 to, u32 from) {
  psp_store_u8(to + 0, psp_load_u8(from + 0));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 h = 2; h < ENTRY_BYTES; h += 2) psp_store_u16(to + h, psp_load_u16(from + h));
}

// Left moves the cursor only from 0 to 1, right only from 1 to 0: true when it moved.
bool choice_moved() {
  if ((pressed() & BUTTON_LEFT) != 0) {
    if (choice() != 0) return false;
    psp_store_u8(reg(R_S2) + EDIT_TASK_CHOICE, 1);
    return true;
  }
  if ((pressed() & BUTTON_RIGHT) != 0 && choice() == 1) {
    psp_store_u8(reg(R_S2) + EDIT_TASK_CHOICE, 0);
    return true;
  }
  return false;
}

void flag_args(u32 flag) {
  reg(R_A0) = game_state();
  reg(R_A1) = flag;
}

}  // namespace

// The menu library's records of ITEM marked when the character holds its item flag.
#define COMMIT_MARKED_ITEM(N, ITEM)                                  \
  reg(R_A0) = game_state() + GAME_STATE_CHARACTER;                   \
  reg(R_A1) = (ITEM);                                                \
  KIT_CALL_NOADDR(N##1, eboot::item_flag_bit_test);                  \
  if (reg(R_V0) != 0) {                                              \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                      \
    reg(R_A1) = (ITEM);                                              \
    KIT_CALL_NOADDR(N##2, eboot::id_table_bits_set);                 \
  }

// 0x09a60190 edit_phase: a0 the task. The calls are numbered by part in address order: 1nn the
// head, 2nn step 0, ..., 19nn the back question; the common end's call has its site.
constexpr kit::frame_layout EDIT_PHASE_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S2, SAVE_S2}, {R_S1, SAVE_S1}, {R_S0, SAVE_S0}}};
KIT_ENTRIES(edit_phase, inner(0x09a601f0), inner(0x09a60244), inner(0x09a60288), inner(0x09a602b8),
            inner(0x09a60368), inner(0x09a603a4), inner(0x09a60430), inner(0x09a60474), inner(0x09a604f4),
            inner(0x09a60544), inner(0x09a60580), inner(0x09a605bc), inner(0x09a605e0), inner(0x09a607dc),
            inner(0x09a60a14), inner(0x09a60c88), inner(0x09a60d34), inner(0x09a60d84), inner(0x09a60f2c),
            inner(0x09a60f30), inner(0x09a60f38), inner(0x09a60f3c));
KIT_BODY(edit_phase) {
  KIT_BEGIN(edit_phase);
  KIT_FRAME_OPEN(EDIT_PHASE_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS;
  reg(R_A0) = psp_load_u32(CAMERA_PTR);
  KIT_CALL_NOADDR(101, eboot::camera_compute_matrices);
  if (task_step() >= STEPS) goto tail;  // also every negative step
  KIT_JUMP(psp_load_u32(EDIT_STEP_TABLE + 4 * task_step()));

  // 0x09a601f0 edit_step_init: step 0: the character reset, the fade-in next.
  KIT_LABEL(0x09a601f0);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(201, edit_character_reset);
  psp_store_u32(reg(R_S2) + EDIT_TASK_ROW, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_CHOICE, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_SAMPLE, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_VOICE_COOLDOWN, 0);
  set_task_step(1);
  EDIT_SOUND(202, SOUND_OPEN, ARG8);
  goto tail;

  // 0x09a60244 edit_step_fade_in: step 1: the menu once the fade is idle.
  KIT_LABEL(0x09a60244);
  if (fade_idle()) set_task_step(STEP_MENU);
  goto tail;

  // 0x09a60288 edit_step_menu: step 2: the menu's input, then its action through the seven-word action table.
  KIT_LABEL(0x09a60288);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(401, edit_menu_input);
  if (reg(R_V0) < ACTIONS) KIT_JUMP(psp_load_u32(EDIT_ACTION_TABLE + 4 * reg(R_V0)));
  goto tail;

  // 0x09a602b8 edit_action_name: action: the name entry.
  KIT_LABEL(0x09a602b8);
  if (kit::as_signed(psp_load_u32(reg(R_S2) + EDIT_TASK_MODE)) != static_cast<s32>(NAME_ENTRY_MODE)) {
    reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
    reg(R_A1) = OSK_KIND;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_S2) + EDIT_TASK_NAME;
    reg(R_T0) = reg(R_S2) + EDIT_TASK_NAME_INPUT;
    reg(R_T1) = NAME_CHARS;
    KIT_CALL_NOADDR(501, eboot::osk_open);
    // The step stays at the menu, where the phase goes on once the name is entered.
    EDIT_REQUEST(502, R_S2, LOCAL, EDIT_REQUEST_NAME_ENTRY);
    EDIT_SOUND(503, SOUND_CONFIRM, ARG8);
  }
  goto tail;

  // 0x09a60368 edit_action_back: action: the back question (step 9).
  KIT_LABEL(0x09a60368);
  set_task_step(STEP_BACK);
  EDIT_SOUND(601, SOUND_BACK, ARG8);
  goto tail;

  // 0x09a603a4 edit_action_accept: action: the character into the CharacterSummary, then step 4.
  KIT_LABEL(0x09a603a4);
  psp_store_u8(reg(R_S0), 1);  // a character exists
  for (u32 i = 0; i < APPEARANCE_BYTES; ++i)
    psp_store_u8(reg(R_S0) + PLAYER_RECORD_LOOKS + i, psp_load_u8(reg(R_S1) + SAVE_APPEARANCE + i));
  psp_store_u32(reg(R_S0) + PLAYER_RECORD_PROFILE_COLOUR, psp_load_u32(reg(R_S1) + SAVE_COLOUR));
  copy_entry(reg(R_S0) + PLAYER_RECORD_EQUIPMENT, reg(R_S1) + SAVE_EQUIPPED);
  reg(R_T0) = 1;  // the entry loop's index

  // 0x09a60430 edit_action_accept_entries: the accept's entry loop.
  KIT_LABEL(0x09a60430);
  // Entries 1 to 5, t0 the entry.
  for (; reg(R_T0) < EQUIPPED_ENTRIES; reg(R_T0) += 1)
    copy_entry(reg(R_S0) + PLAYER_RECORD_EQUIPMENT + ENTRY_BYTES * reg(R_T0),
               reg(R_S1) + SAVE_EQUIPPED + ENTRY_BYTES * reg(R_T0));
  reg(R_T0) = 0;  // the byte loop's index

  // 0x09a60474 edit_action_accept_bytes: the accept's byte loop and the name.
  KIT_LABEL(0x09a60474);
  // The 20 colour bytes one by one, t0 the byte.
  for (; reg(R_T0) < COLOUR_BYTES; reg(R_T0) += 1)
    psp_store_u8(reg(R_S0) + PLAYER_RECORD_COLOURS + reg(R_T0), psp_load_u8(reg(R_S1) + SAVE_COLOURS + reg(R_T0)));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2) + EDIT_TASK_NAME;
  reg(R_A2) = NAME_BYTES;
  KIT_CALL_NOADDR(901, eboot::memcpy);  // the name becomes the character's
  set_task_step(STEP_CREATE);
  EDIT_SOUND(902, SOUND_CONFIRM, ARG8);
  goto tail;

  // 0x09a604f4 edit_action_colour: action: the colour editor (step 3).
  KIT_LABEL(0x09a604f4);
  psp_store_u8(reg(R_S2) + EDIT_TASK_COLOUR_SWATCH, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_COLOUR_FOCUS, 0);
  psp_store_u8(reg(R_S2) + EDIT_TASK_COLOUR_LATCH, 0);
  set_task_step(STEP_COLOUR);
  psp_store_u32(reg(R_S2) + EDIT_TASK_COLOUR_BACKUP, psp_load_u32(reg(R_S1) + SAVE_COLOUR));
  EDIT_SOUND(1001, SOUND_CONFIRM, ARG8);
  goto tail;

  // 0x09a60544 edit_action_step7: action: the first notice (step 7).
  KIT_LABEL(0x09a60544);
  set_task_step(STEP_NOTICE_A);
  EDIT_SOUND(1101, SOUND_CONFIRM, ARG8);
  goto tail;

  // 0x09a60580 edit_action_step8: action: the second notice (step 8).
  KIT_LABEL(0x09a60580);
  set_task_step(STEP_NOTICE_B);
  EDIT_SOUND(1201, SOUND_CONFIRM, ARG8);
  goto tail;

  // 0x09a605bc edit_step_colour: step 3: the colour editor, the menu again once it closes.
  KIT_LABEL(0x09a605bc);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1301, edit_colour_input);
  if ((reg(R_V0) & 0xFF) == 1) set_task_step(STEP_MENU);  // the colour editor closed
  goto tail;

  // 0x09a605e0 edit_step_create_choice: the left answer faces both models front, sets up the new
  // game's records and marks the game created, then the flag question (a new character) or the
  // commit (one carried over); the right answer and circle go back to the menu.
  KIT_LABEL(0x09a605e0);
  if ((pressed() & BUTTON_CROSS) != 0 && choice() == 1) {
    for (u32 m = 0; m < 2; ++m)
      psp_store_u16(psp_load_u32(reg(R_S2) + EDIT_TASK_MODELS + 4 * m) + EDIT_PREVIEW_MODEL_HELD_FACING, 0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1401, eboot::new_character_init);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1402, eboot::save_byte_44bd_set_one);
    if (psp_load_u8(reg(R_S2) + EDIT_TASK_IMPORT_MODE) == 0) {
      set_task_step(STEP_FLAG_QUESTION);
      sound_args(NEW_SOUND, ARG8);
      reg(R_A1) = NEW_SOUND_GROUP;
      reg(R_T1) = NEW_SOUND_T1;
      KIT_CALL_NOADDR(1403, eboot::sound_effect_request);
    } else {
      EDIT_SOUND(1404, SOUND_CONFIRM, ARG8);
      set_task_step(STEP_COMMIT);
    }
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    set_task_step(STEP_MENU);
    EDIT_SOUND(1405, SOUND_BACK, ARG8);
  } else if (choice_moved()) {
    EDIT_SOUND(1406, SOUND_MOVE, ARG8);
  }
  goto tail;

  // 0x09a607dc edit_step_commit: flag 44 and the answer 2; with IMPORT_VARIANT the imported data
  // merged, the flags of an imported character, the starting equipment unless flag 2 is set, the
  // event flags, the completion and id-list flags; then one redraw, step 0 and the commit's request.
  KIT_LABEL(0x09a607dc);
  KIT_CALL_NOADDR_WITH(1501, eboot::progress_flag_set, game_state(), FLAG_CREATED);
  psp_store_u16(game_state() + GAME_STATE_CREATION_ANSWER, ANSWER_SET);
  if (psp_load_u8(reg(R_S2) + EDIT_TASK_IMPORT_VARIANT) != 0) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1502, edit_import_apply);
    KIT_CALL_NOADDR_WITH(1503, eboot::progress_flag_set, game_state(), FLAG_IMPORTED);
    KIT_CALL_NOADDR_WITH(1504, eboot::progress_flag_set, game_state(), FLAG_FIRST);
    KIT_CALL_NOADDR_WITH(1505, eboot::progress_flag_set, game_state(), FLAG_CREATED);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1506, edit_set_start_flags);
    KIT_CALL_NOADDR_WITH(1507, eboot::progress_flag_set, game_state(), FLAG_START);
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_NONE_EQUIPPED;
    KIT_CALL_NOADDR(1508, eboot::progress_flag_test);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(1509, eboot::equip_box_add, game_state(), 2, 242, 0);
      KIT_CALL_NOADDR_WITH(1510, eboot::equip_box_add, game_state(), 3, 237, 0);
      KIT_CALL_NOADDR_WITH(1511, eboot::equip_box_add, game_state(), 4, 236, 0);
      KIT_CALL_NOADDR_WITH(1512, eboot::equip_box_add, game_state(), 0, 235, 0);
    }
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_NONE_EQUIPPED;
    KIT_CALL_NOADDR(1513, eboot::progress_flag_clear);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1514, eboot::event_flags_init);
    KIT_CALL_NOADDR_WITH(1515, eboot::progress_flag_set, game_state(), FLAG_EVENTS);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1516, edit_completion_flags_update);
    if (level() >= 7) {
      KIT_CALL_NOADDR_WITH(1517, eboot::progress_flag_set, game_state(), FLAG_LEVEL_7);
    }
    if (level() >= 8) {
      KIT_CALL_NOADDR_WITH(1518, eboot::progress_flag_set, game_state(), FLAG_LEVEL_8);
    }
    COMMIT_MARKED_ITEM(1519, MARKED_ITEM_A);
    COMMIT_MARKED_ITEM(1520, MARKED_ITEM_B);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1521, edit_id_list_flags_update);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1522, edit_screen_draw);
  set_task_step(0);
  EDIT_REQUEST(1523, R_S2, LOCAL, EDIT_REQUEST_COMMIT);
  goto tail_ra;  // drawn already

  // 0x09a60a14 edit_step_flag_choice: step 5: the answer clears (left) or sets (right, circle)
  // flag 44 and writes the answer; one redraw, step 0 and the answer's request.
  KIT_LABEL(0x09a60a14);
  if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) == 0) {
    if (choice_moved()) EDIT_SOUND(1601, SOUND_MOVE, ARG8);
    goto tail;
  }
  // s1 (saved by the phase) holds which request ends the window.
  reg(R_S1) = (pressed() & BUTTON_CROSS) != 0 ? EDIT_REQUEST_FLAG_CROSS : EDIT_REQUEST_FLAG_CIRCLE;
  flag_args(FLAG_CREATED);
  if ((pressed() & BUTTON_CROSS) != 0 && choice() == 1) {
    KIT_CALL_NOADDR(1602, eboot::progress_flag_clear);
    psp_store_u16(game_state() + GAME_STATE_CREATION_ANSWER, ANSWER_CLEARED);
  } else {
    KIT_CALL_NOADDR(1603, eboot::progress_flag_set);
    psp_store_u16(game_state() + GAME_STATE_CREATION_ANSWER, ANSWER_SET);
  }
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1604, edit_screen_draw);
  set_task_step(0);
  EDIT_REQUEST(1605, R_S2, LOCAL, reg(R_S1));
  EDIT_SOUND(1606, SOUND_CONFIRM, ARG8);  // circle too ends the window as an answer
  goto tail_ra;  // drawn already

  // 0x09a60c88 edit_step_release: both region slots, the screen data's resource record, the model
  // area, the model slots and the object lists given back; step 0 and the release's request, no
  // redraw.
  KIT_LABEL(0x09a60c88);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR_WITH(1701, eboot::model_pool_release_slot0, memory_object());
  reg(R_A1) = 1;
  KIT_CALL_NOADDR_WITH(1702, eboot::model_pool_release_slot0, memory_object());
  reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  reg(R_A1) = SCREEN_DATA_ENTRY;
  KIT_CALL_NOADDR(1703, eboot::resource_record_release);
  KIT_CALL_NOADDR_WITH(1704, eboot::model_pool_region_b_close, memory_object());
  KIT_CALL_NOADDR_WITH(1705, eboot::model_pool_slots_clear_b, memory_object());
  KIT_CALL_NOADDR_WITH(1706, eboot::model_pool_reset, memory_object());
  set_task_step(0);
  EDIT_REQUEST(1707, R_S2, LOCAL, EDIT_REQUEST_RELEASE);
  goto tail_ra;

  // 0x09a60d34 edit_step_notice: steps 7 and 8: cross or circle back to the menu.
  KIT_LABEL(0x09a60d34);
  if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    set_task_step(STEP_MENU);
    EDIT_SOUND(1801, SOUND_BACK, ARG8);
  }
  goto tail;

  // 0x09a60d84 edit_step_back_choice: step 9: the left answer moves on to the release (step 6).
  KIT_LABEL(0x09a60d84);
  if ((pressed() & BUTTON_CROSS) != 0 && choice() == 1) {
    set_task_step(STEP_RELEASE);
    psp_store_u32(reg(R_SP) + ARG8, 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = BACK_SOUND_GROUP;
    reg(R_A2) = BACK_SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(1901, eboot::sound_request_by_id);
    EDIT_SOUND(1902, SOUND_CONFIRM, ARG8);
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    set_task_step(STEP_MENU);
    EDIT_SOUND(1903, SOUND_BACK, ARG8);
  } else if (choice_moved()) {
    EDIT_SOUND(1904, SOUND_MOVE, ARG8);
  }

  // 0x09a60f2c edit_phase_tail: the common end, the screen redrawn and the frame released.
  KIT_LABEL(0x09a60f2c);
tail:
  reg(R_A0) = reg(R_S2);
  KIT_LABEL(0x09a60f30);  // edit_phase_tail_draw: a0 the task
  reg(R_A1) = 1;
  KIT_CALL(0x09a60f30, edit_screen_draw);  // resumes at edit_phase_tail_ra (0x09a60f38)
tail_ra:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a60f3c);  // edit_phase_tail_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
