// The fixture of the progress-condition tests: a GameState word, record ids answered from a
// set (every query in the one call log), capped sums answered from a map, and a run that checks ra came back.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"

class ProgressListsTest : public GuestTest {
 protected:
  static constexpr u32 GAME_STATE = 0x08B00000;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::game_sub::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    fake_logged(game::eboot::record_id_flag_test::address, "record_id_flag_test", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      // Answers with junk in the upper bytes: only the low byte counts.
      reg(R_V0) = set_ids.count(reg(R_A1)) ? 0xAB00 | 1u : 0xAB00;
    });
    fake_logged(game::eboot::record_sum_capped_9999::address, "record_sum_capped_9999", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = sums.count(reg(R_A1)) ? sums[reg(R_A1)] : 0;
    });
  }

  // Runs F as a guest caller does (the stack below sp full of a pattern), then checks ra is
  // the caller's.
  void run(u32 address) {
    call_log.clear();
    call(address);
    EXPECT_EQ(reg(R_RA), RETURN_POINT) << "ra not restored";
  }

  // Writes LIST as u16 ids at AT (no terminator added).
  static void put_ids(u32 at, const std::vector<u32>& ids) {
    for (u32 i = 0; i < ids.size(); ++i) psp_store_u16(at + 2 * i, ids[i]);
  }

  std::set<u32> set_ids;
  std::map<u32, u32> sums;
  // The ids asked about: a1 of each flag test and sum in the one call log, in call order.
  struct id_queries {
    const std::vector<guest_call>* log;
    std::vector<u32> all() const {
      std::vector<u32> out;
      for (const guest_call& c : *log) {
        if (!c.firmware && (c.fn == game::eboot::record_id_flag_test::address ||
                            c.fn == game::eboot::record_sum_capped_9999::address)) {
          out.push_back(c.arg(1));
        }
      }
      return out;
    }
    operator std::vector<u32>() const { return all(); }
    bool empty() const { return all().empty(); }
    std::size_t size() const { return all().size(); }
    friend bool operator==(const id_queries& q, const std::vector<u32>& want) { return q.all() == want; }
    friend std::ostream& operator<<(std::ostream& os, const id_queries& q) {
      return os << ::testing::PrintToString(q.all());
    }
  } queried{&call_log};
};
