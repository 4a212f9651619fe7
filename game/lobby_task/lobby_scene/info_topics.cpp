// The info menu's record initialiser and its topic book: the category choice, the topic list
// eight rows a page, the pages of an open topic, and the availability and read tests the book's
// windows share. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/paged_list.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "game_records/lobby_task/topic_category.h"
#include "game_records/lobby_task/topic_entry.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PAD_CROSS = 0x4000;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 PAD_LEFT = 0x80;
constexpr u32 PAD_RIGHT = 0x20;
constexpr u32 SOUND_CONFIRM = 0;
constexpr u32 SOUND_MOVE = 1;
constexpr u32 SOUND_BACK = 3;
constexpr u32 SOUND_REFUSED = 7;
constexpr u32 CONFIRMED = 0;
constexpr u32 RUNNING = 2;
constexpr u32 BACKED_OUT = 3;
constexpr u32 CATEGORIES = 7;
constexpr u32 TOPIC_ROWS = 8;            // topics on a list page
constexpr u32 LIST_A_ENTRIES = 28;       // choice list A: 28 entries, 8 a page, 4 pages
constexpr u32 LIST_A_ROWS = 8;
constexpr u32 LIST_A_PAGES = 4;

u32 rec(u32 field) { return kit::add(reg(R_S0), field); }
u32 list_a(u32 field) { return kit::add(kit::add(reg(R_A0), INFO_MENU_STATE_LIST_A), field); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 category(u32 n) { return kit::add(TOPIC_CATEGORIES, kit::mul(n, TOPIC_CATEGORY_SIZE)); }
// The entry of topic `topic` of the record's category.
u32 topic_entry(u32 topic) {
  const u32 c = category(kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_CATEGORY))));
  return kit::add(psp_load_u32(kit::add(c, TOPIC_CATEGORY_ENTRIES)), kit::mul(topic, TOPIC_ENTRY_SIZE));
}
u32 selected_entry() { return topic_entry(kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_TOPIC)))); }
u32 topic_count() { return psp_load_u8(rec(INFO_MENU_STATE_COUNT)); }
u32 list_page() { return psp_load_u8(rec(INFO_MENU_STATE_LIST_PAGE)); }
// Rows on the list page `page`: 8, or what is left on the last, short page.
u32 rows_on(u32 page) {
  return topic_count() < kit::mul(kit::add(page, 1), TOPIC_ROWS) ? (topic_count() & 7) : TOPIC_ROWS;
}
void select_topic() {
  psp_store_u8(rec(INFO_MENU_STATE_TOPIC),
               kit::add(kit::mul(list_page(), TOPIC_ROWS), psp_load_u8(rec(INFO_MENU_STATE_BYTE_9))) & 0xFF);
}

}  // namespace

// 0x09a5f280 info_menu_init: a0 the InfoMenuState; closed, on the main menu, and choice list A
// at page 0 of 4 (the last page 28 - 8 x 3 = 4 rows).
KIT_BODY(info_menu_init) {
  KIT_ENTER(info_menu_init);
  psp_store_u8(kit::add(reg(R_A0), INFO_MENU_STATE_STATE), 0);
  psp_store_u8(kit::add(reg(R_A0), INFO_MENU_STATE_PHASE), 0);
  psp_store_u8(kit::add(reg(R_A0), INFO_MENU_STATE_SUB_PHASE), 0);
  psp_store_u8(kit::add(reg(R_A0), INFO_MENU_STATE_SUB_STATE), 0);
  psp_store_u16(kit::add(reg(R_A0), INFO_MENU_STATE_FLAGS), 0);
  psp_store_u16(kit::add(reg(R_A0), INFO_MENU_STATE_DRAW_FLAGS), 0);
  psp_store_u16(list_a(PAGED_LIST_SELECTED), 0);
  psp_store_u8(list_a(PAGED_LIST_ROWS_PER_PAGE), LIST_A_ROWS);
  psp_store_u8(list_a(PAGED_LIST_ROW), 0);
  psp_store_u8(list_a(PAGED_LIST_PAGE), 0);
  psp_store_u8(list_a(PAGED_LIST_PAGES), LIST_A_PAGES);
  psp_store_u8(list_a(PAGED_LIST_LAST_ROWS),
               kit::sub(LIST_A_ENTRIES, kit::mul(LIST_A_ROWS, kit::sub(psp_load_u8(list_a(PAGED_LIST_PAGES)), 1))) & 0xFF);
  KIT_RETURN();
}

