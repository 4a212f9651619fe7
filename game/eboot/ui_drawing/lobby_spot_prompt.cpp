// The prompt for the lobby spot the local character stands in: a banner bar with a prefix and the
// kind's text and a blinking icon; the record kind adds a second and an extra line, the two-line
// kind a line built from three texts.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_table20_entry.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

// Draws the prompt in one pass that branches twice through address tables in guest memory, first
// by layer index and then by the kind of the spot. A gate on the local character and the menu
// comes before both and leaves through hide, which restarts the blink counter. Simple kinds print
// their line, leave the text in s3 and meet at banner_finish, which sizes and draws the bar and
// icon. The record kind and the two-line kind draw their own bars and go straight to done. A kind
// whose condition fails also goes to done, with no bar drawn.
constexpr u32 SPOT_KINDS = 36;
constexpr u32 SPOT_TEXT_X = 36;
constexpr u32 SPOT_TEXT_Y = 18;
constexpr u32 SPOT_BAR_Y = 16;
// One step moves both bar and text down a line: the bar from y 16 to 32, the text from 18 to 34.
// It matches the 16 given after the width in the bar calls, so stacked bars meet.
constexpr u32 SPOT_LINE_STEP = 16;
// Width of the bar when no text gives a better one, as for a spot kind outside the table.
constexpr u32 SPOT_DEFAULT_WIDTH = 120;
constexpr u32 SPOT_WIDE_WIDTH = 160;
constexpr u32 SPRITE_SPOT_SECOND_ICON = 50;
constexpr u32 SPRITE_SPOT_EXTRA_ICON = 52;

// Gives the address of the id, not the id itself; the ids are two bytes each, so message 17 is at
// offset 34. The line macros load the id from this address.
inline u32 spot_message(u32 n) { return SPOT_MESSAGE_IDS + 2 * n; }
// Reads the counter as a signed byte through s0, so it works only while s0 holds the MenuContext.
inline u32 spot_blink() { return kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK)); }
// Seven per unit of text width plus padding, and 36 for the space left of the text: width 10 with
// padding 4 gives 14 * 7 + 36 = 134. The sum is cut to 16 bits and sign-extended.
inline u32 spot_width(u32 w, u32 pad) {
  return kit::sext16(kit::add(kit::mul(kit::add(w, pad), 7), 36) & 0xFFFF);
}
// The same result as spot_width with a padding of 4, since 4 * 7 + 36 = 64. Widths from the two
// helpers can therefore be compared directly.
inline u32 spot_line_width(u32 w) { return kit::sext16(kit::add(kit::mul(w, 7), 64) & 0xFFFF); }

// The prefix and the text of ID_ADDRESS (a register or constant) printed with the prompt format:
// at (36, 18) when AT_XY, else at the current position. The prefix waits in s7.
#define SPOT_LINE(N, ID_ADDRESS, AT_XY)                    \
  do {                                                     \
    KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(LABEL_MARK_MSG_ID)); \
    kit::reg(R_S7) = kit::reg(R_V0);                       \
    KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID_ADDRESS)); \
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);        \
    if (AT_XY) {                                           \
      kit::reg(R_T1) = kit::reg(R_V0);                     \
      kit::reg(R_T0) = kit::reg(R_S7);                     \
      kit::reg(R_A1) = SPOT_TEXT_X;                        \
      kit::reg(R_A2) = SPOT_TEXT_Y;                        \
      kit::reg(R_A3) = FORMAT_TWO_STRINGS;                 \
      KIT_CALL_NOADDR(N##2, text_printf);                  \
    } else {                                               \
      kit::reg(R_A3) = kit::reg(R_V0);                     \
      kit::reg(R_A2) = kit::reg(R_S7);                     \
      kit::reg(R_A1) = FORMAT_TWO_STRINGS;                 \
      KIT_CALL_NOADDR(N##3, text_printf_here);             \
    }                                                      \
  } while (0)

// v0 = text_string_width of the text of ID_ADDRESS, fetched again.
#define SPOT_MEASURE(N, ID_ADDRESS)                        \
  do {                                                     \
    KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID_ADDRESS)); \
    kit::reg(R_A1) = kit::reg(R_V0);                       \
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);        \
    KIT_CALL_NOADDR(N##1, text_string_width);              \
  } while (0)

