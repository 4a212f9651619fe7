// The em20 action frame tail: the two progress-gated triggers that force group 6, the decision
// step, the current action's per-frame routine (twice in a frame in which it changed) and the
// group-2 hit lockout; then the update's 32-byte frame is released (s0 +0, s1 +4, s2 +8, ra +12)
// and the tail returns to the update's caller. Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {
namespace {

using kit::reg;
inline u32 actor() { return kit::reg(R_S1); }

constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12;
constexpr u32 KIND_A = 6, KIND_B = 38;
constexpr u32 LEVEL_BIT = 1;
constexpr u32 FORCED_GROUP = 6, FORCED_MODE = 1;
constexpr u32 HOLD_GROUP = 2, LOCKOUT = 2;

// A trigger: while the play data holds `play` and its progress flag is clear, the actor of the
// trigger area enters (6, sub).
struct Trigger {
  u32 play, flag, area, sub;
};
constexpr Trigger FIRST = {10110, 323, 26, 0}, SECOND = {10213, 325, 67, 1};

u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
bool plays(const Trigger& t) { return psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == t.play; }

// The actor's area number in the form the area's current variant uses.
u32 resolved_area() {
  const u32 id = psp_load_u16(actor() + GAME_ACTOR_AREA);
  if (id == game_task::AREA_ID_NONE) return id;
  const u32 zone = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  const u32 variant = psp_load_u16(MAP_VARIANT_TABLE + 2 * zone) != game_task::AREA_ID_NONE ? 1 : 0;
  return game_task::area_id_variant(id, variant);
}

bool fires(const Trigger& t) {
  return resolved_area() == t.area &&
         psp_load_u16(actor() + GAME_ACTOR_AREA) == psp_load_u16(game_state() + GAME_STATE_AREA_ID) &&
         psp_load_u8(game_state() + GAME_STATE_SCENE_RUNNING) == 1 &&
         psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) != FORCED_GROUP;
}

}  // namespace
}  // namespace game::em20

// The actor's routine ROUTINE(actor); N numbers the call without a site.
#define EM20_ON_ACTOR(N, ROUTINE)      \
  ::kit::reg(R_A0) = ::kit::reg(R_S1); \
  KIT_CALL_NOADDR(N, ROUTINE)

// progress_flag_test(GameState, FLAG); N numbers the call.
#define EM20_FLAG_TEST(N, FLAG)                  \
  ::kit::reg(R_A0) = ::game::em20::game_state(); \
  ::kit::reg(R_A1) = (FLAG);                     \
  KIT_CALL_NOADDR(N, eboot::progress_flag_test)

// When the trigger T fires, (6, T.sub) in mode 1 through the start-action operation.
#define EM20_TRIGGER(N, T)                                                                                   \
  if (::game::em20::fires(T)) {                                                                              \
    ::kit::reg(R_A0) = ::kit::reg(R_S1);                                                                     \
    ::kit::reg(R_A1) = ::game::em20::FORCED_GROUP;                                                           \
    ::kit::reg(R_A2) = (T).sub;                                                                              \
    ::kit::reg(R_A3) = ::game::em20::FORCED_MODE;                                                            \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(::kit::reg(R_S1) + GAME_ACTOR_VTABLE) +                 \
                                       GAME_ACTOR_VT_ACTION_CHANGE));                                        \
  }

namespace game::em20 {

// 0x09d1b118 em20_frame_tail_entry: v1 = the kind byte, then on at 0x09d1b11c
// em20_action_frame_tail, which expects it in v1. Both run in em20_update's frame, s1 the actor.
KIT_ENTRIES(em20_frame_tail_entry, inner(0x09d1b11c));
KIT_BODY(em20_frame_tail_entry) {
  KIT_BEGIN(em20_frame_tail_entry);
  reg(R_V1) = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
  KIT_LABEL(0x09d1b11c);
  if ((reg(R_V1) == KIND_A || reg(R_V1) == KIND_B) && psp_load_u8(actor() + GAME_ACTOR_BYTE_1458) >= 2) {
    reg(R_A0) = actor();
    reg(R_A1) = LEVEL_BIT;
    KIT_CALL_NOADDR(1, game_task::actor_update_1908);
  }
  if (plays(FIRST)) {
    EM20_FLAG_TEST(2, FIRST.flag);
    if ((reg(R_V0) & 0xFF) == 0) {
      EM20_TRIGGER(3, FIRST);
      goto run_action;
    }
  }
  if (plays(SECOND)) {
    EM20_FLAG_TEST(4, SECOND.flag);
    if ((reg(R_V0) & 0xFF) == 0) {
      EM20_TRIGGER(5, SECOND);
      goto run_action;
    }
  }
  EM20_ON_ACTOR(6, game_task::actor_countdown_1912_tick);
run_action:
  EM20_ON_ACTOR(7, game_task::actor_clear_bytes_975_1555);
  EM20_ON_ACTOR(8, em20_run_action_group);
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    EM20_ON_ACTOR(9, em20_run_action_group);
    psp_store_u8(actor() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == HOLD_GROUP &&
      kit::sext8(psp_load_u8(actor() + EM20_MONSTER_SURVIVAL_HOLD)) == 1) {
    psp_store_u8(actor() + GAME_ACTOR_HIT_LOCKOUT, LOCKOUT);
  }
  kit::restore(R_S0, S0_SLOT);
  kit::restore(R_S1, S1_SLOT);
  kit::restore(R_S2, S2_SLOT);
  kit::restore(R_RA, RA_SLOT);
  kit::frame_close(FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em20
