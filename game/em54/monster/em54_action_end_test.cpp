// The action end: the follow-up request by the selector, the action pair, the status and the
// settle list; the second entry, and the request and return entries entered by jump.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em54.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VTABLE = 0x08C20000;
constexpr u32 REQUEST = 0x08C30000;

struct Request {
  u32 group, number, mode;
  bool operator==(const Request&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Request& r) {
  return os << "(" << r.group << ", " << r.number << ", " << r.mode << ")";
}

class ActionEndTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + GAME_ACTOR_VT_ACTION_CHANGE, REQUEST);
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      requests.push_back({guest_regs.r[R_A1], guest_regs.r[R_A2], guest_regs.r[R_A3]});
    });
    list({1040, 1017, 1050});
  }
  void list(std::vector<u32> codes) {
    u32 p = EM54_SETTLE_MOTION_CODES;
    for (u32 c : codes) psp_store_u16(p, c), p += 2;
    psp_store_u16(p, 0xFFFF);
  }
  void state(u32 selector, u32 group, u32 number, u32 status, u32 motion) {
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, selector);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SET, group);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_NUMBER, number);
    psp_store_u8(ACTOR + GAME_ACTOR_STATUS, status);
    psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, motion);
    psp_store_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG, 7);
  }
  std::vector<Request> end(u32 entry) {
    requests.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x1111;
    reg(R_A2) = 0x2222;
    call(entry);
    return requests;
  }
  u32 step() { return psp_load_u8(ACTOR + GAME_ACTOR_ACTION_END_FLAG); }
  std::vector<Request> requests;
};

TEST_F(ActionEndTest, FollowUpByTheActorsState) {
  struct Case {
    const char* what;
    u32 selector, group, number, status, motion;
    Request follow;
    u32 step;  // +1205 afterwards (7 untouched)
  };
  const Case cases[] = {
      {"selector 1", 1, 0, 23, 0, 1040, {0, 2, 0}, 1},
      {"selector 2", 2, 3, 4, 5, 1040, {2, 2, 0}, 1},
      {"listed first", 0, 1, 1, 0, 1040, {0, 23, 0}, 7},
      {"listed middle", 3, 1, 1, 0, 1017, {0, 23, 0}, 7},
      {"listed last", 255, 0, 22, 0, 1050, {0, 23, 0}, 7},
      {"not listed", 0, 1, 1, 0, 1041, {0, 1, 0}, 1},
      {"status set", 0, 1, 1, 1, 1040, {0, 1, 0}, 1},
      {"already (0, 23)", 0, 0, 23, 0, 1040, {0, 1, 0}, 1},
      {"group 0 but not 23", 0, 0, 24, 0, 1040, {0, 23, 0}, 7},
      {"number 23 of group 1", 0, 1, 23, 0, 1040, {0, 23, 0}, 7},
      {"the end marker is no code", 0, 1, 1, 0, 0xFFFF, {0, 1, 0}, 1},
  };
  for (u32 entry : std::initializer_list<u32>{em::em54_action_end::address, em::psp_func_09D211F8::address}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      state(c.selector, c.group, c.number, c.status, c.motion);
      EXPECT_EQ(end(entry), std::vector<Request>{c.follow});
      EXPECT_EQ(step(), c.step);
    }
  }
}

TEST_F(ActionEndTest, AnEmptyListListsNothing) {
  list({});
  state(0, 1, 1, 0, 0xFFFF);
  EXPECT_EQ(end(em::em54_action_end::address), (std::vector<Request>{{0, 1, 0}}));
  EXPECT_EQ(step(), 1u);
}

// Another routine that jumps to ENTRY with the action end's frame in place and a2 = A2.
constexpr u32 JUMPER = 0x08D00000;

TEST_F(ActionEndTest, TheRequestEntryTakesListedInA2) {
  // a2 non-zero requests (0, 23) and leaves +1205; a2 = 0 requests (0, 1) and sets it.
  for (auto [a2, follow, after] : {std::tuple<u32, Request, u32>{1, {0, 23, 0}, 7},
                                   std::tuple<u32, Request, u32>{0x80000000, {0, 23, 0}, 7},
                                   std::tuple<u32, Request, u32>{0, {0, 1, 0}, 1}}) {
    SCOPED_TRACE(a2);
    state(1, 0, 0, 0, 0);
    fake_fn(JUMPER, [this, a2 = a2] {
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      reg(R_A0) = ACTOR;
      reg(R_A2) = a2;
      psp_dispatch(0x09d211a8);
    });
    EXPECT_EQ(end(JUMPER), std::vector<Request>{follow});
    EXPECT_EQ(step(), after);
  }
}

TEST_F(ActionEndTest, TheSearchLoopHeadDecidesListedItself) {
  // Entered at the loop head with the entry in t0, the motion code in t1, the pointer in t2, the
  // end marker in t3 and a stale a2: a code not in the rest of the list is not listed.
  for (auto [code, follow] : {std::pair<u32, Request>{1099, {0, 1, 0}}, std::pair<u32, Request>{1050, {0, 23, 0}}}) {
    SCOPED_TRACE(code);
    state(0, 1, 1, 0, code);
    fake_fn(JUMPER, [this, code = code] {
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      reg(R_A0) = ACTOR;
      reg(R_A2) = 5;
      reg(R_T0) = 1040;
      reg(R_T1) = code;
      reg(R_T2) = EM54_SETTLE_MOTION_CODES;
      reg(R_T3) = 0xFFFF;
      psp_dispatch(0x09d2118c);
    });
    EXPECT_EQ(end(JUMPER), std::vector<Request>{follow});
  }
}

TEST_F(ActionEndTest, TheFinishAndReturnEntriesCloseTheFrame) {
  for (u32 entry : {0x09d211e8u, 0x09d211ecu}) {
    SCOPED_TRACE(entry);
    fake_fn(JUMPER, [this, entry] {
      reg(R_SP) -= 16;
      psp_store_u32(reg(R_SP) + 12, reg(R_RA));
      psp_dispatch(entry);
    });
    EXPECT_TRUE(end(JUMPER).empty());
  }
}

}  // namespace
