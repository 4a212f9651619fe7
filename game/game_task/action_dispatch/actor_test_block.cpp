// Command 43 of the action script: a two-way block whose test, chosen by a kind byte through a
// table of test entries in the overlay's data, compares an actor byte with a value or asks a
// virtual method of the actor. Runs on the game task's guest thread only, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game/game_task/action_dispatch/two_way_block.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 ACTOR_TEST_COUNT = 10;
constexpr u32 OP_IF_ACTOR_TEST = 43;
constexpr u32 TEST_BYTE_1206 = 1206, TEST_BYTE_1323 = 1323, TEST_BYTE_1204 = 1204, TEST_BYTE_1326 = 1326;
constexpr u32 VT_TEST_152 = 152, VT_TEST_160 = 160, VT_TEST_168 = 168, VT_TEST_208 = 208, VT_TEST_216 = 216;

// s0 = 0 when the byte (zero- or sign-extended) equals the value in a1, else 1.
u32 byte_differs(u32 actor, u32 field, bool sign) {
  const u32 b = psp_load_u8(actor + field);
  return (sign ? kit::sext8(b) : b) == kit::reg(R_A1) ? 0 : 1;
}

}  // namespace

// A virtual test entry: s0 = the actor's method at SLOT with (actor, value, 1), then the join.
#define ACTOR_VIRTUAL_TEST(N, E, SLOT)                                                   \
  KIT_LABEL(E);                                                                         \
  kit::reg(R_A0) = kit::reg(R_S2);                                                      \
  KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(kit::reg(R_S2)) + (SLOT)));           \
  kit::reg(R_S0) = kit::reg(R_V0);                                                      \
  goto join

// a0 = actor, a1 = the sub-code; v0 = the next position. The actor in s2, the position in s1, the
// skip flag (0: the body runs) in s0.
// 0x09abf9d0 action_if_actor_test
constexpr kit::frame_layout ACTION_IF_ACTOR_TEST_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(action_if_actor_test, inner(0x09abfa48), inner(0x09abfa60), inner(0x09abfa78), inner(0x09abfa90),
            inner(0x09abfaa8), inner(0x09abfac0), inner(0x09abfad8), inner(0x09abfaf0), inner(0x09abfb08),
            inner(0x09abfb1c), inner(0x09abfb2c), inner(0x09abfb88), inner(0x09abfbc8), inner(0x09abfbd4),
            inner(0x09abfbd8));
KIT_BODY(action_if_actor_test) {
  KIT_BEGIN(action_if_actor_test);
  KIT_FRAME_OPEN(ACTION_IF_ACTOR_TEST_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A1));
  kit::reg(R_S1) = kit::reg(R_A1) + 1;
  if (kit::reg(R_V1) == SCRIPT_SUB_ELSE) goto skip_to_end;
  if (kit::reg(R_V1) != SCRIPT_SUB_OPEN) goto position;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S1));  // the test kind
  kit::reg(R_S1) = kit::reg(R_S1) + 2;
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) - 1);
  kit::reg(R_A2) = 1;
  // The game leaves the flag as it was for a kind past the table; here such a test fails.
  kit::reg(R_S0) = 1;
  if (kit::reg(R_V1) < ACTOR_TEST_COUNT) KIT_JUMP(psp_load_u32(ACTOR_TEST_CASES + 4 * kit::reg(R_V1)));
  goto join;
  KIT_LABEL(0x09abfa48);  // actor_test_byte_1206
  kit::reg(R_S0) = byte_differs(kit::reg(R_S2), TEST_BYTE_1206, false);
  goto join;
  KIT_LABEL(0x09abfa60);  // actor_test_byte_1323
  kit::reg(R_S0) = byte_differs(kit::reg(R_S2), TEST_BYTE_1323, false);
  goto join;
  KIT_LABEL(0x09abfa78);  // actor_test_byte_1204, signed
  kit::reg(R_S0) = byte_differs(kit::reg(R_S2), TEST_BYTE_1204, true);
  goto join;
  KIT_LABEL(0x09abfa90);  // actor_test_byte_1326
  kit::reg(R_S0) = byte_differs(kit::reg(R_S2), TEST_BYTE_1326, false);
  goto join;
  ACTOR_VIRTUAL_TEST(1, 0x09abfaa8, VT_TEST_152);
  ACTOR_VIRTUAL_TEST(2, 0x09abfac0, VT_TEST_160);
  ACTOR_VIRTUAL_TEST(3, 0x09abfad8, VT_TEST_168);
  ACTOR_VIRTUAL_TEST(4, 0x09abfaf0, VT_TEST_208);
  ACTOR_VIRTUAL_TEST(5, 0x09abfb08, VT_TEST_216);
join:
  KIT_LABEL(0x09abfb1c);  // actor_test_join
  if (kit::reg(R_S0) == 0) goto position;
  KIT_LABEL(0x09abfb2c);  // the skip, first half: the marker at this level
  TWO_WAY_FIND_MARKER(6, OP_IF_ACTOR_TEST, R_S1, R_S2);
  KIT_LABEL(0x09abfb88);  // the second half: past the marker and an end marker after it
  TWO_WAY_STEP_PAST(7, OP_IF_ACTOR_TEST, R_S1, R_S2);
  goto position;
skip_to_end:
  KIT_LABEL(0x09abfbc8);  // the else marker: past the block's end
  TWO_WAY_END_SEARCH(8, OP_IF_ACTOR_TEST, R_S1, R_S2);
position:
  KIT_LABEL(0x09abfbd4);
  kit::reg(R_V0) = kit::reg(R_S1);
  KIT_LABEL(0x09abfbd8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
