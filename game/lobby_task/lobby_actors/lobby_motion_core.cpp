// The motion-state hubs of the lobby's player characters: pair changes (with and without the
// option word), the restart into the default motion (1 on layer 0, 101 on layer 1) and its three
// steps, and the class's motion-pair request marked in the request flags. Guest thread of the
// lobby task only.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;

// Frame step of layers 0 and 1: one frame per pass at 60 frames per second, two at 30.
f32 frame_step() { return fps60_enabled() ? 1.0f : 2.0f; }

void store_layer_steps(u32 character, f32 step) {
  psp_store_float(character + PLAYER_CHARACTER_LAYER0_STEP, step);
  psp_store_float(character + PLAYER_CHARACTER_LAYER1_STEP, step);
}

// The per-layer state of layers 0..3: byte +424+L, halfwords +440+2L and +432+2L.
void clear_layer_state(u32 character) {
  for (u32 layer = 0; layer < 4; ++layer) {
    psp_store_u8(character + PLAYER_CHARACTER_BLEND_ENABLED + layer, 0);
    psp_store_u16(character + PLAYER_CHARACTER_BLEND_MOTION + 2 * layer, 0);
    psp_store_u16(character + PLAYER_CHARACTER_BLEND_WEIGHT + 2 * layer, 0);
  }
}