// 0x09a5fb78 topic_available: a1 a TopicEntry; v0 1 when it may be opened (a conditional topic
// asks game_sub's condition table, as a tail call).
KIT_BODY(topic_available) {
  KIT_ENTER(topic_available);
  if (psp_load_u8(kit::add(reg(R_A1), TOPIC_ENTRY_KIND)) == TOPIC_ENTRY_CONDITIONAL) {
    reg(R_A1) = psp_load_u16(kit::add(reg(R_A1), TOPIC_ENTRY_CONDITION));
    reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
    KIT_TAIL(game_sub::record_op_dispatch15);
  }
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x09a5fab8 topic_category_all_read: a0 the InfoMenuState, a1 the category; v0 1 when no topic
// of it that may be opened is unread. The loop head 0x09a5faf8 re-reads the count; 0x09a5fb58
// restores and returns. s0 the record, s1 the category, s2 the topic (+0..+8), ra +12.
constexpr kit::frame_layout FRAME_OF_TOPIC_CATEGORY_ALL_READ{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(topic_category_all_read, inner(0x09a5faf8), inner(0x09a5fb58));
KIT_BODY(topic_category_all_read) {
  KIT_BEGIN(topic_category_all_read);
  KIT_FRAME_OPEN(FRAME_OF_TOPIC_CATEGORY_ALL_READ);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x09a5faf8);
  while (reg(R_S2) < psp_load_u8(kit::add(category(reg(R_S1)), TOPIC_CATEGORY_COUNT))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(psp_load_u32(kit::add(category(reg(R_S1)), TOPIC_CATEGORY_ENTRIES)),
                         kit::mul(reg(R_S2), TOPIC_ENTRY_SIZE));
    KIT_CALL_NOADDR(1, topic_available);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A1) = psp_load_u16(kit::add(kit::add(psp_load_u32(kit::add(category(reg(R_S1)), TOPIC_CATEGORY_ENTRIES)),
                                                 kit::mul(reg(R_S2), TOPIC_ENTRY_SIZE)),
                                        TOPIC_ENTRY_READ_FLAG));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      KIT_CALL_NOADDR(2, eboot::progress_flag_test);
      if (reg(R_V0) == 0) goto done;  // an open topic not read yet: v0 0
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x09a5fb58);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a5f7a0 topic_category_step: a0 the InfoMenuState; v0 0 cross, 3 circle, else 2 with up and
// down stepping the category over 0..6. s0 the record (+8), ra +12.
constexpr kit::frame_layout FRAME_OF_TOPIC_CATEGORY_STEP{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(topic_category_step) {
  KIT_ENTER(topic_category_step);
  KIT_FRAME_OPEN(FRAME_OF_TOPIC_CATEGORY_STEP);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::buttons_unless_blocked, psp_load_u32(GAME_STATE_PTR));
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(2, lobby_menu_sound, lobby(), SOUND_CONFIRM);
    reg(R_V0) = CONFIRMED;
  } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, lobby(), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
  } else {
    reg(R_A0) = lobby();
    reg(R_A1) = kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_CATEGORY)));
    reg(R_A2) = CATEGORIES;
    KIT_CALL_NOADDR(4, cursor_step_wrap);
    psp_store_u8(rec(INFO_MENU_STATE_CATEGORY), reg(R_V0) & 0xFF);
    reg(R_V0) = RUNNING;
  }
  KIT_FRAME_RETURN();
}

// 0x09a5f830 topic_list_step: a0 the InfoMenuState; v0 0 when an available topic is confirmed, 3
// circle, else 2: up and down move the row within the page, left and right turn the page. s0 the
// record (+0), s1 the pad bits (+4), s2 the rows on this page (+8), ra +12.
constexpr kit::frame_layout TOPIC_LIST_STEP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(topic_list_step) {
  KIT_ENTER(topic_list_step);
  KIT_FRAME_OPEN(TOPIC_LIST_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = rows_on(list_page());
  KIT_CALL_NOADDR_WITH(1, eboot::buttons_unless_blocked, psp_load_u32(GAME_STATE_PTR));
  reg(R_S1) = reg(R_V0);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = selected_entry();
    KIT_CALL_NOADDR(2, topic_available);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, lobby(), SOUND_CONFIRM);
      reg(R_V0) = CONFIRMED;
      goto out;
    }
    KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, lobby(), SOUND_REFUSED);  // locked
    select_topic();
    reg(R_V0) = RUNNING;
    goto out;
  }
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, lobby(), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
    goto out;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = rec(INFO_MENU_STATE_BYTE_9);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2) & 0xFF;
  KIT_CALL_NOADDR(6, eboot::menu_cursor_input);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = rec(INFO_MENU_STATE_LIST_PAGE);
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_LIST_PAGES));
    KIT_CALL_NOADDR(7, eboot::menu_context_input_b);
    // Onto the short last page: a row beyond its rows goes to its last row.
    if (reg(R_V0) != 0 && rows_on(list_page()) != TOPIC_ROWS &&
        psp_load_u8(rec(INFO_MENU_STATE_BYTE_9)) >= rows_on(list_page())) {
      psp_store_u8(rec(INFO_MENU_STATE_BYTE_9), kit::sub(rows_on(list_page()), 1) & 0xFF);
    }
  }
  select_topic();
  reg(R_V0) = RUNNING;
