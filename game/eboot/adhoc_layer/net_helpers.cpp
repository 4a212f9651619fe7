// Small routines of the ad hoc network code: the byte-order swaps of the socket wrappers and
// the datagram code, and the empty hooks of the connection sequencer.
#include "game/kit/prelude.h"

namespace game::eboot {

// 0x088ad0d4 net_swap16: v0 = the low halfword of a0 with its two bytes swapped, upper half 0.
KIT_BODY(net_swap16) {
  KIT_ENTER(net_swap16);
  kit::reg(R_V0) = (kit::sll(kit::reg(R_A0), 8) & 0xFF00) | (kit::srl(kit::reg(R_A0), 8) & 0xFF);
  KIT_RETURN();
}

// 0x088ad0f0 psp_func_088AD0F0: the network-to-host form, a jump to net_swap16.
KIT_BODY(psp_func_088AD0F0) {
  KIT_ENTER(psp_func_088AD0F0);
  KIT_TAIL(net_swap16);
}

// 0x088ad0f8 net_swap32: v0 = a0 with its four bytes in reverse order.
KIT_BODY(net_swap32) {
  KIT_ENTER(net_swap32);
  const u32 v = kit::reg(R_A0);
  kit::reg(R_V0) = kit::sll(v, 24) | (kit::sll(v, 8) & 0xFF0000) | (kit::srl(v, 8) & 0xFF00) | kit::srl(v, 24);
  KIT_RETURN();
}

// 0x088ad12c psp_func_088AD12C: the other direction, a jump to net_swap32.
KIT_BODY(psp_func_088AD12C) {
  KIT_ENTER(psp_func_088AD12C);
  KIT_TAIL(net_swap32);
}

// 0x088ac0d0 net_noop_a: returns at once; nothing changes, v0 included.
KIT_BODY(net_noop_a) {
  KIT_ENTER(net_noop_a);
  KIT_RETURN();
}

// 0x088ac0d8 net_noop_b: returns at once; nothing changes, v0 included.
KIT_BODY(net_noop_b) {
  KIT_ENTER(net_noop_b);
  KIT_RETURN();
}

// 0x088ac0e0 net_noop_c: returns at once; nothing changes, v0 included.
KIT_BODY(net_noop_c) {
  KIT_ENTER(net_noop_c);
  KIT_RETURN();
}

}  // namespace game::eboot
