// Bounded diagnostics: a report that can repeat without end (a bad guest access, an unknown
// firmware call, a missing interrupt handler) prints its first N messages, then only counts. Each
// report is one diag_limit object with its area's prefix, defined at namespace scope of the unit
// that reports; all of them are listed, with their counts, at the end of the run report. Any
// thread may count.
#pragma once

#include <atomic>
#include <cstdio>

#include "host/core/types.h"

class diag_limit {
 public:
  // `prefix` opens every message report() prints ("tarrow", "skql", ...: one per area; empty
  // for a report whose message carries none); `what` names the report in the run report. Both
  // are static text.
  diag_limit(const char* prefix, const char* what, u64 limit);
  diag_limit(const diag_limit&) = delete;
  diag_limit& operator=(const diag_limit&) = delete;

  // Counts one occurrence and answers its number (1 for the first).
  u64 note() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
  // Counts one occurrence; true while it is among the first `limit` (the caller prints it).
  bool print_next() { return note() <= limit_; }
  // Counts one occurrence and, while it is among the first `limit`, prints "<prefix>: <message>\n"
  // to stderr (the message alone for an empty prefix). True when it printed.
  [[gnu::format(gnu_printf, 2, 3)]] bool report(const char* format, ...);

  u64 count() const { return count_.load(std::memory_order_relaxed); }
  u64 limit() const { return limit_; }
  const char* what() const { return what_; }
  // Starts counting afresh (a module's reset, tests).
  void reset() { count_.store(0, std::memory_order_relaxed); }

 private:
  friend void diag_print_counts(std::FILE* stream);
  const char* prefix_;
  const char* what_;
  u64 limit_;
  std::atomic<u64> count_{0};
  const diag_limit* next_;
};

// One line per report that counted anything: its name, the count and how many were printed.
void diag_print_counts(std::FILE* stream);

// The runtime's messages. Each goes out through diag_print with its channel (the area that
// speaks: "net", "cheats", "notice", ...) and its level; the text is printed as given, with its
// own prefix and line end. Errors and warnings go to standard error, notes to standard output,
// traces to standard error and only while their channel's trace is on. A channel's trace is on
// while its variable is set to 1 (platform::env_flag): SKQL_TRACE_<CHANNEL> ("notice":
// SKQL_TRACE_NOTICE), or for the runtime core's channels, named "tarrow_<name>",
// TARROW_TRACE_<NAME>. This is the one switch of every trace; a unit that asks often keeps the
// answer it read at its start. Any thread may print.
enum class diag_level { error, warning, note, trace };
[[gnu::format(gnu_printf, 3, 4)]] void diag_print(const char* channel, diag_level level, const char* format, ...);
// True when the channel's trace is on (a trace whose text costs work to make asks first).
bool diag_trace_on(const char* channel);
// From now on diag_print writes notes to `notes` and errors, warnings and traces to `problems`;
// null gives the stream back to standard output or standard error. For a program that runs a
// printing routine many times and reads none of its lines (a fuzz target, a benchmark); the
// streams stay open while they are in use.
void diag_redirect(std::FILE* notes, std::FILE* problems);
