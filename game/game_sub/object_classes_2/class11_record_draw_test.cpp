// The class-0x11 per-slot draw: its entry, the draw kinds and the closing steps.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the blocks each test lays out. They lie far enough apart that writing
// records, GE words or camera rows into one block doesn't disturb another.
constexpr u32 OBJECT = 0x08D00000, SLOT = 0x08D40000, GE_LIST = 0x08D80000, CACHE = 0x08D90000, CAMERA = 0x08D70000,
              GAME_STATE = 0x08D50000;

// Records are 64 bytes each and start 96 bytes into the object, so record(1) is OBJECT + 160. The
// tests write fields here by raw offset, so this must agree with the address the draw code gets
// from record_at.
u32 record(u32 i) { return OBJECT + 96 + 64 * i; }

// One captured call of the tinted model draw. The matrix elements are read at the moment of the
// call, so they show the camera turn and the half turn already applied.
struct Draw {
  u32 model, texture, mesh, mode, colour;
  f32 m0, m2, m8;  // matrix elements 0, 2 and 8 as drawn
};
// One captured call of the matrix builder. scale_at keeps the address as well as the values, which
// lets a test tell a scale passed straight from the record from a copy on the frame. An angle has
// meaning just on the axes that the draw kind wrote.
struct Build {
  u32 scale_at, order, translation;
  f32 scale[4], angles[3], at[3];  // at: the translation as handed over
};

class Class11RecordDrawTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Plants the global pointers that the draw code follows: the GE list cursor, the file cache,
    // the camera and the game state. The fakes below check that the cache and game state pointers
    // arrive in a0.
    psp_store_u32(0x089CC000, GE_LIST);
    psp_store_u32(0x09A4F0D0, CACHE);
    psp_store_u32(0x089CBBE4, CAMERA);
    psp_store_u32(0x089CC438, GAME_STATE);
    // a camera that swaps x and z: a turned matrix shows it
    psp_store_float(CAMERA + 3200 + 8, 1.0f);
    psp_store_float(CAMERA + 3216 + 4, 1.0f);
    psp_store_float(CAMERA + 3232, 1.0f);
    // The fake reads the bank member when it is called, so a test can change the bank between two
    // draws. The key must be the object's byte at +43.
    fake_fn(eb::key_slot_index_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CACHE);
      EXPECT_EQ(reg(R_A1), psp_load_u8(OBJECT + 43));
      reg(R_V0) = bank;
    });
    // Captures the inputs first, then writes a fixed matrix whatever they were. A change in the
    // drawn matrix can therefore come just from steps after the build.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      Build b{reg(R_A0), reg(R_A3), reg(R_A2), {}, {}, {}};
      for (u32 k = 0; k < 4; ++k) b.scale[k] = psp_load_float(reg(R_A0) + 4 * k);
      for (u32 k = 0; k < 3; ++k) b.at[k] = psp_load_float(reg(R_A2) + 4 * k);
      for (u32 k = 0; k < 3; ++k) b.angles[k] = psp_load_float(reg(R_A1) + 4 * k);
      builds.push_back(b);
      const u32 m = reg(R_T0);
      for (u32 k = 0; k < 16; ++k) psp_store_float(m + 4 * k, 0.0f);
      psp_store_float(m, 1.0f);       // row 0 = (1, 0, 2)
      psp_store_float(m + 8, 2.0f);
      psp_store_float(m + 32, 3.0f);  // row 2 = (3, 0, 0)
    });
    // Writes one fixed colour, whose top byte 0x80 differs from the 0x7F that the alpha path gives
    // here. The colour alone then shows which path a draw kind took.
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      key_table = reg(R_A1);
      key_time = reg(R_A2);
      psp_store_u32(reg(R_A3), 0x80402010);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      const u32 m = reg(R_A2);
      draws.push_back({reg(R_A0), reg(R_A1), reg(R_A3), reg(R_T0), reg(R_T1), psp_load_float(m), psp_load_float(m + 8),
                       psp_load_float(m + 32)});
    });
    // The slot names record 1, so the fields set below on record 1 are the ones drawn.
    psp_store_u8(SLOT + 32, 1);
    // The four scale floats become 2, 3, 4 and 5, all different, so a swapped or mirrored axis
    // shows up.
    for (u32 k = 0; k < 4; ++k) psp_store_float(record(1) + 16 + 4 * k, 2.0f + static_cast<f32>(k));
    // An alpha factor of 0.5 gives 127.5, truncated to 127, hence the 0x7F top byte in the
    // expected colours.
    psp_store_float(record(1) + 48, 0.5f);
    psp_store_u16(record(1) + 52, 0xFFFD);  // age -3
    // 0x4000 is a quarter of a 16-bit turn: 16384 * 360 / 65536 = 90 degrees, the 1.5707964
    // expected for the z angle.
    psp_store_u16(record(1) + 58, 0x4000);
    // The record's size factor 3.0 and the object's size 1.5 differ on purpose: a first scale of 6
    // means the record's was used, and 3 means the object's.
    psp_store_float(record(1) + 60, 3.0f);
    psp_store_float(OBJECT + 60, 1.5f);
  }
  // Points the variant's case table entry at the wanted draw kind, so any kind can be run under
  // any variant below 34. From 34 on the table isn't written. The list cursor is rewound and the
  // captures are cleared, so results belong to this run alone.
  void draw(u32 variant, u32 kind) {
    psp_store_u8(OBJECT + 36, variant);
    if (variant < 34) psp_store_u32(DRAW_KINDS + 4 * variant, kind);
    psp_store_u32(0x089CC000, GE_LIST);
    draws.clear();
    builds.clear();
    key_table = 0;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class11_draw_record::address);
    // Holds for each draw, even one that draws nothing: exactly two GE words, depth writes off and
    // then on again. The cursor check catches a missing or extra word.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0xE7000001u);
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0xE7000000u);
    EXPECT_EQ(psp_load_u32(0x089CC000), GE_LIST + 8);
  }
  // Bank model tables are 32 bytes apart, so bank 2 is 64 bytes past the base. The matching draw
  // tables are 16 bytes apart, which is why the texture check adds 32 for the same bank.
  u32 bank_model(u32 i) const { return MANAGER + 0x194A0 + 32 * i; }
  std::vector<Draw> draws;
  std::vector<Build> builds;
  u32 bank = 2, key_table = 0, key_time = 0;
};

