// The arcade task's top-menu phase: a list of two or four entries (four once progress flag 0 of
// the game state is set) with a help line, handing over to another phase after a fade, checking
// the wireless switch before the network entry, or asking before it quits. One guest function
// split into registered entries that run in the frame arcade_top_menu_phase opens. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0 the sound requests' ninth argument, +8 the entries' label ids, +16 their help
// line ids, +24 a phase pointer's copy, s0 +40 (the task), ra +44.
constexpr u32 FRAME = 48, LABELS = 8, HELP_LINES = 16, PHASE_COPY = 24;
constexpr u32 STATES = 6;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 FULL_MENU_CONDITION = 7;
constexpr u32 STATE_LIST = 1, STATE_QUIT = 2, STATE_LEAVING = 3, STATE_ENTERING = 4, STATE_NOTICE = 5;
constexpr u32 ROW_FIRST = 0, ROW_NETWORK = 1, ROW_THIRD = 2, ROW_QUIT = 3, ROWS = 4;
// Per row of the four-entry menu: its label's and its help line's message number; the two-entry
// menu shows the last two rows.
constexpr u32 ROW_LABELS[ROWS] = {44, 45, 99, 46};
constexpr u32 ROW_HELP[ROWS] = {55, 56, 100, 57};
constexpr u32 MSG_WIRELESS_OFF = 77, MSG_QUIT = 58;
constexpr u32 PANEL_NOTICE = 130, PANEL_ATTRIBUTE = 18;
constexpr u32 WIRELESS_ON = 1;
constexpr u32 SOUND_PAIR = 16;
constexpr u32 BACKDROP_PICTURE = 2;
constexpr u32 MENU_X = 312, MENU_Y = 24, MENU_STEP = 36;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 cursor() { return psp_load_u8(task(ARCADE_TASK_PHASE_CURSOR)); }
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
// The menu's message ids of one kind for its n rows into the frame at AT.
void row_ids(const u32* table, u32 n, u32 at) {
  for (u32 i = 0; i < n; ++i) psp_store_u16(stack(kit::add(at, 2 * i)), msg_id(table[kit::add(kit::sub(ROWS, n), i)]));
}

}  // namespace

// v0 = the menu's number of entries: 4 once the full menu's condition holds, else 2.
#define TOP_ENTRIES(N)                                      \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);        \
  reg(R_A1) = FULL_MENU_CONDITION;                          \
  KIT_CALL_NOADDR(N, game_sub::id_condition_checks);        \
  reg(R_V0) = reg(R_V0) != 0 ? ROWS : 2

// 0x09a5fe58 arcade_top_menu_phase: a0 the task. The state copy and the play clock, then the
// state's entry (read unsigned); any other state only draws.
constexpr kit::frame_layout ARCADE_TOP_MENU_PHASE_FRAME{FRAME, {{R_RA, 44}, {R_S0, 40}}};
KIT_ENTRIES(arcade_top_menu_phase, inner(0x09a5feac), inner(0x09a5feb4), inner(0x09a60184), inner(0x09a60330),
            inner(0x09a603b0), inner(0x09a60510), resume(0x09a60570), inner(0x09a60574));
