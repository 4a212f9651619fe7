// The marker count: present entries with a first marker of 1 or 2, the scan ending at the first
// entry without a count.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 ENTRIES = GAME_STATE + 0x678A8;

class EntryMarkerCountTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  static void entry(u32 i, u32 markers, u32 count) {
    psp_store_u8(ENTRIES + 8 * i, markers);
    psp_store_u16(ENTRIES + 8 * i + 2, count);
  }
  u32 count() {
    call(ge::sheet_entry_marker_count::address);
    return reg(R_V0);
  }
};

TEST_F(EntryMarkerCountTest, Markers) {
  const struct {
    u32 markers, counted;
  } CASES[] = {{0x00, 0}, {0x02, 1}, {0x04, 1}, {0x06, 0}, {0x03, 1}, {0xF9, 0}, {0xFB, 1}, {0x01, 0}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.markers);
    entry(0, c.markers, 1);
    entry(1, 0, 0);
    EXPECT_EQ(count(), c.counted);
  }
}

TEST_F(EntryMarkerCountTest, AllPresentAndTheScanEnd) {
  for (u32 i = 0; i < 31; ++i) entry(i, 2, 1);
  EXPECT_EQ(count(), 31u);
  entry(31, 2, 1);  // past the 31 entries
  EXPECT_EQ(count(), 31u);
  entry(10, 2, 0x4000);  // the count field is the low 14 bits: none here, the scan ends
  EXPECT_EQ(count(), 10u);
  entry(10, 2, 0xC001);
  entry(0, 0, 0x3FFF);
  EXPECT_EQ(count(), 30u);
}

}  // namespace
