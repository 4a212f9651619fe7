// Reading GuestTest's one call log: rows of a callee's name and the argument registers (a0-a3,
// then t0-t3) a case lists, views of one callee's calls, and a fixture that reads the log as lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"

struct call_row {
  std::string name;
  std::vector<u32> args;
  bool operator==(const call_row&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const call_row& c) {
  os << c.name << "(" << std::hex;
  for (std::size_t i = 0; i < c.args.size(); ++i) os << (i ? ", 0x" : "0x") << c.args[i];
  return os << std::dec << ")";
}

// The log as rows shaped like `want`: row i keeps as many argument registers as want[i] lists,
// a row past the end of `want` keeps none. EXPECT_EQ(rows_like(call_log, want), want) so checks
// the callees, their order and every argument the table names.
inline std::vector<call_row> rows_like(const std::vector<guest_call>& log, const std::vector<call_row>& want) {
  std::vector<call_row> out;
  for (std::size_t i = 0; i < log.size(); ++i) {
    call_row row{log[i].name, {}};
    const std::size_t n = i < want.size() ? want[i].args.size() : 0;
    for (std::size_t k = 0; k < n && k < 8; ++k) row.args.push_back(log[i].arg(static_cast<int>(k)));
    out.push_back(std::move(row));
  }
  return out;
}

// The same with `n` argument registers in every row (a log of callees that all take n).
inline std::vector<call_row> rows_of(const std::vector<guest_call>& log, std::size_t n) {
  std::vector<call_row> out;
  for (const guest_call& c : log) {
    call_row row{c.name, {}};
    for (std::size_t k = 0; k < n && k < 8; ++k) row.args.push_back(c.arg(static_cast<int>(k)));
    out.push_back(std::move(row));
  }
  return out;
}

// EXPECT_TRUE(calls_match(call_log, want)): the log read as rows_like reads it equals `want`;
// a failure prints both tables.
inline ::testing::AssertionResult calls_match(const std::vector<guest_call>& log, const std::vector<call_row>& want) {
  const std::vector<call_row> got = rows_like(log, want);
  if (got == want) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "calls logged:";
  for (const call_row& r : got) failure << "\n  " << r;
  failure << "\ncalls expected:";
  for (const call_row& r : want) failure << "\n  " << r;
  return failure;
}

// One call of a callee by its first four argument registers.
struct call_args {
  u32 a0, a1, a2, a3;
  bool operator==(const call_args&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const call_args& c) {
  return os << std::hex << "{0x" << c.a0 << ", 0x" << c.a1 << ", 0x" << c.a2 << ", 0x" << c.a3 << "}" << std::dec;
}

// The calls of one callee in GuestTest's call log, read as a list of call_args in their order. It
// holds nothing itself: what it shows is the one log at the time it is read, so the order across
// callees stays in that log. clear() drops the callee's calls from the log.
class callee_calls {
 public:
  callee_calls() = default;
  // Reads the calls of `fn` (a guest address, or a NID when `firmware`) from here on: as a fresh
  // list starts empty, calls of it logged before are dropped from the log. `width`: how many
  // argument registers the callee takes (all() reads the rest as 0).
  void bind(std::vector<guest_call>& log, u32 fn, bool firmware = false, int width = 4) {
    log_ = &log;
    fn_ = fn;
    firmware_ = firmware;
    width_ = width;
    clear();
  }
  std::vector<call_args> all() const { return first(width_); }
  // The calls with only their first n argument registers, the rest read as 0: for a callee whose
  // later registers hold nothing it takes.
  std::vector<call_args> first(int n) const {
    std::vector<call_args> out;
    if (log_ == nullptr) return out;
    for (const guest_call& c : *log_) {
      if (!is_callee(c)) continue;
      u32 a[4] = {};
      for (int i = 0; i < n && i < 4; ++i) a[i] = c.a[i];
      out.push_back({a[0], a[1], a[2], a[3]});
    }
    return out;
  }
  // Argument register n (a0-a3, t0-t3) of each call.
  std::vector<u32> arg(int n) const {
    std::vector<u32> out;
    if (log_ == nullptr) return out;
    for (const guest_call& c : *log_) {
      if (is_callee(c)) out.push_back(c.arg(n));
    }
    return out;
  }
  // The logged calls themselves, in order.
  std::vector<guest_call> calls() const {
    std::vector<guest_call> out;
    if (log_ == nullptr) return out;
    for (const guest_call& c : *log_) {
      if (is_callee(c)) out.push_back(c);
    }
    return out;
  }
  operator std::vector<call_args>() const { return all(); }
  std::size_t size() const { return all().size(); }
  bool empty() const { return all().empty(); }
  call_args operator[](std::size_t i) const { return all().at(i); }
  call_args back() const {
    const std::vector<call_args> v = all();
    return v.at(v.size() - 1);  // out of range (a failed test) when there was no call
  }
  call_args front() const { return all().at(0); }
  void clear() {
    if (log_ == nullptr) return;
    std::erase_if(*log_, [this](const guest_call& c) { return is_callee(c); });
  }
  friend bool operator==(const callee_calls& a, const std::vector<call_args>& b) { return a.all() == b; }
  friend std::ostream& operator<<(std::ostream& os, const callee_calls& c) {
    os << "{";
    for (const call_args& k : c.all()) os << " " << k;
    return os << " }";
  }

