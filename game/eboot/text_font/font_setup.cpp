// The firmware font the text system draws with: starting the library, choosing and opening the
// font, and the library's memory callbacks over the game's font heap.
#include "game/kit/prelude.h"

#include "game_records/eboot/heap_block_header.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/text_font/text_system.h"

namespace game::eboot {
namespace {

constexpr u32 HEAP_UNIT = 16;

// The style asks for the first font in language 1; everything else stays zero.
constexpr u32 STYLE_BYTES = 168, STYLE_FAMILY = 20, STYLE_STYLE = 22, STYLE_LANGUAGE = 26;

// font_lib_open's frame: the style record +16, the error word +184, s0 +188, ra +192.
constexpr u32 OPEN_FRAME = 208, OPEN_STYLE = 16, OPEN_ERROR = 184;

// The block's header lies just below it.
u32 block_bytes(u32 block) { return psp_load_u32(block - HEAP_BLOCK_HEADER_SIZE + HEAP_BLOCK_HEADER_UNITS) * HEAP_UNIT; }

}  // namespace

// 0x08892e7c font_lib_open: a0 = TextSystem (s0). Nothing is checked: each field keeps what the
// library returned.
constexpr kit::frame_layout FONT_LIB_OPEN_FRAME{OPEN_FRAME, {{R_RA, 192}, {R_S0, 188}}};
KIT_BODY(font_lib_open) {
  KIT_BEGIN(font_lib_open);
  KIT_FRAME_OPEN(FONT_LIB_OPEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = FONT_LIB_PARAMS;
  reg(R_A1) = reg(R_SP) + OPEN_ERROR;
  KIT_IMPORT_NOADDR(1, sceFontNewLib);
  psp_store_u32(reg(R_S0) + TEXT_SYSTEM_FONT_LIB, reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_LIB);
  reg(R_A1) = reg(R_SP) + OPEN_ERROR;
  KIT_IMPORT_NOADDR(2, sceFontGetNumFontList);
  reg(R_A0) = reg(R_SP) + OPEN_STYLE;
  reg(R_A1) = 0;
  reg(R_A2) = STYLE_BYTES;
  KIT_CALL_NOADDR(3, memset);
  psp_store_u16(reg(R_SP) + OPEN_STYLE + STYLE_FAMILY, 0);
  psp_store_u16(reg(R_SP) + OPEN_STYLE + STYLE_STYLE, 0);
  psp_store_u16(reg(R_SP) + OPEN_STYLE + STYLE_LANGUAGE, 1);
  reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_LIB);
  reg(R_A1) = reg(R_SP) + OPEN_STYLE;
  reg(R_A2) = reg(R_SP) + OPEN_ERROR;
  KIT_IMPORT_NOADDR(4, sceFontFindOptimumFont);
  psp_store_u32(reg(R_S0) + TEXT_SYSTEM_FONT_INDEX, reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_LIB);
  reg(R_A1) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_INDEX);
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_SP) + OPEN_ERROR;
  KIT_IMPORT_NOADDR(5, sceFontOpen);
  psp_store_u32(reg(R_S0) + TEXT_SYSTEM_FONT_HANDLE, reg(R_V0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_FONT_HANDLE);
  reg(R_A1) = reg(R_S0) + TEXT_SYSTEM_FONT_INFO;
  KIT_IMPORT_NOADDR(6, sceFontGetFontInfo);
  psp_store_u32(reg(R_SP) + OPEN_ERROR, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08892f18 font_mem_alloc: a1 = size (0 taken as 4); v0 = a block of the font heap, 0 when
// there is no room. Counts the bytes held and their peak. 16-byte frame, ra +12.
constexpr kit::frame_layout FONT_MEM_ALLOC_FRAME{16, {{R_RA, 12}}};
KIT_BODY(font_mem_alloc) {
  KIT_BEGIN(font_mem_alloc);
  KIT_FRAME_OPEN(FONT_MEM_ALLOC_FRAME);
  reg(R_A2) = 4;
  if (reg(R_A1) == 0) reg(R_A1) = 4;
  reg(R_A0) = START_HEAP;
  KIT_CALL_NOADDR(1, heap_alloc);
  if (reg(R_V0) != 0) {
    const u32 in_use = psp_load_u32(FONT_MEM_IN_USE) + block_bytes(reg(R_V0));
    psp_store_u32(FONT_MEM_IN_USE, in_use);
    if (kit::slt(psp_load_u32(FONT_MEM_PEAK), in_use)) psp_store_u32(FONT_MEM_PEAK, in_use);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08892f88 font_mem_free: a1 = block; uncounts it and frees it, returning heap_free's result.
KIT_BODY(font_mem_free) {
  KIT_BEGIN(font_mem_free);
  psp_store_u32(FONT_MEM_IN_USE, psp_load_u32(FONT_MEM_IN_USE) - block_bytes(reg(R_A1)));
  reg(R_A0) = START_HEAP;
  KIT_TAIL(heap_free);
  KIT_END();
}

}  // namespace game::eboot
