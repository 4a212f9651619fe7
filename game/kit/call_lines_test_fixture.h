// CallLinesOf<Fixture> (CallLinesTest for a plain GuestTest): a fixture whose tests compare the
// calls a body made as lines of text ("sound a1=3", "motion 1001 10 0 0"), read from the one call
// log. Each logging fake says how its call reads as a line: its name alone, or a line written from
// the call's entry registers (args_line: its registers' words, signed, unsigned or named). A fake that must show what it finds in memory when it is called (a
// field of a record it is handed, a stack argument) adds that to its own line with note(); the
// order and the callee still come from the call log. clear_log() clears the log and the notes.
#pragma once

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/kit/guest_test.h"

template <class Fixture>
class CallLinesOf : public Fixture {
 protected:
  using Lines = std::vector<std::string>;
  using Line = std::function<std::string(const guest_call&)>;

  // A logging fake at `address` whose calls read as `line` (as `name` when no line is given).
  void logged_line(u32 address, const char* name, Line line, std::function<void()> body = {},
                   guest_fake_options options = {}) {
    if (line) {
      lines_of[address] = std::move(line);
    } else {
      lines_of.erase(address);
    }
    own.insert(address);
    this->fake_logged(address, name, std::move(body), options);
  }
  // The same for a firmware function (by NID): its calls go into the one log as well.
  void logged_hle_line(u32 nid, const char* name, Line line, std::function<void()> body = {},
                       guest_fake_options options = {}) {
    if (line) {
      hle_lines_of[nid] = std::move(line);
    } else {
      hle_lines_of.erase(nid);
    }
    own_hle.insert(nid);
    this->fake_hle_logged(nid, name, std::move(body), options);
  }
  // A name built at run time, kept for the whole test (a logging fake keeps the pointer it is given).
  const char* keep_name(const std::string& name) { return kept_names.emplace_back(name).c_str(); }
  // How a line shows an argument word: a signed or an unsigned decimal number, or an unsigned one
  // after its register's name ("a1=3").
  enum class word_form { signed_number, unsigned_number, named_register };
  // The line writer of the argument registers `args` (a0-a3, t0-t3): the callee's name and each
  // register's word in the order given, in `form`.
  static Line args_line(std::vector<int> args, word_form form) {
    for (const int r : args) EXPECT_TRUE(r >= R_A0 && r <= R_T3) << "register " << r << " is no argument";
    return [args = std::move(args), form](const guest_call& c) {
      static constexpr const char* NAMES[] = {"a0", "a1", "a2", "a3", "t0", "t1", "t2", "t3"};
      std::string line = c.name;
      for (const int r : args) {
        if (r < R_A0 || r > R_T3) continue;  // refused above
        const u32 word = c.arg(r - R_A0);
        line += " ";
        if (form == word_form::named_register) line += std::string(NAMES[r - R_A0]) + "=";
        line += form == word_form::signed_number ? std::to_string(static_cast<s32>(word)) : std::to_string(word);
      }
      return line;
    };
  }
  // A logging fake whose calls read as "name a1=N".
  void logged_with_a1(u32 address, const char* name, std::function<void()> body = {}) {
    logged_line(address, name, args_line({R_A1}, word_form::named_register), std::move(body));
  }
  // A logging fake whose calls read as "name" and the entry registers `args` (a0-a3, t0-t3), in
  // the order given, each as a signed number.
  void logged_args(u32 address, const char* name, std::vector<int> args, std::function<void()> body = {}) {
    logged_line(address, name, args_line(std::move(args), word_form::signed_number), std::move(body));
  }
  // From a logging fake's body: what it read at call time, added to the line of the call it is
  // answering (the last one logged). The note keeps a copy of that call, so a log cleared by other
  // means than clear_log() cannot lend it to a later call.
  void note(const std::string& text) {
    const size_t i = this->call_log.size() - 1;
    notes[i] = {this->call_log[i], text};
  }

  // The line of call_log[i].
  std::string line(size_t i) const {
    const guest_call& c = this->call_log[i];
    const std::map<u32, Line>& written_by = c.firmware ? hle_lines_of : lines_of;
    const auto written = written_by.find(c.fn);
    std::string text = written != written_by.end() ? written->second(c) : c.name;
    const auto noted = notes.find(i);
    if (noted != notes.end() && same_call(noted->second.call, c)) text += noted->second.text;
    return text;
  }
  // The lines of the calls since SetUp (or the last clear_log()), in order: only those of these
  // fakes, as a logging fake the base fixture keeps for its own ends (its slot requests) is none.
  Lines lines() const {
    Lines out;
    for (size_t i = 0; i < this->call_log.size(); ++i) {
      const guest_call& c = this->call_log[i];
      if ((c.firmware ? own_hle : own).count(c.fn) != 0) out.push_back(line(i));
    }
    return out;
  }
  void clear_log() {
    this->call_log.clear();
    notes.clear();
  }
  // Drops only these fakes' calls from the log (the other logged calls stay), with the notes.
  void clear_lines() {
    std::erase_if(this->call_log,
                  [this](const guest_call& c) { return (c.firmware ? own_hle : own).count(c.fn) != 0; });
    notes.clear();
  }
  // a0 of the last call logged under `name`, or 0 when there was none.
  u32 a0_of(const std::string& name) const {
    for (size_t i = this->call_log.size(); i-- > 0;) {
      if (this->call_log[i].name == name) return this->call_log[i].arg(0);
    }
    return 0;
  }

 private:
  struct Note {
    guest_call call;
    std::string text;
  };
  static bool same_call(const guest_call& a, const guest_call& b) {
    return a.fn == b.fn && a.firmware == b.firmware && a.name == b.name && a.ra == b.ra &&
           std::memcmp(a.a, b.a, sizeof a.a) == 0 && std::memcmp(a.f, b.f, sizeof a.f) == 0;
  }
  std::map<u32, Line> lines_of;
  std::map<u32, Line> hle_lines_of;
  std::map<size_t, Note> notes;
  std::deque<std::string> kept_names;
  std::set<u32> own, own_hle;
};

using CallLinesTest = CallLinesOf<GuestTest>;