out:
  KIT_FRAME_RETURN();
}

// 0x09a5f9d0 topic_page_step: a0 the InfoMenuState; v0 0 cross, 3 circle (both with the back
// sound), else 2 with left and right turning the text page within the topic. s0 the record (+8),
// ra +12.
constexpr kit::frame_layout TOPIC_PAGE_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(topic_page_step) {
  KIT_ENTER(topic_page_step);
  KIT_FRAME_OPEN(TOPIC_PAGE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::buttons_unless_blocked, psp_load_u32(GAME_STATE_PTR));
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(2, lobby_menu_sound, lobby(), SOUND_BACK);
    reg(R_V0) = CONFIRMED;
  } else if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, lobby(), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
  } else if ((reg(R_V0) & PAD_LEFT) != 0) {
    if (psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGE)) != 0) {
      psp_store_u8(rec(INFO_MENU_STATE_TEXT_PAGE), kit::sub(psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGE)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, lobby(), SOUND_MOVE);
    }
    reg(R_V0) = RUNNING;
  } else if ((reg(R_V0) & PAD_RIGHT) != 0) {
    if (kit::slt(kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGE))),
                 kit::sub(kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGES))), 1)) != 0) {
      psp_store_u8(rec(INFO_MENU_STATE_TEXT_PAGE), kit::add(psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGE)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, lobby(), SOUND_MOVE);
    }
    reg(R_V0) = RUNNING;
  } else {
    reg(R_V0) = RUNNING;
  }
  KIT_FRAME_RETURN();
}

// 0x09a5f618 topic_browser_step: a0 the InfoMenuState; v0 3 when the player leaves the book, else
// 2. Sub-phase 0 the category, 1 its topic list, 2 an open topic. s0 the record (+8), ra +12.
constexpr kit::frame_layout TOPIC_BROWSER_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(topic_browser_step) {
  KIT_ENTER(topic_browser_step);
  KIT_FRAME_OPEN(TOPIC_BROWSER_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_PHASE));
  if (reg(R_V1) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, topic_category_step);
    if (reg(R_V0) == BACKED_OUT) goto out;  // v0 3
    if (reg(R_V0) == CONFIRMED) {
      psp_store_u8(rec(INFO_MENU_STATE_BYTE_9), 0);
      psp_store_u8(rec(INFO_MENU_STATE_TOPIC), 0);
      psp_store_u8(rec(INFO_MENU_STATE_COUNT),
                   psp_load_u8(kit::add(category(kit::sext8(psp_load_u8(rec(INFO_MENU_STATE_CATEGORY)))), TOPIC_CATEGORY_COUNT)));
      psp_store_u8(rec(INFO_MENU_STATE_LIST_PAGE), 0);
      psp_store_u8(rec(INFO_MENU_STATE_LIST_PAGES), kit::srl(kit::add(topic_count(), 7), 3) & 0xFF);
      psp_store_u8(rec(INFO_MENU_STATE_SUB_PHASE), 1);
    }
  } else if (reg(R_V1) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, topic_list_step);
    if (reg(R_V0) == BACKED_OUT) {
      psp_store_u8(rec(INFO_MENU_STATE_SUB_PHASE), 0);
    } else if (reg(R_V0) == CONFIRMED) {
      psp_store_u8(rec(INFO_MENU_STATE_TEXT_PAGE), 0);
      psp_store_u8(rec(INFO_MENU_STATE_TEXT_PAGES), psp_load_u8(kit::add(selected_entry(), TOPIC_ENTRY_PAGES)));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(kit::add(selected_entry(), TOPIC_ENTRY_READ_FLAG));
      KIT_CALL_NOADDR(3, eboot::progress_flag_set);
      psp_store_u8(rec(INFO_MENU_STATE_SUB_PHASE), 2);
    }
  } else if (reg(R_V1) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, topic_page_step);
    if (reg(R_V0) == CONFIRMED || reg(R_V0) == BACKED_OUT) psp_store_u8(rec(INFO_MENU_STATE_SUB_PHASE), 1);
  }
  reg(R_V0) = RUNNING;
out:
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
