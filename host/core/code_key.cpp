#include "host/core/code_key.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/core/guest_memory.h"

namespace {

// The longest routine followed, in bytes, and how often one instruction may be looked at again
// as the values reaching it settle (each register can only go from known to unknown once).
constexpr u32 SPAN_LIMIT = 0x4000;
constexpr u32 VISIT_LIMIT = 40;
constexpr u32 KEY_BYTES = 16;
constexpr u32 R_SP = 29, R_RA = 31;

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

// What a register holds where the code reaches it: an immediate the routine made, the record's
// address plus an offset, or anything else.
enum class kind : u8 { unknown, constant, record };
struct value {
  kind k = kind::unknown;
  u32 v = 0;
  bool operator==(const value&) const = default;
};
constexpr value UNKNOWN{};
value constant(u32 v) { return {kind::constant, v}; }

struct regs {
  value r[32];
  bool operator==(const regs&) const = default;
  value get(u32 n) const { return n == 0 ? constant(0) : r[n]; }
  void set(u32 n, value v) {
    if (n != 0) r[n] = v;
  }
};

regs join(const regs& a, const regs& b) {
  regs out = a;
  for (u32 n = 0; n < 32; ++n) {
    if (!(a.r[n] == b.r[n])) out.r[n] = UNKNOWN;
  }
  return out;
}

// A call keeps only what the callee must preserve: s0 to s7, gp, sp and fp.
void clobber_call(regs& s) {
  for (u32 n : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 24u, 25u, R_RA}) s.r[n] = UNKNOWN;
}

struct key_store {
  u32 pc;
  u32 offset;  // in the key, 0 to 15
  u8 byte;
};

struct reader {
  const code_key_site& site;
  std::vector<regs> in;  // the values reaching each instruction of the routine
  std::vector<u8> reached;
  std::vector<u32> visits;
  std::vector<u32> work;
  std::vector<key_store> stores;  // filled by the last pass only
  bool collect = false;
  std::string why;

  explicit reader(const code_key_site& s)
      : site(s), in((s.end - s.entry) / 4), reached(in.size()), visits(in.size()) {}

  bool fail(const std::string& what) {
    if (why.empty()) why = what;
    return false;
  }
  bool inside(u32 pc) const { return pc >= site.entry && pc < site.end; }
  u32 index(u32 pc) const { return (pc - site.entry) / 4; }

  bool flow_to(u32 pc, const regs& s) {
    if (!inside(pc)) return true;  // a jump out of the routine leaves it
    const u32 i = index(pc);
    if (!reached[i]) {
      reached[i] = 1;
      in[i] = s;
    } else {
      const regs joined = join(in[i], s);
      if (joined == in[i]) return true;
      in[i] = joined;
    }
    if (++visits[i] > VISIT_LIMIT) return fail("does not settle at " + hex(pc));
    work.push_back(pc);
    return true;
  }

  // A store of `width` bytes of `v` at `base` + `offset`; only the key's bytes matter.
  bool store(u32 pc, u32 word, value base, u32 offset, u32 width, value v, bool byte_store) {
    if (base.k != kind::record) return true;
    const u64 start = static_cast<u32>(base.v + offset);
    if (start + width <= site.key_offset || start >= static_cast<u64>(site.key_offset) + KEY_BYTES) return true;
    if (!byte_store) {
      return fail("stores " + std::to_string(width) + " bytes over the key with " + hex(word) + " at " + hex(pc) +
                  ", where its bytes are stored one at a time");
    }
    const u32 at = static_cast<u32>(start) - site.key_offset;
    if (v.k != kind::constant) {
      return fail("stores key byte +" + std::to_string(at) + " at " + hex(pc) +
                  " from a register that does not hold a constant of its code there");
    }
    if (collect) stores.push_back({pc, at, static_cast<u8>(v.v)});
    return true;
  }

