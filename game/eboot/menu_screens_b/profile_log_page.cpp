// Page 2 of the lobby's profile viewer: the log of a ProfileRecord's ten entries as a scrolling
// list of rows (stamp, kind, names, details). One guest routine in a 384-byte frame: its kind and
// detail rows are blocks of it reached by jumps through the game's kind and detail tables, with
// the registers of profile_log.h, and go on to the next detail or entry. Texts come from the
// lobby task overlay, so the page draws only while that overlay is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_b/profile_log.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 EQUIP_ID_LIMIT = 1501;            // from here on the fixed name
constexpr u32 SCROLL_SPRITE = 157;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 line_buffer() { return reg(R_SP) + PROFILE_LOG_FRAME_LINE; }
u32 entry() { return reg(R_S1) + RECORD_SHEET_LOG; }
u32 parameter() { return psp_load_u32(entry() + PROFILE_LOG_ENTRY_PARAMETERS + 4 * reg(R_S2)); }
u32 value() { return psp_load_u32(entry() + PROFILE_LOG_ENTRY_VALUES + 4 * reg(R_S2)); }
u32 top_row() { return kit::sext8(psp_load_u8(reg(R_S4) + LOBBY_LIST_WINDOW_TOP_ROW)); }
u32 offset_a() { return kit::sext16(psp_load_u16(reg(R_S0))); }

// Row s3 lies in the window of 13 rows from the top row (signed compares).
bool row_visible() {
  const s32 row = kit::as_signed(reg(R_S3) & 0xFFFF);
  return row >= kit::as_signed(top_row()) && row < kit::as_signed(kit::add(top_row(), LOBBY_WINDOW_VISIBLE_ROWS));
}
bool row_above() { return kit::as_signed(reg(R_S3) & 0xFFFF) < kit::as_signed(top_row()); }
u32 row_y() { return kit::sext16(kit::add(45, kit::mul(16, kit::sub(reg(R_S3) & 0xFFFF, top_row())))); }
void next_row() { reg(R_S3) = (reg(R_S3) + 1) & 0xFFFF; }

}  // namespace

