// The session info table (4 NetStatusRecord) and the member table (4 NetMemberRecord): count,
// presence test, add, remove and the member's data update. Every search runs over the 4 slots in
// order; a slot is empty while its first 6 bytes are zero, and addresses compare over those 6
// bytes. Only with the CPU token.
//
// The searching functions keep a 32-byte frame: the slot index in s0 (+16), the slot's record in
// s1 (+20), the argument in s2 (+24), ra at +28.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

u32 info_slot(u32 slot) { return NET_SESSION_LIST + NET_STATUS_RECORD_SIZE * slot; }
u32 member_slot(u32 slot) { return NET_HOST_MEMBERS + NET_MEMBER_SIZE * slot; }

constexpr kit::frame_layout SEARCH_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};

// The argument into s2, the slot index from 0.
void search_start() {
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = 0;
}

}  // namespace

// Counts the slots of a table whose address is set; s1 walks the records, s2 holds the count.
#define NETSESS_TABLE_COUNT(TABLE, SIZE)                      \
  KIT_FRAME_OPEN(SEARCH_FRAME);                               \
  search_start();                                             \
  reg(R_S2) = 0;                                              \
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {       \
    reg(R_A0) = (TABLE) + (SIZE) * reg(R_S0);                 \
    KIT_CALL_NOADDR(1, net_addr_is_set);                      \
    if (reg(R_V0) != 0) reg(R_S2) = (reg(R_S2) + 1) & 0xFF;   \
  }                                                           \
  reg(R_V0) = reg(R_S2);                                      \
  KIT_FRAME_CLOSE()

// 0x088b652c netsess_info_count -> v0 the session info slots in use.
KIT_ENTRIES(netsess_info_count);
KIT_BODY(netsess_info_count) {
  KIT_BEGIN(netsess_info_count);
  NETSESS_TABLE_COUNT(NET_SESSION_LIST, NET_STATUS_RECORD_SIZE);
  KIT_RETURN();
  KIT_END();
}

// 0x088b68fc netsess_member_count -> v0 the member slots in use.
KIT_ENTRIES(netsess_member_count);
KIT_BODY(netsess_member_count) {
  KIT_BEGIN(netsess_member_count);
  NETSESS_TABLE_COUNT(NET_HOST_MEMBERS, NET_MEMBER_SIZE);
  KIT_RETURN();
  KIT_END();
}

