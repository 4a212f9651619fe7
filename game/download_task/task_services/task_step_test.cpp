// The task step: the dispatcher, the start-up states 0 to 4 with the prompt's buttons and the
// savedata, result and network sub-states, state 5's set-up and frame loop with both exits, and
// the closing states 6 to 9; every state leaves through the step's common return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/screen_fade.h"
#include "game_records/eboot/work_area.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;
namespace ds = game::demo_sub;
namespace im = game::imports;

// Invented guest addresses for the objects that the step reaches through global pointers. FILES_VT
// and READ_FN belong to FILES: together they give it a method table, so that an indirect file read
// lands in a fake.
constexpr u32 TASK = 0x08C00000, SOUND = 0x08C10000, FILES = 0x08C20000, FILES_VT = 0x08C21000,
              READ_FN = 0x08C22000, SAVE = 0x08C30000, GFX = 0x08C40000, REGISTRY = 0x08C50000, WORK = 0x08C60000,
              SESSION = 0x08C70000, FADE = 0x08C80000;

using Seen = std::vector<std::string>;

// Values are printed as signed, each with a leading space, exactly as note() prints registers; the
// two must agree because logs are compared as text. 0xFFFFFFFF gives " -1".
std::string args(std::initializer_list<u32> v) {
  std::string s;
  for (u32 w : v) s += " " + std::to_string(static_cast<s32>(w));
  return s;
}

// Runs the real step against fakes that log their name and arguments. Tests compare the log as a
// whole, so an extra, missing or reordered logged call fails.
class TaskStepTest : public GuestTest {
 protected:
  // Holds the logged calls of the latest step only, because step_again() empties it first.
  Seen seen;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::demo_sub::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The order matters: entry k must be the case address of state k. The table is written to
    // guest memory by hand, one 32-bit word per state, and has no entry from state 10 on.
    const u32 cases[] = {dt::dl_state_begin::address,       dt::dl_state_load_modules::address,
                         dt::dl_state_wait_modules::address, dt::dl_state_prompt_open::address,
                         dt::dl_state_prompt::address,      dt::dl_state_screens::address,
                         dt::dl_state_fade_in::address,     dt::dl_state_wait_fade::address,
                         dt::dl_state_start_loader::address, dt::dl_state_finish::address};
    for (u32 k = 0; k < 10; ++k) psp_store_u32(DL_TASK_STATE_CASES + 4 * k, cases[k]);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(FILE_SYSTEM_PTR, FILES);
    // The first word of the file system object is its method table, and the entry at +32 is the
    // read that state 5 calls twice.
    psp_store_u32(FILES, FILES_VT);
    psp_store_u32(FILES_VT + 32, READ_FN);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(GRAPHICS_SYSTEM_PTR, GFX);
    psp_store_u32(RESOURCE_REGISTRY_PTR, REGISTRY);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ADHOC_LAYER_PTR, SESSION);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    // States 0 to 4, 6 and 7 are expected to end with this call. The logs expected for 5, 8, 9 and
    // numbers above 9 have no "fe".
    fake_fn(dt::dl_draw_fe_images::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      seen.push_back("fe");
    });
    // Only the sound number in a2 is logged. The other arguments must be zero: the OR tests five
    // registers at once, and the word at sp is the ninth argument, the first one past the eight
    // argument registers.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      seen.push_back("sound" + args({reg(R_A2)}));
    });
  }
  // Fakes a function that logs its first n arguments and returns result in v0. n may be at most 5,
  // the length of r. The name is captured by value because the fake outlives this call.
  void note(u32 address, const std::string& name, int n, u32 result = 0) {
    fake_fn(address, [this, name, n, result] {
      std::string s = name;
      const int r[] = {R_A0, R_A1, R_A2, R_A3, R_T0};
      for (int i = 0; i < n; ++i) s += " " + std::to_string(static_cast<s32>(reg(r[i])));
      seen.push_back(s);
      reg(R_V0) = result;
    });
  }
  // Forces the state before the call; step_again() instead continues from the state that the
  // previous call left.
  void step(u32 state) {
    psp_store_u32(TASK + DL_TASK_STATE_STATE, state);
    step_again();
  }
  void step_again() {
    seen.clear();
    // Set again for each call, since a0 is an ordinary argument register that the step and the
    // fakes may overwrite.
    reg(R_A0) = TASK;
    call(dt::dl_task_step::address);
  }
  u32 state() { return psp_load_u32(TASK + DL_TASK_STATE_STATE); }
  u32 sub() { return psp_load_u32(TASK + DL_TASK_STATE_SUB_STATE); }
  u32 cursor() { return psp_load_u8(TASK + DL_TASK_STATE_CURSOR); }
};

