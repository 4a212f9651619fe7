// The em55 monster's per-update routine: its area entry A follows the body point, two counters
// run down (with the periodic sync message while networked), the vitals step's reaction code
// picks a reaction block through the overlay's table, two area checks start the scripted walks,
// the current action runs (again when it changed), and the counter byte is set for the next
// update. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"
#include "game_records/game_task/actor_damage_gauge.h"

namespace game::em55 {
namespace {

using kit::reg;

// 48-byte frame: the body point +16, the vitals step's out byte +44; s0 (the monster's own block,
// +1936) +4, s1 (the monster) +8, ra +12.
constexpr u32 FRAME = 48, S0_SLOT = 4, S1_SLOT = 8, RA_SLOT = 12;
constexpr u32 BODY_POINT = 16, VITALS_BYTE = 44;
constexpr u32 NO_HANDLE = 0xFF;
constexpr u32 SYNC_PERIOD = 150, SYNC_MESSAGE = 2;
constexpr u32 REACTION_COUNT = 19, PART_COUNT = 8;
constexpr u32 SCRIPTED_SET = 6, HELD_SET = 5;
constexpr u32 ROUTE_AREA = 14, WALK_B_AREA = 12;
constexpr u32 ROUTE_FLAG = 346;
constexpr u32 FLAG_BIT_0 = 1, FLAG_BIT_3 = 8;
constexpr u32 COUNTER_VALUE = 5;
constexpr u32 PART_LINE_STATE = 2;
constexpr u32 REQUEST_MODE = 2;

u32 monster() { return reg(R_S1); }
u32 action_set() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_SET); }
u32 action_number() { return psp_load_u8(monster() + GAME_ACTOR_ACTION_NUMBER); }
bool action_is(u32 set, u32 number) { return action_set() == set && action_number() == number; }
u32 area_owner() { return psp_load_u32(PLAY_STATE_PTR); }
u32 current_area() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID); }
// The byte the part blocks read for part index i: from +1974 (for i = 3 to 6 the part states).
s32 part_byte(u32 i) { return kit::as_signed(kit::sext8(psp_load_u8(kit::add(monster() + EM55_MONSTER_ENTRY_B_HANDLE, i)))); }

}  // namespace

// 0x09d1dd58 em55_status_update: a0 the monster. The reaction blocks run with s1 = the monster and
// s0 = its block and end at 0x09d1e198, which loads +1426 into v0 for the tail 0x09d1e19c.
constexpr kit::frame_layout EM55_STATUS_UPDATE_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_ENTRIES(em55_status_update, inner(0x09d1de84), inner(0x09d1dea8), inner(0x09d1df3c), inner(0x09d1df4c),
            inner(0x09d1df88), inner(0x09d1dfac), inner(0x09d1e008), inner(0x09d1e064), inner(0x09d1e068),
            inner(0x09d1e124), inner(0x09d1e144), inner(0x09d1e198), inner(0x09d1e19c));
