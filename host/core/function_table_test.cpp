#include "host/core/function_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "host/core/guest_regs.h"
#include "host/core/return_chain.h"

namespace {

std::vector<u32> g_ran;
std::vector<u32> g_misses;

template <u32 ID>
void mark() {
  g_ran.push_back(ID);
}

void record_miss(u32 address) { g_misses.push_back(address); }

struct FunctionTable : ::testing::Test {
  void SetUp() override {
    psp_function_table_reset();
    psp_regs_clear();
    g_ran.clear();
    g_misses.clear();
    psp_set_miss_handler(record_miss);
  }
  void TearDown() override { psp_function_table_reset(); }
};

TEST_F(FunctionTable, GrowsWhenThe3072ndEntryArrives) {
  for (u32 i = 0; i < 3071; ++i) psp_register_function(0x08804000 + i * 4, mark<1>);
  EXPECT_EQ(guest_function_table.capacity, 4096u);  // 3071 * 4 + 4 = 12288 = 4096 * 3 not reached before
  psp_register_function(0x08804000 + 3071 * 4, mark<1>);
  EXPECT_EQ(guest_function_table.capacity, 8192u);
  EXPECT_EQ(psp_function_count(), 3072u);
  for (u32 i = 0; i < 3072; ++i) ASSERT_NE(psp_lookup(0x08804000 + i * 4), nullptr) << i;
  EXPECT_EQ(psp_lookup(0x08804000 + 3072 * 4), nullptr);
}

TEST_F(FunctionTable, TableRegistrationMatchesRowByRow) {
  psp_register_function(0x08804000, mark<1>);
  std::vector<guest_function_entry> rows;
  for (u32 i = 0; i < 5000; ++i) rows.push_back({0x08804000 + i * 4, mark<2>});
  psp_register_table(rows.data(), static_cast<u32>(rows.size()), true);  // inner entries
  EXPECT_EQ(psp_lookup(0x08804000), &mark<1>);                           // kept
  EXPECT_EQ(psp_lookup(0x08804004), &mark<2>);
  EXPECT_EQ(psp_function_count(), 5000u);
  EXPECT_EQ(guest_function_table.capacity, 8192u);  // what 5000 single registrations reach
  psp_register_table(rows.data(), 1, false);        // primaries replace
  EXPECT_EQ(psp_lookup(0x08804000), &mark<2>);
}

TEST_F(FunctionTable, ReplaceVersusIfAbsent) {
  psp_register_function(0x08900000, mark<1>);
  psp_register_function(0x08900000, mark<2>);
  EXPECT_EQ(psp_lookup(0x08900000), &mark<2>);
  psp_register_function_if_absent(0x08900000, mark<3>);
  EXPECT_EQ(psp_lookup(0x08900000), &mark<2>);
  psp_register_function_if_absent(0x08900010, mark<3>);
  EXPECT_EQ(psp_lookup(0x08900010), &mark<3>);
  EXPECT_EQ(psp_function_count(), 2u);
}

TEST_F(FunctionTable, ClearedRangeMissesUntilFilledAgain) {
  psp_register_function(0x09D1A180, mark<1>);
  psp_register_function(0x09D1A200, mark<2>);
  psp_register_function(0x09D63000, mark<3>);  // the end is exclusive
  psp_unregister_range(0x09D1A180, 0x09D63000);
  EXPECT_EQ(psp_function_count(), 3u);  // clearing keeps the slots

  psp_dispatch(0x09D1A180);
  psp_dispatch(0x09D63000);
  EXPECT_EQ(g_misses, std::vector<u32>{0x09D1A180});
  EXPECT_EQ(g_ran, std::vector<u32>{3});
  EXPECT_EQ(psp_dispatch_miss_count(), 1u);

  psp_register_function_if_absent(0x09D1A180, mark<4>);
  psp_dispatch(0x09D1A180);
  EXPECT_EQ(g_ran, (std::vector<u32>{3, 4}));
  EXPECT_EQ(psp_function_count(), 3u);
}

TEST_F(FunctionTable, LowBitNeighboursShareAHashAndAreToldApart) {
  psp_register_function(0x08A00000, mark<10>);
  psp_register_function(0x08A00001, mark<11>);
  psp_register_function(0x08A00002, mark<12>);
  psp_register_function(0x08A00003, mark<13>);
  psp_dispatch(0x08A00003);
  psp_dispatch(0x08A00001);
  psp_dispatch(0x08A00000);
  psp_dispatch(0x08A00002);
  EXPECT_EQ(g_ran, (std::vector<u32>{13, 11, 10, 12}));
  // Clearing one neighbour keeps the probe sequence intact for the ones behind it.
  psp_unregister_range(0x08A00000, 0x08A00001);
  EXPECT_EQ(psp_lookup(0x08A00003), &mark<13>);
}

// Word-aligned addresses of guest RAM are answered by the dense index, everything else by the
// hash: the edges of that range and addresses that alias a word of it must keep their own entries.
TEST_F(FunctionTable, AddressesAtAndBeyondTheEdgesOfGuestRamKeepTheirOwnEntries) {
  struct row {
    u32 address;
    guest_fn fn;
  };
  const row rows[] = {
      {0x08000000, mark<20>},  // first word of guest RAM
      {0x09FFFFFC, mark<21>},  // last word
      {0x0A000000, mark<22>},  // just past the end
      {0x07FFFFFC, mark<23>},  // just below the start
      {0x48804000, mark<24>},  // another segment's view of 0x08804000
      {0x08804002, mark<25>},  // misaligned: its rotated word is far out of range
      {0x0880FFFC, mark<26>},  // last word of a page
      {0x08810000, mark<27>},  // first word of the next
  };
  for (const row& r : rows) psp_register_function(r.address, r.fn);
  for (const row& r : rows) EXPECT_EQ(psp_lookup(r.address), r.fn) << std::hex << r.address;
  // The guest RAM words are answered without the hash: their pages exist.
  for (u32 address : {0x08000000u, 0x09FFFFFCu, 0x0880FFFCu, 0x08810000u})
    EXPECT_NE(guest_function_dense.pages[guest_dense_word(address) >> GUEST_DENSE_PAGE_BITS], nullptr) << std::hex << address;
  for (u32 absent : {0x08804000u, 0x08000004u, 0x09FFFFF8u, 0x0A000004u, 0x0880FFF8u, 0x08810004u, 0x88000000u})
    EXPECT_EQ(psp_lookup(absent), nullptr) << std::hex << absent;

  psp_unregister_range(0x0880FFFC, 0x08810000);
  EXPECT_EQ(psp_lookup(0x0880FFFC), nullptr);
  EXPECT_EQ(psp_lookup(0x08810000), &mark<27>);
  psp_register_function_if_absent(0x08810000, mark<28>);
  EXPECT_EQ(psp_lookup(0x08810000), &mark<27>);

  psp_function_table_reset();
  for (const row& r : rows) EXPECT_EQ(psp_lookup(r.address), nullptr) << std::hex << r.address;
}

void on_budget_unused() { ADD_FAILURE() << "the budget ran out"; }

// The code a word of the dense index holds for an address, or FAR when its page is missing.
guest_dense_code dense_code_at(u32 address) {
  const u32 w = guest_dense_word(address);
  const guest_dense_code* page = guest_function_dense.pages[w >> GUEST_DENSE_PAGE_BITS];
  return page ? page[w & (GUEST_DENSE_PAGE_WORDS - 1)] : GUEST_DENSE_FAR;
}

// A function pointer at `distance` bytes from the index's anchor. Never called: the lookup only
// has to hand the same pointer back.
guest_fn at_distance(s64 distance) {
  return reinterpret_cast<guest_fn>(reinterpret_cast<std::uintptr_t>(&guest_dense_anchor) +
                                    static_cast<std::uintptr_t>(distance));
}

// The index holds a function as its 32-bit distance from the anchor; one that does not fit, and
// the anchor itself (whose distance is the code of no function), go to the hash, which must give
// the same answer.
TEST_F(FunctionTable, FunctionsTooFarForTheIndexAreAnsweredByTheHash) {
  static_assert(sizeof(std::uintptr_t) == 8, "the far cases need a 64-bit host");
  struct Case {
    s64 distance;
    bool in_index;
  };
  const Case CASES[] = {
      {1, true},
      {-1, true},
      {INT32_MAX, true},              // the farthest forward that fits
      {INT32_MIN + 1ll, true},        // the farthest back that fits
      {INT32_MIN, false},             // its code would be FAR itself
      {INT32_MAX + 1ll, false},
      {INT32_MIN - 1ll, false},
      {0, false},                     // the anchor: code 0 means no function
      {s64{1} << 32, false},          // whose low 32 bits are those of the anchor
      {(s64{1} << 32) + 0x40, false}, // whose low 32 bits fit
  };
  for (u32 i = 0; i < std::size(CASES); ++i) {
    const u32 address = 0x08900000 + i * 4;
    psp_register_function(address, at_distance(CASES[i].distance));
  }
  for (u32 i = 0; i < std::size(CASES); ++i) {
    SCOPED_TRACE(CASES[i].distance);
    const u32 address = 0x08900000 + i * 4;
    EXPECT_EQ(psp_lookup(address), at_distance(CASES[i].distance));
    EXPECT_EQ(dense_code_at(address) != GUEST_DENSE_FAR, CASES[i].in_index);
  }
  // A far entry replaced by a near one moves into the index, and cleared it is a miss again.
  psp_register_function(0x08900000 + 5 * 4, mark<30>);
  EXPECT_NE(dense_code_at(0x08900000 + 5 * 4), GUEST_DENSE_FAR);
  EXPECT_EQ(psp_lookup(0x08900000 + 5 * 4), &mark<30>);
  psp_unregister_range(0x08900000, 0x08900000 + std::size(CASES) * 4);
  for (u32 i = 0; i < std::size(CASES); ++i) {
    EXPECT_EQ(dense_code_at(0x08900000 + i * 4), GUEST_DENSE_NONE) << i;
    EXPECT_EQ(psp_lookup(0x08900000 + i * 4), nullptr) << i;
  }
}

// Addresses outside guest RAM that share a home slot form one probe run: each keeps its own
// entry, through growth too, and clearing one in the middle leaves the run whole for the rest.
TEST_F(FunctionTable, AddressesSharingAHomeSlotKeepTheirOwnEntries) {
  psp_register_function(0x08804000, mark<1>);  // makes the first table: 4096 slots
  ASSERT_EQ(guest_function_table.capacity, 4096u);
  const u32 home = guest_hash_slot(0x48800000, guest_function_table.shift);
  std::vector<u32> run;
  for (u32 a = 0x48800000; run.size() < 4; a += 4)
    if (guest_hash_slot(a, guest_function_table.shift) == home) run.push_back(a);
  psp_register_function(run[0], mark<40>);
  psp_register_function(run[1], mark<41>);
  psp_register_function(run[2], mark<42>);
  psp_register_function(run[3], mark<43>);
  psp_unregister_range(run[1], run[1] + 1);
  EXPECT_EQ(psp_lookup(run[0]), &mark<40>);
  EXPECT_EQ(psp_lookup(run[1]), nullptr);
  EXPECT_EQ(psp_lookup(run[2]), &mark<42>);
  EXPECT_EQ(psp_lookup(run[3]), &mark<43>);

  for (u32 i = 1; i < 4000; ++i) psp_register_function(0x08804000 + i * 4, mark<1>);
  ASSERT_EQ(guest_function_table.capacity, 8192u);
  EXPECT_EQ(psp_lookup(run[0]), &mark<40>);
  EXPECT_EQ(psp_lookup(run[1]), nullptr);  // a cleared entry stays cleared when moved
  EXPECT_EQ(psp_lookup(run[2]), &mark<42>);
  EXPECT_EQ(psp_lookup(run[3]), &mark<43>);
  psp_register_function_if_absent(run[1], mark<44>);
  EXPECT_EQ(psp_lookup(run[1]), &mark<44>);
  EXPECT_EQ(psp_function_count(), 4004u);  // 4000 + 4: refilling reuses the slot
}

// Outside guest RAM only the hash answers, so growth must place every slot again, the first
// slot of the old table included.
TEST_F(FunctionTable, GrowthKeepsEveryEntryTheHashAloneAnswers) {
  u32 home_zero = 0x48800000;  // one whose home is slot 0 at every capacity reached below
  for (u32 tries = 0; tries < (1u << 20) && guest_hash_slot(home_zero, 32 - 14) != 0; ++tries) home_zero += 4;
  ASSERT_EQ(guest_hash_slot(home_zero, 32 - 14), 0u);
  psp_register_function(home_zero, mark<80>);
  constexpr u32 N = 9000;  // 4096 -> 8192 -> 16384 slots
  for (u32 i = 0; i < N; ++i) psp_register_function(0x4A000000 + i * 4, mark<81>);
  ASSERT_EQ(guest_function_table.capacity, 16384u);
  EXPECT_EQ(psp_lookup(home_zero), &mark<80>);
  for (u32 i = 0; i < N; ++i) ASSERT_EQ(psp_lookup(0x4A000000 + i * 4), &mark<81>) << i;
  EXPECT_EQ(psp_lookup(0x4A000000 + N * 4), nullptr);
}

TEST_F(FunctionTable, ResetForgetsEntriesCountsAndTheBudget) {
  psp_register_function(0x08900000, mark<1>);
  psp_register_function(0x48900000, mark<2>);
  psp_set_call_budget(100, on_budget_unused);
  psp_dispatch(0x08900000);
  psp_dispatch(0x08900004);  // a miss
  ASSERT_EQ(psp_dispatch_miss_count(), 1u);
  psp_function_table_reset();
  EXPECT_EQ(psp_function_count(), 0u);
  EXPECT_EQ(psp_dispatch_miss_count(), 0u);
  EXPECT_EQ(psp_dispatch_count(), 0u);
  EXPECT_EQ(g_call_budget.limit, 0u);
  EXPECT_EQ(psp_lookup(0x08900000), nullptr);
  EXPECT_EQ(psp_lookup(0x48900000), nullptr);
}

// What an overlay switch does to a slot: the old module's entries are cleared, the new module's
// primaries replace and its inner entries fill in. Nothing of the old module may answer, and the
// entries either side of the slot stay.
TEST_F(FunctionTable, OverlaySlotReplacedAnswersOnlyTheNewModule) {
  constexpr u32 SLOT = 0x09D1A180, SLOT_END = 0x09D63000;
  psp_register_function(SLOT - 4, mark<50>);
  psp_register_function(SLOT_END, mark<51>);
  const std::vector<guest_function_entry> old_primaries = {{SLOT, mark<60>}, {SLOT + 0x100, mark<61>}};
  const std::vector<guest_function_entry> old_inner = {{SLOT + 0x40, mark<62>}, {SLOT + 0x104, mark<63>}};
  psp_register_table(old_primaries.data(), 2, false);
  psp_register_table(old_inner.data(), 2, true);

  psp_unregister_range(SLOT, SLOT_END);
  const std::vector<guest_function_entry> new_primaries = {{SLOT, mark<70>}, {SLOT + 0x200, mark<71>}};
  const std::vector<guest_function_entry> new_inner = {{SLOT + 0x104, mark<72>}, {SLOT + 0x200, mark<73>}};
  psp_register_table(new_primaries.data(), 2, false);
  psp_register_table(new_inner.data(), 2, true);

  struct Case {
    u32 address;
    guest_fn fn;
  };
  const Case CASES[] = {
      {SLOT - 4, mark<50>},       // below the slot
      {SLOT_END, mark<51>},       // the end is exclusive
      {SLOT, mark<70>},           // replaced
      {SLOT + 0x40, nullptr},     // the old module's alone
      {SLOT + 0x100, nullptr},    // the old module's alone
      {SLOT + 0x104, mark<72>},   // cleared, then filled by an inner entry
      {SLOT + 0x200, mark<71>},   // the primary is kept over the inner entry
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(psp_lookup(c.address), c.fn) << std::hex << c.address;
    EXPECT_EQ(guest_dense_decode(dense_code_at(c.address)), c.fn) << std::hex << c.address;
  }
}

bool g_target_ran_before_budget = false;
void on_budget() { g_target_ran_before_budget = !g_ran.empty(); g_ran.push_back(0xB0D6E7); }

TEST_F(FunctionTable, BudgetHandlerRunsAtTheLimitBeforeTheLookup) {
  psp_register_function(0x08900000, mark<1>);
  psp_set_call_budget(3, on_budget);
  psp_dispatch(0x08900000);
  psp_call_guest(0x08900000);
  g_ran.clear();
  psp_dispatch(0x08900000);  // third counted transfer
  EXPECT_FALSE(g_target_ran_before_budget);
  EXPECT_EQ(g_ran, (std::vector<u32>{0xB0D6E7, 1}));
  EXPECT_EQ(psp_dispatch_count(), 3u);
  psp_dispatch(0x08900000);  // counting stopped
  EXPECT_EQ(psp_dispatch_count(), 3u);
  EXPECT_EQ(g_ran.size(), 3u);
}

TEST_F(FunctionTable, ZeroBudgetCountsNothing) {
  psp_register_function(0x08900000, mark<1>);
  psp_set_call_budget(0, on_budget);
  for (int i = 0; i < 5; ++i) psp_dispatch(0x08900000);
  EXPECT_EQ(psp_dispatch_count(), 0u);
  EXPECT_EQ(g_ran.size(), 5u);
}

void inner_chain_probe() {
  ASSERT_NE(guest_regs.chain_head, nullptr);
  EXPECT_EQ(guest_regs.chain_head->expected, 0u);
  guest_regs.unwind_target = 0x1234;  // left behind: psp_call_guest clears it
}

TEST_F(FunctionTable, CallGuestOpensAndClosesAChainSegment) {
  return_frame outer{0x08900008, nullptr};
  guest_regs.chain_head = &outer;
  psp_register_function(0x08900100, inner_chain_probe);
  psp_call_guest(0x08900100);
  EXPECT_EQ(guest_regs.chain_head, &outer);
  EXPECT_EQ(guest_regs.unwind_target, 0u);
  psp_call_guest(0x08900200);
  EXPECT_EQ(g_misses, std::vector<u32>{0x08900200});
}

TEST(FunctionTableDeath, DefaultMissReportsAndEndsAbnormally) {
  psp_function_table_reset();
  EXPECT_DEATH(psp_dispatch(0x0890ABC0), "tarrow: indirect call to 0x0890ABC0, which is not a recompiled function");
}

}  // namespace
