// Family 5's spawn set-up with its home point and the change-action routine that prepares the
// travel actions' targets, distances, yaws and timers before the actor core's change. Only with
// the CPU token.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_task/resident_family_5/family5_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family5_hoverer.h"

namespace game::game_task {
namespace {


constexpr u32 TARGET_NONE = 0, TARGET_PLAYER = 1, TARGET_MARK = 7;
constexpr u32 NO_PLAYER = 255;
constexpr f32 FREE_TRAVEL = 1000.0f;
constexpr f32 HOME_REACH = 1200.0f;

// The change-action routine's frame (64 bytes): s0..s3 (a0..a3 as received) +0..+12, ra +16, two
// distance vectors +32 and +48.
constexpr u32 F_A = 32, F_B = 48;

u32 actor() { return reg(R_S0); }
u32 action() { return reg(R_S1) & 0xFFFF; }
u32 sub_action() { return reg(R_S2) & 0xFFFF; }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

// The distance of two points as the VFPU takes it; with FLAT the y of both copies is 0.
f32 distance(u32 a, u32 b, bool flat) {
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(sp(F_A + k), psp_load_u32(a + k));
    psp_store_u32(sp(F_B + k), psp_load_u32(b + k));
  }
  if (flat) {
    st(sp(F_A + 4), 0.0f);
    st(sp(F_B + 4), 0.0f);
  }
  return eboot::vfpu_inline::distance(sp(F_A), sp(F_B));
}
void set_timer(u32 frames) { psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, frames); }
u32 seed() { return psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED); }
// The step timer of a travel: its distance in steps of 7.
void timer_from_distance() {
  kit::div(kit::trunc_w(ld(actor() + FAMILY5_HOVERER_TRAVEL_DISTANCE)), 7);
  set_timer(guest_regs.lo);
}
void shorten_by(f32 margin) {
  const f32 d = ld(actor() + FAMILY5_HOVERER_TRAVEL_DISTANCE) - margin;
  st(actor() + FAMILY5_HOVERER_TRAVEL_DISTANCE, d <= 0.0f ? 0.0f : d);
}
// Sub-actions 2, 15 and 20 of action 2: free travel without a target, else toward it less the
// margin for a player or a mark.
void travel_setup(f32 margin) {
  const u32 self = actor();
  if (psp_load_u16(self + GAME_ACTOR_CURRENT_MODE) == TARGET_NONE) {
    psp_store_u8(self + FAMILY5_HOVERER_HAS_TARGET, 0);
    set_timer((seed() % 120 + 180) / 2);
    st(self + FAMILY5_HOVERER_TRAVEL_DISTANCE, FREE_TRAVEL);
    return;
  }
  psp_store_u8(self + FAMILY5_HOVERER_HAS_TARGET, 1);
  st(self + FAMILY5_HOVERER_TRAVEL_DISTANCE, distance(self + GAME_ACTOR_POSITION, self + GAME_ACTOR_TARGET_POINT, true));
  if (psp_load_u16(self + GAME_ACTOR_CURRENT_MODE) == TARGET_PLAYER && psp_load_u16(self + GAME_ACTOR_CURRENT_PARAM) == 0) {
    if (psp_load_u8(self + GAME_ACTOR_TARGET_PLAYER) == NO_PLAYER) {
      psp_store_u8(self + FAMILY5_HOVERER_HAS_TARGET, 0);
      st(self + FAMILY5_HOVERER_TRAVEL_DISTANCE, FREE_TRAVEL);
      return;
    }
    shorten_by(margin);
  } else if (psp_load_u16(self + GAME_ACTOR_CURRENT_MODE) == TARGET_MARK) {
    shorten_by(margin);
  }
  timer_from_distance();
}

}  // namespace

