// The continue screen's phases through cont_task_update and its phase table, over faked save-slot
// screen, model memory, sound, progress flags and front-end drawing; and its closing movie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game_records/cont/cont_task_work.h"
#include "game_records/cont/globals.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "kit_gen/cont.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

namespace {

namespace ct = game::cont;
namespace ds = game::demo_sub;
namespace eb = game::eboot;
namespace im = game::imports;

// Every object has an address of its own, so the first argument in a logged call tells which
// global pointer the code loaded. Most of these are only passed on to fakes; the game state, fade,
// menu and movie player records are also read or written.
constexpr u32 TASK = 0x08C00000, GAME = 0x08800000, FADE = 0x08C10000, MENU = 0x08C20000, TEXT = 0x08C30000,
              RENDER = 0x08C40000, SOUND = 0x08C50000, LIGHT = 0x08C60000, MEMORY = 0x08C70000,
              PLAYERS = 0x08C80000, SAVE = 0x08C90000, FE = 0x08CA0000, PLAYER = 0x08CB0000;
// Any recognisable number will do: the movie handler has to take it from the player's record and
// pass it on unchanged when it sets the event flag.
constexpr u32 FLAG_ID = 0x4A000001;

// Runs the real update and phase code against named fakes. A fake logs its name and arguments, and
// a function in answers supplies its return value, so a test sets the inputs, runs one frame and
// compares the log with the stored fields.
class ContTaskTest : public CallLogTest {
 protected:
  // fade_state is copied into the fade record by frame_in, and select is what the save-slot step
  // returns: 0 to go on waiting, 1 for a picked save, 2 for backing out.
  u32 fade_state = 0, select = 0;
  std::vector<u32> flags_set_in_game;  // progress flags the fakes report set

  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(ct::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(LIGHT_SET_PTR, LIGHT);
    psp_store_u32(MEMORY_OBJECT_PTR, MEMORY);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(SAVEDATA_SYSTEM_PTR, SAVE);
    psp_store_u32(FE_RESOURCE_STATE_PTR, FE);
    psp_store_u32(MOVIE_PLAYER, PLAYER);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, FLAG_ID);
    // The entries must be in phase order, since the update jumps to word number phase of this
    // table. They are labels inside cont_task_update that rely on its open frame and on s0, so
    // they are reached through the update and not called by themselves.
    const u32 handlers[] = {ct::cont_phase_fade_in::address, ct::cont_phase_prepare::address,
                            ct::cont_phase_select::address,  ct::cont_phase_close::address,
                            ct::cont_phase_resume::address,  ct::cont_phase_wait_back::address,
                            ct::cont_phase_back::address};
    for (u32 i = 0; i < 7; ++i) psp_store_u32(CONT_PHASE_TABLE + 4 * i, handlers[i]);
    // The last number is how many argument registers are logged. The sound request has 8, which
    // takes in a0 to a3 and then t0 to t3.
    fn("text_set_layer", eb::text_set_layer::address, 2);
    fn("ui_2d", eb::ui_emit_2d_state::address, 1);
    fn("loader_batch_setup", eb::loader_batch_setup::address, 1);
    fn("halfword348", eb::model_halfword348_set::address, 2);
    fn("fade", eb::screen_fade_start_black::address, 3);
    fn("sound", eb::sound_request_by_id::address, 8);
    fn("area_clear", eb::model_area_clear::address, 1);
    fn("area_reserve", eb::model_area_reserve::address, 3);
    fn("forward_15206", eb::model_forward_15206::address, 2);
    fn("players_clear", eb::player_manager_clear::address, 1);
    fn("block_setup", eb::resource_block_setup::address, 3);
    fn("select", eb::save_select_step::address, 1);
    fn("free_block", eb::resource_free_by_block::address, 1);
    fn("select_release", eb::save_select_release::address, 1);
    fn("release_slot", eb::resource_release_slot::address, 1);
    fn("resource_query", eb::model_resource_query::address, 1);
    fn("forward_15197", eb::model_forward_15197::address, 1);
    fn("sound_mode", eb::sound_mode_set::address, 2);
    fn("fixup_a", eb::progress_flags_fixup_a::address, 1);
    fn("fixup_b", eb::progress_flags_fixup_b::address, 1);
    fn("flag_test", eb::progress_flag_test::address, 2);
    fn("flag_set", eb::progress_flag_set::address, 2);
    fn("bonus", eb::counter_696e8_add_capped::address, 2);
    fn("percent", eb::record_value_percent::address, 4);
    fn("pair_call", eb::record_byte168_pair_call::address, 2);
    fn("slots_refresh", eb::record_slots_refresh::address, 1);
    fn("nonzero", eb::vec3_bits_nonzero::address, 1);
    fn("forward_14362", eb::model_forward_14362::address, 1);
    fn("fe_free", ds::fe_res_free::address, 1);
    fn("image_a", ds::fe_draw_image_a::address, 2);
    fn("image_b", ds::fe_draw_image_b::address, 1);
    fn("lang_image", ds::fe_draw_lang_image::address, 2);
    fn("load_modules", ds::movie_load_modules::address, 2);
    fn("open", ds::movie_open::address, 2);
    fn("update", ds::movie_update::address, 1);
    fn("unload", ds::movie_unload_modules::address, 1);
    hle("set_flag", im::sceKernelSetEventFlag::nid, 2);
    answers["select"] = [this] { return select; };
    // The list is searched at the time of the call with the flag id in a1, so a test can change it
    // between frames. The flag_set fake does not add to it: flag 202 still reads as unset after
    // the bonus.
    answers["flag_test"] = [this] {
      for (u32 f : flags_set_in_game)
        if (f == reg(R_A1)) return 1u;
      return 0u;
    };
    // Ors the three words, so the answer depends on their bits alone, and a record with one set
    // word counts as present.
    answers["nonzero"] = [this] {
      return psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1u : 0u;
    };
    // Adds a bit above the low half so that the caller's mask shows: for 242 the fake returns
    // 0x100F2, and the pair call must get 0xF2, which is 242.
    answers["percent"] = [this] { return 0x10000 + reg(R_A2); };
  }
  // Runs one frame from a chosen phase. The phase is written anew each time, so a test can enter
  // at any phase without playing through the earlier ones. The call goes through cont_task_entry,
  // which also covers its jump into the update.
  void frame_in(u32 phase) {
    events.clear();
    // This is the word fade_finished reads: 0 and 3 mean finished, other values still running.
    psp_store_u32(FADE + 28, fade_state);
    psp_store_u32(TASK + CONT_TASK_WORK_PHASE, phase);
    reg(R_A0) = TASK;
    call(ct::cont_task_entry::address);
  }
  u32 phase() { return psp_load_u32(TASK + CONT_TASK_WORK_PHASE); }
  // Puts the two set-up calls before a phase's own calls and the four drawing calls after them,
  // the order of a frame that ends in the drawing.
  static std::vector<std::string> with_draw(std::vector<std::string> v) {
    v.insert(v.begin(), {"text_set_layer", "ui_2d"});
    for (const char* d : {"forward_14362", "image_a", "image_b", "lang_image"}) v.push_back(d);
    return v;
  }
  // For phases 4 and 6, which go straight to the return once they have released what the drawing
  // would use.
  static std::vector<std::string> without_draw(std::vector<std::string> v) {
    v.insert(v.begin(), {"text_set_layer", "ui_2d"});
    return v;
  }
};

