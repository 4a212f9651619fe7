#include "host/core/key_routines.h"

#include <cstdio>
#include <vector>

#include "host/core/guest_memory.h"

namespace {

// The object a routine is handed lives in the interpreter alone, at an address guest memory does
// not have, so that no guest byte is touched.
constexpr u32 OBJECT_BASE = 0x40000000;
// The most instructions one run may execute, and how far from its entry a routine may branch.
constexpr int STEP_LIMIT = 128;
constexpr u32 ROUTINE_SPAN = 0x400;
constexpr u32 R_A0 = 4, R_A1 = 5, R_V0 = 2, R_RA = 31;

// Where a value came from: the constants are what the routine itself holds (immediates and words
// of the executable), the rest is what it was handed or what it made of that.
enum class origin : u8 { unknown, constant, object, input, state, product, remainder, data };

struct value {
  u32 v = 0;
  origin from = origin::unknown;
  int stream = 0;        // 1 or 2: the generator a state, product or remainder belongs to
  u32 multiplier = 0;    // of a product
};

struct cell {
  u32 offset;
  value val;
};

struct step_seen {
  bool multiplied = false;
  bool divided = false;
  u32 multiplier = 0;
  u32 modulus = 0;
};

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

const char* const REG_NAMES[32] = {"zero", "at", "v0", "v1", "a0", "a1", "a2", "a3", "t0", "t1", "t2",
                                   "t3",   "t4", "t5", "t6", "t7", "s0", "s1", "s2", "s3", "s4", "s5",
                                   "s6",   "s7", "t8", "t9", "k0", "k1", "gp", "sp", "fp", "ra"};

struct machine {
  key_routine routine;
  key_routine_image image;
  value r[32];
  value hi, lo;
  std::vector<cell> object;
  // Offsets of the two states (known once the seed routine has been read): a load from them
  // gives a state of that generator.
  u32 state_offset[2] = {~0u, ~0u};
  step_seen steps[2];
  std::string why;

  bool fail(const std::string& what) {
    if (why.empty()) why = what;
    return false;
  }

  value* find(u32 offset) {
    for (cell& c : object) {
      if (c.offset == offset) return &c.val;
    }
    return nullptr;
  }

  bool read(u32 n, value& out) {
    if (n == 0) {
      out = value{0, origin::constant};
      return true;
    }
    if (r[n].from == origin::unknown) return fail(std::string("reads register ") + REG_NAMES[n] + ", which it is not handed");
    out = r[n];
    return true;
  }

  void write(u32 n, const value& v) {
    if (n != 0) r[n] = v;
  }

  // The result of an arithmetic or logical step on a and b: a move keeps what it moves, constants
  // make a constant, the object and constants an address in the object, anything else data.
  static value combine(u32 result, const value& a, const value& b) {
    if (a.from == origin::constant && b.from == origin::constant) return value{result, origin::constant};
    if ((a.from == origin::object && b.from == origin::constant) ||
        (a.from == origin::constant && b.from == origin::object)) {
      return value{result, origin::object};
    }
    return value{result, origin::data};
  }
  static value moved(u32 result, const value& a, const value& b) {
    if (b.from == origin::constant && b.v == 0 && result == a.v) return a;
    if (a.from == origin::constant && a.v == 0 && result == b.v) return b;
    return combine(result, a, b);
  }

  bool load(const value& base, u32 address, value& out) {
    if (base.from == origin::constant) {
      if (address % 4 != 0 || address < image.low || address > image.high - 4 || image.high < 4) {
        return fail("loads the word at " + hex(address) + ", outside the executable's image");
      }
      out = value{psp_load_u32(address), origin::constant};
      return true;
    }
    if (base.from != origin::object) return fail("loads through an address it computed from its input");
    const u32 offset = address - OBJECT_BASE;
    if (value* v = find(offset)) {
      out = *v;
      return true;
    }
    return fail("loads the object's word at +" + hex(offset) + ", which is neither of its generators' states");
  }

  bool store(const value& base, u32 address, const value& v) {
    if (base.from != origin::object) return fail("stores to " + hex(address) + ", outside the object it is handed");
    const u32 offset = address - OBJECT_BASE;
    if (value* old = find(offset)) {
      *old = v;
    } else {
      object.push_back(cell{offset, v});
    }
    return true;
  }

