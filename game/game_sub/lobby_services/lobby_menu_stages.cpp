// The lobby menu's request and its three stages (start, menu, rebuild of the lobby scene), run
// one call a frame through the LobbyMenuRecord's stage member pointer, the two awards checked
// when the menu opens, and the visitor refresh when a game task starts. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 VISITOR_SETTINGS_SHOWN = 3;
// The stages' member pointers in this overlay's data, and the main executable's zero vector.
// The lobby scene mode the menu's request sets (with the scene held busy).
constexpr u32 MENU_REQUEST = 63;
constexpr u32 MENU_OPEN_SOUND = 9;
// The awards of the menu's opening: a visitor with every unlock and the player's name, and five
// visitors at a growth of exactly 7000.
constexpr u32 AWARD_ALL_UNLOCKS = 43;
constexpr u32 AWARD_FIVE_GROWN = 44;
constexpr u32 ALL_UNLOCKS_HIGH = 0xF;
constexpr u32 NAME_BYTES = 18;
constexpr u32 GROWN_VALUE = 7000;
constexpr u32 GROWN_COUNT = 5;
constexpr u32 AWARD_REQUEST = 7;
// The ScreenFade's state word: 0 and 3 mean no fade runs.
constexpr u32 FADE_FRAMES = 8;
// The area manager's object: virtual slot 9 rebuilds what the scene shows.
// The area records whose visitors keep their growth and orders at a game task's start.
constexpr u32 KEPT_AREAS[] = {1001, 1002, 1003, 1101, 1102, 1103, 2001, 2002, 2003, 2101, 2102, 2103, 3001,
                              3002, 3003, 3004, 3005, 3101, 3102, 10101, 10102, 10103, 10201, 10202, 10301};

bool fade_idle() {
  const u32 state = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
  return state == 0 || state == 3;
}

}  // namespace

// Installs the stage constant CONSTANT into the record in s0 when one of its words is set: the
// three words go through a local copy at sp + 16, as the member pointer test wants them.
#define INSTALL_STAGE(N, CONSTANT)                                                         \
  for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_SP) + 16 + 4 * w, psp_load_u32((CONSTANT) + 4 * w)); \
  reg(R_A0) = reg(R_SP) + 16;                                                              \
  KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                        \
  if ((reg(R_V0) & 0xFF) != 0) {                                                           \
    for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_S0) + LOBBY_MENU_RECORD_STAGE + 4 * w, psp_load_u32(reg(R_SP) + 16 + 4 * w)); \
  }

