// The language resource scene and the boot scene: each step's service calls with their
// arguments, the retries, the steps run in one call and both exits of the boot scene.
#include "game/demo/task/demo_test_fixture.h"
#include "game_records/eboot/screen_fade.h"

namespace {

using namespace demo_test;

// BLOCK is the address the faked allocation returns and FOUND the one already published or
// returned by the registry search. They differ, so a check on the published pointer shows which of
// the two it came from.
constexpr u32 BLOCK = 0x09400000, FOUND = 0x09410000;
// Markers with no meaning to the scenes; each differs, so a request word shows which table word
// was copied into it.
constexpr u32 REQ_A = 0x0A0A0001, REQ_B = 0x0B0B0002, REQ_C = 0x0C0C0003;

// Every service the two scenes call is replaced by a logger: a call adds its name and the given
// number of arguments to seen, and returns results[name], which is 0 until a test sets it. The
// default therefore means a failed allocation, a pack that is not ready and a file system that is
// not busy.
class LoadingScenesTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    fake_vec3();
    note(eb::res_registry_alloc::address, "alloc", 3);
    note(eb::res_registry_find::address, "find", 2);
    note(FS_READ, "read", 7);
    note(FS_BUSY, "busy", 1);
    note(eb::menu_lang_resource_load::address, "menu_lang", 1);
    note(eb::state_word_168712_set::address, "fs_state", 3);
    note(ds::fe_res_load::address, "fe_res_load", 1);
    note(eb::text_tables_load_start::address, "tables", 1);
    note(eb::sound_mgr_start_module_thread::address, "sound_start", 1);
    note(eb::sound_mgr_enable::address, "sound_enable", 2);
    note(eb::voice_channel_load_request::address, "voice", 5);
    note(eb::sound_load_busy::address, "sound_busy", 1);
    // The boot scene jumps through this table in guest memory, so it must be filled before any
    // boot step from 0 to 6 runs. The index is the step number, and the order here has to match.
    const u32 steps[] = {dm::boot_step_check::address,      dm::boot_step_pack::address,
                         dm::boot_step_tables_wait::address, dm::boot_step_sound_start::address,
                         dm::boot_step_sound_enable::address, dm::boot_step_voice_setup::address,
                         dm::boot_step_voice_wait::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(DEMO_BOOT_STEP_TABLE + 4 * i, steps[i]);
    set_request(DEMO_REQUEST_LANG_RES, REQ_A, REQ_B, REQ_C);
    // The two boot exits fill different words, so {REQ_A, 0, 0} and {0, REQ_B, 0} tell them apart.
    set_request(DEMO_REQUEST_BOOT, REQ_A, 0, 0);
    set_request(DEMO_REQUEST_BOOT_AFTER_CANCEL, 0, REQ_B, 0);
  }
};

TEST_F(LoadingScenesTest, ModuleEntryRunsTheLanguageResourceScene) {
  // With the resource already published, step 0 only stores -1. Seeing that step after running the
  // entry proves that control went on into the language scene.
  psp_store_u32(GAME + GAME_STATE_LANG_RESOURCE, FOUND);
  run(dm::demo_task_entry::address);
  EXPECT_EQ(step(), 0xFFFFFFFFu);
  EXPECT_TRUE(seen.empty());
}

TEST_F(LoadingScenesTest, AlreadyLoadedResourceFinishesOnTheSecondCall) {
  psp_store_u32(GAME + GAME_STATE_LANG_RESOURCE, FOUND);
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 0xFFFFFFFFu);
  EXPECT_EQ(request(), (std::vector<u32>{0, 0, 0}));
  // Step -1 matches none of steps 0 to 2, so this call takes the last branch, which hands over the
  // request and puts the step back to 0.
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), (std::vector<u32>{REQ_A, REQ_B, REQ_C}));
  EXPECT_EQ(seen, (Log{"vec3"}));
}

TEST_F(LoadingScenesTest, LanguageResourceAllocationIsRetriedEachFrame) {
  // The allocation returns 0 here, so no read is issued and the step stays 0, which makes the next
  // frame ask again.
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(seen, (Log{"alloc " + signed_text(REGISTRY) + " 0 342016"}));  // 0x53800
  EXPECT_EQ(step(), 0u);
}

TEST_F(LoadingScenesTest, LanguageResourceReadUsesTheLanguagesFileNumber) {
  psp_store_u32(WORK + WORK_AREA_LANGUAGE, 3);
  // The table holds 16-bit file numbers, so language 3 is at byte offset 2 * 3 = 6.
  psp_store_u16(FE_LANG_FILE_NUMBERS + 6, 1234);
  results["alloc"] = BLOCK;
  run(dm::lang_res_scene_update::address);
  ASSERT_EQ(seen.size(), 2u);
  // All seven argument registers a0 to t2 are checked; the 0xFFFFFFFF in a3 is logged as a signed
  // -1.
  EXPECT_EQ(seen[1], "read " + signed_text(FILES) + " 1234 " + signed_text(BLOCK) + " -1 0 0 1");
  EXPECT_EQ(step(), 1u);
}

TEST_F(LoadingScenesTest, LanguageResourceWaitPublishesTheBlock) {
  set_step(1);
  // While the read is busy the scene must neither search the registry nor publish a pointer, as
  // the menu step after it relies on a finished block.
  results["busy"] = 1;
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 1u);
  seen.clear();
  results["busy"] = 0;
  results["find"] = FOUND;
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(seen, (Log{"busy " + signed_text(FILES), "find " + signed_text(REGISTRY) + " 0"}));
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_LANG_RESOURCE), FOUND);
  EXPECT_EQ(step(), 2u);
}

