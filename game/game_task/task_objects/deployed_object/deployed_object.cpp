// DeployedObject: the task object of class code 3 that an actor's action puts into the world (a
// thrown object, a fused charge or a launched charge, by the kind's category); its constructor,
// its destructor (which gives back the draw entries it holds) and its factory. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/deployed_object/deployed_object.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/eboot/player_character.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr u32 DEPLOY_SOUND_KIND = 22;
constexpr u32 DEPLOY_SOUND = 145;
constexpr u32 THROWING_JOINT = 18;
constexpr f32 CHARGE_LIFT = 21.0f;

// Owner (GameActor) fields.

// Fused (1) and launched (2) charges lie still or fly by themselves; every other category is a
// thrown object.
bool deployed_kind_is_charge(u32 kind) {
  const u32 category = kit::sext8(psp_load_u8(DEPLOYED_CATEGORIES + kind));
  return category == DEPLOYED_FUSED || category == DEPLOYED_LAUNCHED;
}

u32 record_entry(u32 object, u32 i) { return object + DEPLOYED_OBJECT_RECORDS + DRAW_ENTRY_RECORD_SIZE * i + DRAW_ENTRY_RECORD_ENTRY; }

}  // namespace

// 0x09b6a038 deployed_object_construct: a0 object; the base, the class's table, both record entries
// cleared (the record loop from 0x09b6a060). v0 = a0. s0 the object, s1 the record index.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_CONSTRUCT{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_construct, inner(0x09b6a060));
KIT_BODY(deployed_object_construct) {
  KIT_BEGIN(deployed_object_construct);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_CONSTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, task_object_construct);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, DEPLOYED_OBJECT_TABLE);
  kit::reg(R_S1) = 0;
  KIT_LABEL(0x09b6a060);  // the record loop
  do {
    psp_store_u32(record_entry(kit::reg(R_S0), kit::reg(R_S1)), 0);
    kit::reg(R_S1) += 1;
  } while (kit::reg(R_S1) < DEPLOYED_OBJECT_RECORD_COUNT);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b6a098 deployed_object_destruct: a0 object or 0, a1 flag. The class's table back; the first
