// Body forms that several resident actor classes share with their own constants: the periodic
// effect every 60th frame and the timed reaction start. Each expands to one whole body; include it
// after the kit headers in a source of namespace game::game_task.
#pragma once

#include "game/game_task/resident_families_2_3/resident_2_3.h"

// A class-0x06 effect at (0, Y, 0) with (3, A2, SCALE) on every 60th frame. Only three words of
// the vector are written: the spawner copies four, the fourth is whatever the stack holds.
inline constexpr kit::frame_layout RESIDENT_PERIODIC_EFFECT_FRAME{32, {{R_RA, 12}}};
#define RESIDENT_PERIODIC_EFFECT(F, A2, Y, SCALE)                                    \
  KIT_BODY(F) {                                                                      \
    KIT_ENTER(F);                                                                    \
    if (::game::game_task::resident::frame_counter() % 60 != 0) KIT_RETURN();        \
    KIT_FRAME_OPEN(RESIDENT_PERIODIC_EFFECT_FRAME);                                  \
    kit::reg(R_A3) = kit::add(kit::reg(R_SP), 16);                                   \
    psp_store_float(kit::reg(R_A3), 0.0f);                                           \
    psp_store_float(kit::reg(R_A3) + 4, (Y));                                        \
    psp_store_float(kit::reg(R_A3) + 8, 0.0f);                                       \
    kit::reg(R_A1) = 3;                                                              \
    kit::reg(R_A2) = (A2);                                                           \
    guest_regs.f[12] = (SCALE);                                                      \
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);                         \
    KIT_FRAME_RETURN();                                                              \
  }

// The timed reaction: state 10 for the kind's hold time with a class-0x18 effect (2, A2, F12),
// then, for a controlled actor nothing holds back, the action of set 4 that ACTION_FOR(air) names
// (0: none), after clearing the decision request when CLEARS_DECISION. s0 = the actor.
inline constexpr kit::frame_layout RESIDENT_TIMED_REACTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define RESIDENT_TIMED_REACTION(F, A2, F12, CLEARS_DECISION, ACTION_FOR)                                  \
  KIT_BODY(F) {                                                                                          \
    KIT_ENTER(F);                                                                                        \
    KIT_FRAME_OPEN(RESIDENT_TIMED_REACTION_FRAME);                                                       \
    kit::reg(R_S0) = kit::reg(R_A0);                                                                     \
    psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 10);                                           \
    {                                                                                                    \
      const u32 kind = psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_KIND_BYTE);                               \
      const u32 hold =                                                                                   \
          psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_HOLD_TIME); \
      psp_store_u16(kit::reg(R_S0) + GAME_ACTOR_HOLD_TIME, hold);                                        \
      kit::reg(R_A3) = kit::sext16(hold);                                                                \
    }                                                                                                    \
    kit::reg(R_A1) = 2;                                                                                  \
    kit::reg(R_A2) = (A2);                                                                               \
    guest_regs.f[12] = (F12);                                                                            \
    guest_regs.f[13] = 1.0f;                                                                             \
    KIT_CALL_NOADDR(1, game_sub::spawn_class18);                                                         \
    if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {                                      \
      kit::reg(R_A0) = kit::reg(R_S0);                                                                   \
      KIT_CALL_NOADDR(2, actor_test_bytes_1520_1522);                                                    \
      if (kit::reg(R_V0) != 1 && (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & 0x8) == 0) {    \
        if (CLEARS_DECISION) psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);                          \
        kit::reg(R_A2) = ACTION_FOR(psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND));                    \
        if (kit::reg(R_A2) != 0) {                                                                       \
          kit::reg(R_A0) = kit::reg(R_S0);                                                               \
          kit::reg(R_A1) = 4;                                                                            \
          kit::reg(R_A3) = 2;                                                                            \
          KIT_CALL_TO_NOADDR(3, ::game::game_task::resident::action_change_of(kit::reg(R_S0)));          \
        }                                                                                                \
      }                                                                                                  \
    }                                                                                                    \
    KIT_FRAME_RETURN();                                                                                  \
  }

// The deleting destructor: a0 = the object (s0, may be 0), a1 = the delete flag (s1); stores the
// class's table VTABLE, runs the GameActor destructor without freeing, then the deleter for a
// positive flag (its low halfword, signed). v0 = the object.
inline constexpr kit::frame_layout RESIDENT_DESTROY_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
#define RESIDENT_DESTROY(F, VTABLE)                                        \
  KIT_BODY(F) {                                                            \
    KIT_ENTER(F);                                                          \
    KIT_FRAME_OPEN(RESIDENT_DESTROY_FRAME);                                \
    kit::reg(R_S0) = kit::reg(R_A0);                                       \
    kit::reg(R_S1) = kit::reg(R_A1);                                       \
    if (kit::reg(R_S0) != 0) {                                             \
      psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_VTABLE, (VTABLE));         \
      kit::reg(R_A1) = 0;                                                  \
      KIT_CALL_NOADDR(1, actor_base_destructor);                           \
      if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {               \
        kit::reg(R_A0) = kit::reg(R_S0);                                   \
        KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);                    \
      }                                                                    \
    }                                                                      \
    kit::reg(R_V0) = kit::reg(R_S0);                                       \
    KIT_FRAME_RETURN();                                                    \
  }
