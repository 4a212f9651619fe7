// Registration of the stage modules: each registers every row of its table, a host module's
// entry at each address the shared-body table gives it and its own everywhere else; switching
// a stage in as the overlay switch does makes its entries (and only its) dispatchable.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_methods.h"
#include "game/stages/common/stage_module_table.h"
#include "game/stages/common/stage_test_fixture.h"
#include "kit_gen/stage000.h"
#include "kit_gen/stage086.h"
#include "kit_gen/stage183.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/globals.h"

namespace {

struct StageModule {
  const char* name;
  void (*registration)();
};

#define STAGE_MODULE_ROW(M, ...) {#M, &game::M::kit_register_module},
const StageModule STAGE_MODULES[] = {
    STAGE_MODULES_000_099(STAGE_MODULE_ROW) STAGE_MODULES_100_199(STAGE_MODULE_ROW)
        STAGE_MODULES_200_266(STAGE_MODULE_ROW){"stage080", &game::stage080::kit_register_module},
};
#undef STAGE_MODULE_ROW

std::vector<std::vector<std::string>> read_rows(const char* path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cells_in(line);
    std::string cell;
    while (std::getline(cells_in, cell, '\t')) cells.push_back(cell);
    if (line.back() == '\t') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, by)) out.push_back(item);
  return out;
}

// The stage rows of the symbol table: module -> address -> is a function.
using Rows = std::map<std::string, std::map<u32, bool>>;

Rows stage_rows() {
  Rows rows;
  for (const auto& r : read_rows(SKQL_SYMBOLS)) {
    if (r[0].rfind("stage", 0) == 0) rows[r[0]][std::stoul(r[1], nullptr, 16)] = r[4] != "inner";
  }
  return rows;
}

// (module, address) -> host, with the inner entries that follow a shared function.
std::map<std::pair<std::string, u32>, std::string> served_rows(const Rows& rows) {
  std::map<std::pair<std::string, u32>, std::string> served;
  for (const auto& r : read_rows(SKQL_SHARED_BODIES)) {
    const u32 address = std::stoul(r[1], nullptr, 16);
    for (const std::string& m : split(r[2], ',')) {
      served[{m, address}] = r[0];
      const auto& mine = rows.at(m);
      if (!mine.at(address)) continue;
      for (auto it = std::next(mine.find(address)); it != mine.end() && !it->second; ++it) {
        served[{m, it->first}] = r[0];
      }
    }
  }
  // An inner entry of a shared function that its host takes from another host is that one's.
  for (auto& [key, host] : served) {
    const auto other = served.find({host, key.second});
    if (other != served.end()) host = other->second;
  }
  return served;
}

class StageRegistrationTest : public StageTest {};

TEST_F(StageRegistrationTest, EachModuleRegistersItsRowsWithTheHostsEntriesWhereTheTableSays) {
  const Rows rows = stage_rows();
  const auto served = served_rows(rows);
  ASSERT_EQ(std::size(STAGE_MODULES), 267u);
  // What each module registers, alone in the table.
  std::map<std::string, std::map<u32, guest_fn>> entries;
  for (const StageModule& m : STAGE_MODULES) {
    SCOPED_TRACE(m.name);
    psp_function_table_reset();
    m.registration();
    const auto& mine = rows.at(m.name);
    EXPECT_EQ(psp_function_count(), mine.size());
    for (const auto& [address, function] : mine) {
      const guest_fn fn = psp_lookup(address);
      EXPECT_NE(fn, nullptr) << std::hex << address;
      entries[m.name][address] = fn;
    }
  }
  // One native entry per (address, serving module): a served row has its host's, every other
  // row an entry no other module registers.
  std::map<std::pair<u32, guest_fn>, std::set<std::string>> users;
  for (const auto& [module, at] : entries) {
    for (const auto& [address, fn] : at) users[{address, fn}].insert(module);
  }
  std::size_t shared = 0;
  for (const auto& [key, modules] : users) {
    std::set<std::string> servers;
    for (const std::string& m : modules) {
      const auto it = served.find({m, key.first});
      servers.insert(it == served.end() ? m : it->second);
    }
    SCOPED_TRACE(*modules.begin());
    EXPECT_EQ(servers.size(), 1u) << std::hex << key.first;
    if (modules.size() > 1) {
      EXPECT_TRUE(modules.count(*servers.begin())) << "the host registers its own entry";
      shared += modules.size() - 1;
    }
  }
  EXPECT_EQ(shared, served.size());
}

TEST_F(StageRegistrationTest, SwitchingAStageInMakesItsOwnEntriesDispatchable) {
  namespace s0 = game::stage000;
  namespace s183 = game::stage183;
  load_stage(s183::kit_register_module);
  ASSERT_NE(psp_lookup(s183::psp_func_09D63200::address), nullptr);
  load_stage(s0::kit_register_module);
  // stage183's overlay data entry is gone; stage000's own getter and the host's methods answer.
  EXPECT_EQ(psp_lookup(s183::psp_func_09D63200::address), nullptr);
  EXPECT_EQ(psp_lookup(0x09D63118), &s183::stage_init::fn);
  EXPECT_NE(psp_lookup(0x09D63120), &s183::stage_descriptor_get::fn);
  call(s0::stage_descriptor_get::address);
  EXPECT_EQ(reg(R_V0), 0x09D63230u);
  call(s0::psp_func_09D63138::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // The host's accessor reads the loaded stage's descriptor through the object's slot +40.
  constexpr u32 OBJECT = 0x09D63310;
  psp_store_u32(OBJECT, STAGE_CLASS_TABLES);  // stage000's table, area 0's
  psp_store_u32(STAGE_CLASS_TABLES + AREA_OBJECT_VT_DESCRIPTOR, s0::stage_descriptor_get::address);
  psp_store_u8(0x09D63230 + STAGE_DESCRIPTOR_BYTE_63, 0xFF);
  reg(R_A0) = OBJECT;
  call(s0::psp_func_09D63150::address);
  EXPECT_EQ(reg(R_V0), 255u);  // zero-extended
  // The static initialiser's resume pieces of S = 0x09d63280 are stage000's own (it hosts them).
  EXPECT_EQ(psp_lookup(0x09D63294), &s0::psp_func_09D63294::fn);
  load_stage(game::stage087::kit_register_module);
  EXPECT_EQ(psp_lookup(0x09D63294), &s0::psp_func_09D63294::fn);
  EXPECT_EQ(psp_lookup(0x09D63120), &game::stage086::stage_get_descriptor::fn);
}

}  // namespace
