// GuestTest: resets, fakes by address and NID, and the guest-style call with its frame checks
// (the return through ra, the callee-saved registers). Test code runs as the only CPU token
// holder.
#include "game/kit/guest_test.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/test_hooks.h"
#include "host/core/hle/hle.h"
#include "host/core/return_chain.h"

namespace {

constexpr int MAX_FAKES = 128;

struct fake_record {
  u32 key;  // guest address, or NID
  bool firmware;
  std::function<void()> body;
  guest_reg_set keeps;
  u32 calls;
};

fake_record s_fakes[MAX_FAKES];
int s_fake_count = 0;

// Thrown to end a test's guest run at a call nothing answers; the failure is recorded first.
struct guest_test_stop {};
// Thrown by end_run: the test ends a run that would never return.
struct guest_test_end {};

constexpr int CALLER_SAVED[] = {R_AT, R_V0, R_V1, R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2,
                                R_T3, R_T4, R_T5, R_T6, R_T7, R_T8, R_T9};

// Whether the running test makes bad guest accesses, or unbalances the stack, on purpose.
bool s_bad_accesses_allowed = false;
bool s_unbalanced_allowed = false;

// A fill word: top nibble 5 (no guest region; as a float at least 2^33), odd (no aligned
// pointer), no zero byte (bits 14 and 22 set), and for a given seed a bijection of the word
// address within any 128 MiB in its other 25 bits, so no two words of one fill are equal.
u32 fill_word(u32 address, u32 seed) {
  constexpr u32 MASK = 0x01FFFFFF;
  u32 x = ((address >> 2) + seed * 0x9E3779B1u) & MASK;
  x = (x * 0x2C1B3C6Du) & MASK;
  x ^= x >> 13;
  x = (x * 0x297A2D39u) & MASK;
  x ^= x >> 11;
  return 0x50404001u | ((x & 0x1FFF) << 1) | (((x >> 13) & 0x7F) << 15) | ((x >> 20) << 23);
}

constexpr u32 SETUP_SEED = 0x5E7;
constexpr u32 RECORD_SEED = 0x7EC0;

// The dead stack's record, one entry per RAM word: what the word held when the fixture last
// looked (after its fill, after a run), and whether the test wrote it since (and no run has
// written it after). A word that differs from the record at a fill was written by the test, which
// keeps it whole: a test that stores over a word again, some of its bytes the same as a run left
// them, keeps them all. Words outside every window the fixture filled read as never looked at (0,
// what psp_mem_init left).
constexpr u32 RAM_WORDS = RAM_SIZE / 4;
u32 s_seen[RAM_WORDS];
bool s_test_word[RAM_WORDS];
std::vector<u32> s_windows;  // the low ends of the windows filled in this test
u32 s_fill_seed = SETUP_SEED;

u32 word_index(u32 address) { return (address - RAM_BASE) >> 2; }

template <typename F>
void for_each_window_word(F f) {
  for (u32 low : s_windows) {
    for (u32 a = low; a < low + GuestTest::STACK_FILL; a += 4) f(a, word_index(a));
  }
}

// A word that changed since the fixture last looked was written by the test.
void take_test_writes() {
  for_each_window_word([](u32 a, u32 i) {
    const u32 now = psp_load_u32(a);
    if (now != s_seen[i]) s_test_word[i] = true;
    s_seen[i] = now;
  });
}

// After a run: a word the run wrote is no longer the test's.
void take_run_writes() {
  for_each_window_word([](u32 a, u32 i) {
    const u32 now = psp_load_u32(a);
    if (now != s_seen[i]) s_test_word[i] = false;
    s_seen[i] = now;
  });
}

// The pattern only goes where the stack lies inside RAM with room below it.
void fill_below(u32 sp, u32 seed) {
  sp &= ~3u;
  if (sp < RAM_BASE + GuestTest::STACK_FILL || sp > RAM_BASE + RAM_SIZE) return;
  const u32 low = sp - GuestTest::STACK_FILL;
  if (std::find(s_windows.begin(), s_windows.end(), low) == s_windows.end()) s_windows.push_back(low);
  take_test_writes();
  s_fill_seed = seed;
  for (u32 a = low; a < sp; a += 4) {
    const u32 i = word_index(a);
    if (s_test_word[i]) continue;
    const u32 word = fill_word(a, seed);
    psp_store_u32(a, word);
    s_seen[i] = word;
  }
}

void forget_windows() {
  for_each_window_word([](u32, u32 i) {
    s_seen[i] = 0;
    s_test_word[i] = false;
  });
  s_windows.clear();
}

void poison(guest_reg_set keeps) {
  for (int r : CALLER_SAVED) {
    if (!(keeps & (1ull << r))) guest_regs.r[r] = GuestTest::POISON + static_cast<u32>(r);
  }
  if (!(keeps & REG_HI)) guest_regs.hi = GuestTest::POISON + 0x20;
  if (!(keeps & REG_LO)) guest_regs.lo = GuestTest::POISON + 0x21;
}

// A callee is entered with the return address its call site set: the one the innermost frame
// expects (a frame expecting 0 is the host's boundary, where ra means nothing). A fake that
// stands for a jump target (a table's case, a resume point) may be entered with any ra, and one
// whose body moves ra returns where the test sends it; but a fake reached by a return that no
// frame expects, or one about to return through the unexpected ra it was entered with (a tail
// call through a wrong ra), ends the run naming both addresses.
void wrong_return_address(const fake_record& f, u32 ra) {
  ADD_FAILURE() << std::hex << "fake 0x" << f.key << " reached with ra 0x" << ra << ", where its call site set ra 0x"
                << guest_regs.chain_head->expected << " (a return or tail call through a wrong ra; last function 0x"
                << psp_last_function() << ")";
  throw guest_test_stop{};
}

bool unexpected(u32 ra) {
  const return_frame* head = guest_regs.chain_head;
  return head != nullptr && head->expected != 0 && head->expected != ra;
}

void run_fake(int i) {
  fake_record& f = s_fakes[i];
  ++f.calls;
  const u32 entry_ra = guest_regs.r[R_RA];
  if (!f.firmware && f.key == entry_ra && unexpected(entry_ra)) wrong_return_address(f, entry_ra);
  f.body();
  poison(f.keeps);
  if (!f.firmware) {
    const u32 ra = guest_regs.r[R_RA];
    if (psp_return_check(ra)) {
      if (ra == entry_ra && unexpected(ra)) wrong_return_address(f, ra);
      psp_dispatch(ra);
    }
  }
}

template <int I>
void thunk() {
  run_fake(I);
}
template <int... I>
constexpr std::array<void (*)(), sizeof...(I)> make_thunks(std::integer_sequence<int, I...>) {
  return {&thunk<I>...};
}
constexpr auto THUNKS = make_thunks(std::make_integer_sequence<int, MAX_FAKES>{});

int find_fake(u32 key, bool firmware) {
  for (int i = 0; i < s_fake_count; ++i) {
    if (s_fakes[i].key == key && s_fakes[i].firmware == firmware) return i;
  }
  return -1;
}

bool placeholder_hook(u32 address) {
  const int i = find_fake(address, false);
  if (i < 0) return false;
  run_fake(i);
  return true;
}

void miss(u32 address) {
  ADD_FAILURE() << std::hex << "guest code reached 0x" << address
                << ", which no fake and no linked translated function answers (ra 0x" << guest_regs.r[R_RA]
                << ", last function 0x" << psp_last_function() << ")";
  throw guest_test_stop{};
}

void stray_return(u32 function, u32 ra) {
  const return_frame* head = guest_regs.chain_head;
  ADD_FAILURE() << std::hex << "0x" << function << " returned to 0x" << ra << ", where its caller expects 0x"
                << (head != nullptr ? head->expected : 0)
                << " (ra restored from the wrong stack word, or not saved across a call)";
  throw guest_test_stop{};
}

int add_fake(u32 key, bool firmware, std::function<void()> body, guest_reg_set keeps) {
  int i = find_fake(key, firmware);
  if (i < 0) {
    if (s_fake_count == MAX_FAKES) {
      ADD_FAILURE() << "more than " << MAX_FAKES << " fakes in one test";
      return -1;
    }
    i = s_fake_count++;
  }
  s_fakes[i] = {key, firmware, std::move(body), keeps, 0};
  return i;
}

constexpr int CALLEE_SAVED[] = {R_S0, R_S1, R_S2, R_S3, R_S4, R_S5, R_S6, R_S7, R_GP, R_SP, R_FP};

// Restores the chain's head and clears the unwind target however the run ends, as the host's
// own call into guest code does.
struct call_segment {
  return_frame boundary;
  return_frame* saved;
  call_segment() : boundary{0, guest_regs.chain_head}, saved(guest_regs.chain_head) {
    guest_regs.chain_head = &boundary;
  }
  ~call_segment() {
    guest_regs.chain_head = saved;
    guest_regs.unwind_target = 0;
  }
  call_segment(const call_segment&) = delete;
  call_segment& operator=(const call_segment&) = delete;
};

// What the callee must give back: the callee-saved registers.
struct callee_state {
  u32 gpr[std::size(CALLEE_SAVED)];
  f32 fpr[12];

