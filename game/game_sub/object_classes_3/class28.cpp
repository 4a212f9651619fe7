// The moving sound source (class 0x28): an invisible object that carries a sound from a base
// point along a heading for a number of frames, requesting it through one of four routes every
// interval, and stops its voice once its owner is gone or leaves its action. Its constructor,
// destructor, spawner, start and run. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class28.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

// ManagedClass28 past the base.
constexpr u32 MODE_ROUTE = 0xF, MODE_FACING = 0x10, MODE_EXTRA = 0x20;
constexpr u32 ROUTE_ENTITY = 1, ROUTE_ACTOR = 2, ROUTE_BANK = 4;
constexpr u32 OWNER_KIND_A = 76, OWNER_KIND_B = 88, OWNER_ACTION_SET = 3, OWNER_ACTION = 9;
constexpr u32 VOICE_STOP = 7, DEFAULT_ROUTE_LEVEL = 96;
// What the draw mode of a zeroed record reads as: the stop of an object without an owner uses it.
constexpr u32 NO_OWNER_DRAW_MODE = 0x20;

u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }

}  // namespace

// 0x09cb1438 class28_construct: a0 this; v0 this. 16-byte frame: s0 (this) +0, ra +4.
constexpr kit::frame_layout CLASS28_CONSTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class28_construct);
KIT_BODY(class28_construct) {
  KIT_BEGIN(class28_construct);
  KIT_FRAME_OPEN(CLASS28_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, managed_object_construct);
  psp_store_u32(o() + MANAGED_OBJECT_VTABLE, CLASS28_VTABLE);
  reg(R_V0) = o();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb1470 class28_destruct: a0 this or 0, a1 the delete flag.
KIT_ENTRIES(class28_destruct);
KIT_BODY(class28_destruct) {
  KIT_BEGIN(class28_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS28_VTABLE);
  KIT_END();
}

// 0x09cb1700 class28_empty_a, 0x09cb1708 class28_empty_b: nothing.
KIT_BODY(class28_empty_a) {
  KIT_ENTER(class28_empty_a);
  KIT_RETURN();
}
KIT_BODY(class28_empty_b) {
  KIT_ENTER(class28_empty_b);
  KIT_RETURN();
}

// 0x09cb14d0 spawn_class28: a0 mode, a1 owner, a2 base point, a3 duration, t0 interval, t1, t2
// sound, t3; stack 0 and 1 (its low byte); f12 distance, f13 heading. 64-byte frame: the
// request's stack word +0, s0 (object) +16, s1..s7 (a0..a3, t0..t2) +20..+44, fp (t3) +48, ra
// +52; f12 and f13 kept at +56 and +60.
constexpr kit::frame_layout SPAWN_CLASS28_FRAME{
    64, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}, {R_FP, 48},
         {R_RA, 52}}};
KIT_ENTRIES(spawn_class28);
KIT_BODY(spawn_class28) {
  KIT_BEGIN(spawn_class28);
  KIT_FRAME_OPEN(SPAWN_CLASS28_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S3) = reg(R_A2);
  reg(R_S4) = reg(R_A3);
  reg(R_S5) = reg(R_T0);
  reg(R_S6) = reg(R_T1);
  reg(R_S7) = reg(R_T2);
  reg(R_FP) = reg(R_T3);
  st(sp(56), guest_regs.f[12]);
  st(sp(60), guest_regs.f[13]);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class28);
  if (reg(R_V0) == 0) goto spawn_done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u32(o() + MANAGED_CLASS28_MODE, reg(R_S1));
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S2));
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_CLASS28_BASE + k, psp_load_u32(reg(R_S3) + k));
  psp_store_u32(o() + MANAGED_CLASS28_DURATION, reg(R_S4));
  psp_store_u32(o() + MANAGED_CLASS28_INTERVAL, reg(R_S5));
  psp_store_u32(o() + MANAGED_CLASS28_ARG_A, reg(R_S6));
  psp_store_u32(o() + MANAGED_CLASS28_SOUND, reg(R_S7));
  psp_store_u32(o() + MANAGED_CLASS28_ARG_B, reg(R_FP));
  psp_store_u32(o() + MANAGED_CLASS28_ARG_C, psp_load_u32(sp(64)));
  psp_store_u8(o() + MANAGED_CLASS28_SPAWN_BYTE, psp_load_u32(sp(68)));
  st(o() + MANAGED_CLASS28_DISTANCE, ld(sp(56)));
  st(o() + MANAGED_CLASS28_HEADING, ld(sp(60)));
  st(o() + MANAGED_CLASS28_EXTRA, 0.0f);
  managed_object_append(o());
  if ((reg(R_S1) & MODE_ROUTE) != ROUTE_BANK) goto spawn_done;
  // Route 4 starts sounding at once, at the base point.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(o() + MANAGED_CLASS28_BASE + k));
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(3, eboot::object_sound_flags);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = owner();
  reg(R_A1) = psp_load_u32(o() + MANAGED_CLASS28_SOUND);
  reg(R_A2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_B);
  reg(R_T0) = 1;
  reg(R_T1) = o() + MANAGED_OBJECT_POSITION;
  reg(R_T2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_C);
  KIT_CALL_NOADDR(4, game_task::actor_request_sound);
  spawn_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb1710 class28_start: the counter before frame 0, the object's own start, the run's
