// The lobby profile viewer's per-frame input: page turning and closing, and the handlers of the
// pages (chart steps, scrolling, the pair index, two grids, two cycling counters and the ring
// window), which move only cursors and counters of the viewer's LobbyListWindow.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/menu_screens_b/profile_log.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

// LobbyListWindow fields of the viewer (bytes).
constexpr u32 VIEWER_PAGES = 9;

constexpr u32 RING_ROWS = 10;

constexpr u32 SOUND_PAGE = 17;
constexpr u32 SOUND_CLOSE = 20;
constexpr u32 SOUND_CYCLE = 9;
constexpr u32 SOUND_CURSOR = 23;

u32 field(u32 offset) { return kit::sext8(psp_load_u8(reg(R_S0) + offset)); }
void set_field(u32 offset, u32 value) { psp_store_u8(reg(R_S0) + offset, value & 0xFF); }
// x + step cycled within 0..n.
u32 cycled(u32 x, u32 step, u32 n) {
  const u32 v = kit::add(x, step);
  if (kit::as_signed(v) < 0) return n;
  if (kit::as_signed(v) > kit::as_signed(n)) return 0;
  return v;
}
bool ring_used(u32 k) { return (psp_load_u32(reg(R_S2) + RECORD_SHEET_RANK_TIMES + 20 * k) >> 15) != 0; }

}  // namespace

// The handlers' frame: the sound's stack word +0, s0 +16 (the window), s1 +20 (the buttons), s2
// +24 (the ProfileRecord), ra +28.
constexpr kit::frame_layout HANDLER_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};

// 0x088f368c profile_viewer_input: a0 the LobbyListWindow, a1 the buttons, a2 the
// ProfileRecord. Starts the viewer (state 0: page 0, not ready, state 1), turns pages with L and
// R (sound 17, the cursors cleared), closes on circle (sound 20) or hands the buttons to the
// page's handler, then draws the viewer. v0 = the START bit of a1, with 0x2000 in the frame it
// closes. The frame of the handlers, the result kept in s3 +12.
KIT_BODY(profile_viewer_input) {
  KIT_BEGIN(profile_viewer_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  kit::save(R_S3, 12);
  reg(R_S3) = 0;
  if (field(LOBBY_LIST_WINDOW_STATE) == 0) {
    set_field(LOBBY_LIST_WINDOW_VIEW_PAGE, 0);
    psp_store_u8(reg(R_S0) + LOBBY_LIST_WINDOW_VIEW_READY, 0);
    set_field(LOBBY_LIST_WINDOW_STATE, 1);
  }
  if (field(LOBBY_LIST_WINDOW_STATE) == 1) {
    if ((reg(R_S1) & PAD_L) != 0 || (reg(R_S1) & PAD_R) != 0) {
      if ((reg(R_S1) & PAD_L) != 0) {
        set_field(LOBBY_LIST_WINDOW_VIEW_PAGE,
                  psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_VIEW_PAGE) == 0
                      ? VIEWER_PAGES - 1
                      : psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_VIEW_PAGE) - 1);
      } else {
        set_field(LOBBY_LIST_WINDOW_VIEW_PAGE,
                  psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_VIEW_PAGE) + 1 >= VIEWER_PAGES
                      ? 0
                      : psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_VIEW_PAGE) + 1);
      }
      KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_field(LOBBY_LIST_WINDOW_CURSOR, 0);
      set_field(LOBBY_LIST_WINDOW_ENTRY_CURSOR, 0);
      set_field(LOBBY_LIST_WINDOW_VIEW_TOGGLE, 0);
    } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CLOSE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_S3) = PAD_CIRCLE;
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_S2);
      KIT_CALL_NOADDR(3, profile_page_input);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_VIEW_PAGE);
  KIT_CALL_NOADDR(4, profile_viewer_draw);
  reg(R_V0) = (reg(R_S1) & PAD_START) | reg(R_S3);
  kit::restore(R_S3, 12);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088f383c profile_page_input: a0 the window, a1 the buttons, a2 the ProfileRecord. Nothing
// until the viewer is ready or for a page of 9 and up; else on at the page's handler from the
// table at 0x0893296c with the same arguments. A leaf.
KIT_BODY(profile_page_input) {
  KIT_ENTER(profile_page_input);
  if (psp_load_u8(reg(R_A0) + LOBBY_LIST_WINDOW_VIEW_READY) == 0 ||
      psp_load_u8(reg(R_A0) + LOBBY_LIST_WINDOW_VIEW_PAGE) >= VIEWER_PAGES) {
    KIT_RETURN();
  }
  KIT_JUMP(psp_load_u32(PAGE_HANDLERS + 4 * psp_load_u8(reg(R_A0) + LOBBY_LIST_WINDOW_VIEW_PAGE)));
}

