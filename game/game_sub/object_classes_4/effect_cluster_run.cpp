// The effect cluster's run handler: ages the object and ends it on time, hides the element slots
// for the frame, lets the owner drive six of the variants (a joint to follow, a level, sounds),
// then steps every element: its counter and lifetime rules, its curves, its variant's movement
// (a block of this function that the game's code table names) and its spin, and shows its slot.
// Game thread only.
#include "game/kit/prelude.h"

#include <bit>
#include <initializer_list>

#include "kit_gen/game_sub.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_4/effect_cluster.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

namespace mm = eboot::model_math;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Stack-relative addresses move with R_SP, so these offsets hold only between opening the frame
// and returning from it.
u32 sp(u32 offset) { return reg(R_SP) + offset; }

// The run's registers: the object in s0, the element in s1, its index in s2, the count in s3,
// the type-lifetime table in s4, the owner in s5, visible in s6, the old owner state in s7.
u32 obj() { return reg(R_S0); }
// Valid only inside the element loop, which loads s1 and steps it together with s2; every element
// helper below relies on that pair.
u32 el() { return reg(R_S1); }
u32 idx() { return reg(R_S2); }
u32 owner() { return reg(R_S5); }
u32 variant() { return psp_load_u8(obj() + MANAGED_OBJECT_VARIANT); }
// The age is stored in 16 bits and read as signed, so a stored 0xFFFF compares as -1.
s32 age() { return kit::as_signed(kit::sext16(psp_load_u16(obj() + MANAGED_CLASS29_AGE))); }
u32 owner_state() { return psp_load_u8(obj() + MANAGED_CLASS29_OWNER_STATE); }
u32 sub_variant() { return psp_load_u8(obj() + MANAGED_CLASS29_SUB_VARIANT); }
u32 type() { return psp_load_u8(el() + MANAGED_CLASS29_ELEMENT_TYPE); }
// Changing the type does not refresh the lifetime kept in the frame; that stays the old type's
// until the next run reads it again.
void set_type(u32 t) { psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_TYPE, t); }
// Signed on purpose of the delays: an element whose counter is below 1 is skipped, so a negative
// start holds it back for that many runs and more.
s32 counter() { return kit::as_signed(kit::sext16(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER))); }
// Keeps the low 16 bits, so kit::neg(13) is stored as 0xFFF3 and counter() reads it back as -13.
void set_counter(u32 c) { psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER, c); }
u32 el_x() { return el() + MANAGED_CLASS29_ELEMENT_POSITION; }
u32 el_y() { return el() + MANAGED_CLASS29_ELEMENT_POSITION + 4; }
u32 el_z() { return el() + MANAGED_CLASS29_ELEMENT_POSITION + 8; }
void add_to(u32 a, f32 v) { st(a, ld(a) + v); }
f32 rise() { return ld(el() + MANAGED_CLASS29_ELEMENT_RISE); }
f32 size() { return ld(obj() + MANAGED_OBJECT_SIZE); }
// The age's signed remainder by n, as the guest's division leaves it.
s32 age_remainder(u32 n) {
  // The division leaves its remainder in hi, which must be read before another division replaces
  // it. Age 15 by 14 gives 1.
  kit::div(kit::sext16(psp_load_u16(obj() + MANAGED_CLASS29_AGE)), n);
  return kit::as_signed(guest_regs.hi);
}
u32 class_code() { return kit::srl(psp_load_u32(obj() + MANAGED_OBJECT_ID), 24); }
s32 table_half(u32 table, u32 n) { return kit::as_signed(kit::sext16(psp_load_u16(table + 2 * n))); }

constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
// A full turn is 65536 units: 16384 becomes 90 degrees, then 0.25 of a turn, then a quarter of
// TWO_PI. Regrouping the factors can change the last bits of the float.
f32 radians(u32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// Same scale, but the upper half of the range turns backwards: 0xC000 is -16384 units, so minus a
// quarter turn instead of three quarters.
f32 radians_signed(u32 half) { return static_cast<f32>(kit::as_signed(kit::sext16(half))) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// The inverse of radians: adding 0.5 before truncation rounds positive angles, so a quarter turn
// gives 16384.5 and then 0x4000. The mask wraps negative angles into the upper half of the 16-bit
// range.
u32 to_units(f32 a) { return kit::trunc_w(0.5f + a * 65536.0f / TWO_PI) & 0xFFFF; }

// The frame (176 bytes): the sound's stack words +0..+8, the joint matrix M +16..+79, the frame's
// yaw +80 and pitch +84, the element's lifetime L +88, the curve indexes +92 (scale) and +96
// (colour), the alpha +100, the handler copy +112, s0..s7 +128..+156, ra +160.
constexpr u32 F_M = 16, F_YAW = 80, F_PITCH = 84, F_LIFETIME = 88, F_SCALE_CURVE = 92, F_COLOUR_CURVE = 96,
              F_ALPHA = 100, F_STATE = 112;
// Addresses float k of the joint matrix, four to a row: 0 to 2 are its first axis and 12 to 14 its
// translation, which is why m_at(12) serves as a position.
u32 m_at(u32 k) { return sp(F_M + 4 * k); }
s32 lifetime() { return kit::as_signed(psp_load_u32(sp(F_LIFETIME))); }

// A table lifetime with this value switches the age limit off; it is not a count of 1000 runs.
constexpr u32 UNLIMITED = 1000;
// Stored in the owner-state byte in place of a level. Variants 2, 7 and 8 end when they find it.
constexpr u32 NO_OWNER = 255;

bool in(u32 value, std::initializer_list<u32> list) {
  for (const u32 v : list) {
    if (v == value) return true;
  }
  return false;
}
void clear_drawn() { psp_store_u32(obj() + MANAGED_OBJECT_FLAGS, psp_load_u32(obj() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN); }
// Copies four raw words, so the fourth word after x, y and z comes along too.
void copy_object_position() {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(el() + MANAGED_CLASS29_ELEMENT_POSITION + k, psp_load_u32(obj() + MANAGED_OBJECT_POSITION + k));
}
// Variant 10: the respawn's offset (0, 0, d) turned about y by the object's second angle.
void respawn_offset() {
  // Distances repeat every three elements, so elements 0, 3 and 6 share one.
  const f32 d = ld(0x09CF7640 + 4 * (idx() % 3));
  const f32 a = radians(psp_load_u16(obj() + MANAGED_CLASS29_PITCH));
  const f32 c = mm::cos(a), s = mm::sin(a);
  // This adds to the element's position, so the object's position has to be copied in first. At
  // angle 0 the offset is d along z; at a quarter turn it is d along x.
  add_to(el_x(), c * 0.0f + s * d);
  add_to(el_y(), 0.0f);
  add_to(el_z(), c * d - s * 0.0f);
}

}  // namespace

// Ends the effect: hidden, with the constant CONSTANT installed when it is set.
#define RUN_END(N, CONSTANT)                               \
  do {                                                     \
    clear_drawn();                                         \
    MANAGED_STATE_SET(N, obj(), (CONSTANT), sp(F_STATE));  \
  } while (0)
// sound_effect_request_at(SoundManager, BANK, ID, 0, 96, class code, this + 16, T3, 0, 0, 0).
#define RUN_POSITIONED_SOUND(N, BANK, ID, T3)         \
  do {                                                \
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);      \
    reg(R_A1) = (BANK);                               \
    reg(R_A2) = (ID);                                 \
    reg(R_A3) = 0;                                    \
    reg(R_T0) = 96;                                   \
    reg(R_T1) = class_code();                         \
    reg(R_T2) = obj() + MANAGED_OBJECT_POSITION;      \
    reg(R_T3) = (T3);                                 \
    psp_store_u32(sp(0), 0);                          \
    psp_store_u32(sp(4), 0);                          \
    psp_store_u32(sp(8), 0);                          \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at); \
  } while (0)
// The call returns a pointer in v0. Copying all 64 bytes into the frame lets the sounds, element
// starts and movement blocks use the matrix after further calls.
#define RUN_JOINT_MATRIX(N, JOINT)                                                  \
  do {                                                                              \
    reg(R_A0) = owner();                                                            \
    reg(R_A1) = (JOINT);                                                            \
    KIT_CALL_NOADDR(N, eboot::actor_joint_plus208);                                 \
    for (u32 k = 0; k < 64; k += 4) psp_store_u32(m_at(0) + k, psp_load_u32(reg(R_V0) + k)); \
  } while (0)

// 0x09cb4458 class29_run: a0 this. The movement blocks (through the game's table by variant):
// 0x09cb5980, 0x09cb59d0, 0x09cb5a44 (its distances by type 0x09cb5a70 .. 0x09cb5b10),
// 0x09cb5b70, 0x09cb5cc8, 0x09cb5ce0, 0x09cb5cf4, 0x09cb5d54, 0x09cb5d6c, 0x09cb5ddc, 0x09cb5e14,
// 0x09cb5e30 and 0x09cb5eac, where they all join before the spin.
constexpr kit::frame_layout CLASS29_RUN_FRAME{
    176, {{R_S0, 128}, {R_S1, 132}, {R_S2, 136}, {R_S3, 140}, {R_S4, 144}, {R_S5, 148}, {R_S6, 152}, {R_S7, 156},
         {R_RA, 160}}};
// The jump tables hold these addresses, so each one listed here needs a KIT_LABEL with the same
// value in the body, and a new block needs both.
KIT_ENTRIES(class29_run, inner(0x09cb5980), inner(0x09cb59d0), inner(0x09cb5a44), inner(0x09cb5a70),
            inner(0x09cb5a7c), inner(0x09cb5a9c), inner(0x09cb5ac4), inner(0x09cb5acc), inner(0x09cb5adc),
            inner(0x09cb5ae4), inner(0x09cb5af8), inner(0x09cb5b00), inner(0x09cb5b10), inner(0x09cb5b70),
            inner(0x09cb5cc8), inner(0x09cb5ce0), inner(0x09cb5cf4), inner(0x09cb5d54), inner(0x09cb5d6c),
            inner(0x09cb5ddc), inner(0x09cb5e14), inner(0x09cb5e30), inner(0x09cb5eac));
