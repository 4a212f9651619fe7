// The members' success draw and its flags, the member pick, the state and mark bits of the
// member records, the points that raise a member's level, the roster's capacity with the mark
// of the member that joined last, and whether a member holds a drawn id. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/game_sub/lobby_roster.h"
#include "game_records/game_sub/roster_slot.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The success draw's tables in this overlay's data: the category of item c in group row r
// (16 per row), the affinity of a member category for an item category (8 per row), the base
// chance by affinity sum 0..6 and the factor by level 1..9.
constexpr u32 AFFINITY_SUMS = 7;
constexpr u32 LEVELS = 9;
constexpr u32 CHANCE_RANGE = 10000;
constexpr u32 STATE_JOINED = 3;
constexpr u32 STATE_2 = 2;
// Nine s16 level thresholds t0..t8 in this overlay's data.
constexpr u32 POINTS_CAP = 9999;
constexpr u32 CAPACITY_FLAG = 37;

u32 member_state(u32 i) { return psp_load_u8(roster_member(i) + ROSTER_RECORD_STATE); }
u32 threshold(u32 k) { return kit::sext16(psp_load_u16(LEVEL_THRESHOLDS + 2 * k)); }

}  // namespace

// 0x09c1e2c0 roster_member_present: a1 the member index; v0 = 1 when its state is not 0. No
// range check.
KIT_BODY(roster_member_present) {
  KIT_ENTER(roster_member_present);
  reg(R_V0) = member_state(reg(R_A1)) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x09c1dd40 member_success_flag: a0 the roster, a1 the member index; v0 = its success flag.
KIT_BODY(member_success_flag) {
  KIT_ENTER(member_success_flag);
  reg(R_V0) = psp_load_u8(kit::add(reg(R_A0) + LOBBY_ROSTER_SUCCESS_FLAGS, reg(R_A1)));
  KIT_RETURN();
}

// 0x09c1e350 roster_is_picked_member: a0 the roster, a1 the member index (low byte); v0 = 1
// when it is the member the last pick drew.
KIT_BODY(roster_is_picked_member) {
  KIT_ENTER(roster_is_picked_member);
  reg(R_V0) = (reg(R_A1) & 0xFF) == psp_load_u32(reg(R_A0) + LOBBY_ROSTER_PICKED_MEMBER) ? 1 : 0;
  KIT_RETURN();
}

// 0x09c1dba0 member_success_roll: a0 the roster. Clears the five success flags, then gives each
// joined member a draw of 0..9999 against its chance: the base chance of its affinity for the
// two picked items' categories (a category picked twice counts once) times its level's factor,
// kept to 16 bits; an affinity sum or a level outside the tables skips the member. 16-byte
// frame: s0 (the roster) +0, s1 (i) +4, s2 (the chance) +8, ra +12; 0x09c1dbd8 is the loop's
// head.
constexpr kit::frame_layout MEMBER_SUCCESS_ROLL_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(member_success_roll, inner(0x09c1dbd8));
KIT_BODY(member_success_roll) {
  KIT_BEGIN(member_success_roll);
  KIT_FRAME_OPEN(MEMBER_SUCCESS_ROLL_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 i = 0; i < ROSTER_MEMBERS; ++i) psp_store_u8(reg(R_S0) + LOBBY_ROSTER_SUCCESS_FLAGS + i, 0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1dbd8);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, roster_member_present);
    if ((reg(R_V0) & 0xFF) != 1 || kit::sext8(member_state(reg(R_S1))) != STATE_JOINED) goto next;
    {
      const u32 row = kit::add(ITEM_CATEGORIES, kit::sll(psp_load_u32(reg(R_S0) + LOBBY_ROSTER_GROUP_ROW), 4));
      const u32 x = psp_load_u8(kit::add(row, psp_load_u32(reg(R_S0) + LOBBY_ROSTER_FIRST_PICK)));
      const u32 y = psp_load_u8(kit::add(row, psp_load_u32(reg(R_S0) + LOBBY_ROSTER_SECOND_PICK)));
      const u32 affinity = kit::add(ROSTER_STAR_TABLE, kit::sll(kit::sext8(psp_load_u8(roster_member(reg(R_S1)) + ROSTER_RECORD_CATEGORY)), 3));
      u32 sum = kit::sext8(psp_load_u8(kit::add(affinity, x)));
      if (x != y) sum = kit::add(sum, kit::sext8(psp_load_u8(kit::add(affinity, y))));
      if (kit::slt(sum, 0) || !kit::slt(sum, AFFINITY_SUMS)) goto next;
      const u32 base = psp_load_u16(kit::add(BASE_CHANCES, kit::sll(sum, 1)));
      const u32 level = kit::sext8(psp_load_u8(roster_member(reg(R_S1)) + ROSTER_RECORD_LEVEL));
      if (kit::slt(level, 1) || !kit::slt(level, LEVELS + 1)) goto next;
      reg(R_S2) = kit::mul(base, psp_load_u16(kit::add(MEMBER_MARKS_LEVEL_FACTORS, kit::sll(kit::sub(level, 1), 1)))) & 0xFFFF;
    }
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::random16);
    if ((reg(R_V0) & 0xFFFF) % CHANCE_RANGE <= reg(R_S2)) {
      psp_store_u8(kit::add(reg(R_S0) + LOBBY_ROSTER_SUCCESS_FLAGS, reg(R_S1)), 1);
    }
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1dd50 member_success_any: a0 the roster; v0 = 1 at the first present member whose
// success flag is 1, else 0. 16-byte frame: s0 (the roster) +4, s1 (i) +8, ra +12; 0x09c1dd6c is
// the loop's head.
constexpr kit::frame_layout MEMBER_SUCCESS_ANY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(member_success_any, inner(0x09c1dd6c));
KIT_BODY(member_success_any) {
  KIT_BEGIN(member_success_any);
  KIT_FRAME_OPEN(MEMBER_SUCCESS_ANY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1dd6c);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, roster_member_present);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, member_success_flag);
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_V0) = 1;
        goto done;
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ddd0 member_success_mark: a0 the roster; marks the slot of every present member whose
// success flag is 1. Frame as member_success_any; 0x09c1ddec is the loop's head.
constexpr kit::frame_layout MEMBER_SUCCESS_MARK_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(member_success_mark, inner(0x09c1ddec));
KIT_BODY(member_success_mark) {
  KIT_BEGIN(member_success_mark);
  KIT_FRAME_OPEN(MEMBER_SUCCESS_MARK_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1ddec);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, roster_member_present);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, member_success_flag);
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        KIT_CALL_NOADDR(3, roster_slot_mark_set);
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1e2f0 roster_pick_member: a0 the roster; with n members, the picked member = a draw mod
// n; with none it keeps its value. 16-byte frame: s0 (the roster) +4, s1 (n) +8, ra +12.
constexpr kit::frame_layout ROSTER_PICK_MEMBER_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(roster_pick_member) {
  KIT_BEGIN(roster_pick_member);
  KIT_FRAME_OPEN(ROSTER_PICK_MEMBER_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::random16);
    kit::div(reg(R_V0) & 0xFFFF, reg(R_S1));
    psp_store_u32(reg(R_S0) + LOBBY_ROSTER_PICKED_MEMBER, guest_regs.hi);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1bfa0 roster_count_state3: v0 = the number of member records 0..4 in state 3, empty
// records between them or not. The loop at 0x09c1bfc0 keeps the record in v1, i in a1.
KIT_ENTRIES(roster_count_state3, inner(0x09c1bfc0));
KIT_BODY(roster_count_state3) {
  KIT_BEGIN(roster_count_state3);
  reg(R_V1) = roster_member(0);
  reg(R_A1) = 0;
  reg(R_V0) = 0;
  for (;;) {
    KIT_LABEL(0x09c1bfc0);
    if (kit::sext8(psp_load_u8(reg(R_V1) + ROSTER_RECORD_STATE)) == STATE_JOINED) reg(R_V0) = kit::add(reg(R_V0), 1);
    reg(R_A1) = kit::add(reg(R_A1), 1);
    reg(R_V1) = kit::add(reg(R_V1), ROSTER_RECORD_SIZE);
    if (!kit::slt(reg(R_A1), ROSTER_MEMBERS)) break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09c1c1d8 roster_members_flag_state2: a0 the roster; every present member's state-2 flag =
// 1 when its state is 2, else 0. Frame as member_success_any; 0x09c1c208 is the loop's head.
constexpr kit::frame_layout ROSTER_MEMBERS_FLAG_STATE2_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(roster_members_flag_state2, inner(0x09c1c208));
KIT_BODY(roster_members_flag_state2) {
  KIT_BEGIN(roster_members_flag_state2);
  KIT_FRAME_OPEN(ROSTER_MEMBERS_FLAG_STATE2_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1c208);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, roster_member_present);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u8(roster_member(reg(R_S1)) + ROSTER_RECORD_STATE2_FLAG, member_state(reg(R_S1)) == STATE_2 ? 1 : 0);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// One mark-bit operation on member a1 (below the member count, signed) with bit a2: OP sets
// v0 and may rewrite the mark byte. 16-byte frame: s0 (the index) +4, s1 (the bit) +8, ra +12.
constexpr kit::frame_layout MEMBER_BIT_OP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define MEMBER_BIT_OP(F, OP)                                                             \
  KIT_BODY(F) {                                                                          \
    KIT_BEGIN(F);                                                                        \
    KIT_FRAME_OPEN(MEMBER_BIT_OP_FRAME);                                                 \
    reg(R_S0) = reg(R_A1);                                                               \
    reg(R_S1) = reg(R_A2);                                                               \
    KIT_CALL_NOADDR(1, game_state_byte_431868_get);                                      \
    if (kit::slt(reg(R_S0), reg(R_V0))) {                                                \
      const u32 mark = roster_member(reg(R_S0)) + ROSTER_RECORD_MARK_BITS;               \
      const u32 bit = kit::sll(1, reg(R_S1));                                            \
      OP;                                                                                \
    } else {                                                                             \
      reg(R_V0) = 0;                                                                     \
    }                                                                                    \
    KIT_FRAME_RETURN();                                                                  \
    KIT_END();                                                                           \
  }

// 0x09c1c260 roster_member_bit_set: a1 the member index, a2 the bit number; a bit past the
// byte leaves it as it was.
MEMBER_BIT_OP(roster_member_bit_set, psp_store_u8(mark, (psp_load_u8(mark) | bit) & 0xFF))
// 0x09c1c2e0 roster_member_bit_clear: a1 the member index, a2 the bit number.
MEMBER_BIT_OP(roster_member_bit_clear, psp_store_u8(mark, psp_load_u8(mark) & ~bit & 0xFF))
// 0x09c1c360 roster_member_bit_test: a1 the member index, a2 the bit number; v0 = 1 when the
// bit of the mark byte, read sign-extended, is set.
MEMBER_BIT_OP(roster_member_bit_test, reg(R_V0) = (kit::sext8(psp_load_u8(mark)) & bit) != 0 ? 1 : 0)

#undef MEMBER_BIT_OP

// 0x09c1c500 roster_members_marks_reset: a0 the roster; every present member loses mark bits
// 1..5 and its drawn id and assigned entry. Frame as member_success_any; 0x09c1c530 is the
// loop's head.
constexpr kit::frame_layout ROSTER_MEMBERS_MARKS_RESET_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(roster_members_marks_reset, inner(0x09c1c530));
KIT_BODY(roster_members_marks_reset) {
  KIT_BEGIN(roster_members_marks_reset);
  KIT_FRAME_OPEN(ROSTER_MEMBERS_MARKS_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09c1c530);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, roster_member_present);
    if ((reg(R_V0) & 0xFF) == 1) {
      const u32 m = roster_member(reg(R_S1));
      for (u32 bit = 1; bit <= 5; ++bit) {
        psp_store_u8(m + ROSTER_RECORD_MARK_BITS, psp_load_u8(m + ROSTER_RECORD_MARK_BITS) & ~kit::sll(1, bit) & 0xFF);
      }
      psp_store_u16(m + ROSTER_RECORD_ENTRY_FIRST, 0);
      psp_store_u16(m + ROSTER_RECORD_ENTRY_SECOND, 0);
      psp_store_u16(m + ROSTER_RECORD_DRAWN_ID, 0);
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), ROSTER_MEMBERS)) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1c6d0 member_points_add: a1 the member index, a2 the points to add. The points (capped
// at 9999 from above only) give the level: the first k of 1..8 with t(k-1) <= points < t(k),
// else 9; v0 = 1 when that raises the member's level. 0 for an index not below the member
// count. 16-byte frame: s0 (the index) +4, s1 (the points) +8, ra +12.
constexpr kit::frame_layout MEMBER_POINTS_ADD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(member_points_add) {
  KIT_BEGIN(member_points_add);
  KIT_FRAME_OPEN(MEMBER_POINTS_ADD_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  reg(R_V1) = reg(R_V0);
  reg(R_V0) = 0;
  if (kit::slt(reg(R_S0), reg(R_V1))) {
    const u32 m = roster_member(reg(R_S0));
    psp_store_u16(m + ROSTER_RECORD_POINTS, kit::add(psp_load_u16(m + ROSTER_RECORD_POINTS), reg(R_S1)) & 0xFFFF);
    if (kit::as_signed(kit::sext16(psp_load_u16(m + ROSTER_RECORD_POINTS))) >= 10000) {
      psp_store_u16(m + ROSTER_RECORD_POINTS, POINTS_CAP);
    }
    const u32 points = kit::sext16(psp_load_u16(m + ROSTER_RECORD_POINTS));
    u32 level = LEVELS;
    for (u32 k = 1; k < LEVELS; ++k) {
      if (!kit::slt(points, threshold(k - 1)) && kit::slt(points, threshold(k))) {
        level = k;
        break;
      }
    }
    if (kit::slt(kit::sext8(psp_load_u8(m + ROSTER_RECORD_LEVEL)), level)) {
      psp_store_u8(m + ROSTER_RECORD_LEVEL, level);
      reg(R_V0) = 1;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f2a0 roster_member_capacity: v0 = the members the roster can hold: 1 until progress flag
// 37 is set, then 5, 4, 3 or 2 by progress levels 6, 5, 3 and 2 (the first reached decides),
// else 1. 16-byte frame: ra +12.
constexpr kit::frame_layout ROSTER_MEMBER_CAPACITY_FRAME{16, {{R_RA, 12}}};
KIT_BODY(roster_member_capacity) {
  KIT_BEGIN(roster_member_capacity);
  KIT_FRAME_OPEN(ROSTER_MEMBER_CAPACITY_FRAME);
  reg(R_A0) = roster_game_state();
  reg(R_A1) = CAPACITY_FLAG;
  KIT_CALL_NOADDR(1, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 0) goto one;

// Capacity CAP when progress level LEVEL is reached.
#define CAPACITY_AT(N, LEVEL, CAP)                       \
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);     \
  reg(R_A1) = (LEVEL);                                   \
  KIT_CALL_NOADDR(N, record_op_dispatch15);              \
  if ((reg(R_V0) & 0xFF) == 1) {                         \
    reg(R_V0) = (CAP);                                   \
    goto done;                                           \
  }

  CAPACITY_AT(2, 6, 5)
  CAPACITY_AT(3, 5, 4)
  CAPACITY_AT(4, 3, 3)
  CAPACITY_AT(5, 2, 2)
#undef CAPACITY_AT
one:
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f368 roster_has_free_slot: a0 the roster; v0 = 1 when one of member slots 0 ..
// capacity - 1 is empty. 16-byte frame: s0 (the roster) +0, s1 (i) +4, s2 (the capacity) +8,
// ra +12; 0x09c1f394 is the scan's head, 0x09c1f3c0 the common return.
constexpr kit::frame_layout ROSTER_HAS_FREE_SLOT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_has_free_slot, inner(0x09c1f394), inner(0x09c1f3c0));
KIT_BODY(roster_has_free_slot) {
  KIT_BEGIN(roster_has_free_slot);
  KIT_FRAME_OPEN(ROSTER_HAS_FREE_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, roster_member_capacity);
  reg(R_S2) = reg(R_V0);
  reg(R_S1) = 0;
  if (kit::slt(reg(R_S2), 1)) goto none;
  for (;;) {
    KIT_LABEL(0x09c1f394);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, roster_member_present);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 1;
      goto done;
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (!kit::slt(reg(R_S1), reg(R_S2))) break;
  }
none:
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x09c1f3c0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1f3d8 roster_mark_joined_member: a0 the roster, a1 the flag (low byte). The last
// joined member below the capacity (members capacity - 1 down to 1; member 0 when none) gets
// mark bit 1, and bit 0 too when the flag is 1. 16-byte frame: s0 (the roster) +0, s1 (the
// flag) +4, s2 (m) +8, ra +12; 0x09c1f430 is the scan's head.
constexpr kit::frame_layout ROSTER_MARK_JOINED_MEMBER_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(roster_mark_joined_member, inner(0x09c1f430));
KIT_BODY(roster_mark_joined_member) {
  KIT_BEGIN(roster_mark_joined_member);
  KIT_FRAME_OPEN(ROSTER_MARK_JOINED_MEMBER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, roster_member_capacity);
  reg(R_S2) = kit::sub(reg(R_V0), 1);
  if (!kit::slt(reg(R_V0), 2)) {
    for (;;) {
      KIT_LABEL(0x09c1f430);
      if (kit::sext8(member_state(reg(R_S2))) == STATE_JOINED) break;
      reg(R_S2) = kit::sub(reg(R_S2), 1);
      if (kit::slt(reg(R_S2), 1)) {
        reg(R_S2) = 0;
        break;
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, roster_member_bit_set);
  if ((reg(R_S1) & 0xFF) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, roster_member_bit_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c1ca40 member_id_in_use: a0 the roster, a1 the id (low 16 bits); v0 = 1 when a member
// below the member count (asked again after each member) holds it as its drawn id; an id of 0 is
// never held. 16-byte frame: s0 (the id) +0, s1 (i) +4, s2 (found) +8, ra +12. The scan at
// 0x09c1ca80 runs to the end; 0x09c1cad0 returns found.
constexpr kit::frame_layout MEMBER_ID_IN_USE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(member_id_in_use, inner(0x09c1ca80), inner(0x09c1cad0));
KIT_BODY(member_id_in_use) {
  KIT_BEGIN(member_id_in_use);
  KIT_FRAME_OPEN(MEMBER_ID_IN_USE_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = 0;
  reg(R_S1) = 0;
  KIT_CALL_NOADDR(1, game_state_byte_431868_get);
  if (kit::slt(reg(R_V0), 1)) goto done;
  for (;;) {
    KIT_LABEL(0x09c1ca80);
    reg(R_V1) = psp_load_u16(roster_member(reg(R_S1)) + ROSTER_RECORD_DRAWN_ID);
    if (reg(R_V1) != 0 && reg(R_V1) == reg(R_S0)) reg(R_S2) = 1;
    reg(R_S1) = kit::add(reg(R_S1), 1);
    KIT_CALL_NOADDR(2, game_state_byte_431868_get);
    if (!kit::slt(reg(R_S1), reg(R_V0))) break;
  }
done:
  KIT_LABEL(0x09c1cad0);
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
