// The burst-and-sparks effect (class 0x27): ten pieces leaving an actor's joint 1 while the
// actor plays its motion, six rising in staggered waves and four bursting out during the first
// 30 frames; its spawners, start, run, piece steps, draw request, per-piece draw, release and
// destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class27.h"
#include "game_records/game_sub/managed_class27_piece.h"

namespace game::game_sub {
namespace {

u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
f32& f(int n) { return guest_regs.f[n]; }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 WAVE = 30;
constexpr u32 MOTION_GOING = 1059, MOTION_ENDING = 1060;
constexpr u32 GE_DEPTH_WRITES_OFF = 0xE7000001, GE_DEPTH_WRITES_ON = 0xE7000000, GE_TEXTURE_V = 0x4B000000;

u32 piece(u32 i) { return o() + MANAGED_CLASS27_PIECES + MANAGED_CLASS27_PIECE_SIZE * i; }
u32 node() { return psp_load_u32(reg(R_S2) + MANAGED_CLASS27_PIECE_NODE); }
s32 age_of(u32 p) { return kit::as_signed(kit::sext8(psp_load_u8(p + MANAGED_CLASS27_PIECE_AGE))); }
u32 angle(f32 degrees) { return kit::trunc_w(degrees * 65536.0f / 360.0f + 0.5f) & 0xFFFF; }
f32 radians(f32 units) { return units * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
void hide(u32 n) { psp_store_u32(n + MANAGED_SLOT_FLAGS, psp_load_u32(n + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN); }
void show(u32 n) { psp_store_u32(n + MANAGED_SLOT_FLAGS, psp_load_u32(n + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN); }

}  // namespace

// A spawner: nothing without an owner or for an entity of another record; else the object of
// the entity's kind, its base initialisation, owner, variant, second entity and list link.
// 32-byte frame: s0 (object) +0, s1 (owner) +4, s2 (variant) +8, s3 (the entity tested) +12,
// ra +16.
constexpr kit::frame_layout CLASS27_SPAWN_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
#define CLASS27_SPAWN(WATCHED, VARIANT, SECOND)                                    \
  KIT_FRAME_OPEN(CLASS27_SPAWN_FRAME);                                             \
  reg(R_S1) = reg(R_A0);                                                           \
  reg(R_S2) = (VARIANT);                                                           \
  reg(R_S3) = (WATCHED);                                                           \
  if (reg(R_S1) == 0) goto spawn_done;                                             \
  reg(R_A0) = reg(R_S3);                                                           \
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);                           \
  if (reg(R_V0) == 0) goto spawn_done;                                             \
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);                                    \
  reg(R_A1) = psp_load_u8(reg(R_S3) + GAME_ACTOR_KIND_BYTE);                       \
  KIT_CALL_NOADDR(2, new_managed_class27);                                         \
  if (reg(R_V0) == 0) goto spawn_done;                                             \
  reg(R_S0) = reg(R_V0);                                                           \
  reg(R_A0) = o();                                                                 \
  KIT_CALL_NOADDR(3, managed_object_init);                                         \
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));                            \
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));                           \
  psp_store_u32(o() + MANAGED_CLASS27_SECOND, (SECOND));                           \
  managed_object_append(o());                                                      \
  spawn_done:                                                                      \
  KIT_FRAME_RETURN()

// 0x09cb03f0 spawn_class27_on_entity: a0 the entity, a1 the variant.
KIT_ENTRIES(spawn_class27_on_entity);
KIT_BODY(spawn_class27_on_entity) {
  KIT_BEGIN(spawn_class27_on_entity);
  CLASS27_SPAWN(reg(R_A0), reg(R_A1) & 0xFF, 0u);
  KIT_END();
}

// 0x09cb04d0 spawn_class27_for_target: a0 the owner, a1 the target it watches too (variant 1).
KIT_ENTRIES(spawn_class27_for_target);
KIT_BODY(spawn_class27_for_target) {
  KIT_BEGIN(spawn_class27_for_target);
  CLASS27_SPAWN(reg(R_A1), 1u, reg(R_S3));
  KIT_END();
}

