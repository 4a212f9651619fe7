// The arcade top menu: one guest function. Its per-frame dispatch opens the frame and jumps to the
// state's handler (set-up and menu, the entry list and its confirmation, the launch of the
// chosen entry, the way back, the guide pages, the item pouch); every handler goes on in the
// shared end (character load step, scene step and backdrop, draw switch), which jumps to the
// state's draw case, and the common return frees the frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/screen_fade.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 sbyte(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 menu(u32 field) { return kit::add(psp_load_u32(MENU_CONTEXT_PTR), field); }
// The saved pouch's pair under the list cursor.
u32 cursor_pair() {
  return kit::add(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_SAVED_POUCH),
                  kit::sll(psp_load_u8(menu(MENU_CONTEXT_POUCH_CURSOR)), 2));
}

constexpr u32 FRAME = 80;
constexpr u32 STATES = 10;
constexpr u32 BUTTON_SELECT = 0x0001, BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040,
              BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000, BUTTON_SQUARE = 0x8000;
constexpr u32 LEFT_RIGHT = BUTTON_LEFT | BUTTON_RIGHT;
constexpr u32 GUIDE_SEEN_FLAG = 4;  // progress flag: the guide pages were shown once
constexpr u32 ENTRIES = 5, LEAVE_ENTRY = 4;
constexpr u32 MOTION_MENU_OPEN = 698, MOTION_MENU_CLOSE = 699;
constexpr u32 STATE_MENU = 1, STATE_LIST = 2, STATE_CONFIRM = 3, STATE_FADE = 4, STATE_HAND_OVER = 5,
              STATE_LAUNCH = 6, STATE_LEAVE = 7, STATE_GUIDE = 8, STATE_POUCH = 9;
constexpr u32 FADE_IDLE = 0, FADE_HELD = 3, FADE_FRAMES = 16;
constexpr u32 BACKDROP_PICTURE = 4;
constexpr u32 VOICE_STREAM = 1;
constexpr u32 MENU_X = 312, MENU_Y = 24, MENU_STEP = 36;
constexpr u32 MENU_IDS = 68, SINGLE_ID = 64;  // the drawing's id arrays in the frame
constexpr u32 MSG_TITLE = 99, MSG_HELP_START = 28, MSG_HELP_CHOOSE = 107, MSG_LIST_A = 101, MSG_LIST_B = 102;
constexpr u32 MSG_ENTRY_NAMES[] = {101, 102, 18, 103, 9};
constexpr u32 MSG_QUESTION = 22, MSG_ENTRY_HELP = 262, FIRST_ENTRY_ID = 20001;
constexpr u32 PLAYER_SLOTS = 6;
// The launch and the way back.
constexpr u32 ENTRY_HANDED_OVER = 0x100;                 // in GAME_STATE_FLAGS
constexpr u32 LAUNCH_VECTOR = 40, WAY_BACK_VECTOR = 52;  // the camera triples' places in the frame
constexpr u32 OWN_SLOT = 5, MOTION_HELD_BIT = 1;         // in PLAYER_CHARACTER_LAYER0_FLAGS
constexpr u32 REQUEST_ARM = 0, REQUEST_TEXT_LINE = 2;    // state_word_168712_set kinds
constexpr u32 STRING_NAME = 0;
// The guide pages.
constexpr u32 PAGES = 9, SOUND_TURN = 23, SOUND_BACK = 20;
constexpr u32 MSG_PAGES_TITLE = 103, MSG_PAGE_TEXTS = 303;
// The item pouch.
constexpr u32 POUCH_SLOTS = 24, ANY_STACK = 0xFFFF;
constexpr u32 QUESTION_OPEN = 0x10;  // in MENU_CONTEXT_UI_FLAGS
constexpr u32 MODE_NORMAL = 7, MODE_DESCRIPTION = 1, RESULT_RESET = 255;
constexpr u32 LINE_NONE = 0, LINE_STORED = 1, LINE_STORED_IN_PART = 2, LINE_QUESTION = 3, LINE_ITEM_BASE = 24;
constexpr u32 STEP_LIST = 0, STEP_RESULT = 1, STEP_QUESTION = 2;
constexpr u32 SAVED_POUCH = 1;  // pouch_compact_keep_selection's selector of the saved pouch