  static value add(value a, u32 b) {
    if (a.k == kind::unknown) return UNKNOWN;
    return {a.k, a.v + b};
  }
  static value arith(u32 funct, value a, value b) {
    if (funct == 0x21 || funct == 0x20) {  // addu, add
      if (a.k == kind::constant && b.k != kind::unknown) return add(b, a.v);
      if (b.k == kind::constant && a.k != kind::unknown) return add(a, b.v);
      return UNKNOWN;
    }
    if (funct == 0x23 || funct == 0x22) {  // subu, sub
      if (b.k == kind::constant && a.k != kind::unknown) return add(a, 0u - b.v);
      return UNKNOWN;
    }
    if (funct == 0x25 && b == constant(0)) return a;  // or with zero: a move
    if (funct == 0x25 && a == constant(0)) return b;
    if (a.k != kind::constant || b.k != kind::constant) return UNKNOWN;
    switch (funct) {
      case 0x24: return constant(a.v & b.v);
      case 0x25: return constant(a.v | b.v);
      case 0x26: return constant(a.v ^ b.v);
      case 0x27: return constant(~(a.v | b.v));
      case 0x2A: return constant(static_cast<s32>(a.v) < static_cast<s32>(b.v) ? 1 : 0);
      case 0x2B: return constant(a.v < b.v ? 1 : 0);
      default: return UNKNOWN;
    }
  }

  // Applies an instruction that does not change the flow. False for one the reader does not know.
  bool apply(u32 pc, u32 word, regs& s) {
    const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, rd = (word >> 11) & 31;
    const u32 sa = (word >> 6) & 31, funct = word & 63, imm = word & 0xFFFF;
    const u32 simm = static_cast<u32>(static_cast<s32>(static_cast<s16>(imm)));
    const value a = s.get(rs), b = s.get(rt);
    switch (op) {
      case 0x00:
        switch (funct) {
          case 0x00: case 0x02: case 0x03:  // sll, srl (rotr), sra
            if (b.k != kind::constant) {
              s.set(rd, UNKNOWN);
            } else if (funct == 0x00) {
              s.set(rd, constant(b.v << sa));
            } else if (funct == 0x03) {
              s.set(rd, constant(static_cast<u32>(static_cast<s32>(b.v) >> sa)));
            } else {
              s.set(rd, constant(rs == 1 && sa != 0 ? (b.v >> sa | b.v << (32 - sa)) : b.v >> sa));
            }
            return true;
          case 0x04: case 0x06: case 0x07:  // sllv, srlv, srav
          case 0x10: case 0x12:             // mfhi, mflo
          case 0x16: case 0x17:             // clz, clo
          case 0x2C: case 0x2D:             // max, min
            s.set(rd, UNKNOWN);
            return true;
          case 0x0A: case 0x0B:  // movz, movn
            if (b.k == kind::constant) {
              if ((funct == 0x0A) == (b.v == 0)) s.set(rd, a);
            } else if (!(s.get(rd) == a)) {
              s.set(rd, UNKNOWN);
            }
            return true;
          case 0x0F:                                   // sync
          case 0x11: case 0x13:                        // mthi, mtlo
          case 0x18: case 0x19: case 0x1A: case 0x1B:  // mult, multu, div, divu
          case 0x1C: case 0x1D: case 0x2E: case 0x2F:  // madd, maddu, msub, msubu
          case 0x30: case 0x31: case 0x32: case 0x33: case 0x34: case 0x36:  // traps
            return true;
          case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25:
          case 0x26: case 0x27: case 0x2A: case 0x2B:
            s.set(rd, arith(funct, a, b));
            return true;
          default:
            return false;
        }
      case 0x08: case 0x09:  // addi, addiu
        s.set(rt, add(a, simm));
        return true;
      case 0x0A:  // slti
        s.set(rt, a.k == kind::constant ? constant(static_cast<s32>(a.v) < static_cast<s32>(simm) ? 1 : 0) : UNKNOWN);
        return true;
      case 0x0B:  // sltiu
        s.set(rt, a.k == kind::constant ? constant(a.v < simm ? 1 : 0) : UNKNOWN);
        return true;
      case 0x0C:  // andi
        s.set(rt, a.k == kind::constant ? constant(a.v & imm) : UNKNOWN);
        return true;
      case 0x0D:  // ori
        s.set(rt, a.k == kind::constant ? constant(a.v | imm) : imm == 0 ? a : UNKNOWN);
        return true;
      case 0x0E:  // xori
        s.set(rt, a.k == kind::constant ? constant(a.v ^ imm) : UNKNOWN);
        return true;
      case 0x0F:  // lui
        s.set(rt, constant(imm << 16));
        return true;
      case 0x10:  // coprocessor 0: mfc0 writes rt
        if (rs == 0) s.set(rt, UNKNOWN);
        return true;
      case 0x11: case 0x12:  // the FPU and the VFPU: mfc1, cfc1, mfv, mfvc write rt
        if (rs == 0 || rs == 2 || (op == 0x12 && rs == 3)) s.set(rt, UNKNOWN);
        return true;
      case 0x1F:  // ext, ins; seb, seh, wsbh, bitrev
        if (funct == 0x00 || funct == 0x04) {
          s.set(rt, UNKNOWN);
          return true;
        }
        if (funct == 0x20) {
          s.set(rd, UNKNOWN);
          return true;
        }
        return false;
      case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x30:  // loads, ll
        s.set(rt, UNKNOWN);
        return true;
      case 0x28: return store(pc, word, a, simm, 1, b, true);  // sb
      case 0x29: return store(pc, word, a, simm, 2, b, false);  // sh
      case 0x2A: return store(pc, word, a, simm - 3, 4, b, false);  // swl: up to 4 bytes ending at the address
      case 0x2B: return store(pc, word, a, simm, 4, b, false);  // sw
      case 0x2E: return store(pc, word, a, simm, 4, b, false);  // swr: up to 4 bytes from the address
      case 0x38:  // sc
        if (!store(pc, word, a, simm, 4, b, false)) return false;
        s.set(rt, UNKNOWN);
        return true;
      case 0x31: case 0x32: case 0x39: case 0x3A:  // lwc1, lv.s, swc1, sv.s
        return op < 0x38 || store(pc, word, a, simm, 4, UNKNOWN, false);
      case 0x35: case 0x36: case 0x3D: case 0x3E:  // lvl.q/lvr.q, lv.q, svl.q/svr.q, sv.q
        return op < 0x38 || store(pc, word, a, simm & ~3u, 16, UNKNOWN, false);
      case 0x18: case 0x19: case 0x1B: case 0x34: case 0x37: case 0x3C: case 0x3F:  // VFPU arithmetic
        return true;
      default:
        return false;
    }
  }

