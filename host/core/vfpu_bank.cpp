// VFPU bank access, control registers, prefix setting, the compatibility switch, traps and the
// per-operation statistics. Process-wide state, used only by the CPU token holder.
#include "host/core/vfpu_bank.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/core/vfpu.h"
#include "host/platform/process.h"

// Moves values between guest memory and the register bank, and holds the state the operations
// share: prefixes, compatibility switch, trap count and statistics. A prefix set here stays
// pending through its flag until an operation consumes it; the loads and stores neither read nor
// clear it. Operations that can be switched off ask by name before they run and report a refusal
// as a trap, while some also log their inputs and results. vfpu_state_reset restores this state
// but leaves the bank and the condition word as they are.
vfpu_prefix_state g_vfpu_prefix = {};

namespace {

enum class compat_state { not_read, off, on };

struct stats_entry {
  const char* name;  // a literal of the calling operation, so pointers compare first
  u64 calls;
  // Counts calls with at least one NaN or infinite result, not the number of such elements.
  u64 nan_inf;
};

compat_state s_compat = compat_state::not_read;
// Commas frame both ends, so a whole name must match: ",vcrs," is not found in ",vcrsp,".
char s_compat_list[256];
diag_limit s_trap_report{"tarrow", "VFPU traps", VFPU_TRAP_MESSAGES};
stats_entry s_stats[VFPU_STATS_MAX];
int s_stats_used = 0;

// An empty value or one that begins with '0' turns the switch off. Each path leaves not_read, so
// the environment is read once until a reset.
void compat_read() {
  const std::string text = platform::env_get("TARROW_VFPU_COMPAT");
  const char* value = text.c_str();
  if (value[0] == '\0' || value[0] == '0') {
    s_compat = compat_state::off;
    return;
  }
  std::snprintf(s_compat_list, sizeof s_compat_list, ",%s,", value);
  diag_print("core", diag_level::warning, "tarrow: VFPU compat: %s\n", value);
  s_compat = compat_state::on;
}

// Quad operands of lv.q/sv.q: column or row by bit 5, start 2 by bit 6, wrapping.
void quad_slots(u32 reg, int slots[4]) { vfpu_vector_indices(reg & 0x7F, 4, slots); }

}  // namespace

void psp_vfpu_lv_s(u32 reg, u32 address) {
  guest_regs.v[vfpu_single_slot(reg)] = psp_load_float(address & ~3u);
}

void psp_vfpu_sv_s(u32 reg, u32 address) {
  psp_store_float(address & ~3u, guest_regs.v[vfpu_single_slot(reg)]);
}

// The address rounds down to 16 bytes: 0x1009 loads from 0x1000, 0x1004, 0x1008 and 0x100C.
void psp_vfpu_lv_q(u32 reg, u32 address) {
  int slots[4];
  quad_slots(reg, slots);
  const u32 base = address & ~15u;
  for (int i = 0; i < 4; ++i) guest_regs.v[slots[i]] = psp_load_float(base + 4 * static_cast<u32>(i));
}

void psp_vfpu_sv_q(u32 reg, u32 address) {
  int slots[4];
  quad_slots(reg, slots);
  const u32 base = address & ~15u;
  for (int i = 0; i < 4; ++i) psp_store_float(base + 4 * static_cast<u32>(i), guest_regs.v[slots[i]]);
}

u32 psp_vfpu_read_reg(u32 number) {
  // The raw bits, not a numeric conversion: 1.0 reads as 0x3F800000.
  if (number < 128) return vfpu_bits(guest_regs.v[vfpu_single_slot(number)]);
  switch (number) {
    case 128:
    case 129: {
      const u32 which = number - 128;
      // In the default 0xE4 the two-bit fields are 0, 1, 2, 3 from the low end, so each element
      // selects itself.
      return (g_vfpu_prefix.flags & (1u << which)) ? g_vfpu_prefix.word[which] : VFPU_IDENTITY_SWIZZLE;
    }
    case 130:
      return (g_vfpu_prefix.flags & (1u << VFPU_PREFIX_D)) ? g_vfpu_prefix.word[VFPU_PREFIX_D] : 0;
    case 131:
      return guest_regs.vfpu_cc;
    case 135:
      return VFPU_REVISION;
    default:
      return 0;
  }
}

void psp_vfpu_write_reg(u32 number, u32 value) {
  if (number < 128) {
    guest_regs.v[vfpu_single_slot(number)] = vfpu_float(value);
  } else if (number <= 130) {
    psp_vfpu_set_prefix(number - 128, value);
  } else if (number == 131) {
    guest_regs.vfpu_cc = value & 0x3F;
  }
}

