// Motion set 6, the actions the game's menu starts: the per-frame dispatch by the action number
// through the module's case table, the eight timed holds, the frame-cued hold, the two-stage
// motion and the table motion. Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;
using lobby_actor::layer0_running;

constexpr u32 SET6_CASES = 18;

constexpr u32 HOLD_FRAMES = 60;
constexpr u32 STICK_MOVED = 40;
constexpr u32 SET_MENU = 6;
constexpr u32 NUMBER_STICK_LEAVES_HOLD = 17;
constexpr u32 NUMBER_STICK_LEAVES_CUED = 4;
constexpr f32 CUE_FRAME = 90.0f;

constexpr u32 TWO_STAGE_FLAG = 0x20000;
constexpr u32 TWO_STAGE_CODE = 207;
constexpr u32 TWO_STAGE_BLEND = static_cast<u32>(-4);
constexpr u32 TWO_STAGE_PARAMETER = 60;
constexpr u32 TABLE_MOTION_BLEND = 4;

u32 vt_set_action(u32 c) { return psp_load_u32(psp_load_u32(c) + PLAYER_CHARACTER_VT_SET_ACTION); }

}  // namespace

// The start every set-6 behaviour makes on its first frame (s0 = character): step 1, its motion
// on layers 0 and 1, the motion timer cleared and the motion mode byte reset.
#define SET6_START(N, CODE, BLEND)                             \
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);   \
  reg(R_A0) = reg(R_S0);                                       \
  reg(R_A1) = (CODE);                                          \
  reg(R_A2) = (BLEND);                                         \
  reg(R_A3) = 0;                                               \
  KIT_CALL_NOADDR(N##1, eboot::actor_layer_motion_code_set);   \
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);  \
  reg(R_A0) = reg(R_S0);                                       \
  reg(R_A1) = 0;                                               \
  reg(R_A2) = 0;                                               \
  reg(R_A3) = 0;                                               \
  KIT_CALL_NOADDR(N##2, eboot::actor_byte640_flags_update)

constexpr kit::frame_layout SET6_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// A timed hold: the motion held for 60 frames; then, for the local player, the stick leaves it
// for (6, 17) and a menu choice starts the set-6 action it names.
#define LOBBY_SET6_TIMED(F, CODE, BLEND)                                                         \
  KIT_BODY(F) {                                                                                  \
    KIT_BEGIN(F);                                                                                \
    KIT_FRAME_OPEN(SET6_FRAME);                                                                  \
    reg(R_S0) = reg(R_A0);                                                                       \
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {                            \
      SET6_START(1, CODE, BLEND);                                                                \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, HOLD_FRAMES);                       \
      goto done;                                                                                 \
    }                                                                                            \
    if (kit::slt(0, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER))) {                    \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER,                                     \
                    kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));         \
    }                                                                                            \
    if (!is_local_player(reg(R_S0))) goto done;                                                  \
    if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) goto done;                   \
    reg(R_A0) = reg(R_S0);                                                                       \
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_MOVED) {             \
      reg(R_A1) = SET_MENU;                                                                      \
      reg(R_A2) = NUMBER_STICK_LEAVES_HOLD;                                                      \
      reg(R_A3) = 0;                                                                             \
      KIT_CALL_TO_NOADDR(2, vt_set_action(reg(R_S0)));                                           \
    } else {                                                                                     \
      KIT_CALL_NOADDR(3, eboot::object_byte1381_vcall);                                          \
    }                                                                                            \
  done:                                                                                          \
    KIT_FRAME_RETURN();                                                                          \
    KIT_END();                                                                                   \
  }

// 0x09aafd30 lobby_set6_timed_620
LOBBY_SET6_TIMED(lobby_set6_timed_620, 620, 6)
// 0x09ab0010 lobby_set6_timed_628
LOBBY_SET6_TIMED(lobby_set6_timed_628, 628, 6)
// 0x09ab0110 lobby_set6_timed_622
LOBBY_SET6_TIMED(lobby_set6_timed_622, 622, 4)
// 0x09ab0210 lobby_set6_timed_627
LOBBY_SET6_TIMED(lobby_set6_timed_627, 627, 6)
// 0x09ab03c8 lobby_set6_timed_625
LOBBY_SET6_TIMED(lobby_set6_timed_625, 625, 4)
// 0x09ab04c8 lobby_set6_timed_630
LOBBY_SET6_TIMED(lobby_set6_timed_630, 630, 16)
// 0x09ab05c8 lobby_set6_timed_632
LOBBY_SET6_TIMED(lobby_set6_timed_632, 632, 4)
// 0x09ab06c8 lobby_set6_timed_633
LOBBY_SET6_TIMED(lobby_set6_timed_633, 633, 6)

