// Lighting: construction and destruction, built-in and area sources, colour kinds, per-object
// colours with the override rule, the smoothed colour sequence and wrap, and the GE words of
// both light writers.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Runs guest lighting routines by address and checks the bytes they leave in guest memory. Each
// test loads the argument registers, makes the call, then reads back the light object at L, the
// object record at OBJ or the words in the GE list. The fixture first plants recognisable colours
// and directions in the source tables, so a wrong source, light index or component shows up as a
// wrong number. Tests that expect bytes to stay untouched fill them with a pattern beforehand.
constexpr u32 CONSTRUCT = 0x08860768;
constexpr u32 DESTRUCT = 0x088607a8;
constexpr u32 GUEST_CAMERA_LIGHT = 0x088607f8;
constexpr u32 GUEST_CAMERA_LIGHT_COPY = 0x08860808;
constexpr u32 FETCH = 0x08860848;
constexpr u32 SELECT = 0x08860a04;
constexpr u32 FROM_OBJECT = 0x08860a78;
constexpr u32 FROM_OBJECT_EX = 0x08860b24;
constexpr u32 RESTORE = 0x08860c54;
constexpr u32 SMOOTH = 0x08860cb0;
constexpr u32 EMIT_FOR_OBJECT = 0x08860ec0;
constexpr u32 EMIT_SET = 0x08861184;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 OPERATOR_DELETE = 0x0890bfa4;

// The regions lie at least 0x10000 bytes apart, so records cannot overlap. L + 400 doubles as a
// scratch output, beyond the 352 bytes the tests treat as the light object.
constexpr u32 L = 0x08B00000;
constexpr u32 OBJ = 0x08B10000;
constexpr u32 AREA = 0x08B20000;
constexpr u32 CAMERA = 0x08B30000;
constexpr u32 LIST = 0x08A00000;
constexpr u32 OBJ_COLOURS = 0x08B40000;

// A set is 160 bytes, a 16-byte head and three 48-byte lights, and set 0 starts at L + 16. Light 2
// of set 1 is thus at L + 288. Within a light the diffuse colour is at +0, the ambient at +12 and
// the direction at +32.
u32 light(u32 set, u32 i) { return L + 16 + 160 * set + 16 + 48 * i; }
f32 f(u32 a) { return psp_load_float(a); }
void put3(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a, x);
  psp_store_float(a + 4, y);
  psp_store_float(a + 8, z);
}

class LightingTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    fake_fn(MEMSET, [] {
      for (u32 i = 0; i < guest_regs.r[R_A2]; ++i) psp_store_u8(guest_regs.r[R_A0] + i, guest_regs.r[R_A1]);
    });
    // Built-in light i: direction (i, 1, 0), diffuse 0.1 (i + 1), ambient 0.2; area light i:
    // direction (0, 0, i), diffuse 0.5, ambient 0.25 + i.
    for (u32 i = 0; i < 3; ++i) {
      put3(0x089A5B90 + 12 * i, static_cast<f32>(i), 1, 0);
      put3(0x089A5BB4 + 16 * i, 0.1f * (i + 1), 0.1f * (i + 1), 0.1f * (i + 1));
      put3(0x089A5BE4 + 16 * i, 0.2f, 0.2f, 0.2f);
      // The override colours. Their first component is 0.9 for every light, which no other source
      // here uses, so reading one float is enough to recognise them.
      put3(0x089A5C14 + 16 * i, 0.9f, 0.8f, 0.7f);
      put3(AREA + 820 + 36 * i, 0, 0, static_cast<f32>(i));
      put3(AREA + 820 + 36 * i + 12, 0.5f, 0.5f, 0.5f);
      put3(AREA + 820 + 36 * i + 24, 0.25f + i, 0.25f, 0.25f);
    }
    // The area record is reached through two pointers: 0x09A4F060 holds 0x08B20F00, which holds
    // AREA.
    psp_store_u32(0x09A4F060, 0x08B20F00);
    psp_store_u32(0x08B20F00, AREA);
    psp_store_u32(0x089CBBE4, CAMERA);
    // An identity view matrix: directions pass through unchanged until a test replaces it.
    for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + 3008 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  }
  void select(u32 selector) {
    reg(R_A0) = L;
    reg(R_A1) = selector;
    call(SELECT);
  }
  // Reads from LIST up to the cursor, so the cursor must be set back to LIST before a second emit
  // is examined.
  static std::vector<u32> words() {
    std::vector<u32> w;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
};

