#!/usr/bin/env bash
# Runs the screen reader Orca against the real program and checks what it says, from the
# keyboard alone: Orca speaks through speech-dispatcher and espeak-ng into a null sound
# device, under Xvfb with a window manager, and what it said is read from its debug file.
# Orca itself speaks English; the program's texts are Japanese or English.
# Usage: orca.sh <marovel> [japanese|english]
# One private D-Bus session for the accessibility bus, Orca and the program.
e2e_session=xvfb-bus
source "$(dirname "$0")/lib.sh"
app=$1 language=${2:-japanese}
here=$(cd "$(dirname "$0")" && pwd)

# The names Orca says for the controls, and the copy's confirmation (with the size copied as
# its first number), in the program's language.
case $language in
japanese)
    app_env=()
    top_left=左上の色 top_right=右上の色 bottom_left=左下の色 bottom_right=右下の色
    cell_text=仮文字列 width='幅 text' width_unit=幅の単位 height='高さ text' height_unit=高さの単位
    padding=内部余白 copy=ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ copied='コピーしました [0-9]+ バイト'
    output=完成ＨＴＭＬ spacing=罫線の幅 rows=縦の桁数 columns=横の桁数
    ;;
english)
    app_env=(env LANG=en_US.UTF-8)
    top_left='Top-left colour' top_right='Top-right colour' bottom_left='Bottom-left colour'
    bottom_right='Bottom-right colour' cell_text='Cell text' width='Width text'
    width_unit='Width unit' height='Height text' height_unit='Height unit' padding='Cell padding'
    copy='Copy to clipboard' copied='Copied [0-9]+ bytes' output='HTML output'
    spacing='Cell spacing' rows='Number of rows' columns='Number of columns'
    ;;
*) fail "language '$language' is neither japanese nor english" ;;
esac
# pyatspi and Orca's own modules are Debian's, for Debian's python3.
python=/usr/bin/python3

log=$work/orca.log
orca= terminal=

# What Orca said, one utterance a line.
# Parsed again only when the debug file has grown, so that waiting costs next to nothing.
parsed_size=-1
said() {
    local size
    size=$(stat -c %s "$log" 2>/dev/null || echo 0)
    if [ "$size" != "$parsed_size" ]; then
        "$python" "$here/orca_speech.py" "$log" >"$work/said.txt" 2>/dev/null || true
        parsed_size=$size
    fi
    tail -n +"$((${1:-0} + 1))" "$work/said.txt"
}
count() { said | wc -l; }
mark=0
said_since_mark() { said "$mark"; }
# hears <regex>: whether Orca said a matching utterance since the mark.
hears() { said_since_mark | grep -Eq -- "$1"; }
# Whether Orca has written nothing to its debug file for a second: it has dealt with every
# event so far, so what the next key makes it say is told apart from what came before.
idle_size=-1 idle_since=0
orca_idle() {
    local size now
    size=$(stat -c %s "$log" 2>/dev/null || echo 0)
    now=$(date +%s%N)
    if [ "$size" != "$idle_size" ]; then
        idle_size=$size idle_since=$now
        return 1
    fi
    ((now - idle_since >= 1000000000))
}
# press <key> <regex> [seconds]: once Orca is idle, presses the key and waits until Orca says
# the text.
press() {
    wait_until 60 "Orca to finish with the last key" orca_idle
    mark=$(count)
    xdotool key --clearmodifiers "$1"
    wait_until "${3:-60}" "Orca to say /$2/ after $1 (said: $(said_since_mark | tr '\n' '|' | cut -c1-300))" \
        hears "$2"
}
# Leaving a box, or the program writing a spin box's number, takes its selection away without
# the user asking: that is no news to tell, least of all before the name or number.
unselected='unselected|選択解除'
# quiet_since <line> <what>: presses a Shift, which does nothing; Orca echoes it only after
# every event that came before it. Nothing said from <line> on may speak of a selection taken
# away.
quiet_since() {
    press Shift_L '^left shift'
    ! said "$1" | grep -Eq -- "$unselected" ||
        fail "after $2 Orca spoke of a selection taken away: $(said "$1" | tr '\n' '|' | cut -c1-300)"
}
# press_quietly <key> <regex>: press, then nothing said about a selection taken away.
press_quietly() {
    press "$1" "$2"
    quiet_since "$mark" "$1"
}
# copy_quietly: presses Copy, which has the focus, and waits for the copy's confirmation. The
# copy alone is heard: the output box's text that Copy selects and lets go again is no news
# (Orca said "Text unselected." first). What the key made Orca say ends where it echoes a Shift
# pressed after it, once it has dealt with every event before.
copy_mark=0
copy_quietly() {
    press space "$copied"
    copy_mark=$mark
    press Shift_L '^left shift'
    local copying
    copying=$(said "$copy_mark" | sed '/^left shift/,$d; s/ *$//' | grep -v '^space$' || true)
    if grep -Evq -- "^(notification )?($copied)\.?\$" <<<"$copying"; then
        fail "Copy said more than the copy: $(tr '\n' '|' <<<"$copying")"
    fi
}
show_speech() {
    echo "--- Orca said:" >&2
    said | cut -c1-200 >&2
    # MAROVEL_ORCA_LOG=<file> keeps Orca's whole debug file of a failed run.
    [ -z "${MAROVEL_ORCA_LOG:-}" ] || cp "$log" "$MAROVEL_ORCA_LOG"
}
# Orca first: it says goodbye through speech-dispatcher on its way out.
finish() {
    local status=$?
    [ "$status" -eq 0 ] || show_speech
    if [ -n "$orca" ]; then
        kill "$orca" 2>/dev/null || true
        local deadline=$((SECONDS + 20))
        while kill -0 "$orca" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
        kill -9 "$orca" 2>/dev/null || true
    fi
    [ -z "$terminal" ] || kill "$terminal" 2>/dev/null || true
    # Otherwise it would stay a few seconds after the test.
    local speechd
    speechd=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
    [ -z "$speechd" ] || kill "$speechd" 2>/dev/null || true
    cleanup
    exit "$status"
}
trap finish EXIT

