// The language setting: every index through the game's jump tables, 7 and 100 included.
#include <gtest/gtest.h>

#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

constexpr u32 LANGUAGE_APPLY = 0x088902a8;
constexpr u32 LANGUAGE_FIRMWARE_CODE = 0x088903bc;
constexpr u32 SCE_IMPOSE_SET_LANGUAGE_MODE = game::imports::sceImposeSetLanguageMode::nid;
constexpr u32 WORK_AREA = 0x08B00000;

class LanguageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    // The jump tables as the game's data holds them.
    const u32 APPLY_CASES[] = {0x088902dc, 0x088902f8, 0x08890314, 0x08890334, 0x08890354, 0x08890374, 0x08890394};
    const u32 CODE_CASES[] = {0x088903f0, 0x088903fc, 0x08890404, 0x0889040c, 0x08890414, 0x0889041c, 0x08890424};
    // Both functions load their jump target from these tables, so the entries must be in guest
    // memory before a call. Seven 4-byte entries take 0x1C bytes, which puts the second table
    // directly behind the first: 0x08931A84 + 0x1C = 0x08931AA0.
    for (u32 k = 0; k < 7; ++k) {
      psp_store_u32(0x08931A84 + 4 * k, APPLY_CASES[k]);
      psp_store_u32(0x08931AA0 + 4 * k, CODE_CASES[k]);
    }
  }
};

struct Case {
  u32 index;
  u32 code;
  u32 cross;
};
// Code and index differ from index 2 on (2 gives 4, 3 gives 2). 7 and 100 fail the bounds check,
// skip the table and end with the results of index 0.
const Case CASES[] = {
    {0, 0, 0}, {1, 1, 1}, {2, 4, 1}, {3, 2, 1}, {4, 3, 1}, {5, 5, 1}, {6, 9, 0}, {7, 0, 0}, {100, 0, 0},
};

TEST_F(LanguageTest, ApplyTellsTheFirmwareCodeAndConfirmButton) {
  u32 seen_code = 0xFFFF, seen_flag = 0xFFFF;
  fake_hle(SCE_IMPOSE_SET_LANGUAGE_MODE, [&] {
    seen_code = guest_regs.r[R_A0];
    seen_flag = guest_regs.r[R_A1];
    guest_regs.r[R_V0] = 0x80000000 + seen_code;  // passed back unchanged
  });
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, c.index);
    // A value no case stores, so a flag of 0 proves a write.
    psp_store_u32(WORK_AREA + WORK_AREA_CONFIRM_CROSS, 0xAAAA);
    // Set again on each pass, because language_apply overwrites a0 with the firmware code.
    reg(R_A0) = WORK_AREA;
    call(LANGUAGE_APPLY);
    EXPECT_EQ(seen_code, c.code);
    EXPECT_EQ(seen_flag, c.cross);
    EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_CONFIRM_CROSS), c.cross);
    EXPECT_EQ(reg(R_V0), 0x80000000 + c.code);
  }
  // The last two rows expect equal values, so only this count would reveal a skipped final call.
  EXPECT_EQ(hle_calls(SCE_IMPOSE_SET_LANGUAGE_MODE), std::size(CASES));
}

TEST_F(LanguageTest, FirmwareCodeThroughTheTableWritesNothing) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, c.index);
    psp_store_u32(WORK_AREA + WORK_AREA_CONFIRM_CROSS, 0xAAAA);
    reg(R_A0) = WORK_AREA;
    call(LANGUAGE_FIRMWARE_CODE);
    EXPECT_EQ(reg(R_V0), c.code);
    EXPECT_EQ(psp_load_u32(WORK_AREA + WORK_AREA_CONFIRM_CROSS), 0xAAAAu);
  }
}

}  // namespace
