// The point shop's offer page: pad steps, the offer builder's kind cases and the offer effects.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "game_records/lobby_task/list_menu_state.h"
#include "game_records/lobby_task/offer_state_bytes.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Each record has its own base address, so when a fake checks a0 against GS, LOBBY, PROGRESS or
// MENU_CONTEXT, passing the wrong record fails the test.
constexpr u32 STATE = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, PROGRESS = 0x08B20000,
              MENU_CONTEXT = 0x08B30000;
// The same address that the builder and the purchase keep in s0, so the tests read and write the
// level, bit and rank bytes directly.
constexpr u32 OFFERS = GS + GAME_STATE_AREA_PROGRESS;
constexpr u32 MESSAGE_BASE = 0x09AB0000;  // lobby_msg_text's fake answer: this + the id

// The kind cases in guest order; the tests' case table maps kind k to the k-th.
const u32 STATUS_CASES[] = {0x09a648e0, 0x09a6491c, 0x09a64978, 0x09a649b4, 0x09a64a44, 0x09a64ae8,
                            0x09a64b58, 0x09a64c08, 0x09a64cc8, 0x09a64d74, 0x09a64de4, 0x09a64e54,
                            0x09a64f04, 0x09a64fc4, 0x09a65070, 0x09a650e0, 0x09a6511c, 0x09a65178,
                            0x09a651e4, 0x09a65254, 0x09a652b0, 0x09a6531c};
const u32 EFFECT_CASES[] = {0x09a6560c, 0x09a65624, 0x09a656c4, 0x09a65700, 0x09a65788, 0x09a657a0,
                            0x09a657b8, 0x09a657d4, 0x09a657f0, 0x09a65854, 0x09a65864, 0x09a6587c,
                            0x09a65898, 0x09a658b4, 0x09a65918, 0x09a65928, 0x09a65940, 0x09a6595c,
                            0x09a65978, 0x09a65990, 0x09a659ac, 0x09a659c8};
constexpr u32 CASE_COUNT = 22;

