// The settings in a URL fragment: `name=value` pairs joined by `&`, names the command line's
// long options, values percent-encoded UTF-8, a switch its bare name.

// Text that encodeURIComponent takes: a lone surrogate (which it refuses) becomes U+FFFD, as
// any UTF-8 encoder writes it.
export function wellFormed(value) {
    const s = String(value);
    if (typeof s.toWellFormed === 'function') return s.toWellFormed();
    return s.replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, '\uFFFD');
}

// Percent-encodes a name or value, keeping what needs no escape in a fragment readable.
export function encodePart(value) {
    return encodeURIComponent(wellFormed(value)).replace(/%2C/g, ',').replace(/%3A/g, ':').replace(/%2F/g, '/');
}

function decodePart(part) {
    try {
        return decodeURIComponent(part);
    } catch {
        return null; // a bad %-escape
    }
}

// [{ name, value }] in order; value is null for a bare name. A pair whose escapes do not
// decode is left out (the generator reports it).
export function parseFragment(fragment) {
    const pairs = [];
    for (const part of String(fragment).split('&')) {
        if (part === '') continue;
        const eq = part.indexOf('=');
        const name = decodePart(eq < 0 ? part : part.slice(0, eq));
        const value = eq < 0 ? null : decodePart(part.slice(eq + 1));
        if (name === null || (eq >= 0 && value === null)) continue;
        pairs.push({ name, value });
    }
    return pairs;
}

// The fragment for [{ name, value }] (value null: a switch).
export function buildFragment(pairs) {
    return pairs.map(({ name, value }) => (value === null ? encodePart(name) : `${encodePart(name)}=${encodePart(value)}`)).join('&');
}
