#!/usr/bin/env bash
# The shell completions of completion/: in bash each file loads (complete -p names its
# function) and offers every option of the round, every option of --help, and the values of
# the options that take a fixed set (--format, --cast, --encoding, --sex, the journal's verbs,
# the printer devices, the zone names of the system's time zone database: those its tzdata.zi
# lists, a sample of them taken by the program). fish, when installed, is asked the same through
# complete -C; zsh, when installed, checks the syntax of its files, which name every option of
# --help, and is asked in a pseudo-terminal (tests/zsh_complete.zsh).
#
#   bash tests/completion_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
completion=$source_dir/completion
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"  # no file here starts as a device does

failures=0
fail() { echo "completion test: $*"; failures=$((failures + 1)); }
# The words as one line, sorted.
line() { LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }

horoscope_options='--ask-place --births --born --day-starts-at-23 --encoding --format --four-digit-years --help --legacy-almanac --longitude --menu --name --place --print --sex --solar-terms --version --zone'
changes_options='--cast --format --help --journal --lines --no-journal --question --version'

# The long options --help lists (lines that start with blanks and a dash).
help_options() {
  "$build/bin/$1" --help | grep -E '^[[:space:]]+-' | grep -oE -- '--[a-z0-9][-a-z0-9]*' | sort -u
}

# What bash offers for a command line, its words given one by one, the last being completed.
bash_offers() {
  local file=$1
  shift
  bash --norc --noprofile -c '
    source "$0" || exit 1
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$(complete -p "$1" | sed -n "s/.* -F \([^ ]*\) .*/\1/p")"
    printf "%s\n" "${COMPREPLY[@]}"' "$file" "$@" | line
}

# bash: loading, the options, the values.
for program in horoscope changes; do
  shown=$(bash --norc --noprofile -c 'source "$0" && complete -p "$1"' \
    "$completion/$program.bash" "$program" 2>&1) || true
  [ "$shown" = "complete -F _$program $program" ] || fail "bash: complete -p $program gives: $shown"
  offered=$(bash_offers "$completion/$program.bash" "$program" --)
  want=horoscope_options
  [ "$program" = changes ] && want=changes_options
  [ "$offered" = "${!want}" ] || fail "bash: $program -- offers: $offered"
  for option in $(help_options "$program"); do
    [[ " $offered " == *" $option "* ]] || fail "bash: $program -- does not offer $option of --help"
  done
done

check() {  # check FILE EXPECTED WORD...: what bash offers for the words is EXPECTED
  local file=$1 want=$2
  shift 2
  local got
  got=$(bash_offers "$completion/$file" "$@")
  [ "$got" = "$want" ] || fail "bash: '$*' offers '$got', not '$want'"
}
check horoscope.bash 'csv html json text' horoscope --format ''
check horoscope.bash 'json' horoscope --menu --format j
check horoscope.bash 'csv html json text' horoscope --format = ''   # "=" a word break
check horoscope.bash 'json' horoscope --format = j
check horoscope.bash '--format=html' horoscope --format=h      # "=" not a word break
check horoscope.bash 'cp437 utf-8' horoscope --encoding ''
check horoscope.bash 'f m' horoscope --sex ''
check horoscope.bash 'PRN' horoscope --print PR
check horoscope.bash '-' horoscope --births -
check horoscope.bash '' horoscope --name ''
check horoscope.bash '--format --four-digit-years' horoscope --fo
check changes.bash 'coins keys yarrow' changes --cast ''
check changes.bash '--cast=yarrow' changes --cast=y
check changes.bash 'json text' changes --format ''
check changes.bash 'export search show' changes --journal ''
check changes.bash 'json text' changes --journal export --format ''
check changes.bash '--no-journal' changes --no

