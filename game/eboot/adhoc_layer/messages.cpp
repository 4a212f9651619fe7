// The game's network messages: the 4-byte header {length, extra byte, code, kind} written in
// front of a placed payload and read back from a received message.
#include "game/kit/prelude.h"

namespace game::eboot {

// 0x088ab4dc net_message_post: a0 kind, a1 code, a2 payload length, a3 extra byte, t0 message
// buffer (payload at t0 + 4). Writes the header and goes on to the layer's data entry point
// through its forwarder, with a0 = the message and a1 = 0; v0 is that entry point's result.
KIT_BODY(net_message_post) {
  KIT_ENTER(net_message_post);
  const u32 message = kit::reg(R_T0);
  psp_store_u8(message + 0, kit::add(kit::reg(R_A2), 4) & 0xFF);
  psp_store_u8(message + 2, kit::reg(R_A1) & 0xFF);
  psp_store_u8(message + 3, kit::reg(R_A0) & 0xFF);
  psp_store_u8(message + 1, kit::reg(R_A3) & 0xFF);
  kit::reg(R_A0) = message;
  kit::reg(R_A1) = 0;
  KIT_TAIL(net_mesh_send_forward);
}

// 0x088ab500 net_message_header_get: a0 byte for the kind, a1 byte for the code, a2 message.
KIT_BODY(net_message_header_get) {
  KIT_ENTER(net_message_header_get);
  psp_store_u8(kit::reg(R_A1), psp_load_u8(kit::reg(R_A2) + 2));
  psp_store_u8(kit::reg(R_A0), psp_load_u8(kit::reg(R_A2) + 3));
  KIT_RETURN();
}

}  // namespace game::eboot
