// The action-group dispatchers: every arm of groups A to E calls its handler once with its
// variant (or what the dispatcher leaves in a1), numbers past a table call nothing (group E: its
// first handler), and group F picks its handler by comparison.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;

// These tests check which handler each dispatcher reaches and what a1 holds on arrival, without
// running the real handlers. The expected routing sits in one list, and the fixture uses it twice:
// to fill the guest-memory dispatch tables and to replace each listed handler with a recording
// fake. A dispatch stores an action number in the actor, calls a dispatcher and returns what the
// fakes recorded. Groups A to E are checked by loops over the list, while group F has no table and
// is checked by hand. The list therefore has to agree with the dispatchers in row order, table
// address and table length.
constexpr u32 ACTOR = 0x08C00000;
// Has to differ from every real variant in the lists, of which the largest is 20. It is never
// compared with a1 itself; the test swaps it for the a1 value expected from that group.
constexpr u32 ANY_VARIANT = 0xFFFFFFFF;  // an arm without a variant

struct Arm {
  // Guest address inside the dispatcher, the value the table word holds; it is a jump target, not
  // the handler's own entry.
  u32 arm;
  // Entry address of the function the arm calls. Several arms may share one: in group A, numbers
  // 15 and 20 both reach em54_act_a15 with variant 0.
  u32 handler;
  u32 variant;
};
// One table-driven dispatcher. The position of a row in arms is the action number that selects it,
// so inserting or moving a row shifts the expected number of the rows after it.
struct Group {
  const char* name;
  u32 dispatcher;
  u32 table;
  // Length of the table in 4-byte words, which can exceed the number of arms: group B has 31 words
  // for 30 arms and group D has 36 for 34. The past-the-table test starts from this value, not
  // from the arm count.
  u32 words;
  std::vector<Arm> arms;
};
// One recorded handler call. A dispatch yields a vector of these, so comparing vectors checks the
// handler, its a1 and the number of calls together.
struct Seen {
  u32 handler;
  u32 a1;
  // Needed by the vector comparison in the expectations; both fields have to match.
  bool operator==(const Seen&) const = default;
};
// Lets gtest print the calls when an expectation fails. The hex setting also applies to a1, so
// variant 16 shows as 10.
std::ostream& operator<<(std::ostream& os, const Seen& s) { return os << std::hex << s.handler << "(" << s.a1 << ")"; }

