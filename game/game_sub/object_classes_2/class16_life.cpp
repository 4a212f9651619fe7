// The class-0x16 float: spawner, set-up (the throw), drawing of the float and its line, the
// owner's hand point the line starts at, and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/system_services/vfpu_inline.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_2/class16.h"
#include "game/game_sub/object_classes_2/turn.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace class16;
namespace mm = eboot::model_math;

constexpr u32 HAND_JOINT_MATRIX = 18 * 592 + 208;  // joint 18's world matrix in the joint records
constexpr u32 GE_TEXTURE_V_OFFSET = 0x4B000000;
constexpr u32 QUEUE_LAYER = 5;
constexpr u32 MODEL_SCALE = 16;
constexpr u32 MOTION_DART = 807, MOTION_RETURN_A = 808, MOTION_RETURN_B = 809, MOTION_RETURN_C = 810;

// The surface height of each area the float can land in; 0.0 elsewhere.
struct AreaHeight {
  u16 area;
  f32 height;
};
constexpr AreaHeight SURFACES[] = {
    {4, -12.0f},   {5, -64.0f},   {16, -47.5f},  {19, -37.0f},  {21, -10.0f},   {42, -45.0f},  {46, -25.0f},
    {48, -20.0f},  {52, 5.0f},    {68, -10.0f},  {99, -50.0f},  {108, -50.0f},  {110, -57.0f}, {113, -12.0f},
    {114, -64.0f}, {116, -37.0f}, {121, -447.0f}, {130, -270.0f}, {142, 30.0f}, {144, 0.0f},   {146, 5.0f},
    {151, -47.5f}, {154, -10.0f}, {179, 820.0f}, {184, -10.0f}, {195, -45.0f},  {201, -94.0f}, {203, -131.0f},
    {239, -222.0f}, {241, -56.0f}, {249, 2.0f},  {251, -30.0f}};

u32 o() { return kit::reg(R_S0); }
u32 owner() { return psp_load_u32(o() + MANAGED_OBJECT_OWNER); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
u32 part_of(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT) == 1 ? SMALL_PART : NORMAL_PART; }
f32 surface_of(u32 area) {
  for (const AreaHeight& a : SURFACES) {
    if (a.area == area) return a.height;
  }
  return 0.0f;
}
void emit_ge(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

}  // namespace