KIT_BODY(class29_run) {
  KIT_BEGIN(class29_run);
  KIT_FRAME_OPEN(CLASS29_RUN_FRAME);
  // The obj() helper reads s0, so this must come before any field access; a0 is reused for call
  // arguments afterwards.
  reg(R_S0) = reg(R_A0);
  // The age goes up before any test, so every age comparison below sees the number of the current
  // run.
  psp_store_u16(obj() + MANAGED_CLASS29_AGE, kit::add(psp_load_u16(obj() + MANAGED_CLASS29_AGE), 1));
  // The limit is inclusive: with a lifetime of 60 the run at age 60 still steps the elements and
  // the run at age 61 ends the effect. This exit comes before the slots are hidden, so their flags
  // stay as they were.
  if (table_half(EFFECT_CLUSTER_RUN_LIFETIMES, variant()) != static_cast<s32>(UNLIMITED) && table_half(EFFECT_CLUSTER_RUN_LIFETIMES, variant()) < age()) {
    RUN_END(1, EFFECT_CLUSTER_RUN_STATE_TIMED_OUT);
    goto run_exit;
  }
  reg(R_S3) = kit::sext16(psp_load_u16(EFFECT_CLUSTER_COUNTS + 2 * variant()));
  // This points to a list of 16-bit lifetimes indexed by element type; the element loop reads it
  // through s4.
  reg(R_S4) = psp_load_u32(TYPE_LIFETIMES + 4 * variant());
  // Turns the owner-gone flag into the NO_OWNER state before s7 takes its copy, so losing the
  // owner does not count as a level change further down.
  if (owner_state() != NO_OWNER && (psp_load_u32(obj() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
    psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, NO_OWNER);
  }
  // Every slot starts the run hidden and is shown again only at the end of its element's step. An
  // element that is skipped, or a run that exits early, therefore leaves its slot hidden without
  // further work.
  for (u32 i = 0; kit::slt(i, reg(R_S3)); ++i) {
    const u32 slot = psp_load_u32(obj() + MANAGED_CLASS29_ELEMENTS + MANAGED_CLASS29_ELEMENT_SIZE * i + MANAGED_CLASS29_ELEMENT_SLOT);
    if (slot != 0) psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) | MANAGED_SLOT_HIDDEN);
  }
  reg(R_S5) = psp_load_u32(obj() + MANAGED_OBJECT_OWNER);
  // Clearing s6 later keeps all slots hidden while the elements go on counting and moving.
  reg(R_S6) = 1;
  reg(R_S7) = owner_state();

  if (variant() == 1) {
    if ((psp_load_u32(obj() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) {
      RUN_END(2, STATE_V1_END);
      goto run_exit;
    }
  } else if (variant() == 2) {
    if (owner_state() == NO_OWNER) {
      RUN_END(3, STATE_V2_END);
      goto run_exit;
    }
    RUN_JOINT_MATRIX(4, 18);
    guest_regs.f[12] = ld(m_at(0));
    guest_regs.f[13] = ld(m_at(2));
    KIT_CALL_NOADDR(5, float_atan2_b);
    // Yaw comes from the x and z of the matrix's first axis: an axis along +z gives 0, one along
    // +x gives 0x4000.
    psp_store_u32(sp(F_YAW), to_units(guest_regs.f[0]));
    // The axis's length in the xz plane is the second argument of the pitch's arctangent, so the
    // square root must be finished and moved to f13 before f12 is loaded again.
    guest_regs.f[12] = ld(m_at(2)) * ld(m_at(2)) + ld(m_at(0)) * ld(m_at(0));
    KIT_CALL_NOADDR(6, float_sqrt_b);
    guest_regs.f[13] = guest_regs.f[0];
    guest_regs.f[12] = ld(m_at(1));
    KIT_CALL_NOADDR(7, float_atan2_b);
    // The angle is negated before conversion, so an axis pointing upwards gives a negative pitch,
    // wrapped into the upper half of the range.
    psp_store_u32(sp(F_PITCH), kit::trunc_w(0.5f + (-guest_regs.f[0] * 65536.0f) / TWO_PI) & 0xFFFF);
    // Takes the level from before the update, so that both the sounds here and the element loop
    // can detect a change by comparing with s7.
    reg(R_S7) = owner_state();
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(8, game_task::pc_hold_level_compute);
    psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, reg(R_V0));
    // The effect lives only while the owner's motion is one of these; any other motion overrides
    // the level just stored and ends the effect in this same run.
    if (!in(psp_load_u16(owner() + GAME_ACTOR_MOTION_ID), {1405, 1009, 1012, 1013, 1418, 1419, 1420})) {
      psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, NO_OWNER);
    }
    if (owner_state() == NO_OWNER) {
      RUN_END(9, STATE_V2_END);
      goto run_exit;
    }
    reg(R_A0) = owner();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(10, game_task::pc_action_hold_test);
    // Any result but 1 hides the cluster for this run only, since s6 is set again at the next one.
    if (reg(R_V0) != 1) reg(R_S6) = 0;
    // Sounds play on the run where the level changes, not while it holds. Level 3 requests two of
    // them, levels 2 and 1 one each, all at the joint's translation.
    if (owner_state() != reg(R_S7)) {
      if (owner_state() == 3) {
        KIT_CALL_NOADDR_WITH(11, entity_sound_request, owner(), 14, 0, m_at(12), 1, 10);
        KIT_CALL_NOADDR_WITH(12, entity_sound_request, owner(), 18, 0, m_at(12), 1, 10);
      } else if (owner_state() == 2) {
        KIT_CALL_NOADDR_WITH(13, entity_sound_request, owner(), 13, 0, m_at(12), 1, 10);
      } else if (owner_state() == 1) {
        KIT_CALL_NOADDR_WITH(14, entity_sound_request, owner(), 12, 0, m_at(12), 1, 10);
      }
    }
    // For this variant the byte counts runs spent at level 3, and the element loop acts when it
    // equals 5. Stopping at 255 keeps it from wrapping to 0 and passing 5 a second time.
    if (owner_state() == 3 && sub_variant() < 255) psp_store_u8(obj() + MANAGED_CLASS29_SUB_VARIANT, sub_variant() + 1);
  } else if (variant() == 7) {
    if (owner_state() == NO_OWNER) {
      RUN_END(15, STATE_V7_END);
      goto run_exit;
    }
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(16, eboot::actor_id666_matches_record);
    // This exit and the next leave the elements unstepped and their slots hidden, but the object
    // stays alive and its age keeps rising. The drawn flag is not touched.
    if (reg(R_V0) == 0) goto run_exit;
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(17, eboot::actor_action_level_get);
    if (reg(R_V0) == 0) goto run_exit;
    // Writes the joint's world position straight into the object's own position.
    reg(R_A0) = owner();
    reg(R_A1) = obj() + MANAGED_OBJECT_POSITION;
    reg(R_A2) = 3;
    KIT_CALL_NOADDR(18, eboot::character_joint_world_position);
  } else if (variant() == 8) {
    if (owner_state() == NO_OWNER) goto variant8_end;
    RUN_JOINT_MATRIX(19, 10);
    reg(R_S7) = owner_state();
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(20, eboot::player_counter_level_sync);
    psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, reg(R_V0));
    // Works like variant 2's motion test: leaving this set of motions replaces the new level with
    // NO_OWNER, and control then falls through to the end block.
    if (psp_load_u16(owner() + GAME_ACTOR_MOTION_ID) != 1401 &&
        !in(psp_load_u16(owner() + GAME_ACTOR_MOTION_ID), {1420, 1418, 1424, 1426, 1429, 1430})) {
      psp_store_u8(obj() + MANAGED_CLASS29_OWNER_STATE, NO_OWNER);
    }
    // Only x, y and z are taken from the joint; the fourth word of the object's position is kept.
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(obj() + MANAGED_OBJECT_POSITION + k, psp_load_u32(m_at(12) + k));
    if (owner_state() != NO_OWNER) {
      // The equality test makes this sound play on one run only; the jump after it is what keeps a
      // live effect out of the end block.
      if (age() == 45) KIT_CALL_NOADDR_WITH(21, entity_sound_request, owner(), 29, 0, m_at(12), 1, 0);
      goto element_steps;
    }
  // Reached by the jump when the owner was already lost, or by falling through when the motion
  // test has just failed.
  variant8_end:
    RUN_END(22, STATE_V8_END);
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(23, entity_sound_bank_command);
    goto run_exit;
  } else if (variant() == 12) {
    if (sub_variant() == 0 && age() == 5) RUN_POSITIONED_SOUND(24, 1, 151, 1);
  } else if (variant() == 15) {
    // This variant carries its own lifetime in the sub-variant byte, so it can ask for at most 255
    // runs, in addition to the table's limit.
    if (kit::as_signed(sub_variant()) < age()) {
      RUN_END(25, STATE_V15_END);
      goto run_exit;
    }
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) == 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(26, eboot::byte46_kind_switch);
      // When the low byte of the result is 1, the voice query and operation replace the periodic
      // sound, which the jump to element_steps skips.
      if ((reg(R_V0) & 0xFF) == 1) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = 6;
        reg(R_A2) = 96;
        reg(R_A3) = class_code();
        KIT_CALL_NOADDR(27, eboot::voice_query_positive);
        if (reg(R_V0) != 0) {
          reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
          reg(R_A1) = 6;
          reg(R_A2) = 96;
          reg(R_A3) = class_code();
          reg(R_T0) = 0;
          KIT_CALL_NOADDR(28, eboot::voice_op_by_t0);
        }
        goto element_steps;
      }
    }
    // Repeats the sound every 14 runs, at ages 1, 15, 29 and so on.
    if (age_remainder(14) == 1) RUN_POSITIONED_SOUND(29, 6, 10, 24);
  }

