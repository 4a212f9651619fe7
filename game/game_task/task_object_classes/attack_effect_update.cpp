// AttackEffect's per-frame update: the age and time limit, the chain kinds, then three stages by
// kind through the overlay's jump tables: a pre-loop handler (owner-bound, free-flight, emitter,
// watch and drift), the loop over the elements (state timers, first-frame starts, scale and
// colour tracks, the motion handler, spin and drawable) and a post-loop handler (placement,
// impacts, lines and the end of the effect). One guest function; every handler is an entry of it
// and runs in its frame. Game thread only (the turns use the guest VFPU register S000).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/task_object_classes/attack_effect_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/attack_effect_element.h"
#include "game_records/game_task/attack_effect_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


// Bounds the three jump tables. A kind of 19 or more skips its table: before the loop it is simply
// integrated, in the loop it goes straight to the spin, and after the loop it leaves.
constexpr u32 KIND_COUNT = 19;
// A time limit equal to this value turns the time-out test off. It is compared with the limit read
// from the table, not with the age.
constexpr u32 NO_LIMIT = 1000;
// The same byte value serves two different fields: CLOSING is compared with the object's mode,
// FINISHED with an element's state.
constexpr u32 CLOSING = 255, FINISHED = 255;
// Written to the row duration on each update that gets past the time limit. The ending and closing
// steps put 0 there later in the same update, so this store has to come first.
constexpr u32 RUNNING = 99;
constexpr u32 FRAME_LAYER = 0;  // the animator's layer the frame tests read
constexpr f32 TWO_PI = 6.2831855f;

// Next-state records by site.

// The emitter's effect data.
constexpr u32 EMITTER_EFFECT = 8461;
// Byte strides into the set 2 model and draw tables. The set index is the low byte of a lookup
// result, so set 3 lies 96 bytes into the models and 48 bytes into the draws.
constexpr u32 SET_MODEL_STRIDE = 32, SET_TEXTURE_STRIDE = 16;

// The frame (656 bytes): outgoing stack words +0..+11; the emitter's vectors; the loop's track
// indices and times, the rise factor and the index; a point; saves s0..s7 +616..+644, fp +648,
// ra +652. Across the stages: s0 object, s1 owner, s2 element, s3 index, s4 count, s5 time
// limit, s6 duration table, s7 finished count, fp the element's duration.
constexpr u32 FRAME = 656;
constexpr u32 AIM = 400, JOINT = 416, EMIT = 432, ROTATION = 448, TILT = 464, SIZE3 = 480;
// Random draws parked in the frame, because the next draw returns in the same register and would
// overwrite the one before.
constexpr u32 PICK_1 = 496, PICK_2 = 500, DRAW_1 = 504, SPARK = 508;
constexpr u32 SCALE_INDEX = 560, COLOUR_INDEX = 564, TRACK_TIME = 568, COLOUR_TIME = 572, RISE = 576, INDEX = 580;
constexpr u32 POINT = 592;

u32 sp(u32 offset) { return kit::add(reg(R_SP), offset); }
// The accessors read the guest register or memory again at each use, so they show a store made a
// line earlier. Where the old value is needed after a change, the code first copies it into a
// local such as k or st.
u32 object() { return reg(R_S0); }
u32 owner() { return reg(R_S1); }
u32 elem() { return reg(R_S2); }
u32 kind() { return psp_load_u8(object() + TASK_OBJECT_KIND); }
u32 mode() { return psp_load_u8(object() + ATTACK_EFFECT_OBJECT_MODE); }
bool closing() { return mode() == CLOSING; }
// The counter is 16 bits and read as signed, so one step past 32767 reads as -32768. The update
// raises it before the first test, so handlers see the raised value.
s32 age() { return kit::as_signed(kit::sext16(psp_load_u16(object() + TASK_OBJECT_FRAME_COUNTER))); }
s32 limit() { return kit::as_signed(reg(R_S5)); }
s32 duration() { return kit::as_signed(reg(R_FP)); }
u32 state() { return psp_load_u8(elem() + ATTACK_EFFECT_ELEMENT_STATE); }
// Signed on purpose: a negative timer is a pause. An element set to -3 is skipped at -2, -1 and 0
// on the next updates and starts again when the timer reaches 1.
s32 timer() { return kit::as_signed(kit::sext16(psp_load_u16(elem() + ATTACK_EFFECT_ELEMENT_TIMER))); }
void set_timer(u32 t) { psp_store_u16(elem() + ATTACK_EFFECT_ELEMENT_TIMER, t); }
u32 wind() { return psp_load_u8(elem() + ATTACK_EFFECT_ELEMENT_FLAG); }
void set_wind(u32 w) { psp_store_u8(elem() + ATTACK_EFFECT_ELEMENT_FLAG, w); }
s16 s16_of(u32 table, u32 i) { return static_cast<s16>(psp_load_u16(kit::add(table, kit::mul(2, i)))); }
// The guest divide leaves its remainder in HI, which is read straight back, so no other guest
// divide or multiply may come between the two lines.
s32 rem(s32 a, u32 b) {
  kit::div(static_cast<u32>(a), b);
  return kit::as_signed(guest_regs.hi);
}
bool in_area() { return task_object_in_current_area(object()); }
// An owner in mode 3 counts as gone even while its active flag is still set.
bool owner_gone() {
  return (psp_load_u32(owner() + GAME_ACTOR_FLAGS) & GAME_ACTOR_ACTIVE) == 0 || psp_load_u8(owner() + GAME_ACTOR_MODE) == 3;
}
// The owner still holds the object: present, not retired, in the motion it had at set-up.
bool owner_holds() {
  return !owner_gone() && psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) ==
                              kit::sext16(psp_load_u16(object() + ATTACK_EFFECT_OBJECT_MOTION_CAPTURED));
}
// A share of a full turn: 90 degrees gives 0.25 * 6.2831855, about 1.5708.
f32 degrees_radians(f32 d) { return d / 360.0f * TWO_PI; }
// (r mod 100) - 50 of a random draw.
s32 centred(u32 r) { return kit::as_signed(kit::sub(static_cast<u32>(rem(static_cast<s32>(r & 0xFFFF), 100)), 50)); }
f32 units_radians(u32 u) { return degrees_radians(static_cast<f32>(kit::as_signed(u)) * 360.0f / 65536.0f); }

// (x, y, z) turned about X by p, then about Y by w.
void turn_xy(f32 p, f32 w, f32& x, f32& y, f32& z) {
  const f32 cp = vec::vcos(p), sp_ = vec::vsin(p);
  const f32 y1 = y * cp - z * sp_, z1 = y * sp_ + z * cp;
  const f32 cw = vec::vcos(w), sw = vec::vsin(w);
  const f32 x2 = x * cw + z1 * sw, z2 = z1 * cw - x * sw;
  x = x2;
  y = y1;
  z = z2;
}
// Position = anchor + (0, 0, r) turned by the object's pitch and yaw; w from the anchor.
void place_from_anchor(f32 r) {
  const u32 o = object();
  f32 x = 0.0f, y = 0.0f, z = r;
  turn_xy(attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X)),
          attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y)), x, y, z);
  psp_store_float(o + TASK_OBJECT_POSITION, psp_load_float(o + TASK_OBJECT_SECOND_POSITION) + x);
  psp_store_float(o + TASK_OBJECT_POSITION + 4, psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 4) + y);
  psp_store_float(o + TASK_OBJECT_POSITION + 8, psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 8) + z);
  psp_store_u32(o + TASK_OBJECT_POSITION + 12, psp_load_u32(o + TASK_OBJECT_SECOND_POSITION + 12));
}
// Sits the element on the object's (or anchor's) four floats and takes its pitch and yaw.
void sit_on(u32 at) {
  const u32 e = elem();
  task_object_copy_words(e + ATTACK_EFFECT_ELEMENT_POSITION, at, 4);
  psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES, psp_load_u32(object() + TASK_OBJECT_ANGLE_X));
  psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES + 2, psp_load_u32(object() + TASK_OBJECT_ANGLE_Y));
}
void raise_element(f32 by) {
  const u32 y = elem() + ATTACK_EFFECT_ELEMENT_POSITION + 4;
  psp_store_float(y, psp_load_float(y) + by);
}
// The tilt of a random draw: 2 (r mod 10) - 10 degrees in radians.
f32 tilt(u32 r) {
  return degrees_radians(static_cast<f32>(kit::as_signed(kit::sub(kit::mul(2, static_cast<u32>(rem(static_cast<s32>(r & 0xFFFF), 10))), 10))));
}
void store4(u32 at, f32 a, f32 b, f32 c, f32 d) {
  psp_store_float(at, a);
  psp_store_float(at + VEC4_Y, b);
  psp_store_float(at + VEC4_Z, c);
  psp_store_float(at + VEC4_W, d);
}
// Besides stopping hits, a zero row phase tells several post-loop handlers that the object has
// been let go: they stop placing it and run the end test instead.
void clear_hit() { psp_store_u8(object() + TASK_OBJECT_ROW_PHASE, 0); }

}  // namespace

