// Keyed tables: exact keys, interpolation in single precision, the sentinel's predecessor for
// keys outside the table, the colour lanes' truncation and the two-float form's third word.
#include <bit>

#include "game/eboot/data_tables/data_tables_test_fixture.h"

namespace {

using namespace data_tables_test;

// Each test writes a small table at TABLE in guest memory, loads the registers, calls one routine
// and reads the result back from OUT. The float forms go through at_key, which does not touch f0,
// so a test of an _until entry loads its sentinel there first. The colour form takes its key in a2
// and its output in a3, so its test sets the registers itself.
constexpr u32 TABLE = 0x08B00000, OUT = 0x08B10000;

class KeyTablesTest : public DataTablesTest {
 protected:
  static void floats(u32 at, std::initializer_list<f32> values) {
    for (const f32 v : values) {
      psp_store_float(at, v);
      at += 4;
    }
  }
  f32 out(u32 i) { return psp_load_float(OUT + 4 * i); }
  // a1 is reloaded for every call because the search leaves it at the entry it stopped on. f0 and
  // a0 stay as the test set them.
  void at_key(u32 routine, f32 t) {
    reg(R_A1) = TABLE;
    reg(R_A2) = OUT;
    guest_regs.f[12] = t;
    call(routine);
  }
};

TEST_F(KeyTablesTest, ThreeFloats) {
  // Entries are four words with the key first. The 99s belong to the sentinel's own entry and
  // would show in the output if it were used as a value.
  floats(TABLE, {0.0f, 2.0f, 20.0f, -1.0f, 10.0f, 4.0f, 40.0f, 1.0f, 12.0f, 8.0f, 0.5f, 0.25f, -1.0f, 99, 99, 99});
  struct Case {
    f32 t, x, y, z;
  };
  // 11 lies halfway between keys 10 and 12, so y = (0.5 - 40) x 0.5 + 40 = 20.25. A key below the
  // table, such as -5, also runs to the sentinel and gets the last entry, not the first.
  const Case CASES[] = {{5.0f, 3.0f, 30.0f, 0.0f},   {10.0f, 4.0f, 40.0f, 1.0f}, {0.0f, 2.0f, 20.0f, -1.0f},
                        {11.0f, 6.0f, 20.25f, 0.625f}, {50.0f, 8.0f, 0.5f, 0.25f}, {-5.0f, 8.0f, 0.5f, 0.25f},
                        {12.0f, 8.0f, 0.5f, 0.25f}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.t);
    at_key(eb::key_lerp_vec3::address, c.t);
    EXPECT_EQ(out(0), c.x);
    EXPECT_EQ(out(1), c.y);
    EXPECT_EQ(out(2), c.z);
    EXPECT_EQ(guest_regs.f[0], c.z);
    EXPECT_EQ(reg(R_V1), 0xBF800000u);
  }
  // The caller's own sentinel: 12.0 ends the table after its second entry.
  guest_regs.f[0] = 12.0f;
  at_key(eb::key_lerp_vec3_until::address, 20.0f);
  EXPECT_EQ(out(0), 4.0f);
  // Rounded in two steps: (w - v) x f + v with f = 1/3.
  floats(TABLE, {0.0f, 1.0f, 1.0f, 1.0f, 3.0f, 2.0f, 2.0f, 2.0f, -1.0f});
  at_key(eb::key_lerp_vec3::address, 1.0f);
  const f32 f = 1.0f / 3.0f;
  EXPECT_EQ(std::bit_cast<u32>(out(0)), std::bit_cast<u32>((2.0f - 1.0f) * f + 1.0f));
}

