// The options screen's level gauge: filled boxes and outlines as GE packets in draw chain 9, the
// colours of the highlighted row, and packets dropped for lack of room.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/demo_sub/front_end/call_log.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

namespace {

namespace op = game::option;
namespace eb = game::eboot;

constexpr u32 TASK = 0x08C00000, GFX = 0x09000000;

class OptionGaugeTest : public CallLogTest {
 protected:
  std::vector<std::vector<u32>> packets;  // each appended packet: its data words
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(op::kit_register_module);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    fake_fn(eb::gfx_chain_append::address, [this] {
      EXPECT_EQ(reg(R_A0), GFX);
      EXPECT_EQ(reg(R_A2), 8u);
      EXPECT_EQ(reg(R_A3), 9u);
      const u32 commands = reg(R_A1);
      const u32 prim = psp_load_u32(commands + 20);
      const u32 data = prim == 0x04060002 ? 6 : 4;
      std::vector<u32> w;
      for (u32 i = 0; i < data; ++i) w.push_back(psp_load_u32(commands - 4 * (data - i)));
      w.push_back(prim);
      w.push_back(psp_load_u32(commands + 8));  // the vertex type
      EXPECT_EQ(psp_load_u32(commands + 12), gfx_link_base(commands - 4 * data));
      EXPECT_EQ(psp_load_u32(commands + 16), 0x01000000 | ((commands - 4 * data) & 0xFFFFFF));
      EXPECT_EQ(psp_load_u32(commands), 0x1E000000u);
      EXPECT_EQ(psp_load_u32(commands + 4), 0x50000001u);
      EXPECT_EQ(psp_load_u32(commands + 24), 0x10000000u);
      EXPECT_EQ(psp_load_u32(commands + 28), 0x08000000u);
      // The gauge's 160-byte frame with ra at +28.
      EXPECT_EQ(reg(R_SP), STACK_TOP - 160);
      EXPECT_EQ(psp_load_u32(reg(R_SP) + 28), RETURN_POINT);
      packets.push_back(w);
    });
  }
  u32 room(u32 left) {
    psp_store_u32(GFX + GRAPHICS_SYSTEM_BUFFER_INDEX, 1);
    const u32 free = GFX + GRAPHICS_SYSTEM_LIST_AREAS + GRAPHICS_SYSTEM_LIST_AREA_SIZE + 4 * (GRAPHICS_SYSTEM_LIST_AREA_WORDS - left);
    psp_store_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE, free);
    return free;
  }
  void gauge(u32 x, u32 y, u32 attribute, u32 value) {
    packets.clear();
    reg(R_A0) = TASK;
    reg(R_A1) = x;
    reg(R_A2) = y;
    reg(R_A3) = attribute;
    reg(R_T0) = value;
    call(op::option_gauge_draw::address);
  }
};

TEST_F(OptionGaugeTest, ValueFillsBoxesAndOutlinesTheRest) {
  room(10000);
  gauge(296, 88, 3, 2);  // highlighted: boxes 0 and 1 filled, 2..6 outlined
  ASSERT_EQ(packets.size(), 2u + 5 * 4);
  EXPECT_EQ(packets[0], (std::vector<u32>{0xFF56FF56, (89u << 16) | 297, 0, 0xFF56FF56, (99u << 16) | 308, 0,
                                          0x04060002, 0x1280011C}));
  EXPECT_EQ(packets[1][1], (89u << 16) | (297 + 14));
  const u32 bx = 296 + 28, c = 0xAFEB;
  EXPECT_EQ(packets[2], (std::vector<u32>{c | ((bx + 1) << 16), 89, c | ((bx + 12) << 16), 89, 0x04010002, 0x12800114}));
  EXPECT_EQ(packets[3], (std::vector<u32>{c | ((bx + 11) << 16), 89, c | ((bx + 11) << 16), 98, 0x04010002, 0x12800114}));
  EXPECT_EQ(packets[4], (std::vector<u32>{c | ((bx + 12) << 16), 98, c | ((bx + 1) << 16), 98, 0x04010002, 0x12800114}));
  EXPECT_EQ(packets[5], (std::vector<u32>{c | ((bx + 1) << 16), 98, c | ((bx + 1) << 16), 89, 0x04010002, 0x12800114}));
  EXPECT_EQ(packets[21][0], c | ((296 + 6 * 14 + 1) << 16));
}

TEST_F(OptionGaugeTest, ValuesOutOfRangeAndPlainRows) {
  room(10000);
  gauge(10, 20, 0, 0);
  EXPECT_EQ(packets.size(), 28u);
  EXPECT_EQ(packets[0][0] & 0xFFFF, 0xFFFFu);
  gauge(10, 20, 0, 0xFF);  // -1 as a signed byte
  EXPECT_EQ(packets.size(), 28u);
  gauge(10, 20, 0, 0x107);  // 7: only the low byte counts
  EXPECT_EQ(packets.size(), 7u);
  EXPECT_EQ(packets[6][0], 0xFFFFFFFFu);
  gauge(10, 20, 0, 9);
  EXPECT_EQ(packets.size(), 7u);
}

TEST_F(OptionGaugeTest, PacketsWithoutRoomAreDroppedOneByOne) {
  const u32 p = room(13);  // a 12-word outline edge fits once (12 < 13), the next one does not
  gauge(10, 20, 0, 0);
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), p + 48);
  const u32 q = room(14);  // room for 14 words: one filled box (14) does not fit, an edge does
  gauge(10, 20, 0, 1);
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0][4], 0x04010002u);
  EXPECT_EQ(psp_load_u32(GFX + GRAPHICS_SYSTEM_LIST_FREE), q + 48);
}

}  // namespace
