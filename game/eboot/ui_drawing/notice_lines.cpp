// The notice lines of the lobby: five {name, message} lines kept in the MenuContext, posted by the
// lobby's network code and shown in a panel for 150 frames after each post, in the lobby modes
// that allow it.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_line.h"

namespace game::eboot {

constexpr u32 MENU_FLAG_NOTICE_POSTED = 0x80;     // of MENU_CONTEXT_MENU_FLAGS
constexpr u32 NOTICE_EMPTY = 0xFFFFFFFF;
constexpr u32 NOTICE_DISPLAY_FRAMES = 150;

inline u32 notice_line(u32 context, u32 n) { return context + MENU_CONTEXT_NOTICE_LINES + NOTICE_LINE_SIZE * n; }

// 0x0883d0ec notice_lines_update: a0 MenuContext; starts the display after a post, stops it in a
// lobby mode without notices and draws the panel while frames are left. The context lives in s0.
constexpr kit::frame_layout NOTICE_LINES_UPDATE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(notice_lines_update) {
  KIT_ENTER(notice_lines_update);
  KIT_FRAME_OPEN(NOTICE_LINES_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if ((psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) & MENU_FLAG_NOTICE_POSTED) != 0) {
    KIT_CALL_NOADDR(1, lobby_mode_allows_notices);
    if (kit::reg(R_V0) == 1) {
      psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES, NOTICE_DISPLAY_FRAMES);
      psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                    psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) & ~MENU_FLAG_NOTICE_POSTED);
    }
  }
  KIT_CALL_NOADDR(2, lobby_mode_allows_notices);
  if (kit::reg(R_V0) == 0) psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES, 0);
  if (kit::slt(0, psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES))) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(3, notice_lines_draw);
    psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES,
                  kit::sub(psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_NOTICE_FRAMES), 1));
  }
  KIT_FRAME_RETURN();
}

// 0x0883d184 notice_line_post: a0 MenuContext, a1 name (16-bit characters), a2 message index;
// stores the line in the first empty one, or scrolls the five up and stores it last. The context
// lives in s0, the name in s1, the message index in s2 and the line index in s3.
constexpr kit::frame_layout FRAME_OF_NOTICE_LINE_POST{32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(notice_line_post, inner(0x0883d1b8), inner(0x0883d1ec), inner(0x0883d220));
KIT_BODY(notice_line_post) {
  KIT_BEGIN(notice_line_post);
  KIT_FRAME_OPEN(FRAME_OF_NOTICE_LINE_POST);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x0883d1b8);  // the free-line search
search:
  if (psp_load_u32(notice_line(kit::reg(R_S0), kit::reg(R_S3)) + NOTICE_LINE_MESSAGE) == NOTICE_EMPTY) goto store;
  kit::reg(R_S3) += 1;
  if (kit::reg(R_S3) < NOTICE_LINE_COUNT) goto search;
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x0883d1ec);  // the scroll: line s3 + 1 over line s3
scroll:
  kit::reg(R_A0) = notice_line(kit::reg(R_S0), kit::reg(R_S3));
  kit::reg(R_A1) = notice_line(kit::reg(R_S0), kit::reg(R_S3) + 1);
  kit::reg(R_A2) = NOTICE_LINE_SIZE;
  KIT_CALL_NOADDR(1, memcpy);
  kit::reg(R_S3) += 1;
  if (kit::reg(R_S3) < NOTICE_LINE_COUNT - 1) goto scroll;

  KIT_LABEL(0x0883d220);  // the store of line s3
store:
  kit::reg(R_A0) = notice_line(kit::reg(R_S0), kit::reg(R_S3));
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = NOTICE_LINE_NAME_BYTES;
  KIT_CALL_NOADDR(2, memcpy);
  psp_store_u32(notice_line(kit::reg(R_S0), kit::reg(R_S3)) + NOTICE_LINE_MESSAGE, kit::reg(R_S2));
  psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_NOTICE_POSTED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883d274 notice_lines_clear: a0 MenuContext; marks the five lines empty (names stay).
