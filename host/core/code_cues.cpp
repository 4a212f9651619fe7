#include "host/core/code_cues.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "host/core/guest_memory.h"
#include "host/core/overlay_switch.h"

namespace {

// The longest routine read, in bytes.
constexpr u32 SPAN_LIMIT = 0x10000;
constexpr u32 R_A0 = 4, R_A1 = 5, R_A2 = 6, R_A3 = 7, R_T0 = 8, R_T1 = 9, R_T2 = 10, R_V0 = 2, R_S0 = 16, R_RA = 31;

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

constexpr const char* REG_NAMES[32] = {"zero", "at", "v0", "v1", "a0", "a1", "a2", "a3", "t0", "t1", "t2",
                                       "t3",   "t4", "t5", "t6", "t7", "s0", "s1", "s2", "s3", "s4", "s5",
                                       "s6",   "s7", "t8", "t9", "k0", "k1", "gp", "sp", "fp", "ra"};

// What a register holds where the code reaches it: an immediate of the code, the actor's address
// plus an offset, the actor's motion-code halfword (`v` 1: read unsigned), its action byte, the
// result of the pick call made at `v`, the GameState pointer, the actor's slot halfword, the
// result of the test call made at `v` (or its low byte), the actor's word +`v` that a byte test
// reads a record through, the byte a test reads itself (`v`: where, with the site's test in the
// low two bits) and whether it is below the test's value (`v` the same), the cue table chosen for
// the run, its word `v`, the halfword that the site's test `v` reads, or anything else.
enum class kind : u8 {
  unknown, constant, actor, key, action, pick, game_state, slot, result, record, byte, below, table, table_word,
  result_byte, half,
};
// A tested byte's read packs the site's test into the two low bits of the read's address.
static_assert(CODE_CUE_TESTS <= 4, "a site's test index must fit the low two bits of an address");
constexpr u32 PACKED_TEST = 3;
constexpr u32 packed_test(u32 v) { return v & PACKED_TEST; }
constexpr u32 packed_pc(u32 v) { return v & ~PACKED_TEST; }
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


// A call keeps only what the callee must preserve: s0 to s7, gp, sp and fp.
void clobber_call(regs& s) {
  for (u32 n : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 24u, 25u, R_RA}) s.r[n] = UNKNOWN;
}

// How an instruction moves the flow.
enum class flow : u8 { none, branch, jump, call, ret, other };
struct decoded {
  flow f = flow::none;
  u32 target = 0;
  bool likely = false;
};

decoded decode(u32 pc, u32 word) {
  const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, funct = word & 63;
  const u32 branch_target = pc + 4 + (static_cast<u32>(static_cast<s32>(static_cast<s16>(word & 0xFFFF))) << 2);
  const u32 jump_target = ((pc + 4) & 0xF0000000) | ((word & 0x03FFFFFF) << 2);
  if (op == 0x02) return {flow::jump, jump_target};
  if (op == 0x03) return {flow::call, jump_target};
  if (op == 0x00 && funct == 0x08) return {rs == R_RA ? flow::ret : flow::other};
  if (op == 0x00 && (funct == 0x09 || funct == 0x0C || funct == 0x0D)) return {flow::other};
  if (op == 0x04 && rs == 0 && rt == 0) return {flow::jump, branch_target};  // b
  if ((op >= 0x04 && op <= 0x07) || (op >= 0x14 && op <= 0x17)) return {flow::branch, branch_target, op >= 0x14};
  if (op == 0x01) return rt >= 0x10 ? decoded{flow::other} : decoded{flow::branch, branch_target, (rt & 2) != 0};
  if ((op == 0x11 || op == 0x12) && rs == 8) return {flow::branch, branch_target, (rt & 2) != 0};
  return {};
}

// One call a list makes: its routine, where it is and the argument registers it is handed.
struct call {
  u32 pc, target;
  value a0, a1, a2, a3, t0, t1, t2;
  int byte_test = -1;  // not a call: the read of the byte of the site's test of that index
};

struct reader {
  const code_cue_site& site;
  std::string why;

  bool fail(const std::string& what) {
    if (why.empty()) why = what;
    return false;
  }
  bool inside(u32 pc) const { return pc >= site.entry && pc < site.end; }
  // Where two ways meet a register keeps what both give it; one way's cue table and the other's
  // (or the chosen one) is the table chosen for the run.
  bool a_table(value v) const {
    return site.cue_table != 0 &&
           (v.k == kind::table || v == constant(site.cue_table) || v == constant(site.cue_table_alternate));
  }
  regs join(const regs& a, const regs& b) const {
    regs out = a;
    for (u32 n = 0; n < 32; ++n) {
      if (!(a.r[n] == b.r[n])) out.r[n] = a_table(a.r[n]) && a_table(b.r[n]) ? value{kind::table} : UNKNOWN;
    }
    return out;
  }
  // A jump to the driver's shared return: the end of a driven timeline's path.
  bool to_exit(const decoded& d) const { return d.f == flow::jump && site.exit != 0 && d.target == site.exit; }
  std::string unknown(u32 pc, u32 word) const { return hex(word) + " at " + hex(pc) + " is none of the instructions it reads"; }
  // Where a refusal's instruction is: the list of motion `code`.
  static std::string in_list(s16 code) { return " in the list of motion " + std::to_string(code); }

  // What an lhu of `base` + `at` reads for the site's halfword tests: the halfword a test
  // compares, or nothing.
  value tested_halfword(value base, u32 at) const {
    for (u32 t = 0; t < CODE_CUE_TESTS; ++t) {
      const code_cue_test& test = site.tests[t];
      if (test.routine == 0 && test.args == CODE_CUE_TEST_OF_HALFWORD && base.k == kind::actor &&
          base.v + at == test.offset) {
        return {kind::half, t};
      }
    }
    return UNKNOWN;
  }

