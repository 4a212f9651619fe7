// The owner model overlay (class 0x48): while its owner holds it, it keeps one ManagedSlot at the
// owner's position, queues that slot on render list 7 and draws part 0 of the owner's model a
// second time, posed like the owner, additively blended, with only a few of its entries visible.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_effects.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 RENDER_LIST = 7;
constexpr u32 CODE_RISING = 0x3F4;             // its last entries show from frame 72 on
constexpr f32 RISING_FRAME = 72.0f;
constexpr u32 OVERLAY_MOTIONS[] = {0x408, 0x407, 0x406, 0x3F4, 0x3F3, 0x3F2, 0x3EF, 0x3EE, 0x3EB, 0x3EA, 0x3E9};

u32 object() { return reg(R_S0); }
u32 owner() { return word(object() + MANAGED_OBJECT_OWNER); }
u32 held_slot() { return word(object() + MANAGED_OBJECT_SLOTS); }
bool held() { return (word(object() + MANAGED_OBJECT_FLAGS) & MANAGED_OBJECT_FLAG_HOLD) != 0; }

bool overlay_motion(u32 code) {
  for (const u32 m : OVERLAY_MOTIONS)
    if (m == code) return true;
  return false;
}

}  // namespace

// 0x09ab1078 overlay48_start: a0 = the object. Without the hold bit only the held record; without a
// free slot of table B the no-slot record; otherwise the slot taken, the owner's model records
// bound, the drawn bit set, the start hook run and the running record installed. The object in s0;
// the frame holds the handler record's copy at +0.
constexpr kit::frame_layout OVERLAY48_START_FRAME{64, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(overlay48_start) {
  KIT_BEGIN(overlay48_start);
  KIT_FRAME_OPEN(OVERLAY48_START_FRAME);
  reg(R_S0) = reg(R_A0);
  if (held()) {
    MEMBER_RECORD_INSTALL(1, object() + MANAGED_OBJECT_STATE, OVERLAY_HELD_RECORD, 0);
    goto done;
  }
  reg(R_A0) = word(OBJECT_MANAGER_PTR);
  // One slot of slot table B, tagged with the class code only.
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u8(object() + MANAGED_OBJECT_ID + 3);
  reg(R_A3) = OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(2, game_sub::managed_slots_alloc);
  psp_store_u32(object() + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) == 0) {
    MEMBER_RECORD_INSTALL(3, object() + MANAGED_OBJECT_STATE, OVERLAY_NO_SLOT_RECORD, 0);
    goto done;
  }
  psp_store_u8(object() + MANAGED_OBJECT_SLOT_COUNT, 1);
  reg(R_A0) = held_slot();
  reg(R_A1) = object();
  KIT_CALL_NOADDR(4, game_sub::managed_object_set_word36);
  psp_store_u32(object() + MANAGED_OBJECT_MODEL, owner() + GAME_ACTOR_MODEL_DATA);
  psp_store_u32(object() + MANAGED_OBJECT_ANIMATOR, owner() + GAME_ACTOR_ANIMATOR);
  psp_store_u32(object() + MANAGED_OBJECT_DRAW_RECORD, owner() + GAME_ACTOR_DRAW_RECORD);
  psp_store_u32(object() + MANAGED_OBJECT_FLAGS, word(object() + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  reg(R_A0) = object();
  KIT_CALL_TO_NOADDR(5, word(word(object()) + MANAGED_OBJECT_VT_START_HOOK));
  MEMBER_RECORD_INSTALL(6, object() + MANAGED_OBJECT_STATE, OVERLAY_RUN_RECORD, 0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1220 overlay48_run: a0 = the object. While the hold bit is clear the slot follows the
// owner's position; once it is set the drawn bit is cleared and the end record installed. The
// object in s0; the frame holds the handler record's copy at +0.
constexpr kit::frame_layout OVERLAY48_RUN_FRAME{32, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(overlay48_run) {
  KIT_BEGIN(overlay48_run);
  KIT_FRAME_OPEN(OVERLAY48_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!held()) {
    for (u32 i = 0; i < 4; ++i)
      psp_store_u32(held_slot() + MANAGED_SLOT_POSITION + 4 * i, word(owner() + GAME_ACTOR_POSITION + 4 * i));
  } else {
    psp_store_u32(object() + MANAGED_OBJECT_FLAGS, word(object() + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    MEMBER_RECORD_INSTALL(1, object() + MANAGED_OBJECT_STATE, OVERLAY_END_RECORD, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab1008 overlay48_draw: a0 = the object; its slot queued on render list 7 at the slot's depth,
// unless the owner is hidden or outside the current area. The object in s0.
constexpr kit::frame_layout OVERLAY48_DRAW_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(overlay48_draw) {
  KIT_BEGIN(overlay48_draw);
  KIT_FRAME_OPEN(OVERLAY48_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((word(owner() + GAME_ACTOR_FLAGS) & GAME_ACTOR_HIDDEN) == 0) {
    reg(R_A0) = owner();
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = word(RENDER_SYSTEM_PTR);
      reg(R_A1) = RENDER_LIST;
      reg(R_A2) = held_slot();
      reg(R_A3) = held_slot() + MANAGED_SLOT_POSITION;
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(2, eboot::render_queue_insert);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0c78 overlay48_render: a0 = the object. Sets the alpha of each entry listed for model part
// 0 (the owner's alpha for the entries the owner's motion shows, 0 for the rest), then draws the
// posed model blended onto what is there and puts the blend and alpha test back. The object in s0,
// the entry index in s1, the entry count in s2, the entry list in s3, the entry being set in s4,
// the owner in s5. The entry loop's head is 0x09ab0cfc; the drawing after it starts at 0x09ab0ecc.
constexpr kit::frame_layout OVERLAY48_RENDER_FRAME{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(overlay48_render, inner(0x09ab0cfc), inner(0x09ab0ecc));
KIT_BODY(overlay48_render) {
  KIT_BEGIN(overlay48_render);
  KIT_FRAME_OPEN(OVERLAY48_RENDER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S5) = owner();
  ge_emit(0xDBFF0006);
  reg(R_A0) = word(word(object() + MANAGED_OBJECT_MODEL));
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = word(word(object() + MANAGED_OBJECT_MODEL));
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_group_bytes_address);
  reg(R_S3) = reg(R_V0);
  reg(R_S1) = 0;

  KIT_LABEL(0x09ab0cfc);  // one listed entry per pass
  while (kit::slt(reg(R_S1), reg(R_S2))) {
    reg(R_S4) = word(word(object() + MANAGED_OBJECT_MODEL) + MODEL_INSTANCE_MATERIALS) +
                MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_S3) + reg(R_S1));
    if (reg(R_S1) != 1 && reg(R_S1) != 5 && reg(R_S1) != 6 && reg(R_S1) != 7) {
      psp_store_u8(reg(R_S4) + MODEL_MATERIAL_ALPHA, 0);
    } else {
      psp_store_u8(reg(R_S4) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S5) + GAME_ACTOR_FADE_LEVEL));
      // v0 = 1: the motion shows the second look (motion 0x3F4 only from frame 72 on).
      if (psp_load_u16(reg(R_S5) + GAME_ACTOR_MOTION_ID) == CODE_RISING) {
        reg(R_A0) = reg(R_S5) + GAME_ACTOR_ANIMATOR;
        reg(R_A1) = 0;
        guest_regs.f[12] = RISING_FRAME;
        KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
        reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
      } else {
        reg(R_V0) = overlay_motion(psp_load_u16(reg(R_S5) + GAME_ACTOR_MOTION_ID)) ? 1 : 0;
      }
      bool hide;
      if (reg(R_V0) == 0)
        hide = reg(R_S1) == 6 || reg(R_S1) == 7;
      else if ((psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 1) != 0)
        hide = reg(R_S1) == 7;
      else
        hide = reg(R_S1) != 7;
      if (hide) psp_store_u8(reg(R_S4) + MODEL_MATERIAL_ALPHA, 0);
    }
    reg(R_S1) += 1;
  }

  KIT_LABEL(0x09ab0ecc);  // the posed model, blended
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(4, eboot::color_entries_prepare);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(5, eboot::model_set_float12);
  ge_emit(0x21000001);
  ge_emit(0xDF0000A2);
  reg(R_A0) = word(RENDER_SYSTEM_PTR);
  reg(R_A1) = reg(R_S5) + GAME_ACTOR_MATRIX;
  KIT_CALL_NOADDR(6, eboot::ge_load_world_matrix);
  reg(R_A0) = word(object() + MANAGED_OBJECT_MODEL);
  reg(R_A1) = word(object() + MANAGED_OBJECT_ANIMATOR);
  reg(R_A2) = word(object() + MANAGED_OBJECT_DRAW_RECORD);
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(7, eboot::model_draw_posed);
  ge_emit(0x21000000);
  ge_emit(0xDF000032);
  reg(R_A0) = word(LIGHT_SET_PTR);
  KIT_CALL_NOADDR(8, eboot::iterate_entries_176);
  reg(R_A0) = word(LIGHT_SET_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(9, eboot::color_entry_pack);
  ge_emit(0xDBFF8007);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
