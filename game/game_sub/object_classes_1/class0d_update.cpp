// The class-0x0d effect's per-frame update: it keeps the effect shown while it lives, turns some
// kinds, and steps every piece: a timer against the piece's visible span, its scale, offset and
// opacity from key tables of the overlay's data, and the kind's placement of its render node
// (ten routines, through a table of the overlay's data). One guest function whose piece steps,
// post-key steps and placements are its registered entries. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_1/managed_object_0d.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
using namespace class0d;

constexpr u32 STATE_STOP = 255;
constexpr u32 KIND_HIDDEN = 35, KIND_ATTACHED = 13, ATTACH_JOINT = 2;
constexpr f32 TWO_PI = 6.2831855f;
// The update's frame: W +0, the record copy +16, s0 to s7 +28 to +56, ra +60.
constexpr u32 UP_FRAME = 64, UP_W = 0;

u32 kind() { return psp_load_u8(kit::reg(R_S4) + MANAGED_OBJECT_VARIANT); }
u32 piece() { return kit::reg(R_S0); }
s32 timer() { return kit::as_signed(kit::sext16(psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_TIMER))); }
s32 state() { return kit::as_signed(kit::sext16(psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE))); }
u32 row_table(u32 row) { return psp_load_u32(KEY_ROWS + 4 * row); }
u32 w_at() { return kit::reg(R_SP) + UP_W; }
bool first_row_kind(u32 k) {
  return k == 40 || k == 39 || k == 38 || k == 25 || k == 24 || k == 23 || k == 19 || k == 17 || k == 15 || k == 12 ||
         k == 11 || k == 8 || k == 7 || k == 6;
}
f32 rad(s32 a) { return static_cast<f32>(a) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
s32 object_yaw() { return kit::as_signed(kit::sext16(psp_load_u16(kit::reg(R_S4) + MANAGED_OBJECT0D_YAW))); }
void spin() {
  psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_SPIN, kit::add(psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_SPIN), psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_SPIN_STEP)));
}
void w_from_offset() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(w_at() + k, psp_load_u32(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + k));
}
// W turned about the vertical axis by theta.
void turn_w(f32 theta) {
  const f32 c = mm::cos(theta), s = mm::sin(theta);
  const f32 x = psp_load_float(w_at()), z = psp_load_float(w_at() + 8);
  psp_store_float(w_at(), x * c + z * s);
  psp_store_float(w_at() + 8, z * c - x * s);
}
// d along the camera's depth axis (the third column of its matrix at +3200) added to W.
void push_w(f32 d, bool replace) {
  const u32 m = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
  for (u32 r = 0; r < 3; ++r) {
    const f32 p = d * psp_load_float(m + 16 * r + 8);
    psp_store_float(w_at() + 4 * r, replace ? p : psp_load_float(w_at() + 4 * r) + p);
  }
}
// The node at W plus the object's position, W's fourth float carried.
void node_at_w_plus_position(u32 slot) {
  const u32 p = kit::reg(R_S4) + MANAGED_OBJECT_POSITION;
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_float(slot + MANAGED_SLOT_POSITION + k, psp_load_float(w_at() + k) + psp_load_float(p + k));
  }
  psp_store_u32(slot + MANAGED_SLOT_POSITION + 12, psp_load_u32(w_at() + 12));
}
void node_from(u32 slot, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(from + k));
}
// A key lookup of the piece at its timer: FN over TABLE into OUT. N numbers the call.
#define CLASS0D_KEY(N, FN, TABLE, OUT)                                     \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                \
  reg(R_A1) = (TABLE);                                                     \
  reg(R_A2) = (OUT);                                                       \
  guest_regs.f[12] = static_cast<f32>(timer());                            \
  KIT_CALL_NOADDR(N, FN)

void scale_by_size(u32 at) {
  const f32 size = psp_load_float(kit::reg(R_S4) + MANAGED_OBJECT0D_SIZE);
  for (u32 k = 0; k < 12; k += 4) psp_store_float(at + k, psp_load_float(at + k) * size);
}

}  // namespace

