// What the character holds while it draws: the listed pouch item, a prop on joint 2, and by
// the layer-0 motion the item in the hand, tool props in frame windows and the props of the
// motions 800 to 803 (the feet group turned by the yaw, the prop ahead of the character leaning
// toward joint 14, and the item). All are mesh groups of game_sub's shared model. Main thread
// only; entered by dispatch from the game's draw tables.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_draw.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_sub/item_visual_record.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// A reference into the guest register file, so an assignment is what the next called guest
// function sees as its float argument.
f32& fpr(int n) { return guest_regs.f[n]; }
f32 bits(u32 b) { return std::bit_cast<f32>(b); }

constexpr f32 PI = std::bit_cast<f32>(0x40490FDBu);
constexpr f32 HALF_PI = std::bit_cast<f32>(0x3FC90FDBu);
constexpr f32 QUARTER_PI = std::bit_cast<f32>(0x3F490FDBu);
constexpr f32 THREE_QUARTER_PI = std::bit_cast<f32>(0x4016CBE4u);
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);
constexpr u32 VRCP = 5, VRSQ = 6, VSQRT = 7, VSAT0 = 12, VASIN = 17;  // vunary codes

// Stores a constant quad as the guest builds it: word by word into scratch words of the frame,
// highest address first (x, y, z, w), then the four as one quad at `quad`.
void scratch_quad(u32 sp, u32 high, u32 quad, f32 x, f32 y, f32 z, f32 w) {
  const f32 v[4] = {x, y, z, w};
  // `high` is the offset of x and the other words lie below it: with high = 312, x is at 312, y at
  // 308, z at 304 and w at 300. Those 16 bytes and the 16 at `quad` must not overlap anything
  // still in use.
  for (u32 i = 0; i < 4; ++i) {
    psp_store_float(sp + high - 4 * i, v[i]);
    psp_store_float(sp + quad + 4 * i, v[i]);
  }
}

// ---- The props of the motions 800 to 803.

constexpr u32 PROPS_FRAME = 320;
constexpr u32 MOTION_800 = 800, MOTION_801 = 801, MOTION_802 = 802, MOTION_803 = 803;
constexpr u32 FEET_GROUP = 69;
constexpr u32 PROP_GROUP = 60;
constexpr u32 ITEM_GROUP = 58;
constexpr u32 JOINT_HAND = 14;
// 64 bytes, 112 to 175. Its position quad therefore starts at sp + 160, an offset used directly
// further down.
constexpr u32 M = 112;                        // the matrix M of the props' frame

// Passes the value through VFPU register 0 as raw bits, so whatever that register held before is
// lost.
f32 unary(u32 op, f32 x) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(x));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
// Clears the sign bit alone, which works for infinities and turns -0.0 into 0.0.
f32 magnitude(f32 x) { return std::bit_cast<f32>(std::bit_cast<u32>(x) & 0x7FFFFFFFu); }
bool is_nan(f32 x) { return x != x; }
bool is_infinite(f32 x) { return magnitude(x) == std::bit_cast<f32>(0x7F800000u); }
// Only ever adds a sign bit, so v has to be non-negative; the callers pass positive constants.
f32 with_sign_of(f32 v, f32 a) { return std::bit_cast<f32>(std::bit_cast<u32>(v) | (std::bit_cast<u32>(a) & 0x80000000u)); }