TEST_F(ContTaskTest, EveryUpdateCountsTheFrameAndSetsTheTwoDState) {
  u32 sp_seen = 0;
  answers["text_set_layer"] = [&] {
    // Taken inside the first call, while the update's frame is still open, so the saved return
    // address can be found from it afterwards.
    sp_seen = reg(R_SP);
    return 0u;
  };
  psp_store_u16(GAME + GAME_STATE_FRAME_COUNTER, 0x7FFE);
  frame_in(9);  // no phase: the background only
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_FRAME_COUNTER), 0x7FFFu);
  EXPECT_EQ(sp_seen, STACK_TOP - 32);  // the update's 32-byte frame, ra at +12
  EXPECT_EQ(psp_load_u32(sp_seen + 12), RETURN_POINT);
  // The counter is a halfword and wraps: 0xFFFF + 1 is masked to 0.
  psp_store_u16(GAME + GAME_STATE_FRAME_COUNTER, 0xFFFF);
  frame_in(9);
  EXPECT_EQ(psp_load_u16(GAME + GAME_STATE_FRAME_COUNTER), 0u);
  // This 9 is the draw layer stored in every update. That it equals the phase passed above is
  // chance.
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 9u);
  EXPECT_EQ(names(), with_draw({}));
  EXPECT_EQ(events[0], (LoggedCall{"text_set_layer", {TEXT, 0}}));
  EXPECT_EQ(events[1], (LoggedCall{"ui_2d", {MENU}}));
  EXPECT_EQ(named("image_a")[0], (LoggedCall{"image_a", {FE, 2}}));
  EXPECT_EQ(named("lang_image")[0], (LoggedCall{"lang_image", {FE, 2}}));
  EXPECT_EQ(named("forward_14362")[0].args[0], LIGHT);
  EXPECT_EQ(phase(), 9u);
}

