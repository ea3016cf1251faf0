#!/usr/bin/env bash
# Runs every fuzz target for a short time, one after another:
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# Each target's corpus lives in BUILD_DIR/fuzz-corpus/<target>; it starts
# from seeds made of the sample assets, the small seeds in fuzz/seeds/<target>
# and every input that once failed (fuzz/regressions/<target>, each also a
# unit test). A finding stops the run with the fuzzer's report and the input
# written to BUILD_DIR/fuzz-findings/<target>.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-10}
shift $(( $# > 2 ? 2 : $# ))
here=$(cd "$(dirname "$0")" && pwd)
assets=$(dirname "$here")/assets
targets=("$@")
# Undefined behaviour stops a run like a crash; only the suppressed library
# reports pass.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
[ ${#targets[@]} -gt 0 ] || targets=(saved_player level content stored_settings http_answer)

# One seed per sample content file, behind the byte that picks its reader
# (the order of the kinds in content_fuzzer.cpp).
content_seeds() {
  local out=$1 kind=0 f
  local -a files=("map/map_1/map_desc.json" "map/maps.json" "Swirlets/level_swirlet_map.json"
                  "Swirlets/swirlet_list.json" "Swirlets/Swirlet_11/Swirlet_11.json"
                  "master_swirlets/master_swirlets.json" "config/items.json"
                  "config/dynamic_tuning.json" "config/experiments.json" "config/game_settings.json")
  for f in "${files[@]}"; do
    { printf "\\$(printf '%03o' "$kind")"; cat "$assets/$f"; } > "$out/asset-$kind"
    kind=$((kind + 1))
  done
}

for target in "${targets[@]}"; do
  binary="$build/fuzz/${target}_fuzzer"
  corpus="$build/fuzz-corpus/$target"
  seeds="$build/fuzz-seeds/$target"
  findings="$build/fuzz-findings/$target"
  mkdir -p "$corpus" "$seeds" "$findings"
  case $target in
    level) cp "$assets/config/levels.json" "$seeds/levels.json" ;;
    content) content_seeds "$seeds" ;;
  esac
  dirs=("$corpus" "$seeds")
  for d in "$here/seeds/$target" "$here/regressions/$target"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -max_len=65536
        -artifact_prefix="$findings/" -print_final_stats=1)
  [ -f "$here/dict/$target.dict" ] && args+=(-dict="$here/dict/$target.dict")
  echo "== $target: $seconds s"
  "$binary" "${args[@]}" "${dirs[@]}"
done
