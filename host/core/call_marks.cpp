#include "host/core/call_marks.h"

#include <algorithm>
#include <vector>

#include "host/core/function_table.h"

#if defined(__ELF__)
// The linker's bounds of the section; absent (null) in a program without rows.
extern "C" const call_mark_row __start_skql_call_marks[] __attribute__((weak));
extern "C" const call_mark_row __stop_skql_call_marks[] __attribute__((weak));
#endif

namespace {

u32 mark_of(const call_mark_row& r) { return (r.function + 4 * r.number) | 1u; }

bool by_mark(const call_mark_row& a, const call_mark_row& b) {
  const u32 ma = mark_of(a), mb = mark_of(b);
  if (ma != mb) return ma < mb;
  return a.function < b.function;
}

// The rows sorted by mark, each once; made on first use (a report, not the run).
const std::vector<call_mark_row>& rows_by_mark() {
  static const std::vector<call_mark_row> sorted = [] {
    const std::span<const call_mark_row> rows = call_mark_rows();
    std::vector<call_mark_row> v(rows.begin(), rows.end());
    std::sort(v.begin(), v.end(), by_mark);
    v.erase(std::unique(v.begin(), v.end(),
                        [](const call_mark_row& a, const call_mark_row& b) {
                          return a.function == b.function && a.number == b.number;
                        }),
            v.end());
    return v;
  }();
  return sorted;
}

}  // namespace

std::span<const call_mark_row> call_mark_rows() {
#if defined(__ELF__)
  if (__start_skql_call_marks && __stop_skql_call_marks)
    return {__start_skql_call_marks, static_cast<std::size_t>(__stop_skql_call_marks - __start_skql_call_marks)};
#endif
  return {};
}

std::size_t call_marks_find(u32 mark, call_mark_row* out, std::size_t capacity) {
  const std::vector<call_mark_row>& rows = rows_by_mark();
  auto at = std::lower_bound(rows.begin(), rows.end(), mark,
                             [](const call_mark_row& r, u32 m) { return mark_of(r) < m; });
  std::size_t found = 0;
  for (; at != rows.end() && mark_of(*at) == mark; ++at) {
    if (psp_lookup(at->function) == nullptr) continue;
    if (found < capacity) out[found] = *at;
    ++found;
  }
  return found;
}
