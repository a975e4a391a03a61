#!/usr/bin/env bash
# The pseudo-language's filter on texts that hold what must come through unchanged.
#   pseudo_translate_test.sh PSEUDO_TRANSLATE_PROGRAM
set -euo pipefail
filter="$1"

failures=0
# check ENGLISH EXPECTED (printf formats, so that line breaks can be written)
check() {
    local got expected
    got="$(printf "$1" | "$filter" | od -An -c)"
    expected="$(printf "$2" | od -An -c)"
    if [[ "$got" != "$expected" ]]; then
        echo "FAIL: \"$1\" gave$got, expected$expected" >&2
        failures=$((failures + 1))
    fi
}
check 'File saved.' 'Ғíĺé šáùéď.~~~~'
check '&Yes' '&Yéš~~'
check 'A && B' 'Á && Б~~'
check 'Line %%s of %%2$s: 100%%%%' 'Ĺíñé %%s öƒ %%2$s: 100%%%%~~~~~~~~'
check 'two lines\r\n' 'ţшö ĺíñéš~~~\r\n'
check 'Ends in a break\n' 'Éñďš íñ á ßŕéáќ~~~~~\n'
check 'Wörter: жук' 'Шöŕţéŕ: жук~~~~'
check '' ''
check '\n' '\n'
exit $((failures > 0))
