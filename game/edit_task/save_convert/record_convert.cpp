// The edit task's converters of an older save layout's member group (five member entries and
// the group's fields) and id list record into the current layout of the saved game state.
// Item ids pass through the overlay's item-id translation. a0 is the task's record, passed to
// the translation and not otherwise used. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/edit_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/eboot/unit_template.h"
#include "game_records/edit_task/legacy_member_entry.h"
#include "game_records/edit_task/legacy_member_group.h"

namespace game::edit_task {

using kit::reg;

namespace {

// The frame of both converters: s0 +16 the new area, s1 +20 the old one, s2 +24 the task's
// record, s3 +28 and s4 +32 the loop counters, ra +36.
constexpr u32 FRAME = 48;
constexpr u32 MEMBERS = 5, NO_MEMBER = 0xFF;
constexpr u32 REMAPPED = 5, REMAP_BASE = 187;
// The new group is the GameState from its ROSTER_MODE word on.
constexpr u32 in_group(u32 game_state_field) { return game_state_field - GAME_STATE_ROSTER_MODE; }

u32 at(int r, u32 offset) { return kit::add(reg(r), offset); }
void copy8(u32 to, u32 from) { psp_store_u8(at(R_S0, to), psp_load_u8(at(R_S1, from))); }
void copy16(u32 to, u32 from) { psp_store_u16(at(R_S0, to), psp_load_u16(at(R_S1, from))); }
void copy32(u32 to, u32 from) { psp_store_u32(at(R_S0, to), psp_load_u32(at(R_S1, from))); }

// A group of translated ids: ROWS rows of COLUMNS u16, rows NEW_STEP and OLD_STEP bytes apart.
struct IdGroup {
  u32 to, from, rows, columns, new_step, old_step;
};
constexpr IdGroup GROUPS[4] = {{8, 8, 4, 4, 8, 8}, {48, 40, 4, 4, 8, 8}, {88, 72, 3, 8, 16, 16}, {136, 120, 3, 6, 12, 12}};
constexpr u32 BLOCKS = 3, BLOCK_BYTES = 40, NEW_BLOCKS = 176, OLD_BLOCKS = 160, BLOCK_IDS = 12, BLOCK_BYTE_COLUMN = 28;
constexpr u32 LAST_IDS = 8, NEW_LAST_IDS = 300, OLD_LAST_IDS = 284;

}  // namespace

// The conversions' frame: s0..s4 +16..+32, ra +36.
constexpr kit::frame_layout CONVERT_FRAME{
    FRAME, {{R_RA, 36}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}}};

// New u16 TO = the translation of old u16 FROM.
#define CONVERT_ID(N, TO, FROM)                            \
  reg(R_A0) = reg(R_S2);                                   \
  reg(R_A1) = psp_load_u16(at(R_S1, FROM));                \
  KIT_CALL_NOADDR(N, edit_item_id_convert);                \
  psp_store_u16(at(R_S0, TO), reg(R_V0))

// A group of translated ids, rows in s3 and columns in s4, the loops' heads at ROW_HEAD and
// COLUMN_HEAD.
#define CONVERT_GROUP(N, G, ROW_HEAD, COLUMN_HEAD)                                                      \
  reg(R_S3) = 0;                                                                                        \
  KIT_LABEL(ROW_HEAD);                                                                                  \
  group_row_##N:                                                                                        \
  reg(R_S4) = 0;                                                                                        \
  KIT_LABEL(COLUMN_HEAD);                                                                               \
  group_column_##N:                                                                                     \
  CONVERT_ID(N, kit::add(GROUPS[G].to, kit::add(kit::mul(GROUPS[G].new_step, reg(R_S3)), kit::sll(reg(R_S4), 1))), \
             kit::add(GROUPS[G].from, kit::add(kit::mul(GROUPS[G].old_step, reg(R_S3)), kit::sll(reg(R_S4), 1)))); \
  reg(R_S4) = kit::add(reg(R_S4), 1);                                                                   \
  if (reg(R_S4) < GROUPS[G].columns) goto group_column_##N;                                             \
  reg(R_S3) = kit::add(reg(R_S3), 1);                                                                   \
  if (reg(R_S3) < GROUPS[G].rows) goto group_row_##N

