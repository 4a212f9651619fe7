// The identifier lookups and state tests: whole-word identifier compares in the stage's order,
// the value for exactly the known identifiers, and a state word of exactly 2.
#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "kit_gen/stage089.h"
#include "kit_gen/stage100.h"
#include "kit_gen/stage106.h"
#include "kit_gen/stage109.h"
#include "kit_gen/stage127.h"
#include "kit_gen/stage129.h"

namespace {

// Guest address passed in a0 by both tests. The lookups never read the object and the state tests
// load a single word of it, so no stage instance is constructed here.
constexpr u32 OBJECT = 0x09E00000;

class IdMethodsTest : public StageTest {};

// Each case runs both lookups of one stage on the same identifier, so a hit must give the record
// and the value, and a miss 0 from both. The near misses share a low byte with a known identifier:
// 278 is 0x116, whose low byte 0x16 is 22, and 0x10E ends in 14, so a compare of the low byte
// alone would wrongly match.
TEST_F(IdMethodsTest, LookupsMatchOnlyTheirWholeIdentifiers) {
  struct Case {
    void (*registration)();
    u32 record_for, value_for, id, record, value;
  };
  const Case cases[] = {
      {game::stage089::kit_register_module, 0x09D63190, 0x09D631D8, 22, 0x09D63438, 1},
      {game::stage089::kit_register_module, 0x09D63190, 0x09D631D8, 10, 0x09D63400, 1},
      {game::stage089::kit_register_module, 0x09D63190, 0x09D631D8, 9, 0x09D633C8, 1},
      {game::stage089::kit_register_module, 0x09D63190, 0x09D631D8, 278, 0, 0},  // 22 + 256
      {game::stage089::kit_register_module, 0x09D63190, 0x09D631D8, 11, 0, 0},
      {game::stage089::kit_register_module, 0x09D63190, 0x09D631D8, 0, 0, 0},
      {game::stage127::kit_register_module, 0x09D63130, 0x09D63168, 15, 0x09D63380, 2},
      {game::stage127::kit_register_module, 0x09D63130, 0x09D63168, 14, 0x09D63318, 2},
      {game::stage127::kit_register_module, 0x09D63130, 0x09D63168, 0x10E, 0, 0},
      {game::stage127::kit_register_module, 0x09D63130, 0x09D63168, 0xFFFFFFF2, 0, 0},  // -14
      {game::stage129::kit_register_module, 0x09D631A8, 0x09D631E0, 15, 0x09D63400, 2},
      {game::stage129::kit_register_module, 0x09D631A8, 0x09D631E0, 14, 0x09D63398, 2},
      {game::stage129::kit_register_module, 0x09D631A8, 0x09D631E0, 13, 0, 0},
      {game::stage129::kit_register_module, 0x09D631A8, 0x09D631E0, 0x10F, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The stages' methods occupy the same address range, so the case's own module has to be loaded
    // before its entries are called.
    load_stage(c.registration);
    for (const auto& [entry, expected] : {std::pair{c.record_for, c.record}, std::pair{c.value_for, c.value}}) {
      reg(R_A0) = OBJECT;
      reg(R_A1) = c.id;
      // Marker value: the lookups are leaves that set only v0, so v1 must come back unchanged, as
      // must the identifier in a1.
      reg(R_V1) = 0x0BADBEE1;
      call(entry);
      EXPECT_EQ(reg(R_V0), expected) << std::hex << entry;
      EXPECT_EQ(reg(R_A1), c.id);
      EXPECT_EQ(reg(R_V1), 0x0BADBEE1u);
    }
  }
}

TEST_F(IdMethodsTest, StateTestsAnswerOneForExactlyTwo) {
  struct Stage {
    void (*registration)();
    u32 entry;
  };
  const Stage stages[] = {{game::stage100::kit_register_module, 0x09D631B0},
                          {game::stage106::kit_register_module, 0x09D633B0},
                          {game::stage109::kit_register_module, 0x09D63238}};
  for (const Stage& s : stages) {
    load_stage(s.registration);
    // 3 rules out a test for "at least 2", and 0x102, whose low byte is 2, rules out a byte load
    // of the state word.
    for (const auto& [state, answer] : {std::pair{0u, 0u}, {1u, 0u}, {2u, 1u}, {3u, 0u}, {0x102u, 0u}}) {
      SCOPED_TRACE(state);
      // Written before every call because the method reads the state from guest memory through a0,
      // not from a register.
      psp_store_u32(OBJECT + 1092, state);
      reg(R_A0) = OBJECT;
      call(s.entry);
      EXPECT_EQ(reg(R_V0), answer) << std::hex << s.entry;
    }
  }
}

}  // namespace
