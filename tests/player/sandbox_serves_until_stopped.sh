#!/usr/bin/env bash
# Starts the standalone sandbox with its standard input closed, reads the address and the demo account
# it prints, asks it once, then stops it with SIGTERM: it must have served all along and end cleanly.
set -u
coproc server { exec "$1" </dev/null 2>/dev/null; }
read -r url <&"${server[0]}"
read -r account <&"${server[0]}"
echo "$url"
echo "$account"
curl -s -o /dev/null -w 'answers %{http_code}\n' --data '' "$url/account/sign-in"
kill -TERM "$server_PID"
wait "$server_PID"
echo "exit $?"
