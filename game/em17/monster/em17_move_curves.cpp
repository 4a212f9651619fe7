// The em17 movement curves: keyframe lists of the overlay's data that give the vertical or forward
// speed by a frame number. The frame curve follows layer 0's frame; the movement curves run the
// vertical and forward channels of a set on a count of their own. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/move_curve_key.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace game::em17 {
namespace {

using kit::reg;

// The two movers keep a 16-byte frame: s0 (the monster) +0, s1 (the end bits) +4, ra +12.
constexpr u32 FRAME = 16, S0_SLOT = 0, S1_SLOT = 4, RA_SLOT = 12;
constexpr u32 GROUP2_STANCE = 2;
constexpr u32 VERTICAL_END = 2, FORWARD_END = 4;
constexpr f32 FALL_FLOOR = -50.0f;

f32 key_frame(u32 list, u32 i) { return psp_load_float(list + MOVE_CURVE_KEY_SIZE * i); }
f32 key_value(u32 list, u32 i) { return psp_load_float(list + MOVE_CURVE_KEY_SIZE * i + MOVE_CURVE_KEY_VALUE); }
// The speed of the segment that ends at key i: its change of value over the updates it lasts.
f32 segment_speed(u32 m, u32 list, u32 i) {
  const f32 updates = (key_frame(list, i) - key_frame(list, i - 1)) / psp_load_float(m + GAME_ACTOR_LAYER0_STEP);
  return (key_value(list, i) - key_value(list, i - 1)) / updates;
}
// The channels' count as a float, and its list in the set's table (0: none).
f32 count_frame(u32 m) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + EM17_MONSTER_CURVE_COUNT)))); }
u32 set_list(u32 m, u32 table) { return psp_load_u32(table + 4 * psp_load_u8(m + EM17_MONSTER_CURVE_SET)); }

}  // namespace

// 0x09d1e1c8 em17_frame_curve_move: a0 the monster, a1 the curve number. Nothing without a list or
// while layer 0 blends; the end of the list keeps the vertical speed.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em17_frame_curve_move) {
  KIT_BEGIN(em17_frame_curve_move);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 list = psp_load_u32(kit::add(EM17_FRAME_CURVES, kit::mul(reg(R_A1), 4)));
    if (list == 0 || psp_load_u8(reg(R_S0) + GAME_ACTOR_ANIMATION_GATE) != 0) goto done;
    const f32 frame = psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_FRAME);
    if (frame == 0.0f || frame == 1.0f) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, key_value(list, 0));
    } else {
      for (u32 i = 1; key_frame(list, i) != 0.0f; ++i) {
        if (frame <= key_frame(list, i)) {
          psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, segment_speed(reg(R_S0), list, i));
          break;
        }
      }
    }
  }
  steps::move_args(reg(R_S0));
  KIT_CALL_NOADDR(1, game_task::actor_move_by_velocity);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e2d0 em17_move_curves_start: a0 the monster, a1 the set. Every channel off, the set
