// A record sheet's three-part text: the present parts of an index triple (first and third from
// one message table of the lobby task, the second from another) joined with the separator.
// Runs only while the lobby task overlay is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/lobby_box.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {


u32 part(u32 i) { return psp_load_u16(reg(R_S1) + 2 * i); }

}  // namespace

// The text of a part, appended.
#define PART_TEXT(N, table, index)                               \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(((table) + 2 * (index))));                    \
  KIT_CALL_NOADDR_WITH(N##1, strcat, reg(R_S0), reg(R_V0))

// 0x08901924 sheet_three_part_text_build: a1 = the buffer, a2 = the index triple or 0. s0 holds
// the buffer, s1 the triple; the indices are read again at each test.
constexpr kit::frame_layout SHEET_THREE_PART_TEXT_BUILD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(sheet_three_part_text_build) {
  KIT_ENTER(sheet_three_part_text_build);
  if (reg(R_A2) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SHEET_THREE_PART_TEXT_BUILD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_u8(reg(R_S0), 0);
  if (part(0) != 0) {
    PART_TEXT(1, EARNED_WORD_IDS, part(0));
  }
  if (part(1) != 0) {
    if (part(0) != 0) {
      KIT_CALL_NOADDR_WITH(2, strcat, reg(R_S0), THREE_PART_TEXT_SEPARATOR);
    }
    PART_TEXT(3, FIXED_WORD_IDS, part(1));
  }
  if (part(2) != 0) {
    if (part(1) != 0 || part(0) != 0) {
      KIT_CALL_NOADDR_WITH(4, strcat, reg(R_S0), THREE_PART_TEXT_SEPARATOR);
    }
    PART_TEXT(5, EARNED_WORD_IDS, part(2));
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
