// Every family method of every stage module, entered at its registered address after the module
// is switched in, against the table of what the stage Parts give: getters and constants answer
// their value, empty methods and data entries change nothing, the init hands over to
// AreaObject's, word tables index by the low byte, accessors read the record slot +40 returns.
#include "game/kit/prelude.h"
#include "game/stages/common/family_method_entries.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_test_fixture.h"

namespace {

struct StageFamilies {
  const char* name;
  void (*registration)();
  const FamilyEntry* entries;
  u32 count;
};

#define STAGE_FAMILY_ROW(M, TABLE) {#M, &game::M::kit_register_module, TABLE, static_cast<u32>(std::size(TABLE))},
const StageFamilies STAGES[] = {STAGE_FAMILY_MODULES(STAGE_FAMILY_ROW)};
#undef STAGE_FAMILY_ROW

constexpr u32 OBJECT = 0x09E00000, VTABLE = 0x09E00800, RECORD = 0x09E01000, GETTER = 0x09E02000;

class FamilyMethodsTableTest : public StageTest {};

TEST_F(FamilyMethodsTableTest, EveryStagesFamilyMethodsBehaveAsTheirFamily) {
  fake_fn(GETTER, [this] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    reg(R_V0) = RECORD;
  });
  u32 inits = 0;
  fake_fn(game::eboot::area_object_init_base::address, [&] {
    EXPECT_EQ(reg(R_A0), OBJECT);
    ++inits;
  }, {regs(R_V0)});
  for (u32 i = 0; i < 72; ++i) psp_store_u8(RECORD + i, 0x90 + i);
  psp_store_u32(OBJECT, VTABLE);
  psp_store_u32(VTABLE + AREA_OBJECT_VT_DESCRIPTOR, GETTER);
  for (const StageFamilies& s : STAGES) {
    SCOPED_TRACE(s.name);
    load_stage(s.registration);
    for (u32 i = 0; i < s.count; ++i) {
      const FamilyEntry& e = s.entries[i];
      SCOPED_TRACE(e.address);
      reg(R_A0) = OBJECT;
      reg(R_A1) = 0x105;  // a word table reads entry 5
      reg(R_V0) = 0x0BADBEEF;
      reg(R_V1) = 0x0BADBEE1;
      if (e.family == Family::TABLE) psp_store_u32(e.value + 20, 0x7AB1E000 + i);
      const u32 before = inits;
      call(e.address);
      switch (e.family) {
        case Family::GETTER:
        case Family::CONSTANT: EXPECT_EQ(reg(R_V0), e.value); break;
        case Family::EMPTY:
        case Family::DATA: EXPECT_EQ(reg(R_V0), 0x0BADBEEFu); break;
        case Family::INIT: EXPECT_EQ(inits, before + 1); break;
        case Family::TABLE:
          EXPECT_EQ(reg(R_V1), 20u);
          EXPECT_EQ(reg(R_V0), 0x7AB1E000 + i);
          break;
        case Family::BYTE63: EXPECT_EQ(reg(R_V0), 0x90u + 63); break;
        case Family::WORD52: EXPECT_EQ(reg(R_V0), 0xC7C6C5C4u); break;
        case Family::BYTE64: EXPECT_EQ(reg(R_V0), 0x90u + 64); break;
        case Family::WORD56: EXPECT_EQ(reg(R_V0), 0xCBCAC9C8u); break;
      }
      if (e.family != Family::INIT && e.family != Family::TABLE && e.family < Family::BYTE63) {
        EXPECT_EQ(reg(R_V1), 0x0BADBEE1u);
      }
    }
  }
}

}  // namespace

// Overlay data whose words decode as a call also registers the word after the "call": entering
// it there reports it and returns without touching the result registers or the stack.
TEST_F(FamilyMethodsTableTest, DataEntriesResumePointsReturnUntouched) {
  struct Case {
    void (*registration)();
    std::vector<u32> entries;
  };
  const Case cases[] = {{&game::stage046::kit_register_module, {0x09D64758u, 0x09D64778u, 0x09D64798u}},
                        {&game::stage249::kit_register_module, {0x09D63884u, 0x09D63890u}}};
  for (const Case& c : cases) {
    load_stage(c.registration);
    for (const u32 entry : c.entries) {
      SCOPED_TRACE(entry);
      reg(R_V0) = 0x0BADBEEF;
      reg(R_V1) = 0x0BADBEE1;
      call(entry);
      EXPECT_EQ(reg(R_V0), 0x0BADBEEFu);
      EXPECT_EQ(reg(R_V1), 0x0BADBEE1u);
    }
  }
}