TEST_F(Class11RecordDrawTest, CommonTableKinds) {
  struct Case {
    u32 entry, mesh, mode, order;
    f32 scale0;
    u32 colour;
  };
  const Case cases[] = {
      {0x09c82d80, 80, 2, 3, 2.0f * 1.5f, 0x7FFFFFFF},          // kind 3, flavour 1
      {0x09c83000, 74, 1, 3, 2.0f * 3.0f, 0x7F111111},          // kind 5
      {0x09c834f8, 81, 2, 3, 2.0f * (1.5f * 5.0f), 0x7FFFFFFF},  // kind 9, record 1
      {0x09c836e4, 35, 1, 0, 2.0f * 3.0f, 0x7F111111},          // kind 11
      {0x09c83ee4, 81, 2, 3, 2.0f * 1.5f, 0x7FFFFFFF},          // kind 16
      {0x09c84720, 79, 1, 3, 2.0f, 0x80402010},                 // kind 26
  };
  // Flavour 1 makes kind 3 choose mesh 80; flavour 0 would choose 66.
  psp_store_u16(record(1) + 4, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    draw(7, c.entry);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].model, MANAGER + 0x19040);
    EXPECT_EQ(draws[0].texture, MANAGER + 0x19460);
    EXPECT_EQ(draws[0].mesh, c.mesh);
    EXPECT_EQ(draws[0].mode, c.mode);
    EXPECT_EQ(draws[0].colour, c.colour);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds[0].order, c.order);
    EXPECT_EQ(builds[0].scale[0], c.scale0);
    EXPECT_EQ(builds[0].translation, SLOT + 16);
    // Order 3 goes with the kinds here that write the spin. Kind 11 uses order 0 and leaves the
    // angles unwritten, so checking them would read whatever the frame held.
    if (c.order == 3) {
      EXPECT_NEAR(builds[0].angles[2], 1.5707964f, 1e-6);
    }
  }
}

TEST_F(Class11RecordDrawTest, CameraTurnButForFourVariants) {
  // The same draw kind runs under every variant, so a difference can come just from the closing
  // steps. The camera swap turns row 0 from (1, 0, 2) into (2, 0, 1); variants 10, 27, 28 and 31
  // keep it as built.
  for (u32 v : {7u, 10u, 27u, 28u, 31u}) {
    SCOPED_TRACE(v);
    draw(v, 0x09c83000);
    ASSERT_EQ(draws.size(), 1u);
    const bool turned = v == 7;
    EXPECT_EQ(draws[0].m0, turned ? 2.0f : 1.0f);
    EXPECT_EQ(draws[0].m2, turned ? 1.0f : 2.0f);
  }
}

TEST_F(Class11RecordDrawTest, VariantsWithoutADrawKindDrawNothing) {
  // 34 is the first variant past the case table.
  draw(34, 0);
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(builds.empty());
}

