# fish completion for horoscope: its options and the values they take.

# The zone names of the system's time zone database, from its own list of zones and links
# (tzdata.zi: "Z NAME ..." and "L TARGET NAME"), as the program checks them: all but Factory,
# the zone of a system not yet set up, which the program does not take.
function __horoscope_zones
    set -l dir /usr/share/zoneinfo
    set -q TZDIR; and test -n "$TZDIR"; and set dir $TZDIR
    test -r $dir/tzdata.zi; or return 0
    awk '$1 == "Z" && $2 != "Factory" { print $2 } $1 == "L" { print $3 }' $dir/tzdata.zi
end

complete -c horoscope -f
complete -c horoscope -s h -l help -d 'Show the help and exit'
complete -c horoscope -l version -d 'Show the version and the licence and exit'
complete -c horoscope -l legacy-almanac -d 'The original almanac, to reproduce its charts'
complete -c horoscope -l four-digit-years -d 'Dates as dd/mm/yyyy, births from 1902 to 2099'
complete -c horoscope -l menu -d 'The command menu instead of the fixed sequence'
complete -c horoscope -l print -r -F -a 'PRN LPT1 LPT2 LPT3 CON NUL' -d 'Print to a file or device'
complete -c horoscope -l place -x -d 'The place of birth'
complete -c horoscope -l ask-place -d 'Ask for the place of birth'
complete -c horoscope -l longitude -x -d 'The longitude of the place of birth'
complete -c horoscope -l zone -x -a '(__horoscope_zones)' -d 'The time zone of the place of birth'
complete -c horoscope -l solar-terms -d 'The months by the solar terms'
complete -c horoscope -l day-starts-at-23 -d 'The day pillar moves on at 23:00'
complete -c horoscope -l name -x -d "The querent's name"
complete -c horoscope -l sex -x -a 'm f' -d "The querent's sex"
complete -c horoscope -l born -x -d 'The date and time of birth, YYYY-MM-DDTHH:MM'
complete -c horoscope -l format -x -a 'text json html csv' -d 'The form of the report'
complete -c horoscope -l births -r -F -d 'A table of births, - for standard input'
complete -c horoscope -l encoding -x -a 'cp437 utf-8' -d 'The encoding of the page and destination files'
