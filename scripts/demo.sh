#!/usr/bin/env bash
# The `make run` session until the program's windows exist: start the box
# simulator, talk to it with vrx2ctl (scan, identification, write an output
# and read it back through the wired input), stop the simulator.
# Usage: scripts/demo.sh BUILD_DIR
set -euo pipefail

BUILD=${1:-build}
SIM=$BUILD/vrx2-sim
CTL=$BUILD/vrx2ctl
for exe in "$SIM" "$CTL"; do
  if [ ! -x "$exe" ]; then
    echo "demo: $exe is missing; build first (make build)" >&2
    exit 1
  fi
done

echo "Starting the box simulator: one VRX-2 at address 1, line paced at 9600 baud"
exec 3< <(exec "$SIM" --address 1 --baud 9600)
SIM_PID=$!
trap 'kill "$SIM_PID" 2>/dev/null; wait "$SIM_PID" 2>/dev/null || true' EXIT
if ! read -r PTY <&3 || [ -z "$PTY" ]; then
  echo "demo: the simulator did not start" >&2
  exit 1
fi
echo "Simulated line on $PTY"
echo

run() {
  echo "\$ vrx2ctl --port $PTY $*"
  "$CTL" --port "$PTY" "$@"
}

echo "Searching addresses 1 to 9 (each empty address waits one 0.5 s time-out):"
run scan
echo
echo "Identification of box 1:"
run id
echo
echo "Setting output 1 to 2.5 (of 10, full scale):"
run out 1 2.5
echo
echo "Reading input 1, wired to output 1 (the box converts with 12 bits):"
run in 1
echo
echo "Status registers 1 and 2:"
run status
echo
echo "Stopping the simulator."