  void take() {
    for (std::size_t k = 0; k < std::size(CALLEE_SAVED); ++k) gpr[k] = guest_regs.r[CALLEE_SAVED[k]];
    std::memcpy(fpr, &guest_regs.f[20], sizeof fpr);
  }

  void check(u32 address) const {
    for (std::size_t k = 0; k < std::size(CALLEE_SAVED); ++k) {
      EXPECT_EQ(guest_regs.r[CALLEE_SAVED[k]], gpr[k])
          << "callee-saved register " << GUEST_GPR_NAMES[CALLEE_SAVED[k]] << " not restored by 0x" << std::hex
          << address;
    }
    for (int f = 0; f < 12; ++f) {
      EXPECT_EQ(std::memcmp(&guest_regs.f[20 + f], &fpr[f], 4), 0)
          << "callee-saved register f" << 20 + f << " not restored by 0x" << std::hex << address;
    }
  }
};

bool check_unknown_firmware(u64 before) {
  if (psp_hle_unimplemented_calls() == before) return true;
  ADD_FAILURE() << "the guest code made " << psp_hle_unimplemented_calls() - before
                << " firmware call(s) no fake answers (the NIDs are printed above)";
  return false;
}

// The names the game's symbol table gives a function address (overlays share addresses, so
// there may be several), for a failure that names the routine; empty where the table is not at
// hand.
std::string function_names(const char* path, u32 address) {
  std::ifstream table(path);
  std::string line, names;
  char key[16];
  std::snprintf(key, sizeof key, "0x%08x", address);
  while (std::getline(table, line)) {
    std::istringstream row(line);
    std::string module, at, name;
    if (!std::getline(row, module, '\t') || !std::getline(row, at, '\t') || !std::getline(row, name, '\t')) continue;
    for (char& c : at) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (at != key) continue;
    names += (names.empty() ? "" : " or ") + module + "::" + name;
  }
  return names;
}

// A body that returns with sp not where it was entered (a frame leaked or released twice), or a
// callee that comes back with it moved, breaks every caller's frame on the console: the runtime's
// balance tables, emptied at SetUp, name each such site once with its difference.
void check_stack_balance(const char* symbols) {
  std::ostringstream report;
  sp_stat_entry offences[SP_STAT_CAPACITY];
  for (const sp_table table : {sp_table::at_return, sp_table::after_call}) {
    const std::size_t n = sp_stats_top(table, offences, SP_STAT_CAPACITY);
    for (std::size_t k = 0; k < n; ++k) {
      const sp_stat_entry& e = offences[k];
      const std::string names = function_names(symbols, e.site);
      report << "\n  " << std::hex << "0x" << e.site << (names.empty() ? "" : " (" + names + ")")
             << (table == sp_table::at_return ? " returned with sp " : " came back to its caller with sp ")
             << std::showpos << std::dec << e.delta << std::noshowpos << " from where it was entered (0x"
             << std::hex << e.sp_before << " -> 0x" << e.sp_after << std::dec << "), " << e.count
             << " time(s): a frame " << (e.delta < 0 ? "left open" : "released that it did not open");
    }
  }
  // A body entered with the frame of the routine that jumped to it still open runs inside that
  // routine: it is one of the routine's pieces, and its row in the table belongs inside it.
  const std::size_t n = sp_stats_top(sp_table::handed_on, offences, SP_STAT_CAPACITY);
  for (std::size_t k = 0; k < n; ++k) {
    const sp_stat_entry& e = offences[k];
    const std::string names = function_names(symbols, e.site);
    report << "\n  " << std::hex << "0x" << e.site << (names.empty() ? "" : " (" + names + ")")
           << " was entered with " << std::dec << -e.delta << " bytes of the frame of the routine that jumped to it"
           << " still open (0x" << std::hex << e.sp_before << " -> 0x" << e.sp_after << std::dec << "), " << e.count
           << " time(s): a piece of that routine held as a function of its own";
  }
  if (report.tellp() > 0) {
    ADD_FAILURE() << "the guest code left the stack unbalanced (call allow_unbalanced_stack() in a test that "
                     "means it):"
                  << report.str();
  }
}

}  // namespace

