// Every entry the stage descriptions list for a module (stage_listed_entries.tsv: address, kind,
// the modules that register it) is a row of that module in the symbol table, of that kind, and
// the module's registration makes it dispatchable. The pending list names the listed entries the
// tables still lack; it only shrinks: a pending entry that the tables now have fails until its
// line goes.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/prelude.h"
#include "game/stages/common/stage_module_table.h"
#include "game/stages/common/stage_test_fixture.h"

namespace {

std::vector<std::vector<std::string>> tsv_rows(const char* path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream cells_in(line);
    std::string cell;
    while (std::getline(cells_in, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> split_list(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(item);
  return out;
}

using Key = std::pair<std::string, u32>;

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

class StageListedEntriesTest : public StageTest {};

TEST_F(StageListedEntriesTest, EachModuleRegistersEveryEntryListedForIt) {
  std::map<Key, bool> table;  // (module, address) -> a function row (not an inner entry)
  for (const auto& r : tsv_rows(SKQL_SYMBOLS)) {
    if (r.size() > 4 && r[0].rfind("stage", 0) == 0) table[{r[0], std::stoul(r[1], nullptr, 16)}] = r[4] != "inner";
  }
  std::map<std::string, std::map<u32, bool>> listed;
  for (const auto& r : tsv_rows(SKQL_LISTED_ENTRIES)) {
    ASSERT_EQ(r.size(), 3u);
    ASSERT_TRUE(r[1] == "function" || r[1] == "inner") << r[0];
    for (const std::string& m : split_list(r[2])) {
      const u32 address = std::stoul(r[0], nullptr, 16);
      ASSERT_FALSE(listed[m].count(address)) << m << " " << r[0] << " is listed twice";
      listed[m][address] = r[1] == "function";
    }
  }
  std::set<Key> pending;
  for (const auto& r : tsv_rows(SKQL_LISTED_PENDING)) pending.insert({r[0], std::stoul(r[1], nullptr, 16)});
  ASSERT_EQ(listed.size(), std::size(STAGE_MODULES));

  std::size_t checked = 0;
  for (const StageModule& m : STAGE_MODULES) {
    SCOPED_TRACE(m.name);
    psp_function_table_reset();
    m.registration();
    for (const auto& [address, function] : listed.at(m.name)) {
      const Key key{m.name, address};
      const auto row = table.find(key);
      const bool present = row != table.end() && row->second == function;
      if (pending.count(key)) {
        EXPECT_FALSE(present) << std::hex << address << " is in the tables now: drop it from the pending list";
        continue;
      }
      ++checked;
      EXPECT_TRUE(row != table.end()) << std::hex << address << " (" << (function ? "function" : "inner")
                                      << ") has no row";
      if (row == table.end()) continue;
      EXPECT_EQ(row->second, function) << std::hex << address << ": the row's kind differs";
      EXPECT_NE(psp_lookup(address), nullptr) << std::hex << address << " is not registered";
    }
  }
  for (const Key& key : pending) {
    EXPECT_TRUE(listed.count(key.first) && listed.at(key.first).count(key.second))
        << key.first << " " << std::hex << key.second << " is pending but not listed";
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
