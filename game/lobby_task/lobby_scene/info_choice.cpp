// The info menu's choice screen about the own character: its entry (the part selections put
// aside and the camera turned to the player), its seven-step machine around choice lists A and
// B, and choice list B. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/lobby_scene/info_menu_common.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"

namespace game::lobby_task {

using kit::reg;

using namespace info_menu;

namespace {

constexpr u32 SOUND_REFUSED = 7;
constexpr u32 SOUND_PICKED = 15;
constexpr u32 NONE = 0xFFFF;
constexpr u32 SCREEN_ENTRIES = 2;
constexpr u32 TITLE_BASE = 10;       // the choice screen's titles: 10 + cursor
constexpr u32 SCREEN_STEPS = 7;
constexpr u32 VIEW_A = 4;            // camera view kinds of the two lists
constexpr u32 VIEW_B = 5;
constexpr f32 VIEW_NEAR = 120.0f;    // the view of the own player on entry
constexpr f32 VIEW_FAR = 300.0f;
constexpr u32 PART_RECORD_SIZE = 12;
constexpr u32 SHOWN_PARTS = 5;       // selections 1..5 go on display
constexpr u32 B_VALUES = 8;
constexpr u32 B_STATES = 6;
constexpr u32 B_TITLE_CHOOSING = 12;

// The saved selections in the order they are kept: +32 selection 2, +34 1, +36 3, +38 4, +40 5.
constexpr u32 SAVED_SELECTION[5] = {2, 1, 3, 4, 5};

u32 selection(u32 k) { return game_state(kit::add(GAME_STATE_EQUIPPED_SLOTS, kit::mul(k, 2))); }
u32 saved(u32 n) { return rec(kit::add(INFO_MENU_STATE_SAVED_PARTS, kit::mul(n, 2))); }
u32 cursor() { return psp_load_u8(rec(INFO_MENU_STATE_BYTE_9)); }
void set_step(u32 step) { psp_store_u8(rec(INFO_MENU_STATE_SUB_PHASE), step); }

// The part records of selections 1..5 to the display records (player record 0's equipment).
void show_part_records() {
  for (u32 k = 0; k < SHOWN_PARTS; ++k) {
    const u32 from = game_state(kit::add(GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, kit::mul(k + 1, PART_RECORD_SIZE)));
    const u32 to = game_state(GAME_STATE_PLAYER_RECORDS + (PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE) + PART_RECORD_SIZE * k);
    for (u32 w = 0; w < PART_RECORD_SIZE; w += 4) psp_store_u32(to + w, psp_load_u32(from + w));
  }
}

}  // namespace

// The part records rebuilt, put on display and the own player's rebuild queued; N numbers two
// calls.
#define SHOW_PARTS(N)                                    \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);              \
  KIT_CALL_NOADDR(N##1, eboot::part_records_rebuild);    \
  show_part_records();                                   \
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);              \
  KIT_CALL_NOADDR(N##2, char_queue_add_rebuild)

// The own player's MAIN_FLAGS with the choice screen's mark set (SET true) or cleared; N numbers
// the call.
#define MARK_OWN_PLAYER(N, SET)                                                                  \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                                  \
  reg(R_A1) = psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX));                                  \
  KIT_CALL_NOADDR(N, eboot::player_table_get);                                                   \
  psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_MAIN_FLAGS),                                \
                (SET) ? (psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_MAIN_FLAGS)) |        \
                         PLAYER_CHARACTER_MAIN_INFO_VIEW)                                        \
                      : (psp_load_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_MAIN_FLAGS)) &        \
                         ~PLAYER_CHARACTER_MAIN_INFO_VIEW))