TEST_F(ContTaskTest, FadeInThenPrepareTheSaveSlotScreen) {
  frame_in(0);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_FLAGS), 0x20u);
  EXPECT_EQ(names(), with_draw({"loader_batch_setup", "halfword348", "fade", "sound"}));
  EXPECT_EQ(named("fade")[0].args, (std::vector<u32>{FADE, 16, 0}));
  EXPECT_EQ(named("sound")[0].args, (std::vector<u32>{SOUND, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(named("halfword348")[0].args, (std::vector<u32>{LIGHT, 0}));
  EXPECT_EQ(phase(), 1u);
  // With a fade running, phase 1 only draws and stays. State 3 further down lets it through, just
  // as 0 would.
  fade_state = 1;
  frame_in(1);
  EXPECT_EQ(names(), with_draw({}));
  EXPECT_EQ(phase(), 1u);
  fade_state = 3;
  // A leftover value, to show that the preparation clears this word before the selection starts.
  psp_store_u32(TASK + CONT_TASK_WORK_WORD_32, 7);
  frame_in(1);
  EXPECT_EQ(names(), with_draw({"area_clear", "area_reserve", "forward_15206", "players_clear", "block_setup"}));
  EXPECT_EQ(named("area_reserve")[0].args, (std::vector<u32>{MEMORY, 0x86000, 0x57000}));
  EXPECT_EQ(named("forward_15206")[0].args, (std::vector<u32>{MEMORY, CONT_MODEL_DATA}));
  EXPECT_EQ(named("block_setup")[0].args, (std::vector<u32>{SAVE, 0, 0}));
  EXPECT_EQ(phase(), 2u);
  EXPECT_EQ(psp_load_u32(TASK + CONT_TASK_WORK_WORD_32), 0u);
}

TEST_F(ContTaskTest, SelectWaitsTakesOverOrBacksOut) {
  select = 0;
  frame_in(2);
  EXPECT_EQ(names(), with_draw({"select"}));
  EXPECT_EQ(phase(), 2u);
  select = 1;
  frame_in(2);
  // A picked save starts the fade to black but releases nothing yet, because the save-slot screen
  // stays visible until the fade ends.
  EXPECT_EQ(names(), with_draw({"select", "fade"}));
  EXPECT_EQ(named("fade")[0].args, (std::vector<u32>{FADE, 16, 1}));
  EXPECT_EQ(phase(), 3u);
  select = 2;
  frame_in(2);
  // Backing out frees the block at once, while the screen's own release waits for phase 6. The new
  // phase is the old one plus 3, so 2 becomes 5 and the closing phases 3 and 4 are passed over.
  EXPECT_EQ(names(), with_draw({"select", "free_block", "fade", "sound"}));
  EXPECT_EQ(named("sound")[0].args, (std::vector<u32>{SOUND, 1, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(phase(), 5u);
}

TEST_F(ContTaskTest, CloseWaitsForTheFadeThenReleasesTheScreen) {
  fade_state = 2;
  frame_in(3);
  // The save-slot step goes on running during the fade, but its answer is no longer looked at, so
  // a second pick cannot change the outcome.
  EXPECT_EQ(names(), with_draw({"select"}));
  EXPECT_EQ(phase(), 3u);
  fade_state = 0;
  frame_in(3);
  // The screen is released before the block is freed, and both wait for the end of the fade.
  EXPECT_EQ(names(), with_draw({"select_release", "free_block"}));
  EXPECT_EQ(named("select_release")[0].args[0], SAVE);
  EXPECT_EQ(phase(), 4u);
}

TEST_F(ContTaskTest, ResumeHandsOverToTheClosingMovie) {
  // Bit 0x20 is cleared and its neighbour kept: 0x21 becomes 0x01.
  psp_store_u32(GAME + GAME_STATE_FLAGS, 0x21);
  // The rank is a signed byte: 0xFE is -2 and must reach the sound call as 0xFFFFFFFE.
  psp_store_u8(GAME + GAME_STATE_LOBBY_RANK, 0xFE);
  // This bit together with an unset flag 202 grants the 3000. Flag 202 is set right after, which
  // makes the bonus a one-time gift.
  psp_store_u32(GAME + GAME_STATE_SAVE_FLAG_LAST, 0x1000000);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(CONT_MOVIE_HANDLER + 4 * i, 0xA0 + i);
  psp_store_u32(STACK_TOP, 0x5EED);  // the caller's word just above the update's frame
  frame_in(4);
  EXPECT_EQ(psp_load_u32(STACK_TOP), 0x5EEDu);  // the record copy is three words, inside the frame
  // The three flag tests ask for 202, then 2, then 99. Since neither 2 nor 99 is set, the four
  // record updates follow, and the handler record is checked last.
  EXPECT_EQ(names(), without_draw({"fe_free", "release_slot", "resource_query", "forward_15197", "sound_mode",
                                   "fixup_a", "flag_test", "bonus", "flag_set", "fixup_b", "flag_test", "flag_test",
                                   "percent", "pair_call", "percent", "pair_call", "percent", "pair_call", "percent",
                                   "pair_call", "slots_refresh", "nonzero"}));
  EXPECT_EQ(named("fe_free")[0].args[0], FE);
  EXPECT_EQ(named("sound_mode")[0].args, (std::vector<u32>{SOUND, 0xFFFFFFFE}));
  EXPECT_EQ(named("bonus")[0].args, (std::vector<u32>{GAME, 3000}));
  EXPECT_EQ(named("flag_set")[0].args, (std::vector<u32>{GAME, 202}));
  const auto tests = named("flag_test");
  EXPECT_EQ(tests[0].args, (std::vector<u32>{GAME, 202}));
  EXPECT_EQ(tests[1].args, (std::vector<u32>{GAME, 2}));
  EXPECT_EQ(tests[2].args, (std::vector<u32>{GAME, 99}));
  const auto percents = named("percent"), pairs = named("pair_call");
  const u32 k[] = {2, 3, 4, 0}, n[] = {242, 237, 236, 235};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(percents[i].args, (std::vector<u32>{GAME, k[i], n[i], 0}));
    EXPECT_EQ(pairs[i].args, (std::vector<u32>{GAME, n[i]}));  // the low 16 bits of 0x10000 + n
  }
  EXPECT_EQ(psp_load_u8(GAME + GAME_STATE_PENDING_EVENT), 0xFFu);
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_FLAGS), 0x01u);
  // The movie handler keeps its own steps in the same word, so it has to start from 0 before the
  // handler is exchanged.
  EXPECT_EQ(phase(), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_HANDLER + 4 * i), 0xA0 + i);
  // The task is not ended here; it lives on under the new handler, which ends it after the movie.
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 0u);
}