# Sound: speech-dispatcher blocks on a missing sound device. A private copy of its settings
# sends espeak-ng's speech to ALSA, and ALSA's default device here discards it.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
mkdir -p "$XDG_CONFIG_HOME"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
printf '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' \
    >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
# Started here, where Orca finds it, so that the test knows it and ends it.
speechd_socket=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
speech-dispatcher --spawn --communication-method unix_socket --socket-path "$speechd_socket" \
    >"$work/speechd.out" 2>&1 </dev/null
wait_until 60 "speech-dispatcher to listen" test -S "$speechd_socket"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.out" 2>&1 &
pids+=($!)
# Asked before it owns its name, the session bus would start a second launcher.
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_until 60 "the accessibility bus" a11y_bus_up
# Without a window manager the keyboard focus goes nowhere when a dialog closes.
openbox --sm-disable >"$work/openbox.out" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 30 "openbox to manage the screen" wm_running

# Orca refuses to start while any other Orca runs for the same user (pgrep -u), be it the
# desktop's own screen reader or this test from another clone. In a process namespace of its
# own it sees only itself. Where no namespace can be made, another Orca is said plainly.
own_processes=()
for try in "unshare --pid --fork --mount-proc" \
    "unshare --user --map-current-user --pid --fork --mount-proc"; do
    if $try true 2>/dev/null; then
        read -ra own_processes <<<"$try"
        break
    fi
