// The em54 group D turns in place and the actions that release objects at frames of their
// motions: the two turns, the release of kinds 54 and 60, the class-28 release, the aimed turn
// with the joint sounds of kind 64, and the counted release with its aim at the target player.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 SIDE_TURN = 1092;
constexpr u32 AIMED_TURN = 819, AIMED_TURN_FLAGS = 6;
constexpr u32 AIMING_KIND = 64;
constexpr u32 JOINT_SOUND = 56, SOUND_JOINT = 18, SOUND_EXTRA = 2;
constexpr u32 AIM_SOUND = 31, AIM_SOUND_EXTRA = 3;
constexpr u32 CLASS28_TYPE = 15, CLASS28_TYPE_B = 16, CLASS28_ANGLE_B = 0xFD00;
constexpr u32 FIRST_COUNT = 100, SECOND_COUNT = 2, TURN_BONUS = 50;
constexpr u32 QUIET = 1;  // bit 0 of +696: no late frame events

inline bool releasing_kind(u32 a) {
  const u32 kind = psp_load_u8(a + GAME_ACTOR_KIND_BYTE);
  return kind == 54 || kind == 60;
}
// The target halfwords name a player (+1290 = 1, +1292 = 0).
inline bool player_targeted(u32 a) {
  return psp_load_u16(a + GAME_ACTOR_CURRENT_MODE) == 1 && psp_load_u16(a + GAME_ACTOR_CURRENT_PARAM) == 0;
}

}  // namespace

// A turn in place F: MOTION, the yaw changed by TURN a call while layer 0 is in [40, 60).
#define EM54_SIDE_TURN(F, MOTION, TURN)                                                                     \
  KIT_BODY(F) {                                                                                             \
    KIT_BEGIN(F);                                                                                           \
    KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);                                                     \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                        \
    if (step_of(actor()) == 0) {                                                                            \
      steps::start(actor(), 0);                                                                             \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), MOTION, 0, 0);             \
    } else if (step_of(actor()) == 1) {                                                                     \
      EM54_BETWEEN_FRAMES(2, 40.0f, 60.0f, EM54_TURN_BY(TURN));                                           \
      if (layer_ended(actor(), 0)) {                                                                        \
        EM54_END(4);                                                                                        \
      }                                                                                                     \
    }                                                                                                       \
    KIT_FRAME_CLOSE();                                                                                      \
    KIT_RETURN();                                                                                           \
    KIT_END();                                                                                              \
  }

// 0x09d25d70 em54_act_d00: a0 the actor. Motion 55, turning +1,092 a call in its frames 40 to 60.
EM54_SIDE_TURN(em54_act_d00, 55, SIDE_TURN)
// 0x09d25e58 em54_act_d01: a0 the actor. Motion 56, turning -1,092 a call in its frames 40 to 60.
EM54_SIDE_TURN(em54_act_d01, 56, kit::neg(SIDE_TURN))

// 0x09d25f40 em54_act_d02: a0 the actor. Motion 46; kinds 54 and 60 release a class-0x1c object
// and own objects 27 at each crossing of frame 74 and a first-class object at frame 78.
KIT_BODY(em54_act_d02) {
  KIT_BEGIN(em54_act_d02);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 46, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (releasing_kind(actor())) {
      EM54_FRAME_CROSSED(2, 74.0f);
      if (reg(R_V0) != 0) {
        EM54_CLASS1C(3, 10, 0, 0, 1.0f);
        KIT_CALL_NOADDR_WITH(4, em54_spawn_own_objects, EM54_ACTOR(), 27);
      }
      EM54_FRAME_CROSSED(5, 78.0f);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(6, ::game::em54::em54_spawn_object_a, EM54_ACTOR(), 37, 0, 0, 0, 0);
      }
    }
    if (layer_ended(actor(), 0)) {
      EM54_END(7);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d26078 em54_act_d03: a0 the actor, a1 the variant. Motion 47 with a class-28 task object at
// each crossing of frame 104 (type 15, or 16 at -768 for a variant other than 0), motion 48, the
// end.
KIT_BODY(em54_act_d03) {
  KIT_BEGIN(em54_act_d03);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 1);
    steps::set_selector(actor(), 0);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 47, 0, 0);
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_CROSSED(2, 104.0f);
    if (reg(R_V0) != 0) {
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = actor();
      reg(R_A2) = kit::sext8(steps::variant()) == 0 ? CLASS28_TYPE : CLASS28_TYPE_B;
      reg(R_A3) = 0;
      reg(R_T0) = kit::sext8(steps::variant()) == 0 ? 0 : CLASS28_ANGLE_B;
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(3, game_task::spawn_task_object_28);
    }
    if (layer_ended(actor(), 0) && steps::counted_out(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 48, 0, 0);
    }
  EM54_END_STEP(2, 0, 5)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d261e0 em54_act_d04: a0 the actor, a1 the variant. Motion 43; kind 64 turns toward its
