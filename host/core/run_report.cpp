#include "host/core/run_report.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/core/call_marks.h"
#include "host/core/diag.h"
#include "host/core/function_table.h"
#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/core/hle/hle.h"
#include "host/core/overlay_switch.h"
#include "host/core/return_chain.h"
#include "host/core/return_names.h"
#include "host/platform/crash.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/stop_signal.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

run_report_sources s_sources{};
run_report_save_manager s_save_manager{};
std::string s_root;
std::atomic<bool> s_report_started{false};
platform::thread s_watchdog;

u64 read_or_zero(u64 (*f)()) { return f ? f() : 0; }

void print_sp_offenders() {
  sp_stat_entry top[24];
  const std::size_t n = sp_stats_top(sp_table::after_call, top, 24);
  if (n == 0) return;
  diag_print("core", diag_level::note, "sp not restored by callee (site, delta, count):");
  for (std::size_t i = 0; i < n; ++i) {
    diag_print("core", diag_level::note, "%s %08X %+d x%llu", i % 4 == 0 ? "\n   " : "", top[i].site, top[i].delta,
               static_cast<unsigned long long>(top[i].count));
  }
  diag_print("core", diag_level::note, "\n");
}

// A body entered with the frame of the routine that jumped to it still open is a piece of that
// routine translated as a function of its own; one line each, so a boot check can name them.
void print_pieces_held_as_functions() {
  sp_stat_entry top[24];
  const std::size_t n = sp_stats_top(sp_table::handed_on, top, 24);
  for (std::size_t i = 0; i < n; ++i) {
    diag_print("core", diag_level::note,
               "piece of a routine held as a function: 0x%08X, entered with %d bytes of its opener's frame open, "
               "%llu time(s)\n",
               top[i].site, -top[i].delta, static_cast<unsigned long long>(top[i].count));
  }
}

// A miss inside an overlay slot, said as what the slot's last switch found there: a translated
// module missing this entry, or an image without one, and whether that image was kept.
void print_slot_miss(u32 target, int slot) {
  const overlay_slot_state st = overlay_slot_state_of(slot);
  if (st.hash == 0) {
    diag_print("core", diag_level::note,
               "\ndispatch miss: 0x%08X is in overlay slot %d, where no overlay image has been switched in\n", target,
               slot);
    return;
  }
  if (st.recognised) {
    diag_print("core", diag_level::note,
               "\ndispatch miss: 0x%08X is in overlay slot %d, which holds %s (%08X), recompiled and switched in: "
               "nothing recompiled at that address\n",
               target, slot, st.name, st.hash);
    return;
  }
  char kept[OVERLAY_PATH_SIZE + 32];
  switch (st.save) {
    case overlay_image_save::saved:
      std::snprintf(kept, sizeof kept, "saved as %s", platform::printable_path(st.path).c_str());
      break;
    case overlay_image_save::already_saved:
      std::snprintf(kept, sizeof kept, "already saved as %s", platform::printable_path(st.path).c_str());
      break;
    case overlay_image_save::write_failed:
      std::snprintf(kept, sizeof kept, "not saved: %s could not be written",
                    platform::printable_path(st.path).c_str());
      break;
    case overlay_image_save::no_folder:
    case overlay_image_save::not_needed:
      std::snprintf(kept, sizeof kept, "not saved: no overlay folder is set");
      break;
  }
  diag_print("core", diag_level::note,
             "\ndispatch miss: 0x%08X is in overlay slot %d, which holds %s (%08X), code loaded at run time and not "
             "recompiled yet (%s)\n",
             target, slot, st.name, st.hash, kept);
}

void print_save_manager() {
  const run_report_save_manager& m = s_save_manager;
  if (m.pointer == 0) return;
  const u32 b = psp_load_u32(m.pointer);
  if (b == 0) return;
  diag_print("core", diag_level::note, "save manager       0x%08X  state %u  result 0x%08X  +0x%X %u  +0x%X:", b,
             psp_load_u32(b + m.state), psp_load_u32(b + m.result), m.flag, psp_load_u8(b + m.flag), m.words);
  for (u32 w = 0; w < 16; ++w) diag_print("core", diag_level::note, " %08X", psp_load_u32(b + m.words + 4 * w));
  diag_print("core", diag_level::note, "\n");
}

// A guest word read for the report: through the translation, so that a stray address in a peek
// is said as such and is not counted as one of the game's bad accesses.
bool peek_word(u32 address, u32& value) {
  const u8* at = psp_mem_translate(address, 4);
  if (at == nullptr) return false;
  std::memcpy(&value, at, 4);
  return true;
}

constexpr unsigned long PEEK_MAX_WORDS = 256;

