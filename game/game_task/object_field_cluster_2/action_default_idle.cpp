// The set-0 default action: keeps the idle motions up to date while no other action runs (the
// zone enter, loop and leave motions, the tired idle, the idle variant and the lean blend), then
// runs the follow-up chooser. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include <bit>

#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/stage_descriptor.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 LOW_MAX_BELOW = 76;         // a gauge maximum below this idles in motion 403
constexpr u32 VARIANT_AFTER = 240;        // motion-timer frames before the idle variant 63
constexpr u32 KIND_NO_LEAN = 10;
constexpr u32 ZONE_SPAWN_PERIOD_MASK = 31;  // the loop motion's effect every 32nd frame
constexpr f32 ZONE_SPAWN_SIZE = std::bit_cast<f32>(0x3DCCCCCDu);  // 0.1

constexpr u32 MOTION_IDLE = 1;
constexpr u32 MOTION_ZONE_LOOP = 5;
constexpr u32 MOTION_ZONE_LEAVE = 6;
constexpr u32 MOTION_ZONE_ENTER = 21;
constexpr u32 MOTION_IDLE_VARIANT = 63;
constexpr u32 MOTION_TIRED = 403;
constexpr u32 MOTION_ZONE_COLD = 431;
constexpr u32 MOTION_LEAN = 1001;

u32 motion_of(u32 pc) { return psp_load_u16(pc + PLAYER_CHARACTER_MOTION_ID); }
s32 gauge_max(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER_MAX))); }

// The local player is exempt while its zone timer runs; another player while its mirror bit is set.
u32 timer_exempts(u32 pc, u32 timer, u32 mirror) {
  if (pc_is_local(pc)) return psp_load_u16(pc + timer) != 0 ? 1 : 0;
  return (psp_load_u16(pc + PLAYER_CHARACTER_MIRROR_BITS) & mirror) != 0 ? 1 : 0;
}

}  // namespace

// The zone kind of the current stage into s2: byte +60 of the record its virtual method +40
// answers, 0 without a stage.
#define IDLE_ZONE_KIND(N)                                                                       \
  do {                                                                                          \
    reg(R_S2) = 0;                                                                              \
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);        \
    if (reg(R_A0) != 0) {                                                                       \
      KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR)); \
      reg(R_S2) = psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_AREA_KIND);                          \
    }                                                                                           \
  } while (0)

