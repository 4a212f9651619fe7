// Tests' instruments for jump tables bound by the constants of their cases: the cases of a
// settings reader as a compiler lays them out (each reached through the table, with the record in
// s3 and the switch in s2, ending in a jump back to the loop), made from chosen marks.
#pragma once

#include <vector>

#include "host/core/code_key_test_support.h"
#include "host/core/types.h"

namespace code_case_test {

using namespace code_key_test;

constexpr u32 S3 = 19, V1_ = 3;
constexpr u32 lhu(u32 rt, u32 offset, u32 base) { return i_type(0x25, base, rt, offset); }
constexpr u32 or_(u32 rd, u32 rs, u32 rt) { return r_type(rs, rt, rd, 0, 0x25); }

// The record's field at OFFSET (past 32 KiB: lui 1 and the rest) into rt as an address: its
// displacement from rt after the instructions.
inline u32 record_address(std::vector<u32>& c, u32 rt, u32 offset) {
  if (offset < 0x8000) {
    c.push_back(addu(rt, S3, ZERO));
    return offset;
  }
  c.push_back(lui(rt, (offset + 0x8000) >> 16));
  c.push_back(addu(rt, S3, rt));
  return offset & 0xFFFF;
}

// A flag case: the record's halfword at FLAGS with bit BIT replaced by s2's, and a jump to LOOP.
inline std::vector<u32> flag_case(u32 flags, u32 bit, u32 loop, const std::vector<u32>& more = {}) {
  std::vector<u32> c;
  const u32 d = record_address(c, AT, flags);
  for (u32 w : {lhu(V0, d, AT), andi(V0, V0, 0xFFFF ^ (1u << bit)), sll(V1_, 18, bit), or_(V0, V0, V1_), sh(V0, d, AT)}) {
    c.push_back(w);
  }
  c.insert(c.end(), more.begin(), more.end());
  c.push_back(j(loop));
  c.push_back(nop());
  return c;
}
// A case that hands the record's field at OFFSET to CALLEE (a0) and jumps to LOOP.
inline std::vector<u32> field_case(u32 offset, u32 callee, u32 loop) {
  std::vector<u32> c;
  const u32 d = record_address(c, A0, offset);
  c.push_back(addiu(A0, A0, d));
  c.push_back(jal(callee));
  c.push_back(addiu(A1, 16, 1));
  c.push_back(j(loop));
  c.push_back(nop());
  return c;
}
// A case that clears the byte at the fixed ADDRESS and jumps to LOOP.
inline std::vector<u32> global_case(u32 address, u32 loop) {
  return {lui(AT, (address + 0x8000) >> 16), sb(ZERO, address & 0xFFFF, AT), j(loop), nop()};
}
// The plain step on.
inline std::vector<u32> next_case(u32 loop) { return {j(loop), nop()}; }

}  // namespace code_case_test
