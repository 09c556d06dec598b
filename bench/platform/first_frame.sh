#!/bin/bash
# How long after start the menu's first window frame is shown, as the game itself logs it
# ("display: first frame shown N ms after start"): the median of RUNS runs at each SIZE.
#
#   DISPLAY=:N bench/platform/first_frame.sh [--keep-profile] BINARY [RUNS] [SIZE...]
#
# Each run starts from a fresh profile folder unless --keep-profile is given (then the first run makes
# it and the others reuse it). Sizes default to 1280x720 and 2400x1080, and are taken in turn, run by
# run, so that a machine growing busier weighs on each alike. The load average is printed at the end:
# figures taken while the machine is busy are not comparable with quiet ones.
set -euo pipefail

keep=0
if [[ "${1:-}" == "--keep-profile" ]]; then
    keep=1
    shift
fi
binary=${1:?usage: first_frame.sh [--keep-profile] BINARY [RUNS] [SIZE...]}
runs=${2:-10}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(1280x720 2400x1080)
[[ -n "${DISPLAY:-}" ]] || { echo "first_frame.sh: needs a display (DISPLAY is not set)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A times
for ((i = 0; i < runs; ++i)); do
    for size in "${sizes[@]}"; do
        profile="$work/profile-$size"
        [[ $keep -eq 1 ]] || rm -rf "$profile"
        line=$("$binary" --size "$size" --profile "$profile" --frames 3 2>&1 | grep "first frame shown" || true)
        ms=$(sed -n 's/.*first frame shown \([0-9]*\) ms.*/\1/p' <<<"$line")
        [[ -n "$ms" ]] || { echo "first_frame.sh: no first-frame line from $binary at $size" >&2; exit 1; }
        times[$size]+="$ms "
    done
done
for size in "${sizes[@]}"; do
    sorted=$(tr ' ' '\n' <<<"${times[$size]}" | grep . | sort -n | tr '\n' ' ')
    median=$(tr ' ' '\n' <<<"$sorted" | grep . | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}')
    echo "$size: median $median ms over $runs runs ($sorted)"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