// One entry of SKQL_PEEK: ADDR[,COUNT], ADDR a hex address that may follow pointers
// ("8a8b1e8>0>1c": the word at 0x08a8b1e8, plus 0, the word there, plus 0x1c).
void print_peek_entry(const std::string& entry) {
  const std::size_t comma = entry.find(',');
  const std::string path = entry.substr(0, comma);
  unsigned long count = 8;
  if (comma != std::string::npos) count = std::strtoul(entry.c_str() + comma + 1, nullptr, 10);
  if (count > PEEK_MAX_WORDS) count = PEEK_MAX_WORDS;
  const char* p = path.c_str();
  char* end = nullptr;
  u32 address = static_cast<u32>(std::strtoul(p, &end, 16));
  const bool chain = *end == '>';
  while (*end == '>') {
    u32 pointer = 0;
    if (!peek_word(address, pointer)) {
      diag_print("core", diag_level::note, "peek %s: 0x%08X is no guest address\n", path.c_str(), address);
      return;
    }
    const u32 offset = static_cast<u32>(std::strtoul(end + 1, &end, 16));
    address = pointer + offset;
  }
  if (chain)
    diag_print("core", diag_level::note, "peek %s = 0x%08X:", path.c_str(), address);
  else
    diag_print("core", diag_level::note, "peek 0x%08X:", address);
  for (unsigned long i = 0; i < count; ++i) {
    u32 value = 0;
    if (peek_word(static_cast<u32>(address + 4 * i), value))
      diag_print("core", diag_level::note, " %08X", value);
    else
      diag_print("core", diag_level::note, " --------");
  }
  diag_print("core", diag_level::note, "\n");
}

// SKQL_ENTERED_LIST names a file that gets the distinct functions entered, a line each: the image
// hash of the overlay module (0: the main executable's) and the address, both hex, so that the
// functions several runs reached can be put together.
void write_entered_list() {
  const std::string path = platform::env_get("SKQL_ENTERED_LIST");
  if (path.empty()) return;
  std::string text;
  char line[24];
  for (const entered_function& f : psp_functions_entered_list()) {
    std::snprintf(line, sizeof line, "%08x %08x\n", f.module_hash, f.address);
    text += line;
  }
  std::string why;
  if (!platform::write_file_atomic(path, text.data(), text.size(), &why))
    diag_print("core", diag_level::warning, "functions entered: not written to %s: %s\n",
               platform::printable_path(path).c_str(), why.c_str());
}

void print_peek() {
  const std::string peek = platform::env_get("SKQL_PEEK");
  std::size_t at = 0;
  while (at < peek.size()) {
    const std::size_t space = peek.find(' ', at);
    const std::size_t stop = space == std::string::npos ? peek.size() : space;
    if (stop > at) print_peek_entry(peek.substr(at, stop - at));
    at = stop + 1;
  }
}

// How long a stop waits for the guest thread on the CPU to park; a guest spinning without
// firmware calls never does, and its report is then printed as it runs.
constexpr u64 GUEST_STOP_WAIT_US = 2'000'000;

bool stop_guest() { return s_sources.guest_stop != nullptr && s_sources.guest_stop(GUEST_STOP_WAIT_US); }

// With the guest stopped (or given up on): the reason, the report and the process end.
[[noreturn]] void end_run(bool stopped, const char* reason, int code) {
  diag_print("core", diag_level::note, "%s", reason);
  run_report();
  if (stopped && s_sources.guest_threads_release) s_sources.guest_threads_release();
  platform::process_exit_now(code);
}

[[noreturn]] void stop(const char* reason, int code) {
  const bool stopped = stop_guest();
  end_run(stopped, reason, code);
}


void on_crash(const platform::crash_info& c) {
  diag_print("core", diag_level::note, "\nhost crash: %s (signal %d) at %p (%s+0x%llX), thread %lu", c.signal_name,
             c.signal, c.address, c.module, static_cast<unsigned long long>(c.module_offset), c.thread_id);
  if (c.has_fault_address && c.access != platform::crash_access::unknown) {
    const char* kind = c.access == platform::crash_access::writing     ? "writing"
                       : c.access == platform::crash_access::executing ? "executing"
                                                                       : "reading";
    diag_print("core", diag_level::note, ", %s 0x%llX", kind, static_cast<unsigned long long>(c.fault_address));
  }
  diag_print("core", diag_level::note, "\n  guest: last function 0x%08X, pc-ish ra 0x%08X sp 0x%08X\n",
             psp_last_function(), guest_regs.r[R_RA], guest_regs.r[R_SP]);
  std::fflush(stdout);
  // A fault inside a report that is already being printed (on this thread or another) must not
  // wait for that report to end the process: the signal's default action ends it now.
  if (s_report_started.load()) return;
  run_report();
}

}  // namespace

