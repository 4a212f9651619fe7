// The lobby's overlays at the top of the screen: the status banner with its blinking spot icon and
// the party panel listing the network members.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

// Only this kind of spot selects the active form. A missing character, a character without a spot
// and a spot of a different kind all end in the idle form.
constexpr u32 BANNER_SPOT_KIND = 2;
// For this action number the call to action_pair_table_test is left out, so the banner is drawn
// even if the table would have answered 1.
constexpr u32 ACTION_SKIPS_PAIR_TEST = 16;

// A byte of the character object, 0 when there is none.
inline u32 character_byte(u32 character, u32 offset) { return character == 0 ? 0 : psp_load_u8(character + offset); }

// The banner's width from a measured text: (w + pad) * 7 + 36, as signed 16-bit values.
inline u32 banner_width(u32 w, u32 pad) {
  // The sum and the result are each cut to 16 bits and sign-extended, so an oversized text wraps
  // instead of stopping at a limit. A measured 16 with pad 2 gives 18 * 7 + 36 = 162.
  return kit::sext16(kit::add(kit::mul(kit::sext16(kit::add(w, pad) & 0xFFFF), 7), 36) & 0xFFFF);
}

// 0x088375c8 lobby_status_banner_draw: a0 MenuContext, a1 layer index; draws the banner (the idle
// text, or in a spot of kind 2 the active texts with the blinking icon) unless the own character
// is in an action the action-pair test accepts. The context lives in s0, the layer index in s1,
// the character in s2 and the first active text in s3.
constexpr kit::frame_layout LOBBY_STATUS_BANNER_DRAW_FRAME{32, {
    {R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
// The inner addresses are label points in the body: six layer cases, their join, and the epilogue
// once ra is loaded. 0x08837890 has no label because it is where the sprite call at 0x08837888
// returns. The layer table holds the same case addresses, so none of them can change on its own.
KIT_ENTRIES(lobby_status_banner_draw, inner(0x08837660), inner(0x0883766c), inner(0x08837678),
            inner(0x08837684), inner(0x08837690), inner(0x0883769c), inner(0x088376a4),
            resume(0x08837890), inner(0x08837894));
// Control runs in three stages: the action check, which can leave before anything is drawn, then
// the layer and text setup shared by both forms, then the idle or the active drawing. Values
// needed across calls sit in s registers, since a callee may overwrite the a, t and v registers.
// Both forms and the early exit leave through the same epilogue.
KIT_BODY(lobby_status_banner_draw) {
  KIT_BEGIN(lobby_status_banner_draw);
  KIT_FRAME_OPEN(LOBBY_STATUS_BANNER_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  kit::reg(R_S2) = kit::reg(R_V0);
  // With no character this byte reads as 0, so the pair test still runs, with group 0 and action
  // 0.
  if (character_byte(kit::reg(R_S2), PLAYER_CHARACTER_ACTION_NUMBER) != ACTION_SKIPS_PAIR_TEST) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = character_byte(kit::reg(R_S2), PLAYER_CHARACTER_ACTION_GROUP);
    kit::reg(R_A2) = character_byte(kit::reg(R_S2), PLAYER_CHARACTER_ACTION_NUMBER);
    KIT_CALL_NOADDR(2, action_pair_table_test);
    // Only the low byte of the answer counts, so 0x201 hides the banner just as 1 does.
    if ((kit::reg(R_V0) & 0xFF) == 1) {
      // Refilling the counter while hidden makes the next active frame start a fresh period with
      // the icon showing. This exit comes before the layer switch, so the context's draw layer and
      // the text layer stay as they were.
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, LOBBY_BLINK_PERIOD);
      goto out;
    }
  }
  // An index past the table skips the jump and goes to the join, so the context keeps the draw
  // layer it already had. The compare is unsigned, which sends negative values the same way.
  if (kit::reg(R_S1) < OVERLAY_LAYER_CASES) KIT_JUMP(psp_load_u32(BANNER_LAYER_TABLE + 4 * kit::reg(R_S1)));
  goto join;

  KIT_LABEL(0x08837660);
  // Case i stores the first overlay layer plus i. Each case but the last needs its goto, or the
  // next store would replace the value.
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 0);
  goto join;
  KIT_LABEL(0x0883766c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 1);
  goto join;
  KIT_LABEL(0x08837678);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 2);
  goto join;
  KIT_LABEL(0x08837684);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 3);
  goto join;
  KIT_LABEL(0x08837690);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 4);
  goto join;
  KIT_LABEL(0x0883769c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 5);

  KIT_LABEL(0x088376a4);  // the join after the layer switch
join:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The text layer is set even for an index the switch ignored. It is the low byte read as signed:
  // 6 stays 6, while 0x1FF becomes -1.
  kit::reg(R_A1) = kit::sext8(kit::reg(R_S1) & 0xFF);
  KIT_CALL_NOADDR(3, text_set_layer);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, ui_emit_2d_state);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(6, text_set_attr_pair);
  // A missing character gives a null spot, so the kind is only read through a non-zero pointer.
  kit::reg(R_V1) = kit::reg(R_S2) == 0 ? 0 : psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT);
  if (kit::reg(R_V1) == 0 || psp_load_u16(kit::reg(R_V1) + STAGE_DESC_ENTRY_KIND) != BANNER_SPOT_KIND) {
    // The idle form.
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, LOBBY_BLINK_PERIOD);
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    kit::reg(R_A1) = psp_load_u16(BANNER_IDLE_ID);
    KIT_CALL_NOADDR(7, lobby_task::lobby_msg_text);
    kit::reg(R_T0) = kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = 36;
    kit::reg(R_A2) = 18;
    kit::reg(R_A3) = FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(8, text_printf);
    // The text is looked up a second time for measuring, because its pointer was not kept in a
    // saved register across text_printf.
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    kit::reg(R_A1) = psp_load_u16(BANNER_IDLE_ID);
    KIT_CALL_NOADDR(9, lobby_task::lobby_msg_text);
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(10, text_string_width);
    KIT_CALL_NOADDR_WITH(11, ui_panel_draw_chain, kit::reg(R_S0), 0, 16, banner_width(kit::reg(R_V0), 2), 16, LOBBY_BANNER_COLOUR, 0);
    goto out;
  }
  // The active form: the blink counter steps, the two texts and the icon.
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK) - 1);
  // The decreased byte is tested as signed, so the counter runs 40, 39, down to 1 and then back to
  // 40. A stored 0 turns into 0xFF, reads as -1 and is refilled too.
  if (kit::slt(kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK)), 1))
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, LOBBY_BLINK_PERIOD);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 36;
  kit::reg(R_A2) = 18;
  KIT_CALL_NOADDR(12, text_set_position);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(LABEL_MARK_MSG_ID);
  KIT_CALL_NOADDR(13, lobby_task::lobby_msg_text);
  // The second lookup returns in v0 as well, so the first text has to be moved out of the way
  // before it.
  kit::reg(R_S3) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(BANNER_ACTIVE_ID_B);
  KIT_CALL_NOADDR(14, lobby_task::lobby_msg_text);
  kit::reg(R_T1) = kit::reg(R_V0);
  kit::reg(R_T0) = kit::reg(R_S3);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 36;
  kit::reg(R_A2) = 18;
  kit::reg(R_A3) = FORMAT_TWO_STRINGS;
  KIT_CALL_NOADDR(15, text_printf);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(BANNER_ACTIVE_ID_B);
  KIT_CALL_NOADDR(16, lobby_task::lobby_msg_text);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::reg(R_V0);
  KIT_CALL_NOADDR(17, text_string_width);
  // Only the second text is measured, and the pad is 4 where the idle form uses 2. A measured 18
  // gives (18 + 4) * 7 + 36 = 190.
  KIT_CALL_NOADDR_WITH(18, ui_panel_draw_chain, kit::reg(R_S0), 0, 16, banner_width(kit::reg(R_V0), 4), 16, LOBBY_BANNER_COLOUR, 0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 16;
  kit::reg(R_A2) = 16;
  kit::reg(R_A3) = SPRITE_LOBBY_PROMPT_ICON;
  // The counter alone decides whether the icon appears: it is drawn while the value is at least
  // LOBBY_BLINK_SHOWN, which comes to 21 of the 40 frames in a period.
  kit::reg(R_T0) = kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK));
  kit::reg(R_T1) = LOBBY_BLINK_SHOWN;
  KIT_CALL(0x08837888, ui_sprite_draw_if_at_least);  // returns into the return path (0x08837890)
out:
  // A jump to the label below skips this reload, so ra must already hold the return address there.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08837894);  // the saved registers, and back
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

constexpr u32 SPRITE_PARTY_MARKER = 54;
// The window template's height is meant for this many members; the height is adjusted by one row
// for each member fewer or more.
constexpr u32 PARTY_ROWS = 4;
constexpr u32 PARTY_ROW_HEIGHT = 16;