const std::vector<Group>& groups() {
  // Built on first use and then shared by the tests. Within a group the arm addresses rise by 16
  // bytes per row, which helps when checking an edit: group A's row 15 is 0x09d2a8cc + 15 * 16 =
  // 0x09d2a9bc.
  static const std::vector<Group> all = {
      {"A", em::em54_action_group_a::address, EM54_GROUP_A_TABLE, 29, {
          {0x09d2a8cc, em::em54_act_a00::address, ANY_VARIANT},
          {0x09d2a8dc, em::em54_act_a01::address, ANY_VARIANT},
          {0x09d2a8ec, em::em54_act_a02::address, ANY_VARIANT},
          {0x09d2a8fc, em::em54_act_a03::address, ANY_VARIANT},
          {0x09d2a90c, em::em54_act_a04::address, 0},
          {0x09d2a91c, em::em54_act_a05::address, 0},
          {0x09d2a92c, em::em54_act_a06::address, ANY_VARIANT},
          {0x09d2a93c, em::em54_act_a07::address, ANY_VARIANT},
          {0x09d2a94c, em::em54_act_a08::address, ANY_VARIANT},
          {0x09d2a95c, em::em54_act_a09::address, ANY_VARIANT},
          {0x09d2a96c, em::em54_act_a10::address, ANY_VARIANT},
          {0x09d2a97c, em::em54_act_a11::address, ANY_VARIANT},
          {0x09d2a98c, em::em54_act_a12::address, ANY_VARIANT},
          {0x09d2a99c, em::em54_act_a13::address, ANY_VARIANT},
          {0x09d2a9ac, em::em54_act_a14::address, ANY_VARIANT},
          {0x09d2a9bc, em::em54_act_a15::address, 0},
          {0x09d2a9cc, em::em54_act_a15::address, 1},
          {0x09d2a9dc, em::em54_act_a15::address, 1},
          {0x09d2a9ec, em::em54_act_a18::address, ANY_VARIANT},
          {0x09d2a9fc, em::em54_act_a19::address, ANY_VARIANT},
          {0x09d2aa0c, em::em54_act_a15::address, 0},
          {0x09d2aa1c, em::em54_act_a21::address, ANY_VARIANT},
          {0x09d2aa2c, em::em54_act_a22::address, ANY_VARIANT},
          {0x09d2aa3c, em::em54_act_a23::address, ANY_VARIANT},
          {0x09d2aa4c, em::em54_act_a07::address, ANY_VARIANT},
          {0x09d2aa5c, em::em54_act_a04::address, 1},
          {0x09d2aa6c, em::em54_act_a05::address, 1},
          {0x09d2aa7c, em::em54_act_a27::address, ANY_VARIANT},
          {0x09d2aa8c, em::em54_act_a15::address, 1},
      }},
      {"B", em::em54_action_group_b::address, EM54_GROUP_B_TABLE, 31, {
          {0x09d2aad4, em::em54_act_b00::address, ANY_VARIANT},
          {0x09d2aae4, em::em54_act_b01::address, ANY_VARIANT},
          {0x09d2aaf4, em::em54_act_b02::address, ANY_VARIANT},
          {0x09d2ab04, em::em54_act_b03::address, ANY_VARIANT},
          {0x09d2ab14, em::em54_act_b04::address, ANY_VARIANT},
          {0x09d2ab24, em::em54_act_b05::address, ANY_VARIANT},
          {0x09d2ab34, em::em54_act_b06::address, ANY_VARIANT},
          {0x09d2ab44, em::em54_act_b07::address, 0},
          {0x09d2ab54, em::em54_act_b08::address, 0},
          {0x09d2ab64, em::em54_act_b08::address, 1},
          {0x09d2ab74, em::em54_act_b08::address, 2},
          {0x09d2ab84, em::em54_act_b08::address, 3},
          {0x09d2ab94, em::em54_act_b08::address, 4},
          {0x09d2aba4, em::em54_act_b13::address, 0},
          {0x09d2abb4, em::em54_act_b13::address, 1},
          {0x09d2abc4, em::em54_act_b13::address, 2},
          {0x09d2abd4, em::em54_act_b13::address, 3},
          {0x09d2abe4, em::em54_act_b13::address, 4},
          {0x09d2abf4, em::em54_act_b07::address, 1},
          {0x09d2ac04, em::em54_act_b19::address, ANY_VARIANT},
          {0x09d2ac14, em::em54_act_b20::address, 0},
          {0x09d2ac24, em::em54_act_b20::address, 1},
          {0x09d2ac34, em::em54_act_b22::address, 0},
          {0x09d2ac44, em::em54_act_b23::address, ANY_VARIANT},
          {0x09d2ac54, em::em54_act_b24::address, ANY_VARIANT},
          {0x09d2ac64, em::em54_act_b25::address, 0},
          {0x09d2ac74, em::em54_act_b26::address, ANY_VARIANT},
          {0x09d2ac84, em::em54_act_b22::address, 0},
          {0x09d2ac94, em::em54_act_b22::address, 1},
          {0x09d2aca4, em::em54_act_b25::address, 1},
      }},
      {"C", em::em54_action_group_c::address, EM54_GROUP_C_TABLE, 18, {
          {0x09d2acec, em::em54_act_c00::address, ANY_VARIANT},
          {0x09d2acfc, em::em54_act_c01::address, 0},
          {0x09d2ad0c, em::em54_act_c02::address, ANY_VARIANT},
          {0x09d2ad1c, em::em54_act_c03::address, ANY_VARIANT},
          {0x09d2ad2c, em::em54_act_c04::address, ANY_VARIANT},
          {0x09d2ad3c, em::em54_act_c05::address, ANY_VARIANT},
          {0x09d2ad4c, em::em54_act_c06::address, ANY_VARIANT},
          {0x09d2ad5c, em::em54_act_c07::address, ANY_VARIANT},
          {0x09d2ad6c, em::em54_act_c08::address, ANY_VARIANT},
          {0x09d2ad7c, em::em54_act_c09::address, ANY_VARIANT},
          {0x09d2ad8c, em::em54_act_c10::address, ANY_VARIANT},
          {0x09d2ad9c, em::em54_act_c11::address, ANY_VARIANT},
          {0x09d2adac, em::em54_act_c12::address, ANY_VARIANT},
          {0x09d2adbc, em::em54_act_c13::address, ANY_VARIANT},
          {0x09d2adcc, em::em54_act_c01::address, 1},
          {0x09d2addc, em::em54_act_c15::address, 0},
          {0x09d2adec, em::em54_act_c15::address, 1},
          {0x09d2adfc, em::em54_act_c15::address, 2},
      }},
      {"D", em::em54_action_group_d::address, EM54_GROUP_D_TABLE, 36, {
          {0x09d2ae44, em::em54_act_d00::address, ANY_VARIANT},
          {0x09d2ae54, em::em54_act_d01::address, ANY_VARIANT},
          {0x09d2ae64, em::em54_act_d02::address, ANY_VARIANT},
          {0x09d2ae74, em::em54_act_d03::address, 0},
          {0x09d2ae84, em::em54_act_d04::address, 0},
          {0x09d2ae94, em::em54_act_d05::address, 0},
          {0x09d2aea4, em::em54_act_d06::address, ANY_VARIANT},
          {0x09d2aeb4, em::em54_act_d05::address, 1},
          {0x09d2aec4, em::em54_act_d08::address, ANY_VARIANT},
          {0x09d2aed4, em::em54_act_d09::address, ANY_VARIANT},
          {0x09d2aee4, em::em54_act_d10::address, 0},
          {0x09d2aef4, em::em54_act_d11::address, 0},
          {0x09d2af04, em::em54_act_d12::address, ANY_VARIANT},
          {0x09d2af14, em::em54_act_d13::address, 0},
          {0x09d2af24, em::em54_act_d13::address, 1},
          {0x09d2af34, em::em54_act_d15::address, 0},
          {0x09d2af44, em::em54_act_d15::address, 1},
          {0x09d2af54, em::em54_act_d15::address, 2},
          {0x09d2af64, em::em54_act_d15::address, 16},
          {0x09d2af74, em::em54_act_d15::address, 17},
          {0x09d2af84, em::em54_act_d15::address, 18},
          {0x09d2af94, em::em54_act_d10::address, 1},
          {0x09d2afa4, em::em54_act_d10::address, 2},
          {0x09d2afb4, em::em54_act_d15::address, 19},
          {0x09d2afc4, em::em54_act_d24::address, ANY_VARIANT},
          {0x09d2afd4, em::em54_act_d15::address, 20},
          {0x09d2afe4, em::em54_act_d05::address, 2},
          {0x09d2aff4, em::em54_act_d05::address, 3},
          {0x09d2b004, em::em54_act_d00::address, ANY_VARIANT},
          {0x09d2b014, em::em54_act_d01::address, ANY_VARIANT},
          {0x09d2b024, em::em54_act_d04::address, 1},
          {0x09d2b034, em::em54_act_d03::address, 1},
          {0x09d2b044, em::em54_act_d05::address, 4},
          {0x09d2b054, em::em54_act_d11::address, 1},
      }},
      {"E", em::em54_action_group_e::address, EM54_GROUP_E_TABLE, 16, {
          {0x09d2b0ac, em::em54_act_e00::address, ANY_VARIANT},
          {0x09d2b0bc, em::em54_act_e01::address, ANY_VARIANT},
          {0x09d2b0cc, em::em54_act_e02::address, ANY_VARIANT},
          {0x09d2b0dc, em::em54_act_e03::address, ANY_VARIANT},
          {0x09d2b0ec, em::em54_act_e04::address, ANY_VARIANT},
          {0x09d2b0fc, em::em54_act_e05::address, ANY_VARIANT},
          {0x09d2b10c, em::em54_act_e06::address, ANY_VARIANT},
          {0x09d2b11c, em::em54_act_e07::address, ANY_VARIANT},
          {0x09d2b12c, em::em54_act_e08::address, ANY_VARIANT},
          {0x09d2b13c, em::em54_act_e09::address, ANY_VARIANT},
          {0x09d2b14c, em::em54_act_e10::address, ANY_VARIANT},
          {0x09d2b15c, em::em54_act_e11::address, ANY_VARIANT},
          {0x09d2b16c, em::em54_act_e12::address, ANY_VARIANT},
          {0x09d2b17c, em::em54_act_e13::address, ANY_VARIANT},
          {0x09d2b18c, em::em54_act_e14::address, ANY_VARIANT},
          {0x09d2b19c, em::em54_act_e00::address, ANY_VARIANT},
      }},
  };
  return all;
}