// handler. 32-byte frame: the handler copy +0, s0 (this) +16, ra +20.
constexpr kit::frame_layout CLASS28_START_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class28_start);
KIT_BODY(class28_start) {
  KIT_BEGIN(class28_start);
  KIT_FRAME_OPEN(CLASS28_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0xFFFF);
  reg(R_A0) = o();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(2, o(), CLASS28_STATE_RUN, sp(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb1790 class28_run: a0 this. 48-byte frame: the request's stack words +0..+8, the handler
// copy +16, s0 (this) +32, s1 (the stop's handler record) +36, ra +40.
constexpr kit::frame_layout CLASS28_RUN_FRAME{48, {{R_S0, 32}, {R_S1, 36}, {R_RA, 40}}};
KIT_ENTRIES(class28_run);
KIT_BODY(class28_run) {
  KIT_BEGIN(class28_run);
  KIT_FRAME_OPEN(CLASS28_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (owner() == 0) {
    reg(R_S1) = STATE_NO_OWNER;
    reg(R_V0) = NO_OWNER_DRAW_MODE;
    goto stop_voice;
  }
  reg(R_V1) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
  if (reg(R_V1) != OWNER_KIND_A && reg(R_V1) != OWNER_KIND_B) {
    reg(R_S1) = STATE_OTHER_KIND;
    goto stop;
  }
  if (psp_load_u8(owner() + GAME_ACTOR_ACTION_SET) != OWNER_ACTION_SET ||
      psp_load_u8(owner() + GAME_ACTOR_ACTION_NUMBER) != OWNER_ACTION) {
    reg(R_S1) = STATE_OTHER_ACTION;
    goto stop;
  }
  {
    const u32 t = kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56)) + 1;
    psp_store_u16(o() + MANAGED_OBJECT_HALF_56, t);
  }
  if (kit::as_signed(psp_load_u32(o() + MANAGED_CLASS28_DURATION)) <
      kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56)))) {
    MANAGED_STATE_SET(1, o(), CLASS28_STATE_TIME_UP, sp(16));
    goto run_done;
  }
  {
    const f32 t = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56))));
    const f32 duration = static_cast<f32>(kit::as_signed(psp_load_u32(o() + MANAGED_CLASS28_DURATION)));
    st(o() + MANAGED_CLASS28_EXTRA, (psp_load_u32(o() + MANAGED_CLASS28_MODE) & MODE_EXTRA) != 0
                                ? t * ld(o() + MANAGED_CLASS28_DISTANCE) / duration
                                : 0.0f);
    const f32 d = 3.0f * ld(o() + MANAGED_CLASS28_EXTRA) + t * ld(o() + MANAGED_CLASS28_DISTANCE) / duration;
    const f32 h = ld(o() + MANAGED_CLASS28_HEADING);
    st(o() + MANAGED_OBJECT_POSITION, ld(o() + MANAGED_CLASS28_BASE) + eboot::model_math::sin(h) * d);
    st(o() + MANAGED_OBJECT_POSITION + 4, ld(o() + MANAGED_CLASS28_BASE + 4) + 0.0f);
    st(o() + MANAGED_OBJECT_POSITION + 8, ld(o() + MANAGED_CLASS28_BASE + 8) + eboot::model_math::cos(h) * d);
    psp_store_u32(o() + MANAGED_OBJECT_POSITION_W, psp_load_u32(o() + MANAGED_CLASS28_BASE + 12));
  }
  kit::div(kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56)), psp_load_u32(o() + MANAGED_CLASS28_INTERVAL));
  // An interval of 0 leaves the frame itself as the remainder: only frame 0 requests.
  if (guest_regs.hi != 0) goto run_done;
  if ((psp_load_u32(o() + MANAGED_CLASS28_MODE) & MODE_FACING) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = owner();
    reg(R_A2) = o() + MANAGED_OBJECT_POSITION;
    KIT_CALL_NOADDR(2, eboot::player_bearing_cosine);
    guest_regs.f[12] = guest_regs.f[0];
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(3, eboot::sound_param_curve_flag_set);
  }
  reg(R_V1) = psp_load_u32(o() + MANAGED_CLASS28_MODE) & MODE_ROUTE;
  if (reg(R_V1) == ROUTE_BANK) {
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(4, eboot::object_sound_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(owner() + GAME_ACTOR_SOUND_BANK);
    reg(R_A2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_B);
    reg(R_T0) = 1;
    reg(R_T1) = o() + MANAGED_OBJECT_POSITION;
    reg(R_T2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_C);
    reg(R_T3) = 0;
    psp_store_u32(sp(0), 0);
    KIT_CALL_NOADDR(5, eboot::sound_effect_request_at_b);
  } else if (reg(R_V1) == ROUTE_ACTOR) {
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(6, eboot::object_sound_flags);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = owner();
    reg(R_A1) = psp_load_u32(o() + MANAGED_CLASS28_SOUND);
    reg(R_A2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_B);
    reg(R_T0) = 0;
    reg(R_T1) = o() + MANAGED_OBJECT_POSITION;
    reg(R_T2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_C);
    KIT_CALL_NOADDR(7, game_task::actor_request_sound);
  } else if (reg(R_V1) == ROUTE_ENTITY) {
    reg(R_A0) = owner();
    reg(R_A1) = psp_load_u32(o() + MANAGED_CLASS28_SOUND);
    reg(R_A2) = psp_load_u32(o() + MANAGED_CLASS28_ARG_B);
    reg(R_A3) = o() + MANAGED_OBJECT_POSITION;
    reg(R_T0) = psp_load_u32(o() + MANAGED_CLASS28_ARG_C);
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(8, entity_sound_request);
  } else {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(o() + MANAGED_CLASS28_ARG_A);
    reg(R_A2) = psp_load_u32(o() + MANAGED_CLASS28_SOUND);
    reg(R_A3) = psp_load_u32(o() + MANAGED_CLASS28_ARG_B);
    reg(R_T0) = DEFAULT_ROUTE_LEVEL;
    reg(R_T1) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);
    reg(R_T2) = o() + MANAGED_OBJECT_POSITION;
    reg(R_T3) = psp_load_u32(o() + MANAGED_CLASS28_ARG_C);
    psp_store_u32(sp(0), 0);
    psp_store_u32(sp(4), 0);
    psp_store_u32(sp(8), 0);
    KIT_CALL_NOADDR(9, eboot::sound_effect_request_at);
  }
  goto run_done;

  stop:  // s1 the stop's handler record
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(10, eboot::object_sound_flags);
  stop_voice:  // v0 the owner's draw mode
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = VOICE_STOP;
  reg(R_A3) = 1;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(11, eboot::voice_op_by_t0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(12, eboot::sound_param_curve_flag_clear);
  MANAGED_STATE_SET(13, o(), reg(R_S1), sp(16));
  run_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
