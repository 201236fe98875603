# Sourced by scripts that need the simulated amplifier when no real one is attached.
#   start_simulator AMP_SIM LOG   starts it on a pseudo-terminal and points
#                                 AMP_SERIAL_PORTS at it; its log goes to LOG
#   stop_simulator                stops it and removes its line (set it as the EXIT trap)
sim_pid=""
sim_dir=""

stop_simulator() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    if [ -n "$sim_dir" ]; then rm -rf "$sim_dir"; fi
}

start_simulator() {
    local simulator=$1 log=$2
    sim_dir=$(mktemp -d)
    local port="$sim_dir/amp"
    "$simulator" --link "$port" >/dev/null 2>"$log" &
    sim_pid=$!
    for _ in $(seq 100); do
        [ -e "$port" ] && break
        if ! kill -0 "$sim_pid" 2>/dev/null; then
            echo "The simulated amplifier did not start; see $log" >&2
            exit 1
        fi
        sleep 0.1
    done
    [ -e "$port" ] || { echo "The simulated amplifier did not open its line; see $log" >&2; exit 1; }
    export AMP_SERIAL_PORTS="$port"
}
