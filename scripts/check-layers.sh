#!/usr/bin/env bash
# Checks the include arrows between the folders of src/. A file may include
# files of its own layer's folder and of the layers below it, never above or
# beside it:
#
#   base < device < config < curves, characteristic, direct < connection < ui
#        < windows < shell < cli
#
# "windows" are the files built into a *_gui library of a subsystem folder
# (config, curves, characteristic, direct, connection), with their headers
# and the headers named after them (kurven_window_intern.h beside
# kurven_window.cpp); the rest of such a folder is its model. sim, the box simulator, includes
# nothing of the program and is included by shell and cli only.
#
# Model code (base up to connection, without the windows, and sim) includes
# Qt Core headers at most; device also Qt SerialPort.
#
# Usage: scripts/check-layers.sh [QT_HEADERS_DIR]
# (default: what qmake6 says). Prints every wrong include; exit 1 if any.
set -euo pipefail
cd "$(dirname "$0")/../src"

qt=${1:-}
if [ -z "$qt" ]; then
  qt=$(qmake6 -query QT_INSTALL_HEADERS)
fi
if [ ! -d "$qt/QtCore" ]; then
  echo "check-layers: no QtCore headers below '$qt'" >&2
  exit 2
fi

declare -A rank=([base]=0 [device]=1 [config]=2 [curves]=3 [characteristic]=3 [direct]=3
                 [connection]=4 [ui]=5 [windows]=6 [shell]=7 [cli]=8)
subsystems="config curves characteristic direct connection"

# The window files: sources of the folder's *_gui libraries, and their headers.
declare -A window
for dir in $subsystems; do
  for src in $(awk '/add_library\(vrx2[a-z0-9_]*_gui[ )]/ { in_gui = 1 }
                    in_gui { for (i = 1; i <= NF; i++) if ($i ~ /\.(cpp|h)\)?$/) { f = $i; sub(/\)$/, "", f); print f } }
                    in_gui && /\)/ { in_gui = 0 }' "$dir/CMakeLists.txt"); do
    window[$dir/${src%.*}]=1
  done
done

layer() { # folder/name -> layer name
  local dir=${1%%/*} stem=${1#*/}
  stem=${stem%.*}
  while :; do
    if [ -n "${window[$dir/$stem]:-}" ]; then echo windows; return; fi
    [[ $stem == *_* ]] || break
    stem=${stem%_*}
  done
  echo "$dir"
}

fails=0
fail() { echo "$1"; fails=$((fails + 1)); }

for path in */*.cpp */*.h; do
  dir=${path%%/*}
  from=$(layer "$path")
  if [ -z "${rank[$from]:-}" ] && [ "$from" != sim ]; then
    fail "$path: folder $dir is not in the layer table of scripts/check-layers.sh"
    continue
  fi
  while IFS= read -r inc; do
    [[ $inc == */* ]] || inc=$dir/$inc
    to_dir=${inc%%/*}
    [ -d "$to_dir" ] || continue
    to=$(layer "$inc")
    if [ "$from" = sim ] || [ "$to" = sim ]; then
      if [ "$from" != sim ] && [ "$to" = sim ] && [ "$from" != shell ] && [ "$from" != cli ]; then
        fail "$path ($from) includes $inc (sim): only shell and cli use the simulator"
      elif [ "$from" = sim ] && [ "$to" != sim ]; then
        fail "$path (sim) includes $inc ($to): the simulator uses nothing of the program"
      fi
      continue
    fi
    if [ -z "${rank[$to]:-}" ]; then
      fail "$path includes $inc: folder $to_dir is not in the layer table of scripts/check-layers.sh"
    elif [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
      fail "$path ($from) includes $inc ($to): upward"
    elif [ "${rank[$to]}" -eq "${rank[$from]}" ] && [ "$to_dir" != "$dir" ]; then
      fail "$path ($from) includes $inc ($to): sideways"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$path")

  # Qt headers of model code.
  if [ "$from" = windows ] || [ "${rank[$from]:-0}" -gt "${rank[connection]}" ]; then
    continue
  fi
  while IFS= read -r inc; do
    case $inc in
      QtCore/*) continue ;;
      QtSerialPort/*) [ "$from" = device ] && continue ;;
      */*) ;;
      *) if [ -e "$qt/QtCore/$inc" ] || { [ "$from" = device ] && [ -e "$qt/QtSerialPort/$inc" ]; }; then
           continue
         fi ;;
    esac
    fail "$path ($from) includes <$inc>: model code uses Qt Core at most"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\(Q[^>]*\|qcustomplot.h\)>.*/\1/p' "$path")
done

if [ "$fails" -gt 0 ]; then
  echo "check-layers: $fails include(s) against the layering" >&2
  exit 1
fi
echo "check-layers: every include of src/ runs downward"