bool fade_running() {
  const u32 state = psp_load_u32(kit::add(psp_load_u32(SCREEN_FADE_PTR), SCREEN_FADE_STATE));
  return state != FADE_IDLE && state != FADE_HELD;
}

}  // namespace

// The character's voice: 110 or 111 by bit 0 of random stream 1.
#define MENU_VOICE(N)                                        \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                   \
  reg(R_A1) = VOICE_STREAM;                                  \
  KIT_CALL_NOADDR(N##1, eboot::random16);                    \
  reg(R_S1) = (reg(R_V0) & 1) != 0 ? 110 : 111;              \
  KIT_CALL_NOADDR_WITH(N##2, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 7, reg(R_S1), 0, 0, 0, 0, 0, ::kit::stacked(0))

#define HELP_FLAGS()                           \
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED), 1); \
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED + 1), 1)

// A camera triple of the overlay into the frame at AT and, when any of its words is not 0, into
// the task's camera vector.
#define LOAD_CAMERA_TRIPLE(N, FROM, AT)                                                            \
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack((AT) + i), psp_load_u32(kit::add((FROM), i))); \
  reg(R_A0) = stack(AT);                                                                           \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                                \
  if (reg(R_V0) != 0) {                                                                            \
    for (u32 i = 0; i < 12; i += 4)                                                                \
      psp_store_u32(task(ARCADE_TASK_CAMERA_VECTOR + i), psp_load_u32(stack((AT) + i)));           \
  }

// The pouch's question closed: the flag, the line and the list step.
#define QUESTION_CLOSE()                                                                        \
  psp_store_u8(task(ARCADE_TASK_SUB_STEP), STEP_LIST);                                         \
  psp_store_u32(menu(MENU_CONTEXT_UI_FLAGS), psp_load_u32(menu(MENU_CONTEXT_UI_FLAGS)) & ~QUESTION_OPEN); \
  psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE)

