// The edit task's movie screen: movie 48 or 49 by the model the user picked, played through the
// resident sub-overlay's player; SELECT fades its sound out over 16 frames and stops it; once the
// player is idle the task moves on (its run state finished, next task 10). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game/demo_sub/movie_player/task_movie.h"
#include "game_records/edit_task/edit_task.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::edit_task {

namespace {

constexpr u32 FRAME = 16;
constexpr u32 MOVIE_MODEL_0 = 48, MOVIE_MODEL_1 = 49;
constexpr u32 FINISHED = 1, NEXT_TASK = 10;

u32 movie() {
  return psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS)) == 0 ? MOVIE_MODEL_0 : MOVIE_MODEL_1;
}

}  // namespace

// 0x09a66100 edit_movie_screen: a0 the task, its screen state in the step word. When the movie
// is over: the modules unloaded and the task finished, without the player's update.
#define EDIT_MOVIE_END(seen)                                                      \
  kit::reg(R_A0) = game::task_movie::player();                                    \
  KIT_CALL_NOADDR(1##seen, demo_sub::movie_unload_modules);                       \
  psp_store_u8(kit::add(kit::reg(R_S0), GAME_PROCESS_RUN_STATE), FINISHED);       \
  psp_store_u32(kit::add(kit::reg(R_S0), GAME_PROCESS_NEXT_KIND), NEXT_TASK);     \
  KIT_FRAME_RETURN();
TASK_MOVIE_HANDLER(edit_movie_screen, FRAME, EDIT_TASK_STEP, movie(), EDIT_FADE_COUNTER, EDIT_MOVIE_END)
#undef EDIT_MOVIE_END

}  // namespace game::edit_task
