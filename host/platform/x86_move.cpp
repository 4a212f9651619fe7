/*
 * Works out what a mov would do without running it, from the bytes at ip and the register values
 * in gpr. A caller decodes first, then hands the filled decoded_move to move_store_value or
 * move_loaded_register. A false result may leave d partly filled.
 */
#include "host/platform/x86_move.h"

#include <cstring>

namespace platform {

namespace {
std::int32_t read_s32(const unsigned char* p) {
  std::int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::uint32_t width_mask(unsigned bytes) { return bytes == 4 ? 0xFFFFFFFFu : bytes == 2 ? 0xFFFFu : 0xFFu; }
}  // namespace

bool decode_move(const unsigned char* ip, const std::uint64_t* gpr, decoded_move& d) {
  const unsigned char* p = ip;
  const bool operand_16 = *p == 0x66;
  if (operand_16) ++p;
  unsigned rex = 0;
  if ((*p & 0xF0) == 0x40) rex = *p++;
  if (rex & 8) return false;
  switch (*p++) {
    case 0x8B:
      if (operand_16) return false;
      d.bytes = 4, d.write = false;
      break;
    case 0x89:
      d.bytes = operand_16 ? 2 : 4, d.write = true;
      break;
    case 0x88:
      if (operand_16) return false;
      d.bytes = 1, d.write = true;
      break;
    case 0x0F:
      if (operand_16 || (*p != 0xB6 && *p != 0xB7)) return false;
      d.bytes = *p++ == 0xB6 ? 1 : 2, d.write = false;
      break;
    default:
      return false;
  }
  const unsigned modrm = *p++;
  const unsigned mod = modrm >> 6;
  if (mod == 3) return false;
  d.reg = static_cast<int>(((modrm >> 3) & 7) | ((rex & 4) << 1));
  // Without REX, byte registers 4 to 7 are AH, CH, DH and BH; any REX, even a bare 40, makes them
  // SPL to DIL.
  d.high_byte = d.bytes == 1 && d.write && rex == 0 && d.reg >= 4;
  std::uint64_t ea = 0;
  const unsigned rm = modrm & 7;
  if (rm == 4) {
    const unsigned sib = *p++;
    const unsigned index = ((sib >> 3) & 7) | ((rex & 2) << 2);
    const unsigned base = (sib & 7) | ((rex & 1) << 3);
    // Index 4 means none; REX.X is already merged in, so r12 (12) still counts.
    if (index != 4) ea += gpr[index] << (sib >> 6);
    // Tested without REX.B: with mod 0, r13 gives way to a 32-bit displacement just as rbp does.
    if ((base & 7) == 5 && mod == 0) {
      ea += static_cast<std::uint64_t>(static_cast<std::int64_t>(read_s32(p)));
      p += 4;
    } else {
      ea += gpr[base];
    }
  } else if (rm == 5 && mod == 0) {
    return false;  // RIP-relative: code never lies within reach of the window
  } else {
    ea = gpr[rm | ((rex & 1) << 3)];
  }
  if (mod == 1) {
    // Sign-extended, so F8 takes 8 off the address by unsigned wraparound.
    ea += static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(*p)));
    p += 1;
  } else if (mod == 2) {
    ea += static_cast<std::uint64_t>(static_cast<std::int64_t>(read_s32(p)));
    p += 4;
  }
  d.ea = ea;
  d.length = static_cast<std::size_t>(p - ip);
  return true;
}

std::uint32_t move_store_value(const decoded_move& d, const std::uint64_t* gpr) {
  // AH has number 4, so its value is bits 8 to 15 of register 0, rax.
  const std::uint64_t v = gpr[d.high_byte ? d.reg - 4 : d.reg];
  return static_cast<std::uint32_t>(d.high_byte ? v >> 8 : v) & width_mask(d.bytes);
}

std::uint64_t move_loaded_register(const decoded_move& d, std::uint32_t value) {
  return value & width_mask(d.bytes);
}

}  // namespace platform