element_steps:
  // With no elements the loop is skipped, but the object is still marked as drawn.
  if (kit::slt(reg(R_S3), 1)) goto run_drawn;
  reg(R_S2) = 0;
  reg(R_S1) = obj() + MANAGED_CLASS29_ELEMENTS;

element_loop:
  // Read once per element, before any rule below can change its type. The expiry test, the
  // visibility test and the movement in this pass therefore all use the lifetime of the type it
  // entered with.
  psp_store_u32(sp(F_LIFETIME), kit::sext16(psp_load_u16(reg(R_S4) + 2 * type())));
  if (variant() == 2) {
    if (owner_state() != reg(R_S7)) {
      if (owner_state() == 3) {
        // On the change to level 3, elements whose table type is 7 or 5 are held back; the others
        // take their new type and start at once.
        if (!in(psp_load_u8(0x09CF70E0 + idx()), {7, 5})) {
          set_type(psp_load_u8(0x09CF70E0 + idx()));
          KIT_CALL_NOADDR_WITH(30, class29_element_start_a, obj(), el(), m_at(0), idx());
        }
      } else if (owner_state() == 2 || owner_state() == 1) {
        // When the level changes to 2 or 1, only types 4 and 3 restart. The counter set to 0 here
        // is open to the start routine before the common increment below.
        if (type() == 4 || type() == 3) {
          set_counter(0);
          KIT_CALL_NOADDR_WITH(31, class29_element_start_a, obj(), el(), m_at(0), idx());
        }
      }
    }
    // Starts the held-back types 7 and 5. The sub-variant count rises on each run at level 3
    // before this test, so the value 5 matches on a single run.
    if (owner_state() == 3 && sub_variant() == 5 && in(psp_load_u8(0x09CF70E0 + idx()), {7, 5})) {
      set_type(psp_load_u8(0x09CF70E0 + idx()));
      KIT_CALL_NOADDR_WITH(32, class29_element_start_a, obj(), el(), m_at(0), idx());
    }
  } else if (variant() == 8) {
    if (owner_state() != reg(R_S7) && (owner_state() == 2 || owner_state() == 1) && (type() == 3 || type() == 2)) {
      set_counter(0);
      KIT_CALL_NOADDR_WITH(33, class29_element_start_b, obj(), el(), m_at(0), idx());
    }
  } else if (variant() == 7) {
    // Type 255 marks an unused element: it is neither counted nor moved, and its slot stays
    // hidden.
    if (type() == 255) goto element_next;
  } else if (variant() == 10 && type() == 0) {
    // A type 0 element waits until the object's age passes its lifetime plus a delay of its own
    // index. With a lifetime of 20 and a delay of 4, it respawns at age 25.
    if (kit::as_signed(kit::add(psp_load_u32(sp(F_LIFETIME)), kit::sext16(psp_load_u16(0x09CF7660 + 2 * idx())))) < age()) {
      copy_object_position();
      respawn_offset();
      set_type(psp_load_u8(0x09CF7656 + idx()));
      // The counter is raised once more in this same run, so a table value of 6 makes the element
      // appear six runs later.
      set_counter(kit::neg(psp_load_u16(0x09CF766C + 2 * idx())));
      psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE, 0);
      st(el() + MANAGED_CLASS29_ELEMENT_RISE, 15.0f);
      KIT_CALL_NOADDR_WITH(34, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
    }
  }

  // The increment follows the restarts above, so a counter they leave at 0 becomes 1 now and the
  // first-run block below is executed in this pass.
  set_counter(kit::add(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER), 1));
  // An expired element follows its variant's rule: restart, loop back, hold or change type.
  // Without a matching rule the counter stays past the lifetime and the element is skipped.
  if (lifetime() < counter()) {
    if (variant() == 15) {
      // Respawning stops 8 runs before the end. With a sub-variant of 60, elements respawn up to
      // age 51.
      if (age() < kit::as_signed(kit::sub(sub_variant(), 8))) {
        copy_object_position();
        KIT_CALL_NOADDR_WITH(35, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
        add_to(el_x(), size() * (15.0f * guest_regs.f[0]));
        KIT_CALL_NOADDR_WITH(36, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
        add_to(el_z(), size() * (15.0f * guest_regs.f[0]));
        // Set after this run's increment, so the counter reads -1, 0 and then 1 on the following
        // runs and the element shows again on the third.
        set_counter(kit::neg(2));
        KIT_CALL_NOADDR_WITH(37, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // One random draw serves three choices: bit 0 is the type, all 16 bits are the spin, and
        // bit 1 reverses the spin step.
        set_type(reg(R_V0) & 1);
        psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
        if ((reg(R_V0) & 2) != 0) {
          psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP, kit::neg(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP)));
        }
      } else {
        // Holding the counter at the lifetime keeps the element visible on the last point of its
        // curves until the object ends.
        set_counter(psp_load_u32(sp(F_LIFETIME)));
      }
    } else if (variant() == 8) {
      // Loops back to a point given by the type's table entry; types 2 and above re-enter one
      // count later.
      set_counter(kit::add(psp_load_u16(0x09CF74C8 + 2 * type()), type() >= 2 ? 1 : 0));
    } else if (variant() == 7) {
      reg(R_A0) = obj();
      reg(R_A1) = el();
      KIT_CALL_NOADDR(38, class29_element_restart);
    } else if (variant() == 2) {
      if (in(type(), {6, 5, 2})) {
        set_counter(1);
      } else if (type() == 1) {
        set_counter(1);
        KIT_CALL_NOADDR_WITH(39, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
      } else if (type() == 0) {
        // Type 0 plays counts 1 to 30 once and afterwards repeats from 31.
        set_counter(31);
      }
    } else if (variant() == 1) {
      if (type() == 4) {
        // Repeats only while the object is young enough; past that age the counter is left beyond
        // the lifetime and the element disappears.
        if (age() < 46) set_counter(1);
      } else if (type() == 2) {
        if (age() < 41) set_counter(1);
      } else if (type() == 0) {
        // Type 0 turns into type 2. Element 0 then waits ten runs and element 1 fourteen before
        // their counters reach 1, so the two do not start together.
        set_type(2);
        if (idx() == 1) set_counter(kit::neg(13));
        if (idx() == 0) set_counter(kit::neg(9));
      }
    }
  }
  // Waiting and finished elements leave here, before curves, movement and spin. Everything after
  // this can rely on 1 <= counter <= lifetime.
  if (counter() < 1 || lifetime() < counter()) goto element_next;

  // Not only the first appearance: rules that loop a counter back to 1 come through here too, so a
  // repeating variant 1 element gets a new spin and joint position each time.
  if (counter() == 1) {
    if (variant() == 8 && type() == 2) {
      KIT_CALL_NOADDR_WITH(40, entity_sound_request, owner(), 13, 0, m_at(12), 1, 0);
    } else if (variant() == 1) {
      KIT_CALL_NOADDR_WITH(41, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
      psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, reg(R_V0));
      KIT_CALL_NOADDR_WITH(42, eboot::model_joint_position_get, owner(),
                           el() + MANAGED_CLASS29_ELEMENT_POSITION, 10);
      if (type() == 2) {
        KIT_CALL_NOADDR_WITH(43, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
        // Spreads a fixed turn of 2731 units over the type's table entry: an entry of 20 gives 136
        // per run. Bit 0 of the draw just made then picks the direction, so no call may come
        // between them.
        psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP,
                      kit::trunc_w(2731.0f / static_cast<f32>(table_half(0x09CF6E40, type()))));
        if ((reg(R_V0) & 1) != 0) {
          psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP, kit::neg(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP)));
        }
      }
      if (type() == 2 || type() == 3) {
        // The jitter: the extent's lanes each times a signed draw, into the frame's alpha slot.
        st(sp(F_ALPHA), ld(0x09CF6E60));
        // The alpha slot is only scratch space here, holding the extent across the call; the alpha
        // curve writes it again before it is read as alpha.
        KIT_CALL_NOADDR_WITH(44, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
        st(sp(F_ALPHA), ld(sp(F_ALPHA)) * guest_regs.f[0]);
        add_to(el_x(), ld(sp(F_ALPHA)));
        st(sp(F_ALPHA), ld(0x09CF6E64));
        KIT_CALL_NOADDR_WITH(45, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
        st(sp(F_ALPHA), ld(sp(F_ALPHA)) * guest_regs.f[0]);
        add_to(el_y(), ld(sp(F_ALPHA)));
        st(sp(F_ALPHA), ld(0x09CF6E68));
        KIT_CALL_NOADDR_WITH(46, eboot::random_signed_float, psp_load_u32(GAME_STATE_PTR));
        st(sp(F_ALPHA), ld(sp(F_ALPHA)) * guest_regs.f[0]);
        add_to(el_z(), ld(sp(F_ALPHA)));
      }
    }
  }

  // The curves.
  psp_store_u32(sp(F_SCALE_CURVE), kit::sext16(psp_load_u16(SCALE_CURVE_BASE + 2 * variant())));
  // Both indexes start from the variant's base. The branches below add the type, the sub-variant
  // or both, according to how that variant's curves are laid out.
  psp_store_u32(sp(F_COLOUR_CURVE), kit::sext16(psp_load_u16(COLOUR_CURVE_BASE + 2 * variant())));
  reg(R_T9) = psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER);  // the scale curve's time
  if (variant() == 16) {
    psp_store_u32(sp(F_SCALE_CURVE), kit::add(psp_load_u32(sp(F_SCALE_CURVE)), kit::add(type(), sub_variant())));
    psp_store_u32(sp(F_COLOUR_CURVE), kit::add(psp_load_u32(sp(F_COLOUR_CURVE)), kit::add(type(), sub_variant())));
  } else if (variant() == 11) {
    // Type 1 uses the colour curves from base + 5 + sub-variant and type 0 those from base +
    // sub-variant - 1, while the scale curve stays at the base for both.
    if (type() == 1) psp_store_u32(sp(F_COLOUR_CURVE), kit::add(psp_load_u32(sp(F_COLOUR_CURVE)), kit::add(sub_variant(), 5)));
    if (type() == 0) psp_store_u32(sp(F_COLOUR_CURVE), kit::add(psp_load_u32(sp(F_COLOUR_CURVE)), kit::sub(sub_variant(), 1)));
  } else if (variant() == 8 && type() == 0) {
    // The scale time cycles through 1 to 4: counters 4, 5, 6 and 7 give 1, 2, 3 and 4. Colour and
    // alpha still follow the real counter.
    reg(R_T9) = kit::add(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER) & 3, 1);
  } else if (variant() == 9 || variant() == 6) {
    psp_store_u32(sp(F_COLOUR_CURVE), kit::add(psp_load_u32(sp(F_COLOUR_CURVE)), sub_variant()));
  } else {
    psp_store_u32(sp(F_SCALE_CURVE), kit::add(psp_load_u32(sp(F_SCALE_CURVE)), type()));
    psp_store_u32(sp(F_COLOUR_CURVE), kit::add(psp_load_u32(sp(F_COLOUR_CURVE)), type()));
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(kit::add(EFFECT_CLUSTER_RUN_SCALE_CURVES, kit::mul(4, psp_load_u32(sp(F_SCALE_CURVE)))));
  guest_regs.f[12] = static_cast<f32>(kit::as_signed(kit::sext16(reg(R_T9))));
  reg(R_A2) = el() + MANAGED_CLASS29_ELEMENT_SCALE;
  if (psp_load_u8(el() + MANAGED_CLASS29_ELEMENT_FLAT_SCALE) == 1) {
    KIT_CALL_NOADDR(47, eboot::key_lerp_vec2);
  } else {
    KIT_CALL_NOADDR(48, eboot::key_lerp_vec3);
  }
  // The alpha curve is the entry right after the scale curve in the same table, so the index must
  // be advanced only after the scale has been read.
  psp_store_u32(sp(F_SCALE_CURVE), kit::add(psp_load_u32(sp(F_SCALE_CURVE)), 1));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  if (psp_load_u8(el() + MANAGED_CLASS29_ELEMENT_COLOUR_CURVE) == 0) {
    reg(R_A1) = psp_load_u32(kit::add(EFFECT_CLUSTER_RUN_SCALE_CURVES, kit::mul(4, psp_load_u32(sp(F_SCALE_CURVE)))));
    guest_regs.f[12] = static_cast<f32>(counter());
    reg(R_A2) = sp(F_ALPHA);
    KIT_CALL_NOADDR(49, eboot::key_lerp_scalar);
    // Packs the alpha into the top byte over white: 0.5 gives 127 and so 0x7FFFFFFF. The mask
    // keeps one byte, so a curve value well above 1 would wrap rather than saturate.
    psp_store_u32(el() + MANAGED_CLASS29_ELEMENT_COLOUR, ((kit::trunc_w(ld(sp(F_ALPHA)) * 255.0f) & 0xFF) << 24) | 0x00FFFFFF);
  } else {
    reg(R_A1) = psp_load_u32(kit::add(COLOUR_CURVES, kit::mul(4, psp_load_u32(sp(F_COLOUR_CURVE)))));
    // The colour curve takes its time as an integer in a2, unlike the scale and alpha curves,
    // which take a float in f12.
    reg(R_A2) = kit::sext16(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_COUNTER));
    reg(R_A3) = el() + MANAGED_CLASS29_ELEMENT_COLOUR;
    KIT_CALL_NOADDR(50, eboot::key_lerp_rgba);
  }

  // The check keeps the jump inside the movement table; a variant beyond it gets no movement but
  // still spins and is shown.
  if (variant() >= MANAGED_CLASS29_VARIANTS) goto moved;
  KIT_JUMP(psp_load_u32(MOVEMENTS + 4 * variant()));

  KIT_LABEL(0x09cb5980);  // on the owner's joint 10
  // Types above 3 keep the position they already have.
  if (type() <= 3) KIT_CALL_NOADDR_WITH(51, eboot::model_joint_position_get, owner(), el() + MANAGED_CLASS29_ELEMENT_POSITION, 10);
  goto moved;

  KIT_LABEL(0x09cb59d0);  // falling pieces, the rest on the joint
  if (type() == 4 || type() == 2) {
    // The rise changes before it is applied: a type 4 element with a rise of 2 moves 1.5, then 1,
    // then 0.5.
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, rise() + (type() == 4 ? -0.5f : -0.3f));
    add_to(el_y(), rise());
  } else {
    KIT_CALL_NOADDR_WITH(52, eboot::model_joint_position_get, owner(),
                         el() + MANAGED_CLASS29_ELEMENT_POSITION, 10);
  }
  goto moved;

  KIT_LABEL(0x09cb5a44);  // along the joint's x axis by a distance of the type (f0)
  // This block needs the joint matrix and, for some types, the frame's yaw and pitch. Only variant
  // 2's step writes those two angles, so the table must not send other variants to the types that
  // use them.
  if (type() >= 10) {
    guest_regs.f[0] = 0.0f;
    goto along_axis;
  }
  KIT_JUMP(psp_load_u32(EFFECT_CLUSTER_RUN_DISTANCES + 4 * type()));
  KIT_LABEL(0x09cb5a70);
  guest_regs.f[0] = 0.0f;
  goto along_axis;
  KIT_LABEL(0x09cb5a7c);
  // The distance grows with the counter: a rise of 5 at counter 3 gives -15.
  guest_regs.f[0] = static_cast<f32>(counter()) * -rise();
  goto along_axis;
  KIT_LABEL(0x09cb5a9c);
  guest_regs.f[0] = -150.0f;
  // Replaces the alpha byte with one chosen by the owner's level, so it has to come after the
  // colour curve has been evaluated.
  psp_store_u8(el() + MANAGED_CLASS29_ELEMENT_COLOUR + 3, psp_load_u8(0x09CF7118 + owner_state()));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, psp_load_u32(sp(F_PITCH)));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, psp_load_u32(sp(F_YAW)));
  goto along_axis;
  KIT_LABEL(0x09cb5ac4);
  guest_regs.f[0] = -110.0f;
  goto along_axis;
  KIT_LABEL(0x09cb5acc);
  guest_regs.f[0] = -150.0f;
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, psp_load_u32(sp(F_PITCH)));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, psp_load_u32(sp(F_YAW)));
  goto along_axis;
  KIT_LABEL(0x09cb5adc);
  guest_regs.f[0] = -150.0f;
  goto along_axis;
  KIT_LABEL(0x09cb5ae4);
  guest_regs.f[0] = -175.0f;
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, psp_load_u32(sp(F_PITCH)));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, psp_load_u32(sp(F_YAW)));
  goto along_axis;
  KIT_LABEL(0x09cb5af8);
  guest_regs.f[0] = -110.0f;
  goto along_axis;
  KIT_LABEL(0x09cb5b00);
  guest_regs.f[0] = -150.0f;
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, psp_load_u32(sp(F_PITCH)));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, psp_load_u32(sp(F_YAW)));
  goto along_axis;
  KIT_LABEL(0x09cb5b10);
  guest_regs.f[0] = -150.0f;
