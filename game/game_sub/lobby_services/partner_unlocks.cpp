// The partners' seen-ability masks filled outside the ability screen: every ability's rule run
// for every partner record, and the fixed abilities that the play counters unlock for one
// partner. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Counter pair i is element i + 1 of the play's third and fourth 90-halfword arrays (the kind
// counts and the id counters).
u32 counter_a(u32 play, u32 i) { return kit::add(play + QUEST_CONTEXT_KIND_COUNTS, kit::sll(kit::add(i, 1), 1)); }
u32 counter_b(u32 play, u32 i) { return kit::add(play + QUEST_CONTEXT_ID_COUNTERS, kit::sll(kit::add(i, 1), 1)); }
constexpr u32 ABILITIES = 36;
constexpr u32 GATED_ABILITY = 14;
constexpr u32 GATED_LEVEL = 7;
constexpr u32 GATE_BIT = 0x04000000;

// The abilities the play counters unlock: counter index i gives the bits of its row.
struct CounterUnlock {
  u32 low, high;
  u32 counters[7];
};
constexpr u32 bit(u32 n) { return n < 32 ? 1u << n : 0; }
constexpr u32 high_bit(u32 n) { return n >= 32 ? 1u << (n - 32) : 0; }
constexpr u32 END = 0xFFFFFFFFu;
constexpr CounterUnlock COUNTER_UNLOCKS[] = {
    {bit(6), 0, {47, 53, 59, 66, 85, 86, END}},
    {bit(9), 0, {32, 80, END}},
    {bit(9), high_bit(35), {74, END}},
    {bit(15), 0, {7, 12, 14, 27, 44, END}},
    {bit(16), 0, {19, 38, 58, END}},
    {bit(16), high_bit(33), {29, 30, END}},
    {bit(17), 0, {81, END}},
    {bit(17) | bit(19), 0, {20, 45, END}},
    {bit(17) | bit(23), 0, {16, 21, 46, END}},
    {bit(18), 0, {0, 36, 41, END}},
    {bit(18) | bit(22), 0, {10, 40, 48, END}},
    {bit(19), 0, {63, 64, END}},
    {bit(21), 0, {50, 51, 52, 83, 84, 88, END}},
    {bit(22), 0, {5, 13, 25, 37, 42, 43, 82}},
    {0, high_bit(35), {39, 77, END}},
};

u32 points(u32 record) { return kit::sext16(psp_load_u16(record + ROSTER_RECORD_GROWTH_VALUE)); }
u32 level_next(u32 record) { return kit::add(psp_load_u8(record + ROSTER_RECORD_VISITOR_LEVEL), 1); }

}  // namespace

// 0x09c271a8 partner_abilities_unlock_all: for every partner record (empty or not) and every
// ability 0..35, the ability's rule (through the rule table) and its level requirement; an
// available ability goes into the record's seen mask. a0 the record's index, a2 the record, a1
// the ability, t0 available, t1 the level required, t2/t3 the ability's mask. Each rule entry
// adjusts t0/t1 and joins 0x09c27350.
KIT_ENTRIES(partner_abilities_unlock_all, inner(0x09c27274), inner(0x09c2727c), inner(0x09c27280), inner(0x09c272c4),
            inner(0x09c272dc), inner(0x09c272e4), inner(0x09c272ec), inner(0x09c272f4), inner(0x09c272fc),
            inner(0x09c27314), inner(0x09c2731c), inner(0x09c27324), inner(0x09c2732c), inner(0x09c27334),
            inner(0x09c2733c), inner(0x09c27344), inner(0x09c2734c), inner(0x09c27350));