// Runs the real page functions against guest memory while their callees are fakes. The fakes write
// what they were asked into log, so a test can compare the order of the calls as well as their
// arguments.
class PointShopOffersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, PROGRESS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u16(OFFER_PAGE_MSG_ID, 0x123);
    // Fills entries 0 to 26. With 22 cases, kinds 22 to 26 wrap round to cases 0 to 4. Entry 27
    // stays unfilled, and the tests use that number as the first kind past the table.
    for (u32 k = 0; k < 27; ++k) {
      psp_store_u32(OFFER_STATUS_CASES + 4 * k, STATUS_CASES[k % CASE_COUNT]);
      psp_store_u32(OFFER_EFFECT_CASES + 4 * k, EFFECT_CASES[k % CASE_COUNT]);
    }
    // Logs the target as an offset from STATE and clears nothing, so rows that a test has prepared
    // change only through the builder's own stores.
    fake_fn(eb::memset::address, [this] {
      log.push_back("memset:" + std::to_string(reg(R_A0) - STATE) + "," + std::to_string(reg(R_A1)) + "," +
                    std::to_string(reg(R_A2)));
    });
    // The two requirement functions get separate answer maps and log prefixes, so a test sees
    // which of them was asked as well as the number.
    fake_fn(game::game_sub::record_op_dispatch15::address, [this] { term("cond", conditions); });
    fake_fn(game::game_sub::id_condition_checks::address, [this] { term("check", checks); });
    // The row writers are replaced by one letter per outcome: S on sale, L locked, O owned. No
    // status word is stored in the guest row on these paths.
    fake_fn(lt::offer_row_fill::address, [this] { row('S'); });
    fake_fn(lt::offer_row_fill_locked::address, [this] { row('L'); });
    fake_fn(lt::offer_row_fill_owned::address, [this] { row('O'); });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGE_BASE + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(lt::lobby_menu_sound::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("sound:" + std::to_string(reg(R_A1)));
    });
    // The purchase passes the negated cost, so 250 arrives as 0xFFFFFF06. The signed conversion
    // logs it as -250. The balance itself is not changed here.
    fake_fn(eb::second_balance_add_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("points:" + std::to_string(kit::as_signed(reg(R_A1))));
    });
    // The answer depends on whether the key is present in mask_bits, not on the value mapped to
    // it.
    fake_fn(eb::save_mask64_test_bit::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = mask_bits.count(reg(R_A1)) ? 1 : 0;
    });
    // The set is logged but not remembered in mask_bits. A later purchase still finds the bit
    // clear unless the test adds it.
    fake_fn(eb::save_mask64_set_bit::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("mask:" + std::to_string(reg(R_A1)));
    });
    fake_fn(eb::ui_request_push::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      log.push_back("request:" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                    std::to_string(reg(R_A3)));
      // The notice step does not read v0 after the push, so this nonzero answer must not alter
      // what follows.
      reg(R_V0) = 255;
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      EXPECT_EQ(reg(R_A1), 236u);
      reg(R_V0) = flag236;
    });
    // Leaves flag236 as it was, so the test alone decides what the next flag test answers.
    fake_fn(eb::progress_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      log.push_back("flag:" + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::lobby_post_msg::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      log.push_back("post:" + std::to_string(reg(R_A1)));
    });
  }
  void term(const char* kind, const std::map<u32, u32>& answers) {
    EXPECT_EQ(reg(R_A0), PROGRESS);
    log.push_back(std::string(kind) + ":" + std::to_string(reg(R_A1)));
    const auto it = answers.find(reg(R_A1));
    // A number without an entry answers 0x100, which is nonzero as a word but has a low byte of 0.
    // Testing the whole register for nonzero would wrongly put the row on sale.
    reg(R_V0) = it == answers.end() ? 0x100 : it->second;  // only the low byte counts
  }
  void row(char outcome) {
    EXPECT_EQ(reg(R_A0), STATE);
    // The division would hide a pointer into the middle of a row, so the address is rebuilt from
    // the index and compared on the next line.
    const u32 index = (reg(R_A1) - STATE - LIST_MENU_STATE_OFFER_ROWS) / LIST_MENU_OFFER_ENTRY_SIZE;
    EXPECT_EQ(reg(R_A1), STATE + LIST_MENU_STATE_OFFER_ROWS + LIST_MENU_OFFER_ENTRY_SIZE * index);
    // On failure this returns from row before the write, which keeps a stray index from writing
    // past the end of the string.
    ASSERT_LT(index, rows.size());
    rows[index] = outcome;
    kinds.push_back(reg(R_A2));
  }
  // Builds the list of `list` kinds (0xFFFF appended); returns the rows' outcomes, '-' unwritten.
  std::string build(const std::vector<u32>& list) {
    for (u32 i = 0; i < list.size(); ++i) psp_store_u16(OFFER_KIND_LIST + 2 * i, list[i]);
    // The terminator goes right behind the last kind, so entries left over from a longer earlier
    // list are not reached. A list of four kinds has it at byte 8.
    psp_store_u16(OFFER_KIND_LIST + 2 * list.size(), 0xFFFF);
    rows.assign(27, '-');
    kinds.clear();
    log.clear();
    reg(R_A0) = STATE;
    call(lt::list_menu_offers_build::address);
    while (!rows.empty() && rows.back() == '-') rows.pop_back();
    // Unwritten rows have been dropped from the end but stay in the middle, as in "O--S". Unknown
    // kinds at the end of a list would not show here, which is why the stored length is checked
    // separately.
    return rows;
  }
  // Buys from row 2 rather than row 0, so an index that was ignored or wrongly scaled would read
  // another row. The top cursor is left as the caller set it, since a nonzero value makes the
  // purchase return early.
  void buy(u32 kind) {
    psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 2);
    const u32 row = STATE + LIST_MENU_STATE_OFFER_ROWS + 2 * LIST_MENU_OFFER_ENTRY_SIZE;
    psp_store_u32(row + LIST_MENU_OFFER_ENTRY_COST, 250);
    psp_store_u16(row + LIST_MENU_OFFER_ENTRY_KIND, kind);
    log.clear();
    reg(R_A0) = STATE;
    call(lt::list_menu_offer_buy::address);
  }
  static u32 level(u32 line) { return psp_load_u8(OFFERS + OFFER_STATE_BYTES_LEVELS + line); }
  static void set_level(u32 line, u32 value) { psp_store_u8(OFFERS + OFFER_STATE_BYTES_LEVELS + line, value); }
  static u32 bits() { return psp_load_u8(OFFERS + OFFER_STATE_BYTES_BITS); }
  s32 length() const { return kit::as_signed(psp_load_u32(STATE + LIST_MENU_STATE_LIST_LENGTH)); }
  u32 pages() const { return psp_load_u16(STATE + LIST_MENU_STATE_PAGE_COUNT); }
  u32 message() const { return psp_load_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT); }

  Log log;
  std::string rows;
  std::vector<u32> kinds;
  // Maps from a requirement number to the whole v0 the fake returns; a low byte of 1 means met.
  std::map<u32, u32> conditions, checks;
  std::map<u32, int> mask_bits;
  u32 flag236 = 0;
};

