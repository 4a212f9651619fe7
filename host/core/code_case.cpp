#include "host/core/code_case.h"

#include <cstdio>
#include <cstdlib>

#include "host/core/guest_memory.h"

namespace {

// How far a case's code is read for its marks, in instructions.
constexpr u32 SCAN_LIMIT = 64;

std::string hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

// Whether the instruction ends the straight code a case begins with (a jump, a jump through a
// register, a return, a trap or a system call); conditional branches and calls do not.
bool ends_block(u32 word) {
  const u32 op = word >> 26, rs = (word >> 21) & 31, rt = (word >> 16) & 31, funct = word & 63;
  if (op == 0x02) return true;                                    // j
  if (op == 0x04 && rs == 0 && rt == 0) return true;              // b
  if (op == 0x00 && (funct == 0x08 || funct == 0x0C || funct == 0x0D)) return true;  // jr, syscall, break
  return false;
}

// The 16-bit immediate the instruction holds, if any: an I-type instruction's (every opcode but
// the special, regimm, jumps and coprocessor groups).
bool immediate_of(u32 word, u16& imm) {
  const u32 op = word >> 26;
  if (op == 0x00 || op == 0x01 || op == 0x02 || op == 0x03 || (op >= 0x10 && op <= 0x13) || op == 0x1C || op == 0x1F) {
    return false;
  }
  if ((op >= 0x04 && op <= 0x07) || (op >= 0x14 && op <= 0x17)) return false;  // branch offsets
  imm = static_cast<u16>(word & 0xFFFF);
  return true;
}

struct bound {
  u32 address;
  u32 scanned;  // bytes read from it
  u32 which;
};

struct binder {
  const code_case_site& site;
  std::string why;

  bool fail(const std::string& what) {
    why = what;
    return false;
  }
  bool in_code(u32 pc) const { return pc >= site.entry && pc < site.end; }

  bool classify(u32 w, bound& b) {
    if (w % 4 != 0 || !in_code(w)) {
      return fail("is no address of the code of " + hex(site.entry) + ".." + hex(site.end));
    }
    std::vector<u16> marks;
    u32 n = 0, first_work = ~0u;
    for (; n < SCAN_LIMIT && in_code(w + 4 * n); ++n) {
      const u32 word = psp_load_u32(w + 4 * n);
      if (ends_block(word)) {
        // a jump's delay slot belongs to the case too; a trap or a system call has none
        // (a jump on the routine's last word has its slot past the routine: not read, not kept)
        const bool slot = !((word >> 26) == 0 && ((word & 63) == 0x0C || (word & 63) == 0x0D)) &&
                          in_code(w + 4 * n + 4);
        if (slot) {
          u16 imm = 0;
          if (immediate_of(psp_load_u32(w + 4 * n + 4), imm)) marks.push_back(imm);
        }
        if (first_work == ~0u) first_work = n;
        n += slot ? 2 : 1;
        break;
      }
      if (word != 0 && first_work == ~0u) first_work = n;
      u16 imm = 0;
      if (immediate_of(word, imm)) marks.push_back(imm);
    }
    b = {w, 4 * n, CODE_CASE_UNKNOWN};
    // the case with the most marks, and the first other case with as many (its rival)
    u32 best = 0, best_marks = 0, rival = ~0u;
    for (u32 c = 0; c < site.case_count; ++c) {
      const code_case& k = site.cases[c];
      bool all = k.mark_count > 0;
      for (u32 m = 0; m < k.mark_count && m < 2; ++m) {
        bool found = false;
        for (const u16 x : marks) found = found || x == k.marks[m];
        all = all && found;
      }
      if (!all) continue;
      if (k.mark_count > best_marks) {
        best = c;
        best_marks = k.mark_count;
        rival = ~0u;
      } else if (k.mark_count == best_marks && rival == ~0u) {
        rival = c;
      }
    }
    if (best_marks > 0 && rival != ~0u) {
      return fail("leads to code whose constants fit two cases alike, " + std::string(site.cases[best].name) + " and " +
                  site.cases[rival].name);
    }
    if (best_marks > 0) {
      b.which = best;
    } else if (first_work != ~0u && marks.empty()) {
      // a jump at once (j or b), not a return, a trap or a jump through a register
      const u32 word = psp_load_u32(w + 4 * first_work);
      if ((word >> 26) == 0x02 || (word >> 16) == 0x1000) b.which = CODE_CASE_NEXT;
    }
    return true;
  }

