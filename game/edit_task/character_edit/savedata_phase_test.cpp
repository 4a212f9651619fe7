// The character creation's savedata phase: the operation's start and results, the fade and the
// release that end the task, and the backdrop and model stage drawn meanwhile.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/demo_sub.h"

namespace {

using namespace edit_test;

constexpr u32 TEXT = 0x090F0000, MODEL0 = 0x09200000, MODEL1 = 0x09210000, VTABLE = 0x09220000;
constexpr u32 UPDATE0 = 0x09A7F000;  // the models' per-frame operation (virtual +0x14), a fake

// Every call the phase makes to draw, load or release goes to a logging fake, and the tests
// compare the complete log. An extra, missing or reordered call therefore fails, not just a wrong
// argument.
class SavedataPhaseTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(TASK + EDIT_TASK_MODELS, MODEL0);
    psp_store_u32(TASK + EDIT_TASK_MODELS + 4, MODEL1);
    psp_store_u32(MODEL0, VTABLE);
    psp_store_u32(MODEL1, VTABLE);
    psp_store_u32(VTABLE + 0x14, UPDATE0);
    // Adds the menu layer byte to the entry just logged, which proves the phase stored 9 before it
    // set the text layer.
    note(eb::text_set_layer::address, "layer", 2, [this] {
      seen.back() += " menu " + std::to_string(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER));
    });
    note(eb::ui_emit_2d_state::address, "2d", 1);
    note(eb::resource_block_setup::address, "start", 3);
    note(eb::save_dialog_step::address, "step", 1);
    note(eb::resource_free_by_block::address, "free", 1);
    note(eb::model_pool_release_slot0::address, "slot0", 2);
    note(eb::resource_record_release::address, "record_release", 2);
    note(eb::model_pool_region_b_close::address, "region_b", 1);
    note(eb::model_pool_slots_clear_b::address, "slots_b", 1);
    note(eb::model_pool_reset::address, "pool_reset", 1);
    note(et::edit_draw_backdrop::address, "backdrop", 2);
    note(eb::render_frame_setup::address, "render", 1);
    note(eb::lighting_camera_light_set::address, "light", 1);
    note(et::edit_model_set_appearance::address, "appearance", 5);
    note(UPDATE0, "update", 1);
    // The shown byte is read at the moment the model is queued, so setting it after the queue call
    // would be caught.
    note(eb::draw_list_add_object::address, "queue", 4, [this] {
      seen.back() += " shown " + std::to_string(psp_load_u8(reg(R_A2) + MODEL_OBJECT_BYTE560));
    });
    set_request(EDIT_REQUEST_SAVEDATA_1);
    set_request(EDIT_REQUEST_SAVEDATA_2);
    const u32 cs = GAME + GAME_STATE_CHARACTER;
    psp_store_u8(cs + 0x13, 1);
    // Each part byte holds its own offset, which makes swapped arguments visible: the appearance
    // call must log 22, 23, the colour and then 21.
    psp_store_u8(cs + 0x15, 0x15);
    psp_store_u8(cs + 0x16, 0x16);
    psp_store_u8(cs + 0x17, 0x17);
    psp_store_u32(cs + 0x1C, 0x00ABCDEF);
  }
  // Sets the step first and clears the log after, so `seen` holds this frame's calls alone.
  void frame(u32 step_value) {
    set_step(step_value);
    seen.clear();
    run(et::edit_savedata_phase::address);
  }
  // These two calls open every frame, before the step is looked at.
  Log head() const { return {"layer " + signed_text(TEXT) + " 0 menu 9", "2d " + signed_text(MENU)}; }
  // The expected calls of the drawing stage, finished for one model before the next begins. It
  // assumes SetUp's 1 at +0x13, so model 1 is shown with 255 and model 0 gets 0.
  Log drawing(u32 backdrop) const {
    Log l = {"backdrop " + signed_text(TASK) + " " + std::to_string(backdrop), "render " + signed_text(RENDER),
             "light " + signed_text(LIGHTS)};
    for (u32 m : {MODEL0, MODEL1}) {
      const std::string ms = signed_text(m);
      l.push_back("appearance " + ms + " 22 23 " + std::to_string(0x00ABCDEF) + " 21");
      l.push_back("update " + ms);
      l.push_back("queue " + signed_text(RENDER) + " 5 " + ms + " 1 shown " + (m == MODEL1 ? "255" : "0"));
    }
    return l;
  }
  static Log join(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  const std::string sd = signed_text(SAVEDATA);
};

