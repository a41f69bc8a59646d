#!/usr/bin/env bash
# The commands of README.md and docs/*.md as a reader types them, from the
# repository root: every shell block is read, and what can run offline and quickly runs.
# - the command-line examples (build/release/app/marovel --html, --svg, --png ...) exit 0
#   and write a table or an image of the size their comment states;
# - every file or folder of the repository or of the build that a command names exists;
# - every make target named is one the Makefile has;
# - every benchmark filter named selects at least one benchmark.
# Paths under build/release/ are looked up in the build folder given.
# Usage: readme_commands.sh <source dir> <build dir> <scratch dir>
set -euo pipefail
source_dir=$(cd "$1" && pwd) build_dir=$(cd "$2" && pwd) scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/build/release/app"
scratch=$(cd "$scratch" && pwd)
# The examples write into the folder they run in; this one stands for the repository root.
ln -s "$build_dir/app/marovel" "$scratch/build/release/app/marovel"

failures=0 examples=0 paths=0 targets=0 filters=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The commands of the ```sh blocks of one file, a continued line joined to the next.
# Each line out: <file>:<line> <command, its comment included>.
commands() {
    awk -v file="${1#"$source_dir"/}" '
        /^```sh$/ { inside = 1; next }
        /^```/ { inside = 0; next }
        !inside { next }
        {
            if (joined == "") start = NR
            line = $0
            if (sub(/\\$/, "", line)) { joined = joined line; next }
            joined = joined line
            if (joined !~ /^[ \t]*(#|$)/) print file ":" start " " joined
            joined = ""
        }' "$1"
}

# A command without its comment, and its comment alone: the comment starts at the first "#"
# that follows a blank outside quotes.
split_comment() {
    awk -v part="$2" '{
        q = ""
        for (i = 1; i <= length($0); ++i) {
            c = substr($0, i, 1)
            if (q != "") { if (c == q) q = ""; continue }
            if (c == "\047" || c == "\"") { q = c; continue }
            if (c == "#" && substr($0, i - 1, 1) ~ /[ \t]/) break
        }
        print part == "code" ? substr($0, 1, i - 1) : substr($0, i + 1)
    }' <<<"$1"
}
code_of() { split_comment "$1" code; }
comment_of() { split_comment "$1" comment; }

check_example() {
    local where=$1 command=$2 comment out stated actual target
    comment=$(comment_of "$command")
    out=$scratch/stdout
    examples=$((examples + 1))
    if ! (cd "$scratch" && bash -c "$command" >"$out" 2>"$scratch/stderr" </dev/null); then
        fail "$where: exit status not 0: $command"
        cat "$scratch/stderr"
        return
    fi
    [[ -s $scratch/stderr ]] && fail "$where: wrote to standard error: $(head -c 200 "$scratch/stderr")"
    # Where the table went: the file after ">", else standard output.
    target=$(sed -n 's/.*>[ ]*\([^ ]*\).*/\1/p' <<<"$(code_of "$command")")
    [[ -n $target ]] && out=$scratch/$target
    [[ -f $out ]] || { fail "$where: no output file $target"; return; }
    case $command in
    *" --png"*)
        [[ $(head -c 8 "$out" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
            fail "$where: the output is not a PNG image"
        stated=$(grep -o '[0-9]* × [0-9]* pixels' <<<"$comment" | sed 's/ × /x/; s/ pixels//') || true
        actual=$(file -b "$out" | grep -o '[0-9]* x [0-9]*' | tr -d ' ') || true
        [[ -z $stated || $stated == "$actual" ]] ||
            fail "$where: a $actual image, the comment says $stated: $command"
        ;;
    *" --svg"*)
        head -c 5 "$out" | grep -q '^<svg' || fail "$where: the output is not an SVG image" ;;
    *)
        head -c 6 "$out" | grep -q '^<TABLE' || fail "$where: the output does not start with <TABLE"
        [[ $(tail -c 8 "$out") == '</TABLE>' ]] || fail "$where: the output does not end with </TABLE>"
        if [[ $command == *"--encoding cp932"* ]]; then
            iconv -f CP932 -t UTF-8 "$out" >/dev/null || fail "$where: the output is not CP932 text"
        else
            iconv -f UTF-8 -t UTF-8 "$out" >/dev/null || fail "$where: the output is not UTF-8 text"
        fi ;;
    esac
    # A size the comment states must be the output's.
    stated=$(grep -o '[0-9][0-9,]* bytes' <<<"$comment" | head -n 1 | tr -d ', bytes') || true
    if [[ -n $stated ]]; then
        actual=$(stat -c %s "$out")
        [[ $actual == "$stated" ]] || fail "$where: $actual bytes, the comment says $stated: $command"
    elif [[ $command == *" --html"* ]]; then
        fail "$where: the comment states no size: $command"
    fi
    rm -f "$out"
}

check_paths() {
    local where=$1 command=$2 word path previous=""
    # Words that name something in the repository or the build; globs and outputs aside.
    for word in $(code_of "$command"); do
        [[ $previous == ">" || $previous == ">>" ]] && { previous=$word; continue; }
        previous=$word
        word=${word#*=}
        [[ $word =~ ^(build/release|scripts|tests|bench|packaging|docs|resources|generator|window|platform|app|fuzz)/ ]] ||
            continue
        [[ $word == *[*?]* ]] && continue
        path=$source_dir/$word
        [[ $word == build/release/* ]] && path=$build_dir/${word#build/release/}
        paths=$((paths + 1))
        [[ -e $path ]] || fail "$where: no $word (looked for $path)"
    done
}

check_make() {
    local where=$1 command=$2 target
    [[ $command =~ ^make\ +([a-z-]+) ]] || return 0
    target=${BASH_REMATCH[1]}
    targets=$((targets + 1))
    grep -q "^$target:" "$source_dir/Makefile" || fail "$where: the Makefile has no target $target"
}

check_filter() {
    local where=$1 command=$2 program filter found
    [[ $command =~ (build/release/bench/[a-z_]+).*--benchmark_filter=([^ ]+) ]] || return 0
    program=$build_dir/${BASH_REMATCH[1]#build/release/} filter=${BASH_REMATCH[2]}
    filters=$((filters + 1))
    [[ -x $program ]] || return 0 # named but missing: check_paths says so
    found=$(QT_QPA_PLATFORM=offscreen "$program" --benchmark_list_tests \
        --benchmark_filter="$filter" 2>/dev/null | grep -c . || true)
    ((found > 0)) || fail "$where: --benchmark_filter=$filter selects nothing in $program"
}

for doc in "$source_dir/README.md" "$source_dir"/docs/*.md; do
    while read -r where command; do
        if [[ $command == build/release/app/marovel\ --* ]]; then
            check_example "$where" "$command"
        fi
        check_paths "$where" "$command"
        check_make "$where" "$command"
        check_filter "$where" "$command"
    done < <(commands "$doc")
done

echo "$examples examples run, $paths paths, $targets make targets and $filters benchmark filters checked"
# The samples with their output are ```console blocks, which doc_samples runs; a ```sh block
# may still hold an example, and is run here when it does.
((paths + targets > 0)) || fail "no shell command found in README.md or docs/*.md"
((failures == 0))
