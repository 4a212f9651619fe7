// The single stages' leaves: stage075's getters and the query it registers from stage071,
// stage130's id-keyed answers (whole-word ids) and their inner entries.
#include "game/kit/prelude.h"
#include "game/stages/common/stage_test.h"
#include "kit_gen/stage071.h"
#include "kit_gen/stage075.h"
#include "kit_gen/stage130.h"

namespace {

class StageLeavesTest : public StageTest {};

TEST_F(StageLeavesTest, Stage075GettersAndTheSharedQuery) {
  load_stage(game::stage071::kit_register_module);
  const guest_fn query_c = psp_lookup(0x09D631E8);
  load_stage(game::stage075::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D631E8), query_c);
  struct Case {
    u32 entry, value;
  };
  for (const Case& c : {Case{0x09D631B0, 0x09D634A0}, Case{0x09D631C8, 0x09D635D8}, Case{0x09D631E8, 0}}) {
    SCOPED_TRACE(c.entry);
    reg(R_V0) = 0xDEADBEEF;
    reg(R_A0) = 0x09E00000;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), c.value);
  }
}

TEST_F(StageLeavesTest, Stage130AnswersByTheWholeId) {
  struct Case {
    u32 id, records, count;
  };
  const Case cases[] = {
      {14, 0x09D63510, 2}, {15, 0x09D63578, 2}, {13, 0, 0},     {16, 0, 0},
      {0, 0, 0},           {0x10E, 0, 0},       {0x10F, 0, 0},  {0xFFFFFF0E, 0, 0},
  };
  load_stage(game::stage130::kit_register_module);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    reg(R_A1) = c.id;
    reg(R_V0) = 0xDEADBEEF;
    call(0x09D63288);
    EXPECT_EQ(reg(R_V0), c.records);
    reg(R_V0) = 0xDEADBEEF;
    call(0x09D632C0);
    EXPECT_EQ(reg(R_V0), c.count);
    EXPECT_EQ(reg(R_A1), c.id);
  }
}

TEST_F(StageLeavesTest, Stage130InnerEntriesFinishTheirAnswers) {
  load_stage(game::stage130::kit_register_module);
  struct Case {
    u32 entry, id, v0_in, v0_out;
  };
  const Case cases[] = {
      {0x09D632A8, 14, 0xDEADBEEF, 0x09D63510},  // the second test
      {0x09D632A8, 15, 0xDEADBEEF, 0},           // past the first test: 15 is no longer asked
      {0x09D632B0, 14, 0xDEADBEEF, 0},           // the no-record answer
      {0x09D632B4, 14, 0x12345678, 0x12345678},  // the return alone
      {0x09D632DC, 14, 0x12345678, 0x12345678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    reg(R_A1) = c.id;
    reg(R_V0) = c.v0_in;
    call(c.entry);
    EXPECT_EQ(reg(R_V0), c.v0_out);
  }
}

}  // namespace
