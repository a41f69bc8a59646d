#!/usr/bin/env bash
# A large table on the clipboard, then readers that give up part-way and readers that stall,
# as a clipboard manager or a killed paste does, driven like a person under Xvfb: the program's
# memory over the whole copy stays within twice the table's size beyond what it held before,
# it keeps running, and a reader that finishes afterwards gets the exact table.
# Usage: clipboard_readers.sh <marovel> <generate_table> <selection_reader> [cell text length]
#        [readers of each kind] [target]
# Prints the table's size and the program's memory before and at its peak.
e2e_session=xvfb
source "$(dirname "$0")/../e2e/lib.sh"
app=$1 gen=$2 reader=$3 length=${4:-100000} readers=${5:-8} target=${6:-UTF8_STRING}

start_app
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program died: $(tail -n 5 "$work/app.log")"; }
kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$app_pid/status"; }

replace_text tate_b 30 # 30 rows
replace_text yoko_b 30 # 30 columns
head -c "$length" /dev/zero | tr '\0' g >"$work/cell.txt"
paste_text kari "$work/cell.txt"

"$gen" rows=30 cols=30 "cellText=$(cat "$work/cell.txt")" >"$work/want.html"
table=$(stat -c %s "$work/want.html")
((table >= 90 * 1000 * 1000)) || fail "the table has only $table bytes"

# Memory from here on: what the program holds now, and its peak counted afresh.
before=$(kb VmRSS)
echo 5 >"/proc/$app_pid/clear_refs"
click Button2
wait_until 30 "the program to take the clipboard" clipboard_taken

abandoners=()
for i in $(seq 1 "$readers"); do
    "$reader" abandon 1 "$target" >/dev/null 2>"$work/abandon$i.log" &
    abandoners+=($!)
    "$reader" stall 1 "$target" >/dev/null 2>"$work/stall$i.log" &
    pids+=($!)
done
for p in "${abandoners[@]}"; do
    wait "$p" || fail "a reader that gives up found nothing to read: $(cat "$work"/abandon*.log)"
done
stalled() { [ "$(cat "$work"/stall*.log | grep -c 'stalled after 1 chunks')" = "$readers" ]; }
wait_until 120 "every stalling reader to get its first piece" stalled
alive

# A reader that finishes gets the whole table, byte for byte.
xclip -o -selection clipboard -t "$target" >"$work/got.html"
cmp "$work/want.html" "$work/got.html" || fail "the clipboard does not hold the table"
alive

peak=$(kb VmHWM)
grown=$((peak - before))
echo "table $table bytes, $readers readers giving up and $readers stalling ($target):" \
    "RSS $((before / 1024)) MB before the copy, peak $((peak / 1024)) MB," \
    "$(awk -v g="$grown" -v t="$table" 'BEGIN {printf "%.2f", g * 1024 / t}') x the table beyond"
((grown * 1024 <= 2 * table)) || fail "the peak grew by $((grown / 1024)) MB, over twice the table"
