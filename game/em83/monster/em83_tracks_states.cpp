// The em83 position and rotation tracks (timed key lists in the overlay's data that drive the
// monster's velocity or add to its rotation words), the reaction and effect routines reached by
// guest address, the state tests, and the em83 task object's constructor. Main thread only, while
// em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_move_track_key.h"
#include "game_records/em83/em83_move_track_state.h"
#include "game_records/em83/em83_turn_track_key.h"
#include "game_records/em83/em83_turn_track_state.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr f32 END_TIME = -1.0f;

f32 fget(u32 at) { return psp_load_float(at); }
void fset(u32 at, f32 v) { psp_store_float(at, v); }
u32 s16_at(u32 at) { return kit::sext16(psp_load_u16(at)); }

// The position track's segment from key I to key I + 1 of its list.
void move_segment(u32 keys, u32 i) {
  const u32 ki = keys + EM83_MOVE_TRACK_KEY_SIZE * i, kn = ki + EM83_MOVE_TRACK_KEY_SIZE;
  const u32 s = EM83_MOVE_TRACK;
  fset(s + EM83_MOVE_TRACK_STATE_SEGMENT_END, fget(kn + EM83_MOVE_TRACK_KEY_TIME) * 0.5f);
  fset(s + EM83_MOVE_TRACK_STATE_SEGMENT_LENGTH, fget(kn + EM83_MOVE_TRACK_KEY_TIME) * 0.5f - fget(ki + EM83_MOVE_TRACK_KEY_TIME) / 2.0f);
  for (u32 k = 0; k < 3; ++k) {
    fset(s + EM83_MOVE_TRACK_STATE_CHANGE + 4 * k,
         fget(kn + EM83_MOVE_TRACK_KEY_POINT + 4 * k) - fget(ki + EM83_MOVE_TRACK_KEY_POINT + 4 * k));
  }
}
void set_velocity(u32 m, f32 scale) {
  for (u32 k = 0; k < 3; ++k) fset(m + GAME_ACTOR_VELOCITY + 4 * k, fget(EM83_MOVE_TRACK + EM83_MOVE_TRACK_STATE_CHANGE + 4 * k) * scale);
}
void turn_segment(u32 keys, u32 i) {
  const u32 ki = keys + EM83_TURN_TRACK_KEY_SIZE * i, kn = ki + EM83_TURN_TRACK_KEY_SIZE;
  const u32 r = EM83_TURN_TRACK;
  fset(r + EM83_TURN_TRACK_STATE_SEGMENT_END, fget(kn + EM83_TURN_TRACK_KEY_TIME) * 0.5f);
  fset(r + EM83_TURN_TRACK_STATE_SEGMENT_LENGTH, fget(kn + EM83_TURN_TRACK_KEY_TIME) * 0.5f - fget(ki + EM83_TURN_TRACK_KEY_TIME) / 2.0f);
  for (u32 k = 0; k < 3; ++k) {
    psp_store_u16(r + EM83_TURN_TRACK_STATE_CHANGE + 2 * k,
                  kit::sub(s16_at(kn + EM83_TURN_TRACK_KEY_ANGLES + 2 * k), s16_at(ki + EM83_TURN_TRACK_KEY_ANGLES + 2 * k)) & 0xFFFF);
  }
}
// The rotation words turned by the segment's change scaled by P over its duration.
void add_turn(u32 m, f32 p) {
  const u32 r = EM83_TURN_TRACK;
  const f32 share = p / fget(r + EM83_TURN_TRACK_STATE_SEGMENT_LENGTH);
  for (u32 k = 0; k < 3; ++k) {
    const f32 d = static_cast<f32>(kit::as_signed(s16_at(r + EM83_TURN_TRACK_STATE_CHANGE + 2 * k)));
    const u32 inc = kit::sext16(kit::trunc_w(share * d) & 0xFFFF);
    const u32 w = m + GAME_ACTOR_PITCH + 4 * k;
    psp_store_u32(w, kit::add(psp_load_u32(w), inc));
  }
}

}  // namespace