TEST_F(LoadingScenesTest, MenuLanguageResourceCountsOnlyTheLowByte) {
  set_step(2);
  // Only the low byte of the result counts, and it must be 1: 0x100 gives 0 and waits, 0x201 gives
  // 1 and moves on.
  results["menu_lang"] = 0x100;
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(seen, (Log{"menu_lang " + signed_text(MENU)}));
  results["menu_lang"] = 0x201;
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 3u);
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), (std::vector<u32>{REQ_A, REQ_B, REQ_C}));
}

TEST_F(LoadingScenesTest, ZeroRequestLeavesTheHandlerRecord) {
  set_request(DEMO_REQUEST_LANG_RES, 0, 0, 0);
  // A request of zeros must not overwrite the record, so the 0x1234 put in its third word
  // beforehand has to survive the end of the scene.
  set_field(GAME_PROCESS_HANDLER + 8, 0x1234);
  set_step(3);
  run(dm::lang_res_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), (std::vector<u32>{0, 0, 0x1234}));
}

TEST_F(LoadingScenesTest, BootSkipsLoadingWhenTheFrontEndIsLoaded) {
  psp_store_u8(FE + FE_RESOURCE_STATE_FLAGS, FE_RESOURCE_STATE_SEQ_DONE);
  set_fade(2);
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 0xFFFFFFFFu);
  EXPECT_TRUE(seen.empty());
  // The loaded check returns before the fade is parked, so a running fade keeps its state.
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 2u);
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), (std::vector<u32>{REQ_A, 0, 0}));
  EXPECT_EQ(field(DEMO_TASK_SKIP_LEVEL), 0u);
}

TEST_F(LoadingScenesTest, BootAfterATitleMenuCancelTakesTheSecondExit) {
  psp_store_u32(FE + FE_RESOURCE_STATE_WORD_8, 1);
  // Step 7 is past the table's last entry, so the head goes straight to the finish, where a
  // non-zero word 8 selects the second exit.
  set_step(7);
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(field(DEMO_TASK_SKIP_LEVEL), 3u);
  EXPECT_EQ(request(), (std::vector<u32>{0, REQ_B, 0}));
}

TEST_F(LoadingScenesTest, BootStepZeroParksTheFadeAndTriesThePack) {
  set_fade(1);
  // Step 0 runs on into step 1 in the same call. The pack load returns 0, so the step stays at 1.
  run(dm::boot_scene_update::address);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_PARKED_STATE), 1u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 0u);
  EXPECT_EQ(seen, (Log{"fs_state " + signed_text(FILES) + " 0 0", "fe_res_load " + signed_text(FE)}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(LoadingScenesTest, BootPackThenTablesWaitThenSoundStart) {
  set_step(1);
  // The low byte of 0x301 is 1, so the pack counts as loaded. Step 1 then starts the tables and
  // returns, leaving the wait to the next call.
  results["fe_res_load"] = 0x301;
  run(dm::boot_scene_update::address);
  EXPECT_EQ(seen, (Log{"fe_res_load " + signed_text(FE), "tables " + signed_text(GAME)}));
  EXPECT_EQ(step(), 2u);
  seen.clear();
  results["busy"] = 1;
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 2u);
  results["busy"] = 0;
  // Step 2 runs on into step 3 once the file system is idle, so a single call takes the step from
  // 2 to 4.
  run(dm::boot_scene_update::address);
  EXPECT_EQ(seen, (Log{"busy " + signed_text(FILES), "busy " + signed_text(FILES),
                       "sound_start " + signed_text(SOUND)}));
  EXPECT_EQ(step(), 4u);
}

TEST_F(LoadingScenesTest, BootPackNotReadyStaysInStepOne) {
  set_step(1);
  // The low byte of 0x100 is 0: not ready, so the table load must not start.
  results["fe_res_load"] = 0x100;
  run(dm::boot_scene_update::address);
  EXPECT_EQ(seen, (Log{"fe_res_load " + signed_text(FE)}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(LoadingScenesTest, BootSoundEnableWaitsForTheModules) {
  set_step(4);
  // Step 4 polls a byte of the sound manager instead of calling a service, so waiting leaves the
  // log empty.
  run(dm::boot_scene_update::address);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(step(), 4u);
  psp_store_u8(SOUND + SOUND_MANAGER_MODULES_LOADED, 1);
  run(dm::boot_scene_update::address);
  EXPECT_EQ(seen, (Log{"sound_enable " + signed_text(SOUND) + " 1"}));
  EXPECT_EQ(step(), 5u);
  // Step 5 does not look at the voice request's result; it moves on at once, and step 6 does the
  // waiting.
  run(dm::boot_scene_update::address);
  EXPECT_EQ(seen.back(), "voice " + signed_text(SOUND) + " 0 5512 5511 5513");
  EXPECT_EQ(step(), 6u);
}

TEST_F(LoadingScenesTest, BootVoiceWaitEndsOnAnythingButOne) {
  set_step(6);
  results["sound_busy"] = 1;
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 6u);
  EXPECT_EQ(request(), (std::vector<u32>{0, 0, 0}));
  results["sound_busy"] = 0x102;  // the low byte is 2: finished
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), (std::vector<u32>{REQ_A, 0, 0}));
}

TEST_F(LoadingScenesTest, BootNegativeStepFinishes) {
  // The step is compared as unsigned, so -2 is far above 7 and never reaches the jump table, which
  // it would index out of range.
  set_step(0xFFFFFFFEu);
  run(dm::boot_scene_update::address);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request(), (std::vector<u32>{REQ_A, 0, 0}));
}

}  // namespace
