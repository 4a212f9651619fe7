// The rest-point flyer (class 0x2a, 192 bytes): a small creature that sits at one of the stage's
// rest points, turns there in little hops and now and then flies to another free rest point,
// landing with a short swoop. The rest points are one table shared by every flyer. Game thread
// only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/collision_map/shape_math.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/rest_point_flyer.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;
namespace sm = shape_math;

// Runs one small creature through rest, turn, take-off, flight and landing, one frame per
// class2a_update call, against a point table shared by its kind. rest_points_setup has to fill
// that table before class2a_init picks a point, timers, a heading, a colour and a draw slot. State
// changes come from two places: class2a_update moves on by timers and distances, while
// class2a_motion_step turns rest into take-off and landing into rest when a motion sequence ends.
// Registers carry arguments and results between calls, and the helpers that go through o() work
// only once a method has put the object in s0.
u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Valid only while the calling method's frame is open, and the offset has to stay inside that
// method's frame layout.
u32 sp(u32 offset) { return reg(R_SP) + offset; }
s32 half(u32 a) { return kit::as_signed(kit::sext16(psp_load_u16(a))); }
// Variant, hold and sequence bytes use 0xFF as -1, so they have to be sign-extended before they
// are compared.
s32 sbyte(u32 a) { return kit::as_signed(kit::sext8(psp_load_u8(a))); }

// Built from its bits so that the constant is exactly the float 6.2831855.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// Motion modes.
constexpr u32 MODE_REST = 0, MODE_FLY = 1, MODE_LIFT = 2, MODE_SETTLE = 3, MODE_READY = 4;
// States.
constexpr u32 REST = 0, TAKE_OFF = 1, LANDING = 2, FLIGHT = 3, TURN = 4;

// Played only for flights of more than 1000 units from start to target; shorter ones are silent.
constexpr u32 LONG_TAKE_OFF_SOUND = 44, LONG_LANDING_SOUND = 45;

u32 object_x() { return o() + MANAGED_OBJECT_POSITION; }
u32 object_y() { return o() + MANAGED_OBJECT_POSITION + 4; }
u32 object_z() { return o() + MANAGED_OBJECT_POSITION + 8; }
// Each point is a quad of 16 bytes, so point 2 starts 32 bytes into the positions. The index is
// not checked against REST_POINT_COUNT.
u32 point_entry(u32 point) { return psp_load_u32(REST_POINT_POSITIONS) + 16 * point; }
// Copies the raw words, so all four components, the last one included, arrive bit for bit.
void copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
// A full turn is 65536 units, so 16384 units give 90 degrees and then a quarter of TWO_PI. The
// float operations run in this order; regrouping them can change the last bits of the result.
f32 radians(u32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
f32 fabs32(f32 x) { return x < 0.0f ? -x : x; }
// Reads the result register of the random16 call just made, so it has to be used before another
// call overwrites v0. Only the low 16 bits count: 0x10001 is a draw of 1.
u32 draw16() { return reg(R_V0) & 0xFFFF; }
// The step is only meaningful within its state, so the two bytes are changed together; a leftover
// step would enter the new state in the middle.
void store_state(u32 state, u32 step) {
  psp_store_u8(o() + REST_POINT_FLYER_STATE, state);
  psp_store_u8(o() + REST_POINT_FLYER_STEP, step);
}
void add_float(u32 a, f32 v) { st(a, ld(a) + v); }
sm::Vec position() { return sm::load(o() + MANAGED_OBJECT_POSITION); }
// class2a_init sets it to 1.2. It scales the drawn model as well as the take-off and swoop speeds,
// so changing it alters the movement too.
f32 size() { return ld(o() + REST_POINT_FLYER_SIZE_FACTOR); }
// Yaw 0 moves along +z and yaw 16384 along +x. The two axes have their own speeds, so the path
// follows the yaw only while both are equal, as the take-off keeps them.
void step_along_yaw() {
  const f32 a = radians(psp_load_u16(o() + REST_POINT_FLYER_YAW));
  add_float(object_x(), mm::sin(a) * ld(o() + REST_POINT_FLYER_X_SPEED));
  add_float(object_z(), mm::cos(a) * ld(o() + REST_POINT_FLYER_Z_SPEED));
}
void speed_up(u32 field, f32 by) {
  if (ld(field) < 40.0f) add_float(field, by);
}
// The three-dimensional distance of two quads.
f32 distance(u32 a, u32 b) { return sm::length(sm::sub(sm::load(a), sm::load(b))); }
// One axis of the swoop: on the target once within 20, else one speed step.
void swoop_axis(u32 axis, u32 target, u32 speed) {
  // The snap band has to be wider than what one step can leave over. At size 1.2 the horizontal
  // swoop step is 24, so a distance of 40 becomes 16 and the next frame lands on the target.
  if (fabs32(ld(target) - ld(axis)) <= 20.0f) {
    // Copies the target's value instead of approaching it, which lets class2a_update test the
    // arrival with exact float equality.
    st(axis, ld(target));
  } else {
    add_float(axis, ld(speed));
  }
}
// Whether some point other flyers leave free may be flown to from the held one.
bool free_point_reachable(u32 held, u32 count) {
  // A count of 0 skips the loop and gives false, which also keeps class2a_pick_rest_point from
  // taking a remainder by zero.
  for (u32 c = 0; c < count; ++c) {
    // The move matrix is read by rows: the held point picks the row and the candidate the column.
    // With 3 points, going from 1 to 2 is byte 1 * 3 + 2 = 5. Only the value 1 allows the move.
    if (psp_load_u8(REST_POINT_OCCUPIED + c) == 0 &&
        psp_load_u8(psp_load_u32(REST_POINT_MOVES) + held * count + c) == 1) {
      return true;
    }
  }
  return false;
}

// After a long flight the landing sound starts once fewer than 43 x-speed steps are left.
bool landing_sound_due() {
  // START still holds the place of departure here, so this measures the whole flight and not what
  // is left of it. Exactly 1000 counts as short.
  if (!(distance(o() + REST_POINT_FLYER_TARGET, o() + REST_POINT_FLYER_START) > 1000.0f)) return false;
  // Only the horizontal distance counts towards the steps left; the height is left out.
  const f32 d = sm::length({ld(o() + REST_POINT_FLYER_TARGET) - ld(object_x()), 0.0f, ld(o() + REST_POINT_FLYER_TARGET + 8) - ld(object_z()), 0.0f});
  // The quotient is truncated before the comparison: 430 left at speed 10 gives 43 and is not due,
  // 429 gives 42 and is.
  return kit::as_signed(kit::trunc_w(fabs32(d) / fabs32(ld(o() + REST_POINT_FLYER_X_SPEED)))) < 0x2B;
}

}  // namespace