// gtest makes a fresh fixture for each test, so the tables and fakes are set up again every time.
// Only the dispatchers run as real code; what they call is faked.
class ActionGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    // Writes each group's table word by word, word n at table + 4 * n. In group D, words 0 to 33
    // get their own arms and words 34 and 35 get arm 0, so every word holds a valid jump target.
    for (const Group& g : groups()) {
      // The table's words past the arms lead to the first arm (the real tables come with the disc).
      for (u32 n = 0; n < g.words; ++n) psp_store_u32(g.table + 4 * n, g.arms[n < g.arms.size() ? n : 0].arm);
      // A handler shared by several arms is registered once per arm, each time with the same
      // recording body.
      for (const Arm& a : g.arms) fake(a.handler);
    }
    // Group F has no entry in groups(), so the loop above does not cover its handlers and they are
    // faked here.
    for (u32 h : std::initializer_list<u32>{em::em54_act_f00::address, em::em54_act_f02::address, em::em54_act_f03::address}) fake(h);
  }
  // The handler address is captured by value, so each fake records its own identity. The a0 check
  // runs inside the fake because the register has to hold the actor at the moment the handler is
  // entered.
  void fake(u32 handler) {
    fake_fn(handler, [this, handler] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      seen.push_back({handler, guest_regs.r[R_A1]});
    });
  }
  // Runs one dispatcher for one action number and returns a copy of the calls it made; an empty
  // vector means that no faked handler ran.
  std::vector<Seen> dispatch(u32 dispatcher, u32 number) {
    // One test dispatches many times on the same fixture, so calls left from the previous number
    // would otherwise add to this result.
    seen.clear();
    // The number is a single byte, which makes 255 the largest value a test can pass.
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    reg(R_A0) = ACTOR;
    // A known value in a1 shows whether the dispatcher changed it: group E has to pass it through,
    // while groups A to D replace it with a variant or the table address.
    reg(R_A1) = CATEGORY_CASES;
    call(dispatcher);
    return seen;
  }
  std::vector<Seen> seen;
};

