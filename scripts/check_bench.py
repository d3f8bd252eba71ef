#!/usr/bin/env python3
"""Runs one benchmark binary briefly and fails when a benchmark did not set up or did not do
its work. Google Benchmark exits 0 after SkipWithError, so the output is read for its
"ERROR OCCURRED" as well as the exit code checked.

    check_bench.py [--display] BINARY [ARGS...]

With --display the binary draws on a private Xvfb, as the window tests do."""
import os
import subprocess
import sys

BRIEF_RUN = "--benchmark_min_time=0.01"
ERROR_MARK = "ERROR OCCURRED"


def start_display():
    """A private Xvfb on a free display number; returns (server, ':N') or (None, reason)."""
    ready, ready_write = os.pipe()
    try:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(ready_write), "-screen", "0", "1920x1920x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(ready_write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except OSError:
        os.close(ready)
        os.close(ready_write)
        return None, "Xvfb did not start (install it with scripts/install-deps.sh)"
    os.close(ready_write)
    # Xvfb writes the display number and a newline once it accepts clients.
    with os.fdopen(ready) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        server.wait()
        return None, "Xvfb did not start"
    return server, ":" + number


def run(command, env):
    result = subprocess.run(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    print(result.stdout, end="")
    failed = [line for line in result.stdout.splitlines() if ERROR_MARK in line]
    if result.returncode != 0:
        print(f"check_bench: {command[0]} exited with {result.returncode}")
        return 1
    if failed:
        print(f"check_bench: {len(failed)} benchmark(s) did not set up or did not do their work:")
        for line in failed:
            print("  " + line)
        return 1
    return 0


def main(argv):
    wants_display = bool(argv) and argv[0] == "--display"
    if wants_display:
        argv = argv[1:]
    if not argv:
        print(__doc__)
        return 2
    env = dict(os.environ)
    server = None
    if wants_display:
        server, display = start_display()
        if server is None:
            print("check_bench: " + display)
            return 1
        env["DISPLAY"] = display
    try:
        return run([argv[0], BRIEF_RUN] + argv[1:], env)
    finally:
        if server is not None:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
