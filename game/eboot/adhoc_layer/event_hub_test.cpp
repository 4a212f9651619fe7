// The event hub: handler registration and removal, the exit and power callbacks' notifications
// and their registration, and the peer table's set-up and sync with the firmware's peer list.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/conn_state.h"
#include "game/eboot/adhoc_layer/net_buffers.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

constexpr u32 HANDLER_A = 0x08C00000;
constexpr u32 HANDLER_B = 0x08C00100;
constexpr u32 LIST = 0x08B00000;  // firmware peer-list entries, 152 bytes apart
constexpr u32 OWN_MAC = 0x08B10000;

class EventHubTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    fake_line(HANDLER_A, "A", 3);
    fake_line(HANDLER_B, "B", 3);
  }
  void add(u32 handler, u32 argument) {
    reg(R_A0) = handler;
    reg(R_A1) = argument;
    run(eb::net_handler_register::address);
  }
  void remove(u32 handler) {
    reg(R_A0) = handler;
    run(eb::net_handler_unregister::address);
  }
  static u32 slot(u32 i, u32 word) { return psp_load_u32(NET_HANDLER_TABLE + 8 * i + 4 * word); }
  // A firmware peer list of the given MACs (last byte only, the rest 0x02..0x06).
  static u32 list(std::vector<u32> last_bytes) {
    for (u32 i = 0; i < last_bytes.size(); ++i) {
      const u32 e = LIST + 152 * i;
      psp_store_u32(e, i + 1 < last_bytes.size() ? e + 152 : 0);
      for (u32 k = 0; k < 5; ++k) psp_store_u8(e + 132 + k, 2 + k);
      psp_store_u8(e + 137, last_bytes[i]);
    }
    return 152 * static_cast<u32>(last_bytes.size());
  }
  void sync(u32 length) {
    reg(R_A0) = LIST;
    reg(R_A1) = length;
    reg(R_V0) = 0x77;
    run(eb::net_peer_table_sync::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  static u32 peer_last(u32 i) { return psp_load_u8(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * i + 5); }
  static u32 peer_state(u32 i) { return psp_load_u16(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * i + NET_PEER_ENTRY_STATE); }
  static u32 peer_seq(u32 i) { return psp_load_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * i + NET_PEER_ENTRY_SEQUENCE); }
};

TEST_F(EventHubTest, RegisterTakesTheFirstFreeSlotAndUnregisterTheFirstMatch) {
  add(HANDLER_A, 1);
  add(HANDLER_B, 2);
  add(HANDLER_A, 3);  // the same handler twice takes two slots
  EXPECT_EQ(slot(0, 0), HANDLER_A);
  EXPECT_EQ(slot(2, 0), HANDLER_A);
  EXPECT_EQ(slot(2, 1), 3u);
  remove(HANDLER_A);
  EXPECT_EQ(slot(0, 0), 0u);
  EXPECT_EQ(slot(0, 1), 0u);
  EXPECT_EQ(slot(2, 0), HANDLER_A);
  add(HANDLER_B, 4);  // the freed slot 0 is taken again
  EXPECT_EQ(slot(0, 0), HANDLER_B);
  EXPECT_EQ(slot(0, 1), 4u);
  remove(0x08C00200);  // not registered: nothing
  remove(HANDLER_A);
  EXPECT_EQ(slot(2, 0), 0u);
  // Eight taken: a ninth is dropped.
  for (u32 i = 0; i < 8; ++i) psp_store_u32(NET_HANDLER_TABLE + 8 * i, HANDLER_B);
  for (u32 i = 0; i < 8; ++i) psp_store_u32(NET_HANDLER_TABLE + 8 * i + 4, i);
  add(HANDLER_A, 9);
  for (u32 i = 0; i < 8; ++i) {
    EXPECT_EQ(slot(i, 0), HANDLER_B) << i;
    EXPECT_EQ(slot(i, 1), i) << i;
  }
  remove(HANDLER_A);
  EXPECT_EQ(slot(7, 0), HANDLER_B);
  // The last slot is still scanned.
  psp_store_u32(NET_HANDLER_TABLE + 56, 0);
  add(HANDLER_A, 9);
  EXPECT_EQ(slot(7, 0), HANDLER_A);
  remove(HANDLER_A);
  EXPECT_EQ(slot(7, 0), 0u);
}

