// The bounded reports and their list. Objects join the list during static initialisation (one
// thread) and never leave it, so the run report walks it without a lock.
#include "host/core/diag.h"

#include <cstdarg>

namespace {

const diag_limit* s_first = nullptr;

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