  // Applies an instruction that does not change the flow. False for one it does not know.
  bool apply(u32 word, regs& s) {
    const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, rd = (word >> 11) & 31;
    const u32 sa = (word >> 6) & 31, funct = word & 63, imm = word & 0xFFFF;
    const u32 simm = static_cast<u32>(static_cast<s32>(static_cast<s16>(imm)));
    const value a = s.get(rs), b = s.get(rt);
    const auto add = [](value x, u32 y) {
      if (x.k == kind::constant) return constant(x.v + y);
      if (x.k == kind::actor) return value{kind::actor, x.v + y};
      return y == 0 ? x : UNKNOWN;  // a move
    };
    switch (op) {
      case 0x00:
        if (funct == 0x21 || funct == 0x20 || funct == 0x25) {  // addu, add, or: a move from zero or a sum
          if (a == constant(0)) {
            s.set(rd, b);
          } else if (b == constant(0)) {
            s.set(rd, a);
          } else if (a.k == kind::constant && b.k == kind::constant) {
            s.set(rd, constant(funct == 0x25 ? a.v | b.v : a.v + b.v));
          } else if (funct != 0x25 && a.k == kind::actor && b.k == kind::constant) {
            s.set(rd, add(a, b.v));
          } else if (funct != 0x25 && b.k == kind::actor && a.k == kind::constant) {
            s.set(rd, add(b, a.v));
          } else {
            s.set(rd, UNKNOWN);
          }
          return true;
        }
        if (funct == 0x00) {  // sll (nop among them)
          s.set(rd, b.k == kind::constant ? constant(b.v << sa) : UNKNOWN);
          return true;
        }
        // the other shifts and arithmetic: no cue's argument is made by them
        if (funct == 0x02 || funct == 0x03 || funct == 0x22 || funct == 0x23 || funct == 0x24 || funct == 0x26 ||
            funct == 0x27 || funct == 0x2A || funct == 0x2B) {
          s.set(rd, UNKNOWN);
          return true;
        }
        return false;
      case 0x09:  // addiu
        s.set(rt, add(a, simm));
        return true;
      case 0x0D:  // ori
        s.set(rt, a.k == kind::constant ? constant(a.v | imm) : imm == 0 ? a : UNKNOWN);
        return true;
      case 0x0F:  // lui
        s.set(rt, constant(imm << 16));
        return true;
      case 0x0C:  // andi
        if (a.k == kind::result && imm == 0xFF) {
          s.set(rt, {kind::result_byte, a.v});
          return true;
        }
        s.set(rt, a.k == kind::constant ? constant(a.v & imm) : a.k == kind::action && imm == 0xFF ? a : UNKNOWN);
        return true;
      case 0x0A: case 0x0B: case 0x0E:  // slti, sltiu, xori
        s.set(rt, UNKNOWN);
        return true;
      case 0x21:  // lh: the motion-code halfword, read sign-extended
        s.set(rt, a.k == kind::actor && a.v + simm == site.key_offset ? value{kind::key, 0} : UNKNOWN);
        return true;
      case 0x25:  // lhu: a driven timeline's motion code, or the slot a test is handed
        if ((site.driven || site.key_unsigned) && a.k == kind::actor && a.v + simm == site.key_offset) {
          s.set(rt, {kind::key, 1});
        } else if (const value v = tested_halfword(a, simm); v.k != kind::unknown) {
          s.set(rt, v);
        } else {
          s.set(rt, a.k == kind::actor && a.v + simm == site.slot_offset ? value{kind::slot}
                                                                                               : UNKNOWN);
        }
        return true;
      case 0x23:  // lw: the GameState pointer a test is handed, the word a byte test reads through, or
                  // a word of the chosen cue table
        if (a.k == kind::table && simm < 4 * CODE_CUE_TABLE_WORDS && simm % 4 == 0) {
          s.set(rt, {kind::table_word, simm / 4});
        } else if (record_word(a, simm)) {
          s.set(rt, {kind::record, a.v + simm});
        } else {
          s.set(rt, site.game_state_word != 0 && a.k == kind::constant && a.v + simm == site.game_state_word
                        ? value{kind::game_state}
                        : UNKNOWN);
        }
        return true;
      case 0x24:  // lbu: the action byte
        s.set(rt, a.k == kind::actor && a.v + simm == site.action_offset ? value{kind::action, 0} : UNKNOWN);
        return true;
      case 0x20: case 0x22: case 0x26:  // the other loads
        s.set(rt, UNKNOWN);
        return true;
      case 0x28: case 0x29: case 0x2B: case 0x31: case 0x39:  // sb, sh, sw, lwc1, swc1
        return true;
      default:
        return false;
    }
  }

  // One way through a list to its return: its calls, where it forked on the action byte (0: it
  // did not) and which way it took there, and the test calls it made (where each is; its place
  // is the flag it sets) with the way each result took (1 equal, 0 not, 2 not tested).
  struct way {
    std::vector<call> calls;
    u32 action_fork = 0;
    bool action_equal = false;
    std::vector<u32> test_calls;
    u8 went[2] = {2, 2};
  };
  // The delay slot of the transfer at `pc`: applied to `s`; false for a branch there. On a list's
  // way (`w`), a read of a tested byte there is its test made, as anywhere else in the list.
  bool slot(u32 pc, regs& s, way* w = nullptr, const std::string& where = "") {
    const u32 at = pc + 4;
    if (!inside(at)) return fail("has the delay slot of " + hex(pc) + " past its end");
    const u32 word = psp_load_u32(at);
    if (decode(at, word).f != flow::none) return fail("has a transfer at " + hex(at) + " in a delay slot");
    const int own = w != nullptr ? byte_test_step(at, word, s, *w, where) : 0;
    if (own < 0) return false;
    if (own == 0 && !apply(word, s)) return fail(unknown(at, word));
    return true;
  }

  // The head: its instructions in address order, each reached by the fall-through and the
  // forward branches into it; a test of the motion code against an immediate hands its equal
  // way to that code's list.
  struct dispatch {
    s16 code;
    u32 pc;     // of the test
    u32 start;  // of the list
    regs state;
  };
  bool head(std::vector<dispatch>& out) {
    const u32 n = (site.end - site.entry) / 4;
    std::vector<regs> in(n);
    std::vector<u8> reached(n);
    const auto flow_to = [&](u32 pc, const regs& s) {
      if (!inside(pc)) return fail("leaves itself for " + hex(pc) + " before its motion codes are told apart");
      const u32 i = (pc - site.entry) / 4;
      in[i] = reached[i] ? join(in[i], s) : s;
      reached[i] = 1;
      return true;
    };
    regs start;
    start.set(site.driven ? R_S0 : R_A0, {kind::actor, 0});
    if (site.driven && site.key_register != 0) start.set(site.key_register, {kind::key, 1});
    reached[0] = 1;
    in[0] = start;
    for (u32 i = 0; i < n; ++i) {
      if (!reached[i]) continue;
      const u32 pc = site.entry + 4 * i;
      const u32 word = psp_load_u32(pc);
      regs s = in[i];
      const decoded d = decode(pc, word);
      if (d.f == flow::none) {
        if (!apply(word, s)) return fail(unknown(pc, word));
        if (pc + 4 >= site.end) return fail("runs past its end at " + hex(pc) + " before it tells a motion code apart");
        if (!flow_to(pc + 4, s)) return false;
        continue;
      }
      if (d.f == flow::other) return fail("leaves its straight code with " + hex(word) + " at " + hex(pc));
      if (d.f == flow::ret) continue;
      if (to_exit(d)) {
        if (!slot(pc, s)) return false;
        continue;
      }
      if ((d.f == flow::jump || d.f == flow::branch) && d.target <= pc) {
        return fail("branches back to " + hex(d.target) + " at " + hex(pc));
      }
      if (d.likely) return fail("skips its delay slot with " + hex(word) + " at " + hex(pc));
      const regs before = s;
      if (!slot(pc, s)) return false;
      if (d.f == flow::call) {
        if (d.target != site.head_calls[0] && d.target != site.head_calls[1]) {
          return fail("calls " + hex(d.target) + " at " + hex(pc) + " before its motion codes are told apart");
        }
        clobber_call(s);
        if (!flow_to(pc + 8, s)) return false;
        continue;
      }
      if (d.f == flow::jump) {
        if (!flow_to(d.target, s)) return false;
        continue;
      }
      const u32 op = word >> 26;
      const value x = before.get((word >> 21) & 31), y = before.get((word >> 16) & 31);
      const bool is_test = (op == 0x04 || op == 0x05) && ((x.k == kind::key && y.k == kind::constant) ||
                                                          (y.k == kind::key && x.k == kind::constant));
      if (!is_test) {
        if (!flow_to(d.target, s) || !flow_to(pc + 8, s)) return false;
        continue;
      }
      const u32 c = x.k == kind::constant ? x.v : y.v;
      const bool is_unsigned = (x.k == kind::key ? x : y).v == 1;
      const u32 equal = op == 0x04 ? d.target : pc + 8, other = op == 0x04 ? pc + 8 : d.target;
      if (!inside(equal)) return fail("leaves itself for " + hex(equal) + " at " + hex(pc));
      if (is_unsigned && c > 0x7FFF && c <= 0xFFFF) {
        return fail("tests motion code " + std::to_string(c) + " at " + hex(pc) + ", past the codes a list may have");
      }
      // An immediate the halfword as it is read cannot equal leads nowhere.
      if (is_unsigned ? c <= 0x7FFF : static_cast<s32>(c) == static_cast<s16>(c)) {
        out.push_back({static_cast<s16>(c), pc, equal, s});
      }
      if (!flow_to(other, s)) return false;
    }
    if (out.empty()) return fail("tells no motion code apart by its halfword +" + std::to_string(site.key_offset));
    return true;
  }

