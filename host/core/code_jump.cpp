#include "host/core/code_jump.h"

#include <cstdio>
#include <cstdlib>

#include "host/core/guest_memory.h"

namespace {

// How far a step's code is followed to its first call or jump, and how far back from a step's
// entry the call of the step before it may lie, in instructions.
constexpr u32 SCAN_LIMIT = 64;
constexpr u32 TAIL_LIMIT = 16;
constexpr u32 NONE = ~0u;

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

// What an instruction does to the flow: nothing, a conditional branch (a step's own test), a
// call (jal, with its target), or another way out of the straight code (a jump, a jump through a
// register, a linking branch, a trap or a system call).
enum class flow : u8 { none, branch, call, leave };
struct transfer {
  flow f;
  u32 target;  // a call's
};

transfer decode(u32 pc, u32 word) {
  const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, funct = word & 63;
  if (op == 0x03) return {flow::call, ((pc + 4) & 0xF0000000) | ((word & 0x03FFFFFF) << 2)};
  if (op == 0x02) return {flow::leave, 0};
  if (op == 0x00 && (funct == 0x08 || funct == 0x09 || funct == 0x0C || funct == 0x0D)) return {flow::leave, 0};
  if (op == 0x01) return {rt >= 0x10 ? flow::leave : flow::branch, 0};  // bltzal and the like link
  if ((op >= 0x04 && op <= 0x07) || (op >= 0x14 && op <= 0x17)) return {flow::branch, 0};
  if ((op == 0x11 || op == 0x12) && rs == 8) return {flow::branch, 0};  // bc1f/bc1t, bvf/bvt
  return {flow::none, 0};
}

// Where a step begins and the first call or jump its code makes.
struct bound {
  u32 address = 0;
  u32 exit_pc = 0;
  u32 exit_word = 0;
  u32 step = NONE;
};

struct binder {
  const code_jump_site& site;
  std::string why;

  bool fail(const std::string& what) {
    why = what;
    return false;
  }
  bool in_code(u32 pc) const { return pc >= site.entry && pc < site.end; }
  std::string step_name(u32 s) const { return site.steps[s].name; }

  // The first call or jump from `from` on, conditional branches passed over; false when the code
  // runs out (or past the limit) first.
  bool first_exit(u32 from, u32& pc, transfer& t) const {
    for (u32 n = 0; n < SCAN_LIMIT && in_code(from + 4 * n); ++n) {
      pc = from + 4 * n;
      t = decode(pc, psp_load_u32(pc));
      if (t.f == flow::call || t.f == flow::leave) return true;
    }
    return false;
  }

  // The step whose code begins at `w`.
  bool classify(u32 w, bound& b) {
    if (w % 4 != 0 || !in_code(w)) {
      return fail("is no address of the code of " + hex(site.entry) + ".." + hex(site.end));
    }
    u32 pc = 0;
    transfer t{};
    if (!first_exit(w, pc, t)) return fail("leads to code that makes no call or jump within its step");
    b = {w, pc, psp_load_u32(pc), NONE};
    for (u32 s = 0; s < site.step_count; ++s) {
      if (t.f == flow::call && site.steps[s].first_call == t.target) b.step = s;
    }
    for (u32 s = 0; s < site.step_count && b.step == NONE; ++s) {
      if (site.steps[s].first_call == 0) b.step = s;
    }
    if (b.step != NONE) return true;
    return fail(t.f == flow::call ? "leads to code whose first call, to " + hex(t.target) + " at " + hex(pc) +
                                        ", is none of its steps'"
                                  : "leads to code that leaves at " + hex(pc) + " before any of its steps' calls");
  }

  // Step `s` begins in the straight code after the call of the step before it.
  bool follows_previous(u32 s, const bound& b) {
    const u32 call = site.steps[s - 1].first_call;
    if (call == 0) return true;
    for (u32 n = 1; n <= TAIL_LIMIT && b.address >= site.entry + 4 * n; ++n) {
      const u32 pc = b.address - 4 * n;
      const transfer t = decode(pc, psp_load_u32(pc));
      if (t.f == flow::none) continue;
      if (t.f == flow::call && t.target == call && n >= 2) return true;
      break;
    }
    return fail("begins " + step_name(s) + ", but the code before it is not " + step_name(s - 1) + "'s call of " +
                hex(call));
  }

