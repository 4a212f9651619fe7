// A test fixture that logs the calls a front-end body makes: fakes by address or NID that record
// their name and argument registers, answer from a table of answers by name (0 otherwise) and
// keep their order, so a test compares the whole sequence of calls at once.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"

struct LoggedCall {
  std::string name;
  std::vector<u32> args;
  bool operator==(const LoggedCall& o) const { return name == o.name && args == o.args; }
};

inline std::ostream& operator<<(std::ostream& os, const LoggedCall& e) {
  os << e.name << "(";
  for (u32 a : e.args) os << std::hex << "0x" << a << " ";
  return os << ")";
}

class CallLogTest : public GuestTest {
 protected:
  std::vector<LoggedCall> events;
  std::map<std::string, std::function<u32()>> answers;

  // A fake guest function (by address) or firmware function (by NID) logging its first n
  // argument registers (a0..a3, t0..t3).
  void fn(const std::string& name, u32 address, int n) { fake_fn(address, logger(name, n)); }
  void hle(const std::string& name, u32 nid, int n) { fake_hle(nid, logger(name, n)); }

  std::vector<LoggedCall> named(const std::string& name) const {
    std::vector<LoggedCall> out;
    for (const LoggedCall& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const LoggedCall& e : events) out.push_back(e.name);
    return out;
  }

 private:
  std::function<void()> logger(const std::string& name, int n) {
    return [this, name, n] {
      static const int ARGS[] = {R_A0, R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3};
      std::vector<u32> a;
      for (int i = 0; i < n; ++i) a.push_back(reg(ARGS[i]));
      events.push_back({name, a});
      const auto it = answers.find(name);
      reg(R_V0) = it != answers.end() ? it->second() : 0;
    };
  }
};
