// The timeline actor's effect timeline and the action entries other action code calls: the step
// that keys the timeline block by the layer-0 motion and runs the effect rows of 27 motions (each
// row waits for one frame of layer 0 and spawns a managed effect at an attach point or at a joint
// set down to the floor, or a task object; a few keep the two state countdowns topped up), the
// floor effect at a joint, and the three entries that reset the motion state and request a fixed
// action. Game code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/timeline_actor.h"

namespace game::game_task {
namespace {

// Value written to both countdowns. Rows that hold them rewrite it on every step, so they cannot
// run out while the row keeps holding.
constexpr u32 HOLD_STEPS = 2;

// Reads s0, so this helper and those built on it work only after the step has copied a0 there. s0
// is preserved across calls by the MIPS convention, unlike a0 and v1.
u32 actor() { return reg(R_S0); }
// Loaded from guest memory on each use, so a kind changed by a call would be seen by the next
// test.
u32 kind() { return psp_load_u8(actor() + GAME_ACTOR_KIND_BYTE); }
bool kind_is(u32 a, u32 b) { return kind() == a || kind() == b; }
// Looks at the low byte of v0, which the next call overwrites. It must be read straight after the
// frame test it belongs to; where two tests are chained, it reports whichever ran last.
bool passed() { return (reg(R_V0) & 0xFF) != 0; }
f32 size() { return psp_load_float(actor() + GAME_ACTOR_SIZE); }
// fv2: frame 2, scaled by the motion speed unless that is exactly 1.0.
f32 frame_v2() {
  // At speed 1.5 the result is 3.0 and at speed 0.5 it is 1.0.
  const f32 speed = psp_load_float(actor() + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}
// The countdowns the actor core lowers: both topped up to 2.
void hold_countdowns() {
  psp_store_u8(actor() + GAME_ACTOR_SLOPE_HOLD, HOLD_STEPS);
  psp_store_u8(actor() + GAME_ACTOR_ENTRY_REFUSED, HOLD_STEPS);
}

// The stores every action entry makes before its request (a0 = the actor): motion speed 1.0,
// +640 (when the entry has a value for it), bit 0x2 of +1040 cleared, the secondary step 1, the
// entry's extra byte (when it has one), bit 0x1 of +1040 set.
void enter_action_stores(bool has_state, u32 state, u32 extra_field, u32 extra_value) {
  // a0 is read but not changed, because the request that follows still needs the actor there.
  const u32 a = reg(R_A0);
  psp_store_float(a + GAME_ACTOR_MOTION_SPEED, 1.0f);
  // A separate flag is needed because 0 is a real value for this byte: one entry stores 0, another
  // leaves the byte alone.
  if (has_state) psp_store_u8(a + GAME_ACTOR_GROUND, state);
  // Bit 0x2 is cleared here and bit 0x1 set in a second read and write below, with all other bits
  // kept: 0x6 becomes 0x4, then 0x5.
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) & ~2u);
  psp_store_u8(a + GAME_ACTOR_ACTION_END_FLAG, 1);
  // Offset 0 means "no extra byte", so a field at offset 0 could not be passed this way.
  if (extra_field != 0) psp_store_u8(a + extra_field, extra_value);
  psp_store_u32(a + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(a + GAME_ACTOR_COLLISION_FLAGS) | 1u);
}

// The step's frame: 32 bytes, the vector of motion 1031 at +0, s0 (the actor) at +24, ra at +28.
constexpr u32 STEP_FRAME = 32;
// The vector takes 12 bytes. Other rows reuse the same slot to keep a motion id or a joint number
// across calls, which works because one step runs a single row.
constexpr u32 STEP_VECTOR = 0;
constexpr u32 STEP_S0 = 24;
constexpr u32 STEP_RA = 28;
// The floor effect's frame: the joint position at +0, the size factor at +12, s2 (the effect
// id) at +16, s1 (the joint) at +20, s0 (the actor) at +24, ra at +28.
constexpr u32 FLOOR_FRAME = 32;
constexpr u32 FLOOR_VECTOR = 0;
// Sits right after the 12 bytes of the joint position, so the position call and the factor do not
// overlap.
constexpr u32 FLOOR_FACTOR = 12;
constexpr u32 FLOOR_S2 = 16;
constexpr u32 FLOOR_S1 = 20;
constexpr u32 FLOOR_S0 = 24;
constexpr u32 FLOOR_RA = 28;

}  // namespace

