// The NetRequest followers: the polls' outcomes through the game's tables and past them, the
// shut-down start's order, the event handler's record of events and link flag, and the update
// that steps the controller only while the record is busy.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

constexpr u32 REQUEST = 0x08B00000;
constexpr u32 STATUS = 8;
constexpr u32 BUSY = 12;
constexpr u32 LINK = 13;

// The fixture only registers the module, so each test writes the record bytes it depends on before
// a call.
class RequestTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
  }
};

// The last three fields are entry addresses inside the poll routine, which the outcome table holds
// and the poll jumps to.
struct PollKind {
  const char* name;
  u32 poll, table, pending, finish_clear, finish;
};

TEST_F(RequestTest, PollsFollowTheGamesTablesAndFinishPastThem) {
  const PollKind kinds[] = {
      {"mode2", eb::net_request_poll_mode2::address, 0x0893210C, 0x088ADE64, 0x088ADE6C, 0x088ADE70},
      {"shutdown", eb::net_request_poll_shutdown::address, 0x08932124, 0x088ADED8, 0x088ADEE0, 0x088ADEE4},
  };
  for (const PollKind& kind : kinds) {
    // Statuses 0 and 4 pend, 1 and 5 finish and free the record, 2 and 3 finish and keep it.
    const u32 outcomes[6] = {kind.pending, kind.finish_clear, kind.finish, kind.finish, kind.pending,
                             kind.finish_clear};
    // A poll loads the word at table + 4 * status and jumps there: status 1 reads table + 4, lands
    // on finish_clear, clears busy and returns 1.
    for (u32 s = 0; s < 6; ++s) psp_store_u32(kind.table + 4 * s, outcomes[s]);
    struct Case {
      u32 status, v0, busy;
    } const cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}, {3, 1, 1}, {4, 0, 1},
                       {5, 1, 0}, {6, 1, 0}, {7, 1, 0}, {0xFFFFFFFF, 1, 0}};
    // Statuses 6, 7 and 0xFFFFFFFF fail the unsigned check against 6, so no table word is read and
    // the poll finishes with busy cleared.
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " status " + std::to_string(c.status));
      psp_store_u32(REQUEST + STATUS, c.status);
      // Set again for each case, since a finish that frees the record leaves busy at 0.
      psp_store_u8(REQUEST + BUSY, 1);
      psp_store_u8(REQUEST + LINK, 1);
      reg(R_A0) = REQUEST;
      reg(R_V0) = 0x55;
      call(kind.poll);
      EXPECT_EQ(reg(R_V0), c.v0);
      EXPECT_EQ(psp_load_u8(REQUEST + BUSY), c.busy);
      EXPECT_EQ(psp_load_u8(REQUEST + LINK), 1u);
      EXPECT_EQ(psp_load_u32(REQUEST + STATUS), c.status);
    }
  }
}

TEST_F(RequestTest, ShutdownStartRestartsTheRecordAfterAskingTheController) {
  // Captured inside the fake to prove the order: the controller is asked while the record still
  // holds status 2 and is idle, and only afterwards do status 0 and busy 1 go in.
  u32 status_then = 0, busy_then = 0;
  fake_fn(eb::net_conn_request_shutdown::address, [&] {
    status_then = psp_load_u32(REQUEST + STATUS);
    busy_then = psp_load_u8(REQUEST + BUSY);
  });
  psp_store_u32(REQUEST + STATUS, 2);  // the last request's outcome, the record idle
  psp_store_u8(REQUEST + BUSY, 0);
  psp_store_u8(REQUEST + LINK, 1);
  reg(R_A0) = REQUEST;
  call(eb::net_request_start_shutdown::address);
  EXPECT_EQ(calls(eb::net_conn_request_shutdown::address), 1u);
  EXPECT_EQ(status_then, 2u);
  EXPECT_EQ(busy_then, 0u);
  EXPECT_EQ(psp_load_u32(REQUEST + STATUS), 0u);
  EXPECT_EQ(psp_load_u8(REQUEST + BUSY), 1u);
  EXPECT_EQ(psp_load_u8(REQUEST + LINK), 1u);
}

TEST_F(RequestTest, EventHandlerRecordsEveryEventAndMovesTheLinkOnTwoAndFour) {
  struct Case {
    // Codes 2 and 4 start from the opposite link value, so the change is visible; code 3 runs with
    // both values to show that the flag is kept, not forced.
    u32 code, link_before, link_after;
  } const cases[] = {{2, 0, 1}, {4, 1, 0}, {3, 1, 1}, {3, 0, 0}, {1, 0, 0}, {5, 1, 1}, {7, 1, 1}, {8, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    psp_store_u8(REQUEST + LINK, c.link_before);
    psp_store_u8(REQUEST + BUSY, 1);
    psp_store_u32(REQUEST + STATUS, 3);
    // The argument differs from the code, for example 0x80410B02 for code 2, so swapped stores at
    // +0 and +4 would fail.
    reg(R_A0) = 0x80410B00 + c.code;
    reg(R_A1) = c.code;
    reg(R_A2) = REQUEST;
    reg(R_V0) = 0x55;
    call(eb::net_request_event_handler::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(psp_load_u32(REQUEST + 0), c.code);
    EXPECT_EQ(psp_load_u32(REQUEST + 4), 0x80410B00 + c.code);
    EXPECT_EQ(psp_load_u8(REQUEST + LINK), c.link_after);
    EXPECT_EQ(psp_load_u8(REQUEST + BUSY), 1u);
    EXPECT_EQ(psp_load_u32(REQUEST + STATUS), 3u);
  }
}

TEST_F(RequestTest, UpdateStepsTheControllerOnlyWhileBusy) {
  // The fake holds this by reference, so each loop pass below changes what the controller step
  // returns.
  u32 result = 4;
  fake_fn(eb::net_conn_step::address, [&] { reg(R_V0) = result; });
  psp_store_u32(REQUEST + STATUS, 7);
  psp_store_u8(REQUEST + BUSY, 0);
  reg(R_A0) = REQUEST;
  call(eb::net_request_update::address);
  EXPECT_EQ(calls(eb::net_conn_step::address), 0u);
  // Status 7 survives because an idle record skips the store as well as the step.
  EXPECT_EQ(psp_load_u32(REQUEST + STATUS), 7u);
  for (const u32 r : {4u, 0u, 5u}) {
    result = r;
    psp_store_u8(REQUEST + BUSY, 1);
    reg(R_A0) = REQUEST;
    call(eb::net_request_update::address);
    EXPECT_EQ(psp_load_u32(REQUEST + STATUS), r);
    // The update stores the result but leaves busy set even when the status changes; clearing it
    // is left to the polls.
    EXPECT_EQ(psp_load_u8(REQUEST + BUSY), 1u);
  }
  // The count runs over the whole test: three busy passes, and none from the idle call.
  EXPECT_EQ(calls(eb::net_conn_step::address), 3u);
}

}  // namespace
