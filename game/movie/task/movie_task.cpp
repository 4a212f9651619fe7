// The movie task: puts demo_sub (overlay 75) into overlay slot 2, plays movie 50 through its
// player with the skip of the task movie handlers, puts overlay 76 into slot 2 and ends with
// next task 10. Each of its three handlers installs the next one. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/movie.h"

#include "game/demo_sub/movie_player/task_movie.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/movie/globals.h"
#include "game_records/movie/movie_task_work.h"

namespace game::movie {

using kit::reg;

namespace {

constexpr u32 PLAYER_OVERLAY = 75, NEXT_OVERLAY = 76, SLOT = 2;
constexpr u32 MOVIE = 50, NEXT_TASK = 10;
// movie_task_load_player's 32-byte frame, movie_task_play's 48 and movie_task_load_sub's 16;
// ra at +12, s0 at +8 in each.
constexpr u32 LOAD_FRAME = 32, PLAY_FRAME = 48, SUB_FRAME = 16, RA = 12, S0 = 8;
// An overlay step's frame of SIZE bytes: ra and s0 kept at RA and S0.
consteval kit::frame_layout overlay_step_frame(u32 size) { return {size, {{R_RA, RA}, {R_S0, S0}}}; }
constexpr u32 LOAD_RECORD = 20, PLAY_RECORD = 24, PLAY_RECORD_LATE = 36;

u32 phase() { return psp_load_u32(reg(R_S0) + MOVIE_TASK_WORK_PHASE); }
void set_phase(u32 p) { psp_store_u32(reg(R_S0) + MOVIE_TASK_WORK_PHASE, p); }
void overlay_args(u32 overlay) {
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = overlay;
  reg(R_A2) = SLOT;
}
// Copies a 3-word handler record into the frame; a0 = the copy, for vec3_bits_nonzero.
void record_copy(u32 record, u32 at) {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + at + 4 * i, psp_load_u32(record + 4 * i));
  reg(R_A0) = reg(R_SP) + at;
}
// ... and, when vec3_bits_nonzero found a word set, installs it as the task's handler.
void record_install(u32 at) {
  if (reg(R_V0) == 0) return;
  for (u32 i = 0; i < 3; ++i)
    psp_store_u32(reg(R_S0) + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(reg(R_SP) + at + 4 * i));
}

}  // namespace

// 0x09a5f240 movie_task_entry
KIT_ENTRIES(movie_task_entry);
KIT_BODY(movie_task_entry) {
  KIT_BEGIN(movie_task_entry);
  KIT_TAIL(movie_task_load_player);
  KIT_END();
}

// The overlay steps of handlers 1 and 3: phase 0 checks slot 2 (-1 when it holds the overlay
// already, else starts the read and 1), phase 1 waits for the read and loads it; F's exit step
// (EXIT) follows the load, and any phase other than 0 and 1.
#define MOVIE_TASK_OVERLAY_STEP(F, FRAME, OVERLAY, EXIT)  \
  KIT_ENTRIES(F);                                          \
  KIT_BODY(F) {                                            \
    KIT_BEGIN(F);                                          \
    KIT_FRAME_OPEN(overlay_step_frame(FRAME));             \
    reg(R_S0) = reg(R_A0);                                 \
    if (phase() == 0) {                                    \
      overlay_args(OVERLAY);                               \
      KIT_CALL_NOADDR(1, eboot::overlay_slot_holds);       \
      if ((reg(R_V0) & 0xFF) != 0) {                       \
        set_phase(kit::sub(phase(), 1));                   \
      } else {                                             \
        overlay_args(OVERLAY);                             \
        KIT_CALL_NOADDR(2, eboot::overlay_slot_load_start); \
        set_phase(kit::add(phase(), 1));                   \
      }                                                    \
      goto done;                                           \
    }                                                      \
    if (phase() == 1) {                                    \
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);             \
      KIT_CALL_NOADDR(3, eboot::overlay_slot_load_status); \
      if (reg(R_V0) != 0) goto done;                       \
      overlay_args(OVERLAY);                               \
      KIT_CALL_NOADDR(4, eboot::overlay_slot_load);        \
    }                                                      \
    EXIT                                                   \
  done:                                                    \
    KIT_FRAME_RETURN();                                    \
    KIT_END();                                             \
  }

// 0x09a5f280 movie_task_load_player
MOVIE_TASK_OVERLAY_STEP(movie_task_load_player, LOAD_FRAME, PLAYER_OVERLAY,
                        set_phase(0); record_copy(MOVIE_TASK_PLAY_HANDLER, LOAD_RECORD);
                        KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero); record_install(LOAD_RECORD);)

// 0x09a5f580 movie_task_load_sub
MOVIE_TASK_OVERLAY_STEP(movie_task_load_sub, SUB_FRAME, NEXT_OVERLAY,
                        psp_store_u8(reg(R_S0) + GAME_PROCESS_RUN_STATE, 1);
                        psp_store_u32(reg(R_S0) + GAME_PROCESS_NEXT_KIND, NEXT_TASK);)

#undef MOVIE_TASK_OVERLAY_STEP

// 0x09a5f380 movie_task_play
// When the movie is over: the handler of movie_task_load_sub takes over, from the record for
// a movie that played out or the one for a movie that ended after a skip began.
#define MOVIE_TASK_END(seen)                                                         \
  kit::reg(R_A0) = game::task_movie::player();                                       \
  KIT_CALL_NOADDR(1##seen, demo_sub::movie_unload_modules);                          \
  set_phase(0);                                                                      \
  record_copy((seen) == 1 ? MOVIE_TASK_SUB_HANDLER : MOVIE_TASK_SUB_HANDLER_LATE,   \
              (seen) == 1 ? PLAY_RECORD : PLAY_RECORD_LATE);                         \
  KIT_CALL_NOADDR(2##seen, eboot::vec3_bits_nonzero);                                \
  record_install((seen) == 1 ? PLAY_RECORD : PLAY_RECORD_LATE);                      \
  kit::reg(R_A0) = game::task_movie::player();                                       \
  KIT_CALL_NOADDR(3##seen, demo_sub::movie_update);                                  \
  KIT_FRAME_RETURN();
TASK_MOVIE_HANDLER(movie_task_play, PLAY_FRAME, MOVIE_TASK_WORK_PHASE, MOVIE, MOVIE_TASK_COUNTDOWN, MOVIE_TASK_END)
#undef MOVIE_TASK_END

}  // namespace game::movie
