/*
 * Runs the preview routines against a world of fakes and checks two things: the log of calls they
 * make, in order, and the guest memory they leave. The setup tests follow the step counter in the
 * SaveManager, which decides what the next call does, from the support file through the three
 * characters. The other tests set summaries, flags or yaws directly and call one routine. Calls
 * made through frame() start with an empty log, while tests using call() clear the log themselves
 * where they compare it.
 */
#include "game/eboot/savedata_dialogs/preview_test_world.h"

namespace {

using namespace flow_test;
namespace g = game::eboot;

class PreviewTest : public PreviewWorld {
 protected:
  // Runs one build step and returns v0, which is 1 only once the counter has reached 5.
  u32 step() { return frame(g::preview_setup_step::address); }
  u32 counter() { return psp_load_u32(MGR + SAVE_MANAGER_PREVIEW_STEP); }
  void show(u32 n) {
    log.clear();
    reg(R_A0) = MGR;
    reg(R_A1) = n;
    call(g::preview_show::address);
  }
};

// Both file reads come before the image is cleared and the savedata load begins.
TEST_F(PreviewTest, LoadStartReadsTheFilesAndLoadsTheSave) {
  frame(g::preview_load_start::address);
  EXPECT_EQ(log, (Log{"read 12 " + hex(ICONS), "read 13 " + hex(PICTURE), "clear " + hex(IMAGE) + " 1483008",
                      "savedata " + num(MGR) + " 0"}));
}

TEST_F(PreviewTest, SetupStepsTheSupportFileAndTheCharacters) {
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(log, (Log{"file_entry_load " + num(FC) + " 7 5404 0"}));
  EXPECT_EQ(counter(), 1u);

  // While the support file's slot is busy the step must be repeatable: it answers 0 and leaves the
  // counter at 1.
  record_busy = 1;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(counter(), 1u);
  record_busy = 0;
  // +84 and +88 are the flags and the buffer address of cache slot 7. Flag bit 2 means loaded, and
  // only then is the address handed to the PlayerManager at +64.
  psp_store_u16(FC + 84, 2);
  psp_store_u32(FC + 88, 0x08E20000);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(counter(), 2u);
  EXPECT_EQ(psp_load_u32(PM + 64), 0x08E20000u);

  // Record 0 used, 1 not, 2 used with the second motion.
  psp_store_u8(record(0) + 18, 1);
  psp_store_u8(record(2) + 18, 1);
  // A record with 2 here counts as unused. Its summary is set to in use on the next line so that
  // the clearing by its step can be seen.
  psp_store_u8(record(1) + 18, 2);
  psp_store_u8(summary(1), 1);
  // A different value for each byte, 0x80 to 0xF7, so a field copied from a wrong offset shows up.
  for (u32 k = 0; k < 120; ++k) psp_store_u8(record(0) + 19 + k, 0x80 + k);  // +19..+138
  for (u32 k = 0; k < 20; ++k) psp_store_u8(record(0) + 0x6A79E + k, 0xA0 + k);
  // The 20 colour bytes fill +21 to +40, so this is the first byte after them.
  psp_store_u8(summary(0) + 41, 0x5A);  // not copied
  psp_store_u8(summary(0) + 24 + 17, 0x5A);
  psp_store_u8(character(2) + 1248, 1);
  psp_store_u32(character(0) + 4, 0x1);

  // With the slot not ready the summary is already filled, but no character is created and the
  // counter stays at 2. The next step copies the fields again and then goes on.
  vcall_ready = 0;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(log, (Log{"slot_step 0"}));
  EXPECT_EQ(counter(), 2u);
  EXPECT_EQ(psp_load_u8(summary(0)), 1u);
  vcall_ready = 1;
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(log, (Log{"slot_step 0", "create 0", "motion_value " + hex(character(0)) + " 1",
                      "motion_start " + num(character(0)) + " 1 119 -1", "record140 0 2",
                      "joints " + num(character(0))}));
  EXPECT_EQ(counter(), 3u);
  // The hidden bit 4 is added to the earlier flag 1, so a new preview starts out hidden with its
  // other flags kept.
  EXPECT_EQ(psp_load_u32(character(0) + 4), 0x5u);
  EXPECT_EQ(psp_load_u16(character(0) + 1338), 500u);
  // The copied fields.
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(psp_load_u8(summary(0) + 16 + k), 0x80 + k);
  EXPECT_EQ(psp_load_u32(summary(0) + 44), psp_load_u32(record(0) + 28));
  EXPECT_EQ(psp_load_u16(summary(0) + 48), psp_load_u16(record(0) + 32));
  // From +44 to +119 each summary field sits 16 bytes above its place in the record, so +50 comes
  // from +34. The look bytes do not follow this: +16 comes from +19.
  for (u32 k = 50; k < 60; k += 2) EXPECT_EQ(psp_load_u16(summary(0) + k), psp_load_u16(record(0) + k - 16));
  for (u32 k = 60; k < 120; ++k) EXPECT_EQ(psp_load_u8(summary(0) + k), psp_load_u8(record(0) + k - 16)) << k;
  for (u32 k = 0; k < 20; ++k) EXPECT_EQ(psp_load_u8(summary(0) + 21 + k), 0xA0 + k);
  // Five 12-byte entries end at +119. A sixth would bring in record byte +104, which is 0xD5, so 0
  // shows that the loop stopped in time.
  EXPECT_EQ(psp_load_u8(summary(0) + 120), 0u);
  EXPECT_EQ(psp_load_u8(summary(0) + 41), 0x5Au);

  // An unused record takes one step with no calls, and the counter still moves on.
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(summary(1)), 0u);
  EXPECT_EQ(counter(), 4u);

