// The point shop's offer page: its pad step, the yes/no step and page row count it shares with the
// item page, the offer-list builder with its kind cases, and the purchase with its offer effects.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "game_records/lobby_task/list_menu_state.h"
#include "game_records/lobby_task/offer_state_bytes.h"

namespace game::lobby_task {
namespace {

constexpr u32 PAD_RIGHT = 0x20, PAD_LEFT = 0x80, PAD_CROSS = 0x4000, PAD_CIRCLE = 0x2000;
constexpr u32 SOUND_DECIDE = 0, SOUND_MOVE = 1, SOUND_BACK = 3, SOUND_REFUSED = 7, SOUND_PURCHASE = 8;
constexpr u32 DECIDED = 0, REFUSED = 1, UNDECIDED = 2, BACK = 3;
constexpr u32 ALL_LOCKED_ROWS = 8;
constexpr u32 NOTICE_REQUEST = 7;     // the UI request kind of a save-mask notice
constexpr u32 NOTICE_FLAG = 236;      // the progress flag the first line's second step raises
constexpr u32 NOTICE_MESSAGE = 19;    // the lobby message posted with it
constexpr u32 RANK_STEP = 3;          // the rank value the second line's steps add
constexpr u32 BIT3_REQUIREMENT = 0x800;  // in GameState SAVE_FLAG_LAST: the fourth one-time offer

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 progress_record() { return psp_load_u32(ID_CONDITION_OBJECT_PTR); }
u32 offer_level(u32 line) { return psp_load_u8(reg(R_S0) + OFFER_STATE_BYTES_LEVELS + line); }
u32 offer_bits() { return psp_load_u8(reg(R_S0) + OFFER_STATE_BYTES_BITS); }

// The page's row count in v0 after a call of list_menu_page_rows clamps the cursor row to it.
void clamp_cursor_row(u32 state) {
  const u32 last = kit::sub(reg(R_V0), 1);
  const u32 cursor = kit::sext8(psp_load_u8(state + LIST_MENU_STATE_CURSOR_ROW));
  if (kit::slt(last, cursor)) psp_store_u8(state + LIST_MENU_STATE_CURSOR_ROW, last & 0xFF);
}

void store_selected_index(u32 state) {
  const u32 cursor = kit::sext8(psp_load_u8(state + LIST_MENU_STATE_CURSOR_ROW));
  const u32 page = kit::sext16(psp_load_u16(state + LIST_MENU_STATE_PAGE_INDEX));
  psp_store_u32(state + LIST_MENU_STATE_SELECTED_INDEX, kit::add(cursor, kit::mul(page, LIST_MENU_STATE_PAGE_ROWS)));
}

// An effect step: raise level byte `line` to `level` when it stands below.
void raise_level(u32 line, u32 level) {
  if (offer_level(line) < level) psp_store_u8(reg(R_S0) + OFFER_STATE_BYTES_LEVELS + line, level);
}

void set_offer_bit(u32 bit) { psp_store_u8(reg(R_S0) + OFFER_STATE_BYTES_BITS, offer_bits() | bit); }

void add_rank_step() {
  const u32 rank = reg(R_S0) + OFFER_STATE_BYTES_RANK;
  psp_store_u8(rank, kit::add(psp_load_u8(rank), RANK_STEP) & 0xFF);
}

}  // namespace

// 0x09a65450 points_at_least: v0 = 1 when the point balance (unsigned) is at least a1, else 0.
KIT_BODY(points_at_least) {
  KIT_ENTER(points_at_least);
  reg(R_V0) = psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE) >= reg(R_A1) ? 1u : 0u;
  KIT_RETURN();
}