void run_report_set_sources(const run_report_sources& sources) { s_sources = sources; }
void run_report_set_save_manager(const run_report_save_manager& where) { s_save_manager = where; }
void run_report_set_root(const char* root) { s_root = root ? root : ""; }

void run_report_rearm() { s_report_started.store(false); }

void run_report() {
  if (s_report_started.exchange(true)) {
    // Another stop is printing and will end the process.
    for (;;) platform::sleep_us(1000000);
  }
  diag_print("core", diag_level::note, "\n=== report ===\n");
  diag_print("core", diag_level::note, "dispatch calls     %llu\n",
             static_cast<unsigned long long>(psp_dispatch_count()));
  diag_print("core", diag_level::note, "dispatch misses    %llu\n",
             static_cast<unsigned long long>(psp_dispatch_miss_count()));
  diag_print("core", diag_level::note, "functions entered  %llu\n",
             static_cast<unsigned long long>(psp_functions_entered()));
  write_entered_list();
  diag_print("core", diag_level::note, "last function      0x%08X\n", psp_last_function());
  diag_print("core", diag_level::note, "unimplemented fw   %llu calls\n",
             static_cast<unsigned long long>(psp_hle_unimplemented_calls()));
  // By NID, so a check can tell the calls a road is known to make from any other.
  psp_hle_print_unimplemented(stdout);
  diag_print("core", diag_level::note, "GE commands        %llu  vertices %llu\n",
             static_cast<unsigned long long>(read_or_zero(s_sources.ge_command_count)),
             static_cast<unsigned long long>(read_or_zero(s_sources.ge_vertex_count)));
  diag_print("core", diag_level::note, "GE callbacks run   %llu\n",
             static_cast<unsigned long long>(read_or_zero(s_sources.ge_callback_count)));
  if (s_sources.ge_print_report) s_sources.ge_print_report();
  print_peek();
  if (s_sources.vfpu_print_stats) s_sources.vfpu_print_stats();
  diag_print("core", diag_level::note, "font glyphs drawn  %llu\n",
             static_cast<unsigned long long>(read_or_zero(s_sources.font_glyphs_drawn)));
  diag_print("core", diag_level::note, "game frames        %llu  (controller reads)\n",
             static_cast<unsigned long long>(read_or_zero(s_sources.ctrl_read_count)));
  diag_print("core", diag_level::note, "VTimer handlers    %llu  virtual time %.2f s\n",
             static_cast<unsigned long long>(read_or_zero(s_sources.vtimer_handlers_run)),
             static_cast<double>(read_or_zero(s_sources.virtual_time_us)) / 1000000.0);
  diag_print("core", diag_level::note, "thread switches    %llu\n",
             static_cast<unsigned long long>(read_or_zero(s_sources.thread_switch_count)));
  print_sp_offenders();
  print_pieces_held_as_functions();
  print_save_manager();
  diag_print("core", diag_level::note, "\nmost-called firmware:\n");
  psp_hle_print_stats(stdout, 40);
  diag_print("core", diag_level::note, "\nlast firmware calls:\n");
  psp_hle_print_zero_returns(stdout);
  if (s_sources.thread_print_table) s_sources.thread_print_table();
  diag_print_counts(stdout);
  // Code built without the function trace enters nothing: no section then.
  if (g_function_entry_count > 0) {
    diag_print("core", diag_level::note, "\nrecent function entries:\n");
    std::fflush(stdout);
    psp_print_function_trace();
  }
  const std::string frame = s_root + "/frame.ppm";
  const int saved = s_sources.display_save_ppm ? s_sources.display_save_ppm(frame.c_str()) : -1;
  if (saved == 0) {
    diag_print("core", diag_level::note, "\nframebuffer saved to %s\n", platform::printable_path(frame).c_str());
  } else if (saved == -1) {
    diag_print("core", diag_level::note, "\nno framebuffer set yet\n");
  } else {
    diag_print("core", diag_level::note, "\nframebuffer not saved: cannot write %s\n",
               platform::printable_path(frame).c_str());
  }
  std::fflush(stdout);
}