// 0x09cb1218 class27_piece_reset: a0 this, a1 the piece, a2 its index; four draws. 32-byte
// frame: s0 (this) +0, s1 (piece) +4, s2 (index) +8, ra +12.
constexpr kit::frame_layout CLASS27_PIECE_RESET_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class27_piece_reset);
KIT_BODY(class27_piece_reset) {
  KIT_BEGIN(class27_piece_reset);
  KIT_FRAME_OPEN(CLASS27_PIECE_RESET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  KIT_CALL_NOADDR(1, eboot::random_unit_float);
  st(reg(R_S1) + MANAGED_CLASS27_PIECE_SPEED, (100.0f * f(0) + 200.0f) / 30.0f * ld(o() + MANAGED_CLASS27_SCALE));
  psp_store_u8(reg(R_S1) + MANAGED_CLASS27_PIECE_AGE, kit::mul(reg(R_S2), 0xFFFFFFFB));
  KIT_CALL_NOADDR(2, eboot::random_unit_float);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS27_PIECE_ANGLES, angle(50.0f * f(0) + 70.0f));
  KIT_CALL_NOADDR(3, eboot::random_unit_float);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS27_PIECE_SPIN, angle(360.0f * f(0)));
  psp_store_u16(reg(R_S1) + MANAGED_CLASS27_PIECE_ROLL, 0);
  KIT_CALL_NOADDR(4, eboot::random_signed_float);
  psp_store_u16(reg(R_S1) + MANAGED_CLASS27_PIECE_STEP, angle(10.0f * f(0) / 30.0f));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb1390 class27_pieces_expired: v0 1 when no active piece is younger than a wave.
