// The em20 monster's per-frame update: the actor core's status steps, the alternate-frame flag,
// the area-dependent steps, the countdown and the vitals, whose result picks a reaction through
// the overlay's table. The reactions and the action frame tail run on in this update's 32-byte
// frame: s0 (the work block) +0, s1 (the actor) +4, s2 +8, ra +12, the vitals status byte +28.
// Main thread only, while em20 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em20.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace game::em20 {
namespace {

using kit::reg;
inline u32 actor() { return kit::reg(R_S1); }

constexpr u32 FRAME = 32, S0_SLOT = 0, S1_SLOT = 4, S2_SLOT = 8, RA_SLOT = 12, VITALS_BYTE = 28;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 REACTION_COUNT = 19;
constexpr u32 QUIET_GROUP = 5;                 // the flag is always cleared in this group
constexpr u32 HELD_STEP = 2;                   // from this action step on, the counter decides
constexpr u32 TOGGLE_BELOW = 31;               // the counter toggles the flag below this
constexpr u32 MOTION_TOGGLE = 0x20;            // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 NO_VARIANT = 0xFFFF;
constexpr u32 KIND_A = 20, KIND_B = 39;
constexpr u32 AREA_LINKED = 28, AREA_FULL = 6, AREA_BOTH = 2, AREA_PLAYER = 4, AREA_NONE_A = 9, AREA_NONE_B = 10;

void toggle_alternate_frame() {
  psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, psp_load_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME) ^ 1);
}
void clear_alternate_frame() { psp_store_u8(actor() + EM20_MONSTER_ALTERNATE_FRAME, 0); }
bool motion_toggle_set() { return (psp_load_u32(actor() + GAME_ACTOR_MOTION_FLAGS) & MOTION_TOGGLE) != 0; }

}  // namespace
}  // namespace game::em20

// The actor's routine ROUTINE(actor); N numbers the call without a site.
#define EM20_ON_ACTOR(N, ROUTINE)      \
  ::kit::reg(R_A0) = ::kit::reg(R_S1); \
  KIT_CALL_NOADDR(N, ROUTINE)

namespace game::em20 {

// 0x09d1a318 em20_update: a0 the actor. Opens the frame the reactions and the tail share and
// returns to the caller only through the action frame tail.
KIT_BODY(em20_update) {
  KIT_BEGIN(em20_update);
  kit::frame_open(FRAME);
  kit::save(R_RA, RA_SLOT);
  kit::save(R_S2, S2_SLOT);
  kit::save(R_S1, S1_SLOT);
  kit::save(R_S0, S0_SLOT);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), WORK_BLOCK);
  EM20_ON_ACTOR(1, game_task::actor_status_tick);
  EM20_ON_ACTOR(2, game_task::actor_update_state_flags_a);
  if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) == QUIET_GROUP) {
    clear_alternate_frame();
  } else {
    reg(R_A0) = actor();
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_FRAME_QUERY));
    if ((reg(R_V0) & 0xFF) == 1) {
      clear_alternate_frame();
    } else {
      EM20_ON_ACTOR(4, em20_is_action_4_25_to_27);
      if ((reg(R_V0) & 0xFF) == 1 && psp_load_u8(actor() + GAME_ACTOR_STATE_BYTES) >= HELD_STEP) {
        if (kit::slt(psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER), TOGGLE_BELOW)) toggle_alternate_frame();
      } else if (motion_toggle_set()) {
        toggle_alternate_frame();
      } else {
        clear_alternate_frame();
      }
    }
  }
  if (psp_load_u8(actor() + GAME_ACTOR_HOLD_MARK_B) != 1 && !motion_toggle_set()) {
    {
      const u32 x = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER);
      const u32 r = psp_load_u16(MAP_VARIANT_TABLE + 2 * x);
      reg(R_V1) = r == NO_VARIANT ? x : r;  // the selector, kept in v1 until the first call
    }
    if (reg(R_V1) == AREA_LINKED) {
      const u32 kind = psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE);
      if (kind == KIND_A || kind == KIND_B) {
        EM20_ON_ACTOR(5, game_task::actor_player_link_update);
      }
      EM20_ON_ACTOR(6, game_task::actor_kind_flags_1323_update);
      EM20_ON_ACTOR(7, game_task::actor_adjust_1172_by_kind);
    } else if (reg(R_V1) == AREA_FULL) {
      EM20_ON_ACTOR(8, game_task::actor_update_byte_1350);
      EM20_ON_ACTOR(9, game_task::actor_kind_flags_1323_update);
      EM20_ON_ACTOR(10, game_task::actor_adjust_1172_by_kind);
    } else if (reg(R_V1) == AREA_BOTH) {
      EM20_ON_ACTOR(11, game_task::actor_update_byte_1350);
      EM20_ON_ACTOR(12, game_task::actor_kind_flags_1323_update);
      EM20_ON_ACTOR(13, game_task::actor_adjust_1172_1324_by_kind);
    } else if (reg(R_V1) == AREA_PLAYER) {
      EM20_ON_ACTOR(14, game_task::actor_update_byte_1350);
      EM20_ON_ACTOR(15, game_task::actor_kind_flags_1323_update);
      EM20_ON_ACTOR(16, game_task::actor_player_link_update);
      EM20_ON_ACTOR(17, game_task::actor_adjust_1172_by_kind);
    } else if (reg(R_V1) != AREA_NONE_A && reg(R_V1) != AREA_NONE_B) {
      EM20_ON_ACTOR(18, game_task::actor_adjust_1172_by_kind);
    }
  }
  {
    const u32 countdown = psp_load_u16(actor() + EM20_MONSTER_COUNTDOWN);
    if (countdown != 0) psp_store_u16(actor() + EM20_MONSTER_COUNTDOWN, kit::sub(countdown, 1) & 0xFFFF);
  }
  reg(R_A0) = actor();
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(19, game_task::actor_update_vitals);
  reg(R_V0) &= 0xFF;
  if (reg(R_V0) < REACTION_COUNT) {
    KIT_JUMP(psp_load_u32(EM20_VITALS_REACTIONS + 4 * reg(R_V0)));
  }
  KIT_TAIL(em20_frame_tail_entry);
  KIT_END();
}

}  // namespace game::em20
