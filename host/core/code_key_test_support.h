// Tests' instruments for keys stored from immediates: routines in the shapes a compiler gives a
// request (prologue, calls, the record kept in a saved register) and a state handler (the record
// in s1 from its caller, a branch and a jump out of itself), each storing chosen key bytes a byte
// at a time, and their placing in guest memory.
#pragma once

#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/key_routines_test_support.h"
#include "host/core/types.h"

namespace code_key_test {

using namespace key_test;

constexpr u32 A2 = 6, S0 = 16, S1 = 17, S2 = 18, T9 = 25, SP = 29;

constexpr u32 sb(u32 rt, u32 offset, u32 base) { return i_type(0x28, base, rt, offset); }
constexpr u32 sh(u32 rt, u32 offset, u32 base) { return i_type(0x29, base, rt, offset); }
constexpr u32 lbu(u32 rt, u32 offset, u32 base) { return i_type(0x24, base, rt, offset); }
constexpr u32 jal(u32 target) { return 0x0C000000 | ((target >> 2) & 0x03FFFFFF); }
constexpr u32 j(u32 target) { return 0x08000000 | ((target >> 2) & 0x03FFFFFF); }
constexpr u32 jalr(u32 rs) { return r_type(rs, 0, RA, 0, 0x09); }
constexpr u32 jr(u32 rs) { return r_type(rs, 0, 0, 0, 0x08); }
constexpr u32 b(s32 words) { return beq(ZERO, ZERO, words); }  // the unconditional branch

// A byte into a register as a compiler writes it.
inline u32 li_byte(u32 rt, u8 b) { return b >= 0x80 ? ori(rt, ZERO, b) : addiu(rt, ZERO, b); }

// The stores of the key's bytes `from` to `to` - 1 at `displacement` + k from `base` (a byte of 0
// from the zero register).
inline void key_stores(std::vector<u32>& c, u32 base, u32 displacement, const u8 (&key)[16], u32 from = 0,
                       u32 to = 16) {
  for (u32 k = from; k < to; ++k) {
    if (key[k] == 0) {
      c.push_back(sb(ZERO, displacement + k, base));
    } else {
      c.push_back(li_byte(T0, key[k]));
      c.push_back(sb(T0, displacement + k, base));
    }
  }
}

inline std::vector<u32> prologue() { return {addiu(SP, SP, 0xFFF0), sw(RA, 8, SP), sw(S0, 4, SP), addu(S0, A0, ZERO)}; }
inline std::vector<u32>& epilogue(std::vector<u32>& c) {
  for (u32 w : {lw(RA, 8, SP), lw(S0, 4, SP), jr_ra(), addiu(SP, SP, 16)}) c.push_back(w);
  return c;
}

// A request handed its record in a0: the record's head cleared by a call to `callee`, a field
// stored, the key stored at `key_offset` through the record's saved register, another call, a
// return.
inline std::vector<u32> request(const u8 (&key)[16], u32 key_offset, u32 callee) {
  std::vector<u32> c = prologue();
  for (u32 w : {addiu(A0, S0, 24), addu(A1, ZERO, ZERO), jal(callee), li(A2, 1536), li(V0, 1536), sw(V0, 24, S0)}) {
    c.push_back(w);
  }
  key_stores(c, S0, key_offset, key);
  c.push_back(jal(callee + 0x40));
  c.push_back(addiu(A0, S0, 24));
  return epilogue(c);
}

// A state handler at `entry` with its record in s1: a method called through a table, a branch out
// to `tail` while it answers non-zero, the key stored through a pointer to the block at
// `block_offset` of the record (the key at `key_in_block` of it), and a jump to `tail`.
inline std::vector<u32> handler(const u8 (&key)[16], u32 entry, u32 block_offset, u32 key_in_block, u32 tail) {
  std::vector<u32> c = {lui(A0, 0x089C), lw(A0, 0x1234, A0), lw(V0, 0, A0), lw(V0, 56, V0), jalr(V0), nop()};
  const u32 branch_at = static_cast<u32>(c.size());
  c.push_back(bne(V0, ZERO, static_cast<s32>((tail - (entry + 4 * (branch_at + 1))) / 4)));
  c.push_back(nop());
  c.push_back(addiu(S2, S1, block_offset));
  key_stores(c, S2, key_in_block, key);
  c.push_back(j(tail));
  c.push_back(nop());
  return c;
}

inline void place_code(u32 entry, const std::vector<u32>& code) {
  for (std::size_t i = 0; i < code.size(); ++i) psp_store_u32(entry + 4 * static_cast<u32>(i), code[i]);
}

}  // namespace code_key_test
