// The em17 action handlers of fixed motion sequences: the idle timer, motion 29 then motion 1, the
// single motions and the random wait gated by local control, the layer-1 motions with their frame
// sounds, and the two motion chains with motion 1 after each of their motions. Each
// runs once per update from the action run with the monster in a0. Main thread only, while the
// em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/anim_layer.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;

// Every handler keeps a 16-byte frame: s0 (the monster) +8, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 MOTION_STARTING = 2;  // in GAME_ACTOR_COLLISION_FLAGS: cleared before a motion
constexpr u32 LAYER_BLEND = 10;
constexpr u32 WAIT_UNIT = 300;      // updates per unit of the random wait
constexpr u32 SOUND_JOINT = 35;

u32 step_of(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 monster, u32 step) { psp_store_u8(monster + GAME_ACTOR_STATE_BYTES, step); }
bool layer_ended(u32 monster, u32 layer) {
  return (psp_load_u16(monster + GAME_ACTOR_LAYER_FLAGS + ANIM_LAYER_STRIDE * layer) & ANIM_LAYER_FLAG_ADVANCED) == 0;
}
bool controlled(u32 monster) { return psp_load_u8(monster + GAME_ACTOR_CONTROLLED) != 0; }
u32 layer_code(u32 monster, u32 layer) { return psp_load_u16(monster + GAME_ACTOR_MOTION_ID + 2 * layer); }
void clear_motion_starting(u32 monster) {
  psp_store_u32(monster + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster + GAME_ACTOR_COLLISION_FLAGS) & ~MOTION_STARTING);
}

void motion_args(u32 monster, u32 motion) {
  reg(R_A0) = monster;
  reg(R_A1) = motion;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
}
// The entry step of every handler but the idle timer: step 1, stance 0, the motion-starting bit
// cleared; then the arguments of actor_set_motion (monster, motion, 0, 0).
void enter(u32 monster, u32 motion) {
  set_step(monster, 1);
  psp_store_u8(monster + GAME_ACTOR_GROUND, 0);
  clear_motion_starting(monster);
  motion_args(monster, motion);
}
// actor_set_layer_motion (monster, code, 10, 0, layer).
void layer_args(u32 monster, u32 code, u32 layer) {
  reg(R_A0) = monster;
  reg(R_A1) = code;
  reg(R_A2) = LAYER_BLEND;
  reg(R_A3) = 0;
  reg(R_T0) = layer;
}
// actor_layer_frame_sound (monster, frame, sound, joint 35, layer 1).
void sound_args(u32 monster, u32 frame, u32 sound) {
  reg(R_A0) = monster;
  reg(R_A1) = frame;
  reg(R_A2) = sound;
  reg(R_A3) = SOUND_JOINT;
  reg(R_T0) = 1;
}
// The timer after one count; true when it has run out (0 or less).
bool count_down(u32 monster) {
  const u32 left = kit::sub(psp_load_u32(monster + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}

}  // namespace

// The handlers' frame: s0 = the monster, ra.
constexpr kit::frame_layout HANDLER_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};

