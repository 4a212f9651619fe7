// The render system: construction lays out the bucket table, the destructor frees only on a
// positive flag, the clear empties exactly the counted heads, the passes draw chains in order
// with the link read after each draw, skip a pass without list memory, write the pass-1
// matrices, run the pass-8 area hook and the one-shot frame copy; the default render state list.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Runs the render system's guest functions by address against hand-built guest memory, and checks
// the registers, object fields and GE words they leave behind. The fixture constructs an object at
// RS and fills in the bucket counts, list cursor and global pointers. Each test then dirties or
// extends that memory, sets a0 and calls one entry point. Functions the code under test calls,
// such as list begin and end, are replaced by fakes that steer its branches or record the calls.
// Emitted commands are read back between LIST and the cursor.
constexpr u32 CONSTRUCT = 0x0884b19c;
constexpr u32 DESTRUCT = 0x0884b234;
constexpr u32 STATE_RESET = 0x0884b284;
constexpr u32 CLEAR = 0x0884bb00;
constexpr u32 DRAW = 0x0884bb58;
constexpr u32 LIST_BEGIN = 0x0884c89c;
constexpr u32 LIST_END = 0x0884c914;
constexpr u32 PRESET = 0x0884c7c0;
constexpr u32 FRAME_COPY = 0x0884c128;
constexpr u32 AREA_DRAW = 0x088cacd4;
constexpr u32 DELETE = 0x0890bfa4;


// Guest addresses picked by hand, so a new block must avoid the offsets reached from the others.
// GS is the widest: its area id at +0x6AF0E lands at 0x08A8AF0E, past DRAW_OP and the area blocks
// at 0x08A60000 but below LIST.
constexpr u32 RS = 0x08A00000;
constexpr u32 CAMERA = 0x08A10000;
constexpr u32 GS = 0x08A20000;
constexpr u32 LIST = 0x08B00000;
constexpr u32 DRAWABLES = 0x08A30000;
constexpr u32 VTABLE = 0x08A40000;
constexpr u32 DRAW_OP = 0x08A50000;

// Bucket count per pass. The counts must agree with the constructor's byte offsets: pass 5 starts
// at 12 and has 32 heads, so pass 6 starts at 12 + 4 × 32 = 140. They total 111 heads, or 444
// bytes, which is where the per-pass pointers begin.
constexpr u32 LAYOUT[20] = {0, 0, 1, 1, 1, 32, 8, 64, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};

class RenderSystemTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    reg(R_A0) = RS;
    // Construction zeroes the list cursor, so it has to run before the cursor is pointed at LIST
    // below.
    call(CONSTRUCT);
    for (u32 p = 0; p < 20; ++p) psp_store_u8(RENDER_PASS_BUCKET_COUNTS + p, static_cast<u8>(LAYOUT[p]));
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(GAME_STATE_PTR, GS);
  }

  // A drawable at DRAWABLES + 16 × n whose draw operation records n.
  u32 drawable(u32 n, u32 next) {
    // Only two fields are filled: the virtual table at +0 and the draw link at +8. The draw
    // operation recovers n from the address, so the 16-byte stride must match the division there.
    const u32 d = DRAWABLES + 16 * n;
    psp_store_u32(d, VTABLE);
    psp_store_u32(d + 8, next);
    return d;
  }
  void fake_list(u32 begin_result, std::vector<u32>* begun, std::vector<u32>* ended) {
    // The lambdas copy the vector pointers, so both vectors must outlive every call made while
    // these fakes are in place. One begin_result answers for all passes.
    fake_fn(LIST_BEGIN, [=, this] {
      EXPECT_EQ(reg(R_A0), RS);
      begun->push_back(reg(R_A1));
      reg(R_V0) = begin_result;
    });
    fake_fn(LIST_END, [=, this] {
      EXPECT_EQ(reg(R_A0), RS);
      ended->push_back(1);
    });
  }
  std::vector<u32> words_from(u32 start) {
    std::vector<u32> out;
    for (u32 a = start; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
};

TEST_F(RenderSystemTest, ConstructLaysOutTheBucketTable) {
  // SetUp has already constructed the object, so the fields are dirtied first to prove that this
  // second call resets them.
  psp_store_u8(RS + 524, 1);
  psp_store_u32(RS + 528, 5);
  psp_store_u8(RS + 532, 1);
  psp_store_u32(RS, 0x1234);
  reg(R_A0) = RS;
  call(CONSTRUCT);
  EXPECT_EQ(reg(R_V0), RS);
  EXPECT_EQ(psp_load_u32(RENDER_SYSTEM_PTR), RS);
  const u32 expected[20] = {0, 0, 0, 4, 8, 12, 140, 172, 428, 432, 0, 0, 0, 0, 0, 0, 436, 0, 440, 0};
  // Pass 2 has a real array at offset 0, so a zero in expected cannot by itself mean that there is
  // no array.
  const bool present[20] = {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0};
  for (u32 p = 0; p < 20; ++p) {
    EXPECT_EQ(psp_load_u32(RS + 444 + 4 * p), present[p] ? RS + expected[p] : 0u) << "pass " << p;
  }
  EXPECT_EQ(psp_load_u8(RS + 524), 0u);
  EXPECT_EQ(psp_load_u32(RS + 528), 0u);
  EXPECT_EQ(psp_load_u8(RS + 532), 0u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), 0u);
  EXPECT_EQ(psp_load_u32(RS), 0x1234u);  // heads are left as they are
}