TEST_F(TaskStepTest, StatesFromTenOnDoNothing) {
  // 0xFFFFFFFF shows that the range check is unsigned: as a signed number it would be -1, below
  // ten, and would index in front of the table.
  for (u32 s : {10u, 11u, 0xFFFFFFFFu}) {
    step(s);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(state(), s);
  }
}

TEST_F(TaskStepTest, BeginLoadAndWait) {
  note(eb::sound_record_update::address, "record", 5);
  note(eb::state_word_168712_set::address, "files", 3);
  step(0);
  EXPECT_EQ(seen, (Seen{"record" + args({SOUND, 7, 6651, 0, 0}), "files" + args({FILES, 3, 0}), "fe"}));
  EXPECT_EQ(state(), 1u);
  u32 busy = 0x101;  // only the low byte counts
  // busy is captured by reference so the test can change the answer between steps. The fake logs
  // nothing, so this poll does not show up in the expected logs.
  fake_fn(eb::sound_file_voice_call::address, [this, &busy] {
    EXPECT_EQ(reg(R_A0), SOUND);
    reg(R_V0) = busy;
  });
  fake_fn(dt::dl_module_loader_start::address, [this] {
    EXPECT_EQ(reg(R_A0), TASK);
    seen.push_back("loader" + args({reg(R_A1)}));
  });
  step_again();
  EXPECT_EQ(seen, (Seen{"fe"}));
  EXPECT_EQ(state(), 1u);
  // The word is nonzero but its low byte is 0, so state 1 counts the voice as finished, starts the
  // loader with 0 and moves to state 2.
  busy = 0x100;
  step_again();
  EXPECT_EQ(seen, (Seen{"loader 0", "fe"}));
  EXPECT_EQ(state(), 2u);
  // The loader is faked, so the test writes its done byte itself. State 2 stays put while the byte
  // is 0.
  psp_store_u8(TASK + DL_TASK_STATE_LOADER_DONE, 0);
  step_again();
  EXPECT_EQ(state(), 2u);
  psp_store_u8(TASK + DL_TASK_STATE_LOADER_DONE, 1);
  step_again();
  EXPECT_EQ(state(), 3u);
  EXPECT_EQ(psp_load_u32(DL_MODULES_LOADED_WORD), 10u);
  EXPECT_EQ(seen, (Seen{"fe"}));
}

class PromptTest : public TaskStepTest {
 protected:
  void SetUp() override {
    TaskStepTest::SetUp();
    note(eb::state_word_168712_clear::address, "clear", 1);
    note(eb::resource_block_setup::address, "blocks", 3);
    note(eb::menu_text_block_draw::address, "panel", 4);
    note(eb::menu_table18_text_draw::address, "title", 3);
    note(eb::menu_item_text_draw::address, "choice", 4);
  }
  // Expected tail of a prompt pass, where c is the cursor. The prompt is drawn after the buttons
  // are handled, so c is the cursor after the move, and it is drawn even on the pass that confirms
  // or cancels.
  Seen prompt(u32 c) { return {"panel 16 84 448 120", "title 240 96 30", "choice" + args({184, 176, c, 1}), "fe"}; }
};

// State 3 runs on into state 4 within one call. The cursor is already 1 when the press is read, so
// cross confirms: sound 19 and sub-state 1, not the cancel sound 20.
TEST_F(PromptTest, OpeningRunsThePromptAtOnce) {
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);  // already pressed: it acts in the same call
  step(3);
  Seen expect = {"clear" + args({FILES}), "sound 17", "blocks" + args({SAVE, 0, 0}), "sound 19"};
  for (const auto& s : prompt(1)) expect.push_back(s);
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(state(), 4u);
  EXPECT_EQ(sub(), 1u);
}

