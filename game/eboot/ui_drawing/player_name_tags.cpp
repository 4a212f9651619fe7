// The name tags above the lobby's player characters: a kind icon, the name with its shadow in the
// player's name colour, and a marker sprite tinted from the member colours that follows the
// player's state.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

constexpr u32 NAME_TAG_COLOURS = 9;
constexpr u32 NAME_TAG_SLOTS = 4;
constexpr f32 NAME_TAG_HEAD_LIFT = 190.0f;
constexpr f32 NAME_TAG_MARKER_LIFT = 16.0f;
constexpr u32 NAME_TAG_ICON_LEFT = 14;

// The frame: the projected point +16, the world point +32, the saved registers from +48.
constexpr u32 NAME_TAG_FRAME = 88;
constexpr u32 NAME_TAG_SCREEN = 16;
constexpr u32 NAME_TAG_WORLD = 32;

inline f32 name_tag_screen(u32 i) { return psp_load_float(kit::reg(R_SP) + NAME_TAG_SCREEN + 4 * i); }

// text_set_attr_302(TextSystem, A) for a name colour case, then the tag's second half.
#define NAME_TAG_COLOUR_CASE(ENTRY, N, A)           \
  KIT_LABEL(ENTRY);                                 \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);   \
  kit::reg(R_A1) = (A);                             \
  KIT_CALL_NOADDR(N, text_set_attr_302);            \
  goto second_half

// 0x08835470 player_name_tags_draw: a0 MenuContext, a1 layer index; draws the tags of character
// slots 0 to 3. The context lives in s0, the layer index in s1 until the loop and then the name
// colour, the slot in s2, the character in s3, the name in s4, the member index in s5, the name's
// left edge in s6 and its y in s7.
constexpr kit::frame_layout PLAYER_NAME_TAGS_DRAW_FRAME{
    NAME_TAG_FRAME, {{R_RA, 84}, {R_S7, 80}, {R_S6, 76}, {R_S5, 72}, {R_S4, 68}, {R_S3, 64}, {R_S2, 60}, {R_S1, 56},
         {R_S0, 52}}};
KIT_ENTRIES(player_name_tags_draw, inner(0x088354e0), inner(0x088354ec), inner(0x088354f8),
            inner(0x08835504), inner(0x08835510), inner(0x0883551c), inner(0x08835524),
            inner(0x08835598), inner(0x088358a8), inner(0x088358c0), inner(0x088358d8),
            inner(0x088358f0), inner(0x08835908), inner(0x08835920), inner(0x08835930),
            inner(0x08835934), resume(0x08835f20), inner(0x08835f24));
KIT_BODY(player_name_tags_draw) {
  KIT_BEGIN(player_name_tags_draw);
  KIT_FRAME_OPEN(PLAYER_NAME_TAGS_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (kit::reg(R_S1) < OVERLAY_LAYER_CASES) KIT_JUMP(psp_load_u32(NAME_TAG_LAYER_TABLE + 4 * kit::reg(R_S1)));
  goto set_up;

  KIT_LABEL(0x088354e0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 0);
  goto set_up;
  KIT_LABEL(0x088354ec);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 1);
  goto set_up;
  KIT_LABEL(0x088354f8);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 2);
  goto set_up;
  KIT_LABEL(0x08835504);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 3);
  goto set_up;
  KIT_LABEL(0x08835510);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 4);
  goto set_up;
  KIT_LABEL(0x0883551c);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, OVERLAY_FIRST_LAYER + 5);

  KIT_LABEL(0x08835524);  // the set-up after the layer switch
set_up:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext8(kit::reg(R_S1) & 0xFF);
  KIT_CALL_NOADDR(1, text_set_layer);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 16;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(3, text_set_attr_pair);
  kit::reg(R_S2) = 0;
  goto loop_test;

  KIT_LABEL(0x08835598);  // one slot's tag
