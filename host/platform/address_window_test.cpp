#include "host/platform/address_window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A small window: file page 0 at offsets 0x1000 and 0x3000 (a mirror), file page 1 at 0x5000;
// everything else is a hole.
// Free address space in every build: ThreadSanitizer allows an application mapping only in the
// first 512 GB or so, AddressSanitizer keeps most of that for itself.
#if defined(__SANITIZE_THREAD__)
constexpr std::uint64_t WINDOW = 0x004000000000;
#else
constexpr std::uint64_t WINDOW = 0x200000000000;
#endif
constexpr std::uint64_t WINDOW_SIZE = 0x10000;
constexpr std::uint64_t PAGE = 0x1000;

std::byte* s_view = nullptr;
platform::window_fault s_last{};
int s_faults = 0;
bool s_answer = true;
bool s_set_value = true;

bool record(platform::window_fault& f) {
  s_last = f;
  ++s_faults;
  if (!f.write && s_set_value) f.value = 0xA5A5A5A5;  // the platform keeps what the width allows
  return s_answer;
}

struct AddressWindow : ::testing::Test {
  static void SetUpTestSuite() {
    if (s_view != nullptr) return;
    const char* error = nullptr;
    ASSERT_TRUE(platform::window_create(WINDOW, WINDOW_SIZE, 2 * PAGE, &s_view, &error)) << error;
    ASSERT_TRUE(platform::window_map(0x1000, 0, PAGE));
    ASSERT_TRUE(platform::window_map(0x3000, 0, PAGE));
    ASSERT_TRUE(platform::window_map(0x5000, PAGE, PAGE));
    platform::window_set_fault_hook(record);
  }
  void SetUp() override {
    platform::window_zero();
    s_last = {};
    s_faults = 0;
    s_answer = true;
    s_set_value = true;
  }
};

// Each case runs one move of a form the compiler may emit for guest code, at window + offset,
// with the registers the form names, and answers the destination register afterwards (for a
// store, the source register).
struct form_case {
  const char* name;
  std::uint64_t (*run)(std::uint64_t address);
  unsigned bytes;
  bool write;
  std::uint64_t expected;  // the register after the move
  std::uint32_t stored;    // a store's value as the hook sees it
};

std::uint64_t load32_plain(std::uint64_t a) {
  std::uint64_t out;
  asm volatile("movq %1, %%rbx\n\txorl %%ecx, %%ecx\n\tmovq $-1, %%rax\n\tmovl (%%rbx,%%rcx), %%eax\n\tmovq %%rax, %0"
               : "=r"(out) : "r"(a) : "rax", "rbx", "rcx", "memory");
  return out;
}
std::uint64_t load8_rex(std::uint64_t a) {  // REX.R, REX.X, REX.B; an r13 base takes a disp8 of 0
  std::uint64_t out;
  asm volatile("movq %1, %%r13\n\txorl %%r9d, %%r9d\n\tmovq $-1, %%r10\n\tmovzbl (%%r13,%%r9), %%r10d\n\tmovq %%r10, %0"
               : "=r"(out) : "r"(a) : "r9", "r10", "r13", "memory");
  return out;
}
std::uint64_t load16_disp(std::uint64_t a) {  // no SIB, a displacement
  std::uint64_t out;
  asm volatile("leaq -0x10(%1), %%r13\n\tmovq $-1, %%r11\n\tmovzwl 0x10(%%r13), %%r11d\n\tmovq %%r11, %0"
               : "=r"(out) : "r"(a) : "r11", "r13", "memory");
  return out;
}
std::uint64_t load32_scaled(std::uint64_t a) {  // an r12 base (SIB), a scaled index, a disp32
  std::uint64_t out;
  asm volatile("leaq -0x2000(%1), %%r12\n\tmovl $0x400, %%r8d\n\tmovq $-1, %%rdx\n\tmovl 0x1000(%%r12,%%r8,4), %%edx\n\t"
               "movq %%rdx, %0"
               : "=r"(out) : "r"(a) : "rdx", "r8", "r12", "memory");
  return out;
}
std::uint64_t store32(std::uint64_t a) {
  std::uint64_t out;
  asm volatile("movq %1, %%rbx\n\txorl %%ecx, %%ecx\n\tmovq $0x7711223344, %%rsi\n\tmovl %%esi, (%%rbx,%%rcx)\n\tmovq %%rsi, %0"
               : "=r"(out) : "r"(a) : "rbx", "rcx", "rsi", "memory");
  return out;
}
std::uint64_t store16_rex(std::uint64_t a) {  // 66 and REX together
  std::uint64_t out;
  asm volatile("movq %1, %%r14\n\txorl %%r15d, %%r15d\n\tmovl $0xCAFEBEEF, %%r8d\n\tmovw %%r8w, (%%r14,%%r15)\n\tmovq %%r8, %0"
               : "=r"(out) : "r"(a) : "r8", "r14", "r15", "memory");
  return out;
}
std::uint64_t store8_high(std::uint64_t a) {  // from AH: no REX, register 4 is AH
  std::uint64_t out;
  asm volatile("movq %1, %%rbx\n\txorl %%ecx, %%ecx\n\tmovl $0xBE42, %%eax\n\tmovb %%ah, (%%rbx,%%rcx)\n\tmovq %%rax, %0"
               : "=r"(out) : "r"(a) : "rax", "rbx", "rcx", "memory");
  return out;
}
std::uint64_t store8_sil(std::uint64_t a) {  // from SIL: an empty REX, register 6 is SIL
  std::uint64_t out;
  asm volatile("movq %1, %%rbx\n\txorl %%ecx, %%ecx\n\tmovl $0x1234, %%esi\n\tmovb %%sil, (%%rbx,%%rcx)\n\tmovq %%rsi, %0"
               : "=r"(out) : "r"(a) : "rbx", "rcx", "rsi", "memory");
  return out;
}

