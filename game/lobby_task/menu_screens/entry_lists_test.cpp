// The entry list builders: the clearing, the rows filled from the catalogues without the ids
// whose rule is unmet (at most 80), the exhausted categories, the extra entry of the highest
// open category with its cases, and the single list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Guest addresses the fixture picks. Lists start at LISTS in slots of 0x400 bytes, and the single
// list sits at LISTS + 0x8000, past the last catalogue slot (26).
constexpr u32 MENU = 0x09B40000, STATE = 0x08C60000, LISTS = 0x09B50000;
// Byte offsets in the menu, which follow from 13 rows of 80 halfword ids: 128 + 13 * 160 = 2208,
// then three 13-byte arrays at 2208, 2221 and 2234, and from 2247 rounded up to even the two extra
// entry words.
constexpr u32 IDS = 128, EXHAUSTED = 2208, COMPLETE = 2221, COUNTS = 2234, EXTRA_ID = 2248, EXTRA_HELD = 2250;

using Ids = std::vector<u32>;
using Events = std::vector<std::string>;

// Runs the real builders on guest memory with each function they call faked, so the fields below
// decide every answer. A test sets the fields, calls build and reads the rows back; the fields
// keep their values from one build to the next.
class EntryListsTest : public GuestTest {
 protected:
  std::map<u32, u32> answers;  // entry_conditions_unmet by id (default 0)
  std::set<u32> flagged;       // record id flags set
  std::set<u32> empty_main;    // categories whose picks (main) find nothing
  // True makes both prerequisite picks answer 0, which the builders need before they consider an
  // extra entry.
  bool prereqs_done = true;
  u32 extra_allowed = 1;
  // Just the low byte counts, and it is signed: 0xFF is category -1, which the loop never reaches.
  u32 top = 0;
  bool flag207 = false;
  // The picks and the allowed question in call order; the other fakes log nothing.
  Events events;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(lt::entry_conditions_unmet::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      const auto it = answers.find(reg(R_A1));
      reg(R_V0) = it == answers.end() ? 0 : it->second;
    });
    // The bits above the low byte are filled on purpose: top 3 arrives as 0x1203 and has to act as
    // 3.
    fake_fn(lt::entry_category_limit::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = 0x1200 | (top & 0xFF);  // the low byte, sign-extended
    });
    // A category outside empty_main answers 5 at once, so its second pick must not be made.
    fake_fn(lt::entry_pick_random_main::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("main " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      // An answer with a clear low halfword counts as none on the first pick only.
      reg(R_V0) = empty_main.count(reg(R_A1)) ? (reg(R_A2) == 0 ? 0x10000 : 0) : 5;
    });
    fake_fn(lt::entry_pick_random_prereq::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("prereq " + n(reg(R_A1)) + " " + n(reg(R_A2)));
      reg(R_V0) = prereqs_done ? 0 : 7;
    });
    fake_fn(lt::category_extra_allowed::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log("allowed " + n(reg(R_A1)));
      reg(R_V0) = extra_allowed;
    });
    fake_fn(eb::record_id_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = flagged.count(reg(R_A1)) ? 1 : 0;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 207u);
      reg(R_V0) = flag207 ? 1 : 0;
    });
  }
  static std::string n(u32 v) { return std::to_string(kit::as_signed(v)); }
  void log(const std::string& e) { events.push_back(e); }
  // Category c of the catalogue TABLE gets the list IDS (ended by 0).
  void set_list(u32 table, u32 c, const Ids& ids) {
    // The nine-category lists take slots from 0 and the eleven-category ones slots from 16, so
    // with at most 11 lists each they never share memory.
    const u32 list = LISTS + 0x400 * (c + (table == ENTRY_MAIN_LISTS_ELEVEN ? 16 : 0));
    psp_store_u32(table + 4 * c, list);
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(list + 2 * i, ids[i]);
    psp_store_u16(list + 2 * ids.size(), 0);
  }
  // Trusts the builder's own count byte for the length, so a wrong count shows up as a wrong row.
  // Rows are 160 bytes apart, 80 ids of two bytes.
  Ids row(u32 r) const {
    Ids out;
    for (u32 i = 0; i < psp_load_u8(MENU + COUNTS + r); ++i) out.push_back(psp_load_u16(MENU + IDS + 160 * r + 2 * i));
    return out;
  }
  // Dirties the menu before the call, so a field the builder fails to clear keeps a value the
  // tests can tell from 0.
  void build(u32 address, u32 list_set) {
    events.clear();
    // Leftovers of an earlier build, all cleared.
    for (u32 i = 0; i < 13 * 80; ++i) psp_store_u16(MENU + IDS + 2 * i, 0xBEEF);
    for (u32 r = 0; r < 13; ++r) {
      psp_store_u8(MENU + EXHAUSTED + r, 9);
      psp_store_u8(MENU + COMPLETE + r, 9);
      psp_store_u8(MENU + COUNTS + r, 9);
    }
    psp_store_u16(MENU + EXTRA_ID, 0x7777);
    psp_store_u16(MENU + EXTRA_HELD, 0x7777);
    // The list set byte. It steers the nine-category builder's choice between 10509 and 11005.
    psp_store_u8(MENU + 105, list_set);
    reg(R_A0) = MENU;
    call(address);
  }
  // Call this before set_list: it points the categories at lists that end at once, and would undo
  // a list set earlier.
  void empty_catalogues() {
    for (u32 c = 0; c < 11; ++c) {
      set_list(ENTRY_MAIN_LISTS_NINE, c, {});
      set_list(ENTRY_MAIN_LISTS_ELEVEN, c, {});
    }
  }
};

