// The roster menu's frame: the opening frame, browsing (top page or a page), the drawing, and the
// apply sequence that writes the menu's edits into the game record behind a fade to black with the
// lobby characters rebuilt, or closes the menu at once when nothing changed.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace game::lobby_task {
namespace {

constexpr u32 OPEN_SOUND = 9;
constexpr u32 FADE_FRAMES = 8;
constexpr u32 APPLY_STEPS = 6;

// The apply sequence goes on with its next step in the next frame.
void advance() {
  const u32 at = reg(R_S0) + ROSTER_MENU_STATE_PAGE_FLAG;
  psp_store_u8(at, kit::add(psp_load_u8(at), 1) & 0xFF);
}

}  // namespace

// 0x09a68418 roster_menu_update: a0 the RosterMenuState; once a frame while the menu is the mode.
constexpr kit::frame_layout ROSTER_MENU_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(roster_menu_update) {
  KIT_BEGIN(roster_menu_update);
  KIT_FRAME_OPEN(ROSTER_MENU_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_MENU_STATE));
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = OPEN_SOUND;
    KIT_CALL_NOADDR(1, lobby_menu_sound);
    psp_store_u8(reg(R_S0) + ROSTER_MENU_STATE_MENU_STATE, 1);
    psp_store_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_FLAG, 0);
    psp_store_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_STATE, 0);
    psp_store_u8(reg(R_S0) + ROSTER_MENU_STATE_TOP_CURSOR, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, roster_list_snapshot);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, roster_menu_browse);
  } else if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, roster_menu_browse);
  } else if (reg(R_V0) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, roster_menu_apply_step);
  }
  // Drawn only while the menu browses after this frame's step.
  if (kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_MENU_STATE)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, roster_menu_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a684c8 roster_menu_close: a0 the RosterMenuState; the lobby leaves the menu's mode.
KIT_BODY(roster_menu_close) {
  KIT_ENTER(roster_menu_close);
  const u32 context = psp_load_u32(LOBBY_OBJECT_PTR);
  psp_store_u8(context + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(context + LOBBY_CONTEXT_MODE, 0);
  psp_store_u8(reg(R_A0) + ROSTER_MENU_STATE_MENU_STATE, 0);
  KIT_RETURN();
}

// 0x09a684e8 roster_menu_browse: a0 the RosterMenuState; the top page or the running page.
constexpr kit::frame_layout ROSTER_MENU_BROWSE_FRAME{16, {{R_RA, 12}}};
KIT_BODY(roster_menu_browse) {
  KIT_BEGIN(roster_menu_browse);
  KIT_FRAME_OPEN(ROSTER_MENU_BROWSE_FRAME);
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_A0) + ROSTER_MENU_STATE_PAGE_FLAG));
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR(1, roster_menu_top_page);
  } else if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR(2, roster_menu_page);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a68538 roster_menu_apply_step: a0 the RosterMenuState; one step of the apply sequence, by
// the step byte through the step table. The steps run in this frame (s0 the menu) and leave
// through roster_apply_step_exit.
constexpr kit::frame_layout ROSTER_MENU_APPLY_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(roster_menu_apply_step, inner(0x09a68570), inner(0x09a685b4), inner(0x09a68600), inner(0x09a68630),
            inner(0x09a68688), inner(0x09a686ac), inner(0x09a686e4), inner(0x09a686e8));
KIT_BODY(roster_menu_apply_step) {
  KIT_BEGIN(roster_menu_apply_step);
  KIT_FRAME_OPEN(ROSTER_MENU_APPLY_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_S0) + ROSTER_MENU_STATE_PAGE_FLAG));
  if (reg(R_V0) >= APPLY_STEPS) goto step_exit;  // unsigned: a negative step is outside too
  KIT_JUMP(psp_load_u32(ROSTER_APPLY_STEP_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a68570);  // step 0: nothing changed closes at once, else the fade to black starts
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, roster_unchanged_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, roster_menu_close);
    goto step_exit;
  }
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
  advance();
  goto step_exit;

  KIT_LABEL(0x09a685b4);  // step 1: once the screen is dark the characters are flagged
  if (scene::fade_idle()) {
    reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
    KIT_CALL_NOADDR(4, lobby_chars_set_flag4);
    advance();
  }
  goto step_exit;

  KIT_LABEL(0x09a68600);  // step 2: the characters go and the edits are written
  reg(R_A0) = psp_load_u32(AREA_MANAGER_PTR);
  KIT_CALL_NOADDR(5, eboot::area_objects_destroy_all);
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
  KIT_CALL_NOADDR(6, lobby_chars_destroy_all);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, roster_apply_changes);
  advance();
  goto step_exit;

  KIT_LABEL(0x09a68630);  // step 3: the characters are created again from the new roster
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR));
  KIT_CALL_TO_NOADDR(8, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_AREA_LOADED));
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(9, game_sub::gs_roster_slots_prepare);
  reg(R_A0) = psp_load_u32(LOBBY_CHARACTER_LIST_PTR);
  reg(R_A1) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  KIT_CALL_NOADDR(10, lobby_chars_create);
  advance();
  goto step_exit;

  KIT_LABEL(0x09a68688);  // step 4: the fade back from black starts
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(11, eboot::screen_fade_start_black);
  advance();
  goto step_exit;

  KIT_LABEL(0x09a686ac);  // step 5: once the screen is clear the menu closes
  if (scene::fade_idle()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(12, roster_menu_close);
  }

step_exit:
  KIT_LABEL(0x09a686e4);  // the steps' shared ending
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a686e8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
