#!/usr/bin/env bash
# Runs the screen reader Orca against the real program and checks what it says, from the
# keyboard alone: Orca speaks through speech-dispatcher and espeak-ng into a null sound
# device, under Xvfb with a window manager, and what it said is read from its debug file.
# Usage: orca.sh <marovel>
set -euo pipefail
if [ -z "${MAROVEL_ORCA_SESSION:-}" ]; then
    # One private D-Bus session for the accessibility bus, Orca and the program.
    exec env MAROVEL_ORCA_SESSION=1 "$(dirname "$0")/../../scripts/with-xvfb.sh" -- \
        dbus-run-session -- bash "$0" "$@"
fi
app=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
# pyatspi and Orca's own modules are Debian's, for Debian's python3.
python=/usr/bin/python3

# Sound: speech-dispatcher blocks on a missing sound device. A private copy of its settings
# sends espeak-ng's speech to ALSA, and ALSA's default device here discards it.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$work/speechd"
printf '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' >>"$work/speechd/speechd.conf"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
    --log-dir "$work" >"$work/speechd.out" 2>&1 &
pids+=($!)

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.out" 2>&1 &
pids+=($!)
# Without a window manager the keyboard focus goes nowhere when a dialog closes.
openbox --sm-disable >"$work/openbox.out" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 "openbox to manage the screen" wm_running

log=$work/orca.log
orca --debug-file="$log" >"$work/orca.out" 2>&1 &
pids+=($!)

# What Orca said, one utterance a line.
said() { "$python" "$here/orca_speech.py" "$log" "${1:-0}" 2>/dev/null || true; }
count() { said | wc -l; }
mark=0
said_since_mark() { said "$mark"; }
# hears <regex>: whether Orca said a matching utterance since the mark.
hears() { said_since_mark | grep -Eq -- "$1"; }
# press <key> <regex> [seconds]: presses the key and waits until Orca says the text.
press() {
    mark=$(count)
    xdotool key --clearmodifiers "$1"
    wait_until "${3:-30}" "Orca to say /$2/ after $1 (said: $(said_since_mark | tr '\n' '|' | cut -c1-300))" \
        hears "$2"
}
show_speech() { echo "--- Orca said:" >&2; said | cut -c1-200 >&2; }
trap 'status=$?; [ $status -eq 0 ] || show_speech; cleanup; exit $status' EXIT

wait_until 60 "Orca to start speaking" hears '^Screen reader on'

# No QT_LINUX_ACCESSIBILITY_ALWAYS_ON: Qt turns its bridge on because a screen reader runs.
"$app" >"$work/app.log" 2>&1 &
pids+=($!)
find_window

# 1. The colour of the focused colour button, at start and after a confirmed colour.
wait_until 30 "the first button with its colour" hears '^#FFFF00'
said | grep -q '左上の色 push button' || fail "the first button was not announced"
press space '色を選択|dialog'
press alt+h 'HTML'
mark=$(count)
xdotool type --delay 40 '#3b0000'
press Return '^#3B0000'
said_since_mark | grep -q '左上の色 push button' || fail "the focus did not come back to the button"
press Tab '^#FF00FF'

# 2. Tab by Tab to the copy button; Copy is confirmed with the size copied.
for name in 左下の色 右下の色 仮文字列 '幅 text' 幅の単位 '高さ text' 高さの単位 内部余白 ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ; do
    press Tab "^$name"
done
press space 'コピーしました [0-9]+ バイト'
spoken=$(said_since_mark | sed -n 's/.*コピーしました \([0-9]*\) バイト.*/\1/p' | head -n 1)
copied=$(clipboard | wc -c)
[ "$spoken" = "$copied" ] || fail "Orca said $spoken bytes; the clipboard holds $copied"
grep -q 'bgcolor="#3B0000"' <(clipboard) || fail "the clipboard lacks the chosen colour"

# 3. Tab into the output box: its name and no more than a line, not the whole table. What
# the Tab made Orca say ends where it echoes the next key, a Shift that does nothing.
before=$(count)
press Tab '完成ＨＴＭＬ'
press Shift_L '^left shift'
entering=$(said "$before" | sed '/^left shift/,$d' | grep -v '^tab $' || true)
chars=$(printf '%s' "$entering" | tr -d '\n' | wc -m)
[ "$chars" -lt 300 ] || fail "entering the output box said $chars characters: $entering"
[ "$(grep -o '<T[DH]' <<<"$entering" | wc -l)" -le 1 ] || fail "entering the output box read the table"
# The whole table is still there to read: from its start, Say All reaches its end.
press Home '^<TABLE'
press KP_Add '</TABLE' 120
said_since_mark | grep -q '#3B0000' || fail "Say All missed the first cell"

# 4. The rows box is a spin button that says each new number.
press Tab '^罫線の幅'
press Tab '^縦の桁数 5 spin button'
press Up '^6$'
press Up '^7$'
press Down '^6$'
# A number past the limit is brought back when the focus leaves, and said.
press ctrl+a 'selected'
mark=$(count)
xdotool type --delay 40 40
press Tab '^30$'
wait_until 30 "the columns box after the rows box" hears '^横の桁数 5 spin button'