// The ending steps: hits stop, the site's next-state record when set, and the update returns
// (call N).
#define UPDATE_END(N, RECORD)                           \
  do {                                                  \
    psp_store_u8(object() + TASK_OBJECT_ROW_DURATION, 0);               \
    psp_store_u8(object() + TASK_OBJECT_ROW_PHASE, 0);               \
    TASK_OBJECT_STATE_IF_SET(N, RECORD);                \
    goto leave;                                         \
  } while (0)

// The closing steps: hits stop, closing mode, no element finished yet; on to the loop.
#define UPDATE_CLOSE()                                  \
  do {                                                  \
    clear_hit();                                        \
    psp_store_u8(object() + TASK_OBJECT_ROW_DURATION, 0);               \
    psp_store_u8(object() + ATTACK_EFFECT_OBJECT_MODE, CLOSING);             \
    reg(R_S7) = 0;                                      \
    goto loop;                                          \
  } while (0)

// The end test of a handler whose object has let go: its record once every element finished.
#define UPDATE_END_TEST(N, RECORD)                                            \
  do {                                                                        \
    if (kit::as_signed(kit::sext16(reg(R_S7))) >= kit::as_signed(reg(R_S4))) { \
      TASK_OBJECT_STATE_IF_SET(N, RECORD);                                    \
    }                                                                         \
    goto leave;                                                               \
  } while (0)

// 0x09b948f0 attack_effect_update: a0 object. Frame and registers above. The finished count
// starts at 0 each frame and an element's duration at 0x7FFF (a kind without a duration table
// never expires a state), so neither is read before it is set.
constexpr kit::frame_layout ATTACK_EFFECT_UPDATE_FRAME{
    FRAME, {{R_RA, 652}, {R_FP, 648}, {R_S7, 644}, {R_S6, 640}, {R_S5, 636}, {R_S4, 632}, {R_S3, 628}, {R_S2, 624},
         {R_S1, 620}, {R_S0, 616}}};
// Entry addresses that a jump through one of the tables can reach inside the body. A handler that
// is added or moved needs its address both here and at its label.
KIT_ENTRIES(attack_effect_update, inner(0x09b94b88), inner(0x09b94c34), inner(0x09b94ce4), inner(0x09b94d8c),
            inner(0x09b94d9c), inner(0x09b94f64), inner(0x09b95040), inner(0x09b95100), inner(0x09b95118),
            inner(0x09b951e8), inner(0x09b95258), inner(0x09b95ca4), inner(0x09b95d54), inner(0x09b95dfc),
            inner(0x09b95e00), inner(0x09b95e08), inner(0x09b95e8c), inner(0x09b9685c), inner(0x09b96928),
            inner(0x09b9696c), inner(0x09b96980), inner(0x09b969b4), inner(0x09b96a3c), inner(0x09b96b20),
            inner(0x09b96b3c), inner(0x09b96b5c), inner(0x09b96b60), inner(0x09b96c44), inner(0x09b96c48),
            inner(0x09b96c68), inner(0x09b96c94), inner(0x09b96da0), inner(0x09b96f48), inner(0x09b97020),
            inner(0x09b970f8), inner(0x09b972f4), inner(0x09b973a8), inner(0x09b973cc), inner(0x09b97500),
            inner(0x09b97808), inner(0x09b97a50));
