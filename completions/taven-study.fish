# fish completion for taven-study: its commands, their options and values,
# the fields of --vary, and line data files (.DAT in any case) and folders
# as arguments (route files, .csv, for route).

# Folders and the files whose names end in .DAT in any letter case, for the
# word being completed.
function __taven_study_line_files
    set -l token (commandline -ct)
    for path in $token*
        if test -d $path
            echo $path/
        else if string match -qi -- '*.dat' $path
            echo $path
        end
    end
end

function __taven_study_csv_files
    set -l token (commandline -ct)
    for path in $token*
        if test -d $path
            echo $path/
        else if string match -qi -- '*.csv' $path
            echo $path
        end
    end
end

function __taven_study_plot_files
    set -l token (commandline -ct)
    for path in $token*
        if test -d $path
            echo $path/
        else if string match -qir -- '\.(svg|png|pdf)$' $path
            echo $path
        end
    end
end

set -l commands run sweep target sensitivity footing route
set -l line_commands run sweep target sensitivity footing
set -l fields footing_scale insulation_length tower_height sw_height thunder_days span_length \
    sw_distance footing_value
set -l vary_values (string join ' ' -- $fields=)

complete -c taven-study -f
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -l help -d 'print the help and exit'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -l version -d 'print the version and exit'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -a run -d 'compute each line data file'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -a sweep -d 'vary one field, or two over a grid'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -a target -d 'the value that meets a target rate'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -a sensitivity -d 'the fields by their effect on the total'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -a footing -d 'footing values from measured towers'
complete -c taven-study -n "not __fish_seen_subcommand_from $commands" -a route -d 'a line of many sections'

# Line data files and folders as the commands' arguments.
complete -c taven-study -n "__fish_seen_subcommand_from $line_commands" -a '(__taven_study_line_files)'
complete -c taven-study -n "__fish_seen_subcommand_from route" -a '(__taven_study_csv_files)'

# Options of every command.
complete -c taven-study -n "__fish_seen_subcommand_from $commands" -s h -l help -d 'print the help of the command'
complete -c taven-study -n "__fish_seen_subcommand_from $commands" -l beta -x -d 'BETA used instead of the guess'
complete -c taven-study -n "__fish_seen_subcommand_from $commands" -l build -x -a '1.7 1.6' -d 'formulas of build 1.7 or 1.6'
complete -c taven-study -n "__fish_seen_subcommand_from $commands" -s o -l output -r -F -d 'write the rows into FILE'
complete -c taven-study -n "__fish_seen_subcommand_from $commands" -s f -l format -x -a 'table csv json' -d 'row format'

complete -c taven-study -n "__fish_seen_subcommand_from run sweep" -l results -x -a '(__fish_complete_directories)' -d 'folder of the results files'
complete -c taven-study -n "__fish_seen_subcommand_from run sweep footing route" -s j -l jobs -x -d 'threads to compute on'
complete -c taven-study -n "__fish_seen_subcommand_from run" -l files-from -r -F -d 'also the files named in LIST'
complete -c taven-study -n "__fish_seen_subcommand_from run" -s 0 -l null -d 'paths in LIST separated by NUL bytes'

complete -c taven-study -n "__fish_seen_subcommand_from sweep target" -l vary -x -a "$vary_values" -d 'the field varied'
complete -c taven-study -n "__fish_seen_subcommand_from sweep target" -l rate -x -a 'total backflash shielding' -d 'the rate plotted or met'
complete -c taven-study -n "__fish_seen_subcommand_from sweep target footing route" -l at-most -x -d 'the target rate'
complete -c taven-study -n "__fish_seen_subcommand_from sweep target sensitivity footing route" -l units -x -a 'km mi' -d 'per 100 km-years or 100 mi-years'
complete -c taven-study -n "__fish_seen_subcommand_from sweep target sensitivity footing route" -l plot -x -a '(__taven_study_plot_files)' -d 'the plot file: SVG, PNG or PDF'
complete -c taven-study -n "__fish_seen_subcommand_from target" -l samples -x -d 'values computed over the interval'
complete -c taven-study -n "__fish_seen_subcommand_from target" -l tolerance -x -d 'closeness of a crossing'
complete -c taven-study -n "__fish_seen_subcommand_from sensitivity" -l by -x -d 'the share of the move'
complete -c taven-study -n "__fish_seen_subcommand_from footing route" -l rate -x -a 'total backflash' -d 'the rate of the target'
complete -c taven-study -n "__fish_seen_subcommand_from footing" -l measured -r -F -d 'the measured footing of each tower'
complete -c taven-study -n "__fish_seen_subcommand_from footing" -l column -x -d 'the column of the footing values'
complete -c taven-study -n "__fish_seen_subcommand_from footing" -l id-column -x -d 'the column that names each tower'
complete -c taven-study -n "__fish_seen_subcommand_from footing" -l skip-bad -d 'skip the rows without a usable value'
complete -c taven-study -n "__fish_seen_subcommand_from footing" -l write -r -F -d 'the line data file to write'
complete -c taven-study -n "__fish_seen_subcommand_from footing route" -l improve-to -x -d 'the footing of a treated tower'
complete -c taven-study -n "__fish_seen_subcommand_from route" -l length-unit -x -a 'km mi' -d 'the unit of the lengths'
complete -c taven-study -n "__fish_seen_subcommand_from route" -l at-most-per-year -x -d 'the target in flashovers a year'
complete -c taven-study -n "__fish_seen_subcommand_from route" -l write -x -a '(__fish_complete_directories)' -d 'folder of the line data files'