TEST_F(EventHubTest, PowerBitsNotifyInTheirOrder) {
  add(HANDLER_A, 11);
  psp_store_u32(NET_HANDLER_TABLE + 16, HANDLER_B);  // a gap at slot 1
  psp_store_u32(NET_HANDLER_TABLE + 20, 22);
  const struct {
    u32 flags;
    std::vector<u32> events;
  } CASES[] = {
      {0x00090000, {1, 2}}, {0x00001000, {}},          {0x00080000, {1}},          {0x00010000, {2}},
      {0x00020000, {3}},    {0x00040000, {4}},         {0x00000100, {5}},          {0x000F0100, {1, 2, 3, 4, 5}},
      {0xFFF0FEFF, {}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flags);
    call_log.clear();
    reg(R_A0) = 0x55;
    reg(R_A1) = c.flags;
    reg(R_A2) = 0x66;
    run(eb::net_power_callback::address);
    EXPECT_EQ(reg(R_V0), 0u);
    std::vector<std::string> want;
    for (u32 e : c.events) {
      want.push_back("A 0 " + std::to_string(e) + " 11");
      want.push_back("B 0 " + std::to_string(e) + " 22");
    }
    EXPECT_EQ(lines(), want);
  }
  // The last slot is reached too.
  psp_store_u32(NET_HANDLER_TABLE + 56, HANDLER_A);
  psp_store_u32(NET_HANDLER_TABLE + 60, 33);
  call_log.clear();
  reg(R_A1) = 0x00080000;
  run(eb::net_power_callback::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"A 0 1 11", "B 0 1 22", "A 0 1 33"}));
  psp_store_u32(NET_HANDLER_TABLE + 56, 0);
  // Each bit's test is an entry of its own (s2 the flags).
  const struct {
    u32 entry, event;
  } TESTS[] = {{0x088aced8, 2}, {0x088acf20, 3}, {0x088acf68, 4}, {0x088acfb0, 5}};
  for (const auto& t : TESTS) {
    call_log.clear();
    enter_at(t.entry, 16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}, [] { guest_regs.r[R_S2] = 0x000F0100; });
    EXPECT_EQ(lines().size(), 2u * (6 - t.event)) << t.entry;
    EXPECT_EQ(lines().front(), "A 0 " + std::to_string(t.event) + " 11");
  }
  // A loop resumed at slot 2 of event 1's notification.
  call_log.clear();
  enter_at(0x088acea8, 16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}, [] {
    guest_regs.r[R_S2] = 0;
    guest_regs.r[R_S0] = NET_HANDLER_TABLE + 16;
    guest_regs.r[R_S1] = 2;
  });
  EXPECT_EQ(lines(), (std::vector<std::string>{"B 0 1 22"}));
}

TEST_F(EventHubTest, ExitCallbackNotifiesThenEndsTheGame) {
  add(HANDLER_B, 5);
  add(HANDLER_A, 6);
  fake_hle_line(im::sceKernelExitGame::nid, "exit", 0);
  reg(R_A0) = 1;
  reg(R_A1) = 2;
  reg(R_A2) = 3;
  run(eb::net_exit_callback::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"B 0 6 5", "A 0 6 6", "exit"}));
  // A handler that removes a later one during the notification: that one is not called.
  call_log.clear();
  fake_line(HANDLER_B, "B", 0, [] { psp_store_u32(NET_HANDLER_TABLE + 8, 0); });
  run(eb::net_exit_callback::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"B", "exit"}));
}

TEST_F(EventHubTest, CallbacksAreCreatedAndRegistered) {
  u32 next_id = 0x100;
  fake_hle_line(im::sceKernelCreateCallback::nid, "create", 3, [this, &next_id] { reg(R_V0) = next_id++; });
  fake_hle_line(im::sceKernelRegisterExitCallback::nid, "exit", 1);
  fake_hle_line(im::scePowerRegisterCallback::nid, "power", 2, [this] { reg(R_V0) = 0x800200D2; });
  run(eb::net_callbacks_register::address);
  EXPECT_EQ(reg(R_V0), 0x800200D2u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"create " + std::to_string(0x089b2828) + " " +
                                                std::to_string(eb::net_exit_callback::address) + " 0",
                                            "exit 256",
                                            "create " + std::to_string(0x089b2830) + " " +
                                                std::to_string(eb::net_power_callback::address) + " 0",
                                            "power 0 257"}));
}

