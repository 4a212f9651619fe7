// The save-data load and front-end load scenes, the language menu with its six GE blocks, and
// the title menu with its rows, bars, outcomes and cancel.
#include <algorithm>

#include "game/demo/task/demo_test_fixture.h"
#include "game_records/eboot/screen_fade.h"

namespace {

using namespace demo_test;

constexpr u32 BLOCK = 0x09400000, PACK = 0x09410000;
constexpr u32 ROW_TEXT = 0x09420000;

// The services of the save-data and front-end load scenes are replaced by loggers, as in the
// loading scenes' test: a result is 0 unless a test sets it.
class MenuScenesTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    note_scene_services();
    note(eb::ui_emit_2d_state::address, "2d", 1);
    note(eb::ge_texfilter_draw_by_kind::address, "filter", 2);
    note(eb::state_word_168712_clear::address, "fs_clear", 1);
    note(eb::state_word_168712_set::address, "fs_set", 3);
    note(eb::res_registry_alloc::address, "alloc", 3);
    note(eb::res_registry_find::address, "find", 2);
    note(eb::res_registry_free_id::address, "free", 2);
    note(eb::resource_block_setup::address, "op_start", 3);
    // The two save-load flows are logged under separate names, so a test can tell which of them
    // the scene steps.
    note(eb::save_load_boot_step::address, "proc", 1);
    note(eb::save_load_task_step::address, "task_proc", 1);
    note(eb::resource_free_by_block::address, "op_free", 1);
    note(eb::settings_snapshot_take::address, "snapshot", 1);
    note(ds::fe_res_load::address, "fe_res_load", 1);
    note(ds::fe_sound_seq_step::address, "seq", 1);
    note(ds::fe_sound_seq2_step::address, "seq2", 1);
    note(eb::sound_mgr_start_module_thread::address, "sound_start", 1);
    note(eb::sound_mgr_enable::address, "sound_enable", 2);
    note(eb::voice_channel_load_request::address, "voice", 5);
    note(eb::sound_load_busy::address, "sound_busy", 1);
    note(eb::language_apply::address, "language", 2);
    note(FS_READ, "read", 7);
    note(FS_BUSY, "busy", 1);
    // Each request carries its own number as the marker, in a word of its choice: word 0 for the
    // save-data load, word 2 for the front-end load.
    set_request(DEMO_REQUEST_SAVE_LOAD, DEMO_REQUEST_SAVE_LOAD, 0, 0);
    set_request(DEMO_REQUEST_FE_LOAD, 0, 0, DEMO_REQUEST_FE_LOAD);
    set_request(DEMO_REQUEST_LANG_MENU, DEMO_REQUEST_LANG_MENU, 1, 0);
  }
};

// ---- save-data load scene

TEST_F(MenuScenesTest, SaveLoadSetsUpAndStepsOnceInTheFirstFrame) {
  // No fade is running but state 3 is parked, so the scene has to put the parked state back.
  set_fade(0);
  psp_store_u32(FADE + SCREEN_FADE_PARKED_STATE, 3);
  results["alloc"] = BLOCK;
  run(dm::save_load_scene_update::address);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 3u);
  // The log is compared whole, so the order counts too: the buffer must exist before the save
  // operation is started on it, and the first step of that operation follows in the same frame.
  EXPECT_EQ(seen, (Log{"layer " + signed_text(TEXTS) + " 0", "2d " + signed_text(MENU), "filter " + signed_text(MENU) + " 9",
                       "fade " + signed_text(FADE) + " 1 0", "fs_clear " + signed_text(FILES),
                       "alloc " + signed_text(REGISTRY) + " 24 1483008",  // 0x16a100
                       "op_start " + signed_text(SAVEDATA) + " 0 " + signed_text(BLOCK), "proc " + signed_text(SAVEDATA)}));
  EXPECT_EQ(step(), 1u);
}

// The scene steps the start-up flow (which applies the loaded settings and, with no save, looks
// for the import savedata), not the short flow of the tasks that only load and verify.
TEST_F(MenuScenesTest, SaveLoadStepsTheStartUpFlowNotTheTaskFlow) {
  results["alloc"] = BLOCK;
  // The step result stays 0, which means unfinished, so three frames give three calls: one in the
  // set-up frame and one in each of the next two.
  for (u32 frame = 0; frame < 3; ++frame) run(dm::save_load_scene_update::address);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "proc " + signed_text(SAVEDATA)), 3);
  EXPECT_FALSE(logged("task_proc " + signed_text(SAVEDATA)));
}

