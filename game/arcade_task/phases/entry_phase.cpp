// The arcade task's entry selection phase: in network play first the question where the entries
// come from (the built-in list or the save data's six entry slots, loaded by the save-data job),
// then the entry list, whose Cross starts the build of the player records and hands over (in
// network play once the entry's requirement is met, a saved entry's data copied first). One guest
// function split into registered entries that run in the frame arcade_entry_select_phase opens;
// every update ends in the common tail (the build's step, the drawing). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/arcade_task/arcade_content_slot.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/player_manager.h"
#include "game_records/eboot/save_op_state.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0 the sound requests' ninth argument, +8 the source question's two message ids,
// +16 a phase pointer's copy, s0 +32 (the task), s1 +36 (the slot, the entry record), ra +44.
constexpr u32 FRAME = 48, ROW_IDS = 8, PHASE_COPY = 16;
constexpr u32 STATES = 8;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 STATE_QUESTION = 1, STATE_LOADING = 2, STATE_NONE_FOUND = 3, STATE_LIST = 4, STATE_MOTION = 5;
constexpr u32 STATE_LEAVING = 6, STATE_NOT_MET = 7;
constexpr u32 JOB_RUNNING = 0, JOB_LOADED = 1, JOB_NO_DATA = 2;
constexpr u32 SLOTS = 6;
constexpr u32 BUILD_STEPS = 5, OWN_SLOT = 5, MOTION_LEAVING = 699, MOTION_BUSY = 1;
constexpr u32 ENTRY_DATA_BYTES = 0x6800;
constexpr u32 MSG_NONE_FOUND = 94, MSG_NOT_MET = 118, PANEL_NOTICE = 2, PANEL_ATTRIBUTE = 18;
constexpr u32 MSG_NET_TITLE_STARTER = 97, MSG_NET_TITLE_MEMBER = 98, MSG_NET_HELP = 86;
constexpr u32 GROUP_TITLES[3] = {3, 91, 120};
constexpr u32 SOURCE_ROWS[2] = {53, 54}, SOURCE_HELP[2] = {84, 85};
constexpr u32 MENU_X = 312, MENU_Y = 24, MENU_STEP = 36;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 field_s8(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
u32 cursor() { return field_s8(ARCADE_TASK_LIST_CURSOR); }
u32 count() { return psp_load_u32(task(ARCADE_TASK_SHOWN_COUNT)); }
u32 chosen_id() { return psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)), kit::sll(cursor(), 1))); }
bool from_save_data() { return psp_load_u32(task(ARCADE_TASK_LOCAL_RESTART)) != 0; }
u32 job() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }

}  // namespace

#define ENTRY_HAND_OVER(N, FROM)                         \
  SCREEN_CAMERA(N, R_S0, FROM, PHASE_COPY);              \
  set_next(0)

#define ENTRY_NOTICE(N, K)                               \
  reg(R_A0) = reg(R_S0);                                 \
  reg(R_A1) = msg_id(K);                                 \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);                \
  reg(R_A2) = reg(R_V0);                                 \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);              \
  reg(R_A1) = PANEL_NOTICE;                              \
  reg(R_A3) = PANEL_ATTRIBUTE;                           \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_init)

// The start of the chosen entry: its id, the build of the player records set up.
#define ENTRY_START(N)                                                         \
  psp_store_u16(task(ARCADE_TASK_ENTRY_ID), chosen_id());                      \
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);                             \
  psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);                                \
  reg(R_A0) = reg(R_S0);                                                       \
  KIT_CALL_NOADDR(N, arcade_player_slots_clear);                               \
  psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);                               \
  psp_store_u8(task(ARCADE_TASK_SPAWN_COUNT), BUILD_STEPS);                    \
  for (u32 i = 0; i < 24; i += 4)                                              \
    psp_store_u32(kit::add(psp_load_u32(PLAYER_MANAGER_PTR), PLAYER_MANAGER_LOAD_STATES + i), 0); \
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 1);                             \
  psp_store_u32(task(ARCADE_TASK_LOAD_PHASE), 0)