  // The site's test that `target` is (-1: none).
  int test_of(u32 target) const {
    for (int t = 0; t < static_cast<int>(CODE_CUE_TESTS); ++t) {
      if (site.tests[t].routine != 0 && site.tests[t].routine == target) return t;
    }
    return -1;
  }

  // A list's ways from `pc` on, each to the return: one, or two at a test of the action byte (the
  // only one of the list), or one more at each branch on a test's result (two tests at most, the
  // second on a way of the first).
  bool walk(u32 pc, regs s, s16 code, way w, std::vector<way>& out) {
    const std::string where = in_list(code);
    for (u32 steps = 0; steps <= (site.end - site.entry) / 4; ++steps) {
      if (!inside(pc)) return fail("runs out of itself at " + hex(pc) + where);
      const u32 word = psp_load_u32(pc);
      const decoded d = decode(pc, word);
      if (d.f == flow::none) {
        const int own = byte_test_step(pc, word, s, w, where);
        if (own < 0) return false;
        if (own == 0 && !apply(word, s)) return fail(unknown(pc, word));
        pc += 4;
        continue;
      }
      if (d.f == flow::ret || to_exit(d)) {
        if (d.f != flow::ret && !slot(pc, s)) return false;
        if (!byte_tests_decided(w, where)) return false;
        for (u32 flag = 0; flag < 2; ++flag) {
          if (w.went[flag] == HALF_TOLD_ONCE) {
            const code_cue_test& test = site.tests[half_test_at(w, flag)];
            return fail("tests its halfword +" + std::to_string(test.offset) + " with " + std::to_string(test.equals) +
                        " at " + hex(w.test_calls[flag]) + where + " and returns without testing it with " +
                        std::to_string(test.also));
          }
        }
        out.push_back(std::move(w));
        return true;
      }
      if (d.f == flow::other) return fail("leaves its straight code with " + hex(word) + " at " + hex(pc) + where);
      if ((d.f == flow::jump || d.f == flow::branch) && d.target <= pc) {
        return fail("branches back to " + hex(d.target) + " at " + hex(pc) + where);
      }
      if (d.likely) return fail("skips its delay slot with " + hex(word) + " at " + hex(pc) + where);
      const regs before = s;
      if (!slot(pc, s, &w, where)) return false;
      if (d.f == flow::call) {
        w.calls.push_back({pc, d.target, s.get(R_A0), s.get(R_A1), s.get(R_A2), s.get(R_A3), s.get(R_T0), s.get(R_T1),
                           s.get(R_T2)});
        clobber_call(s);
        if (d.target == site.pick) s.set(R_V0, {kind::pick, pc});
        if (test_of(d.target) >= 0) {
          if (w.action_fork != 0) return fail("tests the entity at " + hex(pc) + where + " after its test of its action byte");
          if (w.test_calls.size() == 2) return fail("tests the entity a third time at " + hex(pc) + where);
          w.test_calls.push_back(pc);
          s.set(R_V0, {kind::result, pc});
        }
        pc += 8;
        continue;
      }
      if (d.f == flow::jump) {
        pc = d.target;
        continue;
      }
      const u32 op = word >> 26;
      const value x = before.get((word >> 21) & 31), y = before.get((word >> 16) & 31);
      const u32 equal = op == 0x04 ? d.target : pc + 8, other = op == 0x04 ? pc + 8 : d.target;
      const bool compares = op == 0x04 || op == 0x05;
      // a byte read signed for a test below its value: only the compare's result branched on
      const auto below_byte = [&](value v) {
        return v.k == kind::below || (v.k == kind::byte && site.tests[packed_test(v.v)].below);
      };
      if ((op != 0x11 && op != 0x12 && below_byte(x)) || (compares && below_byte(y))) {
        return byte_below_fork(pc, op, x, y, equal, other, s, code, std::move(w), out);
      }
      // a test's result (or its low byte), or the byte it reads unsigned, compared with the test's value
      const auto equal_test = [](value v) { return v.k == kind::result || v.k == kind::result_byte || v.k == kind::byte; };
      if (compares && (equal_test(x) || equal_test(y))) {
        const value tested = equal_test(x) ? x : y, against = equal_test(x) ? y : x;
        const bool byte = tested.k == kind::byte;
        // (the call that made the result, or the read of the byte, is among this way's tests)
        const u32 made = byte ? packed_pc(tested.v) : tested.v;
        const u32 flag = static_cast<u32>(std::find(w.test_calls.begin(), w.test_calls.end(), made) - w.test_calls.begin());
        const code_cue_test& test =
            site.tests[byte ? packed_test(tested.v) : static_cast<u32>(test_of(decode(made, psp_load_u32(made)).target))];
        const std::string of = byte ? byte_name(packed_test(tested.v)) : "the result of its test at " + hex(made);
        if (against.k != kind::constant || against.v != test.equals) {
          return fail("compares " + of + " at " + hex(pc) + where + " with " +
                      (against.k == kind::constant ? std::to_string(static_cast<s32>(against.v)) : "no immediate") +
                      ", where the test is whether it is " + std::to_string(test.equals));
        }
        if ((tested.k == kind::result_byte) != test.low_byte) {
          return fail("compares " + of + (test.low_byte ? " whole" : " by its low byte") + " at " + hex(pc) + where +
                      ", where the test is of " + (test.low_byte ? "its low byte" : "all of it"));
        }
        if (w.went[flag] != 2) return fail("tests " + of + " a second time at " + hex(pc) + where);
        if (test.ends) return gate(pc, made, flag, equal, other, s, code, std::move(w), out);
        way taken = w;
        taken.went[flag] = 1;
        w.went[flag] = 0;
        return walk(equal, s, code, std::move(taken), out) && walk(other, s, code, std::move(w), out);
      }
      if (compares && (x.k == kind::half || y.k == kind::half)) {
        return halfword_fork(pc, x.k == kind::half ? x : y, x.k == kind::half ? y : x, equal, other, s, code,
                             std::move(w), out);
      }
      const value tested = constant(site.action_value);
      const bool action_test = compares && ((x.k == kind::action && y == tested) || (y.k == kind::action && x == tested));
      if (!action_test) {
        return fail("tests at " + hex(pc) + where + ", which is no test of its action byte nor of a test's result");
      }
      if (w.action_fork != 0) return fail("tests its action byte a second time at " + hex(pc) + where);
      if (!w.test_calls.empty()) return fail("tests its action byte at " + hex(pc) + where + " after a test of the entity");
      way taken = w;
      taken.action_fork = w.action_fork = pc;
      taken.action_equal = true;
      return walk(other, s, code, std::move(w), out) && walk(equal, s, code, std::move(taken), out);
    }
    return fail("does not return" + where);
  }

