// The set screens' preview of a saved equipment set as the own character would wear it: the set
// put on the character and on GameState's equipped records for the time of the call, the
// character's values recomputed, one of three views drawn, and everything put back before the
// return. Guest thread of the lobby task only (the set screens' draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equipment_box.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

// Dresses the own character in a saved set, draws one view of it, and undresses it again. Guest
// memory carries the state: the worn records are copied into the stack frame, overwritten with
// entries of the equipment box, and copied back after the drawing. The helpers reach those records
// through s3, s7 and sp, so they work only inside the body, once these registers are set. The
// set's weapon index is read before and after the drawing to decide on saving and restoring, so
// the set must not change during the call. The wearable byte and the layout's title attribute keep
// their new values after the return.
constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 ARMOUR_PIECES = 5;
// SET_PANEL_LAYOUT, a UiPanelLayout: +0/+2 the frame, +10 the title attribute, +12/+14 the title, +16 the step.
constexpr u32 ATTR_SHOWN = 5, ATTR_EMPTY = 10;
constexpr u32 ENTRY_NAME = 0x8;  // in the layout flags
constexpr u32 SHOW_COUNTER = 0x1;
// A gate cell of 2 holds back the status and colour panels while the screen step is not 0; step 6
// lets the status panel of view 0 through, but not the colour panel of view 2.
constexpr u32 GATED = 2, GATE_PASS_STEP = 6;

// The frame (320 bytes): s0..s7 at +8..+36, fp +40, ra +44; the character's +1332 at +52 and
// +488 at +56, the state bits at +60; the character's weapon at +64/+68/+72/+76 and +178..+182,
// GameState's at +80/+84/+88/+92 and +250..+254; the character's armour at +112, GameState's at
// +184; t2, t1, t0 and the view at +96, +100, +104 and +108; the counter's text at +256.
constexpr u32 FRAME = 320;
constexpr u32 SAVED_ITEM_MODEL = 52, SAVED_KIND = 56, STATE_BITS = 60;
// The slots lie 6 bytes past the end of each armour copy: 112 + 5 * 12 + 6 = 178 and 184 + 5 * 12
// + 6 = 250. No two areas may overlap, since both copies must last in the frame until the view is
// drawn.
constexpr u32 SAVED_PC_WEAPON = 64, SAVED_GS_WEAPON = 80, SAVED_PC_WEAPON_SLOTS = 178, SAVED_GS_WEAPON_SLOTS = 250;
constexpr u32 SAVED_PC_ARMOUR = 112, SAVED_GS_ARMOUR = 184;
constexpr u32 CARD_FLAGS = 96, CARD_COUNT = 100, CARD_ROW = 104, VIEW = 108;
// The counter's text has 64 bytes with its terminator, from 256 to the end of the 320-byte frame.
constexpr u32 COUNTER_TEXT = 256;

u32 gs_weapon() { return game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT; }
// The weapon record comes first and the armour follows it, so piece k lies k + 1 entries on: piece
// 4 starts 60 bytes after the weapon.
u32 gs_armour(u32 k) { return game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE + EQUIP_ENTRY_SIZE * k; }
// Needs the character in s3, so this and pc_armour hold only after the player_table_get call.
u32 pc_weapon() { return reg(R_S3) + PLAYER_CHARACTER_EQUIPMENT; }
u32 pc_armour(u32 k) { return reg(R_S3) + PLAYER_CHARACTER_ARMOUR + EQUIP_ENTRY_SIZE * k; }
u32 frame(u32 offset) { return reg(R_SP) + offset; }