// Every kind case: its line (or one-time bit), its level and its requirement terms in order.
struct StatusCase {
  u32 kind;
  int line;  // -1: a one-time offer
  // For a line, the level this kind sells. For a one-time offer, its mask in the bits byte.
  u32 level_or_bit;
  // Written exactly as term() logs them and in the order of evaluation, so they can be compared
  // with log directly.
  Log terms;
};
const StatusCase STATUS_TABLE[] = {
    {0, 0, 1, {}},
    {1, 0, 2, {}},
    {2, 1, 1, {}},
    {3, 1, 2, {"cond:4"}},
    {4, -1, 0x1, {"check:101", "cond:7"}},
    {5, 2, 1, {"cond:4"}},
    {6, 2, 2, {"check:20", "cond:7"}},
    {7, 2, 3, {"check:38", "check:103"}},
    {8, 2, 4, {"check:120"}},
    {9, -1, 0x2, {"cond:4"}},
    {10, 3, 1, {"cond:2"}},
    {11, 3, 2, {"check:20", "cond:7"}},
    {12, 3, 3, {"check:38", "check:103"}},
    {13, 3, 4, {"check:120"}},
    {14, -1, 0x4, {"cond:5"}},
    {15, 4, 1, {}},
    {16, 4, 2, {}},
    {17, 4, 3, {}},
    {18, 5, 1, {"cond:4"}},
    {19, 5, 2, {}},
    {20, 5, 3, {}},
    {21, -1, 0x8, {"cond:3"}},
};

// rfind with position 0 matches only at the start of the string, so this is a prefix test:
// "cond:7" selects the first map and "check:20" the second.
std::map<u32, u32>& answers_for(const std::string& term, std::map<u32, u32>& c, std::map<u32, u32>& k) {
  return term.rfind("cond", 0) == 0 ? c : k;
}

u32 term_number(const std::string& term) { return std::stoul(term.substr(term.find(':') + 1)); }

TEST_F(PointShopOffersTest, EachKindCaseDecidesByItsLevelAndRequirement) {
  for (const StatusCase& c : STATUS_TABLE) {
    SCOPED_TRACE(c.kind);
    for (u32 b = 0; b < 8; ++b) psp_store_u8(OFFERS + b, 0);
    set_level(1, 2);  // the first one-time offer waits for line 1 at level 2
    if (c.line >= 0) set_level(c.line, c.level_or_bit - 1);
    conditions.clear();
    checks.clear();
    // At its level - 1 (or with its bit clear): every term fails, each in order.
    EXPECT_EQ(build({c.kind}), c.terms.empty() ? "S" : "L");
    Log expected = {"memset:352,0,324"};
    expected.insert(expected.end(), c.terms.begin(), c.terms.end());
    EXPECT_EQ(log, expected);
    // Each term alone puts it on sale, the later ones untried.
    for (u32 t = 0; t < c.terms.size(); ++t) {
      conditions.clear();
      checks.clear();
      // 0x201 has a low byte of 1 but is not 1 as a word, so this also proves that the case masks
      // the result before comparing.
      answers_for(c.terms[t], conditions, checks)[term_number(c.terms[t])] = 0x201;
      EXPECT_EQ(build({c.kind}), "S") << t;
      Log tried = {"memset:352,0,324"};
      // The range ends just past term t. For kind 7, t = 0 expects check 38 alone, while t = 1
      // expects check 38 and then check 103.
      tried.insert(tried.end(), c.terms.begin(), c.terms.begin() + t + 1);
      EXPECT_EQ(log, tried) << t;
    }
    conditions.clear();
    checks.clear();
    // Reached (or bought): owned with no term evaluated; above it too.
    if (c.line >= 0) {
      set_level(c.line, c.level_or_bit);
      EXPECT_EQ(build({c.kind}), "O");
      // 0xFF must count as a high level. Read as a signed byte it would be -1 and the row would
      // come out locked.
      set_level(c.line, 0xFF);
      EXPECT_EQ(build({c.kind}), "O");
      // Two levels below exists only from level 2 up; for level 1 the unsigned subtraction would
      // wrap. No requirement is consulted that far down.
      if (c.level_or_bit >= 2) {
        set_level(c.line, c.level_or_bit - 2);
        EXPECT_EQ(build({c.kind}), "L");
      }
    } else {
      // Sets the offer's own bit and the upper four, with the other three offers' bits clear: for
      // 0x2 this is 0xFF ^ 0xD = 0xF2. The next store is the reverse, 0xFD, with its own bit alone
      // clear. Together they show that no other bit decides ownership.
      psp_store_u8(OFFERS + OFFER_STATE_BYTES_BITS, 0xFF ^ (0xF ^ c.level_or_bit));
      EXPECT_EQ(build({c.kind}), "O");
      psp_store_u8(OFFERS + OFFER_STATE_BYTES_BITS, 0xFF ^ c.level_or_bit);
      EXPECT_EQ(build({c.kind}), c.terms.empty() ? "S" : "L");
      psp_store_u8(OFFERS + OFFER_STATE_BYTES_BITS, 0);
    }
    EXPECT_EQ(kinds.back(), c.kind);
  }
}