  // The site's test whose byte a load of `base` + `at` reads (-1: none): the actor's byte, or the
  // record's byte through the actor's word that `base` holds.
  int byte_test_of(value base, u32 at) const {
    for (int t = 0; t < static_cast<int>(CODE_CUE_TESTS); ++t) {
      const code_cue_test& test = site.tests[t];
      if (test.routine != 0) continue;
      if (test.args == CODE_CUE_TEST_OF_BYTE && base.k == kind::actor && base.v + at == test.offset) return t;
      if (test.args == CODE_CUE_TEST_OF_RECORD_BYTE && base.k == kind::record && base.v == test.record &&
          at == test.offset) {
        return t;
      }
    }
    return -1;
  }
  // Whether the actor's word at `base` + `at` is the one a test's record lies at.
  bool record_word(value base, u32 at) const {
    for (const code_cue_test& test : site.tests) {
      if (test.routine == 0 && test.args == CODE_CUE_TEST_OF_RECORD_BYTE && base.k == kind::actor &&
          base.v + at == test.record) {
        return true;
      }
    }
    return false;
  }
  std::string byte_name(u32 t) const {
    const code_cue_test& test = site.tests[t];
    return test.args == CODE_CUE_TEST_OF_BYTE
               ? "its byte +" + std::to_string(test.offset)
               : "the byte +" + std::to_string(test.offset) + " of its record at +" + std::to_string(test.record);
  }
  // An instruction of a list that reads a tested byte, or compares a byte read signed: 1 when it
  // is such (a byte read is the test made there, where a call would be), 0 when it is not, -1
  // when refused.
  int byte_test_step(u32 pc, u32 word, regs& s, way& w, const std::string& where) {
    const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31;
    const u32 simm = static_cast<u32>(static_cast<s32>(static_cast<s16>(word & 0xFFFF)));
    const value base = s.get(rs);
    const bool load = op == 0x20 || op == 0x21 || op == 0x23 || op == 0x24 || op == 0x25;
    const int t = load ? byte_test_of(base, simm) : -1;
    if (t >= 0) {
      const bool below = site.tests[t].below;
      if (op != (below ? 0x20u : 0x24u)) {
        // (a byte compared equal read any other way is no read of it: a branch on it is refused)
        if (!below) return 0;
        fail("reads " + byte_name(t) + " at " + hex(pc) + where + " with " + hex(word) +
             ", where its test reads it as a signed byte");
        return -1;
      }
      if (w.action_fork != 0) {
        fail("tests the entity at " + hex(pc) + where + " after its test of its action byte");
        return -1;
      }
      if (w.test_calls.size() == 2) {
        fail("tests the entity a third time at " + hex(pc) + where);
        return -1;
      }
      call made{pc, 0, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN};
      made.byte_test = t;
      w.calls.push_back(made);
      w.test_calls.push_back(pc);
      s.set(rt, {kind::byte, pc | static_cast<u32>(t)});
      return 1;
    }
    if (base.k != kind::byte || !site.tests[packed_test(base.v)].below) return 0;
    const u32 below = site.tests[packed_test(base.v)].equals;
    if (op != 0x0A || simm != below) {
      fail("compares " + byte_name(packed_test(base.v)) + " at " + hex(pc) + where + " with " + hex(word) +
           ", where its test is whether it is below " + std::to_string(static_cast<s32>(below)));
      return -1;
    }
    s.set(rt, {kind::below, base.v});
    return 1;
  }
  // A branch on a byte read signed: only its compare below the test's value against zero, each
  // way walked with the test's flag (set where the byte is below).
  bool byte_below_fork(u32 pc, u32 op, value x, value y, u32 equal, u32 other, const regs& s, s16 code, way w,
                       std::vector<way>& out) {
    const std::string where = in_list(code);
    const auto of_test = [&](value v) { return v.k == kind::below || v.k == kind::byte; };
    const value compared = of_test(x) ? x : y, against = compared == x ? y : x;
    const u32 read_at = packed_pc(compared.v);
    const std::string of = byte_name(packed_test(compared.v)) + " read at " + hex(read_at);
    if (compared.k != kind::below || (op != 0x04 && op != 0x05) || !(against == constant(0))) {
      return fail("branches on " + of + " at " + hex(pc) + where + " by no compare of it below " +
                  std::to_string(static_cast<s32>(site.tests[packed_test(compared.v)].equals)) + " with zero");
    }
    const u32 flag = static_cast<u32>(std::find(w.test_calls.begin(), w.test_calls.end(), read_at) - w.test_calls.begin());
    if (w.went[flag] != 2) return fail("tests " + of + " a second time at " + hex(pc) + where);
    // (the compare's result is 1 where the byte is below: not equal to zero)
    way holds = w;
    holds.went[flag] = 1;
    w.went[flag] = 0;
    return walk(other, s, code, std::move(holds), out) && walk(equal, s, code, std::move(w), out);
  }
  // A way at its return has read each tested byte once and branched on every byte it read (a
  // halfword test is made at its compare, not at its read).
  bool byte_tests_decided(const way& w, const std::string& where) {
    for (size_t k = 0; k < w.calls.size(); ++k) {
      const call& c = w.calls[k];
      if (c.byte_test < 0 || site.tests[c.byte_test].args == CODE_CUE_TEST_OF_HALFWORD) continue;
      for (size_t e = 0; e < k; ++e) {
        if (w.calls[e].byte_test == c.byte_test) {
          return fail("tests " + byte_name(c.byte_test) + " a second time at " + hex(c.pc) + where);
        }
      }
      const size_t flag = std::find(w.test_calls.begin(), w.test_calls.end(), c.pc) - w.test_calls.begin();
      if (w.went[flag] == 2) {
        return fail("reads " + byte_name(c.byte_test) + " at " + hex(c.pc) + where + " and branches on no compare of it");
      }
    }
    return true;
  }

  // A way's halfword test whose first value it has compared, not yet the second.
  static constexpr u8 HALF_TOLD_ONCE = 3;
  // The site's test whose halfword the way's test of flag `flag` compares.
  u32 half_test_at(const way& w, u32 flag) const {
    for (const call& c : w.calls) {
      if (c.byte_test >= 0 && c.pc == w.test_calls[flag]) return static_cast<u32>(c.byte_test);
    }
    return 0;
  }

  // A branch on the halfword of the site's test `loaded.v`: its first compare, with the test's
  // value, opens the test; its second, on the first's other way, is with the test's other value;
  // the equal way of either sets the test's flag.
  bool halfword_fork(u32 pc, value loaded, value against, u32 equal, u32 other, const regs& s, s16 code, way w,
                     std::vector<way>& out) {
    const std::string where = in_list(code);
    const code_cue_test& test = site.tests[loaded.v];
    const std::string of = "its halfword +" + std::to_string(test.offset);
    u32 flag = 0;
    bool opened = false, second = false;
    for (const call& c : w.calls) {
      if (c.byte_test != static_cast<int>(loaded.v)) continue;
      // (its compare is among this way's tests)
      flag = static_cast<u32>(std::find(w.test_calls.begin(), w.test_calls.end(), c.pc) - w.test_calls.begin());
      opened = true;
      second = w.went[flag] == HALF_TOLD_ONCE;
    }
    if (opened && !second) return fail("tests " + of + " a second time at " + hex(pc) + where);
    const u32 value_of = second ? test.also : test.equals;
    if (against.k != kind::constant || against.v != value_of) {
      return fail("compares " + of + " at " + hex(pc) + where + " with " +
                  (against.k == kind::constant ? std::to_string(static_cast<s32>(against.v)) : "no immediate") +
                  ", where the test is whether it is " + std::to_string(test.equals) + ", then " +
                  std::to_string(test.also));
    }
    if (!second) {
      if (w.action_fork != 0) return fail("tests the entity at " + hex(pc) + where + " after its test of its action byte");
      if (w.test_calls.size() == 2) return fail("tests the entity a third time at " + hex(pc) + where);
      call made{pc, 0, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN};
      made.byte_test = static_cast<int>(loaded.v);
      w.calls.push_back(made);
      flag = static_cast<u32>(w.test_calls.size());
      w.test_calls.push_back(pc);
    }
    way taken = w;
    taken.went[flag] = 1;
    w.went[flag] = second ? 0 : HALF_TOLD_ONCE;
    return walk(equal, s, code, std::move(taken), out) && walk(other, s, code, std::move(w), out);
  }

