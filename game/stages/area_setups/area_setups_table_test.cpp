// Every set-up method of every stage module against the table of its calls: the creators in
// order with their arguments, the area manager read anew for each, the view reset on the object
// last and the frame restored; a call with a site returns to a registered entry of the module,
// after the one the call before it returned to.
#include <set>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/area_setups/area_setup_calls.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_test_fixture.h"

namespace {

namespace eboot = game::eboot;

struct StageSetUp {
  const char* name;
  void (*registration)();
  u32 entry;
  std::vector<AreaSetupCall> calls;
};

#define STAGE_SETUP_ROW(M, ENTRY, ...) {#M, &game::M::kit_register_module, ENTRY, {__VA_ARGS__}},
const StageSetUp STAGE_SETUPS[] = {STAGE_AREA_SETUPS(STAGE_SETUP_ROW)};
#undef STAGE_SETUP_ROW

constexpr u32 OBJECT = 0x09E00000, MANAGER = 0x09A50000;

class AreaSetupsTableTest : public StageTest {};

TEST_F(AreaSetupsTableTest, EverySetUpMakesItsCallsInOrder) {
  std::vector<AreaSetupCall> made;
  std::vector<u32> returns;
  std::set<u32> routines;
  for (const StageSetUp& s : STAGE_SETUPS) {
    for (const AreaSetupCall& c : s.calls) routines.insert(c.routine);
  }
  for (u32 routine : routines) {
    fake_fn(routine, [&, routine] {
      made.push_back({routine, {reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2), reg(R_T3)}});
      returns.push_back(reg(R_RA));
      EXPECT_EQ(reg(R_S0), OBJECT);
      psp_store_u32(AREA_MANAGER_PTR, psp_load_u32(AREA_MANAGER_PTR) + 0x100);
    });
  }
  fake_fn(eboot::area_view_reset::address, [&] {
    made.push_back({eboot::area_view_reset::address, {reg(R_A0)}});
    returns.push_back(reg(R_RA));
  });
  for (const StageSetUp& s : STAGE_SETUPS) {
    SCOPED_TRACE(s.name);
    load_stage(s.registration);
    made.clear();
    returns.clear();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    reg(R_A0) = OBJECT;
    call(s.entry);
    ASSERT_EQ(made.size(), s.calls.size() + 1);
    for (std::size_t i = 0; i < s.calls.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(made[i].routine, s.calls[i].routine);
      EXPECT_EQ(made[i].arguments[0], MANAGER + 0x100 * i);
      for (std::size_t k = 0; k < s.calls[i].arguments.size(); ++k) {
        EXPECT_EQ(made[i].arguments[k + 1], s.calls[i].arguments[k]) << "argument " << k + 1;
      }
    }
    EXPECT_EQ(made.back().routine, eboot::area_view_reset::address);
    EXPECT_EQ(made.back().arguments[0], OBJECT);
    u32 last = 0;
    for (std::size_t i = 0; i < returns.size(); ++i) {
      if (returns[i] & 1u) continue;  // a call without a site returns to a made-up odd address
      EXPECT_NE(psp_lookup(returns[i]), nullptr) << "call " << i << " returns to 0x" << std::hex << returns[i];
      EXPECT_GT(returns[i], last) << "call " << i;
      last = returns[i];
    }
  }
}

}  // namespace