// 0x09a5fbc0 choice_screen_enter: a0 the InfoMenuState. Selections 1..5 are put aside (and the
// player rebuilt without them when any was set) and the camera turns to the own player. s0 the
// record (+0), s1 the count of selections put aside (+4), ra +12.
constexpr kit::frame_layout CHOICE_SCREEN_ENTER_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(choice_screen_enter) {
  KIT_ENTER(choice_screen_enter);
  KIT_FRAME_OPEN(CHOICE_SCREEN_ENTER_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(rec(INFO_MENU_STATE_BYTE_9), 0);
  psp_store_u8(rec(INFO_MENU_STATE_COUNT), SCREEN_ENTRIES);
  psp_store_u8(rec(INFO_MENU_STATE_HIDDEN), 0);
  set_title(kit::add(TITLE_BASE, cursor()));
  for (u32 n = 0; n < 5; ++n) psp_store_u16(saved(n), psp_load_u16(selection(SAVED_SELECTION[n])));
  reg(R_S1) = 0;
  for (u32 n = 0; n < 5; ++n) {
    if (psp_load_u16(saved(n)) != NONE) {
      psp_store_u16(selection(SAVED_SELECTION[n]), NONE);
      reg(R_S1) = kit::add(reg(R_S1), 1);
    }
  }
  if (reg(R_S1) == 0) {
    psp_store_u8(rec(INFO_MENU_STATE_PARTS_PUT_ASIDE), 0);
  } else {
    SHOW_PARTS(1);
    psp_store_u8(rec(INFO_MENU_STATE_PARTS_PUT_ASIDE), 1);
  }
  reg(R_A0) = camera();
  guest_regs.f[12] = VIEW_NEAR;
  guest_regs.f[13] = VIEW_FAR;
  KIT_CALL_NOADDR(2, eboot::camera_view_far);
  KIT_FRAME_RETURN();
}

// 0x09a5fe38 choice_screen_step: a0 the InfoMenuState; v0 3 when the screen is finished, else 2.
// The sub-phase's block comes from the overlay's table; every block leaves through 0x09a6038c
// (v0 2) or 0x09a60390 (v0 set). s0 the record (+0), s1 the pad bits (+4), ra +12.
constexpr kit::frame_layout CHOICE_SCREEN_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(choice_screen_step, inner(0x09a5fe88), inner(0x09a5ff58), inner(0x09a601ec), inner(0x09a6024c),
            inner(0x09a60288), inner(0x09a602c4), inner(0x09a602f4), inner(0x09a6038c), inner(0x09a60390));
KIT_BODY(choice_screen_step) {
  KIT_BEGIN(choice_screen_step);
  KIT_FRAME_OPEN(CHOICE_SCREEN_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_PHASE));
  if (reg(R_V1) < SCREEN_STEPS) KIT_JUMP(psp_load_u32(kit::add(CHOICE_SCREEN_CASES, kit::sll(reg(R_V1), 2))));
  goto running;

  KIT_LABEL(0x09a5fe88);  // choice_screen_open: wait for the rebuild and the camera
  if (psp_load_u8(rec(INFO_MENU_STATE_PARTS_PUT_ASIDE)) != 1) goto mark;
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(2, char_queue_rebuild_hidden);
  if (reg(R_V0) == 1) goto mark;
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(3, word_is_nonzero);
  if (reg(R_V0) != 0) goto open_wait;
mark:
  MARK_OWN_PLAYER(4, true);
open_wait:
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(5, word_is_nonzero);
  if (reg(R_V0) != 0) goto running;
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(6, eboot::camera_transition_busy);
  if (reg(R_V0) == 0) set_step(1);
  goto running;

  KIT_LABEL(0x09a5ff58);  // choice_screen_menu: the two entries
  set_title(kit::add(TITLE_BASE, cursor()));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = rec(INFO_MENU_STATE_BYTE_9);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_COUNT));
  KIT_CALL_NOADDR(7, eboot::menu_cursor_input);
  set_draw(DRAW_TITLE);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(8, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
    psp_store_u8(kit::add(kit::add(camera(), CAMERA_VIEW_KINDS), psp_load_u32(kit::add(camera(), CAMERA_VIEW_STEP))),
                 cursor() == 0 ? VIEW_A : VIEW_B);
    reg(R_A0) = camera();
    reg(R_A1) = 0;
    reg(R_A2) = cursor() == 0 ? 0 : 1;
    reg(R_A3) = kit::add(camera(), CAMERA_VIEW_TARGET);
    KIT_CALL_NOADDR(9, eboot::camera_view_switch);
    set_step(2);
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    if (psp_load_u8(rec(INFO_MENU_STATE_PARTS_PUT_ASIDE)) == 1) {
      for (u32 n = 0; n < 5; ++n) psp_store_u16(selection(SAVED_SELECTION[n]), psp_load_u16(saved(n)));
      SHOW_PARTS(10);
    }
    set_step(6);
    reg(R_A0) = camera();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(11, eboot::camera_view_return);
    KIT_CALL_NOADDR_WITH(12, lobby_menu_sound, info_menu::lobby(), SOUND_BACK);
  }
  goto running;

  KIT_LABEL(0x09a601ec);  // choice_screen_start: the chosen list once the camera is there
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(13, eboot::camera_transition_busy);
  if (reg(R_V0) == 1) goto running;
  reg(R_A0) = reg(R_S0);
  if (cursor() == 0) {
    KIT_CALL_NOADDR(14, choice_a_init);
    set_step(3);
  } else if (cursor() == 1) {
    KIT_CALL_NOADDR(15, choice_b_reset);
    set_step(4);
  }
  goto running;

  KIT_LABEL(0x09a6024c);  // choice_screen_run_a
  psp_store_u16(rec(INFO_MENU_STATE_FLAGS), psp_load_u16(rec(INFO_MENU_STATE_FLAGS)) | 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(16, choice_a_update);
  goto list_ran;

  KIT_LABEL(0x09a60288);  // choice_screen_run_b
  psp_store_u16(rec(INFO_MENU_STATE_FLAGS), psp_load_u16(rec(INFO_MENU_STATE_FLAGS)) | 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(17, choice_b_update);
list_ran:
  if (reg(R_V0) == FINISHED) {
    reg(R_A0) = camera();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(18, eboot::camera_view_return);
    set_step(5);
  }
  goto running;

  KIT_LABEL(0x09a602c4);  // choice_screen_back: the camera returning from a list
  set_title(kit::add(TITLE_BASE, cursor()));
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(19, eboot::camera_transition_busy);
  if (reg(R_V0) == 0) set_step(1);
  goto running;

  KIT_LABEL(0x09a602f4);  // choice_screen_close: unmark the player, wait for the queue and camera
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(20, char_queue_rebuild_hidden);
  if (reg(R_V0) == 1) goto unmark;
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(21, word_is_nonzero);
  if (reg(R_V0) != 0) goto close_wait;
unmark:
  MARK_OWN_PLAYER(22, false);
close_wait:
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(23, word_is_nonzero);
  if (reg(R_V0) != 0) goto running;
  reg(R_A0) = camera();
  KIT_CALL_NOADDR(24, eboot::camera_transition_busy);
  if (reg(R_V0) != 0) goto running;
  reg(R_V0) = FINISHED;
  goto done;

running:
  KIT_LABEL(0x09a6038c);
  reg(R_V0) = RUNNING;
done:
  KIT_LABEL(0x09a60390);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a60fc8 info_choice_running: a0 the InfoMenuState; v0 1 while the scene is in the info menu
// (mode 42) and a choice list runs this frame.
KIT_BODY(info_choice_running) {
  KIT_ENTER(info_choice_running);
  reg(R_V0) = psp_load_u32(kit::add(psp_load_u32(LOBBY_OBJECT_PTR), LOBBY_CONTEXT_MODE)) == 42 &&
                      (psp_load_u16(kit::add(reg(R_A0), INFO_MENU_STATE_FLAGS)) & 1) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09a60ff8 choice_b_reset: a0 the InfoMenuState.
KIT_BODY(choice_b_reset) {
  KIT_ENTER(choice_b_reset);
  psp_store_u8(kit::add(reg(R_A0), INFO_MENU_STATE_CHOICE_B_STATE), 0);
  psp_store_u8(kit::add(reg(R_A0), INFO_MENU_STATE_CHOICE_B_CURSOR), 0);
  KIT_RETURN();
}

// 0x09a61008 choice_b_update: a0 the InfoMenuState; v0 2 while choice B runs, 3 once it is left.
// The state's block comes from the overlay's table; blocks 0..4 leave through 0x09a612a4 /
// 0x09a612a8, the frame is released at 0x09a612c8. s0 the record (+20), s1 the pad bits (+24),
// ra +28 of the 32-byte frame.
constexpr kit::frame_layout CHOICE_B_UPDATE_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(choice_b_update, inner(0x09a61118), inner(0x09a61124), inner(0x09a611e0), inner(0x09a61234),
            inner(0x09a61268), inner(0x09a6129c), inner(0x09a612a4), inner(0x09a612a8), inner(0x09a612c8));
KIT_BODY(choice_b_update) {
  KIT_BEGIN(choice_b_update);
  KIT_FRAME_OPEN(CHOICE_B_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  INFO_MENU_HIDE_TOGGLE(2);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE));
  if (reg(R_V1) < B_STATES) KIT_JUMP(psp_load_u32(kit::add(CHOICE_B_CASES, kit::sll(reg(R_V1), 2))));
  goto leave;

  KIT_LABEL(0x09a61118);  // state 0
  psp_store_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE), 1);
  goto leave;

  KIT_LABEL(0x09a61124);  // state 1: choosing
  set_title(B_TITLE_CHOOSING);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = rec(INFO_MENU_STATE_CHOICE_B_CURSOR);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = B_VALUES;
  KIT_CALL_NOADDR(3, eboot::menu_cursor_input);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX));
    KIT_CALL_NOADDR(4, eboot::player_table_get);
    if (psp_load_u8(kit::add(reg(R_V0), PLAYER_CHARACTER_PART_LOAD_BYTE)) != psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_CURSOR))) {
      psp_store_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE), 2);
      set_title(TITLE_WAITING);
      psp_store_u8(rec(INFO_MENU_STATE_CHOICE), 0);
      KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, info_menu::lobby(), SOUND_PICKED);
    } else {
      KIT_CALL_NOADDR_WITH(6, lobby_menu_sound, info_menu::lobby(), SOUND_REFUSED);  // already the player's value
    }
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(7, lobby_menu_sound, info_menu::lobby(), SOUND_BACK);
    psp_store_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE), 5);
  }
  goto leave;

  KIT_LABEL(0x09a611e0);  // state 2: apply
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state(GAME_STATE_PLAYER_INDEX));
  KIT_CALL_NOADDR(8, eboot::player_table_get);
  if (psp_load_u8(kit::add(reg(R_V0), PLAYER_CHARACTER_PART_LOAD_BYTE)) != psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_CURSOR))) {
    psp_store_u8(game_state(GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B), psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_CURSOR)));
    psp_store_u8(kit::add(reg(R_V0), PLAYER_CHARACTER_PART_LOAD_BYTE), psp_load_u8(rec(INFO_MENU_STATE_CHOICE_B_CURSOR)));
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    KIT_CALL_NOADDR(9, char_queue_add_rebuild);
  }
  psp_store_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE), 3);
  set_title(TITLE_WAITING);
  goto leave;

  KIT_LABEL(0x09a61234);  // state 3: waiting for the queue
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(10, word_is_nonzero);
  if (reg(R_V0) == 0) {
    psp_store_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE), 4);
    set_title(TITLE_DONE);
    set_draw(DRAW_TITLE | DRAW_PROMPT);
  }
  goto leave;

  KIT_LABEL(0x09a61268);  // state 4: the done prompt
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    psp_store_u8(rec(INFO_MENU_STATE_CHOICE_B_STATE), 1);
    set_draw(DRAW_TITLE);
    KIT_CALL_NOADDR_WITH(11, lobby_menu_sound, info_menu::lobby(), SOUND_CONFIRM);
  }
  goto leave;

  KIT_LABEL(0x09a6129c);  // state 5: left
  reg(R_V0) = FINISHED;
  goto release;

leave:
  KIT_LABEL(0x09a612a4);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_HIDDEN));
  KIT_LABEL(0x09a612a8);
  if (reg(R_V1) == 1) set_draw(psp_load_u16(rec(INFO_MENU_STATE_DRAW_FLAGS)) & ~DRAW_TITLE);
  reg(R_V0) = RUNNING;
release:
  KIT_LABEL(0x09a612c8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