#define ENTRY_HELP(N, TEXT_CALL)                         \
  TEXT_CALL;                                             \
  reg(R_A1) = reg(R_V0);                                 \
  reg(R_A0) = reg(R_S0);                                 \
  KIT_CALL_NOADDR(N, arcade_msg_window_text)

// 0x09a638e0 arcade_entry_select_phase: a0 the task. The network watch (its answer is the result
// of a frame it takes over), the state copy, the play clock and the state's entry; a state
// outside the table goes to the common tail. Every update ends at 0x09a6425c (v0 = the build
// request), the tail 0x09a64260, the return 0x09a64540 (ra reloaded) and 0x09a64544.
constexpr kit::frame_layout ENTRY_SELECT_PHASE_FRAME{FRAME, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(arcade_entry_select_phase, inner(0x09a63944), inner(0x09a63984), inner(0x09a63b5c), inner(0x09a63b88),
            inner(0x09a63c64), inner(0x09a63c84), inner(0x09a63ce8), inner(0x09a640fc), inner(0x09a64140),
            inner(0x09a64208), inner(0x09a6425c), inner(0x09a64260), resume(0x09a64540), inner(0x09a64544));
KIT_BODY(arcade_entry_select_phase) {
  KIT_BEGIN(arcade_entry_select_phase);
  KIT_FRAME_OPEN(ENTRY_SELECT_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  if (reg(R_V0) != 0) goto ret;
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) >= STATES) goto end;
  KIT_JUMP(psp_load_u32(kit::add(ARCADE_ENTRY_PHASE_STATES, kit::sll(reg(R_V0), 2))));

  KIT_LABEL(0x09a63944);  // state 0: the question in network play, else a whole frame of the list
  if (!screen_network_play()) {
    set_next(STATE_LIST);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, arcade_entry_select_phase);
    goto ret;
  }
  set_next(STATE_QUESTION);

  KIT_LABEL(0x09a63984);  // state 1: the source question; one key per frame
  if ((pressed() & (BUTTON_UP | BUTTON_DOWN)) != 0) {
    psp_store_u32(task(ARCADE_TASK_LOCAL_RESTART), psp_load_u32(task(ARCADE_TASK_LOCAL_RESTART)) ^ 1);
    KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    if (screen_network_play()) {
      ENTRY_HAND_OVER(6, ARCADE_SOURCE_PHASE_NET_BACK);
    } else {
      ENTRY_HAND_OVER(7, ARCADE_SOURCE_PHASE_BACK);
    }
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(8, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    if (!from_save_data()) {
      psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), 0);
      set_next(STATE_LIST);
      psp_store_u32(task(ARCADE_TASK_SHOWN_LIST), task(ARCADE_TASK_LIST5_IDS));
      psp_store_u32(task(ARCADE_TASK_SHOWN_COUNT), kit::sext16(psp_load_u16(task(ARCADE_TASK_LIST_COUNTS + 10))));
    } else {
      set_next(STATE_LOADING);
      reg(R_A0) = job();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(9, eboot::resource_block_setup);
    }
    psp_store_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT), 0);
  }
  goto end;

  KIT_LABEL(0x09a63b5c);  // state 2: the save-data job, then the saved entries of the six slots
  reg(R_A0) = job();
  KIT_CALL_NOADDR(10, eboot::save_load_task_step);
  if (reg(R_V0) == JOB_NO_DATA) goto no_data;
  if (reg(R_V0) != JOB_LOADED) goto end;
  set_next(STATE_NONE_FOUND);
  psp_store_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT), 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a63b88);  // the slot loop's head