const form_case FORMS[] = {
    {"load32_plain", load32_plain, 4, false, 0xA5A5A5A5, 0},  // the upper half cleared as well
    {"load8_rex", load8_rex, 1, false, 0xA5, 0},
    {"load16_disp", load16_disp, 2, false, 0xA5A5, 0},
    {"load32_scaled", load32_scaled, 4, false, 0xA5A5A5A5, 0},
    {"store32", store32, 4, true, 0x7711223344, 0x11223344},
    {"store16_rex", store16_rex, 2, true, 0xCAFEBEEF, 0xBEEF},
    {"store8_high", store8_high, 1, true, 0xBE42, 0xBE},
    {"store8_sil", store8_sil, 1, true, 0x1234, 0x34},
};

TEST_F(AddressWindow, EachFormAtAHoleReachesTheHookAndRunsOn) {
  for (const form_case& c : FORMS) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t offset : {std::uint64_t{0x2000}, std::uint64_t{0x0}, WINDOW_SIZE - 8}) {
      SCOPED_TRACE(offset);
      s_faults = 0;
      EXPECT_EQ(c.run(WINDOW + offset), c.expected);
      ASSERT_EQ(s_faults, 1);
      EXPECT_EQ(s_last.offset, offset);
      EXPECT_EQ(s_last.bytes, c.bytes);
      EXPECT_EQ(s_last.write, c.write);
      if (c.write) {
        EXPECT_EQ(s_last.value, c.stored);
      }
    }
  }
}

TEST_F(AddressWindow, ALoadTheHookLeavesGivesZero) {
  s_set_value = false;
  EXPECT_EQ(load32_plain(WINDOW + 0x2000), 0u);
  EXPECT_EQ(load8_rex(WINDOW + 0x2000), 0u);
  EXPECT_EQ(s_faults, 2);
}

TEST_F(AddressWindow, MappedPagesShowTheFileInEveryPlace) {
  const std::uint32_t word = 0xDEAD0001;
  std::memcpy(s_view + 0x10, &word, 4);
  EXPECT_EQ(load32_plain(WINDOW + 0x1010), word);
  EXPECT_EQ(load32_plain(WINDOW + 0x3010), word);
  store32(WINDOW + 0x5020);
  std::uint32_t back;
  std::memcpy(&back, s_view + PAGE + 0x20, 4);
  EXPECT_EQ(back, 0x11223344u);
  EXPECT_EQ(s_faults, 0);
  platform::window_zero();
  EXPECT_EQ(load32_plain(WINDOW + 0x3010), 0u);
}

// A store running from a mapped page into a hole faults at its start and writes nothing.
TEST_F(AddressWindow, AStoreAcrossIntoAHoleWritesNothing) {
  const std::uint32_t word = 0xDEAD0002;
  std::memcpy(s_view + PAGE - 4, &word, 4);
  store32(WINDOW + 0x1FFE);
  ASSERT_EQ(s_faults, 1);
  EXPECT_EQ(s_last.offset, 0x1FFEu);
  std::uint32_t back;
  std::memcpy(&back, s_view + PAGE - 4, 4);
  EXPECT_EQ(back, word);
}