// 0x09b57fd0 fam5_spawn_setup: a0 actor; its first motion, hit points by its kind, the class's own
// set-up (virtual +244), then where it stands becomes its home point. The actor in s0.
constexpr kit::frame_layout FAM5_SPAWN_SETUP_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(fam5_spawn_setup);
KIT_BODY(fam5_spawn_setup) {
  KIT_BEGIN(fam5_spawn_setup);
  KIT_FRAME_OPEN(FAM5_SPAWN_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, actor_set_motion_from_kind_table);
  psp_store_u8(actor() + GAME_ACTOR_GROUND, 2);
  reg(R_A0) = actor();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, kind_value_scaled);
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS, reg(R_V0));
  psp_store_u16(actor() + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0));
  psp_store_u8(actor() + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(actor() + GAME_ACTOR_GAUGE_EVENT, 0);
  reg(R_A0) = actor();
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(actor() + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_OPERATION));
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(actor() + FAMILY5_HOVERER_HOME_POINT + k, psp_load_u32(actor() + GAME_ACTOR_POSITION + k));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b58060 fam5_spawn_setup_enter_2_9: a0 actor; the spawn set-up, then action 2, sub-action 9.
// The actor in s0.
constexpr kit::frame_layout FAM5_SPAWN_SETUP_ENTER_2_9_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(fam5_spawn_setup_enter_2_9);
KIT_BODY(fam5_spawn_setup_enter_2_9) {
  KIT_BEGIN(fam5_spawn_setup_enter_2_9);
  KIT_FRAME_OPEN(FAM5_SPAWN_SETUP_ENTER_2_9_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, fam5_spawn_setup);
  FAMILY5_REQUEST(2, actor(), 2, 9, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b580a0 fam5_spawn_setup_jump: a0 actor; the spawn set-up's second entry.
KIT_ENTRIES(fam5_spawn_setup_jump);
KIT_BODY(fam5_spawn_setup_jump) {
  KIT_BEGIN(fam5_spawn_setup_jump);
  KIT_TAIL(fam5_spawn_setup);
  KIT_END();
}

// 0x09b580a8 fam5_change_action: a0 actor, a1 action, a2 sub-action, a3 mode (the pair compared
// by its low 16 bits); the preparation of the pair, then actor_change_action with the registers
// as they came, whose v0 it returns.
constexpr kit::frame_layout FAM5_CHANGE_ACTION_FRAME{64, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(fam5_change_action);
KIT_BODY(fam5_change_action) {
  KIT_BEGIN(fam5_change_action);
  KIT_FRAME_OPEN(FAM5_CHANGE_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (action() == 4 && sub_action() == 3) {
    reg(R_A0) = actor();
    KIT_CALL_NOADDR(1, actor_gauge2_end);
  } else if (action() == 5 && sub_action() == 1) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(2, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(3, actor_place_at_spawn);
    }
  } else if (action() == 2) {
    if (sub_action() == 2 || sub_action() == 20) {
      travel_setup(1300.0f);
    } else if (sub_action() == 15) {
      travel_setup(300.0f);
    } else if (sub_action() == 10) {
      reg(R_A0) = actor();
      reg(R_A1) = actor() + GAME_ACTOR_POSITION;
      reg(R_A2) = actor() + GAME_ACTOR_TARGET_POINT;
      KIT_CALL_NOADDR(4, yaw_between_points);
      psp_store_u16(actor() + FAMILY5_HOVERER_TRAVEL_YAW, reg(R_V0));
    } else if (sub_action() == 12) {
      set_timer(((seed() & 3) + 1) * 30);
    } else if (sub_action() == 13) {
      set_timer(120);
      if (psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) == TARGET_NONE) {
        st(actor() + GAME_ACTOR_TARGET_Y, ld(actor() + GAME_ACTOR_POSITION_Y));
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(5, eboot::random16);
        st(actor() + GAME_ACTOR_TARGET_Y,
           ld(actor() + GAME_ACTOR_TARGET_Y) + (static_cast<f32>((reg(R_V0) & 0xFFFF) % 200) - 50.0f));
      }
    } else if (sub_action() == 14) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(6, actor_gauge2_raise_threshold);
    } else if (sub_action() == 17) {
      for (u32 k = 0; k < 16; k += 4) {
        psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT + k, psp_load_u32(actor() + FAMILY5_HOVERER_HOME_POINT + k));
      }
      st(actor() + GAME_ACTOR_TARGET_Y, ld(actor() + GAME_ACTOR_TARGET_Y) + 20.0f);
      st(actor() + FAMILY5_HOVERER_TRAVEL_DISTANCE,
         distance(actor() + GAME_ACTOR_POSITION, actor() + GAME_ACTOR_TARGET_POINT, false));
    } else if (sub_action() == 18) {
      reg(R_A0) = actor();
      reg(R_A1) = actor() + GAME_ACTOR_POSITION;
      reg(R_A2) = actor() + FAMILY5_HOVERER_HOME_POINT;
      KIT_CALL_NOADDR(7, yaw_between_points);
      psp_store_u16(actor() + FAMILY5_HOVERER_TRAVEL_YAW, reg(R_V0));
      // Far from home (a NaN distance counts as near): back to the home point.
      if (distance(actor() + GAME_ACTOR_POSITION, actor() + FAMILY5_HOVERER_HOME_POINT, true) >= HOME_REACH) {
        for (u32 k = 0; k < 12; k += 4) {
          psp_store_u32(actor() + GAME_ACTOR_TARGET_POINT + k, psp_load_u32(actor() + FAMILY5_HOVERER_HOME_POINT + k));
        }
        reg(R_A0) = actor();
        KIT_CALL_NOADDR(8, actor_resolve_target_point);
        reg(R_A0) = actor();
        reg(R_A1) = actor() + GAME_ACTOR_POSITION;
        reg(R_A2) = actor() + GAME_ACTOR_TARGET_POINT;
        KIT_CALL_NOADDR(9, yaw_between_points);
        psp_store_u16(actor() + FAMILY5_HOVERER_TRAVEL_YAW, reg(R_V0));
      }
    } else if (sub_action() == 19) {
      psp_store_u8(actor() + FAMILY5_HOVERER_HAS_TARGET, 0);
      st(actor() + FAMILY5_HOVERER_TRAVEL_DISTANCE, 600.0f);
      set_timer(85);
    } else if (sub_action() == 26) {
      st(actor() + GAME_ACTOR_TARGET_Y, ld(actor() + GAME_ACTOR_GROUND_HEIGHT) + 500.0f);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_FRAME_CLOSE();
  KIT_TAIL(actor_change_action);
  KIT_END();
}

}  // namespace game::game_task
