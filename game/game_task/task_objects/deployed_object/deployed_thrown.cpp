// A thrown DeployedObject's frame: it flies under its velocity and gravity; some kinds act on
// their way (kind 1 releases an effect on the owner, kind 9 a task object, kinds 12 to 15 and
// 21 fall faster from frame 16); on reaching the floor it releases its kind's landing effect,
// gives back its draw entry and ends its active life. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 HELD_DURATION = 99;
constexpr u32 FAST_FALL_FRAME = 16;
constexpr f32 FAST_FALL = 1.0f;
constexpr u32 KIND9_FRAME = 16;
constexpr u32 KIND1_FRAME = 13;
constexpr u32 KIND1_FRAME_SHORT = 8;
constexpr u32 KIND1_SOUND = 71;
constexpr f32 FLOOR_REACH = 100.0f;

// None of these kinds is 1 or 9, so the branches in the step exclude one another. They are also
// missing from the landing tables, so these kinds land without an effect.
bool fast_falling(u32 kind) { return kind == 12 || kind == 13 || kind == 14 || kind == 15 || kind == 21; }

// The landing effect of kinds 7, 11, 17 and 23: a class-0x0c variant, and for three of them a
// task object 12 of a type; 0 = none.
u32 landing_variant(u32 kind) {
  if (kind == 7) return 2;
  if (kind == 11) return 3;
  if (kind == 17) return 4;
  if (kind == 23) return 5;
  return 0;
}
// Kind 7 has a landing variant but no type here, so it gets the effect without a task object.
u32 landing_type(u32 kind) {
  if (kind == 11) return 19;
  if (kind == 17) return 26;
  if (kind == 23) return 36;
  return 0;
}

}  // namespace

// The state record RECORD into the object in s0 when it is set (call N).
#define THROWN_STATE_IF_SET(N, RECORD)                                                                \
  do {                                                                                                \
    kit::reg(R_A0) = (RECORD);                                                                        \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                     \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD), 3); \
  } while (0)

// 0x09b6b8d8 deployed_object_thrown_step: a0 object, each frame of a thrown object. s0 the object,
// s1 the frame counter, f20 the floor height (the frame holds the sound request's three stack words
// at +0).
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_THROWN_STEP{
    32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}, {kit::float_reg(20), 24}}};