  // The last character finishes the build in the same call, so this step already answers 1. Motion
  // 811 comes from the nonzero select byte at +1248.
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log[2], "motion_value " + hex(character(2)) + " 811");
  EXPECT_EQ(psp_load_u32(character(2) + 4), 0x4u);
  EXPECT_EQ(counter(), 5u);
  // Past the last step the routine does no work and keeps answering 1, so it can be called again.
  EXPECT_EQ(step(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PreviewTest, SupportFileNotLoadedLeavesNoAddress) {
  psp_store_u32(MGR + SAVE_MANAGER_PREVIEW_STEP, 1);
  // Flag 1 lacks the loaded bit, so the buffer address is ignored and the old 0x1234 is replaced
  // by 0.
  psp_store_u16(FC + 84, 1);
  psp_store_u32(FC + 88, 0x08E20000);
  psp_store_u32(PM + 64, 0x1234);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(PM + 64), 0u);
}

TEST_F(PreviewTest, ShowTurnsTheShownCharacterAndHidesTheOthers) {
  for (u32 n = 0; n < 4; ++n) psp_store_u8(summary(n), 1);  // the fourth summary is not a preview
  psp_store_u32(character(3) + 4, 0x9);
  psp_store_u32(character(0) + 4, 0x3);
  psp_store_u32(character(1) + 4, 0x4);
  // The yaw falls by 4096 a call until it is within 4096 of 0, then snaps to it: 10000, 5904,
  // 1808, 0.
  psp_store_u32(character(1) + 500, 10000);
  show(1);
  EXPECT_EQ(log, (Log{"pm_step1 " + num(PM), "pm_step2 " + num(PM), "pm_step3 " + num(PM), "pm_step4 " + num(PM),
                      "camera " + num(CAMERA)}));
  EXPECT_EQ(psp_load_u32(character(0) + 4), 0x7u);
  EXPECT_EQ(psp_load_u32(character(1) + 4), 0x0u);
  EXPECT_EQ(psp_load_u32(character(2) + 4), 0x4u);
  EXPECT_EQ(psp_load_u32(character(3) + 4), 0x9u);
  EXPECT_EQ(psp_load_u32(character(1) + 500), 5904u);
  show(1);
  EXPECT_EQ(psp_load_u32(character(1) + 500), 1808u);
  show(1);
  EXPECT_EQ(psp_load_u32(character(1) + 500), 0u);

  // The comparison uses the low halfword as signed, but the step is applied to the whole word:
  // 0x0001E000 reads as -8192 and becomes 0x0001F000. Exactly 4096 or -4096 goes straight to 0,
  // while 4097 still takes a step and leaves 1.
  struct Case {
    u32 yaw, want;
  } cases[] = {{0xFFFFEC78, 0xFFFFFC78}, {0x0001E000, 0x0001F000}, {4096, 0}, {0xFFFFF000, 0}, {4097, 1}};
  for (const Case& c : cases) {
    psp_store_u32(character(2) + 500, c.yaw);
    show(2);
    EXPECT_EQ(psp_load_u32(character(2) + 500), c.want) << c.yaw;
  }
  // A nonzero fixed yaw is stored at once, without turning, and zero-extended: 0xFC00 does not
  // become negative.
  psp_store_u16(MGR + SAVE_MANAGER_PREVIEW_YAW, 0xFC00);
  psp_store_u32(character(0) + 500, 77);
  show(0);
  EXPECT_EQ(psp_load_u32(character(0) + 500), 0xFC00u);
}

