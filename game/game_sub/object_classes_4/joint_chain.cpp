// The joint chain effect (class 0x2b): tied to an actor of kind 10, it sits at the actor's joint
// 14 every frame, takes that joint's x axis as its yaw and pitch, alternates two colour phases
// every 24 frames and draws a drooping chain of sixteen model joints from there. Its spawner,
// start, update, draw request, draw and destructor. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/joint_chain.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/vec4.h"

namespace game::game_sub {
namespace {

// Keeps one effect object attached to an actor and draws it as a chain of model joints. The
// spawner links object and actor and appends the object; the init gives it a render slot and
// installs the run state. While the actor passes its tests, the update stores position, angles and
// colour phase in the object, and the draw later turns them into joint matrices. Calls pass values
// through guest registers: each method except the destructor first puts the object in s0, where
// this helper finds it, and keeps values needed across calls in saved registers or its stack
// frame.
u32 o() { return reg(R_S0); }
f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }
// Valid only while the method's frame is open; the offsets must stay clear of the registers saved
// by its frame layout.
u32 sp(u32 offset) { return reg(R_SP) + offset; }

constexpr u32 OWNER_KIND = 10, OWNER_JOINT = 14, PHASE_FRAMES = 24;
constexpr u32 CHAIN_LAYER = 7;
// The end is exclusive, so joints 2 to 17 are filled. The three numbers belong together: points 0,
// 2, ... 30 of the 32 supply exactly those sixteen joints.
constexpr u32 FIRST_JOINT = 2, END_JOINT = 18, CHAIN_POINTS = 32;
constexpr u32 GE_ALPHA_ABOVE_0 = 0xDBFF0006, GE_ALPHA_FROM_80 = 0xDBFF8007;

// Radians to 16-bit units, 65536 to a turn. Half a unit is added before truncation, and the mask
// wraps negative angles: pi/2 gives 16384, while -pi/2 gives -16383.5, cut to -16383 and wrapped
// to 49153.
u32 angle_units(f32 radians) { return kit::trunc_w(radians * 65536.0f / 6.2831855f + 0.5f) & 0xFFFF; }
// The way back, through degrees: 16384 units are 90 degrees, a quarter turn, 1.5708 radians.
f32 radians(u32 units) { return static_cast<f32>(units) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

}  // namespace

// 0x09cb8130 spawn_class2b_on_entity: a0 the actor (kind 10 only). 16-byte frame: s0 (object)
// +0, s1 (actor) +4, ra +12.
constexpr kit::frame_layout SPAWN_CLASS2B_ON_ENTITY_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(spawn_class2b_on_entity);
KIT_BODY(spawn_class2b_on_entity) {
  KIT_BEGIN(spawn_class2b_on_entity);
  KIT_FRAME_OPEN(SPAWN_CLASS2B_ON_ENTITY_FRAME);
  reg(R_S1) = reg(R_A0);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE) != OWNER_KIND) goto spawn_done;
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class2b);
  // With no object to be had the effect is simply not made. s0 is loaded only after this test, so
  // o() is never used on a null object here.
  if (reg(R_V0) == 0) goto spawn_done;
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = o();
  KIT_CALL_NOADDR(2, managed_object_init);
  // Owner and flag are written after the common initialiser, so nothing it writes can undo them.
  // The flag later decides which slot table class2b_init asks for.
  psp_store_u32(o() + MANAGED_OBJECT_OWNER, reg(R_S1));
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | JOINT_CHAIN_TABLE_A);
  // Appended last, once the object is complete.
  managed_object_append(o());
  spawn_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8898 class2b_init: the phase from 0, the render slot, the object's own start, the
