// The slot scene routines of action 156 (besides slot 0's raised one): per slot and per whether
// the slot is raised, a small step machine of motions and fixed turns; both routines of slot 3
// raise the game_sub roster's cue a fixed number of frames into the scene, for the others that
// wait on it. Each opens a 16-byte frame (chosen: s0 +0, ra +4) with the character in s0.
// Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_characters/char_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_character.h"

namespace game::lobby_task {

using kit::reg;
namespace cs = char_steps;

namespace {

constexpr u32 WALK = 1015;

u32 ch() { return reg(R_S0); }
u32 timer(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_2); }
void set_timer(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_2, v); }
u32 cue_timer(u32 c) { return psp_load_u8(c + LOBBY_CHARACTER_ACTION_STEP_3); }
void set_cue_timer(u32 c, u32 v) { psp_store_u8(c + LOBBY_CHARACTER_ACTION_STEP_3, v); }
void turn(u32 c, u32 by) { cs::set_yaw(c, kit::add(cs::yaw(c), by)); }
void count_down_if_running(u32 c) {
  if (timer(c) != 0) set_timer(c, kit::sub(timer(c), 1));
}
// The row turns of slots 1, 3 and 4: the timer counted down first, then tested.
bool timer_out(u32 c) {
  set_timer(c, kit::sub(timer(c), 1));
  return timer(c) == 0;
}
void clear_expression(u32 c) { psp_store_u8(c + LOBBY_CHARACTER_DISPLAY_OVERRIDE, 0); }

}  // namespace

constexpr kit::frame_layout SCENE_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};

// The slot-3 cue: its countdown runs on every call and raises the roster's cue when it reaches 0.
#define SCENE_CUE(N)                                   \
  if (cue_timer(ch()) != 0) {                          \
    set_cue_timer(ch(), kit::sub(cue_timer(ch()), 1)); \
    if (cue_timer(ch()) == 0) {                        \
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);  \
      KIT_CALL_NOADDR(N, game_sub::roster_tally_start); \
    }                                                  \
  }

