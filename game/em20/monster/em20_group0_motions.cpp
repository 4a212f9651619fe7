// The em20 group-0 motion actions: the counted wait with the idle layers, the single motions
// played to their end (some keeping the base layers running and cueing sounds at layer-1
// frames), the motion aimed at the target point, the four-motion chains, the heal and settle
// actions with their kind parameter rows, and the idle restart of a stopped layer. Each handler
// runs in the 16-byte handler frame (s0 the actor). Main thread only, while em20 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/em20/monster/em20_forms.h"
#include "game_records/eboot/game_actor.h"

namespace game::em20 {

using kit::reg;
using forms::set_step;
using forms::step_of;

namespace {

constexpr u32 BASE_LAYER0 = 1001, BASE_LAYER1 = 1201, BASE_LAYER2 = 1401;
constexpr u32 PLAYING_LAYER1 = 1101, PLAYING_LAYER2 = 1201;  // what the counted wait compares with
constexpr u32 IDLE_MOTIONS[3] = {BASE_LAYER0, BASE_LAYER1, BASE_LAYER2};
constexpr u32 CUE_JOINT = 35, CUE_LAYER = 1;
constexpr u32 SNAP_WINDOW = 0x200;
constexpr f32 HEAL_SHARE = 0.05f;
constexpr u32 BUSY = 3;  // in GAME_ACTOR_REACTION_CLASS while a heal runs

inline u32 actor() { return kit::reg(R_S0); }
u32 motion_id(u32 layer) { return psp_load_u16(actor() + GAME_ACTOR_MOTION_ID + 2 * layer); }

}  // namespace

// The base layers kept: layers 0 and 2 restart their idle motions once stopped; N0 and N1.
#define EM20_KEEP_BASE_LAYERS(N)                                                   \
  KIT_CALL_NOADDR_WITH(N##0, em20_restart_layer_idle_motion, ::kit::reg(R_S0), 0); \
  KIT_CALL_NOADDR_WITH(N##1, em20_restart_layer_idle_motion, ::kit::reg(R_S0), 2)

// A single-motion action: step 0 starts MOTION (CLEAR: bit 1 of the flag word cleared; BASE:
// the base motions of layers 0 and 2 set after it), step 1 waits for layer WATCH to end and
// finishes; UPKEEP runs on every call after the step.
#define EM20_MOTION_ACTION(F, MOTION, CLEAR, BASE, WATCH, UPKEEP)                                                    \
  KIT_BODY(F) {                                                                                                      \
    KIT_BEGIN(F);                                                                                                    \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                                             \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                             \
    if (step_of(actor()) == 0) {                                                                                     \
      forms::begin_action(actor(), CLEAR);                                                                           \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), MOTION, 0, 0);                  \
      if (BASE) {                                                                                                    \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), BASE_LAYER0, 10, 0, 0); \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), BASE_LAYER2, 10, 0, 2); \
      }                                                                                                              \
    } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), WATCH)) {                                        \
      set_step(actor(), 2);                                                                                          \
      KIT_CALL_NOADDR_WITH(4, em20_finish_action, ::kit::reg(R_S0));                                                 \
    }                                                                                                                \
    UPKEEP                                                                                                           \
    KIT_FRAME_CLOSE();                                                                                               \
    KIT_RETURN();                                                                                                    \
    KIT_END();                                                                                                       \
  }
#define EM20_NO_UPKEEP

// 0x09d1cd18 em20_action_motion_24: a0 the actor. Motion 24 over the base layers; sound 47 at
// layer-1 frame 32.
EM20_MOTION_ACTION(em20_action_motion_24, 24, true, true, 1, EM20_KEEP_BASE_LAYERS(5); KIT_CALL_NOADDR_WITH(6, em20_fire_frame_event_at_joint, reg(R_S0), 32, 47, CUE_JOINT, CUE_LAYER);)
// 0x09d1ce08 em20_action_motion_25_cued: a0 the actor. Motion 25 over the base layers; sounds 32
// and 23 at layer-1 frames 32 and 160.
EM20_MOTION_ACTION(em20_action_motion_25_cued, 25, true, true, 1,
                   EM20_KEEP_BASE_LAYERS(5); KIT_CALL_NOADDR_WITH(6, em20_fire_frame_event_at_joint, reg(R_S0), 32, 32, CUE_JOINT, CUE_LAYER); KIT_CALL_NOADDR_WITH(7, em20_fire_frame_event_at_joint, reg(R_S0), 160, 23, CUE_JOINT, CUE_LAYER);)