// Moves the whole 12-byte record: two bytes, then the halfwords at 2, 4, 6, 8 and 10.
void copy_entry(u32 to, u32 from) {
  psp_store_u8(to + 0, psp_load_u8(from + 0));
  psp_store_u8(to + 1, psp_load_u8(from + 1));
  for (u32 i = 2; i < EQUIP_ENTRY_SIZE; i += 2) psp_store_u16(to + i, psp_load_u16(from + i));
}
// A weapon record kept in the frame's scattered words: bytes at +0/+4, halfwords at +8/+12 and
// the three slots at SLOTS.
void save_weapon(u32 at, u32 slots, u32 record) {
  // The first four fields are widened to words here, so only restore_weapon can read this form
  // back; copy_entry would mix up the fields.
  psp_store_u32(at, psp_load_u8(record));
  psp_store_u32(at + 4, psp_load_u8(record + 1));
  psp_store_u32(at + 8, psp_load_u16(record + 2));
  psp_store_u32(at + 12, psp_load_u16(record + 4));
  for (u32 i = 0; i < 3; ++i) psp_store_u16(slots + 2 * i, psp_load_u16(record + 6 + 2 * i));
}
void restore_weapon(u32 record, u32 at, u32 slots) {
  psp_store_u8(record, psp_load_u32(at));
  psp_store_u8(record + 1, psp_load_u32(at + 4));
  psp_store_u16(record + 2, psp_load_u32(at + 8));
  psp_store_u16(record + 4, psp_load_u32(at + 12));
  for (u32 i = 0; i < 3; ++i) psp_store_u16(record + 6 + 2 * i, psp_load_u16(slots + 2 * i));
}
// The weapon alone decides: a set with armour indices but 0xFFFF as its weapon counts as empty,
// and its armour is not put on.
bool set_empty() { return psp_load_u16(reg(R_S7) + EQUIP_SET_WEAPON) == NO_INDEX; }
u32 gate_cell() {
  // Rows of six bytes, one row for each value of the state bits, with the active list as the
  // column: bits 2 and list 4 read byte 2 * 6 + 4 = 16.
  return psp_load_u8(kit::add(BOX_VIEW_TABLE + psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_ACTIVE_LIST),
                              kit::mul(psp_load_u32(frame(STATE_BITS)) & 0xFF, 6)));
}

}  // namespace

// 0x09aea9f8 equip_set_preview: a0 = the BoxScreenRecord, a1 = the view, a2 = the set's six
// indices, a3 = the set number, t0/t1/t2 = the card's row, count and flags. s3 = the own
// character, s4 = GameState + 1184, s5 = the record, s6 = the armour piece, s7 = the set, fp =
// the set number.
constexpr kit::frame_layout FRAME_OF_EQUIP_SET_PREVIEW{
    FRAME, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
            {R_S0, 8}}};
KIT_ENTRIES(equip_set_preview, inner(0x09aeab40), inner(0x09aeabd0), inner(0x09aeacb0), inner(0x09aead84),
            inner(0x09aeb1d0), inner(0x09aeb260), inner(0x09aeb2d0));