slot:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(11, arcade_slot_entry_get);
  if (reg(R_V0) != 0) {
    reg(R_V1) = psp_load_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT));
    psp_store_u16(task(kit::add(ARCADE_TASK_SLOT_ENTRY_IDS, kit::sll(reg(R_V1), 1))), psp_load_u16(kit::add(reg(R_V0), ARCADE_ENTRY_ID)));
    psp_store_u32(task(kit::add(ARCADE_TASK_SLOT_ENTRY_BASES, kit::sll(reg(R_V1), 2))),
                  kit::add(psp_load_u32(kit::add(job(), SAVE_OP_STATE_DATA_BUFFER)),
                           kit::add(ARCADE_CONTENT_SLOT_FIRST, kit::mul(ARCADE_CONTENT_SLOT_SIZE, reg(R_S1)))));
    psp_store_u32(task(kit::add(ARCADE_TASK_SLOT_ENTRIES, kit::sll(reg(R_V1), 2))), reg(R_V0));
    psp_store_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT), kit::add(reg(R_V1), 1));
  }
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < SLOTS) goto slot;
  if (psp_load_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT)) == 0) {
    ENTRY_NOTICE(12, MSG_NONE_FOUND);
  } else {
    psp_store_u32(task(ARCADE_TASK_SHOWN_LIST), task(ARCADE_TASK_SLOT_ENTRY_IDS));
    psp_store_u32(task(ARCADE_TASK_SHOWN_COUNT), kit::sext16(psp_load_u16(task(ARCADE_TASK_SLOT_ENTRY_COUNT))));
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), 0);
    set_next(STATE_LIST);
  }
  goto end;
  KIT_LABEL(0x09a63c64);  // the job ended without save data
no_data:
  KIT_CALL_NOADDR_WITH(13, eboot::resource_free_by_block, job());
  set_next(STATE_QUESTION);
  goto end;

  KIT_LABEL(0x09a63c84);  // state 3: the notice that no saved entry was found
  if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(14, game_sub::text_panel_clear);
    KIT_CALL_NOADDR_WITH(15, eboot::resource_free_by_block, job());
    set_next(0);
    KIT_CALL_NOADDR_WITH(16, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto end;

  KIT_LABEL(0x09a63ce8);  // state 4: the entry list; one key per frame
  psp_store_u8(task(ARCADE_TASK_PREV_CURSOR), psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)));
  if ((pressed() & BUTTON_LEFT) != 0) {
    reg(R_V0) = kit::sub(cursor(), 1);
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), kit::slt(reg(R_V0), 0) != 0 ? kit::sub(count(), 1) : reg(R_V0));
    if (cursor() != field_s8(ARCADE_TASK_PREV_CURSOR)) {
      KIT_CALL_NOADDR_WITH(17, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(cursor(), 1);
    psp_store_u8(task(ARCADE_TASK_LIST_CURSOR), kit::slt(kit::sub(count(), 1), reg(R_V0)) != 0 ? 0 : reg(R_V0));
    if (cursor() != field_s8(ARCADE_TASK_PREV_CURSOR)) {
      KIT_CALL_NOADDR_WITH(18, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(19, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    if (screen_network_play()) {
      set_next(0);
      if (from_save_data()) {
        KIT_CALL_NOADDR_WITH(20, eboot::resource_free_by_block, job());
      }
    } else {
      ENTRY_HAND_OVER(21, ARCADE_ENTRY_LIST_PHASE_BACK);
    }
  } else if ((pressed() & BUTTON_CROSS) != 0 && kit::slt(0, count()) != 0) {
    // An empty list has no entry to start.
    if (!screen_network_play()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = MOTION_LEAVING;
      KIT_CALL_NOADDR(22, arcade_own_char_motion_play);
      set_next(STATE_MOTION);
      KIT_CALL_NOADDR_WITH(23, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
      KIT_CALL_NOADDR_WITH(24, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 7, 112, 0, 0, 0, 0, 0, ::kit::stacked(0));
      ENTRY_START(25);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = chosen_id();
      KIT_CALL_NOADDR(26, arcade_entry_find);
      reg(R_S1) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(27, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // No record for the id: its requirement counts as 0.
      reg(R_V1) = reg(R_S1) == 0 ? 0 : psp_load_u8(kit::add(reg(R_S1), ARCADE_ENTRY_EXTRA_LINE));
      if (psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_OWN_NAME_COLOUR)) < reg(R_V1)) {
        ENTRY_NOTICE(28, MSG_NOT_MET);
        set_next(STATE_NOT_MET);
      } else {
        ENTRY_HAND_OVER(29, ARCADE_ENTRY_LIST_PHASE_NET);
        if (from_save_data()) {
          reg(R_A0) = QUEST_DATA_AREA;
          reg(R_A1) = psp_load_u32(task(kit::add(ARCADE_TASK_SLOT_ENTRY_BASES, kit::sll(cursor(), 2))));
          reg(R_A2) = ENTRY_DATA_BYTES;
          KIT_CALL_NOADDR(30, eboot::memcpy);
          KIT_CALL_NOADDR_WITH(31, eboot::resource_free_by_block, job());
        }
        ENTRY_START(32);
      }
    }
  }
  goto end;

  KIT_LABEL(0x09a640fc);  // state 5: once the avatar's motion is over, the fade to black
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(33, eboot::player_table_get);
  if (reg(R_V0) == 0 || (psp_load_u16(kit::add(reg(R_V0), PLAYER_CHARACTER_LAYER0_FLAGS)) & MOTION_BUSY) == 0) {
    KIT_CALL_NOADDR_WITH(34, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         1);
    set_next(STATE_LEAVING);
  }
  goto end;

  KIT_LABEL(0x09a64140);  // state 6: once black, the scene reset and the play's phase
  if (!screen_fade_running()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(35, arcade_char_preview_begin);
    psp_store_u8(task(ARCADE_TASK_START_MARK), psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)));
    reg(R_V1) = psp_load_u32(SCREEN_FADE_PTR);
    if (psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE)) == 0)
      psp_store_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE), psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_PARKED_STATE)));
    KIT_CALL_NOADDR_WITH(36, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         0);
    ENTRY_HAND_OVER(37, ARCADE_ENTRY_LIST_PHASE_PLAY);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), 0);
  }
  goto end;

  KIT_LABEL(0x09a64208);  // state 7: the requirement notice until Cross
  if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(38, game_sub::text_panel_clear);
    KIT_CALL_NOADDR_WITH(39, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_next(STATE_LIST);
  }

  KIT_LABEL(0x09a6425c);  // the updates' end
