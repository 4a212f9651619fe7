// A shot's burst: one parent shot split into a counted number of child shots that take its
// position, velocity, owner, angles and area, each with an index and a seed of its own, linked
// at the head of the manager's list. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_objects/shot/shot_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// The child from the parent: class, kind, joint, owner fields, angles, position, velocity, seed
// x m, index, area and the burst value.
void fill_child(u32 child, u32 parent, u32 kind, u32 index, u32 multiplier, f32 value) {
  const u32 owner = psp_load_u32(parent + TASK_OBJECT_OWNER);
  psp_store_u8(child + TASK_OBJECT_CLASS_CODE, SHOT_TASK_OBJECT_CODE);
  psp_store_u8(child + TASK_OBJECT_KIND, kind);
  psp_store_u16(child + TASK_OBJECT_OWNER_JOINT, psp_load_u16(parent + TASK_OBJECT_OWNER_JOINT));
  psp_store_u8(child + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + PLAYER_CHARACTER_PLAYER_INDEX));
  psp_store_u8(child + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + PLAYER_CHARACTER_CATEGORY));
  psp_store_u32(child + TASK_OBJECT_OWNER, owner);
  psp_store_u16(child + TASK_OBJECT_OWNER_YAW, psp_load_u16(parent + TASK_OBJECT_OWNER_YAW));
  task_object_copy_words(child + TASK_OBJECT_ANGLE_X, parent + TASK_OBJECT_ANGLE_X, 4);
  task_object_copy_words(child + TASK_OBJECT_POSITION, parent + TASK_OBJECT_POSITION, 4);
  task_object_copy_words(child + TASK_OBJECT_VELOCITY, parent + TASK_OBJECT_VELOCITY, 4);
  psp_store_u16(child + TASK_OBJECT_SEED, kit::mul(psp_load_u16(parent + TASK_OBJECT_SEED), multiplier));
  psp_store_u8(child + SHOT_TASK_OBJECT_FLIGHT_PHASE, index);
  psp_store_u16(child + TASK_OBJECT_AREA_ID, psp_load_u16(parent + TASK_OBJECT_AREA_ID));
  psp_store_float(child + SHOT_TASK_OBJECT_INIT_VALUE, value);
}

void link_at_head(u32 object) {
  const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
  if (head != 0) {
    psp_store_u32(object + TASK_OBJECT_NEXT, head);
    psp_store_u32(object + TASK_OBJECT_PREV, 0);
    psp_store_u32(head + TASK_OBJECT_PREV, object);
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
}

}  // namespace

// 0x09b72178 spawn_task_object_39: a0 parent shot, a1 the burst descriptor {u8 kind, -, s16 count},
// f12 the children's +284. The parent's burst sound, then per index i a 320-byte shot from the
// manager's heap (a failed one skipped, its index and seed multiplier 2i + 1 spent all the same).
// s0 the parent, s1 the descriptor, s2 the count, s3 the index, s4 the multiplier, s5 the child,
// f20 the value.
constexpr kit::frame_layout SPAWN_TASK_OBJECT_39_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}, {kit::float_reg(20), 28}}};
KIT_ENTRIES(spawn_task_object_39);
KIT_BODY(spawn_task_object_39) {
  KIT_BEGIN(spawn_task_object_39);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_39_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  guest_regs.f[20] = guest_regs.f[12];
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, task_object_sound_event);
  kit::reg(R_S2) = kit::sext16(psp_load_u16(kit::reg(R_S1) + BURST_DESCRIPTOR_COUNT));
  kit::reg(R_S3) = 0;
  kit::reg(R_S4) = 1;
  while (kit::as_signed(kit::reg(R_S3)) < kit::as_signed(kit::reg(R_S2))) {
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAP;
    kit::reg(R_A1) = SHOT_TASK_OBJECT_SIZE;
    kit::reg(R_A2) = TASK_OBJECT_ALIGNMENT;
    KIT_CALL_NOADDR(2, eboot::heap_alloc);
    kit::reg(R_S5) = kit::reg(R_V0);
    if (kit::reg(R_S5) != 0) {
      kit::reg(R_A0) = kit::reg(R_S5);
      kit::reg(R_A1) = 0;
      kit::reg(R_A2) = SHOT_TASK_OBJECT_SIZE;
      KIT_CALL_NOADDR(3, eboot::memset);
      kit::reg(R_A0) = SHOT_TASK_OBJECT_SIZE;
      kit::reg(R_A1) = kit::reg(R_S5);
      KIT_CALL_NOADDR(4, task_object_placement);
      kit::reg(R_S5) = kit::reg(R_V0);
      if (kit::reg(R_S5) != 0) {
        kit::reg(R_A0) = kit::reg(R_S5);
        KIT_CALL_NOADDR(5, shot_construct);
        kit::reg(R_S5) = kit::reg(R_V0);
      }
    }
    if (kit::reg(R_S5) != 0) {
      fill_child(kit::reg(R_S5), kit::reg(R_S0), psp_load_u8(kit::reg(R_S1) + BURST_DESCRIPTOR_KIND), kit::reg(R_S3),
                 kit::reg(R_S4), guest_regs.f[20]);
      link_at_head(kit::reg(R_S5));
    }
    kit::reg(R_S3) = kit::sext16(kit::reg(R_S3) + 1);
    kit::reg(R_S4) += 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