// 0x09c71328 class0d_update: a0 the object. 64-byte frame: W +0, the record copy +16, s0 to s7
// +28 to +56, ra +60. Kept through the piece steps: s4 the object, s0 the piece, s3 its index
// (s16), s7 the count, s5 the lifetime, s2 the key row (s16), s6 the row step (s16), s1 the
// ring step; a piece step is entered with a0 = the piece's slot, a placement with a1 = it.
constexpr kit::frame_layout CLASS0D_UPDATE_FRAME{UP_FRAME, {
    {R_S0, 28}, {R_S1, 32}, {R_S2, 36}, {R_S3, 40}, {R_S4, 44}, {R_S5, 48}, {R_S6, 52}, {R_S7, 56}, {R_RA, 60}}};
KIT_ENTRIES(class0d_update, inner(0x09c715f8), inner(0x09c71b1c), inner(0x09c71ba4), inner(0x09c71c2c),
            inner(0x09c71c30), inner(0x09c71c54), inner(0x09c71ca8), inner(0x09c71d64), inner(0x09c71ea4),
            inner(0x09c71f70), inner(0x09c72040), inner(0x09c72054), inner(0x09c72120), inner(0x09c72134),
            inner(0x09c72160), inner(0x09c72264), inner(0x09c72334), inner(0x09c72338), inner(0x09c7234c),
            inner(0x09c72354), inner(0x09c72368), inner(0x09c7236c));
KIT_BODY(class0d_update) {
  KIT_BEGIN(class0d_update);
  KIT_FRAME_OPEN(CLASS0D_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S7) = kit::sext16(psp_load_u16(MANAGED_OBJECT_0D_PIECE_COUNTS + 2 * kind()));
  reg(R_S5) = psp_load_u16(CLASS0D_UPDATE_LIFETIMES + 2 * kind());
  reg(R_S2) = kit::sext16(psp_load_u16(CLASS0D_UPDATE_FIRST_ROWS + 2 * kind()));
  reg(R_S6) = kit::sext16(psp_load_u16(ROW_STEPS + 2 * kind()));
  if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0 && kind() == KIND_HIDDEN) {
    reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
    KIT_CALL_NOADDR(1, object_get_word108);
    if (kit::as_signed(reg(R_V0)) >= 3) {
      psp_store_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(2, reg(R_S4), STEP_HIDDEN, reg(R_SP) + 16);
      goto ret;
    }
  }
  psp_store_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  {
    const u32 k = kind();
    if (k == 40 || k == 19) {
      reg(R_S1) = 0x2000;
    } else if (k == 39 || k == 38 || k == 25 || k == 24 || k == 23 || k == 15 || k == 12 || k == 11 || k == 7) {
      reg(R_S1) = 0x3333;
    } else if (k == 8 || k == 6) {
      reg(R_S1) = 0x2AAA;
    } else if (k == 29 || k == 26 || k == 21) {
      psp_store_u16(reg(R_S4) + MANAGED_OBJECT0D_YAW, kit::add(psp_load_u16(reg(R_S4) + MANAGED_OBJECT0D_YAW), 182));
    }
  }
  psp_store_u16(reg(R_S4) + MANAGED_OBJECT0D_AGE, kit::add(psp_load_u16(reg(R_S4) + MANAGED_OBJECT0D_AGE), 1));
  if (kit::as_signed(reg(R_S5)) < kit::as_signed(kit::sext16(psp_load_u16(reg(R_S4) + MANAGED_OBJECT0D_AGE)))) {
    psp_store_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(3, reg(R_S4), STEP_EXPIRED, reg(R_SP) + 16);
    goto ret;
  }
  reg(R_S3) = 0;
  reg(R_S0) = piece_at(reg(R_S4), 0);
  if (kit::as_signed(reg(R_S7)) <= 0) goto ret;
  reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SLOT);

