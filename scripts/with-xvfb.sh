#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server of its own.
# Usage: with-xvfb.sh [--reset] [--fbdir DIR] [WxHxD] -- command args...
#   --reset       the server resets whenever its last client leaves, as a bare Xvfb or
#                 xinit does (by default it keeps running with -noreset)
#   --fbdir DIR   the server keeps its screen in DIR/Xvfb_screen0 (XWD), readable without
#                 being a client
#   --busy        the server sleeps 100 ms before each wait for its clients, as on a loaded
#                 machine, so that what clients do meanwhile reaches it at once (strace)
set -euo pipefail
screen=1024x768x24
options=(-noreset)
wrapper=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    case $1 in
    --reset) options=() ;;
    --fbdir) options+=(-fbdir "$2"); shift ;;
    --busy) wrapper=(strace -qq -o /dev/null -e trace=epoll_wait -e inject=epoll_wait:delay_enter=100000) ;;
    *) screen=$1 ;;
    esac
    shift
done
[ "${1:-}" = "--" ] && shift
# The server picks a free display number itself and reports it once it accepts clients,
# so tests running side by side never race for the same number.
number=$(mktemp)
"${wrapper[@]}" Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "${options[@]}" 3>"$number" \
    >/dev/null 2>&1 &
xvfb=$!
stop() {
    # Under strace the server is strace's child: end it first, strace then ends by itself.
    local server
    server=$(ps -o pid= --ppid $xvfb 2>/dev/null || true)
    [ -n "$server" ] && kill $server 2>/dev/null
    kill $xvfb 2>/dev/null || true
    wait $xvfb 2>/dev/null || true
    rm -f "$number"
}
trap stop EXIT
for _ in $(seq 1 100); do [ -s "$number" ] && break; sleep 0.1; done
[ -s "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$number")"
unset QT_QPA_PLATFORM
"$@"