KIT_BODY(attack_effect_update) {
  KIT_BEGIN(attack_effect_update);
  KIT_FRAME_OPEN(ATTACK_EFFECT_UPDATE_FRAME);
  // The saved registers may be loaded only after the frame is open, since opening it stores the
  // caller's values that the common exit puts back.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(object() + TASK_OBJECT_OWNER);
  reg(R_S2) = kit::add(object(), ATTACK_EFFECT_OBJECT_ELEMENTS);
  // Number of elements for this kind. It bounds the loop and is also what the finished count must
  // reach in the end tests; below 1 the loop is skipped.
  reg(R_S4) = kit::sext16(psp_load_u16(RECORD_COUNTS + 2 * kind()));
  reg(R_S5) = kit::sext16(psp_load_u16(ATTACK_EFFECT_UPDATE_TIME_LIMITS + 2 * kind()));
  reg(R_S6) = psp_load_u32(ATTACK_EFFECT_UPDATE_DURATIONS + 4 * kind());
  reg(R_S7) = 0;
  reg(R_FP) = 0x7FFF;
  psp_store_u16(object() + TASK_OBJECT_FRAME_COUNTER, kit::add(psp_load_u16(object() + TASK_OBJECT_FRAME_COUNTER), 1));
  // The age has already been raised, so a limit of 40 still allows a full update at age 40 and
  // ends the object at 41. The timed impact handler relies on that last update.
  if (reg(R_S5) != NO_LIMIT && age() > limit()) UPDATE_END(1, END_TIMED_OUT);
  psp_store_u8(object() + TASK_OBJECT_ROW_DURATION, RUNNING);
  // Unsigned subtraction turns this into one range test for kinds 15 and 16: a smaller kind wraps
  // round to a huge number and fails. These two kinds skip the element loop altogether.
  if (kit::sub(kind(), 15) < 2) {
    reg(R_A0) = object();
    KIT_CALL_NOADDR(2, attack_effect_chain_update);
    if ((reg(R_V0) & 0xFF) == 1) UPDATE_END(3, END_CHAIN);
    goto leave;
  }
  // Kind 8 stays idle through age 140. Its counter and time limit still run meanwhile, because
  // both are handled above.
  if (kind() == 8 && age() < 141) goto leave;
  {
    const u32 k = kind();
    // The other kinds carry last frame's position into the second position. These seven keep the
    // second position as an anchor; copying here would feed an offset such as the orbit radius of
    // kinds 1 and 18 back into it.
    if (!(k == 0 || k == 1 || k == 4 || k == 10 || k == 11 || k == 17 || k == 18)) {
      task_object_copy_words(object() + TASK_OBJECT_SECOND_POSITION, object() + TASK_OBJECT_POSITION, 4);
    }
    // The table holds guest addresses, and the jump lands on the label with the matching address
    // in this body. Kinds outside the table fall through to the plain move.
    if (k < KIND_COUNT) KIT_JUMP(psp_load_u32(PRE_LOOP + 4 * k));
  }
  // The integrate entry takes its argument from a0 as it stands, so the object has to be loaded
  // before the jump.
  reg(R_A0) = object();
  goto integrate;

  // Owner-bound pre-loop handlers.
  KIT_LABEL(0x09b94b88);  // held while the owner holds, else ended
  // Ending leaves at once and skips both the loop and the post-loop stage. The closing steps used
  // by other handlers go on into the loop instead, so the elements can wind down first.
  if (!owner_holds()) UPDATE_END(4, END_LET_GO);
  reg(R_A0) = object();
  KIT_CALL_NOADDR(5, attack_effect_attach_to_joint);
  psp_store_u16(object() + TASK_OBJECT_OWNER_YAW, psp_load_u32(object() + TASK_OBJECT_ANGLE_Y));
  goto loop;

  KIT_LABEL(0x09b94c34);  // held until the owner lets go or its motion passes frame 235
  if (mode() == CLOSING) {
    reg(R_S7) = 0;
    goto loop;
  }
  // A mode other than 0 and 255 is neither held nor closed here: the owner is not checked, the
  // joint is not followed, and the elements just keep running.
  if (mode() != 0) goto loop;
  // The mode changes before the jump to the loop, so the elements already see the closing state in
  // this same update.
  if (!owner_holds()) UPDATE_CLOSE();
  reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = FRAME_LAYER;
  freg(12) = 235.0f;
  KIT_CALL_NOADDR(6, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) UPDATE_CLOSE();
  reg(R_A0) = object();
  KIT_CALL_NOADDR(7, attack_effect_attach_to_joint);
  psp_store_u16(object() + TASK_OBJECT_OWNER_YAW, psp_load_u32(object() + TASK_OBJECT_ANGLE_Y));
  goto loop;

  KIT_LABEL(0x09b94f64);  // held for 37 frames; ended by the owner's action 4
  // Tested ahead of the mode, so action 4 cuts the effect off even while it is closing.
  if (psp_load_u8(owner() + GAME_ACTOR_ACTION_SET) == 4) UPDATE_END(8, END_ACTION_4);
  reg(R_S7) = 0;
  if (mode() == CLOSING) goto loop;
  if (age() >= 38 || owner_gone()) UPDATE_CLOSE();
  reg(R_A0) = object();
  KIT_CALL_NOADDR(9, attack_effect_attach_to_joint);
  goto loop;

  KIT_LABEL(0x09b95040);  // hits for 20 or 36 frames; ended when the owner is gone
  if (owner_gone()) UPDATE_END(10, ATTACK_EFFECT_UPDATE_END_OWNER_GONE);
  if (age() >= (psp_load_u8(object() + ATTACK_EFFECT_OBJECT_VARIANT) == 2 ? 20 : 36)) clear_hit();
  goto loop;

  KIT_LABEL(0x09b95100);  // hits for 41 frames
  if (age() >= 42) clear_hit();
  goto loop;

  // Free-flight pre-loop handlers.
  KIT_LABEL(0x09b94ce4);  // flight with sound 14 every fifth frame
  reg(R_A0) = object();
  KIT_CALL_NOADDR(11, task_object_integrate);
  if (in_area() && rem(age(), 5) == 0) {
    ATTACK_EFFECT_LEVEL(12, kit::add(object(), TASK_OBJECT_POSITION));
    ATTACK_EFFECT_SOUND(13, 14, kit::add(object(), TASK_OBJECT_POSITION), 17);
  }
  goto loop;

  KIT_LABEL(0x09b94d8c);  // still on its first frame
  // An age of 1 skips the move, and from 2 on control runs into the next label, so both entries
  // share the flight code.
  if (age() < 2) goto loop;
  KIT_LABEL(0x09b94d9c);  // damped fall with a trail and sound 56
  // Sideways speed is damped only while the object is falling; the rise keeps its full speed, and
  // the vertical speed is not touched here. Sixty falling frames leave about 0.40 of the sideways
  // speed.
  if (psp_load_float(object() + TASK_OBJECT_VELOCITY + 4) < 0.0f) {
    psp_store_float(object() + TASK_OBJECT_VELOCITY, psp_load_float(object() + TASK_OBJECT_VELOCITY) * 0.985f);
    psp_store_float(object() + TASK_OBJECT_VELOCITY + 8, psp_load_float(object() + TASK_OBJECT_VELOCITY + 8) * 0.985f);
  }
  reg(R_A0) = object();
  KIT_CALL_NOADDR(14, task_object_integrate);
  if (!in_area()) goto loop;
  // The trail starts at age 5, repeats every third frame and stops short of the time limit. With a
  // limit of 60 the ages are 5, 8, 11 and so on up to 53.
  if (age() >= 4 && age() < kit::as_signed(kit::sub(reg(R_S5), 5)) && rem(age(), 3) == 2) {
    reg(R_A0) = kit::add(object(), TASK_OBJECT_POSITION);
    reg(R_A1) = psp_load_u32(object() + TASK_OBJECT_ANGLE_X) & 0xFFFF;
    reg(R_A2) = psp_load_u32(object() + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
    reg(R_A3) = 27;
    reg(R_T0) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(15, game_sub::spawn_class1c_at_point_oriented);
  }
  if (!in_area()) goto loop;
  // The cheap age test comes first, so the owner lookup below runs only on frames when the sound
  // is due.
  if (rem(age(), 5) != 0) goto loop;
  reg(R_A0) = owner();
  KIT_CALL_NOADDR(16, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 1) goto loop;
  ATTACK_EFFECT_LEVEL(17, kit::add(object(), TASK_OBJECT_POSITION));
  ATTACK_EFFECT_SOUND(18, 56, kit::add(object(), TASK_OBJECT_POSITION), 17);
  goto loop;

  KIT_LABEL(0x09b95118);  // flight with a trail
  reg(R_A0) = object();
  KIT_CALL_NOADDR(19, task_object_integrate);
  if (in_area() && age() >= 4 && age() < kit::as_signed(kit::sub(reg(R_S5), 5)) && rem(age(), 3) == 2) {
    reg(R_A0) = kit::add(object(), TASK_OBJECT_POSITION);
    reg(R_A1) = psp_load_u32(object() + TASK_OBJECT_ANGLE_X) & 0xFFFF;
    reg(R_A2) = psp_load_u32(object() + TASK_OBJECT_ANGLE_Y) & 0xFFFF;
    reg(R_A3) = 27;
    reg(R_T0) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(20, game_sub::spawn_class1c_at_point_oriented);
  }
  goto loop;

  KIT_LABEL(0x09b951e8);  // flight with an effect every second frame
  reg(R_A0) = object();
  KIT_CALL_NOADDR(21, task_object_integrate);
  if (in_area() && age() > 0 && (age() & 1) == 0) {
    reg(R_A0) = kit::add(object(), TASK_OBJECT_POSITION);
    reg(R_A1) = 31;
    reg(R_A2) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(22, game_sub::spawn_class1c_at_point);
  }
  goto loop;

  // The emitter: variant 1 aims and emits from the owner's joint; every variant is held on the
  // joint until the owner lets go, the countdown runs out or the motion reaches its frame.
  KIT_LABEL(0x09b95258);
  if (psp_load_u8(object() + ATTACK_EFFECT_OBJECT_VARIANT) != 1) goto emitter_hold;
  // The aim and the emission have separate windows: the target is refreshed at ages 11 to 64,
  // while the effects further down are emitted at ages 6 to 54.
  if (age() >= 11 && age() < 65) {
    KIT_CALL_NOADDR(23, eboot::random_signed_fraction);
    psp_store_float(sp(PICK_1), freg(0));
    KIT_CALL_NOADDR(24, eboot::random_signed_fraction);
    psp_store_float(sp(PICK_2), freg(0));
    {
      // The second draw is still in f0 and becomes x; the first comes back from the frame and
      // becomes y. Swapping them would give a different target from the same random sequence.
      f32 x = 20.0f * freg(0), y = 20.0f * psp_load_float(sp(PICK_1)), z = 1980.0f;
      turn_xy(attack_effect::radians(psp_load_u32(object() + TASK_OBJECT_ANGLE_X)),
              attack_effect::radians(psp_load_u32(object() + TASK_OBJECT_ANGLE_Y)), x, y, z);
      store4(sp(AIM), x, y, z, 0.0f);
    }
    reg(R_A0) = owner();
    reg(R_A1) = sp(JOINT);
    reg(R_A2) = psp_load_u8(START_JOINTS + kind());
    KIT_CALL_NOADDR(25, eboot::model_joint_position_get);
    // Element 1's position and scale words hold the emitter's target point and beam angles.
    for (u32 k = 0; k < 12; k += 4) {
      // The rotated offset becomes a world point once the joint position is added. Only three
      // floats are summed, and the fourth word of the element's position is left as it was.
      psp_store_float(object() + ATTACK_EFFECT_OBJECT_ELEMENTS + ATTACK_EFFECT_OBJECT_ELEMENT_SIZE + ATTACK_EFFECT_ELEMENT_POSITION + k, psp_load_float(sp(JOINT + k)) + psp_load_float(sp(AIM + k)));
    }
    KIT_CALL_NOADDR(26, eboot::random_fraction);
    // The third angle grows with age and is not wrapped. At age 20 with a fraction of 0.5 it is 20
    // * 57.5 = 1150 degrees, about 20.07 radians.
    store4(object() + ATTACK_EFFECT_OBJECT_ELEMENTS + ATTACK_EFFECT_OBJECT_ELEMENT_SIZE + ATTACK_EFFECT_ELEMENT_SCALE, attack_effect::radians(psp_load_u32(object() + TASK_OBJECT_ANGLE_X)),
           attack_effect::radians(psp_load_u32(object() + TASK_OBJECT_ANGLE_Y)),
           degrees_radians(static_cast<f32>(age()) * (55.0f + 5.0f * freg(0))), 0.0f);
  }
  if (age() < 6 || age() >= 55) goto emitter_hold;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(27, eboot::random16);
  // The first draw has to wait in the frame while the second call reuses v0.
  psp_store_u32(sp(DRAW_1), reg(R_V0));
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(28, eboot::random16);
  {
    const u32 first = kit::add(object(), ATTACK_EFFECT_OBJECT_ELEMENTS);
    f32 x = static_cast<f32>(centred(reg(R_V0)));
    f32 y = static_cast<f32>(centred(psp_load_u32(sp(DRAW_1))));
    f32 z = 2050.0f;
    // Turned by the first element's own angles, not the object's. The loop has not run yet in this
    // update, so these are the angles, spin included, left by the previous one.
    turn_xy(units_radians(psp_load_u16(first + ATTACK_EFFECT_ELEMENT_ANGLES)),
            units_radians(psp_load_u16(first + ATTACK_EFFECT_ELEMENT_ANGLES + 2)), x, y, z);
    store4(sp(EMIT), x, y, z, 0.0f);
  }
  reg(R_A0) = owner();
  reg(R_A1) = sp(JOINT);
  reg(R_A2) = psp_load_u8(START_JOINTS + kind());
  KIT_CALL_NOADDR(29, eboot::model_joint_position_get);
  for (u32 k = 0; k < 12; k += 4) {
    // EMIT changes from an offset to a world point here. The spark, the flare and the sound below
    // all use it, so the joint must be added before any of them.
    psp_store_float(sp(EMIT + k), psp_load_float(sp(JOINT + k)) + psp_load_float(sp(EMIT + k)));
  }
  // Paced by the game's frame counter rather than the object's age, so emitters alive together
  // emit on the same frames.
  if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 3) == 0) {
    // The spark stops at age 50, while the flare that follows carries on to age 54.
    if (age() < 50) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(30, eboot::random16);
      // The size is 80 to 119 hundredths, that is 0.80 to 1.19. It goes through the frame because
      // more draws follow before it is used.
      psp_store_float(sp(SPARK), static_cast<f32>(kit::as_signed(kit::add(80, static_cast<u32>(rem(static_cast<s32>(reg(R_V0) & 0xFFFF), 40))))) * 0.01f);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(31, eboot::random16);
      store4(sp(ROTATION), 0.0f, 0.0f, units_radians(reg(R_V0) & 0xFFFF), 0.0f);
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(32, eboot::random16);
      store4(sp(TILT), 0.0f, 0.0f, tilt(reg(R_V0)),
             0.0f);
      {
        const f32 s = psp_load_float(sp(SPARK));
        store4(sp(SIZE3), s, s, s, 0.0f);
      }
      // The call takes more arguments than the eight that travel in a0 to a3 and t0 to t3, so the
      // rest go in the outgoing words at the bottom of the frame.
      psp_store_u32(sp(0), sp(TILT));
      psp_store_u32(sp(4), SPARK_CURVE_A);
      psp_store_u32(sp(8), SPARK_CURVE_B);
      reg(R_A0) = EMITTER_EFFECT;
      reg(R_A1) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_MODELS);
      reg(R_A2) = kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET1_DRAWS);
      reg(R_A3) = 77;
      reg(R_T0) = 26;
      reg(R_T1) = sp(EMIT);
      reg(R_T2) = sp(ROTATION);
      reg(R_T3) = sp(SIZE3);
      KIT_CALL_NOADDR(33, game_sub::model_effect_spawn_20e);
    }
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(34, eboot::random16);
    // Drawn afresh instead of reusing the spark's rotation and tilt, which are not set at all once
    // the age reaches 50.
    store4(sp(ROTATION), 0.0f, 0.0f, units_radians(reg(R_V0) & 0xFFFF), 0.0f);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(35, eboot::random16);
    store4(sp(TILT), 0.0f, 0.0f, tilt(reg(R_V0)),
           0.0f);
    store4(sp(SIZE3), 1.0f, 1.0f, 1.0f, 0.0f);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
    KIT_CALL_NOADDR(36, eboot::record_halfword2_match);
    psp_store_u32(sp(0), sp(TILT));
    psp_store_u32(sp(4), FLARE_CURVE_A);
    psp_store_u32(sp(8), FLARE_CURVE_B);
    // The set index is still in v0 from the lookup, so no call may come between that lookup and
    // these two address sums. The lookup's own a0 and a1 are free to be overwritten now.
    reg(R_A1) = kit::add(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET2_MODELS),
                         kit::mul(SET_MODEL_STRIDE, reg(R_V0) & 0xFF));
    reg(R_A2) = kit::add(kit::add(psp_load_u32(OBJECT_MANAGER_PTR), OBJECT_MANAGER_SET2_DRAWS),
                         kit::mul(SET_TEXTURE_STRIDE, reg(R_V0) & 0xFF));
    reg(R_A0) = EMITTER_EFFECT;
    reg(R_A3) = 7;
    reg(R_T0) = 26;
    reg(R_T1) = sp(EMIT);
    reg(R_T2) = sp(ROTATION);
    reg(R_T3) = sp(SIZE3);
    KIT_CALL_NOADDR(37, game_sub::spawn_class21_m0226);
  }
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % 7 == 0) {
    ATTACK_EFFECT_SOUND(38, 48, sp(EMIT), 3);
  }
