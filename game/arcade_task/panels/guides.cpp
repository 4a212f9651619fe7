// The button guides in the lower left corner of the arcade screens: a button sprite and its
// line, one or two lines, and the local guide's marker. They change no record. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

constexpr u32 TEXT_SIZE = 14;
constexpr u32 SPRITE_CROSS = 57, SPRITE_CIRCLE = 51;
constexpr u32 FIRST_SPRITE_X = 112, FIRST_SPRITE_Y = 166, FIRST_TEXT_Y = 168;
constexpr u32 SECOND_SPRITE_X = 116, SECOND_SPRITE_Y = 182, SECOND_TEXT_Y = 184;
constexpr u32 TEXT_X = 136;
constexpr u32 MSG_CHOOSE = 32, MSG_BACK = 2, MSG_NET_BACK = 33, MSG_ROOM_BACK = 34, MSG_MARKER = 30;
constexpr u32 MARKER_X = 58, MARKER_ATTRIBUTE = 5;

}  // namespace

// Message MSG of the task in TASK at (X, Y), the text as its own format.
#define GUIDE_TEXT(N, TASK, X, Y, MSG)                                \
  reg(R_A0) = (TASK);                                                 \
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * (MSG)));      \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);                             \
  reg(R_A3) = reg(R_V0);                                              \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                          \
  reg(R_A1) = (X);                                                    \
  reg(R_A2) = (Y);                                                    \
  KIT_CALL_NOADDR(N##2, eboot::text_printf_layout)

// The first line, when player slot SLOT (a register) holds a character.
#define GUIDE_FIRST_LINE(N, TASK, SLOT)                         \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                 \
  reg(R_A1) = reg(SLOT);                                        \
  KIT_CALL_NOADDR(N##1, eboot::player_table_get);               \
  if (reg(R_V0) != 0) {                                         \
    KIT_CALL_NOADDR_WITH(N##2, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), FIRST_SPRITE_X, FIRST_SPRITE_Y, SPRITE_CROSS); \
    GUIDE_TEXT(N##3, TASK, TEXT_X, FIRST_TEXT_Y, MSG_CHOOSE);   \
  }

// 0x09a6ad40 arcade_entry_guide_draw: a0 the task, a1 the entry row, a2 the player slot (low
// bytes, signed). 16-byte frame: ra +12, s2 +8 (the slot), s1 +4 (the row), s0 +0 (the task).
constexpr kit::frame_layout FRAME_OF_ARCADE_ENTRY_GUIDE_DRAW{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(arcade_entry_guide_draw) {
  KIT_ENTER(arcade_entry_guide_draw);
  KIT_FRAME_OPEN(FRAME_OF_ARCADE_ENTRY_GUIDE_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  reg(R_S2) = kit::sext8(reg(R_A2) & 0xFF);
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_SIZE, TEXT_SIZE);
  GUIDE_FIRST_LINE(2, reg(R_S0), R_S2);
  KIT_CALL_NOADDR_WITH(3, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), SECOND_SPRITE_X,
                       SECOND_SPRITE_Y, SPRITE_CIRCLE);
  GUIDE_TEXT(4, reg(R_S0), TEXT_X, SECOND_TEXT_Y, MSG_BACK);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_LIST)), kit::sll(reg(R_S1), 1)));
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::id_grid_bit_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = MARKER_ATTRIBUTE;
    KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
    GUIDE_TEXT(7, reg(R_S0), MARKER_X, SECOND_TEXT_Y, MSG_MARKER);
  }
  KIT_FRAME_RETURN();
}

// 0x09a6ae90 arcade_slot_guide_draw: a0 the task, a1 the player slot (low byte, signed).
// 16-byte frame: ra +12, s1 +8 (the slot), s0 +4 (the task).
constexpr kit::frame_layout ARCADE_SLOT_GUIDE_DRAW_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_slot_guide_draw) {
  KIT_ENTER(arcade_slot_guide_draw);
  KIT_FRAME_OPEN(ARCADE_SLOT_GUIDE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_SIZE, TEXT_SIZE);
  GUIDE_FIRST_LINE(2, reg(R_S0), R_S1);
  KIT_CALL_NOADDR_WITH(3, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), SECOND_SPRITE_X,
                       SECOND_SPRITE_Y, SPRITE_CIRCLE);
  GUIDE_TEXT(4, reg(R_S0), TEXT_X, SECOND_TEXT_Y, MSG_NET_BACK);
  KIT_FRAME_RETURN();
}

// 0x09a6af68 arcade_back_guide_draw: a0 the task; the one line of the network room. 16-byte
// frame: ra +12, s0 +8 (the task).
constexpr kit::frame_layout ARCADE_BACK_GUIDE_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_back_guide_draw) {
  KIT_ENTER(arcade_back_guide_draw);
  KIT_FRAME_OPEN(ARCADE_BACK_GUIDE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), TEXT_SIZE, TEXT_SIZE);
  KIT_CALL_NOADDR_WITH(2, eboot::ui_sprite_draw, psp_load_u32(MENU_CONTEXT_PTR), FIRST_SPRITE_X,
                       SECOND_SPRITE_Y, SPRITE_CROSS);
  GUIDE_TEXT(3, reg(R_S0), TEXT_X, SECOND_TEXT_Y, MSG_ROOM_BACK);
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