  // A branch on the result of a test that ends its list: the way where it does not hold must
  // return making no cue; the list goes on on the other alone.
  bool gate(u32 pc, u32 made_at, u32 flag, u32 equal, u32 other, const regs& s, s16 code, way w, std::vector<way>& out) {
    const std::string where = in_list(code);
    way ending = w;
    ending.went[flag] = 0;
    std::vector<way> ended;
    if (!walk(other, s, code, ending, ended)) return false;
    for (const way& e : ended) {
      if (e.calls.size() != w.calls.size()) {
        return fail("goes on at " + hex(e.calls[w.calls.size()].pc) + where + " where its test at " + hex(made_at) +
                    " (at " + hex(pc) + ") ends the list");
      }
    }
    w.went[flag] = 1;
    return walk(equal, s, code, std::move(w), out);
  }

  // The site's short routine that `target` is (CODE_CUE_SHORTS: none), and that one where a pick
  // may hand it its result.
  u32 short_of(u32 target) const {
    u32 k = 0;
    while (k < CODE_CUE_SHORTS && (target == 0 || target != site.short_sounds[k])) ++k;
    return k;
  }
  u32 drawn_short_of(u32 target) const {
    const u32 k = short_of(target);
    return k < CODE_CUE_SHORTS && ((site.drawn_shorts >> k) & 1) != 0 ? k : CODE_CUE_SHORTS;
  }

  // The cues the calls make. False when a call is no cue's.
  bool cues_of(const std::vector<call>& calls, s16 code, std::vector<code_cue>& cues, std::vector<u32>& at,
               const std::vector<u32>& test_calls) {
    const std::string where = in_list(code);
    const auto is_actor = [](value v) { return v.k == kind::actor && v.v == 0; };
    std::string bad;
    const auto imm = [&](const call& c, u32 reg, value v, u32 limit, bool is_signed) -> u32 {
      const std::string of = std::string(REG_NAMES[reg]) + " of its call at " + hex(c.pc) + where;
      if (v.k != kind::constant) {
        if (bad.empty()) bad = "sets " + of + " from no immediate of its code";
        return 0;
      }
      const bool fits = is_signed ? static_cast<s32>(v.v) >= -static_cast<s32>(limit) - 1 && static_cast<s32>(v.v) <= static_cast<s32>(limit)
                                  : v.v <= limit;
      if (!fits && bad.empty()) bad = "sets " + of + " to " + std::to_string(static_cast<s32>(v.v)) + ", out of a cue's range";
      return v.v;
    };
    // A sound or a draw's id: an immediate, or a word of the chosen cue table.
    const auto sound = [&](const call& c, u32 reg, value v) -> s16 {
      if (v.k == kind::table_word) return static_cast<s16>(CODE_CUE_TABLE_WORD + v.v);
      return static_cast<s16>(imm(c, reg, v, 0x7FFF, true));
    };
    for (u32 k = 0; k < calls.size(); ++k) {
      const call& c = calls[k];
      code_cue cue{CODE_CUE_FRAME, 0, 0, 0, 0, 0, 0, CODE_CUE_NO_ALT, 0, 0};
      u16 flag = 0;
      while (flag < test_calls.size() && test_calls[flag] != c.pc) ++flag;
      if (c.byte_test >= 0) {
        cue.form = CODE_CUE_TEST;
        cue.cls = static_cast<u8>(c.byte_test);
        cue.end = flag;
        at.push_back(c.pc);
      } else if (c.target == site.pick && site.pick != 0) {
        const u32 fed = k + 1 < calls.size() ? drawn_short_of(calls[k + 1].target) : CODE_CUE_SHORTS;
        if (k + 1 >= calls.size() || (calls[k + 1].target != site.frame_sound && fed == CODE_CUE_SHORTS) ||
            !(calls[k + 1].a2 == value{kind::pick, c.pc})) {
          return fail("makes the pick at " + hex(c.pc) + where + " without handing its result to the next cue");
        }
        const call& next = calls[k + 1];
        if (!is_actor(next.a0)) return fail("hands its call at " + hex(next.pc) + where + " no actor in a0");
        cue.pick = 1;
        cue.sound = sound(c, R_A1, c.a1);
        cue.w1 = static_cast<u8>(imm(c, R_A2, c.a2, 0xFF, false));
        cue.alt = sound(c, R_A3, c.a3);
        cue.w2 = static_cast<u8>(imm(c, R_T0, c.t0, 0xFF, false));
        cue.frame = static_cast<u16>(imm(next, R_A1, next.a1, 0xFFFF, false));
        if (next.target == site.frame_sound) {
          cue.joint = static_cast<u8>(imm(next, R_A3, next.a3, 0xFF, false));
        } else {
          cue.form = CODE_CUE_SHORT;
          cue.cls = static_cast<u8>(fed);
        }
        ++k;
        at.push_back(next.pc);
      } else if (test_of(c.target) >= 0) {
        const code_cue_test& test = site.tests[test_of(c.target)];
        const bool handed = test.args == CODE_CUE_TEST_OF_ACTOR ? is_actor(c.a0)
                            : test.args == CODE_CUE_TEST_OF_ACTOR_HANDED
                                ? is_actor(c.a0) && c.a1 == constant(test.handed[0]) && c.a2 == constant(test.handed[1])
                                : c.a0.k == kind::game_state && c.a1.k == kind::slot;
        if (!handed) {
          return fail("hands its test at " + hex(c.pc) + where +
                      (test.args == CODE_CUE_TEST_OF_ACTOR ? " no actor in a0"
                       : test.args == CODE_CUE_TEST_OF_ACTOR_HANDED
                           ? " other than the actor, " + std::to_string(test.handed[0]) + " and " + std::to_string(test.handed[1])
                           : " no GameState pointer and slot"));
        }
        cue.form = CODE_CUE_TEST;
        cue.cls = static_cast<u8>(test_of(c.target));
        cue.end = flag;
        at.push_back(c.pc);
      } else {
        const u32 short_kind = short_of(c.target);
        const bool known = c.target != 0 && (c.target == site.frame_sound || c.target == site.span_sound ||
                                             c.target == site.direct_sound || c.target == site.value_sound ||
                                             short_kind < CODE_CUE_SHORTS);
        if (!known) return fail("calls " + hex(c.target) + " at " + hex(c.pc) + where + ", none of its cue routines");
        if (!is_actor(c.a0)) return fail("hands its call at " + hex(c.pc) + where + " no actor in a0");
        cue.frame = static_cast<u16>(imm(c, R_A1, c.a1, 0xFFFF, false));
        if (short_kind < CODE_CUE_SHORTS) {
          cue.form = CODE_CUE_SHORT;
          cue.cls = static_cast<u8>(short_kind);
          cue.sound = static_cast<s16>(imm(c, R_A2, c.a2, 0x7FFF, true));
        } else if (c.target == site.span_sound) {
          cue.form = CODE_CUE_SPAN;
          cue.end = static_cast<u16>(imm(c, R_A2, c.a2, 0xFFFF, false));
          cue.sound = static_cast<s16>(imm(c, R_A3, c.a3, 0x7FFF, true));
          cue.joint = static_cast<u8>(imm(c, R_T0, c.t0, 0xFF, false));
          cue.cls = static_cast<u8>(imm(c, R_T1, c.t1, 0xFF, false));
          if (bad.empty() && imm(c, R_T2, c.t2, 0, false) != 0) bad = "hands its call at " + hex(c.pc) + where + " a layer other than 0";
        } else {
          cue.form = c.target == site.direct_sound ? CODE_CUE_DIRECT
                     : c.target == site.value_sound ? CODE_CUE_VALUE
                                                     : CODE_CUE_FRAME;
          cue.sound = sound(c, R_A2, c.a2);
          cue.joint = static_cast<u8>(imm(c, R_A3, c.a3, 0xFF, false));
          if (cue.form == CODE_CUE_VALUE) cue.cls = static_cast<u8>(imm(c, R_T0, c.t0, 0xFF, false));
        }
        at.push_back(c.pc);
      }
      if (!bad.empty()) return fail(bad);
      cues.push_back(cue);
    }
    return true;
  }

