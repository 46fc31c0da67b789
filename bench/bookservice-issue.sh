#!/usr/bin/env bash
# Times issues of the book service, wall and CPU (the service and every tool it ran): the first
# issue right after the start (which waits for the reader template's compile the start began),
# the first issue once that compile is done, first issues of new ids, and re-issues of an id.
# Give another build's service to compare before and after.
# Usage: bookservice-issue.sh BOOKSERVICE [ROUNDS] [service options...]   (ROUNDS: 5 unless given)
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 BOOKSERVICE [ROUNDS] [service options...]" >&2
  exit 2
fi
exec python3 - "$@" <<'PY'
import http.client, os, statistics, subprocess, sys, tempfile, time, urllib.parse

service = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 5
options = sys.argv[3:] if len(sys.argv) > 2 and sys.argv[2].isdigit() else sys.argv[2:]
data = tempfile.mkdtemp(prefix="bookservice-issue-bench-")
ticks = os.sysconf("SC_CLK_TCK")
COMPILE_SECONDS = 30  # what the template's compile at the start takes at most, with room

def start():
    global process, port, FORM
    # The publishers' quotas would stop a long run: the bench times issues, not limits.
    process = subprocess.Popen([service, "--port", "0", "--data", data, "--issues-per-client", "64", "--workers", "1",
                                "--new-ids-per-day", "1000000", "--issues-per-hour", "1000000"] + options,
                               stdout=subprocess.PIPE)
    port = int(process.stdout.readline().decode().rsplit(":", 1)[1].split("/")[0])
    subprocess.run([service, "--data", data, "--add-publisher", "bench"], input=b"bench password\n", stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    login = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    login.request("POST", "/login.jsp", "name=bench&password=bench+password", {"Content-Type": "application/x-www-form-urlencoded"})
    FORM = {"Content-Type": "application/x-www-form-urlencoded", "Cookie": login.getresponse().getheader("Set-Cookie").split(";")[0]}

def stop():
    process.terminate()
    process.wait()

def cpu_seconds():
    # The service's own time and that of the tools it waited for.
    with open(f"/proc/{process.pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return sum(int(value) for value in fields[11:15]) / ticks

def issue(app_id, name="Bench"):
    cpu, started = cpu_seconds(), time.monotonic()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=600)
    connection.request("POST", "/perform.jsp", urllib.parse.urlencode({"appid": app_id, "appname": name, "bookname1": "One"}), FORM)
    answer = connection.getresponse()
    answer.read()
    assert answer.status == 200, f"issue of {app_id} answered {answer.status}"
    return time.monotonic() - started, cpu_seconds() - cpu

def report(what, runs):
    walls, cpus = [wall for wall, _ in runs], [cpu for _, cpu in runs]
    print(f"{what:<34} wall median {statistics.median(walls):5.2f} s (min {min(walls):.2f}, max {max(walls):.2f}); "
          f"CPU median {statistics.median(cpus):5.2f} s   [{len(runs)} run(s)]")

try:
    print(f"{os.path.basename(service)}: {subprocess.run(['uptime'], capture_output=True, text=True).stdout.strip()}")
    start()
    report("first issue right after the start", [issue("benchearly")])
    stop()
    start()
    time.sleep(COMPILE_SECONDS)
    report("first issue once the start compiled", [issue("benchfirst")])
    report("first issue of a new id", [issue(f"benchnew{n}") for n in range(rounds)])
    report("re-issue of an id", [issue("benchfirst", f"Bench {n}") for n in range(rounds)])
    print(f"after: {subprocess.run(['uptime'], capture_output=True, text=True).stdout.strip()}")
finally:
    stop()
    subprocess.run(["rm", "-rf", data])
PY
