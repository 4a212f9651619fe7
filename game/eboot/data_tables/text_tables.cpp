// The message texts of the current language: the block's loading, the record getter and the
// per-table forwarders (seven of them translate their index through a table of the game's data).
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {
constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 RECORD_FRAME = 32;            // the entry's copy +0, s0 +16, s1 +20, ra +24

void forward(u32 table, u32 index) {
  reg(R_A2) = index;
  reg(R_A1) = table;
}

// The index through the translation table of a forwarder whose texts are not by id.
void forward_translated(u32 table, u32 translation) {
  forward(table, psp_load_u16(translation + 2 * (reg(R_A1) & 0xFFFF)));
}

}  // namespace

// 0x0885115c text_tables_load_start: the language's message file read asynchronously over the
// block; the file system's read is a tail call, its v0 the result.
KIT_BODY(text_tables_load_start) {
  KIT_ENTER(text_tables_load_start);
  const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = psp_load_u16(GAME_DATA_LANGUAGE_FILES + 2 * language);
  reg(R_A2) = GAME_DATA_TABLES;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
}

// 0x0885148c game_data_table_base: v0 = the start of table a1, v1 = the block.
KIT_BODY(game_data_table_base) {
  KIT_ENTER(game_data_table_base);
  reg(R_V1) = GAME_DATA_TABLES;
  reg(R_V0) = GAME_DATA_TABLES + psp_load_u32(GAME_DATA_TABLE_OFFSETS + 4 * reg(R_A1));
  KIT_RETURN();
}

// 0x088514ac game_data_record_get: a1 table, a2 index; v0 = the record or 0. The entry is
// copied byte-wise, since a table may start at any address. s0 the table, s1 the index.
KIT_BODY(game_data_record_get) {
  KIT_BEGIN(game_data_record_get);
  kit::frame_open(RECORD_FRAME);
  kit::save(R_RA, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, game_data_table_base);
  reg(R_S0) = reg(R_V0);
  reg(R_S1) &= 0xFFFF;
  if (reg(R_S1) == NO_INDEX) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = reg(R_SP) + 0;
    reg(R_A1) = reg(R_S0) + 4 * reg(R_S1);
    reg(R_A2) = 4;
    KIT_CALL_NOADDR(2, memcpy);
    const u32 offset = psp_load_u32(reg(R_SP) + 0);
    reg(R_V0) = offset == GAME_DATA_NO_RECORD ? 0 : reg(R_S0) + offset;
  }
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_RA, 24);
  kit::frame_close(RECORD_FRAME);
  KIT_RETURN();
  KIT_END();
}

// The forwarders: a1 = index; they go on into game_data_record_get, which returns to their
// caller.

// 0x0885151c game_data_table0_record
KIT_BODY(game_data_table0_record) {
  KIT_ENTER(game_data_table0_record);
  forward(0, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851528 game_data_table1_record
KIT_BODY(game_data_table1_record) {
  KIT_ENTER(game_data_table1_record);
  forward(1, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851534 game_data_table2_record
KIT_BODY(game_data_table2_record) {
  KIT_ENTER(game_data_table2_record);
  forward(2, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851540 game_data_table3_record
KIT_BODY(game_data_table3_record) {
  KIT_ENTER(game_data_table3_record);
  forward(3, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x0885154c game_data_table4_record
KIT_BODY(game_data_table4_record) {
  KIT_ENTER(game_data_table4_record);
  forward_translated(4, 0x0899A1FC);
  KIT_TAIL(game_data_record_get);
}

// 0x0885156c game_data_table5_record
KIT_BODY(game_data_table5_record) {
  KIT_ENTER(game_data_table5_record);
  forward(5, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851578 game_data_table6_record
KIT_BODY(game_data_table6_record) {
  KIT_ENTER(game_data_table6_record);
  forward_translated(6, 0x0899AAF8);
  KIT_TAIL(game_data_record_get);
}

// 0x08851598 game_data_table7_record
KIT_BODY(game_data_table7_record) {
  KIT_ENTER(game_data_table7_record);
  forward(7, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x088515a4 game_data_table8_record
KIT_BODY(game_data_table8_record) {
  KIT_ENTER(game_data_table8_record);
  forward_translated(8, 0x0899ADBC);
  KIT_TAIL(game_data_record_get);
}

// 0x088515c4 game_data_table9_record
KIT_BODY(game_data_table9_record) {
  KIT_ENTER(game_data_table9_record);
  forward(9, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x088515d0 game_data_table10_record
KIT_BODY(game_data_table10_record) {
  KIT_ENTER(game_data_table10_record);
  forward_translated(10, 0x0899B124);
  KIT_TAIL(game_data_record_get);
}

// 0x088515f0 game_data_table11_record
KIT_BODY(game_data_table11_record) {
  KIT_ENTER(game_data_table11_record);
  forward(11, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x088515fc game_data_table12_record
KIT_BODY(game_data_table12_record) {
  KIT_ENTER(game_data_table12_record);
  forward_translated(12, 0x0899B46C);
  KIT_TAIL(game_data_record_get);
}

// 0x0885161c game_data_table13_record
KIT_BODY(game_data_table13_record) {
  KIT_ENTER(game_data_table13_record);
  forward(13, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851628 game_data_table14_record
KIT_BODY(game_data_table14_record) {
  KIT_ENTER(game_data_table14_record);
  forward_translated(14, 0x0899B7A4);
  KIT_TAIL(game_data_record_get);
}

// 0x08851648 game_data_table15_record
KIT_BODY(game_data_table15_record) {
  KIT_ENTER(game_data_table15_record);
  forward(15, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851654 game_data_table16_record
KIT_BODY(game_data_table16_record) {
  KIT_ENTER(game_data_table16_record);
  forward_translated(16, 0x0899BAD8);
  KIT_TAIL(game_data_record_get);
}

// 0x08851674 game_data_table17_record
KIT_BODY(game_data_table17_record) {
  KIT_ENTER(game_data_table17_record);
  forward(17, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851680 game_data_table18_record
KIT_BODY(game_data_table18_record) {
  KIT_ENTER(game_data_table18_record);
  forward(18, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x0885168c game_data_table21_record
KIT_BODY(game_data_table21_record) {
  KIT_ENTER(game_data_table21_record);
  forward(21, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

// 0x08851698 game_data_table22_record
KIT_BODY(game_data_table22_record) {
  KIT_ENTER(game_data_table22_record);
  forward(22, reg(R_A1));
  KIT_TAIL(game_data_record_get);
}

}  // namespace game::eboot
