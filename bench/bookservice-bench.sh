#!/usr/bin/env bash
# Times the book service: issues per minute (the first issue, re-issues of the same application
# id, first issues of other ids), page latency percentiles while a burst of issues runs, and the
# process's resident memory under a bounded set of abusive requests.
# Usage: bookservice-bench.sh BOOKSERVICE [service options...]   (e.g. --template DIR, --workers N)
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 BOOKSERVICE [service options...]" >&2
  exit 2
fi
exec nice python3 - "$@" <<'PY'
import http.client, os, socket, subprocess, sys, tempfile, threading, time, urllib.parse

service, options = sys.argv[1], sys.argv[2:]
data = tempfile.mkdtemp(prefix="bookservice-bench-")
# One publisher issues everything from one address: its share of the queue is the whole queue.
process = subprocess.Popen([service, "--port", "0", "--data", data, "--issues-per-client", "64"] + options, stdout=subprocess.PIPE)
port = int(process.stdout.readline().decode().rsplit(":", 1)[1].split("/")[0])
subprocess.run([service, "--data", data, "--add-publisher", "bench"], input=b"bench password\n", check=True, stdout=subprocess.DEVNULL)
login = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
login.request("POST", "/login.jsp", "name=bench&password=bench+password", {"Content-Type": "application/x-www-form-urlencoded"})
COOKIE = login.getresponse().getheader("Set-Cookie").split(";")[0]
FORM = {"Content-Type": "application/x-www-form-urlencoded", "Cookie": COOKIE}

def resident_kib():
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1

def request(method, path, body=None, headers={}, timeout=600):
    started = time.monotonic()
    try:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=timeout)
        connection.request(method, path, body, headers)
        answer = connection.getresponse()
        answer.read()
        status = answer.status
    except OSError:
        status = 0
    return status, time.monotonic() - started

def issue(app_id, app_name):
    return request("POST", "/perform.jsp", urllib.parse.urlencode({"appid": app_id, "appname": app_name}), FORM)

def per_minute(seconds):
    return f"{60 / seconds:.1f}/min ({seconds:.2f} s each)"

def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))] * 1000

try:
    # Issue rates: the first issue, re-issues of that id, first issues of other ids.
    status, first = issue("bench", "Bench")
    assert status == 200, f"the first issue failed: {status}"
    again = [issue("bench", f"Bench {n}") for n in range(5)]
    others = [issue(f"bench{n}", "Bench") for n in range(3)]
    print(f"issues: first {per_minute(first)}; same id again {per_minute(sum(t for _, t in again) / len(again))}; "
          f"other ids {per_minute(sum(t for _, t in others) / len(others))}")

    # Page latency while eight clients issue at once.
    results = []
    burst = [threading.Thread(target=lambda n=n: results.append(issue(f"burst{n}", "Burst"))) for n in range(8)]
    started = time.monotonic()
    for thread in burst:
        thread.start()
    pages = []
    while any(thread.is_alive() for thread in burst):
        status, seconds = request("GET", "/bookinfo.jsp", headers={"Cookie": COOKIE}, timeout=120)
        pages.append(seconds)
    for thread in burst:
        thread.join()
    statuses = sorted(status for status, _ in results)
    print(f"burst of 8 issues: {time.monotonic() - started:.1f} s, answers {statuses}, "
          f"slowest answer {max(t for _, t in results):.1f} s")
    print(f"pages during the burst: {len(pages)}, latency p50 {percentile(pages, 0.5):.1f} ms, "
          f"p90 {percentile(pages, 0.9):.1f} ms, p99 {percentile(pages, 0.99):.1f} ms, max {max(pages) * 1000:.1f} ms")

    # Memory under abuse: sampled every 20 ms while each abusive client runs, each bounded.
    time.sleep(1)
    idle = resident_kib()
    peak = [idle]
    sampling = [True]
    def sample():
        while sampling[0]:
            peak[0] = max(peak[0], resident_kib())
            time.sleep(0.02)
    sampler = threading.Thread(target=sample)
    sampler.start()

    def flood(head, total, chunk=b"x" * (1 << 20), limit=30):
        sent, started = 0, time.monotonic()
        with socket.create_connection(("127.0.0.1", port), timeout=5) as connection:
            try:
                connection.sendall(head)
                while sent < total and time.monotonic() - started < limit:
                    connection.sendall(chunk)
                    sent += len(chunk)
            except OSError:
                pass
        return sent >> 20

    host = f"Host: 127.0.0.1:{port}\r\n".encode()
    chunked = b"POST /perform.jsp HTTP/1.1\r\n" + host + b"Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n"
    chunk = b"100000\r\n" + b"x" * (1 << 20) + b"\r\n"
    print(f"chunked body: {flood(chunked, 300 << 20, chunk)} MiB accepted of 300")
    print(f"request line without end: {flood(b'GET /', 200 << 20)} MiB accepted of 200")

    slow = []
    for n in range(8):
        connection = socket.create_connection(("127.0.0.1", port), timeout=5)
        connection.sendall(b"GET /login.jsp HTTP/1.1\r\n")
        slow.append(connection)
    slowest = 0
    for line in range(5):
        for connection in slow:
            try:
                connection.sendall(f"X-Slow-{line}: y\r\n".encode())
            except OSError:
                pass
        status, seconds = request("GET", "/login.jsp", timeout=60)
        slowest = max(slowest, seconds if status == 200 else 60)
        time.sleep(2)
    for connection in slow:
        connection.close()
    print(f"8 clients sending a header line every 2 s: slowest other page {slowest * 1000:.0f} ms")

    idle_connections = [socket.create_connection(("127.0.0.1", port), timeout=5) for _ in range(200)]
    status, seconds = request("GET", "/login.jsp", timeout=60)
    print(f"200 idle connections: a page took {seconds * 1000:.0f} ms (status {status})")
    for connection in idle_connections:
        connection.close()

    ranges = "bytes=0-0" + ",0-0" * 2000
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    connection.request("GET", "/login.jsp", headers={"Range": ranges})
    answer = connection.getresponse()
    print(f"8 KB Range header: {len(answer.read())} bytes answered (status {answer.status})")

    time.sleep(3)
    sampling[0] = False
    sampler.join()
    print(f"resident memory: {idle} KiB idle, peak {peak[0]} KiB under abuse, {resident_kib()} KiB after")
finally:
    process.terminate()
    process.wait()
    subprocess.run(["rm", "-rf", data])
PY
