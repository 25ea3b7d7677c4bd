#!/usr/bin/env python3
"""Builds data/Dictionary/EN_3.txt ... EN_10.txt from Debian's wamerican-small word list.

Source: /usr/share/dict/american-english-small (package wamerican-small, SCOWL
size 35; permissive licence, see data/Dictionary/COPYRIGHT, copied from the
package). Kept: lower-case words of the letters a-z, 3 to 10 letters long.
Dropped: capitalised entries (proper nouns and abbreviations), entries with an
apostrophe (possessives) or any other character, and a short block list of
offensive words that players do not want to meet in a puzzle.

Rerun after a package update:  python3 tools/build_dictionary.py
"""
import os
import shutil
import sys

SOURCE = "/usr/share/dict/american-english-small"
COPYRIGHT = "/usr/share/doc/wamerican-small/copyright"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "Dictionary")

# Slurs, sexual and scatological words: not for a family word game.
BLOCKED = set("""
anal anus arse arses asshole bastard bastards bitch bitched bitches bitchier bitchiest bitching bitchy
bloody boner boob boobs bugger buggered buggers butt butts butthole clit cock cocks coon coons crap crapped
crappier crappiest crapping crappy craps cum cunt cunts damn damned damning damns dick dicks dike dikes dildo
dildos dyke dykes fag fagged fagging faggot faggots fags fart farted farting farts fuck fucked fucker fuckers
fucking fucks gay gays gook gooks hell hells homo homos honky horny hussy jap japs jerkoff jism kike kikes
nazi nazis negro negroes nigga nigger niggers orgasm orgasms orgy penis penises piss pissed pisses pissing
poop pooped pooping poops porn porno pornos prick pricks pube pubes pussies pussy queer queers rape raped
rapes raping rapist rapists retard retarded retards scrotum semen sex sexed sexes sexier sexiest sexing sexy
shit shits shitted shittier shittiest shitting shitty slut sluts slutty smut spic spics spunk tit tits titty
turd turds twat twats vagina vaginas wank wanked wanker wanking wanks whore whores wop wops
""".split())


def main() -> int:
    if not os.path.exists(SOURCE):
        print(f"{SOURCE} is missing: apt-get install wamerican-small", file=sys.stderr)
        return 1
    by_length = {k: set() for k in range(3, 11)}
    with open(SOURCE, encoding="utf-8", errors="replace") as f:
        for line in f:
            word = line.strip()
            if not (3 <= len(word) <= 10):
                continue
            if not word.isascii() or not word.isalpha() or not word.islower():
                continue
            if word in BLOCKED:
                continue
            by_length[len(word)].add(word)
    os.makedirs(OUT, exist_ok=True)
    for k, words in by_length.items():
        with open(os.path.join(OUT, f"EN_{k}.txt"), "w", encoding="ascii", newline="\n") as out:
            for word in sorted(words):
                out.write(word + "\n")
        print(f"EN_{k}.txt: {len(words)} words")
    if os.path.exists(COPYRIGHT):
        shutil.copyfile(COPYRIGHT, os.path.join(OUT, "COPYRIGHT"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