TEST_F(PointShopOffersTest, FirstOneTimeOfferWaitsForLineOneAtLevelTwo) {
  for (u32 line1 : {0u, 1u}) {
    set_level(1, line1);
    checks[101] = 1;
    EXPECT_EQ(build({4}), "L");
    EXPECT_EQ(log, (Log{"memset:352,0,324"}));
  }
  // Level 3 passes too, since the gate asks for at least 2. With check 101 unmet, condition 7 has
  // to open the offer.
  set_level(1, 3);
  checks.clear();
  conditions[7] = 1;
  EXPECT_EQ(build({4}), "S");
  EXPECT_EQ(log, (Log{"memset:352,0,324", "check:101", "cond:7"}));
}

TEST_F(PointShopOffersTest, FourthOneTimeOfferAlsoOpensBySaveFlag) {
  // Condition 3 is still asked first and fails; the save flag is read after it, as the last way to
  // go on sale.
  psp_store_u32(GS + GAME_STATE_SAVE_FLAG_LAST, 0x800);
  EXPECT_EQ(build({21}), "S");
  EXPECT_EQ(log, (Log{"memset:352,0,324", "cond:3"}));
  // Every bit but the required one is set, so a test for any nonzero flag word would fail here.
  psp_store_u32(GS + GAME_STATE_SAVE_FLAG_LAST, ~0x800u);
  EXPECT_EQ(build({21}), "L");
}

TEST_F(PointShopOffersTest, ListLengthPagesAndMessage) {
  const struct {
    u32 count;
    // The page count is (length + 7) / 8, rounded down: 16 gives 23 / 8 = 2, 17 gives 24 / 8 = 3,
    // and an empty list gives 7 / 8 = 0.
    u32 pages;
  } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {27, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // A leftover value that the build must replace, even for the empty list, which goes straight
    // to the finishing step.
    psp_store_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT, 0x77);
    std::vector<u32> list(c.count, 0);
    EXPECT_EQ(build(list), std::string(c.count, 'S'));
    EXPECT_EQ(length(), kit::as_signed(c.count));
    EXPECT_EQ(pages(), c.pages);
    EXPECT_EQ(message(), MESSAGE_BASE + 0x123);
  }
}

TEST_F(PointShopOffersTest, UnknownKindsKeepTheirRowButCount) {
  set_level(0, 1);
  // The two unknown kinds call no row writer, but the row pointer and the index still advance.
  // Kind 1 therefore lands in the fourth row and the length is 4.
  EXPECT_EQ(build({0, 27, 0xFFFE, 1}), "O--S");
  EXPECT_EQ(kinds, (std::vector<u32>{0, 1}));
  EXPECT_EQ(length(), 4);
  EXPECT_EQ(pages(), 1u);
}