TEST_F(LightingTest, ConstructDestruct) {
  for (u32 i = 0; i < 352; i += 4) psp_store_u32(L + i, 0x11111111);
  reg(R_A0) = L;
  call(CONSTRUCT);
  EXPECT_EQ(reg(R_V0), L);
  EXPECT_EQ(psp_load_u32(0x08A62C58), L);
  for (u32 i = 0; i < 336; i += 4) EXPECT_EQ(psp_load_u32(L + i), 0u);
  // Clearing must stop at 336 bytes; the pattern just behind has to survive.
  EXPECT_EQ(psp_load_u32(L + 336), 0x11111111u);
  EXPECT_EQ(psp_load_u16(L + 348), 0xFFFFu);
  callee_arg_list freed;
  fake_logged(OPERATOR_DELETE);
  freed.bind(call_log, OPERATOR_DELETE, 0);
  // Both values have bit 0 set, yet one free in total is expected over the two calls, so a
  // destructor that merely tested bit 0 would fail.
  for (u32 flags : {0xFFFFFFFFu, 1u}) {
    psp_store_u32(0x08A62C58, L);
    reg(R_A0) = L;
    reg(R_A1) = flags;
    call(DESTRUCT);
    EXPECT_EQ(reg(R_V0), L);
    EXPECT_EQ(psp_load_u32(0x08A62C58), 0u);
  }
  EXPECT_EQ(freed, std::vector<u32>{L});
  // A null object returns null and must leave the global pointer as it is.
  psp_store_u32(0x08A62C58, L);
  reg(R_A0) = 0;
  call(DESTRUCT);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(0x08A62C58), L);
}

TEST_F(LightingTest, SourcesAndKinds) {
  for (u32 i = 0; i < 336; i += 4) psp_store_u32(L + i, 0x11111111);
  select(0x10000);  // low half 0: the built-in lights
  EXPECT_EQ(psp_load_u16(L + 348), 0u);
  for (u32 i = 0; i < 3; ++i) {
    const u32 r = light(1, i);
    // Directions are stored negated: source (2, 1, 0) becomes (-2, -1, 0).
    EXPECT_EQ(f(r + 32), -static_cast<f32>(i));
    EXPECT_EQ(f(r + 36), -1.0f);
    EXPECT_EQ(f(r + 12), 0.2f);
    EXPECT_EQ(f(r), 0.1f * (i + 1));
    EXPECT_EQ(psp_load_u32(r + 44), 0u);
  }
  EXPECT_EQ(psp_load_u32(light(0, 0)), 0u);  // set 0 cleared
  select(5);
  EXPECT_EQ(f(light(1, 2) + 40), -2.0f);
  EXPECT_EQ(f(light(1, 2) + 12), 2.25f);
  EXPECT_EQ(f(light(1, 2)), 0.5f);
  // Kind 1 writes the diffuse colour only; kind 2 nothing.
  for (u32 kind : {1u, 2u, 0x10001u}) {
    for (u32 k = 0; k < 48; k += 4) psp_store_u32(L + 400 + k, 0x22222222);
    reg(R_A0) = L;
    reg(R_A1) = L + 400;
    reg(R_A2) = 0x10001;
    reg(R_A3) = kind;
    call(FETCH);
    EXPECT_EQ(psp_load_u32(L + 400), (kind & 0xFFFF) == 1 ? std::bit_cast<u32>(0.5f) : 0x22222222u);
    EXPECT_EQ(psp_load_u32(L + 412), 0x22222222u);
    EXPECT_EQ(psp_load_u32(L + 432), 0x22222222u);
  }
}