void psp_vfpu_set_prefix(u32 which, u32 word) {
  // A larger index would write past word[2].
  if (which > VFPU_PREFIX_D) return;
  g_vfpu_prefix.word[which] = word;
  g_vfpu_prefix.flags |= 1u << which;
}

void psp_vfpu_set_single(u32 reg, f32 value) {
  // The load counts as an operation, so pending prefixes are dropped although none applies to the
  // value.
  vfpu_clear_prefixes();
  guest_regs.v[vfpu_single_slot(reg)] = value;
}

bool vfpu_compat_enabled(const char* name) {
  if (s_compat == compat_state::not_read) compat_read();
  if (s_compat == compat_state::off) return false;
  // Just the exact value "1" lists every name; "1,vdiv" is searched like any other list.
  if (std::strcmp(s_compat_list, ",1,") == 0) return true;
  char framed[64];
  std::snprintf(framed, sizeof framed, ",%s,", name);
  return std::strstr(s_compat_list, framed) != nullptr;
}

void vfpu_trap(u32 guest_address, const char* name) {
  const u64 n = s_trap_report.note();
  if (n <= s_trap_report.limit()) {
    diag_print("core", diag_level::warning, "tarrow: VFPU %s at 0x%08X not implemented\n", name, guest_address);
  } else if (n == s_trap_report.limit() + 1) {
    diag_print("core", diag_level::warning, "tarrow: (further VFPU traps suppressed)\n");
  }
}

namespace {
// A value as %g shows it, a NaN with its sign ("-nan" for the x86 default NaN) on every system:
// not every C library prints the sign of a NaN.
struct shown_value {
  char text[24];
};
// Returned by value: the temporary's text lives until the end of the full diag_print call, so the
// pointer must not be kept longer.
shown_value shown(f32 v) {
  shown_value out;
  if (std::isnan(v)) {
    std::snprintf(out.text, sizeof out.text, "%s", std::signbit(v) ? "-nan" : "nan");
  } else {
    std::snprintf(out.text, sizeof out.text, "%g", static_cast<double>(v));
  }
  return out;
}
}  // namespace

u64 vfpu_trap_count() { return s_trap_report.count(); }

// Reads all four elements whatever the operation's size, so callers fill the unused ones.
void vfpu_note_result(const char* name, const f32 inputs[4], const f32 results[4]) {
  stats_entry* e = nullptr;
  for (int i = 0; i < s_stats_used; ++i) {
    if (s_stats[i].name == name || std::strcmp(s_stats[i].name, name) == 0) {
      e = &s_stats[i];
      break;
    }
  }
  if (e == nullptr) {
    // With the table full, a new name goes unrecorded while known names keep counting.
    if (s_stats_used == VFPU_STATS_MAX) return;
    e = &s_stats[s_stats_used++];
    *e = {name, 0, 0};
  }
  ++e->calls;
  for (int i = 0; i < 4; ++i) {
    if ((vfpu_bits(results[i]) & 0x7F800000u) == 0x7F800000u) {
      ++e->nan_inf;
      break;
    }
  }
  // The prefix mark is right only if the caller notes its result before vfpu_write_vector clears
  // the flags.
  if (e->calls <= 3) {
    diag_print("core", diag_level::warning, "vfpu: %-6s in %s %s %s %s -> %s %s %s %s%s\n", name, shown(inputs[0]).text,
               shown(inputs[1]).text, shown(inputs[2]).text, shown(inputs[3]).text, shown(results[0]).text,
               shown(results[1]).text, shown(results[2]).text, shown(results[3]).text,
               vfpu_prefix_any() ? " (prefixed)" : "");
  }
}

void vfpu_print_stats(std::FILE* out) {
  if (s_stats_used == 0) return;  // no VFPU operation ran: no line
  std::fprintf(out, "VFPU new ops (calls, NaN/inf results):");
  for (int i = 0; i < s_stats_used; ++i) {
    std::fprintf(out, " %s %llu/%llu", s_stats[i].name, static_cast<unsigned long long>(s_stats[i].calls),
                 static_cast<unsigned long long>(s_stats[i].nan_inf));
  }
  std::fprintf(out, "\n");
}

void vfpu_print_stats() { vfpu_print_stats(stdout); }

void vfpu_state_reset() {
  g_vfpu_prefix = {};
  s_compat = compat_state::not_read;
  s_compat_list[0] = '\0';
  s_trap_report.reset();
  // Old entries may stay in the table, since a slot is filled again before it is used.
  s_stats_used = 0;
}
