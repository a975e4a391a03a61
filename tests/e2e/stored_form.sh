# Prints its arguments as the lines of a config file in the stored form: every line ends in CR LF,
# and from the fourth line on every byte but the line breaks is complemented.
stored() {
    local line count=0
    for line in "$@"; do
        if ((count < 3)); then printf '%s' "$line"; else perl -e 'print ~$ARGV[0]' -- "$line"; fi
        printf '\r\n'
        count=$((count + 1))
    done
}

# Prints a file in the stored form as its lines, the way stored would take them.
decoded() {
    perl -ne 's/\r\n$//; $_ = ~$_ if $. > 3; print "$_\n"' -- "$1"
}
