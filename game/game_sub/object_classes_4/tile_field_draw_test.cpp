// The tile field's draw: the opening and closing GE words, the texture offsets per layer, the
// grid around the player, the depth cull, the tile map and the overlap scale.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Draws tile fields built by hand in guest memory and compares the tiles and GE words that come
// out. The fixture writes a small default placement and fakes the floor, the matrix load and the
// model draw; the last two record a tile together, position and scale from the load and the part
// number from the draw. draw() empties the tile list and rewinds the GE list, so a test can alter
// the placement and draw again. Offsets are plain numbers, which ties these tests to the byte
// layout of the records.
constexpr u32 RECORD = 0x08D00000, PLACEMENT = 0x08D40000, MAP = 0x08D41000, GE = 0x08CB0000;
constexpr u32 MODEL = 0x08F00000, SET = 0x08F10000, CAMERA = 0x08CC0000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 U(f32 f) { return 0x4A000000 | (std::bit_cast<u32>(f) >> 8); }
u32 V(f32 f) { return 0x4B000000 | (std::bit_cast<u32>(f) >> 8); }

class TileFieldDrawTest : public ManagedObjectsTest {
 protected:
  struct Tile {
    f32 x, y, z, scale;
    u32 part;
  };
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // This global holds the GE list's write position; words() reads from GE up to it.
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(RECORD + 52, PLACEMENT);
    psp_store_u32(RECORD + 44, MODEL);
    psp_store_u32(RECORD + 48, SET);
    fake_fn(eb::floorf_vfpu::address, [] { guest_regs.f[0] = std::floor(guest_regs.f[12]); });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      const u32 m = reg(R_A0);
      // These are the off-diagonal elements except 12 to 14, which hold the position.
      for (u32 k : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 11u}) EXPECT_EQ(ld(m + 4 * k), 0.0f) << k;
      EXPECT_EQ(ld(m + 20), ld(m));
      EXPECT_EQ(ld(m + 40), ld(m));
      EXPECT_EQ(ld(m + 60), 1.0f);
      // Part 0 holds the place until model_draw supplies the number. A tile whose matrix is loaded
      // but which is not drawn never enters the list.
      loaded = {ld(m + 48), ld(m + 52), ld(m + 56), ld(m), 0};
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), SET);
      loaded.part = reg(R_A3);
      tiles.push_back(loaded);
    });
    // One layer of 2 x 3 tiles of 1000 x 500 at height 7, parts from 0x20.
    psp_store_u16(PLACEMENT + 2, 0x20);
    psp_store_u16(PLACEMENT + 4, 1);
    psp_store_u16(PLACEMENT + 6, 2);
    psp_store_u16(PLACEMENT + 8, 3);
    st(PLACEMENT + 12, 1000.0f);
    st(PLACEMENT + 16, 500.0f);
    st(PLACEMENT + 20, 7.0f);
  }
  std::vector<u32> words() {
    std::vector<u32> w;
    for (u32 a = GE; a < psp_load_u32(0x089CC000); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  void draw() {
    tiles.clear();
    psp_store_u32(0x089CC000, GE);
    reg(R_A0) = RECORD;
    run(gs::tile_field_draw::address);
  }
  Tile loaded{};
  std::vector<Tile> tiles;
};

TEST_F(TileFieldDrawTest, GridAroundThePlayerOneTileBack) {
  st(RECORD + 64, 1499.0f);
  st(RECORD + 72, 0.0f);
  psp_store_u16(RECORD + 80, 5);  // offset row 2
  // Row 2 starts 32 bytes into the table. The floor of -0.75 is -1, so both 2.25 and -0.75 are
  // expected as 0.25.
  st(0x09CF8678 + 32, 2.25f);
  st(0x09CF8678 + 36, -0.75f);
  draw();
  // x0 = floor(1999 / 1000) * 1000 - 1000 = 0; z0 = floor(250 / 500) * 500 - 500 = -500.
  ASSERT_EQ(tiles.size(), 6u);
  // z varies fastest: three columns 500 apart within each of two rows 1000 apart.
  const f32 want[6][2] = {{0, -500}, {0, 0}, {0, 500}, {1000, -500}, {1000, 0}, {1000, 500}};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tiles[i].x, want[i][0]);
    EXPECT_EQ(tiles[i].y, 7.0f);
    EXPECT_EQ(tiles[i].z, want[i][1]);
    EXPECT_EQ(tiles[i].scale, 1.0f);
    EXPECT_EQ(tiles[i].part, 0x20u);
  }
  EXPECT_EQ(words(), (std::vector<u32>{0xDBFF8007, U(0.25f), V(0.25f), 0x4A000000, 0x4B000000, 0xE7000000, 0xDBFFC007}));
}

