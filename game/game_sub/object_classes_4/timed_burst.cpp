// The timed effect burst (class 0x31): an invisible object that plays a fixed burst of
// model-part effects at its position, six in its first frame and one more in each of its
// third, fifth and seventh, then hands over to its second state. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include <bit>

#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/timed_burst.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub {
namespace {

u32 o() { return reg(R_S0); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 EFFECT_FLAGS = 0x210D;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// The run's frame (128 bytes): the effects' stack words +0..+12, N +16, W +32, O +48, the
// point P +64, the rotation +80, the spin +96; s0 (this) +112, ra +116.
constexpr u32 F_N = 16, F_W = 32, F_O = 48, F_P = 64, F_ROTATION = 80, F_SPIN = 96;

void quad(u32 a, f32 x, f32 y, f32 z) {
  st(a, x);
  st(a + 4, y);
  st(a + 8, z);
  st(a + 12, 0.0f);
}
f32 radians(u32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * TWO_PI; }
// A tilt of 0 to 1.9 degrees from a draw.
f32 tilt(u32 draw) { return static_cast<f32>((draw & 0xFFFF) % 20) * 0.1f / 360.0f * TWO_PI; }

}  // namespace

// The common head of every effect: draw flags, model record, draw state, mesh group, lifetime.
#define BURST_HEAD(GROUP, LIFETIME)                                                  \
  reg(R_A0) = EFFECT_FLAGS;                                                          \
  reg(R_A1) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_MODELS;         \
  reg(R_A2) = psp_load_u32(OBJECT_MANAGER_PTR) + OBJECT_MANAGER_SET1_DRAWS;          \
  reg(R_A3) = (GROUP);                                                               \
  reg(R_T0) = (LIFETIME)

// spawn_class21_b at P with the frame's rotation, base scale SCALE and two curves.
#define BURST_FLAT(N, GROUP, LIFETIME, SCALE, SCALES, COLOURS)  \
  BURST_HEAD(GROUP, LIFETIME);                                  \
  reg(R_T1) = sp(F_P);                                          \
  reg(R_T2) = sp(F_ROTATION);                                   \
  reg(R_T3) = (SCALE);                                          \
  psp_store_u32(sp(0), (SCALES));                               \
  psp_store_u32(sp(4), (COLOURS));                              \
  KIT_CALL_NOADDR(N, spawn_class21_b)

// A rising spark around the position: a fresh angle, then a fresh tilt, then spawn_class21.
#define BURST_SPARK(N, LIFETIME, OFFSETS, SCALES, COLOURS)      \
  KIT_CALL_NOADDR_WITH(N##0, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  quad(sp(F_ROTATION), 0.0f, 0.0f, radians(reg(R_V0) & 0xFFFF));        \
  KIT_CALL_NOADDR_WITH(N##1, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM); \
  quad(sp(F_SPIN), 0.0f, 0.0f, tilt(reg(R_V0)));                \
  BURST_HEAD(0x3F, LIFETIME);                                   \
  reg(R_T1) = o() + MANAGED_OBJECT_POSITION;                    \
  reg(R_T2) = sp(F_ROTATION);                                   \
  reg(R_T3) = sp(F_N);                                          \
  psp_store_u32(sp(0), (OFFSETS));                              \
  psp_store_u32(sp(4), sp(F_SPIN));                             \
  psp_store_u32(sp(8), (SCALES));                               \
  psp_store_u32(sp(12), (COLOURS));                             \
  KIT_CALL_NOADDR(N##2, spawn_class21)

// 0x09cb8d38 class31_construct: a0 this; v0 this. 16-byte frame: s0 (this) +0, ra +4.
constexpr kit::frame_layout CLASS31_CONSTRUCT_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_ENTRIES(class31_construct);
KIT_BODY(class31_construct) {
  KIT_BEGIN(class31_construct);
  KIT_FRAME_OPEN(CLASS31_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, managed_object_construct);
  psp_store_u32(o() + MANAGED_OBJECT_VTABLE, TIMED_BURST_VTABLE);
  reg(R_V0) = o();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8d70 class31_destroy: a0 this or 0, a1 the delete flag.
KIT_ENTRIES(class31_destroy);
KIT_BODY(class31_destroy) {
  KIT_BEGIN(class31_destroy);
  MANAGED_CLASS_DESTRUCT(TIMED_BURST_VTABLE);
  KIT_END();
}

// 0x09cb8e98 class31_empty_a, 0x09cb8ea0 class31_empty_b: nothing.
KIT_BODY(class31_empty_a) {
  KIT_ENTER(class31_empty_a);
  KIT_RETURN();
}
KIT_BODY(class31_empty_b) {
  KIT_ENTER(class31_empty_b);
  KIT_RETURN();
}

// 0x09cb8dd0 spawn_class31: a0 position, a1 variant; v0 the object or 0. 16-byte frame: s0
// (object) +0, s1 (position) +4, s2 (variant) +8, ra +12.
constexpr kit::frame_layout SPAWN_CLASS31_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class31);
KIT_BODY(spawn_class31) {
  KIT_BEGIN(spawn_class31);
  KIT_FRAME_OPEN(SPAWN_CLASS31_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class31);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto spawn_done;
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_init);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S1) + k));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  managed_object_append(o());
  spawn_done:
  reg(R_V0) = o();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8ea8 class31_init: frame 0, the object's own start, the run's handler. 32-byte frame:
// the handler copy +0, s0 (this) +16, ra +20.
constexpr kit::frame_layout CLASS31_INIT_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class31_init);
KIT_BODY(class31_init) {
  KIT_BEGIN(class31_init);
  KIT_FRAME_OPEN(CLASS31_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, 0);
  reg(R_A0) = o();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(2, o(), TIMED_BURST_STATE_RUN, sp(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8f28 class31_run: a0 this, once a frame.
constexpr kit::frame_layout CLASS31_RUN_FRAME{128, {{R_S0, 112}, {R_RA, 116}}};
KIT_ENTRIES(class31_run);
KIT_BODY(class31_run) {
  KIT_BEGIN(class31_run);
  KIT_FRAME_OPEN(CLASS31_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  quad(sp(F_N), 1.0f, 1.0f, 1.0f);
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == TIMED_BURST_WIDE) {
    quad(sp(F_W), 1.2f, 1.2f, 1.0f);
  } else {
    quad(sp(F_W), 1.0f, 1.0f, 1.0f);
  }
  quad(sp(F_O), 0.0f, 0.0f, 0.0f);
  reg(R_V1) = kit::sext16(psp_load_u16(o() + MANAGED_OBJECT_HALF_56));
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::vec4_add, sp(F_P), o() + MANAGED_OBJECT_POSITION, OFFSET_FLASH);
    quad(sp(F_ROTATION), 0.0f, 0.0f, 0.0f);
    BURST_FLAT(2, 0x58, 10, sp(F_N), 0x09CF8178, 0x09CF81A0);
    KIT_CALL_NOADDR_WITH(3, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    psp_store_u16(o() + TIMED_BURST_ANGLE, reg(R_V0));
    KIT_CALL_NOADDR_WITH(4, eboot::vec4_add, sp(F_P), o() + MANAGED_OBJECT_POSITION, OFFSET_RING);
    quad(sp(F_ROTATION), 0.0f, 0.0f, radians(psp_load_u16(o() + TIMED_BURST_ANGLE)));
    BURST_FLAT(5, 0x1C, 2, sp(F_W), 0x09CF81C0, 0x09CF81E8);
    BURST_SPARK(6, 6, 0x09CF8308, 0x09CF8330, 0x09CF8358);
    BURST_SPARK(7, 4, 0x09CF8370, 0x09CF8398, 0x09CF83C0);
    BURST_SPARK(8, 4, 0x09CF83D8, 0x09CF8400, 0x09CF8428);
    KIT_CALL_NOADDR_WITH(9, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM);
    quad(sp(F_SPIN), 0.0f, 0.0f, tilt(reg(R_V0)));
    KIT_CALL_NOADDR_WITH(10, eboot::vec4_add, sp(F_P), o() + MANAGED_OBJECT_POSITION, OFFSET_SPARK);
    BURST_HEAD(0x26, 10);
    reg(R_T1) = sp(F_P);
    reg(R_T2) = sp(F_O);
    reg(R_T3) = sp(F_N);
    psp_store_u32(sp(0), sp(F_O));
    psp_store_u32(sp(4), sp(F_SPIN));
    psp_store_u32(sp(8), 0x09CF8440);
    psp_store_u32(sp(12), 0x09CF8468);
    KIT_CALL_NOADDR(11, spawn_class21_c);
  } else if (reg(R_V1) == 2 || reg(R_V1) == 4 || reg(R_V1) == 6) {
    quad(sp(F_ROTATION), 0.0f, 0.0f, radians(psp_load_u16(o() + TIMED_BURST_ANGLE)));
    if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR_WITH(12, eboot::vec4_add, sp(F_P), o() + MANAGED_OBJECT_POSITION, OFFSET_FRAME2);
      BURST_FLAT(13, 0x1D, 2, sp(F_W), 0x09CF8200, 0x09CF8238);
    } else if (reg(R_V1) == 4) {
      KIT_CALL_NOADDR_WITH(14, eboot::vec4_add, sp(F_P), o() + MANAGED_OBJECT_POSITION, OFFSET_FRAME4);
      BURST_FLAT(15, 0x1E, 2, sp(F_W), 0x09CF8258, 0x09CF8290);
    } else {
      KIT_CALL_NOADDR_WITH(16, eboot::vec4_add, sp(F_P), o() + MANAGED_OBJECT_POSITION, OFFSET_FRAME6);
      BURST_FLAT(17, 0x1F, 2, sp(F_W), 0x09CF82B0, 0x09CF82E8);
      MANAGED_STATE_SET(18, o(), STATE_AFTER, sp(F_P));
    }
  }
  psp_store_u16(o() + MANAGED_OBJECT_HALF_56, psp_load_u16(o() + MANAGED_OBJECT_HALF_56) + 1);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef BURST_HEAD
#undef BURST_FLAT
#undef BURST_SPARK

}  // namespace game::game_sub
