// The game's main (priority, static initialisers, the endless run, static destructors), the
// work area's destructor, which takes its members down in the reverse of their construction and
// clears each member's pointer word, and the player manager's static destructor. Only on the
// user main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/camera_controller.h"

namespace game::eboot {
namespace {

using namespace short_regs;

constexpr u32 MAIN_THREAD_PRIORITY = 48;
constexpr u32 MEMBER_FLAG = 0xFFFFFFFF;  // -1: take down, release nothing
constexpr u32 PROCESS_SLOT_COUNT = 4;

// The flag's low half read signed is above 0: the storage goes back to the heap.
bool releases(u32 flag) { return kit::slt(0, kit::sext16(flag)) != 0; }

}  // namespace

// 0x08897e1c game_main: no arguments, v0 = 0 whatever happens. 16-byte frame, ra at +12. The
// tables give none of its call sites.
constexpr kit::frame_layout GAME_MAIN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(game_main) {
  KIT_BEGIN(game_main);
  KIT_FRAME_OPEN(GAME_MAIN_FRAME);
  a0() = 0;  // the calling thread
  a1() = MAIN_THREAD_PRIORITY;
  KIT_IMPORT_NOADDR(1, sceKernelChangeThreadPriority);
  KIT_CALL_NOADDR(2, eboot_static_init);
  a0() = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(3, game_run);
  KIT_CALL_NOADDR(4, eboot_static_exit);
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout GAME_DESTRUCTOR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The game's destructor convention around TAKE_DOWN (statements run with s0 = the object):
// a0 = the object, a1 = delete flag (s16); v0 = a0, 0 for no object; the storage released
// through operator_delete for a flag above 0. 16-byte frame: ra +12, s0 +8 the object.
#define GAME_DESTRUCTOR(F, TAKE_DOWN)                            \
  KIT_BODY(F) {                                                 \
    KIT_BEGIN(F);                                               \
    v0() = a0();                                                \
    if (a0() == 0) KIT_RETURN();                                \
    KIT_FRAME_OPEN(GAME_DESTRUCTOR_FRAME);                      \
    s0() = a0();                                                \
    TAKE_DOWN;                                                  \
    if (releases(a1())) KIT_CALL_NOADDR(1, operator_delete);    \
    v0() = s0();                                                \
    KIT_FRAME_RETURN();                                         \
    KIT_END();                                                  \
  }

namespace {
// Each class's destructor installs its own table, most derived first; the root base clears the
// pointer word.
void file_system_take_down(u32 object) {
  psp_store_u32(object, FILE_SYSTEM_CLASS_VTABLE);
  psp_store_u32(object, DISC_LOADER_VTABLE);
  psp_store_u32(object, LOADER_BASE_VTABLE);
  psp_store_u32(FILE_SYSTEM_PTR, 0);
}
}  // namespace

// 0x08897e5c file_system_destroy: the FileSystem's destructor.
GAME_DESTRUCTOR(file_system_destroy, file_system_take_down(s0()))

// 0x08897ed8 work_area_destroy: a0 = the work area, a1 = delete flag (s16); v0 = a0 (0 for no
// object). 32-byte frame: ra +28, s3 +24 the work area, s2 +20 the flag, s1 +16 the slot
// number, s0 +12 the work area + 4 x slot. The destructor calls have no sites in the tables.
constexpr kit::frame_layout FRAME_OF_WORK_AREA_DESTROY{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(work_area_destroy, inner(0x08898274), inner(0x088982f4), inner(0x08898330), inner(0x08898334));
KIT_BODY(work_area_destroy) {
  KIT_BEGIN(work_area_destroy);
  KIT_FRAME_OPEN(FRAME_OF_WORK_AREA_DESTROY);
  s3() = a0();
  s2() = a1();
  if (s3() == 0) goto object_returned;

  psp_store_u32(SAVEDATA_SYSTEM_PTR, 0);
  a0() = s3() + WORK_AREA_OBJECT_SLOTS;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(1, file_cache_destroy);
  psp_store_u32(EVENT_OBJECT_PTR, 0);
  psp_store_u32(EQUIPMENT_DATA_PTR, 0);
  psp_store_u32(ITEM_STORAGE_PTR, 0);
  psp_store_u32(NOTICE_PANEL_STATE_PTR, 0);
  psp_store_u32(PLAY_STATE_PTR, 0);
  a0() = s3() + WORK_AREA_MENU_CONTEXT;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(2, menu_context_destroy);
  a0() = s3() + WORK_AREA_GAME_STATE;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(3, game_state_destroy);
  a0() = s3() + WORK_AREA_MEMBER_C58;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(4, lighting_destruct);
  a0() = s3() + WORK_AREA_CAMERA + CAMERA_VIEWS;
  a1() = CONTROLLER_DESTROY;
  kit::reg(R_A2) = CAMERA_CONTROLLER_SIZE;
  kit::reg(R_A3) = CAMERA_VIEW_COUNT;
  KIT_CALL_NOADDR(5, array_destroy);
  psp_store_u32(CAMERA_PTR, 0);
  psp_store_u32(NET_OBJECT_PTR, 0);
  psp_store_u32(LOBBY_SESSION_PTR, 0);
  psp_store_u32(ADHOC_LAYER_PTR, 0);
  psp_store_u32(OSK_SYSTEM_PTR, 0);
  psp_store_u32(TEXT_DECODER_PTR, 0);
  psp_store_u32(TEXT_SYSTEM_PTR, 0);
  a0() = s3() + WORK_AREA_RESOURCE_REGISTRY;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(6, res_registry_destroy);
  a0() = s3() + WORK_AREA_RENDER_SYSTEM;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(7, render_system_destruct);
  a0() = s3() + WORK_AREA_MEMORY_OBJECT;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(8, model_object_manager_destruct);
  a0() = s3() + WORK_AREA_SOUND_MANAGER;
  a1() = MEMBER_FLAG;
  KIT_CALL_NOADDR(9, sound_manager_destruct);
  psp_store_u32(TEXTURE_SLOT_TABLE_PTR, 0);
  file_system_take_down(s3() + WORK_AREA_FILE_SYSTEM);  // inline, without a release
  psp_store_u32(INPUT_SYSTEM_PTR, 0);

  // The scheduler's processes: each one's destructor (virtual +8, flag 1), then its storage
  // back to the scheduler's heap.
  s1() = 0;
  s0() = s3();
  for (;;) {
    KIT_LABEL(0x08898274);
    a0() = psp_load_u32(s0() + WORK_AREA_PROCESS_SCHEDULER + PROCESS_TABLE_SLOT0);
    if (a0() != 0) {
      a1() = 1;
      KIT_CALL_TO_NOADDR(10, psp_load_u32(psp_load_u32(a0()) + GAME_PROCESS_VT_DESTROY));
      a0() = s3() + WORK_AREA_PROCESS_SCHEDULER + PROCESS_TABLE_HEAP;
      a1() = psp_load_u32(s0() + WORK_AREA_PROCESS_SCHEDULER + PROCESS_TABLE_SLOT0);
      KIT_CALL_NOADDR(11, heap_free);
      psp_store_u32(s0() + WORK_AREA_PROCESS_SCHEDULER + PROCESS_TABLE_SLOT0, 0);
    }
    s1() = s1() + 1;
    s0() = s0() + 4;
    if (s1() >= PROCESS_SLOT_COUNT) break;
  }
  psp_store_u32(PROCESS_TABLE_PTR, 0);

  KIT_LABEL(0x088982f4);  // the base part, then the work area itself
  psp_store_u32(GRAPHICS_SYSTEM_PTR, 0);
  psp_store_u32(WORK_AREA_PTR, 0);
  if (releases(s2())) {
    a0() = s3();
    KIT_CALL_NOADDR(12, operator_delete);
  }

object_returned:;
  KIT_LABEL(0x08898330);
  kit::reg(R_V0) = s3();
  KIT_LABEL(0x08898334);  // the shared exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dceec psp_func_088DCEEC: the destructor that the player manager's static initialiser
// registers; nothing of the game describes one, so it keeps only the destructor convention.
GAME_DESTRUCTOR(psp_func_088DCEEC, (void)0)

}  // namespace game::eboot
