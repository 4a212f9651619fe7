// The host join screen's record set-up, and its host list: the four host slots with their frames,
// the pulsing cursor, the slot numbers and, per host, its two labels and member text, or the
// empty or full text. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"

namespace game::lobby_task {
namespace {

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 low16(u32 v) { return v & 0xFFFF; }

// In the lobby's message ids: 0 the empty slot, 1 the full slot, from 22 the second labels; in the
// numbers' message ids, index 11 the separator.
constexpr u32 SECOND_LABELS = 22, NUMBER_SEPARATOR = 11;
constexpr u32 FRAME_SPRITE = 174, CURSOR_SPRITE = 142;
constexpr u32 AVAILABLE_COLOUR = 5, UNAVAILABLE_COLOUR = 9, FULL_COLOUR = 6;
constexpr u32 SLOTS = 4;

// The frame: the text buffer +16 (128 bytes), the cursor colour's bytes +144.
constexpr kit::frame_layout HOST_LIST_FRAME{
    208, {{R_RA, 196}, {R_FP, 192}, {R_S0, 160}, {R_S1, 164}, {R_S2, 168}, {R_S3, 172}, {R_S4, 176}, {R_S5, 180},
          {R_S6, 184}, {R_S7, 188}}};
constexpr u32 BUFFER = 16, COLOURS = 144;

// Layout group g of the host list: x +0, y +2, width +4, height +6, row step +8.
u32 group(u32 g) { return kit::add(HOST_LIST_LAYOUT, kit::mul(12, g)); }
u32 group_x(u32 g) { return kit::sext16(psp_load_u16(group(g))); }
// Group g's y on the slot in s1.
u32 group_y(u32 g) {
  return low16(kit::add(kit::sext16(psp_load_u16(kit::add(group(g), 2))), kit::mul(reg(R_S1), psp_load_u32(kit::add(group(g), 8)))));
}
// Group g's x shifted by the slot's dx in s3.
u32 shifted_x(u32 g) { return low16(kit::add(group_x(g), reg(R_S3))); }
u32 buffer() { return kit::add(reg(R_SP), BUFFER); }
u32 slot_byte(u32 offset) { return psp_load_u8(kit::add(reg(R_S2), offset)); }

// The message id of number text K (the separator's index among them too).
u32 number_text_id(u32 k) { return psp_load_u16(kit::add(NUMBER_TEXT_IDS, kit::mul(2, k))); }

}  // namespace

// 0x09a8e160 host_join_screen_init: a0 HostJoinScreen: state, sub-step and slot 0, no buffers
// and bases, no entry data held.
KIT_BODY(host_join_screen_init) {
  KIT_ENTER(host_join_screen_init);
  psp_store_u8(kit::add(reg(R_A0), HOST_JOIN_SCREEN_STATE), 0);
  psp_store_u8(kit::add(reg(R_A0), HOST_JOIN_SCREEN_SUB_STEP), 0);
  psp_store_u8(kit::add(reg(R_A0), HOST_JOIN_SCREEN_CHOSEN_SLOT), 0);
  psp_store_u32(kit::add(reg(R_A0), HOST_JOIN_SCREEN_LOW_BUFFER), 0);
  psp_store_u32(kit::add(reg(R_A0), HOST_JOIN_SCREEN_HIGH_BUFFER), 0);
  psp_store_u32(kit::add(reg(R_A0), HOST_JOIN_SCREEN_LOW_BASE), 0);
  psp_store_u32(kit::add(reg(R_A0), HOST_JOIN_SCREEN_HIGH_BASE), 0);
  psp_store_u16(kit::add(reg(R_A0), HOST_JOIN_SCREEN_DATA_ENTRY), 0xFFFF);
  KIT_RETURN();
}

// 0x09a902e8 host_list_draw: a0 HostJoinScreen. s0 the record, s1 the slot, s2 its HostEntry, s3
// its x shift, s4 its text colour, s5 its grey level (then the member count's text), s6 the
// slot under the cursor, s7 the separator's text; the slot loop's head tests the slot.
KIT_ENTRIES(host_list_draw, inner(0x09a90354));
KIT_BODY(host_list_draw) {
  KIT_BEGIN(host_list_draw);
  KIT_FRAME_OPEN(HOST_LIST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(1, eboot::ui_cursor_pulse_colour);
  psp_store_u32(kit::add(reg(R_SP), COLOURS), kit::srl(reg(R_V0), 16) & 0xFF);
  psp_store_u32(kit::add(reg(R_SP), COLOURS + 4), kit::srl(reg(R_V0), 8) & 0xFF);
  psp_store_u32(kit::add(reg(R_SP), COLOURS + 8), reg(R_V0) & 0xFF);
  psp_store_u32(kit::add(reg(R_SP), COLOURS + 12), kit::srl(reg(R_V0), 24));
  reg(R_S6) = kit::sext8(psp_load_u8(kit::add(reg(R_S0), HOST_JOIN_SCREEN_CHOSEN_SLOT)));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a90354);  // the slot loop
    if (reg(R_S1) >= SLOTS) break;
    reg(R_S2) = kit::add(reg(R_S0), kit::add(HOST_JOIN_SCREEN_SLOTS, kit::mul(HOST_ENTRY_SIZE, reg(R_S1))));
    reg(R_S3) = reg(R_S1) == reg(R_S6) ? 0xFFFFFFF8 : 0;  // the slot under the cursor 8 pixels left
    if (slot_byte(HOST_ENTRY_PRESENT) != 0 && slot_byte(HOST_ENTRY_MEMBERS) < slot_byte(HOST_ENTRY_MEMBER_LIMIT)) {
      reg(R_S4) = AVAILABLE_COLOUR;
      reg(R_S5) = 255;
    } else {
      reg(R_S4) = UNAVAILABLE_COLOUR;
      reg(R_S5) = 128;
    }
    psp_store_u32(reg(R_SP), FRAME_SPRITE);
    reg(R_A0) = menu_context();
    reg(R_A1) = shifted_x(1);
    reg(R_A2) = group_y(1);
    reg(R_A3) = psp_load_u16(kit::add(group(1), 4));
    reg(R_T0) = psp_load_u16(kit::add(group(1), 6));
    reg(R_T1) = reg(R_S5);
    reg(R_T2) = reg(R_S5);
    reg(R_T3) = reg(R_S5);
    KIT_CALL_NOADDR(2, eboot::ui_sprite_draw_rgb);
    if (reg(R_S1) == reg(R_S6)) {
      reg(R_A0) = menu_context();
      reg(R_A1) = psp_load_u16(group(0));
      reg(R_A2) = group_y(0);
      reg(R_A3) = psp_load_u32(kit::add(reg(R_SP), COLOURS));
      reg(R_T0) = psp_load_u32(kit::add(reg(R_SP), COLOURS + 4));
      reg(R_T1) = psp_load_u32(kit::add(reg(R_SP), COLOURS + 8));
      reg(R_T2) = psp_load_u32(kit::add(reg(R_SP), COLOURS + 12));
      reg(R_T3) = CURSOR_SPRITE;
      KIT_CALL_NOADDR(3, eboot::ui_sprite_draw_scaled_rgb);
    }
    KIT_CALL_NOADDR_WITH(4, eboot::text_set_attr_pair, text_system(), 18, 16);
    reg(R_A0) = buffer();
    reg(R_A1) = HOST_NUMBER_FORMAT;
    reg(R_A2) = kit::add(reg(R_S1), 1);
    KIT_CALL_NOADDR(5, eboot::sprintf);
    KIT_CALL_NOADDR_WITH(6, eboot::text_print_offset, text_system(), shifted_x(6), group_y(6), 1, reg(R_S4), buffer(),
                         2, 2);
    if (reg(R_S4) == AVAILABLE_COLOUR) {
      reg(R_V1) = slot_byte(HOST_ENTRY_DETAILS + 2);
      if (reg(R_V1) == 4 || reg(R_V1) == 5) {
        KIT_CALL_NOADDR_WITH(7, eboot::text_set_attr_pair, text_system(), 14, 16);
      } else {
        KIT_CALL_NOADDR_WITH(8, eboot::text_set_attr_pair, text_system(), 16, 16);
      }
      KIT_CALL_NOADDR_WITH(9, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           psp_load_u16(kit::add(HOST_FIRST_LABEL_IDS,
                                                 kit::mul(2, slot_byte(HOST_ENTRY_DETAILS + 2)))));
      KIT_CALL_NOADDR_WITH(10, eboot::text_print_offset, text_system(), shifted_x(2), group_y(2), 1,
                           kit::sext8(psp_load_u8(
                               kit::add(HOST_FIRST_LABEL_COLOURS, slot_byte(HOST_ENTRY_DETAILS + 2)))),
                           reg(R_V0), 2, 2);
      KIT_CALL_NOADDR_WITH(11, eboot::text_set_attr_pair, text_system(), 18, 16);
      // Index 31 of the table is skipped.
      reg(R_V1) = kit::add(slot_byte(HOST_ENTRY_DETAILS + 1), SECOND_LABELS);
      if (reg(R_V1) >= 31) reg(R_V1) = kit::add(reg(R_V1), 1);
      KIT_CALL_NOADDR_WITH(12, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           psp_load_u16(kit::add(LOBBY_MESSAGE_IDS, kit::mul(2, reg(R_V1)))));
      KIT_CALL_NOADDR_WITH(13, eboot::text_print_offset, text_system(), shifted_x(3), group_y(3), 1, reg(R_S4),
                           reg(R_V0), 2, 2);
      KIT_CALL_NOADDR_WITH(14, eboot::text_set_attr_pair, text_system(), 16, 16);
      KIT_CALL_NOADDR_WITH(15, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           number_text_id(slot_byte(HOST_ENTRY_MEMBERS)));
      reg(R_S5) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(16, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), number_text_id(NUMBER_SEPARATOR));
      reg(R_S7) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(17, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           number_text_id(slot_byte(HOST_ENTRY_MEMBER_LIMIT)));
      reg(R_T0) = reg(R_V0);
      reg(R_A0) = buffer();
      reg(R_A1) = HOST_MEMBER_FORMAT;
      reg(R_A2) = reg(R_S5);
      reg(R_A3) = reg(R_S7);
      KIT_CALL_NOADDR(18, eboot::sprintf);
      KIT_CALL_NOADDR_WITH(19, eboot::text_print_offset, text_system(), shifted_x(4), group_y(4), 1, reg(R_S4),
                           buffer(), 2, 2);
    } else if (slot_byte(HOST_ENTRY_PRESENT) == 0) {
      KIT_CALL_NOADDR_WITH(20, eboot::text_set_attr_pair, text_system(), 16, 16);
      KIT_CALL_NOADDR_WITH(21, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(LOBBY_MESSAGE_IDS));
      KIT_CALL_NOADDR_WITH(22, eboot::text_print_offset, text_system(), shifted_x(5), group_y(5), 1, reg(R_S4),
                           reg(R_V0), 2, 2);
    } else {
      KIT_CALL_NOADDR_WITH(23, eboot::text_set_attr_pair, text_system(), 16, 16);
      KIT_CALL_NOADDR_WITH(24, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(LOBBY_MESSAGE_IDS + 2));
      KIT_CALL_NOADDR_WITH(25, eboot::text_print_offset, text_system(), shifted_x(5), group_y(5), 1, FULL_COLOUR,
                           reg(R_V0), 2, 2);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
