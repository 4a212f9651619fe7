// The phases the em14 fade-out actions share: the end wait with the linked object, the linked
// countdown that runs while the status object's record allows it, and the 150-frame fade that
// asks for action 5/3 (mode 4). Include after em14_handler_steps.h (EM14_M names the monster).
// Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/em14/monster/em14_handler_steps.h"
#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em14 {
namespace {

constexpr u32 LINK_FRAMES = 1800, FADE_FRAMES = 150, UNLINKED_FRAMES = 2400;
constexpr u32 FLAG_WORD_BIT_0 = 1;
constexpr u32 DROP_STEP_COUNT = 6;

inline void raise_step(u32 m) { steps::set_step(m, kit::add(steps::step_of(m), 1)); }
inline u32 countdown(u32 m) { return psp_load_u32(m + GAME_ACTOR_STEP_TIMER); }
inline void set_countdown(u32 m, u32 v) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, v); }
inline void clear_flag_bit_0(u32 m) {
  psp_store_u32(m + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(m + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_0);
}
inline void note_pair(u32 m) {
  psp_store_u8(m + GAME_ACTOR_LAST_GROUP, psp_load_u8(m + GAME_ACTOR_ACTION_SET));
  psp_store_u8(m + GAME_ACTOR_LAST_SUBACTION, psp_load_u8(m + GAME_ACTOR_ACTION_NUMBER));
}

// The fade's countdown step: lowered while above 0; true while it is still above 0, with the
// opacity then at countdown / 150 x 255 (single precision, truncated, its low byte).
inline bool fade_step(u32 m) {
  if (kit::as_signed(countdown(m)) > 0) set_countdown(m, kit::sub(countdown(m), 1));
  if (kit::as_signed(countdown(m)) <= 0) return false;
  const f32 level = static_cast<f32>(kit::as_signed(countdown(m))) / 150.0f * 255.0f;
  psp_store_u8(m + GAME_ACTOR_FADE_LEVEL, kit::trunc_w(level) & 0xFF);
  return true;
}

}  // namespace
}  // namespace game::em14

// The end wait: once layer 0 has run out, 1800 frames, the step raised, the linked object made
// and bit 0 of the flag word cleared.
#define EM14_END_WAIT(N)                                                            \
  if (!::game::em14::steps::layer_running(EM14_M, 0)) {                             \
    ::game::em14::set_countdown(EM14_M, ::game::em14::LINK_FRAMES);                 \
    ::game::em14::raise_step(EM14_M);                                               \
    KIT_CALL_NOADDR_WITH(N, ::game::game_task::actor_create_linked_object, EM14_M); \
    ::game::em14::clear_flag_bit_0(EM14_M);                                         \
  }

// The linked countdown: the linked object updated; while the record allows it the countdown
// runs, and once out the step is raised, the fade's 150 frames set and the object released.
// N numbers calls N0 to N2.
#define EM14_LINKED_COUNTDOWN(N)                                                                           \
  KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_update_linked_object, EM14_M);                       \
  KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::record_kind_mode_check, psp_load_u32(PLAY_STATE_PTR), EM14_M); \
  if (::kit::reg(R_V0) != 0 && ::game::em14::steps::count_ran_out(EM14_M)) {                               \
    ::game::em14::raise_step(EM14_M);                                                                      \
    ::game::em14::set_countdown(EM14_M, ::game::em14::FADE_FRAMES);                                        \
    KIT_CALL_NOADDR_WITH(N##2, ::game::game_task::actor_release_linked_object, EM14_M);                    \
  }

// The fade: the opacity follows the countdown; once it is out, action 5/3 (mode 4) while the
// controlled byte is set.
#define EM14_FADE(N)                                                                          \
  if (!::game::em14::fade_step(EM14_M)) EM14_REPEAT(N, 5, 3, 4)