KIT_BODY(arcade_top_menu_phase) {
  KIT_BEGIN(arcade_top_menu_phase);
  KIT_FRAME_OPEN(ARCADE_TOP_MENU_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::play_clock_tick);
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_STATE));
  if (reg(R_V0) >= STATES) goto draw;
  KIT_JUMP(psp_load_u32(kit::add(ARCADE_MENU_PHASE_STATES, kit::sll(reg(R_V0), 2))));

  KIT_LABEL(0x09a5feac);  // state 0: the list follows in the same frame
  set_next(STATE_LIST);

  KIT_LABEL(0x09a5feb4);  // state 1: the list; the first of Up, Down, Circle, Cross counts
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED), 0);
  TOP_ENTRIES(2);
  reg(R_V1) = pressed();
  if ((reg(R_V1) & BUTTON_UP) != 0) {
    psp_store_u8(task(ARCADE_TASK_PHASE_CURSOR), cursor() == 0 ? kit::sub(reg(R_V0), 1) : kit::sub(cursor(), 1));
    KIT_CALL_NOADDR_WITH(3, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & BUTTON_DOWN) != 0) {
    reg(R_V1) = kit::add(cursor(), 1);
    psp_store_u8(task(ARCADE_TASK_PHASE_CURSOR), reg(R_V1) > kit::sub(reg(R_V0), 1) ? 0 : reg(R_V1));
    KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    if (cursor() != kit::sub(reg(R_V0), 1)) {
      psp_store_u8(task(ARCADE_TASK_PHASE_CURSOR), kit::sub(reg(R_V0), 1));
      KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    TOP_ENTRIES(6);
    reg(R_V0) = kit::add(cursor(), kit::sub(ROWS, reg(R_V0)));  // the row of the four-entry menu
    if (reg(R_V0) == ROW_FIRST || reg(R_V0) == ROW_THIRD) {
      KIT_CALL_NOADDR_WITH(7, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                           1);
      set_next(STATE_ENTERING);
    } else if (reg(R_V0) == ROW_NETWORK) {
      KIT_IMPORT_NOADDR(8, sceWlanGetSwitchState);
      if (reg(R_V0) == WIRELESS_ON) {
        SCREEN_CAMERA(9, R_S0, ARCADE_MENU_PHASE_NETWORK, PHASE_COPY);
        set_next(0);
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = msg_id(MSG_WIRELESS_OFF);
        KIT_CALL_NOADDR(10, arcade_msg_text);
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
        reg(R_A1) = PANEL_NOTICE;
        reg(R_A3) = PANEL_ATTRIBUTE;
        KIT_CALL_NOADDR(11, game_sub::text_panel_init);
        set_next(STATE_NOTICE);
      }
    } else if (reg(R_V0) == ROW_QUIT) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      set_next(STATE_QUIT);
    }
    KIT_CALL_NOADDR_WITH(12, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto draw;

  KIT_LABEL(0x09a60184);  // state 2: the quit question; the first of Left, Right or Circle, Cross counts
  reg(R_V1) = pressed();
  if ((reg(R_V1) & BUTTON_LEFT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      KIT_CALL_NOADDR_WITH(13, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_V1) & (BUTTON_RIGHT | BUTTON_CIRCLE)) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      KIT_CALL_NOADDR_WITH(14, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      set_next(STATE_LIST);
      KIT_CALL_NOADDR_WITH(15, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      KIT_CALL_NOADDR_WITH(16, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                           FADE_FRAME_COUNT, 1);
      reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      reg(R_A1) = SOUND_PAIR;
      KIT_CALL_NOADDR(17, eboot::music_fade_out_both);
      set_next(STATE_LEAVING);
      KIT_CALL_NOADDR_WITH(18, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      set_next(STATE_LIST);
      KIT_CALL_NOADDR_WITH(19, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  goto draw;

  KIT_LABEL(0x09a60330);  // state 3: once black, the quit phase
  if (!screen_fade_running()) {
    psp_store_u8(task(ARCADE_TASK_LEAVE), 0);
    SCREEN_CAMERA(20, R_S0, ARCADE_MENU_PHASE_QUIT, PHASE_COPY);
  }
  goto draw;

  KIT_LABEL(0x09a603b0);  // state 4: once black, the chosen entry's phase and the fade in
  if (!screen_fade_running()) {
    KIT_CALL_NOADDR_WITH(21, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         0);
    TOP_ENTRIES(22);
    if (reg(R_V0) == 2) {
      SCREEN_CAMERA(23, R_S0, ARCADE_MENU_PHASE_SHORT, PHASE_COPY);
    } else if (cursor() == 0) {
      SCREEN_CAMERA(24, R_S0, ARCADE_MENU_PHASE_FIRST, PHASE_COPY);
    } else {
      SCREEN_CAMERA(25, R_S0, ARCADE_MENU_PHASE_THIRD, PHASE_COPY);
    }
    set_next(0);
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), 0);
  }
  goto draw;

  KIT_LABEL(0x09a60510);  // state 5: the wireless notice until Cross
  if ((pressed() & BUTTON_CROSS) != 0) {
    set_next(STATE_LIST);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(26, game_sub::text_panel_clear);
    KIT_CALL_NOADDR_WITH(27, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL(0x09a60568, game_sub::text_panel_draw);  // resumes at the drawing, a0 = the task
draw:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a60574);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(29, arcade_backdrop_draw);
  TOP_ENTRIES(30);
  row_ids(ROW_LABELS, reg(R_V0), LABELS);
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = MENU_X;
  reg(R_A2) = MENU_Y;
  reg(R_A3) = MENU_STEP;
  reg(R_T0) = cursor();
  reg(R_T2) = stack(LABELS);
  KIT_CALL_NOADDR(31, arcade_menu_list_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(32, arcade_msg_window_draw);
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_STATE));
  if (reg(R_V0) == 0 || reg(R_V0) == STATE_LIST || reg(R_V0) == STATE_ENTERING || reg(R_V0) == STATE_NOTICE) {
    TOP_ENTRIES(33);
    row_ids(ROW_HELP, reg(R_V0), HELP_LINES);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(stack(kit::add(HELP_LINES, kit::sll(cursor(), 1))));
    KIT_CALL_NOADDR(34, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(35, arcade_msg_window_text);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(MSG_QUIT);
    KIT_CALL_NOADDR(36, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = psp_load_u8(task(ARCADE_TASK_YES_NO));
    KIT_CALL_NOADDR(37, arcade_choice_prompt_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