KIT_ENTRIES(deployed_object_thrown_step);
KIT_BODY(deployed_object_thrown_step) {
  KIT_BEGIN(deployed_object_thrown_step);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_THROWN_STEP);
  kit::reg(R_S0) = kit::reg(R_A0);
  // a0 still holds the object. Moving comes before the probe, so the floor is looked up under this
  // frame's new position.
  KIT_CALL_NOADDR(1, task_object_integrate);
  // Written again on each step: 0 for kind 1, and 99 for the other kinds.
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_DURATION, psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND) == 1 ? 0 : HELD_DURATION);
  kit::reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
  kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
  kit::reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, game_sub::collision_probe_a);
  // The floor height is needed after several more calls, which may overwrite f0; f20 is saved in
  // the frame for this.
  guest_regs.f[20] = guest_regs.f[0];
  // Counted up before the tests, so a counter that starts at 0 reads 1 on the first step. It is a
  // signed 16-bit value: 0x7FFF wraps to -32768, which is below the release frames.
  kit::reg(R_S1) = kit::sext16(psp_load_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER) + 1);
  psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_FRAME_COUNTER, kit::reg(R_S1));
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  if (fast_falling(kit::reg(R_V1))) {
    // State byte 3 is the latch that makes this happen once; any non-zero value blocks it.
    // deployed_object_update reads the same byte as a phase, where 254 and 255 leave the thrown
    // step, so the 1 stored here keeps the object on it.
    if (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3) == 0 && kit::as_signed(kit::reg(R_S1)) >= kit::as_signed(FAST_FALL_FRAME)) {
      psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 1);
      // For example -0.04 becomes -1.04 at frame 16. Integration has already run this frame, so
      // the new value first counts on the next one.
      psp_store_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4,
                      psp_load_float(kit::reg(R_S0) + TASK_OBJECT_ACCELERATION + 4) - FAST_FALL);
    }
  } else if (kit::reg(R_V1) == 9) {
    if (kit::as_signed(kit::reg(R_S1)) >= kit::as_signed(KIND9_FRAME)) {
      // The task object is made wherever the object is; just the effect after it depends on the
      // current area. There is no latch, so another step at frame 17 would release again.
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER), kit::reg(R_S0) + TASK_OBJECT_POSITION, 13);
      if (task_object_in_current_area(kit::reg(R_S0))) {
        kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
        kit::reg(R_A1) = 4;
        kit::reg(R_A2) = 0;
        guest_regs.f[12] = 0.5f;
        KIT_CALL_NOADDR(4, game_sub::psp_func_09C79288);  // spawn_class0f_at_position
      }
      THROWN_STATE_IF_SET(5, STATE_KIND9_RELEASED);
      // Skips the floor test, so an object that releases on the frame it reaches the floor gets no
      // landing effect. Its draw entry stays held; deployed_object_finish gives back an entry that
      // is still set.
      goto done;
    }
  } else if (kit::reg(R_V1) == 1) {
    // Bit 1 of state byte 2 picks the early release: frame 8 instead of 13.
    kit::reg(R_T0) = (psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_STATE_BYTE2) & 2) != 0 ? KIND1_FRAME_SHORT : KIND1_FRAME;
    if (kit::as_signed(kit::reg(R_S1)) >= kit::as_signed(kit::reg(R_T0))) {
      // Outside the current area the effect and the sound are dropped, but the state record below
      // is still applied.
      if (task_object_in_current_area(kit::reg(R_S0))) {
        kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER);
        kit::reg(R_A1) = 4;
        kit::reg(R_A2) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
        guest_regs.f[12] = 1.0f;
        KIT_CALL_NOADDR(6, game_sub::spawn_class0e_at_entity);
        kit::reg(R_A0) = kit::reg(R_S0);
        KIT_CALL_NOADDR(7, task_object_sound_tag);
        // The tag is fetched before the other arguments are loaded, because that call may
        // overwrite the argument registers.
        kit::reg(R_T0) = kit::reg(R_V0);
        kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        kit::reg(R_A1) = 1;
        kit::reg(R_A2) = KIND1_SOUND;
        kit::reg(R_A3) = 0;
        kit::reg(R_T1) = 0;
        kit::reg(R_T2) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
        kit::reg(R_T3) = 4;
        psp_store_u32(kit::reg(R_SP), 0);
        psp_store_u32(kit::reg(R_SP) + 4, 0);
        psp_store_u32(kit::reg(R_SP) + 8, 0);
        KIT_CALL_NOADDR(8, eboot::sound_effect_request_at);
      }
      THROWN_STATE_IF_SET(9, STATE_KIND1_RELEASED);
      goto done;
    }
  }
  // Equal heights count as landed. Written as a negated <=, the test also treats an unordered
  // comparison (NaN) as still flying.
  if (!(psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4) <= guest_regs.f[20])) goto done;
  // Lifts the object onto the floor only from less than 100 below. At height 50, a floor of 60
  // gives 60, while a floor of 200 leaves 50. It lands in both cases.
  if (psp_load_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4) > guest_regs.f[20] - FLOOR_REACH) {
    psp_store_float(kit::reg(R_S0) + TASK_OBJECT_POSITION + 4, guest_regs.f[20]);
  }
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);
  // These two kinds release their effect without an area check here, unlike the kinds in the next
  // branch.
  if (kit::reg(R_V1) == 0 || kit::reg(R_V1) == 5) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = kit::reg(R_V1) == 0 ? 0 : 1;
    KIT_CALL_NOADDR(10, game_sub::spawn_class0c_for_object);
  } else if (landing_variant(kit::reg(R_V1)) != 0 && task_object_in_current_area(kit::reg(R_S0))) {
    kit::reg(R_A3) = landing_variant(kit::reg(R_V1));
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_POSITION;
    kit::reg(R_A1) = 0;
    kit::reg(R_A2) = 5;
    KIT_CALL_NOADDR(11, game_sub::spawn_class0c_at_position);
    // The kind is read again from the object because v1 may not survive the call. Being nested,
    // this task object also needs the current area, which kind 9's does not: kind 23 elsewhere
    // releases nothing.
    if (landing_type(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND)) != 0) {
      KIT_CALL_NOADDR_WITH(12, spawn_task_object_12, psp_load_u32(TASK_OBJECT_MANAGER_PTR), psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_OWNER), kit::reg(R_S0) + TASK_OBJECT_POSITION, landing_type(psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND)));
    }
  }
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  KIT_CALL_NOADDR(13, task_slot_free);
  // Must be cleared in this step: deployed_object_update copies the position into a non-zero entry
  // right after it, and deployed_object_finish would free the slot a second time.
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, 0);
  // The three words are copied only if the record has a bit set; otherwise the old state stays,
  // although the entry is already released.
  THROWN_STATE_IF_SET(14, STATE_LANDED);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
