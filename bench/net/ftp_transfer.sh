#!/usr/bin/env bash
# Times orvana-cli against curl moving the same file through the same FTP server (pyftpdlib on
# loopback), upload and download, and prints each tool's throughput and the ratio.
#
# usage: bench/net/ftp_transfer.sh [SIZE_MB] [ROUNDS]
# Builds build/release when it has no orvana-cli. Each tool's best of ROUNDS (default 3) counts,
# the tools taking turns so that both see the same machine.
set -euo pipefail
cd "$(dirname "$0")/../.."
size_mb=${1:-200}
rounds=${2:-3}
cli=build/release/bin/orvana-cli
[ -x "$cli" ] || scripts/build build/release -DCMAKE_BUILD_TYPE=Release -DORVANA_TESTS=OFF
python=/usr/bin/python3
[ -x "$python" ] || python=python3

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir "$work/root" "$work/local"
"$python" -u tests/net/ftp_server.py "$work/root" bench "bench pass" >"$work/server.out" 2>/dev/null &
server_pid=$!
for _ in $(seq 50); do grep -q '^PORT' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(awk '/^PORT/ {print $2}' "$work/server.out")
[ -n "$port" ] || { echo "the FTP server did not start" >&2; exit 1; }

head -c "$((size_mb * 1024 * 1024))" /dev/urandom >"$work/local/file.bin"
export ORVANA_FTP_PASSWORD="bench pass"
address="ftp://bench@127.0.0.1:$port"
curl_address="ftp://bench:bench%20pass@127.0.0.1:$port"

seconds() { # runs the command, prints how long it took
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
best() { printf '%s\n' "$@" | sort -g | head -1; }

up_orvana=() up_curl=() down_orvana=() down_curl=()
for _ in $(seq "$rounds"); do
  up_orvana+=("$(seconds "$cli" ftp put "$address/o.bin" "$work/local/file.bin")")
  up_curl+=("$(seconds curl -sS -T "$work/local/file.bin" "$curl_address/c.bin")")
  down_orvana+=("$(seconds "$cli" ftp get "$address/o.bin" "$work/local/o.back")")
  down_curl+=("$(seconds curl -sS -o "$work/local/c.back" "$curl_address/c.bin")")
done
cmp -s "$work/local/file.bin" "$work/local/o.back" || { echo "orvana-cli's download differs" >&2; exit 1; }
cmp -s "$work/local/file.bin" "$work/root/o.bin" || { echo "orvana-cli's upload differs" >&2; exit 1; }

report() { # direction, orvana seconds, curl seconds
  awk -v d="$1" -v o="$2" -v c="$3" -v mb="$size_mb" \
    'BEGIN { printf "%-9s orvana-cli %7.1f MB/s   curl %7.1f MB/s   ratio %.2f\n", d, mb / o, mb / c, c / o }'
}
echo "FTP, $size_mb MB, pyftpdlib on loopback, best of $rounds:"
report upload "$(best "${up_orvana[@]}")" "$(best "${up_curl[@]}")"
report download "$(best "${down_orvana[@]}")" "$(best "${down_curl[@]}")"
