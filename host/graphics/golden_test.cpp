// Golden images: small scenes drawn through display lists built in guest memory (command
// processor, vertex pipeline, software renderer), compared byte for byte with the binary PPM
// files in testdata/. SKQL_UPDATE_GOLDEN=1 rewrites them; a golden image changes only with a
// reason given in its commit.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "host/graphics/ge_golden_scenes.h"
#include "host/platform/file.h"
#include "host/platform/process.h"

namespace {

using namespace ge_test;

// The W x H pixels at the top left of the RGBA8888 frame buffer, or of a 16-bit one at `address`.
std::vector<u8> grab(int w = W, int h = H, u32 address = FB_ADDR, u32 format = 3, u32 stride = 512) {
  std::vector<u8> rgb;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const u32 i = static_cast<u32>(x) + static_cast<u32>(y) * stride;
      const u32 c = format == 3 ? psp_load_u32(address + i * 4) : pixel16_to_rgba8888(psp_load_u16(address + i * 2), format);
      rgb.push_back(static_cast<u8>(c));
      rgb.push_back(static_cast<u8>(c >> 8));
      rgb.push_back(static_cast<u8>(c >> 16));
    }
  }
  return rgb;
}

void expect_golden(const char* name, const std::vector<u8>& rgb, int w = W, int h = H) {
  const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  std::vector<u8> file(header.begin(), header.end());
  file.insert(file.end(), rgb.begin(), rgb.end());
  const std::string path = std::string(SKQL_GRAPHICS_TESTDATA) + "/" + name + ".ppm";
  if (platform::env_flag("SKQL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(platform::write_file_atomic(path, file.data(), file.size())) << path;
    return;
  }
  const auto golden = platform::read_file(path);
  ASSERT_TRUE(golden.has_value()) << "missing golden image " << path << " (SKQL_UPDATE_GOLDEN=1 writes it)";
  if (*golden != file) {
    const std::string actual = ::testing::TempDir() + name + ".actual.ppm";
    platform::write_file_atomic(actual, file.data(), file.size());
    FAIL() << name << " differs from its golden image; this run's image: " << actual;
  }
}

using GeGolden = GeFixture;

TEST_F(GeGolden, FlatAndGouraud) {
  golden_flat_gouraud();
  expect_golden("flat_gouraud", grab());
}

TEST_F(GeGolden, TextureFormatsAndCluts) {
  golden_textures();
  expect_golden("textures", grab());
}

TEST_F(GeGolden, TextureFunctions) {
  golden_texture_functions();
  expect_golden("texture_functions", grab());
}

TEST_F(GeGolden, BlendModes) {
  golden_blend();
  expect_golden("blend", grab());
}

TEST_F(GeGolden, FogAndDepthTest) {
  golden_fog_depth();
  expect_golden("fog_depth", grab());
  // The depth buffer itself along row 32.
  std::vector<u8> row;
  for (int x = 0; x < W; ++x) {
    const u32 d = depth_at(x, 32);
    row.push_back(static_cast<u8>(d >> 8));
    row.push_back(static_cast<u8>(d));
    row.push_back(0);
  }
  expect_golden("fog_depth_zrow", row, W, 1);
}

TEST_F(GeGolden, BlockTransferAndSixteenBitTargets) {
  // A 32 x 16 RGBA8888 pattern in RAM moved to (40, 20) of the frame buffer.
  for (u32 y = 0; y < 16; ++y) {
    for (u32 x = 0; x < 32; ++x) psp_store_u32(TEXTURE_ADDR + (x + y * 32) * 4, 0xFF000000u | (x * 8) | (y * 16) << 8 | 0x800000);
  }
  scene s;
  s.clear(0xFF000000);
  list_builder& b = s.list();
  b.cmd(0xB2, TEXTURE_ADDR & 0xFFFFFF);
  b.cmd(0xB3, ((TEXTURE_ADDR >> 8) & 0xFF0000) | 32);
  b.cmd(0xB4, FB_ADDR & 0xFFFFFF);
  b.cmd(0xB5, ((FB_ADDR >> 8) & 0xFF0000) | 512);
  b.cmd(0xEB, 4 | 2 << 10);    // source from (4, 2)
  b.cmd(0xEC, 40 | 20 << 10);  // to (40, 20)
  b.cmd(0xEE, 23 | 11 << 10);  // 24 x 12
  b.cmd(0xEA, 1);
  s.run();
  expect_golden("transfer", grab());

  // The same Gouraud triangle into 565, 5551 and 4444 targets side by side.
  std::vector<u8> strip(static_cast<std::size_t>(48 * 3 * 32 * 3));
  for (u32 f = 0; f < 3; ++f) {
    const u32 at = 0x04100000 + f * 0x8000;
    list_builder l(LIST_ADDR + 0x2000);
    l.cmd(0x10, 0x080000);
    l.cmd(0x9C, at & 0xFFFFFF);
    l.cmd(0x9D, 64);
    l.cmd(0xD2, f);
    l.cmd(0x50, 1);
    l.cmd(0x12, VT_THROUGH);
    l.cmd(0x01, (VERTEX_ADDR + 0x4000) & 0xFFFFFF);
    const tv verts[3] = {{0, 0, 0xFF0000FF, 0, 0, 0}, {0, 0, 0x8000FF00, 47, 8, 0}, {0, 0, 0x00FF0000, 10, 31, 0}};
    for (u32 i = 0; i < 3; ++i) {
      const u32 va = VERTEX_ADDR + 0x4000 + i * 16;
      psp_store_u32(va + 4, verts[i].color);
      psp_store_u16(va + 8, static_cast<u32>(verts[i].x));
      psp_store_u16(va + 10, static_cast<u32>(verts[i].y));
    }
    l.cmd(0x04, 3 << 16 | 3);
    l.end();
    enqueue(l.start);
    const std::vector<u8> tile = grab(48, 32, at, f, 64);
    for (int y = 0; y < 32; ++y) {
      std::copy(tile.begin() + y * 48 * 3, tile.begin() + (y + 1) * 48 * 3,
                strip.begin() + (y * 144 + static_cast<int>(f) * 48) * 3);
    }
  }
  expect_golden("targets16", strip, 144, 32);
}

}  // namespace
