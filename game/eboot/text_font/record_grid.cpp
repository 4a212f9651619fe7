// The record grid selector: its life cycle and its operation switch. Its per-frame update, with
// the modes that open the grid and move its cursor, is the lobby profile store screen's.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/destructor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/record_grid.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

u32 sel() { return reg(R_S0); }
void set_byte(u32 at, u32 v) { psp_store_u8(sel() + at, static_cast<u8>(v)); }

}  // namespace

// 0x088eff78 record_grid_construct: a0 = the object; it becomes the selector; v0 = a0.
KIT_BODY(record_grid_construct) {
  KIT_ENTER(record_grid_construct);
  psp_store_u32(LOBBY_LIST_WINDOW_PTR, reg(R_A0));
  reg(R_V0) = reg(R_A0);
  KIT_RETURN();
}

// 0x088eff88 record_grid_destroy: a0 = the object or 0, a1 = release flag (signed low half);
// v0 = a0. The selector word is cleared; a flag above 0 frees the object.
GAME_DESTRUCTOR_BODY(record_grid_destroy, psp_store_u32(LOBBY_LIST_WINDOW_PTR, 0), operator_delete)

// 0x088effd8 record_grid_init: a0 = the selector (s0); its working area cleared. 16-byte frame,
// s0 +0, ra +12.
KIT_BODY(record_grid_init) {
  KIT_BEGIN(record_grid_init);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0) + LOBBY_LIST_WINDOW_PEER_SLOTS;
  reg(R_A1) = 0;
  reg(R_A2) = (RECEIVED_PROFILE_SLOT_SIZE * RECEIVED_PROFILE_SLOT_COUNT);
  KIT_CALL_NOADDR(1, memset);
  set_byte(LOBBY_LIST_WINDOW_BOX_FLAG, 0);
  set_byte(LOBBY_LIST_WINDOW_BOX_OPEN, 0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088f0018 record_grid_noop
KIT_BODY(record_grid_noop) {
  KIT_ENTER(record_grid_noop);
  KIT_RETURN();
}

// 0x088f0020 record_grid_reset: a0 = the selector (s0); back to mode 0, the GameState's own
// record refreshed and game_sub's record cleared; v0 = 0. 16-byte frame, s0 +0, ra +12.
KIT_BODY(record_grid_reset) {
  KIT_BEGIN(record_grid_reset);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  set_byte(LOBBY_LIST_WINDOW_STATE, 0);
  set_byte(LOBBY_LIST_WINDOW_CURSOR, 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, own_profile_refresh);  // game_state_halfwords_423794_set
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(2, game_sub::partner_summary_rebuild);  // game_state_record_clear
  set_byte(LOBBY_LIST_WINDOW_TITLE_LIST_SEEN, 0);
  set_byte(LOBBY_LIST_WINDOW_VIEW_READY, 0);
  set_byte(LOBBY_LIST_WINDOW_LAST_PAGE, 0);
  reg(R_V0) = 0;
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088f0088 record_grid_operation: a0 = the selector, a1 = argument, a2 = operation; the
// operation's result. 0 and 1 get a2 = the end of the GameState's records, 2 and 3 their own
// number; any other goes to the received-profile box with a2 as it is.
KIT_BODY(record_grid_operation) {
  KIT_ENTER(record_grid_operation);
  if (reg(R_A2) == 0) {
    reg(R_A2) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_PROFILE;
    KIT_TAIL(profile_viewer_input);
  }
  if (reg(R_A2) == 1) {
    reg(R_A2) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_PROFILE;
    KIT_TAIL(profile_title_edit_screen);
  }
  if (reg(R_A2) == 2) KIT_TAIL(member_request_screen);
  if (reg(R_A2) == 3) KIT_TAIL(record_grid_update);
  KIT_TAIL(received_profile_box);
}

}  // namespace game::eboot