// A simple kind: its line with the message of ID_ADDRESS, then the common tail sized by that
// message alone.
#define SPOT_SIMPLE(N, ID_ADDRESS)                         \
  do {                                                     \
    SPOT_LINE(N##0, ID_ADDRESS, true);                     \
    KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID_ADDRESS)); \
    kit::reg(R_S3) = kit::reg(R_V0);                       \
    goto banner_finish;                                    \
  } while (0)

// A game_sub or lobby test: continue only when its result's low byte is not 0.
#define SPOT_REQUIRE(N, F, A0, A1)                         \
  do {                                                     \
    kit::reg(R_A0) = (A0);                                 \
    kit::reg(R_A1) = (A1);                                 \
    KIT_CALL_NOADDR(N, F);                                 \
    if ((kit::reg(R_V0) & 0xFF) == 0) goto done;           \
  } while (0)

// 0x08835f7c lobby_spot_prompt_draw: a0 MenuContext, a1 layer index; draws the prompt of the spot
// the local character stands in, or resets the blink counter when none applies. The context lives
// in s0, the layer index in s1, the character in s2, the kind text in s3 (0 none), the banner
// width in s4, the record of the record kind in s5, a message address in s6, a prefix or text
// waiting for its print in s7 and the record kind's extra-line count in fp.
KIT_ENTRIES(lobby_spot_prompt_draw, inner(0x08836060), inner(0x0883606c), inner(0x08836078),
            inner(0x08836084), inner(0x08836090), inner(0x0883609c), inner(0x088360a4),
            inner(0x08836154), inner(0x088368d0), inner(0x08836a40), inner(0x08836ac4),
            inner(0x08836b30), inner(0x08836b9c), inner(0x08836c08), inner(0x08836d00),
            inner(0x08836d94), inner(0x08836e00), inner(0x08836e74), inner(0x08836ee8),
            inner(0x08836f6c), inner(0x08837080), inner(0x08837108), inner(0x08837190),
            inner(0x08837214), inner(0x08837298), inner(0x08837430), inner(0x088374b8),
            inner(0x088374c0), inner(0x08837528), inner(0x0883759c), inner(0x088375a4),
            inner(0x088375a8));
// All of s0 to s7 and fp are saved, because the body keeps its working values there across its
// many calls.
constexpr kit::frame_layout LOBBY_SPOT_PROMPT_DRAW_FRAME{48, {
    {R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12},
    {R_S0, 8}}};
// The KIT_LABEL addresses in the body are jump targets: the layer and kind tables in guest memory
// hold these numbers, and KIT_JUMP goes to whatever was loaded. A label must keep its address even
// if the code around it moves.
KIT_BODY(lobby_spot_prompt_draw) {
  KIT_BEGIN(lobby_spot_prompt_draw);
  KIT_FRAME_OPEN(LOBBY_SPOT_PROMPT_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  // The gate: no prompt during the actions the pair test accepts, in a group, while the menu is
  // busy, or during actions 13 and 14.
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  // The index of the local player in the game state picks the character; the gate and the spot
  // lookup below both use the result from s2.
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  kit::reg(R_S2) = kit::reg(R_V0);
  if (kit::reg(R_S2) == 0) goto hide;  // no local character: no spot to prompt for
  // Action number 16 skips the pair test but not the group test below, so it passes only in group
  // 0. The action-pair kind further down relies on this exception.
  if (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) != 16) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER);
    KIT_CALL_NOADDR(2, action_pair_table_test);
    // Only a low byte of exactly 1 hides the prompt; other results let it through.
    if ((kit::reg(R_V0) & 0xFF) == 1) goto hide;
  }
  if (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) != 0) goto hide;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, menu_context_is_idle);
  if ((kit::reg(R_V0) & 0xFF) == 0) goto hide;
  if (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP) == 0 &&
      (psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) == 13 ||
       psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER) == 14))
    goto hide;
  // An index of 2 loads the entry at offset 8 and lands on the label that stores the third layer
  // value. An index outside the table skips the store, so the context keeps the draw layer it had.
  if (kit::reg(R_S1) < OVERLAY_LAYER_CASES) KIT_JUMP(psp_load_u32(SPOT_LAYER_TABLE + 4 * kit::reg(R_S1)));
  goto head;

  KIT_LABEL(0x08836060);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 0);
  goto head;
  KIT_LABEL(0x0883606c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 1);
  goto head;
  KIT_LABEL(0x08836078);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 2);
  goto head;
  KIT_LABEL(0x08836084);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 3);
  goto head;
  KIT_LABEL(0x08836090);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 4);
  goto head;
  KIT_LABEL(0x0883609c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 5);

  KIT_LABEL(0x088360a4);  // the head of the drawing part
head:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The text layer is the low byte of the index, sign-extended, and is set apart from the draw
  // layer stored above.
  kit::reg(R_A1) = kit::sext8(kit::reg(R_S1) & 0xFF);
  KIT_CALL_NOADDR(4, text_set_layer);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(5, ui_emit_2d_state);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(7, text_set_attr_pair);
  // The defaults must be set before the kind branch. banner_finish reads both s4 and s3, and a
  // kind without a handler reaches it with nothing else written to them.
  kit::reg(R_S4) = SPOT_DEFAULT_WIDTH;
  kit::reg(R_S3) = 0;
  // The spot pointer is read for its kind below, so a character outside a spot has to leave here.
  if (psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) == 0) goto hide;
  // The counter drops by one on each draw that has a spot. From 1 it reaches 0 and is set to the
  // full period at once; a stored 0 wraps to -1 and is reset the same way.
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK) - 1);
  if (kit::slt(spot_blink(), 1)) psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, LOBBY_BLINK_PERIOD);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // This position serves the lines printed at the current position in the record kind. Simple
  // kinds pass their coordinates with the print call.
  kit::reg(R_A1) = SPOT_TEXT_X;
  kit::reg(R_A2) = SPOT_TEXT_Y;
  KIT_CALL_NOADDR(8, text_set_position);
  kit::reg(R_V1) = psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_KIND);
  // The bound keeps the load inside the 36 table entries. A larger kind draws the icon and a bar
  // of default width without text.
  if (kit::reg(R_V1) < SPOT_KINDS) KIT_JUMP(psp_load_u32(SPOT_KIND_TABLE + 4 * kit::reg(R_V1)));
  goto banner_finish;

  // The record kind: texts chosen by a LobbyTable20Entry, with a second and an extra line.
  KIT_LABEL(0x08836154);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_PARAMETER);
  KIT_CALL_NOADDR(9, lobby_task::lobby_table20_entry);
  // The entry stays in s5 to the end of this kind, since record_extra reads its area id and its
  // extra-line byte again after other calls.
  kit::reg(R_S5) = kit::reg(R_V0);
  // Counts the lines below the first. It becomes 1 only when the second bar is drawn and then
  // pushes the extra line further down.
  kit::reg(R_FP) = 0;
  kit::reg(R_V1) = psp_load_u16(kit::reg(R_S5) + LOBBY_TABLE20_ENTRY_AREA_ID);
  // The current area in a2 lasts only until the next call. The branches for 139 and 66 make no
  // call before using it; the branch for 46 does, and so loads the area again.
  kit::reg(R_A2) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  // The entry's area id chooses the message, and for 46, 139 and 66 the current area chooses
  // between two: entry 139 gives message 14 when the current area is 46 and message 10 elsewhere.
  // The branches leave the message address in s6 for the shared print below, except for 85, which
  // prints its own two lines.
  if (kit::reg(R_V1) == 17) {
    kit::reg(R_S6) = spot_message(17);
  } else if (kit::reg(R_V1) == 13) {
    // On failure the macro jumps to done, not hide, so nothing more is drawn and the blink counter
    // keeps its current value.
    SPOT_REQUIRE(10, game_sub::game_state_word_431860_get, psp_load_u32(RANK_SKIP_OBJECT_PTR), kit::reg(R_A1));
    kit::reg(R_S6) = spot_message(15);
  } else if (kit::reg(R_V1) == 46) {
    SPOT_REQUIRE(11, game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 5);
    kit::reg(R_S6) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID) == 17 ? spot_message(18) : spot_message(13);
  } else if (kit::reg(R_V1) == 85) {
    SPOT_REQUIRE(12, game_sub::id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 7);
    SPOT_LINE(13, spot_message(11), false);
    SPOT_MEASURE(14, spot_message(11));
    // Both lines share one bar width, so the first line's width waits in s4 to be compared with
    // the second's. Text widths 10 and 14 give 134 and 162, and both bars become 162 wide.
    kit::reg(R_S4) = spot_line_width(kit::reg(R_V0));
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = SPOT_TEXT_X;
    kit::reg(R_A2) = SPOT_TEXT_Y + SPOT_LINE_STEP;
    // The second line is also printed at the current position, so that has to be moved to y 34
    // first.
    KIT_CALL_NOADDR(15, text_set_position);
    SPOT_LINE(16, spot_message(12), false);
    SPOT_MEASURE(17, spot_message(12));
    if (kit::slt(kit::reg(R_S4), spot_line_width(kit::reg(R_V0)))) kit::reg(R_S4) = spot_line_width(kit::reg(R_V0));
    // Skips the shared print, which expects a message address in s6 that this branch has not set.
    goto record_extra;
  } else if (kit::reg(R_V1) == 139) {
    kit::reg(R_S6) = kit::reg(R_A2) == 46 ? spot_message(14) : spot_message(10);
  } else if (kit::reg(R_V1) == 66) {
    kit::reg(R_S6) = kit::reg(R_A2) == 13 ? spot_message(16) : spot_message(9);
  } else {
    // Other area ids print no main line and keep the default width, but the bar and a possible
    // extra line still follow.
    goto record_extra;
  }
  SPOT_LINE(18, kit::reg(R_S6), false);
  // The message address is in s6 because the print's calls may overwrite argument registers, and
  // the text is looked up again to be measured.
  SPOT_MEASURE(19, kit::reg(R_S6));
  kit::reg(R_S4) = spot_width(kit::reg(R_V0), 4);