  bool multiply(const value& a, const value& b) {
    const value* state = nullptr;
    const value* constant = nullptr;
    if (a.from == origin::constant && b.from == origin::state) {
      constant = &a;
      state = &b;
    } else if (b.from == origin::constant && a.from == origin::state) {
      constant = &b;
      state = &a;
    } else {
      return fail("multiplies what is not a generator's state by a constant");
    }
    step_seen& s = steps[state->stream - 1];
    if (s.multiplied) return fail("multiplies generator " + std::to_string(state->stream) + " twice");
    s.multiplied = true;
    s.multiplier = constant->v;
    const u64 wide = static_cast<u64>(a.v) * b.v;
    lo = value{static_cast<u32>(wide), origin::product, state->stream, constant->v};
    hi = value{static_cast<u32>(wide >> 32), origin::data};
    return true;
  }

  bool divide(const value& a, const value& b) {
    if (a.from != origin::product || b.from != origin::constant) {
      return fail("divides what is not a generator's product by a constant");
    }
    if (b.v == 0) return fail("divides by 0");
    step_seen& s = steps[a.stream - 1];
    if (s.divided) return fail("takes the remainder of generator " + std::to_string(a.stream) + " twice");
    s.divided = true;
    s.modulus = b.v;
    lo = value{a.v / b.v, origin::data};
    hi = value{a.v % b.v, origin::remainder, a.stream};
    return true;
  }

  // Runs the routine from its entry to the end of the delay slot of its jr ra.
  bool run() {
    u32 pc = routine.address;
    bool in_slot = false, slot_returns = false;
    u32 slot_next = 0;
    for (int n = 0; n < STEP_LIMIT; ++n) {
      if (pc - routine.address >= ROUTINE_SPAN || pc < image.low || pc > image.high - 4 || image.high < 4) {
        if (n == 0) return fail("lies outside the executable's image " + hex(image.low) + ".." + hex(image.high));
        return fail("runs on to " + hex(pc) + ", outside itself");
      }
      branch b;
      if (!execute(pc, psp_load_u32(pc), b)) return false;
      if (b.is_branch) {
        if (in_slot) return fail("has a branch at " + hex(pc) + " in a delay slot");
        if (b.likely && !b.taken) {
          pc += 8;  // a likely branch not taken skips its slot
          continue;
        }
        in_slot = true;
        slot_returns = b.returns;
        slot_next = b.taken ? b.target : pc + 8;
        pc += 4;
        continue;
      }
      if (in_slot) {
        if (slot_returns) return true;
        in_slot = false;
        pc = slot_next;
        continue;
      }
      pc += 4;
    }
    return fail("runs past " + std::to_string(STEP_LIMIT) + " instructions without returning");
  }

  struct branch {
    bool is_branch = false;
    bool taken = false;
    bool likely = false;
    bool returns = false;
    u32 target = 0;
  };