// Cursor 1 is the left choice and 0 the right one. Pad bits are 0x80 left, 0x20 right, 0x4000
// cross and 0x2000 circle. A move towards the side already selected makes no sound.
TEST_F(PromptTest, ButtonsMoveTheCursorConfirmOrCancel) {
  struct Case {
    u32 pad, cursor_before;
    // Calls expected before the prompt is drawn; on a confirm this includes the savedata block
    // set-up as well as the sound.
    Seen sounds;
    u32 cursor_after, state_after, sub_after;
  } cases[] = {
      {0x0080, 0, {"sound 23"}, 1, 4, 0},
      {0x0080, 1, {}, 1, 4, 0},
      {0x0020, 1, {"sound 23"}, 0, 4, 0},
      {0x0020, 0, {}, 0, 4, 0},
      {0x00A0, 0, {"sound 23"}, 1, 4, 0},  // left and right: only left
      {0x2000, 1, {"sound 20"}, 1, 6, 0},
      {0x4000, 0, {"sound 20"}, 0, 6, 0},  // cross on the right choice cancels
      {0x4000, 1, {"blocks" + args({SAVE, 0, 0}), "sound 19"}, 1, 4, 1},
      {0x0000, 1, {}, 1, 4, 0},
      {0x0001, 1, {}, 1, 4, 0},  // other buttons do nothing
      {0x8010, 0, {}, 0, 4, 0},
  };
  for (const Case& c : cases) {
    // A failure prints the pad in decimal, 0x4000 as 16384. The cursor is not printed, so cases
    // with the same pad share a trace.
    SCOPED_TRACE(c.pad);
    psp_store_u32(PAD_PRESSED_WORD, c.pad);
    // Cursor and sub-state are rewritten for each case because the one before may have changed
    // them, as a confirm does by leaving sub-state 1.
    psp_store_u8(TASK + DL_TASK_STATE_CURSOR, c.cursor_before);
    psp_store_u32(TASK + DL_TASK_STATE_SUB_STATE, 0);
    step(4);
    Seen expect = c.sounds;
    for (const auto& s : prompt(c.cursor_after)) expect.push_back(s);
    EXPECT_EQ(seen, expect);
    EXPECT_EQ(cursor(), c.cursor_after);
    EXPECT_EQ(state(), c.state_after);
    EXPECT_EQ(sub(), c.sub_after);
  }
}

TEST_F(TaskStepTest, SavedataResultAndNetworkSubStates) {
  u32 save_result = 0, screen_result = 0, net_result = 0;
  // The results are captured by reference, so one set of fakes serves the whole walk through the
  // sub-states. This one logs nothing; its effect shows in the sub-state.
  fake_fn(eb::save_load_task_step::address, [this, &save_result] {
    EXPECT_EQ(reg(R_A0), SAVE);
    reg(R_V0) = save_result;
  });
  note(eb::resource_free_by_block::address, "free", 1);
  fake_fn(dt::dl_result_screen::address, [this, &screen_result] {
    EXPECT_EQ(reg(R_A0), TASK);
    seen.push_back("result");
    reg(R_V0) = screen_result;
  });
  note(eb::work_area_bit0_set::address, "online", 1);
  note(eb::net_session_begin::address, "session", 1);
  fake_fn(eb::net_request_poll_mode2::address, [this, &net_result] {
    EXPECT_EQ(reg(R_A0), SESSION);
    seen.push_back("poll");
    reg(R_V0) = net_result;
  });
  psp_store_u32(TASK + DL_TASK_STATE_SUB_STATE, 1);
  step(4);
  EXPECT_EQ(seen, (Seen{"fe"}));
  EXPECT_EQ(sub(), 1u);
  save_result = 1;
  // Starts at 2 so that the reset to 0 on leaving sub-state 1 can be seen.
  psp_store_u32(TASK + DL_TASK_STATE_RESULT_VIEW, 2);
  step(4);
  EXPECT_EQ(seen, (Seen{"free" + args({SAVE}), "fe"}));
  EXPECT_EQ(sub(), 2u);
  EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_RESULT_VIEW), 0u);
  // The result screen first runs on the step after the savedata task ends, and sub-state 2 repeats
  // until it returns nonzero.
  step(4);
  EXPECT_EQ(seen, (Seen{"result", "fe"}));
  EXPECT_EQ(sub(), 2u);
  screen_result = 1;
  step(4);
  EXPECT_EQ(sub(), 3u);
  // Sub-state 3 opens the session and polls in the same step. The poll returns 0, so sub-state 4
  // is left to poll again.
  step(4);
  EXPECT_EQ(seen, (Seen{"online" + args({WORK}), "session" + args({SESSION}), "poll", "fe"}));
  EXPECT_EQ(sub(), 4u);
  EXPECT_EQ(state(), 4u);
  net_result = 1;
  // Once the poll returns 1, the word at SESSION + 8 decides: 3 goes to the closing fade in state
  // 6, 6 goes on to the screens in state 5.
  psp_store_u32(SESSION + 8, 3);
  step(4);
  EXPECT_EQ(state(), 6u);
  psp_store_u32(SESSION + 8, 6);
  step(4);
  EXPECT_EQ(state(), 5u);
  // Savedata result 2 skips the result screen.
  save_result = 2;
  psp_store_u32(TASK + DL_TASK_STATE_SUB_STATE, 1);
  step(4);
  EXPECT_EQ(sub(), 3u);
  // A sub-state with no case of its own still gets the common image draw and nothing else.
  psp_store_u32(TASK + DL_TASK_STATE_SUB_STATE, 9);
  step(4);
  EXPECT_EQ(seen, (Seen{"fe"}));
}