piece_step:
  KIT_LABEL(0x09c715f8);  // one piece: a0 its slot
  if (reg(R_A0) != 0) {
    psp_store_u32(reg(R_A0) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_A0) + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  {
    const u32 k = kind(), i = kit::sext16(reg(R_S3));
    s32 span = kit::as_signed(reg(R_S5));
    if (k == 36) {
      reg(R_S2) = kit::sext16(psp_load_u16(CLASS0D_UPDATE_FIRST_ROWS + 2 * k)), span = 10;
    } else if (k == 35) {
      span = psp_load_u16(SPANS_35 + 2 * i);
    } else if (k == 34) {
      reg(R_S2) = kit::sext16(psp_load_u16(CLASS0D_UPDATE_FIRST_ROWS + 2 * k)), span = 14;
    } else if (k == 29 || k == 26 || k == 21) {
      span = psp_load_u16(SPANS_SPINNING + 2 * i);
    } else if (k == 14) {
      span = psp_load_u16(SPANS_14 + 2 * i);
    } else if (k == KIND_ATTACHED) {
      reg(R_S2) = kit::sext16(psp_load_u16(CLASS0D_UPDATE_FIRST_ROWS + 2 * k)), span = 12;
    } else if (first_row_kind(k)) {
      reg(R_S2) = kit::sext16(psp_load_u16(CLASS0D_UPDATE_FIRST_ROWS + 2 * k));
    }
    psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_TIMER, kit::add(psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_TIMER), 1));
    if (timer() <= 0) goto skip;
    if (timer() >= 2 && span < timer()) goto skip;
  }
  if (timer() == 1 && kind() == KIND_ATTACHED) {
    {
      const u32 owner = psp_load_u32(reg(R_S4) + MANAGED_OBJECT_OWNER);
      if ((psp_load_u32(owner + GAME_ACTOR_FLAGS) & 1) == 0) {
        psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_STATE, STATE_STOP);
        goto skip;
      }
      reg(R_A0) = owner;
    }
    reg(R_A1) = ATTACH_JOINT;
    KIT_CALL_NOADDR(4, eboot::actor_joint_plus208);
    {
      const u32 m = reg(R_V0), owner = psp_load_u32(reg(R_S4) + MANAGED_OBJECT_OWNER);
      psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET, psp_load_float(m + 48));
      psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4, psp_load_float(owner + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 8, psp_load_float(m + 56));
      const f32 theta = eboot::vfpu_inline::atan2(-psp_load_float(m + 40), psp_load_float(m + 8));
      const u32 a = kit::trunc_w(theta * 65536.0f / TWO_PI + 0.5f) & 0xFFFF;
      psp_store_u16(piece() + MANAGED_OBJECT0D_PIECE_HEADING, kit::add(a, 0x6000));
    }
  }
  if (state() == static_cast<s32>(STATE_STOP)) goto ret;
  CLASS0D_KEY(5, eboot::key_lerp_vec3, row_table(reg(R_S2)), reg(R_S0) + MANAGED_OBJECT0D_PIECE_SCALE_XYZ);
  if (kind() < MANAGED_OBJECT0D_KINDS) KIT_JUMP(psp_load_u32(POST_KEY_CASES + 4 * kind()));
  reg(R_V0) = reg(R_S2);
  goto alpha_row;
skip:
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), reg(R_S6)));
  goto next_piece;

  KIT_LABEL(0x09c71b1c);  // the offset from the next row, scaled by the size
  CLASS0D_KEY(6, eboot::key_lerp_vec3, row_table(kit::add(reg(R_S2), 1)), reg(R_S0) + MANAGED_OBJECT0D_PIECE_OFFSET);
  scale_by_size(reg(R_S0) + MANAGED_OBJECT0D_PIECE_OFFSET);
  reg(R_A1) = row_table(kit::add(reg(R_S2), 2));
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 3));
  goto read_alpha;

  KIT_LABEL(0x09c71ba4);  // W from the next row, scaled by the size
  CLASS0D_KEY(7, eboot::key_lerp_vec3, row_table(kit::add(reg(R_S2), 1)), reg(R_SP) + UP_W);
  scale_by_size(reg(R_SP) + UP_W);
  reg(R_A1) = row_table(kit::add(reg(R_S2), 2));
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), 3));
  goto read_alpha;

  KIT_LABEL(0x09c71c2c);  // no second vector
  reg(R_V0) = reg(R_S2);
alpha_row:
  KIT_LABEL(0x09c71c30);  // v0 the row: the opacity is the next one
  reg(R_A1) = row_table(kit::add(reg(R_V0), 1));
  reg(R_S2) = kit::sext16(kit::add(reg(R_V0), 2));
