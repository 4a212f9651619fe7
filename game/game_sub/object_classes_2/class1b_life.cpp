// The class-0x1b piece bursts: spawner, set-up (the pieces of both variants and their slots),
// release and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_1/slot_runs.h"
#include "game/game_sub/object_classes_2/class1b.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game/game_sub/sound_cues/sound_cue_entity.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class1b;

// Creates a piece burst, fills in its pieces and takes it down again. The spawner only allocates,
// records owner and variant and links the object; set-up later does the real work, with the object
// in s0, the piece index in s1 and the piece in s2. Its random values all come from one shared
// effect stream, so the number and order of the draws decide what every later piece gets. Each
// piece takes a slot of its own, which the kill function finds again through the piece count of
// the variant.
constexpr u32 BURST_SOUND_BANK = 1, BURST_SOUND = 141, SOUND_VOLUME = 96, SOUND_DISTANCE_CLASS = 1;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 RING_PARTS = 0x92;  // mesh group 146 or 147

// Set-up frame (64 bytes): the sound request's stack words +0..+8, s0 (object) +16, s1 (piece
// index) +20, s2 (piece) +24, s3 (the first piece's yaw) +28, ra +44, J (the joint position)
// +48, the state record +32 (shared: J is not needed once the record is).
constexpr u32 SETUP_FRAME = 64, SETUP_J = 48, SETUP_RECORD = 32;

// These two read the registers at each use, so they are valid only after the running body has put
// the object in s0 and the piece in s2.
u32 o() { return kit::reg(R_S0); }
u32 p() { return kit::reg(R_S2); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// The remainder is taken on whole numbers before the conversion, so the result is a whole value
// from 0 to n - 1; n must not be 0.
f32 mod_f(u32 r, u32 n) { return static_cast<f32>(r % n); }
void set_quad(u32 a, f32 x, f32 y, f32 z, f32 w) {
  st(a, x);
  st(a + 4, y);
  st(a + 8, z);
  st(a + 12, w);
}

// A speed along the piece's yaw: (0, 0, speed) turned about y.
void launch(f32 speed) {
  set_quad(p() + CLASS1B_PIECE_VELOCITY, 0.0f, 0.0f, speed, 0.0f);
  turn::about_y(p() + CLASS1B_PIECE_VELOCITY, static_cast<f32>(psp_load_u16(p() + CLASS1B_PIECE_ANGLE_Y)));
}

}  // namespace

// 0x09c9a5f0 spawn_class1b_on_entity: a0 variant, a1 owner or 0. Makes and links one burst for
// an owner in the current area. 16-byte frame: s0 (object) +0, s1 (variant) +4, s2 (owner) +8,
// ra +12.
constexpr kit::frame_layout SPAWN_CLASS1B_ON_ENTITY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class1b_on_entity);
KIT_BODY(spawn_class1b_on_entity) {
  KIT_BEGIN(spawn_class1b_on_entity);
  // This exit comes before the frame is opened and so has nothing to restore. Later exits must go
  // through done, which closes the frame.
  if (reg(R_A1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(SPAWN_CLASS1B_ON_ENTITY_FRAME);
  // Both arguments move to saved registers because the calls below reuse a0 and a1.
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only the low byte of v0 is the answer, so the rest is masked off.
  if ((reg(R_V0) & 0xFF) == 0) goto done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(2, new_managed_class1b);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, managed_object_init);
  // Owner and variant are stored after the init call and before the append, so the object is
  // complete when it enters the manager's list.
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S2));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S1));
  managed_object_append(o());
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9aab0 class1b_setup: a0 object. An object whose owner is already gone goes to its end
// record untouched; otherwise the pieces of the variant are set up from joint 2 of the owner
// (one discarded draw first, the burst's sound for variant 0), each takes a slot of table B,
// virtual +32 runs once and the run state follows.
constexpr kit::frame_layout CLASS1B_SETUP_FRAME{
    SETUP_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 44}}};
