#!/usr/bin/env python3
"""Resident memory of blockgame while its bot plays many games.

Runs the program with --autoplay N (headless by default; --window runs it in a window on a
virtual X display under xvfb-run), reads its "game <n> ..." lines and samples the resident set
size (VmRSS of /proc/<pid>/status) when each chosen game ends. Prints one line per sample.

  python3 bench/memory/rss_over_games.py --games 1000 --at 100,500,1000
  python3 bench/memory/rss_over_games.py --window --games 20 --at 1,5,10,15,20
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def program_pid(root_pid):
    """The blockgame process: the child itself or, under xvfb-run, its descendant."""
    pending = [root_pid]
    while pending:
        pid = pending.pop()
        try:
            with open(f"/proc/{pid}/comm") as comm:
                if comm.read().strip() == "blockgame":
                    return pid
            children = open(f"/proc/{pid}/task/{pid}/children").read().split()
        except OSError:
            continue
        pending.extend(int(c) for c in children)
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_exe = os.path.join(here, "..", "..", "build", "default", "desktop", "blockgame")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=default_exe)
    parser.add_argument("--games", type=int, default=1000)
    parser.add_argument("--at", default="100,500,1000", help="games after which to sample")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--window", action="store_true", help="in a window under xvfb-run")
    parser.add_argument("--remote-config", help="a remote_config.json to put in the data folder")
    args = parser.parse_args()
    at = {int(n) for n in args.at.split(",")}

    data = tempfile.mkdtemp(prefix="blockgame-rss-")
    if args.remote_config:
        shutil.copy(args.remote_config, os.path.join(data, "remote_config.json"))
    command = [args.exe, "--autoplay", str(args.games), "--seed", args.seed, "--quiet",
               "--data-dir", data]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if args.window:
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
        env["SDL_VIDEODRIVER"] = "x11"
        env["SDL_RENDER_DRIVER"] = "software"
    else:
        command.insert(1, "--headless")
    child = subprocess.Popen(command, stdout=subprocess.PIPE, text=True, env=env)
    pattern = re.compile(r"game (\d+) score \d+ best \d+")
    peak = 0
    for line in child.stdout:
        match = pattern.match(line)
        if not match:
            continue
        game = int(match.group(1))
        pid = program_pid(child.pid)
        if pid is None:
            continue
        kib = rss_kib(pid)
        peak = max(peak, kib)
        if game in at:
            print(f"game {game}: {kib / 1024:.1f} MiB resident", flush=True)
    status = child.wait()
    shutil.rmtree(data, ignore_errors=True)
    print(f"largest sample: {peak / 1024:.1f} MiB; exit status {status}")
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