TEST_F(RenderSystemTest, DestructFreesOnlyOnAPositiveFlag) {
  struct Case {
    u32 object, flag, frees;
  };
  // Only the low 16 bits of the flag count, taken as signed: 0x00010000 reads as 0 and 0x8000 as
  // -32768, so neither frees, while 0x7FFF does. A null object returns before the global pointer
  // is touched, which leaves 0x77 in place.
  const Case cases[] = {{RS, 1, 1}, {RS, 0x00010000, 0}, {RS, 0, 0}, {RS, 0x8000, 0}, {RS, 0x7FFF, 1}, {0, 1, 0}};
  for (const Case& c : cases) {
    u32 freed = 0;
    fake_fn(DELETE, [&] {
      EXPECT_EQ(reg(R_A0), RS);
      ++freed;
    });
    psp_store_u32(RENDER_SYSTEM_PTR, 0x77);
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(DESTRUCT);
    EXPECT_EQ(freed, c.frees) << c.flag;
    EXPECT_EQ(reg(R_V0), c.object);
    EXPECT_EQ(psp_load_u32(RENDER_SYSTEM_PTR), c.object ? 0u : 0x77u);
  }
}

TEST_F(RenderSystemTest, ClearEmptiesExactlyTheCountedHeads) {
  // Word 111 is pass 0's bucket pointer, just past the last head. Overwriting it is harmless
  // because pass 0 counts 0 and its pointer is not followed; it then shows that the clear stops at
  // word 110.
  for (u32 w = 0; w < 112; ++w) psp_store_u32(RS + 4 * w, 0x1000 + w);
  psp_store_u8(RENDER_PASS_BUCKET_COUNTS + 7, 3);  // pass 7 has 64 heads but counts 3
  reg(R_A0) = RS;
  call(CLEAR);
  for (u32 w = 0; w < 112; ++w) {
    // Passes 2-6 fill words 0-42, pass 7's three counted heads 43-45, passes 8, 9, 16, 18 107-110.
    const bool counted = w < 46 || (w >= 107 && w <= 110);
    EXPECT_EQ(psp_load_u32(RS + 4 * w), counted ? 0u : 0x1000 + w) << "word " << w;
  }
  EXPECT_EQ(reg(R_T0), 20u);
  EXPECT_EQ(reg(R_A0), RS + 80);
  EXPECT_EQ(reg(R_A2), RENDER_PASS_BUCKET_COUNTS + 20);
}

TEST_F(RenderSystemTest, PassesDrawChainsInOrderAndReadTheLinkAfterEachDraw) {
  std::vector<u32> begun, ended, drawn;
  fake_list(1, &begun, &ended);
  psp_store_u32(VTABLE + 12, DRAW_OP);
  // Pass 5, bucket 0: d1 -> d2 -> d3; d2's draw relinks it to d4 (skipping d3). Bucket 2: d5.
  psp_store_u32(RS + 12, drawable(1, drawable(2, drawable(3, 0))));
  drawable(4, 0);
  psp_store_u32(RS + 12 + 8, drawable(5, 0));
  // Pass 7 counts 0 here: its head is never read.
  psp_store_u8(RENDER_PASS_BUCKET_COUNTS + 7, 0);
  psp_store_u32(RS + 172, drawable(6, 0));
  fake_fn(DRAW_OP, [&] {
    const u32 n = (reg(R_A0) - DRAWABLES) / 16;
    drawn.push_back(n);
    if (n == 2) psp_store_u32(reg(R_A0) + 8, DRAWABLES + 16 * 4);
  });
  reg(R_A0) = RS;
  call(DRAW);
  EXPECT_EQ(drawn, (std::vector<u32>{1, 2, 4, 5}));
  std::vector<u32> all;
  for (u32 p = 0; p < 20; ++p) all.push_back(p);
  EXPECT_EQ(begun, all);
  EXPECT_EQ(ended.size(), 20u);
  EXPECT_EQ(psp_load_u32(RS + 12), DRAWABLES + 16);  // drawing does not unlink
}

