// The connection controller's small operations.
#include "game/eboot/adhoc_layer/adhoc_test_fixture.h"
#include "game/eboot/adhoc_layer/conn_state.h"

namespace {

namespace eb = game::eboot;

// Guest address used as the source buffer in these tests, first for the product code and then for
// the group name.
constexpr u32 CODE = 0x08B00000;

// Both helpers read the controller back from guest memory by offset, so the tests check what the
// bodies stored and not a host-side copy.
class ConnStateTest : public AdhocTest {
 protected:
  static u32 conn8(u32 offset) { return psp_load_u8(NET_CONN_STATE + offset); }
  static u32 conn32(u32 offset) { return psp_load_u32(NET_CONN_STATE + offset); }
};

TEST_F(ConnStateTest, PrepareClearsTheControllerAndTakesTheProductCode) {
  // Ten bytes are written although nine are copied: a copy one byte too long would put 0x4A at
  // NET_PRODUCT_ID + 13, where 0xEE must stay.
  for (u32 i = 0; i < 10; ++i) psp_store_u8(CODE + i, 0x41 + i);
  // The fill runs one byte past the block, so the 0x77 left at NET_CONN_STATE_SIZE shows where the
  // clearing stops.
  for (u32 i = 0; i < NET_CONN_STATE_SIZE + 1; ++i) psp_store_u8(NET_CONN_STATE + i, 0x77);
  for (u32 i = 0; i < 16; ++i) psp_store_u8(NET_PRODUCT_ID + i, 0xEE);
  reg(R_A0) = 0x101;  // the low byte: mode 1
  reg(R_A1) = CODE;
  run(eb::net_conn_prepare::address);
  EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 0u);
  EXPECT_EQ(conn8(NET_CONN_STATE_MODE), 1u);
  // The body stores this after its memset; in the other order the id would read 0.
  EXPECT_EQ(conn32(NET_CONN_STATE_HANDLER_ID), 0xFFFFFFFFu);
  EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_ERROR), 0u);
  EXPECT_EQ(conn32(NET_CONN_STATE_EVENT_FLAGS), 0u);
  EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 0u);
  EXPECT_EQ(psp_load_u8(NET_CONN_STATE + NET_CONN_STATE_SIZE), 0x77u);
  EXPECT_EQ(psp_load_u8(NET_PRODUCT_ID + 3), 0xEEu);
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(psp_load_u8(NET_PRODUCT_ID + 4 + i), 0x41 + i) << i;
  EXPECT_EQ(psp_load_u8(NET_PRODUCT_ID + 13), 0xEEu);
  // Mode 2: the product code is not read.
  for (u32 i = 0; i < 16; ++i) psp_store_u8(NET_PRODUCT_ID + i, 0xEE);
  reg(R_A0) = 2;
  reg(R_A1) = 0;
  run(eb::net_conn_prepare::address);
  EXPECT_EQ(conn8(NET_CONN_STATE_MODE), 2u);
  EXPECT_EQ(psp_load_u8(NET_PRODUCT_ID + 4), 0xEEu);
}

TEST_F(ConnStateTest, DialogAndShutdownSwitchThePhase) {
  for (u32 i = 0; i < 8; ++i) psp_store_u8(CODE + i, 0x61 + i);
  for (u32 mode : {1u, 2u}) {
    SCOPED_TRACE(mode);
    // A fill of 0x33 tells a field that was left alone from one that was set to 0.
    for (u32 i = 0; i < NET_CONN_STATE_SIZE; ++i) psp_store_u8(NET_CONN_STATE + i, 0x33);
    // This has to follow the fill, because begin_dialog takes the mode from the block and not from
    // a register.
    psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_MODE, mode);
    // Twelve bytes surround an 8-byte copy: offset 7 gets 0x61 + 7 = 0x68 in mode 1 and offset 8
    // keeps 0xEE.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(NETCONF_ADHOC_PARAMS + i, 0xEE);
    reg(R_A0) = CODE;
    run(eb::net_conn_begin_dialog::address);
    EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 1u);
    EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), 0x33u);
    EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 0x33u);
    EXPECT_EQ(psp_load_u8(NETCONF_ADHOC_PARAMS), mode == 1 ? 0x61u : 0xEEu);
    EXPECT_EQ(psp_load_u8(NETCONF_ADHOC_PARAMS + 7), mode == 1 ? 0x68u : 0xEEu);
    EXPECT_EQ(psp_load_u8(NETCONF_ADHOC_PARAMS + 8), 0xEEu);
    // begin_dialog has just left the step at 0, so a non-zero step is needed to see the shut-down
    // reset it.
    psp_store_u8(NET_CONN_STATE + NET_CONN_STATE_STEP, 12);  // the dialog under way
    run(eb::net_conn_request_shutdown::address);
    EXPECT_EQ(conn8(NET_CONN_STATE_PHASE), 2u);
    EXPECT_EQ(conn8(NET_CONN_STATE_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_SHUTDOWN_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_SPARE_STEP), 0u);
    EXPECT_EQ(conn8(NET_CONN_STATE_MODE), mode);
    EXPECT_EQ(conn8(NET_CONN_STATE_LEVEL), 0x33u);
    EXPECT_EQ(conn32(NET_CONN_STATE_HANDLER_ID), 0x33333333u);
  }
}

TEST_F(ConnStateTest, LastErrorReadsTheEventError) {
  psp_store_u32(NET_CONN_STATE + NET_CONN_STATE_EVENT_ERROR, 0x80410b07);
  run(eb::net_conn_last_error::address);
  EXPECT_EQ(reg(R_V0), 0x80410b07u);
}

}  // namespace
