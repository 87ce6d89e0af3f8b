#!/usr/bin/env python3
"""The program as users meet it, against the floor program (bench/floor_editor.cpp), in
interleaved rounds on the same files; prints "name value unit" lines.

open_10mb_shown_ratio       the window shown with a 10 MB text (first paint), over the floor
open_1mb_shown_ratio        the same with 1 MB
open_50mb_first_word_ratio  "/R /C" on 50 MB: the first word, over the floor's setPlainText
                            and eSpeak NG's first sound; open_50mb_rss_ratio the peak memory
start_shown_ms              start to window shown with a short text (and its floor)
start_first_word_ms         "orlavo short.txt /R": start to the first word (and its floor)
end_to_exit_ms              "/R /C": from the end of the sound to the end of the process
reading_cpu_pct             processor time while reading 1 MB in real time (floor: the
                            synthesis of as much sound alone); reading_wakeups_per_s the
                            context switches of all its threads per second
word_sync_real_ms_p95       words with pauses played through the PulseAudio null sink of
                            ORLAVO_PULSE_SERVER: each word's onset in the recording of the
                            sink's monitor against the moment its highlight was shown, on
                            the one monotonic clock of this script;
start_first_word_heard_ms   the same run: start to the first word's onset in the recording; its
                            floor is the floor program's window and eSpeak NG's first sound
                            (start_first_word_heard_floor_ms), taken in the same rounds

ORLAVO_BENCH_FIGURES, a comma-separated list of groups (open, start, fifty, end, reading,
memory, sync), runs only those; unset, every figure is taken.
"""
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
ORLAVO = os.environ.get("ORLAVO_BENCH_PROGRAM") or os.path.join(BUILD, "bin", "orlavo")
FLOOR = os.path.join(BUILD, "bench", "floor_editor")
ROUNDS = int(os.environ.get("ORLAVO_BENCH_ROUNDS", "3"))
GROUPS = {g.strip() for g in os.environ.get("ORLAVO_BENCH_FIGURES", "").split(",") if g.strip()}


def wanted(group):
    return not GROUPS or group in GROUPS


def figure(name, value, unit):
    print(f"{name} {value:.3f} {unit}", flush=True)


def prose_file(folder, name, size):
    line = ("The quick brown fox jumps over the lazy dog, café crème déjà vu; "
            "the 42nd line of a long document.\n").encode()
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(line * max(1, size // len(line)))
    return path


class Run:
    """One process whose standard error is read line by line with time stamps."""

    def __init__(self, args, env):
        self.start = time.monotonic()
        self.proc = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE, start_new_session=True)
        self.buffer = b""

    def wait_line(self, prefix, timeout=600):
        """Seconds from the start until a line beginning with prefix; None on timeout or exit."""
        deadline = time.monotonic() + timeout
        fd = self.proc.stderr.fileno()
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                if line.startswith(prefix.encode()):
                    return time.monotonic() - self.start
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    return None
                self.buffer += chunk

    def wait_exit(self, timeout=600):
        """Seconds from the start until the process has ended; None on timeout. The end is
        seen the moment it happens (a pidfd becomes readable): Popen.wait polls with growing
        sleeps, which would round an end a few milliseconds away up to tens of them."""
        try:
            fd = os.pidfd_open(self.proc.pid)
        except (AttributeError, OSError):
            fd = None
        if fd is not None:
            try:
                ready, _, _ = select.select([fd], [], [], timeout)
                ended = time.monotonic()
            finally:
                os.close(fd)
            if not ready:
                return None
            self.proc.wait()
            return ended - self.start
        try:
            self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        return time.monotonic() - self.start

    def peak_rss_kb(self):
        try:
            with open(f"/proc/{self.proc.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0

    def counters(self):
        """(cpu seconds, context switches) of all the process's threads. The processor time
        comes from the scheduler's own count in nanoseconds: the tick-sampled user and system
        times have a resolution of 10 ms, too coarse for a process that is idle most of the
        time."""
        pid = self.proc.pid
        cpu = 0.0
        switches = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    cpu += int(f.read().split()[0]) / 1e9
                with open(f"/proc/{pid}/task/{task}/status") as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            switches += int(line.split()[1])
            except OSError:
                pass
        return cpu, switches

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGKILL)
        self.proc.wait()
        self.proc.stderr.close()


def environment(home):
    env = dict(os.environ)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), QT_QPA_PLATFORM="offscreen",
               ORLAVO_AUDIO="null", ORLAVO_TRACE="shown,words")
    return env


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")


