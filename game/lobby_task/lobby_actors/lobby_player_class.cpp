// The small members of the lobby's player character class: the init and reset overrides that run
// the main executable's version first and then set up the lobby's own state, the counter tick
// and the movement class the lobby behaviours ask for every frame. Guest thread of the lobby task.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

// Stick levels of the walking and running classes.
constexpr u32 STICK_WALK = 40;
constexpr u32 STICK_RUN = 120;

}  // namespace

// 0x09aa9310 lobby_player_init: a0 = character; player_init, then the lobby's own state.
constexpr kit::frame_layout LOBBY_PLAYER_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_player_init) {
  KIT_BEGIN(lobby_player_init);
  KIT_FRAME_OPEN(LOBBY_PLAYER_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::player_init);
  psp_store_u32(reg(R_S0) + LOBBY_PLAYER_CHARACTER_LOBBY_FLAGS, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_TALLY_COUNT, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_MESSAGE_WAIT, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_REWOUND, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::player_pouch_load);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | 1u);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa9370 lobby_player_reset: a0 = character; player_reset, then placed at the scene's record,
// its motion state reset and its equipment values taken.
constexpr kit::frame_layout LOBBY_PLAYER_RESET_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_player_reset) {
  KIT_BEGIN(lobby_player_reset);
  KIT_FRAME_OPEN(LOBBY_PLAYER_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, eboot::player_reset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(NETLINK_PEER_TABLE_PTR) + SCENE_REQUEST_CONTROLLER_DEST_POSITION;  // the scene's placement record
  KIT_CALL_NOADDR(2, eboot::object_place_at_record);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_actor_reset_state);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::player_stat_from_equip);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  KIT_CALL_NOADDR(5, eboot::equip_value_compute);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, static_cast<u8>(reg(R_V0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa97d8 lobby_player_counters_tick: a0 = character; straight on into player_counters_tick.
KIT_BODY(lobby_player_counters_tick) {
  KIT_BEGIN(lobby_player_counters_tick);
  KIT_TAIL(eboot::player_counters_tick);
  KIT_END();
}

// 0x09aa97e0 lobby_actor_move_class: a0 = character; v0 = movement class 0, 1, 3 or 5.
KIT_BODY(lobby_actor_move_class) {
  KIT_ENTER(lobby_actor_move_class);
  const u32 c = reg(R_A0);
  const bool local = psp_load_u16(c + PLAYER_CHARACTER_PLAYER_INDEX) ==
                     psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  if (local && psp_load_u8(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_BUSY) == 1) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  u32 move_class = 0;
  if (local) {
    const u32 stick = psp_load_u16(c + PLAYER_CHARACTER_STICK_MAGNITUDE);
    if (stick >= STICK_RUN) {
      move_class = 3;
    } else if (stick >= STICK_WALK) {
      move_class = 1;
    }
  } else {
    const u32 number = psp_load_u8(c + PLAYER_CHARACTER_ACTION_NUMBER);
    if (number == 1) {
      move_class = 1;
    } else if (number != 0 && number != 12) {
      move_class = 5;
    }
  }
  if (psp_load_u8(c + PLAYER_CHARACTER_FALL_STATE) == 0 &&
      (psp_load_u32(c + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0 &&
      (psp_load_u32(c + PLAYER_CHARACTER_PAD_HELD) & PLAYER_CHARACTER_PAD_RTRIGGER) != 0 && move_class != 0 &&
      psp_load_u16(c + PLAYER_CHARACTER_COUNTDOWN_1584) == 0) {
    move_class = 5;
  }
  reg(R_V0) = move_class;
  KIT_RETURN();
}

}  // namespace game::lobby_task