along_axis:
  // Position is the joint's translation plus f0 times its first axis, rebuilt on each run, so
  // nothing accumulates. With f0 at -150 and an axis of (0, 1, 0), the element sits 150 below the
  // joint.
  for (u32 k = 0; k < 3; ++k) st(el() + MANAGED_CLASS29_ELEMENT_POSITION + 4 * k, ld(m_at(12 + k)) + guest_regs.f[0] * ld(m_at(k)));
  goto moved;

  KIT_LABEL(0x09cb5b70);  // type 2 flies out along the cluster's two angles
  if (type() == 2) {
    // Covers 150 units over the whole lifetime, so 5 per run for a lifetime of 30. The visibility
    // test above guarantees a lifetime of at least 1, so the divisor is not zero.
    const f32 w = 150.0f / static_cast<f32>(lifetime());
    const f32 ax = radians(psp_load_u16(obj() + MANAGED_CLASS29_PITCH));
    const f32 ay = radians_signed(psp_load_u16(obj() + MANAGED_CLASS29_YAW));
    const f32 cx = mm::cos(ax), sx = mm::sin(ax);
    // Turns (0, 0, w) about x first and then about y. With the first angle 0 and the second a
    // quarter turn, the step is w along x.
    const f32 y1 = cx * 0.0f - sx * w, z1 = sx * 0.0f + cx * w;
    const f32 cy = mm::cos(ay), sy = mm::sin(ay);
    add_to(el_x(), cy * 0.0f + sy * z1);
    add_to(el_y(), y1);
    add_to(el_z(), cy * z1 - sy * 0.0f);
  }
  goto moved;

  KIT_LABEL(0x09cb5cc8);
  add_to(el_y(), size() * 3.0f);
  goto moved;

  KIT_LABEL(0x09cb5ce0);
  // Discards any earlier movement by putting the element back on the object each run.
  copy_object_position();
  goto moved;

  KIT_LABEL(0x09cb5cf4);
  if (type() == 2) {
    // Here the move comes before the change of rise, the reverse of the falling pieces above: a
    // rise of 15 moves 15, then 12, then 9.
    add_to(el_y(), rise());
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, rise() - 3.0f);
  } else if (type() == 1) {
    add_to(el_y(), rise());
  }
  goto moved;

  KIT_LABEL(0x09cb5d54);  // the object follows the owner's point 3; the element stays
  reg(R_A0) = owner();
  reg(R_A1) = obj() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = 3;
  KIT_CALL_NOADDR(53, eboot::character_joint_world_position);
  goto moved;

  KIT_LABEL(0x09cb5d6c);
  if (type() == 3 || type() == 2 || type() == 1) {
    // The rise drops first, faster for type 1: from 10 its first move is 7.5, against 9.5 for
    // types 2 and 3.
    st(el() + MANAGED_CLASS29_ELEMENT_RISE, rise() - (type() == 1 ? 2.5f : 0.5f));
    add_to(el_y(), rise());
  }
  goto moved;

  KIT_LABEL(0x09cb5ddc);
  if (type() == 4 || type() == 3) add_to(el_y(), rise());
  goto moved;

  KIT_LABEL(0x09cb5e14);
  add_to(el_y(), 100.0f * size());
  goto moved;

  KIT_LABEL(0x09cb5e30);  // in front of the camera
  {
    const u32 row2 = psp_load_u32(CAMERA_PTR) + CAMERA_TO_WORLD + 32;
    for (u32 k = 0; k < 3; ++k) {
      // Starts from the object's position, not the element's, so the 50-unit offset follows the
      // camera's third row without adding up over runs.
      st(el() + MANAGED_CLASS29_ELEMENT_POSITION + 4 * k, ld(obj() + MANAGED_OBJECT_POSITION + 4 * k) + 50.0f * ld(row2 + 4 * k));
    }
  }