KIT_BODY(partner_abilities_unlock_all) {
  KIT_BEGIN(partner_abilities_unlock_all);
  reg(R_A0) = 0;
  for (;;) {
    reg(R_A2) = roster_visitor(reg(R_A0));
    reg(R_A1) = 0;
    for (;;) {
      reg(R_T2) = kit::sll(1, reg(R_A1)) & (reg(R_A1) < 32 ? 0xFFFFFFFFu : 0);
      reg(R_T3) = reg(R_A1) < 32 ? 0 : kit::sll(1, kit::sub(reg(R_A1), 32));
      reg(R_T0) = 1;
      reg(R_T1) = 0;
      KIT_JUMP(psp_load_u32(kit::add(PARTNER_UNLOCKS_RULES, kit::sll(reg(R_A1), 2))));

      KIT_LABEL(0x09c27274);
      reg(R_T0) = 0;
      goto join;
      KIT_LABEL(0x09c2727c);
      reg(R_T0) = 0;
      KIT_LABEL(0x09c27280);
      if (reg(R_A1) == GATED_ABILITY) {
        if (kit::slt(level_next(reg(R_A2)), GATED_LEVEL)) reg(R_T0) = 0;
        if ((psp_load_u32(roster_game_state() + GAME_STATE_SAVE_FLAG_LAST) & GATE_BIT) != 0) reg(R_T0) = 1;
      }
      goto join;
      KIT_LABEL(0x09c272c4);
      if (kit::slt(points(reg(R_A2)), 6000)) reg(R_T0) = 0;
      goto join;
      KIT_LABEL(0x09c272dc);
      reg(R_T1) = 18;
      goto join;
      KIT_LABEL(0x09c272e4);
      reg(R_T1) = 5;
      goto join;
      KIT_LABEL(0x09c272ec);
      reg(R_T1) = 10;
      goto join;
      KIT_LABEL(0x09c272f4);
      reg(R_T1) = 17;
      goto join;
      KIT_LABEL(0x09c272fc);
      if (kit::slt(points(reg(R_A2)), 4500)) reg(R_T0) = 0;
      goto join;
      KIT_LABEL(0x09c27314);
      reg(R_T1) = 6;
      goto join;
      KIT_LABEL(0x09c2731c);
      reg(R_T1) = 13;
      goto join;
      KIT_LABEL(0x09c27324);
      reg(R_T1) = 8;
      goto join;
      KIT_LABEL(0x09c2732c);
      reg(R_T1) = 12;
      goto join;
      KIT_LABEL(0x09c27334);
      reg(R_T1) = 15;
      goto join;
      KIT_LABEL(0x09c2733c);
      reg(R_T1) = 14;
      goto join;
      KIT_LABEL(0x09c27344);
      reg(R_T1) = 20;
      goto join;
      KIT_LABEL(0x09c2734c);
      reg(R_T1) = 9;
    join:
      KIT_LABEL(0x09c27350);
      if (kit::slt(level_next(reg(R_A2)), reg(R_T1))) reg(R_T0) = 0;
      if (reg(R_T0) != 0) {
        psp_store_u32(reg(R_A2) + ROSTER_RECORD_UNLOCKED, psp_load_u32(reg(R_A2) + ROSTER_RECORD_UNLOCKED) | reg(R_T2));
        psp_store_u32(reg(R_A2) + ROSTER_RECORD_UNLOCKED + 4, psp_load_u32(reg(R_A2) + ROSTER_RECORD_UNLOCKED + 4) | reg(R_T3));
      }
      reg(R_A1) = kit::add(reg(R_A1), 1);
      if (reg(R_A1) == ABILITIES) break;
    }
    reg(R_A0) = kit::add(reg(R_A0), 1);
    if (reg(R_A0) == ROSTER_VISITORS) break;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09c26ae0 partner_unlock_from_counters: a1 the partner record or 0. The abilities of every
// listed play counter pair whose sum is not 0 go into the record's seen mask.
KIT_BODY(partner_unlock_from_counters) {
  KIT_ENTER(partner_unlock_from_counters);
  if (reg(R_A1) != 0) {
    const u32 play = psp_load_u32(PLAY_STATE_PTR);
    u32 low = 0, high = 0;
    for (const CounterUnlock& row : COUNTER_UNLOCKS) {
      for (const u32 i : row.counters) {
        if (i == END) break;
        if (kit::add(psp_load_u16(counter_a(play, i)), psp_load_u16(counter_b(play, i))) != 0) {
          low |= row.low;
          high |= row.high;
        }
      }
    }
    psp_store_u32(reg(R_A1) + ROSTER_RECORD_UNLOCKED, psp_load_u32(reg(R_A1) + ROSTER_RECORD_UNLOCKED) | low);
    psp_store_u32(reg(R_A1) + ROSTER_RECORD_UNLOCKED + 4, psp_load_u32(reg(R_A1) + ROSTER_RECORD_UNLOCKED + 4) | high);
  }
  KIT_RETURN();
}

}  // namespace game::game_sub
