// The class-0x1b piece bursts' per-frame update (ageing, the two variants' motion and the slots'
// positions) and drawing (the slots into the render lists, each piece as one mesh group).
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game_records/eboot/game_state.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/camera_facing.h"
#include "game/game_sub/object_classes_2/class1b.h"
#include "game/game_sub/object_classes_2/turn.h"

namespace game::game_sub {
namespace {

using namespace class1b;

// Ages, moves and draws the pieces stored inside an object, working on guest memory through
// emulated registers. The update writes a piece's scale, alpha, angle and position, then copies
// the position to the piece's slot and shows it. The list pass later queues the slots left
// visible, and the slot pass goes back from a slot to its piece to build the matrix and draw the
// part. The hidden bit in the slot is what links the update to the queueing, so a piece that
// expires needs no other notice to vanish.
constexpr f32 GROUND_MARGIN = 20.0f, MAX_FALL = 20.0f, FALL_STEP = 2.0f;
constexpr f32 RING_DROP = 50.0f, RING_MAX_FALL = 8.0f, RING_FALL_STEP = 0.5f;
constexpr u32 LAYER_FIRST = 5, LAYER_OTHERS = 7;
constexpr u32 ROTATION_ORDER = 7;
constexpr u32 MODEL_SCALE = 16;

// Update frame (48 bytes): s0 (object) +0, s1 (piece index) +4, s2 (piece) +8, s3 (expired
// count) +12, ra +16, J (the joint position) +32.
constexpr u32 UPDATE_FRAME = 48, UPDATE_J = 32, UPDATE_RECORD = 32;

// These two read the saved registers anew at every use, so they are valid only once the body has
// set s0 and s2, and p() moves on with the loop.
u32 o() { return kit::reg(R_S0); }
u32 p() { return kit::reg(R_S2); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Ages and lifetimes are compared as signed halves; read unsigned, a waiting age of -4 would be
// 65532 and expire at once.
s32 s16_at(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
// Shared by the matrix and the alpha choice when drawing a slot, so that a piece which keeps its
// orientation also stays opaque.
bool kept_orientation(u32 object, u32 index) {
  return psp_load_u8(object + MANAGED_OBJECT_VARIANT) == 0 && (index == 0 || index == 4);
}

}  // namespace

// 0x09c9b4c0 class1b_update: a0 object. Ends the object when its owner is gone or every piece
// has expired; otherwise ages every piece, moves the live ones and shows them.
constexpr kit::frame_layout CLASS1B_UPDATE_FRAME{
    UPDATE_FRAME, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(class1b_update);
KIT_BODY(class1b_update) {
  KIT_BEGIN(class1b_update);
  KIT_FRAME_OPEN(CLASS1B_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(o() + MANAGED_OBJECT_OWNER) == 0) {
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    // The state record is built in the same 16 stack bytes as the joint position and the alpha
    // result. They can overlap because both state changes leave the function straight away.
    MANAGED_STATE_SET(1, o(), STATE_END_NO_OWNER, reg(R_SP) + UPDATE_RECORD);
    goto done;
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S3) = 0;
  for (reg(R_S1) = 0, reg(R_S2) = o() + MANAGED_CLASS1B_PIECES; reg(R_S1) < piece_count(o()); reg(R_S1) += 1, reg(R_S2) += CLASS1B_PIECE_SIZE) {
    {
      // Every slot is hidden first and shown again at the bottom of the loop. An expired piece
      // leaves by the continue in between and so stays hidden.
      const u32 slot = psp_load_u32(p() + CLASS1B_PIECE_SLOT);
      if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
    }
    // The age advances even for expired pieces, and before the test, so a piece with lifetime 3
    // that starts at age 0 is live for ages 1 and 2.
    psp_store_u16(p() + CLASS1B_PIECE_AGE, kit::add(psp_load_u16(p() + CLASS1B_PIECE_AGE), 1));
    if (!(s16_at(p() + CLASS1B_PIECE_AGE) < s16_at(p() + CLASS1B_PIECE_LIFETIME))) {
      reg(R_S3) += 1;
      // Expired pieces are counted afresh each frame. With five pieces the count reaches five only
      // at the last one, and only if the four before it had expired too.
      if (reg(R_S3) != piece_count(o())) continue;
      psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
      MANAGED_STATE_SET(2, o(), STATE_END_EXPIRED, reg(R_SP) + UPDATE_RECORD);
      goto done;
    }
    if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 0) {
      // The height tested is the one left by the previous frame, before this frame's motion.
      // Zeroing the lifetime does not stop the current pass: the piece is moved and shown once
      // more.
      if ((reg(R_S1) == 0 || reg(R_S1) == 4) &&
          ld(p() + CLASS1B_PIECE_POSITION + 4) < ld(p() + CLASS1B_PIECE_GROUND) - GROUND_MARGIN) {
        psp_store_u16(p() + CLASS1B_PIECE_LIFETIME, 0);
      }
      // A null entry means the piece has no scale curve and keeps the scale it already has.
      if (psp_load_u32(BURST_SCALE_CURVES + 4 * reg(R_S1)) != 0) {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u32(BURST_SCALE_CURVES + 4 * reg(R_S1));
        reg(R_A2) = p() + CLASS1B_PIECE_SCALE;
        guest_regs.f[12] = static_cast<f32>(s16_at(p() + CLASS1B_PIECE_AGE));
        KIT_CALL_NOADDR(3, eboot::key_lerp_vec3);
      }
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u32(BURST_ALPHA_CURVES + 4 * reg(R_S1));
      reg(R_A2) = reg(R_SP) + UPDATE_J;
      guest_regs.f[12] = static_cast<f32>(s16_at(p() + CLASS1B_PIECE_AGE));
      KIT_CALL_NOADDR(4, eboot::key_lerp_scalar);
      // The fraction is cut, not rounded: 0.5 gives 127 and 1.0 gives 255.
      psp_store_u8(p() + CLASS1B_PIECE_ALPHA, kit::trunc_w(ld(reg(R_SP) + UPDATE_J) * 255.0f));
      {
        // Turns degrees per frame into 16-bit angle units, rounding by the added 0.5: a rate of 1
        // gives 182.04 + 0.5, cut to 182. The sum or difference wraps when stored as a halfword,
        // which is what an angle needs.
        const u32 d = kit::trunc_w(ld(BURST_SPIN_RATES + 4 * reg(R_S1)) * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
        const u32 a = psp_load_u16(p() + CLASS1B_PIECE_ANGLE_Z);
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Z, psp_load_u8(o() + MANAGED_CLASS1B_SPIN_BACK) == 0 ? kit::add(a, d) : kit::sub(a, d));
      }
      if (psp_load_u8(BURST_FALLING + reg(R_S1)) != 0) {
        // A falling piece takes its drop here and again after the growth. From a fall of 19 it
        // loses 19, grows to 21 and loses 21 more in the same frame. The limit is tested before
        // adding, so the fall can end above 20.
        st(p() + CLASS1B_PIECE_POSITION + 4, ld(p() + CLASS1B_PIECE_POSITION + 4) - ld(p() + CLASS1B_PIECE_FALL));
        if (ld(p() + CLASS1B_PIECE_FALL) < MAX_FALL) st(p() + CLASS1B_PIECE_FALL, ld(p() + CLASS1B_PIECE_FALL) + FALL_STEP);
      }
      st(p() + CLASS1B_PIECE_POSITION + 4, ld(p() + CLASS1B_PIECE_POSITION + 4) - ld(p() + CLASS1B_PIECE_FALL));
      for (u32 k = 0; k < 12; k += 4) st(p() + CLASS1B_PIECE_POSITION + k, ld(p() + CLASS1B_PIECE_POSITION + k) + ld(p() + CLASS1B_PIECE_VELOCITY + k));
    } else if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1 && s16_at(p() + CLASS1B_PIECE_AGE) > 0) {
      // Equality makes this happen once. Until then the position is an offset; afterwards it is a
      // world position that no longer follows the owner's joint. Repeating it would add the joint
      // again each frame.
      if (s16_at(p() + CLASS1B_PIECE_AGE) == 1) {
        reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
        reg(R_A1) = reg(R_SP) + UPDATE_J;
        reg(R_A2) = JOINT;
        KIT_CALL_NOADDR(5, eboot::model_joint_position_get);
        {
          const u32 j = reg(R_SP) + UPDATE_J;
          st(p() + CLASS1B_PIECE_POSITION, ld(j) + ld(p() + CLASS1B_PIECE_POSITION));
          st(p() + CLASS1B_PIECE_POSITION + 4, (ld(j + 4) - RING_DROP) + ld(p() + CLASS1B_PIECE_POSITION + 4));
          st(p() + CLASS1B_PIECE_POSITION + 8, ld(j + 8) + ld(p() + CLASS1B_PIECE_POSITION + 8));
        }
      }
      // The drop uses the fall from before this frame's growth, so a start of 1 gives drops of 1,
      // 1.5, 2 and so on.
      st(p() + CLASS1B_PIECE_POSITION + 4, ld(p() + CLASS1B_PIECE_POSITION + 4) - ld(p() + CLASS1B_PIECE_FALL));
      if (ld(p() + CLASS1B_PIECE_FALL) < RING_MAX_FALL) st(p() + CLASS1B_PIECE_FALL, ld(p() + CLASS1B_PIECE_FALL) + RING_FALL_STEP);
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = RING_SCALE_CURVE;
      reg(R_A2) = p() + CLASS1B_PIECE_SCALE;
      guest_regs.f[12] = static_cast<f32>(s16_at(p() + CLASS1B_PIECE_AGE));
      KIT_CALL_NOADDR(6, eboot::key_lerp_vec3);
    }
    {
      // A waiting variant-1 piece is shown too, at its ring offset, as the game does.
      const u32 slot = psp_load_u32(p() + CLASS1B_PIECE_SLOT);
      if (slot != 0) {
        // All 16 bytes are copied, including the fourth component, which the motion above leaves
        // alone. A piece without a slot has still been aged and moved; it just has nowhere to be
        // shown.
        for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(p() + CLASS1B_PIECE_POSITION + k));
        psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
      }
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a9d0 class1b_draw (virtual +20): a0 object. Every held, shown slot into layer 5 (piece
// 0 of variant 0) or 7. 16-byte frame: s0 (object) +0, s1 (piece index) +4, ra +12.
constexpr kit::frame_layout CLASS1B_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class1b_draw);
KIT_BODY(class1b_draw) {
  KIT_BEGIN(class1b_draw);
  KIT_FRAME_OPEN(CLASS1B_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < piece_count(o()); reg(R_S1) += 1) {
    {
      const u32 slot = psp_load_u32(o() + MANAGED_CLASS1B_PIECES + CLASS1B_PIECE_SIZE * reg(R_S1) + CLASS1B_PIECE_SLOT);
      // A missing slot and a hidden one both become zero, so one test below skips them.
      reg(R_A2) = slot != 0 && (psp_load_u32(slot + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0 ? slot : 0;
    }
    if (reg(R_A2) == 0) continue;
    MANAGED_QUEUE_SLOT(1, psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 0 && reg(R_S1) == 0 ? LAYER_FIRST : LAYER_OTHERS, reg(R_A2));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9a6c8 class1b_draw_slot (virtual +16): a0 object, a1 slot. The slot's piece: scaled,
// turned by its angles (order 7) and placed at the slot; all but variant 0's pieces 0 and 4 face
// the camera and take their own alpha; both colours white. 128-byte frame: the matrix +16, the
// scale +80, the angles +96, s0 (object) +112, s1 (piece) +116, s2 (piece index) +120, ra +124.
constexpr kit::frame_layout CLASS1B_DRAW_SLOT_FRAME{128, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_RA, 124}}};
KIT_ENTRIES(class1b_draw_slot);
KIT_BODY(class1b_draw_slot) {
  KIT_BEGIN(class1b_draw_slot);
  KIT_FRAME_OPEN(CLASS1B_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  // The slot's stored index is the only way back to the piece, so it must match the position the
  // piece has in the object.
  reg(R_S2) = psp_load_u8(reg(R_A1) + MANAGED_SLOT_INDEX);
  reg(R_S1) = o() + MANAGED_CLASS1B_PIECES + CLASS1B_PIECE_SIZE * reg(R_S2);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(reg(R_SP) + 80 + k, psp_load_u32(reg(R_S1) + CLASS1B_PIECE_SCALE + k));
  // The halfword is read unsigned and converted from 65536 units per turn, so 0x4000 becomes a
  // quarter turn, about 1.5708.
  st(reg(R_SP) + 96, turn::radians(static_cast<f32>(psp_load_u16(reg(R_S1) + CLASS1B_PIECE_ANGLE_X))));
  st(reg(R_SP) + 100, turn::radians(static_cast<f32>(psp_load_u16(reg(R_S1) + CLASS1B_PIECE_ANGLE_Y))));
  st(reg(R_SP) + 104, turn::radians(static_cast<f32>(psp_load_u16(reg(R_S1) + CLASS1B_PIECE_ANGLE_Z))));
  st(reg(R_SP) + 108, 0.0f);
  reg(R_A0) = reg(R_SP) + 80;
  // Must come before the next line, which overwrites a1 and with it the slot address.
  reg(R_A2) = reg(R_A1) + MANAGED_SLOT_POSITION;
  reg(R_A1) = reg(R_SP) + 96;
  reg(R_A3) = ROTATION_ORDER;
  reg(R_T0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
  // Works on the finished matrix, so it has to stand between composing and loading it.
  if (!kept_orientation(o(), reg(R_S2))) camera_facing::face_camera(reg(R_SP) + 16);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(2, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u8(reg(R_S1) + CLASS1B_PIECE_PART);
  // The update also stores a curve alpha for variant 0's pieces 0 and 4, but it is not used here:
  // they are drawn at 255.
  reg(R_A2) = kept_orientation(o(), reg(R_S2)) ? 255 : psp_load_u8(reg(R_S1) + CLASS1B_PIECE_ALPHA);
  KIT_CALL_NOADDR(3, eboot::model_part_alpha_set);
  // The argument registers are loaded again before each call, since a callee may change them. The
  // model is shared by the object's pieces, so alpha and both colours are set again for this
  // piece's part before it is drawn.
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u8(reg(R_S1) + CLASS1B_PIECE_PART);
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(4, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u8(reg(R_S1) + CLASS1B_PIECE_PART);
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(5, eboot::model_part_color_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = psp_load_u8(reg(R_S1) + CLASS1B_PIECE_PART);
  KIT_CALL_NOADDR(6, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