// The prop's lean: atan2(a, b) on the VFPU's quarter-turn reciprocal, square root and arc sine.
f32 lean_atan2(f32 a, f32 b) {
  // NaN and infinite inputs are settled before the general path, where infinity times the
  // reciprocal of infinity would be infinity times zero, a NaN.
  if (is_nan(a) || is_nan(b)) return bits(0x7FC00000u);
  if (is_infinite(a) && is_infinite(b)) return with_sign_of(b > 0.0f ? QUARTER_PI : THREE_QUARTER_PI, a);
  if (is_infinite(a)) return with_sign_of(HALF_PI, a);
  if (is_infinite(b)) return b > 0.0f ? 0.0f : with_sign_of(PI, a);
  // Both zeros compare equal to 0.0, so the sign of a is dropped here and the answer is 0 or +PI.
  if (a == 0.0f) return b >= 0.0f ? 0.0f : PI;
  const f32 t = a * unary(VRCP, b);
  f32 v;
  // Reached when b is zero or so small that the quotient overflows: exactly one quarter turn,
  // whose sign is applied at the end.
  if (is_infinite(t)) {
    v = 1.0f;
  } else if (magnitude(t) < 1.0f) {
    // atan(t) as asin(t / sqrt(1 + t * t)), with the VFPU's arc sine counting in quarter turns.
    // For a = 1, b = 2, t is 0.5, the argument 0.447 and v about 0.295, which the last line scales
    // to 0.464 radians.
    v = unary(VASIN, t * unary(VRSQ, 1.0f + t * t));
  } else {
    const f32 tt = t * t;
    // From 1 upward the complement is used: one quarter turn less asin(1 / sqrt(1 + t * t)). At t
    // = 1 that is 1 - 0.5 = 0.5. The saturation keeps rounding from handing the square root a
    // value below zero.
    v = 1.0f - unary(VASIN, unary(VSQRT, unary(VSAT0, 1.0f - tt * unary(VRCP, 1.0f + tt))));
  }
  // With b negative the angle lies past a quarter turn. For a = 1, b = -1, v goes from 0.5 to 1.5,
  // giving three quarters of PI.
  if (b < 0.0f) v = 2.0f - magnitude(v);
  // The sign comes from a alone; whatever sign v picked up from t is discarded.
  return magnitude(v) * (a < 0.0f ? -1.0f : 1.0f) * HALF_PI;
}

// (x, y, z, w) turned by alpha about y, in the VFPU's order of products.
void turn_vector_y(u32 v, f32 alpha) {
  const f32 c = vfpu_cos(alpha), s = vfpu_sin(alpha);
  // Both are read before either is stored because each result needs both. Turning (0, 0, 128) by a
  // quarter turn gives (128, 0, 0); y and w are left alone.
  const f32 x = psp_load_float(v), z = psp_load_float(v + VEC4_Z);
  psp_store_float(v, c * x + s * z);
  psp_store_float(v + VEC4_Z, c * z - s * x);
}

// M's quads 0-2 turned by alpha about y (axis 1) or x (axis 0); their fourth floats become 0.0.
void turn_matrix(u32 m, u32 axis, f32 alpha) {
  const f32 c = vfpu_cos(alpha), s = vfpu_sin(alpha);
  // Each of the three axis quads is turned as a vector, so the turn comes after any rotation
  // already in the matrix. The position quad at +48 is not touched.
  for (u32 q = 0; q < 48; q += 16) {
    const f32 x = psp_load_float(m + q), y = psp_load_float(m + q + 4), z = psp_load_float(m + q + 8);
    if (axis == 1) {
      // The 0.0f * y product has no effect for finite values but passes on a NaN or infinity, so
      // dropping it can change results.
      psp_store_float(m + q, c * x + 0.0f * y + s * z);
      psp_store_float(m + q + 8, -s * x + 0.0f * y + c * z);
    } else {
      psp_store_float(m + q + 4, 0.0f * x + c * y - s * z);
      psp_store_float(m + q + 8, 0.0f * x + s * y + c * z);
    }
    psp_store_u32(m + q + 12, 0);
  }
}

// Leaves the fourth float at +60 as it was, so the matrix must already have been filled.
void set_position(u32 m, f32 x, f32 y, f32 z) {
  psp_store_float(m + 48, x);
  psp_store_float(m + 52, y);
  psp_store_float(m + 56, z);
}

// The yaw word in radians; the second form is a quarter turn on (+0xC000).
f32 yaw_radians(u32 pc) {
  // 65536 units make a full turn: 0x4000 becomes 90 degrees, then 0.25 turn, then HALF_PI.
  // Multiplying and dividing by 360 rounds each time, so cancelling the two can change the last
  // bits.
  return static_cast<f32>(kit::as_signed(psp_load_u32(pc + PLAYER_CHARACTER_YAW))) * 360.0f * bits(0x37800000u) / 360.0f * TWO_PI;
}
f32 yaw_quarter_radians(u32 pc) {
  // 0xC000 is 49152 of 65536 units, so yaw 0 gives 270 degrees, the same heading as -90. The sum
  // is not reduced to one turn.
  return static_cast<f32>(kit::as_signed(kit::add(psp_load_u32(pc + PLAYER_CHARACTER_YAW), 0xC000))) * 360.0f / 65536.0f / 360.0f *
         TWO_PI;
}

}  // namespace