TEST_F(Class11RecordDrawTest, BankKinds) {
  struct Case {
    u32 entry, key, mesh, mode;
    f32 scale0;
    u32 colour;
  };
  const Case cases[] = {
      {0x09c82aa8, 53, 3, 2, 2.0f * 1.5f, 0x7FFFFFFF},  {0x09c82aa8, 22, 10, 2, 2.0f * 1.5f, 0x7FFFFFFF},
      {0x09c82aa8, 7, 4, 2, 2.0f * 1.5f, 0x7FFFFFFF},   {0x09c82c28, 7, 2, 2, 2.0f * 3.0f, 0x7F2E90F4},
      {0x09c83264, 89, 5, 2, 2.0f * 3.0f, 0x7FFFFFFF},  {0x09c83264, 7, 8, 2, 2.0f * 3.0f, 0x7FFFFFFF},
      {0x09c83388, 22, 9, 2, 2.0f * 3.0f, 0x7FFFFFFF},
      {0x09c83788, 21, 4, 2, 2.0f * 1.5f, 0x7FFFFFFF},  {0x09c83788, 5, 4, 1, 2.0f * 1.5f, 0x7F8AB6D8},
      {0x09c83b30, 5, 0, 1, 2.0f * 3.0f, 0x7F97D1F8},   {0x09c842b8, 5, 6, 1, 2.0f, 0x80402010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry * 100 + c.key);
    psp_store_u8(OBJECT + 43, c.key);
    draw(7, c.entry);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].model, bank_model(2));
    EXPECT_EQ(draws[0].texture, MANAGER + 0x19A20 + 32);
    EXPECT_EQ(draws[0].mesh, c.mesh);
    EXPECT_EQ(draws[0].mode, c.mode);
    EXPECT_EQ(builds[0].scale[0], c.scale0);
    EXPECT_EQ(draws[0].colour, c.colour);
  }
  draw(7, 0x09c82c28);
  EXPECT_NEAR(builds[0].angles[2], 1.5707964f, 1e-6);  // kind 2 spins
  // The bank index is judged by its low byte as a signed value, so 0xFFFF counts as no bank. Kinds
  // 1, 8, 19 and 28 must then leave before the matrix is built.
  bank = 0xFFFF;  // -1 as a signed byte
  for (u32 entry : {0x09c82aa8u, 0x09c83388u, 0x09c84188u, 0x09c848b0u}) {
    SCOPED_TRACE(entry);
    draw(7, entry);
    EXPECT_TRUE(draws.empty());
    EXPECT_TRUE(builds.empty());
  }
}

TEST_F(Class11RecordDrawTest, FlavourKindFour) {
  psp_store_u16(record(1) + 4, 1);
  // With no bank available, a draw still happening proves that a flavour other than 0 skips the
  // bank lookup.
  bank = 0xFF;
  draw(7, 0x09c82e90);  // the common table, no bank needed
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].mesh, 72u);
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(key_table, 0x09CEC928u);
  // The age of -3 must arrive sign-extended to 32 bits, not as 0x0000FFFD.
  EXPECT_EQ(key_time, 0xFFFFFFFDu);
  EXPECT_EQ(builds[0].scale[3], 5.0f * 3.0f);  // all four floats
  psp_store_u16(record(1) + 4, 0);
  bank = 1;
  psp_store_u8(OBJECT + 43, 36);
  draw(7, 0x09c82e90);
  EXPECT_EQ(draws[0].mesh, 2u);
  EXPECT_EQ(draws[0].model, bank_model(1));
  EXPECT_EQ(key_table, 0x09CEC950u);
}

TEST_F(Class11RecordDrawTest, ColourByVariant) {
  // Each row is variant, colour set and expected key table. Variant 0 uses a constant colour, so
  // its key table stays at the 0 that draw() set.
  const u32 cases[][3] = {{0, 0, 0}, {5, 0, 0x09CECA10}, {5, 1, 0x09CECA30}, {9, 0, 0x09CED0C8}};
  for (const auto& c : cases) {
    psp_store_u8(OBJECT + 418, c[1]);
    draw(c[0], 0x09c83100);
    EXPECT_EQ(key_table, c[2]);
    EXPECT_EQ(draws[0].colour, c[0] == 0 ? 0x7F333333u : 0x80402010u);
  }
}

