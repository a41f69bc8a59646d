#!/usr/bin/env bash
# A large clipboard pasted into the cell text box at 30 x 30 cells, then the copy button,
# driven like a person under Xvfb: the program keeps running, the clipboard gets the whole
# table, the output box shows what it showed before, and Qt reports no layout trouble.
# Usage: largetext.sh <marovel> <generate_table> [cell text length, default 3000] [keys]
# Prints the CPU time the copy click took and the program's peak memory. With a number of
# keys, it then types that many letters into the cell text box, each regenerating the whole
# table, and prints the CPU time they took until the program is idle again.
e2e_session=xvfb
source "$(dirname "$0")/lib.sh"
app=$1 gen=$2 length=${3:-3000} keys=${4:-0}

start_app
shot() { import -window "$wid" -crop "$(area html_e)" +repage "$1"; } # the output box

replace_text tate_b 30 # 30 rows
replace_text yoko_b 30 # 30 columns
head -c "$length" /dev/zero | tr '\0' x >"$work/cell.txt"
paste_text kari "$work/cell.txt"

# The caret goes on blinking in the long cell text, and a blink changes only its column.
for i in 1 2 3 4 5 6 7 8; do
    import -window "$wid" -crop "$(area kari)" +repage "$work/kari$i.png"
    sleep 0.25
done
looks=$(md5sum "$work"/kari?.png | cut -d' ' -f1 | sort -u | wc -l)
[ "$looks" -ge 2 ] || fail "the caret in the cell text box does not blink"
for i in 2 3 4 5 6 7 8; do
    changed=$(convert "$work/kari1.png" "$work/kari$i.png" -compose difference -composite \
        -threshold 0 -format "%@" info: 2>/dev/null)
    case $changed in
    0x0+* | [123]x*) ;; # nothing, or the caret's column
    *) fail "a blink changed the cell text box beyond the caret: $changed" ;;
    esac
done

shot "$work/before.png"

# The copy is done once the program owns the clipboard, and its handlers once it is idle.
ticks=$(cpu_ticks)
click Button2
wait_until 60 "the program to take the clipboard" clipboard_taken
wait_idle
copy_ticks=$(($(cpu_ticks) - ticks))
kill -0 "$app_pid" 2>/dev/null || fail "the program died on copy"
shot "$work/after.png"
cmp -s "$work/before.png" "$work/after.png" || fail "the output box changed on copy"

want=$(("$("$gen" rows=30 cols=30 cellText= | wc -c)" + 900 * length))
got=$(xclip -o -selection clipboard | wc -c)
[ "$got" = "$want" ] || fail "the clipboard holds $got bytes, the table has $want"

# A second copy of the unchanged table gives it again.
copy_with click Button2
got=$(xclip -o -selection clipboard | wc -c)
[ "$got" = "$want" ] || fail "after the second copy the clipboard holds $got bytes, the table has $want"
kill -0 "$app_pid" 2>/dev/null || fail "the program died on the second copy"

# The copy shows its confirmation as a hint under the button for a moment.
xdotool mousemove --window "$wid" 50 145 click 1
wait_until 10 "the copy's confirmation at the button" shown hint
eval "$(xdotool getwindowgeometry --shell "$found" | sed 's/^/hint_/')"
eval "$(xdotool getwindowgeometry --shell "$wid" | sed 's/^/window_/')"
((hint_Y >= window_Y + 150)) || fail "the confirmation at $hint_Y, not under the button"
wait_until 20 "the copy's confirmation to go by itself" not_shown hint

# The output box's menu opens on the table too long to edit, by a right click and by the menu
# key, and its image copy (画像としてコピー, G) works from both.
offers_image() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx image/png; }
for how in mouse key; do
    set_clipboard "-- no image yet --"
    if [ $how = mouse ]; then
        xdotool mousemove --window "$wid" 150 112 click 3
    else
        xdotool key --clearmodifiers Menu # the box took the focus at the right click
    fi
    wait_until 20 "the output box's menu ($how)" shown menu
    xdotool key --clearmodifiers g
    wait_until 20 "the menu ($how) to close" not_shown menu
    wait_until 20 "the image copy from the output box's menu ($how)" offers_image
done
kill -0 "$app_pid" 2>/dev/null || fail "the program died at the menu"

grep -q "place-holder glyph" "$work/app.log" && fail "Qt could not lay out the text"
peak=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
hz=$(getconf CLK_TCK)
echo "cell text $length characters, table $want bytes: the copy click took" \
    "$(awk -v t="$copy_ticks" -v hz="$hz" 'BEGIN {print t / hz}') s of CPU; peak $((peak / 1024)) MB"

if ((keys > 0)); then
    click kari # the caret where the click puts it
    wait_idle
    ticks=$(cpu_ticks)
    xdotool type --delay 50 -- "$(head -c "$keys" /dev/zero | tr '\0' a)"
    wait_idle
    echo "$keys keys typed into the cell text box: $(awk -v t="$(($(cpu_ticks) - ticks))" \
        -v hz="$hz" 'BEGIN {print t / hz}') s of CPU until idle"
fi
