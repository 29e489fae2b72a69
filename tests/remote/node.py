#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Watches a real node_exporter on loopback with the terminal program: node.py VANTOR-TERM SCHEMA [VANTOR-WIDGET].

What is reported of this machine through the exporter agrees with what is reported of it directly; a machine that goes
silent is named, keeps no figure in a report and comes back; a closed door is explained; what is no exporter is told.
Leaves with 77 (skipped) where there is no prometheus-node-exporter."""
import http.server, json, os, pathlib, shutil, signal, socket, struct, subprocess, sys, tempfile, threading, time

TERM = sys.argv[1]
PATIENCE = 30
wrong = []


def check(what, holds):
    if not holds:
        wrong.append(what)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_exporter(port):
    process = subprocess.Popen(["prometheus-node-exporter", f"--web.listen-address=127.0.0.1:{port}"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return process
        except OSError:
            time.sleep(0.02)
    process.kill()
    sys.exit("the exporter does not listen")


def stop(process):
    process.kill()
    process.wait()


def run(*arguments):
    environment = {**os.environ, "LC_ALL": "C.UTF-8", "http_proxy": "http://127.0.0.1:1", "VANTOR_SUITE_FILE": "/nonexistent"}
    return subprocess.run([TERM, *arguments], stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=PATIENCE,
                          env=environment)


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
                                    timeout=PATIENCE, env={**os.environ, "HOME": folder, "VANTOR_SUITE_FILE": "/nonexistent"})
            check(f"a picture with {node}: {result.stderr}", result.returncode == 0)
            heights.append(struct.unpack(">I", picture.read_bytes()[20:24])[0])
    check(f"a card's height without and with a machine's line: {heights}", heights[1] == heights[0] + 24)


def silence_is_told(port, exporter):
    """With a watch going on. Gives the exporter that came back."""
    watch = subprocess.Popen([TERM, "--node", f"127.0.0.1:{port}", "--every", "0.2", "--watch", "0.3", "--format", "json"],
                             stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    guard = threading.Timer(PATIENCE, watch.kill)
    guard.start()

    def until(state):
        for line in watch.stdout:
            report = json.loads(line)
            if report["remote"]["state"] == state:
                return report
        wrong.append(f"a watch never says {state}")
        return None

    until("up")
    stop(exporter)
    down = until("down")
    if down:
        check(f"the silent machine's sources: {down['failed']}", set(down["failed"]) == {"ram", "storage", "cpu", "network"}
              and set(down["failed"].values()) == {"connection refused"})
        check("a silent machine has no labels", set(down["labels"].values()) == {None})
    exporter = start_exporter(port)
    back = until("up")
    check("a machine that is back has its figures", back is not None and not back["failed"])
    guard.cancel()
    watch.send_signal(signal.SIGTERM)
    check("the silence is named", "connection refused" in watch.communicate()[1])
    return exporter


def what_is_no_exporter_is_told():
    class Pages(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            status = 503 if self.path.startswith("/busy") else 401 if self.path.startswith("/locked") else 200
            body = b"<html>node_memory_MemTotal_bytes 1</html>\n"
            self.send_response(status)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *arguments):
            pass

    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pages) as server:
        threading.Thread(target=server.serve_forever, daemon=True).start()
        address = f"127.0.0.1:{server.server_address[1]}"
        for path, words in {"": "no node_exporter", "/busy": "status 503", "/locked": "status 401"}.items():
            result = run("--node", address + path, "--once")
            check(f"{path}: {result.returncode} {result.stderr}", result.returncode == 1 and words in result.stderr
                  and address in result.stderr and not result.stdout)
        server.shutdown()


if shutil.which("prometheus-node-exporter") is None:
    print("there is no prometheus-node-exporter (scripts/bootstrap test installs it)")
    sys.exit(77)
port = free_port()
exporter = start_exporter(port)
try:
    figures_agree(port)
    if len(sys.argv) > 3:
        card_has_a_line(port)
    exporter = silence_is_told(port, exporter)
finally:
    stop(exporter)
refused = run("--node", f"127.0.0.1:{port}", "--once")
check(f"a closed door: {refused.stderr}", refused.returncode == 1 and "connection refused" in refused.stderr
      and "apt install prometheus-node-exporter" in refused.stderr and "ssh -N -L" in refused.stderr)
what_is_no_exporter_is_told()
for arguments in (["--node", "ftp://web01"], ["--node", "http://me:secret@web01"], ["--every", "1"], ["--node", "a", "--demo"]):
    result = run(*arguments, "--once")
    check(f"{arguments}: {result.returncode}", result.returncode == 2)
sys.exit("\n".join(wrong) if wrong else 0)