TEST_F(ActionGroupsTest, EveryArmCallsItsHandlerWithItsVariant) {
  for (const Group& g : groups()) {
    // Stops at the arm count, so the filler words of groups B and D are not dispatched here.
    for (u32 n = 0; n < g.arms.size(); ++n) {
      SCOPED_TRACE(std::string(g.name) + " " + std::to_string(n));
      const Arm& a = g.arms[n];
      // Without a variant the handler sees the table (groups A to D) or the caller's a1 (group E).
      const u32 a1 = a.variant != ANY_VARIANT ? a.variant : g.name[0] == 'E' ? CATEGORY_CASES : g.table;
      // The one-element vector demands exactly one call; a second call or none fails as surely as
      // a wrong handler.
      EXPECT_EQ(dispatch(g.dispatcher, n), (std::vector<Seen>{{a.handler, a1}}));
    }
  }
}

TEST_F(ActionGroupsTest, NumbersPastTheTableCallNothing) {
  for (const Group& g : groups()) {
    // Group E falls back to its first handler for such numbers and has its own test below.
    if (g.name[0] == 'E') continue;
    // The first number outside the table, the next one and the largest byte: for group A these are
    // 29, 30 and 255.
    for (u32 n : {g.words, g.words + 1, 255u}) {
      SCOPED_TRACE(std::string(g.name) + " " + std::to_string(n));
      EXPECT_EQ(dispatch(g.dispatcher, n), std::vector<Seen>{});
    }
  }
}

TEST_F(ActionGroupsTest, GroupEPastItsTableRunsItsFirstHandler) {
  // The table has 16 words, so 16 is the first number outside it. The handler still has to receive
  // the caller's a1 unchanged.
  for (u32 n : {16u, 17u, 200u, 255u}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(dispatch(em::em54_action_group_e::address, n),
              (std::vector<Seen>{{em::em54_act_e00::address, CATEGORY_CASES}}));
  }
}

// Group F leaves the action number itself in a1. Numbers 0 and 1 share em54_act_f00, so a1 is what
// tells them apart there.
TEST_F(ActionGroupsTest, GroupFComparesTheNumber) {
  const u32 f = em::em54_action_group_f::address;
  EXPECT_EQ(dispatch(f, 0), (std::vector<Seen>{{em::em54_act_f00::address, 0}}));
  EXPECT_EQ(dispatch(f, 1), (std::vector<Seen>{{em::em54_act_f00::address, 1}}));
  EXPECT_EQ(dispatch(f, 2), (std::vector<Seen>{{em::em54_act_f02::address, 2}}));
  EXPECT_EQ(dispatch(f, 3), (std::vector<Seen>{{em::em54_act_f03::address, 3}}));
  // 4 is the first number without a handler, and nothing may be called from there on.
  for (u32 n : {4u, 5u, 255u}) EXPECT_EQ(dispatch(f, n), std::vector<Seen>{}) << n;
}

}  // namespace
