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
zpty -w z "PS1='> '; bindkey -e; fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "compadd() { local -a m; builtin compadd -O m \"\$@\"; print -rl -- \$m >>${(q)out}; builtin compadd \"\$@\"; }"
zpty -w z "zstyle ':completion:*' list-prompt ''"
zpty -wn z "$line"$'\t'
# The shell reads its keys in turn, so a command typed after the Tab runs once the completion
# is done: Ctrl-A Ctrl-K clear the completed line (Ctrl-U would be the terminal's own, erasing
# keys typed ahead before the shell reads them) and the command leaves a mark. Waited for up
# to 60 s (a loaded machine), not a fixed moment.
zpty -w z $'\x01\x0b'"print done >${(q)out}.done"
for i in {1..600}; do
  [[ -s $out.done ]] && break
  sleep 0.1
done
[[ -s $out.done ]] || print -u2 "zsh_complete: the completion did not end within 60 s"
rm -f $out.done
grep -v '^$' $out | LC_ALL=C sort -u