KIT_BODY(em55_status_update) {
  KIT_BEGIN(em55_status_update);
  KIT_FRAME_OPEN(EM55_STATUS_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM55_MONSTER_LEVEL);

  // Area entry A rides on the body point until its count is used up.
  if (psp_load_u8(monster() + EM55_MONSTER_ENTRY_A_HANDLE) != NO_HANDLE) {
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(reg(R_SP), BODY_POINT);
    KIT_CALL_NOADDR(1, em55_body_point);
    reg(R_A0) = area_owner();
    reg(R_A1) = kit::sext8(psp_load_u8(monster() + EM55_MONSTER_ENTRY_A_HANDLE));
    reg(R_A2) = kit::add(reg(R_SP), BODY_POINT);
    KIT_CALL_NOADDR(2, eboot::area_point_set_position);
    reg(R_A0) = area_owner();
    reg(R_A1) = kit::sext8(psp_load_u8(monster() + EM55_MONSTER_ENTRY_A_HANDLE));
    KIT_CALL_NOADDR(3, eboot::area_manager_get);
    psp_store_u8(monster() + EM55_MONSTER_ENTRY_A_COUNT, reg(R_V0) & 0xFF);
    if (kit::as_signed(kit::sext8(reg(R_V0) & 0xFF)) <= 0) {
      reg(R_A0) = area_owner();
      reg(R_A1) = kit::sext8(psp_load_u8(monster() + EM55_MONSTER_ENTRY_A_HANDLE));
      KIT_CALL_NOADDR(4, eboot::area_point_remove);
      psp_store_u8(monster() + EM55_MONSTER_ENTRY_A_HANDLE, NO_HANDLE);
    }
  }

  {
    const u32 b = psp_load_u8(monster() + GAME_ACTOR_LINK_FLAG);
    if (b != 0) {
      const u32 next = kit::sub(b, 1) & 0xFF;
      psp_store_u8(monster() + GAME_ACTOR_LINK_FLAG, kit::as_signed(kit::sext8(next)) <= 0 ? 0 : next);
    }
  }

  {
    const u32 t = kit::sext16(psp_load_u16(monster() + EM55_MONSTER_COUNTDOWN));
    if (t != 0 && action_set() != SCRIPTED_SET && psp_load_u8(monster() + GAME_ACTOR_CONTROLLED) != 0) {
      const u32 next = kit::sub(t, 1);
      psp_store_u16(monster() + EM55_MONSTER_COUNTDOWN, next);
      if (kit::as_signed(next) < 1) {
        psp_store_u16(monster() + EM55_MONSTER_COUNTDOWN, SYNC_PERIOD);
        reg(R_A0) = monster();
        reg(R_A1) = SYNC_MESSAGE;
        reg(R_A2) = 0;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(5, game_task::actor_network_sync_send);
      }
    }
  }

  reg(R_A0) = monster();
  reg(R_A1) = kit::add(reg(R_SP), VITALS_BYTE);
  KIT_CALL_NOADDR(6, game_task::actor_update_vitals);
  if ((reg(R_V0) & 0xFF) >= REACTION_COUNT) goto end;
  KIT_JUMP(psp_load_u32(EM55_VITALS_CASES + 4 * (reg(R_V0) & 0xFF)));

  KIT_LABEL(0x09d1de84);
  KIT_CALL_NOADDR_WITH(7, em55_change_action, reg(R_S1), 5, 0, REQUEST_MODE);
  goto end;

  KIT_LABEL(0x09d1dea8);
  if (psp_load_u8(monster() + GAME_ACTOR_GROUND) == 1) {
    if (!action_is(4, 7)) {
      KIT_CALL_NOADDR_WITH(8, em55_change_action, reg(R_S1), 4, 7, REQUEST_MODE);
    }
  } else if (!action_is(4, 21)) {
    KIT_CALL_NOADDR_WITH(9, em55_change_action, reg(R_S1), 4, 21, REQUEST_MODE);
  }
  goto end;

  KIT_LABEL(0x09d1df3c);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(10, game_task::actor_gauge3_raise_threshold);
  goto end;

  KIT_LABEL(0x09d1df4c);  // by the recorded part: its table while the selector is 1, else the scan
  if (psp_load_u8(monster() + GAME_ACTOR_GROUND) != 1) goto scan;
  reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
  if (reg(R_A0) >= PART_COUNT) goto end;
  KIT_JUMP(psp_load_u32(EM55_PART_CASES + 4 * reg(R_A0)));

  KIT_LABEL(0x09d1df88);
  KIT_CALL_NOADDR_WITH(11, em55_change_action, reg(R_S1), 4, 7, REQUEST_MODE);
  goto end;

  KIT_LABEL(0x09d1dfac);  // a0 = the part index
  if (part_byte(reg(R_A0)) > 0) {
    KIT_CALL_NOADDR_WITH(12, em55_change_action, reg(R_S1), 4, kit::add(reg(R_A0), 10) & 0xFFFF,
                         REQUEST_MODE);
  } else {
    KIT_CALL_NOADDR_WITH(13, em55_change_action, reg(R_S1), 4, kit::add(reg(R_A0), 6) & 0xFFFF,
                         REQUEST_MODE);
  }
  goto end;

  KIT_LABEL(0x09d1e008);  // a0 = the part index
  if (psp_load_u8(kit::add(monster() + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, kit::mul(reg(R_A0), ACTOR_DAMAGE_GAUGE_SIZE))) >= PART_LINE_STATE) {
    KIT_CALL_NOADDR_WITH(14, em55_change_action, reg(R_S1), 4, 7, REQUEST_MODE);
  } else {
    KIT_CALL_NOADDR_WITH(15, em55_change_action, reg(R_S1), 4, 0, REQUEST_MODE);
  }
  goto end;

scan:
  // The part scan: v1 = 1 while every part seen so far is in state 2 or more; v0 walks the block
  // from part 0 (the part states are at +41 from it).
  KIT_LABEL(0x09d1e064);
  reg(R_V1) = 1;
  reg(R_V0) = reg(R_S0);
  for (;;) {
    KIT_LABEL(0x09d1e068);
    if (kit::as_signed(kit::sext8(psp_load_u8(reg(R_V0) + EM55_MONSTER_PART_STATES - EM55_MONSTER_LEVEL))) <
        kit::as_signed(PART_LINE_STATE)) {
      reg(R_V1) = 0;
    }
    reg(R_V0) = kit::add(reg(R_V0), 1);
    if (kit::as_signed(kit::sub(reg(R_V0), reg(R_S0))) >= 4) break;
  }
  if (reg(R_V1) == 1) {
    if (action_is(3, 1)) {
      KIT_CALL_NOADDR_WITH(16, em55_change_action, reg(R_S1), 4, 8, REQUEST_MODE);
    } else {
      KIT_CALL_NOADDR_WITH(17, em55_change_action, reg(R_S1), 4, 6, REQUEST_MODE);
    }
    goto end;
  }
  reg(R_A0) = psp_load_u8(monster() + GAME_ACTOR_RECORDED_PART);
  reg(R_A2) = 1;
  if (reg(R_A0) >= PART_COUNT) goto end;
  KIT_JUMP(psp_load_u32(EM55_SCAN_CASES + 4 * reg(R_A0)));

  KIT_LABEL(0x09d1e124);  // a2 = the action number
  KIT_CALL_NOADDR_WITH(18, em55_change_action, reg(R_S1), 4, reg(R_A2) & 0xFFFF, REQUEST_MODE);
  goto end;

  KIT_LABEL(0x09d1e144);  // a0 = the part index
  if (part_byte(reg(R_A0)) > 0) {
    KIT_CALL_NOADDR_WITH(19, em55_change_action, reg(R_S1), 4, kit::add(reg(R_A0), 14) & 0xFFFF,
                         REQUEST_MODE);
  } else {
    KIT_CALL_NOADDR_WITH(20, em55_change_action, reg(R_S1), 4, kit::sub(reg(R_A0), 1) & 0xFFFF,
                         REQUEST_MODE);
  }

end:
  KIT_LABEL(0x09d1e198);
  reg(R_V0) = psp_load_u8(monster() + GAME_ACTOR_BYTE_1426);
  KIT_LABEL(0x09d1e19c);  // the tail: v0 = the byte +1426
  if (reg(R_V0) >= 4) psp_store_u8(monster() + GAME_ACTOR_FINAL_MARKS, psp_load_u8(monster() + GAME_ACTOR_FINAL_MARKS) | FLAG_BIT_0);
  if (reg(R_V0) >= 2) psp_store_u8(monster() + GAME_ACTOR_FINAL_MARKS, psp_load_u8(monster() + GAME_ACTOR_FINAL_MARKS) | FLAG_BIT_3);

  if (game_task::area_id_remap(psp_load_u16(monster() + GAME_ACTOR_AREA)) == ROUTE_AREA) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = ROUTE_FLAG;
    KIT_CALL_NOADDR(21, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 0) {
      // Area 14 before flag 346: the first scripted walk, while the monster is in the shown area.
      if (psp_load_u16(monster() + GAME_ACTOR_AREA) == current_area()) {
        reg(R_A0) = monster();
        KIT_CALL_NOADDR(22, game_task::actor_byte1403_update);
        if ((reg(R_V0) & 0xFF) == 1) {
          KIT_CALL_NOADDR_WITH(23, em55_change_action, reg(R_S1), SCRIPTED_SET, 0, 0);
        }
      }
      goto run;
    }
  }
  if (game_task::area_counts_as(psp_load_u16(monster() + GAME_ACTOR_AREA)) == WALK_B_AREA) {
    reg(R_A0) = area_owner();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(24, eboot::record_mode46_check);
    if (reg(R_V0) == 1 && action_set() != SCRIPTED_SET && action_set() != HELD_SET) {
      psp_store_u8(monster() + GAME_ACTOR_ACTION_END_FLAG, 0);
      if (psp_load_u16(monster() + GAME_ACTOR_AREA) == current_area()) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        reg(R_A1) = monster();
        KIT_CALL_NOADDR(25, eboot::camera_actor_request);
      }
      KIT_CALL_NOADDR_WITH(26, em55_change_action, reg(R_S1), SCRIPTED_SET, 1, 0);
    }
  }
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(27, game_task::actor_countdown_1912_tick);

run:
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(28, game_task::actor_clear_bytes_975_1555);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(29, em55_action_category_dispatch);
  if (psp_load_u8(monster() + GAME_ACTOR_ACTION_CHANGED) != 0) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(30, em55_action_category_dispatch);
    psp_store_u8(monster() + GAME_ACTOR_ACTION_CHANGED, 0);
  }
  psp_store_u8(monster() + GAME_ACTOR_LINK_FLAG,
               (action_set() == HELD_SET || (action_set() == 3 && action_number() <= 1)) ? 0 : COUNTER_VALUE);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
