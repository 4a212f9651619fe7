/*
 * Checks the sprite, rectangle and triangle routines by running them against a faked graphics
 * library and comparing two results: the vertex halfwords left in memory and the ordered log of
 * library calls. The reservation fake hands out one fixed block, so the tests know where the
 * vertices land. Helpers load the argument registers, and guard words just past the block show
 * that no routine writes more than it reserved.
 */
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/download_task.h"

namespace dl = game::download_task;
namespace eb = game::eboot;
namespace im = game::imports;

namespace {

constexpr u32 BLOCK = 0x08A00000;
// Only passed through to the faked bind call, so no picture data has to exist there.
constexpr u32 PICTURE = 0x08B00000;

}  // namespace

// Every graphics-library call is logged with its arguments, in order.
class ShapeDrawingTest : public GuestTest {
 protected:
  std::vector<std::string> log;
  u32 reserved = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(dl::kit_register_module);
    // Builds a fake that logs its name and its first args argument registers in hex. Name and
    // count are captured by value because the fake runs after SetUp has returned.
    const auto note = [this](const char* name, int args) {
      return [this, name, args] {
        std::string s = name;
        const int r[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
        for (int i = 0; i < args; ++i) s += " " + hex(reg(r[i]));
        log.push_back(s);
      };
    };
    fake_fn(eb::gelib_list_reserve::address, [this] {
      reserved = reg(R_A0);
      log.push_back("reserve " + hex(reg(R_A0)));
      reg(R_V0) = BLOCK;
    });
    fake_fn(eb::gelib_enable::address, note("enable", 1));
    fake_fn(eb::gelib_disable::address, note("disable", 1));
    fake_fn(eb::gelib_tex_func_set::address, note("tex_func", 2));
    fake_fn(eb::gelib_material_set::address, note("colour", 1));
    fake_fn(eb::gelib_image_bind::address, note("bind", 1));
    fake_fn(eb::gelib_tex_filter_set::address, note("filter", 2));
    fake_fn(eb::gelib_draw_array::address, note("draw", 5));
    // Logged with the library calls so that its place can be checked: the vertices must be written
    // back from the data cache before the draw that reads them.
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [this] {
      log.push_back("writeback");
      reg(R_V0) = 0;
    });
  }
  static std::string hex(u32 v) {
    char b[16];
    std::snprintf(b, sizeof b, "%x", v);
    return b;
  }
  // Reads n halfwords as signed, so a coordinate that wraps past 32767 shows up as negative.
  std::vector<s32> halves(u32 at, u32 n) {
    std::vector<s32> v;
    for (u32 i = 0; i < n; ++i) v.push_back(static_cast<s16>(psp_load_u16(at + 2 * i)));
    return v;
  }
  // Eight arguments go in registers and the last two at the caller's sp + 0 and sp + 4. The
  // routine opens a 48-byte frame, so it finds them at its own sp + 48 and sp + 52.
  void sprite(u32 colour, u32 pic, u32 x, u32 y, u32 w, u32 h, u32 ul, u32 vt, u32 ur, u32 vb) {
    reg(R_A0) = colour;
    reg(R_A1) = pic;
    reg(R_A2) = x;
    reg(R_A3) = y;
    reg(R_T0) = w;
    reg(R_T1) = h;
    reg(R_T2) = ul;
    reg(R_T3) = vt;
    // the ninth and tenth arguments: the caller's outgoing stack words
    psp_store_u32(reg(R_SP), ur);
    psp_store_u32(reg(R_SP) + 4, vb);
    call(dl::dl_draw_sprite::address);
  }
  // Corner coordinates are passed as floats from f12 upwards, x before y.
  void corners(std::initializer_list<f32> f) {
    int i = 12;
    for (f32 v : f) guest_regs.f[i++] = v;
  }
};