  // A list whose two ways at the action test differ in one frame cue's sound: that cue's sound
  // (the tested value's way) and its alternative (the other's).
  bool merge(std::vector<code_cue>& equal, const std::vector<code_cue>& other, u32 fork, s16 code) {
    const std::string at = "the two ways of its test of the action byte at " + hex(fork) + in_list(code);
    if (equal.size() != other.size()) return fail(at + " make " + std::to_string(equal.size()) + " and " +
                                                  std::to_string(other.size()) + " cues");
    u32 differ = 0;
    for (u32 k = 0; k < equal.size(); ++k) {
      if (equal[k] == other[k]) continue;
      code_cue sound_apart = other[k];
      sound_apart.sound = equal[k].sound;
      if (++differ > 1 || equal[k].form != CODE_CUE_FRAME || equal[k].pick || !(sound_apart == equal[k])) {
        return fail(at + " differ in more than one cue's sound");
      }
      equal[k].alt = other[k].sound;
    }
    return true;
  }

  // The cues of a list whose ways part at tests of the entity: every way's cues in the order of
  // their calls, each made on the ways of the tests that its `when` names.
  bool merge_ways(const std::vector<way>& ways, s16 code, std::vector<code_cue>& cues, std::vector<u32>& at) {
    struct made {
      u32 at;
      code_cue cue;
      u32 on;  // bit i: made on way i
    };
    std::vector<made> all;
    for (u32 i = 0; i < ways.size(); ++i) {
      std::vector<code_cue> way_cues;
      std::vector<u32> way_at;
      if (!cues_of(ways[i].calls, code, way_cues, way_at, ways[i].test_calls)) return false;
      for (u32 k = 0; k < way_cues.size(); ++k) {
        // (a test's call is the same cue on every way: each way makes the list's first test first)
        made* same = nullptr;
        for (made& m : all) {
          if (m.at == way_at[k] && m.cue == way_cues[k]) same = &m;
        }
        if (same != nullptr) same->on |= 1u << i;
        else all.push_back({way_at[k], way_cues[k], 1u << i});
      }
    }
    // Each way's calls run forwards, so the order of the calls is each way's order.
    std::stable_sort(all.begin(), all.end(), [](const made& a, const made& b) { return a.at < b.at; });
    for (made& m : all) {
      u8 when = CODE_CUE_ALWAYS;
      for (; when <= CODE_CUE_UNLESS_A_AND_B; ++when) {
        u32 on = 0;
        for (u32 i = 0; i < ways.size(); ++i) {
          const u32 flags = (ways[i].went[0] == 1 ? 1u : 0u) | (ways[i].went[1] == 1 ? 2u : 0u);
          if (code_cue_when_holds(when, flags)) on |= 1u << i;
        }
        if (on == m.on) break;
      }
      if (when > CODE_CUE_UNLESS_A_AND_B) {
        return fail("makes its cue at " + hex(m.at) + in_list(code) +
                    " on ways that its tests do not tell");
      }
      m.cue.when = when;
      cues.push_back(m.cue);
      at.push_back(m.at);
    }
    return true;
  }

  bool read(code_cue_read_lists& out) {
    std::vector<dispatch> tests;
    if (!head(tests)) return false;
    for (const dispatch& t : tests) {
      bool seen = false;
      for (const code_cue_list& l : out.lists) seen = seen || l.code == t.code;
      if (seen) continue;  // a second test of one code is never reached
      if (t.code != 0 && (t.code == site.own_codes[0] || t.code == site.own_codes[1])) continue;
      std::vector<way> ways;
      if (!walk(t.start, t.state, t.code, {}, ways)) return false;
      std::vector<code_cue> cues;
      std::vector<u32> at;
      if (const u32 fork = ways[0].action_fork; fork != 0) {
        // the way the action byte is not the site's value, then the way it is
        std::vector<code_cue> other_cues;
        std::vector<u32> other_at;
        if (!cues_of(ways[1].calls, t.code, cues, at, {}) || !cues_of(ways[0].calls, t.code, other_cues, other_at, {}) ||
            !merge(cues, other_cues, fork, t.code)) {
          return false;
        }
      } else if (ways.size() == 1) {
        if (!cues_of(ways[0].calls, t.code, cues, at, ways[0].test_calls)) return false;
      } else if (!merge_ways(ways, t.code, cues, at)) {
        return false;
      }
      if (cues.empty()) continue;  // a code tested apart that has no cues
      if (out.cues.size() + cues.size() > CODE_CUE_MOST) {
        return fail("makes more than " + std::to_string(CODE_CUE_MOST) + " cues by the list of motion " +
                    std::to_string(t.code));
      }
      out.lists.push_back({t.code, 0, static_cast<u16>(out.cues.size()), static_cast<u16>(cues.size())});
      out.starts.push_back(t.start);
      out.cues.insert(out.cues.end(), cues.begin(), cues.end());
      out.calls.insert(out.calls.end(), at.begin(), at.end());
    }
    return true;
  }
};

constexpr const char* WHEN_TEXT[] = {"", " where test A holds", " where test A fails", " where tests A and B hold",
                                     " where test A holds and B fails", " unless tests A and B hold"};