void GuestTest::SetUp() {
  ASSERT_EQ(psp_mem_init(), 0);
  psp_regs_clear();
  psp_function_table_reset();
  psp_hle_reset();
  psp_set_miss_handler(miss);
  kit::set_placeholder_hook(placeholder_hook);
  kit::set_stray_return_hook(stray_return);
  kit::reset_not_given();
  s_fake_count = 0;
  s_bad_accesses_allowed = false;
  s_unbalanced_allowed = false;
  forget_windows();
  for (int r = R_S0; r <= R_S7; ++r) guest_regs.r[r] = 0x5EED0000 + static_cast<u32>(r);
  guest_regs.r[R_GP] = 0x5EED0000 + R_GP;
  guest_regs.r[R_FP] = 0x5EED0000 + R_FP;
  guest_regs.r[R_SP] = STACK_TOP;
  for (int f = 20; f < 32; ++f) guest_regs.f[f] = 1000.0f + static_cast<f32>(f);
  // A stack word the test sets before its first call differs from this, whatever it writes.
  fill_below(STACK_TOP, SETUP_SEED);
}

void GuestTest::TearDown() {
  // Guest code that reads or writes outside guest memory does something the console would not
  // let it do; a test that lets it pass has set up too little or hides a fault of the body.
  if (!s_bad_accesses_allowed && psp_bad_access_count() != 0) {
    ADD_FAILURE() << "the guest code made " << psp_bad_access_count()
                  << " bad guest access(es) (the first are printed above)";
  }
  if (!s_unbalanced_allowed) check_stack_balance(symbol_table());
  psp_set_miss_handler(nullptr);
  kit::set_placeholder_hook(nullptr);
  kit::set_stray_return_hook(nullptr);
  for (int i = 0; i < s_fake_count; ++i) s_fakes[i].body = nullptr;
  s_fake_count = 0;
}