KIT_BODY(equip_set_preview) {
  KIT_BEGIN(equip_set_preview);
  KIT_FRAME_OPEN(FRAME_OF_EQUIP_SET_PREVIEW);
  // a1 and t0 to t2 need not survive a call under the MIPS convention, so they go to the frame
  // before the first one. The record, the set and its number move to s registers, which a callee
  // has to preserve.
  psp_store_u32(frame(VIEW), reg(R_A1));
  psp_store_u32(frame(CARD_ROW), reg(R_T0));
  psp_store_u32(frame(CARD_COUNT), reg(R_T1));
  psp_store_u32(frame(CARD_FLAGS), reg(R_T2));
  reg(R_S5) = reg(R_A0);
  reg(R_S7) = reg(R_A2);
  reg(R_FP) = reg(R_A3);
  reg(R_S4) = game_state() + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(1, state_6ac3d_bits);
  psp_store_u32(frame(STATE_BITS), reg(R_V0) & 0xFF);
  // Has to be chosen on each call, because the byte stays in the shared layout after the return
  // and would otherwise show the state of the set drawn before.
  psp_store_u8(SET_PANEL_LAYOUT + 10, set_empty() ? ATTR_EMPTY : ATTR_SHOWN);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(2, eboot::player_table_get);
  reg(R_S3) = reg(R_V0);
  // Saved ahead of the branch for an empty set, but put back only when a set was worn.
  psp_store_u32(frame(SAVED_KIND), psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_KIND));
  psp_store_u32(frame(SAVED_ITEM_MODEL), psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_ITEM_MODEL));
  if (set_empty()) {
    // An empty set still gets its view. Nothing is saved or put on, so the values below are
    // computed from the character's own equipment.
    psp_store_u8(reg(R_S5) + BOX_SCREEN_RECORD_WEARABLE, 0);
    goto views;
  }
  // GameState's records and the character's are saved apart, so each side gets its own contents
  // back even if the two differ. All of it must be in the frame before the first piece goes on.
  save_weapon(frame(SAVED_GS_WEAPON), frame(SAVED_GS_WEAPON_SLOTS), gs_weapon());
  reg(R_S6) = 0;
  KIT_LABEL(0x09aeab40);  // GameState's armour piece s6 into the frame
  // The counter lives in s6 and not in a host local because the label above is also listed as an
  // inner entry: a run that starts there goes on with the piece s6 names. The other armour loops
  // follow the same pattern.
  while (reg(R_S6) < ARMOUR_PIECES) {
    copy_entry(frame(SAVED_GS_ARMOUR) + EQUIP_ENTRY_SIZE * reg(R_S6), gs_armour(reg(R_S6)));
    reg(R_S6) = kit::add(reg(R_S6), 1);
  }
  save_weapon(frame(SAVED_PC_WEAPON), frame(SAVED_PC_WEAPON_SLOTS), pc_weapon());
  reg(R_S6) = 0;
  KIT_LABEL(0x09aeabd0);  // the character's armour piece s6 into the frame, then the weapon on
  while (reg(R_S6) < ARMOUR_PIECES) {
    copy_entry(frame(SAVED_PC_ARMOUR) + EQUIP_ENTRY_SIZE * reg(R_S6), pc_armour(reg(R_S6)));
    reg(R_S6) = kit::add(reg(R_S6), 1);
  }
  // The box entry goes to the character first and from there to GameState, which leaves both with
  // the same weapon.
  copy_entry(pc_weapon(), equip_box::entry(psp_load_u16(reg(R_S7) + EQUIP_SET_WEAPON)));
  copy_entry(gs_weapon(), pc_weapon());
  reg(R_S6) = 0;
  KIT_LABEL(0x09aeacb0);  // armour piece s6 on
  while (reg(R_S6) < ARMOUR_PIECES) {
    reg(R_V1) = psp_load_u16(kit::add(reg(R_S7) + EQUIP_SET_ARMOUR, kit::mul(reg(R_S6), 2)));
    // 0xFFFF is no box position, so it is tested before the entry is looked up. Such a piece is
    // zeroed on both sides; left alone, the character's own piece would stay on and take part in
    // the preview.
    if (reg(R_V1) != NO_INDEX) {
      copy_entry(pc_armour(reg(R_S6)), equip_box::entry(reg(R_V1)));
      copy_entry(gs_armour(reg(R_S6)), pc_armour(reg(R_S6)));
    } else {
      reg(R_A0) = gs_armour(reg(R_S6));
      reg(R_A1) = 0;
      reg(R_A2) = EQUIP_ENTRY_SIZE;
      KIT_CALL_NOADDR(3, eboot::memset);
      reg(R_A0) = pc_armour(reg(R_S6));
      reg(R_A1) = 0;
      reg(R_A2) = EQUIP_ENTRY_SIZE;
      KIT_CALL_NOADDR(4, eboot::memset);
    }
    reg(R_S6) = kit::add(reg(R_S6), 1);
  }
  psp_store_u8(reg(R_S5) + BOX_SCREEN_RECORD_WEARABLE, 1);