// 0x09c92370 managed_object_spawn_class_e: a0 owner or 0, a1 variant. Makes and links one float.
// 16-byte frame: s0 (object) +0, s1 (owner) +4, s2 (variant) +8, ra +12.
constexpr kit::frame_layout FRAME_OF_MANAGED_OBJECT_SPAWN_CLASS_E{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(managed_object_spawn_class_e);
KIT_BODY(managed_object_spawn_class_e) {
  KIT_BEGIN(managed_object_spawn_class_e);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME_OF_MANAGED_OBJECT_SPAWN_CLASS_E);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class16);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, managed_object_init);
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u8(o() + MANAGED_CLASS16_COLOUR, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT));
  psp_store_u8(o() + MANAGED_OBJECT_VARIANT, reg(R_S2));
  managed_object_append(o());
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c92b98 class16_setup: a0 object. The throw from the owner's joint 14: three draws for the
// launch velocity turned by the owner's yaw, gravity, the area's surface, one slot of table B
// and the run state (or the no-slot record). 32-byte frame: s0 (object) +0, ra +12, the state
// record +16.
constexpr kit::frame_layout CLASS16_SETUP_FRAME{32, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class16_setup);
KIT_BODY(class16_setup) {
  KIT_BEGIN(class16_setup);
  KIT_FRAME_OPEN(CLASS16_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = part_of(o());
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, eboot::model_part_lighting_set);
  psp_store_u8(o() + MANAGED_CLASS16_STATE, 0);
  psp_store_u8(o() + MANAGED_OBJECT_BYTE_42, 0);
  reg(R_A0) = owner();
  reg(R_A1) = o() + MANAGED_OBJECT_POSITION;
  reg(R_A2) = HELD_JOINT;
  KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(o() + MANAGED_CLASS16_ANCHOR + k, psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
  psp_store_u16(o() + MANAGED_CLASS16_YAW, psp_load_u32(owner() + GAME_ACTOR_YAW));
  psp_store_u16(o() + MANAGED_CLASS16_STATE_COUNT, 0);
  KIT_CALL_NOADDR(3, eboot::random_signed_float);
  st(o() + MANAGED_CLASS16_VELOCITY, guest_regs.f[0]);
  KIT_CALL_NOADDR(4, eboot::random_unit_float);
  st(o() + MANAGED_CLASS16_VELOCITY + 4, 2.0f * guest_regs.f[0] + 2.0f);
  KIT_CALL_NOADDR(5, eboot::random_unit_float);
  st(o() + MANAGED_CLASS16_VELOCITY + 8, 2.0f * guest_regs.f[0] + 30.0f);
  st(o() + MANAGED_CLASS16_ACCELERATION, -2.0f);
  st(o() + MANAGED_CLASS16_DRAW_SCALE, psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1 ? 0.3f : 1.0f);
  st(o() + MANAGED_CLASS16_SURFACE, surface_of(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)));
  psp_store_u8(o() + MANAGED_CLASS16_FLASH_ON, 0);
  turn::about_y(o() + MANAGED_CLASS16_VELOCITY, static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS16_YAW)))));
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = MANAGED_CLASS16_CLASS_CODE;
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(6, managed_slots_alloc);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    MANAGED_STATE_SET(7, o(), CLASS16_STATE_NO_SLOT, reg(R_SP) + 16);
    goto done;
  }
  psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = o();
  KIT_CALL_NOADDR(8, managed_slot_set_owner);
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  MANAGED_STATE_SET(9, o(), CLASS16_STATE_RUN, reg(R_SP) + 16);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c92b78 class16_draw (virtual +20): a0 object. The slot into layer 5 at its position.
// 16-byte frame: ra +12.
constexpr kit::frame_layout CLASS16_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(class16_draw);
KIT_BODY(class16_draw) {
  KIT_BEGIN(class16_draw);
  KIT_FRAME_OPEN(CLASS16_DRAW_FRAME);
  MANAGED_QUEUE_SLOT(1, QUEUE_LAYER, psp_load_u32(kit::reg(R_A0) + MANAGED_OBJECT_SLOTS));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c92438 class16_draw_slot (virtual +16): a0 object, a1 slot. The float, scaled and turned
// by its yaw in its owner's colour (not the small float while it darts), then while a flash is
// on the line from the owner's hand to the float with its texture moved by the flash frame.
// 112-byte frame: the matrix +16, the hand point +80, s0 (object) +96, s1 (slot) +100, s2 (the
// colour word) +104, ra +108.
constexpr kit::frame_layout CLASS16_DRAW_SLOT_FRAME{112, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_RA, 108}}};
KIT_ENTRIES(class16_draw_slot);
KIT_BODY(class16_draw_slot) {
  KIT_BEGIN(class16_draw_slot);
  KIT_FRAME_OPEN(CLASS16_DRAW_SLOT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  {
    const f32 t = turn::radians(static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(o() + MANAGED_CLASS16_YAW)))));
    const f32 s = ld(o() + MANAGED_CLASS16_DRAW_SCALE), c = mm::cos(t), sn = mm::sin(t);
    const u32 m = reg(R_SP) + 16;
    const f32 rows[12] = {s * c, 0.0f, -(s * sn), 0.0f, 0.0f, s, 0.0f, 0.0f, s * sn, 0.0f, s * c, 0.0f};
    for (u32 k = 0; k < 12; ++k) st(m + 4 * k, rows[k]);
    for (u32 k = 0; k < 12; k += 4) psp_store_u32(m + 48 + k, psp_load_u32(reg(R_S1) + MANAGED_SLOT_POSITION + k));
    st(m + 60, 1.0f);
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(1, eboot::world_matrix_scaled_load);
  {
    const u32 index = psp_load_u8(o() + MANAGED_CLASS16_COLOUR);
    reg(R_S2) = psp_load_u32((index & MANAGED_CLASS16_PULLED) != 0 ? PULLED_COLOUR : CLASS16_LIFE_COLOURS + 4 * index);
  }
  if (psp_load_u8(o() + MANAGED_OBJECT_VARIANT) == 1 && psp_load_u8(o() + MANAGED_CLASS16_STATE) == MANAGED_CLASS16_STATE_DARTING) goto line;
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = part_of(o());
  reg(R_A2) = reg(R_S2) & 0xFF;
  reg(R_A3) = kit::srl(reg(R_S2), 8) & 0xFF;
  reg(R_T0) = kit::srl(reg(R_S2), 16) & 0xFF;
  KIT_CALL_NOADDR(2, eboot::model_part_color_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = part_of(o());
  reg(R_A2) = reg(R_S2) & 0xFF;
  reg(R_A3) = kit::srl(reg(R_S2), 8) & 0xFF;
  reg(R_T0) = kit::srl(reg(R_S2), 16) & 0xFF;
  KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = part_of(o());
  reg(R_A2) = kit::srl(reg(R_S2), 24);
  KIT_CALL_NOADDR(4, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = part_of(o());
  KIT_CALL_NOADDR(5, eboot::model_draw);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = part_of(o());
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(6, eboot::model_part_color_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = part_of(o());
  reg(R_A2) = 128;
  reg(R_A3) = 128;
  reg(R_T0) = 128;
  KIT_CALL_NOADDR(7, eboot::model_part_color2_set);
line:
  if (psp_load_u8(o() + MANAGED_CLASS16_FLASH_ON) == 0) goto done;
  reg(R_A0) = o();
  reg(R_A1) = reg(R_SP) + 80;
  reg(R_A2) = owner();
  KIT_CALL_NOADDR(8, class16_hand_point);
  {
    namespace vi = eboot::vfpu_inline;
    const u32 h = reg(R_SP) + 80, p = reg(R_S1) + MANAGED_SLOT_POSITION;
    const f32 dx = ld(p) - ld(h), dy = ld(p + 4) - ld(h + 4), dz = ld(p + 8) - ld(h + 8);
    const f32 r = vi::unary(vi::VSQRT, dx * dx + dy * dy);
    const f32 ax = vi::atan2(-dz, r), az = vi::atan2(dx, -dy);
    const f32 length = vi::unary(vi::VSQRT, dx * dx + dy * dy + dz * dz);
    mm::mat4 m = mm::mul(mm::mul(mm::scale(1.0f, length, 1.0f), mm::rot_x(ax)), mm::rot_z(az));
    for (u32 k = 0; k < 3; ++k) m.at(3, k) = ld(h + 4 * k);
    m.at(3, 3) = 1.0f;
    mm::store(reg(R_SP) + 16, m);
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_MODEL) + MODEL_SCALE;
  KIT_CALL_NOADDR(9, eboot::world_matrix_scaled_load);
  emit_ge(GE_TEXTURE_V_OFFSET |
          kit::srl(std::bit_cast<u32>(static_cast<f32>(psp_load_u8(o() + MANAGED_CLASS16_FLASH_FRAME)) * 0.03125f), 8));
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = LINE_PART;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(10, eboot::model_part_color2_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = LINE_PART;
  reg(R_A2) = 255;
  KIT_CALL_NOADDR(11, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = LINE_PART;
  KIT_CALL_NOADDR(12, eboot::model_draw);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = LINE_PART;
  reg(R_A2) = 128;
  reg(R_A3) = 128;
  reg(R_T0) = 128;
  KIT_CALL_NOADDR(13, eboot::model_part_color2_set);
  emit_ge(GE_TEXTURE_V_OFFSET);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c94218 class16_hand_point: a0 object, a1 out (3 floats), a2 owner. The point on the
// owner's joint 18 the line starts at, by the pose its motion and frame give. 32-byte frame: s0
// (out) +0, s1 (owner) +4, s2 (m, then the pose) +8, ra +12.
constexpr kit::frame_layout CLASS16_HAND_POINT_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(class16_hand_point);
KIT_BODY(class16_hand_point) {
  KIT_BEGIN(class16_hand_point);
  KIT_FRAME_OPEN(CLASS16_HAND_POINT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  {
    u32 m = psp_load_u16(reg(R_S1) + MODEL_OBJECT_MOTION_IDS);
    if ((psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS) & 1) != 0) m = kit::sub(m, LOBBY_MOTION_OFFSET);
    reg(R_S2) = kit::sext16(m);
  }
// v0 = whether frame F of the owner's layer 0 is reached.
#define C16_REACHED(N, F)                                 \
  reg(R_A0) = reg(R_S1) + GAME_ACTOR_ANIMATOR;                \
  reg(R_A1) = 0;                                          \
  guest_regs.f[12] = (F);                                 \
  KIT_CALL_NOADDR(N, eboot::animation_frame_reached_test)
  if (reg(R_S2) == MOTION_DART) {
    C16_REACHED(1, 20.0f);
    if (reg(R_V0) == 0) goto pose0;
    C16_REACHED(2, 30.0f);
    if (reg(R_V0) == 0) goto pose1;
    goto pose2;
  }
  if (reg(R_S2) == MOTION_RETURN_A) {
    C16_REACHED(3, 20.0f);
    if (reg(R_V0) == 0) goto pose1;
    C16_REACHED(4, 26.0f);
    if (reg(R_V0) == 0) goto pose2;
    C16_REACHED(5, 28.0f);
    if (reg(R_V0) == 0) goto pose1;
    goto pose0;
  }
  if (reg(R_S2) == MOTION_RETURN_B) {
    C16_REACHED(6, 36.0f);
    if (reg(R_V0) == 0) goto pose1;
    C16_REACHED(7, 40.0f);
    if (reg(R_V0) == 0) goto pose2;
    C16_REACHED(8, 42.0f);
    if (reg(R_V0) == 0) goto pose1;
    goto pose0;
  }
  if (reg(R_S2) == MOTION_RETURN_C) {
    C16_REACHED(9, 20.0f);
    if (reg(R_V0) == 0) goto pose1;
    C16_REACHED(10, 22.0f);
    if (reg(R_V0) != 0) goto pose2;
    goto pose0;
  }
#undef C16_REACHED
pose0:
  reg(R_S2) = 0;
  goto place;
pose1:
  reg(R_S2) = 1;
  goto place;
pose2:
  reg(R_S2) = 2;
place:
  {
    const u32 j = psp_load_u32(reg(R_S1) + GAME_ACTOR_JOINTS) + HAND_JOINT_MATRIX;
    const u32 b = HAND_POSES + 16 * reg(R_S2);
    const f32 v[3] = {-9.2f + ld(b + 4), -1.7f - ld(b), 12.0f + ld(b + 8)};
    for (u32 k = 0; k < 12; k += 4) {
      f32 s = v[0] * ld(j + k);
      s = s + v[1] * ld(j + 16 + k);
      s = s + v[2] * ld(j + 32 + k);
      st(reg(R_S0) + k, ld(j + 48 + k) + s);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c947b0 class16_destroy (virtual +8): a0 the object or 0, a1 the flag; v0 the object.
KIT_ENTRIES(class16_destroy);
KIT_BODY(class16_destroy) {
  KIT_BEGIN(class16_destroy);
  MANAGED_CLASS_DESTRUCT(CLASS16_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
