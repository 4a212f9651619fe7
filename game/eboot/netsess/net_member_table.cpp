// The session's member table: four NetMember slots in NetLinkState, looked up by address in
// slot order (the first equal slot wins; an all-zero address is a free slot and so matches the
// first free one), with the store, remove and flag operations and the roster notices they send
// unless the session mode is 2. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 MODE_QUIET = 2;  // the session mode that passes no change on to the roster

// The lookups' frame.
constexpr kit::frame_layout LOOKUP_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// The same frame by hand, for netsess_member_set_var160, whose return entry lies between the
// restore of ra and the others.
void frame_open() {
  kit::frame_open(32);
  kit::save(R_RA, 20);
  kit::save(R_S4, 16);
  kit::save(R_S3, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
}

void restore_saved() {
  kit::restore(R_S4, 16);
  kit::restore(R_S3, 12);
  kit::restore(R_S2, 8);
  kit::restore(R_S1, 4);
  kit::restore(R_S0, 0);
  kit::frame_close(32);
}

// The walks keep the slot index in s1 and the slot's address in s2.
void first_slot() {
  reg(R_S1) = 0;
  reg(R_S2) = NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS;
}

bool next_slot() {
  reg(R_S1) += 1;
  reg(R_S2) += NET_MEMBER_SIZE;
  return kit::as_signed(reg(R_S1)) < 4;
}

// One step of a 200-byte record copy by two words: t0 steps left, t1 source, t2 destination.
void copy_words_step() {
  psp_store_u32(reg(R_T2), psp_load_u32(reg(R_T1)));
  psp_store_u32(reg(R_T2) + 4, psp_load_u32(reg(R_T1) + 4));
  reg(R_T1) += 8;
  reg(R_T2) += 8;
  reg(R_T0) -= 1;
}

}  // namespace

// 0x088af7e0 netsess_member_absent: a0 address (s0) -> v0 0 when a slot holds it, else 1.
KIT_ENTRIES(netsess_member_absent, inner(0x088af804));
KIT_BODY(netsess_member_absent) {
  KIT_BEGIN(netsess_member_absent);
  KIT_FRAME_OPEN(LOOKUP_FRAME);
  reg(R_S0) = reg(R_A0);
  first_slot();
  do {
    KIT_LABEL(0x088af804);  // netsess_member_absent_loop
    KIT_CALL_NOADDR_WITH(1, net_addr_differs, reg(R_S2), reg(R_S0));
    if (reg(R_V0) == 0) goto done;
  } while (next_slot());
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088af848 netsess_member_store: a0 a whole NetMember (s0, word-aligned) -> v0 2 overwritten,
// 1 stored in a free slot, 0 table full. The result lives in s3.
KIT_ENTRIES(netsess_member_store, inner(0x088af874), inner(0x088af894), inner(0x088af8c4),
            inner(0x088af8e0), inner(0x088af900), inner(0x088af92c), inner(0x088af938),
            inner(0x088af958));
KIT_BODY(netsess_member_store) {
  KIT_BEGIN(netsess_member_store);
  KIT_FRAME_OPEN(LOOKUP_FRAME);
  reg(R_S0) = reg(R_A0);
  first_slot();
  for (;;) {
    KIT_LABEL(0x088af874);  // netsess_member_store_match
    KIT_CALL_NOADDR_WITH(1, net_addr_differs, reg(R_S2), reg(R_S0));
    if (reg(R_V0) == 0) {
      reg(R_T0) = NET_MEMBER_SIZE / 8;
      reg(R_T1) = reg(R_S0);
      reg(R_T2) = reg(R_S2);
      do {
        KIT_LABEL(0x088af894);  // netsess_member_store_copy
        copy_words_step();
      } while (kit::as_signed(reg(R_T0)) > 0);
      psp_store_u8(reg(R_S2) + NET_MEMBER_SEEN, 1);
      reg(R_S3) = 2;  // an overwrite passes nothing on to the roster
      goto done;
    }
    KIT_LABEL(0x088af8c4);  // netsess_member_store_next
    if (!next_slot()) break;
  }
  reg(R_S3) = 0;
  first_slot();
  for (;;) {
    KIT_LABEL(0x088af8e0);  // netsess_member_store_free
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) == 0) {
      reg(R_T0) = NET_MEMBER_SIZE / 8;
      reg(R_T1) = reg(R_S0);
      reg(R_T2) = reg(R_S2);
      do {
        KIT_LABEL(0x088af900);  // netsess_member_store_copy_free
        copy_words_step();
      } while (kit::as_signed(reg(R_T0)) > 0);
      psp_store_u8(reg(R_S2) + NET_MEMBER_SEEN, 1);
      reg(R_S3) = 1;
      break;
    }
    KIT_LABEL(0x088af92c);  // netsess_member_store_next_free
    if (!next_slot()) break;
  }
  KIT_LABEL(0x088af938);  // netsess_member_store_notify: also when the table was full
  if (psp_load_u8(NET_LINK_STATE) != MODE_QUIET) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, netsess_slot_id_add);  // the roster's add
  }
done:
  reg(R_V0) = reg(R_S3);
  KIT_LABEL(0x088af958);  // netsess_member_store_return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088af978 netsess_member_remove: a0 address (s0) -> v0 0. The roster removal runs unless the
