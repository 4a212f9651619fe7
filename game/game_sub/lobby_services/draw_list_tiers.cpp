// The draw list's tiered fills for the lobby scene handlers: a count, a table by the player's
// progress and weighted draws by a tier (fill a) or by a weight column (fill b). Each clears the
// list first and never writes past its 32 entries. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/draw_list.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/draw_tier_weights.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

constexpr u32 TIER_FIRST_KIND = 84;
constexpr u32 TIER_KINDS = 9;
constexpr u32 TIERED_ENTRY = 6;
// The tiered tables by progress level 0..5, and the conditions that reach levels 5 down to 1.
constexpr u32 TIERED_TABLES[6] = {0x09CD07D8, 0x09CD0850, 0x09CD08E8, 0x09CD0988, 0x09CD0A48, 0x09CD0B18};
constexpr u32 COLUMN_ENTRY = 10;
constexpr u32 COLUMN_GROUP_B_ROW = 3;
// The column tables by lobby progress tier 0..4.
constexpr u32 COLUMN_TABLES[5] = {0x09CD0BF0, 0x09CD0CC8, 0x09CD0DF8, 0x09CD0F60, 0x09CD10F0};

}  // namespace

// 0x09c296a8 draw_list_fill_a: the column of the lobby's draw kind (kinds 84..92 through the
// column table, others 0) gives the count and the tier weights; six progress conditions choose
// the tiered table; each draw (stream 0) picks an entry by its weight in the tier. s0 the column,
// s1 the count, s2 the tier, s3 the table, s4 its total, s5 the draw; 32-byte frame: s0..s5
// +0..+20, ra +28. The list clears at 0x09c29764; the column entries are 0x09c2986c .. 0x09c298a0
// (columns 0..6) joining at 0x09c298a4; the tier walk is 0x09c298dc; the conditions start at
// 0x09c2992c and join at 0x09c29a70; the total runs at 0x09c29a88 / 0x09c29a94; the draws at
// 0x09c29ac4 with their walk at 0x09c29b10; 0x09c29b20 is the next draw.
constexpr kit::frame_layout DRAW_LIST_FILL_A_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(draw_list_fill_a, inner(0x09c29764), inner(0x09c2986c), inner(0x09c29878), inner(0x09c29880),
            inner(0x09c29888), inner(0x09c29890), inner(0x09c29898), inner(0x09c298a0), inner(0x09c298a4),
            inner(0x09c298dc), inner(0x09c2992c), inner(0x09c29a70), inner(0x09c29a88), inner(0x09c29a94),
            inner(0x09c29ac4), inner(0x09c29b10), inner(0x09c29b20));
KIT_BODY(draw_list_fill_a) {
  KIT_BEGIN(draw_list_fill_a);
  KIT_FRAME_OPEN(DRAW_LIST_FILL_A_FRAME);
  DRAW_LIST_CLEAR_AT(0x09c29764);
  reg(R_S0) = 0;
  reg(R_V1) = kit::sub(psp_load_u16(psp_load_u32(LOBBY_DRAW_KIND_SOURCE_PTR) + 8), TIER_FIRST_KIND);  // raw: the halfword +8 its global's row names: the lobby object has no table here
  if (reg(R_V1) < TIER_KINDS) KIT_JUMP(psp_load_u32(kit::add(TIER_COLUMNS, kit::sll(reg(R_V1), 2))));
  goto column;
  KIT_LABEL(0x09c2986c);
  reg(R_S0) = 0;
  goto column;
  KIT_LABEL(0x09c29878);
  reg(R_S0) = 1;
  goto column;
  KIT_LABEL(0x09c29880);
  reg(R_S0) = 2;
  goto column;
  KIT_LABEL(0x09c29888);
  reg(R_S0) = 3;
  goto column;
  KIT_LABEL(0x09c29890);
  reg(R_S0) = 4;
  goto column;
  KIT_LABEL(0x09c29898);
  reg(R_S0) = 5;
  goto column;
  KIT_LABEL(0x09c298a0);
  reg(R_S0) = 6;
column:
  KIT_LABEL(0x09c298a4);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  reg(R_S1) = kit::add(psp_load_u32(kit::add(TIER_COUNTS, kit::sll(reg(R_S0), 2))), reg(R_V0) & 1);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  reg(R_V1) = (reg(R_V0) & 0xFFFF) % 100;
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x09c298dc);
    reg(R_V1) = kit::sub(reg(R_V1), kit::sext8(psp_load_u8(kit::add(kit::add(TIER_WEIGHTS, kit::mul(reg(R_S0), DRAW_TIER_WEIGHTS_SIZE)), reg(R_S2)))));
    if (kit::slt(reg(R_V1), 0)) break;
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) == DRAW_TIER_WEIGHTS_TIERS) {
      reg(R_S2) = 0;
      break;
    }
  }
  KIT_LABEL(0x09c2992c);
  reg(R_S3) = TIERED_TABLES[5];
  KIT_CALL_NOADDR_WITH(3, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 126);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  reg(R_S3) = TIERED_TABLES[4];
  KIT_CALL_NOADDR_WITH(4, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 122);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  reg(R_S3) = TIERED_TABLES[3];
  KIT_CALL_NOADDR_WITH(5, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 120);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  reg(R_S3) = TIERED_TABLES[2];
  KIT_CALL_NOADDR_WITH(6, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 103);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  KIT_CALL_NOADDR_WITH(7, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 38);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  reg(R_S3) = TIERED_TABLES[1];
  KIT_CALL_NOADDR_WITH(8, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 20);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  KIT_CALL_NOADDR_WITH(9, id_condition_checks, psp_load_u32(ID_CONDITION_OBJECT_PTR), 36);
  if ((reg(R_V0) & 0xFF) == 1) goto chosen;
  reg(R_S3) = TIERED_TABLES[0];