// 0x09d29000 em83_move_track_start: a1 the track number (a signed byte). The position track
// restarted from its first key, or no track when the table has none.
KIT_BODY(em83_move_track_start) {
  KIT_ENTER(em83_move_track_start);
  {
    const u32 s = EM83_MOVE_TRACK;
    const u32 keys = psp_load_u32(kit::add(EM83_MOVE_TRACK_LISTS, kit::mul(4, kit::sext8(reg(R_A1) & 0xFF))));
    psp_store_u32(s + EM83_MOVE_TRACK_STATE_KEYS, keys);
    if (keys != 0) {
      const u32 k1 = keys + EM83_MOVE_TRACK_KEY_SIZE;
      psp_store_u16(s + EM83_MOVE_TRACK_STATE_KEY, 0);
      fset(s + EM83_MOVE_TRACK_STATE_TIME, fget(keys + EM83_MOVE_TRACK_KEY_TIME) / 2.0f);
      fset(s + EM83_MOVE_TRACK_STATE_SEGMENT_END, fget(k1 + EM83_MOVE_TRACK_KEY_TIME) / 2.0f);
      fset(s + EM83_MOVE_TRACK_STATE_SEGMENT_LENGTH, fget(k1 + EM83_MOVE_TRACK_KEY_TIME) / 2.0f - fget(keys + EM83_MOVE_TRACK_KEY_TIME) / 2.0f);
      for (u32 k = 0; k < 3; ++k) {
        fset(s + EM83_MOVE_TRACK_STATE_CHANGE + 4 * k,
             fget(k1 + EM83_MOVE_TRACK_KEY_POINT + 4 * k) - fget(keys + EM83_MOVE_TRACK_KEY_POINT + 4 * k));
      }
      psp_store_u16(s + EM83_MOVE_TRACK_STATE_FINISHED, 0);
    }
  }
  KIT_RETURN();
}

// 0x09d290a0 em83_move_track_step: a0 the actor. One half step of the position track: the
// actor's velocity from the current segment, the next segment at a key.
KIT_BODY(em83_move_track_step) {
  KIT_ENTER(em83_move_track_step);
  {
    const u32 m = reg(R_A0), s = EM83_MOVE_TRACK;
    const u32 keys = psp_load_u32(s + EM83_MOVE_TRACK_STATE_KEYS);
    if (keys == 0 || s16_at(s + EM83_MOVE_TRACK_STATE_FINISHED) == 1) KIT_RETURN();
    const f32 t = fget(s + EM83_MOVE_TRACK_STATE_TIME) + 1.0f;
    fset(s + EM83_MOVE_TRACK_STATE_TIME, t);
    if (t < fget(s + EM83_MOVE_TRACK_STATE_SEGMENT_END)) {
      set_velocity(m, 1.0f / fget(s + EM83_MOVE_TRACK_STATE_SEGMENT_LENGTH));
      KIT_RETURN();
    }
    const f32 o = t - fget(s + EM83_MOVE_TRACK_STATE_SEGMENT_END);
    set_velocity(m, (o == 0.0f ? 1.0f : o) / fget(s + EM83_MOVE_TRACK_STATE_SEGMENT_LENGTH));
    const u32 i = kit::add(s16_at(s + EM83_MOVE_TRACK_STATE_KEY), 1);
    psp_store_u16(s + EM83_MOVE_TRACK_STATE_KEY, i & 0xFFFF);
    const u32 kn = kit::add(keys, kit::mul(EM83_MOVE_TRACK_KEY_SIZE, kit::add(i, 1)));
    psp_store_u32(s + EM83_MOVE_TRACK_STATE_SEGMENT_END, psp_load_u32(kn + EM83_MOVE_TRACK_KEY_TIME));
    if (fget(kn + EM83_MOVE_TRACK_KEY_TIME) == END_TIME) {
      psp_store_u16(s + EM83_MOVE_TRACK_STATE_FINISHED, 1);
      KIT_RETURN();
    }
    move_segment(keys, i);
    if (o > 0.0f) set_velocity(m, o / fget(s + EM83_MOVE_TRACK_STATE_SEGMENT_LENGTH));
  }
  KIT_RETURN();
}