TEST_F(SavedataPhaseTest, StartsTheOperationInTheImportsModeAndStepsItTheSameFrame) {
  // 0x80 checks that any nonzero import byte selects the import mode, not just 1.
  for (u32 mode : {0u, 1u, 0x80u}) {
    SCOPED_TRACE(mode);
    psp_store_u8(TASK + EDIT_TASK_IMPORT_MODE, mode);
    frame(0);
    // Start and step appear in one frame because the running step is tested again right after the
    // start sets it. A new character uses mode 32 with backdrop 1, an import mode 96 with backdrop
    // 8.
    EXPECT_EQ(seen, join(join(head(), {"start " + sd + (mode ? " 96 0" : " 32 0"), "step " + sd}), drawing(mode ? 8 : 1)));
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(SavedataPhaseTest, TheOperationsResults) {
  struct Case {
    u32 result, step;
    Log calls;
    u32 request;
  };
  const std::string sm = signed_text(SOUND);
  // Results 1 and 2 return to step 0 with a request; 4 starts the fade without one. Other values
  // keep the operation running, and 0x101 shows that the whole word is compared, since its low
  // byte alone would pass for 1.
  const Case cases[] = {
      {1, 0, {"free " + sd}, EDIT_REQUEST_SAVEDATA_1},
      {2, 0, {"free " + sd}, EDIT_REQUEST_SAVEDATA_2},
      {4, 2, {"fade " + signed_text(FADE) + " 16 1", "sound_id " + sm + " 1 2 0 0 0 0 0", "free " + sd}, 0},
      {0, 1, {}, 0},
      {3, 1, {}, 0},
      {0x101, 1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    results["step"] = c.result;
    // Cleared so that a request left by the previous case can't satisfy this one; result 4 expects
    // none.
    set_field(GAME_PROCESS_HANDLER, 0);
    frame(1);
    // The buffers are freed in the frame of the result, yet the backdrop and models are still
    // drawn in it.
    EXPECT_EQ(seen, join(join(join(head(), {"step " + sd}), c.calls), drawing(1)));
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(request(), c.request);
  }
}

TEST_F(SavedataPhaseTest, AfterTheFadeTheScreensResourcesGoAndTheTaskEnds) {
  // Fade state 2 counts as still running, so the phase keeps drawing and releases nothing. States
  // 0 and 3, tried below, both count as idle.
  set_fade(2);
  frame(2);
  EXPECT_EQ(seen, join(head(), drawing(1)));
  EXPECT_EQ(step(), 2u);
  const std::string m = signed_text(MEMORY);
  for (u32 fade : {0u, 3u}) {
    set_fade(fade);
    // Starting from 3 and 0 makes the phase's own stores of 1 and 3 visible.
    psp_store_u8(TASK + GAME_PROCESS_RUN_STATE, 3);
    set_field(GAME_PROCESS_NEXT_KIND, 0);
    frame(2);
    // No drawing calls follow the releases: the phase returns at once, before the stage that would
    // use the two models.
    EXPECT_EQ(seen, join(head(), {"slot0 " + m + " 0", "slot0 " + m + " 1", "record_release " + signed_text(CACHE) + " 7",
                                  "region_b " + m, "slots_b " + m, "pool_reset " + m}));
    EXPECT_EQ(byte(GAME_PROCESS_RUN_STATE), 1u);
    EXPECT_EQ(field(GAME_PROCESS_NEXT_KIND), 3u);
  }
}

TEST_F(SavedataPhaseTest, AnyOtherStepOnlyDraws) {
  // Steps outside 0 to 2 match no branch, so neither the savedata manager nor the step is touched.
  for (u32 s : {3u, 7u, 0xFFFFFFFFu}) {
    frame(s);
    EXPECT_EQ(seen, join(head(), drawing(1)));
    EXPECT_EQ(step(), s);
  }
  // The shown model follows CharacterSave +0x13.
  psp_store_u8(GAME + GAME_STATE_CHARACTER + 0x13, 0);
  frame(3);
  // Compares single entries because drawing() has model 1 as the shown one, and here the two flags
  // are the other way round.
  EXPECT_TRUE(logged("queue " + signed_text(RENDER) + " 5 " + signed_text(MODEL0) + " 1 shown 255"));
  EXPECT_TRUE(logged("queue " + signed_text(RENDER) + " 5 " + signed_text(MODEL1) + " 1 shown 0"));
}

}  // namespace
