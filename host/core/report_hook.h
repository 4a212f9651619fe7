// The hook run before an abnormal end (a dispatch miss with no handler, a fatal fault): the
// firmware layer installs one that prints the function trace and its zero-return list.
#pragma once

void psp_set_report_hook(void (*hook)());
void psp_run_report_hook();