TEST_F(MenuScenesTest, SaveLoadKeepsARunningFadeAndRetriesAMissingBuffer) {
  // A fade in state 2 must win over the parked 3. The allocation also returns 0 here, so the
  // operation is not stepped and the scene stays in step 0 to try again.
  set_fade(2);
  psp_store_u32(FADE + SCREEN_FADE_PARKED_STATE, 3);
  run(dm::save_load_scene_update::address);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 2u);
  EXPECT_FALSE(logged("proc " + signed_text(SAVEDATA)));
  EXPECT_EQ(step(), 0u);
}

TEST_F(MenuScenesTest, SaveLoadResultsOneAndTwo) {
  // Both results end the operation the same way; only the snapshot differs. Each pass clears the
  // log and sets the step back to 1, because the fixture is shared by the two passes.
  for (u32 r : {1u, 2u}) {
    SCOPED_TRACE(r);
    seen.clear();
    set_step(1);
    // A result of 3 is not an end: the scene stays in step 1 and steps the operation again on the
    // next frame.
    results["proc"] = 3;
    run(dm::save_load_scene_update::address);
    EXPECT_EQ(step(), 1u);
    results["proc"] = r;
    seen.clear();
    run(dm::save_load_scene_update::address);
    Log want{"layer " + signed_text(TEXTS) + " 0", "2d " + signed_text(MENU), "filter " + signed_text(MENU) + " 9",
             "proc " + signed_text(SAVEDATA), "op_free " + signed_text(SAVEDATA), "free " + signed_text(REGISTRY) + " 24",
             "fade " + signed_text(FADE) + " 16 1"};
    // Only result 1 takes the settings snapshot, and it comes after the buffer is freed and the
    // fade has started.
    if (r == 1) want.push_back("snapshot " + signed_text(GAME));
    EXPECT_EQ(seen, want);
    EXPECT_EQ(step(), 2u);
    // Step 2 waits for the closing fade: state 1 holds the scene, and state 3 lets it end and hand
    // over its request.
    set_fade(1);
    run(dm::save_load_scene_update::address);
    EXPECT_EQ(step(), 2u);
    set_fade(3);
    run(dm::save_load_scene_update::address);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(request()[0], DEMO_REQUEST_SAVE_LOAD);
  }
}

// ---- front-end load scene

TEST_F(MenuScenesTest, FrontEndLoadRunsEveryStepInOneFrameWhenLoaded) {
  // With all three loads done at once, each step runs on into the next, so one call goes from step
  // 0 to the end of the scene.
  results["fe_res_load"] = results["seq"] = results["seq2"] = 1;
  set_fade(2);
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(seen, (Log{"fs_set " + signed_text(FILES) + " 0 0", "fe_res_load " + signed_text(FE), "seq " + signed_text(FE),
                       "seq2 " + signed_text(FE), "fs_clear " + signed_text(FILES), "vec3"}));
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 2u);  // parked and put back in the same frame
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(request()[2], DEMO_REQUEST_FE_LOAD);
}

TEST_F(MenuScenesTest, FrontEndLoadWaitsAndKeepsAFadeStartedMeanwhile) {
  set_fade(1);
  // The first call parks the fade and stops at step 1, because the pack load returns 0.
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 0u);
  // The low byte of 0x100 is 0, so this still counts as not loaded.
  results["fe_res_load"] = 0x100;
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(step(), 1u);
  results["fe_res_load"] = 1;
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(step(), 2u);
  // A result of 2 moves on as well, so this step does not insist on 1. The next one returns 0 and
  // holds the scene at step 3.
  results["seq"] = 2;
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(step(), 3u);
  // State 1 was parked at the start. Putting it back now would overwrite the new fade, so the end
  // must leave state 2 alone.
  set_fade(2);  // started by someone else
  results["seq2"] = 1;
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(psp_load_u32(FADE + SCREEN_FADE_STATE), 2u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(MenuScenesTest, FrontEndLoadFrameHoldsTheReturnAddress) {
  u32 ra = 0, sp = 0;
  // The stack is read inside the faked call because the frame exists only while the scene runs. It
  // must be 32 bytes, with the caller's return address saved at +12.
  fake_fn(eb::state_word_168712_set::address, [&] {
    sp = reg(R_SP);
    ra = psp_load_u32(sp + 12);
  });
  run(dm::fe_load_scene_update::address);
  EXPECT_EQ(sp, STACK_TOP - 32);
  EXPECT_EQ(ra, RETURN_POINT);
}

TEST_F(MenuScenesTest, FrontEndLoadIgnoresOtherSteps) {
  // Steps 4 and -1 are outside this scene's range, and neither may call a service. The loading
  // scenes differ: there a step of -1 ends the scene.
  set_step(4);
  run(dm::fe_load_scene_update::address);
  set_step(0xFFFFFFFFu);
  run(dm::fe_load_scene_update::address);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