TEST_F(Class11RecordDrawTest, KindNineMeshByRecordAndKindTenAboveTheObject) {
  psp_store_u8(SLOT + 32, 0);
  draw(7, 0x09c834f8);
  EXPECT_EQ(draws[0].mesh, 59u);
  psp_store_u8(SLOT + 32, 1);
  psp_store_float(OBJECT + 16, 7.0f);
  psp_store_float(OBJECT + 20, 1.0f);
  psp_store_float(OBJECT + 24, 9.0f);
  draw(7, 0x09c83618);
  EXPECT_EQ(draws[0].mesh, 42u);
  EXPECT_EQ(builds[0].order, 0u);
  // Kind 10 passes a point built on the frame instead of the slot's position.
  EXPECT_NE(builds[0].translation, SLOT + 16);
  EXPECT_EQ(builds[0].at[0], 7.0f);
  EXPECT_EQ(builds[0].at[1], 3.0f);  // the object's y 1 + 2
  EXPECT_EQ(builds[0].at[2], 9.0f);
}

TEST_F(Class11RecordDrawTest, AgeMeshesAndMirrors) {
  struct Case {
    u32 entry;
    u16 age;
    u32 mesh;
  };
  // The mesh is 7 + (age / divisor) % 10. With divisor 2, age 19 gives 9 and mesh 16, and age 20
  // wraps to mesh 7. Age -3 divides to -1, so the signed remainder gives mesh 6.
  const Case cases[] = {{0x09c84188, 0, 7},  {0x09c84188, 2, 8},  {0x09c84188, 19, 16}, {0x09c84188, 20, 7},
                        {0x09c84188, 0xFFFD, 6}, {0x09c843a8, 2, 7}, {0x09c843a8, 29, 16}, {0x09c843a8, 30, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry * 1000 + c.age);
    psp_store_u16(record(1) + 52, c.age);
    draw(7, c.entry);
    EXPECT_EQ(draws[0].mesh, c.mesh);
  }
  psp_store_u16(record(1) + 4, 3);  // kind 21 mirrors y for odd flavours
  draw(7, 0x09c843a8);
  EXPECT_EQ(builds[0].scale[1], -3.0f);
  // Flavour 3 has both bits set: the low bit picks mesh 2 + 1 and the next one mirrors x, turning
  // 2 * 3 into -6.
  const u32 mirrors[][3] = {{3, 3, 1}, {2, 2, 1}, {1, 3, 0}};  // flavour, mesh, x mirrored
  for (const auto& m : mirrors) {
    psp_store_u16(record(1) + 4, m[0]);
    draw(7, 0x09c847c8);
    EXPECT_EQ(draws[0].mesh, m[1]);
    EXPECT_EQ(builds[0].scale[0], m[2] ? -6.0f : 6.0f);
    EXPECT_EQ(builds[0].order, 0u);
    EXPECT_EQ(key_table, 0x09CED2A0u);
  }
}

TEST_F(Class11RecordDrawTest, KindFifteenHalfTurn) {
  // Flavour 5 gives mesh 4 + 5 % 3 = 6 and, being odd, the half turn that negates rows 0 and 2.
  // Flavour 4 gives 4 + 1 = 5 unturned, and flavour 0 has its own mesh 3.
  const u32 cases[][3] = {{5, 6, 1}, {4, 5, 0}, {0, 3, 0}};  // flavour, mesh, turned
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    psp_store_u16(record(1) + 4, c[0]);
    draw(10, 0x09c83c84);  // variant 10: no camera turn
    EXPECT_EQ(draws[0].mesh, c[1]);
    EXPECT_NEAR(draws[0].m0, c[2] ? -1.0f : 1.0f, 1e-6);
    EXPECT_NEAR(draws[0].m8, c[2] ? -3.0f : 3.0f, 1e-6);
  }
}

TEST_F(Class11RecordDrawTest, LaidDownAndTurnedKinds) {
  draw(7, 0x09c84678);
  // Kinds 24 and 25 take their order from a3, which the entry set to 1. Code placed between the
  // entry and that jump must leave a3 alone.
  EXPECT_EQ(builds[0].order, 1u);  // the entry's order code
  EXPECT_EQ(builds[0].angles[0], std::bit_cast<f32>(0xBFC90FDBu));
  EXPECT_EQ(draws[0].mesh, 84u);
  EXPECT_EQ(key_table, 0x09CED258u);
  psp_store_u16(record(1) + 54, 3);
  draw(7, 0x09c845a8);
  EXPECT_EQ(builds[0].order, 2u);
  EXPECT_EQ(builds[0].angles[1], 3.0f);
  draw(7, 0x09c84148);  // kind 18 passes the record's scale itself
  // The address is the record's own scale field, so nothing was copied to the frame.
  EXPECT_EQ(builds[0].scale_at, record(1) + 16);
  EXPECT_EQ(builds[0].order, 0u);
  draw(7, 0x09c844ec);  // kind 22
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(builds[0].scale[3], 15.0f);
  EXPECT_EQ(key_table, 0x09CED1C8u);
}

}  // namespace