void GuestTest::allow_bad_accesses() { s_bad_accesses_allowed = true; }

void GuestTest::allow_unbalanced_stack() { s_unbalanced_allowed = true; }

const char* GuestTest::symbol_table() const { return SKQL_GAME_SYMBOLS_TSV; }

void GuestTest::fake_fn(u32 address, std::function<void()> body, fake_options options) {
  const int i = add_fake(address, false, std::move(body), options.keeps);
  if (i >= 0) psp_register_function(address, THUNKS[i]);
}

void GuestTest::fake_hle(u32 nid, std::function<void()> body, fake_options options) {
  const int i = add_fake(nid, true, std::move(body), options.keeps);
  if (i >= 0) psp_hle_register(nid, "test", "fake", THUNKS[i]);
}

namespace {

// The body of a logging fake: the call as it came in, then the fake's own body.
std::function<void()> logging_body(std::vector<guest_call>& log, u32 fn, bool firmware, const char* name,
                                   std::function<void()> body) {
  return [&log, fn, firmware, name, body = std::move(body)] {
    guest_call c;
    c.fn = fn;
    c.firmware = firmware;
    c.name = name;
    c.ra = guest_regs.r[R_RA];
    for (int i = 0; i < 8; ++i) c.a[i] = guest_regs.r[R_A0 + i];
    for (int i = 0; i < 4; ++i) c.f[i] = guest_regs.f[12 + i];
    log.push_back(std::move(c));
    if (body) body();
  };
}

}  // namespace

