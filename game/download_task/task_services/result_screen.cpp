// The download result screen of the task's prompt state: the slot list of the savedata buffer,
// whose confirmation counts the buffer's flag bits into eight categories, then the totals or the
// empty result, each confirmed with the cross button. One frame per call on the game thread.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// The 80-byte frame: s0 +24 .. s4 +40, ra +44, the six slot entries' addresses from +56.
constexpr u32 RESULT_FRAME = 80, RESULT_S0 = 24, RESULT_S1 = 28, RESULT_S2 = 32, RESULT_S3 = 36, RESULT_S4 = 40,
              RESULT_RA = 44, RESULT_SLOTS = 56;
// Bits 0 to 26 of the flag word are looked at. Bits 9 and 10 are dropped before the jump table is
// read, so their table entries have no effect.
constexpr u32 SLOTS = 6, CATEGORIES = 8, FLAG_BITS = 27, SKIPPED_A = 9, SKIPPED_B = 10;
constexpr u32 BUTTON_CROSS = 0x4000, SOUND_CONFIRM = 19;
// ROW equals the glyph height, so text rows follow each other without a gap.
constexpr u32 CENTRE_X = 240, GLYPH_W = 14, GLYPH_H = 16, ROW = 16;
// TOTALS_FORMAT is the first of eight consecutive record numbers, one a category: 52 for category
// 0 up to 59 for category 7.
constexpr u32 TITLE_LIST = 31, TITLE_NONE = 32, TITLE_TOTALS = 50, TITLE_EMPTY = 51, TOTALS_FORMAT = 52;
constexpr u32 FOOTER = 156, ROW_ATTRIBUTE = 5;

// Valid only while s0 holds the record itself. The totals loop moves s0 on, so this must not be
// used from there on.
u32 record_field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
u32 counter(u32 record, u32 k) { return psp_load_u32(record + DL_TASK_STATE_COUNTERS + 4 * k); }
bool cross_pressed() { return (psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0; }

}  // namespace

// The counter cases of the flag count: counter K + 1, then the next bit.
#define COUNT_CASE(ENTRY, K)                                                                   \
  KIT_LABEL(ENTRY);                                                                            \
  psp_store_u32(reg(R_S0) + DL_TASK_STATE_COUNTERS + 4 * (K),                                  \
                kit::add(psp_load_u32(reg(R_S0) + DL_TASK_STATE_COUNTERS + 4 * (K)), 1));      \
  goto count_skip

// 0x09a96fc0 dl_result_screen
// View 0's scan: a0 the savedata work, a1 the slot array, a2 the slot, a3 the used count, t0 set
// once a used slot was seen; its rows: s1 the slot, s2 the rows drawn, s3 the used count. The
// count: s1 the bit. View 1: s4 the positive counters, s1 the category, s2 the lines drawn, s0 the
// record advanced by 4 a category (the tail restores the caller's s0).
constexpr kit::frame_layout DL_RESULT_SCREEN_FRAME{
    RESULT_FRAME, {{R_RA, RESULT_RA}, {R_S4, RESULT_S4}, {R_S3, RESULT_S3}, {R_S2, RESULT_S2}, {R_S1, RESULT_S1},
         {R_S0, RESULT_S0}}};
// These are the addresses of the KIT_LABELs in the body, among them the eight counter cases and
// the skip that the count's table jump can land on. A label added or moved has to change here too.
KIT_ENTRIES(dl_result_screen, inner(0x09a97020), inner(0x09a970b0), inner(0x09a97124), inner(0x09a97150),
            inner(0x09a971d0), inner(0x09a9721c), inner(0x09a9722c), inner(0x09a9723c), inner(0x09a9724c),
            inner(0x09a9725c), inner(0x09a9726c), inner(0x09a9727c), inner(0x09a9728c), inner(0x09a97298),
            inner(0x09a9729c), inner(0x09a972d0), inner(0x09a972dc), inner(0x09a9733c), inner(0x09a9741c),
            inner(0x09a97494), inner(0x09a97498));