TEST_F(AddressWindow, AReadOnlyPageFaultsOnStoresOnly) {
  ASSERT_TRUE(platform::window_protect(0x3000, PAGE, false));
  EXPECT_EQ(load32_plain(WINDOW + 0x3000), 0u);
  EXPECT_EQ(s_faults, 0);
  store16_rex(WINDOW + 0x3002);
  EXPECT_EQ(s_faults, 1);
  EXPECT_TRUE(s_last.write);
  EXPECT_EQ(s_last.offset, 0x3002u);
  store16_rex(WINDOW + 0x1002);  // the same file page in its other place stays writable
  EXPECT_EQ(s_faults, 1);
  ASSERT_TRUE(platform::window_protect(0x3000, PAGE, true));
  store16_rex(WINDOW + 0x3002);
  EXPECT_EQ(s_faults, 1);
  EXPECT_FALSE(platform::window_protect(WINDOW_SIZE, PAGE, false));  // outside the window
  // A hole stays a hole, made neither read-only nor writable: its accesses still fault.
  EXPECT_FALSE(platform::window_protect(WINDOW_SIZE - PAGE, PAGE, false));
  EXPECT_FALSE(platform::window_protect(WINDOW_SIZE - PAGE, PAGE, true));
  EXPECT_FALSE(platform::window_protect(0x5000, 2 * PAGE, true));  // a mapped page and a hole
  load32_plain(WINDOW + WINDOW_SIZE - 8);
  load32_plain(WINDOW + 0x6000);
  EXPECT_EQ(s_faults, 3);
}

TEST_F(AddressWindow, StderrTakesTheBytes) {
  testing::internal::CaptureStderr();
  platform::write_stderr_signal_safe("skql: one\nline", 10);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "skql: one\n");
}

TEST_F(AddressWindow, PlacingTwiceOrOutsideIsRefused) {
  std::byte* view = nullptr;
  const char* error = nullptr;
  EXPECT_FALSE(platform::window_create(WINDOW, WINDOW_SIZE, PAGE, &view, &error));
  EXPECT_STREQ(error, "the address window exists already");
  EXPECT_FALSE(platform::window_map(WINDOW_SIZE - PAGE, 0, 2 * PAGE));
  EXPECT_FALSE(platform::window_map(0x7000, PAGE, 2 * PAGE));  // past the file's end
}

using AddressWindowDeathTest = AddressWindow;

std::uint64_t load64(std::uint64_t a) {  // REX.W: no guest move is 64 bits wide
  std::uint64_t out;
  asm volatile("movq (%1), %0" : "=r"(out) : "r"(a) : "memory");
  return out;
}
std::uint32_t add_from_memory(std::uint64_t a) {  // an opcode other than a move
  std::uint32_t out = 1;
  asm volatile("addl (%1), %0" : "+r"(out) : "r"(a) : "memory");
  return out;
}

// The fault took its course: the signal's default action, or the handler that was there before
// (a sanitizer's reports it and exits), never running on.
bool did_not_run_on(int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }

// Faults the hook must not see, and one it declines.
TEST_F(AddressWindowDeathTest, OtherFaultsTakeTheirCourse) {
  EXPECT_EXIT({ load64(WINDOW + 0x2000); std::_Exit(0); }, did_not_run_on, "");
  EXPECT_EXIT({ add_from_memory(WINDOW + 0x2000); std::_Exit(0); }, did_not_run_on, "");
  EXPECT_EXIT({ load32_plain(0x10); std::_Exit(0); }, did_not_run_on, "");  // outside the window
  EXPECT_EXIT({ load32_plain(WINDOW + WINDOW_SIZE); std::_Exit(0); }, did_not_run_on, "");  // the guard
  EXPECT_EXIT(
      {
        s_answer = false;
        load32_plain(WINDOW + 0x2000);
        std::_Exit(0);
      },
      did_not_run_on, "");
}

// A forked child works on a copy of the file of its own, mapped as its parent's was, read-only
// pages included; the parent's bytes stay as they were.
TEST_F(AddressWindowDeathTest, AForkedChildHasItsOwnCopy) {
  store32(WINDOW + 0x1000);  // 0x11223344 in file page 0
  ASSERT_TRUE(platform::window_protect(0x5000, PAGE, false));
  EXPECT_EXIT(
      {
        const bool copied = load32_plain(WINDOW + 0x3000) == 0x11223344;
        store16_rex(WINDOW + 0x1000);
        const bool mirrored = load32_plain(WINDOW + 0x3000) == 0x1122BEEF;
        s_faults = 0;
        store32(WINDOW + 0x5000);
        const bool read_only = s_faults == 1;
        std::_Exit(copied && mirrored && read_only ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(load32_plain(WINDOW + 0x3000), 0x11223344u);
  EXPECT_TRUE(platform::window_protect(0x5000, PAGE, true));
}

}  // namespace
