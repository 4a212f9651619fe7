/*
 * Runs the routines that pick an entry at random, and the small checks beside them, on guest
 * memory built by hand. SetUp points the list tables at scratch lists and puts logging fakes in
 * place of the flag test, the random draw and the condition test. A test fills lists, sets
 * `flagged`, `unmet` and `draw`, then calls `pick`, which returns v0. The log left by that call
 * shows which ids were asked about and in what order, so the tests hold the search path as well as
 * the result.
 */
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 MENU = 0x08C00000;
constexpr u32 LISTS = 0x08C10000;  // the id lists, 0x100 apart
constexpr u32 STATE = 0x08C40000;
constexpr u32 WORK = 0x08C50000;
const u32 CASE_ENTRIES[11] = {0x09a8a264, 0x09a8a26c, 0x09a8a274, 0x09a8a27c, 0x09a8a298, 0x09a8a2b8,
                              0x09a8a2d8, 0x09a8a2f8, 0x09a8a318, 0x09a8a338, 0x09a8a358};

class EntryPicksTest : public CallLinesTest {
 protected:
  // A logging fake whose line is its name and the entry registers `args` (0 = a0 .. 7 = t3).
  void logged_args(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    // The array behind `args` ends with the caller's statement, while the fake runs much later, so
    // the register numbers are copied into a vector the lambda owns.
    logged_line(
        address, name,
        [kept = std::vector<int>(args)](const guest_call& c) {
          std::string line = c.name;
          for (int i : kept) line += " " + std::to_string(c.arg(i));
          return line;
        },
        std::move(body));
  }
  // The fakes read these through `this` at call time, so a test may change them between two picks
  // without registering anything again. They keep their values until changed.
  std::set<u32> flagged, unmet;
  u32 draw = 0;
  void SetUp() override {
    CallLinesTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Table t (0..3: main eleven, main nine, prerequisite eleven, nine), category c: list 16 t + c.
    const u32 tables[4] = {0x089B1E90, 0x089B1EBC, 0x089B1EE8, 0x089B1F14};
    for (u32 t = 0; t < 4; ++t) {
      // Table 2, category 3 is list 16 * 2 + 3 = 35, at LISTS + 0x2300. Eleven categories fit in
      // the 16 places kept per table, so lists of different tables never overlap.
      for (u32 c = 0; c < 11; ++c) psp_store_u32(tables[t] + 4 * c, LISTS + 0x100 * (16 * t + c));
    }
    for (u32 i = 0; i < 11; ++i) psp_store_u32(EXTRA_CASES + 4 * i, CASE_ENTRIES[i]);
    // The shared tails stand in another part.
    fake_fn(lt::tail_return_zero::address, [] { guest_regs.r[R_V0] = 0; });
    // This fake leaves v0 alone, so a result set before the jump to the tail reaches the test.
    fake_fn(lt::tail_return::address, [] {});
    logged_args(eb::record_id_flag_test::address, "flag", {1}, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      // Both values are nonzero, so a caller that tested the whole register would take every id as
      // flagged.
      reg(R_V0) = flagged.count(reg(R_A1)) != 0 ? 0x101 : 0x100;  // only the low byte counts
    });
    logged_args(eb::random16::address, "rnd", {}, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = draw;
    });
    logged_args(lt::entry_conditions_unmet::address, "unmet", {1}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Unmet is exactly 1. The other answer is 2 rather than 0, so a caller that tested for
      // nonzero would fail here.
      reg(R_V0) = unmet.count(reg(R_A1)) != 0 ? 1 : 2;
    });
  }
  // Ids are 16 bits wide and a 0 ends the list, which also cuts off what a longer earlier list
  // left behind. The 0x100 bytes hold at most 127 ids and the end mark.
  void list(u32 table, u32 category, const std::vector<u32>& ids) {
    const u32 at = LISTS + 0x100 * (16 * table + category);
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(at + 2 * i, ids[i]);
    psp_store_u16(at + 2 * ids.size(), 0);
  }
  u32 pick(u32 f, u32 set, u32 category, u32 mode) {
    psp_store_u8(MENU + 105, set);
    // Clearing the log first makes `lines()` show this pick alone.
    clear_log();
    reg(R_A0) = MENU;
    reg(R_A1) = category;
    reg(R_A2) = mode;
    call(f);
    return reg(R_V0);
  }
};

TEST_F(EntryPicksTest, ListSetBelowTwo) {
  // 0xFF must give 0: the list set is compared unsigned, since as a signed byte it would be -1 and
  // count as below two.
  for (auto [set, want] : {std::pair{0u, 1u}, {1u, 1u}, {2u, 0u}, {5u, 0u}, {0xFFu, 0u}}) {
    psp_store_u8(MENU + 105, set);
    reg(R_A0) = MENU;
    call(lt::list_set_below_two::address);
    EXPECT_EQ(reg(R_V0), want) << set;
  }
}

