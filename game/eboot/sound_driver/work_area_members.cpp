// Constructors of the work area's members that publish their address (clearing at most one byte),
// the FileSystem's constructor and root-base destructor, and the ProcessScheduler's constructor.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/process_table.h"
#include "game_records/eboot/net_session.h"

namespace game::eboot {

namespace {

// The member's address into its pointer word; v0 = the member.
void publish(u32 word) {
  psp_store_u32(word, kit::reg(R_A0));
  kit::reg(R_V0) = kit::reg(R_A0);
}

}  // namespace

// 0x08898350 member_44c60_construct
KIT_BODY(member_44c60_construct) {
  KIT_ENTER(member_44c60_construct);
  publish(SAVEDATA_SYSTEM_PTR);
  KIT_RETURN();
}

// 0x08898360 member_4f06c_construct
KIT_BODY(member_4f06c_construct) {
  KIT_ENTER(member_4f06c_construct);
  publish(EVENT_OBJECT_PTR);
  KIT_RETURN();
}

// 0x08898370 equipment_data_construct
KIT_BODY(equipment_data_construct) {
  KIT_ENTER(equipment_data_construct);
  publish(EQUIPMENT_DATA_PTR);
  KIT_RETURN();
}

// 0x08898380 item_storage_construct
KIT_BODY(item_storage_construct) {
  KIT_ENTER(item_storage_construct);
  publish(ITEM_STORAGE_PTR);
  KIT_RETURN();
}

// 0x08898390 member_cb4_construct
KIT_BODY(member_cb4_construct) {
  KIT_ENTER(member_cb4_construct);
  publish(NOTICE_PANEL_STATE_PTR);
  KIT_RETURN();
}

// 0x088983a0 quest_state_construct
KIT_BODY(quest_state_construct) {
  KIT_ENTER(quest_state_construct);
  publish(PLAY_STATE_PTR);
  KIT_RETURN();
}

// 0x088983b0 member_1daec_construct: byte +0 cleared after the pointer word.
KIT_BODY(member_1daec_construct) {
  KIT_ENTER(member_1daec_construct);
  publish(NET_OBJECT_PTR);
  psp_store_u8(kit::reg(R_A0), 0);
  KIT_RETURN();
}

// 0x088983c4 lobby_session_construct: the session starts inactive.
KIT_BODY(lobby_session_construct) {
  KIT_ENTER(lobby_session_construct);
  publish(LOBBY_SESSION_PTR);
  psp_store_u8(kit::reg(R_A0) + NET_SESSION_ACTIVE, 0);
  KIT_RETURN();
}

// 0x088983d8 member_1fddc_construct
KIT_BODY(member_1fddc_construct) {
  KIT_ENTER(member_1fddc_construct);
  publish(ADHOC_LAYER_PTR);
  KIT_RETURN();
}

// 0x088983e8 input_block_construct: byte +116 cleared after the pointer word.
KIT_BODY(input_block_construct) {
  KIT_ENTER(input_block_construct);
  publish(OSK_SYSTEM_PTR);
  psp_store_u8(kit::reg(R_A0) + OSK_SYSTEM_ACTIVE, 0);
  KIT_RETURN();
}

// 0x088983fc text_decoder_construct
KIT_BODY(text_decoder_construct) {
  KIT_ENTER(text_decoder_construct);
  publish(TEXT_DECODER_PTR);
  KIT_RETURN();
}

// 0x0889840c text_system_construct
KIT_BODY(text_system_construct) {
  KIT_ENTER(text_system_construct);
  publish(TEXT_SYSTEM_PTR);
  KIT_RETURN();
}

// 0x0889841c resource_slot_construct
KIT_BODY(resource_slot_construct) {
  KIT_ENTER(resource_slot_construct);
  publish(TEXTURE_SLOT_TABLE_PTR);
  KIT_RETURN();
}

// 0x0889842c file_system_construct: each class's table installed in turn, root base first.
KIT_BODY(file_system_construct) {
  KIT_ENTER(file_system_construct);
  publish(FILE_SYSTEM_PTR);
  psp_store_u32(kit::reg(R_A0), LOADER_BASE_VTABLE);
  psp_store_u32(kit::reg(R_A0), DISC_LOADER_VTABLE);
  psp_store_u32(kit::reg(R_A0), FILE_SYSTEM_CLASS_VTABLE);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08898460 file_system_base_destroy: a1 the delete flag (s16). The root base's table back;
// the storage released only for a flag above 0. v0 = a0 (0 for no object). Frame of 16 bytes:
// ra +12, s0 +8 the object.
KIT_BODY(file_system_base_destroy) {
  KIT_BEGIN(file_system_base_destroy);
  kit::reg(R_V0) = kit::reg(R_A0);
  if (kit::reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(kit::reg(R_S0), LOADER_BASE_VTABLE);
  if (kit::slt(0, kit::sext16(kit::reg(R_A1)))) KIT_CALL_NOADDR(1, operator_delete);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088984a8 input_system_construct
KIT_BODY(input_system_construct) {
  KIT_ENTER(input_system_construct);
  publish(INPUT_SYSTEM_PTR);
  KIT_RETURN();
}

// 0x088984b8 process_scheduler_construct: four empty slots and the heap over its arena. Frame
// of 16 bytes: ra +12, s0 +8 the scheduler.
KIT_BODY(process_scheduler_construct) {
  KIT_BEGIN(process_scheduler_construct);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(PROCESS_TABLE_PTR, kit::reg(R_A0));
  for (u32 i = 0; i < 4; ++i) psp_store_u32(kit::reg(R_S0) + PROCESS_TABLE_SLOT0 + 4 * i, 0);
  kit::reg(R_A0) = kit::reg(R_S0) + PROCESS_TABLE_HEAP;
  kit::reg(R_A1) = kit::reg(R_S0) + PROCESS_TABLE_ARENA;
  kit::reg(R_A2) = PROCESS_TABLE_ARENA_SIZE;
  KIT_CALL_NOADDR(1, heap_init);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08898510 graphics_system_construct
KIT_BODY(graphics_system_construct) {
  KIT_ENTER(graphics_system_construct);
  publish(GRAPHICS_SYSTEM_PTR);
  KIT_RETURN();
}

// 0x08898520 work_area_construct
KIT_BODY(work_area_construct) {
  KIT_ENTER(work_area_construct);
  publish(WORK_AREA_PTR);
  KIT_RETURN();
}

}  // namespace game::eboot
