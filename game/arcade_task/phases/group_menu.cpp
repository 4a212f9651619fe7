// The arcade task's group menu phase: up to six rows (three entry groups, the resident menu's
// page, leave, end of the visit with a one-time prize), a single leaving row before progress
// flag 6, and the help line. One guest function split into registered entries that run in the
// frame arcade_group_menu_phase opens; its drawing is a function of its own that returns from
// that frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0 the sound requests' ninth argument, +8 the rows' six message ids, +20 a phase
// pointer's copy, s0 +32 (the task), s1 +36 (the voice), ra +40.
constexpr u32 FRAME = 48, ROW_IDS = 8, PHASE_COPY = 20;
constexpr u32 STATES = 8;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_DOWN = 0x0040, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 FULL_MENU_FLAG = 6;
constexpr u32 STATE_MENU = 1, STATE_END = 3, STATE_OFFER = 4, STATE_RESULT = 6, STATE_PRIZE_END = 7;
constexpr u32 ROWS = 6, ROW_RESIDENT = 3, ROW_LEAVE = 4, ROW_END = 5, GROUPS = 3;
constexpr u32 MOTION_CHOSEN = 698;
constexpr u32 VOICE_BANK = 7, VOICE_ODD = 110, VOICE_EVEN = 111, RANDOM_STREAM = 1;
constexpr u32 COUNTDOWN_FRAMES = 90;
constexpr u32 GIFT_KIND = 1, NO_SLOT = 0xFFFF, GIFT_REQUEST = 8;
// Per prize offer: its progress flag, gift code and offer message.
constexpr u32 OFFER_FLAGS[GROUPS] = {46, 47, 209};
constexpr u32 OFFER_GIFTS[GROUPS] = {310, 309, 433};
constexpr u32 OFFER_MSGS[GROUPS] = {113, 114, 121};
constexpr u32 MSG_STORED = 115, MSG_NOT_STORED = 116;
// Per entry group: its list and its row's and help's messages while it has entries.
constexpr u32 GROUP_LISTS[GROUPS] = {ARCADE_TASK_LIST2_IDS, ARCADE_TASK_LIST3_IDS, ARCADE_TASK_LIST4_IDS};
constexpr u32 GROUP_ROW_MSGS[GROUPS] = {3, 91, 120};
constexpr u32 GROUP_HELP_MSGS[GROUPS] = {0, 92, 82};
constexpr u32 MSG_EMPTY_GROUP = 117, MSG_EMPTY_HELP = 24;
constexpr u32 OTHER_ROW_MSGS[ROWS - GROUPS] = {18, 4, 9};
constexpr u32 OTHER_HELP_MSGS[ROWS - GROUPS] = {23, 25, 29};
constexpr u32 MSG_TITLE = 44, MSG_SINGLE_ROW = 4, MSG_SINGLE_HELP = 27, MSG_HELP_FIRST = 28, MSG_HELP_SECOND = 27;
constexpr u32 BACKDROP_PICTURE = 0;
constexpr u32 MENU_X = 312, SINGLE_Y = 24, SINGLE_STEP = 36, FULL_Y = 16, FULL_STEP = 32;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 cursor() { return kit::sext8(psp_load_u8(task(ARCADE_TASK_MENU_CURSOR))); }
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
u32 group_count(u32 g) { return kit::sext16(psp_load_u16(task(kit::add(ARCADE_TASK_LIST_COUNTS + 4, 2 * g)))); }
bool group_has_entries(u32 g) { return kit::slt(0, group_count(g)) != 0; }
// The message of row ROW of the six-row menu, and of its help line.
u32 row_message(u32 row) {
  if (row < GROUPS) return group_has_entries(row) ? GROUP_ROW_MSGS[row] : MSG_EMPTY_GROUP;
  return OTHER_ROW_MSGS[row - GROUPS];
}
u32 help_message(u32 row) {
  if (row < GROUPS) return group_has_entries(row) ? GROUP_HELP_MSGS[row] : MSG_EMPTY_HELP;
  return OTHER_HELP_MSGS[row - GROUPS];
}
void both_selectors() {
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED), 1);
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED + 1), 1);
}
void count_down() {
  if (kit::slt(0, psp_load_u32(task(ARCADE_TASK_COUNTDOWN))) != 0)
    psp_store_u32(task(ARCADE_TASK_COUNTDOWN), kit::sub(psp_load_u32(task(ARCADE_TASK_COUNTDOWN)), 1));
}

}  // namespace