TEST_F(ContTaskTest, ResumeWithoutBonusOrHandlerRecord) {
  // The bonus needs two things, and this test takes them away one at a time: first flag 202 is
  // already set, then the save's condition bit is missing.
  flags_set_in_game = {202};
  psp_store_u32(GAME + GAME_STATE_SAVE_FLAG_LAST, 0x1000000);
  psp_store_u32(TASK + GAME_PROCESS_HANDLER, 0x55);
  frame_in(4);
  EXPECT_TRUE(named("bonus").empty());
  EXPECT_TRUE(named("flag_set").empty());
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_HANDLER), 0x55u);  // a zero record is not installed
  flags_set_in_game = {};
  // All bits but 0x1000000, so a test of any other bit would wrongly grant the bonus.
  psp_store_u32(GAME + GAME_STATE_SAVE_FLAG_LAST, 0xFEFFFFFF);
  frame_in(4);
  EXPECT_TRUE(named("bonus").empty());
}

TEST_F(ContTaskTest, ResumeEndsWithoutAMovieOnFlagTwoOrNinetyNine) {
  for (u32 flag : {2u, 99u}) {
    flags_set_in_game = {flag};
    // A value other than 1, so that the store that ends the task can be seen.
    psp_store_u8(TASK + GAME_PROCESS_RUN_STATE, 3);
    frame_in(4);
    EXPECT_TRUE(named("percent").empty()) << flag;
    EXPECT_TRUE(named("nonzero").empty()) << flag;
    // The test of flag 202 comes first in both passes. With flag 2 set the test of 99 is skipped,
    // giving 2 calls; with only 99 set all 3 are made.
    EXPECT_EQ(named("flag_test").size(), flag == 2 ? 2u : 3u);
    EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
    EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 10u);
    // Only the way into the movie resets the phase, so a task that ends here keeps 4.
    EXPECT_EQ(phase(), 4u);
  }
}

