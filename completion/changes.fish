# fish completion for changes: its options, the journal's verbs and the values they take.

complete -c changes -f
complete -c changes -s h -l help -d 'Show the help and exit'
complete -c changes -l version -d 'Show the version and the licence and exit'
complete -c changes -l cast -x -a 'keys coins yarrow' -d 'How each line is cast'
complete -c changes -l lines -x -d 'The six line values, bottom up'
complete -c changes -l question -x -d 'The question asked'
complete -c changes -l format -x -a 'text json' -d 'The form of the reading or the export'
complete -c changes -l no-journal -d 'Keep the consultation out of the journal'
complete -c changes -l journal -d 'The journal of consultations'
complete -c changes -n '__fish_prev_arg_in --journal' -x -a 'show search export' -d 'Journal verb'
