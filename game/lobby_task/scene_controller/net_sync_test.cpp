/*
 * Runs the network sync phase one call at a time over guest memory laid out by the fixture, with
 * the functions it calls replaced by fakes. Most fakes append a line to a log, so a test sets the
 * step and the flags, makes one call, and compares the log lines and the step left in the
 * controller. The pointers, flags and busy bits live in guest memory and carry over from one call
 * to the next within a test; only the log and the step are renewed for each call.
 */
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/net_session.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 CTL = 0x08A10000;
constexpr u32 STATE = 0x08A20000;
constexpr u32 LOBBY = 0x08A30000;
constexpr u32 LINK = 0x08A40000;
constexpr u32 WORK = 0x08B00000;
constexpr u32 STORE = 0x08A60000;
constexpr u32 ADHOC = 0x08A70000;
// In step order, as the body jumps through the table by step number: entry 3 must be the block
// that waits for the member transfer.
const u32 STEP_BLOCKS[6] = {0x09a6d5c4, 0x09a6d62c, 0x09a6d660, 0x09a6d6ac, 0x09a6d6d0, 0x09a6d6e8};

// Numbers print as signed, so 0xFFFFFFFF reads as -1; expected lines go through the same
// conversion.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

}  // namespace

class NetSyncTest : public CallLinesTest {
 protected:
  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args, u32 v0 = 0) {
    logged_args(address, what, std::move(args), [this, v0] { reg(R_V0) = v0; });
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(LOBBY_SESSION_PTR, LINK);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(LOBBY_LIST_WINDOW_PTR, STORE);
    psp_store_u32(ADHOC_LAYER_PTR, ADHOC);
    for (u32 k = 0; k < 6; ++k) psp_store_u32(NET_SYNC_STEPS + 4 * k, STEP_BLOCKS[k]);
    // The phase constant is three words, 0x300 to 0x302, so a copy that stops short shows up in
    // the last one.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(NET_SYNC_NEXT_PHASE + 4 * i, 0x300 + i);
    logged(0x09a7c4e0, "countdown_clear", {R_A0});
    logged_line(0x09a7b7d0, "entry", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {  // lobby_table20_entry
      // Hands back a real table address, so the flags the body then reads are the bytes a test
      // stored there: index 3 gives the table's start plus 60.
      reg(R_V0) = LOBBY_TABLE20 + 20 * reg(R_A1);
    });
    logged(0x08852a60, "packet", {R_A0});
    logged(0x08899954, "member_setup", {R_A0, R_A1, R_A2, R_A3});
    logged(0x0889942c, "state_copy", {R_A0, R_A1});
    logged_line(0x08899bb0, "async", {}, [this] {  // netlink_async_start
      EXPECT_EQ(reg(R_A0), LINK);
      // Raises the busy bit as a started request would. Step 5 follows step 4 in the same call, so
      // without this the phase would run straight on into its finish.
      psp_store_u32(LINK + NET_SESSION_REQUESTS, psp_load_u32(LINK + NET_SESSION_REQUESTS) | 0x20);
    });
    logged(0x08853e20, "halfwords", {R_A0});
    logged(0x088effd8, "store_clear", {R_A0});
    // Wider than 16 bits on purpose: the body masks the result, so the message must carry 0x2345.
    logged(0x088900c4, "random", {R_A0, R_A1}, 0x12345);
    logged_line(0x0889d8a8, "send", {}, [this] {  // netlink_message_send
      // The message lies in the caller's stack frame, so its two words are read here, during the
      // call.
      note(" " + n(reg(R_A0)) + " " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " +
                    n(psp_load_u32(reg(R_A3))) + " " + n(psp_load_u32(reg(R_A3) + 4)));
    });
    // Answers whether any of the constant's three words is nonzero, which decides if the hand-over
    // replaces the handler. It logs nothing, so the expected lines leave it out.
    fake_fn(0x0890c3d8, [this] {
      const u32 a = reg(R_A0);
      reg(R_V0) = (psp_load_u32(a) | psp_load_u32(a + 4) | psp_load_u32(a + 8)) != 0 ? 1 : 0;
    });
  }
  // Off sets every bit except bit 0, which shows that the other flags do not count as network
  // play.
  void network(bool on) { psp_store_u32(WORK + WORK_AREA_FLAGS, on ? 1 : 0xFFFFFFFE); }
  std::vector<std::string> run(u32 step) {
    clear_log();
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    reg(R_A0) = CTL;
    call(lt::scene_phase_net_sync::address);
    return lines();
  }
  u32 step() const { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // The lines of the finish block: two calls in any case, then the random number and the kind-2
  // message in network play.
  std::vector<std::string> finish(bool net) const {
    std::vector<std::string> l = {"halfwords " + n(STATE), "store_clear " + n(STORE)};
    if (net) {
      l.push_back("random " + n(WORK) + " 1");
      l.push_back("send " + n(LINK) + " 0 2 0 " + n(0x2345));
    }
    return l;
  }
  bool switched() const {
    return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER) == 0x300 &&
           psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER + 8) == 0x302;
  }
};

