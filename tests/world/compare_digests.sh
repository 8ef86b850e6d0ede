# compare_digests NATIVE_DIGEST OTHER_COMMAND NAME: runs every case of world_digest_cases.txt
# through the native world_digest and through OTHER_COMMAND (a command or function taking the same
# arguments), prints a line for each, and fails if any two digests differ. Sourced by the tests
# that run another build's world_digest.
compare_digests() {
  local native=$1 other=$2 name=$3 failed=0 line ours theirs
  local cases
  cases="$(dirname "${BASH_SOURCE[0]}")/world_digest_cases.txt"
  while read -r line; do
    [[ -z "$line" || "$line" == \#* ]] && continue
    # shellcheck disable=SC2086  # the settings are separate arguments
    ours=$("$native" $line)
    # shellcheck disable=SC2086
    theirs=$("$other" $line)
    if [[ -n "$ours" && "$ours" == "$theirs" ]]; then
      echo "ok   $line: $ours"
    else
      echo "FAIL $line: native $ours, $name $theirs" >&2
      failed=1
    fi
  done < "$cases"
  return $failed
}