// 0x09d292a0 em83_turn_track_start: a1 the track number (a signed byte). The rotation track
// restarted from its first key, or no track when the table has none.
KIT_BODY(em83_turn_track_start) {
  KIT_ENTER(em83_turn_track_start);
  {
    const u32 r = EM83_TURN_TRACK;
    const u32 keys = psp_load_u32(kit::add(EM83_TURN_TRACK_LISTS, kit::mul(4, kit::sext8(reg(R_A1) & 0xFF))));
    psp_store_u32(r + EM83_TURN_TRACK_STATE_KEYS, keys);
    if (keys != 0) {
      const u32 k1 = keys + EM83_TURN_TRACK_KEY_SIZE;
      psp_store_u16(r + EM83_TURN_TRACK_STATE_KEY, 0);
      fset(r + EM83_TURN_TRACK_STATE_TIME, fget(keys + EM83_TURN_TRACK_KEY_TIME) / 2.0f);
      fset(r + EM83_TURN_TRACK_STATE_SEGMENT_END, fget(k1 + EM83_TURN_TRACK_KEY_TIME) / 2.0f);
      fset(r + EM83_TURN_TRACK_STATE_SEGMENT_LENGTH, fget(k1 + EM83_TURN_TRACK_KEY_TIME) / 2.0f - fget(keys + EM83_TURN_TRACK_KEY_TIME) / 2.0f);
      for (u32 k = 0; k < 3; ++k) {
        psp_store_u16(r + EM83_TURN_TRACK_STATE_CHANGE + 2 * k,
                      kit::sub(s16_at(k1 + EM83_TURN_TRACK_KEY_ANGLES + 2 * k), s16_at(keys + EM83_TURN_TRACK_KEY_ANGLES + 2 * k)) & 0xFFFF);
      }
      psp_store_u16(r + EM83_TURN_TRACK_STATE_FINISHED, 0);
    }
  }
  KIT_RETURN();
}

// 0x09d29348 em83_turn_track_step: a0 the actor. One half step of the rotation track added to the
// rotation words; at a key both the old and the new segment's share of the overshoot.
KIT_BODY(em83_turn_track_step) {
  KIT_ENTER(em83_turn_track_step);
  {
    const u32 m = reg(R_A0), r = EM83_TURN_TRACK;
    const u32 keys = psp_load_u32(r + EM83_TURN_TRACK_STATE_KEYS);
    if (keys == 0 || s16_at(r + EM83_TURN_TRACK_STATE_FINISHED) == 1) KIT_RETURN();
    const f32 t = fget(r + EM83_TURN_TRACK_STATE_TIME) + 1.0f;
    fset(r + EM83_TURN_TRACK_STATE_TIME, t);
    if (t < fget(r + EM83_TURN_TRACK_STATE_SEGMENT_END)) {
      add_turn(m, 1.0f);
      KIT_RETURN();
    }
    const f32 o = t - fget(r + EM83_TURN_TRACK_STATE_SEGMENT_END);
    add_turn(m, o == 0.0f ? 1.0f : o);
    const u32 i = kit::add(s16_at(r + EM83_TURN_TRACK_STATE_KEY), 1);
    psp_store_u16(r + EM83_TURN_TRACK_STATE_KEY, i & 0xFFFF);
    const u32 kn = kit::add(keys, kit::mul(EM83_TURN_TRACK_KEY_SIZE, kit::add(i, 1)));
    psp_store_u32(r + EM83_TURN_TRACK_STATE_SEGMENT_END, psp_load_u32(kn + EM83_TURN_TRACK_KEY_TIME));
    if (fget(kn + EM83_TURN_TRACK_KEY_TIME) == END_TIME) {
      psp_store_u16(r + EM83_TURN_TRACK_STATE_FINISHED, 1);
      KIT_RETURN();
    }
    turn_segment(keys, i);
    if (o > 0.0f) add_turn(m, o);
  }
  KIT_RETURN();
}

namespace {
using namespace steps;
constexpr u32 REACTION_MARK = 10;
constexpr u32 REACTION_OBJECT_KIND = 2, REACTION_OBJECT_VALUE = 34;
constexpr f32 REACTION_OBJECT_SIZE = 150.0f, REACTION_OBJECT_HEIGHT = 3.0f;
constexpr u32 REACTION_BLOCK_BIT = 8;  // in the status flags +1314
constexpr u32 PERIODIC_FRAMES = 60;
// The group-4 reaction by posture.
u32 reaction_number(u32 posture) {
  return posture == 1 ? 4 : posture == 2 ? 9 : posture == 4 ? 17 : 10;
}
}  // namespace

// 0x09d28d00 em83_enter_reaction_action: a0 the actor. +1206 = 10, the kind's halfword in +1220,
// a class-0x18 object, then, unless blocked, the change (4, by posture, 2). 16-byte frame (its own
// choice): s0 the actor +8, ra +12.
KIT_BODY(em83_enter_reaction_action) {
  KIT_BEGIN(em83_enter_reaction_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, REACTION_MARK);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_HOLD_TIME +
                                       kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE))));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = REACTION_OBJECT_KIND;
  reg(R_A2) = REACTION_OBJECT_VALUE;
  guest_regs.f[12] = REACTION_OBJECT_SIZE;
  guest_regs.f[13] = REACTION_OBJECT_HEIGHT;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (!may_change(reg(R_S0))) goto out;
  KIT_CALL_NOADDR_WITH(2, game_task::actor_test_bytes_1520_1522, ::kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) == 1) goto out;
  if ((psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & REACTION_BLOCK_BIT) != 0) goto out;
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  MONSTER_CHANGE_ACTION_NOADDR(3, ::kit::reg(R_S0), 4,
                               reaction_number(psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND)), 2);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28e68 em83_enter_action_0_7: a0 the actor. The change (0, 7, 4) in posture 0.