// 0x09d1e8c8 em17_action_idle_timer: the layer motions on entry (each unless its layer's code is
// the compared one), then the dispatch request once the step timer has run out; the action is
// left to the dispatch.
KIT_BODY(em17_action_idle_timer) {
  KIT_BEGIN(em17_action_idle_timer);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_motion_starting(reg(R_S0));
    if (layer_code(reg(R_S0), 0) != 1001) {
      layer_args(reg(R_S0), 1001, 0);
      KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
    }
    if (layer_code(reg(R_S0), 1) != 1101) {
      layer_args(reg(R_S0), 201, 1);
      KIT_CALL_NOADDR(2, game_task::actor_set_layer_motion);
    }
    if (layer_code(reg(R_S0), 2) != 1201) {
      layer_args(reg(R_S0), 1401, 2);
      KIT_CALL_NOADDR(3, game_task::actor_set_layer_motion);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (count_down(reg(R_S0))) psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e9a8 em17_action_motion29_then_1: motion 29, then motion 1 as soon as it ends; the end
// once motion 1 has ended while this machine controls the monster.
KIT_BODY(em17_action_motion29_then_1) {
  KIT_BEGIN(em17_action_motion29_then_1);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 29);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 1);
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0)) && layer_ended(reg(R_S0), 0)) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A single motion MOTION that ends once it has run out while this machine controls the monster.
#define EM17_CONTROLLED_MOTION_ACTION(F, MOTION)                                    \
  KIT_BODY(F) {                                                                     \
  KIT_BEGIN(F);               \
    KIT_FRAME_OPEN(HANDLER_FRAME);                                                  \
    reg(R_S0) = reg(R_A0);    \
    if (step_of(reg(R_S0)) == 0) {                                                  \
      enter(reg(R_S0), (MOTION));                                                   \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                              \
    } else if (step_of(reg(R_S0)) == 1) {                                           \
      if (controlled(reg(R_S0)) && layer_ended(reg(R_S0), 0)) {                     \
        set_step(reg(R_S0), 2);                                                     \
        reg(R_A0) = reg(R_S0);                                                      \
        KIT_CALL_NOADDR(2, em17_end_action);                                        \
      }                                                                             \
    }                                                                               \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }

// 0x09d1ea70 em17_action_motion101: motion 101.
EM17_CONTROLLED_MOTION_ACTION(em17_action_motion101, 101)
// 0x09d1ebb8 em17_action_motion103: motion 103.
EM17_CONTROLLED_MOTION_ACTION(em17_action_motion103, 103)