TEST_F(ContTaskTest, BackingOutEndsWithTaskThree) {
  fade_state = 1;
  frame_in(5);
  EXPECT_EQ(names(), with_draw({}));
  EXPECT_EQ(phase(), 5u);
  fade_state = 3;
  // The frame that sees the fade finished only moves on to phase 6 and still draws; the releases
  // come one frame later.
  frame_in(5);
  EXPECT_EQ(phase(), 6u);
  psp_store_u32(GAME + GAME_STATE_FLAGS, 0xFF);
  frame_in(6);
  EXPECT_EQ(names(), without_draw({"release_slot", "resource_query", "forward_15197", "select_release"}));
  for (const char* model : {"release_slot", "resource_query", "forward_15197"}) {
    EXPECT_EQ(named(model)[0].args, std::vector<u32>{MEMORY}) << model;
  }
  EXPECT_EQ(named("select_release")[0].args, std::vector<u32>{SAVE});
  // 0xFF without bit 0x20 is 0xDF. Both ways out of the screen clear this bit, which the fade-in
  // had set.
  EXPECT_EQ(psp_load_u32(GAME + GAME_STATE_FLAGS), 0xDFu);
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 3u);
}

// Calls the movie handler directly, as the task does once the handler record is installed. The
// phase word now counts the movie's steps: 0 opens, 1 plays, 2 fades the sound, 3 waits for the
// player to stop.
class ContMovieTest : public ContTaskTest {
 protected:
  void update() {
    events.clear();
    reg(R_A0) = TASK;
    call(ct::cont_movie_update::address);
  }
  // The handler takes state 6 as playing; with 0 it treats the movie as over.
  void playing(bool on) { psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, on ? 6 : 0); }
};

