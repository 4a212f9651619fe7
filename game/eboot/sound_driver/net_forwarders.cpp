// Entries of the game's ad hoc network layer that lie in the sound driver's address range; they
// lead straight to the layer's functions.
#include "game/kit/prelude.h"

namespace game::eboot {

// 0x088a7300 net_state4_forward: v0 = 1 when the layer's state byte is 4, else 0.
KIT_BODY(net_state4_forward) {
  KIT_BEGIN(net_state4_forward);
  KIT_TAIL(net_layer_state_is_4);
  KIT_END();
}

// 0x088a7308 net_stop_and_call: when the layer is active, its stop step and then one more step;
// v0 = 0, or the last step's result. 16-byte frame (our choice).
constexpr kit::frame_layout NET_STOP_AND_CALL_FRAME{16, {{R_RA, 12}}};
KIT_BODY(net_stop_and_call) {
  KIT_BEGIN(net_stop_and_call);
  KIT_FRAME_OPEN(NET_STOP_AND_CALL_FRAME);
  KIT_CALL_NOADDR(1, net_layer_active);
  if (kit::reg(R_V0) != 0) {
    KIT_CALL_NOADDR(2, net_layer_stop_if_busy);
    KIT_CALL_NOADDR(3, net_layer_call_if_active);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088a7370 net_shutdown_forward
KIT_BODY(net_shutdown_forward) {
  KIT_BEGIN(net_shutdown_forward);
  KIT_TAIL(net_layer_shutdown);
  KIT_END();
}

}  // namespace game::eboot