end:
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_LABEL(0x09a64260);  // the common tail: the build's step, the drawing
  if (reg(R_V0) != 0) {
    SCREEN_LOAD_STEP(40, R_S0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(41, arcade_scene_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = screen_network_play() ? 3 : 0;
  KIT_CALL_NOADDR(42, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(43, arcade_msg_window_draw);
  if (screen_network_play()) {
    reg(R_A1) = msg_id(psp_load_u8(task(ARCADE_TASK_STARTER)) != 0 ? MSG_NET_TITLE_STARTER : MSG_NET_TITLE_MEMBER);
  } else {
    reg(R_V1) = field_s8(ARCADE_TASK_MENU_CURSOR);
    reg(R_A1) = msg_id(GROUP_TITLES[reg(R_V1) == 0 ? 0 : reg(R_V1) == 1 ? 1 : 2]);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(44, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(45, arcade_screen_title_draw);
  if (psp_load_u8(task(ARCADE_TASK_STATE)) < STATE_LIST) {
    for (u32 i = 0; i < 2; ++i) psp_store_u16(stack(ROW_IDS + 2 * i), msg_id(SOURCE_ROWS[i]));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MENU_X;
    reg(R_A2) = MENU_Y;
    reg(R_A3) = MENU_STEP;
    reg(R_T0) = psp_load_u32(task(ARCADE_TASK_LOCAL_RESTART));
    reg(R_T1) = 2;
    reg(R_T2) = stack(ROW_IDS);
    KIT_CALL_NOADDR(46, arcade_menu_list_draw);
    reg(R_V1) = psp_load_u32(task(ARCADE_TASK_LOCAL_RESTART));
    if (reg(R_V1) < 2) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = msg_id(SOURCE_HELP[reg(R_V1)]);
      ENTRY_HELP(47, KIT_CALL_NOADDR(48, arcade_msg_text));
    }
  } else if (screen_network_play()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = cursor();
    KIT_CALL_NOADDR(49, arcade_entry_detail_draw_net);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(MSG_NET_HELP);
    ENTRY_HELP(50, KIT_CALL_NOADDR(51, arcade_msg_text));
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = cursor();
    KIT_CALL_NOADDR(52, arcade_entry_detail_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = chosen_id();
    ENTRY_HELP(53, KIT_CALL_NOADDR(54, arcade_msg_by_key));
  }
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL(0x09a64538, game_sub::text_panel_draw);  // resumes at the return
ret:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a64544);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
