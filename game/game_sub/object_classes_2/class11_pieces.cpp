// The class-0x11 effect's creation and destructor, its owner-joint placement and action test,
// and the flying-pieces family (variants 34 and 8): model pieces thrown up from the object that
// fall, bounce on the floor and spin, queued and drawn one by one, then released. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/collision_map/collision_map.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_2/class11.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/class11_piece.h"

namespace game::game_sub {
namespace {

using namespace class11;

constexpr u32 PIECES_VARIANT_8 = 8, PIECES_VARIANT_34 = 34;
constexpr u32 PIECE_MESH = 73, PIECE_ORDER = 6, PIECE_LAYER = 5;
constexpr u32 LAST_FRAME = 150;
constexpr u32 GE_ALPHA_TEST_ANY = 0xDBFF0006, GE_ALPHA_TEST_HALF = 0xDBFF8007;
constexpr u32 MOTION_ANY = 1114;
constexpr f32 RISE_FACTOR = 70.0f;  // the vertical speed factor of variant 8 (see class11_pieces_init)
constexpr f32 GRAVITY = -9.8f;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);

// The pieces' set-up frame (48 bytes): the state record copy +0, s0 (object) +16, s1 (record)
// +20, s2 (index) +24, s3 (count) +28, ra +44.
constexpr u32 PI_FRAME = 48, PI_LOCAL = 0;
// The pieces' update frame (48 bytes): the state record copy +0, s0 (object) +16, s1 (record)
// +20, s2 (index) +24, s3 (count) +28, s4 (rested) +32, ra +44.
constexpr u32 PU_FRAME = 48, PU_LOCAL = 0;
// The piece draw's frame (128 bytes): the scale +0, the angles +16, the matrix +32; s0
// (object) +96, s1 (slot) +100, s2 (record) +104, ra +108.
constexpr u32 PD_FRAME = 128, PD_SCALE = 0, PD_ANGLES = 16, PD_MATRIX = 32;

u32 sp() { return kit::reg(R_SP); }
u32 o() { return kit::reg(R_S0); }
u32 rec() { return kit::reg(R_S1); }
f32 size() { return psp_load_float(o() + MANAGED_OBJECT_SIZE); }
f32 u(u32 r) { return static_cast<f32>(r & 0x3FF) * THOUSANDTH; }
f32 c(u32 r) { return static_cast<f32>(kit::as_signed(kit::sub(r & 0x3FF, 512))) * THOUSANDTH; }
f32 radians(u32 a) { return static_cast<f32>(a) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
void put_f(u32 field, f32 v) { psp_store_float(rec() + field, v); }
f32 get_f(u32 field) { return psp_load_float(rec() + field); }

}  // namespace

// 0x09c85698 create_class11: a0 variant, a1 value for +58; v0 the new object linked as the
// newest of the manager's list, or 0. 16-byte frame: s0 (object) +0, s1 (variant) +4, s2
// (value) +8, ra +12.
constexpr kit::frame_layout CREATE_CLASS11_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(create_class11);
KIT_BODY(create_class11) {
  KIT_BEGIN(create_class11);
  KIT_FRAME_OPEN(CREATE_CLASS11_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class11);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S1));
  psp_store_u16(o() + MANAGED_CLASS11_JOINT, reg(R_S2));
  managed_object_append(o());
done:
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c85870 class11_destruct (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class11_destruct);
KIT_BODY(class11_destruct) {
  KIT_BEGIN(class11_destruct);
  MANAGED_CLASS_DESTRUCT(CLASS11_VTABLE);
  KIT_END();
}