TEST_F(EntryPicksTest, MainPickFromTheRandomStart) {
  list(0, 2, {501, 502, 503, 504});  // eleven-category main list of category 2
  list(1, 2, {601});                 // nine-category one
  // mode 1: the first open id at or after (draw mod 4), wrapping.
  flagged = {503};
  draw = 0x10002;  // the low half counts: 2
  // Category 0x102 must find the list of category 2, so its low byte counts. The search starts at
  // index 2, finds 503 flagged and takes 504.
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 3, 0x102, 1), 504u);
  EXPECT_EQ(lines(), (Events{"rnd", "flag 503", "flag 504"}));
  flagged = {503, 504};
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 3, 2, 1), 501u);
  EXPECT_EQ(lines(), (Events{"rnd", "flag 503", "flag 504", "flag 501"}));
  // List sets 0 and 1 use the nine-category table.
  flagged = {};
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 1, 2, 1), 601u);
  // All flagged: 0 after exactly n steps.
  flagged = {501, 502, 503, 504};
  // Mode 0 would ask the condition of an open id, but with every id flagged no "unmet" line may
  // appear.
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 2, 2, 0), 0u);
  EXPECT_EQ(lines(), (Events{"rnd", "flag 503", "flag 504", "flag 501", "flag 502"}));
  // Mode 0 asks the condition of the open ids only, until one is not unmet.
  flagged = {504};
  unmet = {503, 501};
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 2, 2, 0), 502u);
  EXPECT_EQ(lines(), (Events{"rnd", "flag 503", "unmet 503", "flag 504", "flag 501", "unmet 501", "flag 502",
                            "unmet 502"}));
}

TEST_F(EntryPicksTest, MainPickSkipsReservedIds) {
  list(0, 4, {4003, 10501, 777});
  draw = 0;
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 3, 4, 0), 777u);
  // Reserved ids are still put to the flag test, but dropped before the condition test: 4003 and
  // 10501 have no "unmet" line.
  EXPECT_EQ(lines(), (Events{"rnd", "flag 4003", "flag 10501", "flag 777", "unmet 777"}));
  list(0, 4, {4001, 4007, 1104, 11225});
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 3, 4, 1), 0u);
  // The prerequisite list has no reserved ids.
  list(2, 4, {4003, 5});
  EXPECT_EQ(pick(lt::entry_pick_random_prereq::address, 3, 4, 1), 4003u);
}

TEST_F(EntryPicksTest, EmptyListsAndNoCategory) {
  list(0, 1, {});
  list(2, 1, {});
  EXPECT_EQ(pick(lt::entry_pick_random_main::address, 3, 1, 1), 0u);
  EXPECT_EQ(lines(), (Events{"rnd"}));  // the main pick draws all the same
  EXPECT_EQ(pick(lt::entry_pick_random_prereq::address, 3, 1, 1), 0u);
  EXPECT_TRUE(lines().empty());
  for (u32 f : {u32{lt::entry_pick_random_main::address}, u32{lt::entry_pick_random_prereq::address}}) {
    // 0xFF stands for no category: both picks return 0 before any draw, unlike the main pick on an
    // empty list.
    EXPECT_EQ(pick(f, 3, 0xFF, 1), 0u);
    EXPECT_TRUE(lines().empty());
  }
  // The prerequisite pick from its own tables by list set, from the random start.
  list(2, 3, {71, 72, 73});
  list(3, 3, {81, 82, 83});
  draw = 4;  // 4 mod 3 = 1
  EXPECT_EQ(pick(lt::entry_pick_random_prereq::address, 4, 3, 1), 72u);
  // List set 0 reads table 3 and list set 4 table 2. The same draw gives index 1 in both, hence 82
  // here and 72 above.
  EXPECT_EQ(pick(lt::entry_pick_random_prereq::address, 0, 3, 1), 82u);
  EXPECT_EQ(lines(), (Events{"rnd", "flag 82"}));
}

TEST_F(EntryPicksTest, ReservedIds) {
  // The last value has 1104 in its low half and must count as reserved, so the upper half of the
  // register is ignored.
  for (u32 id : {1104u, 1201u, 1218u, 2120u, 2201u, 2225u, 2226u, 3009u, 3103u, 3228u, 3233u, 4001u, 4004u,
                 4007u, 10104u, 10203u, 10302u, 10401u, 10501u, 10509u, 11005u, 11107u, 11201u, 11225u,
                 0x10000u + 1104u}) {
    reg(R_A1) = id;
    call(lt::entry_id_is_reserved::address);
    EXPECT_EQ(reg(R_V0), 1u) << id;
  }
  // Several of these sit right beside a reserved id, such as 4000 and 4008 around 4001 to 4007,
  // and catch a range that is one too wide.
  for (u32 id : {0u, 1103u, 4000u, 4008u, 10502u, 11226u}) {
    reg(R_A1) = id;
    call(lt::entry_id_is_reserved::address);
    EXPECT_EQ(reg(R_V0), 0u) << id;
  }
}

TEST_F(EntryPicksTest, ExtraAllowedByRank) {
  for (u32 rank : {0u, 1u, 2u, 5u, 8u, 9u}) {
    psp_store_u8(STATE + 17596, rank);
    for (u32 c = 0; c < 13; ++c) {
      SCOPED_TRACE(std::to_string(rank) + " " + std::to_string(c));
      // Categories 0 to 2 are open at any rank, 3 to 10 need rank c - 2, and 11 and up are
      // refused. At rank 5, category 7 is allowed and category 8 is not.
      const u32 want = c <= 2 ? 1 : c == 3 ? (rank != 0 ? 1 : 0) : c <= 10 ? (rank >= c - 2 ? 1 : 0) : 0;
      reg(R_A1) = c;
      // The 7 is neither answer, so a path that forgot to set v0 would show.
      reg(R_V0) = 7;
      call(lt::category_extra_allowed::address);
      EXPECT_EQ(reg(R_V0), want);
    }
    // A signed "at most 2" test alone would let -1 through, yet it must be refused.
    reg(R_A1) = 0x1FF;  // -1
    call(lt::category_extra_allowed::address);
    EXPECT_EQ(reg(R_V0), 0u);
    reg(R_A1) = 0x100;  // the low byte: 0
    call(lt::category_extra_allowed::address);
    EXPECT_EQ(reg(R_V0), 1u);
  }
}

}  // namespace