// Returns 1 only when cross is pressed in view 1 or 2, and 0 on every other path. View 0 never
// ends the screen: its confirmation counts the flags and stores the next view, which is first
// drawn by the following call. Any view number above 2 draws nothing and ignores the button.
KIT_BODY(dl_result_screen) {
  KIT_BEGIN(dl_result_screen);
  KIT_FRAME_OPEN(DL_RESULT_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (record_field(DL_TASK_STATE_RESULT_VIEW) == 2) goto nothing_view;
  if (record_field(DL_TASK_STATE_RESULT_VIEW) == 1) {
    // The totals label does not clear s4 itself, so the zero has to be set before the jump.
    reg(R_S4) = 0;
    goto totals_view;
  }
  if (record_field(DL_TASK_STATE_RESULT_VIEW) != 0) goto return0;
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + RESULT_SLOTS;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_LABEL(0x09a97020);  // dl_result_scan_loop
  while (reg(R_A2) < SLOTS) {
    {
      // This is an address inside the savedata work, not a copy of the name; slot 2 lies two name
      // lengths past the first.
      const u32 p = kit::add(reg(R_A0) + SAVE_MANAGER_RECORD_NAMES, kit::mul(reg(R_A2), SAVE_MANAGER_RECORD_NAME_BYTES));
      // Stored for unused slots as well, because the draw loop reads all six entries.
      psp_store_u32(kit::add(reg(R_A1), kit::mul(reg(R_A2), 4)), p);
      // A slot whose name starts with a zero byte counts as unused.
      if (p != 0 && psp_load_u8(p) != 0) {
        reg(R_A3) = kit::add(reg(R_A3), 1);
        reg(R_T0) = 1;
      }
    }
    reg(R_A2) = kit::add(reg(R_A2), 1);
  }
  if (reg(R_T0) == 0) goto list_empty;
  // The count moves to a saved register because the calls below may overwrite a3, and the footer
  // still needs it after the rows.
  reg(R_S3) = reg(R_A3);
  // The last argument grows by one row per used slot: two slots give 72 + 2 * 16 = 104.
  KIT_CALL_NOADDR_WITH(1, eboot::menu_text_block_draw, 16, 84, 448, kit::add(72, kit::mul(ROW, reg(R_S3))));
  KIT_CALL_NOADDR_WITH(2, eboot::menu_table18_text_draw, CENTRE_X, 96, TITLE_LIST);
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ROW_ATTRIBUTE);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x09a970b0);  // dl_result_list_loop
  while (reg(R_S1) < SLOTS) {
    {
      const u32 p = psp_load_u32(reg(R_SP) + RESULT_SLOTS + 4 * reg(R_S1));
      // This must stay the same test as in the scan. The panel and the footer are placed from the
      // scan's count, so a different choice here would leave the rows out of step with them.
      if (p == 0 || psp_load_u8(p) == 0) {
        reg(R_S1) = kit::add(reg(R_S1), 1);
        continue;
      }
      reg(R_A3) = p;
    }
    // The height follows s2, the rows drawn, not the slot number: with slots 1 and 4 used, the
    // rows stand at 128 and 144.
    KIT_CALL_NOADDR_WITH(4, eboot::ui_text_centered_draw, psp_load_u32(MENU_CONTEXT_PTR), CENTRE_X,
                         kit::add(128, kit::mul(ROW, reg(R_S2))), reg(R_A3), GLYPH_W, GLYPH_H);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  // Puts the attribute back to 0 before the footer, which would otherwise be drawn with the rows'
  // attribute.
  KIT_CALL_NOADDR_WITH(5, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(6, eboot::text_draw_centered_record, FOOTER, kit::add(128, kit::mul(ROW, reg(R_S3))));
  goto list_confirm;

list_empty:
  KIT_LABEL(0x09a97124);  // dl_result_list_empty
  KIT_CALL_NOADDR_WITH(7, eboot::menu_text_block_draw, 16, 84, 448, 120);
  KIT_CALL_NOADDR_WITH(8, eboot::menu_table18_text_draw, CENTRE_X, 112, TITLE_NONE);
  KIT_CALL_NOADDR_WITH(9, eboot::text_draw_centered_record, FOOTER, 160);

list_confirm:
  KIT_LABEL(0x09a97150);  // dl_result_list_confirm
  // Both list layouts come here, so the flags can be counted even when no slot is used.
  if (!cross_pressed()) goto return0;
  KIT_CALL_NOADDR_WITH(10, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  // Cleared before the count, so that totals from an earlier confirmation are not added to.
  for (u32 k = 0; k < CATEGORIES; ++k) psp_store_u32(reg(R_S0) + DL_TASK_STATE_COUNTERS + 4 * k, 0);
  psp_store_u8(reg(R_S0) + DL_TASK_STATE_COUNTED_ANY, 0);
  reg(R_S1) = 0;

count_bit:
  KIT_LABEL(0x09a971d0);  // dl_result_count_bit
  if (reg(R_S1) == SKIPPED_A || reg(R_S1) == SKIPPED_B) goto count_skip;
  {
    // The braces end the scope of flags before count_skip; C++ does not let the goto above jump
    // past its initialisation.
    const u32 flags = psp_load_u32(psp_load_u32(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_IMAGE_BUFFER) + SAVE_IMAGE_FLAG_LAST);
    if ((kit::srl(flags, reg(R_S1)) & 1) == 0) goto count_skip;
  }
  // Set before the jump, so it records that an accepted bit was set, not that a counter rose. A
  // bit whose table entry is the skip still selects the totals view.
  psp_store_u8(reg(R_S0) + DL_TASK_STATE_COUNTED_ANY, 1);
  // One code address of four bytes per bit: bit 3 reads the word at offset 12. The table alone
  // decides the category, and several bits may share one.
  KIT_JUMP(psp_load_u32(kit::add(DL_RESULT_COUNT_CASES, kit::mul(reg(R_S1), 4))));
  COUNT_CASE(0x09a9721c, 0);
  COUNT_CASE(0x09a9722c, 1);
  COUNT_CASE(0x09a9723c, 2);
  COUNT_CASE(0x09a9724c, 3);
  COUNT_CASE(0x09a9725c, 4);
  COUNT_CASE(0x09a9726c, 5);
  COUNT_CASE(0x09a9727c, 6);
  COUNT_CASE(0x09a9728c, 7);
count_skip:
  KIT_LABEL(0x09a97298);  // dl_result_count_skip
  reg(R_S1) = kit::add(reg(R_S1), 1);
  KIT_LABEL(0x09a9729c);  // dl_result_count_next
  if (reg(R_S1) < FLAG_BITS) goto count_bit;
  // Only view 0 reaches this line, so the sum is view 1 when something was counted and view 2 when
  // nothing was.
  psp_store_u32(reg(R_S0) + DL_TASK_STATE_RESULT_VIEW,
                kit::add(record_field(DL_TASK_STATE_RESULT_VIEW),
                         psp_load_u8(reg(R_S0) + DL_TASK_STATE_COUNTED_ANY) != 0 ? 1 : 2));
  goto return0;

totals_view:
  KIT_LABEL(0x09a972d0);  // dl_result_totals_view
  reg(R_S1) = 0;
  KIT_LABEL(0x09a972dc);  // dl_result_totals_scan
  while (reg(R_S1) < CATEGORIES) {
    // The comparison is signed, so a negative counter is left out just like zero.
    if (kit::slt(0, counter(reg(R_S0), reg(R_S1)))) reg(R_S4) = kit::add(reg(R_S4), 1);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  // Three positive counters give 72 + 3 * 16 = 120; with none it stays at 72.
  KIT_CALL_NOADDR_WITH(11, eboot::menu_text_block_draw, 16, 68, 448, kit::add(72, kit::mul(ROW, reg(R_S4))));
  KIT_CALL_NOADDR_WITH(12, eboot::menu_table18_text_draw, CENTRE_X, 80, TITLE_TOTALS);
  KIT_CALL_NOADDR_WITH(13, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ROW_ATTRIBUTE);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x09a9733c);  // dl_result_totals_loop
  while (reg(R_S1) < CATEGORIES) {
    // s0 has moved 4 bytes per category, so this fixed offset reads the counter of category s1.
    // The test must match the scan above, which sized the panel.
    if (kit::slt(0, psp_load_u32(reg(R_S0) + DL_TASK_STATE_COUNTERS))) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = kit::add(TOTALS_FORMAT, reg(R_S1)) & 0xFFFF;
      KIT_CALL_NOADDR(14, eboot::game_data_table18_record);
      reg(R_A1) = reg(R_V0);
      // All rows share this one text buffer, so each row is drawn before the next sprintf
      // overwrites it.
      reg(R_A0) = DL_RESULT_TEXT;
      reg(R_A2) = psp_load_u32(reg(R_S0) + DL_TASK_STATE_COUNTERS);
      KIT_CALL_NOADDR(15, eboot::sprintf);
      KIT_CALL_NOADDR_WITH(16, eboot::ui_text_centered_draw, psp_load_u32(MENU_CONTEXT_PTR), CENTRE_X,
                           kit::add(112, kit::mul(ROW, reg(R_S2))), DL_RESULT_TEXT, GLYPH_W, GLYPH_H);
      reg(R_S2) = kit::add(reg(R_S2), 1);
    }
    // Done for skipped categories too, to keep s0 in step with s1. After the loop s0 is 32 bytes
    // past the record.
    reg(R_S0) = kit::add(reg(R_S0), 4);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_CALL_NOADDR_WITH(17, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(18, eboot::text_draw_centered_record, FOOTER, kit::add(112, kit::mul(ROW, reg(R_S4))));
  goto confirm_end;

nothing_view:
  KIT_LABEL(0x09a9741c);  // dl_result_nothing_view
  KIT_CALL_NOADDR_WITH(19, eboot::menu_text_block_draw, 16, 84, 448, 120);
  KIT_CALL_NOADDR_WITH(20, eboot::menu_table18_text_draw, CENTRE_X, 112, TITLE_EMPTY);
  KIT_CALL_NOADDR_WITH(21, eboot::text_draw_centered_record, FOOTER, 160);

confirm_end:
  // Shared by views 1 and 2. The view is left as it is, so a further call would draw the same view
  // again.
  if (!cross_pressed()) goto return0;
  KIT_CALL_NOADDR_WITH(22, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_V0) = 1;
  goto tail;

return0:
  KIT_LABEL(0x09a97494);  // dl_result_return0
  reg(R_V0) = 0;
tail:
  KIT_LABEL(0x09a97498);  // dl_result_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