// 0x09c85760 class11_place_at_owner_joint: a0 an object with an owner; its position at the
// owner's fixed point: joint 1 at (0, 180, 330) for the kinds 53 and 89, else joint 37 at
// (0, -60, 140). 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout CLASS11_PLACE_AT_OWNER_JOINT_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class11_place_at_owner_joint);
KIT_BODY(class11_place_at_owner_joint) {
  KIT_BEGIN(class11_place_at_owner_joint);
  KIT_FRAME_OPEN(CLASS11_PLACE_AT_OWNER_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 kind = psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
    reg(R_A1) = kind == 53 || kind == 89 ? 1 : 37;
  }
  KIT_CALL_NOADDR(1, eboot::actor_joint_plus208);
  {
    const u32 m = reg(R_V0);
    const u32 kind = psp_load_u8(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_KIND_BYTE);
    const bool high = kind == 53 || kind == 89;
    const f32 ox = 0.0f, oy = high ? 180.0f : -60.0f, oz = high ? 330.0f : 140.0f;
    for (u32 k = 0; k < 12; k += 4) {
      f32 v = ox * psp_load_float(m + k);
      v = v + oy * psp_load_float(m + 16 + k);
      v = v + oz * psp_load_float(m + 32 + k);
      psp_store_float(o() + MANAGED_OBJECT_POSITION + k, v + psp_load_float(m + 48 + k));
    }
    psp_store_u32(o() + MANAGED_OBJECT_POSITION_W, psp_load_u32(m + 60));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c85818 class11_owner_action_matches: a0 an object with an owner; v0 = 1 while the owner
// is in the action it had at the spawn (or in action 1114), 0 once the owner is released.
KIT_BODY(class11_owner_action_matches) {
  KIT_ENTER(class11_owner_action_matches);
  {
    const u32 object = reg(R_A0);
    const u32 motion = psp_load_u16(psp_load_u32(object + MANAGED_OBJECT_OWNER) + GAME_ACTOR_MOTION_ID);
    reg(R_V0) = (psp_load_u32(object + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0 &&
                        (motion == psp_load_u16(object + MANAGED_CLASS11_OWNER_MOTION) || motion == MOTION_ANY)
                    ? 1
                    : 0;
  }
  KIT_RETURN();
}

// 0x09c84bd8 class11_pieces_init: a0 the object. Every piece gets a slot of table B (tag 17),
// a bounce count, the object's position, a size and a random throw and spin; then the family's
// handlers. A piece without a slot keeps its zero-filled record.
constexpr kit::frame_layout CLASS11_PIECES_INIT_FRAME{
    PI_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 44}}};
KIT_ENTRIES(class11_pieces_init, inner(0x09c84c84), inner(0x09c84f14));
KIT_BODY(class11_pieces_init) {
  KIT_BEGIN(class11_pieces_init);
  KIT_FRAME_OPEN(CLASS11_PIECES_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_CLASS11_AGE, 0);
  reg(R_S3) = table_count(o());
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S3)) < 1) goto handlers;
  KIT_LABEL(0x09c84c84);  // piece s2
piece:
  reg(R_S1) = record_at(o(), reg(R_S2));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS11_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(rec() + CLASS11_RECORD_SLOT, reg(R_V0));
  if (reg(R_V0) == 0) goto next;
  psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S2));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(2, managed_slot_set_owner);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec() + CLASS11_PIECE_BOUNCES, (reg(R_V0) & 0xFFFF) % 3);
  psp_store_u16(rec() + CLASS11_PIECE_CLEARED, 0);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(rec() + CLASS11_PIECE_POSITION + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_PIECE_SCALE, (1.0f + u(reg(R_V0))) * 1.5f * size());
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_PIECE_VELOCITY, size() * (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3)) / 2 ? 40.0f : 80.0f) * c(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_PIECE_VELOCITY + 4, size() * (RISE_FACTOR * u(reg(R_V0)) + 100.0f) / get_f(CLASS11_PIECE_SCALE));
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  put_f(CLASS11_PIECE_VELOCITY + 8, size() * (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3)) / 2 ? 40.0f : 80.0f) * c(reg(R_V0)));
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec() + CLASS11_PIECE_ANGLES, reg(R_V0));
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec() + CLASS11_PIECE_ANGLES + 2, reg(R_V0));
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec() + CLASS11_PIECE_ANGLES + 4, reg(R_V0));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(rec() + CLASS11_PIECE_SPIN, kit::sub(reg(R_V0) & 0xFFF, 2047));
next:
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto piece;
  KIT_LABEL(0x09c84f14);  // the family's handlers
