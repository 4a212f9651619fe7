// Tests' instruments for jump tables bound from the code they lead into: three steps that follow
// one another as a compiler lays them out (a dispatch through a table, a step that loads its
// arguments and calls its routine, a step whose own tests branch past its call, and a last step
// with a test, a loop back and a jump through a register), placed in guest memory at a chosen
// address.
#pragma once

#include <vector>

#include "host/core/code_key_test_support.h"
#include "host/core/types.h"

namespace code_jump_test {

using namespace code_key_test;

constexpr u32 S3 = 19, S4 = 20, FP = 30;

struct three_steps {
  u32 first, second, third;  // where each step begins
  u32 end;                   // past the last instruction
};

// The dispatch and three steps from `at`: the first calls `first_call`, the second `second_call`
// unless its tests skip it, the third calls neither and leaves through a register.
inline three_steps place_three_steps(u32 at, u32 first_call, u32 second_call) {
  std::vector<u32> c = {lw(T0, 0, T0), jr(T0), nop()};
  three_steps s{};
  s.first = at + 4 * static_cast<u32>(c.size());
  for (u32 w : {lui(A0, 0x089D), lw(A0, 0x1234, A0), sll(T1, FP, 2), lui(A1, 0x09CF), addu(A1, A1, T1),
                lw(A1, 0x5750, A1), jal(first_call), addiu(A2, S3, 0), addiu(FP, FP, 1)}) {
    c.push_back(w);
  }
  s.second = at + 4 * static_cast<u32>(c.size());
  // Two tests that skip the call, landing on the third step.
  for (u32 w : {lbu(V0, 36, S4), addiu(AT, ZERO, 9), beq(V0, AT, 8), nop(), lbu(V0, 52, S3), beq(V0, T2, 5), nop(),
                lw(A1, 0x5754, A1), jal(second_call), addiu(A2, S3, 36), addiu(FP, FP, 1)}) {
    c.push_back(w);
  }
  s.third = at + 4 * static_cast<u32>(c.size());
  for (u32 w : {lbu(V0, 36, S4), beq(V0, ZERO, 2), nop(), addiu(V0, V0, 0xFFFF), bne(V0, ZERO, -2), nop(),
                lw(T1, 0, V1), jr(T1), nop()}) {
    c.push_back(w);
  }
  place_code(at, c);
  s.end = at + 4 * static_cast<u32>(c.size());
  return s;
}

}  // namespace code_jump_test