// 0x09c1f628 lobby_request_mode63: a0 the LobbyMenuRecord. The lobby's request gets flag 1 and
// code 63, and the start stage is installed. 32-byte frame: the copy +16, s0 (the record) +0,
// ra +28.
constexpr kit::frame_layout LOBBY_REQUEST_MODE63_FRAME{32, {{R_RA, 28}, {R_S0, 0}}};
KIT_BODY(lobby_request_mode63) {
  KIT_BEGIN(lobby_request_mode63);
  KIT_FRAME_OPEN(LOBBY_REQUEST_MODE63_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, MENU_REQUEST);
  INSTALL_STAGE(1, START_STAGE)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f860 lobby_menu_run_stage: a0 the LobbyMenuRecord; runs the installed stage, if any.
// 16-byte frame: s0 (the record) +8, ra +12.
constexpr kit::frame_layout LOBBY_MENU_RUN_STAGE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_menu_run_stage) {
  KIT_BEGIN(lobby_menu_run_stage);
  KIT_FRAME_OPEN(LOBBY_MENU_RUN_STAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + LOBBY_MENU_RECORD_STAGE;
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + LOBBY_MENU_RECORD_STAGE;
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f8a0 lobby_menu_stage_start: a0 the LobbyMenuRecord; phase 0, no display flags, and the
// menu stage next. Frame as lobby_request_mode63.
constexpr kit::frame_layout LOBBY_MENU_STAGE_START_FRAME{32, {{R_RA, 28}, {R_S0, 0}}};
KIT_BODY(lobby_menu_stage_start) {
  KIT_BEGIN(lobby_menu_stage_start);
  KIT_FRAME_OPEN(LOBBY_MENU_STAGE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_PHASE, 0);
  psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
  INSTALL_STAGE(1, MENU_STAGE_CONSTANT)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f918 lobby_menu_stage_menu: a0 the LobbyMenuRecord. Phase 0 opens the menu (its sound
// and the two awards), phase 1 runs one frame of it and, once it has closed, rebuilds the
// visitor summary and takes the setting mirror; phase 2 installs the rebuild stage. 32-byte
// frame: the stage copy +16, the scan's index +8 and count +12, s0 (the record) +0, ra +28. The
// award-43 scan at 0x09c1f980, the award-44 check 0x09c1fa48 and count 0x09c1fa78, phase 1
// 0x09c1fb00, phase 2 0x09c1fb6c, the return 0x09c1fbbc (ra) and 0x09c1fbc0.
constexpr kit::frame_layout LOBBY_MENU_STAGE_MENU_FRAME{32, {{R_RA, 28}, {R_S0, 0}}};
KIT_ENTRIES(lobby_menu_stage_menu, inner(0x09c1f980), inner(0x09c1fa48), inner(0x09c1fa78),
            inner(0x09c1fb00), inner(0x09c1fb6c), inner(0x09c1fbbc), inner(0x09c1fbc0));
KIT_BODY(lobby_menu_stage_menu) {
  KIT_BEGIN(lobby_menu_stage_menu);
  KIT_FRAME_OPEN(LOBBY_MENU_STAGE_MENU_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_PHASE);
  if (reg(R_V0) == 1) goto run;
  if (reg(R_V0) == 2) goto finish;
  if (reg(R_V0) != 0) goto out;
  psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_PHASE, 1);
  psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = MENU_OPEN_SOUND;
  KIT_CALL_NOADDR(1, lobby_task::lobby_menu_sound);
  // Award 43: the first visitor with all 36 unlocks (nothing above) and the player's name.
  reg(R_A0) = roster_game_state();
  reg(R_A1) = AWARD_ALL_UNLOCKS;
  KIT_CALL_NOADDR(2, eboot::save_mask64_test_bit);
  if ((reg(R_V0) & 0xFF) != 0) goto award44;
  psp_store_u32(reg(R_SP) + 8, 0);
  for (;;) {
    KIT_LABEL(0x09c1f980);
    reg(R_V1) = roster_visitor(psp_load_u32(reg(R_SP) + 8));
    if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) != 0 &&
        psp_load_u32(reg(R_V1) + ROSTER_RECORD_UNLOCKED) == 0xFFFFFFFFu &&
        psp_load_u32(reg(R_V1) + ROSTER_RECORD_UNLOCKED + 4) == ALL_UNLOCKS_HIGH) {
      reg(R_A0) = reg(R_V1) + ROSTER_RECORD_NAME;
      reg(R_A1) = roster_game_state() + GAME_STATE_OWN_PROFILE;
      reg(R_A2) = NAME_BYTES;
      KIT_CALL_NOADDR(3, eboot::memcmp);
      if (reg(R_V0) == 0) {
        reg(R_A0) = roster_game_state();
        reg(R_A1) = AWARD_ALL_UNLOCKS;
        KIT_CALL_NOADDR(4, eboot::save_mask64_set_bit);
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = AWARD_REQUEST;
        reg(R_A2) = AWARD_ALL_UNLOCKS;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(5, eboot::ui_request_push);
        goto award44;
      }
    }
    psp_store_u32(reg(R_SP) + 8, kit::add(psp_load_u32(reg(R_SP) + 8), 1));
    if (!kit::slt(psp_load_u32(reg(R_SP) + 8), ROSTER_VISITORS)) break;
  }
award44:
  // Award 44: five visitors or more at a growth of exactly 7000.
  KIT_LABEL(0x09c1fa48);
  reg(R_A0) = roster_game_state();
  reg(R_A1) = AWARD_FIVE_GROWN;
  KIT_CALL_NOADDR(6, eboot::save_mask64_test_bit);
  if ((reg(R_V0) & 0xFF) != 0) goto out;
  psp_store_u32(reg(R_SP) + 8, 0);
  psp_store_u32(reg(R_SP) + 12, 0);
  for (;;) {
    KIT_LABEL(0x09c1fa78);
    reg(R_V1) = roster_visitor(psp_load_u32(reg(R_SP) + 8));
    if (psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE) != 0 &&
        kit::sext16(psp_load_u16(reg(R_V1) + ROSTER_RECORD_GROWTH_VALUE)) == GROWN_VALUE) {
      psp_store_u32(reg(R_SP) + 12, kit::add(psp_load_u32(reg(R_SP) + 12), 1) & 0xFF);
    }
    psp_store_u32(reg(R_SP) + 8, kit::add(psp_load_u32(reg(R_SP) + 8), 1));
    if (!kit::slt(psp_load_u32(reg(R_SP) + 8), ROSTER_VISITORS)) break;
  }
  if (psp_load_u32(reg(R_SP) + 12) < GROWN_COUNT) goto out;
  reg(R_A0) = roster_game_state();
  reg(R_A1) = AWARD_FIVE_GROWN;
  KIT_CALL_NOADDR(7, eboot::save_mask64_set_bit);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = AWARD_REQUEST;
  reg(R_A2) = AWARD_FIVE_GROWN;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(8, eboot::ui_request_push);
  goto out;

run:
  KIT_LABEL(0x09c1fb00);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, lobby_menu_frame);
  if (reg(R_V0) == 2) goto out;
  psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_PHASE, 2);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, game_state_record_clear);
  for (u32 t = 0; t < VISITOR_SETTINGS_SHOWN; ++t) {
    psp_store_u8(roster_game_state() + GAME_STATE_RECORD_MARKS + t, psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_SETTING_MIRROR + t));
  }
  goto out;

