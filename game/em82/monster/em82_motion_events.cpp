// The em82 motion-event handler: the entry of the effect timelines. It arms the state byte it
// shares with the sound-cue handler, follows the layer-0 motion code in the shared cache and jumps
// to the case the overlay's table names for codes 1001 to 1113; every path leaves through the
// common end, which releases the handler's frame. Main thread only, while em82 holds the monster
// slot.
#include "game/kit/prelude.h"

#include "kit_gen/em82.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;

// The frame the cases run in and the common end releases.
constexpr u32 HANDLER_FRAME = 64, HANDLER_S0 = 4, HANDLER_S1 = 8, HANDLER_RA = 12;
constexpr u32 FIRST_CASE_CODE = 1001;
constexpr u32 CASE_CODE_COUNT = 113;  // 1001 to 1113
constexpr u32 ARMED = 1;
// The handler reaches the state byte and the cache through a0 = the monster's own block.
constexpr u32 BLOCK_STATE = EM82_MONSTER_HANDLER_STATE - EM82_MONSTER_BLOCK;
constexpr u32 BLOCK_CACHE = EM82_MONSTER_MOTION_CACHE - EM82_MONSTER_BLOCK;

}  // namespace

// 0x09d29bd8 em82_motion_event_handler: a0 the actor. 64-byte frame: ra +12, s1 (the actor) +8,
// s0 +4. State 0 arms the byte (0x09d29c0c, v0 = 1 to a0 + 48) and ends; a state other than 0 and
// 1 ends at once with a0 = the actor; state 1 follows the motion code into the cache (0x09d29c14)
// and, from 0x09d29c2c with the cached code in v0, jumps through the case table for codes 1001 to
// 1113 with v0 the case, v1 the table and at 1, or ends through the first hook for any other code.
KIT_ENTRIES(em82_motion_event_handler, inner(0x09d29c0c), inner(0x09d29c14), inner(0x09d29c2c));
KIT_BODY(em82_motion_event_handler) {
  KIT_BEGIN(em82_motion_event_handler);
  kit::frame_open(HANDLER_FRAME);
  kit::save(R_RA, HANDLER_RA);
  kit::save(R_S1, HANDLER_S1);
  kit::save(R_S0, HANDLER_S0);
  reg(R_V1) = psp_load_u8(reg(R_A0) + EM82_MONSTER_HANDLER_STATE);
  reg(R_S1) = reg(R_A0);
  reg(R_V0) = ARMED;
  reg(R_A0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  if (reg(R_V1) == ARMED) goto follow_motion;
  if (reg(R_V1) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_TAIL(em82_case_end_restore);
  }
  KIT_LABEL(0x09d29c0c);  // arming: v0 into the state byte
  psp_store_u8(reg(R_A0) + BLOCK_STATE, reg(R_V0));
  KIT_TAIL(em82_case_end);

follow_motion:
  KIT_LABEL(0x09d29c14);  // the motion code into the cache
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID);
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_A0) + BLOCK_CACHE));
  if (reg(R_V0) != reg(R_V1)) psp_store_u16(reg(R_A0) + BLOCK_CACHE, reg(R_V1));
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_A0) + BLOCK_CACHE));
  KIT_LABEL(0x09d29c2c);  // the cached code in v0
  reg(R_V0) = kit::sub(reg(R_V0), FIRST_CASE_CODE);
  reg(R_AT) = reg(R_V0) < CASE_CODE_COUNT ? 1 : 0;
  if (reg(R_AT) == 0) {
    reg(R_A0) = reg(R_S1);
    KIT_TAIL(psp_func_09D2C7C8);
  }
  reg(R_V1) = EM82_MOTION_CASE_TABLE;
  reg(R_V0) = psp_load_u32(kit::add(reg(R_V1), kit::mul(4, reg(R_V0))));
  KIT_JUMP(reg(R_V0));
  KIT_END();
}

}  // namespace game::em82
