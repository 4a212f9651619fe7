// The arcade top menu: its per-frame dispatch, the set-up and menu states, the shared end of
// every state (character load step, scene step and backdrop, draw switch) and the drawing of the
// menu and of its entry lists. One guest function split into registered entries that run in the
// frame arcade_top_menu_update opens. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 state_of(u32 field) { return kit::sext8(psp_load_u8(task(field))); }

constexpr u32 FRAME = 80;
constexpr u32 STATES = 10;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_DOWN = 0x0040, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 GUIDE_SEEN_FLAG = 4;  // progress flag: the guide pages were shown once
constexpr u32 ENTRIES = 5, LEAVE_ENTRY = 4;
constexpr u32 MOTION_MENU_OPEN = 698;
constexpr u32 STATE_LIST = 2, STATE_LEAVE = 7, STATE_GUIDE = 8, STATE_POUCH = 9, STATE_LAUNCH = 6;
constexpr u32 FADE_FRAMES = 16;
constexpr u32 BACKDROP_PICTURE = 4;
constexpr u32 VOICE_STREAM = 1;
constexpr u32 MENU_X = 312, MENU_Y = 24, MENU_STEP = 36;
constexpr u32 MENU_IDS = 68, SINGLE_ID = 64;  // the drawing's id arrays in the frame
constexpr u32 MSG_TITLE = 99, MSG_HELP_START = 28, MSG_HELP_CHOOSE = 107, MSG_LIST_A = 101, MSG_LIST_B = 102;
constexpr u32 MSG_ENTRY_NAMES[] = {101, 102, 18, 103, 9};
constexpr u32 MSG_QUESTION = 22, MSG_ENTRY_HELP = 262, FIRST_ENTRY_ID = 20001;

}  // namespace

// Sound (BANK, ID) with the stacked ninth argument 0.
#define MENU_SOUND(N, BANK, ID)                  \
  psp_store_u32(stack(0), 0);                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);   \
  reg(R_A1) = (BANK);                            \
  reg(R_A2) = (ID);                              \
  reg(R_A3) = 0;                                 \
  reg(R_T0) = 0;                                 \
  reg(R_T1) = 0;                                 \
  reg(R_T2) = 0;                                 \
  reg(R_T3) = 0;                                 \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

// The character's voice: 110 or 111 by bit 0 of random stream 1.
#define MENU_VOICE(N)                                        \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                   \
  reg(R_A1) = VOICE_STREAM;                                  \
  KIT_CALL_NOADDR(N##1, eboot::random16);                    \
  reg(R_S1) = (reg(R_V0) & 1) != 0 ? 110 : 111;              \
  MENU_SOUND(N##2, 7, reg(R_S1))

#define MENU_MOTION(N)                  \
  reg(R_A0) = reg(R_S0);                \
  reg(R_A1) = MOTION_MENU_OPEN;         \
  KIT_CALL_NOADDR(N, arcade_own_char_motion_play)

#define HELP_FLAGS()                           \
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED), 1); \
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED + 1), 1)

// 0x09a67dd0 arcade_top_menu_update: a0 the task. 80-byte frame: +0 the sound requests' ninth
// argument, s0 +20 (the task, for the whole frame), s1 +24, ra +28; the states' handlers, the
// shared end and the draw cases run in it and leave through arcade_top_menu_epilogue.
KIT_BODY(arcade_top_menu_update) {
  KIT_ENTER(arcade_top_menu_update);
  kit::frame_open(FRAME);
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::play_clock_tick);
  reg(R_V0) = state_of(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_TOP_MENU_STATES, kit::sll(reg(R_V0), 2))));
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a67e24 arcade_top_menu_state0: the set-up; the menu state follows in the same frame.
KIT_BODY(arcade_top_menu_state0) {
  KIT_ENTER(arcade_top_menu_state0);
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
  psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, arcade_player_slots_clear);
  psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 1);
  KIT_TAIL(arcade_top_menu_state1);
}

