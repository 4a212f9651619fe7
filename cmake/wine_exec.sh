#!/usr/bin/env bash
# Runs wine64 (or any program) without address-space randomisation where the system lets a
# process turn it off (setarch -R; a container's seccomp filter may not): wine maps the shared
# user data at a fixed address early in each process's start, and with a randomised layout
# about one start in five thousand finds that place taken and ends with status 1, its one line
# of why hidden by WINEDEBUG=-all. Every process the program starts (the wine session's own
# among them) keeps the setting.
# wine_exec.sh PROGRAM [ARGUMENTS...]
if setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R "$@"
fi
exec "$@"