// 0x09a67dd0 arcade_top_menu_update: a0 the task. 80-byte frame: +0 the sound requests' ninth
// argument, s0 +20 (the task, for the whole frame), s1 +24, ra +28, +40 and +52 the camera
// triples of states 6 and 7, +64 .. +77 the menu drawing's ids. The state table (at
// ARCADE_TOP_MENU_STATES) leads to the handlers: 0x09a67e24 state 0, 0x09a67e40 state 1,
// 0x09a68290 .. 0x09a68764 states 2 to 6, 0x09a68200 state 7, 0x09a687ec state 8, 0x09a68904
// state 9; they go on at 0x09a68e2c (arcade_top_menu_break) or 0x09a68e30 (the shared end with
// v1 the load request), whose draw table (ARCADE_TOP_MENU_DRAWS) leads to the draw cases
// 0x09a68ef0, 0x09a69044, 0x09a690ac and 0x09a690d8 or straight to 0x09a691b0
// (arcade_top_menu_return, ra back) and 0x09a691b4 (arcade_top_menu_epilogue, the frame freed).
// The calls without a site are numbered by piece: 1ppnn.
constexpr kit::frame_layout ARCADE_TOP_MENU_UPDATE_FRAME{FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(arcade_top_menu_update, inner(0x09a67e24), inner(0x09a67e40), inner(0x09a68200), inner(0x09a68290),
            inner(0x09a68484), inner(0x09a68638), inner(0x09a6868c), inner(0x09a68764), inner(0x09a687ec),
            inner(0x09a68904), inner(0x09a68e2c), inner(0x09a68e30), inner(0x09a68ef0), inner(0x09a69044),
            inner(0x09a690ac), inner(0x09a690d8), inner(0x09a691b0), inner(0x09a691b4));
KIT_BODY(arcade_top_menu_update) {
  KIT_BEGIN(arcade_top_menu_update);
  KIT_FRAME_OPEN(ARCADE_TOP_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(10101, eboot::play_clock_tick);
  reg(R_V0) = sbyte(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_TOP_MENU_STATES, kit::sll(reg(R_V0), 2))));
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 0: the set-up; the menu state follows in the same frame.
  KIT_LABEL(0x09a67e24);  // arcade_top_menu_state0
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
  psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10201, arcade_player_slots_clear);
  psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 1);

  // State 1: the five-entry menu (one entry before the guide pages were first shown). Up and
  // Down move the cursor round, Circle puts it on the last entry, Cross chooses; only the first
  // of them in this order counts. Goes on in the shared end with v1 the load request.
  KIT_LABEL(0x09a67e40);  // arcade_top_menu_state1
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUIDE_SEEN_FLAG;
  KIT_CALL_NOADDR(10301, eboot::progress_flag_test);
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if (reg(R_V0) == 0) {
    if ((reg(R_V1) & BUTTON_CROSS) == 0) goto menu_done;
    KIT_CALL_NOADDR_WITH(10302, arcade_own_char_motion_play, reg(R_S0), MOTION_MENU_OPEN);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_GUIDE);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
    goto menu_chosen;
  }
  if ((reg(R_V1) & BUTTON_UP) != 0) {
    reg(R_V0) = kit::sub(sbyte(ARCADE_TASK_MENU_CURSOR), 1);
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), kit::slt(reg(R_V0), 0) != 0 ? ENTRIES - 1 : reg(R_V0));
    goto menu_moved;
  }
  if ((reg(R_V1) & BUTTON_DOWN) != 0) {
    reg(R_V0) = kit::add(sbyte(ARCADE_TASK_MENU_CURSOR), 1);
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), kit::slt(reg(R_V0), ENTRIES) == 0 ? 0 : reg(R_V0));
    goto menu_moved;
  }
  if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    if (sbyte(ARCADE_TASK_MENU_CURSOR) != LEAVE_ENTRY) {
      KIT_CALL_NOADDR_WITH(10303, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), LEAVE_ENTRY);
    HELP_FLAGS();
    goto menu_done;
  }
  if ((reg(R_V1) & BUTTON_CROSS) == 0) goto menu_done;
  reg(R_V0) = sbyte(ARCADE_TASK_MENU_CURSOR);
  if (reg(R_V0) == 0 || reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(10304, arcade_own_char_motion_play, reg(R_S0), MOTION_MENU_OPEN);
    reg(R_V0) = sbyte(ARCADE_TASK_MENU_CURSOR);
    psp_store_u32(task(ARCADE_TASK_SHOWN_LIST), task(reg(R_V0) == 0 ? ARCADE_TASK_LIST0_IDS : ARCADE_TASK_LIST1_IDS));
    psp_store_u32(task(ARCADE_TASK_SHOWN_COUNT), kit::sext16(psp_load_u16(task(ARCADE_TASK_LIST_COUNTS + 2 * reg(R_V0)))));
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LIST);
  } else if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR_WITH(10305, arcade_own_char_motion_play, reg(R_S0), MOTION_MENU_OPEN);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10306, arcade_menu_context_reset);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_POUCH);
  } else if (reg(R_V0) == 3) {
    KIT_CALL_NOADDR_WITH(10307, arcade_own_char_motion_play, reg(R_S0), MOTION_MENU_OPEN);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_GUIDE);
  } else if (reg(R_V0) == LEAVE_ENTRY) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(10308, eboot::screen_fade_start_black);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LEAVE);
  }
