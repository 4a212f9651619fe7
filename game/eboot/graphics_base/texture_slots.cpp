// The texture slot table: VRAM in 128-byte units, 46 slots and 32 palette rows; reserving a
// slot as a texture or a raw block, releasing it, the table's initialisation, and loading an
// image of a tagged pack into a slot by GE block transfers queued on draw chain 1.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/graphics_base/texture_slots.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 DEFINE_FORMAT_LIMIT = 11;
constexpr u32 PALETTE_BLOCK_OFFSET = 0x1F8000;
constexpr u32 NO_UNIT = 0xFFFFFFFFu;

u32 slot_record(u32 table, u32 slot) { return table + TEXTURE_SLOT_SIZE * slot; }
u32 unit_word(u32 table, u32 unit) { return table + TEXTURE_SLOT_TABLE_VRAM_UNITS + 4 * (unit >> 5); }
u32 round_up(u32 x, u32 multiple) { return (x + multiple - 1) & ~(multiple - 1); }

// The GE words of one block transfer of W words by H rows from src to dst, at p.
void write_transfer(u32 p, u32 src, u32 dst, u32 w, u32 h) {
  psp_store_u32(p, 0xB2000000u | (src & 0x00FFFFFFu));
  psp_store_u32(p + 4, 0xB3000000u | ((src >> 8) & 0x00FF0000u) | w);
  psp_store_u32(p + 8, 0xB4000000u | (dst & 0x00FFFFFFu));
  psp_store_u32(p + 12, 0xB5000000u | ((dst >> 8) & 0x00FF0000u) | w);
  psp_store_u32(p + 16, 0xEB000000u);
  psp_store_u32(p + 20, 0xEC000000u);
  psp_store_u32(p + 24, 0xEE000000u | ((h - 1) << 10) | (w - 1));
  psp_store_u32(p + 28, 0xEA000001u);
}

}  // namespace

