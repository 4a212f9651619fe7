// The area environment: reading the environment block into the object, the model and light set-up
// pass and the fog list, with memcpy, the render lists, the part walks and the light set faked.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/stage_support/area_object.h"
#include "game/eboot/stage_support/stage_support_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

namespace {

namespace eb = game::eboot;

// Runs the area environment routines on fake memory and compares the results byte for byte. The
// fixture points the global pointers at made-up addresses; a test then fills the block or the
// object, passes arguments in registers and calls a routine by its address. Loading is judged by
// the bytes that land in the object and by the number of memcpy calls, drawing by the words
// between LIST and the list cursor. The cursor is not rewound by reading, so a test that draws
// repeatedly has to reset it itself.
constexpr u32 OBJECT = 0x08B20001 & ~3u;
constexpr u32 VTABLE = 0x08B21000;
constexpr u32 BLOCK = 0x08B30001;  // odd: the block's fields are unaligned
constexpr u32 STATE = 0x08A80000;
constexpr u32 LIST = 0x08B50000;
constexpr u32 HEADER = 0x08B60000;
constexpr u32 VFN_PART_LISTS = 0x08B40000;
constexpr u32 RENDER = 0x08B70000;
constexpr u32 GRAPHICS = 0x08B71000;
constexpr u32 LIGHTS = 0x08B72000;

class AreaEnvironmentTest : public StageSupportTest {
 protected:
  void SetUp() override {
    StageSupportTest::SetUp();
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GRAPHICS);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    // The copy goes byte by byte, so it works from the odd BLOCK address where a word access would
    // be misaligned.
    fake_logged(eb::memcpy::address, "", [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    copies.bind(call_log, eb::memcpy::address, 2);
    psp_store_u32(VTABLE + AREA_OBJECT_VT_PART_LISTS, VFN_PART_LISTS);
    fake_fn(VFN_PART_LISTS, [this] {
      EXPECT_EQ(reg(R_A0), OBJECT);
      reg(R_V0) = header;
    });
  }

  // Reads from LIST up to the cursor and leaves the cursor alone: without a reset, the next draw's
  // words would be appended to these.
  std::vector<u32> words() {
    std::vector<u32> out;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }

  // The mode is a little-endian halfword, stored as two bytes because BLOCK is odd: 0x0102 becomes
  // 02, 01. Data from +2 onwards stays as the test left it.
  void load(u32 mode) {
    psp_store_u8(BLOCK, mode & 0xFF);
    psp_store_u8(BLOCK + 1, mode >> 8);
    reg(R_A0) = OBJECT;
    reg(R_A1) = BLOCK;
    call(eb::area_environment_load::address);
  }

  // What the faked part-list virtual returns; 0 stands for an area without a header.
  u32 header = 0;
  callee_arg_list copies;
};

// Each block byte from 2 to 169 holds its own offset, so a copied value tells where it came from:
// 0x05040302 at +1104 means bytes 2 to 5. The fog takes 2 to 13, the lights 14 to 121 and the
// backdrop 122 to 169.
TEST_F(AreaEnvironmentTest, ModeTwoReadsFogLightsAndBackdrop) {
  for (u32 i = 2; i < 170; ++i) psp_store_u8(BLOCK + i, i);
  for (u32 i = 800; i < 1000; ++i) psp_store_u8(OBJECT + i, 0xEE);
  load(0x0102);  // only the low byte counts
  EXPECT_EQ(psp_load_u8(OBJECT + AREA_OBJECT_ENV_MODE), 2u);
  EXPECT_EQ(psp_load_u32(OBJECT + 1104), 0x05040302u);
  EXPECT_EQ(psp_load_u32(OBJECT + 1096), 0x09080706u);
  EXPECT_EQ(psp_load_u32(OBJECT + 1100), 0x0D0C0B0Au);
  // Vector v of light l comes from +14 + 36 v + 12 l and lands at +820 + 36 l + 12 v.
  for (u32 l = 0; l < 3; ++l)
    for (u32 v = 0; v < 3; ++v)
      for (u32 k = 0; k < 12; ++k)
        ASSERT_EQ(psp_load_u8(OBJECT + 820 + 36 * l + 12 * v + k), 14 + 36 * v + 12 * l + k)
            << l << v << k;
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(psp_load_u8(OBJECT + 932 + k), 122 + k);
  EXPECT_EQ(psp_load_u32(OBJECT + 944), 0x89888786u);
  // Colour k: bytes 138 + 4k .. 141 + 4k re-packed as b3 b0 b1 b2.
  for (u32 k = 0; k < 8; ++k) {
    const u32 b = 138 + 4 * k;
    // For k = 0 the bytes 8A 8B 8C 8D give 0x8D8A8B8C: the last byte stays on top and the first
    // three swap ends in memory.
    EXPECT_EQ(psp_load_u32(OBJECT + 948 + 4 * k), (b + 3) << 24 | b << 16 | (b + 1) << 8 | (b + 2));
  }
  // The first byte past the eighth colour (948 + 32) must keep its fill.
  EXPECT_EQ(psp_load_u8(OBJECT + 980), 0xEEu);
  // One memcpy per field: three fog words, nine light vectors, the backdrop's vector and word,
  // then eight colours.
  EXPECT_EQ(copies.size(), 3u + 9u + 2u + 8u);
}

// Calls the three readers directly. Each returns the address just past what it consumed: 48, 12
// and 108 bytes, which with the two mode bytes make up the 170 bytes of a full block.
TEST_F(AreaEnvironmentTest, ColourRepackAndReaderResults) {
  const u8 bytes[4] = {0x11, 0x22, 0x33, 0x44};
  // +16 is the first colour, behind the backdrop's 12-byte vector and 4-byte word.
  for (u32 i = 0; i < 4; ++i) psp_store_u8(BLOCK + 16 + i, bytes[i]);
  reg(R_A0) = OBJECT;
  reg(R_A1) = BLOCK;
  call(eb::env_backdrop_read::address);
  EXPECT_EQ(psp_load_u32(OBJECT + 948), 0x44112233u);
  EXPECT_EQ(reg(R_V0), BLOCK + 48);
  reg(R_A0) = OBJECT;
  reg(R_A1) = BLOCK;
  call(eb::env_fog_read::address);
  EXPECT_EQ(reg(R_V0), BLOCK + 12);
  reg(R_A0) = OBJECT;
  reg(R_A1) = BLOCK;
  call(eb::env_lights_read::address);
  EXPECT_EQ(reg(R_V0), BLOCK + 108);
}

TEST_F(AreaEnvironmentTest, ModeOneLeavesTheBackdropAndOtherModesReadNothing) {
  for (u32 i = 2; i < 170; ++i) psp_store_u8(BLOCK + i, i);
  for (u32 i = 800; i < 1110; ++i) psp_store_u8(OBJECT + i, 0xEE);
  load(1);
  EXPECT_EQ(psp_load_u8(OBJECT + AREA_OBJECT_ENV_MODE), 1u);
  EXPECT_EQ(psp_load_u32(OBJECT + 1104), 0x05040302u);
  EXPECT_EQ(psp_load_u8(OBJECT + 916 + 11), 110u + 11);  // the last light vector
  for (u32 i = 932; i < 980; ++i) ASSERT_EQ(psp_load_u8(OBJECT + i), 0xEEu) << i;
  // Mode 3 is stored as 0, not as 3, and 0x0200 counts as 0 because its low byte is 0. The object
  // is refilled before each load so that nothing from the previous one can satisfy the checks.
  for (u32 mode : {0u, 3u, 0x0200u}) {
    for (u32 i = 800; i < 1110; ++i) psp_store_u8(OBJECT + i, 0xEE);
    copies.clear();
    load(mode);
    EXPECT_EQ(psp_load_u8(OBJECT + AREA_OBJECT_ENV_MODE), 0u);
    EXPECT_EQ(psp_load_u8(OBJECT + 817), 0xEEu);
    EXPECT_EQ(psp_load_u32(OBJECT + 1104), 0xEEEEEEEEu);
    EXPECT_TRUE(copies.empty());
  }
}

TEST_F(AreaEnvironmentTest, ModelDrawWalksThePartListsAndSetsUpLights) {
  // Records the call sequence: 1 the main list's matrix load, 2 the second list's, 3 the walk over
  // the light entries, 4 the colour pack.
  std::vector<int> order;
  // Each part-list walk starts by loading the object matrix with its model instance's scale:
  // +80 for the main list, +464 for the second (the header's counts are 0, so nothing more).
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT + 16);
    EXPECT_TRUE(reg(R_A1) == OBJECT + 96 || reg(R_A1) == OBJECT + 480) << reg(R_A1);
    order.push_back(reg(R_A1) == OBJECT + 96 ? 1 : 2);
  });
  fake_fn(eb::iterate_entries_176::address, [&] {
    EXPECT_EQ(reg(R_A0), LIGHTS);
    order.push_back(3);
  });
  fake_fn(eb::color_entry_pack::address, [&] {
    EXPECT_EQ(reg(R_A0), LIGHTS);
    EXPECT_EQ(reg(R_A1), 1u);
    order.push_back(4);
  });
  const std::vector<u32> state_words = {0x4A000000, 0x4B000000, 0xDBFF0006};
  // No area: nothing at all.
  for (u32 i = 0; i < 16; ++i) psp_store_float(OBJECT + 16 + 4 * i, 7.0f);
  // The test has not set an area id yet, so the routine must stop before it even asks for the part
  // lists.
  reg(R_A0) = OBJECT;
  call(eb::area_model_draw::address);
  EXPECT_TRUE(words().empty());
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(calls(VFN_PART_LISTS), 0u);
  // An area without a part-list header: the state words and the lights, the matrix kept.
  psp_store_u16(STATE + GAME_STATE_AREA_ID, 5);
  reg(R_A0) = OBJECT;
  call(eb::area_model_draw::address);
  EXPECT_EQ(words(), state_words);
  EXPECT_EQ(order, (std::vector<int>{3, 4}));
  EXPECT_EQ(psp_load_float(OBJECT + 16), 7.0f);
  // A header with both lists, then with neither: the matrix becomes the identity either way.
  struct Case {
    u32 first, second;
    std::vector<int> order;
  };
  // The first two numbers go to header words +4 and +8; a 0 skips that list's walk, while the
  // light calls 3 and 4 follow in every case.
  const Case cases[] = {{1, 1, {1, 2, 3, 4}}, {0, 1, {2, 3, 4}}, {1, 0, {1, 3, 4}}, {0, 0, {3, 4}}};
  for (const Case& c : cases) {
    header = HEADER;
    psp_store_u32(HEADER, 0);  // no entries in either list
    psp_store_u32(HEADER + 4, c.first);
    psp_store_u32(HEADER + 8, c.second);
    for (u32 i = 0; i < 16; ++i) psp_store_float(OBJECT + 16 + 4 * i, 7.0f);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    order.clear();
    reg(R_A0) = OBJECT;
    call(eb::area_model_draw::address);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(words(), state_words);
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 x 4 matrix.
    for (u32 i = 0; i < 16; ++i)
      EXPECT_EQ(psp_load_float(OBJECT + 16 + 4 * i), i % 5 == 0 ? 1.0f : 0.0f) << i;
  }
}

