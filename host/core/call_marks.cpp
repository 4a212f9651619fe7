#include "host/core/call_marks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/core/function_table.h"
#include "host/core/return_names.h"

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

// How far back from a mark its function may start: the calls of a body are numbered from 1 up,
// some bodies in blocks (1001, 1002, ...; 230001, ...), and the largest number the game uses is
// 240001; tools/check_game_sources.py refuses one at or past this limit.
constexpr u32 MARK_CALL_NUMBER_LIMIT = 1u << 18;

// The nearest translated body at or below a mark, however many calls back (up to the marks'
// limit), named by its lowest entry: the entries at or below the mark may be the body's inner
// entries (labels the body registers under its own function), and the walk goes on past them,
// and past the gaps between them, to the body's head. Only a guess where another body lies
// between the caller and its mark: for marks the program has no rows of.
bool nearest_body_below(u32 mark, call_mark_row* call) {
  guest_fn body = nullptr;
  for (u32 n = 0; n < MARK_CALL_NUMBER_LIMIT && 4 * n < mark; ++n) {
    const u32 entry = mark - 1 - 4 * n;
    const guest_fn fn = psp_lookup(entry);
    if (!fn) continue;
    if (body && fn != body) break;  // the function below this one
    body = fn;
    *call = {entry, n};
  }
  return body != nullptr;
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

void describe_return(u32 ra, char* out, std::size_t size) {
  if ((ra & 1u) == 0) {
    std::snprintf(out, size, "0x%08X", ra);
    return;
  }
  call_mark_row calls[2];
  std::size_t found = call_marks_find(ra, calls, 2);
  if (found == 0 && nearest_body_below(ra, &calls[0])) found = 1;
  if (found == 0) {
    std::snprintf(out, size, "the mark 0x%08X of a call without a site", ra);
  } else if (found == 1) {
    std::snprintf(out, size, "call %u of 0x%08X", calls[0].number, calls[0].function);
  } else {
    std::snprintf(out, size, "call %u of 0x%08X or call %u of 0x%08X%s", calls[0].number, calls[0].function,
                  calls[1].number, calls[1].function, found > 2 ? " or another" : "");
  }
}