// The phase at FROM handed over to (when its pointer is not null) with next state 0.
#define GROUP_HAND_OVER(N, FROM)                     \
  SCREEN_CAMERA(N, R_S0, FROM, PHASE_COPY);          \
  set_next(0)

// A successful choice: both help-line selectors, the confirm sound and a voice by the parity of
// a random value.
#define GROUP_CONFIRM(N)                                      \
  both_selectors();                                           \
  KIT_CALL_NOADDR_WITH(N##1, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));                                  \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                    \
  reg(R_A1) = RANDOM_STREAM;                                  \
  KIT_CALL_NOADDR(N##2, eboot::random16);                     \
  reg(R_S1) = (reg(R_V0) & 1) != 0 ? VOICE_ODD : VOICE_EVEN;  \
  KIT_CALL_NOADDR_WITH(N##3, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), VOICE_BANK, reg(R_S1), 0, 0, 0, 0, 0, ::kit::stacked(0))

// The prize offer K when its group is complete and its flag is clear: v0 = 1 then.
#define GROUP_OFFER_DUE(N, K, TEST)                           \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                   \
  KIT_CALL_NOADDR(N##1, eboot::TEST);                         \
  if (reg(R_V0) != 0) {                                       \
    KIT_CALL_NOADDR_WITH(N##2, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), OFFER_FLAGS[K]); \
    reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;                       \
  }                                                           \
  if (reg(R_V0) != 0) psp_store_u32(task(ARCADE_TASK_OFFER), (K))

// The end of the visit once the fade is done: the fade in and the phase at FROM.
#define GROUP_END(N, FROM)                                    \
  if (!screen_fade_running()) {                               \
    KIT_CALL_NOADDR_WITH(N##1, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT, 0); \
    GROUP_HAND_OVER(N##2, FROM);                              \
  }                                                           \
  goto end

// 0x09a62c98 arcade_group_menu_phase: a0 the task. The network watch (its answer is the result
// of a frame it takes over), the state copy, the play clock and the state's entry; a state
// outside the table only draws. Every update ends at 0x09a63660 (a0 = the task), then the
// drawing (0x09a63664), which other code also enters in this frame.
constexpr kit::frame_layout ARCADE_GROUP_MENU_PHASE_FRAME{FRAME, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(arcade_group_menu_phase, inner(0x09a62cf8), inner(0x09a62d14), inner(0x09a63320), inner(0x09a633b0),
            inner(0x09a63558), inner(0x09a635d8), inner(0x09a63660), inner(0x09a63664), resume(0x09a638d0));
KIT_BODY(arcade_group_menu_phase) {
  KIT_BEGIN(arcade_group_menu_phase);
  KIT_FRAME_OPEN(ARCADE_GROUP_MENU_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  if (reg(R_V0) != 0) {
    KIT_FRAME_RETURN();
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
  if (reg(R_V0) >= STATES) goto end;
  KIT_JUMP(psp_load_u32(kit::add(ARCADE_GROUP_MENU_STATES, kit::sll(reg(R_V0), 2))));

  KIT_LABEL(0x09a62cf8);  // state 0: the fresh start; the menu follows in the same frame
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
  psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, arcade_player_slots_clear);
  psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
  set_next(STATE_MENU);

  KIT_LABEL(0x09a62d14);  // state 1: the menu; one key per frame
  KIT_CALL_NOADDR_WITH(4, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FULL_MENU_FLAG);
  if (reg(R_V0) == 0) {
    if ((pressed() & BUTTON_CROSS) != 0) {
      KIT_CALL_NOADDR_WITH(5, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
      GROUP_HAND_OVER(6, ARCADE_GROUP_PHASE_SINGLE);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
      GROUP_CONFIRM(7);
    }
    goto end;
  }
  reg(R_V1) = pressed();
  if ((reg(R_V1) & BUTTON_UP) != 0) {
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), kit::slt(kit::sub(cursor(), 1), 0) != 0 ? ROWS - 1 : kit::sub(cursor(), 1));
    both_selectors();
    KIT_CALL_NOADDR_WITH(8, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & BUTTON_DOWN) != 0) {
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), kit::slt(kit::add(cursor(), 1), ROWS) == 0 ? 0 : kit::add(cursor(), 1));
    both_selectors();
    KIT_CALL_NOADDR_WITH(9, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    if (cursor() != ROW_END) {
      KIT_CALL_NOADDR_WITH(10, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    psp_store_u8(task(ARCADE_TASK_MENU_CURSOR), ROW_END);
    both_selectors();
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    reg(R_V0) = cursor();
    if (reg(R_V0) < GROUPS) {
      psp_store_u32(task(ARCADE_TASK_SHOWN_LIST), task(GROUP_LISTS[reg(R_V0)]));
      psp_store_u32(task(ARCADE_TASK_SHOWN_COUNT), group_count(reg(R_V0)));
      if (kit::slt(0, psp_load_u32(task(ARCADE_TASK_SHOWN_COUNT))) != 0) {
        KIT_CALL_NOADDR_WITH(11, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
        GROUP_HAND_OVER(12, ARCADE_GROUP_PHASE_ENTRIES);
        psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), 0);
        psp_store_u32(task(ARCADE_TASK_LOCAL_RESTART), 0);
        GROUP_CONFIRM(13);
      } else {
        KIT_CALL_NOADDR_WITH(14, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if (reg(R_V0) == ROW_RESIDENT) {
      KIT_CALL_NOADDR_WITH(15, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(16, arcade_menu_context_reset);
      GROUP_HAND_OVER(17, ARCADE_GROUP_PHASE_RESIDENT);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
      GROUP_CONFIRM(18);
    } else if (reg(R_V0) == ROW_LEAVE) {
      KIT_CALL_NOADDR_WITH(19, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
      GROUP_HAND_OVER(20, ARCADE_GROUP_PHASE_LEAVE);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
      GROUP_CONFIRM(21);
    } else if (reg(R_V0) == ROW_END) {
      GROUP_OFFER_DUE(22, 0, id_grid_all_21001_21010);
      if (reg(R_V0) == 0) {
        GROUP_OFFER_DUE(23, 1, id_grid_all_21011_21015);
      }
      if (reg(R_V0) == 0) {
        GROUP_OFFER_DUE(24, 2, id_grid_all_21016_21023);
      }
      if (reg(R_V0) != 0) {
        set_next(STATE_OFFER);
        psp_store_u32(task(ARCADE_TASK_COUNTDOWN), COUNTDOWN_FRAMES);
      } else {
        KIT_CALL_NOADDR_WITH(25, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                             FADE_FRAME_COUNT, 1);
        set_next(STATE_END);
      }
      GROUP_CONFIRM(26);
    }
  }
  goto end;

  KIT_LABEL(0x09a63320);  // state 3: the end of the visit without a prize
  GROUP_END(27, ARCADE_GROUP_PHASE_END);

  KIT_LABEL(0x09a633b0);  // state 4: the prize offer, Cross taken once the count-down is over
  count_down();
  reg(R_V1) = psp_load_u32(task(ARCADE_TASK_OFFER));
  psp_store_u16(task(ARCADE_TASK_OFFER_MSG), msg_id(OFFER_MSGS[reg(R_V1) < GROUPS ? reg(R_V1) : 0]));
  if (psp_load_u32(task(ARCADE_TASK_COUNTDOWN)) == 0 && (pressed() & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(28, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = GIFT_KIND;
    reg(R_A2) = OFFER_GIFTS[psp_load_u32(task(ARCADE_TASK_OFFER)) < GROUPS ? psp_load_u32(task(ARCADE_TASK_OFFER)) : 0];
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(29, eboot::equip_box_add);
    if ((reg(R_V0) & 0xFFFF) == NO_SLOT) {
      psp_store_u16(task(ARCADE_TASK_OFFER_MSG), msg_id(MSG_NOT_STORED));
    } else {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = OFFER_FLAGS[psp_load_u32(task(ARCADE_TASK_OFFER)) < GROUPS ? psp_load_u32(task(ARCADE_TASK_OFFER)) : 0];
      KIT_CALL_NOADDR(30, eboot::progress_flag_set);
      psp_store_u16(task(ARCADE_TASK_OFFER_MSG), msg_id(MSG_STORED));
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = GIFT_REQUEST;
      reg(R_A2) = 0;
      reg(R_A3) = kit::sext16(OFFER_GIFTS[psp_load_u32(task(ARCADE_TASK_OFFER)) < GROUPS ? psp_load_u32(task(ARCADE_TASK_OFFER)) : 0]);
      KIT_CALL_NOADDR(31, eboot::ui_request_push);
    }
    set_next(STATE_RESULT);
    psp_store_u32(task(ARCADE_TASK_COUNTDOWN), COUNTDOWN_FRAMES);
  }
  goto end;

  KIT_LABEL(0x09a63558);  // state 6: the prize's result, then the fade to black
  count_down();
  if (psp_load_u32(task(ARCADE_TASK_COUNTDOWN)) == 0 && (pressed() & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(32, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    KIT_CALL_NOADDR_WITH(33, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         1);
    set_next(STATE_PRIZE_END);
  }
  goto end;

  KIT_LABEL(0x09a635d8);  // state 7: the end of the visit after the prize
  GROUP_END(34, ARCADE_GROUP_PHASE_PRIZE_END);

  KIT_LABEL(0x09a63660);  // the updates' end (also states 2 and 5)
end:
  reg(R_A0) = reg(R_S0);
  // 0x09a63664 arcade_group_menu_draw: a0 and s0 the task. The scene, backdrop, window and title,
  // the one or six rows and the help line, the menu's panel frame; 0x09a638d0 frees the frame.
  KIT_LABEL(0x09a63664);  // arcade_group_menu_draw
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(401, arcade_scene_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(402, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(403, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(404, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(405, arcade_screen_title_draw);
  KIT_CALL_NOADDR_WITH(406, eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), FULL_MENU_FLAG);
  if (reg(R_V0) == 0) {
    psp_store_u16(stack(ROW_IDS), msg_id(MSG_SINGLE_ROW));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MENU_X;
    reg(R_A2) = SINGLE_Y;
    reg(R_A3) = SINGLE_STEP;
    reg(R_T0) = cursor();
    reg(R_T1) = 1;
    reg(R_T2) = stack(ROW_IDS);
    KIT_CALL_NOADDR(407, arcade_menu_list_draw);
    reg(R_A1) = msg_id(MSG_SINGLE_HELP);
  } else {
    for (u32 row = 0; row < ROWS; ++row) psp_store_u16(stack(kit::add(ROW_IDS, 2 * row)), msg_id(row_message(row)));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MENU_X;
    reg(R_A2) = FULL_Y;
    reg(R_A3) = FULL_STEP;
    reg(R_T0) = cursor();
    reg(R_T1) = ROWS;
    reg(R_T2) = stack(ROW_IDS);
    KIT_CALL_NOADDR(408, arcade_menu_list_draw);
    reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
    if (reg(R_V0) == STATE_OFFER || reg(R_V0) == STATE_RESULT || reg(R_V0) == STATE_PRIZE_END) {
      reg(R_A1) = psp_load_u16(task(ARCADE_TASK_OFFER_MSG));
    } else if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED + 1)) == 0) {
      reg(R_A1) = msg_id(MSG_HELP_FIRST);
    } else if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED)) == 0) {
      reg(R_A1) = msg_id(MSG_HELP_SECOND);
    } else {
      // The cursor stays on the six rows; one outside them has no help of its own.
      reg(R_A1) = msg_id(cursor() < ROWS ? help_message(cursor()) : MSG_HELP_FIRST);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(409, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(410, arcade_msg_window_text);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL(0x09a638c8, eboot::ui_panel_frame_draw);  // resumes at the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