handlers:
  MANAGED_STATE_SET(12, o(), STATE_PIECES, sp() + PI_LOCAL);
  member_pointer_copy(sp() + PI_LOCAL, DRAW_PIECES);
  reg(R_A0) = sp() + PI_LOCAL;
  KIT_CALL_NOADDR(13, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(o() + MANAGED_CLASS11_CALLBACK_A, sp() + PI_LOCAL);
  member_pointer_copy(sp() + PI_LOCAL, QUEUE_PIECES);
  reg(R_A0) = sp() + PI_LOCAL;
  KIT_CALL_NOADDR(14, eboot::member_pointer_is_set);
  if (reg(R_V0) != 0) member_pointer_copy(o() + MANAGED_CLASS11_CALLBACK_B, sp() + PI_LOCAL);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c85030 class11_pieces_update: a0 the object. Every flying piece moves by its velocity
// under gravity and spins; on the floor it bounces with half its speed until its bounces are
// used up. Past 150 frames, or with every piece at rest, the object stops being drawn.
constexpr kit::frame_layout CLASS11_PIECES_UPDATE_FRAME{
    PU_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 44}}};
KIT_ENTRIES(class11_pieces_update, inner(0x09c85100), inner(0x09c85234), inner(0x09c852a0), inner(0x09c852a4));
KIT_BODY(class11_pieces_update) {
  KIT_BEGIN(class11_pieces_update);
  KIT_FRAME_OPEN(CLASS11_PIECES_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = table_count(o());
  {
    const u32 age = kit::sext16(kit::add(psp_load_u16(o() + MANAGED_CLASS11_AGE), 1));
    psp_store_u16(o() + MANAGED_CLASS11_AGE, age);
    if (kit::as_signed(age) > static_cast<s32>(LAST_FRAME)) {
      psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(1, o(), STATE_AGED_OUT, sp() + PU_LOCAL);
      goto leave;
    }
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S4) = 0;
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S3)) < 1) goto rested;
  KIT_LABEL(0x09c85100);  // piece s2
piece:
  reg(R_S1) = record_at(o(), reg(R_S2));
  {
    const u32 slot = psp_load_u32(rec() + CLASS11_RECORD_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (psp_load_u16(rec() + CLASS11_PIECE_BOUNCES) == CLASS11_PIECE_RESTED) {
    reg(R_S4) = kit::add(reg(R_S4), 1);
    goto next;
  }
  for (u32 k = 0; k < 12; k += 4) put_f(CLASS11_PIECE_POSITION + k, get_f(CLASS11_PIECE_POSITION + k) + get_f(CLASS11_PIECE_VELOCITY + k));
  put_f(CLASS11_PIECE_VELOCITY + 4, get_f(CLASS11_PIECE_VELOCITY + 4) + GRAVITY);
  psp_store_u16(rec() + CLASS11_PIECE_ANGLES + 4, kit::add(psp_load_u16(rec() + CLASS11_PIECE_ANGLES + 4), psp_load_u16(rec() + CLASS11_PIECE_SPIN)));
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = rec() + CLASS11_PIECE_POSITION;
  KIT_CALL_NOADDR(2, collision_floor_height_below);
  if (get_f(CLASS11_PIECE_POSITION + 4) <= guest_regs.f[0]) {
    psp_store_u16(rec() + CLASS11_PIECE_BOUNCES, kit::sub(psp_load_u16(rec() + CLASS11_PIECE_BOUNCES), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(rec() + CLASS11_PIECE_BOUNCES))) < 0) goto next;
    put_f(CLASS11_PIECE_POSITION + 4, guest_regs.f[0]);
    put_f(CLASS11_PIECE_VELOCITY + 4, get_f(CLASS11_PIECE_VELOCITY + 4) * -0.5f);
  }
  {
    const u32 slot = psp_load_u32(rec() + CLASS11_RECORD_SLOT);
    if (slot != 0) {
      for (u32 k = 0; k < 12; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(rec() + CLASS11_PIECE_POSITION + k));
      psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
    }
  }
  KIT_LABEL(0x09c85234);  // the next piece
next:
  reg(R_S2) = kit::add(reg(R_S2), 1);
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(reg(R_S3))) goto piece;
  KIT_LABEL(0x09c852a0);  // all pieces at rest?