// State 5 runs its whole frame loop inside a single step call, so the fakes must script each frame
// and provide the code that ends the loop.
class ScreensStateTest : public TaskStepTest {
 protected:
  // One return code of the screens step per frame. at() throws when the loop outlasts the script,
  // so a missed exit fails instead of spinning forever.
  std::vector<u32> codes;
  u32 frames = 0, prev_seen = 0;
  void SetUp() override {
    TaskStepTest::SetUp();
    u32 next_block = 0x09000000;
    // Each allocation returns a block 0x100000 above the last, so a test can tell which request
    // ended up in which global. The lambda keeps its own running copy of next_block. Owner id 12
    // is the one freed again on exit.
    fake_fn(eb::res_registry_alloc::address, [this, next_block]() mutable {
      EXPECT_EQ(reg(R_A0), REGISTRY);
      EXPECT_EQ(reg(R_A1), 12u);
      seen.push_back("alloc" + args({reg(R_A2)}));
      reg(R_V0) = next_block;
      next_block += 0x100000;
    });
    note(eb::resource_block_setup::address, "blocks", 3);
    // Destinations of the two file reads. The faked block set-up does not fill them in, so they
    // are supplied here.
    psp_store_u32(SAVE + 16, 0x08E00000);
    psp_store_u32(SAVE + 20, 0x08E10000);
    note(READ_FN, "read", 4);
    note(dt::dl_screens_start::address, "start", 2);
    // The flag is 0 again once the step returns, so it can only be seen set from inside a call.
    fake_fn(dt::dl_font_start::address, [this] {
      EXPECT_EQ(psp_load_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED), 1u);  // held from here to the end
      seen.push_back("font" + args({reg(R_A0)}));
    });
    note(dt::dl_gfx_setup::address, "gfx", 1);
    note(eb::gfx_mem_hooks_set::address, "hooks", 2);
    note(eb::gfx_mem_hooks_set_second::address, "hooks2", 2);
    note(dt::dl_loop_frame_begin::address, "begin", 0);
    note(eb::sound_mgr_frame::address, "sound", 1);
    // Buttons sit at +4 of the controller sample, after the time stamp. The frame number is mixed
    // in, giving 0x4000, 0x4001, 0x4002, so that the newly pressed bits differ from frame to
    // frame.
    fake_hle(im::sceCtrlReadBufferPositive::nid, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      psp_store_u32(reg(R_A0) + 4, 0x4000 | frames);
      seen.push_back("pad");
    });
    fake_fn(dt::dl_pad_store::address, [this] {
      seen.push_back("store" + args({reg(R_A0), reg(R_A1), reg(R_A2)}));
    });
    fake_fn(dt::dl_screens_step::address, [this] {
      seen.push_back("screens");
      reg(R_V0) = codes.at(frames++);
    });
    note(dt::dl_frame_draw::address, "draw", 1);
    note(eb::gfx_wait_frame::address, "wait", 1);
    note(eb::gelib_swap_buffers::address, "swap", 0);
    note(dt::dl_screens_end::address, "end", 0);
    note(eb::gelib_term::address, "term", 0);
    note(dt::dl_font_shutdown::address, "fontoff", 0);
    note(eb::res_registry_free_id::address, "freeid", 2);
    note(eb::resource_free_by_block::address, "freesave", 1);
    note(eb::sound_record_reset::address, "soundreset", 2);
    note(eb::screen_fade_start_black::address, "fade", 3);
  }
};

