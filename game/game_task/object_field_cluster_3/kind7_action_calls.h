// The call forms the kind-7 action set's attacks share, as statement macros over the character
// in a callee-saved register: the hit effect, the contact reaction, the evade check, the
// buffered combo move and its commit, the gauge spend and the floor effect. Each takes the
// body's NOADDR number n (and appends a digit where it makes two calls). Main thread only,
// while the task overlay is loaded.
#pragma once

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::kind7 {

constexpr u32 NO_MOVE = 255;            // in +471: no follow-up buffered
constexpr u32 QUEST_EFFECT_ONCE = 0x4;  // in PLAYER_CHARACTER_QUEST_FLAGS: the once-flag of a hit effect
constexpr u32 QUEST_ENTERED = 0x800;    // in PLAYER_CHARACTER_QUEST_FLAGS
constexpr u32 NEUTRAL_BLEND = 4;
constexpr u32 CHECK_MODE = 1;
constexpr u32 PERFORM_MODE = 0;

inline u32 aux_of(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471); }
inline void set_aux(u32 pc, u32 v) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471, v); }
inline void set_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) | bits); }
inline void clear_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) & ~bits); }
// The attack motion's start: +471 = no move, the contact latch +1044 cleared.
inline void arm_attack(u32 pc) {
  set_aux(pc, NO_MOVE);
  psp_store_u32(pc + PLAYER_CHARACTER_STEP_TIMER, 0);
}

}  // namespace game::game_task::kind7

// motion M (blend B, from F) followed by actor_layer_motion_timer_update (character, 0).
#define K7_MOTION(n, CH, M, B, F)                                                                  \
  do {                                                                                             \
    KIT_CALL_NOADDR_WITH(n##0, ::game::eboot::actor_layer_motion_code_set, kit::reg(CH), M, B, F); \
    KIT_CALL_NOADDR_WITH(n##1, ::game::eboot::actor_layer_motion_timer_update, kit::reg(CH), 0);   \
  } while (0)

// player_attack_contact_react (character): v0 1 when the reaction replaced the action.
#define K7_CONTACT(n, CH) KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_attack_contact_react, kit::reg(CH))

// player_evade_input_check (character); its answer is not read.
#define K7_EVADE(n, CH) KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_evade_input_check, kit::reg(CH))

// +471 = player_input_move_code (character), then +471 = player_kind7_combo_follow_up
// (character, ROW, +471, check mode).
#define K7_BUFFER(n, CH, ROW)                                                            \
  do {                                                                                   \
    namespace k7_ = ::game::game_task::kind7;                                            \
    KIT_CALL_NOADDR_WITH(n##0, ::game::game_task::player_input_move_code, kit::reg(CH)); \
    k7_::set_aux(kit::reg(CH), kit::reg(R_V0));                                          \
    kit::reg(R_A0) = kit::reg(CH);                                                       \
    kit::reg(R_A1) = (ROW);                                                              \
    kit::reg(R_A2) = k7_::aux_of(kit::reg(CH));                                          \
    kit::reg(R_A3) = k7_::CHECK_MODE;                                                    \
    KIT_CALL_NOADDR(n##1, ::game::game_task::player_kind7_combo_follow_up);              \
    k7_::set_aux(kit::reg(CH), kit::reg(R_V0));                                          \
  } while (0)

// player_kind7_combo_follow_up (character, ROW, +471, perform mode); its result is not stored.
#define K7_COMMIT(n, CH, ROW)                                                     \
  do {                                                                            \
    kit::reg(R_A0) = kit::reg(CH);                                                \
    kit::reg(R_A1) = (ROW);                                                       \
    kit::reg(R_A2) = ::game::game_task::kind7::aux_of(kit::reg(CH));              \
    kit::reg(R_A3) = ::game::game_task::kind7::PERFORM_MODE;                      \
    KIT_CALL_NOADDR(n, ::game::game_task::player_kind7_combo_follow_up);          \
  } while (0)

// player_kind7_gauge_add (character, -AMOUNT).
#define K7_GAUGE_SPEND(n, CH, AMOUNT) \
  KIT_CALL_NOADDR_WITH(n, ::game::game_task::player_kind7_gauge_add, kit::reg(CH), kit::neg(AMOUNT))

// The input window [IN_FROM, IN_BELOW) while nothing is buffered, the commit from COMMIT with a
// buffered move (then LEAVE), and the evade window [EV_FROM, EV_BELOW), all for combo row ROW.
// Uses the NOADDR numbers n0 to n7 and n20, n21.
#define K7_WINDOWS(n, CH, ROW, IN_FROM, IN_BELOW, COMMIT, EV_FROM, EV_BELOW, LEAVE)                                                                          \
  do {                                                                                                                                                       \
    namespace k7_ = ::game::game_task::kind7;                                                                                                                \
    if (k7_::aux_of(kit::reg(CH)) == k7_::NO_MOVE) {                                                                                                         \
      guest_regs.f[12] = (IN_FROM); KIT_CALL_NOADDR_WITH(n##0, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0);    \
      if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                                                                    \
        guest_regs.f[12] = (IN_BELOW); KIT_CALL_NOADDR_WITH(n##1, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0); \
        if ((kit::reg(R_V0) & 0xFF) == 0) K7_BUFFER(n##2, CH, ROW);                                                                                          \
      }                                                                                                                                                      \
    }                                                                                                                                                        \
    guest_regs.f[12] = (COMMIT); KIT_CALL_NOADDR_WITH(n##3, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0);       \
    if ((kit::reg(R_V0) & 0xFF) != 0 && k7_::aux_of(kit::reg(CH)) != k7_::NO_MOVE) {                                                                         \
      K7_COMMIT(n##4, CH, ROW);                                                                                                                              \
      LEAVE;                                                                                                                                                 \
    }                                                                                                                                                        \
    guest_regs.f[12] = (EV_FROM); KIT_CALL_NOADDR_WITH(n##5, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0);      \
    if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                                                                      \
      guest_regs.f[12] = (EV_BELOW); KIT_CALL_NOADDR_WITH(n##6, ::game::eboot::animation_frame_reached_test, kit::reg(CH) + PLAYER_CHARACTER_ANIMATOR, 0);   \
      if ((kit::reg(R_V0) & 0xFF) == 0) K7_EVADE(n##7, CH);                                                                                                  \
    }                                                                                                                                                        \
  } while (0)
