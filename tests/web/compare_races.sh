#!/usr/bin/env bash
# The JSON of COUNT generated races from the native race_dump and from the WebAssembly one
# under node must be the same bytes.
#   compare_races.sh NATIVE_DUMP WASM_DUMP_JS COUNT
set -euo pipefail
native=$1 wasm=$2 count=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$native" "$count" >"$dir/native.jsonl"
node "$wasm" "$count" >"$dir/wasm.jsonl"
lines=$(wc -l <"$dir/native.jsonl")
if [ "$lines" -ne "$count" ]; then
    echo "the native dump has $lines lines, not $count" >&2
    exit 1
fi
if ! cmp -s "$dir/native.jsonl" "$dir/wasm.jsonl"; then
    echo "native and WebAssembly races differ; first differing race:" >&2
    diff <(nl -ba "$dir/native.jsonl") <(nl -ba "$dir/wasm.jsonl") | head -n 4 | cut -c1-400 >&2
    exit 1
fi
echo "$count races, $(wc -c <"$dir/native.jsonl") bytes of JSON, identical in both builds"