TEST_F(EntryListsTest, RowsKeepTheIdsWhoseRuleIsNotUnmet) {
  empty_catalogues();
  set_list(ENTRY_MAIN_LISTS_NINE, 0, {101, 102, 103, 104});
  set_list(ENTRY_MAIN_LISTS_NINE, 8, {801, 802});
  // The answer is compared as a whole register with 1, so 102 is dropped while 103 (2) and 802
  // (0x101, low byte 1) stay.
  answers = {{102, 1}, {103, 2}, {802, 0x101}};
  top = 0xFF;  // none open
  build(lt::entry_lists_build_nine::address, 0);
  // Kept ids are packed: 103 moves up into the place 102 would have had.
  EXPECT_EQ(row(0), (Ids{101, 103, 104}));
  EXPECT_EQ(row(8), (Ids{801, 802}));
  for (u32 r = 1; r < 8; ++r) EXPECT_TRUE(row(r).empty()) << r;
  for (u32 r = 0; r < 13; ++r) {
    EXPECT_EQ(psp_load_u8(MENU + COMPLETE + r), 0u) << r;
    EXPECT_EQ(psp_load_u8(MENU + EXHAUSTED + r), 0u) << r;
  }
  for (u32 r = 0; r < 13; ++r) {
    for (u32 i = psp_load_u8(MENU + COUNTS + r); i < 80; ++i) ASSERT_EQ(psp_load_u16(MENU + IDS + 160 * r + 2 * i), 0u) << r;
  }
  EXPECT_EQ(psp_load_u16(MENU + EXTRA_ID), 0u);
  EXPECT_EQ(psp_load_u16(MENU + EXTRA_HELD), 0u);
  EXPECT_EQ(psp_load_u8(MENU + COUNTS + 9), 0u);
}

TEST_F(EntryListsTest, RowHoldsAtMostEightyIds) {
  empty_catalogues();
  Ids many;
  // Ids 1000 to 1089, with no unmet rule among them, so the cut at 80 list positions leaves 1000
  // to 1079.
  for (u32 i = 0; i < 90; ++i) many.push_back(1000 + i);
  set_list(ENTRY_MAIN_LISTS_ELEVEN, 3, many);
  top = 0xFF;
  build(lt::entry_lists_build_eleven::address, 2);
  EXPECT_EQ(row(3), Ids(many.begin(), many.begin() + 80));
  // The first id of the next row is still 0, so the long list did not spill over.
  EXPECT_EQ(psp_load_u16(MENU + IDS + 160 * 4), 0u);
}