// draw entry given back (its word +132 keeps the address), each record's entry given back and
// cleared (the loop from 0x09b6a0e8), the base destructor with 0 and the empty deleting step for a
// positive flag. v0 = a0 (0 for 0, through the common return at 0x09b6a134). s0 the object, s1 the
// flag, s2 the record index.
constexpr kit::frame_layout FRAME_OF_DEPLOYED_OBJECT_DESTRUCT{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(deployed_object_destruct, inner(0x09b6a0e8), inner(0x09b6a134), inner(0x09b6a138));
KIT_BODY(deployed_object_destruct) {
  KIT_BEGIN(deployed_object_destruct);
  KIT_FRAME_OPEN(FRAME_OF_DEPLOYED_OBJECT_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_S0) == 0) goto common_return;
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, DEPLOYED_OBJECT_TABLE);
  if (psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, task_slot_free);
  }
  kit::reg(R_S2) = 0;
  KIT_LABEL(0x09b6a0e8);  // the record loop
  do {
    if (psp_load_u32(record_entry(kit::reg(R_S0), kit::reg(R_S2))) != 0) {
      kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u32(record_entry(kit::reg(R_S0), kit::reg(R_S2)));
      KIT_CALL_NOADDR(2, task_slot_free);
      psp_store_u32(record_entry(kit::reg(R_S0), kit::reg(R_S2)), 0);
    }
    kit::reg(R_S2) += 1;
  } while (kit::reg(R_S2) < DEPLOYED_OBJECT_RECORD_COUNT);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, task_object_destruct);
  if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(4, task_object_delete);
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_LABEL(0x09b6a134);  // the common return
common_return:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b6a138);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b6a158 spawn_task_object_38: a0 the object it runs on (not read), a1 owner, a2 kind, a3 mode.
// A thrown kind needs its owner in the current area. The 256-byte object from the manager's heap,
// cleared, constructed and filled from the owner: a charge starts 21.0 above the owner and is
// persistent, a thrown object at the owner's joint 18; kind 22 in the current area sounds 145 at
// its start point. Linked at the head of the manager's list. s0 the owner, s1 the kind, s2 the
// mode, s3 the object (the frame holds the sound request's three stack words at +0).
constexpr kit::frame_layout SPAWN_TASK_OBJECT_38_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(spawn_task_object_38);
KIT_BODY(spawn_task_object_38) {
  KIT_BEGIN(spawn_task_object_38);
  KIT_FRAME_OPEN(SPAWN_TASK_OBJECT_38_FRAME);
  kit::reg(R_S0) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2) & 0xFF;
  kit::reg(R_S2) = kit::reg(R_A3) & 0xFF;
  if (!deployed_kind_is_charge(kit::reg(R_S1))) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
    if ((kit::reg(R_V0) & 0xFF) == 0) goto done;
  }
  kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR) + TASK_OBJECT_MANAGER_HEAP;
  kit::reg(R_A1) = DEPLOYED_OBJECT_SIZE;
  kit::reg(R_A2) = TASK_OBJECT_ALIGNMENT;
  KIT_CALL_NOADDR(2, eboot::heap_alloc);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S3) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = DEPLOYED_OBJECT_SIZE;
  KIT_CALL_NOADDR(3, eboot::memset);
  kit::reg(R_A0) = DEPLOYED_OBJECT_SIZE;
  kit::reg(R_A1) = kit::reg(R_S3);
  KIT_CALL_NOADDR(4, task_object_placement);
  kit::reg(R_S3) = kit::reg(R_V0);
  if (kit::reg(R_S3) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_S3);
  KIT_CALL_NOADDR(5, deployed_object_construct);
  psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_CLASS_CODE, DEPLOYED_OBJECT_CODE);
  psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_KIND, kit::reg(R_S1));
  psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_STATE_BYTE3, kit::reg(R_S2));
  psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX));
  psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_OWNER_STATE, psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_CATEGORY));
  psp_store_u16(kit::reg(R_S3) + TASK_OBJECT_FRAME_COUNTER, 0);
  psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_OWNER, kit::reg(R_S0));
  psp_store_u16(kit::reg(R_S3) + TASK_OBJECT_OWNER_YAW, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW));
  psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_ANGLE_X, 0);
  psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_ANGLE_Y, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW));
  psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_ANGLE_Z, 0);
  psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_ANGLE_W, 0);
  psp_store_u16(kit::reg(R_S3) + TASK_OBJECT_AREA_ID, psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_AREA));
  if (deployed_kind_is_charge(kit::reg(R_S1))) {
    psp_store_float(kit::reg(R_S3) + TASK_OBJECT_POSITION, psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD));
    psp_store_float(kit::reg(R_S3) + TASK_OBJECT_POSITION + 4,
                    psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_Y) + CHARGE_LIFT);
    psp_store_float(kit::reg(R_S3) + TASK_OBJECT_POSITION + 8, psp_load_float(kit::reg(R_S0) + PLAYER_CHARACTER_Z));
    psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_PERSISTENT, 1);
  } else {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = THROWING_JOINT;
    KIT_CALL_NOADDR(6, eboot::actor_joint_plus208);
    for (u32 i = 0; i < 12; i += 4) {
      psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_POSITION + i, psp_load_u32(kit::reg(R_V0) + 48 + i));
    }
    psp_store_u8(kit::reg(R_S3) + TASK_OBJECT_PERSISTENT, 0);
  }
  psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_POSITION + 12, 0);
  if (kit::reg(R_S1) == DEPLOY_SOUND_KIND &&
      psp_load_u16(kit::reg(R_S3) + TASK_OBJECT_AREA_ID) == psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_ID)) {
    kit::reg(R_A0) = kit::reg(R_S3);
    KIT_CALL_NOADDR(7, task_object_sound_tag);
    kit::reg(R_T0) = kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    kit::reg(R_A1) = 1;
    kit::reg(R_A2) = DEPLOY_SOUND;
    kit::reg(R_A3) = 0;
    kit::reg(R_T1) = 0;
    kit::reg(R_T2) = kit::reg(R_S3) + TASK_OBJECT_POSITION;
    kit::reg(R_T3) = 1;
    psp_store_u32(kit::reg(R_SP), 0);
    psp_store_u32(kit::reg(R_SP) + 4, 0);
    psp_store_u32(kit::reg(R_SP) + 8, 0);
    KIT_CALL_NOADDR(8, eboot::sound_effect_request_at);
  }
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_VELOCITY + i, 0);
    psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_ACCELERATION + i, 0);
  }
  psp_store_u16(kit::reg(R_S3) + TASK_OBJECT_SEED, psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_HALF_802));
  kit::reg(R_V1) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_HEAD);
  if (kit::reg(R_V0) != 0) {
    psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_NEXT, kit::reg(R_V0));
    psp_store_u32(kit::reg(R_S3) + TASK_OBJECT_PREV, 0);
    psp_store_u32(kit::reg(R_V0) + TASK_OBJECT_PREV, kit::reg(R_S3));
  }
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_HEAD, kit::reg(R_S3));
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_TAIL, kit::reg(R_S3));
  psp_store_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_COUNT,
                kit::add(psp_load_u32(kit::reg(R_V1) + TASK_OBJECT_MANAGER_COUNT), 1));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
