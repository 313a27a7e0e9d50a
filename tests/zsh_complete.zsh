# What zsh's completion offers for a command line, one match a line, sorted: an interactive
# zsh in a pseudo-terminal (zsh/zpty) with the completion functions of DIR first in its fpath
# is sent the line and a Tab; compadd, wrapped, writes down every match it is given.
#
#   zsh -f tests/zsh_complete.zsh DIR 'horoscope --format '
zmodload zsh/zpty
dir=$1 line=$2
out=$(mktemp)
trap 'zpty -d z 2>/dev/null; rm -f $out' EXIT
zpty z zsh -f -i
zpty -w z "PS1='> '; fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "compadd() { local -a m; builtin compadd -O m \"\$@\"; print -rl -- \$m >>${(q)out}; builtin compadd \"\$@\"; }"
zpty -w z "zstyle ':completion:*' list-prompt ''"
zpty -wn z "$line"$'\t'
# The matches come within a moment; then a little longer for the last of them.
for i in {1..50}; do
  [[ -s $out ]] && break
  sleep 0.1
done
sleep 0.3
grep -v '^$' $out | LC_ALL=C sort -u
