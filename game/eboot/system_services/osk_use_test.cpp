// The on-screen keyboard use: languages through both jump tables (entered by dispatch), the
// parameter block, open with and without the firmware's consent, the per-frame states and the
// cancel copy-back.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/input_system.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;
namespace fw = game::imports;

// The tests run each keyboard routine against guest memory: they place the records at fixed
// addresses, pass arguments in registers, call the routine by its guest address and then read back
// the bytes it left. The fixture supplies the global pointers and both jump tables, without which
// osk_set_language has no case to jump to. Firmware calls, the screen fade and memset are replaced
// by fakes, while the keyboard routines call each other for real, so opening also exercises the
// language set-up and the parameter block, and a frame can reach osk_finish.
constexpr u32 WORK_AREA = 0x08B00000;
constexpr u32 OSK = 0x08C30000;
constexpr u32 INPUT = 0x08C21000;
constexpr u32 FADE = 0x08C40000;

class OskTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(INPUT_SYSTEM_PTR, INPUT);
    psp_store_u32(0x089CC01C, FADE);
    // Entry k is the label inside osk_set_language that handles language index k, so the order
    // here decides the result: index 2 lands on 0x08868a54, which stores dialog language 4 with
    // the swap on.
    const u32 LANGUAGE_CASES[] = {0x08868a38, 0x08868a44, 0x08868a54, 0x08868a68, 0x08868a7c, 0x08868a90, 0x08868aa4};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x0893160C + 4 * k, LANGUAGE_CASES[k]);
    // Indexed by dialog language, not by the game's language index. Entries 1 to 9 yield their own
    // number, while 0, 10 and 11 each have a separate label that yields 0.
    const u32 INPUT_CASES[] = {0x08868b48, 0x08868adc, 0x08868ae8, 0x08868af4, 0x08868b00, 0x08868b0c,
                               0x08868b18, 0x08868b24, 0x08868b30, 0x08868b3c, 0x08868b50, 0x08868b58};
    for (u32 k = 0; k < 12; ++k) psp_store_u32(0x089315DC + 4 * k, INPUT_CASES[k]);
  }
  // Fills guest bytes from a0 for a2 bytes with the low byte of a1. The parameter block test needs
  // a real fill, because it expects zeros in words that osk_build_params does not store itself.
  void fake_memset() {
    fake_fn(eb::memset::address, [this] {
      for (u32 k = 0; k < reg(R_A2); ++k) psp_store_u8(reg(R_A0) + k, static_cast<u8>(reg(R_A1)));
    });
  }
};

TEST_F(OskTest, LanguagesThroughBothTables) {
  struct Case {
    u32 index, dialog, swap, input;
  };
  // Index 6 goes through both tables: the first gives dialog language 9 without the swap, and
  // entry 9 of the second gives input language 9. Indices 7 and 1000 fail the bound of 7, so the
  // first table is not read and they end like index 0.
  const Case CASES[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 4, 1, 4}, {3, 2, 1, 2}, {4, 3, 1, 3},
                        {5, 5, 1, 5}, {6, 9, 0, 9}, {7, 0, 0, 0}, {1000, 0, 0, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.index);
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, c.index);
    // The fill keeps one case's results from passing for the next one's, and it covers the active
    // byte, which must still read 0xEE because choosing languages does not touch it.
    psp_store_u32(OSK + 116, 0xEEEEEEEE);
    reg(R_A0) = OSK;
    call(eb::osk_set_language::address);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_DIALOG_LANGUAGE), c.dialog);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_SWAP_CONFIRM), c.swap);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_INPUT_LANGUAGE), c.input);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_ACTIVE), 0xEEu);
  }
  // A dialog language of 12 or more, entered at the second table's head with only guest state.
  psp_store_u8(OSK + OSK_SYSTEM_DIALOG_LANGUAGE, 12);
  reg(R_A0) = OSK;
  // 12 is the first value outside the 12-entry table, so the routine stores 0 without reading an
  // entry.
  call(0x08868ab0);
  EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_INPUT_LANGUAGE), 0u);
}