// 0x09a67e40 arcade_top_menu_state1: the five-entry menu (one entry before the guide pages were
// first shown). Up and Down move the cursor round, Circle puts it on the last entry, Cross
// chooses; only the first of them in this order counts. Goes on in the shared end (the one
// instruction of arcade_top_menu_break, v1 = the load request, is done here).
KIT_BODY(arcade_top_menu_state1) {
  KIT_ENTER(arcade_top_menu_state1);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUIDE_SEEN_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if (reg(R_V0) == 0) {
    if ((reg(R_V1) & BUTTON_CROSS) == 0) goto done;
    MENU_MOTION(2);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_GUIDE);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
    goto chosen;
  }
  if ((reg(R_V1) & BUTTON_UP) != 0) {
    reg(R_V0) = kit::sub(state_of(ARCADE_TASK_MENU_CURSOR), 1);
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), kit::slt(reg(R_V0), 0) != 0 ? ENTRIES - 1 : reg(R_V0));
    goto moved;
  }
  if ((reg(R_V1) & BUTTON_DOWN) != 0) {
    reg(R_V0) = kit::add(state_of(ARCADE_TASK_MENU_CURSOR), 1);
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), kit::slt(reg(R_V0), ENTRIES) == 0 ? 0 : reg(R_V0));
    goto moved;
  }
  if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    if (state_of(ARCADE_TASK_MENU_CURSOR) != LEAVE_ENTRY) {
      MENU_SOUND(3, 0, 23);
    }
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), LEAVE_ENTRY);
    HELP_FLAGS();
    goto done;
  }
  if ((reg(R_V1) & BUTTON_CROSS) == 0) goto done;
  reg(R_V0) = state_of(ARCADE_TASK_MENU_CURSOR);
  if (reg(R_V0) == 0 || reg(R_V0) == 1) {
    MENU_MOTION(4);
    reg(R_V0) = state_of(ARCADE_TASK_MENU_CURSOR);
    psp_store_u32(task(ARCADE_TASK_SHOWN_LIST), task(reg(R_V0) == 0 ? ARCADE_TASK_LIST0_IDS : ARCADE_TASK_LIST1_IDS));
    psp_store_u32(task(ARCADE_TASK_SHOWN_COUNT), kit::sext16(psp_load_u16(task(ARCADE_TASK_LIST_COUNTS + 2 * reg(R_V0)))));
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LIST);
  } else if (reg(R_V0) == 2) {
    MENU_MOTION(5);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, arcade_menu_context_reset);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_POUCH);
  } else if (reg(R_V0) == 3) {
    MENU_MOTION(7);
    psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_GUIDE);
  } else if (reg(R_V0) == LEAVE_ENTRY) {
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(8, eboot::screen_fade_start_black);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LEAVE);
  }
chosen:
  HELP_FLAGS();
  MENU_SOUND(9, 0, 19);
  MENU_VOICE(10);
  goto done;
moved:
  HELP_FLAGS();
  MENU_SOUND(11, 0, 23);
done:
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
}

// 0x09a68e30 arcade_top_menu_common: v1 the load request. The character load's step, the scene
// and backdrop (not while the menu leaves for the chosen entry), then the state's draw case.
KIT_BODY(arcade_top_menu_common) {
  KIT_ENTER(arcade_top_menu_common);
  if (reg(R_V1) != 0) {
    if (psp_load_u32(task(ARCADE_TASK_LOAD_PHASE)) == 0) {
      reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
      if (reg(R_V0) == 0) psp_store_u32(task(ARCADE_TASK_LOAD_PHASE), kit::add(psp_load_u32(task(ARCADE_TASK_LOAD_PHASE)), 1));
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, arcade_player_spawn_step);
      if (reg(R_V0) != 0) {
        psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 1);
        psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
      }
    }
  }
  if (state_of(ARCADE_TASK_STATE) != STATE_LAUNCH && state_of(ARCADE_TASK_NEXT_STATE) != STATE_LAUNCH) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, arcade_scene_update);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = BACKDROP_PICTURE;
    KIT_CALL_NOADDR(4, arcade_backdrop_draw);
  }
  reg(R_V0) = state_of(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_TOP_MENU_DRAWS, kit::sll(reg(R_V0), 2))));
  kit::restore(R_RA, 28);
  KIT_TAIL(arcade_top_menu_epilogue);
}