// 0x08811c84 texture_slot_table_init: a0 the table; 16-byte frame (s0 the table at +8, ra at
// +12). Video memory's base and size at +1104 and +1108, then its two stages: 0x08811cac
// texture_slot_table_init_slots numbers the 46 slots and marks them free (v1 the record, a0 its
// number), and 0x08811d50 texture_slot_table_init_memory (a0 the table, v1 0) clears the VRAM
// and palette bitmaps, reserves the two display buffers, a third full-screen buffer and the
// palette block, and returns.
constexpr kit::frame_layout FRAME_OF_TEXTURE_SLOT_TABLE_INIT{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(texture_slot_table_init, inner(0x08811cac), inner(0x08811d50));
KIT_BODY(texture_slot_table_init) {
  KIT_BEGIN(texture_slot_table_init);
  KIT_FRAME_OPEN(FRAME_OF_TEXTURE_SLOT_TABLE_INIT);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceGeEdramGetAddr);
  psp_store_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_VRAM_BASE, reg(R_V0));
  KIT_IMPORT_NOADDR(2, sceGeEdramGetSize);
  psp_store_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_VRAM_SIZE, reg(R_V0));
  reg(R_V1) = reg(R_S0);
  reg(R_A0) = 0;
  KIT_LABEL(0x08811cac);  // texture_slot_table_init_slots
  while (reg(R_A0) < TEXTURE_SLOT_COUNT) {
    psp_store_u8(reg(R_V1) + TEXTURE_SLOT_NUMBER, reg(R_A0));
    psp_store_u8(reg(R_V1) + TEXTURE_SLOT_STATE, 0);
    reg(R_V1) += TEXTURE_SLOT_SIZE;
    reg(R_A0) += 1;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_V1) = 0;
  KIT_LABEL(0x08811d50);  // texture_slot_table_init_memory
  while (reg(R_V1) < VRAM_UNIT_WORDS) {
    psp_store_u32(reg(R_A0) + TEXTURE_SLOT_TABLE_VRAM_UNITS + 4 * reg(R_V1), 0);
    reg(R_V1) += 1;
  }
  psp_store_u32(reg(R_A0) + TEXTURE_SLOT_TABLE_PALETTE_ROWS, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 512;
  reg(R_A3) = 272;
  reg(R_T0) = 1;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFFu;
  KIT_CALL_NOADDR(3, texture_slot_define);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 512;
  reg(R_A3) = 272;
  reg(R_T0) = 1;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFFu;
  KIT_CALL_NOADDR(4, texture_slot_define);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 512;
  reg(R_A3) = 272;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0xFFFFFFFFu;
  KIT_CALL_NOADDR(5, texture_slot_define);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PALETTE_SLOT;
  reg(R_A2) = 256;
  reg(R_A3) = 32;
  reg(R_T0) = 3;
  reg(R_T1) = 0;
  reg(R_T2) = PALETTE_BLOCK_OFFSET;
  KIT_CALL_NOADDR(6, texture_slot_define);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08811e18 texture_slot_define: a0 table, a1 slot or 255, a2 width, a3 height, t0 pixel
// format, t1 palette format, t2 VRAM offset or -1; v0 = the slot or 255. 48-byte frame: ra +44,
// s7..s0 at +40..+12. Its format handlers, placement and exit are entries of this frame: s0 =
// record + 4, s1 = record, s2 = width (the unit count from the handlers on), s3 = slot, s4 =
// table, s5 = height, s6 = VRAM offset, s7 = palette format. Until the slot is known s0 holds
// the pixel format.
constexpr kit::frame_layout FRAME_OF_TEXTURE_SLOT_DEFINE{
    48, {{R_RA, 44}, {R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40}}};
KIT_ENTRIES(texture_slot_define, inner(0x08811ee0), inner(0x08811f40), inner(0x08811fa0), inner(0x0881202c),
            inner(0x088120a8), inner(0x088120b0), inner(0x08812118));
KIT_BODY(texture_slot_define) {
  KIT_BEGIN(texture_slot_define);
  KIT_FRAME_OPEN(FRAME_OF_TEXTURE_SLOT_DEFINE);
  reg(R_S4) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  reg(R_S5) = reg(R_A3);
  reg(R_S0) = reg(R_T0);
  reg(R_S7) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S3) = reg(R_A1) & 0xFF;
  if (reg(R_S3) == TEXTURE_SLOT_NONE) {
    KIT_CALL_NOADDR(1, texture_slot_find_free);
    reg(R_S3) = reg(R_V0) & 0xFF;
    if (reg(R_S3) == TEXTURE_SLOT_NONE) {
      reg(R_V0) = TEXTURE_SLOT_NONE;
      goto exit;
    }
  }
  reg(R_S1) = slot_record(reg(R_S4), reg(R_S3));
  if (psp_load_u8(reg(R_S1) + TEXTURE_SLOT_STATE) != 0) {
    reg(R_V0) = TEXTURE_SLOT_NONE;
    goto exit;
  }
  psp_store_u16(reg(R_S1) + TEXTURE_SLOT_FORMAT, reg(R_S0));
  psp_store_u16(reg(R_S1) + TEXTURE_SLOT_PALETTE_FORMAT, reg(R_S7));
  reg(R_V0) = reg(R_S0) & 0xFFFF;
  reg(R_S0) = reg(R_S1) + TEXTURE_SLOT_WIDTH;
  if (reg(R_V0) >= DEFINE_FORMAT_LIMIT) {
    reg(R_V0) = TEXTURE_SLOT_NONE;
    goto exit;
  }
  KIT_JUMP(psp_load_u32(DEFINE_HANDLERS + 4 * reg(R_V0)));

  KIT_LABEL(0x08811ee0);  // texture_slot_define_16bit
  psp_store_u16(reg(R_S0), round_up(reg(R_S2) & 0xFFFF, 8));
  psp_store_u16(reg(R_S0) + TEXTURE_SLOT_TABLE_SLOTS + 2, round_up(reg(R_S5) & 0xFFFF, 8));
  reg(R_S2) = (round_up(reg(R_S2) & 0xFFFF, 8) * round_up(reg(R_S5) & 0xFFFF, 8) * 2) >> 7;
  psp_store_u32(reg(R_S1) + TEXTURE_SLOT_PALETTE, 0);
  goto place;

  KIT_LABEL(0x08811f40);  // texture_slot_define_32bit
  psp_store_u16(reg(R_S0), round_up(reg(R_S2) & 0xFFFF, 4));
  psp_store_u16(reg(R_S0) + TEXTURE_SLOT_TABLE_SLOTS + 2, round_up(reg(R_S5) & 0xFFFF, 8));
  reg(R_S2) = (round_up(reg(R_S2) & 0xFFFF, 4) * round_up(reg(R_S5) & 0xFFFF, 8) * 4) >> 7;
  psp_store_u32(reg(R_S1) + TEXTURE_SLOT_PALETTE, 0);
  goto place;

  KIT_LABEL(0x08811fa0);  // texture_slot_define_4bit
  psp_store_u16(reg(R_S0), round_up(reg(R_S2) & 0xFFFF, 32));
  psp_store_u16(reg(R_S0) + TEXTURE_SLOT_TABLE_SLOTS + 2, round_up(reg(R_S5) & 0xFFFF, 8));
  reg(R_S2) = ((round_up(reg(R_S2) & 0xFFFF, 32) * round_up(reg(R_S5) & 0xFFFF, 8)) >> 1) >> 7;
  goto indexed;

  KIT_LABEL(0x0881202c);  // texture_slot_define_8bit
  psp_store_u16(reg(R_S0), round_up(reg(R_S2) & 0xFFFF, 16));
  psp_store_u16(reg(R_S0) + TEXTURE_SLOT_TABLE_SLOTS + 2, round_up(reg(R_S5) & 0xFFFF, 8));
  reg(R_S2) = (round_up(reg(R_S2) & 0xFFFF, 16) * round_up(reg(R_S5) & 0xFFFF, 8)) >> 7;
indexed:
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(2, palette_row_alloc);
  psp_store_u32(reg(R_S1) + TEXTURE_SLOT_PALETTE, reg(R_V0));
  if (reg(R_V0) == NO_UNIT) {
    reg(R_V0) = TEXTURE_SLOT_NONE;
    goto exit;
  }
  goto place;

  KIT_LABEL(0x088120a8);  // texture_slot_define_unsupported
  reg(R_V0) = TEXTURE_SLOT_NONE;
  goto exit;

  KIT_LABEL(0x088120b0);  // texture_slot_define_place: s2 the unit count
place:
  if (reg(R_S6) == NO_UNIT) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(3, vram_units_find_run);
    if (reg(R_V0) == NO_UNIT) {
      reg(R_V0) = TEXTURE_SLOT_NONE;
      goto exit;
    }
    reg(R_A1) = reg(R_V0);
    psp_store_u32(reg(R_S1) + TEXTURE_SLOT_ADDRESS,
                  psp_load_u32(reg(R_S4) + TEXTURE_SLOT_TABLE_VRAM_BASE) + reg(R_V0) * 128);
  } else {
    reg(R_A1) = reg(R_S6) >> 7;
    psp_store_u32(reg(R_S1) + TEXTURE_SLOT_ADDRESS, psp_load_u32(reg(R_S4) + TEXTURE_SLOT_TABLE_VRAM_BASE) + reg(R_S6));
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(4, vram_units_mark_used);
  psp_store_u16(reg(R_S1) + TEXTURE_SLOT_UNITS, reg(R_S2));
  psp_store_u8(reg(R_S1) + TEXTURE_SLOT_STATE, TEXTURE_SLOT_STATE_TEXTURE);
  reg(R_V0) = reg(R_S3);

  KIT_LABEL(0x08812118);  // texture_slot_define_exit
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08812144 texture_slot_alloc: a0 table, a1 slot or 255, a2 bytes, a3 VRAM offset or -1; v0 =
// the slot or 255. 32-byte frame: ra +28, s5..s0 at +24..+4; s0 table, s1 slot, s2 bytes, s3
// offset, s4 record, s5 units.
constexpr kit::frame_layout FRAME_OF_TEXTURE_SLOT_ALLOC{
    32, {{R_RA, 28}, {R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}}};
KIT_BODY(texture_slot_alloc) {
  KIT_BEGIN(texture_slot_alloc);
  KIT_FRAME_OPEN(FRAME_OF_TEXTURE_SLOT_ALLOC);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == TEXTURE_SLOT_NONE) {
    KIT_CALL_NOADDR(1, texture_slot_find_free);
    reg(R_S1) = reg(R_V0) & 0xFF;
    if (reg(R_S1) == TEXTURE_SLOT_NONE) {
      reg(R_V0) = TEXTURE_SLOT_NONE;
      goto done;
    }
  }
  reg(R_S4) = slot_record(reg(R_S0), reg(R_S1));
  if (psp_load_u8(reg(R_S4) + TEXTURE_SLOT_STATE) != 0) {
    reg(R_V0) = TEXTURE_SLOT_NONE;
    goto done;
  }
  reg(R_S5) = (reg(R_S2) + 127) >> 7;
  if (reg(R_S3) == NO_UNIT) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S5);
    KIT_CALL_NOADDR(2, vram_units_find_run);
    if (reg(R_V0) == NO_UNIT) {
      reg(R_V0) = TEXTURE_SLOT_NONE;
      goto done;
    }
    reg(R_A1) = reg(R_V0);
    psp_store_u32(reg(R_S4) + TEXTURE_SLOT_ADDRESS,
                  psp_load_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_VRAM_BASE) + reg(R_V0) * 128);
  } else {
    reg(R_A1) = reg(R_S3) >> 7;
    psp_store_u32(reg(R_S4) + TEXTURE_SLOT_ADDRESS, psp_load_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_VRAM_BASE) + reg(R_S3));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = reg(R_S5);
  KIT_CALL_NOADDR(3, vram_units_mark_used);
  psp_store_u16(reg(R_S4) + TEXTURE_SLOT_UNITS, reg(R_S5));
  psp_store_u8(reg(R_S4) + TEXTURE_SLOT_STATE, TEXTURE_SLOT_STATE_RAW);
  psp_store_u32(reg(R_S4) + TEXTURE_SLOT_WIDTH, reg(R_S5) * 128);
  reg(R_V0) = reg(R_S1);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08812264 texture_slot_free: a0 table, a1 slot (low 8 bits). Gives back its palette row (when
// it carries one) and its VRAM units and marks it free; v0 is not set. 16-byte frame: ra +12, s2
// +8, s1 +4, s0 +0; s0 table, s1 record.
constexpr kit::frame_layout FRAME_OF_TEXTURE_SLOT_FREE{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(texture_slot_free) {
  KIT_BEGIN(texture_slot_free);
  KIT_FRAME_OPEN(FRAME_OF_TEXTURE_SLOT_FREE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = slot_record(reg(R_S0), reg(R_A1) & 0xFF);
  reg(R_S2) = psp_load_u8(reg(R_S1) + TEXTURE_SLOT_STATE);
  if (reg(R_S2) != 0) {
    if ((reg(R_S2) & 2) != 0 && psp_load_u32(reg(R_S1) + TEXTURE_SLOT_PALETTE) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(reg(R_S1) + TEXTURE_SLOT_PALETTE);
      KIT_CALL_NOADDR(1, palette_row_free);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (psp_load_u32(reg(R_S1) + TEXTURE_SLOT_ADDRESS) - psp_load_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_VRAM_BASE)) >> 7;
    reg(R_A2) = psp_load_u16(reg(R_S1) + TEXTURE_SLOT_UNITS);
    KIT_CALL_NOADDR(2, vram_units_mark_free);
    psp_store_u8(reg(R_S1) + TEXTURE_SLOT_STATE, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08812308 texture_slot_find_free: a0 table; v0 = the lowest free slot, else 255. The scan
// keeps the record in a0 and its number in v1.
KIT_ENTRIES(texture_slot_find_free, inner(0x0881230c));
KIT_BODY(texture_slot_find_free) {
  KIT_BEGIN(texture_slot_find_free);
  reg(R_V1) = 0;
  KIT_LABEL(0x0881230c);  // texture_slot_find_free_loop
  while (reg(R_V1) < TEXTURE_SLOT_COUNT) {
    if (psp_load_u8(reg(R_A0) + TEXTURE_SLOT_STATE) == 0) {
      reg(R_V0) = reg(R_V1);
      KIT_RETURN();
    }
    reg(R_A0) += TEXTURE_SLOT_SIZE;
    reg(R_V1) += 1;
  }
  reg(R_V0) = TEXTURE_SLOT_NONE;
  KIT_RETURN();
  KIT_END();
}

// 0x08812338 vram_units_find_run: a0 table, a1 units n; v0 = the first unit of the lowest run of
// n free units, or -1; nothing is marked. t2 the unit, t1 the run's length, v0 its start, a3 = 1.
KIT_ENTRIES(vram_units_find_run, inner(0x08812348));
KIT_BODY(vram_units_find_run) {
  KIT_BEGIN(vram_units_find_run);
  reg(R_T2) = 0;
  reg(R_T1) = 0;
  reg(R_V0) = 0;
  reg(R_A3) = 1;
  KIT_LABEL(0x08812348);  // vram_units_find_run_loop
  while (reg(R_T2) < VRAM_UNIT_COUNT) {
    if ((psp_load_u32(unit_word(reg(R_A0), reg(R_T2))) & kit::sll(reg(R_A3), reg(R_T2))) != 0) {
      reg(R_T1) = 0;
    } else {
      if (reg(R_T1) == 0) reg(R_V0) = reg(R_T2);
      reg(R_T1) += 1;
      if (reg(R_T1) >= reg(R_A1)) KIT_RETURN();
    }
    reg(R_T2) += 1;
  }
  reg(R_V0) = NO_UNIT;
  KIT_RETURN();
  KIT_END();
}

// 0x088123c8 palette_row_alloc: a0 table; v0 = the address of the lowest free palette row (now
// marked), or -1 when the palette block is not reserved or every row is taken. 16-byte frame:
// ra +12, s0 +8 (the table). The loop keeps the row in t0, 1 in a3 and the block's address in v0.
constexpr kit::frame_layout PALETTE_ROW_ALLOC_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(palette_row_alloc, inner(0x088123f4), inner(0x0881245c));
KIT_BODY(palette_row_alloc) {
  KIT_BEGIN(palette_row_alloc);
  KIT_FRAME_OPEN(PALETTE_ROW_ALLOC_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = PALETTE_SLOT;
  KIT_CALL_NOADDR(1, texture_slot_address);
  if (reg(R_V0) == NO_UNIT) goto exit;
  reg(R_T0) = 0;
  reg(R_A3) = 1;
  KIT_LABEL(0x088123f4);  // palette_row_alloc_loop
  while (reg(R_T0) < 32) {
    if ((psp_load_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_PALETTE_ROWS) & kit::sll(reg(R_A3), reg(R_T0))) == 0) {
      psp_store_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_PALETTE_ROWS,
                    psp_load_u32(reg(R_S0) + TEXTURE_SLOT_TABLE_PALETTE_ROWS) | kit::sll(reg(R_A3), reg(R_T0)));
      reg(R_V0) += PALETTE_ROW_BYTES * reg(R_T0);
      goto exit;
    }
    reg(R_T0) += 1;
  }
  reg(R_V0) = NO_UNIT;
  KIT_LABEL(0x0881245c);  // palette_row_alloc_exit
exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881246c palette_row_free: a0 table, a1 a row's address; clears its bit. The frame is ours
// (the description gives none): 16 bytes, ra +12, s0 +8 (the table), s1 +4 (the row).
constexpr kit::frame_layout PALETTE_ROW_FREE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(palette_row_free) {
  KIT_BEGIN(palette_row_free);
  KIT_FRAME_OPEN(PALETTE_ROW_FREE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A1) = PALETTE_SLOT;
  KIT_CALL_NOADDR(1, texture_slot_address);
  if (reg(R_V0) != NO_UNIT) {
    const u32 row = (reg(R_S1) - reg(R_V0)) >> 10;
    const u32 word = reg(R_S0) + TEXTURE_SLOT_TABLE_PALETTE_ROWS + 4 * (row >> 5);
    psp_store_u32(word, psp_load_u32(word) & ~kit::sll(1, row));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088124d8 vram_units_mark_used: a0 table, a1 first unit, a2 count; sets their bits. The loop
// keeps the unit in a1, the end in t2 and 1 in t1.
KIT_ENTRIES(vram_units_mark_used, inner(0x088124ec));
KIT_BODY(vram_units_mark_used) {
  KIT_BEGIN(vram_units_mark_used);
  reg(R_T2) = reg(R_A1) + reg(R_A2);
  reg(R_T1) = 1;
  KIT_LABEL(0x088124ec);  // vram_units_mark_used_loop
  while (reg(R_A1) < reg(R_T2)) {
    const u32 word = unit_word(reg(R_A0), reg(R_A1));
    psp_store_u32(word, psp_load_u32(word) | kit::sll(reg(R_T1), reg(R_A1)));
    reg(R_A1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0881253c vram_units_mark_free: as vram_units_mark_used, clearing the bits.
KIT_ENTRIES(vram_units_mark_free, inner(0x08812550));
KIT_BODY(vram_units_mark_free) {
  KIT_BEGIN(vram_units_mark_free);
  reg(R_T2) = reg(R_A1) + reg(R_A2);
  reg(R_T1) = 1;
  KIT_LABEL(0x08812550);  // vram_units_mark_free_loop
  while (reg(R_A1) < reg(R_T2)) {
    const u32 word = unit_word(reg(R_A0), reg(R_A1));
    psp_store_u32(word, psp_load_u32(word) & ~kit::sll(reg(R_T1), reg(R_A1)));
    reg(R_A1) += 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088125a4 texture_slot_get: a0 table, a1 slot (low 8 bits), a2 a 24-byte destination; v0 = 0
// for a free slot (nothing written), else 1 with the record copied. Its words pass through f0 to
// f3 (+4..+16 in f0..f3, then +20 in f0).
KIT_BODY(texture_slot_get) {
  KIT_ENTER(texture_slot_get);
  const u32 rec = slot_record(reg(R_A0), reg(R_A1) & 0xFF);
  const u32 dst = reg(R_A2);
  if (psp_load_u8(rec + TEXTURE_SLOT_STATE) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  psp_store_u8(dst, psp_load_u8(rec));
  psp_store_u8(dst + 1, psp_load_u8(rec + TEXTURE_SLOT_STATE));
  psp_store_u16(dst + 2, psp_load_u16(rec + TEXTURE_SLOT_UNITS));
  for (u32 i = 0; i < 5; ++i) {
    const u32 w = psp_load_u32(rec + 4 + 4 * i);
    guest_regs.f[i % 4] = std::bit_cast<f32>(w);
    psp_store_u32(dst + 4 + 4 * i, w);
  }
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x08812610 texture_slot_address: a0 table, a1 slot (low 8 bits); v0 = its address, or -1 when
// it is free.
KIT_BODY(texture_slot_address) {
  KIT_ENTER(texture_slot_address);
  const u32 rec = slot_record(reg(R_A0), reg(R_A1) & 0xFF);
  reg(R_V0) = psp_load_u8(rec + TEXTURE_SLOT_STATE) == 0 ? NO_UNIT : psp_load_u32(rec + TEXTURE_SLOT_ADDRESS);
  KIT_RETURN();
}

// 0x0881263c texture_load_from_pack: a0 table, a1 slot or 255, a2 tagged pack, a3 group, t0
// image, t1 palette index; v0 = the slot, or 255 when nothing was loaded. 192-byte frame: ra
// +12, s1 +8 (the table), s0 +4 (the slot); the GE words at +16, the slot's record at +144 and
// the PackImageInfo at +168.
constexpr kit::frame_layout TEXTURE_LOAD_FROM_PACK_FRAME{192, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(texture_load_from_pack) {
  KIT_BEGIN(texture_load_from_pack);
  KIT_FRAME_OPEN(TEXTURE_LOAD_FROM_PACK_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  reg(R_A3) = reg(R_T0);
  reg(R_T0) = reg(R_T1);
  reg(R_T1) = reg(R_SP) + 168;
  KIT_CALL_NOADDR(1, tagged_pack_entry_lookup);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_V0) = TEXTURE_SLOT_NONE;
    goto done;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = psp_load_u16(reg(R_SP) + 168 + 8);
  reg(R_A3) = psp_load_u16(reg(R_SP) + 168 + 10);
  reg(R_T0) = psp_load_u32(reg(R_SP) + 168 + 4) & 0xFFFF;
  reg(R_T1) = psp_load_u32(reg(R_SP) + 168 + 16) & 0xFFFF;
  reg(R_T2) = 0xFFFFFFFFu;
  KIT_CALL_NOADDR(2, texture_slot_define);
  if ((reg(R_V0) & 0xFF) == TEXTURE_SLOT_NONE) {
    reg(R_V0) = TEXTURE_SLOT_NONE;
    goto done;
  }
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + 144;
  KIT_CALL_NOADDR(3, texture_slot_get);
  if (reg(R_V0) == 0) goto refuse;
  {
    const u32 sp = reg(R_SP);
    const u32 info = sp + 168;
    const u32 slot = sp + 144;
    const u32 width = psp_load_u16(info + 8);
    const u32 format = psp_load_u16(slot + TEXTURE_SLOT_FORMAT);
    u32 w;
    if (format == 5) {
      w = width >> 2;
    } else if (format == 4) {
      w = width >> 3;
    } else if (format == 3) {
      w = width;
    } else if (format == 1) {
      w = width >> 1;
    } else {
      goto refuse;
    }
    write_transfer(sp + 16, psp_load_u32(info + 0), psp_load_u32(slot + TEXTURE_SLOT_ADDRESS), w,
                   psp_load_u16(info + 10));
    u32 p = sp + 16 + 32;
    if (psp_load_u32(info + 12) != 0) {
      const u32 palette_format = psp_load_u16(slot + TEXTURE_SLOT_PALETTE_FORMAT);
      u32 n;
      if (palette_format == 3) {
        n = psp_load_u32(info + 20);
      } else if (palette_format == 1) {
        n = psp_load_u32(info + 20) >> 1;
      } else {
        goto refuse;
      }
      write_transfer(p, psp_load_u32(info + 12), psp_load_u32(slot + TEXTURE_SLOT_PALETTE), n, 1);
      p += 32;
    }
    psp_store_u32(p, 0xCC000000u);
    psp_store_u32(p + 4, 0x10000000u);
    psp_store_u32(p + 8, 0x08000000u);
    reg(R_A2) = (p + 12 - (sp + 16)) / 4;
  }
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(5, gfx_chain_copy_append);
  reg(R_V0) = reg(R_S0);
  goto done;
refuse:
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, texture_slot_free);
  reg(R_V0) = TEXTURE_SLOT_NONE;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