// The camera light copies the camera's whole quad into light 2 of set 1 and nothing else, both
// from the function's entry (which leaves a1 = 0, a3 = 1, t0 = 0) and from the copy's own entry.
TEST_F(LightingTest, CameraLightCopiesTheQuad) {
  for (u32 k = 0; k < 16; k += 4) psp_store_float(CAMERA + 3232 + k, 1.0f + k);
  for (const u32 entry : {GUEST_CAMERA_LIGHT, GUEST_CAMERA_LIGHT_COPY}) {
    SCOPED_TRACE(entry);
    for (u32 k = 0; k < 352; k += 4) psp_store_u32(L + k, 0x33333333);
    reg(R_A0) = L;
    reg(R_A1) = 0xDEAD0005;
    reg(R_A3) = 0xDEAD0007;
    reg(R_T0) = 0xDEAD0008;
    call(entry);
    for (u32 k = 0; k < 16; k += 4) EXPECT_EQ(f(light(1, 2) + 32 + k), 1.0f + k);  // +320..+332
    for (u32 k = 0; k < 352; k += 4) {
      if (k < 320 || k >= 336) {
        EXPECT_EQ(psp_load_u32(L + k), 0x33333333u) << k;
      }
    }
    const bool whole = entry == GUEST_CAMERA_LIGHT;
    EXPECT_EQ(reg(R_A1), whole ? 0u : 0xDEAD0005u);
    EXPECT_EQ(reg(R_A3), whole ? 1u : 0xDEAD0007u);
    EXPECT_EQ(reg(R_T0), whole ? 0u : 0xDEAD0008u);
  }
}

TEST_F(LightingTest, ObjectColoursAndOverrides) {
  put3(OBJ_COLOURS, 0.3f, 0.3f, 0.3f);
  put3(OBJ_COLOURS + 16, 0.4f, 0.4f, 0.4f);
  struct Case {
    u32 fn, selector, colours, flags;
    // The expected first component of lights 0 to 2 in set 1. Object colours replace lights 0 and
    // 1 only, so selector 0 gives 0.3, 0.4 and the built-in 0.1 x 3. With flag 0x4000, selectors
    // 12, 14 and 28 give the override to all three, even over object colours in the row for 28; 13
    // does not, nor does 30 with 0x8000.
    f32 expect[3];
  } const CASES[] = {
      {FROM_OBJECT, 0, 0, 0, {0.1f, 0.2f, 0.3f}},
      {FROM_OBJECT, 0, OBJ_COLOURS, 0x4000, {0.3f, 0.4f, 0.3f}},
      {FROM_OBJECT_EX, 13, OBJ_COLOURS, 0x4000, {0.3f, 0.4f, 0.5f}},
      {FROM_OBJECT_EX, 28, OBJ_COLOURS, 0x4000, {0.9f, 0.9f, 0.9f}},
      {FROM_OBJECT_EX, 12, 0, 0x4000, {0.9f, 0.9f, 0.9f}},
      {FROM_OBJECT_EX, 30, OBJ_COLOURS, 0x8000, {0.3f, 0.4f, 0.5f}},
      {FROM_OBJECT_EX, 14, 0, 0x4000, {0.9f, 0.9f, 0.9f}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.selector * 10 + (c.fn == FROM_OBJECT_EX));
    // The selector is written directly, without SELECT, so the routine under test has to fetch the
    // light colours itself.
    psp_store_u16(L + 348, c.selector);
    psp_store_u32(OBJ + 476, c.colours);
    psp_store_u32(OBJ + 1556, c.flags);
    reg(R_A0) = L;
    reg(R_A1) = OBJ;
    call(c.fn);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f(light(1, i)), c.expect[i]) << i;
  }
  psp_store_u16(L + 348, 0);
  reg(R_A0) = L;
  call(RESTORE);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f(light(1, i)), 0.1f * (i + 1));
}