// Steps shared by both pair changes: the old pair saved, the new one stored (low bytes), the step
// bytes cleared and the pair's random halfword drawn from stream 1 (the call is the caller's).
void store_pair(u32 character, u32 set, u32 number) {
  psp_store_u8(character + PLAYER_CHARACTER_PREVIOUS_SET, psp_load_u8(character + PLAYER_CHARACTER_ACTION_GROUP));
  psp_store_u8(character + PLAYER_CHARACTER_PREVIOUS_NUMBER, psp_load_u8(character + PLAYER_CHARACTER_ACTION_NUMBER));
  psp_store_u8(character + PLAYER_CHARACTER_ACTION_GROUP, static_cast<u8>(set));
  psp_store_u8(character + PLAYER_CHARACTER_ACTION_NUMBER, static_cast<u8>(number));
  psp_store_u8(character + PLAYER_CHARACTER_ACTION_STEP, 0);
  psp_store_u8(character + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(character + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
}

}  // namespace

// The tail both pair changes share (s0 = the character, the frame open): a character that is
// not the local player's is restarted when set to (0, 0) off the default code, and any other
// change of a non-local character ends here unreported; the rest report player 0's pair.
#define LOBBY_PAIR_CHANGE_TAIL(N)                                                  \
  if (!is_local_player(reg(R_S0))) {                                               \
    reg(R_A0) = reg(R_S0);                                                         \
    reg(R_A1) = 0;                                                                 \
    reg(R_A2) = 0;                                                                 \
    KIT_CALL_NOADDR(N##1, eboot::actor_byte_pair_equals);                          \
    if (reg(R_V0) == 0) goto done;                                                 \
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 1) {               \
      reg(R_A0) = reg(R_S0);                                                       \
      reg(R_A1) = 0;                                                               \
      reg(R_A2) = 4;                                                               \
      reg(R_A3) = 0;                                                               \
      KIT_CALL_NOADDR(N##2, lobby_actor_restart);                                  \
    }                                                                              \
  }                                                                                \
  reg(R_A0) = reg(R_S0);                                                           \
  KIT_CALL_NOADDR(N##3, lobby_actor_is_player0);                                   \
  if (reg(R_V0) != 0) {                                                            \
    reg(R_A0) = reg(R_S0);                                                         \
    reg(R_A1) = 0;                                                                 \
    reg(R_A2) = 0;                                                                 \
    KIT_CALL_NOADDR(N##4, lobby_actor_motion_report);                              \
  }                                                                                \
  done:

// 0x09aaed10 lobby_actor_set_motion_pair_flags: a0 = character, a1 set, a2 number, a3 option
// (bit 0 keeps the per-layer state).
constexpr kit::frame_layout LOBBY_ACTOR_SET_MOTION_PAIR_FLAGS_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(lobby_actor_set_motion_pair_flags) {
  KIT_BEGIN(lobby_actor_set_motion_pair_flags);
  KIT_FRAME_OPEN(LOBBY_ACTOR_SET_MOTION_PAIR_FLAGS_FRAME);
  reg(R_S0) = reg(R_A0);  // the character across every call
  reg(R_S1) = reg(R_A3);  // the option word across the draw
  store_pair(reg(R_S0), reg(R_A1), reg(R_A2));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802, static_cast<u16>(reg(R_V0)));
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS,
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_STARTED);
  if ((reg(R_S1) & 1) == 0) clear_layer_state(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_LO,
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_LO) & 0x00080100u);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_HI, 0);
  store_layer_steps(reg(R_S0), frame_step());
  LOBBY_PAIR_CHANGE_TAIL(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaee70 obj_vcall27_mark: a0 = character, a1..a3 passed on; the class's motion-pair request,
// then the request mark (bit 0x4 of +1040). v0 as the request left it.
constexpr kit::frame_layout OBJ_VCALL27_MARK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(obj_vcall27_mark) {
  KIT_BEGIN(obj_vcall27_mark);
  KIT_FRAME_OPEN(OBJ_VCALL27_MARK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS,
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_STARTED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaeea8 lobby_actor_set_motion_pair: a0 = character, a1 set, a2 number (low bytes stored).
constexpr kit::frame_layout LOBBY_ACTOR_SET_MOTION_PAIR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_set_motion_pair) {
  KIT_BEGIN(lobby_actor_set_motion_pair);
  KIT_FRAME_OPEN(LOBBY_ACTOR_SET_MOTION_PAIR_FRAME);
  reg(R_S0) = reg(R_A0);
  store_pair(reg(R_S0), reg(R_A1), reg(R_A2));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, eboot::random16);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_802, static_cast<u16>(reg(R_V0)));
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 2) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS,
                  psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_BIT_800);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_LO,
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_LO) & 0x00100100u);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MODEL_FLAGS_HI, 0);
  store_layer_steps(reg(R_S0), 2.0f);  // whatever the frame rate
  LOBBY_PAIR_CHANGE_TAIL(3)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaefd0 lobby_actor_reset_state: a0 = character; clears its motion state (a leaf apart from
// the frame-rate query).
KIT_BODY(lobby_actor_reset_state) {
  KIT_ENTER(lobby_actor_reset_state);
  const u32 c = reg(R_A0);
  psp_store_u32(c + PLAYER_CHARACTER_WORD_468, 0);
  psp_store_u16(c + PLAYER_CHARACTER_HALF_472, 0);
  psp_store_u32(c + PLAYER_CHARACTER_MAIN_FLAGS,
                psp_load_u32(c + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_LAYER_BITS);
  psp_store_u16(c + PLAYER_CHARACTER_HALF_1116, 0);
  psp_store_u32(c + PLAYER_CHARACTER_LAYER_TIMER, 0);
  psp_store_u8(c + PLAYER_CHARACTER_BYTE_1062, 0);
  psp_store_u8(c + PLAYER_CHARACTER_BYTE_1063, 0);
  psp_store_u32(c + PLAYER_CHARACTER_MODEL_FLAGS_LO, psp_load_u32(c + PLAYER_CHARACTER_MODEL_FLAGS_LO) & 0x100u);
  psp_store_u32(c + PLAYER_CHARACTER_MODEL_FLAGS_HI, 0);
  psp_store_u16(c + PLAYER_CHARACTER_HALF_1118, 0);
  psp_store_u16(c + PLAYER_CHARACTER_HALF_862, 0);
  psp_store_u32(c + PLAYER_CHARACTER_STEP_TIMER, 0);
  psp_store_u8(c + PLAYER_CHARACTER_BYTE_642, 0);
  psp_store_u32(c + PLAYER_CHARACTER_ACTION_FLAGS,
                psp_load_u32(c + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_BIT_2);
  psp_store_u32(c + PLAYER_CHARACTER_MAIN_FLAGS,
                psp_load_u32(c + PLAYER_CHARACTER_MAIN_FLAGS) & ~PLAYER_CHARACTER_MAIN_BIT_800);
  psp_store_u16(c + PLAYER_CHARACTER_KIND_TIMER, 0);
  store_layer_steps(c, frame_step());
  clear_layer_state(c);
  KIT_RETURN();
}

// 0x09aaf088 lobby_actor_clear_velocity: a0 = character; velocity and acceleration to 0.
KIT_BODY(lobby_actor_clear_velocity) {
  KIT_ENTER(lobby_actor_clear_velocity);
  const u32 c = reg(R_A0);
  for (u32 i = 0; i < 3; ++i) {
    psp_store_float(c + PLAYER_CHARACTER_VELOCITY + 4 * i, 0.0f);
    psp_store_float(c + PLAYER_CHARACTER_ACCELERATION + 4 * i, 0.0f);
  }
  psp_store_u32(c + PLAYER_CHARACTER_MODEL_FLAGS_LO, psp_load_u32(c + PLAYER_CHARACTER_MODEL_FLAGS_LO) & 0x104u);
  KIT_RETURN();
}

// 0x09aaf0b0 lobby_actor_restart: a0 = character, a1 not used, a2 blend count, a3 parameter.
constexpr kit::frame_layout LOBBY_ACTOR_RESTART_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(lobby_actor_restart) {
  KIT_BEGIN(lobby_actor_restart);
  KIT_FRAME_OPEN(LOBBY_ACTOR_RESTART_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);  // blend
  reg(R_S2) = reg(R_A3);  // parameter
  KIT_CALL_NOADDR(1, lobby_actor_reset_state);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, lobby_actor_clear_velocity);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(3, lobby_actor_start_default_motion);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::actor_layer_motion_timer_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaf118 lobby_actor_start_default_motion: a0 = character, a1 blend count (halved toward 0),
// a2 parameter; pair (0, 0) with codes 1 and 101, written directly.
constexpr kit::frame_layout LOBBY_ACTOR_START_DEFAULT_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(lobby_actor_start_default_motion) {
  KIT_BEGIN(lobby_actor_start_default_motion);
  KIT_FRAME_OPEN(LOBBY_ACTOR_START_DEFAULT_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_S0);
    const u16 blend = static_cast<u16>(kit::as_signed(reg(R_A1)) / 2);
    psp_store_u16(c + PLAYER_CHARACTER_MOTION_PARAM, static_cast<u16>(reg(R_A2)));
    psp_store_u16(c + PLAYER_CHARACTER_MOTION_PARAM + 2, static_cast<u16>(reg(R_A2)));
    psp_store_u16(c + PLAYER_CHARACTER_MOTION_ID, 1);
    psp_store_u16(c + PLAYER_CHARACTER_MOTION_ID + 2, 101);  // raw: layer 1's motion code: MOTION_ID holds a halfword per layer
    psp_store_u16(c + PLAYER_CHARACTER_HALF_BLEND, blend);
    psp_store_u16(c + PLAYER_CHARACTER_HALF_BLEND + 2, blend);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_GROUP, 0);
    psp_store_u8(c + PLAYER_CHARACTER_ACTION_NUMBER, 0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, lobby_actor_is_player0);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, lobby_actor_motion_report);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
