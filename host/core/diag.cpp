// The bounded reports and their list. Objects join the list during static initialisation (one
// thread) and never leave it, so the run report walks it without a lock.
#include "host/core/diag.h"

#include <cctype>
#include <cstdarg>
#include <string>

#include "host/platform/process.h"

namespace {

const diag_limit* s_first = nullptr;
// diag_redirect's streams; null: the standard ones.
std::atomic<std::FILE*> s_notes{nullptr};
std::atomic<std::FILE*> s_problems{nullptr};

// The variable that turns the channel's trace on ("SKQL_TRACE_NOTICE").
std::string diag_trace_variable(const char* channel) {
  std::string name = channel ? channel : "";
  std::string variable = "SKQL_TRACE_";
  if (name.rfind("tarrow_", 0) == 0) {
    variable = "TARROW_TRACE_";
    name.erase(0, 7);
  }
  for (char c : name) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return variable;
}

}  // namespace

diag_limit::diag_limit(const char* prefix, const char* what, u64 limit)
    : prefix_(prefix), what_(what), limit_(limit), next_(s_first) {
  s_first = this;
}

bool diag_limit::report(const char* format, ...) {
  if (!print_next()) return false;
  if (prefix_[0] != '\0') std::fprintf(stderr, "%s: ", prefix_);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
  return true;
}

void diag_print_counts(std::FILE* stream) {
  bool any = false;
  for (const diag_limit* d = s_first; d != nullptr; d = d->next_) {
    const u64 n = d->count();
    if (n == 0) continue;
    if (!any) std::fprintf(stream, "\nbounded reports (first ones printed, the rest counted):\n");
    any = true;
    const u64 printed = n < d->limit_ ? n : d->limit_;
    std::fprintf(stream, "  %-40s %llu (%llu printed)\n", d->what_, static_cast<unsigned long long>(n),
                 static_cast<unsigned long long>(printed));
  }
}

bool diag_trace_on(const char* channel) {
  return channel && channel[0] && platform::env_flag(diag_trace_variable(channel).c_str());
}

void diag_print(const char* channel, diag_level level, const char* format, ...) {
  if (level == diag_level::trace && !diag_trace_on(channel)) return;
  std::FILE* stream = level == diag_level::note ? s_notes.load(std::memory_order_acquire)
                                                 : s_problems.load(std::memory_order_acquire);
  if (!stream) stream = level == diag_level::note ? stdout : stderr;
  va_list args;
  va_start(args, format);
  std::vfprintf(stream, format, args);
  va_end(args);
}

void diag_redirect(std::FILE* notes, std::FILE* problems) {
  s_notes.store(notes, std::memory_order_release);
  s_problems.store(problems, std::memory_order_release);
}