def main():
    if not (os.access(ORLAVO, os.X_OK) and os.access(FLOOR, os.X_OK)):
        print(f"app_bench: {ORLAVO} or {FLOOR} missing", file=sys.stderr)
        return
    folder = tempfile.mkdtemp(prefix="orlavo-bench-")
    try:
        measure(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def measure(folder):
    home = os.path.join(folder, "home")
    os.makedirs(home)
    env = environment(home)
    # A returning user: the first start's get-more-voices dialog was seen before, and the
    # start-up question about text files was answered; the runs measure opening documents.
    data = os.path.join(home, ".local", "share", "Fenwold", "Orlavo")
    os.makedirs(data)
    with open(os.path.join(data, "options.ini"), "w") as f:
        f.write("[Other]\r\nFirstRun=0\r\n[Miscellaneous]\r\nCheck_TXT_Extension=0\r\n")
    short = os.path.join(folder, "short.txt")
    with open(short, "w") as f:
        f.write("Hello there, this is a short text.\n")
    one = prose_file(folder, "one.txt", 1 << 20)
    ten = prose_file(folder, "ten.txt", 10 << 20) if wanted("open") or wanted("memory") else None
    fifty = prose_file(folder, "fifty.txt", 50 << 20) if wanted("fifty") else None

    def shown(args):
        r = Run(args, env)
        t = r.wait_line("SHOWN")
        r.stop()
        return t

    def first_word(args, token):
        r = Run(args, env)
        t = r.wait_line(token)
        rss = r.peak_rss_kb()
        r.stop()
        return t, rss

    results = {k: [] for k in ("o10", "f10", "o1", "f1", "os", "fs", "ow", "fw", "o50", "f50", "o50m", "f50m",
                               "end")}
    for _ in range(ROUNDS):
        if wanted("open"):
            results["o10"].append(shown([ORLAVO, ten]))
            results["f10"].append(shown([FLOOR, ten]))
            results["o1"].append(shown([ORLAVO, one]))
            results["f1"].append(shown([FLOOR, one]))
        if wanted("start"):
            results["os"].append(shown([ORLAVO, short]))
            results["fs"].append(shown([FLOOR, short]))
            results["ow"].append(first_word([ORLAVO, short, "/R"], "WORD")[0])
            results["fw"].append(first_word([FLOOR, "--speak", short], "SOUND")[0])
        if wanted("fifty"):
            t, rss = first_word([ORLAVO, fifty, "/R", "/C"], "WORD")
            results["o50"].append(t)
            results["o50m"].append(rss)
            t, rss = first_word([FLOOR, "--speak", fifty], "SOUND")
            results["f50"].append(t)
            results["f50m"].append(rss)
        if wanted("end"):
            r = Run([ORLAVO, short, "/R", "/C"], env)
            ended = r.wait_line("ENDED", 60)
            gone = r.wait_exit(10)
            r.stop()
            results["end"].append(None if ended is None or gone is None else gone - ended)

    m = {k: median(v) for k, v in results.items()}
    if wanted("open"):
        figure("open_10mb_shown_s", m["o10"], "s")
        figure("open_10mb_shown_floor_s", m["f10"], "s")
        figure("open_10mb_shown_ratio", m["o10"] / m["f10"], "ratio")
        figure("open_1mb_shown_s", m["o1"], "s")
        figure("open_1mb_shown_floor_s", m["f1"], "s")
        figure("open_1mb_shown_ratio", m["o1"] / m["f1"], "ratio")
    if wanted("fifty"):
        figure("open_50mb_first_word_s", m["o50"], "s")
        figure("open_50mb_first_word_floor_s", m["f50"], "s")
        figure("open_50mb_first_word_ratio", m["o50"] / m["f50"], "ratio")
        figure("open_50mb_rss_MB", m["o50m"] / 1024, "MB")
        figure("open_50mb_rss_floor_MB", m["f50m"] / 1024, "MB")
        figure("open_50mb_rss_ratio", m["o50m"] / m["f50m"], "ratio")
    if wanted("start"):
        figure("start_shown_ms", m["os"] * 1000, "ms")
        figure("start_shown_floor_ms", m["fs"] * 1000, "ms")
        figure("start_first_word_ms", m["ow"] * 1000, "ms")
        figure("start_first_word_floor_ms", m["fw"] * 1000, "ms")
    if wanted("end"):
        figure("end_to_exit_ms", m["end"] * 1000, "ms")
    if wanted("reading"):
        reading(env, one)
    if wanted("memory"):
        memory_at_speed(env, ten)
    if wanted("sync"):
        word_sync_real(env, folder)


def reading(env, text, settle=2.0, span=10.0):
    r = Run([ORLAVO, text, "/R"], env)
    if r.wait_line("WORD", 60) is None:
        r.stop()
        return
    time.sleep(settle)
    cpu0, sw0 = r.counters()
    t0 = time.monotonic()
    time.sleep(span)
    cpu1, sw1 = r.counters()
    wall = time.monotonic() - t0
    r.stop()
    synth = subprocess.run([FLOOR, "--synth-cpu", str(span), text], env=env, stderr=subprocess.PIPE,
                           stdout=subprocess.DEVNULL, text=True).stderr.split()
    figure("reading_cpu_pct", 100 * (cpu1 - cpu0) / wall, "pct")
    if len(synth) >= 3 and synth[0] == "CPU":
        figure("reading_cpu_floor_pct", 100 * float(synth[1]) / float(synth[2]), "pct")
    figure("reading_wakeups_per_s", (sw1 - sw0) / wall, "per_s")


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def memory_at_speed(env, text, settle=5.0, span=30.0):
    """reading_rss_growth_KB_per_s: the resident memory's growth while a long text is read
    twenty times faster than real time (flat when nothing piles up)."""
    r = Run([ORLAVO, text, "/R"], dict(env, ORLAVO_AUDIO="null:20", ORLAVO_TRACE="shown"))
    if r.wait_line("SHOWN", 120) is None:
        r.stop()
        return
    time.sleep(settle)
    before = rss_kb(r.proc.pid)
    time.sleep(span)
    after = rss_kb(r.proc.pid)
    r.stop()
    figure("reading_rss_growth_KB_per_s", (after - before) / span, "KB_per_s")


RATE = 22050


class Recorder:
    """The sink's monitor, read as it comes; each sample gets the time it was played."""

    def __init__(self, server):
        env = dict(os.environ, PULSE_SERVER=server)
        self.proc = subprocess.Popen(["parec", "--device=nullsink.monitor", "--format=s16le", f"--rate={RATE}",
                                      "--channels=1", "--latency-msec=5"],
                                     env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.chunks = []  # (arrival time, bytes)

    def poll(self, seconds):
        fd = self.proc.stdout.fileno()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            ready, _, _ = select.select([fd], [], [], 0.01)
            if ready:
                data = os.read(fd, 4096)
                if data:
                    self.chunks.append((time.monotonic(), data))

    def onsets(self, threshold=100, silence=0.12):
        """Times of the first loud sample after at least `silence` seconds of quiet."""
        import array
        found = []
        quiet_since = None
        last_loud = -1e9
        for arrival, data in self.chunks:
            samples = array.array("h")
            samples.frombytes(data[: len(data) // 2 * 2])
            n = len(samples)
            for i, v in enumerate(samples):
                t = arrival - (n - i) / RATE
                if abs(v) >= threshold:
                    if t - last_loud >= silence:
                        found.append(t)
                    last_loud = t
        return found

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def word_sync_real(env, folder):
    server = os.environ.get("ORLAVO_PULSE_SERVER")
    if not server or not shutil.which("parec"):
        print("word_sync_real: no sound server (scripts/bench starts one)", file=sys.stderr)
        return
    words = ["Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel", "India", "Juliet",
             "Kilo", "Lima", "Mike", "November", "Oscar", "Papa", "Quebec", "Romeo", "Sierra", "Tango"]
    text = os.path.join(folder, "words.txt")
    with open(text, "w") as f:
        f.write(".\n".join(words) + ".\n")
    real = dict(env, PULSE_SERVER=server)
    real.pop("ORLAVO_AUDIO", None)
    late = []
    heard_first = []
    floor_first = []
    for _ in range(ROUNDS):
        floor = Run([FLOOR, "--speak", text], env)
        floor_first.append(floor.wait_line("SOUND", 60))
        floor.stop()
        rec = Recorder(server)
        rec.poll(0.5)
        r = Run([ORLAVO, text, "/R", "/C"], real)
        shown = []
        fd = r.proc.stderr.fileno()
        deadline = time.monotonic() + 60
        done = False
        while not done and time.monotonic() < deadline:
            rec.poll(0.002)
            ready, _, _ = select.select([fd], [], [], 0.002)
            if ready:
                chunk = os.read(fd, 65536)
                now = time.monotonic()
                if not chunk:
                    break
                r.buffer += chunk
                while b"\n" in r.buffer:
                    line, r.buffer = r.buffer.split(b"\n", 1)
                    if line.startswith(b"WORD"):
                        shown.append(now)
                    elif line.startswith(b"ENDED"):
                        done = True
        rec.poll(0.3)
        r.stop()
        rec.stop()
        heard = rec.onsets()
        after_start = [h for h in heard if h > r.start]
        if after_start:
            heard_first.append(after_start[0] - r.start)
        # Each highlight goes with the onset nearest to it.
        for s in shown:
            if heard:
                nearest = min(heard, key=lambda h: abs(h - s))
                if abs(nearest - s) < 0.25:
                    late.append(abs(s - nearest) * 1000)
        signed = [round((s - min(heard, key=lambda h: abs(h - s))) * 1000, 1) for s in shown] if heard else []
        print(f"word_sync_real: {len(shown)} highlights, {len(heard)} onsets; highlight minus onset (ms): {signed}",
              file=sys.stderr)
    if late:
        late.sort()
        figure("word_sync_real_ms_p95", late[min(len(late) - 1, int(0.95 * (len(late) - 1) + 0.5))], "ms")
        figure("word_sync_real_ms_median", statistics.median(late), "ms")
    if heard_first:
        figure("start_first_word_heard_ms", statistics.median(heard_first) * 1000, "ms")
        floor_ms = median(floor_first) * 1000
        figure("start_first_word_heard_floor_ms", floor_ms, "ms")
        figure("start_first_word_heard_ratio", statistics.median(heard_first) * 1000 / floor_ms, "ratio")


if __name__ == "__main__":
    main()