 private:
  bool is_callee(const guest_call& c) const { return c.firmware == firmware_ && c.fn == fn_; }
  std::vector<guest_call>* log_ = nullptr;
  u32 fn_ = 0;
  bool firmware_ = false;
  int width_ = 4;
};

// One argument register of each call of one callee in GuestTest's call log, read as a list of
// words in call order (a view as callee_calls is: clear() drops the callee's calls from the log).
class callee_arg_list {
 public:
  callee_arg_list() = default;
  // Register `n` (0-3 a0-a3, 4-7 t0-t3) of each call of `fn` (a NID when `firmware`), from here
  // on (see callee_calls::bind).
  void bind(std::vector<guest_call>& log, u32 fn, int n, bool firmware = false) {
    calls_.bind(log, fn, firmware);
    n_ = n;
  }
  std::vector<u32> all() const { return calls_.arg(n_); }
  operator std::vector<u32>() const { return all(); }
  std::size_t size() const { return all().size(); }
  bool empty() const { return all().empty(); }
  u32 operator[](std::size_t i) const { return all().at(i); }
  u32 back() const {
    const std::vector<u32> v = all();
    return v.at(v.size() - 1);  // out of range (a failed test) when there was no call
  }
  u32 front() const { return all().at(0); }
  void clear() { calls_.clear(); }
  friend bool operator==(const callee_arg_list& a, const std::vector<u32>& b) { return a.all() == b; }
  friend std::ostream& operator<<(std::ostream& os, const callee_arg_list& c) {
    os << "{" << std::hex;
    for (u32 w : c.all()) os << " 0x" << w;
    return os << std::dec << " }";
  }

 private:
  callee_calls calls_;
  int n_ = 0;
};

// The first n argument registers of each call of one callee in GuestTest's call log, one list
// of words per call in call order (a view as callee_calls is).
class callee_words {
 public:
  callee_words() = default;
  // Registers 0..n-1 (a0-a3, then t0-t3) of each call of `fn` (a NID when `firmware`), from
  // here on (see callee_calls::bind).
  void bind(std::vector<guest_call>& log, u32 fn, int n, bool firmware = false) {
    calls_.bind(log, fn, firmware);
    n_ = n;
  }
  std::vector<std::vector<u32>> all() const {
    std::vector<std::vector<u32>> out;
    std::vector<std::vector<u32>> regs;
    for (int k = 0; k < n_; ++k) regs.push_back(calls_.arg(k));
    const std::size_t count = regs.empty() ? 0 : regs[0].size();
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<u32> row;
      for (int k = 0; k < n_; ++k) row.push_back(regs[k][i]);
      out.push_back(std::move(row));
    }
    return out;
  }
  operator std::vector<std::vector<u32>>() const { return all(); }
  std::size_t size() const { return all().size(); }
  bool empty() const { return all().empty(); }
  std::vector<u32> operator[](std::size_t i) const { return all().at(i); }
  std::vector<u32> back() const {
    const std::vector<std::vector<u32>> v = all();
    return v.at(v.size() - 1);  // out of range (a failed test) when there was no call
  }
  std::vector<u32> front() const { return all().at(0); }
  void clear() { calls_.clear(); }
  friend bool operator==(const callee_words& a, const std::vector<std::vector<u32>>& b) { return a.all() == b; }
  friend std::ostream& operator<<(std::ostream& os, const callee_words& c) {
    os << "{" << std::hex;
    for (const std::vector<u32>& row : c.all()) {
      os << " {";
      for (u32 w : row) os << " 0x" << w;
      os << " }";
    }
    return os << std::dec << " }";
  }

