// The id grid of GameState (five flag bits for each id 21001 to 21023) with its range tests,
// the six-id flag check, and the word of further flags beside the grid.
#include "game/kit/prelude.h"
#include "game_records/eboot/game_state.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 FIRST_ID = 21001, LAST_ID = 21023;
constexpr u32 BITS_PER_ID = 5;
constexpr u32 FLAGGED_FIRST = 22001, FLAGGED_COUNT = 6;

// The grid bit of (id, sub): its word and mask; false for an id outside the grid.
bool grid_bit(u32 game_state, u32 id, u32 sub, u32& word, u32& mask) {
  if (kit::slt(id, FIRST_ID) || kit::slt(LAST_ID, id)) return false;
  const u32 i = kit::add(sub, kit::mul(BITS_PER_ID, kit::sub(id, FIRST_ID)));
  word = game_state + GAME_STATE_ID_GRID + 4 * static_cast<u32>(kit::as_signed(i) / 32);
  mask = kit::sll(1, static_cast<u32>(kit::as_signed(i) % 32));
  return true;
}

// The 16-byte frame of the routines that keep s0-s2 (THREE) or s0-s1 (TWO).
constexpr kit::frame_layout FRAME16_THREE{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}}};
constexpr kit::frame_layout FRAME16_TWO{16, {{R_RA, 12}, {R_S0, 0}, {R_S1, 4}}};

}  // namespace

// 0x08857058 id_grid_bit_test: a0 GameState, a1 id, a2 sub-index; v0 = the bit, 0 outside the grid.
KIT_BODY(id_grid_bit_test) {
  KIT_ENTER(id_grid_bit_test);
  u32 word = 0, mask = 0;
  reg(R_V0) = grid_bit(reg(R_A0), reg(R_A1), reg(R_A2), word, mask) && (psp_load_u32(word) & mask) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x08857148 id_grid_bit_set: a0 GameState, a1 id, a2 sub-index; the bit set (nothing outside).
KIT_BODY(id_grid_bit_set) {
  KIT_ENTER(id_grid_bit_set);
  u32 word = 0, mask = 0;
  if (grid_bit(reg(R_A0), reg(R_A1), reg(R_A2), word, mask)) psp_store_u32(word, psp_load_u32(word) | mask);
  KIT_RETURN();
}

// 0x088570d8 id_grid_any_bit: a0 GameState, a1 id; v0 = 1 when one of its five bits is set.
// Frame: s0 the sub-index +0, s1 the id +4, s2 the GameState +8, ra +12; 0x088570fc is the loop.
KIT_ENTRIES(id_grid_any_bit, inner(0x088570fc));
KIT_BODY(id_grid_any_bit) {
  KIT_BEGIN(id_grid_any_bit);
  KIT_FRAME_OPEN(FRAME16_THREE);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = 0;
  KIT_LABEL(0x088570fc);
  for (;;) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(1, id_grid_bit_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_V0) = 1;
      break;
    }
    reg(R_S0) += 1;
    if (reg(R_S0) >= BITS_PER_ID) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The range tests: every bit of ids FIRST to LAST, 0 at the first clear one. Frame as
// id_grid_any_bit's; OUTER starts an id (s0 = 0), INNER tests one bit.
#define ID_GRID_RANGE(F, FIRST, LAST, OUTER, INNER)   \
  KIT_ENTRIES(F, inner(OUTER), inner(INNER));         \
  KIT_BODY(F) {                                       \
    KIT_BEGIN(F);                                     \
    KIT_FRAME_OPEN(FRAME16_THREE);                    \
    reg(R_S2) = reg(R_A0);                            \
    reg(R_S1) = FIRST;                                \
    KIT_LABEL(OUTER);                                 \
    for (; reg(R_S1) <= (LAST); reg(R_S1) += 1) {     \
      reg(R_S0) = 0;                                  \
      KIT_LABEL(INNER);                               \
      for (; reg(R_S0) < BITS_PER_ID; reg(R_S0) += 1) { \
        reg(R_A0) = reg(R_S2);                        \
        reg(R_A1) = reg(R_S1);                        \
        reg(R_A2) = reg(R_S0);                        \
        KIT_CALL_NOADDR(1, id_grid_bit_test);         \
        if ((reg(R_V0) & 0xFF) == 0) goto done;       \
      }                                               \
    }                                                 \
    reg(R_V0) = 1;                                    \
    goto finish;                                      \
  done:                                               \
    reg(R_V0) = 0;                                    \
  finish:                                             \
    KIT_FRAME_RETURN();                               \
    KIT_END();                                        \
  }

// 0x08856e8c id_grid_all_21001_21010
ID_GRID_RANGE(id_grid_all_21001_21010, 21001, 21010, 0x08856eac, 0x08856eb0)
// 0x08856f04 id_grid_all_21011_21015
ID_GRID_RANGE(id_grid_all_21011_21015, 21011, 21015, 0x08856f24, 0x08856f28)
// 0x08856f7c id_grid_all_21016_21023
ID_GRID_RANGE(id_grid_all_21016_21023, 21016, 21023, 0x08856f9c, 0x08856fa0)

#undef ID_GRID_RANGE

// 0x08856ff4 id_flags_all_22001_22006: a0 GameState; v0 = 1 when ids 22001 to 22006 all have
// their id flag. Frame: s0 the count +0, s1 the GameState +4, ra +12; 0x08857010 is the loop.
KIT_ENTRIES(id_flags_all_22001_22006, inner(0x08857010));
KIT_BODY(id_flags_all_22001_22006) {
  KIT_BEGIN(id_flags_all_22001_22006);
  KIT_FRAME_OPEN(FRAME16_TWO);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  KIT_LABEL(0x08857010);
  for (;;) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = (FLAGGED_FIRST + reg(R_S0)) & 0xFFFF;
    KIT_CALL_NOADDR(1, record_id_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_V0) = 0;
      break;
    }
    reg(R_S0) += 1;
    if (reg(R_S0) >= FLAGGED_COUNT) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088571c8 grid_flag_word_test: a0 GameState, a1 bit (low five bits); v0 = that bit of the
// word beside the grid.
KIT_BODY(grid_flag_word_test) {
  KIT_ENTER(grid_flag_word_test);
  reg(R_V0) = kit::srl(psp_load_u32(reg(R_A0) + GAME_STATE_RANK_UNLOCKS), reg(R_A1)) & 1;
  KIT_RETURN();
}

}  // namespace game::eboot