  // Step `s`'s code goes on, past its call, into the call of the step after it.
  bool goes_on(u32 s, const bound& b) {
    const u32 call = site.steps[s + 1].first_call;
    if (call == 0 || site.steps[s].first_call == 0) return true;
    u32 pc = 0;
    transfer t{};
    if (first_exit(b.exit_pc + 8, pc, t) && t.f == flow::call && t.target == call) return true;
    return fail("begins " + step_name(s) + ", whose code does not go on into " + step_name(s + 1) + "'s call of " +
                hex(call));
  }

  bool bind(std::vector<bound>& words, u32& word_at_fault) {
    std::vector<bound> at(site.step_count);
    std::vector<u32> named_by(site.step_count, NONE);
    words.assign(site.words, bound{});
    for (u32 k = 0; k < site.words; ++k) {
      word_at_fault = k;
      const u32 w = psp_load_u32(site.table + 4 * k);
      bound b;
      if (!classify(w, b)) return false;
      if (named_by[b.step] != NONE && at[b.step].address != w) {
        return fail("begins " + step_name(b.step) + ", which word " + std::to_string(named_by[b.step]) +
                    " begins at " + hex(at[b.step].address));
      }
      if (named_by[b.step] == NONE) {
        at[b.step] = b;
        named_by[b.step] = k;
      }
      words[k] = b;
    }
    for (u32 s = 0; s < site.step_count; ++s) {
      if (named_by[s] == NONE) continue;
      word_at_fault = named_by[s];
      if (s > 0 && !follows_previous(s, at[s])) return false;
      if (s + 1 < site.step_count && !goes_on(s, at[s])) return false;
    }
    return true;
  }
};

// Binds every word of the table, each to where its step begins and the call or jump that tells it.
bool read_bound(const code_jump_site& site, std::vector<bound>& words, std::string& refusal) {
  const std::string table = std::string(site.name) + " at " + hex(site.table);
  const std::string coda = " (another version of the game, or a patched one?)";
  const std::string code = hex(site.entry) + ".." + hex(site.end);
  if (site.entry % 4 != 0 || site.end <= site.entry || site.end % 4 != 0 || site.step_count == 0) {
    refusal = table + ": " + code + " are no routine's bounds, or it has no steps";
    return false;
  }
  if (psp_mem_translate(site.entry, site.end - site.entry) == nullptr) {
    refusal = table + ": the code " + code + " its words lead into is not in guest memory";
    return false;
  }
  if (site.words == 0 || site.table % 4 != 0 || psp_mem_translate(site.table, 4ull * site.words) == nullptr) {
    refusal = table + ": its " + std::to_string(site.words) + " words are not in guest memory";
    return false;
  }
  binder b{site, {}};
  u32 k = 0;
  if (b.bind(words, k)) return true;
  refusal = table + ": word " + std::to_string(k) + " (" + hex(psp_load_u32(site.table + 4 * k)) + ") " + b.why + coda;
  return false;
}

// The run ends here, and this line is its reason: always printed.
[[noreturn]] void stop(const std::string& line) {
  std::fprintf(stderr, "skql: %s\n", line.c_str());
  std::fflush(nullptr);
  std::exit(1);
}

// A bound table, kept while its words and the call or jump the word asked for was bound by are as
// they were: another table or another overlay's code there is bound anew.
struct binding {
  const code_jump_site* site;
  std::vector<bound> words;
};

bool still_holds(const binding& b, u32 index) {
  for (u32 k = 0; k < b.site->words; ++k) {
    if (psp_load_u32(b.site->table + 4 * k) != b.words[k].address) return false;
  }
  return psp_load_u32(b.words[index].exit_pc) == b.words[index].exit_word;
}

}  // namespace

bool code_jump_read(const code_jump_site& site, std::vector<u32>& steps, std::string& refusal) {
  std::vector<bound> words;
  if (!read_bound(site, words, refusal)) return false;
  steps.clear();
  for (const bound& w : words) steps.push_back(w.step);
  return true;
}

u32 code_jump_step_get(const code_jump_site& site, u32 index) {
  // Each thread keeps its own bindings, so the lookup takes no lock.
  thread_local std::vector<binding> bindings;
  binding* b = nullptr;
  for (binding& each : bindings) {
    if (each.site == &site) b = &each;
  }
  if (index >= site.words) {
    stop(std::string(site.name) + " at " + hex(site.table) + ": no word " + std::to_string(index) + ", it has " +
         std::to_string(site.words));
  }
  if (b != nullptr && still_holds(*b, index)) return b->words[index].step;
  std::vector<bound> words;
  std::string refusal;
  if (!read_bound(site, words, refusal)) stop(refusal);
  if (b == nullptr) b = &bindings.emplace_back(binding{&site, {}});
  b->words = words;
  return b->words[index].step;
}
