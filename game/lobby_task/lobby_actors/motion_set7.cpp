// The nine cued motions of set 7 that the scene controller plays on a lobby actor, their starter,
// and the six set-8 request shortcuts.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {
namespace {

bool motion_running(u32 actor) {
  return (psp_load_u16(actor + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0;
}

// The step byte re-read and stored plus 1, after the calls of the step.
void step_advance(u32 actor) {
  psp_store_u8(actor + PLAYER_CHARACTER_ACTION_STEP, psp_load_u8(actor + PLAYER_CHARACTER_ACTION_STEP) + 1);
}

}  // namespace

// The handlers of set 7 keep a 16-byte frame (ra at +12, s0 at +8) with the actor in s0.
constexpr kit::frame_layout SET7_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// The set-up of numbers 0 and 1: the motion timer cleared and the ground byte and flags by MODE.
#define SET7_PREPARE(N, MODE)                                  \
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);  \
  reg(R_A0) = reg(R_S0);                                       \
  reg(R_A1) = (MODE);                                          \
  reg(R_A2) = 0;                                               \
  reg(R_A3) = 0;                                               \
  KIT_CALL_NOADDR(N, eboot::actor_byte640_flags_update)

// 0x09ab20d8 gs_mark_then_vcall27: a0 the actor, a1 the set-7 number. Raises the motion wait flag
// and changes the pair to (7, a1) through the slot-27 method; no second pass is asked for.
// 16-byte frame: ra at +12, s0 (the actor) at +8, s1 (the number) at +4.
constexpr kit::frame_layout GS_MARK_THEN_VCALL27_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(gs_mark_then_vcall27) {
  KIT_BEGIN(gs_mark_then_vcall27);
  KIT_FRAME_OPEN(GS_MARK_THEN_VCALL27_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::motion_wait_flag_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 7;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1b20 set7_motion_0: 1608, then 1602, then the cue with 1609, which stays.
KIT_BODY(set7_motion_0) {
  KIT_BEGIN(set7_motion_0);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V0) == 0) {
    SET7_PREPARE(1, 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1608, static_cast<u32>((-4)), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 1602, static_cast<u32>(4), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 2) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(4, game_sub::motion_wait_flag_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, reg(R_S0), 1609, static_cast<u32>(4), 0);
    step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1c08 set7_motion_1: 1610, then at its end the cue and the default motion.
KIT_BODY(set7_motion_1) {
  KIT_BEGIN(set7_motion_1);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    SET7_PREPARE(1, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1610, static_cast<u32>(4), 0);
    step_advance(reg(R_S0));
  } else {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(3, game_sub::motion_wait_flag_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(4, lobby_actor_restart, reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1ca8 set7_motion_2: 1831 (from frame 0) when GameState +1203 is set, else 1830 from
// frame 20; no cue.
KIT_BODY(set7_motion_2) {
  KIT_BEGIN(set7_motion_2);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) != 0) {
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1831, static_cast<u32>(0), 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1830, static_cast<u32>(0), 20);
    }
    step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1d18 set7_motion_3: 1609; no cue.
KIT_BODY(set7_motion_3) {
  KIT_BEGIN(set7_motion_3);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1609, static_cast<u32>(0), 0);
    step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1d60 set7_motion_4: 1610, then the cue with 1407 from frame 18 and the joint-10 effect,
// then the default motion.
KIT_BODY(set7_motion_4) {
  KIT_BEGIN(set7_motion_4);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1610, static_cast<u32>(6), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(2, game_sub::motion_wait_flag_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 1407, static_cast<u32>(8), 18);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = 10;
    reg(R_T0) = 0;
    guest_regs.f[12] = 4.0f;
    KIT_CALL_NOADDR(4, game_sub::spawn_class06_at_joint);
    step_advance(reg(R_S0));
  } else {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(5, lobby_actor_restart, reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1e48 set7_motion_5: 1636, then the cue with 1210 from frame 146 and a quarter turn.
KIT_BODY(set7_motion_5) {
  KIT_BEGIN(set7_motion_5);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1636, static_cast<u32>(4), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(2, game_sub::motion_wait_flag_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 1210, static_cast<u32>(0), 146);
    {
      const u32 yaw = kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW), 0x4000);
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, yaw);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, yaw & 0xFFFF);
    }
    step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1ef8 set7_motion_6: 1223, then 1210 from frame 164; no cue.
KIT_BODY(set7_motion_6) {
  KIT_BEGIN(set7_motion_6);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1223, static_cast<u32>(0), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1210, static_cast<u32>(4), 164);
    step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1f88 set7_motion_7: 1610, then the cue with 1637, then the default motion.
KIT_BODY(set7_motion_7) {
  KIT_BEGIN(set7_motion_7);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1610, static_cast<u32>(6), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(2, game_sub::motion_wait_flag_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 1637, static_cast<u32>(6), 0);
    step_advance(reg(R_S0));
  } else {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(4, lobby_actor_restart, reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab2050 set7_motion_8: 1635, then the cue; the actor stays in 1635.
KIT_BODY(set7_motion_8) {
  KIT_BEGIN(set7_motion_8);
  KIT_FRAME_OPEN(SET7_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 1635, static_cast<u32>(6), 0);
    step_advance(reg(R_S0));
  } else if (reg(R_V0) == 1) {
    if (motion_running(reg(R_S0))) KIT_FRAME_RETURN();
    KIT_CALL_NOADDR_WITH(2, game_sub::motion_wait_flag_clear, psp_load_u32(RANK_SKIP_OBJECT_PTR));
    step_advance(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SET7_PREPARE

// The set-8 shortcuts: (8, N, 0) through the slot-27 method, as a tail call (the method returns
// to our caller).
#define SET8_REQUEST(F, N)                                                                 \
  KIT_BODY(F) {                                                                            \
    KIT_ENTER(F);                                                                          \
    kit::reg(R_A1) = 8;                                                                    \
    kit::reg(R_A2) = (N);                                                                  \
    kit::reg(R_A3) = 0;                                                                    \
    KIT_JUMP(psp_load_u32(psp_load_u32(kit::reg(R_A0)) + PLAYER_CHARACTER_VT_SET_ACTION)); \
  }

// 0x09ab4fd8 actor_motion_req_8_9
SET8_REQUEST(actor_motion_req_8_9, 9)
// 0x09ab4ff8 actor_motion_req_8_10
SET8_REQUEST(actor_motion_req_8_10, 10)
// 0x09ab5018 actor_motion_req_8_14
SET8_REQUEST(actor_motion_req_8_14, 14)
// 0x09ab5038 actor_motion_req_8_21
SET8_REQUEST(actor_motion_req_8_21, 21)
// 0x09ab5058 actor_motion_req_8_22
SET8_REQUEST(actor_motion_req_8_22, 22)
// 0x09ab5078 actor_motion_req_8_23
SET8_REQUEST(actor_motion_req_8_23, 23)

#undef SET8_REQUEST

}  // namespace game::lobby_task