// stored, the set's channels and start count, then the monster stopped.
constexpr kit::frame_layout FRAME_FRAME_RA{FRAME, {{R_RA, RA_SLOT}}};
KIT_BODY(em17_move_curves_start) {
  KIT_BEGIN(em17_move_curves_start);
  KIT_FRAME_OPEN(FRAME_FRAME_RA);
  {
    const u32 m = reg(R_A0), set = reg(R_A1) & 0xFF;
    psp_store_u8(m + EM17_MONSTER_CURVE_THIRD_ON, 0);
    psp_store_u8(m + EM17_MONSTER_CURVE_VERTICAL_ON, 0);
    psp_store_u8(m + EM17_MONSTER_CURVE_FORWARD_ON, 0);
    psp_store_u8(m + EM17_MONSTER_CURVE_SET, set);
    struct Start { u32 set, forward, count; };
    constexpr Start STARTS[] = {{2, 0, 96}, {3, 0, 0}, {5, 1, 60}, {8, 1, 76}, {9, 1, 0},
                                {10, 1, 92}, {11, 0, 0}, {12, 0, 44}, {13, 0, 0}};
    for (const Start& s : STARTS) {
      if (s.set != set) continue;
      psp_store_u8(m + EM17_MONSTER_CURVE_VERTICAL_ON, 1);
      psp_store_u8(m + EM17_MONSTER_CURVE_FORWARD_ON, s.forward);
      psp_store_u16(m + EM17_MONSTER_CURVE_COUNT, s.count);
    }
  }
  KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e3f0 em17_curve_channel_stub: the third channel, which does nothing; v0 = 0.
KIT_BODY(em17_curve_channel_stub) {
  KIT_ENTER(em17_curve_channel_stub);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x09d1e3f8 em17_vertical_curve_step: a0 the monster; v0 = 2 at the end of the list, else 0. The
// fall end lowers the speed to -50.0 at most; the stop end stops and restarts the count.
KIT_BODY(em17_vertical_curve_step) {
  KIT_ENTER(em17_vertical_curve_step);
  {
    const u32 m = reg(R_A0), list = set_list(m, EM17_VERTICAL_CURVES);
    const f32 n = count_frame(m);
    reg(R_V0) = 0;
    if (list != 0 && n != 0.0f && n != 1.0f) {
      for (u32 i = 1;; ++i) {
        const f32 k = key_frame(list, i);
        if (!(n <= k || k <= 0.0f)) continue;
        if (k == 0.0f) {
          const f32 speed = psp_load_float(m + GAME_ACTOR_LIFT_A);
          if (!(speed <= FALL_FLOOR)) psp_store_float(m + GAME_ACTOR_LIFT_A, speed - 1.0f);
          reg(R_V0) = VERTICAL_END;
        } else if (k < 0.0f) {
          psp_store_u16(m + EM17_MONSTER_CURVE_COUNT, 0);
          psp_store_float(m + GAME_ACTOR_LIFT_A, 0.0f);
          reg(R_V0) = VERTICAL_END;
        } else {
          psp_store_float(m + GAME_ACTOR_LIFT_A, segment_speed(m, list, i));
        }
        break;
      }
    }
  }
  KIT_RETURN();
}

// 0x09d1e528 em17_forward_curve_step: a0 the monster; v0 = 4 at the end of the list (the forward
// speed kept), else 0. A negative key is an ordinary key here.
KIT_BODY(em17_forward_curve_step) {
  KIT_ENTER(em17_forward_curve_step);
  {
    const u32 m = reg(R_A0), list = set_list(m, EM17_FORWARD_CURVES);
    const f32 n = count_frame(m);
    reg(R_V0) = 0;
    if (list != 0 && n != 0.0f && n != 1.0f) {
      for (u32 i = 1;; ++i) {
        const f32 k = key_frame(list, i);
        if (k == 0.0f) {
          reg(R_V0) = FORWARD_END;
          break;
        }
        if (n <= k) {
          psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, segment_speed(m, list, i));
          break;
        }
      }
    }
  }
  KIT_RETURN();
}

// 0x09d1e610 em17_move_curves_step: a0 the monster; v0 = the end bits of the channels that are on.
// The count grows by layer 0's truncated step; the monster moves in its group-2 stance.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(em17_move_curves_step) {
  KIT_BEGIN(em17_move_curves_step);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  if (psp_load_u8(reg(R_S0) + EM17_MONSTER_CURVE_THIRD_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, em17_curve_channel_stub);
    reg(R_S1) = reg(R_V0) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM17_MONSTER_CURVE_VERTICAL_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em17_vertical_curve_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  if (psp_load_u8(reg(R_S0) + EM17_MONSTER_CURVE_FORWARD_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em17_forward_curve_step);
    reg(R_S1) = (reg(R_S1) | reg(R_V0)) & 0xFF;
  }
  psp_store_u16(reg(R_S0) + EM17_MONSTER_CURVE_COUNT,
                kit::add(psp_load_u16(reg(R_S0) + EM17_MONSTER_CURVE_COUNT),
                         kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) & 0xFFFF);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GROUP2_STANCE) {
    steps::move_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