  bool execute(u32 pc, u32 word, branch& br) {
    const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, rd = (word >> 11) & 31;
    const u32 sa = (word >> 6) & 31, funct = word & 63, imm = word & 0xFFFF;
    const u32 simm = static_cast<u32>(static_cast<s32>(static_cast<s16>(imm)));
    value a, b;
    const std::string unknown = hex(word) + " at " + hex(pc) + " is none of the instructions such a routine is made of";
    switch (op) {
      case 0:
        switch (funct) {
          case 0x00:  // sll (and nop)
          case 0x02:  // srl
          case 0x03:  // sra
            if (rs != 0) return fail(unknown);
            if (rd == 0) return true;
            if (!read(rt, a)) return false;
            {
              const u32 v = funct == 0 ? a.v << sa : funct == 2 ? a.v >> sa : static_cast<u32>(static_cast<s32>(a.v) >> sa);
              write(rd, sa == 0 ? a : combine(v, a, value{0, origin::constant}));
            }
            return true;
          case 0x08:  // jr
            if (rs != R_RA || rt != 0 || rd != 0 || sa != 0) return fail(unknown);
            br.is_branch = true;
            br.taken = true;
            br.returns = true;
            return true;
          case 0x0A:  // movz
          case 0x0B:  // movn
            if (sa != 0) return fail(unknown);
            if (!read(rs, a) || !read(rt, b)) return false;
            if ((funct == 0x0A) == (b.v == 0)) write(rd, a);
            return true;
          case 0x0D:
            return fail("reaches the break at " + hex(pc));
          case 0x10:  // mfhi
          case 0x12:  // mflo
            if (rs != 0 || rt != 0 || sa != 0) return fail(unknown);
            {
              const value& from = funct == 0x10 ? hi : lo;
              if (from.from == origin::unknown) return fail("reads hi or lo at " + hex(pc) + " before any multiply or divide");
              write(rd, from);
            }
            return true;
          case 0x18:  // mult: the low word is multu's
          case 0x19:  // multu
            if (rd != 0 || sa != 0) return fail(unknown);
            if (!read(rs, a) || !read(rt, b)) return false;
            return multiply(a, b);
          case 0x1A:
            return fail("divides signed at " + hex(pc) + " where the remainder is unsigned");
          case 0x1B:  // divu
            if (rd != 0 || sa != 0) return fail(unknown);
            if (!read(rs, a) || !read(rt, b)) return false;
            return divide(a, b);
          case 0x21:  // addu
          case 0x23:  // subu
          case 0x24:  // and
          case 0x25:  // or
            if (sa != 0) return fail(unknown);
            if (!read(rs, a) || !read(rt, b)) return false;
            {
              const u32 v = funct == 0x21 ? a.v + b.v : funct == 0x23 ? a.v - b.v : funct == 0x24 ? (a.v & b.v) : (a.v | b.v);
              write(rd, funct == 0x23 ? (b.from == origin::constant && b.v == 0 ? a : combine(v, a, b)) : moved(v, a, b));
            }
            return true;
          case 0x34:  // teq: the divide-by-zero trap
            if (!read(rs, a) || !read(rt, b)) return false;
            if (a.v == b.v) return fail("reaches the trap at " + hex(pc));
            return true;
          default:
            return fail(unknown);
        }
      case 0x04:  // beq
      case 0x05:  // bne
      case 0x14:  // beql
      case 0x15:  // bnel
        if (!read(rs, a) || !read(rt, b)) return false;
        br.is_branch = true;
        br.likely = op >= 0x14;
        br.taken = ((op & 1) == 0) == (a.v == b.v);
        br.target = pc + 4 + (simm << 2);
        if (br.target - routine.address >= ROUTINE_SPAN) return fail("branches out of itself, to " + hex(br.target));
        return true;
      case 0x09:  // addiu
        if (!read(rs, a)) return false;
        write(rt, moved(a.v + simm, a, value{simm, origin::constant}));
        return true;
      case 0x0C:  // andi
      case 0x0D:  // ori
        if (!read(rs, a)) return false;
        write(rt, op == 0x0C ? combine(a.v & imm, a, value{imm, origin::constant}) : moved(a.v | imm, a, value{imm, origin::constant}));
        return true;
      case 0x0F:  // lui
        if (rs != 0) return fail(unknown);
        write(rt, value{imm << 16, origin::constant});
        return true;
      case 0x23:  // lw
        if (!read(rs, a)) return false;
        {
          value got;
          if (!load(a, a.v + simm, got)) return false;
          write(rt, got);
        }
        return true;
      case 0x2B:  // sw
        if (!read(rs, a) || !read(rt, b)) return false;
        return store(a, a.v + simm, b);
      default:
        return fail(unknown);
    }
  }
};

machine start(const key_routine& routine, key_routine_image image) {
  machine m;
  m.routine = routine;
  m.image = image;
  m.r[R_A0] = value{OBJECT_BASE, origin::object};
  return m;
}

bool refuse(const key_routine& routine, const std::string& what, std::string& refusal) {
  refusal = std::string(routine.name) + " at " + hex(routine.address) + ": " + what +
            " (another version of the game, or a patched or encrypted EBOOT?)";
  return false;
}

bool in_range(u32 v) { return v != 0 && v < 0x10000; }

struct seeded {
  value state[2];
};

// One run of the seed routine on `input`: the two states it leaves. The first run finds which
// object word is which state (their offsets unknown until then: `m.state_offset`).
bool seed_run(const key_routine& seed, key_routine_image image, u32 input, u32 (&offsets)[2], seeded& out,
              std::string& why) {
  machine m = start(seed, image);
  m.r[R_A1] = value{input, origin::input};
  if (!m.run()) {
    why = m.why;
    return false;
  }
  if (m.steps[0].multiplied || m.steps[1].multiplied) {
    why = "multiplies while it seeds";
    return false;
  }
  if (offsets[0] == ~0u) {
    // Seeded with two distinct non-zero halves: the word that holds the low half is state 1.
    for (const cell& c : m.object) {
      if (c.val.v == (input & 0xFFFF) && c.val.from != origin::constant) offsets[0] = c.offset;
      if (c.val.v == input >> 16 && c.val.from != origin::constant) offsets[1] = c.offset;
    }
    if (offsets[0] == ~0u || offsets[1] == ~0u || offsets[0] == offsets[1]) {
      why = "does not store the low and the high half of its value (" + hex(input) + ") in two words";
      return false;
    }
  }
  if (m.object.size() != 2) {
    why = "stores " + std::to_string(m.object.size()) + " words of the object where it seeds two states";
    return false;
  }
  for (int k = 0; k < 2; ++k) {
    const value* v = m.find(offsets[k]);
    if (!v) {
      why = "leaves state " + std::to_string(k + 1) + " unwritten when seeded with " + hex(input);
      return false;
    }
    out.state[k] = *v;
  }
  return true;
}

}  // namespace