// sound_effect_request_at(SoundManager, 3, ID, 0, 96, class code, position, 2, 0, 0, 0.0).
#define FLYER_SOUND(N, ID)                                                  \
  do {                                                                      \
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                            \
    reg(R_A1) = 3;                                                          \
    reg(R_A2) = (ID);                                                       \
    reg(R_A3) = 0;                                                          \
    reg(R_T0) = 96;                                                         \
    reg(R_T1) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);        \
    reg(R_T2) = o() + MANAGED_OBJECT_POSITION;                              \
    reg(R_T3) = 2;                                                          \
    psp_store_u32(sp(0), 0);                                                \
    psp_store_u32(sp(4), 0);                                                \
    st(sp(8), 0.0f);                                                        \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at);                     \
  } while (0)

// 0x09cb6628 rest_points_setup: a0 number of points N (byte), a1 their positions, a2 the mesh
// group per motion mode, a3 the N x N move matrix. Every point starts free.
KIT_BODY(rest_points_setup) {
  KIT_ENTER(rest_points_setup);
  // Only the low byte of a0 is kept, and the loop below masks the same way, so an argument of
  // 0x104 means 4 points in both places.
  psp_store_u8(REST_POINT_COUNT, reg(R_A0));
  // Marks beyond the new count keep their old values; nothing reads them while the count stays the
  // same.
  for (u32 i = 0; i < (reg(R_A0) & 0xFF); ++i) psp_store_u8(REST_POINT_OCCUPIED + i, 0);
  // This and the next two stores keep the callers' addresses, not copies, so the three tables have
  // to stay in place for as long as flyers use them.
  psp_store_u32(REST_POINT_POSITIONS, reg(R_A1));
  psp_store_u32(REST_POINT_MODEL_PARTS, reg(R_A2));
  psp_store_u32(REST_POINT_MOVES, reg(R_A3));
  KIT_RETURN();
}

// 0x09cb66f8 spawn_class2a: a new flyer at the list's newest end. 16-byte frame: s0 (object) +0,
// ra +4.
constexpr kit::frame_layout SPAWN_CLASS2A_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(spawn_class2a);
KIT_BODY(spawn_class2a) {
  KIT_BEGIN(spawn_class2a);
  KIT_FRAME_OPEN(SPAWN_CLASS2A_FRAME);
  // The object manager is the argument of the allocation, and its result in v0 is moved to s0 so
  // that it survives the calls that follow.
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class2a);
  reg(R_S0) = reg(R_V0);
  // With no object to be had, the spawn ends here and leaves the manager's list and count as they
  // were.
  if (o() != 0) {
    reg(R_A0) = o();
    KIT_CALL_NOADDR(2, managed_object_init);
    // Appended only after managed_object_init has run, so the list never receives an object that
    // has not been set up.
    managed_object_append(o());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb6960 class2a_queue_draw: a0 this; its slot into render layer 5. 16-byte frame: ra +0.
constexpr kit::frame_layout CLASS2A_QUEUE_DRAW_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(class2a_queue_draw);
KIT_BODY(class2a_queue_draw) {
  KIT_BEGIN(class2a_queue_draw);
  KIT_FRAME_OPEN(CLASS2A_QUEUE_DRAW_FRAME);
  // The slot address is passed on unchecked; class2a_init sets the drawn flag only when it did get
  // a slot.
  MANAGED_QUEUE_SLOT(1, 5, psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb6798 class2a_draw: a0 this, a1 its slot (not read). Only the group's base material and
// the one the motion shows stay opaque; then the group is drawn turned by the yaw, tinted with
// the flyer's colour. 128-byte frame: the scale +0, the angles +16, the matrix +32..+95; s0 (this)
// +96, s1 (the model instance) +100, s2 (material count) +104, s3 (their index list) +108, s4
// (the index i) +112, ra +116.
constexpr kit::frame_layout CLASS2A_DRAW_FRAME{
    128, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_S4, 112}, {R_RA, 116}}};
KIT_ENTRIES(class2a_draw, inner(0x09cb67e0), inner(0x09cb6818));
KIT_BODY(class2a_draw) {
  KIT_BEGIN(class2a_draw);
  KIT_FRAME_OPEN(CLASS2A_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A0) = psp_load_u32(reg(R_S1));
  // The group is sign-extended for the two lookups but passed as an unsigned half to the colour
  // calls, and model_draw gets only its low byte.
  reg(R_A1) = kit::sext16(psp_load_u16(o() + REST_POINT_FLYER_GROUP));
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  // Only the low byte of the result is the material count: 0x103 means 3 entries.
  reg(R_S2) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S1));
  reg(R_A1) = kit::sext16(psp_load_u16(o() + REST_POINT_FLYER_GROUP));
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S3) = reg(R_V0);
  reg(R_S4) = 0;
  // The loop tests its condition at the bottom, so a group without materials has to skip it or
  // entry 0 would be read anyway.
  if (reg(R_S2) == 0) goto draw_group;