views:
  KIT_LABEL(0x09aead84);  // with the set on: the values, then the view
  // The values and skill totals come before the drawing, so that the view is drawn after they have
  // been worked out for the pieces now worn.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(5, eboot::character_derived_values_set);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, eboot::skill_totals_rebuild);
  // A view other than 0, 1 or 2 draws nothing, yet still passes through the recomputation above
  // and the restore below.
  reg(R_V1) = psp_load_u32(frame(VIEW));
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR_WITH(7, equip_set_card_draw, reg(R_S5), reg(R_S7), reg(R_FP), psp_load_u32(frame(CARD_ROW)),
                         psp_load_u32(frame(CARD_COUNT)), psp_load_u32(frame(CARD_FLAGS)));
    // The flag chooses what fills the panel: the card of the highlighted box entry, or the caption
    // followed by the try-on preview, which is left out for an empty set.
    if ((psp_load_u32(reg(R_S5) + BOX_SCREEN_RECORD_LAYOUT_FLAGS) & ENTRY_NAME) != 0) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_ENTRY_CATEGORY);
      reg(R_A2) = psp_load_u16(reg(R_S5) + BOX_SCREEN_RECORD_ENTRY_POSITION);
      KIT_CALL_NOADDR(8, equip_box_index_at);
      // No entry in the highlighted category: no name (the index would lie past the box).
      if ((reg(R_V0) & 0xFFFF) != NO_INDEX) {
        reg(R_A1) = equip_box::entry(reg(R_V0) & 0xFFFF);
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A2) = psp_load_u16(SET_PANEL_LAYOUT);
        reg(R_A3) = psp_load_u16(SET_PANEL_LAYOUT + 2);
        // Bit 0x40 is added to the record's attribute, so 3 is passed as 67.
        reg(R_T0) = psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_NAME_ATTRIBUTE) | 0x40;
        reg(R_T1) = 0;
        reg(R_T2) = 0;
        KIT_CALL_NOADDR(9, eboot::ui_equip_card_draw);
      }
    } else {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(CAPTION_TEXT_ID);
      KIT_CALL_NOADDR(10, eboot::game_data_table0_record);
      KIT_CALL_NOADDR_WITH(11, eboot::ui_text_line_draw, psp_load_u32(MENU_CONTEXT_PTR), SET_PANEL_LAYOUT, reg(R_V0),
                           255);
      if (!set_empty()) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = reg(R_S3);
        reg(R_A2) = 0;
        reg(R_A3) = kit::sext16(psp_load_u16(SET_PANEL_LAYOUT + 12));
        // The sum is cut to 16 bits and sign-extended, so a halfword of 0x8000 or more counts as
        // negative. A title at 40 with a step of 12 gives 52.
        reg(R_T0) = kit::sext16(kit::add(psp_load_u16(SET_PANEL_LAYOUT + 14), psp_load_u32(SET_PANEL_LAYOUT + 16)) & 0xFFFF);
        KIT_CALL_NOADDR(12, eboot::equip_try_on_preview);
      }
    }
    // With a gate cell of 2, steps 0 and 6 still draw the panel and step 1 does not; with another
    // cell value the step does not matter.
    if (!(gate_cell() == GATED && psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_SCREEN_STEP) != 0 &&
          psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_SCREEN_STEP) != GATE_PASS_STEP)) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S7);
      KIT_CALL_NOADDR(13, set_status_panel_draw);
    }
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR_WITH(14, equip_set_card_draw, reg(R_S5), reg(R_S7), reg(R_FP), psp_load_u32(frame(CARD_ROW)),
                         psp_load_u32(frame(CARD_COUNT)), psp_load_u32(frame(CARD_FLAGS)));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(STATUS_TITLE_MESSAGE);
    KIT_CALL_NOADDR(15, lobby_msg_text);
    KIT_CALL_NOADDR_WITH(16, eboot::ui_text_line_draw, psp_load_u32(MENU_CONTEXT_PTR), SET_PANEL_LAYOUT, reg(R_V0),
                         255);
    if (!set_empty()) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = kit::sext16(psp_load_u16(SET_PANEL_LAYOUT + 12));
      reg(R_A3) = kit::sext16(kit::add(psp_load_u16(SET_PANEL_LAYOUT + 14), psp_load_u32(SET_PANEL_LAYOUT + 16)) & 0xFFFF);
      // The step is passed on its own besides being part of the y above: a title at 30, 40 with
      // step 12 gives 30, 52 and 12.
      reg(R_T0) = kit::sext16(psp_load_u32(SET_PANEL_LAYOUT + 16) & 0xFFFF);
      KIT_CALL_NOADDR(17, set_status_block_draw);
    }
  } else if (reg(R_V1) == 2) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = 224;
    reg(R_A3) = 0;
    // The page sits in the low bits under a fixed top nibble, so page 2 is passed as 0xF0000002.
    reg(R_T0) = psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_LIST_PAGE) | 0xF0000000;
    KIT_CALL_NOADDR(18, equip_skill_panel_draw);
    // With two or more pages and a set worn, the title starts 20 further right; the counter below
    // moves 20 left under the same condition.
    reg(R_S6) = psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_PAGE_COUNT) >= 2 &&
                        psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_WEARABLE) != 0
                    ? 252
                    : 232;
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = 14;
    reg(R_A2) = 14;
    KIT_CALL_NOADDR(19, eboot::text_set_attr_pair);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(CARD_TITLE_MESSAGE);
    KIT_CALL_NOADDR(20, lobby_msg_text);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = 7;
    reg(R_A3) = ATTR_SHOWN;
    // The set number counts from 0 and is shown from 1, so set 6 is printed as 7.
    reg(R_T1) = kit::add(reg(R_FP), 1);
    KIT_CALL_NOADDR(21, eboot::text_printf_attr);
    if ((psp_load_u32(frame(CARD_FLAGS)) & SHOW_COUNTER) != 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = 224;
      reg(R_A2) = 7;
      reg(R_A3) = 242;
      reg(R_T0) = 240;
      KIT_CALL_NOADDR(22, eboot::ui_highlight_bar_pulse_draw);
      reg(R_A0) = frame(COUNTER_TEXT);
      reg(R_A1) = COUNTER_FORMAT;
      reg(R_A2) = kit::add(reg(R_FP), 1);
      reg(R_A3) = psp_load_u32(frame(CARD_COUNT));
      KIT_CALL_NOADDR(23, eboot::sprintf);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = frame(COUNTER_TEXT);
      KIT_CALL_NOADDR(24, eboot::text_string_width);
      // Aligns the counter to the right: each unit of width moves its start 7 to the left of 459.
      // A width of 3 gives 438, or 418 after the shift for several pages.
      reg(R_S6) = kit::sext16(kit::sub(459, kit::mul(7, reg(R_V0))) & 0xFFFF);
      if (psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_WEARABLE) == 1 &&
          psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_PAGE_COUNT) >= 2) {
        reg(R_S6) = kit::sub(reg(R_S6), 20);
      }
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = reg(R_S6);
      reg(R_A2) = 7;
      reg(R_A3) = 0;
      reg(R_T0) = TEXT_FORMAT;
      // The finished text goes in as an argument of TEXT_FORMAT and not as the format itself.
      reg(R_T1) = frame(COUNTER_TEXT);
      KIT_CALL_NOADDR(25, eboot::text_printf_attr);
    }
    // Stricter than the gate in view 0: step 6 is held back here too. Bit 0 or bit 2 of the
    // notices must also be set, so 4 draws the panel and 2 does not.
    if (!(gate_cell() == GATED && psp_load_u8(reg(R_S5) + BOX_SCREEN_RECORD_SCREEN_STEP) != 0) &&
        (psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & 5) != 0) {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = reg(R_S7);
      KIT_CALL_NOADDR(26, set_colour_panel_draw);
    }
  }
  // For an empty set nothing was saved, and a restore would copy whatever the frame happens to
  // hold over the worn equipment.
  if (set_empty()) goto done;
  restore_weapon(gs_weapon(), frame(SAVED_GS_WEAPON), frame(SAVED_GS_WEAPON_SLOTS));
  reg(R_S6) = 0;
  KIT_LABEL(0x09aeb1d0);  // GameState's armour piece s6 back
  while (reg(R_S6) < ARMOUR_PIECES) {
    copy_entry(gs_armour(reg(R_S6)), frame(SAVED_GS_ARMOUR) + EQUIP_ENTRY_SIZE * reg(R_S6));
    reg(R_S6) = kit::add(reg(R_S6), 1);
  }
  restore_weapon(pc_weapon(), frame(SAVED_PC_WEAPON), frame(SAVED_PC_WEAPON_SLOTS));
  reg(R_S6) = 0;
  KIT_LABEL(0x09aeb260);  // the character's armour piece s6 back, then the values
  while (reg(R_S6) < ARMOUR_PIECES) {
    copy_entry(pc_armour(reg(R_S6)), frame(SAVED_PC_ARMOUR) + EQUIP_ENTRY_SIZE * reg(R_S6));
    reg(R_S6) = kit::add(reg(R_S6), 1);
  }
  // The values still belong to the set at this point, so they are computed again from the restored
  // pieces.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(27, eboot::character_derived_values_set);
  // Written after the recomputation, since that call may change both fields; in the other order
  // the saved values could be lost again.
  psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_KIND, psp_load_u32(frame(SAVED_KIND)));
  psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_ITEM_MODEL, psp_load_u32(frame(SAVED_ITEM_MODEL)));
done:
  KIT_LABEL(0x09aeb2d0);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
