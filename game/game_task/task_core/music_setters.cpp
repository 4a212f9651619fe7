// The small entries by which the main executable and the task set the music controller's state
// and its requested track from outside the music state machine.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/music_controller.h"

namespace game::game_task {
namespace {

constexpr u32 KIND_STOP = 0;
constexpr u32 KIND_DELAYED = 1;
constexpr u32 KIND_SCENE = 2;
constexpr u32 STATE_STOP = 0;
constexpr u32 STATE_DELAYED = 9;
constexpr u32 STATE_SCENE = 20;
constexpr u32 DELAY_FRAMES = 150;
constexpr u32 FULL_VOLUME = 127;

u32 a0() { return kit::reg(R_A0); }
u32 a1() { return kit::reg(R_A1); }

}  // namespace

// 0x09a64e48 music_state_set_by_kind: a0 = MusicController, a1 = kind (0, 1, 2; others do nothing).
KIT_BODY(music_state_set_by_kind) {
  KIT_ENTER(music_state_set_by_kind);
  if (a1() == KIND_STOP) {
    psp_store_u32(a0() + MUSIC_CONTROLLER_STATE, STATE_STOP);
  } else if (a1() == KIND_DELAYED) {
    psp_store_u32(a0() + MUSIC_CONTROLLER_STATE, STATE_DELAYED);
    psp_store_u32(a0() + MUSIC_CONTROLLER_COUNTDOWN, DELAY_FRAMES);
  } else if (a1() == KIND_SCENE) {
    psp_store_u32(a0() + MUSIC_CONTROLLER_STATE, STATE_SCENE);
  }
  KIT_RETURN();
}

// 0x09a64e90 music_state_set_10: a0 = MusicController.
KIT_BODY(music_state_set_10) {
  KIT_ENTER(music_state_set_10);
  psp_store_u32(a0() + MUSIC_CONTROLLER_STATE, 10);
  KIT_RETURN();
}

// 0x09a64ea0 music_state_set_12: a0 = MusicController.
KIT_BODY(music_state_set_12) {
  KIT_ENTER(music_state_set_12);
  psp_store_u32(a0() + MUSIC_CONTROLLER_STATE, 12);
  KIT_RETURN();
}

// 0x09a648e0 music_track_request: a0 = MusicController, a1 = track id (low 16 bits kept).
KIT_BODY(music_track_request) {
  KIT_ENTER(music_track_request);
  psp_store_u16(a0() + MUSIC_CONTROLLER_REQUESTED_TRACK, a1());
  psp_store_u32(a0() + MUSIC_CONTROLLER_VOLUME, FULL_VOLUME);
  KIT_RETURN();
}

}  // namespace game::game_task