std::string when_text(u8 when) { return when <= CODE_CUE_UNLESS_A_AND_B ? WHEN_TEXT[when] : " on no way"; }
std::string form_text_of(const code_cue& c);
std::string form_text(const code_cue& c) { return form_text_of(c) + when_text(c.when); }
std::string form_text_of(const code_cue& c) {
  char b[96];
  if (c.form == CODE_CUE_TEST) {
    std::snprintf(b, sizeof b, "test %u of the entity (flag %c)", c.cls + 1u, c.end == 0 ? 'A' : 'B');
  } else if (c.form == CODE_CUE_SPAN) {
    std::snprintf(b, sizeof b, "a span cue (%u to %u, sound %d, joint %u, %u)", c.frame, c.end, c.sound, c.joint, c.cls);
  } else if (c.form == CODE_CUE_SHORT && c.pick) {
    std::snprintf(b, sizeof b, "a drawn cue of routine %u (frame %u, %d by %u or %d by %u)", c.cls + 1u, c.frame,
                  c.sound, c.w1, c.alt, c.w2);
  } else if (c.form == CODE_CUE_SHORT) {
    std::snprintf(b, sizeof b, "a cue of routine %u (frame %u, sound %d)", c.cls + 1u, c.frame, c.sound);
  } else if (c.pick) {
    std::snprintf(b, sizeof b, "a drawn cue (frame %u, joint %u, %d by %u or %d by %u)", c.frame, c.joint, c.sound, c.w1,
                  c.alt, c.w2);
  } else {
    const char* f = c.form == CODE_CUE_DIRECT ? "a direct cue" : c.form == CODE_CUE_VALUE ? "a cue with a value" : "a cue";
    std::snprintf(b, sizeof b, "%s (frame %u, sound %d, joint %u", f, c.frame, c.sound, c.joint);
    std::string s = b;
    if (c.form == CODE_CUE_VALUE) s += ", value " + std::to_string(c.cls);
    if (c.alt != CODE_CUE_NO_ALT) s += ", else sound " + std::to_string(c.alt);
    return s + ")";
  }
  return b;
}

// The read lists against what is known: every known code with its count, every known cue in its
// place, and no code the known lists do not have.
bool agree(const code_cue_site& site, const code_cue_read_lists& read, std::string& why) {
  const code_cue_lists& known = site.known;
  if (known.list_count == 0) return true;
  for (u32 i = 0; i < known.list_count; ++i) {
    const code_cue_list& k = known.lists[i];
    const std::string motion = "motion " + std::to_string(k.code);
    const code_cue_list* r = nullptr;
    for (const code_cue_list& l : read.lists) {
      if (l.code == k.code) r = &l;
    }
    // A list known up to an open end has at least its known cues, and one at the least.
    u32 count = 0;
    bool open = false;
    for (u32 c = k.first; c < k.first + k.count && c < known.cue_count; ++c) {
      const code_cue& q = known.cues[c];
      open = open || (q.form == CODE_CUE_NOT_GIVEN && q.end == 0);
      count += q.form == CODE_CUE_NOT_GIVEN ? q.end : 1;
    }
    if (open && count == 0) count = 1;
    const std::string has = (open ? "at least " : "") + std::to_string(count);
    if (r == nullptr) {
      why = "gives " + motion + " no cues, where it has " + has;
      return false;
    }
    const u32 first_call = read.calls[r->first];
    if (open ? r->count < count : r->count != count) {
      why = "gives " + motion + " " + std::to_string(r->count) + " cues (its first call at " + hex(first_call) +
            "), where it has " + has;
      return false;
    }
    u32 place = r->first;
    for (u32 c = k.first; c < k.first + k.count; ++c) {
      const code_cue& want = known.cues[c];
      if (want.form == CODE_CUE_NOT_GIVEN && want.end == 0) break;
      if (want.form == CODE_CUE_NOT_GIVEN) {
        place += want.end;
        continue;
      }
      if (!(read.cues[place] == want)) {
        why = "makes cue " + std::to_string(place - r->first + 1) + " of " + motion + " at " + hex(read.calls[place]) +
              " " + form_text(read.cues[place]) + ", where it is " + form_text(want);
        return false;
      }
      ++place;
    }
  }
  for (const code_cue_list& l : read.lists) {
    bool listed = false;
    for (u32 i = 0; i < known.list_count; ++i) listed = listed || known.lists[i].code == l.code;
    if (!listed) {
      why = "gives motion " + std::to_string(l.code) + " cues (its first call at " + hex(read.calls[l.first]) +
            "), where it has none";
      return false;
    }
  }
  return true;
}

// Whether drawn cue `q` is the draw `p`.
bool draw_is(const code_cue_pick& p, const code_cue& q) {
  const u32 kind = q.form == CODE_CUE_SHORT ? 1u + q.cls : 0u;
  return kind == p.kind && q.sound == p.sound && q.alt == p.alt && q.w1 == p.w1 && q.w2 == p.w2 &&
         (p.frame == 0 || q.frame == p.frame) && q.when == p.when;
}
std::string pick_text(const code_cue_pick& p) {
  char b[96];
  std::snprintf(b, sizeof b, "draw of %d by %u or %d by %u", p.sound, p.w1, p.alt, p.w2);
  std::string s = b;
  if (p.kind != 0) s += " for routine " + std::to_string(p.kind);
  if (p.frame != 0) s += " at frame " + std::to_string(p.frame);
  return s + when_text(p.when);
}
// Each motion's list makes the draws the bounds give it (one drawn cue each, those that fix a
// frame taken first, so that a draw of any frame does not take the cue of one that fixes it), and
// where they give every draw, none besides. Codes sharing a list are each held to their own.
bool picks_made(const code_cue_bounds& b, const code_cue_read_lists& read, std::string& why) {
  const std::span<const code_cue_pick> picks(b.picks, b.pick_count);
  for (const code_cue_list& l : read.lists) {
    std::vector<const code_cue_pick*> open;  // the motion's draws not yet made
    for (const code_cue_pick& p : picks) {
      if (p.code == l.code) open.push_back(&p);
    }
    for (u32 k = l.first; k < l.first + l.count; ++k) {
      const code_cue& q = read.cues[k];
      if (!q.pick) continue;
      auto made = open.end();
      for (const bool fixed : {true, false}) {
        if (made == open.end()) {
          made = std::find_if(open.begin(), open.end(),
                              [&](const code_cue_pick* p) { return (p->frame != 0) == fixed && draw_is(*p, q); });
        }
      }
      if (made != open.end()) {
        open.erase(made);
      } else if (b.every_pick) {
        why = "makes cue " + std::to_string(k - l.first + 1) + " of motion " + std::to_string(l.code) + " at " +
              hex(read.calls[k]) + " " + form_text(q) + ", a draw its motion does not make";
        return false;
      }
    }
    if (!open.empty()) {
      why = "makes no " + pick_text(*open.front()) + " in the list of motion " + std::to_string(l.code) +
            " (its first call at " + hex(read.calls[l.first]) + "), where it has one";
      return false;
    }
  }
  return true;
}