// 0x09aafe30 lobby_set6_frame_cued_623: a0 = character; from frame 90 of motion 623 on, the
// local player's stick leaves it for (6, 4) and a menu choice starts its action.
KIT_BODY(lobby_set6_frame_cued_623) {
  KIT_BEGIN(lobby_set6_frame_cued_623);
  KIT_FRAME_OPEN(SET6_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    SET6_START(1, 623, 6);
    goto done;
  }
  if (!is_local_player(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  guest_regs.f[12] = CUE_FRAME;
  KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
  if (reg(R_V0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_STICK_MAGNITUDE) >= STICK_MOVED) {
    reg(R_A1) = SET_MENU;
    reg(R_A2) = NUMBER_STICK_LEAVES_CUED;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, obj_vcall27_mark);
  } else {
    KIT_CALL_NOADDR(4, eboot::object_byte1381_vcall);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aaff20 lobby_set6_two_stage_624: a0 = character; motion 624, then 207 with the flag
// 0x20000 held, then the default motion.
KIT_BODY(lobby_set6_two_stage_624) {
  KIT_BEGIN(lobby_set6_two_stage_624);
  KIT_FRAME_OPEN(SET6_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    SET6_START(1, 624, 6);
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 1) {
    if (layer0_running(reg(R_S0))) goto done;
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TWO_STAGE_FLAG;
    KIT_CALL_NOADDR(2, eboot::actor_flags_set);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TWO_STAGE_CODE;
    reg(R_A2) = TWO_STAGE_BLEND;
    reg(R_A3) = TWO_STAGE_PARAMETER;
    KIT_CALL_NOADDR(3, eboot::actor_layer_motion_code_set);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = TWO_STAGE_FLAG;
  KIT_CALL_NOADDR(4, eboot::actor_flags_set);
  if (layer0_running(reg(R_S0))) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = TWO_STAGE_FLAG;
  KIT_CALL_NOADDR(5, eboot::actor_flags_clear);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, lobby_actor_restart);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0310 lobby_set6_table_motion: a0 = character, a1 = entry of the set-6 motion table; its
// motion, then the default motion with the entry's blend.
KIT_BODY(lobby_set6_table_motion) {
  KIT_BEGIN(lobby_set6_table_motion);
  KIT_FRAME_OPEN(SET6_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    reg(R_V1) = kit::sext16(psp_load_u16(SET6_MOTION_TABLE + 4 * reg(R_A1)));
    SET6_START(1, reg(R_V1), TABLE_MOTION_BLEND);
    goto done;
  }
  if (layer0_running(reg(R_S0))) goto done;
  reg(R_V1) = kit::sext16(psp_load_u16(SET6_MOTION_TABLE + 4 * reg(R_A1) + 2));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_V1);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, lobby_actor_restart);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aafbf0 lobby_actor_set6_dispatch: a0 = character in set 6; the behaviour of its number,
// then the fade-in step of a character other than the local player's. The frame stays open
// through the case routines; the common tail releases it.
constexpr kit::frame_layout LOBBY_ACTOR_SET6_DISPATCH_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_actor_set6_dispatch, inner(0x09aafc28), inner(0x09aafc38), inner(0x09aafc48),
            inner(0x09aafc58), inner(0x09aafc68), inner(0x09aafc78), inner(0x09aafc88), inner(0x09aafc98),
            inner(0x09aafca8), inner(0x09aafcb8), inner(0x09aafcc8), inner(0x09aafcd8), inner(0x09aafce8),
            inner(0x09aafcf8), inner(0x09aafd00));
KIT_BODY(lobby_actor_set6_dispatch) {
  KIT_BEGIN(lobby_actor_set6_dispatch);
  KIT_FRAME_OPEN(LOBBY_ACTOR_SET6_DISPATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER) < SET6_CASES) {
    KIT_JUMP(psp_load_u32(SET6_CASE_TABLE + 4 * psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER)));
  }
  goto tail;
  KIT_LABEL(0x09aafc28);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, lobby_set6_timed_620);
  goto tail;
  KIT_LABEL(0x09aafc38);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, lobby_set6_frame_cued_623);
  goto tail;
  KIT_LABEL(0x09aafc48);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, lobby_set6_two_stage_624);
  goto tail;
  KIT_LABEL(0x09aafc58);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, lobby_set6_timed_628);
  goto tail;
  KIT_LABEL(0x09aafc68);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, lobby_set6_timed_622);
  goto tail;
  KIT_LABEL(0x09aafc78);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_set6_timed_627);
  goto tail;
  KIT_LABEL(0x09aafc88);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, lobby_set6_table_motion);
  goto tail;
  KIT_LABEL(0x09aafc98);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, lobby_set6_timed_625);
  goto tail;
  KIT_LABEL(0x09aafca8);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, lobby_set6_timed_630);
  goto tail;
  KIT_LABEL(0x09aafcb8);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(10, lobby_set6_table_motion);
  goto tail;
  KIT_LABEL(0x09aafcc8);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, lobby_set6_timed_632);
  goto tail;
  KIT_LABEL(0x09aafcd8);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(12, lobby_set6_table_motion);
  goto tail;
  KIT_LABEL(0x09aafce8);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, lobby_set6_timed_633);
  goto tail;
  KIT_LABEL(0x09aafcf8);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09aafcf8, lobby_actor_restart_blend4);  // returns onto the common tail
tail:
  if (!is_local_player(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, lobby_actor_fade_in_step);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