TEST_F(ShapeDrawingTest, SpriteVerticesAndCommandOrder) {
  sprite(0xFF102030, PICTURE, 10, 20, 30, 40, 0, 64, 122, 96);
  // Five halfwords per vertex: u, v, x, y and a zero depth. The strip runs bottom left, top left,
  // bottom right, top right, with right edge 10 + 30 = 40 and bottom 20 + 40 = 60.
  EXPECT_EQ(halves(BLOCK, 20), (std::vector<s32>{0, 96, 10, 60, 0, 0, 64, 10, 20, 0, 122, 96, 40, 60, 0, 122, 64, 40, 20, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"reserve 28", "enable 9", "tex_func 0 1", "colour ff302010", "bind 8b00000",
                                           "filter 1 0", "writeback", "draw 4 800102 4 0 8a00000", "disable 9"}));
}

TEST_F(ShapeDrawingTest, SpriteKeepsMirroredTexelsAndWrapsSixteenBits) {
  // u_right below u_left and v_bottom above v_top are taken as given; the sums wrap at 16 bits,
  // and only the low halfword of every argument counts
  psp_store_u32(BLOCK + 40, 0x5A5A5A5A);  // the word after the block stays
  sprite(0x80FFFFFF, 0, 0x17FFF, 0xFFFF0005, 1, 0xFFFFFFFE, 0x10020, 9, 4, 0x10001);
  // x keeps 0x7FFF = 32767, and adding width 1 gives 0x8000, read as -32768. Height 0xFFFFFFFE
  // acts as -2, so the bottom is 5 - 2 = 3.
  EXPECT_EQ(halves(BLOCK, 20),
            (std::vector<s32>{32, 1, 32767, 3, 0, 32, 9, 32767, 5, 0, 4, 1, -32768, 3, 0, 4, 9, -32768, 5, 0}));
  EXPECT_EQ(psp_load_u32(BLOCK + 40), 0x5A5A5A5Au);
  EXPECT_EQ(log[3], "colour 80ffffff");
  EXPECT_EQ(log[4], "bind 0");
}

TEST_F(ShapeDrawingTest, SpriteColourSwapsRedAndBlue) {
  // Four different bytes show that alpha and green stay put while 34 and 78 trade places.
  sprite(0x12345678, PICTURE, 0, 0, 1, 1, 0, 0, 1, 1);
  EXPECT_EQ(log[3], "colour 12785634");
}

TEST_F(ShapeDrawingTest, FillRectTruncatesCornersInTheOrderGiven) {
  psp_store_u32(BLOCK + 12, 0x5A5A5A5A);
  // Truncation is towards zero, so -0.5 becomes 0 and -3.7 becomes -3. The corners are not sorted.
  corners({99.9f, -0.5f, -3.7f, 70000.0f});
  reg(R_A0) = 0xFF0000FF;
  call(dl::dl_fill_rect::address);
  // 70000 keeps its low 16 bits
  EXPECT_EQ(halves(BLOCK, 6), (std::vector<s32>{99, 0, 0, -3, static_cast<s16>(70000 & 0xFFFF), 0}));
  EXPECT_EQ(psp_load_u32(BLOCK + 12), 0x5A5A5A5Au);
  // Two 6-byte vertices make the reservation 12 bytes, c in hex. Texture mapping is not touched
  // for plain shapes.
  EXPECT_EQ(log, (std::vector<std::string>{"reserve c", "colour ffff0000", "writeback", "draw 6 800100 2 0 8a00000"}));
}

TEST_F(ShapeDrawingTest, TriangleTakesTheColourUnchanged) {
  psp_store_u32(BLOCK + 18, 0x5A5A5A5A);
  corners({1.0f, 2.5f, 300.9f, -4.2f, -0.9f, 271.0f});
  // The lowest byte differs from the red one, so a swap would show as ff616060.
  reg(R_A0) = 0xFF606061;
  call(dl::dl_draw_triangle::address);
  EXPECT_EQ(halves(BLOCK, 9), (std::vector<s32>{1, 2, 0, 300, -4, 0, 0, 271, 0}));
  EXPECT_EQ(psp_load_u32(BLOCK + 18) >> 16, 0x5A5Au);
  EXPECT_EQ(log, (std::vector<std::string>{"reserve 12", "colour ff606061", "writeback", "draw 3 800100 3 0 8a00000"}));
}