emitter_hold:
  if (mode() == CLOSING) {
    reg(R_S7) = 0;
    goto loop;
  }
  if (mode() != 0) goto loop;
  if (!owner_holds()) UPDATE_CLOSE();
  // The sign of the lifetime picks the way out. Zero or more counts down: 3 goes to 2, then 1, and
  // closes on reaching 0. A negative value means the owner's motion frame decides. A count that
  // falls to -1 closes at once, so it does not slip into the other branch.
  if (kit::as_signed(kit::sext16(psp_load_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME))) >= 0) {
    psp_store_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME, kit::sub(psp_load_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME), 1));
    if (kit::as_signed(kit::sext16(psp_load_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME))) < 1) UPDATE_CLOSE();
  } else {
    reg(R_A0) = kit::add(owner(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = FRAME_LAYER;
    // The frame at which the motion releases the emitter depends on the owner's action number: 168
    // for action 22, otherwise 334.
    freg(12) = psp_load_u8(owner() + GAME_ACTOR_ACTION_NUMBER) == 22 ? 168.0f : 334.0f;
    KIT_CALL_NOADDR(39, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) UPDATE_CLOSE();
  }
  reg(R_A0) = object();
  KIT_CALL_NOADDR(40, attack_effect_attach_to_joint);
  psp_store_u16(object() + TASK_OBJECT_OWNER_YAW, psp_load_u32(object() + TASK_OBJECT_ANGLE_Y));
  goto loop;

  // Watch and drift pre-loop handlers.
  KIT_LABEL(0x09b95ca4);  // attack_effect_pre_watch_owner
  if (mode() == CLOSING) {
    reg(R_S7) = 0;
    goto loop;
  }
  if (mode() != 0) goto loop;
  if (!owner_holds()) UPDATE_CLOSE();
  psp_store_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME, kit::sub(psp_load_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME), 1));
  // Unlike in the emitter, a negative lifetime has no special meaning here. A starting value of 1
  // or less closes on the first update.
  if (kit::as_signed(kit::sext16(psp_load_u16(object() + ATTACK_EFFECT_OBJECT_LIFETIME))) <= 0) UPDATE_CLOSE();
  reg(R_A0) = object();
  KIT_CALL_NOADDR(41, attack_effect_attach_to_joint);
  goto loop;

  KIT_LABEL(0x09b95d54);  // attack_effect_pre_drift_hum
  reg(R_A0) = object();
  KIT_CALL_NOADDR(42, task_object_integrate);
  if (!in_area() || rem(age(), 5) != 0) goto loop;
  ATTACK_EFFECT_LEVEL(43, kit::add(object(), TASK_OBJECT_POSITION));
  ATTACK_EFFECT_SOUND(44, 56, kit::add(object(), TASK_OBJECT_POSITION), 17);
  goto loop;

  KIT_LABEL(0x09b95dfc);  // attack_effect_pre_drift
  reg(R_A0) = object();
