// The system language turned into the game's index (with its copies and the language set-up),
// and the online bit with its FileSystem mirror.
#include <gtest/gtest.h>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// Checks the language read against a faked firmware call and the online bit against a hand-made
// FileSystem block. The WorkArea reaches each routine in a0, while the FileSystem is found through
// its pointer word, so SetUp has to store that before the online routines run.
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 FILE_SYSTEM = 0x08C00000;

class SettingsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(FILE_SYSTEM_PTR, FILE_SYSTEM);
  }
};

TEST_F(SettingsTest, SystemLanguageMapsToTheGameIndexEverywhere) {
  struct Case {
    u32 result, firmware, index;
  };
  // In the last case the firmware value 4 would map to 2, but the call fails, so the value is
  // ignored and the index falls back to 1.
  const Case CASES[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 3}, {0, 3, 4}, {0, 4, 2},
                        {0, 5, 5}, {0, 6, 1}, {0, 99, 1}, {0x80000001, 4, 1}};
  // The language set-up sees the new index already stored; the byte copy comes after it.
  u32 applied = 0xFFFF;
  fake_fn(eb::language_apply::address, [&] {
    EXPECT_EQ(reg(R_A0), WORK_AREA);
    applied = psp_load_u32(WORK_AREA + WORK_AREA_LANGUAGE);
    // 0xEE is no valid index, so finding it here proves that the byte copy has not been written
    // yet when the language is applied.
    EXPECT_EQ(psp_load_u8(0x0899BE20), 0xEEu);
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.firmware);
    // Installed anew each round because the lambda refers to the current case.
    fake_hle(fw::sceUtilityGetSystemParamInt::nid, [&] {
      EXPECT_EQ(reg(R_A0), 8u);
      psp_store_u32(reg(R_A1), c.firmware);
      reg(R_V0) = c.result;
    });
    psp_store_u8(0x0899BE20, 0xEE);
    reg(R_A0) = WORK_AREA;
    call(eb::system_language_read::address);
    EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_LANGUAGE), c.index);
    EXPECT_EQ(psp_load_u32(0x09A1DB50), c.index);
    EXPECT_EQ(psp_load_u8(0x0899BE20), c.index);
    EXPECT_EQ(applied, c.index);
  }
}

TEST_F(SettingsTest, OnlineBitAndItsMirror) {
  psp_store_u32(WORK_AREA + WORK_AREA_FLAGS, 0xF0F0F0F0);
  // The starting 7 is neither 0 nor 1, so the first write to the mirror is sure to show.
  psp_store_u8(FILE_SYSTEM + 0x2FBDC, 7);
  // Setting twice gives the same result, as the bit is ORed in and not toggled. The mirror runs
  // the other way round: 0 while the bit is set, 1 once it is cleared.
  for (int k = 0; k < 2; ++k) {
    reg(R_A0) = WORK_AREA;
    call(eb::online_flag_set::address);
    EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FLAGS), 0xF0F0F0F1u);
    EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 0u);
  }
  reg(R_A0) = WORK_AREA;
  call(eb::online_flag_clear::address);
  EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_FLAGS), 0xF0F0F0F0u);
  EXPECT_EQ(psp_load_u8(FILE_SYSTEM + 0x2FBDC), 1u);
}

}  // namespace