void GuestTest::fake_logged(u32 address, const char* name, std::function<void()> body, fake_options options) {
  fake_fn(address, logging_body(call_log, address, false, name, std::move(body)), options);
}

void GuestTest::fake_hle_logged(u32 nid, const char* name, std::function<void()> body, fake_options options) {
  fake_hle(nid, logging_body(call_log, nid, true, name, std::move(body)), options);
}

std::vector<u32> GuestTest::logged_fns() const {
  std::vector<u32> out;
  for (const guest_call& c : call_log) out.push_back(c.fn);
  return out;
}

std::vector<std::string> GuestTest::logged_names() const {
  std::vector<std::string> out;
  for (const guest_call& c : call_log) out.push_back(c.name);
  return out;
}

u32 GuestTest::calls(u32 address) const {
  const int i = find_fake(address, false);
  return i < 0 ? 0 : s_fakes[i].calls;
}

u32 GuestTest::hle_calls(u32 nid) const {
  const int i = find_fake(nid, true);
  return i < 0 ? 0 : s_fakes[i].calls;
}

u32 GuestTest::stack_pattern(u32 address) { return fill_word(address & ~3u, s_fill_seed); }

void GuestTest::stack_store(u32 address, u32 value) {
  address &= ~3u;
  psp_store_u32(address, value);
  if (address < RAM_BASE || address >= RAM_BASE + RAM_SIZE) return;
  take_test_writes();
  s_test_word[word_index(address)] = true;
}

u32 GuestTest::record_pattern(u32 address) { return fill_word(address & ~3u, RECORD_SEED); }

void GuestTest::pattern_fill(u32 address, u32 bytes) {
  for (u32 k = 0; k < bytes; ++k) {
    const u32 a = address + k;
    psp_store_u8(a, record_pattern(a) >> (8 * (a & 3)));
  }
}

void GuestTest::end_run() { throw guest_test_end{}; }

void GuestTest::register_module(void (*registration)()) { registration(); }

void GuestTest::call(u32 address) {
  callee_state before;
  before.take();
  const u64 unknown_before = psp_hle_unimplemented_calls();
  fill_below(guest_regs.r[R_SP], address);
  {
    call_segment segment;
    return_frame frame;
    psp_call_begin(frame, RETURN_POINT);
    try {
      psp_dispatch(address);
    } catch (const guest_test_stop&) {
      take_run_writes();
      return;
    } catch (const guest_test_end&) {
      take_run_writes();
      return;
    }
    psp_call_end(frame);
  }
  take_run_writes();
  check_unknown_firmware(unknown_before);
  EXPECT_EQ(guest_regs.r[R_RA], RETURN_POINT) << std::hex << "0x" << address << " came back with ra 0x"
                                              << guest_regs.r[R_RA] << ", not the return address it was given";
  before.check(address);
}

void GuestTest::call_as_thread_start(u32 address) {
  callee_state before;
  before.take();
  const u64 unknown_before = psp_hle_unimplemented_calls();
  guest_regs.r[R_RA] = 0;
  take_test_writes();
  try {
    psp_call_guest(address);
  } catch (const guest_test_stop&) {
    take_run_writes();
    return;
  } catch (const guest_test_end&) {
    take_run_writes();
    return;
  }
  take_run_writes();
  check_unknown_firmware(unknown_before);
  before.check(address);
}
