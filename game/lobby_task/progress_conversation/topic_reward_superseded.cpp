// Whether the story chain has moved past the pending reward topic: the chain's later stage and
// reward flags from the topic's point on. Lobby task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {
namespace {

// The chain's flags after the first reward, in the order the test walks them.
constexpr u32 CHAIN[] = {373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 458, 460, 462, 464, 465};
constexpr u32 CHAIN_LENGTH = sizeof(CHAIN) / sizeof(CHAIN[0]);
constexpr u32 NOT_A_REWARD = CHAIN_LENGTH;

// The first flag of the chain a reward topic code tests from.
u32 first_of(u32 topic) {
  return topic == 57 ? 0 : topic == 59 ? 2 : topic == 61 ? 4 : topic == 63 ? 6 : topic == 65 ? 8 : topic == 66 ? 9
       : topic == 69 ? 11 : topic == 71 ? 12 : topic == 73 ? 13 : NOT_A_REWARD;
}

}  // namespace

// 0x09a9c928 topic_reward_superseded: a0 LobbyContext; v0 = 1 when a flag of the pending topic's
// run is set, else 0. 16-byte frame: the walk's position in the chain +0, ra +12.
constexpr kit::frame_layout TOPIC_REWARD_SUPERSEDED_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(topic_reward_superseded);
KIT_BODY(topic_reward_superseded) {
  KIT_BEGIN(topic_reward_superseded);
  KIT_FRAME_OPEN(TOPIC_REWARD_SUPERSEDED_FRAME);
  psp_store_u32(reg(R_SP), first_of(psp_load_u32(reg(R_A0) + LOBBY_CONTEXT_WORD_4)));
  reg(R_V0) = 0;
  while (psp_load_u32(reg(R_SP)) < CHAIN_LENGTH) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = CHAIN[psp_load_u32(reg(R_SP))];
    KIT_CALL_NOADDR(1, eboot::progress_flag_test);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_V0) = 1;
      break;
    }
    psp_store_u32(reg(R_SP), kit::add(psp_load_u32(reg(R_SP)), 1));
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