KIT_BODY(notice_lines_clear) {
  KIT_ENTER(notice_lines_clear);
  for (u32 n = 0; n < NOTICE_LINE_COUNT; ++n)
    psp_store_u32(notice_line(kit::reg(R_A0), n) + NOTICE_LINE_MESSAGE, NOTICE_EMPTY);
  KIT_RETURN();
}

// The frame of notice_lines_draw: the copy of the layout record.
constexpr u32 NOTICE_DRAW_FRAME = 48;
constexpr u32 NOTICE_DRAW_LAYOUT = 0;  // 20 bytes

// 0x0883d290 notice_lines_draw: a0 MenuContext; draws the panel and every used line (line i at
// y0 + 2 * i * step). The context lives in s0 and the line index in s1.
constexpr kit::frame_layout NOTICE_LINES_DRAW_FRAME{NOTICE_DRAW_FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(notice_lines_draw, inner(0x0883d2f4));
KIT_BODY(notice_lines_draw) {
  KIT_BEGIN(notice_lines_draw);
  KIT_FRAME_OPEN(NOTICE_LINES_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  for (u32 w = 0; w < 20; w += 4)
    psp_store_u32(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + w, psp_load_u32(NOTICE_LINES_NOTICE_LAYOUT + w));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + NOTICE_DRAW_LAYOUT;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 255;
  KIT_CALL_NOADDR(1, ui_text_line_draw);
  kit::reg(R_S1) = 0;

  KIT_LABEL(0x0883d2f4);  // the line loop's head
lines:
  if (kit::reg(R_S1) >= NOTICE_LINE_COUNT) {
    KIT_FRAME_RETURN();
  }
  if (psp_load_u32(notice_line(kit::reg(R_S0), kit::reg(R_S1)) + NOTICE_LINE_MESSAGE) == NOTICE_EMPTY) goto next;
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 16;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(2, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + UI_LIST_PANEL_TEXT_X));
  kit::reg(R_A2) = kit::sext16(kit::add(psp_load_u16(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + UI_LIST_PANEL_FIRST_LINE),
                                        kit::mul(2 * kit::reg(R_S1), psp_load_u32(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + UI_LIST_PANEL_LINE_PITCH))) &
                               0xFFFF);
  kit::reg(R_A3) = notice_line(kit::reg(R_S0), kit::reg(R_S1));
  KIT_CALL_NOADDR(3, text_put_wide_at);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(4, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(NOTICE_MESSAGE_IDS + 2 * psp_load_u32(notice_line(kit::reg(R_S0), kit::reg(R_S1)) + NOTICE_LINE_MESSAGE));
  KIT_CALL_NOADDR(5, lobby_task::lobby_msg_text);
  kit::reg(R_A3) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + UI_LIST_PANEL_TEXT_X));
  kit::reg(R_A2) = kit::sext16(kit::add(psp_load_u16(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + UI_LIST_PANEL_FIRST_LINE),
                                        kit::mul(2 * kit::reg(R_S1), psp_load_u32(kit::reg(R_SP) + NOTICE_DRAW_LAYOUT + UI_LIST_PANEL_LINE_PITCH))) &
                               0xFFFF);
  KIT_CALL_NOADDR(6, text_printf);
next:
  kit::reg(R_S1) += 1;
  goto lines;
  KIT_END();
}

// 0x0883d3d4 lobby_mode_allows_notices: returns 1 in lobby modes 0, 8 and 22, else 0.
KIT_BODY(lobby_mode_allows_notices) {
  KIT_ENTER(lobby_mode_allows_notices);
  kit::reg(R_V1) = psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE);
  kit::reg(R_V0) = (kit::reg(R_V1) == 0 || kit::reg(R_V1) == 8 || kit::reg(R_V1) == 22) ? 1 : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
