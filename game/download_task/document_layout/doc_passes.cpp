// The download document's build step: three passes over the markup text (two that measure with
// placing off, the second also reading the settings block, and one that places the page), driven
// a few tag names at a time, and the reset of the document state at the start of each pass.
// Runs on the thread that builds the document; nothing is locked.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/eboot/text_font/jpeg_decode.h"
#include "game_records/download_task/dl_block.h"
#include "game_records/download_task/dl_doc_state.h"
#include "game_records/download_task/dl_sprite_item.h"
#include "game_records/download_task/dl_text_cursor.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

// The pointer is read from guest memory at each use, so it must be set before the first call. The
// build step does that in its new phase, ahead of any pass begin.
u32 doc() { return psp_load_u32(DL_DOC_STATE_PTR); }

// The build's document state lies in the JPEG pool (JPEG_POOL_MEMORY).
constexpr u32 MIN_PAGE_WIDTH = 464;
// Starting value of the page bottom for the settings pass, stored once the first measuring pass
// has ended.
constexpr u32 FIRST_PAGE_HEIGHT = 236;
// Stored before the first run and handed to dl_page_begin in the placing phase, unless a pass has
// changed the field by then.
constexpr u32 DEFAULT_PAGE_FLAGS = 0x02EF;
constexpr u32 NORMAL_SIZE = 3;
// The mode is kept as a byte in the document state, where -10 reads back as 0xF6 or 246.
constexpr u32 MODE_FIRST_MEASURE = 0xFFFFFFF6;  // -10
constexpr u32 MODE_SETTINGS = 1;
constexpr u32 MODE_PLACE = 0;
constexpr u32 SPRITE_ITEMS = 3;
constexpr u32 FORM_AREA_BYTES = 264;
constexpr u32 ANCHOR_BYTES = 256;
constexpr u32 LINE_EXTENT_BYTES = 4000;
constexpr u32 PAGE_STRING_BYTES = 256;

// The values are stored in the DL_DOC_BUILD_STATE byte. PHASE_NEW must stay 0, because
// dl_doc_build_reset_state writes 0 to start a new build. The step only moves upward through them
// and stays in PHASE_PLACE until such a reset.
enum : u32 { PHASE_NEW, PHASE_MEASURE, PHASE_SETTINGS, PHASE_PLACE_NEXT, PHASE_PLACE };

// Stores one field of the document state. A width other than 1, 2 or 4 stores nothing, so a wrong
// table entry would leave its field uncleared without any sign.
void store(u32 offset, u32 width, u32 value) {
  if (width == 1) psp_store_u8(doc() + offset, value);
  if (width == 2) psp_store_u16(doc() + offset, value);
  if (width == 4) psp_store_u32(doc() + offset, value);
}

}  // namespace