  bool bind(std::vector<bound>& words, u32& word_at_fault) {
    words.clear();
    for (u32 k = 0; k < site.words; ++k) {
      word_at_fault = k;
      bound b{};
      if (!classify(psp_load_u32(site.table + 4 * k), b)) return false;
      for (u32 j = 0; j < k; ++j) {
        const bool named = b.which < site.case_count && words[j].which == b.which;
        if (named && words[j].address != b.address) {
          return fail("leads to " + std::string(site.cases[b.which].name) + ", which word " + std::to_string(j) +
                      " leads to at " + hex(words[j].address));
        }
      }
      words.push_back(b);
    }
    return true;
  }
};

bool read_bound(const code_case_site& site, std::vector<bound>& words, std::string& refusal) {
  const std::string table = std::string(site.name) + " at " + hex(site.table);
  const std::string code = hex(site.entry) + ".." + hex(site.end);
  if (site.entry % 4 != 0 || site.end <= site.entry || site.end % 4 != 0) {
    refusal = table + ": " + code + " are no routine's bounds";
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
  refusal = table + ": word " + std::to_string(k) + " (" + hex(psp_load_u32(site.table + 4 * k)) + ") " + b.why +
            " (another version of the game, or a patched one?)";
  return false;
}

// The run ends here, and this line is its reason: always printed.
[[noreturn]] void stop(const std::string& line) {
  std::fprintf(stderr, "skql: %s\n", line.c_str());
  std::fflush(nullptr);
  std::exit(1);
}

// A bound table, kept while its words and the code each was read from are as they were.
struct binding {
  const code_case_site* site;
  std::vector<bound> words;
  std::vector<u32> code;  // the words read, in order
};

void code_read(const std::vector<bound>& words, std::vector<u32>& code) {
  code.clear();
  for (const bound& b : words) {
    for (u32 a = b.address; a < b.address + b.scanned; a += 4) code.push_back(psp_load_u32(a));
  }
}

bool still_holds(const binding& b) {
  u32 i = 0;
  for (u32 k = 0; k < b.site->words; ++k) {
    const bound& w = b.words[k];
    if (psp_load_u32(b.site->table + 4 * k) != w.address) return false;
    for (u32 a = w.address; a < w.address + w.scanned; a += 4) {
      if (psp_load_u32(a) != b.code[i++]) return false;
    }
  }
  return true;
}

}  // namespace

bool code_case_read(const code_case_site& site, std::vector<u32>& cases, std::string& refusal) {
  std::vector<bound> words;
  if (!read_bound(site, words, refusal)) return false;
  cases.clear();
  for (const bound& w : words) cases.push_back(w.which);
  return true;
}

u32 code_case_get(const code_case_site& site, u32 index) {
  // Each thread keeps its own bindings, so the lookup takes no lock.
  thread_local std::vector<binding> bindings;
  if (index >= site.words) {
    stop(std::string(site.name) + " at " + hex(site.table) + ": no word " + std::to_string(index) + ", it has " +
         std::to_string(site.words));
  }
  binding* b = nullptr;
  for (binding& each : bindings) {
    if (each.site == &site) b = &each;
  }
  if (b != nullptr && still_holds(*b)) return b->words[index].which;
  std::vector<bound> words;
  std::string refusal;
  if (!read_bound(site, words, refusal)) stop(refusal);
  if (b == nullptr) b = &bindings.emplace_back(binding{&site, {}, {}});
  b->words = words;
  code_read(b->words, b->code);
  return b->words[index].which;
}
