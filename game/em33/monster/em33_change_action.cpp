// The em33 monster's set-up entries and its change-action method: the method adds the monster's
// side effects for particular action pairs (gauge steps, turn set-up, placement, height) and
// hands every request on to the actor core. The case bodies run inside the method's frame with
// the actor in s4, the group in s3, the index in s2 and the mode in s1. Main thread only, while
// the em33 overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/em33.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"
#include "game_records/game_task/globals.h"

namespace game::em33 {
namespace {

namespace vec = ::game::game_task::vec;

constexpr u32 SPEED_1_0 = 0x3F800000;
constexpr u32 SPEED_1_15 = 0x3F933333;
constexpr u32 GROUP_COUNT = 8;
constexpr u32 MODE_REFUSED_A = 3;
constexpr u32 MODE_REFUSED_B = 4;
constexpr u32 PICK_TARGET_MODE = 1;
constexpr u32 TARGET_KIND_NONE = 0;
constexpr u32 TARGET_KIND_ONE = 1;
constexpr u32 HEIGHT_INDEX = 16;  // the current index at which the height case places the actor

// The method's 112-byte frame: ra +28, s4..s0 at +24..+8; the distance's scratch copies at +32.
constexpr u32 FRAME = 112;
constexpr u32 RA_SLOT = 28, S4_SLOT = 24, S3_SLOT = 20, S2_SLOT = 16, S1_SLOT = 12, S0_SLOT = 8;
constexpr u32 SCRATCH_POSITION = 32, SCRATCH_TARGET = 48;

u32 actor() { return reg(R_S4); }
u32 requested() { return reg(R_S2) & 0xFFFF; }
u32 current() { return psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER); }
void set_speed(u32 bits) { psp_store_float(actor() + GAME_ACTOR_MOTION_SPEED, std::bit_cast<f32>(bits)); }

// The x-z distance from the position to the target point, over copies with y = 0.
f32 horizontal_distance() {
  const u32 p = kit::add(reg(R_SP), SCRATCH_POSITION);
  const u32 t = kit::add(reg(R_SP), SCRATCH_TARGET);
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(p + i, psp_load_u32(actor() + GAME_ACTOR_POSITION + i));
    psp_store_u32(t + i, psp_load_u32(actor() + GAME_ACTOR_TARGET_POINT + i));
  }
  psp_store_float(p + 4, 0.0f);
  psp_store_float(t + 4, 0.0f);
  return vec::distance(vec::load3(p), vec::load3(t));
}

// With no target a timer of (seed mod 120 + 180) / 2 frames; else the approach to the target.
void turn_or_timer() {
  if (psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) == TARGET_KIND_NONE) {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 0);
    const u32 seed = psp_load_u16(actor() + GAME_ACTOR_ACTION_SEED);
    psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, kit::srl(seed % 120 + 180, 1));
  } else {
    psp_store_u8(actor() + GAME_ACTOR_APPROACH, 1);
    psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, horizontal_distance());
  }
}

}  // namespace

// 0x09d1a1c0 em33_entry_40: no code of its own; runs on into the set-up.
KIT_BODY(em33_entry_40) {
  KIT_ENTER(em33_entry_40);
  KIT_TAIL(em33_entry_init);
}

// 0x09d1a200 em33_entry_init: a0 = the actor; hit points from the kind, motion record 1 of the
// kind's table, virtual +244, then action (0, 1) in mode 0.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em33_entry_init) {
  KIT_BEGIN(em33_entry_init);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_LAYER1_COPY, 0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_float(reg(R_S0) + GAME_ACTOR_MOTION_SPEED, std::bit_cast<f32>(SPEED_1_0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_OPERATION));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a288 em33_change_action: a0 = the actor, a1 = group, a2 = index, a3 = mode. With +1755
// clear, mode 3 and 4 requests are dropped; otherwise the group's case entry (overlay data)
// continues in this frame. Every case ends in the forward and the return below.
KIT_ENTRIES(em33_change_action, inner(0x09d1a328), inner(0x09d1a394), inner(0x09d1a578), inner(0x09d1a5bc),
            inner(0x09d1a610), inner(0x09d1a6ec), inner(0x09d1a6f0), inner(0x09d1a704));