TEST_F(PointShopOffersTest, OutsideTheOfferRowEveryRowIsLocked) {
  // Prepares nine rows, one more than the build locks, so that a loop running one row too far
  // would show in the ninth status.
  for (u32 i = 0; i < 9; ++i) {
    psp_store_u32(STATE + LIST_MENU_STATE_OFFER_ROWS + 12 * i + LIST_MENU_OFFER_ENTRY_COST, 40 + i);
    psp_store_u32(STATE + LIST_MENU_STATE_OFFER_ROWS + 12 * i + LIST_MENU_OFFER_ENTRY_STATUS, 0);
  }
  psp_store_u32(STATE + LIST_MENU_STATE_MESSAGE_TEXT, 0x77);
  psp_store_u8(STATE + LIST_MENU_STATE_TOP_CURSOR, 0xFF);
  // The result is empty because this path stores the statuses itself instead of calling the row
  // writers, and it does not read the kind list.
  EXPECT_EQ(build({0, 1, 2}), "");
  EXPECT_EQ(log, (Log{"memset:352,0,324"}));
  for (u32 i = 0; i < 9; ++i) {
    const u32 row = STATE + LIST_MENU_STATE_OFFER_ROWS + 12 * i;
    EXPECT_EQ(psp_load_u32(row + LIST_MENU_OFFER_ENTRY_STATUS), i < 8 ? 2u : 0u) << i;
    EXPECT_EQ(psp_load_u32(row + LIST_MENU_OFFER_ENTRY_COST), 40 + i) << i;
  }
  EXPECT_EQ(length(), 8);
  EXPECT_EQ(pages(), 1u);
  EXPECT_EQ(message(), 0u);
}

TEST_F(PointShopOffersTest, PointsAtLeastComparesUnsigned) {
  const struct {
    u32 balance, amount, covered;
  } cases[] = {{100, 100, 1}, {99, 100, 0}, {0, 0, 1}, {0xFFFFFFFF, 5, 1}, {5, 0x80000000, 0}};
  for (const auto& c : cases) {
    psp_store_u32(GS + GAME_STATE_SECOND_BALANCE, c.balance);
    reg(R_A1) = c.amount;
    call(lt::points_at_least::address);
    EXPECT_EQ(reg(R_V0), c.covered) << c.balance << " " << c.amount;
  }
}

// A page that ends within the list has 8 rows, otherwise length % 8. Page 1 of 9 ends at 16, so 9
// % 8 = 1; page 2, past the end, gives 1 as well. The remainder is signed, so length -3 stays -3.
// Page 0xFFFF is -1 and ends at 0, which no positive length is below, so it gives 8.
TEST_F(PointShopOffersTest, PageRows) {
  const struct {
    u16 page;
    u32 length, rows;
  } cases[] = {{0, 9, 8}, {1, 9, 1}, {0, 8, 8}, {1, 16, 8}, {0, 0, 0}, {2, 9, 1},
               {0, 0xFFFFFFFD, 0xFFFFFFFD}, {0xFFFF, 3, 8}, {0, 5, 5}};
  for (const auto& c : cases) {
    psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, c.page);
    psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, c.length);
    reg(R_A0) = STATE;
    call(lt::list_menu_page_rows::address);
    EXPECT_EQ(reg(R_V0), c.rows) << c.page << " " << c.length;
  }
}

class OfferInputTest : public PointShopOffersTest {
 protected:
  void SetUp() override {
    // The base comes first, since it registers the module and fills the pointer globals that the
    // input steps load.
    PointShopOffersTest::SetUp();
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = pad;
    });
    fake_fn(eb::menu_cursor_input::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), STATE + LIST_MENU_STATE_CURSOR_ROW);
      log.push_back("cursor:" + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
      // A negative cursor_to means no move: nothing is stored and v0 is 0, which sends the input
      // step on to the page change.
      if (cursor_to >= 0) psp_store_u8(reg(R_A1), cursor_to);
      reg(R_V0) = cursor_to >= 0;
    });
    fake_fn(eb::menu_context_input_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      EXPECT_EQ(reg(R_A1), STATE + LIST_MENU_STATE_PAGE_INDEX);
      log.push_back("page:" + std::to_string(reg(R_A2)) + "," + std::to_string(reg(R_A3)));
      // Writes the low byte of the 16-bit page index, so the high byte has to be 0 already for the
      // page to be the one given.
      if (page_to >= 0) psp_store_u8(reg(R_A1), page_to);
      reg(R_V0) = page_to >= 0;
    });
  }
  // Runs either pad step once. The log is cleared first, so it holds the calls of this step alone.
  u32 input(u32 address) {
    log.clear();
    reg(R_A0) = STATE;
    call(address);
    return reg(R_V0);
  }
  static u32 selected() { return psp_load_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX); }
  static u32 cursor() { return psp_load_u8(STATE + LIST_MENU_STATE_CURSOR_ROW); }
  u32 pad = 0;
  int cursor_to = -1, page_to = -1;
};