// A kind row's text: sprintf(line buffer, format, a2) in attribute 3 at A[language] + 36.
#define LOG_KIND_TEXT(N, format)                     \
  KIT_CALL_NOADDR_WITH(N##0, sprintf, line_buffer(), format); \
  KIT_CALL_NOADDR_WITH(N##1, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 3); \
  KIT_CALL_NOADDR_WITH(N##2, text_printf, text_system(), kit::sext16((kit::add(offset_a(), 36))), row_y(), line_buffer())

// A detail row's text in `attribute` at A[language] + 48.
#define LOG_DETAIL_TEXT(N, attribute, text)          \
  KIT_CALL_NOADDR_WITH(N##0, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), attribute); \
  KIT_CALL_NOADDR_WITH(N##1, text_printf, text_system(), kit::sext16((kit::add(offset_a(), 48))), row_y(), text)

// The end of a detail block: the row counted, on to the next detail.
#define LOG_DETAIL_END \
  next_row();          \
  goto detail_step

// A detail block at A that prints lobby message `id` as it stands. N numbers its calls.
#define LOG_DETAIL_MESSAGE(N, A, id)       \
  KIT_LABEL(A);                            \
  if (row_visible()) {                     \
    KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id)); \
    LOG_DETAIL_TEXT(N##2, 0, reg(R_V0));   \
  }                                        \
  LOG_DETAIL_END

// A detail block at A that formats lobby message `id` with one number.
#define LOG_DETAIL_NUMBER(N, A, id, number, attribute)  \
  KIT_LABEL(A);                                         \
  if (row_visible()) {                                  \
    KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id)); \
    reg(R_A2) = (number);                               \
    KIT_CALL_NOADDR_WITH(N##2, sprintf, line_buffer(), reg(R_V0)); \
    LOG_DETAIL_TEXT(N##3, attribute, line_buffer());    \
  }                                                     \
  LOG_DETAIL_END

// A detail block at A that formats message 0x09b0564c with lobby message `label` as its text.
#define LOG_DETAIL_LABELLED(N, A, label)            \
  KIT_LABEL(A);                                     \
  if (row_visible()) {                              \
    KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(label)); \
    reg(R_S5) = reg(R_V0);                          \
    KIT_CALL_NOADDR_WITH(N##2, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B0564C)); \
    reg(R_A2) = reg(R_S5);                          \
    KIT_CALL_NOADDR_WITH(N##3, sprintf, line_buffer(), reg(R_V0)); \
    LOG_DETAIL_TEXT(N##4, 5, line_buffer());        \
  }                                                 \
  LOG_DETAIL_END

// A detail block at A that formats lobby message `id` with the text of a game-data record
// (fetched by `F_RECORD` for `index`), then `more` in a3 and t0 (set after the record).
#define LOG_DETAIL_RECORD(N, A, id, F_RECORD, index, attribute, MORE) \
  KIT_LABEL(A);                                                       \
  if (row_visible()) {                                                \
    KIT_CALL_NOADDR_WITH(N##1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id)); \
    reg(R_S5) = reg(R_V0);                                            \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                         \
    reg(R_A1) = (index);                                              \
    KIT_CALL_NOADDR(N##2, F_RECORD);                                  \
    reg(R_A2) = reg(R_V0);                                            \
    MORE;                                                             \
    KIT_CALL_NOADDR_WITH(N##3, sprintf, line_buffer(), reg(R_S5));    \
    LOG_DETAIL_TEXT(N##4, attribute, line_buffer());                  \
  }                                                                   \
  LOG_DETAIL_END

// A scroll mark: sprite 157 at (440, y), 16 x 16, tinted 0, 192, 64, alpha 255, in `mode`.
#define LOG_SCROLL_MARK(N, y, mode)            \
  psp_store_u32(reg(R_SP), 255);               \
  psp_store_u32(reg(R_SP) + 4, SCROLL_SPRITE); \
  psp_store_u32(reg(R_SP) + 8, (mode));        \
  reg(R_A0) = menu_context();                  \
  reg(R_A1) = 440;                             \
  reg(R_A2) = (y);                             \
  reg(R_A3) = 16;                              \
  reg(R_T0) = 16;                              \
  reg(R_T1) = 0;                               \
  reg(R_T2) = 192;                             \
  reg(R_T3) = 64;                              \
  KIT_CALL_NOADDR(N, ui_sprite_draw_tinted)

// 0x088f7620 profile_page_log_draw: a0 the LobbyListWindow, a1 the ProfileRecord, a2 the box
// style index. Draws the caption and box, then walks the ten entries from 0x088f7760 (s1 the
// entry - 1600): a stamp row when the stamp differs from the last one shown, then the entry's kind
// block through the kind table at 0x08932a2c; kinds 9 and above (unsigned) and empty entries go to
// the next entry at once. Every kind block ends in the next entry (0x088f8f6c); after the tenth
// the row count is stored, the scroll marks drawn, and the frame released. 0x088f7720 clears
// offset table A and 0x088f7730 sets the walk up. 384-byte frame (profile_log.h): s0-s7 and fp
// +24 to +56, ra +60. The calls are numbered by block: 1bbn.
constexpr kit::frame_layout PROFILE_PAGE_LOG_DRAW_FRAME{
    PROFILE_LOG_FRAME, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48}, {R_S7, 52},
         {R_FP, 56}, {R_RA, PROFILE_LOG_FRAME_RA}}};
KIT_ENTRIES(profile_page_log_draw, inner(0x088f7720), inner(0x088f7730), inner(0x088f7760), inner(0x088f781c),
            inner(0x088f79f0), inner(0x088f7a90), inner(0x088f7ac0), inner(0x088f7b94), inner(0x088f7c48),
            inner(0x088f7cec), inner(0x088f7de0), inner(0x088f7df4), inner(0x088f7e68), inner(0x088f7e6c),
            inner(0x088f7e74), inner(0x088f7f28), inner(0x088f7fc8), inner(0x088f804c), inner(0x088f80d0),
            inner(0x088f8184), inner(0x088f824c), inner(0x088f8324), inner(0x088f83d8), inner(0x088f8478),
            inner(0x088f84ac), inner(0x088f85b0), inner(0x088f85b4), inner(0x088f85bc), inner(0x088f8640),
            inner(0x088f872c), inner(0x088f8818), inner(0x088f88c4), inner(0x088f8970), inner(0x088f8a1c),
            inner(0x088f8ac8), inner(0x088f8b70), inner(0x088f8b74), inner(0x088f8b8c), inner(0x088f8bc0),
            inner(0x088f8c8c), inner(0x088f8c90), inner(0x088f8c98), inner(0x088f8ddc), inner(0x088f8e98),
            inner(0x088f8f6c), inner(0x088f8f70));
KIT_BODY(profile_page_log_draw) {
  KIT_BEGIN(profile_page_log_draw);
  KIT_FRAME_OPEN(PROFILE_PAGE_LOG_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_FP) = reg(R_A1);
  reg(R_S5) = reg(R_A2);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 13);
  reg(R_A0) = text_system();
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(1011, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(1012, ui_emit_2d_state);
  KIT_CALL_NOADDR_WITH(1013, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(1014, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  KIT_CALL_NOADDR_WITH(1015, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(CAPTION));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = 154;
  reg(R_A2) = 17;
  reg(R_T0) = 14;
  reg(R_T1) = 16;
  KIT_CALL_NOADDR(1016, ui_text_block_centred_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = 16;
  reg(R_A2) = 40;
  reg(R_A3) = 448;
  reg(R_T0) = 216;
  reg(R_T1) = 255;
  reg(R_T2) = psp_load_u32(SHEET_THEME_BOXES + 4 * reg(R_S5));
  KIT_CALL_NOADDR(1017, ui_text_box_draw);
  psp_store_u32(reg(R_SP) + PROFILE_LOG_FRAME_LAST_STAMP, 0);
  reg(R_V0) = reg(R_SP) + PROFILE_LOG_FRAME_OFFSETS_A;
  reg(R_V1) = 7;
  KIT_LABEL(0x088f7720);  // offset table A cleared
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_V0) = reg(R_V0) + 2) psp_store_u16(reg(R_V0), 0);
  KIT_LABEL(0x088f7730);  // the walk's set-up
  reg(R_S3) = 0;
  psp_store_u32(reg(R_SP) + PROFILE_LOG_FRAME_ENTRY, 0);
  reg(R_S1) = reg(R_FP);
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    reg(R_S0) = reg(R_SP) + PROFILE_LOG_FRAME_OFFSETS_A + 2 * language;
    psp_store_u32(reg(R_SP) + PROFILE_LOG_FRAME_B_ENTRY, reg(R_SP) + PROFILE_LOG_FRAME_OFFSETS_B + 2 * language);
  }
  KIT_LABEL(0x088f7760);  // one entry
entry_head:
  if (psp_load_u32(entry() + PROFILE_LOG_ENTRY_STAMP) == 0) goto next_entry;
  if (psp_load_u32(entry() + PROFILE_LOG_ENTRY_STAMP) != psp_load_u32(reg(R_SP) + PROFILE_LOG_FRAME_LAST_STAMP)) {
    psp_store_u32(reg(R_SP) + PROFILE_LOG_FRAME_LAST_STAMP, psp_load_u32(entry() + PROFILE_LOG_ENTRY_STAMP));
    if (row_visible()) {
      KIT_CALL_NOADDR_WITH(1018, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
      reg(R_T0) = psp_load_u8(entry() + PROFILE_LOG_ENTRY_STAMP_FIRST);
      reg(R_T1) = psp_load_u8(entry() + PROFILE_LOG_ENTRY_STAMP_SECOND);
      reg(R_T2) = psp_load_u16(entry() + PROFILE_LOG_ENTRY_STAMP_THIRD);
      reg(R_A3) = SHEET_STAMP_FORMAT;
      reg(R_A1) = 24;
      reg(R_A2) = row_y();
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(1019, text_printf);
    }
    next_row();
  }
  if (kit::sext16(psp_load_u16(entry() + PROFILE_LOG_ENTRY_KIND)) >= PROFILE_LOG_ENTRY_KINDS) goto next_entry;
  reg(R_A1) = kit::sext16(psp_load_u16(entry() + PROFILE_LOG_ENTRY_KIND));  // the kind blocks read it
  KIT_JUMP(psp_load_u32(PROFILE_LOG_PAGE_KIND_TABLE + 4 * kit::sext16(psp_load_u16(entry() + PROFILE_LOG_ENTRY_KIND))));

  // 0x088f781c profile_log_kind_text_row: the kind row of kinds 0, 1 and 4 (lobby messages
  // 0x09b0562c, 0x09b0562a and 0x09b05628 formatted with the entry's text +90; any other kind
  // sent here gets an empty row), then up to three name rows (0x088f79f0, s2 the name), then the
  // detail rows.
  KIT_LABEL(0x088f781c);
  if (row_visible()) {
    const u32 kind = kit::sext16(psp_load_u16(entry() + PROFILE_LOG_ENTRY_KIND));
    if (kind == 0 || kind == 1 || kind == 4) {
      KIT_CALL_NOADDR_WITH(1021, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((kind == 0 ? 0x09B0562Cu : kind == 1 ? 0x09B0562Au : 0x09B05628u)));
      reg(R_A2) = entry() + PROFILE_LOG_ENTRY_TEXT;
      LOG_KIND_TEXT(1022, reg(R_V0));
    }
  }
  next_row();
  reg(R_S2) = 0;
  KIT_LABEL(0x088f79f0);  // the name rows
  for (; reg(R_S2) < PROFILE_LOG_ENTRY_DETAILS; reg(R_S2) = reg(R_S2) + 1) {
    if (psp_load_u16(entry() + PROFILE_LOG_ENTRY_NAMES + PROFILE_LOG_ENTRY_NAME_SIZE * reg(R_S2)) == 0) break;
    if (row_visible()) {
      KIT_CALL_NOADDR_WITH(1025, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 4);
      reg(R_A3) = entry() + PROFILE_LOG_ENTRY_NAMES + PROFILE_LOG_ENTRY_NAME_SIZE * reg(R_S2);
      reg(R_A1) = 56;
      reg(R_A2) = row_y();
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(1026, text_put_wide_at);
    }
    next_row();
  }
  reg(R_S2) = 0;
  reg(R_A1) = 0;

  // 0x088f7a90 profile_log_detail_dispatch: a1 = s2 the detail; its kind below 30 jumps to the
  // kind's block through the detail table at 0x089329b4, a larger kind adds no row and goes on
  // at the step's second entry with the next detail in v1.
  KIT_LABEL(0x088f7a90);
detail_dispatch:
  if (psp_load_u8(entry() + PROFILE_LOG_ENTRY_DETAIL_KINDS + reg(R_A1)) < PROFILE_LOG_ENTRY_DETAIL_KIND_COUNT) {
    KIT_JUMP(psp_load_u32(DETAIL_TABLE + 4 * psp_load_u8(entry() + PROFILE_LOG_ENTRY_DETAIL_KINDS + reg(R_A1))));
  }
  reg(R_V1) = reg(R_S2) + 1;
  goto detail_step_next;

  // The detail blocks: one row each (drawn when visible), then profile_log_detail_step. P is the
  // detail's parameter and V its value; a record's text goes to the format as its address. s5
  // keeps a fetched format across the record lookup.

  // 0x088f7ac0 profile_log_detail_name_tens: message 0x09b05638 with the table-0 record of the
  // id map's entry P and V x 10, attribute 6.
  LOG_DETAIL_RECORD(103, 0x088f7ac0, 0x09B05638, game_data_table0_record, psp_load_u16(CATEGORY_NAME_IDS + 2 * parameter()), 6,
                    reg(R_A3) = kit::mul(value(), 10));

  // 0x088f7b94 profile_log_detail_hundreds_b: message 0x09b0563a with P x 100, attribute 6.
  LOG_DETAIL_NUMBER(104, 0x088f7b94, 0x09B0563A, kit::mul(parameter(), 100), 6);

  // 0x088f7c48 profile_log_detail_ordinal: message 0x09b05640 with P + 1, attribute 6.
  LOG_DETAIL_NUMBER(105, 0x088f7c48, 0x09B05640, kit::add(parameter(), 1), 6);

  // 0x088f7cec profile_log_detail_named_value: a name (the owner's for P = 0, else the entry's
  // name P - 1) in attribute 2, then message 0x09b05642 with V in attribute 0 at 7 pixels a
  // character after it. The name's length (a byte) is counted at 0x088f7de0 (v1 the count, a0
  // the name) and kept in s5 from 0x088f7df4 on. A row above the window leaves at 0x088f7e68
  // (the row counted), one below at 0x088f7e6c with the counted row in v1.
  KIT_LABEL(0x088f7cec);
  if (row_above()) goto named_value_advance;
  if (!row_visible()) {
    reg(R_V1) = (reg(R_S3) & 0xFFFF) + 1;
    goto named_value_store;
  }
  KIT_CALL_NOADDR_WITH(1061, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
  reg(R_A3) = parameter() == 0 ? reg(R_FP) : entry() + PROFILE_LOG_ENTRY_NAMES + PROFILE_LOG_ENTRY_NAME_SIZE * (parameter() - 1);
  reg(R_A1) = kit::sext16(kit::add(offset_a(), 48));
  reg(R_A2) = row_y();
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(1062, text_put_wide_at);
  reg(R_A0) = parameter() == 0 ? reg(R_FP) : entry() + PROFILE_LOG_ENTRY_NAMES + PROFILE_LOG_ENTRY_NAME_SIZE * (parameter() - 1);
  reg(R_V1) = 0;
  KIT_LABEL(0x088f7de0);  // the name's length
  while (psp_load_u16(reg(R_A0) + 2 * reg(R_V1)) != 0) reg(R_V1) = reg(R_V1) + 1;
  reg(R_S5) = reg(R_V1) & 0xFF;
  KIT_LABEL(0x088f7df4);  // the value after the name
  KIT_CALL_NOADDR_WITH(1063, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(1064, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B05642));
  reg(R_A2) = value();
  KIT_CALL_NOADDR_WITH(1065, sprintf, line_buffer(), reg(R_V0));
  reg(R_A3) = line_buffer();
  reg(R_A1) = kit::sext16(kit::add(kit::add(offset_a(), 48), kit::mul(7, reg(R_S5))));
  reg(R_A2) = row_y();
  reg(R_A0) = text_system();
  KIT_CALL(0x088f7e60, text_printf);  // resumes at the row's count, 0x088f7e68
named_value_advance:
  reg(R_V1) = (reg(R_S3) & 0xFFFF) + 1;
named_value_store:
  KIT_LABEL(0x088f7e6c);  // the counted row stored
  reg(R_S3) = reg(R_V1) & 0xFFFF;
  goto detail_step;

  // 0x088f7e74 profile_log_detail_hundreds_c: message 0x09b05644 with P x 100, attribute 0.
  LOG_DETAIL_NUMBER(107, 0x088f7e74, 0x09B05644, kit::mul(parameter(), 100), 0);

  // 0x088f7f28 profile_log_detail_number_b: message 0x09b05662 with P, attribute 0.
  LOG_DETAIL_NUMBER(108, 0x088f7f28, 0x09B05662, parameter(), 0);

  // 0x088f7fc8 profile_log_detail_message_a: message 0x09b0564a as it stands.
  LOG_DETAIL_MESSAGE(109, 0x088f7fc8, 0x09B0564A);

  // 0x088f804c profile_log_detail_message_b: message 0x09b05648 as it stands.
  LOG_DETAIL_MESSAGE(110, 0x088f804c, 0x09B05648);

  // 0x088f80d0 profile_log_detail_table1_name: message 0x09b05634 with the table-1 record P.
  LOG_DETAIL_RECORD(111, 0x088f80d0, 0x09B05634, game_data_table1_record, parameter() & 0xFFFF, 0, (void)0);

  // 0x088f8184 profile_log_detail_listed_message: message 0x09b0563c with the lobby message of
  // entry P + 23 of the id table 0x09b05150, attribute 6.
  KIT_LABEL(0x088f8184);
  if (row_visible()) {
    KIT_CALL_NOADDR_WITH(1121, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((LOBBY_MESSAGE_IDS + 2 * kit::add(parameter(), 23))));
    reg(R_S5) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(1122, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B0563C));
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR_WITH(1123, sprintf, line_buffer(), reg(R_V0));
    LOG_DETAIL_TEXT(1124, 6, line_buffer());
  }
  LOG_DETAIL_END;

  // 0x088f824c profile_log_detail_listed_message_gap: message 0x09b05668 with the lobby message
  // of entry P + 23 of the id table while that is below 31 (unsigned), else entry P + 24: entry
  // 31 is skipped. Attribute 6.
  KIT_LABEL(0x088f824c);
  if (row_visible()) {
    KIT_CALL_NOADDR_WITH(1131, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((LOBBY_MESSAGE_IDS + 2 * (kit::add(parameter(), 23) < 31 ? kit::add(parameter(), 23) : kit::add(parameter(), 24)))));
    reg(R_S5) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(1132, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B05668));
    reg(R_A2) = reg(R_S5);
    KIT_CALL_NOADDR_WITH(1133, sprintf, line_buffer(), reg(R_V0));
    LOG_DETAIL_TEXT(1134, 6, line_buffer());
  }
  LOG_DETAIL_END;

  // 0x088f8324 profile_log_detail_hundreds: message 0x09b05636 with P x 100, attribute 6.
  LOG_DETAIL_NUMBER(114, 0x088f8324, 0x09B05636, kit::mul(parameter(), 100), 6);

  // 0x088f83d8 profile_log_detail_number: message 0x09b05666 with P, attribute 0.
  LOG_DETAIL_NUMBER(115, 0x088f83d8, 0x09B05666, parameter(), 0);

  // 0x088f8478 profile_log_detail_icon_hundreds: the detail icon (sprite-id row 1 entry P) at
  // A[language] + icon offset C[language] + 140, the offsets copied to frame +96 first
  // (0x088f84ac goes on after the copy), then message 0x09b0565a with V x 100 in attribute 6. A
  // row not drawn leaves at 0x088f85b0 (the row counted) or, counted already in v1, at
  // 0x088f85b4.
  KIT_LABEL(0x088f8478);
  if (row_above()) goto icon_hundreds_advance;
  if (!row_visible()) {
    reg(R_V1) = (reg(R_S3) & 0xFFFF) + 1;
    goto icon_hundreds_store;
  }
  for (u32 k = 0; k < 7; ++k) {
    psp_store_u16(reg(R_SP) + PROFILE_LOG_FRAME_OFFSETS_C + 2 * k, psp_load_u16(DETAIL_ICON_OFFSETS + 2 * k));
  }
  KIT_LABEL(0x088f84ac);  // the icon
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    const u32 icon_offset = kit::sext16(psp_load_u16(reg(R_SP) + PROFILE_LOG_FRAME_OFFSETS_C + 2 * language));
    reg(R_A1) = kit::add(kit::add(offset_a(), icon_offset), 140) & 0xFFFF;
  }
  reg(R_A2) = row_y() & 0xFFFF;
  reg(R_A3) = psp_load_u16(EQUIP_ATTR_SPRITES + 22 + 2 * parameter());  // row 1 of the sprite table
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(1161, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(1162, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 6);
  KIT_CALL_NOADDR_WITH(1163, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B0565A));
  reg(R_A2) = kit::mul(value(), 100);
  KIT_CALL_NOADDR_WITH(1164, sprintf, line_buffer(), reg(R_V0));
  reg(R_A3) = line_buffer();
  reg(R_A1) = kit::sext16(kit::add(offset_a(), 48));
  reg(R_A2) = row_y();
  reg(R_A0) = text_system();
  KIT_CALL(0x088f85a8, text_printf);  // resumes at the row's count, 0x088f85b0
icon_hundreds_advance:
  reg(R_V1) = (reg(R_S3) & 0xFFFF) + 1;
icon_hundreds_store:
  KIT_LABEL(0x088f85b4);  // the counted row stored
  reg(R_S3) = reg(R_V1) & 0xFFFF;
  goto detail_step;

  // 0x088f85bc profile_log_detail_message_c: message 0x09b0565c as it stands.
  LOG_DETAIL_MESSAGE(117, 0x088f85bc, 0x09B0565C);

  // 0x088f8640 profile_log_detail_name_tenths_a: message 0x09b0565e with the table-0 record of
  // the id map's entry P, V / 10 and V mod 10 (unsigned).
  LOG_DETAIL_RECORD(118, 0x088f8640, 0x09B0565E, game_data_table0_record, psp_load_u16(CATEGORY_NAME_IDS + 2 * parameter()), 0,
                    reg(R_A3) = value() / 10; reg(R_T0) = value() % 10);

  // 0x088f872c profile_log_detail_name_tenths_b: as _a with message 0x09b05660.
  LOG_DETAIL_RECORD(119, 0x088f872c, 0x09B05660, game_data_table0_record, psp_load_u16(CATEGORY_NAME_IDS + 2 * parameter()), 0,
                    reg(R_A3) = value() / 10; reg(R_T0) = value() % 10);

  // 0x088f8818 .. 0x088f8ac8 profile_log_detail_labelled_a .. _e: message 0x09b0564c with lobby
  // message 0x09b05650, 0x09b0564e, 0x09b05654, 0x09b05664 and 0x09b05652, attribute 5.
  LOG_DETAIL_LABELLED(120, 0x088f8818, 0x09B05650);
  LOG_DETAIL_LABELLED(121, 0x088f88c4, 0x09B0564E);
  LOG_DETAIL_LABELLED(122, 0x088f8970, 0x09B05654);
  LOG_DETAIL_LABELLED(123, 0x088f8a1c, 0x09B05664);
  LOG_DETAIL_LABELLED(124, 0x088f8ac8, 0x09B05652);

  // 0x088f8b70 profile_log_detail_step: the next detail (s2 + 1, as a byte; 0x088f8b74 takes it
  // in v1): below 3 on to its dispatch with a1 = s2, else to the next entry.
  KIT_LABEL(0x088f8b70);
detail_step:
  reg(R_V1) = reg(R_S2) + 1;
  KIT_LABEL(0x088f8b74);
detail_step_next:
  reg(R_S2) = reg(R_V1) & 0xFF;
  if (reg(R_S2) < PROFILE_LOG_ENTRY_DETAILS) {
    reg(R_A1) = reg(R_S2);
    goto detail_dispatch;
  }
  goto next_entry;

  // 0x088f8b8c profile_log_entry_icon_value: the kind row of an icon (sprite-id row 1 entry P0
  // at A[language] + 36 + kind icon offset B[language], the offsets copied to frame +80 first;
  // 0x088f8bc0 goes on after the copy) and message 0x09b0562e with V0 in attribute 3; the entry
  // ends after it. A row not drawn leaves at 0x088f8c8c (the row counted) or, counted already in
  // v1, at 0x088f8c90. s2 holds the row number.
  KIT_LABEL(0x088f8b8c);
  reg(R_S2) = reg(R_S3) & 0xFFFF;
  if (row_above()) goto icon_value_advance;
  if (!row_visible()) {
    reg(R_V1) = (reg(R_S3) & 0xFFFF) + 1;
    goto icon_value_store;
  }
  for (u32 k = 0; k < 7; ++k) {
    psp_store_u16(reg(R_SP) + PROFILE_LOG_FRAME_OFFSETS_B + 2 * k, psp_load_u16(KIND_ICON_OFFSETS + 2 * k));
  }
  KIT_LABEL(0x088f8bc0);  // the icon
  reg(R_A1) = kit::add(kit::add(offset_a(), 36),
                       kit::sext16(psp_load_u16(psp_load_u32(reg(R_SP) + PROFILE_LOG_FRAME_B_ENTRY)))) & 0xFFFF;
  reg(R_A2) = row_y() & 0xFFFF;
  reg(R_A3) = psp_load_u16(EQUIP_ATTR_SPRITES + 22 + 2 * psp_load_u32(entry() + PROFILE_LOG_ENTRY_PARAMETERS));
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(1251, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(1252, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B0562E));
  reg(R_A2) = psp_load_u32(entry() + PROFILE_LOG_ENTRY_VALUES);
  KIT_CALL_NOADDR_WITH(1253, sprintf, line_buffer(), reg(R_V0));
  KIT_CALL_NOADDR_WITH(1254, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 3);
  reg(R_A3) = line_buffer();
  reg(R_A1) = kit::sext16(kit::add(offset_a(), 36));
  reg(R_A2) = row_y();
  reg(R_A0) = text_system();
  KIT_CALL(0x088f8c84, text_printf);  // resumes at the row's count, 0x088f8c8c
icon_value_advance:
  reg(R_V1) = (reg(R_S3) & 0xFFFF) + 1;
icon_value_store:
  KIT_LABEL(0x088f8c90);  // the counted row stored
  reg(R_S3) = reg(R_V1) & 0xFFFF;
  goto next_entry;

  // 0x088f8c98 profile_log_entry_equip_name: the kind row of message 0x09b05630 (fetched first,
  // kept in s5) with a name: the fixed table-0 record of 0x089ac8e4 for V0 of 1501 and above
  // (unsigned), else table 3 (P0 = 5) or table 5 record V0; attribute 3 at A[language] + 36. The
  // entry ends after it. s2 holds the row.
  KIT_LABEL(0x088f8c98);
  reg(R_S2) = reg(R_S3) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(1261, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B05630));
  reg(R_S5) = reg(R_V0);
  if (!row_visible()) goto equip_name_counted;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  if (psp_load_u32(entry() + PROFILE_LOG_ENTRY_VALUES) >= EQUIP_ID_LIMIT) {
    reg(R_A1) = psp_load_u16(NO_ENTRY_TEXT_ID);
    KIT_CALL_NOADDR(1262, game_data_table0_record);
  } else if (psp_load_u32(entry() + PROFILE_LOG_ENTRY_PARAMETERS) == 5) {
    reg(R_A1) = psp_load_u32(entry() + PROFILE_LOG_ENTRY_VALUES) & 0xFFFF;
    KIT_CALL_NOADDR(1263, game_data_table3_record);
  } else {
    reg(R_A1) = psp_load_u32(entry() + PROFILE_LOG_ENTRY_VALUES) & 0xFFFF;
    KIT_CALL_NOADDR(1264, game_data_table5_record);
  }
  reg(R_A2) = reg(R_V0);
  LOG_KIND_TEXT(1265, reg(R_S5));
equip_name_counted:
  next_row();
  goto next_entry;

  // 0x088f8ddc, the flag row (a kind block of its own, reached through the kind table): the
  // table-0 name of the flag bit u16 +6 in the format of message 0x09b0563e. s5 keeps the name
  // across the format's fetch.
  KIT_LABEL(0x088f8ddc);
  if (row_visible()) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(SHEET_FLAG_NAMES, kit::mul(2, psp_load_u16(entry() + PROFILE_LOG_ENTRY_ID))));
    KIT_CALL_NOADDR(1271, game_data_table0_record);
    reg(R_S5) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(1272, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(0x09B0563E));
    reg(R_A2) = reg(R_S5);
    LOG_KIND_TEXT(1273, reg(R_V0));
  }
  next_row();
  goto next_entry;

  // 0x088f8e98, the named row (a kind block of its own, a1 the kind): the lobby message of name
  // u16 +6 in the format of message 0x09b05656 for kind 2, 0x09b05658 for any other. s5 keeps the
  // format.
  KIT_LABEL(0x088f8e98);
  if (row_visible()) {
    KIT_CALL_NOADDR_WITH(1281, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((reg(R_A1) == 2 ? 0x09B05656 : 0x09B05658)));
    reg(R_S5) = reg(R_V0);
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::mul(2, psp_load_u16(entry() + PROFILE_LOG_ENTRY_ID))));
    KIT_CALL_NOADDR(1282, lobby_task::lobby_msg_text);
    reg(R_A2) = reg(R_V0);
    LOG_KIND_TEXT(1283, reg(R_S5));
  }
  next_row();

  // 0x088f8f6c, the next entry (0x088f8f70 with the index in v1): on at the entry walk while
  // below 10; after the tenth the row count goes to the window's +36, the scroll marks are drawn
  // (sprite 157 at (440, 37) while the top row is not 0, at (440, 245) flipped while rows lie
  // below the window), the frame is released and the page returns.
  KIT_LABEL(0x088f8f6c);
next_entry:
  reg(R_V1) = psp_load_u32(reg(R_SP) + PROFILE_LOG_FRAME_ENTRY);
  KIT_LABEL(0x088f8f70);  // profile_log_next_entry
  reg(R_V1) = reg(R_V1) + 1;
  psp_store_u32(reg(R_SP) + PROFILE_LOG_FRAME_ENTRY, reg(R_V1));
  reg(R_S1) = reg(R_S1) + PROFILE_LOG_ENTRY_SIZE;
  if (kit::as_signed(reg(R_V1)) < s32{RECORD_SHEET_LOG_ENTRIES}) goto entry_head;
  psp_store_u8(reg(R_S4) + LOBBY_LIST_WINDOW_ROW_COUNT, reg(R_S3) & 0xFF);
  if (top_row() != 0) {
    LOG_SCROLL_MARK(1291, 37, 0);
  }
  if (kit::as_signed(kit::add(top_row(), LOBBY_WINDOW_VISIBLE_ROWS)) <
      kit::as_signed(kit::sext8(psp_load_u8(reg(R_S4) + LOBBY_LIST_WINDOW_ROW_COUNT)))) {
    LOG_SCROLL_MARK(1292, 245, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LOG_SCROLL_MARK
#undef LOG_DETAIL_RECORD
#undef LOG_DETAIL_LABELLED
#undef LOG_DETAIL_NUMBER
#undef LOG_DETAIL_MESSAGE
#undef LOG_DETAIL_END
#undef LOG_DETAIL_TEXT
#undef LOG_KIND_TEXT

}  // namespace game::eboot