bool key_routines_read(const key_routine& seed, const key_routine& next, key_routine_image image,
                       key_stream_constants& out, std::string& refusal) {
  u32 offsets[2] = {~0u, ~0u};
  seeded s{};
  std::string why;
  if (!seed_run(seed, image, 0x00070005, offsets, s, why)) return refuse(seed, why, refusal);
  // A seed of 0 starts both generators at their zero seeds, which the routine holds.
  if (!seed_run(seed, image, 0, offsets, s, why)) return refuse(seed, why, refusal);
  key_stream_constants c{};
  for (int k = 0; k < 2; ++k) {
    if (s.state[k].from != origin::constant || !in_range(s.state[k].v)) {
      return refuse(seed, "seeds generator " + std::to_string(k + 1) + " from 0 with " + hex(s.state[k].v) +
                              ", not a constant of its own between 1 and 0xFFFF",
                    refusal);
    }
    c.zero_seed[k] = s.state[k].v;
  }
  // Each half is replaced only when it is 0, and kept as it is otherwise.
  const struct {
    u32 input, state1, state2;
  } checks[] = {{0x00010000, c.zero_seed[0], 1}, {0x00000001, 1, c.zero_seed[1]}, {0xFFFFFFFF, 0xFFFF, 0xFFFF}};
  for (const auto& check : checks) {
    if (!seed_run(seed, image, check.input, offsets, s, why)) return refuse(seed, why, refusal);
    if (s.state[0].v != check.state1 || s.state[1].v != check.state2) {
      return refuse(seed, "seeded with " + hex(check.input) + " leaves states " + hex(s.state[0].v) + " and " +
                              hex(s.state[1].v) + " where " + hex(check.state1) + " and " + hex(check.state2) +
                              " belong",
                    refusal);
    }
  }

  // Two runs of the step from chosen states, the second one near the top of the range, where a
  // product that lost its high word would show.
  const u32 starts[2][2] = {{0x1234, 0x0567}, {0xFFFF, 0xFFFE}};
  for (int run = 0; run < 2; ++run) {
    machine m = start(next, image);
    for (int k = 0; k < 2; ++k) {
      m.object.push_back(cell{offsets[k], value{starts[run][k], origin::state, k + 1}});
    }
    if (!m.run()) return refuse(next, m.why, refusal);
    u32 states[2];
    for (int k = 0; k < 2; ++k) {
      const step_seen& st = m.steps[k];
      const std::string g = "generator " + std::to_string(k + 1);
      if (!st.multiplied || !st.divided) return refuse(next, "does not step " + g + " by a multiply and a remainder", refusal);
      if (!in_range(st.multiplier) || !in_range(st.modulus)) {
        return refuse(next, "steps " + g + " by " + hex(st.multiplier) + " modulo " + hex(st.modulus) +
                                ", not constants between 1 and 0xFFFF",
                      refusal);
      }
      const value* v = m.find(offsets[k]);
      if (!v || v->from != origin::remainder || v->stream != k + 1) {
        return refuse(next, "does not store " + g + "'s remainder as its state", refusal);
      }
      states[k] = v->v;
      if (run == 0) {
        c.multiplier[k] = st.multiplier;
        c.modulus[k] = st.modulus;
      } else if (c.multiplier[k] != st.multiplier || c.modulus[k] != st.modulus) {
        return refuse(next, "steps " + g + " by other constants from other states", refusal);
      }
    }
    if (m.object.size() != 2) return refuse(next, "stores words of the object besides the two states", refusal);
    if (m.r[R_V0].from == origin::unknown || m.r[R_V0].v != (states[1] << 16) + states[0]) {
      return refuse(next, "does not answer state 2 << 16 + state 1 in v0", refusal);
    }
  }
  out = c;
  return true;
}

bool key_stream_head_table_holds(u8* head, std::size_t size, const u8 (&substitution)[256],
                                 const key_stream_constants& keys) {
  u32 s1 = keys.zero_seed[0], s2 = keys.zero_seed[1];
  u32 previous = 0;
  bool holds = true;
  for (std::size_t at = 0; at + 4 <= size; at += 4) {
    u32 word = 0;
    for (int k = 0; k < 4; ++k) word |= static_cast<u32>(substitution[head[at + k]]) << (8 * k);
    s1 = keys.modulus[0] != 0 ? (s1 * keys.multiplier[0]) % keys.modulus[0] : 0;
    s2 = keys.modulus[1] != 0 ? (s2 * keys.multiplier[1]) % keys.modulus[1] : 0;
    word ^= (s2 << 16) + s1;
    for (int k = 0; k < 4; ++k) head[at + k] = static_cast<u8>(word >> (8 * k));
    if (word < previous) holds = false;
    previous = word;
  }
  return holds;
}
