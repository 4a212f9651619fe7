// The em82 monster's action group 0, first part: the routines that end or chain an action, the
// group's dispatcher, the waiting, base, single-motion and turn actions, the layer-1 motion
// actions with the idle layer restart, and the recover action. Each action runs one tick of its
// step machine on the step byte +469. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 BASE_POSTURE = 0;
constexpr u32 REACH_WINDOW = 1024, REACH_HALF = 512;  // the turn snaps within -512 .. +511
constexpr f32 TURN_DONE_FRAME = 60.0f;
constexpr u32 RECOVER_BYTE = 3, RECOVER_GAIN = 222;
constexpr f32 RECOVER_SHARE = 0.05f;
constexpr u32 RECOVER_SOUND = 38, SOUND_JOINT = 35;

// The recover action's timed effects: a frame (or two, the second tried when the first fails)
// and the class-0x14 spawn it triggers.
struct Spawn {
  f32 frame, other;
  u32 point, flags;
  f32 size;
};
constexpr f32 NONE = -1.0f;
constexpr f32 RECOVER_SOUND_FRAMES[] = {56.0f, 108.0f, 126.0f, 138.0f, 170.0f};
constexpr Spawn RECOVER_SPAWNS[] = {
    {210.0f, 218.0f, 7, 0, 2.5f}, {52.0f, NONE, 8, 0, 1.0f},  {106.0f, 130.0f, 6, 0, 1.0f},
    {124.0f, NONE, 6, 1, 1.0f},   {170.0f, NONE, 15, 0, 1.0f}, {192.0f, NONE, 16, 0, 1.0f},
};

// A layer-1 motion action: its record, whether it clears bit 1 of the flag word, whether its
// start puts layers 0 and 2 on their idle motions, and its layer-1 sound cues at joint 35.
struct Cue {
  u32 frame, sound;
};
struct LayerAction {
  u32 record;
  bool clears, idles;
  Cue cues[2];
  u32 cue_count;
};
constexpr LayerAction LAYER_ACTION_24 = {24, true, true, {{32, 47}, {0, 0}}, 1};
constexpr LayerAction LAYER_ACTION_25_SOUNDS = {25, true, false, {{32, 32}, {160, 23}}, 2};
constexpr LayerAction LAYER_ACTION_25 = {25, false, false, {{0, 0}, {0, 0}}, 0};
constexpr LayerAction LAYER_ACTION_20_SOUNDS = {20, true, false, {{2, 32}, {74, 31}}, 2};

}  // namespace
}  // namespace game::em82

// The idle restart of layers 0 and 2, then the action's cues (N numbers the calls).
#define EM82_LAYER_ACTION_TAIL(N, ACTION)                                                       \
  do {                                                                                          \
    reg(R_A0) = monster();                                                                      \
    reg(R_A1) = 0;                                                                              \
    KIT_CALL_NOADDR(N##1, em82_layer_idle_restart);                                             \
    reg(R_A0) = monster();                                                                      \
    reg(R_A1) = 2;                                                                              \
    KIT_CALL_NOADDR(N##2, em82_layer_idle_restart);                                             \
    for (u32 i = 0; i < (ACTION).cue_count; ++i) {                                              \
      KIT_CALL_NOADDR_WITH(N##3, em82_fire_frame_event_at_joint, ::kit::reg(R_S0),              \
                           (ACTION).cues[i].frame, (ACTION).cues[i].sound, SOUND_JOINT, 1);     \
    }                                                                                           \
  } while (0)
// A layer-1 motion action: started on its record, ended when layer 1's motion ends; the idle
// restarts and cues on every tick.
#define EM82_LAYER_ACTION(F, ACTION)                                                              \
  KIT_BODY(F) {                                                                                   \
    KIT_BEGIN(F);                                                                                 \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                          \
    if (step() == 0) {                                                                            \
      set_step(1);                                                                                \
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);                                             \
      if ((ACTION).clears) clear_flag_bit_1();                                                    \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, ::kit::reg(R_S0), (ACTION).record, 0,  \
                           0);                                                                    \
      if ((ACTION).idles) {                                                                       \
        KIT_CALL_NOADDR_WITH(2, game_task::actor_set_layer_motion, ::kit::reg(R_S0), IDLE_LAYER0, \
                             ::game::em82::steps::IDLE_BLEND, 0, 0);                              \
        KIT_CALL_NOADDR_WITH(3, game_task::actor_set_layer_motion, ::kit::reg(R_S0), IDLE_LAYER2, \
                             ::game::em82::steps::IDLE_BLEND, 0, 2);                              \
      }                                                                                           \
    } else if (step() == 1 && layer_ended(1)) {                                                   \
      EM82_END(4);                                                                                \
    }                                                                                             \
    EM82_LAYER_ACTION_TAIL(5, ACTION);                                                            \
    KIT_FRAME_RETURN();                                                                           \
    KIT_END();                                                                                    \
  }
