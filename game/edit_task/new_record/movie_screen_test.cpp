// The edit task's movie screen.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/demo_sub/globals.h"
#include "game_records/demo_sub/movie_player_state.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace ds = game::demo_sub;
namespace et = game::edit_task;

// Drives edit_movie_screen one frame per run() and checks which player routines it called, in what
// order, and the step it left in the task. The player is faked: playing() sets the state byte the
// screen reads, and the fakes append to a log that run() empties first. The step goes from 0
// (open) through 1 (play) and 2 (fade) to 3 (wait for idle).
constexpr u32 TASK = 0x08E00000, STATE = 0x08D00000, PLAYER = 0x08E40000, FLAG_ID = 0x4000123;

using Log = std::vector<std::vector<u32>>;
enum Id : u32 { LOAD = 1, OPEN, UPDATE, UNLOAD, STOP };

class EditMovieScreenTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    register_module(game::eboot::kit_register_module);  // the firmware's import stub
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(MOVIE_PLAYER, PLAYER);
    psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_EVENT_FLAG, FLAG_ID);
    fake_fn(ds::movie_load_modules::address, [this] { log.push_back({LOAD, reg(R_A0), reg(R_A1)}); });
    fake_fn(ds::movie_open::address, [this] { log.push_back({OPEN, reg(R_A0), reg(R_A1)}); });
    fake_fn(ds::movie_update::address, [this] {
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16);  // the screen's 16-byte frame
      log.push_back({UPDATE, reg(R_A0)});
    });
    fake_fn(ds::movie_unload_modules::address, [this] { log.push_back({UNLOAD, reg(R_A0)}); });
    // Stopping goes through the firmware's event flag rather than a player routine, so the import
    // itself is faked. It returns 0, the kernel's success code.
    fake_hle(game::imports::sceKernelSetEventFlag::nid, [this] {
      log.push_back({STOP, reg(R_A0), reg(R_A1)});
      reg(R_V0) = 0;
    });
  }
  void run() {
    log.clear();
    reg(R_A0) = TASK;
    call(et::edit_movie_screen::address);
  }
  void playing(bool on) { psp_store_u8(PLAYER + MOVIE_PLAYER_STATE_STATE, on ? 6 : 0); }
  u32 state() const { return psp_load_u32(TASK + EDIT_TASK_STEP); }
  // Both writes are needed for the task to move on: the run state and the number of the next task.
  bool finished() const {
    return psp_load_u8(TASK + GAME_PROCESS_RUN_STATE) == 1 && psp_load_u32(TASK + GAME_PROCESS_NEXT_KIND) == 10;
  }
  Log log;
};

// The opening frame loads, opens and updates without ending the screen, even though playing() has
// not been called yet. Only a later frame that finds the player idle unloads it, and that frame
// skips the update.
TEST_F(EditMovieScreenTest, OpensTheMovieOfTheModelAndFinishesWhenItEnds) {
  for (u32 model : {0u, 1u}) {
    SCOPED_TRACE(model);
    psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, model);
    psp_store_u8(STATE + GAME_STATE_SOUND_LEVEL, 7);
    psp_store_u32(TASK + EDIT_TASK_STEP, 0);
    run();
    EXPECT_EQ(log, (Log{{LOAD, PLAYER, 7}, {OPEN, PLAYER, model == 0 ? 48u : 49u}, {UPDATE, PLAYER}}));
    EXPECT_EQ(state(), 1u);
  }
  playing(true);
  // Every button bit of the low half except SELECT, 0x0001, so no other button starts the fade.
  psp_store_u32(PAD_PRESSED_WORD, 0xFFFE);
  run();
  EXPECT_EQ(log, (Log{{UPDATE, PLAYER}}));
  EXPECT_FALSE(finished());
  playing(false);
  run();
  EXPECT_EQ(log, (Log{{UNLOAD, PLAYER}}));
  EXPECT_TRUE(finished());
  EXPECT_EQ(state(), 1u);
}

TEST_F(EditMovieScreenTest, SelectFadesTheSoundThenStopsThePlayer) {
  psp_store_u32(TASK + EDIT_TASK_STEP, 1);
  psp_store_u32(PLAYER + MOVIE_PLAYER_STATE_FULL_VOLUME, 0x8000);
  playing(true);
  psp_store_u32(PAD_PRESSED_WORD, 0x0001);
  run();
  EXPECT_EQ(state(), 2u);
  EXPECT_EQ(psp_load_u32(EDIT_FADE_COUNTER), 16u);
  // Sixteen frames, t from 15 down to 0. Decrementing 0 wraps to 0xFFFFFFFF, and t + 1 is then 0,
  // which ends the loop. The volume is the full 0x8000 times t / 16, so the first frame gives
  // 0x7800 and the last 0.
  for (u32 t = 15; t + 1 > 0; --t) {
    run();
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_VOLUME), 0x800 * t);
    EXPECT_EQ(psp_load_u32(PLAYER + MOVIE_PLAYER_STATE_FADE_COUNTER), t);
    EXPECT_EQ(log, (Log{{UPDATE, PLAYER}}));
  }
  // The stop is sent one frame after the volume reached 0, and that frame still updates the
  // player.
  run();
  EXPECT_EQ(log, (Log{{STOP, FLAG_ID, 0x8}, {UPDATE, PLAYER}}));
  EXPECT_EQ(state(), 3u);
  run();
  EXPECT_EQ(log, (Log{{UPDATE, PLAYER}}));
  playing(false);
  run();
  EXPECT_EQ(log, (Log{{UNLOAD, PLAYER}}));
  EXPECT_TRUE(finished());
}

// With the counter used up and the player already idle, no stop is sent and no update runs, yet
// the step still advances to 3 before the task finishes.
TEST_F(EditMovieScreenTest, IdlePlayerAtTheFadesEndFinishesAtOnce) {
  psp_store_u32(TASK + EDIT_TASK_STEP, 2);
  psp_store_u32(EDIT_FADE_COUNTER, 0);
  playing(false);
  run();
  EXPECT_EQ(log, (Log{{UNLOAD, PLAYER}}));
  EXPECT_TRUE(finished());
  EXPECT_EQ(state(), 3u);
}

// A step outside the known ones ignores SELECT and keeps its value.
TEST_F(EditMovieScreenTest, OtherStatesOnlyUpdate) {
  psp_store_u32(TASK + EDIT_TASK_STEP, 7);
  psp_store_u32(PAD_PRESSED_WORD, 1);
  run();
  EXPECT_EQ(log, (Log{{UPDATE, PLAYER}}));
  EXPECT_EQ(state(), 7u);
}

}  // namespace