integrate:
  KIT_LABEL(0x09b95e00);  // the object in a0 moved, then the loop
  // A MIPS call returns eight bytes past itself, beyond the delay slot, so this call at 0x09b95e00
  // comes back at 0x09b95e08, the loop's entry. That is why this site names its address.
  KIT_CALL(0x09b95e00, task_object_integrate);

  // The element loop, from its entry 0x09b95e08.
loop:
  reg(R_S3) = 0;
  // The frame holds a copy of the index, which the next-element step reads back. Both must start
  // from 0 together.
  psp_store_u32(sp(INDEX), 0);
  if (kit::as_signed(reg(R_S4)) < 1) goto post;
  // Set once per loop and read by the lift handler from the frame, so a C++ local would not do
  // across the table jump.
  psp_store_float(sp(RISE), 5.0f);
  reg(R_S2) = kit::add(object(), ATTACK_EFFECT_OBJECT_ELEMENTS);
step:
  KIT_LABEL(0x09b95e8c);
  // Durations depend on the element's state, so the value is looked up again for each element.
  // Without a table the large default from the start of the update stays in place.
  if (reg(R_S6) != 0) reg(R_FP) = kit::sext16(static_cast<u16>(s16_of(reg(R_S6), state())));
  {
    const u32 k = kind(), st = state(), v = psp_load_u8(object() + ATTACK_EFFECT_OBJECT_VARIANT);
    const u32 sb = kit::sext16(psp_load_u16(SCALE_TRACK_INDEX + 2 * k)), cb = kit::sext16(psp_load_u16(COLOUR_TRACK_INDEX + 2 * k));
    // A track is the kind's base index plus the element's state. The exceptions below put the
    // variant in place of the state or add it on top.
    u32 si = kit::add(sb, st), ci = kit::add(cb, st);
    if (k == 10) {
      si = kit::add(sb, v);
    } else if (k == 9) {
      ci = kit::add(cb, v);
    } else if (k == 6) {
      // No call has been made for this element yet, so the index in s3 is still good and the
      // reload from the frame can be skipped. A finished element of this kind is not counted.
      if (st == FINISHED) goto next_in_hand;
    } else if (k == 1 || k == 18) {
      // Colour tracks come in pairs per variant: with a base of 10, state 1 and variant 1 give 10
      // + 1 + 2 = 13.
      ci = kit::add(ci, kit::mul(2, v));
      if (closing() && st == 0) goto finish;
    }
    // Both indices are fixed from the state on entry. A state change further down in this pass
    // does not alter them until the next update.
    psp_store_u32(sp(SCALE_INDEX), kit::sext16(si));
    psp_store_u32(sp(COLOUR_INDEX), kit::sext16(ci));
  }
  set_timer(kit::add(psp_load_u16(elem() + ATTACK_EFFECT_ELEMENT_TIMER), 1));
  // The timer is raised first, so a duration of 12 plays times 1 to 12 and expires at 13. What
  // happens then depends on the kind: start over, hold the last time, pause or move on. Kinds not
  // named here keep a timer beyond the duration and are skipped from then on.
  if (timer() > duration()) {
    const u32 k = kind(), st = state();
    if (k == 13 || k == 9) {
      set_timer(1);
    } else if (k == 11 || k == 10) {
      // Holding at the duration means the next raise expires again and lands here again, so the
      // element keeps showing its last time.
      set_timer(reg(R_FP));
    } else if (k == 6) {
      reg(R_A0) = object();
      reg(R_A1) = elem();
      KIT_CALL_NOADDR(45, attack_effect_next_sequence_element);
      if (state() == FINISHED) goto next;
      // The sequence step may have changed the state, so the duration must be fetched again before
      // the range test below uses it.
      if (reg(R_S6) != 0) reg(R_FP) = kit::sext16(static_cast<u16>(s16_of(reg(R_S6), state())));
    } else if (k == 4 || k == 17) {
      if (closing()) goto wind_down;
      if (st >= 2 && st <= 4) {
        // A pause before the restart: from -3 the timer reaches 1 on the fourth update after this
        // one. State 1 gets -5 and restarts on the sixth.
        set_timer(kit::neg(3));
      } else if (st == 1) {
        set_timer(kit::neg(5));
      }
    } else if (k == 2) {
      set_timer(1);
      if (st == 1) {
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(46, eboot::random16);
        psp_store_u16(elem() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
      }
    } else if (k == 1 || k == 18) {
      if (closing()) goto wind_down;
      set_timer(st == 1 ? kit::neg(5) : reg(R_FP));
    } else if (k == 0) {
      // State 2 waits until the thirty-first update from here; the other states restart in this
      // same update.
      set_timer(st == 2 ? kit::neg(30) : 1);
    }
  }
  // Catches paused and expired elements. They get no tracks, motion or drawable update, but while
  // closing the listed kinds still count as finished, so a pause does not hold up the end.
  if (timer() <= 0 || timer() > duration()) {
    const u32 k = kind();
    if ((k == 6 || k == 4 || k == 18 || k == 1) && closing()) goto wind_down;
    goto next;
  }
  // Time 1 is reached both by counting up and by a restart just above, so the start work runs
  // again on each cycle.
  if (timer() == 1) {
    const u32 k = kind();
    reg(R_A0) = object();
    reg(R_A1) = elem();
    if (k == 13) {
      if (state() == 3) {
        for (u32 c = 0; c < 3; ++c) {
          KIT_CALL_NOADDR(47, eboot::random_signed_fraction);
          // For this kind and state the position is an offset from the object, up to 40 times the
          // drawn fraction on each axis. The drawable step adds the object's position to it.
          psp_store_float(elem() + ATTACK_EFFECT_ELEMENT_POSITION + 4 * c, 40.0f * freg(0));
        }
        reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
        reg(R_A1) = 1;
        KIT_CALL_NOADDR(48, eboot::random16);
        psp_store_u16(elem() + ATTACK_EFFECT_ELEMENT_ANGLES + 4, reg(R_V0));
      }
    } else if (k == 9) {
      KIT_CALL_NOADDR(49, attack_effect_element_start_9);
    } else if (k == 6) {
      KIT_CALL_NOADDR(50, attack_effect_element_start_6);
    } else if (k == 17 || k == 4) {
      reg(R_A2) = k == 17 ? 1 : 0;
      KIT_CALL_NOADDR(51, attack_effect_element_start_4);
    } else if (k == 1 || k == 18) {
      // A closing element must not begin a new cycle; it is parked at its duration and counted
      // instead.
      if (closing()) goto wind_down;
      KIT_CALL_NOADDR(52, attack_effect_element_start_1);
    } else if (k == 0) {
      KIT_CALL_NOADDR(53, attack_effect_element_start_0);
    }
  }
  {
    const u32 k = kind(), st = state();
    const s32 t = timer();
    // The scale track takes a float time and the colour track an integer one. Both start as the
    // timer, and the kinds below bend one or the other.
    f32 tt = static_cast<f32>(t);
    s32 n = t;
    if (k == 11 || k == 10) {
      const u32 top = k == 11 ? 20 : 10;
      if (closing()) {
        // The wind-down counter replaces the timer while closing. For kind 11 nineteen frames use
        // times 11 to 29 and the twentieth finishes. The clamp at the top keeps later frames
        // finishing too, so the element is counted again each time.
        set_wind(kit::add(wind(), 1) & 0xFF);
        if (wind() >= top) {
          set_wind(top);
          goto finish;
        }
        tt = static_cast<f32>(static_cast<s32>(wind() + 10));
        n = static_cast<s32>(k == 11 ? wind() + 10 : wind());
      } else if (k == 10) {
        n = static_cast<s32>(wind());
      }
    } else if (k == 4 || k == 17) {
      if (st == 0) {
        if (closing()) {
          set_wind(kit::add(wind(), 1) & 0xFF);
          if (wind() >= 10) {
            set_wind(10);
            goto finish;
          }
          // While held, the scale time stops at 4. Closing takes over from there with 5, 6 and so
          // on up to 13, and the tenth closing frame finishes.
          tt = 4.0f + static_cast<f32>(static_cast<s32>(wind()));
        } else if (t >= 5) {
          tt = 4.0f;
        }
        n = static_cast<s32>(wind());
      }
    } else if (k == 5 || k == 8) {
      if (st != 2) {
        if (t >= 8) tt = 8.0f;
        // The state shifts the phase, so elements in neighbouring states are one colour step
        // apart: state 3 at time 12 gives 15 mod 7 = 1.
        n = rem(static_cast<s32>(kit::add(st, static_cast<u32>(t))), 7);
      }
    } else if (k == 1 || k == 3 || k == 18) {
      // The scale flickers between times 1 and 2 with the parity of the object's age; the colour
      // time still follows the timer.
      if (st == 0) tt = static_cast<f32>(kit::as_signed(kit::add(1, static_cast<u32>(age()) & 1)));
    }
    psp_store_float(sp(TRACK_TIME), tt);
    psp_store_u32(sp(COLOUR_TIME), static_cast<u32>(n));
  }
  reg(R_A0) = 0;
  reg(R_A1) = psp_load_u32(ATTACK_EFFECT_UPDATE_SCALE_TRACKS + 4 * psp_load_u32(sp(SCALE_INDEX)));
  reg(R_A2) = kit::add(elem(), ATTACK_EFFECT_ELEMENT_SCALE);
  freg(12) = psp_load_float(sp(TRACK_TIME));
  if (psp_load_u8(elem() + ATTACK_EFFECT_ELEMENT_SCALE_FORM) != 0) {
    KIT_CALL_NOADDR(54, eboot::game_data_lookup_entry_c);
  } else {
    KIT_CALL_NOADDR(55, eboot::game_data_lookup_entry_a);
  }
  reg(R_A0) = 0;
  reg(R_A1) = psp_load_u32(ATTACK_EFFECT_UPDATE_COLOUR_TRACKS + 4 * psp_load_u32(sp(COLOUR_INDEX)));
  reg(R_A2) = psp_load_u32(sp(COLOUR_TIME));
  reg(R_A3) = kit::add(elem(), ATTACK_EFFECT_ELEMENT_COLOUR);
  KIT_CALL_NOADDR(56, eboot::game_data_lookup_entry_b);
  if (kind() < KIND_COUNT) KIT_JUMP(psp_load_u32(ATTACK_EFFECT_UPDATE_MOTIONS + 4 * kind()));
  // Kinds outside the table pass over the rate step, so v1 is filled here because the spin expects
  // the first rate in it.
  reg(R_V1) = psp_load_u16(elem() + ATTACK_EFFECT_ELEMENT_SPINS);
  goto spin;

  // Motion handlers: each ends at 0x09b96b5c.
  KIT_LABEL(0x09b9685c);  // attack_effect_motion_gather
  if (state() >= 2 && state() <= 4) {
    const u32 e = elem(), o = object();
    // The share of the remaining distance grows as time runs out. With a duration of 10 it is 0.8
    // / 10 = 0.08 at time 1 and 0.8 at time 10. The divisor is at least 1, because times past the
    // duration were skipped earlier.
    const f32 f = 0.8f / static_cast<f32>(kit::as_signed(kit::sub(kit::add(reg(R_FP), 1), static_cast<u32>(timer()))));
    for (u32 k = 0; k < 12; k += 4) {
      const f32 d = psp_load_float(o + TASK_OBJECT_POSITION + k) - psp_load_float(e + ATTACK_EFFECT_ELEMENT_POSITION + k);
      psp_store_float(e + ATTACK_EFFECT_ELEMENT_POSITION + k, psp_load_float(e + ATTACK_EFFECT_ELEMENT_POSITION + k) + f * d);
    }
  } else if (state() <= 1) {
    sit_on(object() + TASK_OBJECT_POSITION);
  }
  goto rate;
  KIT_LABEL(0x09b96928);  // attack_effect_motion_rise
  if (state() == 1) {
    // In state 1 the element is released: it climbs 2 a frame from where it was last placed and no
    // longer follows the object.
    raise_element(2.0f);
  } else {
    sit_on(object() + TASK_OBJECT_POSITION);
  }
  goto rate;
  KIT_LABEL(0x09b9696c);  // attack_effect_motion_follow
  // Copies the position but not the angles, so the spin builds up on all three axes.
  task_object_copy_words(elem() + ATTACK_EFFECT_ELEMENT_POSITION, object() + TASK_OBJECT_POSITION, 4);
  goto rate;
  KIT_LABEL(0x09b96980);  // attack_effect_motion_follow_unless_2
  if (state() != 2) sit_on(object() + TASK_OBJECT_POSITION);
  goto rate;
  KIT_LABEL(0x09b969b4);  // attack_effect_motion_fall
  if (state() == 0) {
    task_object_copy_words(elem() + ATTACK_EFFECT_ELEMENT_POSITION, object() + TASK_OBJECT_SECOND_POSITION, 4);
  } else if (state() <= 4) {
    const u32 speed = elem() + ATTACK_EFFECT_ELEMENT_SPEED;
    // Only state 1 accelerates: a speed of 3.0 becomes 2.5 before it is applied, then 2.0. States
    // 2 to 4 move at whatever speed is stored.
    if (state() == 1) psp_store_float(speed, psp_load_float(speed) + -0.5f);
    raise_element(psp_load_float(speed));
  }
  goto rate;
  KIT_LABEL(0x09b96a3c);  // attack_effect_motion_drift
  if (state() != 0) {
    const u32 e = elem();
    // Speed decays by a twentieth each frame and pushes the element along its own yaw. The spin
    // step changes that yaw afterwards, so a yaw rate bends the path from the next frame on.
    const f32 speed = psp_load_float(e + ATTACK_EFFECT_ELEMENT_SPEED) * 0.95f;
    psp_store_float(e + ATTACK_EFFECT_ELEMENT_SPEED, speed);
    f32 x = 0.0f, z = speed;
    const f32 a = static_cast<f32>(psp_load_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES + 2)) * 360.0f / 65536.0f / 360.0f * TWO_PI;
    const f32 c = vec::vcos(a), s = vec::vsin(a);
    const f32 nx = x * c + z * s;
    z = z * c - x * s;
    x = nx;
    psp_store_float(e + ATTACK_EFFECT_ELEMENT_POSITION, psp_load_float(e + ATTACK_EFFECT_ELEMENT_POSITION) + x);
    psp_store_float(e + ATTACK_EFFECT_ELEMENT_POSITION + 8, psp_load_float(e + ATTACK_EFFECT_ELEMENT_POSITION + 8) + z);
    raise_element(3.0f * psp_load_float(e + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR));
  }
  goto rate;
  KIT_LABEL(0x09b96b20);  // attack_effect_motion_lift
  raise_element(psp_load_float(sp(RISE)) * psp_load_float(elem() + ATTACK_EFFECT_ELEMENT_SIZE_FACTOR));
  goto rate;
  KIT_LABEL(0x09b96b3c);  // attack_effect_motion_follow_anchor
  sit_on(object() + TASK_OBJECT_SECOND_POSITION);