// 0x09a878b0 dl_doc_parse_begin: a0 the pass mode (-10, 1 or 0): the reader, line, block and
// style state back to a pass's start; the base colours and face from the overlay's texts
// (0x09a87aac onward); placing only in mode 0 without the build argument. 16-byte frame: s0
// (the mode) at +0, ra at +12.
constexpr kit::frame_layout DL_DOC_PARSE_BEGIN_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(dl_doc_parse_begin, inner(0x09a87aac));
// The mode is held in s0 because the calls in between use a0 for their own arguments, and it is
// needed again at the very end. The read pointer, the page and available widths, the page option
// and the line extents are not touched here: they carry over between passes or are set by the
// build step.
KIT_BODY(dl_doc_parse_begin) {
  KIT_BEGIN(dl_doc_parse_begin);
  KIT_FRAME_OPEN(DL_DOC_PARSE_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 cursor = DL_DOC_STATE_PAGE_CURSOR;
    const u32 box0 = DL_DOC_STATE_BLOCKS;
    // Each width has to match its field: too narrow a store leaves old bytes behind, too wide a
    // one clears the neighbouring field.
    const struct {
      u32 offset, width;
    } CLEARED[] = {
        {DL_DOC_STATE_PARSER_STATE, 4},
        {DL_DOC_STATE_LINE_INDEX, 2},
        {DL_DOC_STATE_LINK_STATE, 1},
        {DL_DOC_STATE_ELEMENT_CODE, 4},
        {DL_DOC_STATE_EMPTY_ELEMENT, 4},
        {DL_DOC_STATE_PENDING_LENGTH, 4},
        {DL_DOC_STATE_PENDING_TEXT, 1},
        {cursor + DL_TEXT_CURSOR_PEN_X, 2},
        {cursor + DL_TEXT_CURSOR_FRAGMENT_X, 2},
        {cursor + DL_TEXT_CURSOR_LINE_Y, 2},
        {cursor + DL_TEXT_CURSOR_FRAGMENT_Y, 2},
        {DL_DOC_STATE_LIST_WIDEST, 2},
        {cursor + DL_TEXT_CURSOR_FRAGMENT_WIDTH, 2},
        {cursor + DL_TEXT_CURSOR_LINE_USED, 1},
        {DL_DOC_STATE_RUN_LENGTH, 4},
        {DL_DOC_STATE_BLOCK_COUNT, 2},
        {DL_DOC_STATE_OPEN_DEPTH, 1},
        {DL_DOC_STATE_CURRENT_BLOCK, 2},
        {DL_DOC_STATE_RESERVED_HALF, 2},
        {box0 + DL_BLOCK_FONT, 1},
        {box0 + DL_BLOCK_FLAGS, 1},
        {box0 + DL_BLOCK_CENTRING, 1},
        {box0 + DL_BLOCK_KIND, 1},
        {box0 + DL_BLOCK_HALIGN, 1},
        {box0 + DL_BLOCK_LINE_OFFSET, 2},
        {box0 + DL_BLOCK_VALIGN_OFFSET, 2},
        {box0 + DL_BLOCK_INDENT, 2},
        {DL_DOC_STATE_PREFORMATTED, 1},
        {DL_DOC_STATE_RUN_START, 1},
        {DL_DOC_STATE_DECORATION_A, 1},
        {DL_DOC_STATE_DECORATION_B, 1},
    };
    for (const auto& c : CLEARED) store(c.offset, c.width, 0);
    psp_store_u8(doc() + DL_DOC_STATE_PASS_MODE, reg(R_S0));
  }
  KIT_LABEL(0x09a87aac);
  // The three base colours are parsed anew for every pass, so a colour that the pass before left
  // in these fields does not carry over.
  reg(R_A0) = DL_BASE_TEXT_COLOUR;
  KIT_CALL_NOADDR(1, dl_color_parse);
  psp_store_u32(doc() + DL_DOC_STATE_PAGE_TEXT_COLOUR, reg(R_V0));
  reg(R_A0) = DL_BASE_LINK_COLOUR;
  KIT_CALL_NOADDR(2, dl_color_parse);
  psp_store_u32(doc() + DL_DOC_STATE_PAGE_LINK_COLOUR, reg(R_V0));
  reg(R_A0) = DL_BASE_BACKGROUND;
  KIT_CALL_NOADDR(3, dl_color_parse);
  psp_store_u32(doc() + DL_DOC_STATE_PAGE_BACKGROUND, reg(R_V0));
  reg(R_A0) = doc() + DL_DOC_STATE_PROPERTY_TEXT;
  reg(R_A1) = DL_BASE_FACE;
  KIT_CALL_NOADDR(4, eboot::strcpy);
  psp_store_u16(doc() + DL_DOC_STATE_STYLE_DEPTH, 0);
  {
    // The depth has just been set to 0, so this fills entry 0 of both style stacks: sizes are one
    // byte apart, colours four. It has to come after the colour parsing, whose results it copies
    // into the current text, link and background colours.
    const u32 depth = psp_load_u16(doc() + DL_DOC_STATE_STYLE_DEPTH);
    psp_store_u8(kit::add(doc() + DL_DOC_STATE_STYLE_SIZES, kit::sext16(depth)), NORMAL_SIZE);
    psp_store_u8(doc() + DL_DOC_STATE_BASE_SIZE, NORMAL_SIZE);
    psp_store_u32(kit::add(doc() + DL_DOC_STATE_STYLE_COLOURS, kit::mul(kit::sext16(depth), 4)),
                  psp_load_u32(doc() + DL_DOC_STATE_PAGE_TEXT_COLOUR));
    psp_store_u32(doc() + DL_DOC_STATE_LINK_COLOUR, psp_load_u32(doc() + DL_DOC_STATE_PAGE_LINK_COLOUR));
    psp_store_u32(doc() + DL_DOC_STATE_BACKGROUND_COLOUR, psp_load_u32(doc() + DL_DOC_STATE_PAGE_BACKGROUND));
  }
  // Block 0's font level is among the fields cleared above, so the size applied here is level 0
  // whatever the last pass ended with.
  reg(R_A0) = psp_load_u8(doc() + DL_DOC_STATE_BLOCKS + DL_BLOCK_FONT);
  KIT_CALL_NOADDR(5, dl_font_size_apply);
  reg(R_A0) = doc() + DL_DOC_STATE_FORM_AREA;
  reg(R_A1) = 0;
  reg(R_A2) = FORM_AREA_BYTES;
  KIT_CALL_NOADDR(6, eboot::memset);
  for (u32 i = 0; i < 4; ++i) psp_store_u8(doc() + DL_DOC_STATE_PARSER_BYTES + i, 0);
  // The one answer goes both to the document state and to the global DL_TEXT_ENCODING, cut to a
  // byte each time, so the two agree when a pass starts.
  KIT_CALL_NOADDR(7, dl_option_bits_any);
  psp_store_u8(doc() + DL_DOC_STATE_DOUBLE_BYTE, reg(R_V0));
  psp_store_u8(DL_TEXT_ENCODING, reg(R_V0));
  reg(R_A0) = doc() + DL_DOC_STATE_ANCHOR_NAME;
  reg(R_A1) = 0;
  reg(R_A2) = ANCHOR_BYTES;
  KIT_CALL_NOADDR(8, eboot::memset);
  // In mode 0 a page option of 0 gives 1 and an option of 7 gives 0; both measuring modes give 0
  // whatever the option. The option must therefore be in place before the placing pass is begun.
  psp_store_u8(doc() + DL_DOC_STATE_OUTPUT_ON,
               reg(R_S0) == MODE_PLACE && psp_load_u8(doc() + DL_DOC_STATE_PAGE_OPTION) == 0 ? 1 : 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a88130 dl_doc_build_step: a0 the markup text, a1 the tag budget per run, a2 the build
// argument (kept from a build's first call; non-zero places nothing) -> 0 while measuring, 1
// while placing, 2 once finished. 48-byte frame: the sprite's stacked argument at +0, s0 (the
// text) +24, s1 (the budget) +28, s2 (the argument) +32, s3 (the sprite record) +36, ra +40.
constexpr kit::frame_layout DL_DOC_BUILD_STEP_FRAME{48, {{R_RA, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(dl_doc_build_step);
// The phases are tested by separate ifs, so one call can end the first measuring pass and go
// straight on with the settings pass. The end of the settings pass returns, so even the shortest
// text needs two calls. Each pass rewinds to the text given in a0, while the end address is taken
// once in the new phase, so the caller must pass the same unchanged text every time.
KIT_BODY(dl_doc_build_step) {
  KIT_BEGIN(dl_doc_build_step);
  KIT_FRAME_OPEN(DL_DOC_BUILD_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  // A null text counts as finished and leaves the phase and the document pointer as they were.
  reg(R_V0) = 2;
  if (reg(R_S0) == 0) goto leave;
  if (psp_load_u8(DL_DOC_BUILD_STATE) == PHASE_NEW) {
    // The pointer must be set first, since everything below reaches the state through doc(). The
    // clearing wipes the whole record, including what an earlier document left.
    psp_store_u32(DL_DOC_STATE_PTR, JPEG_POOL_MEMORY);
    reg(R_A0) = JPEG_POOL_MEMORY;
    reg(R_A1) = 0;
    reg(R_A2) = DL_DOC_STATE_SIZE;
    KIT_CALL_NOADDR(1, eboot::memset);
    psp_store_u16(doc() + DL_DOC_STATE_PAGE_WIDTH, MIN_PAGE_WIDTH);
    psp_store_u16(doc() + DL_DOC_STATE_AVAILABLE_WIDTH, MIN_PAGE_WIDTH);
    psp_store_u32(doc() + DL_DOC_STATE_READ_POINTER, reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::strlen);
    // The end is the address of the terminating zero: for 8 characters at 0x08A00000 it is
    // 0x08A00008.
    psp_store_u32(doc() + DL_DOC_STATE_TEXT_END, kit::add(reg(R_S0), reg(R_V0)));
    reg(R_A0) = MODE_FIRST_MEASURE;
    KIT_CALL_NOADDR(3, dl_doc_parse_begin);
    // Only the low byte is kept, so 0x1207 becomes 7, and the argument of later calls is not
    // looked at. Storing it after the pass begin does no harm, because mode -10 turns the output
    // off anyway.
    psp_store_u8(doc() + DL_DOC_STATE_PAGE_OPTION, reg(R_S2));
    psp_store_u16(doc() + DL_DOC_STATE_PARSER_HALF_B, DEFAULT_PAGE_FLAGS);
    psp_store_u8(doc() + DL_DOC_STATE_PARSER_SWITCH, 0);
    psp_store_u8(DL_DOC_BUILD_STATE, PHASE_MEASURE);
  }
  if (psp_load_u8(DL_DOC_BUILD_STATE) == PHASE_MEASURE) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, dl_doc_parse_run);
    // The comparison is signed: a positive answer means more text is left, while 0 or a negative
    // one such as 0xFFFFFFFF ends the pass.
    if (kit::slt(0, reg(R_V0)) != 0) {
      reg(R_V0) = 0;
      goto leave;
    }
    // The run may have changed the page width. A measured 100 is raised to 464, while 600 stays.
    if (psp_load_u16(doc() + DL_DOC_STATE_PAGE_WIDTH) < MIN_PAGE_WIDTH)
      psp_store_u16(doc() + DL_DOC_STATE_PAGE_WIDTH, MIN_PAGE_WIDTH);
    reg(R_A0) = doc() + DL_DOC_STATE_LINE_EXTENTS;
    reg(R_A1) = 0;
    reg(R_A2) = LINE_EXTENT_BYTES;
    KIT_CALL_NOADDR(5, eboot::memset);
    psp_store_u16(doc() + DL_DOC_STATE_PAGE_BOTTOM, FIRST_PAGE_HEIGHT);
    // This has to follow the raise to the minimum, so that the settings pass and the placing pass
    // lay out against the final page width.
    psp_store_u16(doc() + DL_DOC_STATE_AVAILABLE_WIDTH, psp_load_u16(doc() + DL_DOC_STATE_PAGE_WIDTH));
    psp_store_u8(DL_DOC_BUILD_STATE, PHASE_SETTINGS);
    psp_store_u32(doc() + DL_DOC_STATE_READ_POINTER, reg(R_S0));
    reg(R_A0) = MODE_SETTINGS;
    KIT_CALL_NOADDR(6, dl_doc_parse_begin);
  }
  if (psp_load_u8(DL_DOC_BUILD_STATE) == PHASE_SETTINGS) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(7, dl_doc_parse_run);
    // The result register doubles as the test: a run with text left gives 0, still measuring, and
    // leaves; an ended run gives 1 and goes on to prepare the placing pass.
    reg(R_V0) = kit::slt(0, reg(R_V0)) != 0 ? 0 : 1;
    if (reg(R_V0) == 0) goto leave;
    psp_store_u8(DL_DOC_BUILD_STATE, PHASE_PLACE_NEXT);
    psp_store_u32(doc() + DL_DOC_STATE_READ_POINTER, reg(R_S0));
    reg(R_A0) = MODE_PLACE;
    KIT_CALL_NOADDR(8, dl_doc_parse_begin);
    reg(R_V0) = 1;
    goto leave;
  }
  // Page setup has a phase of its own so that it happens once, however many budgeted calls the
  // placing takes. It runs after the settings pass, so the flags, strings and option handed over
  // are the ones that pass left.
  if (psp_load_u8(DL_DOC_BUILD_STATE) == PHASE_PLACE_NEXT) {
    if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
      KIT_CALL_NOADDR(9, dl_page_setup);
      reg(R_A0) = psp_load_u16(doc() + DL_DOC_STATE_PARSER_HALF_B);
      // Three strings lie one after the other, 256 bytes apart.
      reg(R_A1) = doc() + DL_DOC_STATE_PARSER_STRINGS;
      reg(R_A2) = doc() + DL_DOC_STATE_PARSER_STRINGS + PAGE_STRING_BYTES;
      reg(R_A3) = doc() + DL_DOC_STATE_PARSER_STRINGS + 2 * PAGE_STRING_BYTES;
      reg(R_T0) = psp_load_u8(doc() + DL_DOC_STATE_PAGE_OPTION_B);
      KIT_CALL_NOADDR(10, dl_page_begin);
    }
    psp_store_u8(DL_DOC_BUILD_STATE, PHASE_PLACE);
  }
  // A phase value above PHASE_PLACE reports the end without running anything.
  reg(R_V0) = 2;
  if (psp_load_u8(DL_DOC_BUILD_STATE) != PHASE_PLACE) goto leave;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(11, dl_doc_parse_run);
  if (kit::slt(0, reg(R_V0)) != 0) {
    reg(R_V0) = 1;
    goto leave;
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
    reg(R_A0) = psp_load_u16(doc() + DL_DOC_STATE_AVAILABLE_WIDTH);
    reg(R_A1) = psp_load_u16(doc() + DL_DOC_STATE_PAGE_BOTTOM);
    KIT_CALL_NOADDR(12, dl_page_extent_grow_u16);
  }
  if (psp_load_u8(doc() + DL_DOC_STATE_OUTPUT_ON) != 0) {
    // The record address is kept in s3, which the sprite call preserves, and is compared with the
    // end of the three records. A record whose name starts with a zero byte is free and skipped; a
    // later one is still visited.
    for (reg(R_S3) = doc() + DL_DOC_STATE_SPRITE_ITEMS;
         reg(R_S3) < doc() + DL_DOC_STATE_SPRITE_ITEMS + SPRITE_ITEMS * DL_SPRITE_ITEM_SIZE;
         reg(R_S3) = kit::add(reg(R_S3), DL_SPRITE_ITEM_SIZE)) {
      const u32 item = reg(R_S3);
      if (psp_load_u8(item + DL_SPRITE_ITEM_NAME) == 0) continue;
      // Eight arguments fit into a0 to a3 and t0 to t3, so the ninth, y, goes to the stack at +0.
      // Sizes and positions are signed halfwords, 0xFFF6 being -10, while the other parameters are
      // unsigned bytes.
      psp_store_u32(reg(R_SP) + 0, kit::sext16(psp_load_u16(item + DL_SPRITE_ITEM_Y)));
      reg(R_A0) = item;
      reg(R_A1) = psp_load_u8(item + DL_SPRITE_ITEM_MOTION);
      reg(R_A2) = psp_load_u8(item + DL_SPRITE_ITEM_RANDOM_TURN);
      reg(R_A3) = psp_load_u8(item + DL_SPRITE_ITEM_PERIOD);
      reg(R_T0) = psp_load_u8(item + DL_SPRITE_ITEM_SPEED);
      reg(R_T1) = kit::sext16(psp_load_u16(item + DL_SPRITE_ITEM_WIDTH));
      reg(R_T2) = kit::sext16(psp_load_u16(item + DL_SPRITE_ITEM_HEIGHT));
      reg(R_T3) = kit::sext16(psp_load_u16(item + DL_SPRITE_ITEM_X));
      KIT_CALL_NOADDR(13, dl_page_sprite_create);
    }
  }
  // The phase is left at PHASE_PLACE, so another call without a reset would run the reader and the
  // steps after it again. The slice avoids this by clearing its running flag on status 2.
  reg(R_V0) = 2;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