// 0x09a66410 list_menu_page_rows: v0 = the rows on the current page of the ListMenuState a0, as s16.
KIT_BODY(list_menu_page_rows) {
  KIT_ENTER(list_menu_page_rows);
  const u32 page = kit::sext16(psp_load_u16(reg(R_A0) + LIST_MENU_STATE_PAGE_INDEX));
  const u32 length = psp_load_u32(reg(R_A0) + LIST_MENU_STATE_LIST_LENGTH);
  const u32 page_end = kit::add(kit::mul(page, LIST_MENU_STATE_PAGE_ROWS), LIST_MENU_STATE_PAGE_ROWS);
  u32 rows = LIST_MENU_STATE_PAGE_ROWS;
  if (kit::slt(length, page_end)) {
    rows = static_cast<u32>(kit::as_signed(length) % static_cast<s32>(LIST_MENU_STATE_PAGE_ROWS));
  }
  reg(R_V0) = kit::sext16(rows);
  KIT_RETURN();
}

// 0x09a646f8 list_menu_offer_input: a0 the ListMenuState; v0 = 0 a row on sale taken, 1 a row that
// cannot be taken, 2 moved or nothing, 3 back. 16-byte frame: s0 +0 (the state), s1 +4 (the
// selected row at entry), s2 +8 (the pad bits), ra +12.
constexpr kit::frame_layout LIST_MENU_OFFER_INPUT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_BODY(list_menu_offer_input) {
  KIT_BEGIN(list_menu_offer_input);
  KIT_FRAME_OPEN(LIST_MENU_OFFER_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(kit::add(reg(R_S0), LIST_MENU_STATE_OFFER_ROWS),
                       kit::mul(psp_load_u32(reg(R_S0) + LIST_MENU_STATE_SELECTED_INDEX), LIST_MENU_OFFER_ENTRY_SIZE));
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, list_menu_page_rows);
  if (reg(R_S2) & PAD_CIRCLE) {
    reg(R_A0) = lobby();
    reg(R_A1) = SOUND_BACK;
    KIT_CALL_NOADDR(3, lobby_menu_sound);
    reg(R_V0) = BACK;
    goto done;
  }
  if (reg(R_S2) & PAD_CROSS) {
    reg(R_A0) = lobby();
    if (psp_load_u32(reg(R_S1) + LIST_MENU_OFFER_ENTRY_STATUS) == 0) {
      reg(R_A1) = SOUND_DECIDE;
      KIT_CALL_NOADDR(4, lobby_menu_sound);
      reg(R_V0) = DECIDED;
    } else {
      reg(R_A1) = SOUND_REFUSED;
      KIT_CALL_NOADDR(5, lobby_menu_sound);
      reg(R_V0) = REFUSED;
    }
    goto done;
  }
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_S0), LIST_MENU_STATE_CURSOR_ROW);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(6, eboot::menu_cursor_input);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = kit::add(reg(R_S0), LIST_MENU_STATE_PAGE_INDEX);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = psp_load_u8(reg(R_S0) + LIST_MENU_STATE_PAGE_COUNT);
    KIT_CALL_NOADDR(7, eboot::menu_context_input_b);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(8, list_menu_page_rows);
      clamp_cursor_row(reg(R_S0));
    }
  }
  store_selected_index(reg(R_S0));
  reg(R_V0) = UNDECIDED;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65470 list_menu_yes_no_input: a0 the ListMenuState; v0 = 0 yes taken, 3 no taken, 2 else.