rate:
  KIT_LABEL(0x09b96b5c);  // the first rate in v1 for the spin
  reg(R_V1) = psp_load_u16(elem() + ATTACK_EFFECT_ELEMENT_SPINS);
spin:
  KIT_LABEL(0x09b96b60);  // spin, then the drawable
  {
    const u32 e = elem();
    // Angles are stored as 16 bits, so a sum past 65535 wraps to the same direction: 65000 + 1000
    // is stored as 464.
    psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES, kit::add(psp_load_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES), reg(R_V1)));
    for (u32 k = 2; k < 6; k += 2) {
      psp_store_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES + k,
                    kit::add(psp_load_u16(e + ATTACK_EFFECT_ELEMENT_ANGLES + k), psp_load_u16(e + ATTACK_EFFECT_ELEMENT_SPINS + k)));
    }
    const u32 slot = psp_load_u32(e + ATTACK_EFFECT_ELEMENT_SLOT);
    // An element without a drawable still gets its timers, tracks, motion and spin; just this last
    // step is left out.
    if (slot != 0) {
      const u32 o = object(), k = kind();
      // These cases store the element's position as an offset, so the object's position is added.
      // Other elements hold a world position, except kind 13 outside state 3, which is drawn on
      // the object itself.
      if (k == 9 || (k == 13 && state() == 3)) {
        for (u32 c = 0; c < 12; c += 4) {
          psp_store_float(slot + TASK_SLOT_POSITION + c,
                          psp_load_float(o + TASK_OBJECT_POSITION + c) + psp_load_float(e + ATTACK_EFFECT_ELEMENT_POSITION + c));
        }
        psp_store_u32(slot + TASK_SLOT_POSITION_W, psp_load_u32(o + TASK_OBJECT_POSITION + 12));
      } else if (k == 13) {
        task_object_copy_words(slot + TASK_SLOT_POSITION, o + TASK_OBJECT_POSITION, 4);
      } else {
        task_object_copy_words(slot + TASK_SLOT_POSITION, e + ATTACK_EFFECT_ELEMENT_POSITION, 4);
      }
      // Clears the queued bit once the new position is in the slot, leaving the other flags as
      // they were.
      psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) & ~TASK_SLOT_QUEUED);
    }
  }
  goto next;

