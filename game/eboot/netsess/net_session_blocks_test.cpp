// Start-up, start, listeners and shutdown: which blocks are cleared, the own records filled from
// the player record, the mode transitions with the socket and the roster refill, and the hook's
// registration with the ad hoc layer.
#include "game/eboot/netsess/session_core_test_fixture.h"
#include "game_records/eboot/net_session_work.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CONFIG = 0x08B00000;
constexpr u32 INFO = 0x08B10000;
const std::vector<u8> WLAN = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

class SessionBlocksTest : public SessionCoreTest {
 protected:
  void SetUp() override {
    SessionCoreTest::SetUp();
    fake_hle(game::imports::sceWlanGetEtherAddr::nid, [] {
      put(guest_regs.r[R_A0], WLAN);
      guest_regs.r[R_V0] = 0;
    });
    fake_fn(eb::net_handler_register::address,
            [this] { seen.push_back("register " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A1))); });
    fake_fn(eb::net_handler_unregister::address,
            [this] { seen.push_back("unregister " + std::to_string(reg(R_A0))); });
    fake_fn(eb::net_peer_table_init::address,
            [this] { seen.push_back("local " + std::to_string(get(reg(R_A0), 6) == WLAN)); });
    fake_fn(eb::net_pdp_open::address, [this] {
      seen.push_back("open " + std::to_string(psp_load_u16(reg(R_A0) + 18)));
      reg(R_V0) = 0x80410001;  // a mapped error is kept as the id
    });
    log_fn(eb::netsess_slot_ids_rebuild::address, "roster");
    for (u32 k = 0; k < 188; ++k) psp_store_u8(INFO + k, 0x80 + k % 100);
  }
  void start() {
    reg(R_A0) = INFO;
    run(eb::netsess_start::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
};

TEST_F(SessionBlocksTest, InitClearsBothBlocksKeepsTheConfigAndRegistersTheHook) {
  fill(NET_LINK_STATE, 64, 0xEE);
  fill(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL, 4, 0xEE);
  fill(NET_SESSION_DATA + NET_SESSION_WORK_SIZE - 8, 16, 0xEE);
  for (u32 k = 0; k < 24; ++k) psp_store_u8(CONFIG + k, 0x30 + k);
  reg(R_A0) = CONFIG;
  run(eb::netsess_init::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(get(NET_SESSION_DATA, 24), get(CONFIG, 24));
  EXPECT_EQ(get(NET_GROUP_PREFIX, 6), get(CONFIG + 12, 6));
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, 6), WLAN);
  EXPECT_EQ(psp_load_u8(NET_LINK_STATE), 0u);
  EXPECT_EQ(get(NET_LINK_STATE, 64), std::vector<u8>(64, 0));
  EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), 0u);
  EXPECT_EQ(get(NET_SESSION_DATA + NET_SESSION_WORK_SIZE - 8, 16),
            (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(seen, (std::vector<std::string>{"register " + std::to_string(eb::net_event_hook::address) + " 0",
                                            "local 1"}));
}

TEST_F(SessionBlocksTest, StartMovesTheModeAndOpensTheSocketOnlyFromZero) {
  struct Case {
    u8 mode, after;
    std::vector<std::string> calls;
  };
  const Case CASES[] = {
      {0, 1, {"open 10000"}},
      {2, 3, {"roster"}},
      {1, 1, {}},
      {3, 3, {}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(int(c.mode));
    seen.clear();
    psp_store_u8(NET_LINK_STATE, c.mode);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET, 5);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN, 9);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 0);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL, 9);
    start();
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL), c.mode == 0 ? 0u : 9u);  // the queue reset
    EXPECT_EQ(psp_load_u8(NET_LINK_STATE), c.after);
    EXPECT_EQ(seen, c.calls);
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET), c.mode == 0 ? 0x80410001u : 5u);
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN), c.mode == 0 ? 60u : 9u);
    EXPECT_EQ(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE), 1u);
  }
}

TEST_F(SessionBlocksTest, StartFillsBothOwnRecordsAndClearsTheSessionData) {
  psp_store_u8(NET_LINK_STATE, 1);
  fill(NET_LOBBY_STATE, 196, 0xEE);
  fill(NET_JOBS, 40, 0xEE);
  fill(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 8, 0x44);  // the member table is not the session data
  start();
  EXPECT_EQ(get(NET_JOBS, 40), std::vector<u8>(40, 0));
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS, 8), std::vector<u8>(8, 0x44));
  for (const u32 own : {NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC, NET_LOBBY_STATE}) {
    SCOPED_TRACE(own);
    EXPECT_EQ(get(own, 6), WLAN);
    EXPECT_EQ(get(own + 8, 22), get(INFO, 22));
    EXPECT_EQ(get(own + 32, 164), get(INFO + 24, 164));
  }
  for (const u32 k : {6u, 7u, 30u, 31u}) {
    EXPECT_EQ(psp_load_u8(NET_LOBBY_STATE + k), 0u) << k;
  }
}

TEST_F(SessionBlocksTest, SecondStartLeavesTheSecondRecord) {
  psp_store_u8(NET_LINK_STATE, 1);
  start();
  for (u32 k = 0; k < 188; ++k) psp_store_u8(INFO + k, 0x10 + k % 50);
  start();
  EXPECT_EQ(get(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME, 22), get(INFO, 22));
  EXPECT_EQ(get(NET_LOBBY_LARGE, 164), get(INFO + 24, 164));
}

TEST_F(SessionBlocksTest, ListenersAreSetByEventAndReplaced) {
  for (const u32 pass : {0u, 1u}) {
    reg(R_A0) = 0x10005;
    reg(R_A1) = 0x08A00000 + pass;
    reg(R_A2) = 0x77 + pass;
    reg(R_V0) = 0x1234;
    run(eb::netsess_event_listener_set::address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(psp_load_u32(NET_EVENT_LISTENERS + 20), 0x08A00000u + pass);
    EXPECT_EQ(psp_load_u32(NET_EVENT_ARGUMENTS + 20), 0x77u + pass);
  }
  EXPECT_EQ(psp_load_u32(NET_EVENT_LISTENERS + 16), 0u);
}

TEST_F(SessionBlocksTest, TermUnregistersTheHookOnly) {
  fill(NET_SESSION_DATA, 24, 0x99);
  run(eb::netsess_term::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(seen, (std::vector<std::string>{"unregister " + std::to_string(eb::net_event_hook::address)}));
  EXPECT_EQ(get(NET_SESSION_DATA, 24), std::vector<u8>(24, 0x99));
}

TEST_F(SessionBlocksTest, InitCopyEntryCopiesTheStepsLeft) {
  put(CONFIG, {1, 2, 3, 4});
  enter_at(0x088b0aa8, 32, {{R_RA, 28}, {R_S0, 24}}, [] {
    guest_regs.r[R_T0] = 2;
    guest_regs.r[R_T1] = CONFIG;
    guest_regs.r[R_T2] = NET_SESSION_DATA;
  });
  EXPECT_EQ(get(NET_SESSION_DATA, 6), (std::vector<u8>{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(seen.size(), 2u);  // then the hook and the local record
}

}  // namespace