// Circle on yes only moves the choice to no. 16-byte frame: s0 +8 (the state), ra +12.
constexpr kit::frame_layout LIST_MENU_YES_NO_INPUT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(list_menu_yes_no_input) {
  KIT_BEGIN(list_menu_yes_no_input);
  KIT_FRAME_OPEN(LIST_MENU_YES_NO_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  {
    const u32 pad = reg(R_V0);
    const bool yes = psp_load_u8(reg(R_S0) + LIST_MENU_STATE_YES_NO_CHOICE) == 0;
    reg(R_V0) = UNDECIDED;
    reg(R_A0) = lobby();
    if (pad & PAD_CROSS) {
      if (yes) {
        reg(R_V0) = DECIDED;
        goto done;
      }
      reg(R_A1) = SOUND_BACK;
      goto sound_back;
    }
    if (pad & PAD_CIRCLE) {
      reg(R_A1) = SOUND_BACK;
      if (yes) goto move_to_no;
      goto sound_back;
    }
    if (pad & PAD_LEFT) {
      if (yes) goto done;
      reg(R_A1) = SOUND_MOVE;
      KIT_CALL_NOADDR(2, lobby_menu_sound);
      psp_store_u8(reg(R_S0) + LIST_MENU_STATE_YES_NO_CHOICE, 0);
      reg(R_V0) = UNDECIDED;
      goto done;
    }
    if ((pad & PAD_RIGHT) == 0 || !yes) goto done;
    reg(R_A1) = SOUND_MOVE;
  }
move_to_no:
  KIT_CALL_NOADDR(3, lobby_menu_sound);
  psp_store_u8(reg(R_S0) + LIST_MENU_STATE_YES_NO_CHOICE, 1);
  reg(R_V0) = UNDECIDED;
  goto done;
sound_back:
  KIT_CALL_NOADDR(4, lobby_menu_sound);
  reg(R_V0) = BACK;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A requirement term of an offer status case: a0 = the ProgressRecord, a1 = the term's number;
// a low result byte of 1 puts the row on sale.
#define OFFER_CONDITION(N, NUMBER)                          \
  reg(R_A0) = progress_record();                            \
  reg(R_A1) = (NUMBER);                                     \
  KIT_CALL_NOADDR(N, game_sub::record_op_dispatch15);       \
  if ((reg(R_V0) & 0xFF) == 1) goto on_sale
#define OFFER_CHECK(N, NUMBER)                              \
  reg(R_A0) = progress_record();                            \
  reg(R_A1) = (NUMBER);                                     \
  KIT_CALL_NOADDR(N, game_sub::id_condition_checks);        \
  if ((reg(R_V0) & 0xFF) == 1) goto on_sale
// The level test of a level step L of line K: owned at L or more, locked below L - 1; at L - 1 the
// case's requirement decides.
#define OFFER_LEVEL(K, L)                                   \
  if (offer_level(K) >= (L)) goto owned;                    \
  if (offer_level(K) != (L) - 1) goto locked
#define OFFER_BIT(BIT) \
  if (offer_bits() & (BIT)) goto owned

// 0x09a64840 list_menu_offers_build: a0 the ListMenuState; rebuilds the offer rows, the list length,
// the page count and the page's message. The loop, the kind cases (through OFFER_STATUS_CASES) and
// the tails run in this 32-byte frame: s0 +4 the OfferStateBytes, s1 +8 the kind in the list, s2
// +12 the kind, s3 +16 the row, s4 +20 the state, s5 +24 the row index, ra +28.
constexpr kit::frame_layout LIST_MENU_OFFERS_BUILD_FRAME{
    32, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(list_menu_offers_build, inner(0x09a648b4), inner(0x09a648e0), inner(0x09a6491c), inner(0x09a64978),
            inner(0x09a649b4), inner(0x09a64a44), inner(0x09a64ae8), inner(0x09a64b58), inner(0x09a64c08),
            inner(0x09a64cc8), inner(0x09a64d74), inner(0x09a64de4), inner(0x09a64e54), inner(0x09a64f04),
            inner(0x09a64fc4), inner(0x09a65070), inner(0x09a650e0), inner(0x09a6511c), inner(0x09a65178),
            inner(0x09a651e4), inner(0x09a65254), inner(0x09a652b0), inner(0x09a6531c), inner(0x09a653a8),
            inner(0x09a653ac), inner(0x09a653c0), inner(0x09a653e0), inner(0x09a6540c));
KIT_BODY(list_menu_offers_build) {
  KIT_BEGIN(list_menu_offers_build);
  KIT_FRAME_OPEN(LIST_MENU_OFFERS_BUILD_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S0) = kit::add(game_state(), GAME_STATE_AREA_PROGRESS);
  reg(R_S3) = kit::add(reg(R_S4), LIST_MENU_STATE_OFFER_ROWS);
  reg(R_A0) = kit::add(reg(R_S4), LIST_MENU_STATE_ITEM_ROWS);
  reg(R_A1) = 0;
  reg(R_A2) = 324;  // the item rows' first 324 bytes: the offer rows stay
  KIT_CALL_NOADDR(1, eboot::memset);
  if (psp_load_u8(reg(R_S4) + LIST_MENU_STATE_TOP_CURSOR) != 0) {
    reg(R_V1) = LIST_MENU_OFFER_ENTRY_LOCKED;
    goto all_locked;
  }
  reg(R_S5) = 0;
  reg(R_S2) = psp_load_u16(OFFER_KIND_LIST);
  if (reg(R_S2) == 0xFFFF) goto finish;
  reg(R_S1) = OFFER_KIND_LIST;

  KIT_LABEL(0x09a648b4);  // offer_build_dispatch: the kind's status case
dispatch:
  if ((reg(R_S2) & 0xFFFF) < LIST_MENU_STATE_OFFER_KIND_LIMIT) {
    KIT_JUMP(psp_load_u32(kit::add(OFFER_STATUS_CASES, kit::mul(reg(R_S2) & 0xFFFF, 4))));
  }
  reg(R_S1) = kit::add(reg(R_S1), 2);  // an unknown kind leaves its row as it was
  goto step;

  KIT_LABEL(0x09a648e0);  // offer_status_lv0_1
  OFFER_LEVEL(0, 1);
  goto on_sale;
  KIT_LABEL(0x09a6491c);  // offer_status_lv0_2
  OFFER_LEVEL(0, 2);
  goto on_sale;
  KIT_LABEL(0x09a64978);  // offer_status_lv1_1
  OFFER_LEVEL(1, 1);
  goto on_sale;
  KIT_LABEL(0x09a649b4);  // offer_status_lv1_2
  OFFER_LEVEL(1, 2);
  OFFER_CONDITION(10, 4);
  goto locked;
  KIT_LABEL(0x09a64a44);  // offer_status_bit0: only once line 1 has reached level 2
  OFFER_BIT(0x1);
  if (offer_level(1) < 2) goto locked;
  OFFER_CHECK(11, 101);
  OFFER_CONDITION(12, 7);
  goto locked;
  KIT_LABEL(0x09a64ae8);  // offer_status_lv2_1
  OFFER_LEVEL(2, 1);
  OFFER_CONDITION(13, 4);
  goto locked;
  KIT_LABEL(0x09a64b58);  // offer_status_lv2_2
  OFFER_LEVEL(2, 2);
  OFFER_CHECK(14, 20);
  OFFER_CONDITION(15, 7);
  goto locked;
  KIT_LABEL(0x09a64c08);  // offer_status_lv2_3
  OFFER_LEVEL(2, 3);
  OFFER_CHECK(16, 38);
  OFFER_CHECK(17, 103);
  goto locked;
  KIT_LABEL(0x09a64cc8);  // offer_status_lv2_4
  OFFER_LEVEL(2, 4);
  OFFER_CHECK(18, 120);
  goto locked;
  KIT_LABEL(0x09a64d74);  // offer_status_bit1
  OFFER_BIT(0x2);
  OFFER_CONDITION(19, 4);
  goto locked;
  KIT_LABEL(0x09a64de4);  // offer_status_lv3_1
  OFFER_LEVEL(3, 1);
  OFFER_CONDITION(20, 2);
  goto locked;
  KIT_LABEL(0x09a64e54);  // offer_status_lv3_2
  OFFER_LEVEL(3, 2);
  OFFER_CHECK(21, 20);
  OFFER_CONDITION(22, 7);
  goto locked;
  KIT_LABEL(0x09a64f04);  // offer_status_lv3_3
  OFFER_LEVEL(3, 3);
  OFFER_CHECK(23, 38);
  OFFER_CHECK(24, 103);
  goto locked;
  KIT_LABEL(0x09a64fc4);  // offer_status_lv3_4
  OFFER_LEVEL(3, 4);
  OFFER_CHECK(25, 120);
  goto locked;
  KIT_LABEL(0x09a65070);  // offer_status_bit2
  OFFER_BIT(0x4);
  OFFER_CONDITION(26, 5);
  goto locked;
  KIT_LABEL(0x09a650e0);  // offer_status_lv4_1
  OFFER_LEVEL(4, 1);
  goto on_sale;
  KIT_LABEL(0x09a6511c);  // offer_status_lv4_2
  OFFER_LEVEL(4, 2);
  goto on_sale;
  KIT_LABEL(0x09a65178);  // offer_status_lv4_3
  OFFER_LEVEL(4, 3);
  goto on_sale;
  KIT_LABEL(0x09a651e4);  // offer_status_lv5_1
  OFFER_LEVEL(5, 1);
  OFFER_CONDITION(27, 4);
  goto locked;
  KIT_LABEL(0x09a65254);  // offer_status_lv5_2
  OFFER_LEVEL(5, 2);
  goto on_sale;
  KIT_LABEL(0x09a652b0);  // offer_status_lv5_3
  OFFER_LEVEL(5, 3);
  goto on_sale;
  KIT_LABEL(0x09a6531c);  // offer_status_bit3
  OFFER_BIT(0x8);
  OFFER_CONDITION(28, 3);
  if (psp_load_u32(game_state() + GAME_STATE_SAVE_FLAG_LAST) & BIT3_REQUIREMENT) goto on_sale;
  goto locked;

  // The row writers the cases end in, each with (the state, the row, the kind).
on_sale:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, offer_row_fill);
  goto next;
locked:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(3, offer_row_fill_locked);
  goto next;
owned:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(4, offer_row_fill_owned);
  goto next;

  KIT_LABEL(0x09a653a8);  // offer_build_next
next:
  reg(R_S1) = kit::add(reg(R_S1), 2);
  KIT_LABEL(0x09a653ac);  // offer_build_step
step:
  reg(R_S2) = psp_load_u16(reg(R_S1));
  reg(R_S3) = kit::add(reg(R_S3), LIST_MENU_OFFER_ENTRY_SIZE);
  reg(R_S5) = kit::add(reg(R_S5), 1);
  if (reg(R_S2) != 0xFFFF) goto dispatch;
  KIT_LABEL(0x09a653c0);  // offer_build_finish
finish:
  psp_store_u32(reg(R_S4) + LIST_MENU_STATE_LIST_LENGTH, reg(R_S5));
  reg(R_A0) = lobby();
  reg(R_A1) = psp_load_u16(OFFER_PAGE_MSG_ID);
  KIT_CALL_NOADDR(5, lobby_msg_text);
  psp_store_u32(reg(R_S4) + LIST_MENU_STATE_MESSAGE_TEXT, reg(R_V0));
  goto exit;
  KIT_LABEL(0x09a653e0);  // offer_build_all_locked: v1 the status of the first eight rows
all_locked:
  for (u32 i = 0; i < ALL_LOCKED_ROWS; ++i) {
    psp_store_u32(reg(R_S3) + i * LIST_MENU_OFFER_ENTRY_SIZE + LIST_MENU_OFFER_ENTRY_STATUS, reg(R_V1));
  }
  psp_store_u32(reg(R_S4) + LIST_MENU_STATE_LIST_LENGTH, ALL_LOCKED_ROWS);
  psp_store_u32(reg(R_S4) + LIST_MENU_STATE_MESSAGE_TEXT, 0);
  KIT_LABEL(0x09a6540c);  // offer_build_exit
exit:
  psp_store_u16(reg(R_S4) + LIST_MENU_STATE_PAGE_COUNT,
                static_cast<u32>(kit::as_signed(kit::add(psp_load_u32(reg(R_S4) + LIST_MENU_STATE_LIST_LENGTH), 7)) /
                                 static_cast<s32>(LIST_MENU_STATE_PAGE_ROWS)) & 0xFFFF);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef OFFER_CONDITION
#undef OFFER_CHECK
#undef OFFER_LEVEL
#undef OFFER_BIT

// A notice step of an offer effect: line K raised to L unless it stood there already (then the
// entry ends), then, the first time, save-mask bit B is set with a UI request (7, B, 0). EXTRA
// runs right after the level is stored.
#define OFFER_NOTICE(N, K, L, B, EXTRA)                                          \
  if (offer_level(K) >= (L)) goto end;                                           \
  psp_store_u8(reg(R_S0) + OFFER_STATE_BYTES_LEVELS + (K), (L));                 \
  EXTRA;                                                                         \
  reg(R_A0) = game_state();                                                      \
  reg(R_A1) = (B);                                                               \
  KIT_CALL_NOADDR(N##1, eboot::save_mask64_test_bit);                            \
  if (reg(R_V0) == 0) {                                                          \
    reg(R_A0) = game_state();                                                    \
    reg(R_A1) = (B);                                                             \
    KIT_CALL_NOADDR(N##2, eboot::save_mask64_set_bit);                           \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                  \
    reg(R_A1) = NOTICE_REQUEST;                                                  \
    reg(R_A2) = (B);                                                             \
    reg(R_A3) = 0;                                                               \
    KIT_CALL_NOADDR(N##3, eboot::ui_request_push);                               \
  }

// 0x09a65578 list_menu_offer_buy: a0 the ListMenuState; buys the selected row: the purchase sound,
// the cost off the balance, then the kind's effect through OFFER_EFFECT_CASES. The effects run in
// this 16-byte frame (s0 +4 the OfferStateBytes, s1 +8 the row, ra +12) and leave through
// offer_buy_end.
constexpr kit::frame_layout LIST_MENU_OFFER_BUY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(list_menu_offer_buy, inner(0x09a6560c), inner(0x09a65624), inner(0x09a656c4), inner(0x09a65700),
            inner(0x09a65788), inner(0x09a657a0), inner(0x09a657b8), inner(0x09a657d4), inner(0x09a657f0),
            inner(0x09a65854), inner(0x09a65864), inner(0x09a6587c), inner(0x09a65898), inner(0x09a658b4),
            inner(0x09a65918), inner(0x09a65928), inner(0x09a65940), inner(0x09a6595c), inner(0x09a65978),
            inner(0x09a65990), inner(0x09a659ac), inner(0x09a659c8), inner(0x09a659d4), inner(0x09a659d8));
KIT_BODY(list_menu_offer_buy) {
  KIT_BEGIN(list_menu_offer_buy);
  KIT_FRAME_OPEN(LIST_MENU_OFFER_BUY_FRAME);
  reg(R_S0) = kit::add(game_state(), GAME_STATE_AREA_PROGRESS);
  reg(R_S1) = kit::add(kit::add(reg(R_A0), LIST_MENU_STATE_OFFER_ROWS),
                       kit::mul(psp_load_u32(reg(R_A0) + LIST_MENU_STATE_SELECTED_INDEX), LIST_MENU_OFFER_ENTRY_SIZE));
  if (psp_load_u8(reg(R_A0) + LIST_MENU_STATE_TOP_CURSOR) != 0) goto end;
  reg(R_A0) = lobby();
  reg(R_A1) = SOUND_PURCHASE;
  KIT_CALL_NOADDR(1, lobby_menu_sound);
  reg(R_A0) = game_state();
  reg(R_A1) = kit::neg(psp_load_u32(reg(R_S1) + LIST_MENU_OFFER_ENTRY_COST));
  KIT_CALL_NOADDR(2, eboot::second_balance_add_clamped);
  // ra comes back from the frame before either way out: the calls above moved it.
  KIT_FRAME_RELOAD_RA();
  if (psp_load_u16(reg(R_S1) + LIST_MENU_OFFER_ENTRY_KIND) < LIST_MENU_STATE_OFFER_KIND_LIMIT) {
    KIT_JUMP(psp_load_u32(kit::add(OFFER_EFFECT_CASES, kit::mul(psp_load_u16(reg(R_S1) + LIST_MENU_OFFER_ENTRY_KIND), 4))));
  }
  goto epilogue;

  KIT_LABEL(0x09a6560c);  // offer_buy_lv0_1
  raise_level(0, 1);
  goto end;
  KIT_LABEL(0x09a65624);  // offer_buy_lv0_2: the notice, then progress flag 236 with its message
  OFFER_NOTICE(1, 0, 2, 19, (void)0);
  reg(R_A0) = game_state();
  reg(R_A1) = NOTICE_FLAG;
  KIT_CALL_NOADDR(20, eboot::progress_flag_test);
  if (reg(R_V0) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = NOTICE_FLAG;
    KIT_CALL_NOADDR(21, eboot::progress_flag_set);
    reg(R_A0) = lobby();
    reg(R_A1) = NOTICE_MESSAGE;
    KIT_CALL_NOADDR(22, lobby_post_msg);
  }
  goto end;
  KIT_LABEL(0x09a656c4);  // offer_buy_lv1_1
  if (offer_level(1) == 0) {
    psp_store_u8(reg(R_S0) + OFFER_STATE_BYTES_LEVELS + 1, 1);
    add_rank_step();
  }
  goto end;
  KIT_LABEL(0x09a65700);  // offer_buy_lv1_2
  OFFER_NOTICE(3, 1, 2, 18, add_rank_step());
  goto end;
  KIT_LABEL(0x09a65788);  // offer_buy_bit0: line 1 is set to 2 whatever it held
  psp_store_u8(reg(R_S0) + OFFER_STATE_BYTES_LEVELS + 1, 2);
  set_offer_bit(0x1);
  goto end;
  KIT_LABEL(0x09a657a0);  // offer_buy_lv2_1
  raise_level(2, 1);
  goto end;
  KIT_LABEL(0x09a657b8);  // offer_buy_lv2_2
  raise_level(2, 2);
  goto end;
  KIT_LABEL(0x09a657d4);  // offer_buy_lv2_3
  raise_level(2, 3);
  goto end;
  KIT_LABEL(0x09a657f0);  // offer_buy_lv2_4
  OFFER_NOTICE(4, 2, 4, 16, (void)0);
  goto end;
  KIT_LABEL(0x09a65854);  // offer_buy_bit1
  set_offer_bit(0x2);
  goto end;
  KIT_LABEL(0x09a65864);  // offer_buy_lv3_1
  raise_level(3, 1);
  goto end;
  KIT_LABEL(0x09a6587c);  // offer_buy_lv3_2
  raise_level(3, 2);
  goto end;
  KIT_LABEL(0x09a65898);  // offer_buy_lv3_3
  raise_level(3, 3);
  goto end;
  KIT_LABEL(0x09a658b4);  // offer_buy_lv3_4
  OFFER_NOTICE(5, 3, 4, 17, (void)0);
  goto end;
  KIT_LABEL(0x09a65918);  // offer_buy_bit2
  set_offer_bit(0x4);
  goto end;
  KIT_LABEL(0x09a65928);  // offer_buy_lv4_1
  raise_level(4, 1);
  goto end;
  KIT_LABEL(0x09a65940);  // offer_buy_lv4_2
  raise_level(4, 2);
  goto end;
  KIT_LABEL(0x09a6595c);  // offer_buy_lv4_3
  raise_level(4, 3);
  goto end;
  KIT_LABEL(0x09a65978);  // offer_buy_lv5_1
  raise_level(5, 1);
  goto end;
  KIT_LABEL(0x09a65990);  // offer_buy_lv5_2
  raise_level(5, 2);
  goto end;
  KIT_LABEL(0x09a659ac);  // offer_buy_lv5_3
  raise_level(5, 3);
  goto end;
  KIT_LABEL(0x09a659c8);  // offer_buy_bit3
  set_offer_bit(0x8);
  KIT_LABEL(0x09a659d4);  // offer_buy_end
end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a659d8);  // offer_buy_epilogue
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

#undef OFFER_NOTICE

}  // namespace game::lobby_task
