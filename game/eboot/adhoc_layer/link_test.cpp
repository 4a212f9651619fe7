// The network link object: start with the members and callbacks, the per-frame update's two
// phases and its error path, release and stop, the member callbacks and the forwarders.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Guest address of the link under test. The tests below reach its fields by plain offset: 1 to 5
// the per-frame bytes, 6 the own member, 7 the phase, 368 ended, 369 and 370 the two departed
// masks, 371 joined, 372 running, 373 release mode.
constexpr u32 LINK = 0x08B00000;
// Own index at byte 0, count at byte 1, then 200-byte member records from byte 4.
constexpr u32 LIST = 0x08B01000;
constexpr u32 WORK = 0x08B10000;

// Runs the real link routines with the ready check, full pump and shut-down replaced by stubs that
// log a word, so a test can assert which were called and in what order. The error query and the
// short pump stay real and read the layer's context, which is why errors are raised by writing
// context fields.
class LinkTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    psp_store_u32(WORK_AREA_PTR, WORK);
    // Bit 0 of the flags gates net_link_update; without it each update would return at once.
    psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
    // Answers 0 by default, which holds the link in the connecting phase; a test swaps in 1 to let
    // it connect.
    line_fn(eb::net_state4_forward::address, "ready?", {}, 0);
    line_fn(eb::net_stop_and_call::address, "pump", {});
    line_fn(eb::net_shutdown_forward::address, "shutdown", {});
    fake_fn(eb::rand::address, [] { guest_regs.r[R_V0] = 0; });
  }
  void update() {
    reg(R_A0) = LINK;
    run(eb::net_link_update::address);
  }
  static u32 link8(u32 offset) { return psp_load_u8(LINK + offset); }
};

TEST_F(LinkTest, StartHandsTheMembersToTheLayer) {
  psp_store_u8(LIST, 1);
  psp_store_u8(LIST + 1, 3);
  for (u32 i = 0; i < 3; ++i) {
    // Eight bytes are written per record though only six are copied as the MAC. Member 1 gets 0x20
    // to 0x27, so its context slot must open with 0x20 and hold 0x25 at byte 5.
    for (u32 k = 0; k < 8; ++k) psp_store_u8(LIST + 4 + 200 * i + k, 0x10 * (i + 1) + k);
  }
  // Non-zero filler, so the zeros expected later prove that the start wrote them.
  for (u32 k = 1; k < 8; ++k) psp_store_u8(LINK + k, 0x55);
  for (u32 k = 368; k < 374; ++k) psp_store_u8(LINK + k, 0x55);
  reg(R_A0) = LINK;
  reg(R_A1) = LIST;
  run(eb::net_link_start::address);
  // The layer's context, as net_layer_init built it from the set-up record.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ACTIVE), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_MODE), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_COUNT), 3u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_OWN_SLOT), 1u);
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The layer spaces addresses 16 bytes apart, against 200 in the member list.
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i), 0x10 * (i + 1));
    EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_ADDRESSES + 16 * i + 5), 0x10 * (i + 1) + 5);
  }
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_SEND_INTERVAL), 0x3D4CCCCDu);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_BYTE_BUDGET), 1000u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_RECEIPT_TIMEOUT), 20.0f);
  // Handed over as the float 15.0 but held in the context as an integer, hence the integer read.
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_STALL_LIMIT), 15u);
  EXPECT_EQ(ctxf(NET_LAYER_CONTEXT_ROUND_TIMEOUT), 60.0f);
  // Three pairs of callback address and argument; the argument is the link, which the member
  // callbacks receive in a1.
  const u32 fns[] = {0x088ab35c, LINK, 0x088ab490, LINK, 0x088ab4b0, LINK};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_MESSAGE_FN + 4 * k), fns[k]);
  EXPECT_EQ(link8(6), 1u);
  EXPECT_EQ(link8(7), 0u);
  for (u32 k = 1; k <= 5; ++k) EXPECT_EQ(link8(k), 0u);
  const u32 after[] = {0, 0, 0, 0, 1, 0};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(link8(368 + k), after[k]) << k;
  // No members: no MAC copied, the layer still started.
  psp_store_u8(LIST + 1, 0);
  // Cleared so that the 1 checked below can only come from this second start.
  set32(NET_LAYER_CONTEXT_ACTIVE, 0);
  reg(R_A0) = LINK;
  reg(R_A1) = LIST;
  run(eb::net_link_start::address);
  EXPECT_EQ(ctx32(NET_LAYER_CONTEXT_ACTIVE), 1u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_COUNT), 0u);
}