  // One instruction at `pc` with the values `s` reaching it: what it does and where it goes.
  bool step(u32 pc, regs s) {
    const u32 word = psp_load_u32(pc);
    const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, rd = (word >> 11) & 31;
    const u32 funct = word & 63;
    const u32 simm = static_cast<u32>(static_cast<s32>(static_cast<s16>(word & 0xFFFF)));
    const std::string unknown = hex(word) + " at " + hex(pc) + " is none of the instructions it reads";

    bool branch = false, likely = false, call = false, returns = false, decided = false, taken = false;
    u32 target = 0;
    const value a = s.get(rs), b = s.get(rt);
    const bool known = a.k == kind::constant && b.k == kind::constant;
    if (op == 0x00 && funct == 0x08) {  // jr
      if (rs != R_RA) return fail("jumps through " + hex(word) + " at " + hex(pc) + ", a register other than ra");
      branch = returns = true;
    } else if (op == 0x00 && funct == 0x09) {  // jalr
      branch = call = true;
    } else if (op == 0x00 && funct == 0x0C) {
      return fail("makes a system call at " + hex(pc));
    } else if (op == 0x00 && funct == 0x0D) {
      return true;  // break: this path ends in the trap
    } else if (op == 0x02 || op == 0x03) {  // j, jal
      branch = true;
      call = op == 0x03;
      target = ((pc + 4) & 0xF0000000) | ((word & 0x03FFFFFF) << 2);
      decided = taken = true;
    } else if ((op >= 0x04 && op <= 0x07) || (op >= 0x14 && op <= 0x17)) {
      branch = true;
      likely = op >= 0x14;
      target = pc + 4 + (simm << 2);
      const u32 kind_of = op & 3;  // beq, bne, blez, bgtz
      if (kind_of >= 2 && rt != 0) return fail(unknown);
      if (kind_of < 2 ? known : a.k == kind::constant) {
        decided = true;
        const s32 x = static_cast<s32>(a.v);
        taken = kind_of == 0 ? a.v == b.v : kind_of == 1 ? a.v != b.v : kind_of == 2 ? x <= 0 : x > 0;
      }
    } else if (op == 0x01) {  // bltz, bgez and their likely forms
      if (rt > 3) return fail("links through " + hex(word) + " at " + hex(pc));
      branch = true;
      likely = rt >= 2;
      target = pc + 4 + (simm << 2);
      if (a.k == kind::constant) {
        decided = true;
        taken = (rt & 1) == 0 ? static_cast<s32>(a.v) < 0 : static_cast<s32>(a.v) >= 0;
      }
    } else if ((op == 0x11 || op == 0x12) && rs == 8) {  // bc1f/bc1t, bvf/bvt: on flags it does not follow
      branch = true;
      likely = (rt & 2) != 0;
      target = pc + 4 + (simm << 2);
    }

    if (!branch) {
      if (!apply(pc, word, s)) return why.empty() ? fail(unknown) : false;
      if (pc + 4 >= site.end) return fail("runs on past its end at " + hex(pc));
      return flow_to(pc + 4, s);
    }

    // The delay slot, which a not-taken likely branch skips.
    const u32 slot_pc = pc + 4;
    if (!inside(slot_pc)) return fail("has the delay slot of " + hex(pc) + " past its end");
    const u32 slot = psp_load_u32(slot_pc);
    const u32 slot_op = slot >> 26, slot_funct = slot & 63;
    const bool slot_is_branch = (slot_op == 0 && (slot_funct == 0x08 || slot_funct == 0x09)) || slot_op == 0x01 ||
                                (slot_op >= 0x02 && slot_op <= 0x07) || (slot_op >= 0x14 && slot_op <= 0x17) ||
                                ((slot_op == 0x11 || slot_op == 0x12) && ((slot >> 21) & 31) == 8);
    if (slot_is_branch) return fail("has a branch at " + hex(slot_pc) + " in a delay slot");
    const regs before = s;
    regs after = s;
    if (op == 0x00 && funct == 0x09) after.set(rd, UNKNOWN);  // jalr's link, made before the slot runs
    if (!apply(slot_pc, slot, after)) return why.empty() ? fail(hex(slot) + " at " + hex(slot_pc) + " is none of the instructions it reads") : false;

    if (returns) return true;
    if (call) {
      clobber_call(after);
      if (slot_pc + 4 >= site.end) return fail("runs on past its end after the call at " + hex(pc));
      return flow_to(slot_pc + 4, after);
    }
    if (!decided || taken) {
      if (!flow_to(target, after)) return false;
    }
    if (!decided || !taken) {
      const u32 next = slot_pc + 4;
      if (next >= site.end) return fail("runs on past its end at " + hex(pc));
      if (!flow_to(next, likely ? before : after)) return false;
    }
    return true;
  }