// A single-motion action: started on RECORD, ended when layer 0's motion ends.
#define EM82_SINGLE_MOTION_ACTION(F, RECORD)           \
  KIT_BODY(F) {                                        \
    KIT_BEGIN(F);                                      \
    KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME); \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);               \
    if (step() == 0) {                                 \
      EM82_STANDARD_START(1, RECORD);                  \
    } else if (step() == 1 && layer_ended(0)) {        \
      EM82_END(2);                                     \
    }                                                  \
    KIT_FRAME_RETURN();                                \
    KIT_END();                                         \
  }

namespace game::em82 {

// 0x09d1d140 em82_end_action: a0 the monster; runs on into em82_enter_base_action at once.
KIT_BODY(em82_end_action) {
  KIT_BEGIN(em82_end_action);
  KIT_TAIL(psp_func_09D29B48);
  KIT_END();
}

// 0x09d29b48 em82_enter_base_action: a0 the monster. The decision request, then (0, 1) in mode 0
// with the posture byte 0, else (2, 2). 16-byte frame: ra +12.
constexpr kit::frame_layout PSP_FUNC_09D29B48_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(psp_func_09D29B48) {
  KIT_BEGIN(psp_func_09D29B48);
  KIT_FRAME_OPEN(PSP_FUNC_09D29B48_FRAME);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  if (psp_load_u8(reg(R_A0) + GAME_ACTOR_GROUND) == BASE_POSTURE) {
    reg(R_A1) = 0;
    reg(R_A2) = 1;
  } else {
    reg(R_A1) = 2;
    reg(R_A2) = 2;
  }
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d148 em82_enter_action_2_14_or_15: a0 the monster, a1 the selector (its low byte). The
// decision request and speed 1.0, then (2, 15) for 1, (2, 14) for 0, nothing for any other.
constexpr kit::frame_layout EM82_ENTER_ACTION_2_14_OR_15_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em82_enter_action_2_14_or_15) {
  KIT_BEGIN(em82_enter_action_2_14_or_15);
  KIT_FRAME_OPEN(EM82_ENTER_ACTION_2_14_OR_15_FRAME);
  reg(R_A1) &= 0xFF;
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (reg(R_A1) == 1 || reg(R_A1) == 0) {
    reg(R_A2) = reg(R_A1) == 1 ? 15 : 14;
    reg(R_A1) = 2;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d4c0 em82_action_wait_timer: a0 the monster (index 0). The idle motions on the layers that
// play another, then the step timer runs down and asks for a decision once it is spent.
KIT_BODY(em82_action_wait_timer) {
  KIT_BEGIN(em82_action_wait_timer);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    set_step(1);
    clear_flag_bit_1();
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) != IDLE_LAYER0) KIT_CALL_NOADDR_WITH(
        1, game_task::actor_set_layer_motion, ::kit::reg(R_S0), IDLE_LAYER0,
        ::game::em82::steps::IDLE_BLEND, 0, 0);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID + 2) != IDLE_LAYER1) KIT_CALL_NOADDR_WITH(
        2, game_task::actor_set_layer_motion, ::kit::reg(R_S0), IDLE_LAYER1,
        ::game::em82::steps::IDLE_BLEND, 0, 1);
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID + 4) != IDLE_LAYER2) KIT_CALL_NOADDR_WITH(
        3, game_task::actor_set_layer_motion, ::kit::reg(R_S0), IDLE_LAYER2,
        ::game::em82::steps::IDLE_BLEND, 0, 2);
  } else if (step() == 1) {
    const u32 left = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, left);
    if (kit::as_signed(left) <= 0) psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d5a0 em82_action_base_motion: a0 the monster (index 1). Motion record 1; ends when the
