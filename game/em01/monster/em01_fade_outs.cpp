// The em01 recorded fade-outs: a first motion, the monster entered into the record object, 1800
// frames of the record's check, then 150 frames of fading the model out and action (5, 3, 4).
// One twin adds the periodic effect and a sound every 135 and 121 frames in turn, the other a
// second motion; the group-5 three keep a linked object while they wait, one of them after a
// fall to the floor, and can be cut short at step 99. Main thread only, while em01 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

constexpr u32 RECORD_WAIT = 1800, FADE_FRAMES = 150;
constexpr f32 FADE_SPAN = 150.0f, OPAQUE = 255.0f;
constexpr u32 EFFECT_BYTE = 34, SOUND_PERIOD = 135, HOLD_SOUND = 87, SOUND_JOINT = 35;
constexpr f32 EFFECT_SIZE = 1.6f, EFFECT_Y = 10.0f, EFFECT_Z = 140.0f;
// The effect twin's 32-byte frame: s0 +8, ra +12, the parameter block at +16.
constexpr u32 EFFECT_FRAME = 32, BLOCK = 16;

inline u32 record_object() { return psp_load_u32(PLAY_STATE_PTR); }

constexpr u32 CUT_SHORT = 99;
constexpr u32 STATUS_HOLD = 5;
constexpr u32 HOLD_MARK = 5;
constexpr u32 SHOWN_GROUP = 3;
constexpr u32 LINK_BIT = 1;
constexpr f32 EFFECT_CUE_FRAME = 212.0f, LANDED_FRAME = 60.0f;
constexpr f32 LEAST_FALL = -50.0f, GRAVITY = -10.0f;
constexpr u32 CUE_EFFECT_KIND = 2;

// One fade frame of the timer +1044: lowered to 0 at most; the opacity while it is 1 or more.
// True when the fade is over.
inline bool fade_frame(u32 m) {
  if (kit::as_signed(psp_load_u32(m + GAME_ACTOR_STEP_TIMER)) > 0) {
    psp_store_u32(m + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1));
  }
  const u32 t = psp_load_u32(m + GAME_ACTOR_STEP_TIMER);
  if (kit::as_signed(t) < 1) return true;
  psp_store_u8(m + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(static_cast<f32>(kit::as_signed(t)) / FADE_SPAN * OPAQUE) & 0xFF);
  return false;
}

// A fade-out's frame of SIZE bytes: ra and s0 (the monster) at the handlers' slots.
consteval kit::frame_layout fade_out_frame(u32 size) { return {size, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}}; }

inline void clear_link_bit(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~LINK_BIT);
}

}  // namespace
}  // namespace game::em01

// The fade-out of frame size SIZE: the per-call initialisation with SELECTOR, the first motion
// FIRST with START writing the twin's own byte, AT_RECORD before the monster enters the record,
// and EXTRA after the step's work.
#define EM01_FADE_OUT(F, SIZE, SELECTOR, FIRST, START, AT_RECORD, EXTRA)                           \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(fade_out_frame(SIZE));                                                          \
    reg(R_S0) = reg(R_A0);                                                                         \
    KIT_CALL_NOADDR_WITH(1, game_task::actor_init_bytes_1206_1522, ::kit::reg(R_S0), SELECTOR);    \
    if (step_of(actor()) == 0) {                                                                   \
      set_step(actor(), 1);                                                                        \
      START                                                                                        \
      clear_start_bit(actor());                                                                    \
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), FIRST, 0, 0); \
      KIT_CALL_NOADDR_WITH(3, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);             \
      KIT_CALL_NOADDR_WITH(4, game_task::actor_gauge1_enter, ::kit::reg(R_S0));                    \
      KIT_CALL_NOADDR_WITH(5, game_task::actor_clear_halfwords_1108_1220, ::kit::reg(R_S0));       \
    } else if (step_of(actor()) == 1) {                                                            \
      if (!layer_running(actor(), 0)) {                                                            \
        set_step(actor(), 2);                                                                      \
        AT_RECORD                                                                                  \
        KIT_CALL_NOADDR_WITH(6, eboot::record_sequence_step_b, record_object(), actor());          \
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, RECORD_WAIT);                               \
      }                                                                                            \
    } else if (step_of(actor()) == 2) {                                                            \
      KIT_CALL_NOADDR_WITH(7, eboot::record_kind_mode_check, record_object(), actor());            \
      if (reg(R_V0) != 0 && count_ran_out(actor())) {                                              \
        set_step(actor(), 3);                                                                      \
        psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);                               \
      }                                                                                            \
    } else if (step_of(actor()) == 3) {                                                            \
      if (fade_frame(actor()) && psp_load_u8(actor() + GAME_ACTOR_CONTROLLED) != 0) {              \
        MONSTER_CHANGE_ACTION_NOADDR(8, ::kit::reg(R_S0), 5, 3, 4);                                \
      }                                                                                            \
    }                                                                                              \
    EXTRA                                                                                          \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// The group-5 prelude on the actor WHO: +698 = 5 and the status reset.
