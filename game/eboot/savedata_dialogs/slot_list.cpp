// The save-slot lists: three framed boxes, one per character record, each with the slot
// number, its state, the play time, a further number and the stored name, and the highlight
// over the slot of SaveManager +8. One twin per record layout: the main image's records and
// the records of the second block.
//
// A slot's text is composed into a 256-byte buffer on the stack through a string stream that
// holds at most 255 bytes, so a long game text is cut rather than written past the buffer, and
// it is queued as the argument of a "%s" format, so a percent sign among its parts shows as
// itself.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game/eboot/savedata_dialogs/flow_kit.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/save_slot_layout.h"

namespace game::eboot {

using kit::reg;
using namespace savedata_flow;

namespace {

constexpr u32 TEXT_LABEL = 15, TEXT_STATE = 16, TEXT_STATE_B = 17, TEXT_SUFFIX = 18, TEXT_EMPTY = 19;
constexpr u32 NAME_INDENT = 14;

// The frame: the composed text's format at +12, its arguments at +16 (7 words), "%s" at +44, the string stream at +48,
// the composed text at +144 (256 bytes), s0 (SaveManager) +400, s1 (first record) +404, s2
// (slot) +408, s3 (record) +412, s4 (layout entry) +416, ra +420.
constexpr u32 LIST_FRAME = 432;
constexpr u32 FRAME_FORMAT = 12;
constexpr u32 FRAME_ARGS = 16;
constexpr u32 FRAME_PLAIN_FORMAT = 44;
constexpr u32 FRAME_STREAM = 48;
constexpr u32 FRAME_TEXT = 144;
constexpr u32 TEXT_BYTES = 256;

// One record layout.
struct Slots {
  u32 stride, used, state_b, name, seconds, number;
};
constexpr Slots MAIN_SLOTS = {SAVE_IMAGE_CHARACTER_STRIDE, 4114, 4115, 4096, 20424, 0x6A250};
constexpr Slots SECOND_SLOTS = {IMPORT_IMAGE_CHARACTER_STRIDE, 4096, 4097, 4180, 17204, 4204};

u32 arg(u32 k) { return reg(R_SP) + FRAME_ARGS + 4 * k; }
u32 layout(u32 k) { return reg(R_S4) + k; }

// The string stream over the composed text: room for 255 bytes, the 256th for the end.
void open_text_stream() {
  const u32 stream = reg(R_SP) + FRAME_STREAM;
  for (u32 k = 0; k < STREAM_RECORD_SIZE; k += 4) psp_store_u32(stream + k, 0);
  psp_store_u16(stream + STREAM_RECORD_FLAGS, STREAM_RECORD_STRING | STREAM_RECORD_WRITE);
  psp_store_u16(stream + STREAM_RECORD_FILE, 0xFFFF);
  psp_store_u32(stream + STREAM_RECORD_POS, reg(R_SP) + FRAME_TEXT);
  psp_store_u32(stream + STREAM_RECORD_BASE, reg(R_SP) + FRAME_TEXT);
  psp_store_u32(stream + STREAM_RECORD_WRITE_ROOM, TEXT_BYTES - 1);
  psp_store_u32(stream + STREAM_RECORD_BUFFER_SIZE, TEXT_BYTES - 1);
}

}  // namespace

// The table-18 text ID's address into the format argument K.
#define TEXT_ARGUMENT(N, K, ID)        \
  reg(R_A0) = game_state();            \
  reg(R_A1) = (ID);                    \
  KIT_CALL_NOADDR(N, game_data_table18_record); \
  psp_store_u32(arg(K), reg(R_V0))

constexpr kit::frame_layout SLOT_LIST_BODY_FRAME{
    LIST_FRAME, {{R_S0, 400}, {R_S1, 404}, {R_S2, 408}, {R_S3, 412}, {R_S4, 416}, {R_RA, 420}}};
// The whole list for one record layout; LOOP is the registered head of the slot loop.
#define SLOT_LIST_BODY(SLOTS, LOOP, BASE)                                                                   \
  KIT_FRAME_OPEN(SLOT_LIST_BODY_FRAME);                                                                     \
  reg(R_S0) = reg(R_A0);                                                                                    \
  reg(R_S1) = (BASE);                                                                                       \
  psp_store_u8(reg(R_SP) + FRAME_PLAIN_FORMAT, '%');                                                              \
  psp_store_u8(reg(R_SP) + FRAME_PLAIN_FORMAT + 1, 's');                                                          \
  psp_store_u8(reg(R_SP) + FRAME_PLAIN_FORMAT + 2, 0);                                                            \
  reg(R_S2) = 0;                                                                                            \
  for (;;) {                                                                                                \
    KIT_LABEL(LOOP);                                                                                        \
    if (reg(R_S2) >= SAVE_IMAGE_CHARACTER_COUNT) break;                                                     \
    reg(R_S3) = reg(R_S1) + reg(R_S2) * (SLOTS).stride;                                                     \
    reg(R_S4) = SLOT_LAYOUTS + SAVE_SLOT_LAYOUT_SIZE * reg(R_S2);                                           \
    psp_store_u32(arg(0), reg(R_S2) + 1);                                                                   \
    if (psp_load_u8(reg(R_S3) + (SLOTS).used) == 0) {                                                       \
      TEXT_ARGUMENT(1, 1, TEXT_EMPTY);                                                                      \
      psp_store_u32(reg(R_SP) + FRAME_FORMAT, EMPTY_FORMAT);                                                 \
    } else {                                                                                                \
      TEXT_ARGUMENT(2, 1, TEXT_LABEL);                                                                      \
      {                                                                                                     \
        const u32 minutes = psp_load_u32(reg(R_S3) + (SLOTS).seconds) / 60;                                 \
        psp_store_u32(arg(2), minutes / 60);                                                                \
        psp_store_u32(arg(3), minutes % 60);                                                                \
      }                                                                                                     \
      TEXT_ARGUMENT(3, 4, psp_load_u8(reg(R_S3) + (SLOTS).state_b) != 0 ? TEXT_STATE_B : TEXT_STATE);       \
      TEXT_ARGUMENT(4, 5, TEXT_SUFFIX);                                                                     \
      psp_store_u32(arg(6), psp_load_u32(reg(R_S3) + (SLOTS).number));                                      \
      psp_store_u32(reg(R_SP) + FRAME_FORMAT, USED_FORMAT);                                                  \
    }                                                                                                       \
    open_text_stream();                                                                                     \
    KIT_CALL_NOADDR(5, current_reent);                                                                      \
    reg(R_A0) = reg(R_V0);                                                                                  \
    reg(R_A1) = reg(R_SP) + FRAME_STREAM;                                                                         \
    reg(R_A2) = psp_load_u32(reg(R_SP) + FRAME_FORMAT);                                                      \
    reg(R_A3) = arg(0);                                                                                     \
    KIT_CALL_NOADDR(6, vfprintf_r);                                                                         \
    psp_store_u8(psp_load_u32(reg(R_SP) + FRAME_STREAM + STREAM_RECORD_POS), 0);                                  \
    KIT_CALL_NOADDR_WITH(7, menu_text_block_draw, psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_X)), psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_Y)), \
             psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_W)), psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_H))); \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                              \
    reg(R_A1) = psp_load_u16(layout(SAVE_SLOT_LAYOUT_TEXT_X));                                              \
    reg(R_A2) = psp_load_u16(layout(SAVE_SLOT_LAYOUT_TEXT_Y));                                              \
    reg(R_A3) = reg(R_SP) + FRAME_PLAIN_FORMAT;                                                                   \
    reg(R_T0) = reg(R_SP) + FRAME_TEXT;                                                                           \
    KIT_CALL_NOADDR(8, text_printf);                                                                        \
    if (psp_load_u8(reg(R_S3) + (SLOTS).used) != 0) {                                                       \
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                            \
      reg(R_A1) = 16;                                                                                       \
      reg(R_A2) = 14;                                                                                       \
      KIT_CALL_NOADDR(9, text_set_attr_pair);                                                               \
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                            \
      reg(R_A1) = psp_load_u16(layout(SAVE_SLOT_LAYOUT_TEXT_X)) + NAME_INDENT;                              \
      reg(R_A2) = psp_load_u16(layout(SAVE_SLOT_LAYOUT_TEXT_Y));                                            \
      reg(R_A3) = reg(R_S3) + (SLOTS).name;                                                                 \
      KIT_CALL_NOADDR(10, text_put_wide_at);                                                                \
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                            \
      reg(R_A1) = 14;                                                                                       \
      reg(R_A2) = 14;                                                                                       \
      KIT_CALL_NOADDR(11, text_set_attr_pair);                                                              \
    }                                                                                                       \
    reg(R_S2) += 1;                                                                                         \
  }                                                                                                         \
  reg(R_S4) = SLOT_LAYOUTS + SAVE_SLOT_LAYOUT_SIZE * psp_load_u32(reg(R_S0) + SAVE_MANAGER_SLOT_CURSOR);    \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                               \
  reg(R_A1) = (psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_X)) + 4) & 0xFFFF;                                  \
  reg(R_A2) = (psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_Y)) + 3) & 0xFFFF;                                  \
  reg(R_A3) = (psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_W)) - 8) & 0xFFFF;                                  \
  reg(R_T0) = (psp_load_u16(layout(SAVE_SLOT_LAYOUT_BOX_H)) - 6) & 0xFFFF;                                  \
  reg(R_T1) = 0;                                                                                            \
  reg(R_T2) = 128;                                                                                          \
  reg(R_T3) = 0;                                                                                            \
  KIT_CALL_NOADDR(12, ui_rotated_sprite_draw_b);                                                            \
  KIT_FRAME_RETURN()

// 0x088c0940 save_slot_list_draw: a0 SaveManager (its word +8 the highlighted slot), a1 the
// first of the three main records. The slot loop at 0x088c0980.
KIT_ENTRIES(save_slot_list_draw, inner(0x088c0980));
KIT_BODY(save_slot_list_draw) {
  KIT_BEGIN(save_slot_list_draw);
  SLOT_LIST_BODY(MAIN_SLOTS, 0x088c0980, reg(R_A1));
  KIT_END();
}

// 0x088c0bbc save_slot_list_draw_b: a0 SaveManager; the records of the second block (+2384).
// The slot loop at 0x088c0c00.
KIT_ENTRIES(save_slot_list_draw_b, inner(0x088c0c00));
KIT_BODY(save_slot_list_draw_b) {
  KIT_BEGIN(save_slot_list_draw_b);
  SLOT_LIST_BODY(SECOND_SLOTS, 0x088c0c00, second_image(reg(R_A0)));
  KIT_END();
}

}  // namespace game::eboot