record_extra:
  kit::reg(R_A0) = psp_load_u32(LOBBY_BYTE_TEST_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S5) + LOBBY_TABLE20_ENTRY_EXTRA_LINES);
  // The extra line is tested here only for its width and tested again below for printing. The
  // width has to be final before the first bar is drawn, as each bar of this kind uses the same
  // s4.
  KIT_CALL_NOADDR(20, lobby_task::lobby_byte_in_0_to_4);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    SPOT_MEASURE(21, spot_message(32));
    if (kit::slt(kit::reg(R_S4), spot_line_width(kit::reg(R_V0)))) kit::reg(R_S4) = spot_line_width(kit::reg(R_V0));
  }
  KIT_CALL_NOADDR_WITH(22, ui_panel_draw_chain, kit::reg(R_S0), 0, SPOT_BAR_Y, kit::reg(R_S4), 16, LOBBY_BANNER_COLOUR, 0);
  // The icon is drawn while the counter is at or above the threshold passed last, so the countdown
  // makes it blink. The other icons use the same counter and blink in step.
  KIT_CALL_NOADDR_WITH(23, ui_sprite_draw_if_at_least, kit::reg(R_S0), 16, SPOT_BAR_Y, SPRITE_LOBBY_PROMPT_ICON, spot_blink(), LOBBY_BLINK_SHOWN);
  // Area 85 has printed two lines, so it gets a second bar and icon at y 32, and fp records the
  // row as taken.
  if (psp_load_u16(kit::reg(R_S5) + LOBBY_TABLE20_ENTRY_AREA_ID) == 85) {
    kit::reg(R_FP) = 1;
    KIT_CALL_NOADDR_WITH(24, ui_panel_draw_chain, kit::reg(R_S0), 0, SPOT_BAR_Y + SPOT_LINE_STEP, kit::reg(R_S4), 16, LOBBY_BANNER_COLOUR, 0);
    KIT_CALL_NOADDR_WITH(25, ui_sprite_draw_if_at_least, kit::reg(R_S0), 16, SPOT_BAR_Y + SPOT_LINE_STEP, SPRITE_SPOT_SECOND_ICON, spot_blink(), LOBBY_BLINK_SHOWN);
  }
  kit::reg(R_A0) = psp_load_u32(LOBBY_BYTE_TEST_PTR);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S5) + LOBBY_TABLE20_ENTRY_EXTRA_LINES);
  KIT_CALL_NOADDR(26, lobby_task::lobby_byte_in_0_to_4);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    // y = (n + 1) * 16 in s6 for the extra line.
    kit::reg(R_S6) = kit::mul(kit::reg(R_FP) + 1, SPOT_LINE_STEP);
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = SPOT_TEXT_X;
    // With fp 0 the offset in s6 is 16, which puts the text at y 34 and the bar at 32. With fp 1
    // it is 32, giving 50 and 48, below the second line.
    kit::reg(R_A2) = kit::reg(R_S6) + SPOT_TEXT_Y;
    KIT_CALL_NOADDR(27, text_set_position);
    SPOT_LINE(28, spot_message(32), false);
    KIT_CALL_NOADDR_WITH(29, ui_panel_draw_chain, kit::reg(R_S0), 0, kit::reg(R_S6) + SPOT_BAR_Y, kit::reg(R_S4), 16, LOBBY_BANNER_COLOUR, 0);
    KIT_CALL_NOADDR_WITH(30, ui_sprite_draw_if_at_least, kit::reg(R_S0), 16, kit::reg(R_S6) + SPOT_BAR_Y, SPRITE_SPOT_EXTRA_ICON, spot_blink(), LOBBY_BLINK_SHOWN);
  }
  // The bars are already drawn. Going through banner_finish would draw the first bar and icon
  // again.
  goto done;

  KIT_LABEL(0x088368d0);  // the lobby flag's kind
  SPOT_REQUIRE(31, lobby_task::lobby_flag_or_mode_3to5, psp_load_u32(LOBBY_OBJECT_PTR), kit::reg(R_A1));
  // The session's host flag is read only in network play. There a host flag of 0 gives message 7;
  // a set flag, or play without the network, gives message 2.
  kit::reg(R_S6) = lobby_network_play() && psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_HOST_FLAG) == 0
                       ? spot_message(7)
                       : spot_message(2);
  // The macro prints the line at (36, 18), fetches the text again into s3 and jumps to
  // banner_finish, so control does not run on into the next label.
  SPOT_SIMPLE(32, kit::reg(R_S6));

  KIT_LABEL(0x08836a40);
  // The prompt appears only if the query on the game state gives a nonzero low byte.
  SPOT_REQUIRE(33, record_op1_query, psp_load_u32(GAME_STATE_PTR), kit::reg(R_A1));
  SPOT_SIMPLE(34, spot_message(21));

  KIT_LABEL(0x08836ac4);
  SPOT_SIMPLE(35, spot_message(4));
  KIT_LABEL(0x08836b30);
  SPOT_SIMPLE(36, spot_message(5));
  KIT_LABEL(0x08836b9c);
  SPOT_SIMPLE(37, spot_message(6));

  KIT_LABEL(0x08836c08);  // the action-pair kind
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_GROUP);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S2) + PLAYER_CHARACTER_ACTION_NUMBER);
  KIT_CALL_NOADDR(38, action_pair_table_test);
  // The gate at the top has already hidden pairs that pass this test, except for action number 16.
  // As long as the test answers the same both times, message 1 can appear only during that action.
  kit::reg(R_S6) = (kit::reg(R_V0) & 0xFF) == 1 ? spot_message(1) : spot_message(0);
  SPOT_SIMPLE(39, kit::reg(R_S6));

  KIT_LABEL(0x08836d00);  // network play only
  // Outside network play nothing is drawn, though the blink counter has already moved on.
  if (!lobby_network_play()) goto done;
  SPOT_SIMPLE(40, spot_message(3));

  KIT_LABEL(0x08836d94);
  SPOT_SIMPLE(41, spot_message(20));

  KIT_LABEL(0x08836e00);
  kit::reg(R_S4) = SPOT_WIDE_WIDTH;
  SPOT_SIMPLE(42, spot_message(19));
  KIT_LABEL(0x08836e74);
  kit::reg(R_S4) = SPOT_WIDE_WIDTH;
  SPOT_SIMPLE(43, spot_message(38));

  KIT_LABEL(0x08836ee8);
  kit::reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(44, game_sub::game_state_byte_69936_get);
  // Here a nonzero result suppresses the prompt, the reverse of SPOT_REQUIRE, so the test is
  // written out.
  if ((kit::reg(R_V0) & 0xFF) != 0) goto done;
  SPOT_SIMPLE(45, spot_message(8));

  KIT_LABEL(0x08836f6c);  // the level kind
  kit::reg(R_A0) = psp_load_u32(GAME_SUB_PROGRESS_PTR);
  KIT_CALL_NOADDR(46, game_sub::game_state_6a23a_level);
  // The spot's entry id serves as the lowest level that shows the prompt: with id 3, level 2 draws
  // nothing and level 3 does.
  if (kit::slt(kit::reg(R_V0), psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_ID)))
    goto done;
  // Only the lowest bit of the spot's parameter counts here: 5 selects message 31 and 4 selects
  // message 30.
  kit::reg(R_S6) = (psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_PARAMETER) & 1) != 0
                       ? spot_message(31)
                       : spot_message(30);
  SPOT_SIMPLE(47, kit::reg(R_S6));

  KIT_LABEL(0x08837080);
  // Each kind in this group has its own progress test and message. This one and the next pass the
  // spot's parameter to the test; the two after them pass a1 as it stands.
  SPOT_REQUIRE(48, game_sub::game_state_6a238_test_a, psp_load_u32(GAME_SUB_PROGRESS_PTR),
               psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_PARAMETER));
  SPOT_SIMPLE(49, spot_message(26));
  KIT_LABEL(0x08837108);
  SPOT_REQUIRE(50, game_sub::game_state_6a238_test_b, psp_load_u32(GAME_SUB_PROGRESS_PTR),
               psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_PARAMETER));
  SPOT_SIMPLE(51, spot_message(27));
  KIT_LABEL(0x08837190);
  SPOT_REQUIRE(52, game_sub::game_state_6a238_test_c, psp_load_u32(GAME_SUB_PROGRESS_PTR), kit::reg(R_A1));
  SPOT_SIMPLE(53, spot_message(28));
  KIT_LABEL(0x08837214);
  SPOT_REQUIRE(54, game_sub::game_state_6a238_test_d, psp_load_u32(GAME_SUB_PROGRESS_PTR), kit::reg(R_A1));
  SPOT_SIMPLE(55, spot_message(29));

  // The two-line kind: a prompt line and a line of three texts below it.
  KIT_LABEL(0x08837298);
  SPOT_REQUIRE(56, game_sub::game_state_6a23f_nonzero, psp_load_u32(GAME_SUB_PROGRESS_PTR), kit::reg(R_A1));
  SPOT_LINE(57, spot_message(23), true);
  SPOT_MEASURE(58, spot_message(23));
  // This line has a padding of 6 where the others have 4, so text width 10 gives 16 * 7 + 36 =
  // 148.
  kit::reg(R_S4) = spot_width(kit::reg(R_V0), 6);
  KIT_CALL_NOADDR_WITH(59, ui_panel_draw_chain, kit::reg(R_S0), 0, SPOT_BAR_Y, kit::reg(R_S4), 16, LOBBY_BANNER_COLOUR, 0);
  KIT_CALL_NOADDR_WITH(60, ui_sprite_draw_if_at_least, kit::reg(R_S0), 16, SPOT_BAR_Y, SPRITE_LOBBY_PROMPT_ICON, spot_blink(), LOBBY_BLINK_SHOWN);
  KIT_CALL_NOADDR_WITH(61, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(spot_message(24)));
  // Each lookup returns its text in v0, so the first two results are moved to s6 and s7 before the
  // next call replaces them.
  kit::reg(R_S6) = kit::reg(R_V0);
  // A byte of the game state picks the middle text from a table of two-byte ids; a value of 3
  // reads the id at offset 6.
  KIT_CALL_NOADDR_WITH(62, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((NUMBER_TEXT_IDS + 2 * psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_TWO_LINE_KIND))));
  kit::reg(R_S7) = kit::reg(R_V0);
  KIT_CALL_NOADDR_WITH(63, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(spot_message(25)));
  kit::reg(R_T2) = kit::reg(R_V0);
  // The print arguments are filled in only after the last lookup, because the t registers are not
  // kept across calls. The three texts go in t0, t1 and t2 in the order they appear in the
  // format's arguments.
  kit::reg(R_T1) = kit::reg(R_S7);
  kit::reg(R_T0) = kit::reg(R_S6);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 8;
  kit::reg(R_A2) = SPOT_TEXT_Y + SPOT_LINE_STEP;
  kit::reg(R_A3) = SPOT_SECOND_FORMAT;
  KIT_CALL_NOADDR(64, text_printf);
  // The second bar takes the width measured for the first line; the joined line is not measured.
  // It has no icon, and its text starts at x 8.
  KIT_CALL_NOADDR_WITH(65, ui_panel_draw_chain, kit::reg(R_S0), 0, SPOT_BAR_Y + SPOT_LINE_STEP, kit::reg(R_S4), 16, LOBBY_BANNER_COLOUR, 0);
  goto done;

  KIT_LABEL(0x08837430);
  // Uses the spot's parameter like the first two progress tests, with its own test and message.
  SPOT_REQUIRE(66, game_sub::game_state_6a238_test_e, psp_load_u32(GAME_SUB_PROGRESS_PTR),
               psp_load_u16(psp_load_u32(kit::reg(R_S2) + PLAYER_CHARACTER_SPOT) + STAGE_DESC_ENTRY_PARAMETER));
  SPOT_SIMPLE(67, spot_message(22));

  KIT_LABEL(0x088374b8);  // never shown
  goto done;

  KIT_LABEL(0x088374c0);
  // Shows the same message as the kind guarded by the game-state byte above, but without a
  // condition.
  SPOT_SIMPLE(68, spot_message(8));

  KIT_LABEL(0x08837528);  // spot_prompt_banner_finish: size the bar by the kind text