#define EM01_GROUP5_PRELUDE(N, WHO)                                                  \
  psp_store_u16((WHO) + GAME_ACTOR_COUNTDOWN_698_, STATUS_HOLD);                     \
  reg(R_A0) = (WHO);                                                                 \
  reg(R_A1) = 0;                                                                     \
  reg(R_A2) = 0;                                                                     \
  KIT_CALL_NOADDR(N, game_task::actor_set_status)

// The end of the opening motion of WHO: 1800 frames for the wait, step NEXT, the linked object
// and the link bit cleared. Numbers N.
#define EM01_LINK_AT_END(N, WHO, NEXT)                                   \
  if (!layer_running(WHO, 0)) {                                          \
    psp_store_u32((WHO) + GAME_ACTOR_STEP_TIMER, RECORD_WAIT);           \
    set_step(WHO, NEXT);                                                 \
    KIT_CALL_NOADDR_WITH(N, game_task::actor_create_linked_object, WHO); \
    clear_link_bit(WHO);                                                 \
  }

// The wait of WHO with the linked object updated; AFTER_UPDATE and BEFORE_RELEASE place the
// twin's own writes; step NEXT with 150 fade frames once 1800 checked frames have passed.
#define EM01_LINKED_WAIT(N, WHO, NEXT, AFTER_UPDATE, BEFORE_RELEASE)               \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_update_linked_object, WHO);          \
  AFTER_UPDATE                                                                     \
  KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, record_object(), WHO); \
  if (reg(R_V0) != 0 && count_ran_out(WHO)) {                                      \
    set_step(WHO, NEXT);                                                           \
    psp_store_u32((WHO) + GAME_ACTOR_STEP_TIMER, FADE_FRAMES);                     \
    BEFORE_RELEASE                                                                 \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_release_linked_object, WHO);       \
  }

// The fade of WHO, then action (5, 3, 4) while +1755 is set.
#define EM01_LINKED_FADE(N, WHO)                                                                \
  if (fade_frame(WHO) && psp_load_u8((WHO) + GAME_ACTOR_CONTROLLED) != 0) {                     \
    reg(R_A0) = (WHO);                                                                          \
    reg(R_A1) = 5;                                                                              \
    reg(R_A2) = 3;                                                                              \
    reg(R_A3) = 4;                                                                              \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE)); \
  }

// Step 99 of WHO: at the motion's end the ground group and the common hand-over, then the pair
// after it copied.
#define EM01_CUT_SHORT(N, WHO)                                                                      \
  if (!layer_running(WHO, 0)) {                                                                     \
    psp_store_u8((WHO) + GAME_ACTOR_GROUND, 0);                                                     \
    reg(R_A0) = (WHO);                                                                              \
    reg(R_A1) = 0;                                                                                  \
    KIT_CALL_NOADDR(N, em01_end_action);                                                            \
    psp_store_u8((WHO) + GAME_ACTOR_LAST_GROUP, psp_load_u8((WHO) + GAME_ACTOR_ACTION_SET));        \
    psp_store_u8((WHO) + GAME_ACTOR_LAST_SUBACTION, psp_load_u8((WHO) + GAME_ACTOR_ACTION_NUMBER)); \
  }

// A group-5 fade-out on s0: FIRST opening motion; OPENED after the record entry, OPENING_WAIT at
// the head of step 1, AFTER_UPDATE and BEFORE_RELEASE in the wait.
#define EM01_GROUP5_FADE(F, FIRST, OPENED, OPENING_WAIT, AFTER_UPDATE, BEFORE_RELEASE)             \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(::game::em01::steps::HANDLER_FRAME);                                            \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                           \
    EM01_GROUP5_PRELUDE(1, actor());                                                               \
    if (step_of(actor()) == CUT_SHORT) {                                                           \
      EM01_CUT_SHORT(2, actor());                                                                  \
    } else if (step_of(actor()) == 3) {                                                            \
      EM01_LINKED_FADE(3, actor());                                                                \
    } else if (step_of(actor()) == 2) {                                                            \
      EM01_LINKED_WAIT(4, actor(), 3, AFTER_UPDATE, BEFORE_RELEASE)                                \
    } else if (step_of(actor()) == 1) {                                                            \
      OPENING_WAIT                                                                                 \
      EM01_LINK_AT_END(5, actor(), 2)                                                              \
    } else if (step_of(actor()) == 0) {                                                            \
      set_step(actor(), 1);                                                                        \
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), FIRST, 0, 0); \
      clear_start_bit(actor());                                                                    \
      psp_store_u8(actor() + GAME_ACTOR_GROUND, SHOWN_GROUP);                                      \
      KIT_CALL_NOADDR_WITH(7, eboot::record_sequence_step, record_object(), actor());              \
      OPENED                                                                                       \
    }                                                                                              \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