slot:
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = kit::reg(R_S2);
  KIT_CALL_NOADDR(4, player_table_get);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S3) == 0 || (psp_load_u32(kit::reg(R_S3) + PLAYER_CHARACTER_OBJECT_FLAGS) & 0x5) != 0x1) goto next_slot;
  if (lobby_network_play()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S3) + PLAYER_CHARACTER_PLAYER_INDEX);
    KIT_CALL_NOADDR(5, netlink_member_index_of_peer);
    if (kit::reg(R_V0) == 0xFFFFFFFF) goto next_slot;
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S3) + PLAYER_CHARACTER_PLAYER_INDEX);
    KIT_CALL_NOADDR(6, netlink_member_index_of_peer);
    kit::reg(R_S5) = kit::reg(R_V0) & 0xFF;
    kit::reg(R_S4) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S5)) + SESSION_MEMBER_NAME;
    kit::reg(R_S1) = psp_load_u8(netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_S5)) + SESSION_MEMBER_NAME_COLOUR);
  } else {
    kit::reg(R_S4) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;
    kit::reg(R_S1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_OWN_NAME_COLOUR);
  }
  // The head's place on screen.
  psp_store_float(kit::reg(R_SP) + NAME_TAG_WORLD + 0, psp_load_float(kit::reg(R_S3) + PLAYER_CHARACTER_POSITION_QUAD + 0));
  psp_store_float(kit::reg(R_SP) + NAME_TAG_WORLD + 4,
                  psp_load_float(kit::reg(R_S3) + PLAYER_CHARACTER_Y) + NAME_TAG_HEAD_LIFT);
  psp_store_float(kit::reg(R_SP) + NAME_TAG_WORLD + 8, psp_load_float(kit::reg(R_S3) + PLAYER_CHARACTER_Z));
  psp_store_float(kit::reg(R_SP) + NAME_TAG_WORLD + 12, 1.0f);
  kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);
  kit::reg(R_A1) = kit::reg(R_SP) + NAME_TAG_SCREEN;
  kit::reg(R_A2) = kit::reg(R_SP) + NAME_TAG_WORLD;
  KIT_CALL_NOADDR(7, camera_world_to_screen);
  if (!(name_tag_screen(0) < 700.0f) || !(name_tag_screen(0) > -60.0f) || !(name_tag_screen(1) < 500.0f) ||
      !(name_tag_screen(1) > -20.0f) || !(name_tag_screen(3) > 0.0f))
    goto next_slot;
  kit::reg(R_A0) = 0;
  kit::reg(R_A1) = kit::reg(R_S4);
  KIT_CALL_NOADDR(8, halfword_string_length);
  // s6 = X - half, the name's left edge; s7 = Y.
  kit::reg(R_S6) = kit::sub(kit::trunc_w(name_tag_screen(0)), kit::sext16(kit::mul(kit::reg(R_V0), 4) & 0xFFFF));
  kit::reg(R_S7) = kit::trunc_w(name_tag_screen(1));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::sub(kit::reg(R_S6), NAME_TAG_ICON_LEFT) & 0xFFFF;
  kit::reg(R_A2) = kit::sub(kit::reg(R_S7), 2) & 0xFFFF;
  kit::reg(R_A3) = psp_load_u16(SHEET_ICON_SPRITES + 2 * psp_load_u8(kit::reg(R_S3) + PLAYER_CHARACTER_KIND));
  KIT_CALL_NOADDR(9, ui_sprite_draw);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, text_set_attr_302);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(kit::add(kit::reg(R_S6), 1) & 0xFFFF);
  kit::reg(R_A2) = kit::sext16(kit::add(kit::reg(R_S7), 1) & 0xFFFF);
  kit::reg(R_A3) = kit::reg(R_S4);
  KIT_CALL_NOADDR(11, text_put_wide_at);
  if (kit::reg(R_S1) < NAME_TAG_COLOURS) KIT_JUMP(psp_load_u32(NAME_TAG_COLOUR_TABLE + 4 * kit::reg(R_S1)));
  goto second_half;

  NAME_TAG_COLOUR_CASE(0x088358a8, 12, 5);
  NAME_TAG_COLOUR_CASE(0x088358c0, 13, 6);
  NAME_TAG_COLOUR_CASE(0x088358d8, 14, 7);
  NAME_TAG_COLOUR_CASE(0x088358f0, 15, 2);
  NAME_TAG_COLOUR_CASE(0x08835908, 16, 24);
  NAME_TAG_COLOUR_CASE(0x08835920, 17, 23);

  // The case that sets no colour is the second half's own start: nothing of its own runs.
  KIT_LABEL(0x08835930, 0x08835934);