TEST_F(TileFieldDrawTest, FlagsFixTheGridScrollVAndOverlap) {
  // 0x01 is the flat flag and 0x02 the fixed grid, which is why a player at x = 5555 leaves the
  // tiles at 0. The other two bits bring in the V scroll and the overlap scale.
  psp_store_u16(PLACEMENT, 0x01 | 0x02 | 0x08 | 0x10);
  psp_store_u16(PLACEMENT + 4, 2);  // two layers: parts 0x20 and 0x21
  psp_store_u16(PLACEMENT + 6, 1);
  psp_store_u16(PLACEMENT + 8, 1);
  psp_store_u16(RECORD + 80, 61);
  st(RECORD + 64, 5555.0f);
  draw();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].x, 0.0f);
  EXPECT_EQ(tiles[0].z, 0.0f);
  EXPECT_EQ(tiles[0].scale, 1.0005f);
  EXPECT_EQ(tiles[0].part, 0x20u);
  EXPECT_EQ(tiles[1].part, 0x21u);
  const u32 v = V(1.0f * 0.0016666667f * 10.0f);  // 61 mod 60
  EXPECT_EQ(words(), (std::vector<u32>{0xE7000001, 0xDBFF0007, U(0.0f), v, U(0.0f), v, 0x4A000000, 0x4B000000,
                                       0xE7000000, 0xDBFFC007}));
}

TEST_F(TileFieldDrawTest, DepthCullAndTileMap) {
  psp_store_u16(PLACEMENT, 0x02 | 0x04);
  psp_store_u16(PLACEMENT + 6, 3);
  psp_store_u16(PLACEMENT + 8, 1);
  psp_store_u32(PLACEMENT + 24, MAP);
  // Tiles at x = 0, 1000, 2000 (z 0): indices 0, 0.5 -> 0, 1.
  psp_store_u16(MAP, 9);
  psp_store_u16(MAP + 2, 4);
  u32 asked = 0;
  fake_fn(eb::camera_sphere_depth_test::address, [&] {
    EXPECT_EQ(reg(R_A0), CAMERA);
    EXPECT_EQ(guest_regs.f[12], 1000.0f);
    EXPECT_EQ(ld(reg(R_A1) + 4), 7.0f);
    reg(R_V0) = ld(reg(R_A1)) == 1000.0f ? 0x100 : 1;  // low byte 0: the middle tile culled
    ++asked;
  });
  draw();
  // The depth test comes before the map lookup, so the tile at index 0 is asked about as well.
  EXPECT_EQ(asked, 3u);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].x, 2000.0f);
  EXPECT_EQ(tiles[0].part, 0x24u);
  // Without the cull the middle tile's index computes to 0 and is still never drawn.
  psp_store_u16(PLACEMENT, 0x02);
  draw();
  ASSERT_EQ(tiles.size(), 1u);
  psp_store_u16(MAP + 2, 0);  // an empty entry
  draw();
  EXPECT_TRUE(tiles.empty());
}

TEST_F(TileFieldDrawTest, NoLayersOrNoColumns) {
  psp_store_u16(PLACEMENT + 4, 0);
  draw();
  EXPECT_TRUE(tiles.empty());
  EXPECT_EQ(words(), (std::vector<u32>{0xDBFF8007, 0x4A000000, 0x4B000000, 0xE7000000, 0xDBFFC007}));
  psp_store_u16(PLACEMENT + 4, 2);
  // As a signed count 0xFFFF is -1. One opening word, two offsets for each of two layers and four
  // closing words make the nine expected below.
  psp_store_u16(PLACEMENT + 8, 0xFFFF);
  draw();
  EXPECT_TRUE(tiles.empty());
  EXPECT_EQ(words().size(), 9u);  // both layers' offsets
}

}  // namespace
