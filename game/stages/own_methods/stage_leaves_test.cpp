// The single stages' leaves: stage075's getters and the query it registers from stage071,
// stage130's id-keyed answers (whole-word ids) and their inner entries.
#include "game/kit/prelude.h"
#include "game/stages/common/stage_test_fixture.h"
#include "game_records/eboot/area_object.h"
#include "kit_gen/stage008.h"
#include "kit_gen/stage016.h"
#include "kit_gen/stage042.h"
#include "kit_gen/stage064.h"
#include "kit_gen/stage071.h"
#include "kit_gen/stage075.h"
#include "kit_gen/stage096.h"
#include "kit_gen/stage108.h"
#include "kit_gen/stage130.h"
#include "kit_gen/stage154.h"
#include "kit_gen/stage157.h"
#include "kit_gen/stage195.h"
#include "kit_gen/stage220.h"
#include "kit_gen/stage229.h"
#include "kit_gen/stage249.h"

namespace {

// Calls small register-only methods of many stages by guest address and checks their answers in
// v0. The tests load a stage module, set the input register, call, and compare; several first put
// a mark in v0, so that an answer of 0 is seen to be written and not left over. Addresses mean
// different things from stage to stage, so the module loaded last decides what a call reaches. Ids
// and the state word are compared whole, while table indices use only their low byte.
class StageLeavesTest : public StageTest {};

// The query at 0x09D631E8 is looked up under stage071 first, then again under stage075: the same
// pointer means one shared body, and it answers 0.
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

// Stage157 takes its query at 0x09D631E8 from stage064 and the one at 0x09D631E0 from stage016, so
// each pointer is kept before the next module loads. Here 0x09D631E8 answers 1, whereas under
// stage075 the same address answers 0.
TEST_F(StageLeavesTest, Stage157GettersAndTheQueriesItRegistersFromOtherStages) {
  load_stage(game::stage064::kit_register_module);
  const guest_fn query_c = psp_lookup(0x09D631E8);
  load_stage(game::stage016::kit_register_module);
  const guest_fn query_b = psp_lookup(0x09D631E0);
  load_stage(game::stage157::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D631E8), query_c);
  EXPECT_EQ(psp_lookup(0x09D631E0), query_b);
  struct Case {
    u32 entry, value;
  };
  for (const Case& c : {Case{0x09D631B0, 0x09D633F0}, Case{0x09D631C8, 0x09D634A0}, Case{0x09D631D8, 1},
                        Case{0x09D631E0, 1}, Case{0x09D631E8, 1}}) {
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
  // 0x10E and 0xFFFFFF0E end in the byte 14 and 0x10F in the byte 15; each must get 0, which a
  // comparison of low bytes alone would fail.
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
    // The id register must come through both calls unchanged, as the second call relies on the
    // value set before the first.
    EXPECT_EQ(reg(R_A1), c.id);
  }
}

TEST_F(StageLeavesTest, Stage130InnerEntriesFinishTheirAnswers) {
  load_stage(game::stage130::kit_register_module);
  struct Case {
    u32 entry, id, v0_in, v0_out;
  };
  // An inner entry runs only what follows its label. The last two start after v0 has been decided,
  // so whatever the caller had there is returned, even for the known id 14.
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

TEST_F(StageLeavesTest, WordTablesIndexByTheLowByte) {
  struct Stage {
    const char* name;
    void (*registration)();
    u32 entry, table;
  };
  const Stage stages[] = {
      {"stage016", game::stage016::kit_register_module, 0x09D631C0, 0x09D63360},
      {"stage042", game::stage042::kit_register_module, 0x09D63438, 0x09D635D8},
      {"stage108", game::stage108::kit_register_module, 0x09D63210, 0x09D633F0},
      {"stage154", game::stage154::kit_register_module, 0x09D631D0, 0x09D63368},
      {"stage195", game::stage195::kit_register_module, 0x09D633F8, 0x09D63558},
      {"stage220", game::stage220::kit_register_module, 0x09D63180, 0x09D63350},
      {"stage229", game::stage229::kit_register_module, 0x09D631A0, 0x09D63350},
      {"stage249", game::stage249::kit_register_module, 0x09D63218, 0x09D633C8},
  };
  struct Index {
    u32 a1, entry;
  };
  // The index is a1 & 0xFF: 0x105 gives 5, so v0 is 0x7AB10005 and v1 is left holding the byte
  // offset 20. 0xFFFFFFFF gives 255, the last of the 256 words filled in.
  const Index indices[] = {{0, 0}, {5, 5}, {0x105, 5}, {0x100, 0}, {255, 255}, {0x1FF, 255}, {0xFFFFFFFF, 255}};
  for (const Stage& st : stages) {
    SCOPED_TRACE(st.name);
    load_stage(st.registration);
    // Filled after the stage is loaded and again for each stage, with every word different, so a
    // wrong index shows up as a wrong value.
    for (u32 i = 0; i < 256; ++i) psp_store_u32(st.table + 4 * i, 0x7AB10000 + i);
    for (const Index& ix : indices) {
      SCOPED_TRACE(ix.a1);
      reg(R_A1) = ix.a1;
      call(st.entry);
      EXPECT_EQ(reg(R_V0), 0x7AB10000 + ix.entry);
      EXPECT_EQ(reg(R_V1), 4 * ix.entry);
    }
  }
}

TEST_F(StageLeavesTest, Stage008KnowsIdentifiers8And29ByTheWholeWord) {
  load_stage(game::stage008::kit_register_module);
  struct Case {
    u32 id, record, known;
  };
  // 0x11D and 0x108 share their low bytes with 29 and 8 yet must be unknown. For such ids the
  // record getter and the known test both answer 0, so the two methods agree on which ids exist.
  const Case cases[] = {{29, 0x09D632B8, 1}, {8, 0x09D63280, 1}, {0, 0, 0}, {9, 0, 0}, {28, 0, 0}, {0x11D, 0, 0}, {0x108, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    reg(R_A1) = c.id;
    call(0x09D63130);
    EXPECT_EQ(reg(R_V0), c.record);
    call(0x09D63168);
    EXPECT_EQ(reg(R_V0), c.known);
  }
}

TEST_F(StageLeavesTest, Stage096StateIsTwoOnlyForTwo) {
  load_stage(game::stage096::kit_register_module);
  constexpr u32 OBJECT = 0x09E10000;
  // 0x102 has a low byte of 2 but must answer 0, as the whole word is compared.
  for (const u32 state : {0u, 1u, 2u, 3u, 0x102u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(state);
    psp_store_u32(OBJECT + AREA_OBJECT_WORD_1092, state);
    reg(R_A0) = OBJECT;
    call(0x09D631B0);
    EXPECT_EQ(reg(R_V0), state == 2 ? 1u : 0u);
  }
}

}  // namespace