// 0x088f3890 profile_chart_page_input: the chart's steps - 1 (+29) from the largest of the
// eleven chart values (up to 100, 500, 1000, more: 0..3; the loop head 0x088f3898 keeps the
// value in v1 and the index in v0), then square cycles the step +16 within 0..+29 (sound 9 when
// there is more than one step, 0x088f3944).
KIT_ENTRIES(profile_chart_page_input, inner(0x088f3898), inner(0x088f3944));
KIT_BODY(profile_chart_page_input) {
  KIT_BEGIN(profile_chart_page_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_V1) = 0;
  reg(R_V0) = 0;
  KIT_LABEL(0x088f3898);  // the largest value
  for (; reg(R_V0) < 11; reg(R_V0) = reg(R_V0) + 1) {
    if (psp_load_u16(reg(R_S2) + RECORD_SHEET_CHART + 2 * reg(R_V0)) > reg(R_V1)) reg(R_V1) = psp_load_u16(reg(R_S2) + RECORD_SHEET_CHART + 2 * reg(R_V0));
  }
  set_field(LOBBY_LIST_WINDOW_CHART_STEPS, reg(R_V1) <= 100    ? 0
                                           : reg(R_V1) <= 500  ? 1
                                           : reg(R_V1) <= 1000 ? 2
                                                               : 3);
  KIT_LABEL(0x088f3944);  // square: the next step
  if ((reg(R_S1) & PAD_SQUARE) != 0) {
    set_field(LOBBY_LIST_WINDOW_CURSOR,
              cycled(field(LOBBY_LIST_WINDOW_CURSOR), 1, field(LOBBY_LIST_WINDOW_CHART_STEPS)));
    if (field(LOBBY_LIST_WINDOW_CHART_STEPS) != 0) KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CYCLE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088f3980 profile_scroll_page_input: the scroll page's top row +35 moved by up (above 0) or,
// without up, down (below the row count +36 - 13), sound 23; nothing for 13 rows or fewer.
KIT_BODY(profile_scroll_page_input) {
  KIT_BEGIN(profile_scroll_page_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  if (kit::as_signed(field(LOBBY_LIST_WINDOW_ROW_COUNT)) >= s32{LOBBY_WINDOW_VISIBLE_ROWS + 1}) {
    if ((reg(R_S1) & PAD_UP) != 0) {
      if (kit::as_signed(field(LOBBY_LIST_WINDOW_TOP_ROW)) > 0) {
        set_field(LOBBY_LIST_WINDOW_TOP_ROW, field(LOBBY_LIST_WINDOW_TOP_ROW) - 1);
        KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if ((reg(R_S1) & PAD_DOWN) != 0) {
      if (kit::as_signed(field(LOBBY_LIST_WINDOW_TOP_ROW)) <
          kit::as_signed(kit::sub(field(LOBBY_LIST_WINDOW_ROW_COUNT), LOBBY_WINDOW_VISIBLE_ROWS))) {
        set_field(LOBBY_LIST_WINDOW_TOP_ROW, field(LOBBY_LIST_WINDOW_TOP_ROW) + 1);
        KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088f3a40 profile_pair_page_input: square steps +16 (sound 9); else left and right move the
// pair index +30 (sound 23 for two entries or more); then the index wraps within the +34
// entries and +16 within 0..2.
KIT_BODY(profile_pair_page_input) {
  KIT_BEGIN(profile_pair_page_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  if ((reg(R_S1) & PAD_SQUARE) != 0) {
    set_field(LOBBY_LIST_WINDOW_CURSOR, field(LOBBY_LIST_WINDOW_CURSOR) + 1);
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CYCLE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if (field(LOBBY_LIST_WINDOW_NAMED_COUNT) != 0) {
    if ((reg(R_S1) & PAD_LEFT) != 0 || (reg(R_S1) & PAD_RIGHT) != 0) {
      set_field(
          LOBBY_LIST_WINDOW_ENTRY_CURSOR,
          field(LOBBY_LIST_WINDOW_ENTRY_CURSOR) + ((reg(R_S1) & PAD_LEFT) != 0 ? 0xFFFFFFFFu : 1u));
      if (kit::as_signed(field(LOBBY_LIST_WINDOW_NAMED_COUNT)) >= 2) KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  set_field(LOBBY_LIST_WINDOW_ENTRY_CURSOR,
            cycled(field(LOBBY_LIST_WINDOW_ENTRY_CURSOR), 0,
                   kit::sub(field(LOBBY_LIST_WINDOW_NAMED_COUNT), 1)));
  set_field(LOBBY_LIST_WINDOW_CURSOR, cycled(field(LOBBY_LIST_WINDOW_CURSOR), 0, 2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// A grid cell +16 = row x columns + column moved by the newly pressed directions (first match,
// each wrapping, sound 23).
#define GRID_MOVE(N, rows, columns)                                                 \
  {                                                                                 \
    const u32 pressed = psp_load_u32(PAD_PRESSED_WORD);                             \
    u32 row = kit::as_signed(field(LOBBY_LIST_WINDOW_CURSOR)) / s32{columns};       \
    u32 column = kit::sub(field(LOBBY_LIST_WINDOW_CURSOR), kit::mul(row, columns)); \
    bool moved = true;                                                              \
    if ((pressed & PAD_UP) != 0) {                                                  \
      row = cycled(row, 0xFFFFFFFFu, (rows)-1);                                     \
    } else if ((pressed & PAD_DOWN) != 0) {                                         \
      row = cycled(row, 1, (rows)-1);                                               \
    } else if ((pressed & PAD_LEFT) != 0) {                                         \
      column = cycled(column, 0xFFFFFFFFu, (columns)-1);                            \
    } else if ((pressed & PAD_RIGHT) != 0) {                                        \
      column = cycled(column, 1, (columns)-1);                                      \
    } else {                                                                        \
      moved = false;                                                                \
    }                                                                               \
    set_field(LOBBY_LIST_WINDOW_CURSOR, kit::add(kit::mul(row, columns), column));  \
    reg(R_V1) = moved ? 1 : 0;                                                      \
  }                                                                                 \
  if (reg(R_V1) != 0) KIT_CALL_NOADDR_WITH(N, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));

// 0x088f3ba4 profile_grid5_page_input: the cell of a 7 x 5 grid.
KIT_BODY(profile_grid5_page_input) {
  KIT_BEGIN(profile_grid5_page_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  GRID_MOVE(1, 7, 5);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088f3d20 profile_grid8_page_input: square toggles +15 (sound 9) and ends the step; else the
// cell of a 3 x 8 grid.
KIT_BODY(profile_grid8_page_input) {
  KIT_BEGIN(profile_grid8_page_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  if ((reg(R_S1) & PAD_SQUARE) != 0) {
    set_field(LOBBY_LIST_WINDOW_VIEW_TOGGLE, field(LOBBY_LIST_WINDOW_VIEW_TOGGLE) == 0 ? 1 : 0);
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CYCLE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    GRID_MOVE(2, 3, 8);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef GRID_MOVE

// The cycling pages: square cycles +16 within the `count` groups (nothing below 2).
#define CYCLE_PAGE(count, sound)                                                      \
  KIT_FRAME_OPEN(HANDLER_FRAME);                                                      \
  reg(R_S0) = reg(R_A0);                                                              \
  reg(R_S1) = reg(R_A1) & 0xFFFF;                                                     \
  reg(R_S2) = reg(R_A2);                                                              \
  if (kit::as_signed(field(count)) >= 2 && (reg(R_S1) & PAD_SQUARE) != 0) {           \
    set_field(LOBBY_LIST_WINDOW_CURSOR,                                               \
              cycled(field(LOBBY_LIST_WINDOW_CURSOR), 1, kit::sub(field(count), 1))); \
    KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, sound, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                             \
  }                                                                                   \
  KIT_FRAME_RETURN()

// 0x088f3f0c profile_cycle_page_input_a: page 6's groups (+31), sound 9.
KIT_BODY(profile_cycle_page_input_a) {
  KIT_BEGIN(profile_cycle_page_input_a);
  CYCLE_PAGE(LOBBY_LIST_WINDOW_ENTRY_PAGES, SOUND_CYCLE);
  KIT_END();
}

// 0x088f3fa0 profile_cycle_page_input_b: page 7's groups (+32), sound 23.
KIT_BODY(profile_cycle_page_input_b) {
  KIT_BEGIN(profile_cycle_page_input_b);
  CYCLE_PAGE(LOBBY_LIST_WINDOW_TIME_PAGES, SOUND_CURSOR);
  KIT_END();
}

#undef CYCLE_PAGE

// 0x088f4034 profile_ring_page_input: a window of 10 rows over the ring's used entries (nothing
// below 2). Up moves the row +16 up (0x088f4098); past the top (0x088f40e4), with more than 10
// used, the top index moves to the nearest used entry before it (the search 0x088f4114, k in v0).
// Without up, down moves the row down (0x088f4164), held at the last used row without sound; past
// the bottom, with more than 10 used, the top moves to the nearest used entry after it (the search
// 0x088f41b0). 0x088f41cc stores the top found, 0x088f41d0 holds the row at the last used one,
// 0x088f41f8 plays sound 23 and 0x088f41fc is the common end.
KIT_ENTRIES(profile_ring_page_input, inner(0x088f4098), inner(0x088f40e4), inner(0x088f4114), inner(0x088f4164),
            inner(0x088f41b0), inner(0x088f41cc), inner(0x088f41d0), inner(0x088f41f8), inner(0x088f41fc));
KIT_BODY(profile_ring_page_input) {
  KIT_BEGIN(profile_ring_page_input);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  if (kit::as_signed(field(LOBBY_LIST_WINDOW_RANK_COUNT)) < 2) goto done;
  if ((reg(R_S1) & PAD_UP) == 0) goto down;
  KIT_LABEL(0x088f4098);  // up
  set_field(LOBBY_LIST_WINDOW_CURSOR, field(LOBBY_LIST_WINDOW_CURSOR) - 1);
  if (kit::as_signed(field(LOBBY_LIST_WINDOW_CURSOR)) >= 0) goto sound;
  KIT_LABEL(0x088f40e4);  // past the top
  set_field(LOBBY_LIST_WINDOW_CURSOR, 0);
  if (kit::as_signed(field(LOBBY_LIST_WINDOW_RANK_COUNT)) < s32{RING_ROWS + 1}) goto done;
  reg(R_V1) = field(LOBBY_LIST_WINDOW_RING_TOP);
  reg(R_V0) = 1;
  KIT_LABEL(0x088f4114);  // the nearest used entry before the top
  for (; reg(R_V0) < RECORD_SHEET_RANK_ENTRIES; reg(R_V0) = reg(R_V0) + 1) {
    if (ring_used((kit::sub(reg(R_V1), reg(R_V0)) + RECORD_SHEET_RANK_ENTRIES) % RECORD_SHEET_RANK_ENTRIES)) {
      reg(R_V1) = (kit::sub(reg(R_V1), reg(R_V0)) + RECORD_SHEET_RANK_ENTRIES) % RECORD_SHEET_RANK_ENTRIES;
      goto top_found;
    }
  }
  goto top_found;
down:
  if ((reg(R_S1) & PAD_DOWN) == 0) goto done;
  KIT_LABEL(0x088f4164);  // down
  set_field(LOBBY_LIST_WINDOW_CURSOR, field(LOBBY_LIST_WINDOW_CURSOR) + 1);
  if (kit::as_signed(field(LOBBY_LIST_WINDOW_CURSOR)) < s32{RING_ROWS}) {
    if (kit::as_signed(field(LOBBY_LIST_WINDOW_CURSOR)) >
        kit::as_signed(kit::sub(field(LOBBY_LIST_WINDOW_RANK_COUNT), 1)))
      goto hold;
    goto sound;
  }
  set_field(LOBBY_LIST_WINDOW_CURSOR, RING_ROWS - 1);
  if (kit::as_signed(field(LOBBY_LIST_WINDOW_RANK_COUNT)) < s32{RING_ROWS + 1}) goto done;
  reg(R_V1) = field(LOBBY_LIST_WINDOW_RING_TOP);
  reg(R_V0) = 1;
  KIT_LABEL(0x088f41b0);  // the nearest used entry after the top
  for (; reg(R_V0) < RECORD_SHEET_RANK_ENTRIES; reg(R_V0) = reg(R_V0) + 1) {
    if (ring_used((reg(R_V1) + reg(R_V0)) % RECORD_SHEET_RANK_ENTRIES)) {
      reg(R_V1) = (reg(R_V1) + reg(R_V0)) % RECORD_SHEET_RANK_ENTRIES;
      break;
    }
  }
top_found:
  KIT_LABEL(0x088f41cc);  // the top stored
  set_field(LOBBY_LIST_WINDOW_RING_TOP, reg(R_V1));
  goto sound;
hold:
  KIT_LABEL(0x088f41d0);  // the row held at the last used one
  set_field(LOBBY_LIST_WINDOW_CURSOR, field(LOBBY_LIST_WINDOW_RANK_COUNT) - 1);
  goto done;
sound:
  KIT_LABEL(0x088f41f8);
  psp_store_u32(reg(R_SP), 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = SOUND_CURSOR;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  KIT_CALL(0x088f41f4, sound_effect_request);  // resumes at the common end, 0x088f41fc
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