  bool run() {
    regs start;
    if (site.record_register == 0 || site.record_register >= 32 || site.record_register == R_SP) {
      return fail("is handed its record in no usable register");
    }
    start.r[site.record_register] = {kind::record, 0};
    if (!flow_to(site.entry, start)) return false;
    while (!work.empty()) {
      const u32 pc = work.back();
      work.pop_back();
      if (!step(pc, in[index(pc)])) return false;
    }
    // The values have settled: one more pass over every instruction reached collects the stores.
    collect = true;
    for (u32 i = 0; i < in.size(); ++i) {
      if (reached[i] && !step(site.entry + 4 * i, in[i])) return false;
    }
    work.clear();
    return true;
  }
};

}  // namespace

bool code_key_read(const code_key_site& site, u8 (&key)[16], std::string& refusal) {
  auto refuse = [&](const std::string& what) {
    refusal = std::string(site.name) + " at " + hex(site.entry) + ": " + what +
              " (another version of the game, or a patched one?)";
    return false;
  };
  if (site.entry % 4 != 0 || site.end <= site.entry || site.end % 4 != 0 || site.end - site.entry > SPAN_LIMIT) {
    return refuse("its code's bounds " + hex(site.entry) + ".." + hex(site.end) + " are no routine's");
  }
  if (psp_mem_translate(site.entry, site.end - site.entry) == nullptr) {
    return refuse("its code is not in guest memory");
  }
  reader r(site);
  if (!r.run()) return refuse(r.why);
  u32 seen[KEY_BYTES] = {};
  u8 bytes[KEY_BYTES] = {};
  for (const key_store& st : r.stores) {
    if (seen[st.offset] != 0) {
      return refuse("stores key byte +" + std::to_string(st.offset) + " twice, at " + hex(seen[st.offset]) + " and " +
                    hex(st.pc));
    }
    seen[st.offset] = st.pc;
    bytes[st.offset] = st.byte;
  }
  for (u32 k = 0; k < KEY_BYTES; ++k) {
    if (seen[k] == 0) return refuse("does not store key byte +" + std::to_string(k) + " from a constant of its code");
  }
  for (u32 k = 0; k < KEY_BYTES; ++k) key[k] = bytes[k];
  return true;
}

void code_key_get(const code_key_site& site, u8 (&key)[16]) {
  std::string refusal;
  if (code_key_read(site, key, refusal)) return;
  // Always printed: the run ends here, and this line is its reason.
  std::fprintf(stderr, "skql: %s\n", refusal.c_str());
  std::fflush(nullptr);
  std::exit(1);
}
