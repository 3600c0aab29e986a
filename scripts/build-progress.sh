#!/usr/bin/env bash
# Reads the build tool's output: a line at every tenth of the build, and every other line (warnings,
# errors, the failed command) as it stands. Keeps the build's exit status through pipefail.
awk '
  /^\[[0-9]+\/[0-9]+\] / {
    split(substr($1, 2), n, "/"); done = n[1] + 0; total = n[2] + 0
    step = int(done * 10 / total)
    if (step > shown || done == total) { shown = step; printf "  built %d of %d\n", done, total; fflush() }
    next
  }
  /^ninja: no work to do/ { print "  up to date"; next }
  { print; fflush() }
'
