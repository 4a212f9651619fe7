// The per-frame update of class 0x07: whether the effect is shown, and by its variant where it
// and its slots go (spells at two joints, a pulse at joint 13, three parts at joint 2, a flight
// in two arcs after being let go, joint 11, three parts swaying around the owner). Game code:
// only with the CPU token, on the frame's thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/class07.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

// Advances one effect object by a frame: it marks the object drawn, hides it if the owner is gone
// or on layer 3, and otherwise jumps through a table to the code for its variant. Each variant
// steps the counter or state kept in the object, works out a position from a joint, a flight or
// the owner's place, and writes it to the draw slots. The small helpers reach the object through
// s0 and the owner through s1, so those registers must be loaded before a helper is used.
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

f32 ld(u32 address) { return psp_load_float(address); }
// Reads s0 at each call, so the address follows the register. It stays right across guest calls
// because s0 and s1 are callee-saved.
u32 obj(u32 field) { return kit::reg(R_S0) + field; }
u32 own(u32 field) { return kit::reg(R_S1) + field; }
// 65,536 units make a full turn: 0x4000 becomes 90 degrees, then a quarter, then about 1.5708.
// Regrouping the float operations could change the last bits of the result.
f32 radians(u32 units) { return static_cast<f32>(kit::as_signed(units)) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// The halfword is sign-extended but still typed u32, so comparisons need as_signed; 0xFFFF then
// counts as -1 rather than a huge number.
u32 counter() { return kit::sext16(psp_load_u16(obj(MANAGED_CLASS07_COUNTER))); }
void set_counter(u32 n) { psp_store_u16(obj(MANAGED_CLASS07_COUNTER), n); }
// Only the drawn bit changes; the other flags in the word are written back as they were.
void set_drawn(bool on) {
  const u32 f = psp_load_u32(obj(MANAGED_OBJECT_FLAGS));
  psp_store_u32(obj(MANAGED_OBJECT_FLAGS), on ? (f | MANAGED_OBJECT_FLAG_DRAWN) : (f & ~MANAGED_OBJECT_FLAG_DRAWN));
}

// The object's position quad to its draw slot, when it has one.
void copy_to_slot() {
  const u32 slot = psp_load_u32(obj(MANAGED_OBJECT_SLOTS));
  // Slot address 0 means the object has no slot, and writing through it would hit low memory.
  if (slot == 0) return;
  // Copying words rather than floats keeps all four components bit for bit, w included.
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(obj(MANAGED_OBJECT_POSITION) + k));
}
// (x, z) turned about the vertical axis by theta.
void turn_vertical(f32 theta, f32& x, f32& z) {
  const f32 c = mm::cos(theta), s = mm::sin(theta);
  // Both results are worked out before x or z is overwritten, as each needs the two old values.
  // With x = 0, z = 7.5 and a quarter turn this gives x = 7.5, z = 0.
  const f32 nx = x * c + z * s, nz = z * c - x * s;
  x = nx;
  z = nz;
}

}  // namespace

// 0x09c660a0 class07_update: a0 object. 48-byte frame: the vector copy +16, s0 (object) +32,
// s1 (owner) +36, s2 (part) +40, ra +44; the variant cases keep them.
constexpr kit::frame_layout CLASS07_UPDATE_FRAME{48, {{R_RA, 44}, {R_S2, 40}, {R_S1, 36}, {R_S0, 32}}};
// Each address has a KIT_LABEL in the body. Six start a variant; 0x09c66558 and 0x09c66a28 are the
// part loops inside variants 2 and 5.
KIT_ENTRIES(class07_update, inner(0x09c66180), inner(0x09c6635c), inner(0x09c6641c), inner(0x09c66558),
            inner(0x09c665a8), inner(0x09c66914), inner(0x09c6698c), inner(0x09c66a28));
