// The count of the used rows of a fixed message-id list of the lobby task overlay: the rows up to
// the first whose text is the end marker. It runs only while that overlay is loaded.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MSG_LIST_ROWS = 94;
constexpr u32 COPY_BUFFER_SIZE = 128;

// Whether the zero-terminated text at `text` fits the copy buffer, terminator included.
bool fits_buffer(u32 text) {
  for (u32 i = 0; i < COPY_BUFFER_SIZE; ++i) {
    if (psp_load_u8(text + i) == 0) return true;
  }
  return false;
}

}  // namespace

// 0x0890383c msg_list_count_to_marker: v0 = the rows before the first whose text equals the
// marker, 94 when none does. 144-byte frame: the copy buffer +0..+127, s0 +128 (the row), s1
// +132, s2 +136, ra +140; the row loop's head is 0x08903860. A text that does not fit the buffer
// is compared where it lies (same answer, nothing written past the buffer), and a missing text
// (address 0) is compared as the empty text.
constexpr kit::frame_layout MSG_LIST_COUNT_TO_MARKER_FRAME{144, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_RA, 140}}};
KIT_ENTRIES(msg_list_count_to_marker, inner(0x08903860));
KIT_BODY(msg_list_count_to_marker) {
  KIT_BEGIN(msg_list_count_to_marker);
  KIT_FRAME_OPEN(MSG_LIST_COUNT_TO_MARKER_FRAME);
  reg(R_S0) = 0;
  KIT_LABEL(0x08903860);  // a row
  for (; reg(R_S0) < MSG_LIST_ROWS; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(FIXED_WORD_IDS + 2 * reg(R_S0));
    KIT_CALL_NOADDR(1, lobby_task::lobby_msg_text);
    if (reg(R_V0) == 0) {
      psp_store_u8(kit::reg(R_SP), 0);
      reg(R_A0) = kit::reg(R_SP);
    } else if (fits_buffer(reg(R_V0))) {
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = kit::reg(R_SP);
      KIT_CALL_NOADDR(2, strcpy);
      reg(R_A0) = kit::reg(R_SP);
    } else {
      reg(R_A0) = reg(R_V0);
    }
    reg(R_A1) = MSG_LIST_MARKER;
    KIT_CALL_NOADDR(3, strcmp);
    if (reg(R_V0) == 0) break;
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