TEST_F(KeyTablesTest, TwoFloatsKeepTheThirdWord) {
  floats(TABLE, {0.0f, 2.0f, 20.0f, 10.0f, 4.0f, 40.0f, -1.0f, 99, 99});
  psp_store_u32(OUT + 8, 0x55);
  at_key(eb::key_lerp_vec2::address, 5.0f);
  EXPECT_EQ(out(0), 3.0f);
  EXPECT_EQ(out(1), 30.0f);
  EXPECT_EQ(out(2), 1.0f);
  EXPECT_EQ(guest_regs.f[0], 30.0f);
  psp_store_u32(OUT + 8, 0x55);
  at_key(eb::key_lerp_vec2::address, 70.0f);  // runs to the sentinel
  EXPECT_EQ(out(0), 4.0f);
  EXPECT_EQ(out(2), 1.0f);
  // a0 is stored as a raw word, so an integer pattern comes back unchanged.
  reg(R_A0) = 0x1234;
  guest_regs.f[0] = -1.0f;
  at_key(eb::key_lerp_vec2_until::address, 10.0f);
  EXPECT_EQ(psp_load_u32(OUT + 8), 0x1234u);
  EXPECT_EQ(out(1), 40.0f);
}

TEST_F(KeyTablesTest, ColourLanes) {
  struct Case {
    u32 c0, c1, t, result;
  };
  // At the midpoint, 255 to 0 moves by -127.5, cut to -127, and gives 0x80; 0 to 255 gives 0x7F.
  // Compared unsigned, 0xFFFFFFFE would fall between 10 and the sentinel; signed it is -2, below
  // the first key.
  const Case CASES[] = {{0xFF000000, 0x00000000, 5, 0x80000000}, {0x00000000, 0xFF000000, 5, 0x7F000000},
                        {0x00C800FF, 0x00640000, 5, 0x00960080}, {0x11223344, 0x55667788, 0, 0x11223344},
                        {0x11223344, 0x55667788, 10, 0x55667788}, {0x11223344, 0x55667788, 11, 0x55667788},
                        {0x11223344, 0x55667788, 0xFFFFFFFE, 0x55667788}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    const u32 words[] = {0, c.c0, 10, c.c1, 0xFFFFFFFF, 0x99};
    for (u32 i = 0; i < 6; ++i) psp_store_u32(TABLE + 4 * i, words[i]);
    reg(R_A1) = TABLE;
    reg(R_A2) = c.t;
    reg(R_A3) = OUT;
    psp_store_u32(OUT, 0xA5A5A5A5);  // not the last case's colour
    call(eb::key_lerp_rgba::address);
    EXPECT_EQ(psp_load_u32(OUT), c.result);
    EXPECT_EQ(reg(R_V1), 0xFFFFFFFFu);
  }
  // Signed keys from -20 and the caller's sentinel 7.
  const u32 words[] = {0xFFFFFFEC, 0x00000000, 0, 0x000000C8, 7, 0};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(TABLE + 4 * i, words[i]);
  reg(R_A1) = TABLE;
  reg(R_A2) = 0xFFFFFFF6;  // -10
  reg(R_A3) = OUT;
  reg(R_V1) = 7;
  call(eb::key_lerp_rgba_until::address);
  EXPECT_EQ(psp_load_u32(OUT), 100u);
}

TEST_F(KeyTablesTest, Scalar) {
  floats(TABLE, {0.0f, 2.0f, 10.0f, 4.0f, -1.0f, 99});
  // f = 0.25, so the value is (4 - 2) x 0.25 + 2.
  at_key(eb::key_lerp_scalar::address, 2.5f);
  EXPECT_EQ(out(0), 2.5f);
  EXPECT_EQ(guest_regs.f[0], 2.5f);
  at_key(eb::key_lerp_scalar::address, std::bit_cast<f32>(0x7FC00000u));  // NaN: to the sentinel
  EXPECT_EQ(out(0), 4.0f);
  // Key 10 now ends the table, leaving the entry at key 0 as the predecessor.
  guest_regs.f[0] = 10.0f;
  at_key(eb::key_lerp_scalar_until::address, 12.0f);
  EXPECT_EQ(out(0), 2.0f);
}

}  // namespace