TEST_F(RenderSystemTest, PassWithoutListMemoryIsSkippedWhole) {
  std::vector<u32> begun, ended;
  fake_list(0, &begun, &ended);
  psp_store_u32(VTABLE + 12, DRAW_OP);
  psp_store_u32(RS + 12, drawable(1, 0));
  // A drawable, a nonzero area id and a pending copy are all set, so the pass loop has work to
  // skip and the copy after it has work to do.
  psp_store_u16(GS + 0x6AF0E, 3);
  psp_store_u8(RS + 532, 1);
  u32 copies = 0;
  fake_fn(FRAME_COPY, [&] { ++copies; });
  reg(R_A0) = RS;
  call(DRAW);
  EXPECT_EQ(begun.size(), 20u);
  EXPECT_TRUE(ended.empty());
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST);  // no pass-1 matrices
  EXPECT_EQ(copies, 1u);                  // the frame copy does not depend on the passes
  EXPECT_EQ(psp_load_u8(RS + 532), 0u);
}

TEST_F(RenderSystemTest, PassOneWritesTheViewAndProjectionMatrices) {
  std::vector<u32> begun, ended;
  u32 pass = 0;
  // Begin is called once per pass in order, so the call number equals the pass number and only
  // pass 1 gets a list.
  fake_fn(LIST_BEGIN, [&] { reg(R_V0) = (pass++ == 1) ? 1 : 0; });
  fake_fn(LIST_END, [&] { ended.push_back(1); });
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + 3072 + 4 * i, static_cast<f32>(i) + 0.5f);
  reg(R_A0) = RS;
  call(DRAW);
  std::vector<u32> expected = {0x3C000000};
  for (u32 i = 0; i < 12; ++i) expected.push_back(i % 4 == i / 4 ? 0x3D3F8000u : 0x3D000000u);
  expected.push_back(0x3E000000);
  // A GE float argument is the top 24 bits of the float under the command byte: 1.5 is 0x3FC00000,
  // giving 0x3F3FC000.
  for (u32 i = 0; i < 16; ++i) expected.push_back(0x3F000000 | std::bit_cast<u32>(static_cast<f32>(i) + 0.5f) >> 8);
  EXPECT_EQ(words_from(LIST), expected);
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(RenderSystemTest, PassEightAreaHookAndTheOneShotCopy) {
  struct Case {
    u32 area_id, area, flag, copy, hooks, copies, copy_after;
  };
  // Both flags are compared with exactly 1, so in the third case the value 2 triggers neither hook
  // nor copy, and the copy byte stays 2. The first case is stopped by area id 0, the last by a
  // null area.
  const Case cases[] = {
      {0, 0x08A60000, 1, 1, 0, 1, 0}, {5, 0x08A60000, 1, 0, 1, 0, 0}, {5, 0x08A60000, 2, 2, 0, 0, 2},
      {5, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<u32> begun, ended;
    fake_list(1, &begun, &ended);
    u32 hooks = 0, copies = 0;
    fake_fn(AREA_DRAW, [&] {
      EXPECT_EQ(reg(R_A0), c.area);
      ++hooks;
    });
    fake_fn(FRAME_COPY, [&] {
      EXPECT_EQ(reg(R_A0), RS);
      ++copies;
    });
    psp_store_u16(GS + 0x6AF0E, static_cast<u16>(c.area_id));
    psp_store_u32(AREA_MANAGER_PTR, 0x08A61000);
    psp_store_u32(0x08A61000, c.area);
    if (c.area) psp_store_u8(c.area + 980, static_cast<u8>(c.flag));
    psp_store_u8(RS + 532, static_cast<u8>(c.copy));
    // Every draw appends pass 1's 30 matrix words, so the cursor is rewound for each case.
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    reg(R_A0) = RS;
    call(DRAW);
    EXPECT_EQ(hooks, c.hooks);
    EXPECT_EQ(copies, c.copies);
    EXPECT_EQ(psp_load_u8(RS + 532), c.copy_after);
  }
}

TEST_F(RenderSystemTest, StateResetEmptiesBucketsAndQueuesTheDefaultState) {
  for (u32 w = 0; w < 111; ++w) psp_store_u32(RS + 4 * w, 0x1000 + w);
  for (u32 i = 0; i < 6; ++i) psp_store_float(CAMERA + 3488 + 4 * i, 10.0f * static_cast<f32>(i + 1));
  psp_store_u32(GRAPHICS_SYSTEM_PTR, 0x08A62000);
  psp_store_float(0x08A62000, 1.0f);
  std::vector<u32> begun, ended;
  fake_list(1, &begun, &ended);
  fake_fn(PRESET, [&] {
    EXPECT_EQ(reg(R_A0), RS);
    EXPECT_EQ(reg(R_A1), 0u);
    // Five marker words stand for the preset and advance the cursor as real output would, which
    // pins its place between the two fixed tables.
    for (u32 w : {0x20000001u, 1u, 2u, 3u, 4u}) {
      const u32 cur = psp_load_u32(GE_LIST_CURSOR_PTR);
      psp_store_u32(cur, w);
      psp_store_u32(GE_LIST_CURSOR_PTR, cur + 4);
    }
  });
  reg(R_A0) = RS;
  call(STATE_RESET);
  EXPECT_EQ(psp_load_u32(RS + 12), 0u);
  EXPECT_EQ(psp_load_u32(RS + 440), 0u);
  EXPECT_EQ(begun, std::vector<u32>{1});
  EXPECT_EQ(ended.size(), 1u);
  const std::vector<u32> words = words_from(LIST);
  // 6 viewport words, 17 before the preset, 5 from it, 38 after it and 2 for fog.
  ASSERT_EQ(words.size(), 68u);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(words[i], (0x42000000 + (i << 24)) | std::bit_cast<u32>(10.0f * static_cast<f32>(i + 1)) >> 8);
  }
  const std::vector<u32> rest(words.begin() + 6, words.end());
  // The last two words follow from the 1.0 stored above: far is 65000.0, or 0x477DE800, sent as
  // 0xCD477DE8, and the zero range becomes 1.0, sent as 0xCE3F8000.
  const std::vector<u32> expected = {
      0xD6000000, 0xD700FFFF, 0xD4000000, 0xD50441E0, 0x4C007100, 0x4D007780, 0x22000001, 0xDBFFC007,
      0x21000001, 0xDF000032, 0x27000000, 0xD8000000, 0xDAFFFFFF, 0x24000000, 0x23000001, 0xDE000005,
      0x20000000, 0x20000001, 1,          2,          3,          4,          0x25000000, 0x28000000,
      0x1D000000, 0x1C000001, 0x50000001, 0x5C000000, 0x5D0000FF, 0x54000000, 0x57000000, 0x5B000000,
      0xC0000000, 0xC6000101, 0xC9000100, 0xC7000000, 0x4A000000, 0x4B000000, 0x483F8000, 0x493F8000,
      0x5E000000, 0x17000000, 0x18000001, 0x90000000, 0x8F000000, 0x91000000, 0x19000001, 0x93000000,
      0x92000000, 0x94000000, 0x1A000001, 0x96000000, 0x95000000, 0x97000000, 0x1B000000, 0x99000000,
      0x98000000, 0x9A000000, 0x1F000000, 0xCF000000, 0xCD477DE8, 0xCE3F8000};
  EXPECT_EQ(rest, expected);
}