rested:
  if (kit::as_signed(reg(R_S4)) >= kit::as_signed(reg(R_S3))) {
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(3, o(), STATE_RESTED, sp() + PU_LOCAL);
  }
leave:
  KIT_LABEL(0x09c852a4);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c852c0 class11_draw_piece: a0 the object, a1 the slot of one piece; the piece as the
// common effect model's mesh 73, turned by its three angles and to the camera, tinted by the
// variant.
constexpr kit::frame_layout CLASS11_DRAW_PIECE_FRAME{PD_FRAME, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_RA, 108}}};
KIT_ENTRIES(class11_draw_piece);
KIT_BODY(class11_draw_piece) {
  KIT_BEGIN(class11_draw_piece);
  KIT_FRAME_OPEN(CLASS11_DRAW_PIECE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = record_at(o(), psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
  for (u32 k = 0; k < 3; ++k) {
    psp_store_float(sp() + PD_ANGLES + 4 * k, radians(psp_load_u16(reg(R_S2) + CLASS11_PIECE_ANGLES + 2 * k)));
    psp_store_u32(sp() + PD_SCALE + 4 * k, psp_load_u32(reg(R_S2) + CLASS11_PIECE_SCALE));
  }
  reg(R_A0) = sp() + PD_SCALE;
  reg(R_A1) = sp() + PD_ANGLES;
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = PIECE_ORDER;
  reg(R_T0) = sp() + PD_MATRIX;
  KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
  camera_facing::face_camera(sp() + PD_MATRIX);
  if (variant(o()) == PIECES_VARIANT_34 || variant(o()) == PIECES_VARIANT_8) {
    const bool grey = variant(o()) == PIECES_VARIANT_34;
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;
    reg(R_A1) = PIECE_MESH;
    reg(R_A2) = grey ? 192 : 255;
    reg(R_A3) = grey ? 128 : 255;
    reg(R_T0) = grey ? 128 : 255;
    KIT_CALL_NOADDR(2, eboot::model_part_color2_set);
  }
  ge_emit(GE_ALPHA_TEST_ANY);
  reg(R_A0) = sp() + PD_MATRIX;
  reg(R_A1) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS + 16;
  KIT_CALL_NOADDR(3, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS;
  reg(R_A3) = PIECE_MESH;
  KIT_CALL_NOADDR(4, eboot::model_draw);
  ge_emit(GE_ALPHA_TEST_HALF);
  KIT_FRAME_RETURN();
  KIT_END();
}

#define C11_PIECE_SLOT_WORD(I) (::game::game_sub::class11::record_at(kit::reg(R_S0), (I)) + CLASS11_RECORD_SLOT)

// 0x09c85568 class11_queue_pieces: a0 the object; every piece still in flight goes into layer
// 5 at its slot's position. 16-byte frame: s0 (object) +0, s1 (index) +4, ra +12.
KIT_ENTRIES(class11_queue_pieces, inner(0x09c855a0), inner(0x09c855e8));
KIT_BODY(class11_queue_pieces) {
  KIT_BEGIN(class11_queue_pieces);
  SLOT_RUN_QUEUE(0x09c855a0, 0x09c855e8, loop_count(table_count(kit::reg(R_S0))), C11_PIECE_SLOT_WORD, PIECE_LAYER);
  KIT_END();
}

// 0x09c85600 class11_pieces_release: a0 the object; the pieces' slots back to the manager,
// then the kill. 16-byte frame: s0 (object) +0, s1 (index) +4, ra +12.
KIT_ENTRIES(class11_pieces_release, inner(0x09c85640), inner(0x09c85670));
KIT_BODY(class11_pieces_release) {
  KIT_BEGIN(class11_pieces_release);
  SLOT_RUN_RELEASE(0x09c85640, 0x09c85670, loop_count(table_count(kit::reg(R_S0))), C11_PIECE_SLOT_WORD);
  KIT_END();
}

}  // namespace game::game_sub
