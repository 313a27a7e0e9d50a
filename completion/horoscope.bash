# bash completion for horoscope: its options and the values they take.
# Installed as bash-completion/completions/horoscope under share/.

# The zone names of the system's time zone database, from its own list of zones and links
# (tzdata.zi: "Z NAME ..." and "L TARGET NAME"), as the program checks them: all but Factory,
# the zone of a system not yet set up, which the program does not take.
_horoscope_zones()
{
    local list=${TZDIR:-/usr/share/zoneinfo}/tzdata.zi
    [[ -r $list ]] || return 0
    awk '$1 == "Z" && $2 != "Factory" { print $2 } $1 == "L" { print $3 }' "$list"
}

_horoscope()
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
        --print)
            # A file, or one of the DOS devices.
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur") $(compgen -W $'PRN\nLPT1\nLPT2\nLPT3\nCON\nNUL' -- "$cur"))
            ;;
        --zone)
            COMPREPLY=($(compgen -W "$(_horoscope_zones)" -- "$cur"))
            ;;
        --births)
            # A table of births, or - for standard input.
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur") $(compgen -W '-' -- "$cur"))
            ;;
        --format)
            COMPREPLY=($(compgen -W $'text\njson\nhtml\ncsv' -- "$cur"))
            ;;
        --encoding)
            COMPREPLY=($(compgen -W $'cp437\nutf-8' -- "$cur"))
            ;;
        --sex)
            COMPREPLY=($(compgen -W $'m\nf' -- "$cur"))
            ;;
        --place | --longitude | --name | --born)
            # Free text: nothing to offer.
            COMPREPLY=()
            ;;
        *)
            COMPREPLY=($(compgen -W $'--help\n--version\n--legacy-almanac\n--four-digit-years
--menu\n--print\n--place\n--ask-place\n--longitude\n--zone\n--solar-terms\n--day-starts-at-23
--name\n--sex\n--born\n--format\n--encoding\n--births' -- "$cur"))
            return 0
            ;;
    esac
    if [[ -n $prefix ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    fi
    return 0
}

complete -F _horoscope horoscope