// 0x09d1cf10 em20_action_motion_25: a0 the actor. Motion 25, the flag word left alone; base layers
// kept, no sound.
EM20_MOTION_ACTION(em20_action_motion_25, 25, false, false, 1, EM20_KEEP_BASE_LAYERS(5);)
// 0x09d1cfa8 em20_action_motion_80_or_81: a0 the actor. Motion 80 or 81 by bit 0 of the change's
// random halfword, to the end of layer 0.
EM20_MOTION_ACTION(em20_action_motion_80_or_81, (psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED) & 1) != 0 ? 80u : 81u,
                   true, false, 0, EM20_NO_UPKEEP)
// 0x09d1d148 em20_action_motion_28: a0 the actor. Motion 28; base layers kept; sounds 33 and 31
// at layer-1 frames 56 and 104.
EM20_MOTION_ACTION(em20_action_motion_28, 28, true, false, 1,
                   EM20_KEEP_BASE_LAYERS(5); KIT_CALL_NOADDR_WITH(6, em20_fire_frame_event_at_joint, reg(R_S0), 56, 33, CUE_JOINT, CUE_LAYER); KIT_CALL_NOADDR_WITH(7, em20_fire_frame_event_at_joint, reg(R_S0), 104, 31, CUE_JOINT, CUE_LAYER);)
// 0x09d1d220 em20_action_motion_29: a0 the actor. Motion 29 to the end of layer 0.
EM20_MOTION_ACTION(em20_action_motion_29, 29, true, false, 0, EM20_NO_UPKEEP)
// 0x09d1d2a0 em20_action_motion_20: a0 the actor. Motion 20; base layers kept; sounds 32 and 31
// at layer-1 frames 2 and 74.
EM20_MOTION_ACTION(em20_action_motion_20, 20, true, false, 1,
                   EM20_KEEP_BASE_LAYERS(5); KIT_CALL_NOADDR_WITH(6, em20_fire_frame_event_at_joint, reg(R_S0), 2, 32, CUE_JOINT, CUE_LAYER); KIT_CALL_NOADDR_WITH(7, em20_fire_frame_event_at_joint, reg(R_S0), 74, 31, CUE_JOINT, CUE_LAYER);)
// 0x09d1d940 em20_action_motion_51: a0 the actor. Motion 51 to the end of layer 0.
EM20_MOTION_ACTION(em20_action_motion_51, 51, true, false, 0, EM20_NO_UPKEEP)
// 0x09d1e0a0 em20_action_motion_80: a0 the actor. Motion 80 to the end of layer 0.
EM20_MOTION_ACTION(em20_action_motion_80, 80, true, false, 0, EM20_NO_UPKEEP)
// 0x09d1e2e0 em20_action_motion_62_b: a0 the actor. The routine of em20_action_motion_62 again:
// motion 62 to the end of layer 0, the flag word left alone.
EM20_MOTION_ACTION(em20_action_motion_62_b, 62, false, false, 0, EM20_NO_UPKEEP)
// 0x09d1e9f8 em20_action_motion_62: a0 the actor. Motion 62 to the end of layer 0, the flag word
// left alone.
EM20_MOTION_ACTION(em20_action_motion_62, 62, false, false, 0, EM20_NO_UPKEEP)
// 0x09d1e978 em20_action_motion_100: a0 the actor. Motion 100 to the end of layer 1.
EM20_MOTION_ACTION(em20_action_motion_100, 100, true, false, 1, EM20_NO_UPKEEP)
// 0x09d1cb60 em20_action_motion_106 is below: its end clears the flag bit once more.
// 0x09d1cbf8 em20_action_motion_102: a0 the actor. Motion 102 to the end of layer 0.
EM20_MOTION_ACTION(em20_action_motion_102, 102, true, false, 0, EM20_NO_UPKEEP)
// 0x09d1cc78 em20_action_motion_1_idle_layers: a0 the actor. Motion 1 to the end of layer 0,
// layers 1 and 2 kept on their idle motions in every call.
EM20_MOTION_ACTION(em20_action_motion_1_idle_layers, 1, true, false, 0,
                   KIT_CALL_NOADDR_WITH(5, em20_restart_layer_idle_motion, ::kit::reg(R_S0), 1);
                   KIT_CALL_NOADDR_WITH(6, em20_restart_layer_idle_motion, ::kit::reg(R_S0), 2);)

