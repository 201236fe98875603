#!/usr/bin/env bash
# scripts/run started again while the program it started runs: the second one says so,
# starts no second simulator and leaves the first one's log alone; the first runs on.
#   run-while-running.sh SOURCE_ROOT AMP_CONTROLLER AMP_SIM
# Everything lies in a folder of its own (build folder, temp, runtime and settings folders),
# and the program runs offscreen. Exit 77 (skipped) when an amplifier is attached.
set -euo pipefail
root=$1 program=$2 simulator=$3

if compgen -G '/dev/ttyUSB*' >/dev/null || compgen -G '/dev/ttyACM*' >/dev/null; then
    echo "An amplifier is attached: scripts/run would not start the simulator."
    exit 77
fi

scratch=$(mktemp -d)
first=""
finish() {
    # scripts/run waits for the program before its own traps run: end the whole group.
    if [ -n "$first" ] && kill -0 "$first" 2>/dev/null; then
        kill -TERM -- "-$first" 2>/dev/null || true
        wait "$first" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    for out in "$scratch"/*.out; do
        [ -e "$out" ] && { echo "--- $out" >&2; cat "$out" >&2; }
    done
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

build="$scratch/build"
mkdir -p "$build/src/app" "$build/tools" "$scratch/runtime" "$scratch/config"
chmod 700 "$scratch/runtime"
ln -s "$program" "$build/src/app/amp-controller"
ln -s "$simulator" "$build/tools/amp-sim"

unset DISPLAY AMP_SERIAL_PORTS
export AMP_BUILD_DIR="$build" AMP_NO_BUILD=1 TMPDIR="$scratch" XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen WAYLAND_DISPLAY=offscreen
log="$build/amp-sim.log"
socket="$XDG_RUNTIME_DIR/velinKaraoke-Music-Movie amplifier"

# The first run, in a process group of its own so that it can be ended as a whole.
setsid "$root/scripts/run" >"$scratch/first.out" 2>&1 &
first=$!
wait_for 60 test -S "$socket" || fail "the first program did not start"
wait_for 10 test -s "$log" || fail "the first simulator wrote no log"
before=$(cat "$log")
simulators() { compgen -G "$scratch/tmp.*/amp" | wc -l; }
[ "$(simulators)" -eq 1 ] || fail "expected one simulated line after the first start"

status=0
timeout 60 "$root/scripts/run" >"$scratch/second.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second scripts/run ended with $status"
grep -q "already running" "$scratch/second.out" || fail "the second scripts/run did not say the program runs"
if grep -q "simulated" "$scratch/second.out"; then fail "the second scripts/run started a simulator"; fi
[ "$(simulators)" -eq 1 ] || fail "a second simulated line appeared"
[ "$(cat "$log")" = "$before" ] || fail "the first simulator's log changed: $(cat "$log")"
kill -0 "$first" 2>/dev/null || fail "the first scripts/run ended"
test -S "$socket" || fail "the first program ended"
echo "PASS: the second scripts/run said: $(cat "$scratch/second.out")"
