// A player-character fixture whose fakes log their calls in order ("name arg arg ..."), with
// the character's virtual table filled with logged operations. Values print in decimal, signed
// when they are small negatives, else as 0x hex.
#pragma once

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_task/object_fields/pc_test_fixture.h"

class PcLogTest : public PcTest {
 protected:
  static constexpr u32 VT_FN = 0x08C61000;  // the virtual operations' fakes, 0x100 apart

  void SetUp() override {
    PcTest::SetUp();
    for (u32 slot : {84u, 92u, 96u, 100u, 104u, 108u, 124u}) {
      psp_store_u32(TABLE + slot, VT_FN + slot * 0x10);
    }
    logged(VT_FN + 84 * 0x10, "report", {R_A1, R_A2, R_A3, R_T0});
    logged(VT_FN + 92 * 0x10, "step_a", {});
    logged(VT_FN + 96 * 0x10, "step_b", {});
    logged(VT_FN + 100 * 0x10, "step_c", {});
    logged(VT_FN + 104 * 0x10, "op104", {R_A1});
    logged(VT_FN + 108 * 0x10, "action", {R_A1, R_A2, R_A3});
  }

  static std::string num(u32 v) {
    const s32 s = static_cast<s32>(v);
    if (s > -65536 && s < 65536) return std::to_string(s);
    std::ostringstream o;
    o << "0x" << std::hex << v;
    return o.str();
  }

  // A fake at `address` that logs its name and the registers `args`, then answers v0 from
  // `result` (0 without one).
  void logged(u32 address, std::string name, std::initializer_list<int> args = {R_A0},
              std::function<u32()> result = nullptr) {
    std::vector<int> regs_(args);
    fake_fn(address, [this, name, regs_, result] {
      std::string line = name;
      for (int r : regs_) line += " " + num(kit::reg(r));
      log.push_back(line);
      kit::reg(R_V0) = result ? result() : 0;
    });
  }
  // The same, answering a fixed value.
  void answers(u32 address, std::string name, u32 v0, std::initializer_list<int> args = {}) {
    logged(address, std::move(name), args, [v0] { return v0; });
  }
  bool has(const std::string& line) const {
    for (const std::string& l : log) {
      if (l == line) return true;
    }
    return false;
  }
  int index_of(const std::string& line) const {
    for (std::size_t i = 0; i < log.size(); ++i) {
      if (log[i] == line) return static_cast<int>(i);
    }
    return -1;
  }
  std::vector<std::string> actions() const {
    std::vector<std::string> out;
    for (const std::string& l : log) {
      if (l.rfind("action ", 0) == 0) out.push_back(l);
    }
    return out;
  }

  std::vector<std::string> log;
};