constexpr kit::frame_layout FRAME_OF_EM33_CHANGE_ACTION{
    FRAME, {{R_RA, RA_SLOT}, {R_S4, S4_SLOT}, {R_S3, S3_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em33_change_action) {
  KIT_BEGIN(em33_change_action);
  KIT_FRAME_OPEN(FRAME_OF_EM33_CHANGE_ACTION);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  if (psp_load_u8(reg(R_S4) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A1) = PICK_TARGET_MODE;
    KIT_CALL_NOADDR(1, game_task::actor_pick_initial_target);
  } else if ((reg(R_S1) & 0xFF) == MODE_REFUSED_A || (reg(R_S1) & 0xFF) == MODE_REFUSED_B) {
    goto em33_change_action_return;
  }
  if ((reg(R_S3) & 0xFFFF) < GROUP_COUNT) {
    KIT_JUMP(psp_load_u32(EM33_CHANGE_ACTION_GROUPS + 4 * (reg(R_S3) & 0xFFFF)));
  }
  reg(R_A0) = reg(R_S4);
  goto em33_change_action_forward;

  // 0x09d1a328 em33_change_action_gauge_a: index 10, 9 and 8 step the status gauges.
  KIT_LABEL(0x09d1a328);  // em33_change_action_gauge_a
  reg(R_A0) = actor();
  if (requested() == 10) {
    KIT_CALL_NOADDR(2, game_task::actor_gauge2_raise_threshold);
  } else if (requested() == 9) {
    KIT_CALL_NOADDR(3, game_task::actor_gauge0_raise_threshold);
  } else if (requested() == 8) {
    KIT_CALL_NOADDR(4, game_task::actor_gauge0_end);
  }
  goto em33_change_action_plain;

  // 0x09d1a394 em33_change_action_turning: the turn and approach set-up of the turning and
  // approaching indices.
  KIT_LABEL(0x09d1a394);  // em33_change_action_turning
  {
    const u32 i = requested();
    if (i == 16 || i == 17 || i == 19 || i == 20) set_speed(SPEED_1_15);
    if (i == 15 || i == 16 || i == 17 || i == 18 || i == 19 || i == 20) {
      reg(R_A0) = actor();
      reg(R_A1) = 2;
      guest_regs.f[12] = 900.0f;
      guest_regs.f[13] = 500.0f;
      KIT_CALL_NOADDR(5, game_task::actor_turn_rate_update);
      turn_or_timer();
      goto em33_change_action_plain;
    }
    if (i != 1 && i != 2 && i != 3 && i != 9 && i != 10 && i != 14) goto em33_change_action_plain;
    reg(R_A0) = actor();
    reg(R_A1) = 0;
    guest_regs.f[12] = 1000.0f;
    guest_regs.f[13] = (i <= 3) ? 100.0f : 300.0f;
  }
  KIT_CALL_NOADDR(6, game_task::actor_turn_rate_update);
  if ((requested() == 10 || requested() == 14) &&
      psp_load_u16(actor() + GAME_ACTOR_CURRENT_MODE) != TARGET_KIND_ONE) {
    reg(R_A0) = actor();
    guest_regs.f[12] = 300.0f;
    KIT_CALL_NOADDR(7, game_task::actor_size_scaled_value);
    {
      const f32 left = psp_load_float(actor() + GAME_ACTOR_APPROACH_LEFT) - guest_regs.f[0];
      psp_store_float(actor() + GAME_ACTOR_APPROACH_LEFT, left <= 0.0f ? 0.0f : left);
    }
  }
  goto em33_change_action_plain;

  // 0x09d1a578 em33_change_action_gauge_b: index 5 and 3 step the status gauges.
  KIT_LABEL(0x09d1a578);  // em33_change_action_gauge_b
  reg(R_A0) = actor();
  if (requested() == 5) {
    KIT_CALL_NOADDR(8, game_task::actor_gauge0_raise_threshold);
  } else if (requested() == 3) {
    KIT_CALL_NOADDR(9, game_task::actor_gauge2_end);
  }
  goto em33_change_action_plain;

  // 0x09d1a5bc em33_change_action_placement: index 1 places the actor from the area table when the
  // play state's mode-46 value asks; the core is asked for the current index first.
  KIT_LABEL(0x09d1a5bc);  // em33_change_action_placement
  if (requested() == 1) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = actor();
    KIT_CALL_NOADDR(10, eboot::record_mode46_value);
    if (reg(R_V0) != 0) {
      reg(R_A0) = actor();
      KIT_CALL_NOADDR(11, game_task::actor_place_from_area_table);
    }
  }
  set_speed(SPEED_1_0);
  reg(R_A0) = actor();
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = current();
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(12, game_task::actor_change_action);
  goto em33_change_action_plain;

  // 0x09d1a610 em33_change_action_height: with the current index 16 the actor stands at its
  // area's height and turns or waits; the core is asked for the current index first.
  KIT_LABEL(0x09d1a610);  // em33_change_action_height
  if (current() == HEIGHT_INDEX) {
    psp_store_float(actor() + GAME_ACTOR_POSITION_Y,
                    psp_load_float(AREA_HEIGHTS + 4 * psp_load_u16(actor() + GAME_ACTOR_AREA)));
    psp_store_u8(actor() + GAME_ACTOR_GROUND, 0);
    turn_or_timer();
  }
  set_speed(SPEED_1_0);
  reg(R_A0) = actor();
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = current();
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(13, game_task::actor_change_action);
  goto em33_change_action_plain;

  // 0x09d1a6ec em33_change_action_plain: a0 = the actor, then the forward.
em33_change_action_plain:
  KIT_LABEL(0x09d1a6ec);  // em33_change_action_plain
  reg(R_A0) = reg(R_S4);
  goto em33_change_action_forward;

  // 0x09d1a6f0 em33_change_action_forward: the request as received goes to the actor core; then
  // the method's frame is closed (em33_change_action_return).
em33_change_action_forward:
  KIT_LABEL(0x09d1a6f0);  // em33_change_action_forward
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  KIT_CALL_NOADDR(14, game_task::actor_change_action);
  KIT_FRAME_RELOAD_RA();
em33_change_action_return:
  KIT_LABEL(0x09d1a704);  // em33_change_action_return
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em33
