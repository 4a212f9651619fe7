// The area orb (class 0x1d): its spawner, start, per-frame update, draw request and deleting
// destructor. The orb shows while the area manager has it, the area's entry says so and the
// game state does not hide it; the update moves it on its three-frequency path and runs the
// flash counters. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/eboot/character_state/player_manager.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/model_world/matrix.h"
#include "game/eboot/model_world/quest_context.h"
#include "game/eboot/stage_support/area_manager.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game/game_sub/object_classes_3/area_orb.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {
namespace {

using namespace area_orb;

u32 area_entry() {
  return POSE_ACTIONS_AREA_TABLE + AREA_ORB_ENTRY_SIZE * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_NUMBER);
}

void copy_vector(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

// The path's radius and its flash timing (a flash shows 13 updates, then cools 13).
constexpr f32 ORB_PATH_RADIUS = 1400.0f;
constexpr u32 ORB_FLASH_STEPS = 14;

}  // namespace

// 0x09ca6b20 area_orb_spawn: no arguments; one orb that takes its slot from table A.
// 16-byte frame: s0 (object) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_ORB_SPAWN{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_orb_spawn);
KIT_BODY(area_orb_spawn) {
  KIT_BEGIN(area_orb_spawn);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ORB_SPAWN);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  KIT_CALL_NOADDR(1, new_managed_class1d);
  if (reg(R_V0) != 0) {
    reg(R_S0) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, managed_object_init);
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | SLOT_TABLE_A_FLAG);
    managed_object_append(reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca7038 area_orb_start: a0 this. 32-byte frame: the handler record's copy +0..+11, s0
// (this) +16, ra +28.
constexpr kit::frame_layout FRAME_OF_AREA_ORB_START{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(area_orb_start);
KIT_BODY(area_orb_start) {
  KIT_BEGIN(area_orb_start);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ORB_START);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + AREA_ORB_FLASH, 0);
  psp_store_u8(reg(R_S0) + AREA_ORB_COOL_DOWN, 0);
  psp_store_u8(reg(R_S0) + AREA_ORB_CLEARED_43, 0);
  psp_store_u16(reg(R_S0) + AREA_ORB_SPIN, 0);
  psp_store_u16(reg(R_S0) + AREA_ORB_PHASE, 0);
  psp_store_u8(reg(R_S0) + AREA_ORB_FLIPBOOK, 0);
  reg(R_A0) = psp_load_u32(OBJECT_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = psp_load_u32(reg(R_S0) + MANAGED_OBJECT_ID) >> 24;
  reg(R_A3) = (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & SLOT_TABLE_A_FLAG) != 0 ? OBJECT_MANAGER_SLOT_TABLE_A : OBJECT_MANAGER_SLOT_TABLE_B;
  KIT_CALL_NOADDR(1, managed_slots_alloc);
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_V0) + MANAGED_SLOT_INDEX, 0);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, managed_object_set_word36);
    psp_store_u8(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ORB_PRESENT, 1);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0)) + MANAGED_OBJECT_VT_START_HOOK));
    MANAGED_STATE_SET(4, reg(R_S0), STATE_WITH_SLOT, reg(R_SP));
  } else {
    MANAGED_STATE_SET(5, reg(R_S0), AREA_ORB_STATE_NO_SLOT, reg(R_SP));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca7180 area_orb_update: a0 this. 16-byte frame: s0 (this) +0, ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_ORB_UPDATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_orb_update);