// run's handler. 32-byte frame: the handler copy +0, s0 (this) +16, ra +20.
constexpr kit::frame_layout CLASS2B_INIT_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_ENTRIES(class2b_init);
KIT_BODY(class2b_init) {
  KIT_BEGIN(class2b_init);
  KIT_FRAME_OPEN(CLASS2B_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(o() + JOINT_CHAIN_PHASE_COUNT, 0);
  psp_store_u8(o() + JOINT_CHAIN_PHASE, 0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  // The allocator gets the top byte of the id: 0x2B000005 would give 0x2B.
  reg(R_A2) = kit::srl(psp_load_u32(o() + MANAGED_OBJECT_ID), 24);
  reg(R_A3) = (psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & JOINT_CHAIN_TABLE_A) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(o() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  // Without a slot the object still starts and runs, but the update leaves its drawn flag clear
  // and the queueing passes it over.
  if (reg(R_V0) != 0) {
    psp_store_u8(o() + MANAGED_OBJECT_SLOT_COUNT, 1);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = o();
    KIT_CALL_NOADDR(2, managed_slot_set_owner);
  }
  reg(R_A0) = o();
  // The hook is looked up in the object's own vtable and runs after the slot is set up and before
  // the run state is installed.
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_VTABLE) + MANAGED_OBJECT_VT_START_HOOK));
  MANAGED_STATE_SET(4, o(), JOINT_CHAIN_STATE_RUN, sp(0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8968 class2b_update: a0 this. 32-byte frame: s0 (this) +0, s1 (the joint's matrix) +4,
// ra +12, the yaw +16.
constexpr kit::frame_layout CLASS2B_UPDATE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(class2b_update);
KIT_BODY(class2b_update) {
  KIT_BEGIN(class2b_update);
  KIT_FRAME_OPEN(CLASS2B_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  // Cleared first so that each early exit below leaves the object marked as not drawn; only a full
  // pass with a slot sets it again.
  psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
  // Tested before the owner pointer is used; the calls below all work on that actor.
  if ((psp_load_u32(o() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_OWNER_GONE) != 0) goto update_done;
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Only the low byte of the result carries the answer. A failed test here or below also freezes
  // the phase, position and angles at their last values.
  if ((reg(R_V0) & 0xFF) == 0) goto update_done;
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_task::pc_action_hold_test);
  if ((reg(R_V0) & 0xFF) == 0) goto update_done;
  psp_store_u16(o() + JOINT_CHAIN_PHASE_COUNT, psp_load_u16(o() + JOINT_CHAIN_PHASE_COUNT) + 1);
  // The 24th counted frame changes the phase, 0 to 1 or 1 back to 0, so both colours together take
  // 48 frames. Frames that left early are not counted.
  if (kit::sext16(psp_load_u16(o() + JOINT_CHAIN_PHASE_COUNT)) == PHASE_FRAMES) {
    psp_store_u8(o() + JOINT_CHAIN_PHASE, psp_load_u8(o() + JOINT_CHAIN_PHASE) + 1);
    psp_store_u16(o() + JOINT_CHAIN_PHASE_COUNT, 0);
    if (psp_load_u8(o() + JOINT_CHAIN_PHASE) >= 2) psp_store_u8(o() + JOINT_CHAIN_PHASE, 0);
  }
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = OWNER_JOINT;
  KIT_CALL_NOADDR(3, eboot::actor_joint_plus208);
  // Kept in s1 because the matrix is still read after the arctangent and root calls.
  reg(R_S1) = reg(R_V0);
  // The translation row starts 48 bytes into the matrix; three lanes are copied and the position's
  // fourth is left as it was.
  for (u32 k = 0; k < 12; k += 4) psp_store_u32(o() + MANAGED_OBJECT_POSITION + k, psp_load_u32(reg(R_S1) + 48 + k));
  // Yaw is atan2(x, z) of the axis, so an axis along +z gives 0 and one along +x gives 16384
  // units. It waits in the frame while the pitch is worked out.
  guest_regs.f[12] = ld(reg(R_S1));
  guest_regs.f[13] = ld(reg(R_S1) + VEC4_Z);
  KIT_CALL_NOADDR(4, float_atan2);
  psp_store_u32(sp(16), angle_units(guest_regs.f[0]));
  guest_regs.f[12] = ld(reg(R_S1) + VEC4_Z) * ld(reg(R_S1) + VEC4_Z) + ld(reg(R_S1)) * ld(reg(R_S1));
  KIT_CALL_NOADDR(5, float_sqrt);
  guest_regs.f[13] = guest_regs.f[0];
  guest_regs.f[12] = ld(reg(R_S1) + VEC4_Y);
  KIT_CALL_NOADDR(6, float_atan2);
  // Negated because a positive turn about x lowers the z direction. An axis pointing straight up
  // is stored as 49153, and the draw's pitch step takes (0, 0, 1) to about (0, 1, 0).
  psp_store_u16(o() + JOINT_CHAIN_PITCH, angle_units(-guest_regs.f[0]));
  psp_store_u16(o() + JOINT_CHAIN_YAW, psp_load_u32(sp(16)));
  if (psp_load_u32(o() + MANAGED_OBJECT_SLOTS) != 0) {
    for (u32 k = 0; k < 16; k += 4) {
      psp_store_u32(psp_load_u32(o() + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION + k,
                    psp_load_u32(o() + MANAGED_OBJECT_POSITION + k));
    }
    psp_store_u32(o() + MANAGED_OBJECT_FLAGS, psp_load_u32(o() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  }
  update_done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8808 class2b_queue_draw: the slot into layer 7 while the run's handler is installed.
// 16-byte frame: s0 (this) +0, ra +12.
constexpr kit::frame_layout CLASS2B_QUEUE_DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(class2b_queue_draw);
// The comparison returns 0 when the states are equal. State and slot decide here; the drawn flag
// set by the update is not looked at.
KIT_BODY(class2b_queue_draw) {
  KIT_BEGIN(class2b_queue_draw);
  KIT_FRAME_OPEN(CLASS2B_QUEUE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = o() + MANAGED_OBJECT_STATE;
  reg(R_A1) = STATE_DRAWN;
  KIT_CALL_NOADDR(1, eboot::member_pointer_differs);
  if (reg(R_V0) == 0 && psp_load_u32(o() + MANAGED_OBJECT_SLOTS) != 0) {
    MANAGED_QUEUE_SLOT(2, CHAIN_LAYER, psp_load_u32(o() + MANAGED_OBJECT_SLOTS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb81f8 class2b_draw: a0 this, a1 the slot (not read). 128-byte frame: the offset +0, the
// droop +16, the segment count +20, the identity +32, the colour bytes +96; s0 (this) +112, ra
// +116.
constexpr kit::frame_layout CLASS2B_DRAW_FRAME{128, {{R_S0, 112}, {R_RA, 116}}};
// The inner entry is the return point of the joint walk: eight bytes past the call address
// 0x09cb8430, after the MIPS jump and its delay slot. The two addresses must be changed together.
KIT_ENTRIES(class2b_draw, inner(0x09cb8438));
KIT_BODY(class2b_draw) {
  KIT_BEGIN(class2b_draw);
  KIT_FRAME_OPEN(CLASS2B_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  // Lets faint pixels through for the chain. There is no early return below, so the closing alpha
  // command is always emitted.
  ge_emit(GE_ALPHA_ABOVE_0);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_OWNER);
  reg(R_A1) = 0;
  reg(R_A2) = sp(0);
  reg(R_A3) = sp(16);
  reg(R_T0) = sp(20);
  // Fills three places in the frame through the pointers in a2, a3 and t0: the step from point to
  // point, the droop and the number of segments before it sets in.
  KIT_CALL_NOADDR(1, game_task::pc_offset_table_get);
  {
    // o = Ry(yaw) Rx(pitch) o, on column vectors.
    const f32 p = radians(psp_load_u16(o() + JOINT_CHAIN_PITCH)), y = radians(psp_load_u16(o() + JOINT_CHAIN_YAW));
    const f32 cp = eboot::model_math::cos(p), spn = eboot::model_math::sin(p);
    const f32 cy = eboot::model_math::cos(y), sy = eboot::model_math::sin(y);
    // The step is read out whole before it is written back, since each new lane mixes old ones.
    // Pitch comes first, then yaw.
    const f32 x0 = ld(sp(0)), y0 = ld(sp(4)), z0 = ld(sp(8));
    const f32 x1 = x0, y1 = cp * y0 - spn * z0, z1 = spn * y0 + cp * z0;
    st(sp(0), cy * x1 + sy * z1);
    st(sp(4), y1);
    st(sp(8), -sy * x1 + cy * z1);
    // The chain: every second point of 32 gets a joint, 2 to 17.
    const u32 joints = psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS);
    f32 px = ld(o() + MANAGED_OBJECT_POSITION), py = ld(o() + MANAGED_OBJECT_POSITION + 4),
        pz = ld(o() + MANAGED_OBJECT_POSITION + 8);
    // Only the vertical step changes along the chain, so it gets its own copy; x and z keep the
    // turned values.
    f32 oy = ld(sp(4));
    s32 c = kit::as_signed(kit::sext16(psp_load_u16(sp(20))));
    u32 j = FIRST_JOINT;
    for (u32 i = 0; i < CHAIN_POINTS; ++i) {
      if ((i & 1) == 0) {
        // Each joint gets a fixed scale and its place, with no turn of its own.
        eboot::model_math::mat4 m = eboot::model_math::scale(2.0f, 2.0f, 1.0f);
        m.at(3, 0) = px;
        m.at(3, 1) = py;
        m.at(3, 2) = pz;
        eboot::model_math::store(joints + MODEL_JOINT_SIZE * j + MODEL_JOINT_MODEL, m);
        j = j + 1;
        // Leaves at point 30, after the sixteenth joint.
        if (j == END_JOINT) break;
      }
      px = px + ld(sp(0));
      py = py + oy;
      pz = pz + ld(sp(8));
      // The droop is taken off after the step, so a count of c gives c + 1 full steps. With c = 2,
      // a vertical step of 1 and a droop of 0.25, the heights above the start run 1, 2, 3, 3.75,
      // 4.25, 4.5.
      if (c > 0) {
        c = kit::as_signed(kit::sub(static_cast<u32>(c), 1));
      } else {
        oy = oy - ld(sp(16));
      }
    }
    eboot::model_math::store(sp(32), eboot::model_math::identity());
  }
  reg(R_A0) = psp_load_u32(psp_load_u32(o() + MANAGED_OBJECT_ANIMATOR) + MODEL_ANIMATOR_ROOTS);
  // Must follow the loop, which writes the joint matrices, and precede the posed draw.
  KIT_CALL(0x09cb8430, eboot::model_list_walk);
  reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);
  // The points already include the object's position, so the world matrix is the identity; another
  // translation would move the chain twice.
  reg(R_A1) = sp(32);
  KIT_CALL_NOADDR(2, eboot::ge_load_world_matrix);
  {
    // Red and green keep 64 if the phase is neither 0 nor 1.
    u32 r = 64, g = 64;
    // A sixteen-frame wave from the game's frame counter, not from the phase count, so chains
    // pulse in step with each other.
    const u32 units = (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 15) * 4096;
    const u32 s = kit::trunc_w(63.0f * eboot::model_math::sin(radians(units)));
    // Phase 0 moves red and green together between about 97 and 223; phase 1 moves red alone
    // between about 113 and 239. A negative s wraps as unsigned, and the sum comes out right: 160
    // - 63 = 97.
    if (psp_load_u8(o() + JOINT_CHAIN_PHASE) == 0) {
      r = (160 + s) & 0xFF;
      g = r;
    } else if (psp_load_u8(o() + JOINT_CHAIN_PHASE) == 1) {
      r = (176 + s) & 0xFF;
    }
    // Red is the lowest byte, so the byte loads from +96 to +99 below read red, green, blue and
    // alpha in that order.
    psp_store_u32(sp(96), r | (g << 8) | (64u << 16) | (192u << 24));
  }
  // Both model colours get the same value; the argument registers are loaded again for each call
  // because the first may change them.
  for (u32 step = 0; step < 2; ++step) {
    reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
    reg(R_A1) = 0;
    reg(R_A2) = psp_load_u8(sp(96));
    reg(R_A3) = psp_load_u8(sp(97));
    reg(R_T0) = psp_load_u8(sp(98));
    if (step == 0) {
      KIT_CALL_NOADDR(3, eboot::model_part_color2_set);
    } else {
      KIT_CALL_NOADDR(4, eboot::model_part_color_set);
    }
  }
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = 0;
  reg(R_A2) = psp_load_u8(sp(99));
  KIT_CALL_NOADDR(5, eboot::model_part_alpha_set);
  reg(R_A0) = psp_load_u32(o() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = psp_load_u32(o() + MANAGED_OBJECT_ANIMATOR);
  reg(R_A2) = psp_load_u32(o() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(6, eboot::model_draw_posed);
  ge_emit(GE_ALPHA_FROM_80);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cb8cd8 class2b_destroy: a0 this or 0, a1 the delete flag.
KIT_ENTRIES(class2b_destroy);
// The shared macro does all the work with this class's vtable; no field of the chain needs
// handling of its own here.
KIT_BODY(class2b_destroy) {
  KIT_BEGIN(class2b_destroy);
  MANAGED_CLASS_DESTRUCT(JOINT_CHAIN_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