TEST_F(OfferInputTest, DecideAndBackOnTheSelectedRow) {
  psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, 12);
  psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 9);
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 3);  // not where the index points: the index decides
  const u32 row = STATE + LIST_MENU_STATE_OFFER_ROWS + 9 * 12;
  const struct {
    u32 pad, status, result;
    Log log;
  } cases[] = {
      {0x2000, 0, 3, {"sound:3"}},
      {0x6000, 0, 3, {"sound:3"}},  // circle first
      {0x4000, 0, 0, {"sound:0"}},
      {0x4000, 1, 1, {"sound:7"}},
      {0x4000, 3, 1, {"sound:7"}},
  };
  // Statuses 1 and 3 are both refused, since the step accepts a row only at status 0.
  for (const auto& c : cases) {
    pad = c.pad;
    psp_store_u32(row + LIST_MENU_OFFER_ENTRY_STATUS, c.status);
    EXPECT_EQ(input(lt::list_menu_offer_input::address), c.result) << c.pad;
    EXPECT_EQ(log, c.log);
    // These ways out leave before the index is recomputed. Had it been stored again, cursor row 3
    // would have replaced the 9.
    EXPECT_EQ(selected(), 9u);
  }
}

TEST_F(OfferInputTest, CursorAndPageMoves) {
  psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, 9);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 0x302);
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 5);
  pad = 0x40;
  cursor_to = 6;
  EXPECT_EQ(input(lt::list_menu_offer_input::address), 2u);
  // Page 0 of 9 entries has 8 rows, the limit passed on. There is no page entry, because a cursor
  // move skips the page change.
  EXPECT_EQ(log, (Log{"cursor:64,8"}));
  EXPECT_EQ(selected(), 6u);
  // A page change to the second page of one row clamps the cursor onto it.
  pad = 0x20;
  cursor_to = -1;
  page_to = 1;
  // Page 1 holds 9 % 8 = 1 row, so its last row is 0 and the cursor drops from 6 to 0. The index
  // becomes 0 + 1 * 8 = 8. The cursor call still got 8 rows, as they were counted before the page
  // changed.
  EXPECT_EQ(input(lt::list_menu_offer_input::address), 2u);
  EXPECT_EQ(log, (Log{"cursor:32,8", "page:32,2"}));  // the page count's low byte
  EXPECT_EQ(cursor(), 0u);
  EXPECT_EQ(selected(), 8u);
  // Back on a full page the cursor row stays.
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 7);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 1);
  page_to = 0;
  EXPECT_EQ(input(lt::list_menu_offer_input::address), 2u);
  // This time the count passed to the cursor call comes from page 1, which has one row. After the
  // change to page 0 the last row is 7, so the cursor at 7 needs no clamping.
  EXPECT_EQ(log, (Log{"cursor:32,1", "page:32,2"}));
  EXPECT_EQ(cursor(), 7u);
  EXPECT_EQ(selected(), 7u);
  // No move: the selected index still follows cursor and page.
  page_to = -1;
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 1);
  psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, 0);
  pad = 0;
  EXPECT_EQ(input(lt::list_menu_offer_input::address), 2u);
  EXPECT_EQ(cursor(), 0u);
  // The index was 7 before this call, so 8 shows that it is stored again even when neither input
  // function reports a move.
  EXPECT_EQ(selected(), 8u);
}

TEST_F(OfferInputTest, PageChangeOntoAShortPageWithTheCursorAboveIt) {
  // Eleven entries leave 11 % 8 = 3 rows on page 1, with last row 2. Cursor rows 5 and 3 come down
  // to 2, while 2, 1 and 0 stay.
  psp_store_u32(STATE + LIST_MENU_STATE_LIST_LENGTH, 11);
  psp_store_u16(STATE + LIST_MENU_STATE_PAGE_COUNT, 2);
  const struct {
    u8 cursor, after;
  } cases[] = {{5, 2}, {3, 2}, {2, 2}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    psp_store_u16(STATE + LIST_MENU_STATE_PAGE_INDEX, 0);
    psp_store_u8(STATE + LIST_MENU_STATE_CURSOR_ROW, c.cursor);
    pad = 0x80;
    page_to = 1;
    input(lt::list_menu_offer_input::address);
    EXPECT_EQ(cursor(), c.after) << int(c.cursor);
    EXPECT_EQ(selected(), 8u + c.after);
  }
}