chosen:
  KIT_LABEL(0x09c29a70);
  reg(R_S4) = 0;
  reg(R_V1) = reg(R_S3);
  for (;;) {
    KIT_LABEL(0x09c29a88);
    if (psp_load_u16(reg(R_V1)) == 0) break;
    reg(R_S4) = kit::add(reg(R_S4), psp_load_u8(kit::add(reg(R_V1) + 3, reg(R_S2))));
    reg(R_V1) = kit::add(reg(R_V1), TIERED_ENTRY);
  }
  KIT_LABEL(0x09c29a94);
  if (kit::slt(reg(R_S1), 1)) goto leave;
  reg(R_S5) = 0;
  for (;;) {
    KIT_LABEL(0x09c29ac4);
    KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), 0);
    if (reg(R_S4) != 0) {
      reg(R_A0) = (reg(R_V0) & 0xFFFF) % reg(R_S4);  // the draw, against the running sum in a1
      reg(R_A1) = 0;
      reg(R_V1) = reg(R_S3);
      for (;;) {
        KIT_LABEL(0x09c29b10);
        if (psp_load_u16(reg(R_V1)) == 0) break;
        reg(R_A1) = kit::add(reg(R_A1), kit::sext8(psp_load_u8(kit::add(reg(R_V1) + 3, reg(R_S2)))));
        if (kit::slt(reg(R_A0), reg(R_A1))) {
          draw_list_put(reg(R_S5), psp_load_u16(reg(R_V1)), kit::sext8(psp_load_u8(reg(R_V1) + 2)));
          break;
        }
        reg(R_V1) = kit::add(reg(R_V1), TIERED_ENTRY);
      }
    }
    KIT_LABEL(0x09c29b20);
    reg(R_S5) = kit::add(reg(R_S5), 1);
    if (!kit::slt(reg(R_S5), reg(R_S1)) || reg(R_S5) == DRAW_LIST_ENTRIES) break;
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c29b48 draw_list_fill_b: the lobby's weight source gives the column (+3) and the row (+4):
// the count by the row, the table by the lobby progress tier, the weights of group B for row 3,
// else group A; each draw walks the table against a draw modulo 100. s0 the column, s1 the count,
// s2 the table, s3 the weights' offset, s4 the draw; 32-byte frame: s0..s4 +0..+16, ra +28. The
// list clears at 0x09c29be4; the draws run at 0x09c29d74 with their walk at 0x09c29da4 and
// 0x09c29e08 the next draw; 0x09c29e18 returns.
constexpr kit::frame_layout DRAW_LIST_FILL_B_FRAME{
    32, {{R_RA, 28}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(draw_list_fill_b, inner(0x09c29be4), inner(0x09c29d74), inner(0x09c29da4), inner(0x09c29e08),
            inner(0x09c29e18));
KIT_BODY(draw_list_fill_b) {
  KIT_BEGIN(draw_list_fill_b);
  KIT_FRAME_OPEN(DRAW_LIST_FILL_B_FRAME);
  DRAW_LIST_CLEAR_AT(0x09c29be4);
  {
    const u32 source = psp_load_u32(LOBBY_DRAW_WEIGHT_SOURCE_PTR);
    reg(R_S0) = psp_load_u8(source + 3);  // raw: the byte +3 its global's row names: the lobby object has no table here
    reg(R_S3) = kit::sext8(psp_load_u8(source + 4));  // raw: the byte +4 its global's row names: the lobby object has no table here
  }
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
  reg(R_S1) = kit::add(psp_load_u32(kit::add(COLUMN_COUNTS, kit::sll(reg(R_S3), 2))), reg(R_V0) & 1);
  reg(R_A0) = psp_load_u32(LOBBY_DRAW_WEIGHT_SOURCE_PTR);
  KIT_CALL_NOADDR(2, lobby_task::lobby_progress_tier);
  reg(R_S2) = reg(R_V0) >= 1 && reg(R_V0) <= 4 ? COLUMN_TABLES[reg(R_V0)] : COLUMN_TABLES[0];
  reg(R_S3) = kit::add(reg(R_S3) == COLUMN_GROUP_B_ROW ? 6 : 3, reg(R_S0));
  if (kit::slt(reg(R_S1), 1)) goto leave;
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x09c29d74);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), 1);
    reg(R_A0) = kit::sext8(((reg(R_V0) & 0xFFFF) % 100) & 0xFF);
    reg(R_V1) = reg(R_S2);
    for (;;) {
      KIT_LABEL(0x09c29da4);
      if (psp_load_u16(reg(R_V1)) == 0) break;
      {
        const u32 weight = kit::sext8(psp_load_u8(kit::add(reg(R_V1), reg(R_S3))));
        if (kit::slt(reg(R_A0), weight)) {
          draw_list_put(reg(R_S4), psp_load_u16(reg(R_V1)), kit::sext8(psp_load_u8(reg(R_V1) + 2)));
          break;
        }
        reg(R_A0) = kit::sub(reg(R_A0), weight);
      }
      reg(R_V1) = kit::add(reg(R_V1), COLUMN_ENTRY);
    }
    KIT_LABEL(0x09c29e08);
    reg(R_S4) = kit::add(reg(R_S4), 1);
    if (!kit::slt(reg(R_S4), reg(R_S1)) || reg(R_S4) == DRAW_LIST_ENTRIES) break;
  }
leave:
  KIT_LABEL(0x09c29e18);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