TEST_F(EventHubTest, PeerTableInitSetsUpTheOwnEntryAndBothBuffers) {
  for (u32 i = 0; i < NET_PEER_TABLE_SIZE + 25; ++i) psp_store_u8(NET_SEND_QUEUE + i, 0x5A);
  psp_store_u8(NET_SEND_STORE, 0x11);
  psp_store_u8(NET_RECV_STORE, 0x22);
  for (u32 i = 0; i < 6; ++i) psp_store_u8(OWN_MAC + i, 0xA0 + i);
  reg(R_A0) = OWN_MAC;
  run(eb::net_peer_table_init::address);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(NET_PEER_TABLE + i), 0xA0 + i);
  for (u32 i = 6; i < 16; ++i) EXPECT_EQ(psp_load_u8(NET_PEER_TABLE + i), 0u);
  EXPECT_EQ(peer_seq(0), 1u);
  EXPECT_EQ(peer_state(0), 2u);
  EXPECT_EQ(psp_load_u16(NET_PEER_TABLE + NET_PEER_ENTRY_MARKER), 0xAAAAu);
  for (u32 i = NET_PEER_ENTRY_SIZE; i < NET_PEER_TABLE_SIZE; ++i) EXPECT_EQ(psp_load_u8(NET_PEER_TABLE + i), 0u) << i;
  EXPECT_EQ(psp_load_u8(NET_PEER_TABLE + NET_PEER_TABLE_SIZE), 0x5Au);
  EXPECT_EQ(psp_load_u32(NET_RECV_BUFFER), 0u);
  EXPECT_EQ(psp_load_u32(NET_RECV_BUFFER + 4), 1024u);
  EXPECT_EQ(psp_load_u32(NET_RECV_BUFFER + 8), 0x09a1f844u);
  EXPECT_EQ(psp_load_u32(NET_SEND_QUEUE), 0u);
  EXPECT_EQ(psp_load_u32(NET_SEND_QUEUE + 4), 7168u);
  EXPECT_EQ(psp_load_u32(NET_SEND_QUEUE + 8), 0x09a1dc44u);
  EXPECT_EQ(psp_load_u8(NET_SEND_STORE), 0x11u);  // the storage is not cleared
  EXPECT_EQ(psp_load_u8(NET_RECV_STORE), 0x22u);
}

TEST_F(EventHubTest, PeerTableFollowsThePeerList) {
  reg(R_A0) = OWN_MAC;
  run(eb::net_peer_table_init::address);
  // Three listed, one twice: three entries in list order, state 1, sequence 1.
  sync(list({0x31, 0x32, 0x31, 0x33}));
  for (u32 i = 1; i <= 3; ++i) {
    EXPECT_EQ(peer_last(i), 0x30 + i) << i;
    EXPECT_EQ(psp_load_u8(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * i), 2u);
    EXPECT_EQ(peer_state(i), 1u);
    EXPECT_EQ(peer_seq(i), 1u);
    EXPECT_EQ(psp_load_u16(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * i + NET_PEER_ENTRY_MARKER), 0xAAAAu);
  }
  EXPECT_EQ(peer_state(4), 0u);
  // A known peer keeps its entry and sequence; a new one takes the first entry free before
  // the drop phase; a missing one is freed with its fields kept.
  psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 3 + NET_PEER_ENTRY_STATE, 2);
  psp_store_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 3 + NET_PEER_ENTRY_SEQUENCE, 500);
  sync(list({0x33, 0x34}));
  EXPECT_EQ(peer_state(1), 0u);
  EXPECT_EQ(peer_last(1), 0x31u);
  EXPECT_EQ(peer_state(2), 0u);
  EXPECT_EQ(peer_state(3), 2u);
  EXPECT_EQ(peer_seq(3), 500u);
  EXPECT_EQ(peer_last(4), 0x34u);
  EXPECT_EQ(peer_state(4), 1u);
  // A peer that comes back is recorded again, sequence 1, in the first free entry (not its
  // former one).
  psp_store_u32(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 1 + NET_PEER_ENTRY_SEQUENCE, 9);
  sync(list({0x34, 0x32}));
  EXPECT_EQ(peer_last(1), 0x32u);
  EXPECT_EQ(peer_state(1), 1u);
  EXPECT_EQ(peer_seq(1), 1u);
  EXPECT_EQ(peer_state(2), 0u);
  EXPECT_EQ(peer_state(3), 0u);
  EXPECT_EQ(peer_state(4), 1u);
  // Length 0 frees every peer entry and never touches entry 0.
  sync(0);
  for (u32 i = 1; i < 16; ++i) EXPECT_EQ(peer_state(i), 0u) << i;
  EXPECT_EQ(peer_state(0), 2u);
  EXPECT_EQ(peer_seq(0), 1u);
  // More than fifteen: the first fifteen in chain order; the own MAC is not special.
  std::vector<u32> many;
  for (u32 i = 0; i < 17; ++i) many.push_back(0x40 + i);
  sync(list(many));
  for (u32 i = 1; i < 16; ++i) EXPECT_EQ(peer_last(i), 0x40 + i - 1) << i;
  EXPECT_EQ(peer_state(0), 2u);
}