TEST_F(LinkTest, UpdateDrivesThePhases) {
  psp_store_u8(LINK + 372, 1);
  for (u32 k = 1; k <= 5; ++k) psp_store_u8(LINK + k, 9);
  update();  // connecting, not ready
  EXPECT_EQ(lines(), (std::vector<std::string>{"ready?", "pump"}));
  EXPECT_EQ(link8(7), 0u);
  for (u32 k = 1; k <= 5; ++k) EXPECT_EQ(link8(k), 0u);
  call_log.clear();
  line_fn(eb::net_state4_forward::address, "ready?", {}, 1);
  // The pass that finds the layer ready only moves the phase to 1; the connected branch first runs
  // on the next update.
  update();
  EXPECT_EQ(link8(7), 1u);
  call_log.clear();
  update();  // connected: the layer's step (inactive here: nothing) and the pump
  EXPECT_EQ(lines(), (std::vector<std::string>{"pump"}));
  // The short pump in release mode.
  psp_store_u8(LINK + 373, 1);
  call_log.clear();
  update();
  EXPECT_TRUE(lines().empty());
  // A layer error ends the link once and shuts the layer down.
  psp_store_u8(LINK + 373, 0);
  // The error is read after the pump, so the pump still runs once before the shut-down. The error
  // stays set afterwards, and it is the ended byte that keeps the next update from shutting down
  // again.
  set32(NET_LAYER_CONTEXT_NOTED_ERROR, 2);
  call_log.clear();
  update();
  EXPECT_EQ(lines(), (std::vector<std::string>{"pump", "shutdown"}));
  EXPECT_EQ(link8(368), 1u);
  call_log.clear();
  update();
  EXPECT_TRUE(lines().empty());
}

TEST_F(LinkTest, ErrorWhileConnectingEndsConnected) {
  psp_store_u8(LINK + 372, 1);
  line_fn(eb::net_state4_forward::address, "ready?", {}, 1);
  set32(NET_LAYER_CONTEXT_FATAL_ERROR, 5);
  update();
  EXPECT_EQ(lines(), (std::vector<std::string>{"ready?", "pump", "shutdown"}));
  EXPECT_EQ(link8(7), 1u);
  EXPECT_EQ(link8(368), 1u);
  set32(NET_LAYER_CONTEXT_FATAL_ERROR, 0);
  psp_store_u8(LINK + 368, 0);
  psp_store_u8(LINK + 7, 0);
  // Not ready this time, so only the error path can set the phase to 1.
  line_fn(eb::net_state4_forward::address, "ready?", {}, 0);
  set32(NET_LAYER_CONTEXT_NOTED_ERROR, 3);
  update();
  EXPECT_EQ(link8(7), 1u);  // the error path moves it on too
}

TEST_F(LinkTest, UpdateDoesNothingOffLineStoppedOrInAnotherPhase) {
  const struct {
    u32 flags, running, phase;
    bool cleared;
  } CASES[] = {{0, 1, 0, false}, {2, 1, 0, false}, {1, 0, 0, false}, {1, 1, 2, true}, {3, 1, 0x81, true}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.phase);
    call_log.clear();
    psp_store_u32(WORK + WORK_AREA_FLAGS, c.flags);
    psp_store_u8(LINK + 372, c.running);
    psp_store_u8(LINK + 7, c.phase);
    for (u32 k = 1; k <= 5; ++k) psp_store_u8(LINK + k, 9);
    update();
    EXPECT_TRUE(lines().empty());
    for (u32 k = 1; k <= 5; ++k) EXPECT_EQ(link8(k), c.cleared ? 0u : 9u);
    // Byte 6 lies between the cleared bytes and the phase, and must not be touched.
    EXPECT_EQ(link8(6), 0u);
  }
}