done
if [ ${#own_processes[@]} -eq 0 ] && other=$(pgrep -u "$(id -u)" -x orca); then
    fail "another Orca runs for this user (pid $(echo $other)); Orca starts no second one"
fi

# Orca writes its debug file through a block buffer: lines would wait in it while Orca is
# idle. On a terminal Python writes line by line, so Orca writes to one, and `script` copies
# the terminal into the file as it comes. There is no braille display to look for.
script -q -f -c "exec ${own_processes[*]} orca --disable braille --debug-file=/dev/tty" "$log" \
    </dev/null >/dev/null 2>&1 &
terminal=$!
# Orca is script's child, or unshare's below it.
orca_started() {
    local parent
    for parent in "$terminal" $(pgrep -P "$terminal" -x unshare); do
        orca=$(pgrep -P "$parent" -x orca) && return 0
    done
    return 1
}
wait_until 60 "Orca to start" orca_started
orca_speaking() {
    hears '^Screen reader on' && return 0
    kill -0 "$orca" 2>/dev/null || fail "Orca ended before it spoke: $(tail -n 4 "$log" | tr '\r\n' '  ')"
    return 1
}
wait_until 60 "Orca to start speaking" orca_speaking

# Qt turns its bridge on because the bus reports a screen reader, as on a desktop.
launch_app "${app_env[@]}"

# 1. The window is greeted as a main window: a frame, or with no role word, never a dialog,
# which would tell the user that a modal dialog stands in the way.
wait_until 60 "Orca to greet the window" hears '^Marovel ver0.6'
greeting=$(said | grep -m 1 '^Marovel ver0.6')
grep -Eq '^Marovel ver0.6( frame)?( Ver0.6 |\.?$)' <<<"$greeting" ||
    fail "the window was greeted as: $greeting"
# The colour of the focused colour button, at start and after a confirmed colour.
wait_until 60 "the first button with its colour" hears '^#FFFF00'
said | grep -q "$top_left push button" || fail "the first button was not announced"
press space '色を選択|Select Colou?r|dialog'
press alt+h 'HTML'
wait_until 60 "Orca to finish with the last key" orca_idle
mark=$(count)
xdotool type --delay 40 '#3b0000'
press Return '^#3B0000'
said_since_mark | grep -q "$top_left push button" || fail "the focus did not come back to the button"
press Tab '^#FF00FF'

# 2. Tab by Tab to the copy button; Copy is confirmed with the size copied. Shift+Tab out of
# the cell text and Tab back: the name and colour, nothing about its selection.
for name in "$bottom_left" "$bottom_right" "$cell_text"; do
    press_quietly Tab "^$name"
done
press_quietly shift+Tab "^$bottom_right"
press_quietly Tab "^$cell_text"
for name in "$width" "$width_unit" "$height" "$height_unit" "$padding" "$copy"; do
    press_quietly Tab "^$name"
done
copy_quietly
spoken=$(said "$copy_mark" | grep -Eo -- "$copied" | grep -Eo '[0-9]+' | head -n 1)
copied_bytes=$(clipboard | wc -c)
[ "$spoken" = "$copied_bytes" ] || fail "Orca said $spoken bytes; the clipboard holds $copied_bytes"
grep -q 'bgcolor="#3B0000"' <(clipboard) || fail "the clipboard lacks the chosen colour"

# 3. Tab into the output box: its name and no more than a line, not the whole table. What
# the Tab made Orca say ends where it echoes the next key, a Shift that does nothing. Shift+Tab
# back to Copy on the way says the button alone.
press_quietly Tab "$output"
press_quietly shift+Tab "^$copy"
# Copy again, now that the reader has met the output box and its selection.
copy_quietly
before=$(count)
press Tab "$output"
quiet_since "$before" Tab
entering=$(said "$before" | sed '/^left shift/,$d' | grep -v '^tab $' || true)
chars=$(printf '%s' "$entering" | tr -d '\n' | wc -m)
[ "$chars" -lt 300 ] || fail "entering the output box said $chars characters: $entering"
[ "$(grep -o '<T[DH]' <<<"$entering" | wc -l)" -le 1 ] || fail "entering the output box read the table"
# The whole table is still there to read: the caret goes from its first character to its
# last. (That a reader gets every character is checked over the bus by atspi_check.py.)
press Home '^<$'
press End '^blank'
press Left '^>$'

# 4. The rows box is a spin button that says each new number, and no more.
press Tab "^$spacing"
press_quietly Tab "^$rows 5 spin button"
press_quietly Up '^6$'
press_quietly Up '^7$'
press_quietly Down '^6$'
# A selection the user makes is still told.
press ctrl+a 'selected'
# A number past the limit is brought back when the focus leaves, and said.
wait_until 60 "Orca to finish with the last key" orca_idle
mark=$(count)
xdotool type --delay 40 40
press Tab '^30$'
wait_until 30 "the columns box after the rows box" hears "^$columns 5 spin button"
quiet_since "$mark" "leaving the rows box"
# Back to the rows box, whose number is selected again, and a step down from it.
press_quietly shift+Tab "^$rows 30 spin button"
press_quietly Down '^29$'
# A step that takes a digit away moves the caret as well: still the number alone.
press ctrl+a 'selected'
wait_until 60 "Orca to finish with the last key" orca_idle
mark=$(count)
xdotool type --delay 40 10
press Tab "^$columns"
press_quietly shift+Tab "^$rows 10 spin button"
press_quietly Down '^9$'
# Nor after the colour dialog: the window is greeted again without a dialog's role.
if greetings=$(said | grep '^Marovel ver0.6' | grep -Ev '^Marovel ver0.6( frame)?( Ver0.6 |\.?$)'); then
    fail "the window was greeted as: $greetings"
fi
echo "Orca ($language): the window, the colour buttons, the copy, the output box and the rows spin button speak as they should"
