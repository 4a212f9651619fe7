// The effect-code case bodies that start or prolong a timed effect on one slot: the two-state
// and plain bodies (a new effect or an extension up to a cap), the graded bodies (grade 2
// replaces grade 1, grade 1 waits while grade 2 runs), and the bodies of slots 5, 6 and 11.
// Each continues the dispatcher's invocation and ends in its common tail. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/effect_slots.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace fx = effect;

u32& reg(int r) { return kit::reg(r); }

// A slot's durations: init, ext and cap when boosted; init, ext, cap and the cap once marked
// when not.
struct Durations {
  u32 b_init, b_ext, b_cap, u_init, u_ext, u_cap, u_cap_marked;
};
// s4 = init, s5 = ext, s6 = cap for this application.
void pick(u32 slot, const Durations& d) {
  const bool boosted = reg(fx::BOOSTED) != 0;
  reg(R_S4) = boosted ? d.b_init : d.u_init;
  reg(R_S5) = boosted ? d.b_ext : d.u_ext;
  reg(R_S6) = boosted ? d.b_cap : (fx::boost_marked(reg(fx::CHARACTER), slot) ? d.u_cap_marked : d.u_cap);
}

constexpr Durations SLOT0 = {7200, 3600, 7200, 5400, 2700, 5400, 7200};
constexpr Durations SLOT15 = {3600, 2700, 3600, 2700, 1800, 2700, 3600};
constexpr Durations SLOT8 = {5400, 2700, 5400, 3600, 1800, 3600, 5400};
constexpr Durations SLOT9_10 = {9000, 9000, 9000, 7200, 7200, 7200, 9000};
constexpr Durations SLOT12_14 = {7200, 5400, 7200, 5400, 3600, 5400, 7200};
constexpr Durations GRADE1 = {4500, 3600, 4500, 3600, 2700, 3600, 4500};  // slots 1 and 2
constexpr Durations GRADE2 = {3600, 2700, 3600, 2700, 1800, 2700, 3600};
constexpr Durations SLOT7 = {5400, 2700, 5400, 3600, 1800, 3600, 5400};
constexpr Durations SLOT11 = {7200, 5400, 7200, 5400, 3600, 5400, 7200};

constexpr u32 STATE_NEW = 1, STATE_EXTENDED = 2, STATE_GRADE2_NEW = 3, STATE_GRADE2_EXTENDED = 4;

}  // namespace

// A two-state (STATEFUL) or plain body: the boosted mark at once, then a new effect (init) or an
// extension by the active test of BIT, with its message.
#define FX_TIMED_BODY(NAME, SLOT, BIT, DURATIONS, STATEFUL, MSG_NEW, MSG_EXT)   \
  KIT_BODY(NAME) {                                                              \
    KIT_BEGIN(NAME);                                                            \
    if (reg(fx::BOOSTED) != 0) fx::mark_boosted(reg(fx::CHARACTER), SLOT);      \
    pick(SLOT, DURATIONS);                                                      \
    FX_FLAG_ACTIVE(1, BIT);                                                     \
    if (reg(R_V0) != 0) {                                                       \
      if (STATEFUL) fx::set_level(reg(fx::CHARACTER), SLOT, STATE_EXTENDED);    \
      fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));               \
      FX_MESSAGE(2, MSG_EXT);                                                   \
    } else {                                                                    \
      if (STATEFUL) fx::set_level(reg(fx::CHARACTER), SLOT, STATE_NEW);         \
      fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));                       \
      FX_MESSAGE(3, MSG_NEW);                                                   \
    }                                                                           \
    KIT_TAIL(cx3_tail);                                                         \
    KIT_END();                                                                  \
  }