namespace game::em01 {

// 0x09d27fe8 em01_action_fade_out_a: motion 97, and until the fade the periodic effect at
// (0, 10, 140) and sound 87 at joint 35 each time the counter +470 becomes a multiple of 135.
EM01_FADE_OUT(em01_action_fade_out_a, EFFECT_FRAME, 0, 97,
              psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, 0);, ,
              if (step_of(actor()) < 3) {
                psp_store_u32(reg(R_SP) + BLOCK, 0);
                psp_store_float(reg(R_SP) + BLOCK + 4, EFFECT_Y);
                psp_store_float(reg(R_SP) + BLOCK + 8, EFFECT_Z);
                reg(R_A0) = actor();
                reg(R_A1) = EFFECT_BYTE;
                reg(R_A2) = kit::add(reg(R_SP), BLOCK);
                guest_regs.f[12] = EFFECT_SIZE;
                KIT_CALL_NOADDR(9, game_task::behaviour_call_by_state_phase);
                const u32 count = kit::add(psp_load_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF;
                psp_store_u8(actor() + GAME_ACTOR_ACTION_SUBSTEP, count);
                if (count % SOUND_PERIOD == 0) {
                  reg(R_A2) = SOUND_JOINT;
                  KIT_CALL_NOADDR_WITH(10, em01_joint_sound, ::kit::reg(R_S0), HOLD_SOUND);
                }
              })

// 0x09d28220 em01_action_fade_out_b: motion 38, then motion 34 once it has ended.
EM01_FADE_OUT(em01_action_fade_out_b, FRAME, 1, 38, psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);,
              KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0);, )

// 0x09d283f8 em01_action_fade_out_c: group-5 number 0: motion 68 with camera event 2 at its frame
// 212, the linked wait and the fade.
EM01_GROUP5_FADE(em01_action_fade_out_c, 68, ,
                 EM01_FRAME_WINDOW(8, 0, EFFECT_CUE_FRAME);
                 if (reg(R_V0) != 0) {
                   reg(R_A0) = psp_load_u32(CAMERA_PTR);
                   reg(R_A1) = CUE_EFFECT_KIND;
                   reg(R_A2) = actor();
                   KIT_CALL_NOADDR(9, eboot::record_2752_set_from_actor);
                 }, , )

// 0x09d28658 em01_action_fade_out_d: group-5 number 1: motion 97 with +1520 held at 5 until the
// wait ends, the linked wait and the fade.
EM01_GROUP5_FADE(em01_action_fade_out_d, 97, psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);,
                 psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);,
                 psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, HOLD_MARK);,
                 psp_store_u8(actor() + GAME_ACTOR_SPECIAL_DOWN, 0);)

// 0x09d28898 em01_action_fade_out_e: group-5 number 2: motion 77 falling to the floor, motion 78,
// motion 82 from its frame 60, then the linked wait and the fade. 16-byte frame: s0 (the actor's
// own block) +4, s1 (the actor) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em01_action_fade_out_e) {
  KIT_BEGIN(em01_action_fade_out_e);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  EM01_GROUP5_PRELUDE(1, reg(R_S1));
  if (step_of(reg(R_S1)) == CUT_SHORT) {
    EM01_CUT_SHORT(2, reg(R_S1));
  } else if (step_of(reg(R_S1)) == 5) {
    EM01_LINKED_FADE(3, reg(R_S1));
  } else if (step_of(reg(R_S1)) == 4) {
    EM01_LINKED_WAIT(4, reg(R_S1), 5, , )
  } else if (step_of(reg(R_S1)) == 3) {
    EM01_LINK_AT_END(5, reg(R_S1), 4)
  } else if (step_of(reg(R_S1)) == 2) {
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = LANDED_FRAME;
    KIT_CALL_NOADDR(6, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S1), 3);
      psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, 0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 82;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(7, game_task::actor_set_motion);
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, SHOWN_GROUP);
      KIT_CALL_NOADDR_WITH(8, eboot::record_sequence_step, record_object(), reg(R_S1));
    }
  } else if (step_of(reg(R_S1)) == 1) {
    psp_store_u32(reg(R_S1) + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM01_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(9, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) <= psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
      set_step(reg(R_S1), 2);
      psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 78;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(10, game_task::actor_set_motion);
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(11, eboot::actor_clear_velocity_acceleration);
    }
  } else if (step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 2);
    clear_start_bit(reg(R_S1));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 77;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(12, game_task::actor_set_motion);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) > LEAST_FALL) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, LEAST_FALL);
    }
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION + 4, GRAVITY);
    psp_store_u32(reg(R_S1) + EM01_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM01_MONSTER_MOVE_ANGLES + 8, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
