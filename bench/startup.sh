#!/usr/bin/env bash
# CPU (user + system) of the headless game from launch to its first frame, as medians over RUNS launches,
# beside two floors measured in the same run: `node -e ''` and a C program that prints hello.
#   bench/startup.sh [WORDGAME] [RUNS]      (defaults: build/app/wordgame, 21)
# Prints the first launch with a data folder (an empty save folder), every later launch, and both again with
# the word-stack content grown fivefold (the shipped chapters repeated under new names to 1,000 levels) as a
# build shipping it would run (its first-launch files made from it), and that content's first launch with the
# shipped build's files, which do not name it (so it is proved at start).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="$(realpath "${1:-$ROOT/build/app/wordgame}")"
RUNS="${2:-21}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The analytics log goes to the user data folder: keep it out of the home folder.
export XDG_DATA_HOME="$WORK/xdg"

# wait4's own reading of the child's CPU, in microseconds: the shell's `time` rounds to 10 ms.
cat >"$WORK/cpu_of.c" <<'EOF'
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
int main(int argc, char** argv) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  printf("%.3f\n", (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
  return 0;
}
EOF
printf '#include <stdio.h>\nint main(void) { puts("hello"); return 0; }\n' >"$WORK/hello.c"
cc -O2 -o "$WORK/cpu_of" "$WORK/cpu_of.c"
cc -O2 -o "$WORK/hello" "$WORK/hello.c"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# cpu_ms PREPARE COMMAND...: the median over RUNS, running PREPARE (a shell snippet) before each launch.
cpu_ms() {
  local prepare="$1"
  shift
  for _ in $(seq "$RUNS"); do
    eval "$prepare"
    "$WORK/cpu_of" "$@" || { echo "failed: $*" >&2; exit 1; }
  done | median
}

# The shipped data, and a copy whose chapters are the shipped ones repeated to 50 chapters (1,000 levels).
SHIPPED="$ROOT/data"
GROWN="$WORK/grown"
cp -r "$SHIPPED" "$GROWN"
python3 - "$SHIPPED/WordStackLevels" "$GROWN/WordStackLevels" <<'EOF'
import json, os, sys
source, target = sys.argv[1], sys.argv[2]
shipped = []
n = 1
while os.path.exists(os.path.join(source, f"WS_Chapter_{n}.json")):
    with open(os.path.join(source, f"WS_Chapter_{n}.json")) as f:
        shipped.append(json.load(f))
    n += 1
for chapter in range(1, 51):
    collection = json.loads(json.dumps(shipped[(chapter - 1) % len(shipped)]))
    collection["Chapter"] = chapter
    for i, level in enumerate(collection["LevelModels"]):
        level["Id"] = "WS_%03d" % ((chapter - 1) * 20 + i + 1)
    with open(os.path.join(target, f"WS_Chapter_{chapter}.json"), "w") as f:
        json.dump(collection, f, indent=2)
EOF

# The game as a build that shipped the grown content: beside it, the first-launch files made from that content.
GROWN_GAME="$WORK/grown-game/$(basename "$GAME")"
mkdir -p "$WORK/grown-game"
cp "$GAME" "$GROWN_GAME"
cmake -DGAME="$GROWN_GAME" -DDATA="$GROWN" -DOUT="$WORK/grown-game/first-launch" -P "$ROOT/cmake/first_launch.cmake"

# One launch of GAME to the first frame over DATA, with a save file in the user folder $WORK/user.
launch() { echo "$1" --data "$2" --store "$WORK/user/wordgame.db" --headless --frames 1; }
# shellcheck disable=SC2016 # expanded by eval, before each launch
fresh='rm -rf "$WORK/user"; mkdir -p "$WORK/user"'

echo "load: $(uptime)"
echo "node -e '': $(cpu_ms : node -e '') ms"
echo "C hello: $(cpu_ms : "$WORK/hello") ms"
for run in "$GAME $SHIPPED shipped data" "$GROWN_GAME $GROWN 1,000 word-stack levels"; do
  read -r game data label <<<"$run"
  # shellcheck disable=SC2046
  echo "$label, first launch: $(cpu_ms "$fresh" $(launch "$game" "$data")) ms"
  eval "$fresh"
  # shellcheck disable=SC2046
  "$WORK/cpu_of" $(launch "$game" "$data") >/dev/null
  # shellcheck disable=SC2046
  echo "$label, later launches: $(cpu_ms : $(launch "$game" "$data")) ms"
done
# shellcheck disable=SC2046
echo "1,000 word-stack levels the build did not prove, first launch: $(cpu_ms "$fresh" $(launch "$GAME" "$GROWN")) ms"
echo "runs: $RUNS each, median; load: $(uptime)"