TEST_F(ScreensStateTest, SetUpThenFramesUntilExitOne) {
  psp_store_u32(DL_PAD_PREV_BUTTONS, 0x4001);
  // This byte and the dim level start nonzero so that their clearing by state 5 is visible.
  psp_store_u8(DL_SAVE_PENDING, 1);
  psp_store_u16(TASK + DL_TASK_STATE_DIM_LEVEL, 99);
  codes = {0, 3, 0x101};  // 3 keeps running; only the low byte counts: 1
  step(5);
  const Seen setup = {"alloc 26624", "alloc 327680", "alloc 67584", "alloc 147456", "blocks" + args({SAVE, 0, 0}),
                      "read" + args({FILES, 12, 0x08E00000, 0xFFFFFFFF}), "read" + args({FILES, 13, 0x08E10000, 0xFFFFFFFF}),
                      "start" + args({DL_SCREENS_START_TEXT, 1}), "font 1", "gfx" + args({TASK}),
                      "hooks" + args({dt::dl_mem_alloc_hook::address, dt::dl_mem_free_hook::address}),
                      "hooks2" + args({dt::dl_mem_alloc_hook::address, dt::dl_mem_free_hook::address})};
  Seen expect = setup;
  for (u32 f = 0; f < 3; ++f) {
    // The third store argument is the buttons now down that were up before: 0x4000 after 0x4001
    // gives 0, 0x4001 after 0x4000 gives 1, 0x4002 after 0x4001 gives 2.
    const u32 b = 0x4000 | f, prev = f == 0 ? 0x4001 : (0x4000 | (f - 1));
    for (const auto& s : Seen{"begin", "sound" + args({SOUND}), "pad", "store" + args({0, b, b & ~prev}), "screens"})
      expect.push_back(s);
    // The exit code is tested right after the screens step, so the last frame is neither drawn nor
    // swapped.
    if (f < 2) for (const auto& s : Seen{"draw" + args({TASK}), "wait" + args({GFX}), "swap"}) expect.push_back(s);
  }
  // Exit 1 frees the savedata block before it resets the sound; the other exits do these two the
  // other way round.
  for (const auto& s : Seen{"end", "term", "fontoff", "freeid" + args({REGISTRY, 12}), "freesave" + args({SAVE}),
                            "soundreset" + args({SOUND, 0}), "fade" + args({FADE, 1, 1})})
    expect.push_back(s);
  EXPECT_EQ(seen, expect);
  EXPECT_EQ(state(), 7u);
  // The blocks follow the allocation order: registry block, display list, then the two work
  // blocks.
  EXPECT_EQ(psp_load_u32(DL_REGISTRY_BLOCK), 0x09000000u);
  EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_DISPLAY_LIST), 0x09100000u);
  EXPECT_EQ(psp_load_u32(DL_WORK_BLOCKS), 0x09200000u);
  EXPECT_EQ(psp_load_u32(DL_WORK_BLOCKS + 4), 0x09300000u);
  EXPECT_EQ(psp_load_u8(DL_SAVE_PENDING), 0u);
  EXPECT_EQ(psp_load_u16(TASK + DL_TASK_STATE_DIM_LEVEL), 0u);
  EXPECT_EQ(psp_load_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED), 0u);
  // The buttons of the exit frame are kept too: frame 2 read 0x4002.
  EXPECT_EQ(psp_load_u32(DL_PAD_PREV_BUTTONS), 0x4002u);
}

TEST_F(ScreensStateTest, ExitsTwoAndMinusHundredResetTheSoundFirst) {
  // The code is a signed low byte: 0x9C is 156 - 256 = -100, so the last two values take the same
  // exit.
  for (u32 code : {2u, 0xFFFFFF9Cu, 0x9Cu}) {
    SCOPED_TRACE(code);
    // Rewinds the script, since the fake indexes codes by this counter and each round supplies one
    // code.
    frames = 0;
    codes = {code};
    step(5);
    // Only the seven closing calls are compared; the set-up and the single frame before them are
    // covered by the test above.
    const Seen tail(seen.end() - 7, seen.end());
    EXPECT_EQ(tail, (Seen{"end", "term", "fontoff", "freeid" + args({REGISTRY, 12}), "soundreset" + args({SOUND, 0}),
                          "freesave" + args({SAVE}), "fade" + args({FADE, 1, 1})}));
    EXPECT_EQ(state(), 7u);
  }
}