wind_down:
  // Parks the timer at its duration, so for closing kinds 1, 4, 17 and 18 the next raise expires
  // and leads straight back here.
  set_timer(reg(R_FP));
finish:
  // The count restarts at 0 on each update, so a finished element has to come through here every
  // frame until the end test sees them together.
  reg(R_S7) = kit::sext16(kit::add(reg(R_S7), 1));
next:
  KIT_LABEL(0x09b96c44);  // the next element, the index taken back from the frame
  reg(R_S3) = psp_load_u32(sp(INDEX));
next_in_hand:
  KIT_LABEL(0x09b96c48);
  reg(R_S3) = kit::sext16(kit::add(reg(R_S3), 1));
  // Both copies of the index are advanced together with the element pointer; changing one alone
  // would leave the loop working on the wrong element.
  psp_store_u32(sp(INDEX), reg(R_S3));
  reg(R_S2) = kit::add(reg(R_S2), ATTACK_EFFECT_OBJECT_ELEMENT_SIZE);
  if (kit::as_signed(reg(R_S3)) < kit::as_signed(reg(R_S4))) goto step;
post:
  KIT_LABEL(0x09b96c68);  // the post-loop handler by kind
  if (kind() >= KIND_COUNT) goto leave;
  KIT_JUMP(psp_load_u32(POST_LOOP + 4 * kind()));

  // Post-loop handlers.
  KIT_LABEL(0x09b96c94);  // attack_effect_post_orbit_far
  // The radius scales with the third float of the owner's size: a value of 1.5 puts the object
  // 2850 from its anchor.
  place_from_anchor(psp_load_float(owner() + GAME_ACTOR_SIZE + 8) * 1900.0f);
  goto leave;

  KIT_LABEL(0x09b96da0);  // attack_effect_post_orbit_or_end
  // Once let go, the object stays where it is. The loop above has just counted the finished
  // elements, and the record is applied when that count reaches the element total.
  if (psp_load_u8(object() + TASK_OBJECT_ROW_PHASE) == 0) UPDATE_END_TEST(57, END_ORBIT);
  // Kinds 18 and 1 set the radius; a held object of any other kind stays on its anchor.
  place_from_anchor(kind() == 18   ? psp_load_float(owner() + GAME_ACTOR_SIZE + 8) * 400.0f
                    : kind() == 1 ? psp_load_float(owner() + GAME_ACTOR_SIZE + 8) * 200.0f
                                  : 0.0f);
  goto leave;

  KIT_LABEL(0x09b96f48);  // attack_effect_post_ground_impact_a
  // The element loop is over, so s3 is free to tell the two impact forms apart. A saved register
  // is used because the value must outlast two calls.
  reg(R_S3) = 0;
  goto ground_impact;
  KIT_LABEL(0x09b97020);  // attack_effect_post_ground_impact_b
  reg(R_S3) = 1;