// Bit 0 of the entry's flags decides alone: 0xFF leads to step 1, 0xFE to the finish step. Index 0
// is a real entry and is looked up; only 0xFFFFFFFF skips the lookup. The finish itself waits for
// the next call, so none of its lines appear.
TEST_F(NetSyncTest, StepZeroDecidesByThePlaceEntry) {
  network(true);
  const struct {
    u32 index, flags, step;
    bool looked_up;
  } cases[] = {{0xFFFFFFFF, 0, 0xFFFFFFFF, false}, {3, 1, 1, true}, {3, 0xFF, 1, true}, {3, 0xFE, 0xFFFFFFFF, true},
               {0, 0, 0xFFFFFFFF, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index * 100 + c.flags);
    psp_store_u32(LOBBY + LOBBY_CONTEXT_MODE_ARGUMENT, c.index);
    psp_store_u8(LOBBY_TABLE20 + 20 * 3 + 2, c.flags);
    psp_store_u8(LOBBY_TABLE20 + 2, c.flags);
    // A nonzero start makes the clearing visible, on the path without an entry too.
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 4);
    std::vector<std::string> want = {"countdown_clear " + n(LOBBY)};
    if (c.looked_up) want.push_back("entry " + n(c.index));
    EXPECT_EQ(run(0), want);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_PLAYER_INDEX), 0u);
  }
}

TEST_F(NetSyncTest, ExchangePathThroughTheSteps) {
  network(true);
  // Step 1 runs on into step 2, so one call makes all three calls and leaves step 3.
  EXPECT_EQ(run(1), (std::vector<std::string>{"packet " + n(STATE),
                                              "member_setup " + n(LINK) + " " + n(STATE + 1184) + " " + n(STATE + 64) + " 124",
                                              "state_copy " + n(LINK) + " " + n(CTL + 80)}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x08);
  EXPECT_TRUE(run(3).empty());
  EXPECT_EQ(step(), 3u);
  // Bit 0x10 does not hold step 3. The fake then turns the word into 0x30, and step 5 stops on
  // 0x20.
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x10);
  EXPECT_EQ(run(3), (std::vector<std::string>{"async"}));  // then waits on its bit 0x20
  EXPECT_EQ(step(), 5u);
  EXPECT_TRUE(run(5).empty());
  psp_store_u32(LINK + NET_SESSION_REQUESTS, 0x10);
  EXPECT_EQ(run(5), finish(true));
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(switched());
}

TEST_F(NetSyncTest, OutsideNetworkPlayStepOneSkips) {
  network(false);
  EXPECT_TRUE(run(1).empty());
  EXPECT_EQ(step(), 0xFFFFFFFFu);
  psp_store_u32(STORE + LOBBY_LIST_WINDOW_PACK_LOAD_STATE, 7);
  EXPECT_EQ(run(0xFFFFFFFF), finish(false));
  EXPECT_EQ(psp_load_u32(STORE + LOBBY_LIST_WINDOW_PACK_LOAD_STATE), 0u);
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(switched());
}

TEST_F(NetSyncTest, StepsFromSixRunTheFinishAtOnce) {
  network(true);
  // The step is compared unsigned, so 0x80000000 counts as past the table, not as a negative
  // number below 6.
  for (const u32 s : {6u, 7u, 0x80000000u}) {
    // Cleared each round, so that a handler left by the round before cannot satisfy the check.
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0);
    EXPECT_EQ(run(s), finish(true));
    EXPECT_TRUE(switched());
  }
  // A null constant: the step is reset and the phase stays.
  for (u32 i = 0; i < 3; ++i) psp_store_u32(NET_SYNC_NEXT_PHASE + 4 * i, 0);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  run(6);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER), 0x77u);
}

TEST_F(NetSyncTest, AdhocNoticeIsRelayedInNetworkPlayOnly) {
  psp_store_u8(ADHOC + 13, 1);
  network(false);
  run(0xFFFFFFFF);
  EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 0u);
  network(true);
  psp_store_u8(ADHOC + 13, 0);
  run(0xFFFFFFFF);
  EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 0u);
  // Any nonzero notice is relayed as 1, not copied: 3 arrives as 1. The relay runs ahead of the
  // step choice, so the finish step serves as well as another.
  psp_store_u8(ADHOC + 13, 3);
  run(0xFFFFFFFF);
  EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 1u);
  psp_store_u8(ADHOC + 13, 0);
  run(0xFFFFFFFF);
  EXPECT_EQ(psp_load_u8(LINK + NET_SESSION_ERROR), 1u);  // never cleared here
}
