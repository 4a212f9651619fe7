// Services of the task for the main executable: network messages routed to the addressed actor
// (or kept as a pending control hand-over), the presence of a kind group among the task's actors,
// and the monster overlay file of a kind.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/actor_sync_message.h"

namespace game::game_task {
namespace {

constexpr u32 MESSAGE_CONTROL_OWNER = 4;
constexpr u32 LOCAL_SUB_TYPE = 8;  // frame bytes of task_route_net_message
constexpr u32 LOCAL_TYPE = 9;
constexpr u32 KIND_LIST_END = 0xFF;
constexpr u32 ACTION_FILTERED = 5;
constexpr u32 NO_OVERLAY = 0xFFFF;

struct OverlayKinds {
  u32 file;
  u8 kinds[6];  // 0 ends a row (kind 0 has no overlay)
};
constexpr OverlayKinds OVERLAY_KINDS[] = {
    {6111, {83}},         {6110, {82}},         {6109, {88, 81, 76, 75}}, {6108, {59}},
    {6107, {58}},         {6106, {55}},         {6105, {65, 64, 60, 54}}, {6104, {78, 40}},
    {6103, {33}},         {6102, {46, 21}},     {6101, {39, 38, 20, 6}},  {6100, {47, 22, 17}},
    {6099, {45, 15}},     {6098, {44, 43, 26, 14}}, {6097, {50, 7}},      {6096, {71, 36, 2}},
    {6095, {49, 42, 41, 37, 11, 1}},
};

}  // namespace

// 0x09ab3540 task_route_net_message: a0 = TaskContext, a1 = sender, a2 = message; hands it to the
// actor of its slot, or keeps a control hand-over for a slot without one. The message in s2, the
// sender in s1, the context in s0; the frame holds the message's sub-type and type at +8 and +9.
constexpr kit::frame_layout TASK_ROUTE_NET_MESSAGE_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(task_route_net_message) {
  KIT_BEGIN(task_route_net_message);
  KIT_FRAME_OPEN(TASK_ROUTE_NET_MESSAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = reg(R_SP) + LOCAL_SUB_TYPE;
  reg(R_A1) = reg(R_SP) + LOCAL_TYPE;
  KIT_CALL_NOADDR(1, eboot::net_message_header_get);
  {
    const u32 slot = psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_ACTOR_SLOT);
    const u32 actor = slot < TASK_ACTOR_SLOTS_COUNT ? word(reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot) : 0;
    if (actor == 0) {
      if (psp_load_u8(reg(R_SP) + LOCAL_TYPE) == MESSAGE_CONTROL_OWNER) {
        psp_store_u8(reg(R_S0) + TASK_ACTOR_SLOTS_HANDOVER_PENDING, 1);
        psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_HANDOVER_SLOT, slot);
        psp_store_u32(reg(R_S0) + TASK_ACTOR_SLOTS_HANDOVER_PLAYER, psp_load_u8(reg(R_S2) + ACTOR_SYNC_MESSAGE_NEW_OWNER));
      }
      goto done;
    }
    reg(R_A0) = actor;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
  }
  KIT_CALL_NOADDR(2, actor_receive_net_message);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab3b88 task_kind_group_present: a0 = TaskContext, a1 = group id, a2 = area filter, a3 =
// action-5 filter (low bytes); v0 = 1 when an actor of one of the group's kinds passes the filters.
// The actor in s5, the action filter in s4, the slot in s3, the area filter in s2, the kind list in
// s1, the context in s0. Kind loop 0x09ab3be4, slot loop 0x09ab3be8, epilogue 0x09ab3c88.
constexpr kit::frame_layout TASK_KIND_GROUP_PRESENT_FRAME{
    32, {{R_RA, 28}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(task_kind_group_present, inner(0x09ab3be4), inner(0x09ab3be8), inner(0x09ab3c88));
KIT_BODY(task_kind_group_present) {
  KIT_BEGIN(task_kind_group_present);
  KIT_FRAME_OPEN(TASK_KIND_GROUP_PRESENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S4) = reg(R_A3) & 0xFF;
  reg(R_A1) = reg(R_A1) & 0xFF;
  reg(R_A0) = word(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::kind_group_list);
  reg(R_S1) = reg(R_V0);
  for (; psp_load_u8(reg(R_S1)) != KIND_LIST_END; reg(R_S1) = reg(R_S1) + 1) {
    KIT_LABEL(0x09ab3be4);
    reg(R_S3) = 0;
    KIT_LABEL(0x09ab3be8);
    for (; reg(R_S3) < TASK_ACTOR_SLOTS_COUNT; reg(R_S3) = reg(R_S3) + 1) {
      reg(R_S5) = word(reg(R_S0) + TASK_ACTOR_SLOTS_ACTORS + 4 * reg(R_S3));
      if (reg(R_S5) == 0) continue;
      if (reg(R_S4) == 1 && psp_load_u8(reg(R_S5) + GAME_ACTOR_ACTION_SET) == ACTION_FILTERED) continue;
      if (reg(R_S2) == 1) {
        reg(R_A0) = reg(R_S5);
        KIT_CALL_NOADDR(2, eboot::actor_id666_matches_record);
        if ((reg(R_V0) & 0xFF) != 1) continue;
      }
      if (psp_load_u8(reg(R_S5) + GAME_ACTOR_KIND_BYTE) == psp_load_u8(reg(R_S1))) {
        reg(R_V0) = 1;
        goto epilogue;
      }
    }
  }
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x09ab3c88);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab31c8 monster_overlay_file_of_kind: a0 = kind (low byte); v0 = the file id of the monster
// overlay with the kind's code, 0xFFFF for none.
KIT_BODY(monster_overlay_file_of_kind) {
  KIT_ENTER(monster_overlay_file_of_kind);
  const u32 kind = reg(R_A0) & 0xFF;
  reg(R_V0) = NO_OVERLAY;
  for (const OverlayKinds& row : OVERLAY_KINDS) {
    for (u8 k : row.kinds)
      if (k != 0 && k == kind) reg(R_V0) = row.file;
    if (reg(R_V0) != NO_OVERLAY) break;
  }
  KIT_RETURN();
}

}  // namespace game::game_task