banner_finish:
  // A text replaces whatever width is in s4: text width 10 gives 134. Without one, s4 is used as
  // the branch left it.
  if (kit::reg(R_S3) != 0) {
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(69, text_string_width);
    kit::reg(R_S4) = spot_width(kit::reg(R_V0), 4);
  }
  KIT_CALL_NOADDR_WITH(70, ui_panel_draw_chain, kit::reg(R_S0), 0, SPOT_BAR_Y, kit::reg(R_S4), 16, LOBBY_BANNER_COLOUR, 0);
  KIT_CALL_NOADDR_WITH(71, ui_sprite_draw_if_at_least, kit::reg(R_S0), 16, SPOT_BAR_Y, SPRITE_LOBBY_PROMPT_ICON, spot_blink(), LOBBY_BLINK_SHOWN);
  goto done;

  KIT_LABEL(0x0883759c);  // hidden: the blink counter starts again
hide:
  // The next prompt thus starts from a full period instead of partway through a blink. Control
  // then runs on into the shared return.
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_BLINK, LOBBY_BLINK_PERIOD);
  KIT_LABEL(0x088375a4);  // the return: ra first
done:
  // The frame is closed in two steps, ra first and then the s registers, with an entry label
  // between them. The second macro counts on ra being loaded already, so the two must stay in this
  // order.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088375a8);  // the saved registers, and back
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
