// The scene handler that moves the own character to one of the lobby's fixed spots behind a
// black cover, the spot chosen by the scene mode (47 + spot). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 COVER_FRAMES = 8;
constexpr u32 COVER = 1, UNCOVER = 0;
// The spots: {x, y, z, u16 yaw} in 16-byte records, four of them (the modes 47 to 50 that the
// mode wrapper writes), followed in the data by the hand-over constant.
constexpr u32 SPOT_BYTES = 16;
constexpr u32 SPOT_COUNT = 4;
constexpr u32 FIRST_SPOT_MODE = 47;

u32 step() { return psp_load_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S1) + SCENE_REQUEST_CONTROLLER_STEP, step); }
void cover_args(u32 mode) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = COVER_FRAMES;
  reg(R_A2) = mode;
}

}  // namespace

// 0x09a74c28 lobby_scene_spot_move: step 0 covers in 8 frames; step 1, once covered, places and
// restarts the own character at the mode's spot and uncovers; step 2, once uncovered, clears the
// scene mode and hands over. Every call ends with the scene frame. A mode outside the four spots
// leaves the character where it is: the table holds no record for it. 32-byte frame: s0 (the own
// player object) +4, s1 (the controller) +8, ra +12, the constant copied to +16.
constexpr kit::frame_layout LOBBY_SCENE_SPOT_MOVE_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_spot_move) {
  KIT_ENTER(lobby_scene_spot_move);
  KIT_FRAME_OPEN(LOBBY_SCENE_SPOT_MOVE_FRAME);
  reg(R_S1) = reg(R_A0);
  if (step() == 2) {
    if (scene::fade_idle()) {
      psp_store_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY, 0);
      psp_store_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE, 0);
      SCENE_HANDOVER(1, R_S1, 0, MOVED_HANDLER, 16);
    }
  } else if (step() == 1) {
    if (scene::fade_idle()) {
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
      KIT_CALL_NOADDR(2, eboot::player_table_get);
      reg(R_S0) = reg(R_V0);
      if (reg(R_S0) != 0) {
        reg(R_A1) = kit::sub(psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE), FIRST_SPOT_MODE);
        if (reg(R_A1) < SPOT_COUNT) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = SPOT_MOVE_SPOTS + SPOT_BYTES * reg(R_A1);
          KIT_CALL_NOADDR(3, eboot::actor_place_from_record);
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 0;
          reg(R_A2) = 0;
          reg(R_A3) = 0;
          KIT_CALL_NOADDR(4, lobby_actor_restart);
          psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_PRESENCE_ACTOR, 0);
        }
      }
      cover_args(UNCOVER);
      KIT_CALL_NOADDR(5, eboot::screen_fade_start_black);
      set_step(2);
    }
  } else if (step() == 0) {
    cover_args(COVER);
    KIT_CALL_NOADDR(6, eboot::screen_fade_start_black);
    set_step(1);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(7, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