TEST_F(PreviewTest, ShowSkipsAbsentCharacters) {
  psp_store_u8(summary(1), 1);
  psp_store_u32(character(0) + 4, 0);
  psp_store_u32(character(2) + 4, 0);
  psp_store_u32(character(1) + 4, 0);
  // Character 0 is chosen but its summary is not in use, so its flags are untouched. Character 1
  // is present and not chosen, so it alone gets the hidden bit.
  show(0x10000);  // the shown index is a signed halfword: 0
  EXPECT_EQ(psp_load_u32(character(0) + 4), 0u);
  EXPECT_EQ(psp_load_u32(character(1) + 4), 4u);
  EXPECT_EQ(psp_load_u32(character(2) + 4), 0u);
}

TEST_F(PreviewTest, CameraPresets) {
  psp_store_float(0x089B4E60, 1.5f);
  // Positions and targets are tables of 16-byte entries, so preset n adds 16 * n to 089b4e70 and
  // 089b4ea0. Preset 2 goes to the goal call instead of the set call.
  const char* want[] = {"camera_set 089b4e70 089b4ea0 1.500000", "camera_set 089b4e80 089b4eb0 1.500000",
                        "camera_goal 089b4e90 089b4ec0 1.500000"};
  for (u32 n = 0; n < 3; ++n) {
    log.clear();
    reg(R_A1) = n;
    call(g::preview_camera_preset::address);
    EXPECT_EQ(log, (Log{want[n]}));
  }
}

TEST_F(PreviewTest, MotionApplyUsesTheSummaryPick) {
  psp_store_u8(summary(2) + 16, 4);
  psp_store_u8(summary(2) + 17, 9);
  log.clear();
  // Only the low halfword counts, so this is character 2. The picked motion id is also
  // sign-extended from 16 bits, which is why the log shows -32763, or 0x8005.
  reg(R_A1) = 0xABC00002;
  call(g::preview_motion_apply::address);
  EXPECT_EQ(log, (Log{"motion_pick 4 9", "motion_value " + hex(character(2)) + " -32763",
                      "motion_start " + num(character(2)) + " -32763 119 -1"}));
}

// The order is part of the check: the characters go first, then cache slot 7 is released, and the
// summaries are cleared last.
TEST_F(PreviewTest, TeardownRemovesReleasesAndClears) {
  frame(g::preview_teardown::address);
  EXPECT_EQ(log, (Log{"remove_all " + num(PM), "destroy_all " + num(PM), "release " + num(FC) + " 7",
                      "summaries_clear " + num(GS)}));
}

}  // namespace
