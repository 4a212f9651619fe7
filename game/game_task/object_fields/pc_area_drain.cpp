// The area-dependent drain of the counter maximum: a countdown of the local player's character
// that falls faster in the hot and cold area kinds and by skills; each time it runs out the
// counter maximum drops by one step. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/stage_descriptor.h"

namespace game::game_task {
namespace {

s32 half(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }
bool found(u32 v0) { return (v0 & 0xFF) != 0; }

constexpr u32 AREA_KIND_HOT = 3;
constexpr u32 AREA_KIND_COLD = 4;

constexpr u32 DRAIN_RELOAD = 10800;
constexpr u32 MAX_STEP_DOWN = 0xFFFFFFB5;  // -75
constexpr u32 FLAG_AREA_IMMUNE = 128;      // in the running-effect mask

constexpr u32 SKILL_AREA_IMMUNE = 127;
constexpr u32 SKILL_AREA_RESIST = 126;
constexpr u32 SKILL_AREA_WEAK = 128;
constexpr u32 SKILL_AREA_WEAKER = 129;
constexpr u32 SKILL_NO_DRAIN = 71;
constexpr u32 SKILL_SLOW_DRAIN = 70;
constexpr u32 SKILL_FAST_DRAIN = 73;
constexpr u32 SKILL_FASTER_ON_EVEN = 72;

// The area part of the amount by skill, for the hot and the cold kind: resist, weak, weaker, none.
u32 area_part(u32 kind, u32 which) {
  static constexpr u32 HOT[4] = {0, 3, 4, 2};
  static constexpr u32 COLD[4] = {1, 4, 6, 3};
  return kind == AREA_KIND_HOT ? HOT[which] : COLD[which];
}

bool odd_frame() { return (psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER) & 1) != 0; }

}  // namespace

// 0x09a69f50 pc_area_max_drain: a0 = character; no result. The area kind in s0, the amount in s1,
// the character in s2.
constexpr kit::frame_layout PC_AREA_MAX_DRAIN_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(pc_area_max_drain) {
  KIT_BEGIN(pc_area_max_drain);
  KIT_FRAME_OPEN(PC_AREA_MAX_DRAIN_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX) != psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX)) goto out;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, cx_counter_drop_guard);
  if ((reg(R_V0) & 0xFF) == 1) goto out;
  reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_DESCRIPTOR));
  reg(R_S0) = psp_load_u8(reg(R_V0) + STAGE_DESCRIPTOR_AREA_KIND);
  if ((reg(R_S0) == AREA_KIND_HOT || reg(R_S0) == AREA_KIND_COLD) &&
      psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_AREA_TIMER_B) == 0) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SKILL_AREA_IMMUNE;
    KIT_CALL_NOADDR(3, eboot::player_skill_list_contains);
    if (found(reg(R_V0))) goto base;
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = FLAG_AREA_IMMUNE;
    KIT_CALL_NOADDR(4, eboot::object_flag_word_test);
    if (found(reg(R_V0))) goto base;
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SKILL_AREA_RESIST;
    KIT_CALL_NOADDR(5, eboot::player_skill_list_contains);
    if (found(reg(R_V0))) {
      reg(R_S1) = area_part(reg(R_S0), 0);
      goto base;
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SKILL_AREA_WEAK;
    KIT_CALL_NOADDR(6, eboot::player_skill_list_contains);
    if (found(reg(R_V0))) {
      reg(R_S1) = area_part(reg(R_S0), 1);
      goto base;
    }
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SKILL_AREA_WEAKER;
    KIT_CALL_NOADDR(7, eboot::player_skill_list_contains);
    reg(R_S1) = area_part(reg(R_S0), found(reg(R_V0)) ? 2 : 3);
  }
base:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = SKILL_NO_DRAIN;
  KIT_CALL_NOADDR(8, eboot::player_skill_list_contains);
  if (!found(reg(R_V0))) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SKILL_SLOW_DRAIN;
    KIT_CALL_NOADDR(9, eboot::player_skill_list_contains);
    if (!found(reg(R_V0)) || odd_frame()) reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = SKILL_FAST_DRAIN;
    KIT_CALL_NOADDR(10, eboot::player_skill_list_contains);
    if (found(reg(R_V0))) {
      reg(R_S1) = kit::add(reg(R_S1), 1);
    } else {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = SKILL_FASTER_ON_EVEN;
      KIT_CALL_NOADDR(11, eboot::player_skill_list_contains);
      if (found(reg(R_V0)) && !odd_frame()) reg(R_S1) = kit::add(reg(R_S1), 1);
    }
  }
  if (kit::as_signed(reg(R_S1)) > 0) {
    psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_MAX_COUNTDOWN, kit::sub(psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_MAX_COUNTDOWN), reg(R_S1)));
    if (half(reg(R_S2) + PLAYER_CHARACTER_MAX_COUNTDOWN) <= 0) {
      psp_store_u16(reg(R_S2) + PLAYER_CHARACTER_MAX_COUNTDOWN, DRAIN_RELOAD);
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = MAX_STEP_DOWN;
      KIT_CALL_NOADDR(12, cx_counter_max_step);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