material_loop:
  KIT_LABEL(0x09cb67e0);  // the material loop
  {
    // The list holds material numbers, not addresses: entry i names a record of 16 bytes in the
    // instance's material array.
    const u32 material = psp_load_u32(reg(R_S1) + 8) + 16 * psp_load_u8(reg(R_S3) + reg(R_S4));
    // Entry 0 is the base and is shown for any variant. The variant counts from the same list, so
    // variant 2 shows entry 2, and a variant of 0 or one past the count leaves just the base.
    const bool shown = reg(R_S4) == 0 || kit::as_signed(reg(R_S4)) == sbyte(o() + REST_POINT_FLYER_VARIANT);
    // Hidden entries are written as well, because the byte still holds what an earlier frame's
    // variant put there.
    psp_store_u8(material + 3, shown ? 255 : 0);
  }
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (kit::slt(reg(R_S4), reg(R_S2))) goto material_loop;
draw_group:
  KIT_LABEL(0x09cb6818);  // the matrix and the draw
  // The same factor on all three axes keeps the model's proportions; the fourth word is filled
  // with 0.
  for (u32 k = 0; k < 3; ++k) st(sp(4 * k), size());
  st(sp(12), 0.0f);
  st(sp(16), 0.0f);
  // Of the three angles only the middle one is set, which turns the flyer about the vertical axis.
  st(sp(20), radians(psp_load_u16(o() + REST_POINT_FLYER_YAW)));
  st(sp(24), 0.0f);
  st(sp(28), 0.0f);
  reg(R_A0) = sp(0);
  reg(R_A1) = sp(16);
  reg(R_A2) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A3) = 2;
  reg(R_T0) = sp(32);
  KIT_CALL_NOADDR(3, eboot::transform_matrix_compose);
  // The composed matrix is loaded before the colours and the draw, since model_draw is not given
  // the matrix itself.
  reg(R_A0) = sp(32);
  reg(R_A1) = reg(R_S1) + 16;
  KIT_CALL_NOADDR(4, eboot::world_matrix_scaled_load);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(o() + REST_POINT_FLYER_GROUP);
  // The colour word is passed as its three lowest bytes, in memory order; its fourth byte is not
  // passed on.
  reg(R_A2) = psp_load_u8(o() + REST_POINT_FLYER_COLOUR);
  reg(R_A3) = psp_load_u8(o() + REST_POINT_FLYER_COLOUR + 1);
  reg(R_T0) = psp_load_u8(o() + REST_POINT_FLYER_COLOUR + 2);
  KIT_CALL_NOADDR(5, eboot::model_part_color_set);
  // All arguments are loaded again, because the call before may have overwritten the argument
  // registers.
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(o() + REST_POINT_FLYER_GROUP);
  reg(R_A2) = psp_load_u8(o() + REST_POINT_FLYER_COLOUR);
  reg(R_A3) = psp_load_u8(o() + REST_POINT_FLYER_COLOUR + 1);
  reg(R_T0) = psp_load_u8(o() + REST_POINT_FLYER_COLOUR + 2);
  KIT_CALL_NOADDR(6, eboot::model_part_color2_set);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = psp_load_u8(o() + REST_POINT_FLYER_GROUP);
  KIT_CALL_NOADDR(7, eboot::model_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb6980 class2a_init: a0 this; the first frame's state: size, rest point, colour and slot,
// then the running state (or the slotless one). 32-byte frame: the handler copy +0, s0 (this)
// +16, ra +20.
constexpr kit::frame_layout CLASS2A_INIT_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class2a_init);
KIT_BODY(class2a_init) {
  KIT_BEGIN(class2a_init);
  KIT_FRAME_OPEN(CLASS2A_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_43, 0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_58, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_64, 0);
  // Has to be set before the flyer first moves or is drawn, as the speeds and the scale are
  // multiplied by it.
  psp_store_u32(o() + REST_POINT_FLYER_SIZE_FACTOR, 0x3F99999A);  // 1.2
  reg(R_A0) = o();
  // Runs before the colour draw, so the random stream is used in a fixed order: the point (one or
  // more draws), timer A, the heading, then the colour. Moving a draw changes the results of those
  // after it.
  KIT_CALL_NOADDR(1, class2a_reset_at_point);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // One low-bit pattern in eight gets a tint: a draw of 0x1A has low bits 2 and goes on to the
  // table, 0x1B has 3 and stays white.
  if ((draw16() & 7) != 2) {
    psp_store_u32(o() + REST_POINT_FLYER_COLOUR, 0xFFFFFFFF);
  } else {
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // The second draw picks one of three colours: 5 % 3 = 2 takes the word at offset 8.
    psp_store_u32(o() + REST_POINT_FLYER_COLOUR, psp_load_u32(FLYER_COLOURS + 4 * (draw16() % 3)));
  }
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  // The top byte of the object id is its class code, 0x2A here, and tags the slot request.
  reg(R_A2) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);
  reg(R_A3) = (psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_CLASS_04) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(4, managed_slots_alloc);
  // Stored even when it is 0, because class2a_update uses this word to decide whether there is a
  // slot to move.
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, 0);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(5, managed_slot_set_owner);
    // The drawn flag and the start hook belong to the branch with a slot; without one the flyer is
    // neither marked as drawn nor started.
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
    reg(R_A0) = o();
    // The hook is fetched through the object's virtual table, so the object's vtable word has to
    // be set before this method runs.
    KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
    MANAGED_STATE_SET(7, o(), REST_POINT_FLYER_STATE_RUNNING, sp(0));
  } else {
    MANAGED_STATE_SET(8, o(), REST_POINT_FLYER_STATE_NO_SLOT, sp(0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb7fe0 class2a_reset_at_point: a0 this; to a newly picked rest point, at rest, facing a
// random eighth of a turn. 16-byte frame: s0 (this) +0, ra +4.
constexpr kit::frame_layout CLASS2A_RESET_AT_POINT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class2a_reset_at_point);
KIT_BODY(class2a_reset_at_point) {
  KIT_BEGIN(class2a_reset_at_point);
  KIT_FRAME_OPEN(CLASS2A_RESET_AT_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  // Chooses the point first, since the position below is read from the entry of the point now
  // held.
  KIT_CALL_NOADDR(1, class2a_pick_rest_point);
  copy_quad(o() + MANAGED_OBJECT_POSITION, point_entry(psp_load_u8(o() + REST_POINT_FLYER_POINT)));
  psp_store_u16(o() + REST_POINT_FLYER_YAW, 0);
  store_state(REST, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // Gives 30, 60, 90, 120 or 150 frames: a draw of 4 makes 4 * 30 + 30 = 150.
  psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, (draw16() % 5) * 30 + 30);
  psp_store_u16(o() + REST_POINT_FLYER_TIMER_B, 30);
  KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  // The heading counts sixteenths but takes the eighth's number as it is.
  psp_store_u8(o() + REST_POINT_FLYER_HEADING, reg(R_V0) & 7);
  // Seven eighths is the largest value, 57344, so the product fits the 16-bit yaw.
  psp_store_u16(o() + REST_POINT_FLYER_YAW, (reg(R_V0) & 7) * 8192);
  // Comes last and sets the mesh group, the variant and the hold, so that the first draw has a
  // valid motion.
  KIT_CALL_NOADDR_WITH(4, class2a_set_motion, o(), MODE_REST);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb7f40 class2a_pick_rest_point: a0 this; draws points until one is free and may be flown
// to from the held one, then moves the occupied mark there. A table that leaves no such point
// (or has no points) keeps the flyer where it is instead of drawing for ever. 16-byte frame: s0
// (this) +0, ra +4.
constexpr kit::frame_layout CLASS2A_PICK_REST_POINT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class2a_pick_rest_point);
KIT_BODY(class2a_pick_rest_point) {
  KIT_BEGIN(class2a_pick_rest_point);
  KIT_FRAME_OPEN(CLASS2A_PICK_REST_POINT_FRAME);
  reg(R_S0) = reg(R_A0);
  // The loop below has no other way out than finding a point, so it may only start when one
  // exists. Nothing in the loop changes the table until it succeeds.
  if (free_point_reachable(psp_load_u8(o() + REST_POINT_FLYER_POINT), psp_load_u8(REST_POINT_COUNT))) {
    for (;;) {
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      {
        const u32 n = psp_load_u8(REST_POINT_COUNT);
        // Uses the same count as the matrix row below. With 3 points the draws 1, 5 and 3 try the
        // points 1, 2 and 0.
        const u32 c = draw16() % n;
        const u32 p = psp_load_u8(o() + REST_POINT_FLYER_POINT);
        if (psp_load_u8(REST_POINT_OCCUPIED + c) == 0 && psp_load_u8(psp_load_u32(REST_POINT_MOVES) + p * n + c) == 1) {
          // The old mark is cleared before the new one is set. If the matrix allows a move to the
          // held point itself and its mark is clear, c equals p, and the other order would leave
          // the held point marked free.
          psp_store_u8(REST_POINT_OCCUPIED + p, 0);
          psp_store_u8(o() + REST_POINT_FLYER_POINT, c);
          // Marked at once, before the flight begins, so that no other flyer picks the same point
          // while this one is on its way.
          psp_store_u8(REST_POINT_OCCUPIED + c, 1);
          break;
        }
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb7db8 class2a_set_motion: a0 this, a1 motion mode; its mesh group and the first step of
// its sequence (variant 0 held for ever without one).
KIT_BODY(class2a_set_motion) {
  KIT_ENTER(class2a_set_motion);
  {
    const u32 self = reg(R_A0), mode = reg(R_A1) & 0xFF;
    psp_store_u8(self + REST_POINT_FLYER_MODE, mode);
    // The group table holds one half-word per motion mode, in the order of the MODE constants.
    psp_store_u16(self + REST_POINT_FLYER_GROUP, psp_load_u16(psp_load_u32(REST_POINT_MODEL_PARTS) + 2 * mode));
    const u32 sequence = psp_load_u32(FLYER_MOTIONS + 4 * mode);
    psp_store_u32(self + REST_POINT_FLYER_SEQUENCE, sequence);
    psp_store_u8(self + REST_POINT_FLYER_SEQUENCE_AT, 0);
    // A mode without a sequence gets a hold of -1, which class2a_motion_step takes as nothing to
    // do, so such a mode never ends by itself. State changes that wait for the end of MODE_READY
    // or MODE_SETTLE need a sequence there.
    if (sequence == 0) {
      psp_store_u8(self + REST_POINT_FLYER_VARIANT, 0);
      psp_store_u8(self + REST_POINT_FLYER_HOLD, 0xFF);
    } else {
      // A sequence is a row of byte pairs {variant, hold}; the first pair takes effect at once,
      // without waiting for a motion step.
      psp_store_u8(self + REST_POINT_FLYER_VARIANT, psp_load_u8(sequence));
      psp_store_u8(self + REST_POINT_FLYER_HOLD, psp_load_u8(sequence + 1));
    }
  }
  KIT_RETURN();
}

// 0x09cb7e30 class2a_motion_step: a0 this; one frame of the motion sequence. Its end step
// {-1, position} continues at that position; the ends of motions 4 and 3 start the take-off and
// the rest. 16-byte frame: s0 (this) +0, ra +4.
constexpr kit::frame_layout CLASS2A_MOTION_STEP_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class2a_motion_step);
KIT_BODY(class2a_motion_step) {
  KIT_BEGIN(class2a_motion_step);
  KIT_FRAME_OPEN(CLASS2A_MOTION_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  if (sbyte(o() + REST_POINT_FLYER_HOLD) == -1) goto motion_done;
  // The hold counts the extra frames: {2, 1} shows variant 2 while the hold goes from 1 to 0, and
  // the call after that moves on.
  if (sbyte(o() + REST_POINT_FLYER_HOLD) >= 1) {
    psp_store_u8(o() + REST_POINT_FLYER_HOLD, psp_load_u8(o() + REST_POINT_FLYER_HOLD) - 1);
    goto motion_done;
  }
  {
    // The position advances before the step is read. It is sign-extended for the address, so
    // positions up to 127 reach forward in the sequence.
    const u32 at = kit::add(psp_load_u8(o() + REST_POINT_FLYER_SEQUENCE_AT), 1) & 0xFF;
    psp_store_u8(o() + REST_POINT_FLYER_SEQUENCE_AT, at);
    const u32 s = kit::add(psp_load_u32(o() + REST_POINT_FLYER_SEQUENCE), kit::mul(2, kit::sext8(at)));
    // The end pair's second byte becomes the position, and since the next advance adds one first,
    // an end of {-1, 0} is followed by step 1.
    if (sbyte(s) == -1) psp_store_u8(o() + REST_POINT_FLYER_SEQUENCE_AT, psp_load_u8(s + 1));
    psp_store_u8(o() + REST_POINT_FLYER_VARIANT, psp_load_u8(s));
    psp_store_u8(o() + REST_POINT_FLYER_HOLD, psp_load_u8(s + 1));
  }
  // Only a variant of -1, just read from the end pair, goes past this point; what follows replaces
  // it before the frame is drawn.
  if (sbyte(o() + REST_POINT_FLYER_VARIANT) != -1) goto motion_done;
  // This is how a flyer leaves REST for the air: class2a_update only starts the ready motion, and
  // its end sets the new state.
  if (psp_load_u8(o() + REST_POINT_FLYER_MODE) == MODE_READY) {
    KIT_CALL_NOADDR_WITH(1, class2a_set_motion, o(), MODE_LIFT);
    store_state(TAKE_OFF, 0);
  } else if (psp_load_u8(o() + REST_POINT_FLYER_MODE) == MODE_SETTLE) {
    // The last step of a landing does nothing in class2a_update and waits for this end of the
    // settle motion.
    KIT_CALL_NOADDR_WITH(2, class2a_set_motion, o(), MODE_REST);
    store_state(REST, 0);
    // Point 0 is treated differently from the others: the flyer stays 3600 to 5399 frames there
    // before timer A runs out, and 60 frames elsewhere.
    if (psp_load_u8(o() + REST_POINT_FLYER_POINT) != 0) {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, 60);
    } else {
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, 3600 + draw16() % 1800);
    }
  } else {
    // In the other modes the end shows just the base material. FLIGHT looks for this 0 and starts
    // the flying motion again.
    psp_store_u8(o() + REST_POINT_FLYER_VARIANT, 0);
  }
motion_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb80c0 class2a_destroy: a0 this or 0, a1 the delete flag (i16); one flyer fewer. v0 = a0.
KIT_ENTRIES(class2a_destroy);
KIT_BODY(class2a_destroy) {
  KIT_BEGIN(class2a_destroy);
  // The count goes down only for a real object; for a0 = 0 it stays as it is.
  if (reg(R_A0) != 0) psp_store_u8(CLASS2A_LIVE_COUNT, psp_load_u8(CLASS2A_LIVE_COUNT) - 1);
  MANAGED_CLASS_DESTRUCT(FLYER_VTABLE);
  KIT_END();
}

// 0x09cb7b40 class2a_land_setup: a0 this, f12 size; the swoop's start: 40 out from the landing
// point in a random eighth of a turn and 20 above it, with speeds pointing back at it. 16-byte
// frame: the size +0, s0 (this) +4, ra +8.
constexpr kit::frame_layout CLASS2A_LAND_SETUP_FRAME{16, {{R_S0, 4}, {R_RA, 8}}};
KIT_ENTRIES(class2a_land_setup);
KIT_BODY(class2a_land_setup) {
  KIT_BEGIN(class2a_land_setup);
  KIT_FRAME_OPEN(CLASS2A_LAND_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  // The size arrives in a float register that the random call may overwrite, so it is kept in the
  // frame.
  st(sp(0), guest_regs.f[12]);
  KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
  {
    const u32 n = reg(R_V0) & 7;
    psp_store_u16(o() + REST_POINT_FLYER_YAW, n);
    // The target is taken from the current position, so the caller has to put the flyer on the
    // landing point first, and the offsets below have to come after these stores.
    st(o() + REST_POINT_FLYER_TARGET, ld(object_x()));
    st(o() + REST_POINT_FLYER_TARGET + 4, ld(object_y()) + 20.0f);
    st(o() + REST_POINT_FLYER_TARGET + 8, ld(object_z()));
    st(o() + REST_POINT_FLYER_TARGET + 12, 0.0f);
    // Takes the eighth opposite to n: a draw of 6 gives (6 - 4) & 7 = 2, or 16384 units, so the
    // flyer starts 40 out along +x. The mask keeps draws below 4 in range: 1 gives 5.
    const f32 a = radians(((n - 4) & 7) * 8192);
    const f32 sx = 40.0f * mm::sin(a), sz = 40.0f * mm::cos(a);
    // The target has been raised by the same 20, so the height already matches it and the swoop
    // itself is horizontal; the descent follows in the next landing step.
    add_float(object_y(), 20.0f);
    // At size 1.2 this is 24 per frame.
    st(o() + REST_POINT_FLYER_X_SPEED, 20.0f * ld(sp(0)));
    st(o() + REST_POINT_FLYER_RISE, -15.0f * ld(sp(0)));
    st(o() + REST_POINT_FLYER_Z_SPEED, 20.0f * ld(sp(0)));
    psp_store_u32(o() + REST_POINT_FLYER_WORD_156, 0);
    add_float(object_x(), sx);
    add_float(object_z(), sz);
    // The speeds are positive until here, so an axis that was moved out in the positive direction
    // needs the opposite sign to come back. On an axis with almost no offset the sign has no
    // effect, as swoop_axis snaps to the target at once.
    if (sx > 0.0f) st(o() + REST_POINT_FLYER_X_SPEED, -ld(o() + REST_POINT_FLYER_X_SPEED));
    if (sz > 0.0f) st(o() + REST_POINT_FLYER_Z_SPEED, -ld(o() + REST_POINT_FLYER_Z_SPEED));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb6b48 class2a_update: a0 this; one frame of the state machine, then the motion step and
// the slot's position. 32-byte frame: the sound's stack words +0..+8, s0 (this) +16, ra +20.
constexpr kit::frame_layout CLASS2A_UPDATE_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class2a_update);
KIT_BODY(class2a_update) {
  KIT_BEGIN(class2a_update);
  KIT_FRAME_OPEN(CLASS2A_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(o() + REST_POINT_FLYER_STATE) == REST) {
    // REST works only at step 0. This also means that a switch to TURN below finds the step at 0,
    // where a turn has to begin.
    if (psp_load_u8(o() + REST_POINT_FLYER_STEP) != 0) goto update_tail;
    if (psp_load_u16(o() + REST_POINT_FLYER_TIMER_B) == 0) {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_B, 30);
      KIT_CALL_NOADDR_WITH(1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // Every time timer B runs out there are two chances in five of a turn: a draw of 6 leaves 1
      // and turns, 7 leaves 2 and goes on to timer A in the same frame.
      if (draw16() % 5 < 2) {
        psp_store_u8(o() + REST_POINT_FLYER_STATE, TURN);
        goto update_tail;
      }
    } else {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_B, psp_load_u16(o() + REST_POINT_FLYER_TIMER_B) - 1);
    }
    // Timer A delays the decision to fly and timer B the decision to turn; both run side by side
    // while the flyer rests.
    if (psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) != 0) {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) - 1);
      goto update_tail;
    }
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // Three chances in ten start the ready motion. The state stays REST, because
    // class2a_motion_step switches to TAKE_OFF when that motion ends.
    if (draw16() % 10 < 3) {
      KIT_CALL_NOADDR_WITH(3, class2a_set_motion, o(), MODE_READY);
    } else {
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, (draw16() % 5) * 30 + 30);
    }
  } else if (psp_load_u8(o() + REST_POINT_FLYER_STATE) == TAKE_OFF) {
    if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 0) {
      reg(R_A0) = o();
      // Moves the occupied mark to the new point before the target is read from it, so the old
      // place is free from the first frame of the take-off.
      KIT_CALL_NOADDR(5, class2a_pick_rest_point);
      copy_quad(o() + REST_POINT_FLYER_TARGET, point_entry(psp_load_u8(o() + REST_POINT_FLYER_POINT)));
      // Aims 5 above the point; together with the 20 added by class2a_land_setup the final descent
      // starts 25 above it.
      add_float(o() + REST_POINT_FLYER_TARGET + 4, 5.0f);
      {
        // The height difference is set to 0 so that the yaw comes from the ground direction alone.
        const sm::Vec d = sm::normalise({ld(o() + REST_POINT_FLYER_TARGET) - ld(object_x()), 0.0f,
                                         ld(o() + REST_POINT_FLYER_TARGET + 8) - ld(object_z()), 0.0f});
        // The negated z and the quarter turn added below fit the yaw to step_along_yaw. For a
        // direction of (1, 0) the angle is 0 and the yaw 0x4000, whose sine is 1 and cosine 0, so
        // the flyer moves along +x.
        const f32 theta = eboot::vfpu_inline::atan2(-d.z, d.x);
        // Adds half a unit before truncating. The mask brings negative angles into the 16-bit
        // circle.
        const u32 yaw = kit::trunc_w(theta * 65536.0f / TWO_PI + 0.5f) & 0xFFFF;
        psp_store_u16(o() + REST_POINT_FLYER_YAW, yaw + 0x4000);
      }
      st(o() + REST_POINT_FLYER_X_SPEED, 0.8f);
      st(o() + REST_POINT_FLYER_Z_SPEED, 0.8f);
      // With size 1.2 the flyer starts to rise at 4.8 per frame, and CLIMB is 0.36.
      st(o() + REST_POINT_FLYER_RISE, 4.0f * size());
      st(o() + REST_POINT_FLYER_CLIMB, 0.3f * size());
      st(o() + REST_POINT_FLYER_GAINED, 0.0f);
      // Six frames of lift follow before the flying motion starts.
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, 6);
      psp_store_u8(o() + REST_POINT_FLYER_STEP, 1);
      // The place of departure is kept, because the landing sound test needs the length of the
      // flight after the flyer has moved.
      copy_quad(o() + REST_POINT_FLYER_START, o() + MANAGED_OBJECT_POSITION);
      // Compares the aimed point, already 5 higher, with the start: 1000 across and 5 up is just
      // over the limit, so it flies at 15 and makes a sound.
      if (!(distance(o() + REST_POINT_FLYER_TARGET, o() + REST_POINT_FLYER_START) > 1000.0f)) {
        st(o() + REST_POINT_FLYER_SPEED, 10.0f);
      } else {
        st(o() + REST_POINT_FLYER_SPEED, 15.0f);
        FLYER_SOUND(6, LONG_TAKE_OFF_SOUND);
      }
      goto update_tail;
    }
    if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 1) {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) - 1);
      add_float(object_y(), ld(o() + REST_POINT_FLYER_RISE));
      step_along_yaw();
      if (ld(o() + REST_POINT_FLYER_RISE) > 0.1f) {
        // This loss and the CLIMB added below are both 0.3 * size, so during the lift the rise
        // stays at about 4.8 and the flyer gains about 29 units in six frames.
        st(o() + REST_POINT_FLYER_RISE, ld(o() + REST_POINT_FLYER_RISE) - 0.3f * size());
      } else {
        st(o() + REST_POINT_FLYER_RISE, 0.1f);
      }
      if (ld(o() + REST_POINT_FLYER_RISE) < 15.0f) add_float(o() + REST_POINT_FLYER_RISE, ld(o() + REST_POINT_FLYER_CLIMB));
      speed_up(o() + REST_POINT_FLYER_Z_SPEED, 0.2f * size());
      speed_up(o() + REST_POINT_FLYER_X_SPEED, 0.2f * size());
      // When the timer reaches 0 the method goes on into step 2 in the same frame, so that frame
      // moves the flyer twice.
      if (psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) != 0) goto update_tail;
      KIT_CALL_NOADDR_WITH(7, class2a_set_motion, o(), MODE_FLY);
      psp_store_u8(o() + REST_POINT_FLYER_STEP, 2);
    }
    if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 2) {
      step_along_yaw();
      add_float(object_y(), ld(o() + REST_POINT_FLYER_RISE));
      if (ld(o() + REST_POINT_FLYER_RISE) < 15.0f) add_float(o() + REST_POINT_FLYER_RISE, ld(o() + REST_POINT_FLYER_CLIMB));
      speed_up(o() + REST_POINT_FLYER_Z_SPEED, 1.5f * size());
      speed_up(o() + REST_POINT_FLYER_X_SPEED, 1.5f * size());
      // Only the height won in step 2 is summed, after the rise has grown. From 4.8 the sums are
      // about 5.2, 10.7, 16.6 and 22.8, so the fourth pass reaches 20 and begins the flight.
      add_float(o() + REST_POINT_FLYER_GAINED, ld(o() + REST_POINT_FLYER_RISE));
      if (ld(o() + REST_POINT_FLYER_GAINED) >= 20.0f) {
        store_state(FLIGHT, 0);
        psp_store_u16(o() + REST_POINT_FLYER_HOPS, 0);
      }
    }
  } else if (psp_load_u8(o() + REST_POINT_FLYER_STATE) == FLIGHT) {
    // A flying sequence that has ended leaves variant 0 behind; this starts it again from its
    // first step.
    if (sbyte(o() + REST_POINT_FLYER_VARIANT) == 0) KIT_CALL_NOADDR_WITH(8, class2a_set_motion, o(), MODE_FLY);
    // Moves in a straight line in all three dimensions by SPEED, which the take-off chose, and no
    // longer by the yaw and the axis speeds.
    sm::store(o() + MANAGED_OBJECT_POSITION,
              sm::add(position(), sm::scale(sm::normalise(sm::sub(sm::load(o() + REST_POINT_FLYER_TARGET), position())),
                                            ld(o() + REST_POINT_FLYER_SPEED))));
    // The catch zone reaches 10 to either side of the target and is wider than a step of 10 or 15,
    // so the flyer cannot jump across it: from 12 away a step of 15 ends 3 beyond and still
    // counts.
    if (distance(o() + REST_POINT_FLYER_TARGET, o() + MANAGED_OBJECT_POSITION) < 10.0f) {
      psp_store_u8(o() + REST_POINT_FLYER_STEP, 0);
      psp_store_u8(o() + REST_POINT_FLYER_LAND_SOUND, 0);
      psp_store_u8(o() + REST_POINT_FLYER_STATE, LANDING);
      // Has to come before class2a_land_setup, which takes the current position as the landing
      // point.
      copy_quad(o() + MANAGED_OBJECT_POSITION, o() + REST_POINT_FLYER_TARGET);
      KIT_CALL_NOADDR_WITH(9, class2a_set_motion, o(), MODE_FLY);
      reg(R_A0) = o();
      guest_regs.f[12] = size();
      KIT_CALL_NOADDR(10, class2a_land_setup);
    }
  } else if (psp_load_u8(o() + REST_POINT_FLYER_STATE) == LANDING) {
    if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 0) {
      // The sound byte is cleared on the change to LANDING and set below, so each landing sounds
      // at most once.
      if (psp_load_u8(o() + REST_POINT_FLYER_LAND_SOUND) == 0 && landing_sound_due()) {
        FLYER_SOUND(11, LONG_LANDING_SOUND);
        psp_store_u8(o() + REST_POINT_FLYER_LAND_SOUND, 1);
      }
      // The three axes move independently and may arrive in different frames; the step ends only
      // when all of them are on the target.
      swoop_axis(object_x(), o() + REST_POINT_FLYER_TARGET, o() + REST_POINT_FLYER_X_SPEED);
      swoop_axis(object_z(), o() + REST_POINT_FLYER_TARGET + 8, o() + REST_POINT_FLYER_Z_SPEED);
      swoop_axis(object_y(), o() + REST_POINT_FLYER_TARGET + 4, o() + REST_POINT_FLYER_RISE);
      if (ld(object_x()) == ld(o() + REST_POINT_FLYER_TARGET) && ld(object_z()) == ld(o() + REST_POINT_FLYER_TARGET + 8) &&
          ld(object_y()) == ld(o() + REST_POINT_FLYER_TARGET + 4)) {
        KIT_CALL_NOADDR_WITH(12, class2a_set_motion, o(), MODE_LIFT);
        st(o() + REST_POINT_FLYER_RISE, -4.0f);
        // The descent starts at 4 per frame and slows by 0.3 each frame, which makes about 28
        // units in 12 frames, enough for the 25 between the flyer and its point.
        psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, 12);
        psp_store_u8(o() + REST_POINT_FLYER_STEP, 1);
      }
    } else if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 1) {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) - 1);
      add_float(object_y(), ld(o() + REST_POINT_FLYER_RISE));
      if (ld(o() + REST_POINT_FLYER_RISE) < -0.1f) {
        add_float(o() + REST_POINT_FLYER_RISE, 0.3f);
      } else {
        st(o() + REST_POINT_FLYER_RISE, -0.1f);
      }
      // Keeps the flyer from sinking below its point, which the descent reaches around the ninth
      // frame.
      if (ld(point_entry(psp_load_u8(o() + REST_POINT_FLYER_POINT)) + 4) > ld(object_y())) {
        st(object_y(), ld(point_entry(psp_load_u8(o() + REST_POINT_FLYER_POINT)) + 4));
      }
      if (psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) == 0) {
        // Puts the flyer exactly on the point's height, whatever the descent has left over.
        st(object_y(), ld(point_entry(psp_load_u8(o() + REST_POINT_FLYER_POINT)) + 4));
        KIT_CALL_NOADDR_WITH(13, class2a_set_motion, o(), MODE_SETTLE);
        // Step 2 has no branch here; the state waits until class2a_motion_step ends the settle
        // motion.
        psp_store_u8(o() + REST_POINT_FLYER_STEP, 2);
      }
    }
  } else if (psp_load_u8(o() + REST_POINT_FLYER_STATE) == TURN) {
    // Timer A goes on running during a turn but stops at 0, and REST makes the decision once the
    // turn is over.
    if (psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) != 0) {
      psp_store_u16(o() + REST_POINT_FLYER_TIMER_A, psp_load_u16(o() + REST_POINT_FLYER_TIMER_A) - 1);
    }
    if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 0) {
      KIT_CALL_NOADDR_WITH(14, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // SPEED is borrowed as the sign of the turn, 1 or -1; the next take-off writes a flight
      // speed into it again.
      st(o() + REST_POINT_FLYER_SPEED, (reg(R_V0) & 1) != 0 ? 1.0f : -1.0f);
      KIT_CALL_NOADDR_WITH(15, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      {
        const u32 k = draw16() % 3 + 1;
        // Moves the heading by one to three sixteenths of a turn, and the mask wraps it: heading 1
        // turned back by 3 gives 14.
        const u32 heading = kit::add(psp_load_u8(o() + REST_POINT_FLYER_HEADING), kit::mul(kit::trunc_w(ld(o() + REST_POINT_FLYER_SPEED)), k)) & 15;
        psp_store_u8(o() + REST_POINT_FLYER_HEADING, heading);
        psp_store_u16(o() + REST_POINT_FLYER_TARGET_YAW, heading * 4096);
      }
      psp_store_u16(o() + REST_POINT_FLYER_HOPS, 0);
      // START is borrowed as the ground level of all hops in this turn, so rounding in the sine
      // cannot add up from hop to hop.
      copy_quad(o() + REST_POINT_FLYER_START, o() + MANAGED_OBJECT_POSITION);
      psp_store_u8(o() + REST_POINT_FLYER_STEP, 1);
    } else if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 1) {
      // HOPS is the frame number within the hop. The phase grows by 256 units a frame, so the
      // height visible before the drop back reaches about 3.4.
      st(object_y(), ld(o() + REST_POINT_FLYER_START + 4) +
                         20.0f * mm::sin(radians(kit::mul(kit::sext16(psp_load_u16(o() + REST_POINT_FLYER_HOPS)), 256))));
      // A hop of nine frames turns by up to 9 * 512 = 4608 units, a little more than one
      // sixteenth, so a turn of two sixteenths needs a second hop.
      psp_store_u16(o() + REST_POINT_FLYER_YAW, kit::add(psp_load_u16(o() + REST_POINT_FLYER_YAW), kit::mul(kit::trunc_w(ld(o() + REST_POINT_FLYER_SPEED)), 512)));
      {
        const s32 yaw = static_cast<s32>(psp_load_u16(o() + REST_POINT_FLYER_YAW));
        const s32 target = static_cast<s32>(psp_load_u16(o() + REST_POINT_FLYER_TARGET_YAW));
        // The window is wider than one step of 512, so once the yaw is on the target the step of
        // each further frame is undone here. Near heading 0 the yaw itself wraps: 65512 lies
        // outside, and the next step gives 488, which lies inside.
        if (kit::as_signed(kit::sub(target, 1024)) < yaw && yaw < kit::as_signed(kit::add(target, 1024))) {
          psp_store_u16(o() + REST_POINT_FLYER_YAW, target);
        }
      }
      psp_store_u16(o() + REST_POINT_FLYER_HOPS, kit::add(psp_load_u16(o() + REST_POINT_FLYER_HOPS), 1));
      if (half(o() + REST_POINT_FLYER_HOPS) < 9) goto update_tail;
      st(object_y(), ld(o() + REST_POINT_FLYER_START + 4));
      // Both values are integers and the snap copies the target, so equality is a sure sign that
      // the turn is complete.
      if (psp_load_u16(o() + REST_POINT_FLYER_YAW) == psp_load_u16(o() + REST_POINT_FLYER_TARGET_YAW)) {
        store_state(REST, 0);
      } else {
        KIT_CALL_NOADDR_WITH(16, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // HOPS now counts a pause of 2 to 11 frames between hops. It ends at 0, which is also the
        // frame number where the next hop starts.
        psp_store_u16(o() + REST_POINT_FLYER_HOPS, draw16() % 10 + 2);
        psp_store_u8(o() + REST_POINT_FLYER_STEP, 2);
      }
    } else if (psp_load_u8(o() + REST_POINT_FLYER_STEP) == 2) {
      psp_store_u16(o() + REST_POINT_FLYER_HOPS, psp_load_u16(o() + REST_POINT_FLYER_HOPS) - 1);
      if (psp_load_u16(o() + REST_POINT_FLYER_HOPS) == 0) psp_store_u8(o() + REST_POINT_FLYER_STEP, 1);
    }
  }
update_tail:
  // Every state ends up here, so the motion advances once per frame, also in the frame in which a
  // state set a new mode.
  reg(R_A0) = o();
  KIT_CALL_NOADDR(17, class2a_motion_step);
  if (psp_load_u32(o() + MANAGED_OBJECT_SLOTS) != 0) {
    // Comes after all movement, so the slot gets this frame's position; a flyer without a slot
    // skips it.
    copy_quad(psp_load_u32(o() + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION, o() + MANAGED_OBJECT_POSITION);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef FLYER_SOUND

}  // namespace game::game_sub