moved:
  KIT_LABEL(0x09cb5eac);
  // The angles wrap in 16 bits, which is a full turn, so no range check is needed. Angles a
  // movement block has just set get their step added on top.
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH, kit::add(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH), psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_PITCH_STEP)));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_YAW, kit::add(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_YAW), psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_YAW_STEP)));
  psp_store_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN, kit::add(psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN), psp_load_u16(el() + MANAGED_CLASS29_ELEMENT_SPIN_STEP)));
  // The one place where a slot is shown: the position is copied in before the hidden flag is
  // cleared, and an element without a slot is passed over.
  if (reg(R_S6) == 1 && psp_load_u32(el() + MANAGED_CLASS29_ELEMENT_SLOT) != 0) {
    const u32 slot = psp_load_u32(el() + MANAGED_CLASS29_ELEMENT_SLOT);
    for (u32 k = 0; k < 16; k += 4) psp_store_u32(slot + MANAGED_SLOT_POSITION + k, psp_load_u32(el() + MANAGED_CLASS29_ELEMENT_POSITION + k));
    psp_store_u32(slot + MANAGED_SLOT_FLAGS, psp_load_u32(slot + MANAGED_SLOT_FLAGS) & ~MANAGED_SLOT_HIDDEN);
  }

element_next:
  // Skipped elements jump here as well, so index and element address advance together on every
  // path.
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S1) = reg(R_S1) + MANAGED_CLASS29_ELEMENT_SIZE;
  if (kit::slt(reg(R_S2), reg(R_S3))) goto element_loop;

run_drawn:
  // Reached after the loop or with no elements; the ending paths and variant 7's early exits
  // bypass it.
  psp_store_u32(obj() + MANAGED_OBJECT_FLAGS, psp_load_u32(obj() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);

run_exit:
  // All paths leave through here, so the saved registers and the stack pointer are restored before
  // returning.
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RUN_END
#undef RUN_POSITIONED_SOUND
#undef RUN_JOINT_MATRIX

}  // namespace game::game_sub
