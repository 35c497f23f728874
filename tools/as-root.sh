# Sourced by the scripts that change the system (install-deps.sh, web-deps.sh).
# as_root COMMAND...: runs the command as it is when run by root, else through sudo, which asks
# for the password when it needs one.
as_root() {
    if ((EUID == 0)); then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "$(basename "$0"): '$*' needs root: run this as root or install sudo" >&2
        return 1
    fi
}