TEST_F(AreaEnvironmentTest, FogListCarriesColourEndAndScale) {
  // The faked answer of render_list_begin; 0 means that the list could not be opened.
  u32 opened = 1;
  fake_fn(eb::render_list_begin::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 1u);
    reg(R_V0) = opened;
  });
  fake_fn(eb::render_list_end::address, [&] { EXPECT_EQ(reg(R_A0), RENDER); });
  psp_store_u8(OBJECT + 1104, 0x10);
  psp_store_u8(OBJECT + 1105, 0x20);
  psp_store_u8(OBJECT + 1106, 0x30);
  // This factor scales both distances: an end of 300 is sent as 600, and a range of 100 to 300
  // gives a scale of 1 / 400.
  psp_store_float(GRAPHICS, 2.0f);
  struct Case {
    f32 start, end;
    u32 end_word, scale_word;
  };
  // A list word has 24 bits for its argument, so floats lose their low byte. Start equal to end
  // would divide by zero and gives 1.0 instead. In the last case the doubled end is 0x400000FF:
  // cutting gives 0x400000, rounding would give 0x400001.
  const Case cases[] = {
      {100.0f, 300.0f, std::bit_cast<u32>(600.0f) >> 8, std::bit_cast<u32>(1.0f / 400.0f) >> 8},
      {50.0f, 50.0f, std::bit_cast<u32>(100.0f) >> 8, 0x3F8000},  // an empty range: 1.0
      // The low 8 mantissa bits are dropped, not rounded.
      {0.0f, std::bit_cast<f32>(0x3F8000FFu), 0x400000, std::bit_cast<u32>(1.0f / std::bit_cast<f32>(0x400000FFu)) >> 8},
  };
  for (const Case& c : cases) {
    psp_store_float(OBJECT + 1096, c.start);
    psp_store_float(OBJECT + 1100, c.end);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = OBJECT;
    call(eb::area_fog_emit::address);
    // The colour bytes 10 20 30 read as a little-endian number give 0x302010 under the command
    // byte 0xCF.
    EXPECT_EQ(words(), (std::vector<u32>{0xCF302010, 0xCD000000 | c.end_word, 0xCE000000 | c.scale_word}));
  }
  EXPECT_EQ(calls(eb::render_list_end::address), 3u);
  // With the list refused, no word may be written and render_list_end must not run, so its count
  // stays at the three from the loop.
  opened = 0;
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  reg(R_A0) = OBJECT;
  call(eb::area_fog_emit::address);
  EXPECT_TRUE(words().empty());
  EXPECT_EQ(calls(eb::render_list_end::address), 3u);
}

}  // namespace
