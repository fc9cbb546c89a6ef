#!/usr/bin/env bash
# The driver as a user runs it: exit statuses, --help, and the friendly form
# agreeing with the script that does the same. The arguments are the command
# that starts the driver (the Windows one is started through Wine).
set -u
sim=("$@")
fail=0
check() { # description, expected status, command...
  local what="$1" want="$2"; shift 2
  "$@" >/tmp/k52-cli.$$.out 2>/tmp/k52-cli.$$.err </dev/null
  local got=$?
  if [ "$got" != "$want" ]; then echo "FAIL: $what: status $got, expected $want"; cat /tmp/k52-cli.$$.err; fail=1; fi
}
export TZ=UTC
check "help" 0 "${sim[@]}" --help
grep -q 'tick \[N\]' /tmp/k52-cli.$$.out || { echo "FAIL: --help lists the commands"; fail=1; }
check "impossible date" 2 "${sim[@]}" --at "2026-02-30 10:00:00"
grep -q -- '--at' /tmp/k52-cli.$$.err || { echo "FAIL: the date error names --at"; fail=1; }
check "malformed date" 2 "${sim[@]}" --at "tomorrow"
check "offset out of range" 2 "${sim[@]}" --at "2026-12-18 12:00:30" --offset 501
check "unknown option" 2 "${sim[@]}" --at "2026-12-18 12:00:30" --verbose 1
check "missing value" 2 "${sim[@]}" --at
check "friendly form" 0 "${sim[@]}" --at "2026-12-18 12:00:55" --offset 5 --for 3
table=$(cat /tmp/k52-cli.$$.out)
grep -q '^時計 12:01:03' <<<"$table" || { echo "FAIL: clock line"; echo "$table" | head -3; fail=1; }
for port in ポインドラ宇宙港 ポンジャバ宇宙港 ソロネッツ宇宙港 アクリル宇宙港 クロゴケ宇宙港 ルボノス宇宙港 ヤースル宇宙港; do
  grep -q "$port" <<<"$table" || { echo "FAIL: $port missing"; fail=1; }
done
# The same moment by script: board 0's time texts must agree with the table.
json=$(printf 'time 1797595255\noffset 5\nfill\ntick 30\nprint\n' | "${sim[@]}")
want=$(python3 -c 'import json,sys; print(" ".join(r[0] for r in json.loads(sys.argv[1])["boards"][0]))' "$json")
got=$(awk '/ポインドラ宇宙港/{on=1;next} on&&/^$/{exit} on&&/^  [0-9]/{printf "%s ", $1}' <<<"$table" | sed 's/ $//')
[ "$want" = "$got" ] || { echo "FAIL: table board 0 '$got' differs from script '$want'"; fail=1; }
# The examples of the start-up fill and of midnight, through the driver.
examples=$(printf 'time 1797595255\nfill\nprint\n' | "${sim[@]}"; \
           printf 'time 1797637230\nfill\ntick 3000\nprint\ntick 3000\nprint\n' | "${sim[@]}")
python3 - "$examples" <<'PY' || fail=1
import json, sys
late, before, after = [json.loads(l) for l in sys.argv[1].splitlines()]
def texts(d, dest, limit, board=0):
    return [r[0] for r in d["boards"][board] if r[1] == dest and r[2] == limit]
ok = True
def expect(what, got, want):
    global ok
    if got != want:
        print(f"FAIL: {what}: {got} != {want}"); ok = False
# Filled at 12:00:55: 56 s + 5 s crosses into the next minute, 56 s + 1 s does not.
expect("5-minute route filled at 12:00:55", texts(late, "バルチャー", "ルーキー"), ["12:01", "12:06"])
expect("1-minute route filled at 12:00:55", texts(late, "ゲルニア", "ルーキー"), ["12:00", "12:01"])
# Filled at 23:40:30 (1797637230); five minutes on, 23:45:30: the 00:00 row has come and gone.
expect("5-minute route at 23:45:30", texts(before, "バルチャー", "ルーキー"), ["23:50", "23:55"])
# At 23:50:30 the 00:05 row is gone too.
expect("5-minute route at 23:50:30", texts(after, "バルチャー", "ルーキー"), ["23:55"])
sys.exit(0 if ok else 1)
PY
printf 'print\nbogus\n' | "${sim[@]}" >/tmp/k52-cli.$$.out 2>/tmp/k52-cli.$$.err; st=$?
[ $st = 2 ] && grep -q 'line 2' /tmp/k52-cli.$$.err && [ "$(wc -l </tmp/k52-cli.$$.out)" = 1 ] || { echo "FAIL: bad line 2"; fail=1; }
head -c 3000000 /dev/urandom | "${sim[@]}" >/dev/null 2>&1; st=$?
[ $st = 2 ] || { echo "FAIL: random bytes give status $st"; fail=1; }
# Broken streams: each ends at once, with a message naming the stream and a
# status that is not 0. An endless line is known to be too long after 4097 bytes.
printf 'print\n' >/tmp/k52-cli.$$.script
while IFS='|' read -r what want message input output flag value; do
  command=("${sim[@]}")
  [ -n "$flag" ] && command+=("$flag")
  [ -n "$value" ] && command+=("$value")
  timeout 60 "${command[@]}" <"$input" >"$output" 2>/tmp/k52-cli.$$.err; st=$?
  if [ "$st" != "$want" ] || ! grep -q -- "$message" /tmp/k52-cli.$$.err; then
    echo "FAIL: $what: status $st, expected $want with '$message'; stderr: $(head -c 200 /tmp/k52-cli.$$.err)"; fail=1
  fi
done <<EOF_CASES
endless line|2|line 1: line too long|/dev/zero|/dev/null||
input is a folder|1|cannot read standard input: |/|/dev/null||
script output to a full disk|1|cannot write standard output: No space left on device|/tmp/k52-cli.$$.script|/dev/full||
table output to a full disk|1|cannot write standard output: No space left on device|/dev/null|/dev/full|--at|2026-12-18 12:00:30
help to a full disk|1|cannot write standard output: No space left on device|/dev/null|/dev/full|--help|
EOF_CASES
rm -f /tmp/k52-cli.$$.*
[ $fail = 0 ] && echo "cli: all checks passed"
exit $fail
