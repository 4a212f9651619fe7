// The movie task's three handlers: the overlay steps before and after the movie, the movie with
// its skip, and the handler records each installs, over faked overlay loading and movie player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/demo_sub/front_end/call_log.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/movie/globals.h"
#include "game_records/movie/movie_task_work.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/movie.h"

namespace {

namespace mv = game::movie;
namespace ds = game::demo_sub;
namespace eb = game::eboot;

constexpr u32 TASK = 0x08C00000, WORK = 0x08000000, PLAYER = 0x08CB0000, GAME = 0x08800000;

// Every routine the handlers call outside the movie module is replaced by a logged fake,
// registered with its name and the number of arguments to record. A test calls one handler at a
// time, as the task would once per step, and compares the logged calls with the phase and handler
// words left in the task record.
class MovieTaskTest : public CallLogTest {
 protected:
  // What the faked overlay_slot_holds and overlay_slot_load_status return. The answers read these
  // when called, so a test can change them between runs. The defaults describe an empty slot whose
  // read is finished at the first poll.
  u32 holds = 0, status = 0;
  void SetUp() override {
    CallLogTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(mv::kit_register_module);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(MOVIE_PLAYER, PLAYER);
    psp_store_u32(GAME_STATE_PTR, GAME);
    fn("holds", eb::overlay_slot_holds::address, 3);
    fn("load_start", eb::overlay_slot_load_start::address, 3);
    fn("load_status", eb::overlay_slot_load_status::address, 1);
    fn("load", eb::overlay_slot_load::address, 3);
    fn("nonzero", eb::vec3_bits_nonzero::address, 1);
    fn("load_modules", ds::movie_load_modules::address, 2);
    fn("open", ds::movie_open::address, 2);
    fn("update", ds::movie_update::address, 1);
    fn("unload", ds::movie_unload_modules::address, 1);
    answers["holds"] = [this] { return holds; };
    answers["load_status"] = [this] { return status; };
    // Reads the three words at a0, which is the stack copy made by record_copy, so the answer
    // depends on what the handler really copied.
    answers["nonzero"] = [this] {
      return psp_load_u32(reg(R_A0)) | psp_load_u32(reg(R_A0) + 4) | psp_load_u32(reg(R_A0) + 8) ? 1u : 0u;
    };
    // Each record has its own base and each word its own offset, so a handler word shows both its
    // source and its position: 0xC1 can only be word 1 of MOVIE_TASK_SUB_HANDLER.
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u32(MOVIE_TASK_PLAY_HANDLER + 4 * i, 0xB0 + i);
      psp_store_u32(MOVIE_TASK_SUB_HANDLER + 4 * i, 0xC0 + i);
      psp_store_u32(MOVIE_TASK_SUB_HANDLER_LATE + 4 * i, 0xD0 + i);
    }
  }
  // Runs a handler; the word just above its frame (the caller's) must stay as it was.
  void run(u32 address) {
    // Only the log is cleared. The task record keeps its phase, so successive runs continue the
    // same sequence.
    events.clear();
    psp_store_u32(STACK_TOP, 0xCA11E400);
    reg(R_A0) = TASK;
    call(address);
    EXPECT_EQ(psp_load_u32(STACK_TOP), 0xCA11E400u);
  }
  // Signed, so that the stored 0xFFFFFFFF of the already-loaded path compares as -1.
  s32 phase() { return static_cast<s32>(psp_load_u32(TASK + MOVIE_TASK_WORK_PHASE)); }
  u32 handler(u32 i) { return psp_load_u32(TASK + GAME_PROCESS_HANDLER + 4 * i); }
};

TEST_F(MovieTaskTest, LoadsThePlayerOverlayThenInstallsThePlayHandler) {
  // The entry only tail-calls movie_task_load_player, so this run is also that handler's phase 0.
  run(mv::movie_task_entry::address);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"holds", {WORK, 75, 2}}, {"load_start", {WORK, 75, 2}}}));
  EXPECT_EQ(phase(), 1);
  // A non-zero status means the read is still going: the handler polls once and leaves the phase
  // at 1.
  status = 1;
  run(mv::movie_task_load_player::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"load_status"}));
  EXPECT_EQ(phase(), 1);
  // With status 0 the load and the exit step happen in the same run. The phase returns to 0
  // because the next handler counts in the same word.
  status = 0;
  run(mv::movie_task_load_player::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"load_status", "load", "nonzero"}));
  EXPECT_EQ(named("load")[0].args, (std::vector<u32>{WORK, 75, 2}));
  EXPECT_EQ(phase(), 0);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), 0xB0 + i);
}