// 0x09a64bc8 edit_convert_member_group: a1 the new group, a2 the old 125-byte one. Its entries'
// loop head is 0x09a64c28, the selector's search loop 0x09a64c80, the selector not found
// 0x09a64cc4, its store 0x09a64cc8 and the remapped bytes' loop 0x09a64d3c.
KIT_ENTRIES(edit_convert_member_group, inner(0x09a64c28), inner(0x09a64c80), inner(0x09a64cc4), inner(0x09a64cc8),
            inner(0x09a64d3c));
KIT_BODY(edit_convert_member_group) {
  KIT_BEGIN(edit_convert_member_group);
  KIT_FRAME_OPEN(CONVERT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  copy32(0, 0);
  for (u32 i = 4; i < 8; ++i) copy8(i, i);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a64c28);
member:
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = at(R_S0, kit::add(in_group(GAME_STATE_ROSTER_RECORDS), kit::mul(ROSTER_RECORD_SIZE, reg(R_S3))));
  reg(R_A2) = at(R_S1, kit::add(LEGACY_MEMBER_GROUP_ENTRIES, kit::mul(LEGACY_MEMBER_ENTRY_SIZE, reg(R_S3))));
  KIT_CALL_NOADDR(1, edit_convert_member_entry);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < MEMBERS) goto member;
  copy8(568, 98);
  copy8(569, 99);
  copy8(570, 100);
  reg(R_V1) = psp_load_u8(at(R_S1, LEGACY_MEMBER_GROUP_SELECTED));
  reg(R_V0) = NO_MEMBER;
  if (reg(R_V1) == NO_MEMBER) goto store;
  reg(R_V0) = 0;
  KIT_LABEL(0x09a64c80);
search:
  if (psp_load_u8(at(R_S1, kit::add(LEGACY_MEMBER_GROUP_ENTRIES + LEGACY_MEMBER_ENTRY_NAME_NUMBER,
                                    kit::mul(LEGACY_MEMBER_ENTRY_SIZE, reg(R_V0))))) == reg(R_V1))
    goto store;
  reg(R_V0) = kit::add(reg(R_V0), 1);
  if (reg(R_V0) < MEMBERS) goto search;
  KIT_LABEL(0x09a64cc4);  // no entry has the selector
  psp_store_u8(at(R_S0, in_group(GAME_STATE_OWN_MEMBER_FLAG)), 0);
  reg(R_V0) = NO_MEMBER;
  KIT_LABEL(0x09a64cc8);
store:
  psp_store_u8(at(R_S0, in_group(GAME_STATE_OWN_MEMBER_INDEX)), reg(R_V0));
  copy8(572, 102);
  reg(R_A0) = at(R_S0, 573);
  reg(R_A1) = at(R_S1, 103);
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(2, eboot::memcpy);
  copy8(577, 107);
  copy8(578, 108);
  copy16(580, 110);
  for (u32 i = 0; i < 8; ++i) copy8(582 + i, 112 + i);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a64d3c);
remap:
  reg(R_V0) = psp_load_u8(at(R_S1, kit::add(LEGACY_MEMBER_GROUP_REMAPPED, reg(R_S3))));
  psp_store_u8(at(R_S0, kit::add(in_group(GAME_STATE_LOCAL_ID_LIST), reg(R_S3))),
               reg(R_V0) == 0 ? 0 : kit::sub(reg(R_V0), REMAP_BASE) & 0xFF);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < REMAPPED) goto remap;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64d90 edit_convert_member_entry: a1 the new 112-byte entry, a2 the old 18-byte one. The
// bytes of the old entry's template (a UnitTemplate), the copied fields, the translated item id, then
// the main executable's set-up completes the entry. 0x09a64df0 is the template loop's head (s4
// the table entry, s3 j).
KIT_ENTRIES(edit_convert_member_entry, inner(0x09a64df0));
KIT_BODY(edit_convert_member_entry) {
  KIT_BEGIN(edit_convert_member_entry);
  KIT_FRAME_OPEN(CONVERT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  for (u32 i = 0; i < 4; ++i) copy8(i, i);
  copy16(4, 4);
  copy8(6, 6);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u8(at(R_S1, 7));
  KIT_CALL_NOADDR(1, eboot::unit_template_get);
  reg(R_S4) = reg(R_V0);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a64df0);
triple:
  psp_store_u8(at(R_S0, kit::add(ROSTER_RECORD_REWARD_IDS, reg(R_S3))), psp_load_u8(at(R_S4, kit::add(UNIT_TEMPLATE_REWARD_IDS, reg(R_S3)))));
  psp_store_u8(at(R_S0, kit::add(ROSTER_RECORD_WEIGHT_ROWS, reg(R_S3))), psp_load_u8(at(R_S4, kit::add(UNIT_TEMPLATE_WEIGHT_ROWS, reg(R_S3)))));
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < UNIT_TEMPLATE_LIST_COUNT) goto triple;
  copy8(13, 8);
  copy8(14, 9);
  copy8(15, 10);
  copy16(16, 12);
  CONVERT_ID(2, 18, 14);
  copy16(20, 16);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(3, eboot::unit_record_init);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64eb0 edit_convert_id_list_record: a1 the new 331-byte record, a2 the old 315-byte one.