// target in frames 28 to 48, and in variant 1 makes a class-0x27 effect at frame 30 and, unless
// bit 0 of +696 is set, a joint sound and a fourth-class object at frames 126 and 160.
KIT_BODY(em54_act_d04) {
  KIT_BEGIN(em54_act_d04);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 43, 0, 0);
  } else if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE) == AIMING_KIND) {
      EM54_BETWEEN_FRAMES(2, 28.0f, 48.0f, KIT_CALL_NOADDR_WITH(
          4, ::game::game_task::actor_turn_toward_target, EM54_ACTOR(), AIMED_TURN,
          AIMED_TURN_FLAGS));
      if (steps::variant() == 0) goto aimed_end_test;
      EM54_FRAME_CROSSED(5, 30.0f);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class27_on_entity, EM54_ACTOR(), 2);
      }
      if ((psp_load_u8(actor() + GAME_ACTOR_FINAL_MARKS) & QUIET) != 0) goto aimed_end_test;
      EM54_FRAME_CROSSED(7, 126.0f);
      if (reg(R_V0) != 0) {
        reg(R_A0) = actor();
        reg(R_A1) = JOINT_SOUND;
        reg(R_A2) = SOUND_JOINT;
        reg(R_A3) = SOUND_EXTRA;
        KIT_CALL_NOADDR(8, game_task::actor_joint_sound_play);
        KIT_CALL_NOADDR_WITH(9, game_task::spawn_task_object_em54_d,
                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 4, 0, 0);
      }
      EM54_FRAME_CROSSED(10, 160.0f);
      if (reg(R_V0) != 0) {
        reg(R_A0) = actor();
        reg(R_A1) = JOINT_SOUND;
        reg(R_A2) = SOUND_JOINT;
        reg(R_A3) = SOUND_EXTRA;
        KIT_CALL_NOADDR(11, game_task::actor_joint_sound_play);
        KIT_CALL_NOADDR_WITH(12, game_task::spawn_task_object_em54_d,
                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 5, 0, 0);
      }
    }
  aimed_end_test:
    if (layer_ended(actor(), 0)) {
      EM54_END(13);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {

// The variant groups of the counted release: A = {0, 1, 3}, B = {2, 4}.
inline bool group_a(u32 v) { return v == 0 || v == 1 || v == 3; }
inline bool group_b(u32 v) { return v == 2 || v == 4; }

}  // namespace

// 0x09d263d8 em54_act_d05: a0 the actor, a1 the variant (its low byte, 0 to 4). Motion 59 with a
// class-0x27 effect at frame 56, counted out twice; then motion 60 with a fourth-class object of
// the variant's type at frame 36, variant 4 aiming it at the target player (whose position it
// copies to +1952 with a sound and a mark at the motion's second frame); the end with motion 60.
KIT_BODY(em54_act_d05) {
  KIT_BEGIN(em54_act_d05);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FIRST_COUNT);
    steps::set_selector(actor(), 0);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 59, 0, 0);
    if (group_a(steps::variant() & 0xFF)) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, SECOND_COUNT);
      psp_store_u8(actor() + GAME_ACTOR_TURN_STATE, TURN_BONUS);
    } else if (group_b(steps::variant() & 0xFF)) {
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, SECOND_COUNT);
      psp_store_u8(actor() + GAME_ACTOR_TURN_STATE, 0);
    }
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_CROSSED(2, 56.0f);
    if (reg(R_V0) != 0) {
      if (group_a(steps::variant() & 0xFF)) {
        KIT_CALL_NOADDR_WITH(3, game_sub::spawn_class27_on_entity, EM54_ACTOR(), 1);
      } else if (group_b(steps::variant() & 0xFF)) {
        KIT_CALL_NOADDR_WITH(4, game_sub::spawn_class27_on_entity, EM54_ACTOR(), 0);
      }
    }
    if (layer_ended(actor(), 0) && steps::counted_out(actor())) {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, EM54_ACTOR(), 60, 0, 0);
      psp_store_u8(actor() + GAME_ACTOR_TURN_STATE, 0);
    }
  } else if (step_of(actor()) == 2) {
    if ((steps::variant() & 0xFF) == 4) {
      EM54_FRAME_CROSSED(6, 2.0f * psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED));
      if (reg(R_V0) != 0 && player_targeted(actor())) {
        KIT_CALL_NOADDR_WITH(7, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR),
                             psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER));
        if (reg(R_V0) != 0) {
          for (u32 k = 0; k < 16; k += 4) {
            psp_store_u32(actor() + EM54_MONSTER_AIM_POINT + k, psp_load_u32(reg(R_V0) + GAME_ACTOR_POSITION + k));
          }
          KIT_CALL_NOADDR_WITH(8, eboot::object_sound_flags, EM54_ACTOR());
          reg(R_A3) = reg(R_V0);
          reg(R_A0) = actor();
          reg(R_A1) = AIM_SOUND;
          reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE)));
          reg(R_T0) = 0;
          reg(R_T1) = kit::add(actor(), EM54_MONSTER_AIM_POINT);
          reg(R_T2) = AIM_SOUND_EXTRA;
          KIT_CALL_NOADDR(9, game_task::actor_request_sound);
          KIT_CALL_NOADDR_WITH(10, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR),
                               psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER));
          reg(R_A0) = reg(R_V0);
          reg(R_A1) = actor();
          KIT_CALL_NOADDR(11, game_sub::spawn_class27_for_target);
        }
      }
    }
    EM54_FRAME_CROSSED(12, 36.0f);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(13, em54_spawn_effects_near_joint39, EM54_ACTOR());
      if ((steps::variant() & 0xFF) == 4) {
        if (player_targeted(actor())) {
          KIT_CALL_NOADDR_WITH(14, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR),
                               psp_load_u8(actor() + GAME_ACTOR_TARGET_PLAYER));
          if (reg(R_V0) != 0) {
            KIT_CALL_NOADDR_WITH(15, game_task::spawn_task_object_em54_d,
                                 psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 2, 1,
                                 kit::add(actor(), EM54_MONSTER_AIM_POINT));
          } else {
            KIT_CALL_NOADDR_WITH(16, game_task::spawn_task_object_em54_d,
                                 psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), 2, 0, 0);
          }
        }
      } else {
        KIT_CALL_NOADDR_WITH(17, game_task::spawn_task_object_em54_d,
                             psp_load_u32(TASK_OBJECT_MANAGER_PTR), actor(), steps::variant() & 0xFF,
                             0, 0);
      }
    }
    if (layer_ended(actor(), 0)) {
      EM54_END(18);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