finish:
  KIT_LABEL(0x09c1fb6c);
  psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 0);
  INSTALL_STAGE(11, REBUILD_STAGE)
out:
  KIT_LABEL(0x09c1fbbc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c1fbc0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef INSTALL_STAGE

// 0x09c1fbd0 lobby_menu_stage_rebuild: a0 the LobbyMenuRecord. By its step: a changed menu fades
// to black (else straight to step 4); once faded the lobby characters are marked, the managed
// objects, area records and characters removed, then the player's objects, the area, the roster
// placement and the characters made anew and the fade opened; when no fade runs the request
// ends with no stage left. The MenuContext's lobby-menu byte is cleared in step 4. 16-byte
// frame: s0 (the record) +4, s1 (the player) +8, ra +12.
constexpr kit::frame_layout LOBBY_MENU_STAGE_REBUILD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_menu_stage_rebuild) {
  KIT_BEGIN(lobby_menu_stage_rebuild);
  KIT_FRAME_OPEN(LOBBY_MENU_STAGE_REBUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(roster_game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, lobby_menu_changed);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
      reg(R_A1) = FADE_FRAMES;
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
      psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 1);
    } else {
      psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 4);
    }
  } else if (reg(R_V0) == 1) {
    if (fade_idle()) {
      reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
      KIT_CALL_NOADDR(4, lobby_task::lobby_chars_set_flag4);
      psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 2);
    }
  } else if (reg(R_V0) == 2) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    KIT_CALL_NOADDR(5, managed_objects_clear);
    reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
    KIT_CALL_NOADDR(6, eboot::area_records_destroy_all);
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    KIT_CALL_NOADDR(7, lobby_task::lobby_chars_destroy_all);
    psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 3);
  } else if (reg(R_V0) == 3) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(8, spawn_class1a_on_entity);
    // a2 stays what the attach left there.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(9, spawn_class01_on_entity);
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
    KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_AREA_LOADED));
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(11, roster_placement_build);
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    reg(R_A1) = psp_load_u16(roster_game_state() + GAME_STATE_AREA_ID);
    KIT_CALL_NOADDR(12, lobby_task::lobby_chars_create);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = FADE_FRAMES;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(13, eboot::screen_fade_start_black);
    psp_store_u8(reg(R_S0) + LOBBY_MENU_RECORD_STEP, 4);
  } else if (reg(R_V0) == 4) {
    if (fade_idle()) {
      psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_S0) + LOBBY_MENU_RECORD_STAGE + 4 * w, psp_load_u32(NULL_MEMBER_POINTER + 4 * w));
    }
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_RANK_SOURCE, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f6b8 visitor_task_start_refresh: a0 the LobbyMenuRecord. Outside the 25 kept areas the
// visitors grow and their orders count down; then levels, unlocks, counters and the summary are
// brought up to date. 16-byte frame: s0 (the record) +8, ra +12.
constexpr kit::frame_layout VISITOR_TASK_START_REFRESH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(visitor_task_start_refresh) {
  KIT_BEGIN(visitor_task_start_refresh);
  KIT_FRAME_OPEN(VISITOR_TASK_START_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u16(roster_game_state() + GAME_STATE_PLAY_DATA);
  reg(R_V0) = 0;
  for (const u32 area : KEPT_AREAS) reg(R_V0) = reg(R_V0) | (reg(R_V1) == area ? 1 : 0);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, partner_growth_apply);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, partner_ability_countdown);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, partner_level_up);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, partner_abilities_unlock_all);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, partner_talk_pages_clear);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, game_state_record_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
