#!/usr/bin/env bash
# Runs a command on a private X server of the given size with the openbox
# window manager: in-x-session.sh WIDTHxHEIGHT COMMAND...
source "$(dirname "$0")/x-session.sh"
size=$1
shift
start_x_session "$size"
QT_QPA_PLATFORM=xcb "$@"
