// The record grid selector: its life cycle, its operation switch, the head of its per-frame
// update and the two update modes that open the grid and move its cursor. The other modes and
// the grid's drawing continue in the lobby screens' code, in the update's frame.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/destructor.h"
#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/eboot/text_font/record_grid.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 BUTTON_UP = 0x10, BUTTON_RIGHT = 0x20, BUTTON_DOWN = 0x40, BUTTON_LEFT = 0x80;
constexpr u32 BUTTON_L = 0x100, BUTTON_R = 0x200, BUTTON_CROSS = 0x4000;
constexpr u32 SOUND_ROW = 23, SOUND_STEP = 17;

u32 sel() { return reg(R_S0); }
u32 byte_of(u32 at) { return psp_load_u8(sel() + at); }
void set_byte(u32 at, u32 v) { psp_store_u8(sel() + at, static_cast<u8>(v)); }
void add_byte(u32 at, u32 d) { set_byte(at, byte_of(at) + d); }
// A signed byte brought back into 0..count-1 (below 0: the last, count or more: 0).
void wrap(u32 at, u32 count) {
  const u32 v = kit::sext8(byte_of(at));
  if (kit::slt(v, 0)) set_byte(at, count - 1);
  else if (!kit::slt(v, count)) set_byte(at, 0);
}

// The padding bytes of a record, which the copy leaves out.
bool record_padding(u32 offset) {
  return offset == 46 || offset == 47 || offset == 153 || (offset >= 322 && offset <= 327) || offset == 1598 ||
         offset == 1599;
}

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

// 0x088f012c record_grid_update: a0 = the selector, a1 = buttons; one frame of the grid screen
// by its mode: below 8 through the game's mode table, else the handler that answers the
// buttons' bit 8. The handlers run in this frame (record_grid.h) and return from it.
KIT_BODY(record_grid_update) {
  KIT_BEGIN(record_grid_update);
  kit::frame_open(RECORD_GRID_FRAME);
  kit::save(R_RA, RECORD_GRID_FRAME_RA);
  kit::save(R_S3, RECORD_GRID_FRAME_S3);
  kit::save(R_S2, RECORD_GRID_FRAME_S2);
  kit::save(R_S1, RECORD_GRID_FRAME_S1);
  kit::save(R_S0, RECORD_GRID_FRAME_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S3) = 0;
  if (byte_of(LOBBY_LIST_WINDOW_STATE) < RECORD_GRID_MODES)
    KIT_JUMP(psp_load_u32(RECORD_GRID_MODE_TABLE + 4 * byte_of(LOBBY_LIST_WINDOW_STATE)));
  KIT_TAIL(psp_func_088F1640);
  KIT_END();
}

// sound_effect_request(SoundManager, 0, ID) with every further parameter 0.
#define GRID_SOUND(N, ID)                        \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);   \
  reg(R_A1) = 0;                                 \
  reg(R_A2) = (ID);                              \
  reg(R_A3) = 0;                                 \
  reg(R_T0) = 0;                                 \
  reg(R_T1) = 0;                                 \
  reg(R_T2) = 0;                                 \
  reg(R_T3) = 0;                                 \
  psp_store_u32(reg(R_SP), 0);                   \
  KIT_CALL_NOADDR(N, sound_effect_request)

