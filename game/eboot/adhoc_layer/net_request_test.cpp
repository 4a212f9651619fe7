// The network request record: its set-up, the two connection requests and the poll through
// the game's outcome table.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/conn_state.h"
#include "game_records/eboot/net_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace im = game::imports;

// Runs the request routines on one record at a fixed guest address and checks which of its bytes
// they change. The fixture first fills the record with a known pattern, so a byte left alone can
// be told from one written. The poll jumps through a table in guest memory, which its test must
// store before the first call.
constexpr u32 REQUEST = 0x09997038;

class NetRequestTest : public AdhocTest {
 protected:
  void SetUp() override {
    AdhocTest::SetUp();
    // Init registers callbacks through these firmware calls; the fakes answer each with 0.
    for (u32 nid : {im::sceOpenPSIDGetOpenPSID::nid, im::sceKernelCreateCallback::nid,
                    im::sceKernelRegisterExitCallback::nid, im::scePowerRegisterCallback::nid}) {
      fake_hle(nid, [] { guest_regs.r[R_V0] = 0; });
    }
    // Byte i holds 0x30 + i: the link flag at 13 starts as 0x3D, and the first word reads
    // 0x33323130 in little-endian order.
    for (u32 i = 0; i < 14; ++i) psp_store_u8(REQUEST + i, 0x30 + i);
    psp_store_u32(GuestTest::STACK_TOP, 0x12345678);  // the caller's word above the frame
  }
  u32 poll() {
    reg(R_A0) = REQUEST;
    // 0x77 is neither poll result, so a 0 or 1 coming back was written by the routine.
    reg(R_V0) = 0x77;
    run(eb::net_request_poll::address);
    return reg(R_V0);
  }
};

TEST_F(NetRequestTest, InitRegistersTheHandlerAndClearsOnlyTheFlags) {
  // Any value but 0xFFFFFFFF would do: the change shows that init reached the globals' set-up.
  psp_store_u32(NET_POOL_SEMA, 5);
  reg(R_A0) = REQUEST;
  run(eb::net_request_init::address);
  EXPECT_EQ(psp_load_u32(NET_POOL_SEMA), 0xFFFFFFFFu);  // the globals were set up
  EXPECT_EQ(psp_load_u32(NET_HANDLER_TABLE), eb::net_request_event_handler::address);
  EXPECT_EQ(psp_load_u32(NET_HANDLER_TABLE + 4), REQUEST);
  EXPECT_EQ(hle_calls(im::scePowerRegisterCallback::nid), 1u);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(REQUEST + i), 0x30 + i) << i;
  EXPECT_EQ(psp_load_u8(REQUEST + NET_REQUEST_BUSY), 0u);
  EXPECT_EQ(psp_load_u8(REQUEST + NET_REQUEST_LINK), 0u);
}

TEST_F(NetRequestTest, StartsPrepareTheirModeThenGoBusy) {
  // Mode 1 must bring these nine bytes to NET_PRODUCT_ID + 4 to + 12; the checks below take the
  // first, 0x50, and the last, 0x58.
  for (u32 i = 0; i < 9; ++i) psp_store_u8(0x089b2840 + i, 0x50 + i);
  for (const u32 mode : {1u, 2u}) {
    SCOPED_TRACE(mode);
    // Cleared in each round, or mode 2 would find the code that mode 1 left.
    for (u32 i = 0; i < 16; ++i) psp_store_u8(NET_PRODUCT_ID + i, 0);
    psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_PHASE, 2);
    psp_store_u32(REQUEST + NET_REQUEST_STATUS, 3);  // the last request's outcome, the record idle
    psp_store_u8(REQUEST + NET_REQUEST_BUSY, 0);
    reg(R_A0) = REQUEST;
    run(mode == 1 ? u32{eb::net_request_start_mode1::address} : u32{eb::net_request_start_mode2::address});
    EXPECT_EQ(psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_MODE), mode);
    EXPECT_EQ(psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_PHASE), 0u);
    EXPECT_EQ(psp_load_u8(NET_PRODUCT_ID + 4), mode == 1 ? 0x50u : 0u);
    EXPECT_EQ(psp_load_u8(NET_PRODUCT_ID + 12), mode == 1 ? 0x58u : 0u);
    EXPECT_EQ(psp_load_u32(REQUEST + NET_REQUEST_STATUS), 0u);
    EXPECT_EQ(psp_load_u8(REQUEST + NET_REQUEST_BUSY), 1u);
    EXPECT_EQ(psp_load_u8(REQUEST + NET_REQUEST_LINK), 0x3Du);
    EXPECT_EQ(psp_load_u32(REQUEST), 0x33323130u);
  }
}

TEST_F(NetRequestTest, PollFollowsTheOutcomeTable) {
  // The game's table: 0 and 1 pending, 2 finished and cleared, 3 finished, 4 and 5 cleared.
  const u32 TABLE[] = {0x088ade20, 0x088ade20, 0x088ade28, 0x088ade2c, 0x088ade28, 0x088ade28};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(POLL_OUTCOMES + 4 * i, TABLE[i]);
  const struct {
    // Status 3 finishes with busy still 1. From 6 up the table is not read, and the unsigned
    // compare puts 0xFFFFFFFF there too.
    u32 status, result, busy;
  } CASES[] = {{0, 0, 1}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}, {4, 1, 0}, {5, 1, 0},
               {6, 1, 0}, {7, 1, 0}, {0xFFFFFFFF, 1, 0}};
  for (const auto& c : CASES) {
    psp_store_u32(REQUEST + NET_REQUEST_STATUS, c.status);
    // Set again for each case, since an earlier one may have cleared it.
    psp_store_u8(REQUEST + NET_REQUEST_BUSY, 1);
    EXPECT_EQ(poll(), c.result) << c.status;
    EXPECT_EQ(psp_load_u8(REQUEST + NET_REQUEST_BUSY), c.busy) << c.status;
    EXPECT_EQ(psp_load_u8(REQUEST + NET_REQUEST_LINK), 0x3Du);
  }
  // The shared return keeps v0.
  reg(R_A0) = REQUEST;
  reg(R_V0) = 0x77;
  run(0x088ade30);
  EXPECT_EQ(reg(R_V0), 0x77u);
}

}  // namespace
