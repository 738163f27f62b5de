# shellcheck shell=bash
# Helpers for the real-terminal tests: each test runs the program in an
# 80 x 25 pane of its own tmux server (private socket), types keys and reads
# the pane back. Source this file; call e2e_start first and e2e_finish last.
set -u

E2E_SOCKET=""
E2E_DIR=""
E2E_STARTS=0

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_SOCKET}" ]; then
    echo "---- pane ----" >&2
    tmux -L "${E2E_SOCKET}" capture-pane -p >&2 2>/dev/null || true
  fi
  e2e_cleanup
  exit 1
}

e2e_cleanup() {
  if [ -n "${E2E_SOCKET}" ]; then tmux -L "${E2E_SOCKET}" kill-server 2>/dev/null || true; fi
  if [ -n "${E2E_DIR}" ]; then rm -rf "${E2E_DIR}"; fi
}

# e2e_start DIR COMMAND...: a shell in an 80 x 25 pane started in DIR, with
# TERM set for it; then COMMAND is typed at the shell prompt.
e2e_start() {
  local dir="$1"
  shift
  command -v tmux >/dev/null || e2e_fail "tmux is not installed"
  # A fresh server each time: a client that reaches a server still shutting
  # down after kill-server fails with "server exited unexpectedly".
  E2E_STARTS=$((E2E_STARTS + 1))
  E2E_SOCKET="taven-e2e-$$-${RANDOM}-${E2E_STARTS}"
  tmux -L "${E2E_SOCKET}" -f /dev/null new-session -d -x 80 -y 25 -c "${dir}" \
    "env TERM=xterm-256color PS1='$ ' ASAN_OPTIONS=detect_leaks=0 sh" || e2e_fail "cannot start tmux"
  tmux -L "${E2E_SOCKET}" set-option -g status off >/dev/null
  e2e_wait_for '\$' 10
  tmux -L "${E2E_SOCKET}" send-keys -l "clear; $*"
  tmux -L "${E2E_SOCKET}" send-keys Enter
}

e2e_screen() { tmux -L "${E2E_SOCKET}" capture-pane -p; }

# e2e_wait_for PATTERN [SECONDS]: waits until the pane shows the pattern
# (an extended regular expression).
e2e_wait_for() {
  local pattern="$1" limit="${2:-15}" waited=0
  while ! e2e_screen | grep -Eq -- "${pattern}"; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "${waited}" -ge $((limit * 10)) ]; then
      e2e_fail "timed out waiting for: ${pattern}"
    fi
  done
}

# e2e_keys KEYS...: tmux key names (Enter, Escape, ...) and literal text.
e2e_keys() { tmux -L "${E2E_SOCKET}" send-keys "$@"; }
e2e_type() { tmux -L "${E2E_SOCKET}" send-keys -l "$1"; }

# e2e_row N: row N (from 1) of the pane.
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_expect_row() {
  local n="$1" pattern="$2"
  e2e_row "${n}" | grep -Eq -- "${pattern}" || e2e_fail "row ${n} does not match: ${pattern}"
}

# e2e_pane_state: the pane's text and cursor, what changes when the program
# takes a key.
e2e_pane_state() {
  e2e_screen
  tmux -L "${E2E_SOCKET}" display-message -p '#{cursor_x},#{cursor_y}'
}

# e2e_enter_until PATTERN: Enter, one at a time (each one taken before the
# next is sent), until the pane shows the pattern.
e2e_enter_until() {
  local n=0 before waited
  until e2e_screen | grep -Eq -- "$1"; do
    before="$(e2e_pane_state)"
    e2e_keys Enter
    waited=0
    while [ "$(e2e_pane_state)" = "${before}" ] && [ "${waited}" -lt 30 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    n=$((n + 1))
    [ "${n}" -lt 200 ] || e2e_fail "did not come: $1"
  done
}

# e2e_load NAME: menu choice 2, its key, and NAME typed at the name question.
e2e_load() {
  e2e_type 2
  e2e_keys Enter
  e2e_wait_for '^Press any key to continue\.'
  e2e_keys Space
  e2e_wait_for 'press RETURN\.\(! for dir\)\?'
  e2e_type "$1"
  e2e_keys Enter
}

e2e_finish() {
  e2e_cleanup
  echo "PASS"
}
