// The main executable's static initialisers, run once from its table of initialisers before the
// game's initialisation: the work area's 27 members constructed in place with their teardown
// registered, the static objects outside the work area, and the copy that fills two record
// tables. Only on the user main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/static_float_record.h"
#include "game_records/eboot/work_area.h"

namespace game::eboot {
namespace {

using namespace short_regs;

constexpr u32 DESTROY_WORK_AREA = 0x08897ed8;  // work_area_destroy
constexpr u32 OVERLAY_SLOT_COUNT = 6;

// The static objects outside the work area: object, destructor entry, destructor record.
constexpr u32 OBJECT_631B8_DESTROY = 0x08816AE4;
constexpr u32 STATIC_AREA_MANAGER_DESTROY = 0x088C3180;
constexpr u32 STATIC_PLAYER_MANAGER_DESTROY = 0x088DCEEC;
constexpr u32 OSK_OBJECT_DESTROY = 0x088EFF88;

// The two record tables: 68-byte records whose words +0..+20 go to +40..+60.
constexpr u32 FLOAT_TABLE_1_RECORDS = 35;
constexpr u32 FLOAT_TABLE_2_RECORDS = 19;
constexpr u32 FLOAT_WORDS = 6;

void copy_floats(u32 table, u32 records) {
  for (u32 k = 0; k < records; ++k) {
    const u32 r = table + STATIC_FLOAT_RECORD_SIZE * k;
    for (u32 w = 0; w < FLOAT_WORDS; ++w) {
      psp_store_u32(r + STATIC_FLOAT_RECORD_DESTINATION + 4 * w, psp_load_u32(r + STATIC_FLOAT_RECORD_SOURCE + 4 * w));
    }
  }
}

void registration_args(u32 object, u32 destructor, u32 record) {
  a0() = object;
  a1() = destructor;
  a2() = record;
}

}  // namespace

// One member's constructor on its storage in the work area (s0 = the work area).
#define MEMBER(N, OFFSET, CONSTRUCT)  \
  a0() = s0() + (OFFSET);             \
  KIT_CALL_NOADDR(N, CONSTRUCT)

// 0x089b9324 global_objects_init: the members in the order of the work area's table, its flags
// and overlay ids, then its teardown registered. 16-byte frame: ra +12, s0 +8 the work area.
// The tables give none of its call sites.
constexpr kit::frame_layout GLOBAL_OBJECTS_INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(global_objects_init) {
  KIT_BEGIN(global_objects_init);
  KIT_FRAME_OPEN(GLOBAL_OBJECTS_INIT_FRAME);
  s0() = WORK_AREA_BASE;
  MEMBER(1, 0, work_area_construct);
  MEMBER(2, 0, graphics_system_construct);
  MEMBER(3, WORK_AREA_PROCESS_SCHEDULER, process_scheduler_construct);
  MEMBER(4, WORK_AREA_INPUT_SYSTEM, input_system_construct);
  MEMBER(5, WORK_AREA_FILE_SYSTEM, file_system_construct);
  MEMBER(6, WORK_AREA_RESOURCE_SLOTS, resource_slot_construct);
  MEMBER(7, WORK_AREA_SOUND_MANAGER, sound_manager_construct);
  MEMBER(8, WORK_AREA_MEMORY_OBJECT, model_object_manager_construct);
  MEMBER(9, WORK_AREA_RENDER_SYSTEM, render_system_construct);
  MEMBER(10, WORK_AREA_RESOURCE_REGISTRY, res_registry_construct);
  MEMBER(11, WORK_AREA_TEXT_SYSTEM, text_system_construct);
  MEMBER(12, WORK_AREA_TEXT_DECODER, text_decoder_construct);
  MEMBER(13, WORK_AREA_INPUT_BLOCK, input_block_construct);
  MEMBER(14, WORK_AREA_MEMBER_1FDDC, member_1fddc_construct);
  MEMBER(15, WORK_AREA_LOBBY_SESSION, lobby_session_construct);
  MEMBER(16, WORK_AREA_MEMBER_1DAEC, member_1daec_construct);
  MEMBER(17, WORK_AREA_CAMERA, camera_construct);
  MEMBER(18, WORK_AREA_MEMBER_C58, lighting_construct);
  MEMBER(19, WORK_AREA_GAME_STATE, game_state_construct);
  MEMBER(20, WORK_AREA_MENU_CONTEXT, menu_context_construct);
  MEMBER(21, WORK_AREA_QUEST_STATE, quest_state_construct);
  MEMBER(22, WORK_AREA_MEMBER_CB4, member_cb4_construct);
  MEMBER(23, WORK_AREA_ITEM_STORAGE, item_storage_construct);
  MEMBER(24, WORK_AREA_EQUIPMENT_DATA, equipment_data_construct);
  MEMBER(25, WORK_AREA_MEMBER_4F06C, member_4f06c_construct);
  MEMBER(26, WORK_AREA_OBJECT_SLOTS, file_cache_construct);
  MEMBER(27, WORK_AREA_MEMBER_44C60, member_44c60_construct);
  psp_store_u32(s0() + WORK_AREA_FLAGS, 0);
  for (u32 i = 0; i < OVERLAY_SLOT_COUNT; ++i) psp_store_u16(s0() + WORK_AREA_SLOT_IDS + 2 * i, 0xFFFF);
  registration_args(s0(), DESTROY_WORK_AREA, WORK_AREA_RECORD);
  KIT_CALL_NOADDR(28, register_static_destructor);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef MEMBER

// 0x089b9308 static_631b8_register: only the destructor of the object at 0x08A631B8 registered.
KIT_BODY(static_631b8_register) {
  KIT_ENTER(static_631b8_register);
  registration_args(START_HEAP, OBJECT_631B8_DESTROY, OBJECT_631B8_RECORD);
  KIT_TAIL(register_static_destructor);
}

constexpr kit::frame_layout STATIC_OBJECT_INIT_FRAME{16, {{R_RA, 12}}};
// A static object constructed, then its destructor registered. 16-byte frame, ra +12. The tables
// give none of its call sites.
#define STATIC_OBJECT_INIT(F, CONSTRUCT, OBJECT, DESTROY, RECORD) \
  KIT_BODY(F) {                                                   \
    KIT_BEGIN(F);                                                 \
    KIT_FRAME_OPEN(STATIC_OBJECT_INIT_FRAME);                     \
    a0() = OBJECT;                                                \
    KIT_CALL_NOADDR(1, CONSTRUCT);                                \
    registration_args(OBJECT, DESTROY, RECORD);                   \
    KIT_CALL_NOADDR(2, register_static_destructor);               \
    KIT_FRAME_RETURN();                                           \
    KIT_END();                                                    \
  }

// 0x089b9558 area_manager_static_init
STATIC_OBJECT_INIT(area_manager_static_init, area_manager_init, STATIC_AREA_MANAGER, STATIC_AREA_MANAGER_DESTROY,
                   STATIC_AREA_MANAGER_RECORD)
// 0x089ba9d8 player_manager_static_init
STATIC_OBJECT_INIT(player_manager_static_init, player_manager_construct, PLAYER_MANAGER_OBJECT, STATIC_PLAYER_MANAGER_DESTROY,
                   STATIC_PLAYER_MANAGER_RECORD)
// 0x089baa14 osk_object_static_init
STATIC_OBJECT_INIT(osk_object_static_init, record_grid_construct, LOBBY_LIST_WINDOW,
                   OSK_OBJECT_DESTROY, OSK_OBJECT_RECORD)
#undef STATIC_OBJECT_INIT

// 0x089b9594 record_floats_static_init: each record's six words +0..+20 copied to +40..+60, the
// first table then the second. Its code runs on into its second entry 0x089ba010, placed here
// at the second table (where the entry falls inside the copy is not known; nothing but the run
// from the first part reaches it).
KIT_ENTRIES(record_floats_static_init, inner(0x089ba010));
KIT_BODY(record_floats_static_init) {
  KIT_BEGIN(record_floats_static_init);
  copy_floats(FLOAT_TABLE_1, FLOAT_TABLE_1_RECORDS);
  KIT_LABEL(0x089ba010);
  copy_floats(FLOAT_TABLE_2, FLOAT_TABLE_2_RECORDS);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