read_alpha:
  KIT_LABEL(0x09c71c54);  // a1 the opacity table, then the placement
  CLASS0D_KEY(8, eboot::key_lerp_scalar, reg(R_A1), reg(R_S0) + MANAGED_OBJECT0D_PIECE_OPACITY);
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SLOT);
  if (reg(R_A1) == 0) goto next_piece;
  if (kind() >= MANAGED_OBJECT0D_KINDS) goto show;
  KIT_JUMP(psp_load_u32(CLASS0D_UPDATE_PLACEMENT_CASES + 4 * kind()));

  KIT_LABEL(0x09c71ca8);  // raised 20 along z, turned by the yaw
  w_from_offset();
  psp_store_float(w_at() + 8, psp_load_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 8) + 20.0f);
  turn_w(rad(object_yaw()));
  node_at_w_plus_position(reg(R_A1));
  goto done;

  KIT_LABEL(0x09c71d64);  // turned by the yaw, pushed toward the camera when the tag says
  spin();
  w_from_offset();
  turn_w(rad(object_yaw()));
  if ((psp_load_u16(reg(R_S4) + MANAGED_OBJECT0D_SPAWN_TAG) & 2) != 0) push_w(35.0f, false);
  node_at_w_plus_position(reg(R_A1));
  goto done;

  KIT_LABEL(0x09c71ea4);  // a ring: the yaw plus the ring step per piece
  spin();
  w_from_offset();
  turn_w(rad(kit::as_signed(kit::add(static_cast<u32>(object_yaw()), kit::mul(reg(R_S1), kit::sext16(reg(R_S3)))))));
  node_at_w_plus_position(reg(R_A1));
  goto done;

  KIT_LABEL(0x09c71f70);  // W turned by the piece's heading
  spin();
  turn_w(rad(static_cast<s32>(psp_load_u16(piece() + MANAGED_OBJECT0D_PIECE_HEADING))));
  node_at_w_plus_position(reg(R_A1));
  goto done;

  KIT_LABEL(0x09c72040);  // at the object
  node_from(reg(R_A1), reg(R_S4) + MANAGED_OBJECT_POSITION);
  goto done;

  KIT_LABEL(0x09c72054);  // toward the camera, twice as far for an owner of kind 8
  {
    f32 d = 30.0f;
    const u32 owner = psp_load_u32(reg(R_S4) + MANAGED_OBJECT_OWNER);
    if (owner != 0 && (psp_load_u32(reg(R_S4) + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) == 0 &&
        psp_load_u8(owner + GAME_ACTOR_KIND_BYTE) == 8) {
      d = 60.0f;
    }
    push_w(d, true);
    psp_store_float(w_at() + 12, 0.0f);
  }
  node_at_w_plus_position(reg(R_A1));
  goto done;

  KIT_LABEL(0x09c72120);  // at the object, the second entry
  node_from(reg(R_A1), reg(R_S4) + MANAGED_OBJECT_POSITION);
  goto done;

  KIT_LABEL(0x09c72134);  // rising 2 a frame
  psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4, psp_load_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4) + 2.0f);
  node_from(reg(R_A1), piece() + MANAGED_OBJECT0D_PIECE_OFFSET);
  goto done;

  KIT_LABEL(0x09c72160);  // a column rising by its state's speed from the third frame
  spin();
  {
    const s32 st = state();
    const f32 speed = st == 0 ? 33.3f : st == 2 ? 25.0f : st == 3 ? 18.7f : st == 4 ? 12.5f : 0.0f;
    if ((st == 0 || st == 2 || st == 3 || st == 4) && timer() >= 3) {
      psp_store_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4, psp_load_float(piece() + MANAGED_OBJECT0D_PIECE_OFFSET + 4) + speed);
    }
  }
  node_from(reg(R_A1), piece() + MANAGED_OBJECT0D_PIECE_OFFSET);
  goto done;

  KIT_LABEL(0x09c72264);  // mirrored for the pieces of a state other than 0
  spin();
  w_from_offset();
  if (state() != 0) psp_store_float(w_at(), -psp_load_float(w_at()));
  turn_w(rad(object_yaw()));
  node_at_w_plus_position(reg(R_A1));

done:
  KIT_LABEL(0x09c72334);  // a1 the slot
  reg(R_A1) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SLOT);
show:
  KIT_LABEL(0x09c72338);  // shown
  psp_store_u32(reg(R_A1) + MANAGED_SLOT_FLAGS, psp_load_u32(reg(R_A1) + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
next_piece:
  KIT_LABEL(0x09c7234c);  // the next piece
  reg(R_S3) = kit::sext16(kit::add(reg(R_S3), 1));
  reg(R_S0) += MANAGED_OBJECT0D_PIECE_SIZE;
  KIT_LABEL(0x09c72354);  // the loop test
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(reg(R_S7))) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT0D_PIECE_SLOT);
    goto piece_step;
  }
ret:
  KIT_LABEL(0x09c72368);  // the return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09c7236c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
