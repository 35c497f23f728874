# Sourced by the benchmark scripts: instruction counts read from a callgrind profile.

# Inclusive instructions of the first function matching $2 in the profile $1, or nothing.
inclusive() {
    callgrind_annotate --inclusive=yes --threshold=100 "$1" | awk -v name="$2" '
        index($0, name) && !found { gsub(",", "", $1); print $1; found = 1 }'
}

# All instructions of the profile $1.
total() {
    callgrind_annotate "$1" | awk '/PROGRAM TOTALS/ && !found { gsub(",", "", $1); print $1; found = 1 }'
}