// A layer-0 frame test of the character in s-register S: v0 non-zero once the frame is reached.
#define PROPS_FRAME_TEST(n, S, frame)                        \
  do {                                                       \
    reg(R_A0) = reg(S) + PLAYER_CHARACTER_ANIMATOR;          \
    reg(R_A1) = 0;                                           \
    fpr(12) = (frame);                                       \
    KIT_CALL_NOADDR(n, eboot::animation_frame_reached_test); \
  } while (0)

// 0x09a981d8 player_motion800_props_draw: a0 = character, a1 = motion 800..803. s2 says whether
// the feet group is drawn (2: it alone), s1 whether the item goes on joint 14 (801, 802) or
// stands at the point ahead with the prop (800, 803 and other codes).
constexpr kit::frame_layout PLAYER_MOTION800_PROPS_DRAW_FRAME{
    PROPS_FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
// The first chain turns motion and frame into s1 and s2, or leaves. The feet group comes next,
// then M is filled either from joint 14 or from the point ahead, and both ways meet at `item`,
// which draws with M. Values needed across calls live in s0 to s4.
KIT_BODY(player_motion800_props_draw) {
  KIT_BEGIN(player_motion800_props_draw);
  KIT_FRAME_OPEN(PLAYER_MOTION800_PROPS_DRAW_FRAME);
  reg(R_S3) = reg(R_A1);
  reg(R_S4) = reg(R_A0);
  // These defaults stand for motion 803 and unlisted codes, which draw the feet, the prop and the
  // item with no frame condition.
  reg(R_S2) = 1;
  reg(R_S1) = 0;
  if ((reg(R_S3) & 0xFFFF) == MOTION_802) {
    // Motion 802 draws feet and item before frame 70, the feet alone from 70 to 100, and nothing
    // from 100 on. The later frame is tested first so that leaving takes priority.
    PROPS_FRAME_TEST(1, R_S4, 100.0f);
    if (reg(R_V0) != 0) goto leave;
    PROPS_FRAME_TEST(2, R_S4, 70.0f);
    reg(R_S2) = reg(R_V0) != 0 ? 2 : 1;
    reg(R_S1) = 1;
  } else if ((reg(R_S3) & 0xFFFF) == MOTION_801) {
    // Motion 801 ends the other way round: from frame 96 the feet disappear and the item stays,
    // until both are gone at 106.
    PROPS_FRAME_TEST(3, R_S4, 106.0f);
    if (reg(R_V0) != 0) goto leave;
    PROPS_FRAME_TEST(4, R_S4, 96.0f);
    reg(R_S2) = reg(R_V0) != 0 ? 0 : 1;
    reg(R_S1) = 1;
  } else if ((reg(R_S3) & 0xFFFF) == MOTION_800) {
    // Motion 800 is the one that starts late: nothing is drawn before frame 26.
    PROPS_FRAME_TEST(5, R_S4, 26.0f);
    if (reg(R_V0) == 0) goto leave;
  }
  reg(R_S0) = psp_load_u32(OBJECT_MANAGER_PTR) + SHARED_MODEL_RECORD;
  if (reg(R_S2) != 0) {
    const u32 sp = reg(R_SP), pc = reg(R_S4);
    store_identity(sp + M);
    // Height comes from the floor, not from the character's own y, so the group stays on the
    // ground.
    set_position(sp + M, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD), psp_load_float(pc + PLAYER_CHARACTER_FLOOR_HEIGHT), psp_load_float(pc + PLAYER_CHARACTER_Z));
    psp_store_float(sp + 316, yaw_radians(pc));
    turn_matrix(sp + M, 1, psp_load_float(sp + 316));
    reg(R_A0) = pc;
    reg(R_A1) = sp + M;
    reg(R_A2) = FEET_GROUP;
    KIT_CALL_NOADDR(6, eboot::shared_model_group_draw);
    if (kit::sext16(reg(R_S2)) == 2) goto leave;
  }
  if (reg(R_S1) != 0) {
    const u32 sp = reg(R_SP);
    // The quad at 96 holds the angles and the one at 80 the offset; the call below takes offset,
    // angles and scale in that order.
    scratch_quad(sp, 312, 96, bits(0x3F860A92u), bits(0xBF3BA866u), bits(0x3ED67751u), 0.0f);
    scratch_quad(sp, 296, 80, 37.0f, 14.0f, 37.0f, 0.0f);
    for (u32 i = 0; i < 16; i += 4) psp_store_u32(sp + 32 + i, psp_load_u32(JOINT_SCALE_DATA + i));
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = sp + M;
    reg(R_A2) = JOINT_HAND;
    reg(R_A3) = sp + 80;
    reg(R_T0) = sp + 96;
    reg(R_T1) = sp + 32;
    KIT_CALL_NOADDR(7, eboot::actor_joint_offset_apply);
    goto item;
  }
  {
    // These inner braces end the scope of sp and pc before the labels, since C++ forbids a goto
    // that jumps past an initialised local still in scope.
    const u32 sp = reg(R_SP), pc = reg(R_S4);
    scratch_quad(sp, 280, 80, 0.0f, 0.0f, 128.0f, 0.0f);
    psp_store_float(sp + 264, yaw_radians(pc));
    turn_vector_y(sp + 80, psp_load_float(sp + 264));
    // The point 128 units ahead along the yaw and 77 above the floor. It stays at sp + 64 until
    // the item is placed there at the end.
    scratch_quad(sp, 260, 64, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + psp_load_float(sp + 80),
                 psp_load_float(pc + PLAYER_CHARACTER_FLOOR_HEIGHT) + 77.0f, psp_load_float(pc + PLAYER_CHARACTER_Z) + psp_load_float(sp + 88), 0.0f);
    // At yaw 0 the 270 degree turn makes this (0, 0, -52), so the sum at sp + 48 lies 76 units
    // ahead instead of 128. That nearer point is the prop's position.
    scratch_quad(sp, 244, 80, -52.0f, 0.0f, 0.0f, 0.0f);
    const f32 theta2 = yaw_quarter_radians(pc);
    psp_store_float(sp + 228, theta2);
    // sp + 96 and sp + 100 hold the prop's x and y angles. This one is read again to undo the yaw
    // for the lean and to turn the finished matrix.
    psp_store_float(sp + 100, theta2);
    turn_vector_y(sp + 80, theta2);
    reg(R_A0) = sp + 48;
    reg(R_A1) = sp + 64;
    reg(R_A2) = sp + 80;
  }
  KIT_CALL_NOADDR(8, eboot::vec4_add);
  if ((reg(R_S3) & 0xFFFF) == MOTION_803) {
    scratch_quad(reg(R_SP), 224, 80, 12.0f, 0.0f, 9.0f, 0.0f);
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = JOINT_HAND;
    KIT_CALL_NOADDR(9, eboot::actor_joint_plus208);
    {
      const u32 sp = reg(R_SP);
      // M is only borrowed for the joint's matrix here; it is rebuilt from identity before the
      // prop is drawn.
      for (u32 i = 0; i < 64; i += 4) psp_store_u32(sp + M + i, psp_load_u32(reg(R_V0) + i));
      // Taken out first because the loop overwrites the same quad it multiplies.
      const f32 vx = psp_load_float(sp + 80), vy = psp_load_float(sp + 84), vz = psp_load_float(sp + 88);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(sp + 80 + i, psp_load_float(sp + M + i) * vx + psp_load_float(sp + M + 16 + i) * vy +
                                         psp_load_float(sp + M + 32 + i) * vz);
      }
      reg(R_A0) = sp + 80;
      reg(R_A1) = sp + 80;
      // M's position quad: adding it turns the rotated offset into a point in the same space as
      // the prop's position.
      reg(R_A2) = sp + 160;
    }
    KIT_CALL_NOADDR(10, eboot::vec4_add);
    {
      const u32 sp = reg(R_SP);
      // The quad becomes the direction from the prop's position to the point on joint 14.
      for (u32 i = 0; i < 16; i += 4) psp_store_float(sp + 80 + i, psp_load_float(sp + 80 + i) - psp_load_float(sp + 48 + i));
      // Turning back by the prop's y angle expresses that direction in the prop's own axes, so y
      // and z alone decide the lean about x.
      const f32 back = -psp_load_float(sp + 100);
      psp_store_float(sp + 208, back);
      turn_vector_y(sp + 80, back);
      psp_store_float(sp + 204, psp_load_float(sp + 88));
      psp_store_float(sp + 200, psp_load_float(sp + 84));
      // Zero when the point is straight above the prop. With y and z both 10 it is an eighth of a
      // turn, which tips the prop's y axis onto the direction.
      const f32 phi = lean_atan2(psp_load_float(sp + 204), psp_load_float(sp + 200));
      psp_store_float(sp + 196, phi);
      psp_store_float(sp + 96, phi);
    }
  } else {
    psp_store_u32(reg(R_SP) + 96, 0);
  }
  {
    const u32 sp = reg(R_SP);
    psp_store_u32(sp + 104, 0);
    store_identity(sp + M);
    psp_store_float(sp + 192, psp_load_float(sp + 96));
    // Lean first, then yaw: the angle was measured in the prop's own axes, so swapping the two
    // turns would lean it the wrong way.
    turn_matrix(sp + M, 0, psp_load_float(sp + 192));
    psp_store_float(sp + 188, psp_load_float(sp + 100));
    turn_matrix(sp + M, 1, psp_load_float(sp + 188));
    set_position(sp + M, psp_load_float(sp + 48), psp_load_float(sp + 52), psp_load_float(sp + 56));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = PROP_GROUP;
  reg(R_A2) = 114;
  reg(R_A3) = 113;
  reg(R_T0) = 98;
  KIT_CALL_NOADDR(11, eboot::model_part_color2_set);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + M;
  reg(R_A2) = PROP_GROUP;
  KIT_CALL_NOADDR(12, eboot::shared_model_group_draw);
  // Only the position changes, so the item keeps the prop's lean and yaw but stands at the point
  // 128 units ahead.
  set_position(reg(R_SP) + M, psp_load_float(reg(R_SP) + 64), psp_load_float(reg(R_SP) + 68),
               psp_load_float(reg(R_SP) + 72));

item:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + M;
  reg(R_A2) = 1;
  reg(R_A3) = ITEM_GROUP;
  KIT_CALL_NOADDR(13, player_item_model_draw);

leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 HELD_FRAME = 544;
constexpr u32 PLACEMENT = 32;  // the placement matrix of the held-item frame
// The quads follow the 64-byte matrix directly and end at 143. The lowest scratch quad starts at
// 144, so a new slot needs room made for it.
constexpr u32 SCALE = 96, OFFSET = 112, ANGLES = 128;
constexpr u32 PROP_ON_JOINT_2 = 0x40;  // in PLAYER_CHARACTER_MIRROR_BITS (+1060)
constexpr u32 KIND_WITH_TOOL = 10;

// The row of the held-item table chosen by the motion code.
enum HeldRow : u32 { ROW_OTHER, ROW_PROPS_800, ROW_810, ROW_416, ROW_422, ROW_419, ROW_420, ROW_421, ROW_424,
                     ROW_425, ROW_GROWING, ROW_1014, ROW_1411, ROW_1413, ROW_1414 };
// No code appears in two tests, so their order does not matter. A code not listed, 417 for
// example, becomes ROW_OTHER and gets the default props.
HeldRow held_row(u32 m) {
  if (m == 1414) return ROW_1414;
  if (m == 1413) return ROW_1413;
  if (m == 1411) return ROW_1411;
  if (m == 1014) return ROW_1014;
  if (m == 1418 || m == 1405 || m == 1013 || m == 1012 || m == 1009) return ROW_GROWING;
  if (m == 810) return ROW_810;
  if (m == 425) return ROW_425;
  if (m == 424) return ROW_424;
  if (m == 421) return ROW_421;
  if (m == 420) return ROW_420;
  if (m == 422) return ROW_422;
  if (m == 419) return ROW_419;
  if (m == 416) return ROW_416;
  if (m >= 800 && m <= 803) return ROW_PROPS_800;
  return ROW_OTHER;
}

// The items in use drawn from their visual record (scale, tint mode 6) rather than a fixed group.
bool visual_item(u32 id) { return id == 230 || id == 237 || id == 238 || id == 1227; }

}  // namespace

