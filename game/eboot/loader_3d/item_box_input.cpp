// The shared item box screen's input: the cursor's wrap-around moves, closing, and the take,
// given at once or, in network play, asked of the box owner.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/item_box.h"
#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 SOUND_CLOSE = 20, SOUND_MOVE = 22, SOUND_TAKE = 25;
constexpr u32 CLOSE_KIND_CASE = 2;
constexpr u32 TAKE_LOCK_FRAMES = 30;
constexpr u32 ANSWER_WAIT_FRAMES = 1800;
constexpr u32 TAKE_REQUEST_KIND = 1;

// item_box_input's frame: the first stack word of sound_effect_request +0, s0 +4, s1 +8, s2 +12,
// s3 +16, ra +20; s0 the context, s1 the
// character, s2 the new presses, s3 the buttons of buttons_unless_blocked (both sign-extended).
constexpr u32 INPUT_FRAME = 32;
// item_box_take's frame: the request's payload +0, s0 +4, s1 +8, ra +12.
constexpr u32 TAKE_FRAME = 16;

u32 cursor() { return psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_CURSOR); }
u32 cell_address(u32 cell) { return game_state() + GAME_STATE_ITEM_LIST + 4 * cell; }
u32 taken_word(u32 cell) { return game_state() + GAME_STATE_ITEM_BOX_TAKEN + 4 * (cell >> 5); }
bool cell_taken(u32 cell) { return (psp_load_u32(taken_word(cell)) >> (cell & 31) & 1) != 0; }
u32 status_flags() { return psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS); }
void set_status_flags(u32 v) { psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, v); }

// The cursor moved by one button, wrapping inside its row or column.
u32 moved(u32 c, u32 button) {
  if (button == BUTTON_LEFT) return (c & 7) == 0 ? c + 7 : c - 1;
  if (button == BUTTON_RIGHT) return (c & 7) == 7 ? c - 7 : c + 1;
  if (button == BUTTON_UP) return c < 8 ? c + 24 : c - 8;
  return c >= 24 ? c - 24 : c + 8;
}

}  // namespace

// One direction button: its sound, then the cursor's move.
#define BOX_DIRECTION(N, BUTTON)                      \
  if ((reg(R_S3) & (BUTTON)) != 0) {                  \
    KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));                         \
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_CURSOR, moved(cursor(), (BUTTON)) & 0xFF); \
  }

// 0x088476f4 item_box_input: a0 MenuContext, a1 the character; one frame of the open screen.
constexpr kit::frame_layout ITEM_BOX_INPUT_FRAME{
    INPUT_FRAME, {{R_RA, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(item_box_input) {
  KIT_ENTER(item_box_input);
  if (psp_load_u16(reg(R_A1) + PLAYER_CHARACTER_PLAYER_INDEX) !=
      psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX)) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(ITEM_BOX_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(psp_load_u32(PAD_PRESSED_WORD) & 0xFFFF);
  KIT_CALL_NOADDR(1, buttons_unless_blocked);
  reg(R_S3) = kit::sext16(reg(R_V0) & 0xFFFF);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK) != 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK) - 1);
  }
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT) != 0) {
    const u32 wait = (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT) - 1) & 0xFFFF;
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT, wait);
    const u32 awaited = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT_RECORD);
    if (wait == 0 ||
        psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * awaited) == 0) {
      set_status_flags(status_flags() & ~PLAYER_BOX_WAITING);
    }
  }
  if ((status_flags() & PLAYER_BOX_WAITING) != 0 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK) != 0) {
    goto done;
  }
  if ((reg(R_S3) & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CLOSE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_status_flags(status_flags() ^ PLAYER_BOX_OPEN);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CLOSE_KIND_CASE;
    KIT_CALL_NOADDR(3, kind_table_select);
    goto done;
  }
  BOX_DIRECTION(4, BUTTON_LEFT);
  BOX_DIRECTION(5, BUTTON_RIGHT);
  BOX_DIRECTION(6, BUTTON_UP);
  BOX_DIRECTION(7, BUTTON_DOWN);
  if (psp_load_u8(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_ALERT_MODE) != 0) goto done;
  if (cell_taken(cursor()) || (reg(R_S2) & BUTTON_CROSS) == 0 || psp_load_u16(cell_address(cursor())) == 0 ||
      psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK) != 0) {
    goto done;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(cell_address(cursor()));
  KIT_CALL_NOADDR(8, pouch_count_item);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(9, pouch_has_empty_slot);
    if (reg(R_V0) == 0) goto done;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(cell_address(cursor()));
    KIT_CALL_NOADDR(10, pouch_item_room);
    if (kit::slt(reg(R_V0), kit::sext16(psp_load_u16(cell_address(cursor()) + ITEM_STACK_COUNT)))) goto done;
    if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * psp_load_u16(cell_address(cursor())) +
                    ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
      goto done;
    }
  }
  KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_TAKE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(12, item_box_take);
done:
  KIT_FRAME_RETURN();
}

// 0x08847b74 item_box_take: a0 MenuContext, a1 the character; locks the screen for 30 frames,
// starts the pick effect, then asks the owner for the cursor cell (network play) or gives the
// whole stack, marks the cell taken and starts the transfer.
constexpr kit::frame_layout ITEM_BOX_TAKE_FRAME{TAKE_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(item_box_take) {
  KIT_ENTER(item_box_take);
  KIT_FRAME_OPEN(ITEM_BOX_TAKE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK, TAKE_LOCK_FRAMES);
  KIT_CALL_NOADDR(1, item_box_pick_effect_start);
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT, ANSWER_WAIT_FRAMES);
    set_status_flags(status_flags() | PLAYER_BOX_WAITING);
    psp_store_u8(reg(R_SP) + 1, cursor());
    reg(R_A0) = psp_load_u32(NET_OBJECT_PTR);
    reg(R_A1) = TAKE_REQUEST_KIND;
    reg(R_A2) = reg(R_SP);
    KIT_CALL_NOADDR(2, adhoc_message_send);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT_RECORD, psp_load_u8(game_state() + GAME_STATE_HOST_INDEX));
  } else {
    psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_NET_WAIT, 0);
    set_status_flags(status_flags() & ~PLAYER_BOX_WAITING);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(cell_address(cursor()));
    reg(R_A2) = kit::sext16(psp_load_u16(cell_address(cursor()) + ITEM_STACK_COUNT));
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, item_give_local);
    psp_store_u32(taken_word(cursor()), psp_load_u32(taken_word(cursor())) | 1u << (cursor() & 31));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(cell_address(cursor()));
    reg(R_A2) = cursor();
    KIT_CALL_NOADDR(4, item_box_transfer_effect_start);
  }
  KIT_FRAME_RETURN();
}

#undef BOX_DIRECTION

}  // namespace game::eboot