TEST_F(MovieTaskTest, OverlayAlreadyThereSkipsTheRead) {
  holds = 0x101;  // only the low byte counts
  run(mv::movie_task_load_player::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"holds"}));
  // 0 - 1 gives -1, which is neither 0 nor 1, so the next run goes straight to the exit step
  // without polling or loading.
  EXPECT_EQ(phase(), -1);
  run(mv::movie_task_load_player::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"nonzero"}));
  EXPECT_EQ(phase(), 0);
  // The low byte is 0 here, so the slot counts as not holding the overlay although v0 is non-zero.
  holds = 0x100;
  run(mv::movie_task_load_player::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"holds", "load_start"}));
}

TEST_F(MovieTaskTest, ZeroRecordLeavesTheHandler) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(MOVIE_TASK_PLAY_HANDLER + 4 * i, 0);
  psp_store_u32(TASK + GAME_PROCESS_HANDLER, 0x77);
  // Any phase other than 0 and 1 reaches the exit step at once. The phase is cleared before the
  // record is tested, so it becomes 0 even though no handler is installed.
  psp_store_u32(TASK + MOVIE_TASK_WORK_PHASE, 5);
  run(mv::movie_task_load_player::address);
  EXPECT_EQ(handler(0), 0x77u);
  EXPECT_EQ(phase(), 0);
}

TEST_F(MovieTaskTest, LoadSubEndsTheTaskWithTaskTen) {
  run(mv::movie_task_load_sub::address);
  EXPECT_EQ(events, (std::vector<LoggedCall>{{"holds", {WORK, 76, 2}}, {"load_start", {WORK, 76, 2}}}));
  run(mv::movie_task_load_sub::address);
  // There is no "nonzero" call, since this handler's exit step writes the run state and next task
  // instead of installing a record.
  EXPECT_EQ(names(), (std::vector<std::string>{"load_status", "load"}));
  EXPECT_EQ(named("load")[0].args, (std::vector<u32>{WORK, 76, 2}));
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
  EXPECT_EQ(psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND), 10u);
  // The 3 makes sure that the 1 checked below is written by this run and not left over from the
  // one before.
  psp_store_u8(TASK + GAME_PROCESS_RUN_STATE, 3);
  psp_store_u32(TASK + MOVIE_TASK_WORK_PHASE, 0xFFFFFFFF);
  run(mv::movie_task_load_sub::address);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(psp_load_u8(TASK + GAME_PROCESS_RUN_STATE), 1u);
}

TEST_F(MovieTaskTest, PlaysMovieFiftyAndHandsOverByHowItEnded) {
  run(mv::movie_task_play::address);
  EXPECT_EQ(names(), (std::vector<std::string>{"load_modules", "open", "update"}));
  EXPECT_EQ(named("open")[0].args, (std::vector<u32>{PLAYER, 50}));
  run(mv::movie_task_play::address);  // the player is idle at once: it played out
  EXPECT_EQ(names(), (std::vector<std::string>{"unload", "nonzero", "update"}));
  EXPECT_EQ(phase(), 0);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), 0xC0 + i);
  // Phase 3 selects the other end record. The calls are the same as for a movie that played out,
  // so only the 0xD0 words tell the two endings apart.
  psp_store_u32(TASK + MOVIE_TASK_WORK_PHASE, 3);
  run(mv::movie_task_play::address);  // ended after a skip
  EXPECT_EQ(names(), (std::vector<std::string>{"unload", "nonzero", "update"}));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), 0xD0 + i);
  // The skip still in progress: only the update is logged, so the movie is not unloaded and no
  // handler is installed in this run.
  psp_store_u32(MOVIE_TASK_COUNTDOWN, 1);
  psp_store_u32(TASK + MOVIE_TASK_WORK_PHASE, 2);
  psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, 6);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FULL_VOLUME, 0x4000);
  run(mv::movie_task_play::address);
  EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_VOLUME), 0u);  // 0x4000 * 0 / 16
  EXPECT_EQ(names(), (std::vector<std::string>{"update"}));
}

}  // namespace