// The read lists within the bounds of the site's timeline: each list (once where codes share it)
// and every cue of it.
bool within(const code_cue_site& site, const code_cue_read_lists& read, std::string& why) {
  if (site.bounds == nullptr) return true;
  const code_cue_bounds& b = *site.bounds;
  u32 lists = 0, drawn = 0, counts[CODE_CUE_KINDS] = {}, drawn_counts[CODE_CUE_KINDS] = {}, tested_lists = 0,
      optioned = 0;
  const auto has = [&site](const code_cue_bounds::sound_set& set, s16 sound, u8 table_words = 0) {
    const u32 word = static_cast<u32>(sound - CODE_CUE_TABLE_WORD);
    if (site.cue_table != 0 && sound >= CODE_CUE_TABLE_WORD && word < CODE_CUE_TABLE_WORDS) {
      return ((table_words >> word) & 1) != 0;
    }
    return sound >= 0 && sound < 256 && ((set.bits[sound / 64] >> (sound % 64)) & 1) != 0;
  };
  for (u32 i = 0; i < read.lists.size(); ++i) {
    bool shared = false;
    for (u32 j = 0; j < i; ++j) shared = shared || read.starts[j] == read.starts[i];
    if (shared) continue;
    const code_cue_list& l = read.lists[i];
    const std::string motion = " of motion " + std::to_string(l.code);
    ++lists;
    // Its entries: the cues made where no test holds, and once those made only where one does.
    u32 entries = 0;
    bool tests = false, tested = false;
    for (u32 k = l.first; k < l.first + l.count; ++k) {
      const code_cue& q = read.cues[k];
      tests = tests || q.form == CODE_CUE_TEST;
      if (q.form == CODE_CUE_TEST) continue;
      if (code_cue_when_holds(q.when, 0)) ++entries;
      else tested = true;
    }
    entries += tested ? 1 : 0;
    tested_lists += tests ? 1 : 0;
    if (b.most_per_list != 0 && entries > b.most_per_list) {
      why = "gives motion " + std::to_string(l.code) + " " + std::to_string(entries) + " cues (its first call at " +
            hex(read.calls[l.first]) + "), more than the " + std::to_string(b.most_per_list) + " of its longest list";
      return false;
    }
    for (u32 k = l.first; k < l.first + l.count; ++k) {
      const code_cue& q = read.cues[k];
      if (q.form == CODE_CUE_TEST) continue;
      const std::string cue = "makes cue " + std::to_string(k - l.first + 1) + motion + " at " + hex(read.calls[k]) +
                              " " + form_text(q);
      // (a voice option counts on whichever ways of the tests its cue is made)
      optioned += q.form == CODE_CUE_FRAME && q.joint != 0 ? 1 : 0;
      const bool on_frames = (b.last_frame == 0 || (q.frame >= b.first_frame && q.frame <= b.last_frame)) &&
                             !(b.even_frames && q.frame % 2 != 0);
      if (!code_cue_when_holds(q.when, 0)) {
        // made only where a test holds: held to the frame and sounds of such cues (their frame,
        // where the bounds name none, one of the lists' frames as any other cue's)
        if (b.tested_frame != 0 ? q.frame != b.tested_frame : !on_frames) {
          why = cue + ", at a frame none of its tested cues has";
          return false;
        }
        if (!q.pick && !has(b.tested_sounds, q.sound)) {
          why = cue + ", a sound none of its tested cues has";
          return false;
        }
        continue;
      }
      if (!on_frames) {
        why = cue + ", at a frame none of its lists has";
        return false;
      }
      const u32 kind = q.form == CODE_CUE_SHORT ? 1u + q.cls : 0u;
      if (q.pick) {
        ++drawn;
        ++drawn_counts[kind];
        if (!has(b.drawn_sounds, q.sound, b.drawn_table_words) || !has(b.drawn_sounds, q.alt, b.drawn_table_words)) {
          why = cue + ", a draw none of its drawn cues makes";
          return false;
        }
        continue;
      }
      if (q.form != CODE_CUE_FRAME && q.form != CODE_CUE_SHORT) continue;
      ++counts[kind];
      if (!has(b.sounds[kind], q.sound, kind == 0 ? b.table_words : 0)) {
        why = cue + ", a sound none of its cues of that routine has";
        return false;
      }
    }
  }
  const auto count_is = [&](u32 got, u16 want, const std::string& what) {
    if (want == CODE_CUE_ANY || got == want) return true;
    why = "gives " + std::to_string(got) + " " + what + ", where it has " + std::to_string(want);
    return false;
  };
  if (!count_is(lists, b.lists, "lists") || !count_is(drawn, b.drawn, "drawn cues") ||
      !count_is(optioned, b.optioned, "cues of " + hex(site.frame_sound) + " with a voice option") ||
      !count_is(tested_lists, b.tested_lists, "lists that test the entity")) {
    return false;
  }
  bool drawn_by_kind = false;
  for (const u16 n : b.drawn_counts) drawn_by_kind = drawn_by_kind || n != 0;
  for (u32 kind = 0; kind < CODE_CUE_KINDS; ++kind) {
    const u32 routine = kind == 0 ? site.frame_sound : site.short_sounds[kind - 1];
    if (!count_is(counts[kind], b.counts[kind], "cues of " + hex(routine))) return false;
    if (drawn_by_kind && !count_is(drawn_counts[kind], b.drawn_counts[kind], "drawn cues of " + hex(routine))) {
      return false;
    }
  }
  return b.picks == nullptr || picks_made(b, read, why);
}

// A read of one site, kept while the code it was read from is the same: the image of the overlay
// slot that holds it (its hash), or the routine's bytes outside any slot.
struct reading {
  const code_cue_site* site;
  u32 code_hash;
  bool refused;
  code_cue_read_lists lists;
  code_cue_lists view;
};

u32 code_hash_of(const code_cue_site& site) {
  const int slot = overlay_slot_of(site.entry);
  if (slot > 0) {
    const u32 h = overlay_slot_state_of(slot).hash;
    if (h != 0) return h;
  }
  const u8* bytes = psp_mem_translate(site.entry, site.end - site.entry);
  return bytes == nullptr ? 0 : fnv1a32(bytes, site.end - site.entry);
}

}  // namespace

bool code_cue_read(const code_cue_site& site, code_cue_read_lists& out, std::string& refusal) {
  out = {};
  auto refuse = [&](const std::string& what) {
    refusal = std::string(site.name) + " at " + hex(site.entry) + ": " + what +
              " (another version of the game, or a patched one?)";
    return false;
  };
  if (site.entry % 4 != 0 || site.end <= site.entry || site.end % 4 != 0 || site.end - site.entry > SPAN_LIMIT) {
    return refuse("its code's bounds " + hex(site.entry) + ".." + hex(site.end) + " are no routine's");
  }
  if (psp_mem_translate(site.entry, site.end - site.entry) == nullptr) return refuse("its code is not in guest memory");
  reader r{site, {}};
  if (!r.read(out)) {
    out = {};
    return refuse(r.why);
  }
  std::string why;
  if (!agree(site, out, why) || !within(site, out, why)) {
    out = {};
    return refuse(why);
  }
  return true;
}

namespace {
// Each thread keeps its own readings, so the lookup takes no lock.
thread_local std::vector<reading> readings;
}  // namespace

void psp_code_cues_reset() { readings.clear(); }

const code_cue_lists& code_cue_lists_get(const code_cue_site& site) {
  reading* r = nullptr;
  for (reading& each : readings) {
    if (each.site == &site) r = &each;
  }
  const u32 hash = code_hash_of(site);
  if (r != nullptr && r->code_hash == hash) return r->refused ? site.known : r->view;
  if (r == nullptr) r = &readings.emplace_back(reading{&site, 0, false, {}, {}});
  r->code_hash = hash;
  std::string refusal;
  r->refused = !code_cue_read(site, r->lists, refusal);
  if (r->refused) {
    // Said once per reading: the timeline plays on with the cues known of it.
    std::fprintf(stderr, "skql: %s; it plays the cues known of it\n", refusal.c_str());
    std::fflush(stderr);
    return site.known;
  }
  r->view = {r->lists.lists.data(), static_cast<u32>(r->lists.lists.size()), r->lists.cues.data(),
             static_cast<u32>(r->lists.cues.size())};
  return r->view;
}