KIT_ENTRIES(class1b_setup);
KIT_BODY(class1b_setup) {
  KIT_BEGIN(class1b_setup);
  KIT_FRAME_OPEN(CLASS1B_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  // This path leaves before a piece is filled, a number is drawn or a slot is taken, and the drawn
  // flag is cleared so that the object is not shown.
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, o(), STATE_OWNER_GONE_AT_SETUP, reg(R_SP) + SETUP_RECORD);
    goto done;
  }
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_41, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_43, 0);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = reg(R_SP) + SETUP_J;
  reg(R_A2) = JOINT;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  // Nothing reads this value, but the draw moves the stream on. Without it every later draw would
  // get the number meant for the one before.
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = BURST_SOUND_BANK;
    reg(R_A2) = BURST_SOUND;
    reg(R_A3) = 0;
    reg(R_T0) = SOUND_VOLUME;
    reg(R_T1) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
    reg(R_T2) = reg(R_SP) + SETUP_J;
    reg(R_T3) = SOUND_DISTANCE_CLASS;
    // The first eight arguments travel in a0 to a3 and t0 to t3; these three follow on the stack,
    // in the bytes the frame keeps free below s0.
    psp_store_u32(reg(R_SP), 0);
    psp_store_u32(reg(R_SP) + 4, 0);
    st(reg(R_SP) + 8, 0.0f);
    KIT_CALL_NOADDR(4, eboot::sound_effect_request_at);
  }
  // Index and piece address advance together in the loop header, so the continue below still moves
  // both on. The count is read again on each pass and is at most five.
  for (reg(R_S1) = 0, reg(R_S2) = o() + MANAGED_CLASS1B_PIECES; reg(R_S1) < piece_count(o()); reg(R_S1) += 1, reg(R_S2) += CLASS1B_PIECE_SIZE) {
    // In variant 0 the index decides the part a piece plays: 0 and 4 are thrown with a full set of
    // random values, 3 is thrown with a flat scale, and 1 and 2 stay without a velocity.
    if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 0) {
      reg(R_A0) = p();
      reg(R_A1) = 0;
      reg(R_A2) = CLASS1B_PIECE_SIZE;
      // Clearing comes first because the branches below set only some fields and rely on zero in
      // the others, such as the offset of pieces 1 and 2.
      KIT_CALL_NOADDR(5, eboot::memset);
      psp_store_u8(p() + CLASS1B_PIECE_ALPHA, 255);
      psp_store_u8(p() + CLASS1B_PIECE_PART, psp_load_u8(BURST_PARTS + reg(R_S1)));
      psp_store_u16(p() + CLASS1B_PIECE_LIFETIME, psp_load_u16(BURST_LIFETIMES + 2 * reg(R_S1)));
      if (reg(R_S1) == 0 || reg(R_S1) == 4) {
        st(p() + CLASS1B_PIECE_GROUND, ld(psp_load_u32(o() + MANAGED_OBJECT_OWNER) + GAME_ACTOR_GROUND_HEIGHT));
        KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // The remainder 0 to 39 less 20 gives an offset of -20 to 19 from the joint; the height
        // below runs from -40 to 39 in the same way.
        st(p() + CLASS1B_PIECE_POSITION, mod_f(reg(R_V0), 40) - 20.0f);
        KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        st(p() + CLASS1B_PIECE_POSITION + 4, mod_f(reg(R_V0), 80) - 40.0f);
        KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        st(p() + CLASS1B_PIECE_POSITION + 8, mod_f(reg(R_V0), 40) - 20.0f);
        KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // A full turn is 65536, so a remainder of up to 3640 is a tilt of just under 20 degrees.
        // The 7282 used for the z angle further down gives just under 40.
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_X, reg(R_V0) % 3641);
        KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Y, reg(R_V0));
        // The first piece's yaw is kept for piece 4, which is aimed away from it. Piece 0 always
        // comes first in the loop, so s3 is set by then.
        if (reg(R_S1) == 0) reg(R_S3) = reg(R_V0) & 0xFFFF;
        if (reg(R_S1) == 4) {
          KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
          // Piece 4 gets the first yaw plus 0x6000 to 0x7FFF, 135 to nearly 180 degrees round.
          // With a first yaw of 0xC000 and a draw of 0x1000 the sum is 0x13000, stored in 16 bits
          // as 0x3000. The yaw drawn just before is replaced, but that draw still counts in the
          // stream.
          psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Y, kit::add(kit::add(reg(R_V0) & 0x1FFF, reg(R_S3)), 0x6000));
        }
        KIT_CALL_NOADDR_WITH(12, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Z, reg(R_V0) % 7282);
        KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        {
          // One draw scales all three axes alike, from 1.00 to 1.19.
          const f32 s = mod_f(reg(R_V0), 20) * 0.01f + 1.0f;
          st(p() + CLASS1B_PIECE_SCALE + 8, s);
          st(p() + CLASS1B_PIECE_SCALE + 4, s);
          st(p() + CLASS1B_PIECE_SCALE, s);
        }
        st(p() + CLASS1B_PIECE_FALL, -7.0f);
        KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // One draw supplies two independent bits. Both go into the object and not the piece, so a
        // later piece replaces them: with five pieces the spin direction is written by 0, 3 and 4,
        // and the value from 4 stays.
        psp_store_u8(o() + MANAGED_CLASS1B_SPIN_BACK, reg(R_V0) & 1);
        psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, kit::srl(reg(R_V0), 1) & 1);
        KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // The speed is 10 to 13. The launch must come before the yaw is turned back, or the piece
        // would fly a quarter turn off its course.
        launch(static_cast<f32>(reg(R_V0) & 3) + 10.0f);
        // Only the stored angle changes here, wrapping in 16 bits: 0x1000 becomes 0xD000. The
        // velocity keeps the earlier direction.
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Y, kit::sub(psp_load_u16(p() + CLASS1B_PIECE_ANGLE_Y), QUARTER_TURN));
      } else if (reg(R_S1) == 1) {
        // Only z is set; the x and y scales stay at the zero left by the clearing.
        st(p() + CLASS1B_PIECE_SCALE + 8, 1.0f);
      } else if (reg(R_S1) == 2) {
        KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Z, reg(R_V0));
        set_quad(p() + CLASS1B_PIECE_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
      } else if (reg(R_S1) == 3) {
        KIT_CALL_NOADDR_WITH(17, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Z, reg(R_V0));
        // The z scale is not set and stays 0.
        st(p() + CLASS1B_PIECE_SCALE, 0.5f);
        st(p() + CLASS1B_PIECE_SCALE + 4, 1.0f);
        KIT_CALL_NOADDR_WITH(18, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u8(o() + MANAGED_CLASS1B_SPIN_BACK, reg(R_V0) & 1);
        KIT_CALL_NOADDR_WITH(19, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Y, reg(R_V0));
        KIT_CALL_NOADDR_WITH(20, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // Uses the yaw stored just above. Unlike pieces 0 and 4, this one keeps that yaw
        // afterwards.
        launch(static_cast<f32>(reg(R_V0) & 3) + 10.0f);
        KIT_CALL_NOADDR_WITH(21, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // Two random bits make the fall speed -7 to -10, where pieces 0 and 4 have a fixed -7.
        st(p() + CLASS1B_PIECE_FALL, -7.0f - static_cast<f32>(reg(R_V0) & 3));
        KIT_CALL_NOADDR_WITH(22, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        st(p() + CLASS1B_PIECE_POSITION, mod_f(reg(R_V0), 40) - 20.0f);
        KIT_CALL_NOADDR_WITH(23, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        st(p() + CLASS1B_PIECE_POSITION + 4, mod_f(reg(R_V0), 160) - 80.0f);
        KIT_CALL_NOADDR_WITH(24, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        st(p() + CLASS1B_PIECE_POSITION + 8, mod_f(reg(R_V0), 40) - 20.0f);
      }
      // Turns the offsets into positions by adding the joint's. Pieces 1 and 2 had no offset and
      // so start exactly at the joint. This is done for variant 0 only; variant 1 keeps its
      // position as an offset.
      for (u32 k = 0; k < 12; k += 4) st(p() + CLASS1B_PIECE_POSITION + k, ld(p() + CLASS1B_PIECE_POSITION + k) + ld(reg(R_SP) + SETUP_J + k));
    } else if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1) {
      reg(R_A0) = p();
      reg(R_A1) = 0;
      reg(R_A2) = CLASS1B_PIECE_SIZE;
      KIT_CALL_NOADDR(25, eboot::memset);
      psp_store_u8(p() + CLASS1B_PIECE_ALPHA, 255);
      KIT_CALL_NOADDR_WITH(26, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // 0x92 is even, so putting the random bit in with an OR picks 146 or 147 without a carry.
      psp_store_u8(p() + CLASS1B_PIECE_PART, (reg(R_V0) & 1) | RING_PARTS);
      KIT_CALL_NOADDR_WITH(27, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // The age starts between 0 and -4, held in 16 bits (a remainder of 3 is stored as 0xFFFD),
      // so the pieces of one burst can be at different ages.
      psp_store_u16(p() + CLASS1B_PIECE_AGE, kit::neg(reg(R_V0) % 5));
      KIT_CALL_NOADDR_WITH(28, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      st(p() + CLASS1B_PIECE_POSITION + 8, 20.0f + mod_f(reg(R_V0), 10));
      KIT_CALL_NOADDR_WITH(29, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // The z value is read as an argument before the stores begin, so the distance of 20 to 29
      // survives while x, y and w become 0. The turn then puts the point on a circle of that
      // radius; v0 still holds the draw for its angle.
      set_quad(p() + CLASS1B_PIECE_POSITION, 0.0f, 0.0f, ld(p() + CLASS1B_PIECE_POSITION + 8), 0.0f);
      turn::about_y(p() + CLASS1B_PIECE_POSITION, static_cast<f32>(reg(R_V0) & 0xFFFF));
      KIT_CALL_NOADDR_WITH(30, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(p() + CLASS1B_PIECE_ANGLE_Z, reg(R_V0));
      st(p() + CLASS1B_PIECE_FALL, 1.0f);
      KIT_CALL_NOADDR_WITH(31, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // Written to the object by every piece of this variant, so the last one decides the
      // direction.
      psp_store_u8(o() + MANAGED_CLASS1B_SPIN_BACK, reg(R_V0) & 1);
      psp_store_u16(p() + CLASS1B_PIECE_LIFETIME, 10);
      set_quad(p() + CLASS1B_PIECE_SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
    }
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_ID) >> 24;
    reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
    KIT_CALL_NOADDR(32, managed_slots_alloc);
    // Stored before the test, so a piece that got no slot holds 0 here. The loop then goes on, and
    // the remaining pieces still ask for theirs.
    psp_store_u32(p() + CLASS1B_PIECE_SLOT, reg(R_V0));
    if (reg(R_V0) == 0) continue;
    // The slot carries the number of its piece, since the slots share one owner and could not be
    // told apart by that.
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, reg(R_S1));
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(33, managed_slot_set_owner);
  }
  reg(R_A0) = o();
  // The hook is looked up in the object's own table and runs when all pieces and slots are in
  // place, but before the state changes to run.
  KIT_CALL_TO_NOADDR(34, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(35, o(), CLASS1B_STATE_RUN, reg(R_SP) + SETUP_RECORD);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c9b9f0 class1b_kill: a0 object. Frees the pieces' slots (the slot words keep their
// values), then kills the object.
#define C1B_SLOT_WORD(i) (kit::reg(R_S0) + MANAGED_CLASS1B_PIECES + CLASS1B_PIECE_SIZE * (i) + CLASS1B_PIECE_SLOT)
KIT_ENTRIES(class1b_kill);
KIT_BODY(class1b_kill) {
  KIT_BEGIN(class1b_kill);
  // The count is worked out again from the variant byte, so that byte must not change after
  // set-up, or the number of slots released would not match those taken. The slot words are
  // addressed through s0, which must hold the object whenever the macro uses them.
  SLOT_RUN_RELEASE_COUNTED(piece_count(kit::reg(R_A0)), C1B_SLOT_WORD);
  KIT_END();
}
#undef C1B_SLOT_WORD

// 0x09c9ba90 class1b_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class1b_destroy);
KIT_BODY(class1b_destroy) {
  KIT_BEGIN(class1b_destroy);
  // Nothing here walks the pieces; their slots are given back by class1b_kill.
  MANAGED_CLASS_DESTRUCT(CLASS1B_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