// control byte is set and layer 0's motion has ended.
KIT_BODY(em82_action_base_motion) {
  KIT_BEGIN(em82_action_base_motion);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 1);
  } else if (step() == 1 && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0 && layer_ended(0)) {
    EM82_END(2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d888 em82_action_motion_114 (index 9), 0x09d1da00 em82_action_motion_29 (index 12) and
// 0x09d1dee0 em82_action_motion_51 (index 17): a0 the monster; one motion, then the end.
EM82_SINGLE_MOTION_ACTION(em82_action_motion_114, 114)
EM82_SINGLE_MOTION_ACTION(em82_action_motion_29, 29)
EM82_SINGLE_MOTION_ACTION(em82_action_motion_51, 51)

// 0x09d1d908 em82_action_turn_to_point: a0 the monster (index 10). Motion record 100 facing the
// stored point: the yaw snaps to the target once within -512 .. +511 of it; after layer 0's frame
// 60, the end with layer 1's motion.
KIT_BODY(em82_action_turn_to_point) {
  KIT_BEGIN(em82_action_turn_to_point);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step() == 0) {
    EM82_STANDARD_START(1, 100);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
  } else if (step() == 1) {
    const u32 target = psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET);
    const u32 d = kit::add(kit::sub(target, psp_load_u32(monster() + GAME_ACTOR_YAW) & 0xFFFF), REACH_HALF) & 0xFFFF;
    if (d < REACH_WINDOW) psp_store_u32(monster() + GAME_ACTOR_YAW, target);
    EM82_FRAME_TEST(3, eboot::animation_frame_reached_test, 0, TURN_DONE_FRAME);
    if (reg(R_V0) == 1) set_step(step() + 1);
  } else if (step() == 2 && layer_ended(1)) {
    EM82_END(4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1d628 em82_action_layer1_motion_24 (index 5), 0x09d1d718 em82_action_layer1_motion_25_sounds
// (index 6), 0x09d1d7f0 em82_action_layer1_motion_25 (index 7), 0x09d1da80
// em82_action_layer1_motion_20_sounds (index 13): a0 the monster.
EM82_LAYER_ACTION(em82_action_layer1_motion_24, LAYER_ACTION_24)
EM82_LAYER_ACTION(em82_action_layer1_motion_25_sounds, LAYER_ACTION_25_SOUNDS)
EM82_LAYER_ACTION(em82_action_layer1_motion_25, LAYER_ACTION_25)
EM82_LAYER_ACTION(em82_action_layer1_motion_20_sounds, LAYER_ACTION_20_SOUNDS)

// 0x09d1ed58 em82_layer_idle_restart: a0 the monster, a1 the layer. A layer whose motion has ended
// goes back to its idle motion (layers 0 to 2 only). 16-byte frame: ra +12.
constexpr kit::frame_layout EM82_LAYER_IDLE_RESTART_FRAME{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em82_layer_idle_restart) {
  KIT_BEGIN(em82_layer_idle_restart);
  KIT_FRAME_OPEN(EM82_LAYER_IDLE_RESTART_FRAME);
  if ((psp_load_u16(kit::add(reg(R_A0) + GAME_ACTOR_LAYER_FLAGS, kit::mul(ANIM_LAYER_STRIDE, reg(R_A1)))) & ANIM_LAYER_FLAG_ADVANCED) == 0) {
    if (reg(R_A1) == 2 || reg(R_A1) == 1 || reg(R_A1) == 0) {
      reg(R_T0) = reg(R_A1);
      reg(R_A1) = reg(R_T0) == 2 ? IDLE_LAYER2 : reg(R_T0) == 1 ? IDLE_LAYER1 : IDLE_LAYER0;
      reg(R_A2) = IDLE_BLEND;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(1, game_task::actor_set_layer_motion);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1db58 em82_action_recover: a0 the monster (index 14). Parameter set 1 and the byte +975 at 3
// while it runs; motion 79 with its timed sounds and spawns, then 5% of the maximum hit points and
// motion 59, then set 0 back and the end. The gauge +1176 rises by 222 a tick up to its limit.
KIT_BODY(em82_action_recover) {
  KIT_BEGIN(em82_action_recover);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_A0) = monster();
  reg(R_A1) = RECOVER_BYTE;
  KIT_CALL_NOADDR(1, game_task::actor_set_byte_975);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 79, 0, 0);
    reg(R_A0) = monster();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, game_task::actor_set_1604_from_kind);
    reg(R_A0) = monster();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(4, game_task::actor_load_kind_params);
  } else if (step() == 1) {
    for (f32 frame : RECOVER_SOUND_FRAMES) {
      EM82_FRAME_TEST(5, eboot::animation_frame_window_test, 0, frame);
      if (reg(R_V0) == 1) {
        reg(R_A0) = monster();
        reg(R_A1) = RECOVER_SOUND;
        reg(R_A2) = SOUND_JOINT;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(6, game_task::actor_joint_sound);
        reg(R_A0) = monster();
        reg(R_A1) = 7;
        reg(R_A2) = 0;
        guest_regs.f[12] = 5.0f;
        KIT_CALL_NOADDR(7, game_sub::spawn_class14_at_entity_point);
        break;
      }
    }
    for (const Spawn& s : RECOVER_SPAWNS) {
      EM82_FRAME_TEST(8, eboot::animation_frame_window_test, 0, s.frame);
      if (reg(R_V0) != 1 && s.other != NONE) EM82_FRAME_TEST(9, eboot::animation_frame_window_test, 0, s.other);
      if (reg(R_V0) == 1) {
        reg(R_A0) = monster();
        reg(R_A1) = s.point;
        reg(R_A2) = s.flags;
        guest_regs.f[12] = s.size;
        KIT_CALL_NOADDR(10, game_sub::spawn_class14_at_entity_point);
      }
    }
    if (layer_ended(0)) {
      set_step(step() + 1);
      KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      reg(R_A0) = monster();
      reg(R_A1) = kit::trunc_w(
          static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS_MAX)))) * RECOVER_SHARE);
      KIT_CALL_NOADDR(12, game_task::actor_add_hp_clamped);
    }
  } else if (step() == 2 && layer_ended(0)) {
    set_step(3);
    psp_store_u8(monster() + GAME_ACTOR_REACTION_CLASS, 0);
    reg(R_A0) = monster();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(13, game_task::actor_set_1604_from_kind);
    reg(R_A0) = monster();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(14, game_task::actor_load_kind_params);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(15, em82_end_action);
  }
  {
    const u32 gauge = kit::add(psp_load_u32(monster() + GAME_ACTOR_COUNTER_B), RECOVER_GAIN);
    const u32 limit = psp_load_u32(monster() + GAME_ACTOR_COUNTER_B_LIMIT);
    psp_store_u32(monster() + GAME_ACTOR_COUNTER_B, kit::slt(limit, gauge) ? limit : gauge);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
