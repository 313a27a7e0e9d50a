# bash completion for changes: its options, the journal's verbs and the values they take.
# Installed as bash-completion/completions/changes under share/.

_changes()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev='' prefix=''
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--opt=value": bash splits it at "=" when "=" is a word break, otherwise it is one word.
    if [[ $cur == = ]]; then
        cur=''
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        prev=${cur%%=*}
        prefix=$prev=
        cur=${cur#*=}
    fi
    local IFS=$'\n'
    case $prev in
        --cast)
            COMPREPLY=($(compgen -W $'keys\ncoins\nyarrow' -- "$cur"))
            ;;
        --format)
            COMPREPLY=($(compgen -W $'text\njson' -- "$cur"))
            ;;
        --journal)
            COMPREPLY=($(compgen -W $'show\nsearch\nexport' -- "$cur"))
            ;;
        --lines | --question | show | search)
            # Free text or a number: nothing to offer.
            COMPREPLY=()
            ;;
        *)
            COMPREPLY=($(compgen -W $'--help\n--version\n--cast\n--lines\n--question\n--format
--no-journal\n--journal' -- "$cur"))
            return 0
            ;;
    esac
    if [[ -n $prefix ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    fi
    return 0
}

complete -F _changes changes