TEST_F(EntryListsTest, ExhaustedWhenNeitherPickFindsAnId) {
  empty_catalogues();
  top = 0xFF;
  empty_main = {1, 4};
  build(lt::entry_lists_build_nine::address, 0);
  for (u32 c = 0; c < 9; ++c) EXPECT_EQ(psp_load_u8(MENU + EXHAUSTED + c), empty_main.count(c) ? 1u : 0u) << c;
  // The second pick follows just for 1 and 4, whose first pick found nothing. No prerequisite pick
  // appears because top is -1.
  const Events expected = {"main 0 0", "main 1 0", "main 1 1", "main 2 0", "main 3 0", "main 4 0",
                           "main 4 1", "main 5 0", "main 6 0", "main 7 0", "main 8 0"};
  EXPECT_EQ(events, expected);
}

TEST_F(EntryListsTest, NineExtraEntryCases) {
  // Labels of the extra entry cases inside the nine-category builder, in the same order as ids.
  const u32 cases[9] = {0x09a896bc, 0x09a896c8, 0x09a896d4, 0x09a896e0, 0x09a896ec,
                        0x09a896f8, 0x09a89718, 0x09a89724, 0x09a89730};
  const u32 ids[9] = {10104, 10203, 10302, 10401, 10501, 10509, 11107, 11201, 11225};
  empty_catalogues();
  flagged = {10104, 10509, 11225};  // flags are not looked at
  // The table is filled backwards, so category k jumps to case 8 - k. This shows that the table,
  // not the category number, picks the case.
  for (u32 k = 0; k < 9; ++k) psp_store_u32(ENTRY_EXTRA_CASES_NINE + 4 * k, cases[8 - k]);
  for (u32 k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    top = k;
    build(lt::entry_lists_build_nine::address, 2);
    // Case 5 depends on the list set: k = 3 lands there, and set 2 gives 11005. Set 2 also keeps
    // both fallbacks out of play.
    EXPECT_EQ(row(9), Ids{ids[8 - k] == 10509 ? 11005u : ids[8 - k]});
    EXPECT_EQ(psp_load_u16(MENU + EXTRA_HELD), 1u);
  }
  psp_store_u32(ENTRY_EXTRA_CASES_NINE, cases[5]);
  top = 0;
  build(lt::entry_lists_build_nine::address, 0);
  EXPECT_EQ(row(9), Ids{10509});
}

TEST_F(EntryListsTest, ExtraEntryOnlyForTheTopWithItsPrerequisites) {
  empty_catalogues();
  // Every category gets a valid case, so an empty row 9 can only come from the conditions before
  // the jump.
  for (u32 k = 0; k < 9; ++k) psp_store_u32(ENTRY_EXTRA_CASES_NINE + 4 * k, 0x09a896bc);
  top = 3;
  prereqs_done = false;
  build(lt::entry_lists_build_nine::address, 2);
  EXPECT_TRUE(row(9).empty());
  EXPECT_EQ(std::count(events.begin(), events.end(), "prereq 3 0"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "prereq 3 1"), 0);
  prereqs_done = true;
  // 9 lies past the last category, while 0x80 and 0xFF sign-extend to -128 and -1; none equals a
  // loop index from 0 to 8.
  for (const u32 t : {9u, 0x80u, 0xFFu}) {
    top = t;
    build(lt::entry_lists_build_nine::address, 2);
    EXPECT_TRUE(row(9).empty());
  }
}

TEST_F(EntryListsTest, NineListSetFallbacks) {
  empty_catalogues();
  top = 0xFF;
  // Set 1 needs 10509 flagged and 11005 still open. Set 0 needs category 5 and progress flag 207,
  // and offers 10509 even when that id is flagged.
  const struct {
    u32 list_set, top;
    std::set<u32> flagged;
    bool flag207;
    Ids row9;
  } cases[] = {
      {1, 0xFF, {10509}, false, {11005}},       {1, 0xFF, {10509, 11005}, false, {}},
      {1, 0xFF, {}, false, {}},                 {0, 5, {10509}, true, {10509}},
      {0, 5, {}, false, {}},                    {0, 4, {}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list_set);
    // The top category picks no extra entry here: its prerequisites are not done.
    prereqs_done = false;
    top = c.top;
    flagged = c.flagged;
    flag207 = c.flag207;
    build(lt::entry_lists_build_nine::address, c.list_set);
    EXPECT_EQ(row(9), c.row9);
    EXPECT_EQ(psp_load_u16(MENU + EXTRA_HELD), c.row9.size());
  }
}