menu_chosen:
  HELP_FLAGS();
  KIT_CALL_NOADDR_WITH(10309, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  MENU_VOICE(10310);
  goto menu_done;
menu_moved:
  HELP_FLAGS();
  KIT_CALL_NOADDR_WITH(10311, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
menu_done:
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 7: after the fade to black of the menu's last entry, the fade back in, the way-back
  // camera and the menu's restart at state 0.
  KIT_LABEL(0x09a68200);  // arcade_top_menu_state7
  if (!fade_running()) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(10401, eboot::screen_fade_start_black);
    LOAD_CAMERA_TRIPLE(10402, ARCADE_WAY_BACK_CAMERA_VECTOR, WAY_BACK_VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 2, the entry list: Left and Right move the list cursor round (a sound only when it
  // moved), Circle goes back to the menu, Cross chooses the entry: its first preset character
  // starts loading and the entry's loadout goes on the user's character.
  KIT_LABEL(0x09a68290);  // arcade_top_menu_state2
  psp_store_u8(task(ARCADE_TASK_PREV_CURSOR), psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)));
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if ((reg(R_V1) & (BUTTON_LEFT | BUTTON_RIGHT)) != 0) {
    reg(R_V0) = (reg(R_V1) & BUTTON_LEFT) != 0 ? kit::sub(sbyte(ARCADE_TASK_LIST_CURSOR), 1)
                                               : kit::add(sbyte(ARCADE_TASK_LIST_CURSOR), 1);
    reg(R_A0) = kit::sub(psp_load_u32(task(ARCADE_TASK_SHOWN_COUNT)), 1);
    if ((reg(R_V1) & BUTTON_LEFT) != 0) {
      if (kit::slt(kit::sext8(reg(R_V0) & 0xFF), 0) != 0) reg(R_V0) = reg(R_A0);
    } else if (kit::slt(reg(R_A0), kit::sext8(reg(R_V0) & 0xFF)) != 0) {
      reg(R_V0) = 0;
    }
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), reg(R_V0) & 0xFF);
    if (psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)) != psp_load_u8(task(ARCADE_TASK_PREV_CURSOR))) {
      KIT_CALL_NOADDR_WITH(10501, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(10502, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(10503, arcade_own_char_motion_play, reg(R_S0), MOTION_MENU_OPEN);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
    KIT_CALL_NOADDR_WITH(10504, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u16(task(ARCADE_TASK_ENTRY_ID),
                  psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)), kit::sll(sbyte(ARCADE_TASK_LIST_CURSOR), 1))));
    psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
    psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10505, arcade_player_slots_clear);
    psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
    psp_store_u8(task(ARCADE_TASK_SPAWN_COUNT), 1);
    for (u32 s = 0; s < PLAYER_SLOTS; ++s)
      psp_store_u32(kit::add(psp_load_u32(PLAYER_MANAGER_PTR), PLAYER_MANAGER_LOAD_STATES + 4 * s), 0);
    psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 1);
    psp_store_u32(task(ARCADE_TASK_LOAD_PHASE), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(10506, arcade_loadout_apply);
    psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 3: the question whether to play the chosen entry. Left and Right move the Yes/No
  // cursor, Cross on Yes goes on to the fade, Cross on No or Circle takes the load, the character
  // and the loadout back and returns to the list.
  KIT_LABEL(0x09a68484);  // arcade_top_menu_state3
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if ((reg(R_V1) & BUTTON_LEFT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      KIT_CALL_NOADDR_WITH(10601, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_V1) & BUTTON_RIGHT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      KIT_CALL_NOADDR_WITH(10602, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0 && psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_FADE);
    KIT_CALL_NOADDR_WITH(10603, arcade_own_char_motion_play, reg(R_S0), MOTION_MENU_CLOSE);
    KIT_CALL_NOADDR_WITH(10604, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    KIT_CALL_NOADDR_WITH(10605, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 7, 112, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LIST);
    KIT_CALL_NOADDR_WITH(10606, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
    psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10607, arcade_player_slots_clear);
    psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_NOADDR(10608, eboot::request_queue_cancel_all);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10609, arcade_loadout_restore);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 4: once the own character's motion may be replaced, the fade to black with the sound
  // levels ramping down alongside, then the hand-over.
  KIT_LABEL(0x09a68638);  // arcade_top_menu_state4
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(10701, eboot::player_table_get);
  // The own character is there whenever the menu runs; without it nothing holds the motion.
  if (reg(R_V0) == 0 || (psp_load_u16(kit::add(reg(R_V0), PLAYER_CHARACTER_LAYER0_FLAGS)) & MOTION_HELD_BIT) == 0) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(10702, eboot::screen_fade_start_black);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = FADE_FRAMES;
    KIT_CALL_NOADDR(10703, eboot::music_fade_out_both);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_HAND_OVER);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 5: after the fade, the chosen entry into the GameState (its id and its name in the
  // system language), the loading screen's request with its text line, a one-frame fade,
  // character slot 0 and the launch state.
  KIT_LABEL(0x09a6868c);  // arcade_top_menu_state5
  if (!fade_running()) {
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PLAY_DATA), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)));
    psp_store_u32(kit::add(reg(R_V1), GAME_STATE_WORD_1148), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = STRING_NAME;
    KIT_CALL_NOADDR(10801, arcade_entry_string);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_POSTED_RECORD);
    KIT_CALL_NOADDR(10802, eboot::strcpy);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = REQUEST_ARM;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(10803, eboot::state_word_168712_set);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(START_RECORD_INDEX);
    KIT_CALL_NOADDR(10804, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = REQUEST_TEXT_LINE;
    KIT_CALL_NOADDR(10805, eboot::state_word_168712_set);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(10806, eboot::screen_fade_start);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LAUNCH);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 6: once the chosen entry's characters are built, the leave flag, the hand-over flag and
  // the launch camera, every frame until the task moves on.
  KIT_LABEL(0x09a68764);  // arcade_top_menu_state6
  if (psp_load_u8(task(ARCADE_TASK_LOAD_DONE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_LEAVE), 1);
    reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
    psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) | ENTRY_HANDED_OVER);
    LOAD_CAMERA_TRIPLE(10901, ARCADE_LAUNCH_CAMERA_VECTOR, LAUNCH_VECTOR);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 8, the guide pages: nine pages turned with Left and Right, Circle back to the menu; the
  // first of them counts, and every frame here marks the guide as seen.
  KIT_LABEL(0x09a687ec);  // arcade_top_menu_state8
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUIDE_SEEN_FLAG;
  KIT_CALL_NOADDR(11001, eboot::progress_flag_set);
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  reg(R_A2) = 0;
  if ((reg(R_V1) & BUTTON_LEFT) != 0) {
    reg(R_V0) = kit::sub(kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))), 1);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::slt(reg(R_V0), 0) != 0 ? PAGES - 1 : reg(R_V0));
    reg(R_A2) = SOUND_TURN;
  } else if ((reg(R_V1) & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))), 1);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::slt(reg(R_V0), PAGES) == 0 ? 0 : reg(R_V0));
    reg(R_A2) = SOUND_TURN;
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
    reg(R_A2) = SOUND_BACK;
  }
  if (reg(R_A2) != 0) {
    psp_store_u32(stack(0), 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(11002, eboot::sound_effect_request);
  }
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  goto common;

  // State 9, the item pouch: s1 the deposited pair. Sub-steps: 0 the list, 1 a deposit's result,
  // 2 the reorder question. Its end, arcade_top_menu_break, loads the load request into v1 for
  // the shared end (the other handlers do that step themselves and go on in the shared end).
  KIT_LABEL(0x09a68904);  // arcade_top_menu_state9
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP)));
  if (reg(R_V0) == STEP_LIST) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu(MENU_CONTEXT_POUCH_CURSOR);
    reg(R_A2) = psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF;
    reg(R_A3) = POUCH_SLOTS;
    KIT_CALL_NOADDR(11101, eboot::menu_paged_cursor_input);
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
      KIT_CALL_NOADDR_WITH(11102, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      KIT_CALL_NOADDR_WITH(11103, arcade_loadout_backup, reg(R_S0));
    } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
      reg(R_S1) = cursor_pair();
      if (psp_load_u16(reg(R_S1)) == 0) {
        KIT_CALL_NOADDR_WITH(11104, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u16(reg(R_S1));
        reg(R_A2) = psp_load_u16(kit::add(reg(R_S1), 2));
        reg(R_A3) = ANY_STACK;
        KIT_CALL_NOADDR(11105, eboot::item_store_put);
        if ((reg(R_V0) & 0xFFFF) == 0) {
          psp_store_u32(reg(R_S1), 0);
          psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_STORED);
          KIT_CALL_NOADDR_WITH(11106, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, 136, 0, 0, 0, 0, 0, ::kit::stacked(0));
        } else {
          psp_store_u16(kit::add(reg(R_S1), 2), reg(R_V0) & 0xFFFF);
          psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_STORED_IN_PART);
          KIT_CALL_NOADDR_WITH(11107, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
        KIT_CALL_NOADDR_WITH(11108, arcade_loadout_backup, reg(R_S0));
        psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
        psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::add(psp_load_u8(task(ARCADE_TASK_SUB_STEP)), 1));
      }
    } else if ((reg(R_V1) & BUTTON_SQUARE) != 0) {
      if (psp_load_u8(menu(MENU_CONTEXT_DIALOG_DETAIL)) != 0) {
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
        psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
        psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE);
        KIT_CALL_NOADDR_WITH(11109, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 1);
        KIT_CALL_NOADDR_WITH(11110, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 9, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if ((reg(R_V1) & BUTTON_SELECT) != 0) {
      psp_store_u32(menu(MENU_CONTEXT_UI_FLAGS), psp_load_u32(menu(MENU_CONTEXT_UI_FLAGS)) | QUESTION_OPEN);
      psp_store_u8(menu(MENU_CONTEXT_CHOICE), 0);
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_QUESTION);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), STEP_QUESTION);
      KIT_CALL_NOADDR_WITH(11111, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 15, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto pouch_done;
    }
    if (psp_load_u8(menu(MENU_CONTEXT_DIALOG_DETAIL)) == 1) {
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_DESCRIPTION);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), kit::add(psp_load_u16(cursor_pair()), LINE_ITEM_BASE));
    }
  } else if (reg(R_V0) == STEP_RESULT) {
    psp_store_u8(menu(MENU_CONTEXT_PAGE_STATE_C), kit::add(psp_load_u8(menu(MENU_CONTEXT_PAGE_STATE_C)), 1));
    if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u8(menu(MENU_CONTEXT_PAGE_STATE_C), RESULT_RESET);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::sub(psp_load_u8(task(ARCADE_TASK_SUB_STEP)), 1));
      KIT_CALL_NOADDR_WITH(11112, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 9, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (reg(R_V0) == STEP_QUESTION) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u32(PAD_PRESSED_WORD) & 0xFFFF;
    reg(R_A2) = LEFT_RIGHT;
    KIT_CALL_NOADDR(11113, eboot::menu_button_latch);
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    if ((reg(R_V1) & BUTTON_CROSS) != 0) {
      QUESTION_CLOSE();
      if (psp_load_u8(menu(MENU_CONTEXT_CHOICE)) != 0) {
        KIT_CALL_NOADDR_WITH(11114, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = SAVED_POUCH;
        KIT_CALL_NOADDR(11115, eboot::pouch_compact_keep_selection);
        KIT_CALL_NOADDR_WITH(11116, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
        KIT_CALL_NOADDR_WITH(11117, arcade_loadout_backup, reg(R_S0));
      }
    } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      QUESTION_CLOSE();
      KIT_CALL_NOADDR_WITH(11118, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  KIT_LABEL(0x09a68e2c);  // arcade_top_menu_break
pouch_done:
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));

  // The shared end, v1 the load request: the character load's step, the scene and backdrop (not
  // while the menu leaves for the chosen entry), then the state's draw case; a state outside
  // 0..9 draws nothing.
  KIT_LABEL(0x09a68e30);  // arcade_top_menu_common
common:
  if (reg(R_V1) != 0) {
    if (psp_load_u32(task(ARCADE_TASK_LOAD_PHASE)) == 0) {
      reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
      KIT_CALL_TO_NOADDR(11201, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
      if (reg(R_V0) == 0) psp_store_u32(task(ARCADE_TASK_LOAD_PHASE), kit::add(psp_load_u32(task(ARCADE_TASK_LOAD_PHASE)), 1));
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(11202, arcade_player_spawn_step);
      if (reg(R_V0) != 0) {
        psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 1);
        psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
      }
    }
  }
  if (sbyte(ARCADE_TASK_STATE) != STATE_LAUNCH && sbyte(ARCADE_TASK_NEXT_STATE) != STATE_LAUNCH) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11203, arcade_scene_update);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = BACKDROP_PICTURE;
    KIT_CALL_NOADDR(11204, arcade_backdrop_draw);
  }
  reg(R_V0) = sbyte(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_TOP_MENU_DRAWS, kit::sll(reg(R_V0), 2))));
  KIT_FRAME_RELOAD_RA();
  goto epilogue;

  // Draw case of state 1: the menu's window, title, rows and help line. The rows' message ids
  // are written into the frame at +68 (five) or +64 (the one of the first visit).
  KIT_LABEL(0x09a68ef0);  // arcade_top_menu_draw_main
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11301, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(11302, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11303, arcade_screen_title_draw);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUIDE_SEEN_FLAG;
  KIT_CALL_NOADDR(11304, eboot::progress_flag_test);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < ENTRIES; ++k) psp_store_u16(stack(MENU_IDS + 2 * k), msg_id(MSG_ENTRY_NAMES[k]));
    reg(R_T1) = ENTRIES;
    reg(R_T2) = stack(MENU_IDS);
  } else {
    psp_store_u16(stack(SINGLE_ID), msg_id(MSG_ENTRY_NAMES[3]));
    reg(R_T1) = 1;
    reg(R_T2) = stack(SINGLE_ID);
  }
  reg(R_S1) = reg(R_T1);  // the rows drawn: five once the guide pages were seen
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MENU_X;
  reg(R_A2) = MENU_Y;
  reg(R_A3) = MENU_STEP;
  reg(R_T0) = sbyte(ARCADE_TASK_MENU_CURSOR);
  KIT_CALL_NOADDR(11305, arcade_menu_list_draw);
  if (reg(R_S1) != ENTRIES) {
    reg(R_V0) = MSG_HELP_CHOOSE;
  } else if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED + 1)) == 0) {
    reg(R_V0) = MSG_HELP_START;
  } else if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED)) == 0) {
    reg(R_V0) = MSG_HELP_CHOOSE;
  } else {
    reg(R_V0) = psp_load_u16(kit::add(ARCADE_TOP_MENU_HELP_MSGS, kit::sll(sbyte(ARCADE_TASK_MENU_CURSOR), 1)));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(reg(R_V0));
  KIT_CALL_NOADDR(11306, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11307, arcade_msg_window_text);
  goto menu_return;

  // Draw case of the guide pages: the window, the title, the page's information panel with the
  // top menu's message set and the page's text.
  KIT_LABEL(0x09a69044);  // arcade_top_menu_draw_pages
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11401, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_PAGES_TITLE);
  KIT_CALL_NOADDR(11402, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11403, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP)));
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(11404, arcade_choice_info_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(kit::add(MSG_PAGE_TEXTS, kit::sll(kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP))), 1)));
  KIT_CALL_NOADDR(11405, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11406, arcade_msg_window_text);
  goto menu_return;

  // Draw case of the item pouch: the title and the saved-pouch panel.
  KIT_LABEL(0x09a690ac);  // arcade_top_menu_draw_pouch
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_POUCH_TITLE));
  KIT_CALL_NOADDR(11501, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11502, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11503, arcade_pouch_panel_draw);
  goto menu_return;

  // Draw case of the entry list and its confirmation: the list's title, the description page of
  // the entry under the cursor and, in the list state, its help line, else the confirmation
  // question. It runs on into the common return.
  KIT_LABEL(0x09a690d8);  // arcade_top_menu_draw_list
  if (sbyte(ARCADE_TASK_NEXT_STATE) != STATE_LAUNCH) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(sbyte(ARCADE_TASK_MENU_CURSOR) == 0 ? MSG_LIST_A : MSG_LIST_B);
    KIT_CALL_NOADDR(11601, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11602, arcade_screen_title_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = sbyte(ARCADE_TASK_LIST_CURSOR);
    KIT_CALL_NOADDR(11603, arcade_entry_text_draw);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(11604, arcade_msg_window_draw);
    reg(R_A0) = reg(R_S0);
    if (sbyte(ARCADE_TASK_STATE) == STATE_LIST) {
      reg(R_V0) = psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)),
                                        kit::sll(sbyte(ARCADE_TASK_LIST_CURSOR), 1)));
      reg(R_A1) = msg_id(kit::add(MSG_ENTRY_HELP, kit::sub(reg(R_V0), FIRST_ENTRY_ID) & 0xFFFF));
      KIT_CALL_NOADDR(11605, arcade_msg_text);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(11606, arcade_msg_window_text);
    } else {
      reg(R_A1) = msg_id(MSG_QUESTION);
      KIT_CALL_NOADDR(11607, arcade_msg_text);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A2) = psp_load_u8(task(ARCADE_TASK_YES_NO));
      KIT_CALL_NOADDR(11608, arcade_choice_prompt_draw);
    }
  }

  // The common return: ra back, then the epilogue frees the frame.
  KIT_LABEL(0x09a691b0);  // arcade_top_menu_return
menu_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a691b4);  // arcade_top_menu_epilogue
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