 private:
  callee_calls calls_;
  int n_ = 0;
};

// The calls of one callee in GuestTest's call log, each read as a Row (a test's own record of
// the registers it checks) by `read`, in call order: a view as callee_calls is, so a fixture's
// list of requests keeps its shape while the order across callees stays in the one log.
template <typename Row>
class callee_rows {
 public:
  using reader = std::function<Row(const guest_call&)>;
  callee_rows() = default;
  // The calls of `fn` (a NID when `firmware`) from here on (see callee_calls::bind).
  void bind(std::vector<guest_call>& log, u32 fn, reader read, bool firmware = false) {
    calls_.bind(log, fn, firmware);
    read_ = std::move(read);
  }
  std::vector<Row> all() const {
    std::vector<Row> out;
    for (const guest_call& c : calls_.calls()) out.push_back(read_(c));
    return out;
  }
  operator std::vector<Row>() const { return all(); }
  std::size_t size() const { return calls_.calls().size(); }
  bool empty() const { return size() == 0; }
  Row operator[](std::size_t i) const { return all().at(i); }
  Row back() const {
    const std::vector<Row> v = all();
    return v.at(v.size() - 1);  // out of range (a failed test) when there was no call
  }
  Row front() const { return all().at(0); }
  void clear() { calls_.clear(); }
  friend bool operator==(const callee_rows& a, const std::vector<Row>& b) { return a.all() == b; }
  friend std::ostream& operator<<(std::ostream& os, const callee_rows& c) {
    return os << ::testing::PrintToString(c.all());
  }

 private:
  callee_calls calls_;
  reader read_;
};

// Lines of "name r1 r2 ..." with the argument registers a fake names (of a0-a3, t0-t3), each in
// decimal as an unsigned word: CallLinesTest's lines, written by register.
class LineLogTest : public CallLinesTest {
 protected:
  // A logging fake whose calls lines() reads with its first `argc` argument registers (a
  // firmware one with fake_hle_line).
  void fake_line(u32 address, const char* name, int argc, std::function<void()> body = {}) {
    logged_line(address, name, args_line(first_regs(argc), word_form::unsigned_number), std::move(body));
  }
  void fake_hle_line(u32 nid, const char* name, int argc, std::function<void()> body = {}) {
    logged_hle_line(nid, name, args_line(first_regs(argc), word_form::unsigned_number), std::move(body));
  }
  // The same with the registers the line shows named.
  void fake_line(u32 address, const char* name, std::vector<int> args, std::function<void()> body = {}) {
    logged_line(address, name, args_line(std::move(args), word_form::unsigned_number), std::move(body));
  }
  // A braced list of registers ({R_A2}) takes this one, not the count above.
  void fake_line(u32 address, const char* name, std::initializer_list<int> args, std::function<void()> body = {}) {
    fake_line(address, name, std::vector<int>(args), std::move(body));
  }
  // A line fake that answers v0.
  void line_fn(u32 address, const char* name, std::vector<int> args = {}, u32 v0 = 0) {
    fake_line(address, name, std::move(args), [v0] { guest_regs.r[R_V0] = v0; });
  }
  static std::vector<int> first_regs(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(R_A0 + i);
    return out;
  }
};
