// The message header: written by net_message_post on its way to the layer, read back by
// net_message_header_get.
#include "game/eboot/adhoc_layer/adhoc_test.h"

namespace {

namespace eb = game::eboot;

constexpr u32 MSG = 0x08B00000;
constexpr u32 OUT = 0x08B00100;

class MessagesTest : public AdhocTest {};

TEST_F(MessagesTest, PostWritesTheHeaderAndQueuesTheMessage) {
  set32(NET_CTX_ACTIVE, 1);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_QUEUE_CAPACITY, 8192);
  psp_store_u32(NET_DATA_SEND_QUEUE + NET_QUEUE_BUFFER, NET_DATA_SEND_BUFFER);
  psp_store_u8(MSG + 4, 0x99);
  reg(R_A0) = 0x10A;  // kind, low byte used
  reg(R_A1) = 0x205;
  reg(R_A2) = 1;
  reg(R_A3) = 0x300;
  reg(R_T0) = MSG;
  run(eb::net_message_post::address);
  EXPECT_EQ(reg(R_V0), 5u);  // the length the data queue took
  const u32 want[] = {5, 0, 5, 10, 0x99};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(NET_DATA_SEND_BUFFER + i), want[i]) << i;
  EXPECT_EQ(psp_load_u32(NET_DATA_SEND_QUEUE), 5u);
  // A payload of 252 bytes wraps the length byte to 0.
  reg(R_A0) = 7;
  reg(R_A1) = 1;
  reg(R_A2) = 252;
  reg(R_A3) = 1;
  reg(R_T0) = MSG;
  set32(NET_CTX_ACTIVE, 0);
  run(eb::net_message_post::address);
  EXPECT_EQ(reg(R_A1), 0u);  // the entry point is reached with a1 = 0 (inactive: left so)
  EXPECT_EQ(reg(R_A0), MSG);
  EXPECT_EQ(psp_load_u8(MSG), 0u);
  EXPECT_EQ(psp_load_u8(MSG + 1), 1u);
  EXPECT_EQ(psp_load_u8(MSG + 3), 7u);
}

TEST_F(MessagesTest, HeaderGetReadsCodeAndKind) {
  const u32 m[] = {8, 1, 0x21, 0x0A};
  for (u32 i = 0; i < 4; ++i) psp_store_u8(MSG + i, m[i]);
  psp_store_u8(OUT + 2, 0xEE);
  reg(R_A0) = OUT;
  reg(R_A1) = OUT + 1;
  reg(R_A2) = MSG;
  reg(R_V0) = 0x1234;
  run(eb::net_message_header_get::address);
  EXPECT_EQ(psp_load_u8(OUT), 0x0Au);
  EXPECT_EQ(psp_load_u8(OUT + 1), 0x21u);
  EXPECT_EQ(psp_load_u8(OUT + 2), 0xEEu);
  EXPECT_EQ(reg(R_V0), 0x1234u);
}

}  // namespace