// 0x09b278e0 timeline_actor_effect_step: a0 = actor. Keys the timeline block by the layer-0
// motion and runs the effect rows of the motion it holds.
constexpr kit::frame_layout FRAME_OF_TIMELINE_ACTOR_EFFECT_STEP{STEP_FRAME, {{R_S0, STEP_S0}, {R_RA, STEP_RA}}};
KIT_ENTRIES(timeline_actor_effect_step);
// The body is one long chain on the motion id, so at most one row runs per step. Within a row each
// frame test is made anew on every step, and the spawn beneath it depends on that result alone; no
// row records that it has already fired. Integer arguments go through the call macro, but the
// float goes into f12 by hand just before each call, since f12 does not survive calls.
KIT_BODY(timeline_actor_effect_step) {
  KIT_BEGIN(timeline_actor_effect_step);
  KIT_FRAME_OPEN(FRAME_OF_TIMELINE_ACTOR_EFFECT_STEP);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u16(actor() + GAME_ACTOR_MOTION_ID);
  // The stored id is sign-extended and the current one is not, so ids of 0x8000 and above differ
  // every time and are stored again. The stored value is the same either way.
  if (kit::sext16(psp_load_u16(actor() + TIMELINE_ACTOR_LAST_MOTION)) != reg(R_V0))
    psp_store_u16(actor() + TIMELINE_ACTOR_LAST_MOTION, reg(R_V0));
  // Reloaded after the store, so the chain below sees the current motion. Ids of 0x8000 and above
  // become large values here, such as 0xFFFF8001, and match no row.
  reg(R_V1) = kit::sext16(psp_load_u16(actor() + TIMELINE_ACTOR_LAST_MOTION));
  if (reg(R_V1) == 1010) {
    // Kinds 67 and 87 use frame 112 and point 11; every other kind uses frame 98 and point 19. The
    // last argument, 21, is shared.
    if (kind_is(67, 87)) {
      guest_regs.f[12] = (112.0f); KIT_CALL_NOADDR_WITH(1, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(2, game_sub::spawn_class14_at_entity_point, actor(), 11, 21); }
    } else {
      guest_regs.f[12] = (98.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(4, game_sub::spawn_class14_at_entity_point, actor(), 19, 21); }
    }
  } else if (reg(R_V1) == 1011) {
    guest_regs.f[12] = (8.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) {
      // The floor effect multiplies its factor by the actor's size again, so the result grows with
      // the square of the size: size 1.5 gives factor 3.0 and an effect of 4.5.
      guest_regs.f[12] = (2.0f * size()); KIT_CALL_NOADDR_WITH(6, actor_floor_effect_at_joint, actor(), 1, 40);
      // Two objects are spawned at the same position and differ only in the last argument, 5 and
      // 6. The manager pointer is loaded again for each call.
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_07, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), actor() + GAME_ACTOR_POSITION, 5);
      KIT_CALL_NOADDR_WITH(8, spawn_task_object_07, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), actor() + GAME_ACTOR_POSITION, 6);
    }
    // An extra row for these two kinds, independent of frame 8: two floor effects at joints 6 and
    // 10 with a fixed factor of 6.
    if (kind_is(67, 87)) {
      guest_regs.f[12] = (190.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) {
        guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(10, actor_floor_effect_at_joint, actor(), 6, 4);
        guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(11, actor_floor_effect_at_joint, actor(), 10, 4);
      }
    }
  } else if (reg(R_V1) == 1017) {
    guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(13, game_sub::spawn_class14_at_entity_point, actor(), 19, 21); }
  } else if (reg(R_V1) == 1019 || reg(R_V1) == 1021 || reg(R_V1) == 1023 || reg(R_V1) == 1025) {
    // The four motions differ only in the task object's sub-types and the effect's point and code.
    psp_store_u16(reg(R_SP) + STEP_VECTOR, reg(R_V1));  // kept across the calls in the frame
    guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(14, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) {
      // Read back from the frame because v1, which held the motion, need not survive the frame
      // test.
      const u32 m = psp_load_u16(reg(R_SP) + STEP_VECTOR);
      // The four ids are odd and consecutive, so this gives 1019 to 0, 1021 to 1, 1023 to 2 and
      // 1025 to 3. Adding another motion to the row means extending the table too.
      const u32 row = (m - 1019) / 2;
      // Rows follow the motion; columns follow the kind pairs 86/48, 87/67 and 66/73. Motion 1023
      // on kind 87 takes row 2, column 1, which is 22.
      static constexpr u32 SUBTYPES[4][3] = {{13, 23, 4}, {15, 21, 6}, {16, 22, 7}, {14, 24, 5}};
      // Marks a kind outside the three pairs, for which no object is spawned. The table holds no
      // such value.
      u32 subtype = 0xFFFFFFFFu;
      if (kind_is(86, 48)) subtype = SUBTYPES[row][0];
      else if (kind_is(87, 67)) subtype = SUBTYPES[row][1];
      else if (kind_is(66, 73)) subtype = SUBTYPES[row][2];
      if (subtype != 0xFFFFFFFFu) { KIT_CALL_NOADDR_WITH(15, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), subtype); }
    }
    {
      const u32 m = psp_load_u16(reg(R_SP) + STEP_VECTOR);
      // The first and last motions of the group wait for frame 22, the two middle ones for frame
      // 20. This test is made whether or not the frame 14 test passed.
      const f32 frame = (m == 1019 || m == 1025) ? 22.0f : 20.0f;
      guest_regs.f[12] = (frame); KIT_CALL_NOADDR_WITH(16, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    }
    if (passed()) {
      const u32 m = psp_load_u16(reg(R_SP) + STEP_VECTOR);
      // This split differs from the one for the frame: 1019 and 1021 use point 2 with code 35,
      // while 1023 and 1025 use point 3 with code 36.
      const bool first_point = m == 1019 || m == 1021;
      guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(17, game_sub::spawn_class14_at_entity_point, actor(), first_point ? 2 : 3, first_point ? 35 : 36);
    }
  } else if (reg(R_V1) == 1031) {
    // Builds the vector (0, 20, 80) in the step's own frame and passes its address, which is valid
    // only until the step returns. This row has no frame test, so the call is made on every step
    // of motion 1031.
    psp_store_float(reg(R_SP) + STEP_VECTOR, 0.0f);
    psp_store_float(reg(R_SP) + STEP_VECTOR + 4, 20.0f);
    psp_store_float(reg(R_SP) + STEP_VECTOR + 8, 80.0f);
    reg(R_A0) = actor();
    reg(R_A1) = 31;
    reg(R_A2) = reg(R_SP) + STEP_VECTOR;
    guest_regs.f[12] = 1.6f;
    KIT_CALL_NOADDR(18, behaviour_call_by_state_phase);
  } else if (reg(R_V1) == 1034) {
    if (kind_is(66, 73)) {
      guest_regs.f[12] = (20.0f); KIT_CALL_NOADDR_WITH(19, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      // The second window is tested only when the first fails, so the check below means "frame 20
      // or frame 92" and a single floor effect is made for either.
      if (!passed()) { guest_regs.f[12] = (92.0f); KIT_CALL_NOADDR_WITH(20, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
      if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(21, actor_floor_effect_at_joint, actor(), 12, 7); }
      guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(22, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { KIT_CALL_NOADDR_WITH(23, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 8); }
      guest_regs.f[12] = (120.0f); KIT_CALL_NOADDR_WITH(24, eboot::animation_frame_reached_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      // Holds both countdowns on each step until the test for frame 120 passes; after that they
      // are left to run down.
      if (!passed()) hold_countdowns();
    } else {
      // The other branch serves every kind except 66 and 73, but the four task objects here are
      // for 67 and 87 alone. The floor and point effects after them apply to the whole branch.
      if (kind_is(67, 87)) {
        guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(25, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
        if (passed()) { KIT_CALL_NOADDR_WITH(26, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 19); }
        guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(27, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
        if (passed()) { KIT_CALL_NOADDR_WITH(28, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 20); }
        guest_regs.f[12] = (110.0f); KIT_CALL_NOADDR_WITH(29, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
        if (passed()) { KIT_CALL_NOADDR_WITH(30, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 28); }
        guest_regs.f[12] = (128.0f); KIT_CALL_NOADDR_WITH(31, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
        if (passed()) { KIT_CALL_NOADDR_WITH(32, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 29); }
      }
      // Action set 7 skips this floor effect. For the others its frame follows the motion speed,
      // unlike the fixed frames around it.
      if (psp_load_u8(actor() + GAME_ACTOR_ACTION_SET) != 7) {
        guest_regs.f[12] = (frame_v2()); KIT_CALL_NOADDR_WITH(33, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
        if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(34, actor_floor_effect_at_joint, actor(), 12, 7); }
      }
      guest_regs.f[12] = (84.0f); KIT_CALL_NOADDR_WITH(35, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(36, game_sub::spawn_class14_at_entity_point, actor(), 11, 24); }
    }
  } else if (reg(R_V1) == 1035) {
    // No frame test guards this, so the countdowns stay topped up for as long as motion 1035
    // lasts.
    hold_countdowns();
    // The mask keeps the low seven bits, so the condition holds once in 128 counts: at 0, 128, 256
    // and so on. It follows the game's counter, not the motion's own frame.
    if (kind_is(66, 73) &&
        (psp_load_u16(psp_load_u32(::GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 0x7F) == 0) {
      reg(R_A0) = psp_load_u32(::WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(37, eboot::random16);
      // Three of the four values of the low two bits pass; a draw ending in binary 00 spawns
      // nothing.
      if ((reg(R_V0) & 3) != 0) {
        reg(R_A0) = actor() + GAME_ACTOR_POSITION;
        reg(R_A1) = 4;
        // Spawned at the actor's own position, not at a joint. The size is passed ready scaled, so
        // size 1.5 gives 12.
        guest_regs.f[12] = 8.0f * size();
        KIT_CALL_NOADDR(38, game_sub::spawn_class0d_at_position_b);
      }
    }
  } else if (reg(R_V1) == 1040 || reg(R_V1) == 1041) {
    // Other kinds have no effects in these two motions.
    if (kind_is(67, 87)) {
      psp_store_u16(reg(R_SP) + STEP_VECTOR, reg(R_V1));
      guest_regs.f[12] = (72.0f); KIT_CALL_NOADDR_WITH(39, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) {
        // Motion 1040 uses point 2 with code 35, and 1041 uses point 3 with code 36.
        const bool first = psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1040;
        guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(40, game_sub::spawn_class14_at_entity_point, actor(), first ? 2 : 3, first ? 35 : 36);
      }
      // Frame 66 comes after frame 72 in the code, but the tests are independent and both are made
      // on each step, so their order does not decide which fires first.
      guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(41, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { KIT_CALL_NOADDR_WITH(42, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1040 ? 25 : 26); }
    }
  } else if (reg(R_V1) == 1042) {
    guest_regs.f[12] = (44.0f); KIT_CALL_NOADDR_WITH(43, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // Kinds 67 and 87 get sub-type 17 and all other kinds get 1, so unlike the table rows above no
    // kind is left out.
    if (passed()) { KIT_CALL_NOADDR_WITH(44, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), kind_is(67, 87) ? 17 : 1); }
    if (kind_is(67, 87)) {
      // Two more effects for these kinds, eight frames apart, on points 2 and 3 with codes 22 and
      // 23.
      guest_regs.f[12] = (48.0f); KIT_CALL_NOADDR_WITH(45, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(46, game_sub::spawn_class14_at_entity_point, actor(), 2, 22); }
      guest_regs.f[12] = (56.0f); KIT_CALL_NOADDR_WITH(47, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(48, game_sub::spawn_class14_at_entity_point, actor(), 3, 23); }
    }
  } else if (reg(R_V1) == 1043) {
    guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(49, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) {
      // Action number 6 changes the sub-type for the first two kind pairs only. Kind 87 gets 39
      // with it and 18 without; kinds 66 and 73 get 2 in both cases.
      const bool sub6 = psp_load_u8(actor() + GAME_ACTOR_ACTION_NUMBER) == 6;
      u32 subtype = 0xFFFFFFFFu;
      if (kind_is(86, 48)) subtype = sub6 ? 38 : 3;
      else if (kind_is(87, 67)) subtype = sub6 ? 39 : 18;
      else if (kind_is(66, 73)) subtype = 2;
      if (subtype != 0xFFFFFFFFu) { KIT_CALL_NOADDR_WITH(50, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), subtype); }
    }
    // Made for every kind, including those that got no task object above.
    guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(51, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(52, actor_floor_effect_at_joint, actor(), 11, 7); }
  } else if (reg(R_V1) == 1047 || reg(R_V1) == 1049) {
    // The motion is kept in the frame because both rows below still need it after their frame
    // tests.
    psp_store_u16(reg(R_SP) + STEP_VECTOR, reg(R_V1));
    guest_regs.f[12] = (76.0f); KIT_CALL_NOADDR_WITH(53, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { KIT_CALL_NOADDR_WITH(54, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1047 ? 30 : 31); }
    guest_regs.f[12] = (84.0f); KIT_CALL_NOADDR_WITH(55, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) {
      // The points run the other way round from motions 1040 and 1041: here the lower id, 1047,
      // uses point 3 with code 36.
      const bool first = psp_load_u16(reg(R_SP) + STEP_VECTOR) == 1047;
      guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(56, game_sub::spawn_class14_at_entity_point, actor(), first ? 3 : 2, first ? 36 : 35);
    }
  } else if (reg(R_V1) == 1048) {
    guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(57, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(58, actor_floor_effect_at_joint, actor(), 11, 7); }
    // The countdowns are held in two stretches: until the test for frame 16 passes, and again once
    // the test for frame 66 passes. In between they are not topped up and may run down.
    guest_regs.f[12] = (16.0f); KIT_CALL_NOADDR_WITH(59, eboot::animation_frame_reached_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (!passed()) {
      hold_countdowns();
    } else {
      guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(60, eboot::animation_frame_reached_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) hold_countdowns();
    }
    // The same two objects at the same frames as in motion 1034 for these kinds, without the later
    // pair at 110 and 128.
    if (kind_is(67, 87)) {
      guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(61, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { KIT_CALL_NOADDR_WITH(62, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 19); }
      guest_regs.f[12] = (22.0f); KIT_CALL_NOADDR_WITH(63, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { KIT_CALL_NOADDR_WITH(64, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 20); }
    }
  } else if (reg(R_V1) == 1050) {
    if (kind_is(67, 87)) {
      guest_regs.f[12] = (50.0f); KIT_CALL_NOADDR_WITH(65, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      // Spawned at half the actor's size; a size of 1.5 gives 0.75.
      if (passed()) { guest_regs.f[12] = (size() * 0.5f); KIT_CALL_NOADDR_WITH(66, game_sub::spawn_class14_at_entity_point, actor(), 11, 37); }
    }
  } else if (reg(R_V1) == 1057) {
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(67, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(68, actor_floor_effect_at_joint, actor(), 11, 7); }
    guest_regs.f[12] = (64.0f); KIT_CALL_NOADDR_WITH(69, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(70, game_sub::spawn_class14_at_entity_point, actor(), 11, 21); }
    guest_regs.f[12] = (130.0f); KIT_CALL_NOADDR_WITH(71, eboot::animation_frame_reached_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // Here the hold starts late: nothing is topped up before the test for frame 130 passes, then
    // both countdowns are on each step.
    if (passed()) hold_countdowns();
  } else if (reg(R_V1) == 1063 || reg(R_V1) == 1069 || reg(R_V1) == 1071) {
    // Three motions share one floor effect: 1063 uses frame 28 and joint 11, 1069 uses frame 66
    // and joint 12, and 1071 uses frame 28 and joint 12.
    const f32 frame = reg(R_V1) == 1069 ? 66.0f : 28.0f;
    const u32 joint = reg(R_V1) == 1063 ? 11 : 12;
    // The joint is worked out before the frame test and kept as a full word, because v1 may be
    // gone afterwards.
    psp_store_u32(reg(R_SP) + STEP_VECTOR, joint);
    guest_regs.f[12] = (frame); KIT_CALL_NOADDR_WITH(72, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(73, actor_floor_effect_at_joint, actor(), psp_load_u32(reg(R_SP) + STEP_VECTOR), 7); }
  } else if (reg(R_V1) == 1067) {
    // The frame follows the motion speed, so at speed 2.0 the test is made for frame 4.
    guest_regs.f[12] = (frame_v2()); KIT_CALL_NOADDR_WITH(74, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { guest_regs.f[12] = (size()); KIT_CALL_NOADDR_WITH(75, game_sub::spawn_class14_at_entity_point, actor(), 11, 21); }
  } else if (reg(R_V1) == 1068) {
    guest_regs.f[12] = (158.0f); KIT_CALL_NOADDR_WITH(76, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // The only row that uses point 0 and code 0, at nine tenths of the actor's size.
    if (passed()) { guest_regs.f[12] = (size() * 0.9f); KIT_CALL_NOADDR_WITH(77, game_sub::spawn_class14_at_entity_point, actor(), 0, 0); }
  } else if (reg(R_V1) == 1074) {
    // Covers four kinds; 67 and 87, which have rows of their own in many other motions, get
    // nothing here.
    if (kind_is(48, 86) || kind_is(66, 73)) {
      guest_regs.f[12] = (122.0f); KIT_CALL_NOADDR_WITH(78, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
      if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(79, actor_floor_effect_at_joint, actor(), 12, 7); }
    }
  } else if (reg(R_V1) == 1084) {
    guest_regs.f[12] = (38.0f); KIT_CALL_NOADDR_WITH(80, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // Either of two frames leads to the same floor effect. The second test runs only after the
    // first fails, so v0 holds the combined answer.
    if (!passed()) { guest_regs.f[12] = (88.0f); KIT_CALL_NOADDR_WITH(81, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
    if (passed()) { guest_regs.f[12] = (6.0f); KIT_CALL_NOADDR_WITH(82, actor_floor_effect_at_joint, actor(), 11, 7); }
    guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(83, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // The same pairing for the task object, at frames 14 and 54. It is separate from the floor
    // effect above and uses its own results.
    if (!passed()) { guest_regs.f[12] = (54.0f); KIT_CALL_NOADDR_WITH(84, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0); }
    if (passed()) { KIT_CALL_NOADDR_WITH(85, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 36); }
  } else if (reg(R_V1) == 1085) {
    guest_regs.f[12] = (30.0f); KIT_CALL_NOADDR_WITH(86, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    if (passed()) { KIT_CALL_NOADDR_WITH(87, spawn_task_object_25, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), 37); }
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(88, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // As in motion 1011, the factor already contains the size and is multiplied by it again in the
    // callee.
    if (passed()) { guest_regs.f[12] = (2.0f * size()); KIT_CALL_NOADDR_WITH(89, actor_floor_effect_at_joint, actor(), 1, 40); }
    guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(90, eboot::animation_frame_window_test, actor() + GAME_ACTOR_ANIMATOR, 0);
    // Only the object with argument 5 is spawned here, while motion 1011 spawns both 5 and 6.
    if (passed()) { KIT_CALL_NOADDR_WITH(91, spawn_task_object_07, psp_load_u32(::TASK_OBJECT_MANAGER_PTR), actor(), actor() + GAME_ACTOR_POSITION, 5); }
  }
  // Every row ends here, as do motions without one, so the saved s0 and ra are restored on a
  // single path.
  KIT_FRAME_RETURN();
  KIT_END();
}

// The request through the actor's virtual operation +136, as the entry's last act (its return
// is the entry's).
#define ENTER_ACTION_REQUEST(ACTION, SUB) \
  reg(R_A1) = (ACTION);                   \
  reg(R_A2) = (SUB);                      \
  reg(R_A3) = 0;                          \
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE))

// 0x09b27770 entity_enter_action_0_2: a0 = actor; +640 = 0, then requests action (0, 2).
KIT_BODY(entity_enter_action_0_2) {
  KIT_ENTER(entity_enter_action_0_2);
  // The first 0 is a value to store in +640; the last two mean that there is no extra byte.
  enter_action_stores(true, 0, 0, 0);
  // The request reads the actor from a0 and jumps instead of calling, so nothing placed after it
  // would run. The entry opens no frame of its own, which leaves nothing to restore first.
  ENTER_ACTION_REQUEST(0, 2);
}

// 0x09b277c0 entity_enter_action_2_3: a0 = actor; +1555 = 1, then requests action (2, 3).
KIT_BODY(entity_enter_action_2_3) {
  KIT_ENTER(entity_enter_action_2_3);
  // With the flag false, +640 keeps its value and the 0 beside it is ignored.
  enter_action_stores(false, 0, GAME_ACTOR_BYTE_1555, 1);
  ENTER_ACTION_REQUEST(2, 3);
}

// 0x09b27810 entity_enter_action_2_5: a0 = actor; +640 = 2, +1321 = 5, then requests action
// (2, 5). Followed by actor_floor_effect_at_joint, an entry of its own laid out in this body.
constexpr kit::frame_layout ENTITY_ENTER_ACTION_2_5_FRAME{
    FLOOR_FRAME, {{R_S0, FLOOR_S0}, {R_S1, FLOOR_S1}, {R_S2, FLOOR_S2}, {R_RA, FLOOR_RA}}};
// Registers the second address as an inner entry, because other code, including the effect step,
// calls the floor effect directly. The address must match the label in the body.
KIT_ENTRIES(entity_enter_action_2_5, inner(0x09b27860));
KIT_BODY(entity_enter_action_2_5) {
  KIT_BEGIN(entity_enter_action_2_5);
  enter_action_stores(true, 2, GAME_ACTOR_COUNTDOWN_1321, 5);
  // This jump leaves the body, so control does not fall through to the label below. The floor
  // effect is reached only by its own address.
  ENTER_ACTION_REQUEST(2, 5);
  // 0x09b27860 actor_floor_effect_at_joint: a0 = actor, a1 = joint, a2 = effect id, f12 =
  // factor. In the current area, a class-0x0d effect at the joint's x and z on the floor height
  // (+716), of size (+544) x factor.
  KIT_LABEL(0x09b27860);
  // Opened after the label because only the floor effect needs a frame; the action entry above has
  // already left without one.
  KIT_FRAME_OPEN(ENTITY_ENTER_ACTION_2_5_FRAME);
  // The factor arrives in f12, which does not survive calls, and it is needed only after two of
  // them. The three integer arguments are moved to s0, s1 and s2 for the same reason.
  psp_store_float(reg(R_SP) + FLOOR_FACTOR, guest_regs.f[12]);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  // Outside the current area neither the joint lookup nor the spawn takes place, and the frame is
  // simply closed.
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + FLOOR_VECTOR;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    // Must follow the joint call, which fills the vector. Only the middle component is replaced,
    // so x and z stay with the joint while the height comes from the floor.
    psp_store_float(reg(R_SP) + FLOOR_VECTOR + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
    reg(R_A0) = reg(R_SP) + FLOOR_VECTOR;
    // Only the low byte of the effect id is passed on.
    reg(R_A1) = reg(R_S2) & 0xFF;
    // With size 1.5 and the common factor 6 the effect gets size 9.
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * psp_load_float(reg(R_SP) + FLOOR_FACTOR);
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