TEST_F(EventHubTest, PeerSyncWithNoEntryFreeWritesNothingPastTheTable) {
  reg(R_A0) = OWN_MAC;
  run(eb::net_peer_table_init::address);
  // Past the last entry, words that read as a free entry: a new peer with entries 1-15 taken
  // must not be given it.
  const u32 past = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * NET_PEER_ENTRY_COUNT;
  pattern_fill(past, NET_PEER_ENTRY_SIZE);
  psp_store_u16(past + NET_PEER_ENTRY_STATE, NET_PEER_ENTRY_FREE);
  std::vector<u32> before;
  for (u32 k = 0; k < NET_PEER_ENTRY_SIZE; ++k) before.push_back(psp_load_u8(past + k));
  std::vector<u32> peers;
  for (u32 i = 0; i < 16; ++i) peers.push_back(0x40 + i);
  sync(list(peers));
  for (u32 i = 1; i < NET_PEER_ENTRY_COUNT; ++i) EXPECT_EQ(peer_last(i), 0x40 + i - 1) << i;
  for (u32 k = 0; k < NET_PEER_ENTRY_SIZE; ++k) EXPECT_EQ(psp_load_u8(past + k), before[k]) << k;
}

TEST_F(EventHubTest, PeerSyncResumesAtItsEntries) {
  const std::vector<std::pair<int, u32>> SAVES = {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12},
                                                  {R_S2, 8},  {R_S1, 4},  {R_S0, 0}};
  const u32 length = list({0x31});
  // The drop phase's chain search resumed at entry 5, whose MAC is listed: kept.
  for (u32 k = 0; k < 6; ++k) psp_store_u8(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 5 + k, psp_load_u8(LIST + 132 + k));
  psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 5 + NET_PEER_ENTRY_STATE, 2);
  psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 6 + NET_PEER_ENTRY_STATE, 2);
  enter_at(0x088ad818, 32, SAVES, [length] {
    guest_regs.r[R_S0] = LIST;
    guest_regs.r[R_S1] = length;
    guest_regs.r[R_S3] = NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 5;
    guest_regs.r[R_S4] = 5;
    guest_regs.r[R_S5] = LIST;
  });
  EXPECT_EQ(peer_state(5), 2u);
  EXPECT_EQ(peer_state(6), 0u);  // the loop went on to entry 6, not listed
  // The add phase resumed at the next list entry of the last one: on to the drop phase.
  psp_store_u16(NET_PEER_TABLE + NET_PEER_ENTRY_SIZE * 5 + NET_PEER_ENTRY_STATE, 2);
  enter_at(0x088ad7e4, 32, SAVES, [] {
    guest_regs.r[R_S0] = LIST;
    guest_regs.r[R_S1] = 0;
    guest_regs.r[R_S2] = LIST;
  });
  EXPECT_EQ(peer_state(5), 0u);  // length 0: nothing is listed
}

}  // namespace