// 16-byte frame (its own choice): s0 the actor +8, ra +12.
KIT_BODY(em83_enter_action_0_7) {
  KIT_BEGIN(em83_enter_action_0_7);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == 0) MONSTER_CHANGE_ACTION_NOADDR(
      1, ::kit::reg(R_S0), 0, 7, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28ca0 em83_periodic_effect_spawn: a0 the actor. A class-0x06 object 100 above it on every
// 60th frame. 32-byte frame (its own choice): the vector at +16, ra +28.
constexpr kit::frame_layout EM83_PERIODIC_EFFECT_SPAWN_FRAME{32, {{R_RA, 28}}};
KIT_BODY(em83_periodic_effect_spawn) {
  KIT_BEGIN(em83_periodic_effect_spawn);
  KIT_FRAME_OPEN(EM83_PERIODIC_EFFECT_SPAWN_FRAME);
  kit::divu(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), PERIODIC_FRAMES);
  if (guest_regs.hi == 0) {
    const u32 v = kit::add(reg(R_SP), 16);
    psp_store_float(v, 0.0f);
    psp_store_float(v + 4, 100.0f);
    psp_store_float(v + 8, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 34;
    reg(R_A3) = v;
    guest_regs.f[12] = 2.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28ea0 em83_flag20_or_away_test: a0 the actor, a1 a flag (low byte). v0 1 with the contact
// flag 0x20, else with a flag of 0 whether the actor is outside the current area. 16-byte frame
// (its own choice): ra +12.
constexpr kit::frame_layout EM83_FLAG20_OR_AWAY_TEST_FRAME{16, {{R_RA, 12}}};
KIT_BODY(em83_flag20_or_away_test) {
  KIT_BEGIN(em83_flag20_or_away_test);
  KIT_FRAME_OPEN(EM83_FLAG20_OR_AWAY_TEST_FRAME);
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & 0x20) != 0) {
    reg(R_V0) = 1;
  } else if ((reg(R_A1) & 0xFF) != 0) {
    reg(R_V0) = 0;
  } else {
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    reg(R_V0) = (reg(R_V0) & 0xFF) == 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d28f00 em83_area76_ground4_test: a0 the actor, a1 a flag (low byte). v0 1 when the flag is 0
// and the actor stands in (mapped) area 76, in the current area, on ground-contact kind 4.
// 16-byte frame (its own choice): s0 the actor +8, ra +12.
KIT_BODY(em83_area76_ground4_test) {
  KIT_BEGIN(em83_area76_ground4_test);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  reg(R_V0) = 0;
  if ((reg(R_A1) & 0xFF) != 0) goto out;
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA) == 0xFFFF) goto out;
  if (game_task::area_counts_as(psp_load_u16(reg(R_S0) + GAME_ACTOR_AREA)) != 76) goto out;
  KIT_CALL_NOADDR_WITH(1, eboot::actor_id666_matches_record, ::kit::reg(R_S0));
  if ((reg(R_V0) & 0xFF) != 1) {
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_V0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND_ATTRIBUTE) == 4 ? 1 : 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d296a8 em83_action_2_31_34_test: a0 the actor. v0 1 in actions (2, 31) to (2, 34), else 0;
// the main executable's per-kind monster state check for kind 83.
KIT_BODY(em83_action_2_31_34_test) {
  KIT_ENTER(em83_action_2_31_34_test);
  reg(R_V0) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_SET) == 2 &&
              kit::sub(psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER), 31) < 4 ? 1 : 0;
  KIT_RETURN();
}

// 0x09d2b0c0 em83_task_object_construct: a0 the zero-filled 224-byte block. The task-object base,
// then the em83 class's virtual table; v0 the object. 16-byte frame: s0 the object +8, ra +12.
KIT_BODY(em83_task_object_construct) {
  KIT_BEGIN(em83_task_object_construct);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0), EM83_TASK_OBJECT_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