second_half:
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(kit::reg(R_S6) & 0xFFFF);
  kit::reg(R_A2) = kit::sext16(kit::reg(R_S7) & 0xFFFF);
  kit::reg(R_A3) = kit::reg(R_S4);
  KIT_CALL_NOADDR(18, text_put_wide_at);
  // The marker: its colour entry in s6 and its sprite in s7 from here on.
  if (lobby_network_play()) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S3) + PLAYER_CHARACTER_PLAYER_INDEX);
    KIT_CALL_NOADDR(19, netlink_member_index_of_peer);
    kit::reg(R_S5) = netlink_member(psp_load_u32(LOBBY_SESSION_PTR), kit::reg(R_V0));
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S5) + SESSION_MEMBER_STATE);
    if (kit::reg(R_V1) != 3 && kit::reg(R_V1) != 4) goto next_slot;
    if (kit::reg(R_V1) == 4 && psp_load_u8(kit::reg(R_S5) + SESSION_MEMBER_HOST_FLAG) == 0 &&
        (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & MEMBER_MARK_BLINK) == 0)
      goto next_slot;
    kit::reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
    kit::reg(R_A1) = kit::reg(R_V0);
    KIT_CALL_NOADDR(20, netlink_member_colour_get);
    kit::reg(R_S6) = MEMBER_MARK_COLOURS + 4 * (kit::reg(R_V0) & 0xFF);
    kit::reg(R_S7) = psp_load_u8(kit::reg(R_S5) + SESSION_MEMBER_HOST_FLAG) != 0 ? SPRITE_MEMBER_MARK_WIDE : SPRITE_MEMBER_MARK;
  } else {
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    KIT_CALL_NOADDR(21, lobby_task::lobby_flag_or_mode_3to5);
    if ((kit::reg(R_V0) & 0xFF) != 1) goto next_slot;
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(22, save_link_field_get);
    kit::reg(R_A1) = kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);
    KIT_CALL_NOADDR(23, lobby_task::flag_word_rank_get);
    kit::reg(R_S6) = MEMBER_MARK_COLOURS + kit::mul(4, kit::sext8(kit::reg(R_V0) & 0xFF));
    kit::reg(R_S7) = SPRITE_MEMBER_MARK_WIDE;
  }
  kit::reg(R_V1) = kit::sra(kit::sext16(psp_load_u16(UI_SPRITE_TABLE + UI_SPRITE_SIZE * kit::reg(R_S7) + UI_SPRITE_WIDTH)), 1);
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  kit::reg(R_A1) = kit::trunc_w(name_tag_screen(0) - static_cast<f32>(kit::as_signed(kit::reg(R_V1))));
  kit::reg(R_A2) = kit::trunc_w(name_tag_screen(1) - NAME_TAG_MARKER_LIFT);
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S6) + 0);
  kit::reg(R_T0) = psp_load_u8(kit::reg(R_S6) + 1);
  kit::reg(R_T1) = psp_load_u8(kit::reg(R_S6) + 2);
  kit::reg(R_T2) = kit::reg(R_S7);
  kit::reg(R_T3) = 0;
  KIT_CALL(0x08835f18, ui_sprite_draw_scaled);  // returns into the step to the next slot
next_slot:
  kit::reg(R_S2) += 1;
  KIT_LABEL(0x08835f24);  // the loop test, and the way out
loop_test:
  if (kit::reg(R_S2) < NAME_TAG_SLOTS) goto slot;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
