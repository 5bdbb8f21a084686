# Runs a checker and fails when it fails or says anything at all: some checkers exit 0 after
# printing their warnings and hints.
said=$("$@" 2>&1)
code=$?
printf '%s\n' "$said"
[ "$code" -eq 0 ] && [ -z "$said" ]
