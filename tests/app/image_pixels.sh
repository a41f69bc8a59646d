#!/usr/bin/env bash
# The images of the colour grid, read by programs outside Qt: rsvg-convert renders the SVG and
# ImageMagick reads that rendering and the PNG; every pixel must be opaque and exactly the
# colour of its cell in the HTML of the same settings.
# Usage: image_pixels.sh <marovel>
set -euo pipefail
marovel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Checks one image file against the cell colours in $work/colours (one RRGGBB per line).
check_pixels() { # png, cols, rows, cell size, what
    local png=$1 cols=$2 rows=$3 size=$4 what=$5
    local geometry
    geometry=$(identify -format '%w %h' "$png")
    if [[ $geometry != "$((cols * size)) $((rows * size))" ]]; then
        echo "image_pixels: $what is $geometry, not $((cols * size)) $((rows * size))" >&2
        return 1
    fi
    # "x,y: (...)  #RRGGBBAA  ..." one line per pixel, alpha forced into the listing.
    convert "$png" -alpha on -depth 8 txt:- | awk -v cols="$cols" -v size="$size" \
        -v what="$what" -v colours="$work/colours" '
        BEGIN { n = 0; while ((getline line < colours) > 0) cell[n++] = line }
        /^#/ { next }
        {
            split($1, xy, /[,:]/); x = xy[1]; y = xy[2]
            want = "#" cell[int(y / size) * cols + int(x / size)] "FF"
            if (toupper($3) != want) {
                printf "image_pixels: %s pixel %d,%d is %s, cell colour %s\n", what, x, y, $3, want > "/dev/stderr"
                bad = 1; exit 1
            }
            seen++
        }
        END { if (!bad && seen == 0) { print "image_pixels: no pixels read" > "/dev/stderr"; exit 1 } }'
}

run_case() { # cols rows cell-size, then options
    local cols=$1 rows=$2 size=$3
    shift 3
    local options=(--cols "$cols" --rows "$rows" "$@")
    "$marovel" --html "${options[@]}" | grep -o 'bgcolor="#[0-9A-F]\{6\}"' |
        sed 's/bgcolor="#//; s/"//' >"$work/colours"
    if [[ $(wc -l <"$work/colours") -ne $((cols * rows)) ]]; then
        echo "image_pixels: the HTML of ${options[*]} has not $((cols * rows)) cells" >&2
        return 1
    fi
    "$marovel" --svg --cell-size "$size" "${options[@]}" >"$work/grid.svg"
    rsvg-convert --format png -o "$work/svg.png" "$work/grid.svg"
    check_pixels "$work/svg.png" "$cols" "$rows" "$size" "SVG (${options[*]}, $size px)"
    "$marovel" --png --cell-size "$size" "${options[@]}" >"$work/grid.png"
    check_pixels "$work/grid.png" "$cols" "$rows" "$size" "PNG (${options[*]}, $size px)"
}

run_case 5 5 20
run_case 30 30 3 --interpolation oklab --top-left '#000000' --bottom-right '#3B00FF'
run_case 1 1 100 --top-left '#123456'
run_case 8 1 1 --top-right '#3B0000' --top-left '#000000'
run_case 2 30 7 --interpolation oklab
echo "image_pixels: all cases drawn exactly"
