"""Fails for every string literal in Japanese script, in the sources whose texts the
catalogues gather, that no translation call takes: such a text would stay Japanese in
every language. Literals that are not texts for the user are listed below with why.

Usage: untranslated_literals.py <file listing the sources, one a line>
"""
import re
import sys

JAPANESE_SCRIPT = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
TRANSLATION_CALL = re.compile(
    r"\b(tr|translate|QT_TR_NOOP|QT_TRANSLATE_NOOP|QT_TR_N_NOOP|QT_TRANSLATE_N_NOOP)\s*\(")
NOT_TEXTS = {
    "ＭＳ Ｐゴシック": "a font family's name",
    "IPA Pゴシック": "a font family's name, as fontconfig gives it under a Japanese locale",
    "漢": "a sample character whose width is measured",
    "あ": "a sample character whose width is measured",
    "ア": "a sample character whose width is measured",
}


def literals(source):
    """Yields (line, literal, code before it in the same statement) with comments removed."""
    code = []  # the statement so far, without comments and literals' contents
    i, line, n = 0, 1, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
            continue
        if source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
            continue
        if c == "'":
            end = i + 1
            while end < n and source[end] != "'":
                end += 2 if source[end] == "\\" else 1
            i = end + 1
            continue
        if c == '"':
            if i > 0 and source[i - 1] == "R":  # a raw literal R"(...)"
                delimiter = source[i + 1:source.find("(", i)]
                end = source.find(")" + delimiter + '"', i) + len(delimiter) + 2
            else:
                end = i + 1
                while end < n and source[end] != '"':
                    end += 2 if source[end] == "\\" else 1
                end += 1
            text = source[i:end]
            yield line, text, "".join(code)
            line += text.count("\n")
            code.append('""')
            i = end
            continue
        if c in ";{}":
            code = []
        else:
            code.append(c)
        if c == "\n":
            line += 1
        i += 1


def still_open(code, after_parenthesis):
    depth = 1
    for c in code[after_parenthesis:]:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth == 0:
            return False
    return True


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        files = [l.strip() for l in f if l.strip().endswith((".cpp", ".h"))]
    found = 0
    for path in files:
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for line, text, before in literals(source):
            if not JAPANESE_SCRIPT.search(text):
                continue
            if text.strip('"') in NOT_TEXTS:
                continue
            # A call still open before the literal takes it.
            if any(still_open(before, call.end()) for call in TRANSLATION_CALL.finditer(before)):
                continue
            print("%s:%d: %s is not translatable: wrap it in tr() or QT_TRANSLATE_NOOP()"
                  % (path, line, text))
            found += 1
    if found:
        sys.exit("%d text(s) would stay Japanese in every language" % found)
    print("%d files: every Japanese text goes through a translation call" % len(files))


main()
