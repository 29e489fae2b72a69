#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Watches a real node_exporter on loopback with the terminal program: node.py VANTOR-TERM SCHEMA [VANTOR-WIDGET].

What is reported of this machine through the exporter agrees with what is reported of it directly; a machine that goes
silent is named, keeps no figure in a report and comes back; a closed door is explained. Leaves with 77 (skipped) where
there is no prometheus-node-exporter."""
import json, os, pathlib, signal, struct, sys, tempfile

import support
from support import *

TERM = sys.argv[1]


def run(*arguments):
    return support.run(TERM, *arguments)


def figures_agree(port):
    here = json.loads(run("--once", "--format", "json").stdout)
    there_run = run("--node", f"127.0.0.1:{port}", "--once", "--format", "json")
    check(f"a report ends with {there_run.returncode}: {there_run.stderr}", there_run.returncode == 0)
    there = json.loads(there_run.stdout)
    ram, other = here["ram"], there["ram"]
    check("total memory", ram["total"] == other["total"])
    for name in ("free", "wired", "active"):  # two moments of a machine that is at work
        check(f"ram.{name}: {ram[name]} here, {other[name]} there", abs(ram[name] - other[name]) < 0.15 * ram["total"])
    disk = os.statvfs(there["storage"]["mountPoint"])
    check("free storage", abs(disk.f_bavail * disk.f_frsize - there["storage"]["free"]) < 0.05 * disk.f_blocks * disk.f_frsize)
    usable = (disk.f_blocks - disk.f_bfree + disk.f_bavail) * disk.f_frsize
    check(f"the size of what can be used: {usable}, {there['storage']}", abs(usable - there["storage"]["total"]) < 0.01 * usable)
    check("shares add up", abs(sum(there["cpu"].values()) - 100) < 0.01)
    check("traffic is the node's own", abs(here["network"]["lanReceived"] - there["network"]["lanReceived"]) < 1 << 30)
    check("rates are there", there["network"]["receivedPerSecond"] is not None)
    check(f"remote: {there['remote']}", there["remote"]["state"] == "up" and 0.9 < there["remote"]["intervalSeconds"] < 10
          and 0 <= there["remote"]["ageSeconds"] < 10)
    check("the host is the name it was given", there["host"] == f"127.0.0.1:{port}" and "remote" not in here)
    text = run("--node", f"http://127.0.0.1:{port}/metrics", "--once").stdout
    check(f"the age is told: {text}", "s average" in text and "s old" in text)
    try:
        import jsonschema
        jsonschema.validate(there, json.loads(pathlib.Path(sys.argv[2]).read_text()))
    except ImportError:
        pass


def card_has_a_line(port):
    heights = []
    with tempfile.TemporaryDirectory() as folder:
        for node in ([], ["--node", f"127.0.0.1:{port}"]):
            picture = pathlib.Path(folder) / f"{len(node)}.png"
            result = subprocess.run([sys.argv[3], "--compact", "--snapshot", picture, *node], capture_output=True, text=True,
                                    timeout=PATIENCE, env={**os.environ, "HOME": folder, "XDG_RUNTIME_DIR": folder, "VANTOR_SUITE_FILE": "/nonexistent"})
            check(f"a picture with {node}: {result.stderr}", result.returncode == 0)
            heights.append(struct.unpack(">I", picture.read_bytes()[20:24])[0])
    check(f"a card's height without and with a machine's line: {heights}", heights[1] == heights[0] + 24)


def silence_is_told(exporter):
    """With a watch going on. Gives the exporter that came back."""
    with Watch(TERM, "--node", exporter.address, "--every", "0.2", "--watch", "0.3") as watch:
        watch.until(lambda report: report["remote"]["state"] == "up", "up")
        exporter.kill()
        down = watch.until(lambda report: report["remote"]["state"] == "down", "down")
        check(f"the silent machine's sources: {down['failed']}", set(down["failed"]) == {"ram", "storage", "cpu", "network"}
              and set(down["failed"].values()) == {"connection refused"})
        check("a silent machine has no labels", set(down["labels"].values()) == {None})
        exporter = Real("prometheus-node-exporter", port=exporter.port)
        back = watch.until(lambda report: report["remote"]["state"] == "up", "up again")
        check("a machine that is back has its figures", not back["failed"])
        check("the silence is named", "connection refused" in watch.end())
    return exporter


need("prometheus-node-exporter")
exporter = Real("prometheus-node-exporter")
try:
    figures_agree(exporter.port)
    if len(sys.argv) > 3:
        card_has_a_line(exporter.port)
    exporter = silence_is_told(exporter)
finally:
    exporter.kill()
refused = run("--node", exporter.address, "--once")
check(f"a closed door: {refused.stderr}", refused.returncode == 1 and "connection refused" in refused.stderr
      and "apt install prometheus-node-exporter" in refused.stderr and "ssh -N -L" in refused.stderr)
unknown = run("--node", "web01.invalid", "--once")
check(f"a name that nobody knows: {unknown.stderr}", unknown.returncode == 1 and "cannot be resolved" in unknown.stderr
      and "apt install prometheus-node-exporter" in unknown.stderr and "ssh -N -L" in unknown.stderr)
for arguments in (["--node", "ftp://web01"], ["--node", "http://me:secret@web01"], ["--every", "1"], ["--node", "a", "--demo"]):
    result = run(*arguments, "--once")
    check(f"{arguments}: {result.returncode}", result.returncode == 2)
finish()