// 0x09d1eb00 em17_action_random_wait_motion102: motion 102, then a wait of (random & 3) x 300
// updates that counts only while this machine controls the monster.
KIT_BODY(em17_action_random_wait_motion102) {
  KIT_BEGIN(em17_action_random_wait_motion102);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 102);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER,
                  kit::mul(psp_load_u16(reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 3, WAIT_UNIT));
  } else if (step_of(reg(R_S0)) == 1) {
    if (controlled(reg(R_S0)) && count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The layer-1 handlers' steps: the entry with MOTION (then ENTRY_EXTRA), the end once layer 1 has
// ended; then, on every call, layers 0 and 2 kept on their idle motions.
#define EM17_LAYER1_STEPS(MOTION, ENTRY_EXTRA)       \
  if (step_of(reg(R_S0)) == 0) {                     \
    enter(reg(R_S0), (MOTION));                      \
    KIT_CALL_NOADDR(1, game_task::actor_set_motion); \
    ENTRY_EXTRA                                      \
  } else if (step_of(reg(R_S0)) == 1) {              \
    if (layer_ended(reg(R_S0), 1)) {                 \
      set_step(reg(R_S0), 2);                        \
      reg(R_A0) = reg(R_S0);                         \
      KIT_CALL_NOADDR(4, em17_end_action);           \
    }                                                \
  }                                                  \
  reg(R_A0) = reg(R_S0);                             \
  reg(R_A1) = 0;                                     \
  KIT_CALL_NOADDR(5, em17_layer_idle_refresh);       \
  reg(R_A0) = reg(R_S0);                             \
  reg(R_A1) = 2;                                     \
  KIT_CALL_NOADDR(6, em17_layer_idle_refresh)

// One frame sound of layer 1 (call number N): SOUND at joint 35 when layer 1 passes FRAME.
#define EM17_FRAME_SOUND(N, FRAME_NO, SOUND_ID)   \
  sound_args(reg(R_S0), (FRAME_NO), (SOUND_ID)); \
  KIT_CALL_NOADDR(N, game_task::actor_layer_frame_sound)

// 0x09d1ec48 em17_action_layer1_motion24: motion 24 with layers 0 and 2 started on their idle
// motions; sound 87 at layer 1's frame 32.
KIT_BODY(em17_action_layer1_motion24) {
  KIT_BEGIN(em17_action_layer1_motion24);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_LAYER1_STEPS(24, {
    layer_args(reg(R_S0), 1001, 0);
    KIT_CALL_NOADDR(2, game_task::actor_set_layer_motion);
    layer_args(reg(R_S0), 1401, 2);
    KIT_CALL_NOADDR(3, game_task::actor_set_layer_motion);
  });
  EM17_FRAME_SOUND(7, 32, 87);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ed38 em17_action_layer1_motion25: motion 25; sound 32 at layer 1's frame 32 and sound 23
// at its frame 160.
KIT_BODY(em17_action_layer1_motion25) {
  KIT_BEGIN(em17_action_layer1_motion25);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_LAYER1_STEPS(25, {});
  EM17_FRAME_SOUND(7, 32, 32);
  EM17_FRAME_SOUND(8, 160, 23);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ee10 em17_action_layer1_motion26: motion 26; sound 85 at layer 1's frame 4.
KIT_BODY(em17_action_layer1_motion26) {
  KIT_BEGIN(em17_action_layer1_motion26);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_LAYER1_STEPS(26, {});
  EM17_FRAME_SOUND(7, 4, 85);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f140 em17_action_layer1_motion28: motion 28; sound 35 at layer 1's frame 50, sound 31 at
// its frame 104.
KIT_BODY(em17_action_layer1_motion28) {
  KIT_BEGIN(em17_action_layer1_motion28);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_LAYER1_STEPS(28, {});
  EM17_FRAME_SOUND(7, 50, 35);
  EM17_FRAME_SOUND(8, 104, 31);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f2d0 em17_action_layer1_motion20: motion 20; sound 32 at layer 1's frame 2, sound 31 at
// its frame 74.
KIT_BODY(em17_action_layer1_motion20) {
  KIT_BEGIN(em17_action_layer1_motion20);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_LAYER1_STEPS(20, {});
  EM17_FRAME_SOUND(7, 2, 32);
  EM17_FRAME_SOUND(8, 74, 31);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The chain's steps: motion A, motion 1 once it has ended, motion B once layer 0's blend into
// motion 1 is over, motion 1 again once B has ended, and the end once that blend is over.
#define EM17_MOTION_CHAIN_STEPS(A, B)                                        \
  if (step_of(reg(R_S0)) == 0) {                                             \
    enter(reg(R_S0), (A));                                                   \
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);                         \
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 3) {           \
    if (layer_ended(reg(R_S0), 0)) {                                         \
      set_step(reg(R_S0), kit::add(step_of(reg(R_S0)), 1));                  \
      motion_args(reg(R_S0), 1);                                             \
      KIT_CALL_NOADDR(2, game_task::actor_set_motion);                       \
    }                                                                        \
  } else if (step_of(reg(R_S0)) == 2) {                                      \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) == 0) {           \
      set_step(reg(R_S0), 3);                                                \
      motion_args(reg(R_S0), (B));                                           \
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);                       \
    }                                                                        \
  } else if (step_of(reg(R_S0)) == 4) {                                      \
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) == 0) {           \
      set_step(reg(R_S0), 5);                                                \
      reg(R_A0) = reg(R_S0);                                                 \
      KIT_CALL_NOADDR(4, em17_end_action);                                   \
    }                                                                        \
  }

// 0x09d1f570 em17_action_motion_chain_80_81: motions 80, 1, 81, 1; on every call sound 87 at
// layer 1's frame 32 and sound 32 at its frame 282, whatever layer 1 plays.
KIT_BODY(em17_action_motion_chain_80_81) {
  KIT_BEGIN(em17_action_motion_chain_80_81);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_MOTION_CHAIN_STEPS(80, 81)
  EM17_FRAME_SOUND(5, 32, 87);
  EM17_FRAME_SOUND(6, 282, 32);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f6d0 em17_action_motion_chain_81_80: motions 81, 1, 80, 1.
KIT_BODY(em17_action_motion_chain_81_80) {
  KIT_BEGIN(em17_action_motion_chain_81_80);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  EM17_MOTION_CHAIN_STEPS(81, 80)
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