// 0x09d1cad8 em20_action_motion_1: a0 the actor. Motion 1; it ends by itself only while the
// actor-core switch is set.
KIT_BODY(em20_action_motion_1) {
  KIT_BEGIN(em20_action_motion_1);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  } else if (step_of(actor()) == 1 && forms::controlled(actor()) && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 2);
    KIT_CALL_NOADDR_WITH(2, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1cb60 em20_action_motion_106: a0 the actor. Motion 106 to the end of layer 0; the end
// clears bit 1 of the flag word again.
KIT_BODY(em20_action_motion_106) {
  KIT_BEGIN(em20_action_motion_106);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 106, 0, 0);
  } else if (step_of(actor()) == 1 && forms::layer_ended(actor(), 0)) {
    forms::clear_flag_bit_1(actor());
    forms::next_step(actor());
    KIT_CALL_NOADDR_WITH(2, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1c9f8 em20_action_wait_counter: a0 the actor. Step 0 puts the three layers on their idle
// motions (each compared with its own playing id); step 1 counts the action counter down and
// marks the action over at 0 or below, on every call from then on.
KIT_BODY(em20_action_wait_counter) {
  KIT_BEGIN(em20_action_wait_counter);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    forms::clear_flag_bit_1(actor());
    if (motion_id(0) != BASE_LAYER0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), BASE_LAYER0, 10, 0, 0);
    }
    if (motion_id(1) != PLAYING_LAYER1) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), BASE_LAYER1, 10, 0, 1);
    }
    if (motion_id(2) != PLAYING_LAYER2) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_layer_motion, ::kit::reg(R_S0), BASE_LAYER2, 10, 0, 2);
    }
  } else if (step_of(actor()) == 1 && forms::count_down(actor())) {
    psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1d050 em20_action_face_point_m101: a0 the actor. Motion 101 with the yaw target toward
// the target point: the yaw snaps to it when within 0x200, layer-0 frame 60 moves on, the end of
// layer 1 finishes.
KIT_BODY(em20_action_face_point_m101) {
  KIT_BEGIN(em20_action_face_point_m101);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step_of(actor()) == 1) {
    {
      const u32 goal = psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET);
      const u32 d = kit::add(kit::sub(goal, psp_load_u32(actor() + GAME_ACTOR_YAW) & 0xFFFF) & 0xFFFF, SNAP_WINDOW) & 0xFFFF;
      if (d < 2 * SNAP_WINDOW) psp_store_u32(actor() + GAME_ACTOR_YAW, goal);
    }
    EM20_FRAME_TEST(3, animation_frame_reached_test, 0, 60.0f);
    if (reg(R_V0) != 0) set_step(actor(), 2);
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 1)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(4, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// A chain of four motions: FIRST, 1, SECOND, 1; motion 1 starts when the motion before it ends,
// the next one when motion 1 has blended in; the blend of the last finishes.
#define EM20_CHAIN_ACTION(F, FIRST, SECOND)                                                           \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);                                              \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                              \
    if (step_of(actor()) == 0) {                                                                      \
      forms::begin_action(actor());                                                                   \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), FIRST, 0, 0);    \
    } else if (step_of(actor()) == 1) {                                                               \
      if (forms::layer_ended(actor(), 0)) {                                                           \
        set_step(actor(), 2);                                                                         \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);      \
      }                                                                                               \
    } else if (step_of(actor()) == 2) {                                                               \
      if (!forms::blending(actor())) {                                                                \
        set_step(actor(), 3);                                                                         \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), SECOND, 0, 0); \
      }                                                                                               \
    } else if (step_of(actor()) == 3) {                                                               \
      if (forms::layer_ended(actor(), 0)) {                                                           \
        set_step(actor(), 4);                                                                         \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);      \
      }                                                                                               \
    } else if (step_of(actor()) == 4 && !forms::blending(actor())) {                                  \
      set_step(actor(), 5);                                                                           \
      KIT_CALL_NOADDR_WITH(5, em20_finish_action, ::kit::reg(R_S0));                                  \
    }                                                                                                 \
    KIT_FRAME_CLOSE();                                                                                \
    KIT_RETURN();                                                                                     \
    KIT_END();                                                                                        \
  }