// 0x09bb1284 player_effect_slot0_apply
FX_TIMED_BODY(player_effect_slot0_apply, 0, 0x1, SLOT0, true, 0, 1)
// 0x09bb250c player_effect_slot15_apply
FX_TIMED_BODY(player_effect_slot15_apply, 15, 0x2000, SLOT15, true, 37, 54)
// 0x09bb2018 player_effect_slot8_apply
FX_TIMED_BODY(player_effect_slot8_apply, 8, 0x40, SLOT8, false, 29, 29)
// 0x09bb20b4 player_effect_slot9_apply
FX_TIMED_BODY(player_effect_slot9_apply, 9, 0x80, SLOT9_10, false, 30, 30)
// 0x09bb2148 player_effect_slot10_apply
FX_TIMED_BODY(player_effect_slot10_apply, 10, 0x100, SLOT9_10, false, 31, 31)
// 0x09bb2338 player_effect_slot12_apply
FX_TIMED_BODY(player_effect_slot12_apply, 12, 0x400, SLOT12_14, false, 34, 34)
// 0x09bb23d4 player_effect_slot13_apply
FX_TIMED_BODY(player_effect_slot13_apply, 13, 0x800, SLOT12_14, false, 35, 35)
// 0x09bb2470 player_effect_slot14_apply
FX_TIMED_BODY(player_effect_slot14_apply, 14, 0x1000, SLOT12_14, false, 36, 36)

// A graded body: GRADE1_KIND is grade 1, any other kind grade 2. s2 = the grade. A grade-1
// application while grade 2 runs changes nothing (and marks nothing). With CLEARS_4366 a pending
// +4366 is cleared in place of the effect.
#define FX_GRADED_BODY(NAME, SLOT, BIT, GRADE1_KIND, G1, G2, M1_NEW, M1_EXT, M2_NEW, M2_EXT, CLEARS_4366) \
  KIT_BODY(NAME) {                                                                                 \
    KIT_BEGIN(NAME);                                                                               \
    if (CLEARS_4366 && psp_load_u16(reg(fx::CHARACTER) + PLAYER_CHARACTER_STUN_TIMER) != 0) {                    \
      PA_CALL_CH(7, object_clear_halfword_4366, fx::CHARACTER);                                    \
      KIT_TAIL(cx3_tail);                                                                          \
    }                                                                                              \
    reg(R_S2) = reg(fx::KIND) == GRADE1_KIND ? 1 : 2;                                              \
    pick(SLOT, reg(R_S2) == 1 ? G1 : G2);                                                          \
    FX_FLAG_ACTIVE(1, BIT);                                                                        \
    if (reg(R_V0) == 0) {                                                                          \
      fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2) == 1 ? STATE_NEW : STATE_GRADE2_NEW);      \
      FX_MESSAGE(2, reg(R_S2) == 1 ? M1_NEW : M2_NEW);                                             \
      fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));                                          \
    } else if (reg(R_S2) == 1) {                                                                   \
      if (fx::level_of(reg(fx::CHARACTER), SLOT) >= STATE_GRADE2_NEW) KIT_TAIL(cx3_tail);          \
      fx::set_level(reg(fx::CHARACTER), SLOT, STATE_EXTENDED);                                     \
      fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));                                  \
      FX_MESSAGE(3, M1_EXT);                                                                       \
    } else if (kit::slt(kit::sext8(fx::level_of(reg(fx::CHARACTER), SLOT)), STATE_GRADE2_NEW)) {   \
      fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_NEW);                                   \
      fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));                                          \
      FX_MESSAGE(4, M2_NEW);                                                                       \
    } else {                                                                                       \
      fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_EXTENDED);                              \
      fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));                                  \
      FX_MESSAGE(5, M2_EXT);                                                                       \
    }                                                                                              \
    FX_BOOST_MARK(6, SLOT);                                                                        \
    KIT_TAIL(cx3_tail);                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09bb133c player_effect_slot1_graded_apply
FX_GRADED_BODY(player_effect_slot1_graded_apply, 1, 0x2, 1, GRADE1, GRADE2, 2, 3, 4, 3, false)
// 0x09bb150c player_effect_slot2_graded_apply
FX_GRADED_BODY(player_effect_slot2_graded_apply, 2, 0x4, 3, GRADE1, GRADE2, 5, 6, 7, 6, true)
// 0x09bb1e90 player_effect_slot7_graded_apply
FX_GRADED_BODY(player_effect_slot7_graded_apply, 7, 0x20, 20, SLOT7, SLOT7, 27, 27, 28, 28, false)

