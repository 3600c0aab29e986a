#!/usr/bin/env bash
# Makes an Ed25519 release key: the private key (PEM, keep it secret) at $1, and prints the public
# half as the hexadecimal text that the configuration asset's releaseKey holds.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PRIVATE_KEY.pem" >&2; exit 2; }
[ -e "$1" ] && { echo "$1 exists; not overwritten" >&2; exit 1; }
(umask 077 && openssl genpkey -algorithm ed25519 -out "$1")
openssl pkey -in "$1" -pubout -outform DER | tail -c 32 | od -An -tx1 | tr -d ' \n'
echo