// 0x09a97138 player_held_item_draw: a0 = character. The listed pouch item wins, then the prop
// on joint 2, then the row of the motion code; a row whose frame condition fails draws nothing.
constexpr kit::frame_layout PLAYER_HELD_ITEM_DRAW_FRAME{
    HELD_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 8}}};
// One source is chosen and everything else is skipped. Most rows share a pattern: test the frame
// window, write offset and angles, let actor_joint_offset_apply place them on a joint, then draw
// one group with the placement matrix. s1 keeps the character across the calls.
KIT_BODY(player_held_item_draw) {
  KIT_BEGIN(player_held_item_draw);
  KIT_FRAME_OPEN(PLAYER_HELD_ITEM_DRAW_FRAME);
  // f20 has two uses: the start frame in the `growing` rows, and the z offset of an ordinary item
  // in `item_in_hand`, where it is still this 1.0.
  fpr(20) = 1.0f;
  // The default scale for every row; a row that needs another size overwrites the quad before
  // placing its prop.
  scratch_quad(reg(R_SP), 540, SCALE, 1.0f, 1.0f, 1.0f, 0.0f);
  fpr(0) = 0.0f;
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(OBJECT_MANAGER_PTR) + SHARED_MODEL_RECORD;
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LISTED_ITEM);
    KIT_CALL_NOADDR(1, player_listed_item_draw);
    goto leave;
  }
  if ((psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MIRROR_BITS) & PROP_ON_JOINT_2) != 0) {
    scratch_quad(reg(R_SP), 524, OFFSET, 1.0f, 1.0f, 1.0f, 0.0f);
    scratch_quad(reg(R_SP), 508, ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 2, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
    KIT_CALL_NOADDR_WITH(3, eboot::shared_model_group_draw, reg(R_S1), reg(R_SP) + PLACEMENT, 145);
    goto leave;
  }
  {
    const HeldRow row = held_row(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID));
    if (row == ROW_PROPS_800) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
      KIT_CALL_NOADDR(4, player_motion800_props_draw);
      goto leave;
    }
    if (row == ROW_810) {
      PROPS_FRAME_TEST(5, R_S1, 22.0f);
      if (reg(R_V0) != 0) goto leave;
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 810;
      KIT_CALL_NOADDR(6, eboot::actor_motion807_props_draw);
      goto leave;
    }
    if (row == ROW_416) goto item_in_hand;
    // Motion 422 shows the prop from frame 20 on; 419 shows it from frame 26 until 248.
    if (row == ROW_422 || row == ROW_419) {
      if (row == ROW_422) {
        PROPS_FRAME_TEST(7, R_S1, 20.0f);
        if (reg(R_V0) == 0) goto leave;
      } else {
        PROPS_FRAME_TEST(8, R_S1, 26.0f);
        if (reg(R_V0) == 0) goto leave;
        PROPS_FRAME_TEST(9, R_S1, 248.0f);
        if (reg(R_V0) != 0) goto leave;
      }
      scratch_quad(reg(R_SP), 300, OFFSET, 8.0f, 0.0f, -6.0f, 0.0f);
      scratch_quad(reg(R_SP), 316, ANGLES, 0.0f, 0.0f, 0.0f, 0.0f);
      KIT_CALL_NOADDR_WITH(10, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 14, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
      KIT_CALL_NOADDR_WITH(11, eboot::shared_model_group_draw, reg(R_S1), reg(R_SP) + PLACEMENT, 120);
      goto leave;
    }
    if (row == ROW_420 || row == ROW_421) {
      PROPS_FRAME_TEST(12, R_S1, row == ROW_420 ? 6.0f : 34.0f);
      // One comparison serves two opposite windows: motion 420 draws once frame 6 is reached,
      // motion 421 only until frame 34 is reached.
      if ((reg(R_V0) != 0) != (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 420)) goto leave;
      scratch_quad(reg(R_SP), 268, OFFSET, -8.4f, -3.8f, -5.2f, 0.0f);
      scratch_quad(reg(R_SP), 284, ANGLES, bits(0xBF8A8264u), bits(0xC03DE44Eu), bits(0x3F32B8C3u), 0.0f);
      KIT_CALL_NOADDR_WITH(13, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 18, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
      KIT_CALL_NOADDR_WITH(14, eboot::shared_model_group_draw, reg(R_S1), reg(R_SP) + PLACEMENT, 19);
      goto leave;
    }
    if (row == ROW_424 || row == ROW_425) {
      if (row == ROW_424) {
        // Motion 424 depends on the gate byte being 0 instead of on a frame; 425 draws until frame
        // 58.
        if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_LAYER0_GATE) != 0) goto leave;
      } else {
        PROPS_FRAME_TEST(15, R_S1, 58.0f);
        if (reg(R_V0) != 0) goto leave;
      }
      scratch_quad(reg(R_SP), 236, OFFSET, -12.0f, -7.0f, -3.0f, 0.0f);
      scratch_quad(reg(R_SP), 252, ANGLES, bits(0x40373094u), bits(0xBED67751u), bits(0xBF88467Bu), 0.0f);
      KIT_CALL_NOADDR_WITH(16, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 18, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
      KIT_CALL_NOADDR_WITH(17, eboot::shared_model_group_draw, reg(R_S1), reg(R_SP) + PLACEMENT, 83);
      goto leave;
    }
    if (row == ROW_GROWING) goto growing;
    if (row == ROW_1014 || row == ROW_1411 || row == ROW_1413 || row == ROW_1414) goto tool;
  }
  // Only ROW_OTHER arrives here, as every other row has already jumped away.
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(18, eboot::actor_default_motion_props_draw);
  goto leave;