void watchdog_fire(int seconds, u64 start_us) {
  // The holder's name is taken before the stop, which takes the token from a holder that parks
  // meanwhile. The stop waits up to GUEST_STOP_WAIT_US for it to park: the line tells when the
  // run really ends, after it. Once stopped, nothing runs the guest and the last function and ra
  // are the holder's as it parked, read after the token's hand-over; a holder that never parked
  // (a loop without a firmware call) is read as it runs, as good as a moment ago.
  char holder[64];
  const bool held = s_sources.cpu_holder_name && s_sources.cpu_holder_name(holder, sizeof holder);
  const bool stopped = stop_guest();
  const u32 last = psp_last_function();
  const u32 ra = guest_regs.r[R_RA];
  const double ends_s = static_cast<double>(platform::monotonic_us() - start_us) / 1e6;
  char where[96];
  describe_return(ra, where, sizeof where);
  char reason[352];
  if (held) {
    std::snprintf(reason, sizeof reason,
                  "\nwatchdog: %d s wall-clock limit reached, the run ends at %.2f s\nwatchdog: guest %s holds the "
                  "CPU (last guest function 0x%08X, ra %s)\n",
                  seconds + 5, ends_s, holder, last, where);
  } else {
    std::snprintf(reason, sizeof reason,
                  "\nwatchdog: %d s wall-clock limit reached, the run ends at %.2f s\nwatchdog: no guest thread holds "
                  "the CPU (last guest function 0x%08X)\n",
                  seconds + 5, ends_s, last);
  }
  end_run(stopped, reason, WATCHDOG_EXIT_CODE);
}

void watchdog_start(int seconds, u64 start_us) {
  s_watchdog.start(
      [seconds, start_us] {
        platform::set_current_thread_name("watchdog");
        const u64 fire_at = start_us + (static_cast<u64>(seconds) + 5) * 1000000;
        for (u64 now = platform::monotonic_us(); now < fire_at; now = platform::monotonic_us()) {
          platform::sleep_us(fire_at - now);
        }
        watchdog_fire(seconds, start_us);
      },
      256 * 1024);
  s_watchdog.detach();
}

void stop_signal_watch_start() {
  platform::install_stop_signal_handlers();
  static platform::thread s_stop_watch;
  s_stop_watch.start(
      [] {
        platform::set_current_thread_name("stop-signal");
        platform::wait_for_stop_request();
        stop_signal_exit();
      },
      256 * 1024);
  s_stop_watch.detach();
}

void budget_exhausted() { stop("\ncall budget exhausted\n", 0); }
void window_closed_exit() { stop("\nwindow closed\n", 0); }
void stop_signal_exit() {
  const std::string reason = std::string("\nstopped by ") + platform::stop_request_name() + "\n";
  stop(reason.c_str(), 0);
}

void dispatch_miss_report(u32 target) {
  const int slot = overlay_slot_of(target);
  if (slot < 1) {
    diag_print("core", diag_level::note, "\ndispatch miss: nothing recompiled at 0x%08X\n", target);
  } else {
    print_slot_miss(target, slot);
  }
  char ra[96];
  describe_return(guest_regs.r[R_RA], ra, sizeof ra);
  diag_print("core", diag_level::note, "  ra %s, words at the target:", ra);
  // Looked at, not loaded: a miss at an unmapped address (0, a bad pointer) is no bad access of
  // the guest's and must not be blamed on its last function.
  for (u32 i = 0; i < 8; ++i) {
    if (const u8* p = psp_mem_translate(target + 4 * i, 4)) {
      const u32 word = u32{p[0]} | u32{p[1]} << 8 | u32{p[2]} << 16 | u32{p[3]} << 24;
      diag_print("core", diag_level::note, " %08X", word);
    } else {
      diag_print("core", diag_level::note, " --------");
    }
  }
  diag_print("core", diag_level::note, "\n  registers:");
  for (int r = 1; r < 32; ++r) {
    diag_print("core", diag_level::note, "%s r%d=%08X", (r == 8 || r == 16 || r == 24) ? "\n            " : "", r,
               guest_regs.r[r]);
  }
  diag_print("core", diag_level::note, "\n  call stack (expected returns):");
  int shown = 0;
  for (const return_frame* f = guest_regs.chain_head; f && shown < 24; f = f->previous, ++shown) {
    if ((f->expected & 1u) != 0) {
      char call[96];
      describe_return(f->expected, call, sizeof call);
      diag_print("core", diag_level::note, " (%s)", call);
    } else {
      diag_print("core", diag_level::note, " %08X", f->expected);
    }
  }
  // Slots holding the target tell where a bad target was read from; a stack is full of zeros,
  // so for a target of 0 they would tell nothing.
  if (target != 0) {
    diag_print("core", diag_level::note, "\n  stack slots holding the target (sp-256..sp+256):");
    const u32 sp = guest_regs.r[R_SP];
    for (u32 w = sp - 256; w != sp + 256; w += 4) {
      if (psp_mem_translate(w, 4) && psp_load_u32(w) == target) {
        diag_print("core", diag_level::note, " 0x%08X(sp%+d)", w, static_cast<s32>(w - sp));
      }
    }
  }
  diag_print("core", diag_level::note, "\n");
  run_report();
  platform::process_exit_now(1);
}

void host_crash_install() { platform::crash_install(on_crash); }