// 0x088b6594 netsess_info_missing: a0 address -> v0 0 when a session info slot has it, else 1.
// The searched address goes first to the compare.
KIT_ENTRIES(netsess_info_missing);
KIT_BODY(netsess_info_missing) {
  KIT_BEGIN(netsess_info_missing);
  KIT_FRAME_OPEN(SEARCH_FRAME);
  search_start();
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = info_slot(reg(R_S0));
    KIT_CALL_NOADDR(1, net_addr_differs);
    if (reg(R_V0) == 0) {
      reg(R_V0) = 0;
      KIT_FRAME_RETURN();
    }
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b6768 netsess_member_missing: a0 address -> v0 0 when a member slot has it, else 1.
// The slot's address goes first to the compare.
KIT_ENTRIES(netsess_member_missing);
KIT_BODY(netsess_member_missing) {
  KIT_BEGIN(netsess_member_missing);
  KIT_FRAME_OPEN(SEARCH_FRAME);
  search_start();
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = member_slot(reg(R_S0));
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, net_addr_differs);
    if (reg(R_V0) == 0) {
      reg(R_V0) = 0;
      KIT_FRAME_RETURN();
    }
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b65fc netsess_info_add: a0 NetStatusRecord (word-aligned) -> v0 0. Into the first empty
// slot, unless a slot already holds its address.
KIT_ENTRIES(netsess_info_add);
KIT_BODY(netsess_info_add) {
  KIT_BEGIN(netsess_info_add);
  KIT_FRAME_OPEN(SEARCH_FRAME);
  search_start();
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = info_slot(reg(R_S0));
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, net_addr_differs);
    if (reg(R_V0) == 0) {
      reg(R_V0) = 0;
      KIT_FRAME_RETURN();
    }
  }
  for (reg(R_S0) = 0; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_S1) = info_slot(reg(R_S0));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) == 0) {
      for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; k += 4) psp_store_u32(reg(R_S1) + k, psp_load_u32(reg(R_S2) + k));
      break;
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b67d0 netsess_member_add: a0 NetMemberRecord (word-aligned) -> v0 0. Into the first
// empty slot, without looking for its address first.
KIT_ENTRIES(netsess_member_add);
KIT_BODY(netsess_member_add) {
  KIT_BEGIN(netsess_member_add);
  KIT_FRAME_OPEN(SEARCH_FRAME);
  search_start();
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_S1) = member_slot(reg(R_S0));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, net_addr_is_set);
    if (reg(R_V0) == 0) {
      for (u32 k = 0; k < NET_MEMBER_SIZE; k += 4) psp_store_u32(reg(R_S1) + k, psp_load_u32(reg(R_S2) + k));
      break;
    }
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// Clears the first slot of a table that holds the address in s2: v0 1, or 0 with none.
#define NETSESS_TABLE_REMOVE(TABLE, SIZE)                     \
  KIT_FRAME_OPEN(SEARCH_FRAME);                               \
  search_start();                                             \
  for (; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {       \
    reg(R_S1) = (TABLE) + (SIZE) * reg(R_S0);                 \
    reg(R_A0) = reg(R_S1);                                    \
    reg(R_A1) = reg(R_S2);                                    \
    KIT_CALL_NOADDR(1, net_addr_differs);                     \
    if (reg(R_V0) == 0) {                                     \
      reg(R_A0) = reg(R_S1);                                  \
      reg(R_A1) = 0;                                          \
      reg(R_A2) = (SIZE);                                     \
      KIT_CALL_NOADDR(2, memset);                             \
      reg(R_V0) = 1;                                          \
      KIT_FRAME_RETURN();                                     \
    }                                                         \
  }                                                           \
  reg(R_V0) = 0;                                              \
  KIT_FRAME_CLOSE()

// 0x088b66d0 netsess_info_remove: a0 address -> v0 1 when a session info slot was cleared.
KIT_ENTRIES(netsess_info_remove);
KIT_BODY(netsess_info_remove) {
  KIT_BEGIN(netsess_info_remove);
  NETSESS_TABLE_REMOVE(NET_SESSION_LIST, NET_STATUS_RECORD_SIZE);
  KIT_RETURN();
  KIT_END();
}

// 0x088b6864 netsess_member_table_remove: a0 address -> v0 1 when a member slot was cleared.
KIT_ENTRIES(netsess_member_table_remove);
KIT_BODY(netsess_member_table_remove) {
  KIT_BEGIN(netsess_member_table_remove);
  NETSESS_TABLE_REMOVE(NET_HOST_MEMBERS, NET_MEMBER_SIZE);
  KIT_RETURN();
  KIT_END();
}

// 0x088b6964 netsess_member_data_set: a0 address, a1 164 bytes (halfword-aligned) -> v0 0 when
// a slot's +32..+195 were replaced, 1 when no slot has the address. The frame as the searches
// keep it, with the source in s3 (+12).
constexpr kit::frame_layout NETSESS_MEMBER_DATA_SET_FRAME{
    32, {{R_RA, 28}, {R_S3, 12}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(netsess_member_data_set);
KIT_BODY(netsess_member_data_set) {
  KIT_BEGIN(netsess_member_data_set);
  KIT_FRAME_OPEN(NETSESS_MEMBER_DATA_SET_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_V0) = 1;
  for (reg(R_S0) = 0; reg(R_S0) < NET_TABLE_SLOTS; reg(R_S0) += 1) {
    reg(R_S1) = member_slot(reg(R_S0));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, net_addr_differs);
    if (reg(R_V0) == 0) {
      for (u32 k = 0; k < NET_MEMBER_LARGE_BLOCK; k += 2) {
        psp_store_u16(reg(R_S1) + NET_MEMBER_LARGE + k, psp_load_u16(reg(R_S3) + k));
      }
      reg(R_V0) = 0;
      break;
    }
    reg(R_V0) = 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