# The zone names: those of the system's database, part by part, none from posix/ or right/.
zoneinfo=/usr/share/zoneinfo
if [ -f "$zoneinfo/Europe/Berlin" ]; then
  zones=$(bash_offers "$completion/horoscope.bash" horoscope --zone '')
  for zone in Europe/Berlin Asia/Shanghai America/Argentina/Buenos_Aires UTC; do
    [[ " $zones " == *" $zone "* ]] || fail "bash: --zone does not offer $zone"
  done
  for zone in $zones; do
    [ -f "$zoneinfo/$zone" ] || fail "bash: --zone offers $zone, not a zone file"
    case $zone in posix/* | right/* | *.tab | *.zi | posixrules | localtime) fail "bash: --zone offers $zone" ;; esac
  done
  # The zones offered are the database's own list: the names of the Zone and Link lines of
  # tzdata.zi, from which zic makes the zone files, Factory (no place's zone) aside. The program
  # takes every name of that list: horoscope/tests/place/zone_list_test.cpp asks it of them all
  # in one run. Here a sample goes through the program itself, the first and the last offered
  # among them (a refused zone exits with 64 at once).
  offered=$(printf '%s\n' $zones | LC_ALL=C sort)
  if [ -f "$zoneinfo/tzdata.zi" ]; then
    listed=$(awk '$1 == "Z" && $2 != "Factory" { print $2 } $1 == "L" { print $3 }' \
      "$zoneinfo/tzdata.zi" | LC_ALL=C sort)
    [ "$offered" = "$listed" ] || fail "bash: --zone offers other names than tzdata.zi lists:
$(diff <(echo "$listed") <(echo "$offered") | grep '^[<>]')"
  else
    echo "completion test: no $zoneinfo/tzdata.zi, the zones offered not checked against it"
  fi
  sample=()
  mapfile -t offered_list <<<"$offered"
  count=${#offered_list[@]}
  for ((i = 0; i < count; i += count / 12 + 1)); do sample+=("${offered_list[i]}"); done
  sample+=("${offered_list[count - 1]}")
  for zone in "${sample[@]}"; do
    status=0
    "$build/bin/horoscope" --longitude 0 --zone "$zone" </dev/null >/dev/null 2>&1 || status=$?
    [ "$status" -ne 64 ] || fail "bash: --zone offers $zone, which horoscope refuses"
  done
  check horoscope.bash 'Europe/Belfast Europe/Belgrade Europe/Berlin' horoscope --zone Europe/Be
else
  echo "completion test: no $zoneinfo (tzdata), zone names not checked"
fi

# fish: the same questions through complete -C.
if command -v fish >/dev/null; then
  fish_offers() {  # fish_offers PROGRAM LINE
    fish --no-config -c "source $completion/$1.fish; complete -C '$2'" | cut -f1 | line
  }
  [ "$(fish_offers horoscope 'horoscope --')" = "$horoscope_options" ] ||
    fail "fish: horoscope -- offers: $(fish_offers horoscope 'horoscope --')"
  [ "$(fish_offers changes 'changes --')" = "$changes_options" ] ||
    fail "fish: changes -- offers: $(fish_offers changes 'changes --')"
  for probe in 'horoscope --format |csv html json text' 'horoscope --encoding |cp437 utf-8' \
    'horoscope --zone Europe/Be|Europe/Belfast Europe/Belgrade Europe/Berlin' \
    'changes --cast |coins keys yarrow' 'changes --journal |export search show' \
    'changes --journal export --format |json text'; do
    program=${probe%% *}
    got=$(fish_offers "$program" "${probe%|*}")
    [ "$got" = "${probe#*|}" ] || fail "fish: '${probe%|*}' offers '$got'"
  done
else
  echo "completion test: fish not installed, its files not checked"
fi

# zsh: the files parse, and name every option of --help.
if command -v zsh >/dev/null; then
  for program in horoscope changes; do
    zsh -n "$completion/_$program" || fail "zsh: _$program does not parse"
    head -1 "$completion/_$program" | grep -qx "#compdef $program" || fail "zsh: _$program lacks #compdef"
    for option in $(help_options "$program"); do
      grep -qF -e "$option[" -e "$option=[" -e ",$option}" "$completion/_$program" ||
        fail "zsh: _$program does not name $option"
    done
  done
  # What an interactive zsh completes, through tests/zsh_complete.zsh.
  zsh_offers() { zsh -f "$source_dir/tests/zsh_complete.zsh" "$completion" "$1" | line; }
  [ "$(zsh_offers 'horoscope --')" = "$horoscope_options" ] ||
    fail "zsh: horoscope -- offers: $(zsh_offers 'horoscope --')"
  [ "$(zsh_offers 'changes --')" = "$changes_options" ] ||
    fail "zsh: changes -- offers: $(zsh_offers 'changes --')"
  for probe in 'horoscope --format |csv html json text' 'horoscope --encoding=|cp437 utf-8' \
    'changes --cast |coins keys yarrow' 'changes --journal |export search show' \
    'changes --journal export --format |json text'; do
    got=$(zsh_offers "${probe%|*}")
    [ "$got" = "${probe#*|}" ] || fail "zsh: '${probe%|*}' offers '$got'"
  done
  if [ -f "$zoneinfo/Europe/Berlin" ]; then
    [[ " $(zsh_offers 'horoscope --zone Europe/Be') " == *" Europe/Berlin "* ]] ||
      fail "zsh: --zone Europe/Be does not offer Europe/Berlin"
  fi
else
  echo "completion test: zsh not installed, its files not checked"
fi

[ "$failures" -eq 0 ] || exit 1
echo "completion test: bash, fish and zsh files checked"