TEST_F(ContMovieTest, PlaysTheMovieOfTheGameAndEndsWithTaskTen) {
  // Zero picks movie 48 and anything else 49. 0x80 is included because it is negative as a signed
  // byte and must still count as set.
  for (u32 pick : {0u, 1u, 0x80u}) {
    psp_store_u8(GAME + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, pick);
    // The level is passed on sign-extended, so 0xFF arrives as 0xFFFFFFFF.
    psp_store_u8(GAME + GAME_STATE_SOUND_LEVEL, 0xFF);
    psp_store_u32(TASK + CONT_TASK_WORK_PHASE, 0);
    update();
    // The first frame does all three steps, so the player is already updated in the frame that
    // opens the movie.
    EXPECT_EQ(events, (std::vector<LoggedCall>{{"load_modules", {PLAYER, 0xFFFFFFFF}},
                                               {"open", {PLAYER, pick == 0 ? 48u : 49u}},
                                               {"update", {PLAYER}}}));
    EXPECT_EQ(psp_load_u32(TASK + CONT_TASK_WORK_PHASE), 1u);
  }
  playing(true);
  update();
  EXPECT_EQ(names(), (std::vector<std::string>{"update"}));
  playing(false);
  psp_store_u32(PAD_PRESSED_WORD, 1);  // a press in the frame the movie ends starts no fade
  update();
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"unload", {PLAYER}}}));
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 10u);
  EXPECT_EQ(psp_load_u32(TASK + CONT_TASK_WORK_PHASE), 1u);
}

TEST_F(ContMovieTest, SelectFadesTheSoundOverSixteenFramesThenStopsThePlayer) {
  psp_store_u32(TASK + CONT_TASK_WORK_PHASE, 1);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FULL_VOLUME, 0x8000);
  // An old count, which the press must replace with 16 instead of carrying on from it.
  psp_store_u32(CONT_MOVIE_COUNTDOWN, 99);
  playing(true);
  // A second button is down as well, so the handler has to test the bit for SELECT and not the
  // whole word. The word stays set in the following frames and must not start the fade again.
  psp_store_u32(PAD_PRESSED_WORD, 0x2001);
  update();
  EXPECT_EQ(psp_load_u32(TASK + CONT_TASK_WORK_PHASE), 2u);
  EXPECT_EQ(psp_load_u32(CONT_MOVIE_COUNTDOWN), 16u);
  EXPECT_EQ(names(), (std::vector<std::string>{"update"}));
  // Sixteen passes, from 15 to 0; the loop ends when t wraps below 0. The volume falls in equal
  // steps: 0x8000 * 15 / 16 = 0x7800 in the first pass and 0 in the last.
  for (u32 t = 15; t != 0xFFFFFFFF; --t) {
    update();
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_VOLUME), 0x8000 * t / 16) << t;
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_FADE_COUNTER), t);
    EXPECT_EQ(names(), (std::vector<std::string>{"update"}));
  }
  update();  // the 17th frame: the stop request
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"set_flag", {FLAG_ID, 0x8}}, {"update", {PLAYER}}}));
  EXPECT_EQ(psp_load_u32(TASK + CONT_TASK_WORK_PHASE), 3u);
  EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_FADE_COUNTER), 0u);
  // After the stop request the handler keeps updating the player until it no longer plays, and
  // only then unloads the modules.
  update();
  EXPECT_EQ(names(), (std::vector<std::string>{"update"}));
  playing(false);
  update();
  EXPECT_EQ(names(), (std::vector<std::string>{"unload"}));
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
}

TEST_F(ContMovieTest, MovieEndingDuringTheFadeEndsAtOnceWithoutAStop) {
  psp_store_u32(TASK + CONT_TASK_WORK_PHASE, 2);
  psp_store_u32(CONT_MOVIE_COUNTDOWN, 0);  // this frame's step goes below 0
  // The end of the movie wins over the stop request: no event flag is set and the modules are
  // unloaded in this same frame, though the phase still moves on to 3.
  playing(false);
  update();
  EXPECT_EQ(names(), (std::vector<std::string>{"unload"}));
  EXPECT_EQ(psp_load_u32(TASK + CONT_TASK_WORK_PHASE), 3u);
  // The player is still not playing, yet nothing is unloaded: a phase outside 0 to 3 never looks
  // for the end of the movie.
  psp_store_u32(TASK + CONT_TASK_WORK_PHASE, 7);  // no phase: updates only
  update();
  EXPECT_EQ(names(), (std::vector<std::string>{"update"}));
}

}  // namespace