KIT_BODY(area_orb_update) {
  KIT_BEGIN(area_orb_update);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ORB_UPDATE);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ORB_PRESENT) != 1 ||
      psp_load_u8(area_entry() + AREA_ORB_ENTRY_SHOWN) != 1 ||
      psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SCENE_RUNNING) != 0) {
    psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) & ~MANAGED_OBJECT_FLAG_DRAWN);
    goto update_end;
  }
  psp_store_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + MANAGED_OBJECT_FLAGS) | MANAGED_OBJECT_FLAG_DRAWN);
  psp_store_u16(reg(R_S0) + AREA_ORB_SPIN, kit::add(psp_load_u16(reg(R_S0) + AREA_ORB_SPIN), 18));
  psp_store_u16(reg(R_S0) + AREA_ORB_PHASE, kit::add(psp_load_u16(reg(R_S0) + AREA_ORB_PHASE), 5));
  psp_store_u8(reg(R_S0) + AREA_ORB_FLIPBOOK, kit::add(psp_load_u8(reg(R_S0) + AREA_ORB_FLIPBOOK), 1));
  if (psp_load_u8(reg(R_S0) + AREA_ORB_FLIPBOOK) >= 6) psp_store_u8(reg(R_S0) + AREA_ORB_FLIPBOOK, 0);
  {
    const f32 phase = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + AREA_ORB_PHASE))));
    const f32 theta = phase * 360.0f / 65536.0f / 360.0f * 6.2831855f;
    const u32 entry = area_entry();
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION,
                    psp_load_float(entry + AREA_ORB_ENTRY_ANCHOR) + ORB_PATH_RADIUS * eboot::model_math::sin(3.0f * theta));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 4,
                    psp_load_float(entry + AREA_ORB_ENTRY_ANCHOR + 4) + ORB_PATH_RADIUS * eboot::model_math::sin(4.0f * theta));
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_POSITION + 8,
                    psp_load_float(entry + AREA_ORB_ENTRY_ANCHOR + 8) + ORB_PATH_RADIUS * eboot::model_math::sin(5.0f * theta));
    copy_vector(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ORB_POSITION, reg(R_S0) + MANAGED_OBJECT_POSITION);
    psp_store_float(reg(R_S0) + MANAGED_OBJECT_SIZE, psp_load_float(entry + AREA_ORB_ENTRY_SIZE_BASE) * 0.7f);
  }
  if (psp_load_u8(reg(R_S0) + AREA_ORB_FLASH) == 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(1, eboot::player_table_get);
    // No player in that slot starts no flash.
    if (reg(R_V0) != 0 && psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_FOLLOW_A) != 0) psp_store_u8(reg(R_S0) + AREA_ORB_FLASH, 1);
  } else {
    psp_store_u8(reg(R_S0) + AREA_ORB_FLASH, kit::add(psp_load_u8(reg(R_S0) + AREA_ORB_FLASH), 1));
    if (psp_load_u8(reg(R_S0) + AREA_ORB_FLASH) >= ORB_FLASH_STEPS) {
      psp_store_u8(reg(R_S0) + AREA_ORB_COOL_DOWN, kit::add(psp_load_u8(reg(R_S0) + AREA_ORB_COOL_DOWN), 1));
      if (psp_load_u8(reg(R_S0) + AREA_ORB_COOL_DOWN) >= ORB_FLASH_STEPS) {
        psp_store_u8(reg(R_S0) + AREA_ORB_FLASH, 0);
        psp_store_u8(reg(R_S0) + AREA_ORB_COOL_DOWN, 0);
      }
    }
  }
  if (psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) != 0) {
    copy_vector(psp_load_u32(reg(R_S0) + MANAGED_OBJECT_SLOTS) + MANAGED_SLOT_POSITION, reg(R_S0) + MANAGED_OBJECT_POSITION);
  }
  update_end:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca7018 area_orb_queue_draw: a0 this; its slot into layer 5. 16-byte frame: ra +12.
constexpr kit::frame_layout FRAME_OF_AREA_ORB_QUEUE_DRAW{16, {{R_RA, 12}}};
KIT_ENTRIES(area_orb_queue_draw);
KIT_BODY(area_orb_queue_draw) {
  KIT_BEGIN(area_orb_queue_draw);
  KIT_FRAME_OPEN(FRAME_OF_AREA_ORB_QUEUE_DRAW);
  if (psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS) != 0) {
    MANAGED_QUEUE_SLOT(1, DRAW_LAYER, psp_load_u32(reg(R_A0) + MANAGED_OBJECT_SLOTS));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ca7458 area_orb_destroy: a0 this or 0, a1 delete flag (i16); v0 = a0.
KIT_ENTRIES(area_orb_destroy);
KIT_BODY(area_orb_destroy) {
  KIT_BEGIN(area_orb_destroy);
  MANAGED_CLASS_DESTRUCT(AREA_ORB_VTABLE);
  KIT_END();
}

}  // namespace game::game_sub