TEST_F(OskTest, ParameterBlockAndTypeMasks) {
  fake_memset();
  struct Case {
    u32 mode, mask;
  };
  // The mode is cut to its low byte before the mask is chosen, so 0x102 counts as mode 2 and gives
  // 0x000F. Modes 0 and 5 match no case and give 0.
  const Case CASES[] = {{1, 0xDF00}, {2, 0x000F}, {3, 0x0101}, {4, 0x0001}, {0, 0}, {5, 0}, {0x102, 0x000F}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode);
    // 116 bytes are the 64-byte block plus the 13 words of the input field, so a word that is
    // neither cleared nor stored shows up as 0xCCCCCCCC.
    for (u32 k = 0; k < 116; ++k) psp_store_u8(OSK + k, 0xCC);
    psp_store_u8(OSK + OSK_SYSTEM_DIALOG_LANGUAGE, 4);
    psp_store_u8(OSK + OSK_SYSTEM_SWAP_CONFIRM, 1);
    psp_store_u8(OSK + OSK_SYSTEM_INPUT_LANGUAGE, 4);
    reg(R_A0) = OSK;
    reg(R_A1) = c.mode;
    // Only mode 1 passes a description. The other modes pass 0, as the initial text always does
    // here, and must get the default text's address instead of a null pointer.
    reg(R_A2) = c.mode == 1 ? 0x09000000 : 0;
    reg(R_A3) = 0;
    reg(R_T0) = 0x09A5E6F8;
    reg(R_T1) = 17;
    reg(R_T2) = 1;
    call(eb::osk_build_params::address);
    // Words 7 to 11, 14 and 15 are zero only through the memset; the others are stored after it.
    // Word 13 points at the input field that directly follows the block.
    const u32 WANT_BLOCK[] = {64, 4, 1, 42, 44, 43, 41, 0, 0, 0, 0, 0, 1, OSK + 64, 0, 0};
    for (u32 k = 0; k < 16; ++k) EXPECT_EQ(psp_load_u32(OSK + 4 * k), WANT_BLOCK[k]) << "block word " << k;
    const u32 WANT_FIELD[] = {1, 0, 4, 0, c.mask, 1, 1, c.mode == 1 ? 0x09000000u : 0x08931628u, 0x08931628, 17,
                              0x09A5E6F8, 0, 0};
    for (u32 k = 0; k < 13; ++k) EXPECT_EQ(psp_load_u32(OSK + 64 + 4 * k), WANT_FIELD[k]) << "field word " << k;
  }
}

TEST_F(OskTest, OpenLocksDimsOrBacksOut) {
  fake_memset();  // the language set-up and the parameter block run for real
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 2);
  u32 refuse = 0;
  // Checking inside the fake proves the order: the controller is locked and the keyboard marked
  // active before the firmware is asked. The captured refuse value becomes the firmware's answer,
  // where anything but 0 is a refusal.
  fake_hle(fw::sceUtilityOskInitStart::nid, [&] {
    EXPECT_EQ(reg(R_A0), OSK);
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 1u);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_ACTIVE), 1u);
    reg(R_V0) = refuse;
  });
  // The fake writes nothing, so the level of 192 checked below comes from osk_open's own store.
  fake_fn(eb::screen_fade_start_black::address, [this] {
    EXPECT_EQ(reg(R_A0), FADE);
    EXPECT_EQ(reg(R_A1), 4u);
    EXPECT_EQ(reg(R_A2), 1u);
  });
  for (refuse = 0; refuse < 2; ++refuse) {
    SCOPED_TRACE(refuse);
    // Clears the level left by the accepted pass, so that the refused pass can show that it does
    // not dim.
    psp_store_u8(FADE + 41, 0);
    reg(R_A0) = OSK;
    reg(R_A1) = 0x7702;  // only the low byte is the mode
    reg(R_A2) = 0x100;
    reg(R_A3) = 0x200;
    reg(R_T0) = 0x300;
    reg(R_T1) = 49;
    reg(R_T2) = 1;
    call(eb::osk_open::address);
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), refuse ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_ACTIVE), refuse ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(FADE + 41), refuse ? 0u : 192u);
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_DIALOG_LANGUAGE), 4u);
    EXPECT_EQ(psp_load_u32(OSK + 64 + 16), 0x000Fu);  // mode 2
    EXPECT_EQ(psp_load_u32(OSK + 64 + 32), 0x200u);
    EXPECT_EQ(psp_load_u32(OSK + 64 + 36), 49u);
    EXPECT_EQ(psp_load_u32(OSK + 64 + 40), 0x300u);
  }
  // Two passes, one fade: a refused open returns without starting it.
  EXPECT_EQ(calls(eb::screen_fade_start_black::address), 1u);
}

