// The sound data's table of contents: the selected set's part offsets and sizes, and one value
// per part (the instrument bank that serves it).
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/driver_lines.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sound_toc.h"
#include "game_records/eboot/toc_set.h"

namespace game::eboot {
namespace {

constexpr u32 TOC_PARTS = 16;

constexpr u32 ERROR_PART = 0x80000001;
constexpr u32 ERROR_MAGIC = 0x80000002;
constexpr u32 ERROR_SET = 0x80000003;

// Texts in the game's data.

void zero_words(u32 address, u32 count) {
  for (u32 i = 0; i < count; ++i) psp_store_u32(address + 4 * i, 0);
}

}  // namespace

// 0x088a47c4 toc_open: a0 = the sound data. A bad magic prints three lines and gives 0x80000002
// with nothing changed; otherwise the tables are cleared, the blob kept and set 0 selected.
// 16-byte frame (our choice): s0 = the blob.
constexpr kit::frame_layout TOC_OPEN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(toc_open) {
  KIT_BEGIN(toc_open);
  KIT_FRAME_OPEN(TOC_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = TOC_MAGIC;
  reg(R_A2) = SOUND_TOC_MAGIC_LENGTH;
  KIT_CALL_NOADDR(1, strncmp);
  if (reg(R_V0) != 0) {
    SOUND_PRINT_LINES(2, TEXT_TOC_HEAD, TEXT_TOC_PLACE, TEXT_BAD_MAGIC);
    reg(R_V0) = ERROR_MAGIC;
    KIT_FRAME_RETURN();
  }
  zero_words(TOC_PART_OFFSETS, TOC_PARTS);
  zero_words(TOC_PART_SIZES, TOC_PARTS);
  psp_store_u32(TOC_BLOB, reg(R_S0));
  psp_store_u32(TOC_CURRENT_SET, 0);
  reg(R_A0) = 0;
  KIT_FRAME_CLOSE();
  KIT_TAIL(toc_select_set);
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088a489c toc_select_set: a0 = set number. Its parts' offsets (running sums) and sizes;
// v0 = 0, or 0x80000003 after three lines when the blob has no such set. 16-byte frame (our
// choice).
KIT_BODY(toc_select_set) {
  KIT_BEGIN(toc_select_set);
  {
    const u32 blob = psp_load_u32(TOC_BLOB);
    const u32 n = reg(R_A0);
    if (n < psp_load_u32(blob + SOUND_TOC_SET_COUNT)) {
      psp_store_u32(TOC_CURRENT_SET, n);
      const u32 set = blob + SOUND_TOC_SETS + TOC_SET_SIZE * n;
      u32 offset = 0;
      for (u32 j = 0; j < TOC_PARTS; ++j) {
        const u32 size = psp_load_u32(set + TOC_SET_PART_SIZES + 4 * j);
        psp_store_u32(TOC_PART_OFFSETS + 4 * j, offset);
        psp_store_u32(TOC_PART_SIZES + 4 * j, size);
        offset = kit::add(offset, size);
      }
      reg(R_V0) = 0;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  SOUND_PRINT_LINES(1, TEXT_TOC_HEAD, TEXT_TOC_PLACE, TEXT_BAD_SET);
  reg(R_V0) = ERROR_SET;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a49d0 toc_part_offset: a0 = part; v0 = where it begins, or 0x80000001 after three lines
// for a part of 16 or more. 16-byte frame (our choice).
KIT_BODY(toc_part_offset) {
  KIT_BEGIN(toc_part_offset);
  if (reg(R_A0) < TOC_PARTS) {
    reg(R_V0) = psp_load_u32(TOC_PART_OFFSETS + 4 * reg(R_A0));
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  SOUND_PRINT_LINES(1, TEXT_TOC_HEAD, TEXT_TOC_PLACE, TEXT_BAD_PART);
  reg(R_V0) = ERROR_PART;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4b5c sound_toc_load: a0 = the sound data; toc_open, and on success the part values
// cleared; v0 = 0 or toc_open's refusal. 16-byte frame (our choice).
KIT_BODY(sound_toc_load) {
  KIT_BEGIN(sound_toc_load);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, toc_open);
  if (kit::as_signed(reg(R_V0)) >= 0) {
    zero_words(TOC_PART_VALUES, TOC_PARTS);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4bc4 sound_toc_select: a0 = set number; v0 = 0 or toc_select_set's refusal. 16-byte
// frame (our choice).
KIT_BODY(sound_toc_select) {
  KIT_BEGIN(sound_toc_select);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, toc_select_set);
  if (kit::as_signed(reg(R_V0)) >= 0) reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4be8 sound_toc_part_offset: a0 = part; toc_part_offset.
KIT_BODY(sound_toc_part_offset) {
  KIT_ENTER(sound_toc_part_offset);
  KIT_TAIL(toc_part_offset);
}

// 0x088a4bf0 sound_part_value_set: a0 = part, a1 = value; v0 = 0, or 0x80000001 after three lines
// for a part of 16 or more. 16-byte frame (our choice).
KIT_BODY(sound_part_value_set) {
  KIT_BEGIN(sound_part_value_set);
  if (reg(R_A0) < TOC_PARTS) {
    psp_store_u32(TOC_PART_VALUES + 4 * reg(R_A0), reg(R_A1));
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  SOUND_PRINT_LINES(1, TEXT_VALUE_HEAD, TEXT_VALUE_PLACE, TEXT_VALUE_BAD_PART);
  reg(R_V0) = ERROR_PART;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a4c54 sound_part_value_get: a0 = part; v0 = its value, or 0 after three lines for a part
// of 16 or more. 16-byte frame (our choice).
KIT_BODY(sound_part_value_get) {
  KIT_BEGIN(sound_part_value_get);
  if (reg(R_A0) < TOC_PARTS) {
    reg(R_V0) = psp_load_u32(TOC_PART_VALUES + 4 * reg(R_A0));
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  SOUND_PRINT_LINES(1, TEXT_VALUE_HEAD, TEXT_VALUE_PLACE, TEXT_VALUE_BAD_PART);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
