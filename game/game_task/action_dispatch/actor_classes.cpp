// The deleting destructors of the actor classes derived from GameActor, the task actor table's
// destructor, the texture slots of the four file-table entries, and an empty routine. Only on
// the game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 FILE_TEXTURE_SLOT_FIRST = 37;        // entries 0-3 own slots 37-40
constexpr u32 WHOLE_SIZE = 0xFFFFFFFF;             // texture_slot_alloc's last argument
constexpr u32 NOT_FOUND = 0xFF;                    // record_halfword2_match's -1, as a byte

// A delete flag asks for the memory back when its low halfword, signed, is above 0.
bool frees(u32 flag) { return kit::as_signed(kit::sext16(flag & 0xFFFF)) > 0; }

}  // namespace

// A deleting destructor: a0 = object (0: v0 = 0 at once), a1 = delete flag; v0 = the object. The
// object in s0, the flag in s1.
constexpr kit::frame_layout ACTOR_CLASS_DELETING_DESTRUCTOR_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
#define ACTOR_CLASS_DELETING_DESTRUCTOR(F, VTABLE)        \
  KIT_BODY(F) {                                           \
    KIT_BEGIN(F);                                         \
    if (kit::reg(R_A0) == 0) {                            \
      kit::reg(R_V0) = 0;                                 \
      KIT_RETURN();                                       \
    }                                                     \
    KIT_FRAME_OPEN(ACTOR_CLASS_DELETING_DESTRUCTOR_FRAME); \
    kit::reg(R_S0) = kit::reg(R_A0);                      \
    kit::reg(R_S1) = kit::reg(R_A1);                      \
    psp_store_u32(kit::reg(R_S0), (VTABLE));              \
    kit::reg(R_A1) = 0;                                   \
    KIT_CALL_NOADDR(1, actor_base_destructor);            \
    if (frees(kit::reg(R_S1))) {                          \
      kit::reg(R_A0) = kit::reg(R_S0);                    \
      KIT_CALL_NOADDR(2, eboot::empty_leaf_0886454c);     \
    }                                                     \
    kit::reg(R_V0) = kit::reg(R_S0);                      \
    KIT_FRAME_RETURN();                                   \
    KIT_END();                                            \
  }

// 0x09ab46f0 .. 0x09ab4ab0: one per class, its virtual table 252 bytes below the previous.
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB46F0, 0x089BBE7C)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4750, 0x089BBD80)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB47B0, 0x089BBC84)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4810, 0x089BBB88)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4870, 0x089BBA8C)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB48D0, 0x089BB990)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4930, 0x089BB894)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4990, 0x089BB798)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB49F0, 0x089BB69C)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4A50, 0x089BB5A0)
ACTOR_CLASS_DELETING_DESTRUCTOR(psp_func_09AB4AB0, 0x089BB4A4)

#undef ACTOR_CLASS_DELETING_DESTRUCTOR

// a1 = key byte, a2 = size; v0 = texture_slot_alloc's result. A key missing from the file table
// reserves slot 36 (no test of the entry number). The size in s0.
// 0x09ab4658 task_texture_slot_reserve
constexpr kit::frame_layout TASK_TEXTURE_SLOT_RESERVE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(task_texture_slot_reserve) {
  KIT_BEGIN(task_texture_slot_reserve);
  KIT_FRAME_OPEN(TASK_TEXTURE_SLOT_RESERVE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A2);
  kit::reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
  kit::reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  kit::reg(R_A1) = kit::add(kit::reg(R_V0), FILE_TEXTURE_SLOT_FIRST) & 0xFF;
  kit::reg(R_A2) = kit::reg(R_S0);
  kit::reg(R_A3) = WHOLE_SIZE;
  KIT_CALL_NOADDR(2, eboot::texture_slot_alloc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// a1 = key byte: places the texture of its file-table entry, nothing when it has none.
// 0x09ab46a8 task_texture_slot_upload
constexpr kit::frame_layout TASK_TEXTURE_SLOT_UPLOAD_FRAME{16, {{R_RA, 4}}};
KIT_BODY(task_texture_slot_upload) {
  KIT_BEGIN(task_texture_slot_upload);
  KIT_FRAME_OPEN(TASK_TEXTURE_SLOT_UPLOAD_FRAME);
  kit::reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
  KIT_CALL_NOADDR(1, eboot::record_halfword2_match);
  if ((kit::reg(R_V0) & 0xFF) != NOT_FOUND) {
    kit::reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
    kit::reg(R_A1) = kit::add(kit::reg(R_V0), FILE_TEXTURE_SLOT_FIRST) & 0xFF;
    KIT_CALL_NOADDR(2, eboot::texture_slot_upload);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab4b10 empty_routine_4b10
KIT_BODY(empty_routine_4b10) {
  KIT_ENTER(empty_routine_4b10);
  KIT_RETURN();
}

// a0 = the TaskActorTable (0: v0 = 0 at once), a1 = delete flag; v0 = a0. The table in s0.
// 0x09ab4b18 task_actor_table_destroy
constexpr kit::frame_layout TASK_ACTOR_TABLE_DESTROY_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(task_actor_table_destroy) {
  KIT_BEGIN(task_actor_table_destroy);
  if (kit::reg(R_A0) == 0) {
    kit::reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(TASK_ACTOR_TABLE_DESTROY_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(TASK_ACTOR_SLOTS_PTR, 0);
  if (frees(kit::reg(R_A1))) {
    KIT_CALL_NOADDR(1, eboot::operator_delete);
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
