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
# The positionals and options of CLI11's help as tagged paragraphs. CLI11
# writes each as "  NAME ARG" padded to column 30 and its text from there,
# or, when the name is longer, the text on the next lines from column 30.
options() {
  awk -v width=30 '
    function flush() {
      if (name != "" && name !~ /^-h,--help/ && name !~ /^--version/) { print ".TP"; print name; print text }
      name = ""; text = ""
    }
    /^(Positionals|Options):$/ { inside = 1; next }
    inside && /^$/ { flush(); inside = 0; next }
    !inside { next }
    /^  [^ ]/ {
      flush()
      head = substr($0, 1, width); rest = substr($0, width + 1)
      if (rest != "" && head ~ / $/ && rest !~ /^ /) { name = head; text = rest } else { name = $0 }
      sub(/^ +/, "", name); sub(/ +$/, "", name)
      next
    }
    { line = $0; sub(/^ +/, "", line); text = text == "" ? line : text " " line }
    END { flush() }' | esc_tp
}
esc_tp() { while IFS= read -r line; do
  case $line in .TP) echo .TP ;; *) printf '%s\n' "$line" | esc ;; esac; done; }
# The text after the options (a footer), kept as it is laid out.
footer() {
  awk '/^(Positionals|Options):$/ { inside = 1; after = ""; next }
       inside && /^$/ { inside = 0; seen = 1; next }
       seen && !inside { after = after $0 "\n" }
       END { printf "%s", after }' |
    sed -e '/./,$!d' | esc
}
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
    more_text=$("$tool" "$sub" --help | footer)
    if [ -n "$more_text" ]; then printf '%s\n' .PP .nf "$more_text" .fi; fi
  done
  echo ".SH VERSION"
  echo "$version"
} > "$out"
