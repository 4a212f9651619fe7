// The x86-64 moves that guest memory accesses compile to, decoded from the faulting instruction
// so that an address-window fault handler can carry out the access itself and resume after it:
// mov r32 <- m32 (8B), movzx r32 <- m8/m16 (0F B6/B7), mov m <- r (89, 66 89, 88), with any
// register-based ModRM/SIB memory operand. A REX.W form is none of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct decoded_move {
  unsigned bytes;
  bool write;
  int reg;          // the register moved to or from (x86 numbering: rax, rcx, rdx, rbx, rsp, ...)
  bool high_byte;   // an 8-bit store from AH, CH, DH or BH
  std::uint64_t ea;
  std::size_t length;
};

// `gpr` holds the sixteen general registers in x86 numbering. False when the instruction is no
// such move (or addresses memory relative to the instruction pointer).
bool decode_move(const unsigned char* ip, const std::uint64_t* gpr, decoded_move& d);

// A store's value as the move takes it from its register.
std::uint32_t move_store_value(const decoded_move& d, const std::uint64_t* gpr);

// A load's register after the move: a 32-bit move or a zero extension clears the upper half.
std::uint64_t move_loaded_register(const decoded_move& d, std::uint32_t value);

}  // namespace platform
