// The members' assigned entries and drawn ids: a graded entry by the member's category, flag
// and level, a random special entry, which special entry a member holds, and an id from the
// member's id row that no other member holds. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Byte 7 of each 8-byte affinity row is the category's bonus.
// Twelve rows (grades) of sixteen 4-byte entries.
constexpr u32 GRADES = 12;
// Eight 4-byte special entries; entry 0 is also the default.
constexpr u32 SPECIAL_CODE_BASE = 12;
// Five rows of thirty-two u16 ids.
constexpr u32 ID_ROWS = 5;
constexpr u32 ID_COLUMNS = 32;

// The 8-bit steps of these routines: the low byte, read back signed.
u32 byte_signed(u32 x) { return kit::sext8(x & 0xFF); }

// A member's state-2 flag plus its category's bonus, as an 8-bit step.
u32 member_grade_base(u32 m) {
  const u32 bonus = kit::sext8(psp_load_u8(kit::add(CATEGORY_BONUSES, kit::sll(kit::sext8(psp_load_u8(m + ROSTER_RECORD_CATEGORY)), 3))));
  return byte_signed(kit::add(kit::sext8(psp_load_u8(m + ROSTER_RECORD_STATE2_FLAG)), bonus));
}

}  // namespace

// 0x09c1c3d8 member_graded_pick: a1 the member index, a2 the bump; v0 = a random entry of the
// member's grade row: twice its flag and bonus, plus 1, 2 or 3 from levels 4, 6 and 8, plus 1
// for a bump, at most 11. Row 0's first entry for an index not below the member count. 16-byte
// frame: s0 (the index) +4, s1 (the bump, then the grade) +8, ra +12.
constexpr kit::frame_layout MEMBER_GRADED_PICK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(member_graded_pick) {
  KIT_BEGIN(member_graded_pick);
  KIT_FRAME_OPEN(MEMBER_GRADED_PICK_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (!kit::slt(reg(R_S0), reg(R_V0))) {
    reg(R_V0) = GRADED_ENTRIES;
    goto done;
  }
  {
    const u32 m = roster_member(reg(R_S0));
    u32 g = byte_signed(kit::sll(member_grade_base(m), 1));
    const u32 level = kit::sext8(psp_load_u8(m + ROSTER_RECORD_LEVEL));
    if (!kit::slt(level, 8)) {
      g = byte_signed(kit::add(g, 3));
    } else if (!kit::slt(level, 6)) {
      g = byte_signed(kit::add(g, 2));
    } else if (!kit::slt(level, 4)) {
      g = byte_signed(kit::add(g, 1));
    }
    if (reg(R_S1) != 0) g = byte_signed(kit::add(g, 1));
    if (!kit::slt(g, GRADES)) g = GRADES - 1;
    reg(R_S1) = g;
  }
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::random16);
  reg(R_V0) = kit::add(kit::add(GRADED_ENTRIES, kit::sll(reg(R_S1), 6)), kit::sll(reg(R_V0) & 15, 2));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1c5d0 pair_entry_random: v0 = one of the eight special entries at random. 16-byte frame:
// ra +12.
constexpr kit::frame_layout PAIR_ENTRY_RANDOM_FRAME{16, {{R_RA, 12}}};
KIT_BODY(pair_entry_random) {
  KIT_BEGIN(pair_entry_random);
  KIT_FRAME_OPEN(PAIR_ENTRY_RANDOM_FRAME);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::random16);
  reg(R_V0) = kit::add(SPECIAL_ENTRIES, kit::sll(reg(R_V0) & 7, 2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1c610 member_pair_code: a1 the member index; v0 = 12 + j for the special entry j the
// member holds; a member holding none is given entry 0 and answers 12, as does an index not
// below the member count. 16-byte frame: s0 (the index) +8, ra +12. The scan at 0x09c1c668
// keeps j in v1; 0x09c1c6bc returns v0.
constexpr kit::frame_layout MEMBER_PAIR_CODE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(member_pair_code, inner(0x09c1c668), inner(0x09c1c6bc));
KIT_BODY(member_pair_code) {
  KIT_BEGIN(member_pair_code);
  KIT_FRAME_OPEN(MEMBER_PAIR_CODE_FRAME);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (!kit::slt(reg(R_S0), reg(R_V0))) {
    reg(R_V0) = SPECIAL_CODE_BASE;
    goto done;
  }
  reg(R_A0) = roster_member(reg(R_S0));
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1c668);
    reg(R_A1) = kit::add(SPECIAL_ENTRIES, kit::sll(reg(R_V1), 2));
    if (psp_load_u16(reg(R_A1)) == psp_load_u16(reg(R_A0) + ROSTER_RECORD_ENTRY_FIRST) &&
        psp_load_u16(reg(R_A1) + 2) == psp_load_u16(reg(R_A0) + ROSTER_RECORD_ENTRY_SECOND)) {
      reg(R_V0) = kit::add(reg(R_V1), SPECIAL_CODE_BASE) & 0xFFFF;
      goto done;
    }
    reg(R_V1) = kit::add(reg(R_V1), 1);
    if (!kit::slt(reg(R_V1), 8)) break;
  }
  psp_store_u16(reg(R_A0) + ROSTER_RECORD_ENTRY_FIRST, psp_load_u16(SPECIAL_ENTRIES));
  psp_store_u16(reg(R_A0) + ROSTER_RECORD_ENTRY_SECOND, psp_load_u16(SPECIAL_ENTRIES + 2));
  reg(R_V0) = SPECIAL_CODE_BASE;
done:
  KIT_LABEL(0x09c1c6bc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1c900 member_unique_id_draw: a0 the roster, a1 the member index; v0 = an id of the
// member's row (its flag plus bonus, at most 4) from a random column on, the first that no member
// holds; after 32 refusals the first drawn. The row's first id for an index not below the member
// count. 32-byte frame: s0 (the roster) +0, s1 (the row) +4, s2 (the column) +8, s3 (the
// candidate) +12, s4 (the tries) +16, ra +20. The tries at 0x09c1c9e4; 0x09c1ca20 returns.
constexpr kit::frame_layout MEMBER_UNIQUE_ID_DRAW_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(member_unique_id_draw, inner(0x09c1c9e4), inner(0x09c1ca20));
KIT_BODY(member_unique_id_draw) {
  KIT_BEGIN(member_unique_id_draw);
  KIT_FRAME_OPEN(MEMBER_UNIQUE_ID_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (!kit::slt(reg(R_S1), reg(R_V0))) {
    reg(R_S3) = psp_load_u16(MEMBER_IDS);
    goto done;
  }
  reg(R_S1) = member_grade_base(roster_member(reg(R_S1)));
  if (!kit::slt(reg(R_S1), ID_ROWS)) reg(R_S1) = ID_ROWS - 1;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::random16);
  reg(R_S2) = reg(R_V0) & (ID_COLUMNS - 1);
  reg(R_S3) = psp_load_u16(kit::add(kit::add(MEMBER_IDS, kit::sll(reg(R_S1), 6)), kit::sll(reg(R_S2), 1)));
  reg(R_S4) = 0;
  for (;;) {
    KIT_LABEL(0x09c1c9e4);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(3, member_id_in_use);
    if ((reg(R_V0) & 0xFF) == 0) break;
    reg(R_S2) = kit::add(reg(R_S2), 1) & (ID_COLUMNS - 1);
    reg(R_S3) = psp_load_u16(kit::add(kit::add(MEMBER_IDS, kit::sll(reg(R_S1), 6)), kit::sll(reg(R_S2), 1)));
    reg(R_S4) = kit::add(reg(R_S4), 1);
    if (reg(R_S4) == ID_COLUMNS) break;
  }
done:
  KIT_LABEL(0x09c1ca20);
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
