"""Prints what Orca said, one utterance per line, from its debug file (`orca --debug-file`):
the text of every `SPEECH OUTPUT` record after the first <skip> records, with line breaks
inside an utterance written as "\\n".

Usage: orca_speech.py <debug file> [skip]
"""
import re
import sys

RECORD = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{'established'", re.S)


def utterances(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [m.group(1) for m in RECORD.finditer(f.read())]


skip = int(sys.argv[2]) if len(sys.argv) > 2 else 0
for said in utterances(sys.argv[1])[skip:]:
    print(said.replace("\n", "\\n"))