// The four id groups' row and column loops (0x09a64f34/0x09a64f40, 0x09a64f84/0x09a64f90,
// 0x09a64fd4/0x09a64fe0, 0x09a65024/0x09a65030), the blocks' loop and their ids' loop
// (0x09a6508c, 0x09a650b0) and the last eight ids' loop (0x09a65124).
KIT_ENTRIES(edit_convert_id_list_record, inner(0x09a64f34), inner(0x09a64f40), inner(0x09a64f84), inner(0x09a64f90),
            inner(0x09a64fd4), inner(0x09a64fe0), inner(0x09a65024), inner(0x09a65030), inner(0x09a6508c),
            inner(0x09a650b0), inner(0x09a65124));
KIT_BODY(edit_convert_id_list_record) {
  KIT_BEGIN(edit_convert_id_list_record);
  KIT_FRAME_OPEN(CONVERT_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  for (u32 i = 0; i < 8; ++i) copy8(i, i);
  CONVERT_GROUP(1, 0, 0x09a64f34, 0x09a64f40);
  CONVERT_GROUP(2, 1, 0x09a64f84, 0x09a64f90);
  CONVERT_GROUP(3, 2, 0x09a64fd4, 0x09a64fe0);
  CONVERT_GROUP(4, 3, 0x09a65024, 0x09a65030);
  CONVERT_ID(5, 172, 156);
  copy16(174, 158);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a6508c);
block:
  CONVERT_ID(6, kit::add(NEW_BLOCKS, kit::mul(BLOCK_BYTES, reg(R_S3))), kit::add(OLD_BLOCKS, kit::mul(BLOCK_BYTES, reg(R_S3))));
  copy16(kit::add(NEW_BLOCKS + 2, kit::mul(BLOCK_BYTES, reg(R_S3))), kit::add(OLD_BLOCKS + 2, kit::mul(BLOCK_BYTES, reg(R_S3))));
  reg(R_S4) = 0;
  KIT_LABEL(0x09a650b0);
block_id:
  CONVERT_ID(7, kit::add(NEW_BLOCKS + 4, kit::add(kit::mul(BLOCK_BYTES, reg(R_S3)), kit::sll(reg(R_S4), 1))),
             kit::add(OLD_BLOCKS + 4, kit::add(kit::mul(BLOCK_BYTES, reg(R_S3)), kit::sll(reg(R_S4), 1))));
  copy8(kit::add(NEW_BLOCKS + BLOCK_BYTE_COLUMN, kit::add(kit::mul(BLOCK_BYTES, reg(R_S3)), reg(R_S4))),
        kit::add(OLD_BLOCKS + BLOCK_BYTE_COLUMN, kit::add(kit::mul(BLOCK_BYTES, reg(R_S3)), reg(R_S4))));
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (reg(R_S4) < BLOCK_IDS) goto block_id;
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < BLOCKS) goto block;
  for (u32 i = 0; i < 4; ++i) copy8(296 + i, 280 + i);
  reg(R_S3) = 0;
  KIT_LABEL(0x09a65124);
last_id:
  CONVERT_ID(8, kit::add(NEW_LAST_IDS, kit::sll(reg(R_S3), 1)), kit::add(OLD_LAST_IDS, kit::sll(reg(R_S3), 1)));
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < LAST_IDS) goto last_id;
  reg(R_A0) = at(R_S0, 316);
  reg(R_A1) = at(R_S1, 300);
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(9, eboot::memcpy);
  copy32(324, 308);
  copy16(328, 312);
  copy8(330, 314);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::edit_task