ground_impact:
  reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  reg(R_A1) = kit::add(object(), TASK_OBJECT_POSITION);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(58, game_sub::collision_probe_a);
  {
    const f32 g = freg(0), y = psp_load_float(object() + TASK_OBJECT_POSITION + 4);
    // Written as a negated test, so a ground height that is not a number also leaves without an
    // impact.
    if (!(y <= g)) goto leave;
    const f32 depth = reg(R_S3) == 0 ? 100.0f : 200.0f;
    reg(R_A0) = object();
    // A shallow hit is shown at ground level, a deep one at the object's own position with another
    // form. With ground at 50, a height of -30 is 80 deep and shallow for both; -80 is 130 deep,
    // which is deep for the first and still shallow for the second.
    if (!(g - y > depth)) {
      store4(sp(POINT), psp_load_float(object() + TASK_OBJECT_POSITION), g, psp_load_float(object() + TASK_OBJECT_POSITION + 8),
             0.0f);
      reg(R_A1) = 0;
      reg(R_A2) = sp(POINT);
    } else {
      reg(R_A1) = reg(R_S3) == 0 ? 2 : 1;
      reg(R_A2) = kit::add(object(), TASK_OBJECT_POSITION);
    }
  }
  KIT_CALL_NOADDR(59, attack_effect_impact_at);
  psp_store_u8(object() + TASK_OBJECT_ROW_DURATION, 0);
  clear_hit();
  if (reg(R_S3) == 0) {
    TASK_OBJECT_STATE_IF_SET(60, END_IMPACT_A);
  } else {
    TASK_OBJECT_STATE_IF_SET(61, END_IMPACT_B);
  }
  goto leave;

  KIT_LABEL(0x09b970f8);  // attack_effect_post_orbit_hum
  if (psp_load_u8(object() + TASK_OBJECT_ROW_PHASE) == 0) UPDATE_END_TEST(62, END_HUM);
  // The radius follows the first element's scale, which the loop has just refreshed, so this has
  // to run after the loop.
  place_from_anchor(300.0f * psp_load_float(object() + ATTACK_EFFECT_OBJECT_ELEMENTS + ATTACK_EFFECT_ELEMENT_SCALE + 8));
  if (!in_area() || rem(age(), 10) != 0) goto leave;
  ATTACK_EFFECT_SOUND(63, 68, kit::add(object(), TASK_OBJECT_POSITION), 3);
  goto leave;

  KIT_LABEL(0x09b972f4);  // attack_effect_post_trail
  if (psp_load_u8(object() + TASK_OBJECT_ROW_PHASE) != 0) {
    const u32 o = object();
    // A point 5 behind the anchor, turned by yaw alone, and raised by 2. The pitch plays no part.
    f32 x = 0.0f, z = -5.0f;
    const f32 w = attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y));
    const f32 c = vec::vcos(w), s = vec::vsin(w);
    const f32 nx = x * c + z * s;
    z = z * c - x * s;
    x = nx;
    psp_store_float(o + TASK_OBJECT_POSITION, psp_load_float(o + TASK_OBJECT_SECOND_POSITION) + x);
    psp_store_float(o + TASK_OBJECT_POSITION + 4, psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 4) + 2.0f);
    psp_store_float(o + TASK_OBJECT_POSITION + 8, psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 8) + z);
    psp_store_u32(o + TASK_OBJECT_POSITION + 12, psp_load_u32(o + TASK_OBJECT_SECOND_POSITION + 12));
  }
  goto leave;

  KIT_LABEL(0x09b973a8);  // attack_effect_post_hover
  if (psp_load_u8(object() + TASK_OBJECT_ROW_PHASE) != 0) {
    psp_store_float(object() + TASK_OBJECT_POSITION + 4, psp_load_float(object() + TASK_OBJECT_SECOND_POSITION + 4) + 5.0f);
  }
  goto leave;

  KIT_LABEL(0x09b973cc);  // attack_effect_post_timed_impact
  // Equality makes this fire once, on the last full update: the next one has an age above the
  // limit and ends at the top of the function.
  if (age() != limit()) goto leave;
  reg(R_A0) = object();
  reg(R_A1) = 0;
  // Here the mode byte serves as an index into the area's landing points, 16 bytes apart, so mode
  // 2 picks the point at offset 32.
  reg(R_A2) = kit::add(attack_effect::landing_points(psp_load_u16(object() + TASK_OBJECT_AREA_ID)),
                       kit::mul(16, psp_load_u8(object() + ATTACK_EFFECT_OBJECT_MODE)));
  KIT_CALL_NOADDR(64, attack_effect_impact_at);
  goto leave;

  KIT_LABEL(0x09b97500);  // attack_effect_post_line_crossing
  if (psp_load_u8(object() + TASK_OBJECT_ROW_PHASE) == 0) UPDATE_END_TEST(65, END_CROSSING);
  {
    const u32 o = object();
    // The vector from the anchor to the line's end: 20 times the first element's third scale
    // float, so it lengthens and shrinks with the scale track.
    f32 x = 0.0f, y = 0.0f, z = psp_load_float(o + ATTACK_EFFECT_OBJECT_ELEMENTS + ATTACK_EFFECT_ELEMENT_SCALE + 8) * 20.0f;
    turn_xy(attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X)),
            attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y)), x, y, z);
    store4(sp(AIM), x, y, z, 0.0f);
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(o + TASK_OBJECT_POSITION + k, psp_load_float(o + TASK_OBJECT_SECOND_POSITION + k) + psp_load_float(sp(AIM + k)));
    }
    psp_store_u32(o + TASK_OBJECT_POSITION + 12, psp_load_u32(o + TASK_OBJECT_SECOND_POSITION + 12));
    if (!in_area()) goto leave;
    // Near-level lines are ignored. The test also guarantees a divisor well away from zero for the
    // crossing below.
    if (!(vec::fabs(y) > 500.0f)) goto leave;
    // The fraction of the line at which it meets the captured ground height. An anchor at 800,
    // ground at 0 and a vertical reach of -1000 give 0.8; a value above 1 means the line ends
    // before the ground.
    const f32 t = (psp_load_float(o + ATTACK_EFFECT_OBJECT_GROUND_CAPTURED) - psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 4)) / y;
    if (vec::fabs(t) <= 0.0f || vec::fabs(t) > 1.0f) goto leave;
    if ((age() & 3) != 0) goto leave;
    store4(sp(POINT), psp_load_float(o + TASK_OBJECT_SECOND_POSITION) + x * t, psp_load_float(o + ATTACK_EFFECT_OBJECT_GROUND_CAPTURED), psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 8) + z * t,
           0.0f);
  }
  ATTACK_EFFECT_LEVEL(66, sp(POINT));
  ATTACK_EFFECT_SOUND(67, 59, sp(POINT), 17);
  reg(R_A0) = sp(POINT);
  reg(R_A1) = 35;
  reg(R_A2) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
  freg(12) = 1.0f;
  KIT_CALL_NOADDR(68, game_sub::spawn_class1c_at_point);
  goto leave;

  KIT_LABEL(0x09b97808);  // attack_effect_post_beam
  if (psp_load_u8(object() + TASK_OBJECT_ROW_PHASE) == 0) UPDATE_END_TEST(69, END_BEAM);
  {
    const u32 o = object();
    f32 x = 0.0f, y = 0.0f, z = 1.0f;
    turn_xy(attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_X)),
            attack_effect::radians(psp_load_u32(o + TASK_OBJECT_ANGLE_Y)), x, y, z);
    // The unit direction is kept in the frame because the spawn below takes a pointer to it; the
    // object itself is placed 900 along it from the anchor.
    store4(sp(AIM), x, y, z, 0.0f);
    psp_store_float(o + TASK_OBJECT_POSITION, 900.0f * x + psp_load_float(o + TASK_OBJECT_SECOND_POSITION));
    psp_store_float(o + TASK_OBJECT_POSITION + 4, 900.0f * y + psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 4));
    psp_store_float(o + TASK_OBJECT_POSITION + 8, 900.0f * z + psp_load_float(o + TASK_OBJECT_SECOND_POSITION + 8));
  }
  if (!in_area()) goto leave;
  if (rem(age(), 10) == 0) {
    ATTACK_EFFECT_SOUND(70, 60, kit::add(object(), TASK_OBJECT_POSITION), 3);
  }
  if (rem(age(), 6) == 0) {
    reg(R_A0) = kit::add(object(), TASK_OBJECT_POSITION);
    reg(R_A1) = sp(AIM);
    reg(R_A2) = 4;
    reg(R_A3) = psp_load_u8(owner() + GAME_ACTOR_KIND_BYTE);
    freg(12) = 1.0f;
    KIT_CALL_NOADDR(71, game_sub::spawn_class1c_at_point_directed);
  }

leave:
  // Handlers come here rather than returning directly, so the stack pointer and the caller's saved
  // registers are restored in one place.
  KIT_LABEL(0x09b97a50);  // the common exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