KIT_BODY(class27_pieces_expired) {
  KIT_ENTER(class27_pieces_expired);
  reg(R_V0) = 1;
  for (u32 i = 0; i < psp_load_u8(reg(R_A0) + MANAGED_CLASS27_ACTIVE); ++i) {
    if (age_of(reg(R_A0) + MANAGED_CLASS27_PIECES + MANAGED_CLASS27_PIECE_SIZE * i) < static_cast<s32>(WAVE)) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
}

// 0x09cb0a00 class27_start: a0 this. 48-byte frame: the joint's position +16, the handler copy
// +32, s0 (this) +0, s1 (index) +4, s2 (piece) +8, s3 (node) +12, ra +44.
constexpr kit::frame_layout CLASS27_START_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 44}}};
KIT_ENTRIES(class27_start, inner(0x09cb0b9c), inner(0x09cb0bb4), inner(0x09cb0ca4));
KIT_BODY(class27_start) {
  KIT_BEGIN(class27_start);
  KIT_FRAME_OPEN(CLASS27_START_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u8(o() + MANAGED_CLASS27_RELEASED, 0);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, 0);
  psp_store_u16(o() + MANAGED_CLASS27_START_YAW, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_YAW));
  psp_store_u8(o() + MANAGED_CLASS27_COUNT_CUT, 0);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = sp(16);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  psp_store_u32(o() + MANAGED_CLASS27_JOINT, reg(R_V0));
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
  if (reg(R_V1) == 2) {
    st(o() + MANAGED_CLASS27_SCALE, 1.0f);
    psp_store_u8(o() + MANAGED_CLASS27_ACTIVE, 6);
  } else if (reg(R_V1) == 1) {
    st(o() + MANAGED_CLASS27_SCALE, psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_CATEGORY) == 0 ? 0.25f : 1.0f);
    psp_store_u8(o() + MANAGED_CLASS27_ACTIVE, 10);
  } else if (reg(R_V1) == 0) {
    st(o() + MANAGED_CLASS27_SCALE, 1.0f);
    psp_store_u8(o() + MANAGED_CLASS27_ACTIVE, 10);
  }
  reg(R_S1) = 0;
  start_loop:
  if (reg(R_S1) >= psp_load_u8(o() + MANAGED_CLASS27_ACTIVE) || reg(R_S1) >= MANAGED_CLASS27_PIECE_COUNT) goto start_state;
  reg(R_S2) = piece(reg(R_S1));
  psp_store_u32(reg(R_S2) + MANAGED_CLASS27_PIECE_NODE, 0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(3, managed_slots_alloc);
  psp_store_u32(reg(R_S2) + MANAGED_CLASS27_PIECE_NODE, reg(R_V0));
  reg(R_S3) = reg(R_V0);
  if (reg(R_S3) == 0) goto start_next;
  KIT_JUMP(psp_load_u32(CLASS27_START_CASES + 4 * reg(R_S1)));
  KIT_LABEL(0x09cb0b9c);  // a rising piece
  reg(R_A0) = o();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(4, class27_piece_reset);
  goto start_node;
  KIT_LABEL(0x09cb0bb4);  // a burst piece
  psp_store_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE, 0);
  KIT_CALL_NOADDR(5, eboot::random_signed_float);
  // The draw truncated, read as unsigned and back: 0, 1 or 2^32.
  reg(R_V0) = kit::trunc_w(f(0));
  f(0) = static_cast<f32>(kit::as_signed(reg(R_V0)));
  if (kit::as_signed(reg(R_V0)) < 0) f(0) = f(0) + 4294967296.0f;
  // A value past the signed range converts to 0x80000000 here, so the lift is 10, 15 or 0.
  f(0) = 5.0f * f(0) + 10.0f;
  psp_store_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_LIFT, f(0) >= 2147483648.0f ? 0x80000000u : kit::trunc_w(f(0)));
  st(reg(R_S2) + MANAGED_CLASS27_PIECE_SPEED, 45.0f * ld(o() + MANAGED_CLASS27_SCALE));
  psp_store_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_ANGLES, 0);
  psp_store_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_SPIN, 0);
  KIT_CALL_NOADDR(6, eboot::random_unit_float);
  psp_store_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_ROLL, angle(360.0f * f(0)));
  KIT_CALL_NOADDR(7, eboot::random_signed_float);
  psp_store_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_STEP, angle(30.0f * f(0) / 30.0f));
  KIT_LABEL(0x09cb0ca4);  // every piece: its node
  start_node:
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(8, managed_slot_set_owner);
  psp_store_u8(reg(R_S3) + MANAGED_SLOT_INDEX, reg(R_S1));
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(reg(R_S3) + MANAGED_SLOT_POSITION + k, psp_load_u32(sp(16 + k)));
  start_next:
  reg(R_S1) = reg(R_S1) + 1;
  goto start_loop;
  start_state:
  MANAGED_STATE_SET(9, o(), CLASS27_STATE_RUN, sp(32));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb0d70 class27_run: a0 this. 48-byte frame: the handler copy +16, s0 (this) +0, s1