TEST_F(OskTest, FrameDrivesTheDialogStates) {
  u32 status = 0;
  fake_hle(fw::sceUtilityOskGetStatus::nid, [&] { reg(R_V0) = status; });
  fake_hle(fw::sceUtilityOskUpdate::nid, [this] { EXPECT_EQ(reg(R_A0), 2u); });
  fake_hle(fw::sceUtilityOskShutdownStart::nid, [] {});
  fake_fn(eb::screen_fade_start_black::address, [] {});  // osk_finish runs for real
  reg(R_A0) = OSK;
  call(eb::osk_frame::address);  // idle: no firmware call at all
  EXPECT_EQ(hle_calls(fw::sceUtilityOskGetStatus::nid), 0u);
  psp_store_u8(OSK + OSK_SYSTEM_ACTIVE, 1);
  // Status 0 has to come last, because it runs osk_finish, which clears the active byte; later
  // frames would then return before asking for the status. Statuses 1, 4 and 5 cause no further
  // call.
  for (const u32 st : {1u, 2u, 3u, 4u, 5u, 0u}) {
    status = st;
    reg(R_A0) = OSK;
    call(eb::osk_frame::address);
  }
  EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_ACTIVE), 0u);  // status 0 finished it
  EXPECT_EQ(calls(eb::screen_fade_start_black::address), 1u);
  EXPECT_EQ(hle_calls(fw::sceUtilityOskUpdate::nid), 1u);
  EXPECT_EQ(hle_calls(fw::sceUtilityOskShutdownStart::nid), 1u);
}

TEST_F(OskTest, FinishRestoresTheInitialTextOnCancel) {
  fake_fn(eb::screen_fade_start_black::address, [this] {
    EXPECT_EQ(reg(R_A1), 1u);
    EXPECT_EQ(reg(R_A2), 0u);
  });
  struct Case {
    u32 result;
    std::vector<u16> initial;
    u32 capacity;
    std::vector<u16> want;
  };
  // Result 1 is the cancelled one. In the second case three units are copied, the count reaches 0
  // and the third unit is overwritten, leaving a, b, 0 and the fourth unit untouched.
  const Case CASES[] = {
      {1, {'a', 'b', 'c', 0}, 9, {'a', 'b', 'c', 0, 0x7777}},
      {1, {'a', 'b', 'c', 'd', 'e', 0}, 3, {'a', 'b', 0, 0x7777}},  // cut at the capacity
      {1, {0}, 9, {0, 0x7777}},
      {2, {'a', 0}, 9, {0x7777, 0x7777}},                            // confirmed: nothing copied
      {1, {'a', 0}, 0, {0x7777, 0x7777}},                            // no room at all
  };
  constexpr u32 INITIAL = 0x09000000, OUTPUT = 0x09001000;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.capacity);
    // The 0x7777 filler marks units that were never written, which shows exactly where the copy
    // stopped.
    for (u32 k = 0; k < 16; ++k) psp_store_u16(OUTPUT + 2 * k, 0x7777);
    for (u32 k = 0; k < c.initial.size(); ++k) psp_store_u16(INITIAL + 2 * k, c.initial[k]);
    psp_store_u32(OSK + OSK_SYSTEM_FIELD_INITIAL, INITIAL);
    psp_store_u32(OSK + OSK_SYSTEM_FIELD_OUTPUT, OUTPUT);
    psp_store_u32(OSK + OSK_SYSTEM_FIELD_CAPACITY, c.capacity);
    psp_store_u32(OSK + OSK_SYSTEM_FIELD_RESULT, c.result);
    // Both bytes start at 1 so that the zeros below must come from osk_finish, which clears them
    // on the confirmed and zero-capacity paths too.
    psp_store_u8(OSK + OSK_SYSTEM_ACTIVE, 1);
    psp_store_u8(INPUT + INPUT_SYSTEM_LOCK, 1);
    reg(R_A0) = OSK;
    call(eb::osk_finish::address);
    for (u32 k = 0; k < c.want.size(); ++k) EXPECT_EQ(psp_load_u16(OUTPUT + 2 * k), c.want[k]) << k;
    EXPECT_EQ(psp_load_u8(OSK + OSK_SYSTEM_ACTIVE), 0u);
    EXPECT_EQ(psp_load_u8(INPUT + INPUT_SYSTEM_LOCK), 0u);
  }
}

}  // namespace
