// The local player's button hint: a lead text, the glyphs of the character's control row and a
// message text by index, formatted into a buffer on the guest stack and queued as an on-screen
// message. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_net_common.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FRAME_SIZE = 288;
constexpr u32 FRAME_TEXT = 24;       // the 256-byte text
constexpr u32 FRAME_STRING_B = 280;  // 4 bytes
constexpr u32 FRAME_STRING_A = 284;  // 4 bytes
constexpr u32 ROW_MASK = 0x3F;
constexpr u32 GLYPH_LIMIT = 0x80;          // codes with bit 0x80 have no glyph

u32 text() { return reg(R_SP) + FRAME_TEXT; }

}  // namespace

// 0x09bb0b50 player_button_hint_show: a0 = the character, a1 = the message index (low byte).
// 288-byte frame: s0 (the row byte pointer) at +4, s1 (the bytes left) at +8, s2 (the index)
// at +12, s3 (the character) at +16, ra at +20, the text at +24, string B at +280 and string A
// at +284; the glyph loop (0x09bb0c1c) runs in it.
constexpr kit::frame_layout PLAYER_BUTTON_HINT_SHOW_FRAME{
    FRAME_SIZE, {{R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_RA, 20}}};
KIT_ENTRIES(player_button_hint_show, inner(0x09bb0c1c));
KIT_BODY(player_button_hint_show) {
  KIT_BEGIN(player_button_hint_show);
  KIT_FRAME_OPEN(PLAYER_BUTTON_HINT_SHOW_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  psp_store_u32(reg(R_SP) + FRAME_STRING_A, psp_load_u32(STRING_A));
  psp_store_u32(reg(R_SP) + FRAME_STRING_B, psp_load_u32(STRING_B));
  if (!pc_is_local(reg(R_S3))) goto leave;
  reg(R_S0) = CONTROL_ROWS + 4 * (psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_EFFECT_CODE) & ROW_MASK) + 3;
  reg(R_S1) = 3;
  reg(R_A0) = text();
  reg(R_A1) = LEAD_FORMAT;
  KIT_CALL_NOADDR(1, eboot::sprintf);
  for (;;) {
    KIT_LABEL(0x09bb0c1c);  // the row's bytes from the last to the first
    if (psp_load_u8(reg(R_S0)) != 0 && psp_load_u8(reg(R_S0)) < GLYPH_LIMIT) {
      // The text is its own first argument: it grows by one glyph.
      reg(R_A0) = text();
      reg(R_A1) = GLYPH_FORMAT;
      reg(R_A2) = text();
      reg(R_A3) = psp_load_u8(BUTTON_HINT_GLYPHS + psp_load_u8(reg(R_S0)));
      reg(R_T0) = reg(R_SP) + FRAME_STRING_A;
      KIT_CALL_NOADDR(2, eboot::sprintf);
    }
    reg(R_S0) = reg(R_S0) - 1;
    reg(R_S1) = kit::sub(reg(R_S1), 1);
    if (kit::as_signed(reg(R_S1)) < 0) break;
  }
  reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);
  reg(R_A1) = psp_load_u16(BUTTON_HINT_MESSAGE_IDS + 2 * (reg(R_S2) & 0xFF));
  KIT_CALL_NOADDR(3, data_block_entry_lookup);
  reg(R_A0) = text();
  reg(R_A1) = CLOSING_FORMAT;
  reg(R_A2) = text();
  reg(R_A3) = reg(R_SP) + FRAME_STRING_B;
  reg(R_T0) = reg(R_V0);
  KIT_CALL_NOADDR(4, eboot::sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = text();
  KIT_CALL_NOADDR(5, eboot::ui_request_push_alloc);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
