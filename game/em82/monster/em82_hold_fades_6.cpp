// The em82 monster's hold-and-fade actions 6/4 and 6/5: a closing motion (6/5 a second one), the
// record's tally, a hold of 1,800 counted frames, a fade over 150 and the hand-over to (5, 3, 4);
// 6/4 also emits and plays a sound every 135 frames until the fade. Main thread only, while em82
// holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 HOLD_TIME = 1800, FADE_TIME = 150;
constexpr f32 FADE_FRAMES = 150.0f, FULL_FADE = 255.0f;
constexpr u32 FADE_STEP = 3;
constexpr u32 EMIT_KIND = 34, SOUND_EVERY = 135, SOUND = 87, SOUND_JOINT = 35;
constexpr f32 EMIT_X = 10.0f, EMIT_Y = 140.0f, EMIT_SCALE = 1.6f;
// Action 6/4's frame: s0 +8, ra +12, the emission record +16 (the description's layout).
constexpr u32 C_FRAME = 32, C_S0 = 8, C_RA = 12, C_RECORD = 16;

u32 timer() { return psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 t) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t); }
bool fade_over() {
  if (kit::as_signed(timer()) > 0) set_timer(kit::sub(timer(), 1));
  const s32 t = kit::as_signed(timer());
  if (t > 0) psp_store_u8(monster() + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(static_cast<f32>(t) / FADE_FRAMES * FULL_FADE) & 0xFF);
  return t <= 0;
}

}  // namespace
}  // namespace game::em82

// The start's resets: the kind parameters (1), gauge 1, the halfwords +1108 to +1220.
#define EM82_RESETS(N)                                                                 \
  do {                                                                                 \
    reg(R_A0) = monster();                                                             \
    reg(R_A1) = 1;                                                                     \
    KIT_CALL_NOADDR(N##1, game_task::actor_load_kind_params);                          \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_gauge1_end, monster());                \
    KIT_CALL_NOADDR_WITH(N##3, game_task::actor_clear_halfwords_1108_1220, monster()); \
  } while (0)
// Steps 2 (the hold counted while the record allows, then timer 150 at step 3) and 3 (the fade,
// then (5, 3, 4) while +1755 is set).
#define EM82_HOLD_AND_FADE(N)                                                                  \
  do {                                                                                         \
    if (step() == 2) {                                                                         \
      KIT_CALL_NOADDR_WITH(N##1, eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR),  \
                           monster());                                                         \
      if (reg(R_V0) != 0) {                                                                    \
        set_timer(kit::sub(timer(), 1));                                                       \
        if (kit::as_signed(timer()) <= 0) {                                                    \
          set_step(FADE_STEP);                                                                 \
          set_timer(FADE_TIME);                                                                \
        }                                                                                      \
      }                                                                                        \
    } else if (step() == FADE_STEP) {                                                          \
      if (fade_over() && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR( \
          N##2, ::kit::reg(R_S0), 5, 3, 4);                                                    \
    }                                                                                          \
  } while (0)

namespace game::em82 {

// 0x09d28ad0 em82_hold_fade_action_c: a0 the monster. Action 6/4: motion 97, the tally at its end,
// the hold and the fade; while the step is below 3 the emission of kind 34 every frame and sound
// 87 whenever the frame counter +470 becomes a multiple of 135.
constexpr kit::frame_layout EM82_HOLD_FADE_ACTION_C_FRAME{
    C_FRAME, {{R_RA, C_RA}, {R_S0, C_S0}}};
KIT_BODY(em82_hold_fade_action_c) {
  KIT_BEGIN(em82_hold_fade_action_c);
  KIT_FRAME_OPEN(EM82_HOLD_FADE_ACTION_C_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = monster();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step() == 0) {
    set_step(1);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_SUBSTEP, 0);
    clear_flag_bit_1();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 97, 0, 0);
    EM82_RESETS(3);
  } else if (step() == 1) {
    if (layer_ended(0)) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR),
                           monster());
      set_timer(HOLD_TIME);
    }
  } else {
    EM82_HOLD_AND_FADE(5);
  }
  if (step() < FADE_STEP) {
    const u32 record = kit::add(reg(R_SP), C_RECORD);
    psp_store_u32(record, 0);
    psp_store_float(record + 4, EMIT_X);
    psp_store_float(record + 8, EMIT_Y);
    reg(R_A0) = monster();
    reg(R_A1) = EMIT_KIND;
    reg(R_A2) = record;
    guest_regs.f[12] = EMIT_SCALE;
    KIT_CALL_NOADDR(6, game_task::behaviour_call_by_state_phase);
    const u32 count = kit::add(psp_load_u8(monster() + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF;
    psp_store_u8(monster() + GAME_ACTOR_ACTION_SUBSTEP, count);
    if (count % SOUND_EVERY == 0) {
      reg(R_A0) = monster();
      reg(R_A1) = SOUND;
      reg(R_A2) = SOUND_JOINT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(7, game_task::actor_joint_sound);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28d08 em82_hold_fade_action_d: a0 the monster. Action 6/5: motion 38, then motion 34 with
// the tally, the hold and the fade.
KIT_BODY(em82_hold_fade_action_d) {
  KIT_BEGIN(em82_hold_fade_action_d);
  KIT_FRAME_OPEN(::game::em82::steps::ACTION_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_A0) = monster();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, game_task::actor_init_bytes_1206_1522);
  if (step() == 0) {
    start_step();
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 38, 0, 0);
    EM82_RESETS(3);
  } else if (step() == 1) {
    if (layer_ended(0)) {
      set_step(2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, ::kit::reg(R_S0), 34, 0, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::record_sequence_step_b, psp_load_u32(PLAY_STATE_PTR),
                           monster());
      set_timer(HOLD_TIME);
    }
  } else {
    EM82_HOLD_AND_FADE(6);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
