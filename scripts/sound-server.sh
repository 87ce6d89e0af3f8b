#!/usr/bin/env bash
# A private PulseAudio server with one null sink, for the test that plays through a real
# sound server. Its socket lives in its own runtime folder; tests find it through
# ORLAVO_PULSE_SERVER and never touch the user's sound server.
ORLAVO_PULSE_PID=""
ORLAVO_PACAT_PID=""
orlavo_start_sound_server() { # runtime-dir
  local dir="$1"
  command -v pulseaudio >/dev/null || { echo "pulseaudio missing: real-sink test will skip" >&2; return 0; }
  rm -rf "$dir"; mkdir -p "$dir"; chmod 700 "$dir"
  XDG_RUNTIME_DIR="$dir" HOME="$dir" pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load=module-native-protocol-unix --load="module-null-sink sink_name=nullsink" \
    --log-target=file:"$dir/pulse.log" >/dev/null 2>&1 &
  ORLAVO_PULSE_PID=$!
  local i
  for i in $(seq 1 50); do
    [ -S "$dir/pulse/native" ] && break
    sleep 0.1
  done
  if [ ! -S "$dir/pulse/native" ]; then
    echo "sound server did not start: real-sink test will skip" >&2
    return 0
  fi
  export ORLAVO_PULSE_SERVER="unix:$dir/pulse/native"
  # An idle null sink stalls the first stream for a while; keep one stream open. Its
  # latency must be short: the sink runs at the latency its streams ask for, and at
  # pacat's default (two seconds) every new stream is heard more than a second late.
  PULSE_SERVER="$ORLAVO_PULSE_SERVER" pacat --playback /dev/zero --rate=8000 --channels=1 \
    --format=s16le --volume=0 --latency-msec=30 >/dev/null 2>&1 &
  ORLAVO_PACAT_PID=$!
}
orlavo_stop_sound_server() {
  [ -n "$ORLAVO_PACAT_PID" ] && kill "$ORLAVO_PACAT_PID" 2>/dev/null
  [ -n "$ORLAVO_PULSE_PID" ] && kill "$ORLAVO_PULSE_PID" 2>/dev/null
  wait 2>/dev/null
  return 0
}