// 0x09bb21dc player_effect_slot11_graded_apply: kind 25 is grade 1; a running grade 1 is set to
// the extension time itself, and the boost mark is written before the test.
KIT_BODY(player_effect_slot11_graded_apply) {
  KIT_BEGIN(player_effect_slot11_graded_apply);
  constexpr u32 SLOT = 11;
  if (reg(fx::BOOSTED) != 0) fx::mark_boosted(reg(fx::CHARACTER), SLOT);
  reg(R_S2) = reg(fx::KIND) == 25 ? 1 : 2;
  pick(SLOT, SLOT11);
  FX_FLAG_ACTIVE(1, 0x200);
  if (reg(R_V0) == 0) {
    fx::set_level(reg(fx::CHARACTER), SLOT, reg(R_S2) == 1 ? STATE_NEW : STATE_GRADE2_NEW);
    FX_MESSAGE(2, reg(R_S2) == 1 ? 32 : 33);
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
    KIT_TAIL(cx3_tail);
  }
  if (reg(R_S2) == 1) {
    if (fx::level_of(reg(fx::CHARACTER), SLOT) < STATE_GRADE2_NEW) {
      fx::set_level(reg(fx::CHARACTER), SLOT, STATE_EXTENDED);
      fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S5));
    } else {
      fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_EXTENDED);
      fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));
    }
  } else if (kit::slt(kit::sext8(fx::level_of(reg(fx::CHARACTER), SLOT)), STATE_GRADE2_NEW)) {
    fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_NEW);
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
  } else {
    fx::set_level(reg(fx::CHARACTER), SLOT, STATE_GRADE2_EXTENDED);
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));
  }
  FX_MESSAGE(3, 33);
  KIT_TAIL(cx3_tail);
  KIT_END();
}

// 0x09bb1ae8 player_effect_slot5_apply: kinds 11 and 12; a kind-12 application raises the state
// byte to 2, which gives later kind-11 applications the larger cap.
KIT_BODY(player_effect_slot5_apply) {
  KIT_BEGIN(player_effect_slot5_apply);
  constexpr u32 SLOT = 5;
  {
    const u32 pc = reg(fx::CHARACTER);
    const bool boosted = reg(fx::BOOSTED) != 0;
    const bool marked = fx::boost_marked(pc, SLOT);
    const bool raised = fx::level_of(pc, SLOT) == 2;
    if (reg(fx::KIND) == 11) {
      reg(R_S4) = boosted ? 3600 : 2700;
      reg(R_S5) = boosted ? 2700 : 1800;
      reg(R_S6) = raised ? (marked ? 5400 : 4500) : (boosted ? 3600 : (marked ? 3600 : 2700));
    } else {
      reg(R_S4) = boosted ? 5400 : 4500;
      reg(R_S5) = boosted ? 3600 : 2700;
      reg(R_S6) = boosted || marked ? 5400 : 4500;
    }
    if (boosted) fx::mark_boosted(pc, SLOT);
  }
  FX_SLOT_RUNNING(1, SLOT);
  if (reg(R_V0) == 1) {
    fx::extend(reg(fx::CHARACTER), SLOT, reg(R_S5), reg(R_S6));
    FX_MESSAGE(2, 16);
  } else {
    fx::set_timer(reg(fx::CHARACTER), SLOT, reg(R_S4));
    FX_MESSAGE(3, reg(fx::KIND) == 11 ? 14 : 15);
  }
  if (reg(fx::KIND) == 12) fx::set_level(reg(fx::CHARACTER), SLOT, 2);
  KIT_TAIL(cx3_tail);
  KIT_END();
}

// 0x09bb1c6c player_effect_slot6_add: adds to the timer whatever it holds, up to the cap.
KIT_BODY(player_effect_slot6_add) {
  KIT_BEGIN(player_effect_slot6_add);
  constexpr u32 SLOT = 6;
  if (reg(fx::BOOSTED) != 0) {
    fx::mark_boosted(reg(fx::CHARACTER), SLOT);
    fx::extend(reg(fx::CHARACTER), SLOT, 1800, 1800);
  } else {
    fx::extend(reg(fx::CHARACTER), SLOT, 900, fx::boost_marked(reg(fx::CHARACTER), SLOT) ? 1800 : 900);
  }
  FX_MESSAGE(1, 17);
  KIT_TAIL(cx3_tail);
  KIT_END();
}

}  // namespace game::game_task