TEST_F(LinkTest, StopReleasesTheLayer) {
  set32(NET_LAYER_CONTEXT_ACTIVE, 1);
  set8(NET_LAYER_CONTEXT_OWN_SLOT, 0);
  set8(NET_LAYER_CONTEXT_SLOT_STATES, 3);
  psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 2048);
  psp_store_u32(NET_CONTROL_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_CONTROL_SEND_BUFFER);
  psp_store_u8(LINK + 372, 1);
  // Release mode picks the short pump, so net_link_stop may clear this byte only after the release
  // has read it.
  psp_store_u8(LINK + 373, 1);
  reg(R_A0) = LINK;
  run(eb::net_link_stop::address);
  // The leave step: the start announcement posted, the own slot started, link state 6.
  EXPECT_EQ(psp_load_u8(NET_CONTROL_SEND_BUFFER + 2), 4u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_SLOT_STATES), 5u);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 6u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"shutdown"}));  // the short pump: no full pump
  EXPECT_EQ(link8(372), 0u);
  EXPECT_EQ(link8(373), 0u);
  call_log.clear();
  reg(R_A0) = LINK;
  // The stop left release mode at 0, so this release takes the full pump.
  run(eb::net_link_release::address);
  EXPECT_EQ(lines(), (std::vector<std::string>{"pump", "shutdown"}));
}

TEST_F(LinkTest, MemberCallbacksSetTheirBits) {
  const struct {
    u32 member, bit;
  } CASES[] = {{0, 1}, {2, 4}, {7, 0x80}, {8, 0}, {31, 0}, {33, 2}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.member);
    for (u32 k = 369; k <= 371; ++k) psp_store_u8(LINK + k, 0x00);
    // A guard value in the running byte, next to the joined mask, to show that the callbacks write
    // single bytes.
    psp_store_u8(LINK + 372, 0x40);
    reg(R_A0) = c.member;
    reg(R_A1) = LINK;
    run(eb::net_link_on_member_left::address);
    EXPECT_EQ(link8(369), c.bit);
    EXPECT_EQ(link8(370), c.bit);
    EXPECT_EQ(link8(371), 0u);
    reg(R_A0) = c.member;
    reg(R_A1) = LINK;
    run(eb::net_link_on_member_joined::address);
    EXPECT_EQ(link8(371), c.bit);
    EXPECT_EQ(link8(372), 0x40u);
  }
  psp_store_u8(LINK + 371, 0x10);
  reg(R_A0) = 1;
  reg(R_A1) = LINK;
  run(eb::net_link_on_member_joined::address);
  EXPECT_EQ(link8(371), 0x12u);  // ORed in
}

TEST_F(LinkTest, ForwardersReachTheLayer) {
  // net_mesh_send_forward: the data entry point (active: the message is queued).
  set32(NET_LAYER_CONTEXT_ACTIVE, 1);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_CAPACITY, 8192);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_BYTE_QUEUE_BUFFER, NET_DATA_SEND_BUFFER);
  // The message opens with 4, and both the returned value and the queue's first word are expected
  // to be 4.
  psp_store_u8(0x08B20000, 4);
  reg(R_A0) = 0x08B20000;
  run(eb::net_mesh_send_forward::address);
  EXPECT_EQ(reg(R_V0), 4u);
  EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), 4u);
  // net_check_then_act: the update step only while active.
  set8(NET_LAYER_CONTEXT_MODE, 1);
  fake_hle(game::imports::sceKernelGetSystemTimeWide::nid, [] {
    guest_regs.r[R_V0] = 1000;
    guest_regs.r[R_V1] = 0;
  }, {regs(R_V0, R_V1)});
  // The link step jumps through this table, so the entry for state 0 must hold a real handler
  // block.
  psp_store_u32(0x08931FC0, 0x088a96a8);  // link state 0: the start handler (state 1)
  run(eb::net_check_then_act::address);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 1u);
  set32(NET_LAYER_CONTEXT_ACTIVE, 0);
  // Back to 0, since a step wrongly taken while inactive would show as state 1.
  set8(NET_LAYER_CONTEXT_LINK_STATE, 0);
  run(eb::net_check_then_act::address);
  EXPECT_EQ(ctx8(NET_LAYER_CONTEXT_LINK_STATE), 0u);
  // net_poll_forward: the data flush (inactive: nothing sent, the data stays).
  run(eb::net_poll_forward::address);
  EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), 4u);
}

}  // namespace