// Choice 0 is yes and 1 is no. Taking yes makes no sound in this step. Circle on yes plays the
// back sound but answers 2 and moves to no, so a second circle is needed to leave. Pressing
// towards the choice already held does nothing.
TEST_F(OfferInputTest, YesNoStep) {
  const struct {
    u32 pad;
    u8 choice;
    u32 result;
    u8 after;
    Log log;
  } cases[] = {
      {0x4000, 0, 0, 0, {}},
      {0x4000, 1, 3, 1, {"sound:3"}},
      {0x2000, 0, 2, 1, {"sound:3"}},
      {0x2000, 1, 3, 1, {"sound:3"}},
      {0x6000, 0, 0, 0, {}},  // cross first
      {0x80, 0, 2, 0, {}},
      {0x80, 1, 2, 0, {"sound:1"}},
      {0x20, 0, 2, 1, {"sound:1"}},
      {0x20, 1, 2, 1, {}},
      {0xA0, 1, 2, 0, {"sound:1"}},  // left before right
      {0x10, 0, 2, 0, {}},
      {0, 1, 2, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pad * 10 + c.choice);
    pad = c.pad;
    psp_store_u8(STATE + LIST_MENU_STATE_YES_NO_CHOICE, c.choice);
    EXPECT_EQ(input(lt::list_menu_yes_no_input::address), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u8(STATE + LIST_MENU_STATE_YES_NO_CHOICE), c.after);
  }
}

TEST_F(PointShopOffersTest, PurchaseTakesTheCostAndRunsTheKindsEffect) {
  buy(0);
  EXPECT_EQ(log, (Log{"sound:8", "points:-250"}));
  EXPECT_EQ(level(0), 1u);
  // A kind past the table: charged, no effect.
  buy(27);
  EXPECT_EQ(log, (Log{"sound:8", "points:-250"}));
  for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(OFFERS + b), b == 0 ? 1u : 0u);
  // Outside the offer row nothing at all.
  psp_store_u8(STATE + LIST_MENU_STATE_TOP_CURSOR, 1);
  buy(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(level(2), 0u);
}