// 0x09a68ef0 arcade_top_menu_draw_main: the menu's window, title, rows and help line. The rows'
// message ids are written into the frame at +68 (five) or +64 (the one of the first visit).
KIT_BODY(arcade_top_menu_draw_main) {
  KIT_ENTER(arcade_top_menu_draw_main);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(2, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, arcade_screen_title_draw);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = GUIDE_SEEN_FLAG;
  KIT_CALL_NOADDR(4, eboot::progress_flag_test);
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
  reg(R_T0) = state_of(ARCADE_TASK_MENU_CURSOR);
  KIT_CALL_NOADDR(5, arcade_menu_list_draw);
  if (reg(R_S1) != ENTRIES) {
    reg(R_V0) = MSG_HELP_CHOOSE;
  } else if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED + 1)) == 0) {
    reg(R_V0) = MSG_HELP_START;
  } else if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED)) == 0) {
    reg(R_V0) = MSG_HELP_CHOOSE;
  } else {
    reg(R_V0) = psp_load_u16(kit::add(ARCADE_TOP_MENU_HELP_MSGS, kit::sll(state_of(ARCADE_TASK_MENU_CURSOR), 1)));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(reg(R_V0));
  KIT_CALL_NOADDR(6, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, arcade_msg_window_text);
  KIT_TAIL(arcade_top_menu_return);
}

// 0x09a690d8 arcade_top_menu_draw_list: the entry list's title, the description page of the
// entry under the cursor and, in the list state, its help line, else the confirmation
// question. 0x09a691b0 arcade_top_menu_return reloads ra; 0x09a691b4 arcade_top_menu_epilogue
// frees the top menu's frame.
KIT_ENTRIES(arcade_top_menu_draw_list, inner(0x09a691b0), inner(0x09a691b4));
KIT_BODY(arcade_top_menu_draw_list) {
  KIT_BEGIN(arcade_top_menu_draw_list);
  if (state_of(ARCADE_TASK_NEXT_STATE) != STATE_LAUNCH) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(state_of(ARCADE_TASK_MENU_CURSOR) == 0 ? MSG_LIST_A : MSG_LIST_B);
    KIT_CALL_NOADDR(1, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, arcade_screen_title_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = state_of(ARCADE_TASK_LIST_CURSOR);
    KIT_CALL_NOADDR(3, arcade_entry_text_draw);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, arcade_msg_window_draw);
    reg(R_A0) = reg(R_S0);
    if (state_of(ARCADE_TASK_STATE) == STATE_LIST) {
      reg(R_V0) = psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)),
                                        kit::sll(state_of(ARCADE_TASK_LIST_CURSOR), 1)));
      reg(R_A1) = msg_id(kit::add(MSG_ENTRY_HELP, kit::sub(reg(R_V0), FIRST_ENTRY_ID) & 0xFFFF));
      KIT_CALL_NOADDR(5, arcade_msg_text);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, arcade_msg_window_text);
    } else {
      reg(R_A1) = msg_id(MSG_QUESTION);
      KIT_CALL_NOADDR(7, arcade_msg_text);
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A2) = psp_load_u8(task(ARCADE_TASK_YES_NO));
      KIT_CALL_NOADDR(8, arcade_choice_prompt_draw);
    }
  }
  KIT_JUMP(0x09a691b0);
  KIT_LABEL(0x09a691b0);  // arcade_top_menu_return
  kit::restore(R_RA, 28);
  KIT_LABEL(0x09a691b4);  // arcade_top_menu_epilogue
  kit::restore(R_S1, 24);
  kit::restore(R_S0, 20);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