TEST_F(LightingTest, SmoothedColourApproachesTheLight) {
  put3(light(1, 0), 1.0f, 0.0f, 1.5f);
  // Black with full alpha is not zero, so it counts as a colour already in use and smoothing
  // starts from it.
  psp_store_u32(OBJ + 684, 0xFF000000);
  // Each step adds a fifth of the distance to 255 and drops the fraction: 0 + 51 = 51, then 51 +
  // 40.8 gives 91, then 91 + 32.8 gives 123.
  const u32 REDS[] = {51, 91, 123, 149, 170};
  for (u32 red : REDS) {
    reg(R_A0) = L + 400;
    reg(R_A1) = L;
    reg(R_A2) = OBJ;
    reg(R_A3) = 0;
    call(SMOOTH);
    EXPECT_EQ(psp_load_u32(OBJ + 684) & 0xFF, red);
    EXPECT_EQ(psp_load_u32(L + 400), psp_load_u32(OBJ + 684));
    EXPECT_EQ(psp_load_u32(OBJ + 684) >> 24, 0xFFu);
  }
  // First use: the light's own colour; 1.5 wraps to 126.
  psp_store_u32(OBJ + 688, 0);
  put3(light(1, 1), 1.0f, 1.0f, 1.5f);
  // a1 and a2 still hold L and OBJ from the last pass of the loop.
  reg(R_A0) = L + 400;
  reg(R_A3) = 1;
  call(SMOOTH);
  EXPECT_EQ(psp_load_u32(OBJ + 688), 0xFF7EFFFFu);
}

TEST_F(LightingTest, GeWords) {
  for (u32 i = 0; i < 3; ++i) {
    put3(light(1, i), 1, 1, 1);
    put3(light(1, i) + 12, 0.2f, 0.4f, 0.6f);
    put3(light(1, i) + 32, 0, 0, 1);
    put3(light(0, i), 0.5f, 0, 0);
  }
  put3(light(1, 1) + 32, 0, 1, 0);
  reg(R_A0) = L;
  reg(R_A1) = OBJ;
  call(EMIT_FOR_OBJECT);
  std::vector<u32> w = words();
  // Six words per light (one leading word, three for direction, diffuse, ambient) and one closing
  // word: 3 x 6 + 1.
  ASSERT_EQ(w.size(), 19u);
  EXPECT_EQ(w[0], 0x5F000000u);
  EXPECT_EQ(w[1], 0x63000000u);
  // Floats go out as their top 24 bits under the command byte: 1.0 is 0x3F800000, giving 0x3F8000.
  EXPECT_EQ(w[3], 0x653F8000u);
  EXPECT_EQ(w[4], 0x90FFFFFFu);
  EXPECT_EQ(w[5], 0x8F996633u);  // 0.2 -> 51, 0.4 -> 102, 0.6 -> 153
  EXPECT_EQ(w[6], 0x60000000u);
  EXPECT_EQ(w[7], 0x66000000u);  // light 1 along y: each view row in its place
  EXPECT_EQ(w[8], 0x673F8000u);
  EXPECT_EQ(w[9], 0x68000000u);
  EXPECT_EQ(w[12], 0x61000000u);
  EXPECT_EQ(w[13], 0x69000000u);
  EXPECT_EQ(w[16], 0x96FFFFFFu);
  EXPECT_EQ(w[18], 0x17000001u);
  // The smoothed colours sit at OBJ + 684, 688 and 692; this is the one for light 2.
  EXPECT_EQ(psp_load_u32(OBJ + 692), 0xFFFFFFFFu);
  // A view matrix turning z into -x.
  for (u32 i = 0; i < 16; ++i) psp_store_float(CAMERA + 3008 + 4 * i, 0.0f);
  // Byte 32 is row 2, column 0, so direction (0, 0, 1) becomes (-1, 0, 0).
  psp_store_float(CAMERA + 3008 + 32, -1.0f);
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  reg(R_A0) = L;
  reg(R_A1) = 0x101;  // set 1
  call(EMIT_SET);
  w = words();
  // This writer puts the direction before the 0x5F word and adds a 0x5C word before the closing
  // one, hence 20 words, not 19.
  ASSERT_EQ(w.size(), 20u);
  EXPECT_EQ(w[0], 0x63000000u | (std::bit_cast<u32>(-1.0f) >> 8));
  EXPECT_EQ(w[3], 0x5F000000u);
  EXPECT_EQ(w[4], 0x90FFFFFFu);
  EXPECT_EQ(w[5], 0x8F996633u);
  EXPECT_EQ(w[18], 0x5C000000u);
  EXPECT_EQ(w[19], 0x17000000u);
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  reg(R_A0) = L;
  reg(R_A1) = 0;
  call(EMIT_SET);
  EXPECT_EQ(words()[4], 0x9000007Fu);  // set 0: 0.5 -> 127
}

}  // namespace