tool:  // motions 1014, 1411, 1413 and 1414 of a kind-10 character, in their windows
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) != KIND_WITH_TOOL) goto leave;
  // Motions 1014 and 1413 wait for frame 12; 1411 and 1414 draw from the start.
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 1014 || psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 1413) {
    PROPS_FRAME_TEST(19, R_S1, 12.0f);
    if (reg(R_V0) == 0) goto leave;
  }
  // Motion 1014 has no end frame. The others stop at 76 for 1411, 98 for 1413 and 100 for 1414.
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) != 1014) {
    const u32 m = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID);
    PROPS_FRAME_TEST(20, R_S1, m == 1411 ? 76.0f : (m == 1413 ? 98.0f : 100.0f));
    if (reg(R_V0) != 0) goto leave;
  }
  scratch_quad(reg(R_SP), 172, OFFSET, -10.0f, 0.0f, 80.0f, 0.0f);
  scratch_quad(reg(R_SP), 188, ANGLES, PI, 0.0f, bits(0xBFC90FDBu), 0.0f);
  scratch_quad(reg(R_SP), 156, SCALE, bits(0x3F666666u), bits(0x3F666666u), bits(0x3F666666u), 0.0f);
  KIT_CALL_NOADDR_WITH(21, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 18, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
  KIT_CALL_NOADDR_WITH(22, eboot::shared_model_group_draw, reg(R_S1), reg(R_SP) + PLACEMENT, 149);
  goto leave;

growing:  // motions 1009, 1012, 1013, 1405 and 1418 of a kind-10 character: the prop grows in z
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_KIND) != KIND_WITH_TOOL) goto leave;
  // f20 becomes the frame at which growth starts: 4 for motion 1013, 6 for 1012, and 0 for 1405
  // and 1418. Motion 1009 skips the growth and keeps full size.
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 1013 || psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 1012) {
    fpr(20) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) == 1013 ? 4.0f : 6.0f;
    PROPS_FRAME_TEST(23, R_S1, fpr(20));
    if (reg(R_V0) == 0) goto leave;
  } else if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) != 1009) {
    fpr(20) = 0.0f;
  }
  psp_store_float(reg(R_SP) + 96, 1.0f);
  psp_store_float(reg(R_SP) + 100, 1.0f);
  psp_store_float(reg(R_SP) + 104, 1.0f);
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) != 1009) {
    PROPS_FRAME_TEST(24, R_S1, fpr(20));
    if (reg(R_V0) != 0) {
      PROPS_FRAME_TEST(25, R_S1, fpr(20) + 12.0f);
      if (reg(R_V0) == 0) {
        // For motion 1013 at frame 10 this is (10 - 4) * 0.5 / 12 = 0.25. It applies only within
        // the 12 frames after the start; outside them z stays 1.0.
        psp_store_float(reg(R_SP) + 104, (psp_load_float(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FRAME) - fpr(20)) * 0.5f / 12.0f);
      }
    }
  }
  scratch_quad(reg(R_SP), 204, OFFSET, -10.0f, 0.0f, 0.0f, 0.0f);
  scratch_quad(reg(R_SP), 220, ANGLES, HALF_PI, 0.0f, bits(0xBFC90FDBu), 0.0f);
  KIT_CALL_NOADDR_WITH(26, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 18, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
  // The alpha belongs to the group in the shared model record, so it has to be set before the draw
  // that uses it.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 149;
  reg(R_A2) = 255;
  KIT_CALL_NOADDR(27, eboot::model_part_alpha_set);
  KIT_CALL_NOADDR_WITH(28, eboot::shared_model_group_draw, reg(R_S1), reg(R_SP) + PLACEMENT, 149);
  goto leave;

item_in_hand:  // motion 416: the item in use, by its id
  // When the gate byte and byte 471 are both non-zero the window is skipped; otherwise the item
  // shows from frame 16 until 164.
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_LAYER0_GATE) == 0 || psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
    PROPS_FRAME_TEST(29, R_S1, 16.0f);
    if (reg(R_V0) == 0) goto leave;
    PROPS_FRAME_TEST(30, R_S1, 164.0f);
    if (reg(R_V0) != 0) goto leave;
  }
  if (visual_item(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE))) {
    // s0 carries the last argument of the final draw: the item id here with mode 6 in s2, or a
    // group number with mode 2 in the other branch.
    reg(R_S0) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
    reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0) & 0xFFFF;
    KIT_CALL_NOADDR(31, game_sub::held_item_visual_find);
    const u32 sp = reg(R_SP);
    const f32 s = psp_load_float(reg(R_V0) + ITEM_VISUAL_RECORD_SCALE);
    scratch_quad(sp, 492, SCALE, s, s, s, 0.0f);
    scratch_quad(sp, 476, ANGLES, bits(0xBF9C61ABu), bits(0x3DB2B8C3u), bits(0xBEC49809u), 0.0f);
    // This chain must cover every id that visual_item accepts, because an id without a branch
    // would leave the offset quad unwritten.
    const u32 id = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
    if (id == 1227) {
      scratch_quad(sp, 412, OFFSET, -2.0f, 12.0f, 5.0f, 0.0f);
    } else if (id == 238) {
      scratch_quad(sp, 428, OFFSET, 2.0f, 30.0f, 15.0f, 0.0f);
    } else if (id == 237) {
      scratch_quad(sp, 444, OFFSET, 2.0f, 15.0f, 15.0f, 0.0f);
    } else if (id == 230) {
      scratch_quad(sp, 460, OFFSET, -8.0f, -3.0f, 0.0f, 0.0f);
    }
    reg(R_S2) = 6;
  } else {
    const u32 id = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_ITEM_IN_USE);
    const u32 sp = reg(R_SP);
    // Items 53 to 56 use group 128 at three quarters size. Any other id uses ITEM_GROUP and keeps
    // the scale of 1.0 written at entry.
    if (id >= 53 && id <= 56) {
      reg(R_S0) = 128;
      scratch_quad(sp, 396, SCALE, 0.75f, 0.75f, 0.75f, 0.0f);
      scratch_quad(sp, 380, ANGLES, bits(0xBEC49809u), bits(0x3E97E9D9u), bits(0xBFFC71C6u), 0.0f);
      scratch_quad(sp, 364, OFFSET, -17.0f, -30.0f, fpr(20), 0.0f);
    } else {
      reg(R_S0) = ITEM_GROUP;
      scratch_quad(sp, 348, ANGLES, bits(0xBEC49809u), bits(0x3E97E9D9u), bits(0xBFFC71C6u), 0.0f);
      scratch_quad(sp, 332, OFFSET, -17.0f, -30.0f, fpr(20), 0.0f);
    }
    reg(R_S2) = 2;
  }
  // Both branches meet here with scale, offset and angles filled and s0 and s2 set; the item is
  // placed on joint 18.
  KIT_CALL_NOADDR_WITH(32, eboot::actor_joint_offset_apply, reg(R_S1), reg(R_SP) + PLACEMENT, 18, reg(R_SP) + OFFSET, reg(R_SP) + ANGLES, reg(R_SP) + SCALE);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + PLACEMENT;
  reg(R_A2) = reg(R_S2) & 0xFF;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(33, player_item_model_draw);

// All paths end here, including those that drew nothing, so that s0 to s2, f20 and the stack
// pointer are restored.
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
