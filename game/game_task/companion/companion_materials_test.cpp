// The companion's material refresh over a small model: alpha, extra part, colours, face and look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_log_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Checks one refresh of the companion against a model built by hand in guest memory, with the
// engine calls replaced by fakes that serve it. SetUp lays out three material groups, a
// three-entry body colour table and a recognisable alpha in each material. Each test then changes
// companion fields, calls refresh and reads the 16-byte material records back. Refreshes within a
// test run on the same memory, so values written by an earlier one stay until overwritten.
constexpr u32 C = 0x08C00000, MODEL = 0x08C30000, MATERIALS = 0x08C34000, LISTS = 0x08C38000;
constexpr u32 REC = 0x08C76000;

class CompanionMaterialsTest : public PcLogTest {
 protected:
  // Groups: 0 lists materials 0..8 (body, four faces, four looks), 1 lists 9, 10, 11, 2 (the
  // extra part group, look 0 kind 1 offset -3 = 2) lists 12, 13.
  void SetUp() override {
    PcLogTest::SetUp();
    psp_store_u32(C + 80, MODEL);
    psp_store_u32(C + 88, MATERIALS);
    psp_store_u16(MODEL + 28, 3);
    const std::vector<std::vector<u8>> groups = {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11}, {12, 13}};
    for (u32 g = 0; g < groups.size(); ++g) {
      for (u32 i = 0; i < groups[g].size(); ++i) psp_store_u8(LISTS + 0x100 * g + i, groups[g][i]);
    }
    // The group lists are captured by value because the fake runs after SetUp has returned and its
    // local vector is gone.
    fake_fn(eb::model_record_byte16::address, [groups] {
      EXPECT_EQ(kit::reg(R_A0), MODEL);
      kit::reg(R_V0) = static_cast<u32>(groups.at(kit::reg(R_A1)).size());
    });
    fake_fn(eb::model_part_slot_ptr::address, [] {
      EXPECT_EQ(kit::reg(R_A0), MODEL);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      kit::reg(R_V0) = LISTS + 0x100 * kit::reg(R_A1);
    });
    // Stores a marker carrying the index from a2, so a material's word tells which table entry was
    // asked for: index 2 leaves 0xC0100002.
    fake_fn(eb::unit_float_table_get::address, [] { psp_store_u32(kit::reg(R_A0), 0xC0100000 + kit::reg(R_A2)); });
    // Reads the member at call time, which lets a test clear record after SetUp.
    fake_fn(eb::roster_first_flagged::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      kit::reg(R_V0) = record;
    });
    psp_store_u8(REC + 2, 2);
    // Entries are four bytes each, so entry n starts at 0x10 + 4n; entry 2, picked by the record's
    // byte +2, is 0x18 to 0x1B.
    for (u32 i = 0; i < 12; ++i) psp_store_u8(0x0899C9B8 + i, 0x10 + i);  // entries 0..2
    psp_store_u8(C + 560, 0x80);
    psp_store_u8(C + 4584, 1);
    psp_store_u8(C + 4589, 0xFD);  // look 0, kind 1: 5 - 3 = 2
    // 0x11 differs from the 0x80, 0 and 255 that the refresh writes, so an untouched alpha shows.
    for (u32 m = 0; m < 14; ++m) psp_store_u8(MATERIALS + 16 * m + 3, 0x11);
  }
  void refresh() {
    reg(R_A0) = C;
    run(gt::companion_refresh_materials::address);
  }
  u32 alpha(u32 m) const { return psp_load_u8(MATERIALS + 16 * m + 3); }

  u32 record = REC;
};

TEST_F(CompanionMaterialsTest, AlphaColoursAndParts) {
  psp_store_u32(C + 4576, 0x800 | 0x8000);  // colour slot 2
  refresh();
  // Materials 0 to 8 are left out because face and look set theirs to 255 or 0, checked below.
  for (u32 m = 9; m < 13; ++m) EXPECT_EQ(alpha(m), 0x80u) << m;  // 13 then takes the colour word
  EXPECT_EQ(psp_load_u32(C + 1556), 0x400u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 13), 0xC0100002u) << "material 1 of the extra group";
  EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 13 + 4), 0xC0100002u);
  for (u32 m = 0; m < 9; ++m) {
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 8), 0x18u) << m;  // body colour entry 2
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 0), 0x19u) << m;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 1), 0x1Au) << m;
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * m + 2), 0x1Bu) << m;
  }
  // Face state 0: position 1 shown; look 0: position 8 shown.
  const u32 expected[9] = {255, 255, 0, 0, 0, 0, 0, 0, 255};
  for (u32 m = 0; m < 9; ++m) EXPECT_EQ(alpha(m), expected[m]) << m;
}

TEST_F(CompanionMaterialsTest, FaceAndLookVariants) {
  struct Face {
    u32 state, shown;
  };
  // State 5 shows position 1, just as state 0 does.
  for (const Face f : {Face{0, 1}, Face{1, 2}, Face{2, 3}, Face{3, 4}, Face{5, 1}}) {
    psp_store_u8(C + 5634, f.state);
    refresh();
    for (u32 p = 1; p <= 4; ++p) EXPECT_EQ(alpha(p), p == f.shown ? 255u : 0u) << f.state << " " << p;
  }
  struct Look {
    u32 look;
    u32 alphas[4];
  };
  // Looks 3 and 0xFF leave all four positions visible, while look 2 hides just the first.
  for (const Look l : {Look{2, {0, 255, 255, 255}}, Look{1, {0, 0, 255, 0}}, Look{0, {0, 0, 0, 255}},
                       Look{3, {255, 255, 255, 255}}, Look{0xFF, {255, 255, 255, 255}}}) {
    psp_store_u8(C + 4590, l.look);
    refresh();
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(alpha(5 + i), l.alphas[i]) << l.look << " " << i;
  }
}

TEST_F(CompanionMaterialsTest, ExtraFlagAndNoRecordOrGroups) {
  struct Case {
    u32 motion, action, phase, flag;
  };
  for (const Case c : {Case{1094, 0, 0, 0}, Case{1118, 0, 0, 0}, Case{1034, 14, 3, 0}, Case{1034, 14, 2, 0x400},
                       Case{1034, 13, 3, 0x400}, Case{1001, 0, 0, 0x400}}) {
    psp_store_u16(C + 804, c.motion);
    psp_store_u8(C + 665, c.action);
    psp_store_u8(C + 4620, c.phase);
    // Seeds the opposite of the expected bit, so a refresh that left the flag alone would fail in
    // either direction.
    psp_store_u32(C + 1556, c.flag ^ 0x400);
    refresh();
    EXPECT_EQ(psp_load_u32(C + 1556), c.flag) << c.motion << " " << c.action << " " << c.phase;
  }
  record = 0;  // no active record: body colour entry 0
  psp_store_u16(MODEL + 28, 0);  // no groups: no overall alpha
  // The refreshes above gave material 9 the overall alpha, so the marker has to be put back before
  // testing that it stays.
  psp_store_u8(MATERIALS + 16 * 9 + 3, 0x11);
  refresh();
  EXPECT_EQ(psp_load_u8(MATERIALS + 8), 0x10u);
  EXPECT_EQ(alpha(9), 0x11u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 16 * 13), 0xC0100000u) << "colour slot 0";
}

}  // namespace