// Covers the kinds whose whole effect is the raise. Kinds 1, 2, 3, 8 and 13 do more than that and
// have their own tests below.
TEST_F(PointShopOffersTest, LevelEffectsOnlyRaise) {
  const struct {
    u32 kind, line, level;
  } cases[] = {{0, 0, 1},  {5, 2, 1},  {6, 2, 2},  {7, 2, 3},  {10, 3, 1}, {11, 3, 2}, {12, 3, 3},
               {15, 4, 1}, {16, 4, 2}, {17, 4, 3}, {18, 5, 1}, {19, 5, 2}, {20, 5, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    for (u32 from : {0u, c.level - 1, c.level, c.level + 1, 0xFFu}) {
      // A different value in each byte, so a store to the wrong line shows up as a changed
      // neighbour.
      for (u32 b = 0; b < 8; ++b) psp_store_u8(OFFERS + b, 0x40 + b);
      set_level(c.line, from);
      buy(c.kind);
      for (u32 b = 0; b < 8; ++b) {
        const u32 expected = b == c.line ? (from < c.level ? c.level : from) : 0x40 + b;
        EXPECT_EQ(psp_load_u8(OFFERS + b), expected) << from << " byte " << b;
      }
      EXPECT_EQ(log, (Log{"sound:8", "points:-250"}));
    }
  }
}

TEST_F(PointShopOffersTest, OneTimeEffectsSetTheirBit) {
  const struct {
    u32 kind, bit;
  } cases[] = {{9, 0x2}, {14, 0x4}, {21, 0x8}};
  for (const auto& c : cases) {
    // Bits 0x30 belong to none of the four offers and must survive, which proves the byte is
    // combined by OR and not overwritten.
    psp_store_u8(OFFERS + OFFER_STATE_BYTES_BITS, 0x30);
    buy(c.kind);
    EXPECT_EQ(bits(), 0x30u | c.bit);
    buy(c.kind);
    EXPECT_EQ(bits(), 0x30u | c.bit);
  }
  // The first also puts line 1 at 2 whatever it held.
  for (u32 from : {0u, 1u, 2u, 4u}) {
    set_level(1, from);
    psp_store_u8(OFFERS + OFFER_STATE_BYTES_BITS, 0x40);
    // Unlike the level steps, this effect can also lower the line: a level of 4 comes down to 2.
    buy(4);
    EXPECT_EQ(level(1), 2u);
    EXPECT_EQ(bits(), 0x41u);
  }
}

TEST_F(PointShopOffersTest, LineOneFirstStepRaisesTheRank) {
  set_level(1, 0);
  // Adding 3 to 254 gives 257, which is stored as 1 in the byte. The second purchase finds the
  // level already at 1 and adds nothing.
  psp_store_u8(OFFERS + OFFER_STATE_BYTES_RANK, 254);
  buy(2);
  EXPECT_EQ(level(1), 1u);
  EXPECT_EQ(psp_load_u8(OFFERS + OFFER_STATE_BYTES_RANK), 1u);  // wraps at 8 bits
  buy(2);
  EXPECT_EQ(level(1), 1u);
  EXPECT_EQ(psp_load_u8(OFFERS + OFFER_STATE_BYTES_RANK), 1u);
}

TEST_F(PointShopOffersTest, NoticeSteps) {
  struct Case {
    u32 kind, line, level, bit;
  };
  const Case cases[] = {{3, 1, 2, 18}, {8, 2, 4, 16}, {13, 3, 4, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string bit = std::to_string(c.bit);
    for (u32 b = 0; b < 8; ++b) psp_store_u8(OFFERS + b, 0);
    mask_bits.clear();
    set_level(c.line, c.level - 1);
    buy(c.kind);
    EXPECT_EQ(level(c.line), c.level);
    EXPECT_EQ(log, (Log{"sound:8", "points:-250", "mask:" + bit, "request:7," + bit + ",0"}));
    // With the bit already set: the level still rises, no request.
    mask_bits[c.bit] = 1;
    // From level 0 the effect jumps straight to its own level, 4 for kind 8. The purchase does not
    // require the step before it; the locked status in the list is what enforces the order.
    set_level(c.line, 0);
    buy(c.kind);
    EXPECT_EQ(level(c.line), c.level);
    EXPECT_EQ(log, (Log{"sound:8", "points:-250"}));
    // At the level already: nothing.
    mask_bits.clear();
    set_level(c.line, c.level + 3);
    buy(c.kind);
    EXPECT_EQ(level(c.line), c.level + 3);
    EXPECT_EQ(log, (Log{"sound:8", "points:-250"}));
    // Kind 3 adds 3 to the rank whenever it raises the level. Two of the three purchases above do
    // so, which gives 6; the mask bit has no say in it. The other two kinds leave the rank at 0.
    EXPECT_EQ(psp_load_u8(OFFERS + OFFER_STATE_BYTES_RANK), c.kind == 3 ? 6u : 0u);
  }
}

// The mask bit and the progress flag are tested independently: a set bit skips the request but not
// the flag and its message, and a set flag skips those but not the request. At level 2 or more the
// effect ends before either test. The mask bit and the message both happen to be 19.
TEST_F(PointShopOffersTest, LineZeroSecondStepRaisesFlagAndPostsOnce) {
  const struct {
    u32 from;
    bool bit_set;
    u32 flag;
    Log log;
  } cases[] = {
      {2, false, 0, {"sound:8", "points:-250"}},
      {3, false, 0, {"sound:8", "points:-250"}},
      {1, true, 0, {"sound:8", "points:-250", "flag:236", "post:19"}},
      {0, false, 1, {"sound:8", "points:-250", "mask:19", "request:7,19,0"}},
      {0, false, 0, {"sound:8", "points:-250", "mask:19", "request:7,19,0", "flag:236", "post:19"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from * 100 + c.flag);
    set_level(0, c.from);
    mask_bits.clear();
    if (c.bit_set) mask_bits[19] = 1;
    flag236 = c.flag;
    buy(1);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(level(0), c.from < 2 ? 2u : c.from);
  }
}

}  // namespace