// 0x09ad3010 lobby_slot_scene_1_raised
KIT_ENTRIES(lobby_slot_scene_1_raised);
KIT_BODY(lobby_slot_scene_1_raised) {
  KIT_BEGIN(lobby_slot_scene_1_raised);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1096, static_cast<u32>((-4)), 0, 0);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      turn(ch(), static_cast<u32>(-10923));
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>(2), 10, 0);
      cs::step_advance(ch());
    }
  } else if (cs::step_of(ch()) == 2) {
    if (psp_load_float(ch() + LOBBY_CHARACTER_POSITION + 8) >= 5180.0f) {
      turn(ch(), static_cast<u32>(-3641));
      cs::step_advance(ch());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad30f8 lobby_slot_scene_2_raised
KIT_ENTRIES(lobby_slot_scene_2_raised);
KIT_BODY(lobby_slot_scene_2_raised) {
  KIT_BEGIN(lobby_slot_scene_2_raised);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1098, static_cast<u32>((-4)), 0, 0);
    cs::step_advance(ch());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3158 lobby_slot_scene_3_raised: the cue ten calls after the walk starts.
KIT_ENTRIES(lobby_slot_scene_3_raised);
KIT_BODY(lobby_slot_scene_3_raised) {
  KIT_BEGIN(lobby_slot_scene_3_raised);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1096, static_cast<u32>((-4)), 0, 0);
    set_cue_timer(ch(), 0);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>(2), 10, 0);
      turn(ch(), 5461);
      set_timer(ch(), 10);
      set_cue_timer(ch(), 10);
      cs::step_advance(ch());
    }
  } else if (cs::step_of(ch()) == 2) {
    count_down_if_running(ch());
  }
  SCENE_CUE(3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3250 lobby_slot_scene_4_raised
KIT_ENTRIES(lobby_slot_scene_4_raised);
KIT_BODY(lobby_slot_scene_4_raised) {
  KIT_BEGIN(lobby_slot_scene_4_raised);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1096, static_cast<u32>((-4)), 0, 0);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>(2), 10, 0);
      turn(ch(), 0x4000);
      set_timer(ch(), 10);
      cs::step_advance(ch());
    }
  } else if (cs::step_of(ch()) == 2) {
    count_down_if_running(ch());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3310 lobby_slot_scene_0_row: a turn in steps of 910 cut off by the walk's end, then a set
// facing and a turn back.
KIT_ENTRIES(lobby_slot_scene_0_row);
KIT_BODY(lobby_slot_scene_0_row) {
  KIT_BEGIN(lobby_slot_scene_0_row);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), 1095, static_cast<u32>(4), 0, 0);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>((-6)), 32, 0);
      set_timer(ch(), 10);
      cs::step_advance(ch());
    }
  } else if (cs::step_of(ch()) == 2) {
    if (timer(ch()) != 0) {
      set_timer(ch(), kit::sub(timer(ch()), 1));
      turn(ch(), 910);
    }
    if (cs::layer0_ended(ch())) {
      cs::set_yaw(ch(), 0xF8E5);
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), 1097, static_cast<u32>(2), 12, 0);
      cs::step_advance(ch());
    }
  } else if (cs::step_of(ch()) == 3) {
    if (cs::layer0_ended(ch())) {
      turn(ch(), static_cast<u32>(-7282));
      KIT_CALL_NOADDR_WITH(4, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>(2), 10, 0);
      cs::step_advance(ch());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3460 lobby_slot_scene_1_row: nine turns of 910 and a last of 3,641 over ten calls.
KIT_ENTRIES(lobby_slot_scene_1_row);
KIT_BODY(lobby_slot_scene_1_row) {
  KIT_BEGIN(lobby_slot_scene_1_row);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>((-4)), 0, 0);
    set_timer(ch(), 10);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    if (!timer_out(ch())) {
      turn(ch(), static_cast<u32>(-910));
    } else {
      turn(ch(), static_cast<u32>(-3641));
      cs::step_advance(ch());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad3510 lobby_slot_scene_2_row
KIT_ENTRIES(lobby_slot_scene_2_row);
KIT_BODY(lobby_slot_scene_2_row) {
  KIT_BEGIN(lobby_slot_scene_2_row);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>((-4)), 42, 0);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(2, psp_func_09ABD108, reg(R_S0), 1097, static_cast<u32>(2), 12, 0);
      cs::step_advance(ch());
    }
  } else if (cs::step_of(ch()) == 2) {
    if (cs::layer0_ended(ch())) {
      KIT_CALL_NOADDR_WITH(3, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>(2), 10, 0);
      cs::step_advance(ch());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad35e0 lobby_slot_scene_3_row: the cue 15 calls from the start.
KIT_ENTRIES(lobby_slot_scene_3_row);
KIT_BODY(lobby_slot_scene_3_row) {
  KIT_BEGIN(lobby_slot_scene_3_row);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>((-4)), 24, 0);
    set_cue_timer(ch(), 15);
    set_timer(ch(), 10);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    const bool out = timer_out(ch());
    turn(ch(), 546);
    if (out) cs::step_advance(ch());
  }
  SCENE_CUE(2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ad36b8 lobby_slot_scene_4_row
KIT_ENTRIES(lobby_slot_scene_4_row);
KIT_BODY(lobby_slot_scene_4_row) {
  KIT_BEGIN(lobby_slot_scene_4_row);
  KIT_FRAME_OPEN(SCENE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (cs::step_of(ch()) == 0) {
    clear_expression(ch());
    KIT_CALL_NOADDR_WITH(1, psp_func_09ABD108, reg(R_S0), WALK, static_cast<u32>((-4)), 0, 0);
    set_timer(ch(), 10);
    cs::step_advance(ch());
  } else if (cs::step_of(ch()) == 1) {
    const bool out = timer_out(ch());
    turn(ch(), 2002);
    if (out) cs::step_advance(ch());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