// 0x09d1d700 em20_action_motion_80_81: a0 the actor; motions 80, 1, 81, 1.
EM20_CHAIN_ACTION(em20_action_motion_80_81, 80, 81)
// 0x09d1d820 em20_action_motion_81_80: a0 the actor; motions 81, 1, 80, 1.
EM20_CHAIN_ACTION(em20_action_motion_81_80, 81, 80)

// 0x09d1dcc0 em20_action_settle_59: a0 the actor. Parameter row 0, then the motion running from
// before plays out, then motion 59 to its end; the movement mode is left as it was.
KIT_BODY(em20_action_settle_59) {
  KIT_BEGIN(em20_action_settle_59);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_CLASS, 0);
    EM20_KIND_ROW(1, 0);
  } else if (step_of(actor()) == 1) {
    if (forms::layer_ended(actor(), 0)) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
    }
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    KIT_CALL_NOADDR_WITH(3, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1e350 em20_action_heal_79_59: a0 the actor. Under parameter row 1, motion 79, then motion
// 59 with the gauge +1172 filled and 5 % of the maximum hit points added, then row 0 again and
// the finish; the reaction class is 3 on every call but the last.
KIT_BODY(em20_action_heal_79_59) {
  KIT_BEGIN(em20_action_heal_79_59);
  KIT_FRAME_OPEN(::game::em20::forms::HANDLER_LAYOUT);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), BUSY);
  if (step_of(actor()) == 0) {
    forms::begin_action(actor());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    EM20_KIND_ROW(3, 1);
  } else if (step_of(actor()) == 1) {
    if (forms::layer_ended(actor(), 0)) {
      forms::next_step(actor());
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      psp_store_u32(actor() + GAME_ACTOR_COUNTER_A, psp_load_u32(actor() + GAME_ACTOR_COUNTER_A_LIMIT));
      KIT_CALL_NOADDR_WITH(5, game_task::actor_add_hp_clamped, ::kit::reg(R_S0), forms::hp_share(actor(), HEAL_SHARE));
    }
  } else if (step_of(actor()) == 2 && forms::layer_ended(actor(), 0)) {
    set_step(actor(), 3);
    psp_store_u8(actor() + GAME_ACTOR_REACTION_CLASS, 0);
    EM20_KIND_ROW(6, 0);
    KIT_CALL_NOADDR_WITH(7, em20_finish_action, ::kit::reg(R_S0));
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d1ea68 em20_restart_layer_idle_motion: a0 the actor, a1 the layer. A layer 0, 1 or 2
// whose motion has stopped starts its idle motion again (blend 10); any other layer, nothing.
constexpr kit::frame_layout FRAME_FORMS_HANDLER_FRAME_RA{forms::HANDLER_FRAME, {{R_RA, forms::HANDLER_RA}}};
KIT_BODY(em20_restart_layer_idle_motion) {
  KIT_BEGIN(em20_restart_layer_idle_motion);
  KIT_FRAME_OPEN(FRAME_FORMS_HANDLER_FRAME_RA);
  if (!forms::layer_ended(reg(R_A0), reg(R_A1)) || reg(R_A1) > 2) goto done;
  reg(R_T0) = reg(R_A1);
  reg(R_A1) = IDLE_MOTIONS[reg(R_T0)];
  reg(R_A2) = 10;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