// 0x088f0178 record_sheet_list_screen: the opening mode, in the update's frame: the cursor and
// the sort order back to 0, the next mode, the grid filled; then on at once into the cursor
// mode (0x088f0194) with the same buttons. The cursor mode moves the row (Up, Down: sound 23),
// the column (Left, Right: 17) or the sort order (L, R: 17), the first pressed only, and wraps
// all three every frame; a new sort order refills the grid and ends the frame; otherwise Cross
// chooses the cell under the cursor (an empty one is refused) and copies its record into the
// selector, leaving out the record's padding; other buttons are handled by the lobby code.
KIT_ENTRIES(record_sheet_list_screen, resume(0x088f0194));
KIT_BODY(record_sheet_list_screen) {
  KIT_BEGIN(record_sheet_list_screen);
  set_byte(LOBBY_LIST_WINDOW_ROW, 0);
  set_byte(LOBBY_LIST_WINDOW_PAGE, 0);
  set_byte(LOBBY_LIST_WINDOW_SORT_MODE, 0);
  add_byte(LOBBY_LIST_WINDOW_STATE, 1);
  reg(R_A0) = sel();
  KIT_CALL(0x088f018c, record_sheet_list_build);  // the grid fill; then the cursor mode, 0x088f0194
  // The sort order before this frame's buttons, in s2.
  reg(R_S2) = byte_of(LOBBY_LIST_WINDOW_SORT_MODE);
  if ((reg(R_S1) & BUTTON_UP) != 0) {
    add_byte(LOBBY_LIST_WINDOW_ROW, 0xFFFFFFFF);
    GRID_SOUND(2, SOUND_ROW);
  } else if ((reg(R_S1) & BUTTON_DOWN) != 0) {
    add_byte(LOBBY_LIST_WINDOW_ROW, 1);
    GRID_SOUND(3, SOUND_ROW);
  } else if ((reg(R_S1) & BUTTON_LEFT) != 0) {
    add_byte(LOBBY_LIST_WINDOW_PAGE, 0xFFFFFFFF);
    GRID_SOUND(4, SOUND_STEP);
  } else if ((reg(R_S1) & BUTTON_RIGHT) != 0) {
    add_byte(LOBBY_LIST_WINDOW_PAGE, 1);
    GRID_SOUND(5, SOUND_STEP);
  } else if ((reg(R_S1) & BUTTON_L) != 0) {
    add_byte(LOBBY_LIST_WINDOW_SORT_MODE, 0xFFFFFFFF);
    GRID_SOUND(6, SOUND_STEP);
  } else if ((reg(R_S1) & BUTTON_R) != 0) {
    add_byte(LOBBY_LIST_WINDOW_SORT_MODE, 1);
    GRID_SOUND(7, SOUND_STEP);
  }
  wrap(LOBBY_LIST_WINDOW_ROW, 8);
  wrap(LOBBY_LIST_WINDOW_PAGE, 12);
  wrap(LOBBY_LIST_WINDOW_SORT_MODE, 5);
  if (byte_of(LOBBY_LIST_WINDOW_SORT_MODE) != reg(R_S2)) {
    reg(R_A0) = sel();
    KIT_CALL_NOADDR(8, record_sheet_list_build);
    reg(R_A0) = sel();
    KIT_TAIL(profile_store_frame_end);  // the screen routine, then the update's result
  }
  if ((reg(R_S1) & BUTTON_CROSS) == 0) KIT_TAIL(profile_store_browse_actions);
  reg(R_A1) = psp_load_u32(sel() + LOBBY_LIST_WINDOW_SHEETS +
                           32 * kit::sext8(byte_of(LOBBY_LIST_WINDOW_PAGE)) +
                           4 * kit::sext8(byte_of(LOBBY_LIST_WINDOW_ROW)));
  if (reg(R_A1) == 0) KIT_TAIL(profile_store_open_refused);
  set_byte(LOBBY_LIST_WINDOW_VIEW_PAGE, 0);
  set_byte(LOBBY_LIST_WINDOW_VIEW_READY, 0);
  add_byte(LOBBY_LIST_WINDOW_STATE, 1);
  reg(R_A0) = sel() + LOBBY_LIST_WINDOW_SHEET_COPY;
  for (u32 k = 0; k < RECORD_SHEET_STAMP_LIST_2; ++k) {
    if (!record_padding(k)) psp_store_u8(reg(R_A0) + k, static_cast<u8>(psp_load_u8(reg(R_A1) + k)));
  }
  KIT_TAIL(profile_store_open_copy_end);
  KIT_END();
}

}  // namespace game::eboot