// Whether the character is exempt from the zone kind in s2, in v0: kinds 1 and 2 (skill 122 for
// kind 1 only, then 123, flag mask 256, the zone timer A) and kinds 3 and 4 (skill 126 for kind
// 3, then 127, mask 128, timer B); any one exempts. Other kinds answer 0.
#define IDLE_EXEMPT(N)                                                                                                                   \
  do {                                                                                                                                   \
    reg(R_V0) = 0;                                                                                                                       \
    if (reg(R_S2) == 1 || reg(R_S2) == 2) {                                                                                              \
      if (reg(R_S2) == 1) KIT_CALL_NOADDR_WITH(N##1, eboot::player_skill_list_contains, reg(R_S0), 122);                                 \
      if ((reg(R_V0) & 0xFF) == 0) KIT_CALL_NOADDR_WITH(N##2, eboot::player_skill_list_contains, reg(R_S0), 123);                        \
      if ((reg(R_V0) & 0xFF) == 0) KIT_CALL_NOADDR_WITH(N##3, eboot::object_flag_word_test, reg(R_S0), 256);                             \
      if ((reg(R_V0) & 0xFF) == 0) reg(R_V0) = timer_exempts(reg(R_S0), PLAYER_CHARACTER_AREA_TIMER_A, PLAYER_CHARACTER_MIRROR_TIMER_A); \
    } else if (reg(R_S2) == 3 || reg(R_S2) == 4) {                                                                                       \
      if (reg(R_S2) == 3) KIT_CALL_NOADDR_WITH(N##4, eboot::player_skill_list_contains, reg(R_S0), 126);                                 \
      if ((reg(R_V0) & 0xFF) == 0) KIT_CALL_NOADDR_WITH(N##5, eboot::player_skill_list_contains, reg(R_S0), 127);                        \
      if ((reg(R_V0) & 0xFF) == 0) KIT_CALL_NOADDR_WITH(N##6, eboot::object_flag_word_test, reg(R_S0), 128);                             \
      if ((reg(R_V0) & 0xFF) == 0) reg(R_V0) = timer_exempts(reg(R_S0), PLAYER_CHARACTER_AREA_TIMER_B, PLAYER_CHARACTER_MIRROR_TIMER_B); \
    }                                                                                                                                    \
  } while (0)

// 0x09a9b0e0 action_default_idle: a0 = character, a1 = variant (0 or 1). The character in s0, the
// variant in s1, the zone kind in s2.
constexpr kit::frame_layout ACTION_DEFAULT_IDLE_FRAME{32, {{R_RA, 28}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(action_default_idle) {
  KIT_BEGIN(action_default_idle);
  KIT_FRAME_OPEN(ACTION_DEFAULT_IDLE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (motion_of(reg(R_S0)) == MOTION_LEAN) {
    if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 &&
        psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) == 1 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != KIND_NO_LEAN) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1005;
      reg(R_A2) = 1006;
      KIT_CALL_NOADDR(1, cx_object_step_b);
    }
    goto tail;
  }
  if (motion_of(reg(R_S0)) == MOTION_ZONE_COLD) {
    IDLE_ZONE_KIND(2);
    if (reg(R_S2) == 3 || reg(R_S2) == 4) {
      IDLE_EXEMPT(3);
      if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_IDLE, 2, 0);
    }
    goto tail;
  }
  if (motion_of(reg(R_S0)) == MOTION_ZONE_LEAVE) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
    goto tail;
  }
  if (motion_of(reg(R_S0)) == MOTION_ZONE_LOOP) {
    if ((psp_load_u16(game_state() + 28) & ZONE_SPAWN_PERIOD_MASK) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 8;
      reg(R_A2) = 20;
      guest_regs.f[12] = ZONE_SPAWN_SIZE;
      KIT_CALL_NOADDR(6, game_sub::spawn_class02_on_entity_b);
    }
    IDLE_ZONE_KIND(7);
    if (reg(R_S2) == 1 || reg(R_S2) == 2) {
      IDLE_EXEMPT(8);
      if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_ZONE_LEAVE, 4, 0);
    }
    goto tail;
  }
  if (motion_of(reg(R_S0)) == MOTION_ZONE_ENTER) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(10, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_ZONE_LOOP, 4, 144);
    goto tail;
  }
  if (motion_of(reg(R_S0)) == MOTION_TIRED) {
    if (gauge_max(reg(R_S0)) >= static_cast<s32>(LOW_MAX_BELOW)) KIT_CALL_NOADDR_WITH(11, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_IDLE, 4, 0);
  } else if (motion_of(reg(R_S0)) != MOTION_IDLE && motion_of(reg(R_S0)) != MOTION_IDLE_VARIANT) {
    goto tail;
  }
  // The zone check, then the idle check on +804 as it now stands.
  IDLE_ZONE_KIND(12);
  if (reg(R_S2) >= 1 && reg(R_S2) <= 4) {
    IDLE_EXEMPT(13);
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(14, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_S2) <= 2 ? MOTION_ZONE_ENTER : MOTION_ZONE_COLD, 2, 0);
      goto tail;
    }
  }
  if (gauge_max(reg(R_S0)) < static_cast<s32>(LOW_MAX_BELOW)) {
    if (motion_of(reg(R_S0)) != MOTION_TIRED) KIT_CALL_NOADDR_WITH(15, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_TIRED, 6, 0);
  } else if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER)) >= static_cast<s32>(VARIANT_AFTER) &&
             psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_MOTION_SELECT) == 1 && motion_of(reg(R_S0)) != MOTION_IDLE_VARIANT) {
    KIT_CALL_NOADDR_WITH(16, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_IDLE_VARIANT, 2, 0);
  }
tail:
  {
    const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
    if (kind == 5 || kind == 1) KIT_CALL_NOADDR_WITH(17, motion1001_input_adjust, kit::reg(R_S0));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1) == 1 ? 1 : 0;
  KIT_CALL_NOADDR(18, player_follow_up_select);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