TEST_F(EntryListsTest, ElevenExtraEntryCases) {
  // The label to jump to, the ids already flagged and the id expected, 0 for none. The case at
  // 0x09a89b38 tries 2225, 2226 and 3009 in turn, while 3233 is offered without looking at its
  // flag.
  const struct {
    u32 entry;
    std::set<u32> flagged;
    u32 id;
  } cases[] = {
      {0x09a89a70, {}, 1104},   {0x09a89a70, {1104}, 0},  {0x09a89a98, {}, 1201},  {0x09a89ac0, {}, 1218},
      {0x09a89ae8, {}, 2120},   {0x09a89b10, {2201}, 0},  {0x09a89b38, {}, 2225},  {0x09a89b38, {2225}, 2226},
      {0x09a89b38, {2225, 2226}, 3009}, {0x09a89b38, {2225, 2226, 3009}, 0}, {0x09a89ba8, {}, 3103},
      {0x09a89bd0, {}, 3228},   {0x09a89bf8, {3233}, 3233},
  };
  empty_catalogues();
  top = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Offset 40 is the table word of category 10 (4 * 10), the top used here.
    psp_store_u32(ENTRY_EXTRA_CASES_ELEVEN + 40, c.entry);
    flagged = c.flagged;
    build(lt::entry_lists_build_eleven::address, 3);
    EXPECT_EQ(row(11), c.id ? Ids{c.id} : Ids{});
    EXPECT_EQ(psp_load_u16(MENU + EXTRA_ID), c.id);
  }
  // Not allowed, or a top outside the table: none.
  psp_store_u32(ENTRY_EXTRA_CASES_ELEVEN + 40, 0x09a89bf8);
  // The low byte must be exactly 1, so 2 and 0x100 both refuse.
  for (const u32 allowed : {0u, 2u, 0x100u}) {
    extra_allowed = allowed;
    build(lt::entry_lists_build_eleven::address, 3);
    EXPECT_TRUE(row(11).empty());
  }
  extra_allowed = 1;
  // The loop stops after category 10, so 11 never matches and the table is not read.
  top = 11;
  build(lt::entry_lists_build_eleven::address, 3);
  EXPECT_TRUE(row(11).empty());
}

TEST_F(EntryListsTest, SingleList) {
  psp_store_u32(ENTRY_SINGLE_LIST, LISTS + 0x8000);
  const Ids ids = {7001, 7002, 7003};
  for (u32 i = 0; i < 3; ++i) psp_store_u16(LISTS + 0x8000 + 2 * i, ids[i]);
  psp_store_u16(LISTS + 0x8006, 0);
  answers = {{7002, 1}};
  build(lt::entry_list_build_single::address, 5);
  EXPECT_EQ(row(0), (Ids{7001, 7003}));
  // The other rows are cleared but not filled, and no category is marked exhausted because this
  // builder makes no picks.
  for (u32 r = 1; r < 13; ++r) EXPECT_EQ(psp_load_u8(MENU + COUNTS + r), 0u);
  for (u32 r = 0; r < 13; ++r) EXPECT_EQ(psp_load_u8(MENU + EXHAUSTED + r), 0u);
  EXPECT_EQ(psp_load_u16(MENU + EXTRA_HELD), 0u);
  EXPECT_TRUE(events.empty());
}

TEST_F(EntryListsTest, ElevenCategoryLoopOrder) {
  empty_catalogues();
  top = 10;
  // Category 10 is both exhausted and the top, so it gets its mark and still yields the extra
  // entry.
  empty_main = {0, 10};
  psp_store_u32(ENTRY_EXTRA_CASES_ELEVEN + 40, 0x09a89bf8);
  build(lt::entry_lists_build_eleven::address, 3);
  for (u32 c = 0; c < 11; ++c) EXPECT_EQ(psp_load_u8(MENU + EXHAUSTED + c), c == 0 || c == 10 ? 1u : 0u) << c;
  Events expected = {"main 0 0", "main 0 1"};
  for (u32 c = 1; c < 10; ++c) expected.push_back("main " + n(c) + " 0");
  // For the top category the exhaustion picks come first, then both prerequisite picks, and the
  // allowed question last.
  const Events tail = {"main 10 0", "main 10 1", "prereq 10 0", "prereq 10 1", "allowed 10"};
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(events, expected);
  EXPECT_EQ(row(11), Ids{3233});
}

}  // namespace
