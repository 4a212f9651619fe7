// The debris burst: ten model pieces thrown out of a point, each with its own random velocity,
// falling, spinning and bouncing on the floor up to twice before it is gone; the burst ends
// after 150 frames or once every piece is. Its spawner, set-up, run, draw request, per-piece
// draw, release and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/kit/split_frame_close.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/debris_burst.h"
#include "game_records/game_sub/debris_piece.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub {
namespace {

// Runs a burst of model pieces as a managed object whose handler moves from set-up to flight to
// one of two end states. The spawner makes the object and links it in; set-up gives each piece a
// draw slot and random motion; the run then moves the pieces each frame and copies their places
// into the slots. The draw request passes on the slots that aren't hidden, and the per-piece draw
// finds its piece again through the index kept in the slot. Object, index and piece live in the
// guest registers s0, s1 and s2, which the small helpers read, so a method must load these before
// using them.
u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Offsets count from the current stack pointer, so this is valid only between the opening and the
// closing of the frame.
u32 sp(u32 offset) { return reg(R_SP) + offset; }

// The counter must exceed this value, so the pieces still move in frame 150 and the time is up in
// frame 151.
constexpr u32 LAST_FRAME = 150;
constexpr u32 PIECE_LAYER = 5, PIECE_PART = 0x49;
// This is -9.8 in single precision, added to the vertical speed once a frame with no time step.
// The constants below are given as bits for the same exactness: 0.001 and a full turn in radians.
constexpr f32 GRAVITY = std::bit_cast<f32>(0xC11CCCCDu);
constexpr f32 THOUSANDTH = std::bit_cast<f32>(0x3A83126Fu);
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr u32 GE_ALPHA_ABOVE_0 = 0xDBFF0006, GE_ALPHA_FROM_80 = 0xDBFF8007;

// The pieces are an array inside the object itself, so an index must stay below
// DEBRIS_BURST_PIECE_COUNT.
u32 piece(u32 i) { return o() + DEBRIS_BURST_PIECES + DEBRIS_PIECE_SIZE * i; }
u32 p(u32 offset) { return reg(R_S2) + offset; }
// Keeps the low ten bits of a draw, giving 0 to 1023, which the callers multiply by a thousandth.
f32 r10(u32 draw) { return static_cast<f32>(draw & 0x3FF); }
f32 radians(u32 units) { return static_cast<f32>(units) * 360.0f * std::bit_cast<f32>(0x37800000u) / 360.0f * TWO_PI; }

}  // namespace

// 0x09cb9a60 spawn_debris_burst: a0 position, a1 halfword, f12 size; v0 the object or 0. 32-byte
// frame: the size +0, s0 (object) +16, s1 (position) +20, s2 (halfword) +24, ra +28.
constexpr kit::frame_layout SPAWN_DEBRIS_BURST_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(spawn_debris_burst);
// Asks the object manager for a new object, sets it up, copies in what the caller passed and links
// it into the manager's list. The pieces aren't touched here; that is left to the set-up handler.
KIT_BODY(spawn_debris_burst) {
  KIT_BEGIN(spawn_debris_burst);
  KIT_FRAME_OPEN(SPAWN_DEBRIS_BURST_FRAME);
  // The arguments are moved out of a0, a1 and f12 first, because the calls below may overwrite
  // those registers.
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  st(sp(0), guest_regs.f[12]);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class_nocode);
  reg(R_S0) = reg(R_V0);
  // Without an object, s0 is 0 and the shared exit returns it, so nothing is written through a
  // null pointer.
  if (reg(R_S0) == 0) goto spawn_done;
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_init);
  // Only the low halfword is kept: 0x12345 is stored as 0x2345.
  psp_store_u16(o() + DEBRIS_BURST_HALF, reg(R_S2));
  st(o() + MANAGED_OBJECT_SIZE, ld(sp(0)));
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, 0);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S1) + k));
  // Linked in last, when the size, owner and position are already in place.
  managed_object_append(o());
  spawn_done:
  reg(R_V0) = o();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb9b38 debris_burst_init: a0 this; nine draws per piece that gets a slot. 48-byte frame:
// the handler copy +0, s0 (this) +16, s1 (index) +20, s2 (piece) +24, s3 (slot) +28, ra +32.
constexpr kit::frame_layout FRAME_OF_DEBRIS_BURST_INIT{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(debris_burst_init, inner(0x09cb9bc4));
// Walks the pieces once, asking for a slot for each and drawing nine random values for those that
// get one. The order of the draws fixes which value feeds which field, so moving one changes the
// whole burst.
KIT_BODY(debris_burst_init) {
  KIT_BEGIN(debris_burst_init);
  KIT_FRAME_OPEN(FRAME_OF_DEBRIS_BURST_INIT);
  reg(R_S0) = reg(R_A0);
  // This halfword is the frame counter that the run handler compares with LAST_FRAME.
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09cb9bc4);  // piece s1
  init_loop:
  reg(R_S2) = piece(reg(R_S1));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  // Stored even when it is 0, since the other methods take this word as the sign of whether the
  // piece can be shown.
  psp_store_u32(p(DEBRIS_PIECE_SLOT), reg(R_V0));
  reg(R_S3) = reg(R_V0);
  // A piece without a slot gets no random draws and no starting values here, so the next piece
  // takes up the random stream where the last one left it.
  if (reg(R_S3) == 0) goto init_next;
  // The way back from a slot to its piece: the per-piece draw is handed the slot alone and reads
  // this index.
  psp_store_u8(reg(R_S3) + MANAGED_SLOT_INDEX, reg(R_S1));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(2, managed_slot_set_owner);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The bounces left are 0, 1 or 2: a draw of 5 gives 2.
  psp_store_u16(p(DEBRIS_PIECE_BOUNCES), (reg(R_V0) & 0xFFFF) % 3);
  psp_store_u16(p(DEBRIS_PIECE_HALF_54), 0);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(p(DEBRIS_PIECE_POSITION + k), psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The scale runs from 1.5 to about 3.03 times the burst's size. A size of 2 and a draw of 500
  // give 2 * 1.5 * 1.5 = 4.5.
  st(p(DEBRIS_PIECE_SCALE), ld(o() + MANAGED_OBJECT_SIZE) * (1.0f + r10(reg(R_V0)) * THOUSANDTH) * 1.5f);
  KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Sideways speed is centred on zero, from -0.512 to 0.511 of the limit. The last five pieces
  // have twice the limit of the first five, which makes an inner and an outer spread. Size 2 and a
  // draw of 1023 give 2 * 40 * 0.511 = 40.88 for piece 0.
  st(p(DEBRIS_PIECE_VELOCITY), ld(o() + MANAGED_OBJECT_SIZE) * (reg(R_S1) < 5 ? 40.0f : 80.0f) *
                            (r10(reg(R_V0)) - 512.0f) * THOUSANDTH);
  KIT_CALL_NOADDR_WITH(6, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Dividing by the scale makes larger pieces rise more slowly, so the scale has to be stored
  // before this. The size is a factor of both and cancels out: a draw of 0 with scale 4.5 and size
  // 2 gives 200 / 4.5, about 44.4. The size must not be 0.
  st(p(DEBRIS_PIECE_VELOCITY + 4),
     ld(o() + MANAGED_OBJECT_SIZE) * (100.0f + 70.0f * r10(reg(R_V0)) * THOUSANDTH) / ld(p(DEBRIS_PIECE_SCALE)));
  KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  st(p(DEBRIS_PIECE_VELOCITY + 8), ld(o() + MANAGED_OBJECT_SIZE) * (reg(R_S1) < 5 ? 40.0f : 80.0f) *
                                (r10(reg(R_V0)) - 512.0f) * THOUSANDTH);
  KIT_CALL_NOADDR_WITH(8, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(p(DEBRIS_PIECE_ANGLES), reg(R_V0));
  KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(p(DEBRIS_PIECE_ANGLES + 2), reg(R_V0));
  KIT_CALL_NOADDR_WITH(10, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  psp_store_u16(p(DEBRIS_PIECE_ANGLES + 4), reg(R_V0));
  KIT_CALL_NOADDR_WITH(11, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Spin runs from -2047 to 2048 units a frame. Negative values are stored as wrapped halfwords,
  // which the 16-bit addition in the run handler turns back correctly.
  psp_store_u16(p(DEBRIS_PIECE_SPIN), kit::sub(reg(R_V0) & 0xFFF, 0x7FF));
  init_next:
  reg(R_S1) = reg(R_S1) + 1;
  if (reg(R_S1) < DEBRIS_BURST_PIECE_COUNT) goto init_loop;
  // The run handler is installed only after the loop, when each piece has had its slot request.
  MANAGED_STATE_SET(12, o(), DEBRIS_BURST_STATE_RUN, sp(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb9ee8 debris_burst_run: a0 this, once a frame. 48-byte frame: the handler copy +0, s0
// (this) +16, s1 (index) +20, s2 (piece) +24, s3 (finished) +28, ra +32.
constexpr kit::frame_layout FRAME_OF_DEBRIS_BURST_RUN{48, {
    {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(debris_burst_run, inner(0x09cb9f98), inner(0x09cba138), inner(0x09cba13c));
// Counts the frame, then moves each unfinished piece, applies gravity and spin, and tests it
// against the floor. It ends the burst either by the counter, before moving anything, or when each
// piece was already finished at the start of the frame.
KIT_BODY(debris_burst_run) {
  KIT_BEGIN(debris_burst_run);
  KIT_FRAME_OPEN(FRAME_OF_DEBRIS_BURST_RUN);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, psp_load_u16(o() + MANAGED_OBJECT_HALF_56) + 1);
  // Read back as a signed halfword. On the frame that passes the limit the drawn flag goes off and
  // the pieces stay where they were.
  if (kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56))) > static_cast<s32>(LAST_FRAME)) {
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(1, o(), DEBRIS_BURST_STATE_TIME_UP, sp(0));
    goto run_return;
  }
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_S3) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x09cb9f98);  // piece s1
  run_loop:
  reg(R_S2) = piece(reg(R_S1));
  // Each slot is hidden first and shown again only at the end of a full step, so a finished or
  // just finished piece stays hidden without further work.
  if (psp_load_u32(p(DEBRIS_PIECE_SLOT)) != 0) {
    const u32 slot = psp_load_u32(p(DEBRIS_PIECE_SLOT));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  if (psp_load_u16(p(DEBRIS_PIECE_BOUNCES)) == DEBRIS_PIECE_BOUNCES_FINISHED) {
    reg(R_S3) = reg(R_S3) + 1;
    goto run_next;
  }
  // The old velocity moves the piece before gravity changes it: height 10 with speed 2 goes to 12,
  // and the speed then becomes -7.8.
  for (u32 k = 0; k < 12; k += 4) st(p(DEBRIS_PIECE_POSITION + k), ld(p(DEBRIS_PIECE_POSITION + k)) + ld(p(DEBRIS_PIECE_VELOCITY + k)));
  st(p(DEBRIS_PIECE_VELOCITY + 4), ld(p(DEBRIS_PIECE_VELOCITY + 4)) + GRAVITY);
  // Only the third angle spins. The halfword wraps at a full turn, so 0xFFF0 plus 0x20 gives 0x10.
  psp_store_u16(p(DEBRIS_PIECE_ANGLES + 4), psp_load_u16(p(DEBRIS_PIECE_ANGLES + 4)) + psp_load_u16(p(DEBRIS_PIECE_SPIN)));
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = p(DEBRIS_PIECE_POSITION);
  KIT_CALL_NOADDR(2, collision_floor_height_below);
  // The floor height comes back in f0 and is used again below, so no guest call may be put between
  // here and the bounce.
  if (ld(p(DEBRIS_PIECE_POSITION + 4)) <= guest_regs.f[0]) {
    // Taking one from 0 wraps to 0xFFFF, which marks the piece as finished. It is counted in s3
    // from the next frame on, so the burst ends one frame after its last piece lands.
    psp_store_u16(p(DEBRIS_PIECE_BOUNCES), kit::sub(psp_load_u16(p(DEBRIS_PIECE_BOUNCES)), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(p(DEBRIS_PIECE_BOUNCES)))) < 0) goto run_next;
    // Set exactly on the floor, so that a deep step doesn't leave the piece below it. The fall,
    // gravity included, is then halved and turned: -17.6 becomes 8.8.
    st(p(DEBRIS_PIECE_POSITION + 4), guest_regs.f[0]);
    st(p(DEBRIS_PIECE_VELOCITY + 4), ld(p(DEBRIS_PIECE_VELOCITY + 4)) * -0.5f);
  }
  if (psp_load_u32(p(DEBRIS_PIECE_SLOT)) != 0) {
    const u32 slot = psp_load_u32(p(DEBRIS_PIECE_SLOT));
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(p(DEBRIS_PIECE_POSITION + k)));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }
  run_next:
  reg(R_S1) = reg(R_S1) + 1;
  if (reg(R_S1) < DEBRIS_BURST_PIECE_COUNT) goto run_loop;
  if (reg(R_S3) == DEBRIS_BURST_PIECE_COUNT) {
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MANAGED_STATE_SET(3, o(), STATE_ALL_DOWN, sp(0));
  }
  // The return is in two parts because control can also enter at the second label, where ra has
  // already been reloaded.
  KIT_LABEL(0x09cba138);  // the shared return
  run_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09cba13c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09cba398 debris_burst_queue_draw: every shown piece's slot into layer 5. 16-byte frame: s0
// (this) +0, s1 (index) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_DEBRIS_BURST_QUEUE_DRAW{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(debris_burst_queue_draw, inner(0x09cba3b0));
// Adds an entry for each slot the last run left visible. It relies on the hidden flag alone and
// doesn't look at the bounces.
KIT_BODY(debris_burst_queue_draw) {
  KIT_BEGIN(debris_burst_queue_draw);
  KIT_FRAME_OPEN(FRAME_OF_DEBRIS_BURST_QUEUE_DRAW);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09cba3b0);  // piece s1
  queue_loop:
  // The slot is tested first, so the flags aren't read through a null pointer.
  if (psp_load_u32(piece(reg(R_S1)) + DEBRIS_PIECE_SLOT) != 0 &&
      (psp_load_u32(psp_load_u32(piece(reg(R_S1)) + DEBRIS_PIECE_SLOT) + MANAGED_SLOT_FLAGS) & MANAGED_SLOT_HIDDEN) == 0) {
    MANAGED_QUEUE_SLOT(1, PIECE_LAYER, psp_load_u32(piece(reg(R_S1)) + DEBRIS_PIECE_SLOT));
  }
  reg(R_S1) = reg(R_S1) + 1;
  if (reg(R_S1) < DEBRIS_BURST_PIECE_COUNT) goto queue_loop;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cba158 debris_burst_draw_piece: a0 this, a1 the slot. 128-byte frame: the matrix +0, the
// scale +64, the angles +80; s0 (this) +96, s1 (slot) +100, ra +104.
constexpr kit::frame_layout FRAME_OF_DEBRIS_BURST_DRAW_PIECE{128, {{R_S0, 96}, {R_S1, 100}, {R_RA, 104}}};
KIT_ENTRIES(debris_burst_draw_piece);
// Builds the piece's matrix from its scale, angles and slot position, multiplies the camera's
// rotation into it, and draws one part of the shared model with it.
KIT_BODY(debris_burst_draw_piece) {
  KIT_BEGIN(debris_burst_draw_piece);
  KIT_FRAME_OPEN(FRAME_OF_DEBRIS_BURST_DRAW_PIECE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const u32 pc = piece(psp_load_u8(reg(R_S1) + MANAGED_SLOT_INDEX));
    // One scale serves all three axes, while each angle is converted separately.
    for (u32 k = 0; k < 3; ++k) {
      st(sp(80 + 4 * k), radians(psp_load_u16(pc + DEBRIS_PIECE_ANGLES + 2 * k)));
      st(sp(64 + 4 * k), ld(pc + DEBRIS_PIECE_SCALE));
    }
  }
  reg(R_A0) = sp(64);
  reg(R_A1) = sp(80);
  reg(R_A2) = reg(R_S1) + MANAGED_SLOT_POSITION;
  reg(R_A3) = 6;
  reg(R_T0) = sp(0);
  KIT_CALL_NOADDR(1, eboot::transform_matrix_compose);
  {
    // M = K M on the 3 x 3 part: row i of the result is the sum of K[i][k] times row k of M.
    const u32 k = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD;
    // The product needs a buffer of its own, since writing into M row by row would spoil rows that
    // later sums still read.
    f32 out[3][3];
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        f32 s = ld(k + 16 * i) * ld(sp(4 * j));
        s = s + ld(k + 16 * i + 4) * ld(sp(16 + 4 * j));
        s = s + ld(k + 16 * i + 8) * ld(sp(32 + 4 * j));
        out[i][j] = s;
      }
    }
    for (u32 i = 0; i < 3; ++i) {
      // Only nine entries are written back, so the position in the last row stays as composed.
      for (u32 j = 0; j < 3; ++j) st(sp(16 * i + 4 * j), out[i][j]);
    }
  }
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = PIECE_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(2, eboot::model_part_color2_set);
  // Changes the alpha setting for this draw; the second word after the draw sets the other one, so
  // the two must stay around model_draw.
  ge_emit(GE_ALPHA_ABOVE_0);
  reg(R_A0) = sp(0);
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + 16;
  KIT_CALL_NOADDR(3, eboot::world_matrix_scaled_load);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = PIECE_PART;
  KIT_CALL_NOADDR(4, eboot::model_draw);
  ge_emit(GE_ALPHA_FROM_80);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cba410 debris_burst_release: a0 this; every piece's slot back, then the object dead.
// 16-byte frame: s0 (this) +0, s1 (index) +4, ra +12.
constexpr kit::frame_layout FRAME_OF_DEBRIS_BURST_RELEASE{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(debris_burst_release, inner(0x09cba430));
// Hands back each slot, hidden ones included, before the object itself is killed, as the slot
// words are stored in the object. They aren't cleared, so they must not be followed afterwards.
KIT_BODY(debris_burst_release) {
  KIT_BEGIN(debris_burst_release);
  KIT_FRAME_OPEN(FRAME_OF_DEBRIS_BURST_RELEASE);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09cba430);  // piece s1
  release_loop:
  if (psp_load_u32(piece(reg(R_S1)) + DEBRIS_PIECE_SLOT) != 0) {
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = psp_load_u32(piece(reg(R_S1)) + DEBRIS_PIECE_SLOT);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(1, managed_slots_free);
  }
  reg(R_S1) = reg(R_S1) + 1;
  if (reg(R_S1) < DEBRIS_BURST_PIECE_COUNT) goto release_loop;
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_kill);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cba480 debris_burst_destroy: a0 this or 0, a1 the delete flag.
KIT_ENTRIES(debris_burst_destroy);
// A null object returns 0 in v0. The delete flag decides whether the memory is given back after
// the object is torn down.
KIT_BODY(debris_burst_destroy) {
  KIT_BEGIN(debris_burst_destroy);
  MANAGED_CLASS_DESTRUCT(DEBRIS_BURST_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