// (index) +4, s2 (piece) +8, s3 (node) +12, ra +44.
constexpr kit::frame_layout CLASS27_RUN_FRAME{48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 44}}};
KIT_ENTRIES(class27_run, inner(0x09cb1020), inner(0x09cb1048), inner(0x09cb1144), inner(0x09cb1154));
KIT_BODY(class27_run) {
  KIT_BEGIN(class27_run);
  KIT_FRAME_OPEN(CLASS27_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  // The watched entity in s1: the owner, or variant 1's second entity once the owner's life
  // state is 0 (any other variant watches the owner).
  reg(R_S1) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1 && psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY) == 0) {
    reg(R_S1) = psp_load_u32(o() + MANAGED_CLASS27_SECOND);
  }
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
  if (reg(R_V1) == MOTION_ENDING) {
    reg(R_A0) = reg(R_S1) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    f(12) = 40.0f;
    KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) psp_store_u8(o() + MANAGED_CLASS27_RELEASED, 1);
  } else if (reg(R_V1) != MOTION_GOING) {
    psp_store_u8(o() + MANAGED_CLASS27_RELEASED, 1);
  }
  reg(R_V1) = kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56));
  if (kit::as_signed(reg(R_V1)) < static_cast<s32>(WAVE)) {
    psp_store_u16(o() + MANAGED_OBJECT_HALF_56, reg(R_V1) + 1);
    goto run_pieces;
  }
  if (psp_load_u8(o() + MANAGED_CLASS27_RELEASED) == 1) {
    reg(R_A0) = o();
    KIT_CALL_NOADDR(2, class27_pieces_expired);
    if (reg(R_V0) == 1) {
      psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(3, o(), STATE_DONE, sp(16));
      goto run_done;
    }
  }
  if (psp_load_u8(o() + MANAGED_CLASS27_COUNT_CUT) == 0) {
    psp_store_u8(o() + MANAGED_CLASS27_COUNT_CUT, 1);
    psp_store_u8(o() + MANAGED_CLASS27_ACTIVE, 6);
  }
  run_pieces:
  reg(R_S1) = 0;
  run_loop:
  if (reg(R_S1) >= psp_load_u8(o() + MANAGED_CLASS27_ACTIVE)) goto run_done;
  reg(R_S2) = piece(reg(R_S1));
  reg(R_S3) = node();
  if (reg(R_S3) == 0) goto run_next;
  hide(reg(R_S3));
  reg(R_V1) = kit::sext8(psp_load_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE));
  psp_store_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE, reg(R_V1) + 1);
  if (kit::as_signed(reg(R_V1)) < 0) goto run_next;
  if (age_of(reg(R_S2)) < static_cast<s32>(WAVE)) {
    if (reg(R_S1) >= MANAGED_CLASS27_PIECE_COUNT) goto run_show;
    KIT_JUMP(psp_load_u32(RUN_CASES + 4 * reg(R_S1)));
  }
  if (psp_load_u8(o() + MANAGED_CLASS27_RELEASED) == 1) goto run_next;
  reg(R_A0) = o();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(4, class27_piece_reset);
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(reg(R_S3) + MANAGED_SLOT_POSITION + k, psp_load_u32(psp_load_u32(o() + MANAGED_CLASS27_JOINT) + 48 + k));
  }
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 2) {
    st(reg(R_S3) + MANAGED_SLOT_POSITION + 4, ld(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_GROUND_HEIGHT));
  }
  psp_store_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE, 0xFB);
  goto run_next;
  KIT_LABEL(0x09cb1020);  // rising and spinning
  psp_store_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_SPIN, psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_SPIN) + psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_STEP));
  st(reg(R_S3) + MANAGED_SLOT_POSITION + 4, ld(reg(R_S3) + MANAGED_SLOT_POSITION + 4) + ld(reg(R_S2) + MANAGED_CLASS27_PIECE_SPEED));
  goto run_show;
  KIT_LABEL(0x09cb1048);  // bursting out along its direction, turned by the start yaw
  psp_store_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_ROLL, psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_ROLL) + psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_STEP));
  {
    const u32 d = BURST_DIRECTIONS + 16 * (reg(R_S1) - 6);
    const f32 s = ld(reg(R_S2) + MANAGED_CLASS27_PIECE_SPEED);
    const f32 vx = ld(d) * s, vz = ld(d + 8) * s;
    const f32 vy = age_of(reg(R_S2)) < kit::as_signed(kit::sext8(psp_load_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_LIFT))) ? 0.0f : 7.5f;
    const f32 a = radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS27_START_YAW)))));
    const f32 c = eboot::model_math::cos(a), sn = eboot::model_math::sin(a);
    st(reg(R_S2) + MANAGED_CLASS27_PIECE_SPEED, s - 1.5f * ld(o() + MANAGED_CLASS27_SCALE));
    st(reg(R_S3) + MANAGED_SLOT_POSITION, ld(reg(R_S3) + MANAGED_SLOT_POSITION) + (c * vx + sn * vz));
    st(reg(R_S3) + MANAGED_SLOT_POSITION + 4, ld(reg(R_S3) + MANAGED_SLOT_POSITION + 4) + vy);
    st(reg(R_S3) + MANAGED_SLOT_POSITION + 8, ld(reg(R_S3) + MANAGED_SLOT_POSITION + 8) + (c * vz - sn * vx));
  }
  KIT_LABEL(0x09cb1144);  // shown
  run_show:
  show(reg(R_S3));
  KIT_LABEL(0x09cb1154);  // the next piece
  run_next:
  reg(R_S1) = reg(R_S1) + 1;
  goto run_loop;
  run_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb0920 class27_queue_draw: a0 this; each shown piece's node into the layer its index