// The closing states 6 to 9, each one pass of the step.
class ClosingStatesTest : public TaskStepTest {
 protected:
  void SetUp() override {
    TaskStepTest::SetUp();
    note(eb::screen_fade_start_black::address, "fade", 3);
    note(eb::net_session_slot_set::address, "slot", 1);
    note(eb::work_area_word_set::address, "work", 1);
    // The same function is logged as "clear" in PromptTest; here its entry reads "files".
    note(eb::state_word_168712_clear::address, "files", 1);
    fake_fn(dt::dl_module_loader_start::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      seen.push_back("loader" + args({reg(R_A1)}));
    });
  }
};

// The length is 16 here, while state 5 asks for 1 and goes straight to state 7, so the two ways of
// closing fade at different speeds.
TEST_F(ClosingStatesTest, FadeInStartsASixteenFrameFade) {
  psp_store_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED, 1);
  step(6);
  EXPECT_EQ(state(), 7u);
  EXPECT_EQ(psp_load_u8(GFX + GRAPHICS_SYSTEM_SWAP_SUPPRESSED), 0u);
  EXPECT_EQ(seen, (Seen{"fade" + args({FADE, 16, 1}), "fe"}));
}

TEST_F(ClosingStatesTest, WaitFadeAdvancesWhenNoFadeRuns) {
  // Fade states 1 and 2 hold state 7; 0 and 3 let it go on.
  for (u32 fade : {1u, 2u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    step(7);
    EXPECT_EQ(state(), 7u);
    EXPECT_EQ(seen, (Seen{"fe"}));
  }
  for (u32 fade : {0u, 3u}) {
    psp_store_u32(FADE + SCREEN_FADE_STATE, fade);
    psp_store_u32(WORK + WORK_AREA_FLAGS, 0);
    step(7);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(seen, (Seen{"fe"}));
  }
  // Bit 0 of the work flags marks that the network was brought up, as sub-state 3 does, and only
  // then is the session slot set. The fade state is still 3 from the loop.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  step(7);
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(seen, (Seen{"slot" + args({SESSION}), "fe"}));
}

// With the network flag set, state 8 repeats until the session call returns nonzero, and starts
// neither the loader nor the work word before that.
TEST_F(ClosingStatesTest, StartLoaderWaitsForTheSession) {
  u32 flag = 0;
  fake_fn(eb::net_session_flag_set::address, [this, &flag] {
    EXPECT_EQ(reg(R_A0), SESSION);
    seen.push_back("flag");
    reg(R_V0) = flag;
  });
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  step(8);
  EXPECT_EQ(state(), 8u);
  EXPECT_EQ(seen, (Seen{"flag"}));
  flag = 1;
  step(8);
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(seen, (Seen{"flag", "loader 1", "work" + args({WORK})}));
  // Without the flag the session is not asked at all, and the loader starts at once. It gets 1
  // here, where state 1 passed 0.
  psp_store_u32(WORK + WORK_AREA_FLAGS, 0);
  step(8);
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(seen, (Seen{"loader 1", "work" + args({WORK})}));
}

TEST_F(ClosingStatesTest, FinishWaitsForTheLoader) {
  psp_store_u8(TASK + DL_TASK_STATE_LOADER_DONE, 0);
  psp_store_u8(TASK + DL_TASK_STATE_FINISHED, 0);
  psp_store_u32(TASK + DL_TASK_STATE_END_CODE, 0);
  step(9);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(state(), 9u);
  EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_FINISHED), 0u);
  EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_END_CODE), 0u);
  psp_store_u8(TASK + DL_TASK_STATE_LOADER_DONE, 1);
  // Two passes show that state 9 has no successor: it stays at 9 and repeats its closing writes on
  // each step.
  for (int i = 0; i < 2; ++i) {
    // 7 is neither expected value, so the 1 and the 3 must have been written by this very step.
    psp_store_u8(TASK + DL_TASK_STATE_FINISHED, 7);
    psp_store_u32(TASK + DL_TASK_STATE_END_CODE, 7);
    step(9);
    EXPECT_EQ(state(), 9u);
    EXPECT_EQ(psp_load_u8(TASK + DL_TASK_STATE_FINISHED), 1u);
    EXPECT_EQ(psp_load_u32(TASK + DL_TASK_STATE_END_CODE), 3u);
    EXPECT_EQ(seen, (Seen{"files" + args({FILES})}));
  }
}

}  // namespace