// Every path leaves through done, which closes the frame, and hide falls through into it. A
// variant that ended without its goto would run on into the next one.
KIT_BODY(class07_update) {
  KIT_BEGIN(class07_update);
  KIT_FRAME_OPEN(CLASS07_UPDATE_FRAME);
  // Must come before set_drawn, which finds the flags word through s0.
  reg(R_S0) = reg(R_A0);
  // Shown unless a later path clears the bit, so an unknown variant stays drawn but does not move.
  set_drawn(true);
  // Tested before the owner pointer is loaded, so a departed owner's memory is not read.
  if ((psp_load_u32(obj(MANAGED_OBJECT_FLAGS)) & MANAGED_OBJECT_OWNER_GONE) != 0) goto hide;
  reg(R_S1) = psp_load_u32(obj(MANAGED_OBJECT_OWNER));
  if (psp_load_u8(own(GAME_ACTOR_LAYER_NUMBER)) == 3) goto hide;
  // Keeps the table index below in range; variant 7, for example, goes straight to done.
  if (psp_load_u8(obj(MANAGED_OBJECT_VARIANT)) >= MANAGED_CLASS07_VARIANTS) goto done;
  KIT_JUMP(psp_load_u32(CLASS07_UPDATE_CASES + 4 * psp_load_u8(obj(MANAGED_OBJECT_VARIANT))));

  KIT_LABEL(0x09c66180);  // variant 0: spells at joint 2 or 23
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 0) {
    // While this motion flag is clear the wait stands still instead of counting down.
    if ((psp_load_u32(own(GAME_ACTOR_MOTION_FLAGS)) & 0x20) == 0) goto done;
    set_counter(kit::sub(counter(), 1));
    // The compare is signed, so a wait that starts at 0 and drops to -1 fires at once. A wait of 2
    // fires on the second counted frame.
    if (kit::as_signed(counter()) > 0) goto done;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 25;
    // The sound byte is signed: 0xFE is passed as 0xFFFFFFFE, which is -2.
    reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(own(GAME_ACTOR_KIND_BYTE))));
    reg(R_A3) = 96;
    reg(R_T0) = psp_load_u32(obj(MANAGED_OBJECT_ID)) >> 24;
    reg(R_T1) = own(GAME_ACTOR_POSITION);
    reg(R_T2) = 1;
    KIT_CALL_NOADDR(1, game_task::actor_request_sound);
    KIT_CALL_NOADDR_WITH(2, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // The low two bits are zero for one value in four: a draw of 4 picks state 1, a draw of 1
    // picks state 2.
    if ((reg(R_V0) & 3) != 0) {
      psp_store_u8(obj(MANAGED_CLASS07_STATE), 2);
    } else {
      psp_store_u8(obj(MANAGED_CLASS07_STATE), 1);
      KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      // State 1 takes three more draws, kept as a halfword and two bytes. All come from the same
      // stream, so changing their number or order shifts every later draw from it.
      psp_store_u16(obj(MANAGED_CLASS07_HALF_58), reg(R_V0));
      KIT_CALL_NOADDR_WITH(4, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u8(obj(MANAGED_CLASS07_BYTE_42), reg(R_V0));
      KIT_CALL_NOADDR_WITH(5, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u8(obj(MANAGED_CLASS07_FLAG_43), reg(R_V0));
    }
    set_counter(0);
    goto done;
  }
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1 || psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 2) {
    set_counter(kit::add(counter(), 1));
    // The count goes up before the test, so state 1 is placed for nine frames and ends on the
    // tenth, and state 2 for eleven and ends on the twelfth.
    if (kit::as_signed(counter()) < (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1 ? 10 : 12)) {
      KIT_CALL_NOADDR_WITH(6, eboot::model_joint_position_get, reg(R_S1), obj(MANAGED_OBJECT_POSITION),
                           psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1 ? 2 : 23);
      copy_to_slot();
      goto done;
    }
    psp_store_u8(obj(MANAGED_CLASS07_STATE), 0);
    KIT_CALL_NOADDR_WITH(7, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    // The next wait is 4 to 19 counted frames: a draw of 0x1F gives 15 + 4 = 19.
    set_counter(kit::add(reg(R_V0) & 15, 4));
  }
  goto done;

  KIT_LABEL(0x09c6635c);  // variant 1: a pulse at joint 13
  set_counter(kit::add(counter(), 1));
  // 1,024 units a frame make a cycle of 64 frames. At count 16 the sine is 1, so an owner size of
  // 2.0 gives 2.2.
  psp_store_float(obj(MANAGED_OBJECT_SIZE),
                  (1.0f + 0.1f * mm::sin(radians(kit::mul(counter(), 1024)))) * ld(own(GAME_ACTOR_SIZE)));
  KIT_CALL_NOADDR_WITH(8, eboot::model_joint_position_get, reg(R_S1), obj(MANAGED_OBJECT_POSITION), 13);
  copy_to_slot();
  goto done;

  KIT_LABEL(0x09c6641c);  // variant 2: three parts at joint 2, shrinking in action 5
  set_counter(kit::add(counter(), 1));
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, game_task::f5a_charge_flag_get);
  psp_store_u8(obj(MANAGED_CLASS07_STATE), reg(R_V0));
  {
    // The fade is read once and moves at most one step a frame, held within 0 to 15, so a full
    // change takes 15 frames.
    const u32 fade = kit::sext16(psp_load_u16(obj(MANAGED_CLASS07_HALF_58)));
    if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1 && kit::as_signed(fade) < 15) psp_store_u16(obj(MANAGED_CLASS07_HALF_58), kit::add(fade, 1));
    if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 0 && kit::as_signed(fade) > 0) psp_store_u16(obj(MANAGED_CLASS07_HALF_58), kit::sub(fade, 1));
  }
  psp_store_u8(obj(MANAGED_CLASS07_FLAG_43), 0);
  if (psp_load_u8(own(GAME_ACTOR_ACTION_SET)) == 5) {
    // Counts frames spent in action 5. Counts 1 to 3 raise the flag that lets part 2 be placed;
    // from 4 on the count is held, so the byte cannot wrap and raise it again.
    psp_store_u8(obj(MANAGED_CLASS07_BYTE_42), kit::add(psp_load_u8(obj(MANAGED_CLASS07_BYTE_42)), 1));
    if (psp_load_u8(obj(MANAGED_CLASS07_BYTE_42)) < 4) {
      psp_store_u8(obj(MANAGED_CLASS07_FLAG_43), 1);
    } else {
      psp_store_u8(obj(MANAGED_CLASS07_BYTE_42), 4);
    }
    psp_store_float(obj(MANAGED_OBJECT_SIZE), ld(obj(MANAGED_OBJECT_SIZE)) - 0.02f);
    // The floor is applied after the step: 0.53 becomes 0.51, then 0.49, which is stored as 0.5.
    if (ld(obj(MANAGED_OBJECT_SIZE)) < 0.5f) psp_store_float(obj(MANAGED_OBJECT_SIZE), 0.5f);
  } else {
    psp_store_float(obj(MANAGED_OBJECT_SIZE), 1.0f);
  }
  // A hidden owner only stops the placing; the counter, fade and size above have already moved on
  // this frame.
  if ((psp_load_u32(own(GAME_ACTOR_FLAGS)) & GAME_ACTOR_HIDDEN) != 0) goto done;
  KIT_CALL_NOADDR_WITH(10, eboot::model_joint_position_get, reg(R_S1), obj(MANAGED_OBJECT_POSITION), 2);
  KIT_LABEL(0x09c66558);  // variant 2's parts take the object's position
  for (u32 i = 0; i < 3; ++i) {
    const u32 slot = psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * i);
    // A skipped part keeps whatever position its slot last held.
    if (slot == 0 || (i == 2 && psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)) == 0)) continue;
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(obj(MANAGED_OBJECT_POSITION) + k));
  }
  goto done;

  KIT_LABEL(0x09c665a8);  // variant 3: held at joint 11, then two arcs
  set_counter(kit::add(counter(), 1));
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 0) {
    // Held in motion 1015, and in 1014 until its frame 32 (v0 = 1: reached, let go).
    reg(R_V0) = psp_load_u16(own(GAME_ACTOR_MOTION_ID)) == 1015 ? 0 : 1;
    // Only motion 1014 asks the animator, whose answer replaces v0. Any motion other than these
    // two leaves v0 at 1 and lets go at once.
    if (psp_load_u16(own(GAME_ACTOR_MOTION_ID)) == 1014) {
      reg(R_A0) = own(GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = 32.0f;
      KIT_CALL_NOADDR(11, eboot::animation_frame_reached_test);
    }
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 11;
      KIT_CALL_NOADDR(12, eboot::actor_joint_plus208);
      // The 64-byte matrix is copied into the object, so the placing below works from the copy.
      for (u32 k = 0; k < 64; k += 4) psp_store_u32(obj(MANAGED_CLASS07_JOINT_COPY) + k, psp_load_u32(reg(R_V0) + k));
      class07_place_at_joint(reg(R_S0), obj(MANAGED_CLASS07_JOINT_COPY), CLASS07_JOINT_OFFSETS + 16 * psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)));
      copy_to_slot();
      goto done;
    }
    psp_store_u8(obj(MANAGED_CLASS07_STATE), 1);
    // From here on the size field holds the ground height, which the flight uses as its landing
    // level.
    psp_store_float(obj(MANAGED_OBJECT_SIZE), ld(own(GAME_ACTOR_GROUND_HEIGHT)));
    KIT_CALL_NOADDR_WITH(13, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(obj(MANAGED_CLASS07_HALF_58), reg(R_V0));
    // Counting went on while held, so it restarts here to make the first flight frame t = 1.
    set_counter(0);
    copy_to_slot();
    goto done;
  }
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1 || psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 2) {
    // 4,096 units a frame is one full spin in 16 frames; the halfword wraps cleanly at a whole
    // turn.
    psp_store_u16(obj(MANAGED_CLASS07_SPIN), kit::add(psp_load_u16(obj(MANAGED_CLASS07_SPIN)), 4096));
    const f32 k = static_cast<f32>(psp_load_u8(obj(MANAGED_CLASS07_STATE)));
    const f32 b = psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1 ? 25.0f : 60.0f;
    f32 x = 0.0f, z = 7.5f / k;
    // The state number divides the launch speeds: the first arc rises at 25 and goes forward 7.5,
    // the second at 60 / 2 = 30 and 3.75. Each frame takes off 3.5 more, so the first steps are
    // 21.5 and 26.5.
    const f32 y = b / k - 3.5f * static_cast<f32>(kit::as_signed(counter()));
    turn_vertical(radians(psp_load_u16(obj(MANAGED_CLASS07_HALF_58))), x, z);
    psp_store_float(obj(MANAGED_OBJECT_POSITION), ld(obj(MANAGED_OBJECT_POSITION)) + x);
    psp_store_float(obj(MANAGED_OBJECT_POSITION) + 4, ld(obj(MANAGED_OBJECT_POSITION) + 4) + y);
    psp_store_float(obj(MANAGED_OBJECT_POSITION) + 8, ld(obj(MANAGED_OBJECT_POSITION) + 8) + z);
    // An ordered compare, false if either side is NaN. The second arc starts exactly at ground
    // height and lands on its 17th frame: 30 x 17 - 3.5 x 153 = -25.5.
    kit::fpu_compare(6, ld(obj(MANAGED_OBJECT_POSITION) + 4), ld(obj(MANAGED_OBJECT_SIZE)));  // c.ole.s: landed
    if (kit::fpu_condition()) {
      // Height is pinned to the ground before the state moves on, so the next arc does not start
      // below it.
      psp_store_float(obj(MANAGED_OBJECT_POSITION) + 4, ld(obj(MANAGED_OBJECT_SIZE)));
      psp_store_u8(obj(MANAGED_CLASS07_STATE), kit::add(psp_load_u8(obj(MANAGED_CLASS07_STATE)), 1));
      set_counter(0);
    }
    copy_to_slot();
    goto done;
  }
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 3) {
    // Reached the frame after the second landing, which was itself still drawn.
    set_drawn(false);
    MANAGED_STATE_SET(14, reg(R_S0), DEFAULT_VECTOR_5, reg(R_SP) + 16);
    goto done;
  }
  copy_to_slot();
  goto done;

  KIT_LABEL(0x09c66914);  // variant 4: at the owner's current joint 11
  set_counter(kit::add(counter(), 1));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 11;
  KIT_CALL_NOADDR(15, eboot::actor_joint_plus208);
  // Uses the joint matrix at v0 directly, without variant 3's copy. Offset rows are 16 bytes, so
  // row 5 starts at byte 80.
  class07_place_at_joint(reg(R_S0), reg(R_V0), CLASS07_JOINT_OFFSETS + 16 * psp_load_u8(obj(MANAGED_CLASS07_FLAG_43)));
  copy_to_slot();
  goto done;

  KIT_LABEL(0x09c6698c);  // variant 5: the sway changes direction every 71 frames
  // The spin moves before the state can flip below, so the flipping frame still turns the old way.
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 0) psp_store_u16(obj(MANAGED_CLASS07_SPIN), kit::add(psp_load_u16(obj(MANAGED_CLASS07_SPIN)), 16));
  if (psp_load_u8(obj(MANAGED_CLASS07_STATE)) == 1) psp_store_u16(obj(MANAGED_CLASS07_SPIN), kit::sub(psp_load_u16(obj(MANAGED_CLASS07_SPIN)), 16));
  {
    const u32 c = counter();
    set_counter(kit::sub(c, 1));
    // The old count is tested, so 70 down to 0 makes 71 frames and a swing of 71 x 16 = 1,136
    // units.
    if (kit::as_signed(c) < 1) {
      set_counter(70);
      psp_store_u8(obj(MANAGED_CLASS07_STATE), (psp_load_u8(obj(MANAGED_CLASS07_STATE)) & 1) ^ 1);
    }
  }
  KIT_LABEL(0x09c66a28);  // variant 5's parts around the owner
  for (u32 i = 0; i < 3; ++i) {
    const u32 slot = psp_load_u32(obj(MANAGED_CLASS07_PART_SLOTS) + 4 * i);
    if (slot == 0) continue;
    // Table rows are 16 bytes apart but only x, y and z are taken; the word after them in the
    // object is left alone.
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(obj(MANAGED_CLASS07_TURNED) + k, psp_load_u32(CLASS07_PART_OFFSETS + 16 * i + k));
    f32 x = ld(obj(MANAGED_CLASS07_TURNED)), z = ld(obj(MANAGED_CLASS07_TURNED) + 8);
    turn_vertical(radians(psp_load_u32(own(GAME_ACTOR_YAW))), x, z);
    psp_store_float(obj(MANAGED_CLASS07_TURNED), x);
    psp_store_float(obj(MANAGED_CLASS07_TURNED) + 8, z);
    // The owner's whole position goes in first and the offset is added to three components, so w
    // stays the owner's. With the owner at x = 10, z = 0 and facing half a turn, an offset of x =
    // 3, z = 2 ends at 7 and -2.
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(own(GAME_ACTOR_POSITION) + k));
    for (u32 k = 0; k < 12; k += 4) {
      psp_store_float(slot + MANAGED_SLOT_POSITION + k, ld(slot + MANAGED_SLOT_POSITION + k) + ld(obj(MANAGED_CLASS07_TURNED) + k));
    }
  }
  goto done;

hide:
  // One jump here happens before s1 holds the owner, so only the object may be used from this
  // point.
  set_drawn(false);
  MANAGED_STATE_SET(16, reg(R_S0), DEFAULT_VECTOR_4, reg(R_SP) + 16);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