// mode is 2, also when no slot held the address.
KIT_ENTRIES(netsess_member_remove, inner(0x088af99c));
KIT_BODY(netsess_member_remove) {
  KIT_BEGIN(netsess_member_remove);
  KIT_FRAME_OPEN(LOOKUP_FRAME);
  reg(R_S0) = reg(R_A0);
  first_slot();
  do {
    KIT_LABEL(0x088af99c);  // netsess_member_remove_loop
    KIT_CALL_NOADDR_WITH(1, net_addr_differs, reg(R_S2), reg(R_S0));
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 0;
      reg(R_A2) = NET_MEMBER_SIZE;
      KIT_CALL_NOADDR(2, memset);
      break;
    }
  } while (next_slot());
  if (psp_load_u8(NET_LINK_STATE) != MODE_QUIET) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, net_peer_clear);  // the roster's removal
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088afa2c netsess_member_set_var160: a0 address (s0), a1 164-byte block (s3, 2-byte aligned)
// -> v0 0 copied, 1 no slot matched. ra is restored before the shared return.
KIT_ENTRIES(netsess_member_set_var160, inner(0x088afa5c), inner(0x088afa7c), inner(0x088afaa4),
            inner(0x088afab4));
KIT_BODY(netsess_member_set_var160) {
  KIT_BEGIN(netsess_member_set_var160);
  frame_open();
  reg(R_S0) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  first_slot();
  for (;;) {
    KIT_LABEL(0x088afa5c);  // netsess_member_set_var160_loop
    KIT_CALL_NOADDR_WITH(1, net_addr_differs, reg(R_S2), reg(R_S0));
    if (reg(R_V0) == 0) {
      reg(R_T0) = NET_MEMBER_LARGE_BLOCK / 4;
      reg(R_T1) = reg(R_S3);
      reg(R_T2) = reg(R_S2) + NET_MEMBER_LARGE;
      do {
        KIT_LABEL(0x088afa7c);  // netsess_member_set_var160_copy
        psp_store_u16(reg(R_T2), psp_load_u16(reg(R_T1)));
        psp_store_u16(reg(R_T2) + 2, psp_load_u16(reg(R_T1) + 2));
        reg(R_T1) += 4;
        reg(R_T2) += 4;
        reg(R_T0) -= 1;
      } while (kit::as_signed(reg(R_T0)) > 0);
      kit::restore(R_RA, 20);
      reg(R_V0) = 0;
      goto done;
    }
    KIT_LABEL(0x088afaa4);  // netsess_member_set_var160_next
    if (!next_slot()) break;
  }
  kit::restore(R_RA, 20);
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x088afab4);  // netsess_member_set_var160_return
  restore_saved();
  KIT_RETURN();
  KIT_END();
}

// 0x088afad0 netsess_member_mark_seen: a0 address (s0) -> v0 0 marked, 1 no slot matched.
KIT_ENTRIES(netsess_member_mark_seen, inner(0x088afaf8));
KIT_BODY(netsess_member_mark_seen) {
  KIT_BEGIN(netsess_member_mark_seen);
  KIT_FRAME_OPEN(LOOKUP_FRAME);
  reg(R_S0) = reg(R_A0);
  first_slot();
  do {
    KIT_LABEL(0x088afaf8);  // netsess_member_mark_seen_loop
    KIT_CALL_NOADDR_WITH(1, net_addr_differs, reg(R_S2), reg(R_S0));
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S2) + NET_MEMBER_SEEN, 1);
      psp_store_u8(reg(R_S2) + NET_MEMBER_LOST, 0);
      goto done;
    }
  } while (next_slot());
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088afb48 netsess_member_not_live: a0 address (s0) -> v0 0 when a slot holds it with lost 0,
// else 1. A lost match does not end the walk.
KIT_ENTRIES(netsess_member_not_live, inner(0x088afb6c));
KIT_BODY(netsess_member_not_live) {
  KIT_BEGIN(netsess_member_not_live);
  KIT_FRAME_OPEN(LOOKUP_FRAME);
  reg(R_S0) = reg(R_A0);
  first_slot();
  do {
    KIT_LABEL(0x088afb6c);  // netsess_member_not_live_loop
    KIT_CALL_NOADDR_WITH(1, net_addr_differs, reg(R_S2), reg(R_S0));
    if (reg(R_V0) == 0 && psp_load_u8(reg(R_S2) + NET_MEMBER_LOST) == 0) goto done;
  } while (next_slot());
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088afbc0 netsess_link_member_count -> v0 the occupied slots (0-4), counted in s3 as a byte.
KIT_ENTRIES(netsess_link_member_count, inner(0x088afbe4));
KIT_BODY(netsess_link_member_count) {
  KIT_BEGIN(netsess_link_member_count);
  KIT_FRAME_OPEN(LOOKUP_FRAME);
  reg(R_S3) = 0;
  first_slot();
  do {
    KIT_LABEL(0x088afbe4);  // netsess_member_count_loop
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(1, net_addr_is_set);
    if (reg(R_V0) == 1) reg(R_S3) = (reg(R_S3) + 1) & 0xFF;
  } while (next_slot());
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