// picks. 16-byte frame: s0 (this) +0, s1 (index) +4, s2 (node) +8, ra +12.
constexpr kit::frame_layout CLASS27_QUEUE_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class27_queue_draw, inner(0x09cb0998), inner(0x09cb09b8), inner(0x09cb09d0));
KIT_BODY(class27_queue_draw) {
  KIT_BEGIN(class27_queue_draw);
  KIT_FRAME_OPEN(CLASS27_QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  queue_loop:
  if (reg(R_S1) >= psp_load_u8(o() + MANAGED_CLASS27_ACTIVE)) goto queue_done;
  reg(R_S2) = psp_load_u32(piece(reg(R_S1)) + MANAGED_CLASS27_PIECE_NODE);
  if (reg(R_S2) == 0 || (psp_load_u32(reg(R_S2) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) != 0 ||
      reg(R_S1) >= MANAGED_CLASS27_PIECE_COUNT) {
    goto queue_next;
  }
  KIT_JUMP(psp_load_u32(QUEUE_CASES + 4 * reg(R_S1)));
  KIT_LABEL(0x09cb0998);
  MANAGED_QUEUE_SLOT(1, 6, reg(R_S2));
  goto queue_next;
  KIT_LABEL(0x09cb09b8);
  MANAGED_QUEUE_SLOT(2, 7, reg(R_S2));
  KIT_LABEL(0x09cb09d0);  // the next piece
  queue_next:
  reg(R_S1) = reg(R_S1) + 1;
  goto queue_loop;
  queue_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb05b0 class27_draw_piece: a0 this, a1 the piece's node. 176-byte frame: the matrix +16,
// the scale +80, the angles +96, the colour word +112, s0 (this) +128, s1 (node) +132, s2
// (piece) +136, s3 (scale curve) +140, s4 (colour curve) +144, s5 (mesh group) +148, s6 (blend)
// +152, ra +156, f20 (the scale factor) +160, f21 (the V offset) +164. A piece whose case
// chooses nothing draws as the second set-up does, without its scale factor.
constexpr kit::frame_layout CLASS27_DRAW_PIECE_FRAME{176, {
    {R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_S5, 148}, {R_S6, 152}, {R_RA, 156}}};
KIT_ENTRIES(class27_draw_piece, inner(0x09cb0624), inner(0x09cb06c4), inner(0x09cb06e0));
KIT_BODY(class27_draw_piece) {
  KIT_BEGIN(class27_draw_piece);
  KIT_FRAME_OPEN(CLASS27_DRAW_PIECE_FRAME);
  managed_save_float(20, 160);
  managed_save_float(21, 164);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = piece(psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  f(20) = 1.0f;
  reg(R_S6) = 1;
  reg(R_S3) = SCALES_B;
  reg(R_S4) = COLOURS_B;
  reg(R_S5) = 1;
  f(21) = 0.0f;
  KIT_JUMP(psp_load_u32(CLASS27_DRAW_CASES + 4 * psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX)));
  KIT_LABEL(0x09cb0624);  // the variant's mesh group and colours, a V step every 30 frames
  reg(R_V1) = psp_load_u8(o() + MANAGED_OBJECT_VARIANT);
  if (reg(R_V1) == 0) {
    reg(R_S4) = COLOURS_A;
    reg(R_S5) = 7;
  } else if (reg(R_V1) == 1) {
    reg(R_S4) = COLOURS_A1;
    reg(R_S5) = psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_CATEGORY) == 0 ? 8 : 7;
  } else if (reg(R_V1) == 2) {
    f(20) = 2.0f;
    reg(R_S4) = COLOURS_A;
    reg(R_S5) = 8;
  }
  reg(R_S6) = 2;
  reg(R_S3) = SCALES_A;
  f(21) = static_cast<f32>(kit::as_signed(psp_load_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE) / WAVE));
  goto draw_common;
  KIT_LABEL(0x09cb06c4);  // the object's scale, mesh group 1
  f(20) = ld(o() + MANAGED_CLASS27_SCALE);
  reg(R_S5) = 1;
  f(21) = 0.0f;
  reg(R_S3) = SCALES_B;
  reg(R_S4) = COLOURS_B;
  KIT_LABEL(0x09cb06e0);  // s3 scale curve, s4 colour curve, s5 mesh group, s6 blend, f20, f21
  draw_common:
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = sp(80);
  f(12) = static_cast<f32>(kit::as_signed(psp_load_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE)));
  KIT_CALL_NOADDR(1, eboot::key_lerp_vec3);
  for (u32 k = 0; k < 12; k += 4) st(sp(80 + k), ld(sp(80 + k)) * f(20));
  st(sp(96), radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_ANGLES))))));
  st(sp(100), radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_SPIN))))));
  st(sp(104), radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S2) + MANAGED_CLASS27_PIECE_ROLL))))));
  st(sp(108), 0.0f);
  reg(R_A0) = sp(80);
  reg(R_A1) = sp(96);
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = 6;
  reg(R_T0) = sp(16);
  KIT_CALL_NOADDR(2, eboot::transform_matrix_compose);
  if (psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX) >= 3) camera_facing::face_camera(sp(16));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = psp_load_u8(reg(R_S2) + MANAGED_CLASS27_PIECE_AGE);
  reg(R_A3) = sp(112);
  KIT_CALL_NOADDR(3, eboot::key_lerp_rgba);
  ge_emit(GE_TEXTURE_V | kit::srl(std::bit_cast<u32>(f(21)), 8));
  ge_emit(GE_DEPTH_WRITES_OFF);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A2) = sp(16);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = reg(R_S6);
  reg(R_T1) = psp_load_u32(sp(112));
  KIT_CALL_NOADDR(4, eboot::model_part_draw_tinted);
  ge_emit(GE_DEPTH_WRITES_ON);
  ge_emit(GE_TEXTURE_V);
  managed_restore_float(20, 160);
  managed_restore_float(21, 164);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb11a8 class27_release: a0 this; every piece's node back, then the object dead. 16-byte
// frame: s0 (this) +0, s1 (index) +4, ra +12.
constexpr kit::frame_layout CLASS27_RELEASE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class27_release);
KIT_BODY(class27_release) {
  KIT_BEGIN(class27_release);
  KIT_FRAME_OPEN(CLASS27_RELEASE_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < MANAGED_CLASS27_PIECE_COUNT; reg(R_S1) = reg(R_S1) + 1) {
    if (psp_load_u32(piece(reg(R_S1)) + MANAGED_CLASS27_PIECE_NODE) == 0) continue;
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(piece(reg(R_S1)) + MANAGED_CLASS27_PIECE_NODE);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, managed_slots_free);
  }
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb13d8 class27_destruct: a0 this or 0, a1 the delete flag.
KIT_ENTRIES(class27_destruct);
KIT_BODY(class27_destruct) {
  KIT_BEGIN(class27_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS27_VTABLE);
  KIT_END();
}

#undef CLASS27_SPAWN

}  // namespace game::game_sub