// The frame of party_member_panel_draw: the title layout +16, the window box +40, the saved
// registers from +80.
constexpr u32 PARTY_FRAME = 104;
// The title copy takes 20 bytes, +16 to +35, and the box copy 40 bytes, +40 to +79, which ends
// right below the saved registers. Making either copy longer means moving the offsets and
// enlarging the frame.
constexpr u32 PARTY_TITLE = 16;
constexpr u32 PARTY_BOX = 40;

// 0x088378a8 party_member_panel_draw: a0 MenuContext, a1 layer index; in network play draws the
// title line and, unless folded, the member window with the own character first and then every
// other member. The context lives in s0, the layer index in s1, the member index in s2 and the
// row in s3.
constexpr kit::frame_layout PARTY_MEMBER_PANEL_DRAW_FRAME{PARTY_FRAME, {
    {R_RA, 96}, {R_S3, 92}, {R_S2, 88}, {R_S1, 84}, {R_S0, 80}}};
// Besides the layer cases and their join, the list names the head of the member loop and two
// epilogue points, one before and one after ra is reloaded.
KIT_ENTRIES(party_member_panel_draw, inner(0x08837910), inner(0x0883791c), inner(0x08837928),
            inner(0x08837934), inner(0x08837940), inner(0x0883794c), inner(0x08837954),
            inner(0x08837bf8), inner(0x08837c88), inner(0x08837c8c));
// The title and its marker are drawn first, then the window, then the rows, so a folded panel can
// simply stop after the marker. s2 changes its role on the way: it holds the own character for row
// 0 and becomes the member index for the loop.
KIT_BODY(party_member_panel_draw) {
  KIT_BEGIN(party_member_panel_draw);
  KIT_FRAME_OPEN(PARTY_MEMBER_PANEL_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  // This comes before any store, so outside network play the draw layer and the text state are
  // left alone.
  if (!lobby_network_play()) goto out;
  if (kit::reg(R_S1) < OVERLAY_LAYER_CASES) KIT_JUMP(psp_load_u32(PARTY_LAYER_TABLE + 4 * kit::reg(R_S1)));
  goto join;

  KIT_LABEL(0x08837910);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 0);
  goto join;
  KIT_LABEL(0x0883791c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 1);
  goto join;
  KIT_LABEL(0x08837928);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 2);
  goto join;
  KIT_LABEL(0x08837934);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 3);
  goto join;
  KIT_LABEL(0x08837940);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 4);
  goto join;
  KIT_LABEL(0x0883794c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 5);

  KIT_LABEL(0x08837954);  // the join after the layer switch
join:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext8(kit::reg(R_S1) & 0xFF);
  KIT_CALL_NOADDR(1, text_set_layer);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  for (u32 w = 0; w < 20; w += 4)
    psp_store_u32(kit::reg(R_SP) + PARTY_TITLE + w, psp_load_u32(PARTY_TITLE_LAYOUT + w));
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  // The flag picks the address from which the message id is loaded, not the id itself.
  kit::reg(R_A1) = psp_load_u16((psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & MENU_CONTEXT_PARTY_FOLDED) != 0
                                    ? PARTY_TITLE_FOLDED_ID
                                    : PARTY_TITLE_ID);
  KIT_CALL_NOADDR(3, lobby_task::lobby_msg_text);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PARTY_TITLE;
  kit::reg(R_A3) = 255;
  KIT_CALL_NOADDR(4, ui_text_line_draw);
  kit::reg(R_A0) = kit::reg(R_S0);
  // The marker goes 24 left of and 2 above the title position, as 16-bit values. A title at 16, -1
  // puts it at -8, -3, passed as 0xFFF8 and 0xFFFD.
  kit::reg(R_A1) = kit::sub(kit::sext16(psp_load_u16(kit::reg(R_SP) + PARTY_TITLE + 12)), 24) & 0xFFFF;
  kit::reg(R_A2) = kit::sub(kit::sext16(psp_load_u16(kit::reg(R_SP) + PARTY_TITLE + 14)), 2) & 0xFFFF;
  kit::reg(R_A3) = SPRITE_PARTY_MARKER;
  KIT_CALL_NOADDR(5, ui_sprite_draw);
  if ((psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & MENU_CONTEXT_PARTY_FOLDED) != 0) goto out;
  // The window, as high as the member count asks.
  for (u32 o = 0; o < 8; o += 2) psp_store_u16(kit::reg(R_SP) + PARTY_BOX + o, psp_load_u16(PARTY_WINDOW_BOX + o));
  // The copy loops follow the field widths and together cover bytes 0 to 39 without a gap. The box
  // has to be a copy, because its row count and height are rewritten below.
  for (u32 o = 8; o < 12; ++o) psp_store_u8(kit::reg(R_SP) + PARTY_BOX + o, psp_load_u8(PARTY_WINDOW_BOX + o));
  for (u32 o = 12; o < 20; o += 2) psp_store_u16(kit::reg(R_SP) + PARTY_BOX + o, psp_load_u16(PARTY_WINDOW_BOX + o));
  for (u32 o = 20; o < 28; o += 4) psp_store_u32(kit::reg(R_SP) + PARTY_BOX + o, psp_load_u32(PARTY_WINDOW_BOX + o));
  for (u32 o = 28; o < 40; o += 2) psp_store_u16(kit::reg(R_SP) + PARTY_BOX + o, psp_load_u16(PARTY_WINDOW_BOX + o));
  kit::reg(R_V1) = kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT));
  psp_store_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_ROW_COUNT, kit::reg(R_V1) & 0xFFFF);
  // With a template height of 100, two members give 100 - (4 - 2) * 16 = 68 and four leave it at
  // 100. The count is signed, so 0xFF acts as -1 and gives 20. Writing this to the template itself
  // would change the height again on every draw.
  psp_store_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_HEIGHT,
                kit::sub(psp_load_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_HEIGHT),
                         kit::mul(kit::sub(PARTY_ROWS, kit::reg(R_V1)), PARTY_ROW_HEIGHT)) & 0xFFFF);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PARTY_BOX;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0xFFFFFFFF;
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 0;
  KIT_CALL_NOADDR(6, ui_window_draw_by_kind);
  // Row 0: the own character.
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(7, player_table_get);
  kit::reg(R_S2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX);
  KIT_CALL_NOADDR(8, netlink_member_index_of_peer);
  // -1 means the own peer has no member record. Row 0 then stays empty and the others still begin
  // at row 1. The lookup is repeated inside the branch to get the index for the line.
  if (kit::reg(R_V0) != 0xFFFFFFFF) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX);
    KIT_CALL_NOADDR(9, netlink_member_index_of_peer);
    kit::reg(R_A3) = kit::reg(R_V0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_TEXT_X));
    kit::reg(R_A2) = kit::sext16(psp_load_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_FIRST_LINE));
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(10, netlink_member_line_draw);
  }
  // The loop tests its count at the bottom, so a count of zero or less has to be turned away here.
  if (kit::slt(kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT)), 1)) goto out;
  kit::reg(R_S2) = 0;
  kit::reg(R_S3) = 1;

  KIT_LABEL(0x08837bf8);  // the member loop
members:
  kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(11, net_lobby_state_get);
  kit::reg(R_A0) = kit::reg(R_V0);
  kit::reg(R_A1) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S2));
  kit::reg(R_A2) = SESSION_MEMBER_ADDRESS_SIZE;
  KIT_CALL_NOADDR(12, memcmp);
  // Equal addresses mark the own record, which is passed over without using up a row. The row
  // number only advances after a drawn line, so the list shows no gap.
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_TEXT_X));
    // The sum is cut to 16 bits and read as signed. A first line at 0x7FF8 with pitch 12 puts row
    // 1 at 0x8004, which is passed as 0xFFFF8004.
    kit::reg(R_A2) = kit::sext16(kit::add(psp_load_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_FIRST_LINE),
                                          kit::mul(kit::reg(R_S3), psp_load_u16(kit::reg(R_SP) + PARTY_BOX + UI_LIST_PANEL_LINE_PITCH))) &
                                 0xFFFF);
    kit::reg(R_A3) = kit::reg(R_S2);
    kit::reg(R_T0) = 0;
    KIT_CALL_NOADDR(13, netlink_member_line_draw);
    kit::reg(R_S3) += 1;
  }
  kit::reg(R_S2) += 1;
  // The count is read from the session again on each pass, so a change made during the calls takes
  // effect at once.
  if (kit::slt(kit::reg(R_S2), kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_MEMBER_COUNT)))) goto members;

  KIT_LABEL(0x08837c88);  // the return: ra first
out:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x08837c8c);  // the saved registers, and back
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
