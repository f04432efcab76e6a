#!/bin/sh
# Usage: man_page.sh TOOL OUTPUT SECTION_TEXT
# Writes the man page of a command-line host from its own --help texts (the
# program and each subcommand), so that the page cannot fall behind the tool.
# SECTION_TEXT is the paragraph for the DESCRIPTION beyond the first line.
set -eu
tool=$1; out=$2; more=$3
name=$(basename "$tool")
version=$("$tool" --version | awk '{print $NF}')  # "NAME 1.0.0" or "1.0.0"
# troff: a leading dot or quote would start a request; backslashes escape.
esc() { sed -e 's/\\/\\e/g' -e 's/^[.'\'']/\\\&&/' -e 's/-/\\-/g'; }
# The positional and option lines of CLI11's help ("  --name ARG   text") as
# tagged paragraphs.
options() {
  sed -n '/^\(Positionals\|Options\):/,/^$/p' | grep -v -e '^[A-Z]' -e '^$' -e '-h,--help' -e '--version' |
    sed -E 's/^ +([^ ]+( [A-Z][A-Z:{},a-z0-9]*)*( REQUIRED)?) {2,}(.*)$/.TP\n\1\n\4/' | esc_tp
}
esc_tp() { while IFS= read -r line; do
  case $line in .TP) echo .TP ;; *) printf '%s\n' "$line" | esc ;; esac; done; }
help=$("$tool" --help)
summary=$(printf '%s\n' "$help" | sed -n 1p)
subs=$(printf '%s\n' "$help" | sed -n '/^Subcommands:/,/^$/p' | sed '1d;/^$/d' | awk '{print $1}')
{
  echo ".TH $(echo "$name" | tr a-z A-Z) 1 \"\" \"$name $version\" \"User Commands\""
  echo ".SH NAME"
  printf '%s\n' "$name \\- $(printf '%s\n' "$summary" | sed "s/^$name: //" | esc)"
  echo ".SH SYNOPSIS"
  echo ".B $name"
  printf '%s\n' '\fISUBCOMMAND\fR [\fIOPTIONS\fR]'
  echo ".br"
  echo ".B $name"
  printf '%s\n' '\-\-help | \-\-version'
  echo ".SH DESCRIPTION"
  printf '%s\n' "$more" | esc
  echo ".PP"
  printf '%s\n' 'Every subcommand lists its options with \fB\-\-help\fR.'
  for sub in $subs; do
    line=$(printf '%s\n' "$help" | sed -n "/^Subcommands:/,/^\$/s/^ *$sub  *//p")
    echo ".SH \"$(echo "$sub" | tr a-z A-Z)\""
    printf '%s\n' "\\fB$name $sub\\fR: $(printf '%s\n' "$line" | esc)"
    usage=$("$tool" "$sub" --help | sed -n "s|^Usage: [^ ]*|$name|p")
    printf '%s\n' .PP "$(printf '%s\n' "$usage" | esc)"
    "$tool" "$sub" --help | options
  done
  echo ".SH VERSION"
  echo "$version"
} > "$out"