TEST_F(RenderSystemTest, StateResetWithoutListMemoryWritesNothing) {
  psp_store_u32(RS + 12, 0x99);
  std::vector<u32> begun, ended;
  fake_list(0, &begun, &ended);
  reg(R_A0) = RS;
  call(STATE_RESET);
  // The buckets are cleared before the list is requested, so they end up empty even when begin
  // fails.
  EXPECT_EQ(psp_load_u32(RS + 12), 0u);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), LIST);
  EXPECT_TRUE(ended.empty());
}

TEST_F(RenderSystemTest, StateResetFogRangeForAnInfiniteFar) {
  psp_store_u32(GRAPHICS_SYSTEM_PTR, 0x08A62000);
  psp_store_u32(0x08A62000, 0x7F800000);  // +infinity: far - far is NaN, its reciprocal NaN
  std::vector<u32> begun, ended;
  fake_list(1, &begun, &ended);
  fake_fn(PRESET, [] {});
  reg(R_A0) = RS;
  call(STATE_RESET);
  const std::vector<u32> words = words_from(LIST);
  // The preset fake writes nothing here, so the total is 68 - 5 = 63 and the fog words sit at 61
  // and 62.
  ASSERT_EQ(words.size(), 63u);
  EXPECT_EQ(words[61], 0xCD7F8000u);
  // The bits of a NaN are not fixed, so only the command byte is checked, along with the argument
  // not being 1.0. NaN does not equal 0.0, so the substitution of 1.0 is not taken.
  EXPECT_EQ(words[62] & 0xFF000000u, 0xCE000000u);
  EXPECT_NE(words[62], 0xCE3F8000u);
}

}  // namespace
